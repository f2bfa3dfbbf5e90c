// Equation questions: the formula of the proportion through a given pair (x, y).

#include "app/form1.h"

void Form1::AskProportionEquation()
{
}

void Form1::AskInverseEquation()
{
}
