// Equation questions: the formula of the proportion through a given pair (x, y).

#include "app/form1.h"
#include "display/full_width.h"

#include <cmath>

namespace {

// A number of the pair with its narrow sign: ５ or -５.
QString signedValue(double v)
{
    return (v < 0 ? QStringLiteral("-") : QString()) + ToFullWidth(std::fabs(v));
}

// The question line, χ= -２ のとき ｙ= -６ ・, to which the countdown adds its dots.
void writePairQuestion(PanelLabel* line, double x, double y)
{
    line->setCaption(QStringLiteral("χ= ") + signedValue(x) + QStringLiteral(" のとき ｙ= ") + signedValue(y)
                     + QStringLiteral(" ・"));
}

} // namespace

void Form1::AskProportionEquation()
{
    clearAnswer(Label4);
    if (drawR() < 0.7f) {
        Coefficient = drawInt(9, 1);
        if (drawR() < 0.4f)
            Coefficient = Coefficient * -1;
        XValue = drawInt(9) + 1;
        if (drawR() < 0.5f)
            XValue = XValue * -1;
        writePairQuestion(Label2[0], XValue, XValue * Coefficient);
    } else {
        // FractionSign and Denominator are written only here; a whole constant leaves them be.
        Coefficient = 0;
        FractionSign = 1;
        if (drawR() < 0.4f)
            FractionSign = -1;
        Denominator = drawInt(5, 2);
        XValue = drawInt(3, 1) * Denominator;
        if (drawR() < 0.5f)
            XValue = XValue * -1;
        writePairQuestion(Label2[0], XValue, XValue * FractionSign / Denominator);
    }

    countDownWithDots(Label2[0]);

    if (answerStep()) {
        if (Coefficient != 0) {
            Label4[0]->setCaption(QStringLiteral("ｙ =") + wholeConstantTerm(Coefficient));
        } else {
            Label4[0]->setCaption(QStringLiteral("ｙ= "));
            Label4[1]->show();
            Label4[2]->show();
            writeUnitFractionFormula(Label4, FractionSign < 0, {790, 830}, {835, 880});
            Label4[2]->setCaption(ToFullWidth(Denominator));
        }
    }
    pause();
}

void Form1::AskInverseEquation()
{
    // Only the captions are emptied: the fraction labels keep their visibility.
    Label4[0]->setCaption(QString());
    Label4[1]->setCaption(QString());
    Label4[2]->setCaption(QString());
    XValue = drawInt(5) + 1;
    if (drawR() < 0.5f)
        XValue = XValue * -1;
    Coefficient = drawInt(8, 1);
    if (drawR() < 0.4f)
        Coefficient = Coefficient * -1;
    writePairQuestion(Label2[0], XValue, Coefficient);

    countDownWithDots(Label2[0]);

    if (answerStep()) {
        // Coefficient holds the question's y; the constant x·y is not kept.
        Label4[0]->setCaption(QStringLiteral("ｙ= "));
        Label4[1]->show();
        Label4[1]->setCaption(QString());
        Label4[2]->show();
        Label4[2]->setCaption(QStringLiteral("χ"));
        writeInverseFormula(Label4, Coefficient * XValue, {780, 820}, {825, 870});
    }
    pause();
}
