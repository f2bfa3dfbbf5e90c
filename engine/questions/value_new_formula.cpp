// Value questions with a new formula on every question.

#include "engine/display/panel_writers.h"
#include "engine/form1.h"

void Form1::AskProportionValueR()
{
    clearAnswer(Label4);
    if (drawR() < 0.7f)
        drawWholeFormula(6);
    else
        drawUnitFractionFormula();
    XValue = drawInt(7);
    signXAndWritePrompt();

    countDownWithDots(Label3);

    if (answerStep())
        writeProportionValueAnswer(Label4, Coefficient, FractionSign, Denominator, XValue);
    pause();
}

void Form1::AskInverseValueR()
{
    clearAnswer(Label4);
    drawInverseTableFormula();
    const int row = static_cast<int>(TableRow);

    // The inverse question's own cue, before x is drawn.
    cue();
    TableColumn = static_cast<std::int16_t>(drawInt(6, 1));
    XValue = XTable[row][TableColumn];
    signXAndWritePrompt();

    countDownWithDots(Label3);

    if (answerStep()) {
        const TableValue y = decodeTableValue(YTable[row][TableColumn]);
        writeRationalAnswer(Label4, y.numerator, y.denominator, XValue * Coefficient < 0);
    }
    pause();
}
