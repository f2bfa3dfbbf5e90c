// Value questions over the formula drawn on the first question of a drill.

#include "app/form1.h"
#include "display/full_width.h"

#include <cstdlib>

void Form1::AskProportionValueF()
{
    clearAnswer(Label4);
    // Later turns, and those of a drill that a nested one interrupted, keep the formula
    // that is on the panel.
    if (QuestionNo == 1) {
        if (!(drawR() < 0.7f)) {
            Coefficient = 0;
            Label2[0]->setCaption(QStringLiteral("ｙ = "));
            Label2[1]->show();
            Label2[2]->show();
            const bool negative = drawR() < 0.4f;
            FractionSign = negative ? -1 : 1;
            writeUnitFractionFormula(Label2, negative);
            Denominator = drawInt(4, 2);
            Label2[2]->setCaption(ToFullWidth(Denominator));
        } else {
            Label2[0]->setCaption(QStringLiteral("ｙ ="));
            Label2[1]->hide();
            Label2[2]->hide();
            drawWholeFormula(6);
        }
    }

    cue();
    do {
        XValue = drawInt(7);
    } while (XValue == std::abs(PreviousX));
    signXAndWritePrompt();
    pause();
    countDownLastTwoDots(Label3);

    if (answerStep())
        writeProportionValueAnswer(Label4, Coefficient, FractionSign, Denominator, XValue);
    pause();
    PreviousX = static_cast<std::int16_t>(XValue);
}

void Form1::AskInverseValueF()
{
    clearAnswer(Label4);
    if (QuestionNo == 1) {
        Label2[0]->setCaption(QStringLiteral("ｙ = "));
        Label2[1]->show();
        Label2[2]->show();
        Label2[2]->setCaption(QStringLiteral("χ"));
        TableRow = drawInt(7);
        Coefficient = XTable[int(TableRow)][0];
        if (drawR() < 0.4f)
            Coefficient = -Coefficient;
        writeInverseFormula(Label2, Coefficient, {315, 340}, {360, 390});
    }

    cue();
    // The row stays the one of the first turn; only the column is drawn again.
    do {
        TableColumn = static_cast<std::int16_t>(drawInt(6, 1));
        XValue = XTable[int(TableRow)][TableColumn];
    } while (XValue == std::abs(PreviousX));
    signXAndWritePrompt();
    pause();
    countDownLastTwoDots(Label3);

    if (answerStep()) {
        const TableValue y = decodeTableValue(YTable[int(TableRow)][TableColumn]);
        writeRationalAnswer(Label4, y.numerator, y.denominator, XValue * Coefficient < 0);
    }
    pause();
    PreviousX = static_cast<std::int16_t>(XValue);
}
