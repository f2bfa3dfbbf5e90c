// Value questions over the formula drawn on the first question of a drill.

#include "app/form1.h"

void Form1::AskProportionValueF()
{
}

void Form1::AskInverseValueF()
{
}
