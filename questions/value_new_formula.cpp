// Value questions with a new formula on every question.

#include "app/form1.h"

void Form1::AskProportionValueR()
{
}

void Form1::AskInverseValueR()
{
}
