// Equation questions: the formula of the proportion through a given pair (x, y).

#include "engine/display/full_width.h"
#include "engine/display/panel_writers.h"
#include "engine/form1.h"

// The question line, χ= -２ のとき ｙ= -６ ・, to which the countdown adds its dots.
void Form1::writePairQuestion(double x, double y)
{
    Label2[0].setCaption(pairQuestionText(x, y) + " ・");
    m_question.showPair(x, y);
}

void Form1::AskProportionEquation()
{
    eraseAnswer();
    if (drawR() < 0.7f) {
        Coefficient = drawInt(9, 1);
        Coefficient = signedByDraw(Coefficient, 0.4f);
        XValue = drawInt(9) + 1;
        XValue = signedByDraw(XValue, 0.5f);
        writePairQuestion(XValue, XValue * Coefficient);
    } else {
        // FractionSign and Denominator are written only here; a whole constant leaves them be.
        Coefficient = 0;
        FractionSign = 1;
        FractionSign = signedByDraw(FractionSign, 0.4f);
        Denominator = drawInt(5, 2);
        XValue = drawInt(3, 1) * Denominator;
        XValue = signedByDraw(XValue, 0.5f);
        writePairQuestion(XValue, XValue * FractionSign / Denominator);
    }

    countDownWithDots(Label2[0]);

    if (answerStep()) {
        if (Coefficient != 0) {
            Label4[0].setCaption("ｙ =" + wholeConstantTerm(Coefficient));
            m_question.showAnswer(Formula{Proportion::Direct, ShownNumber::whole(Coefficient)});
        } else if (FractionSign != 0 && Denominator != 0) {
            // Neither is 0 unless a nested drill left Coefficient 0 before any fraction was drawn.
            Label4[0].setCaption("ｙ= ");
            Label4[1].show();
            Label4[2].show();
            writeUnitFractionFormula(Label4, FractionSign < 0, FractionPlaces.equationUnitFractionAnswer);
            Label4[2].setCaption(ToFullWidth(Denominator));
            m_question.showAnswer(Formula{Proportion::Direct, {FractionSign < 0, 1, Denominator}});
        }
    }
    waitPace();
}

void Form1::AskInverseEquation()
{
    // Only the captions are emptied: the fraction labels keep their visibility.
    Label4[0].setCaption("");
    Label4[1].setCaption("");
    Label4[2].setCaption("");
    m_question.clearAnswer();
    XValue = drawInt(5) + 1;
    XValue = signedByDraw(XValue, 0.5f);
    Coefficient = drawInt(8, 1);
    Coefficient = signedByDraw(Coefficient, 0.4f);
    writePairQuestion(XValue, Coefficient);

    countDownWithDots(Label2[0]);

    if (answerStep()) {
        // Coefficient holds the question's y; the constant x·y is not kept.
        Label4[0].setCaption("ｙ= ");
        Label4[1].show();
        Label4[1].setCaption("");
        Label4[2].show();
        Label4[2].setCaption("χ");
        m_question.showAnswer(writeInverseFormula(Label4, Coefficient * XValue, FractionPlaces.equationInverseAnswer));
    }
    waitPace();
}
