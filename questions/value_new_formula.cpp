// Value questions with a new formula on every question.

#include "app/form1.h"
#include "display/full_width.h"

void Form1::AskProportionValueR()
{
    if (drawR() < 0.7f) {
        Label2[0]->setCaption(QStringLiteral("ｙ ="));
        Label2[1]->hide();
        Label2[2]->hide();
        clearAnswer(Label4);
        drawWholeFormula(6);
    } else {
        Coefficient = 0;
        Label2[0]->setCaption(QStringLiteral("ｙ = "));
        Label2[1]->show();
        Label2[2]->show();
        clearAnswer(Label4);
        FractionSign = drawR() < 0.4f ? -1 : 1;
        writeUnitFractionFormula(Label2, FractionSign < 0);
        Denominator = drawInt(4, 2);
        Label2[2]->setCaption(ToFullWidth(Denominator));
    }
    XValue = drawInt(7);
    signXAndWritePrompt();

    countDownWithDots(Label3);

    if (answerStep())
        writeProportionValueAnswer(Label4, Coefficient, FractionSign, Denominator, XValue);
    pause();
}

void Form1::AskInverseValueR()
{
    Label2[0]->setCaption(QStringLiteral("ｙ = "));
    Label2[1]->show();
    Label2[2]->show();
    Label2[2]->setCaption(QStringLiteral("χ"));
    clearAnswer(Label4);
    TableRow = drawInt(7);
    Coefficient = XTable[int(TableRow)][0];
    if (drawR() < 0.4f)
        Coefficient = Coefficient * -1;
    writeInverseFormula(Label2, Coefficient, {315, 340}, {360, 390});

    // The inverse question's own cue, before x is drawn.
    cue();
    TableColumn = static_cast<std::int16_t>(drawInt(6, 1));
    XValue = XTable[int(TableRow)][TableColumn];
    signXAndWritePrompt();

    countDownWithDots(Label3);

    if (answerStep()) {
        // Row and column as they stand now: a drill nested in a pause may have drawn both.
        const TableValue y = decodeTableValue(YTable[int(TableRow)][TableColumn]);
        writeRationalAnswer(Label4, y.numerator, y.denominator, XValue * Coefficient < 0);
    }
    pause();
}
