// Value questions with a new formula on every question.

#include "engine/display/panel_writers.h"
#include "engine/form1.h"

void Form1::AskProportionValueR()
{
    eraseAnswer();
    if (drawR() < 0.7f)
        drawWholeFormula(6);
    else
        drawUnitFractionFormula();
    XValue = drawInt(7);
    signXAndWritePrompt();

    countDownWithDots(Label3);

    if (answerStep())
        m_question.showAnswer(writeProportionValueAnswer(Label4, Coefficient, FractionSign, Denominator, XValue));
    waitPace();
}

void Form1::AskInverseValueR()
{
    eraseAnswer();
    drawInverseTableFormula();

    // The inverse question's own cue, before x is drawn.
    cue();
    drawTableX();
    signXAndWritePrompt();

    countDownWithDots(Label3);

    // Row and column as they stand now: a drill nested in a wait may have drawn both.
    if (answerStep())
        writeInverseValueAnswer();
    waitPace();
}
