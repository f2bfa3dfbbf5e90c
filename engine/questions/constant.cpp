// Constant questions: the constant of proportionality of a given formula.

#include "engine/display/full_width.h"
#include "engine/display/panel_writers.h"
#include "engine/form1.h"

#include <cmath>

namespace {

// The answer of a whole constant, in a line that keeps the sign's place: "     ３" or
// "    -３". A 0, which a nested drill's unit fraction can leave, writes nothing.
std::optional<ShownNumber> writeWholeConstantAnswer(ui::Label& line, double a)
{
    if (a > 0)
        line.setCaption("     " + ToFullWidth(a));
    else if (a < 0)
        line.setCaption("    -" + ToFullWidth(std::fabs(a)));
    else
        return std::nullopt;
    return ShownNumber::whole(a);
}

} // namespace

void Form1::AskProportionConstant()
{
    if (drawR() < 0.7f) {
        eraseAnswer();
        drawWholeFormula(9);
    } else {
        Coefficient = 0;
        Label2[0].setCaption("ｙ = ");
        Label2[1].show();
        Label2[2].show();
        Label4[0].setCaption("");
        Label4[1].show();
        Label4[1].setCaption("");
        Label4[2].show();
        Label4[2].setCaption("");
        m_question.clearAnswer();
        placeFraction(Label4, FractionPlaces.constantAnswer.positive);
        const bool minus = drawR() < 0.4f;
        writeUnitFractionFormula(Label2, minus, FractionPlaces.questionUnitFraction);
        const double n = drawInt(8, 2);
        Label2[2].setCaption(ToFullWidth(n));
        m_question.showFormula(Formula{Proportion::Direct, {minus, 1, n}});
    }

    countDownWithPrompts(Prompt::Constant, {" ・", " ・・ ", " ・・・"});

    if (answerStep()) {
        if (Coefficient != 0) {
            m_question.showAnswer(writeWholeConstantAnswer(Label4[0], Coefficient));
        } else {
            if (questionUnitFractionIsNegative(Label2)) {
                Label4[0].setCaption("   -－");
                // "-" is narrower than the two blanks it stands for, which moves the bar left.
                placeFraction(Label4, FractionPlaces.constantAnswer.negative);
            } else {
                Label4[0].setCaption("     －");
            }
            Label4[1].setCaption(Label2[1].caption());
            Label4[2].setCaption(Label2[2].caption());
            // The question's own fraction, as it stands on the panel.
            if (m_question.formula)
                m_question.showAnswer(m_question.formula->constant);
        }
    }
    waitPace();
}

void Form1::AskInverseConstant()
{
    eraseAnswer();
    Coefficient = drawInt(9, 1);
    Coefficient = signedByDraw(Coefficient, 0.4f);
    writeInverseQuestionFormula();

    countDownWithPrompts(Prompt::Constant, {" ・", " ・・", " ・・・"});

    if (answerStep()) {
        m_question.showAnswer(writeWholeConstantAnswer(Label4[0], Coefficient));
    }
    waitPace();
}
