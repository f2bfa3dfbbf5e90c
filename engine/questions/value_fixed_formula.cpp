// Value questions over the formula drawn on the first question of a drill.

#include "engine/display/panel_writers.h"
#include "engine/form1.h"

#include <cstdlib>

void Form1::AskProportionValueF()
{
    eraseAnswer();
    // Later turns, and those of a drill that a nested one interrupted, keep the formula
    // that is on the panel.
    if (QuestionNo == 1) {
        if (drawR() < 0.7f)
            drawWholeFormula(6);
        else
            drawUnitFractionFormula();
    }

    cue();
    do {
        XValue = drawInt(7);
    } while (XValue == std::abs(PreviousX));
    signXAndWritePrompt();
    waitPace();
    countDownLastTwoDots(Label3);

    if (answerStep())
        m_question.showAnswer(writeProportionValueAnswer(Label4, Coefficient, FractionSign, Denominator, XValue));
    waitPace();
    PreviousX = static_cast<std::int16_t>(XValue);
}

void Form1::AskInverseValueF()
{
    eraseAnswer();
    if (QuestionNo == 1)
        drawInverseTableFormula();

    cue();
    // The row stays the one of the first turn; only the column is drawn again.
    do {
        drawTableX();
    } while (XValue == std::abs(PreviousX));
    signXAndWritePrompt();
    waitPace();
    countDownLastTwoDots(Label3);

    if (answerStep())
        writeInverseValueAnswer();
    waitPace();
    PreviousX = static_cast<std::int16_t>(XValue);
}
