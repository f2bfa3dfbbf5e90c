#include "engine/display/panel_writers.h"

#include "engine/display/full_width.h"

#include <cmath>
#include <numeric>

void clearAnswer(LabelTriple& answer)
{
    answer[0].setCaption("");
    answer[1].hide();
    answer[2].hide();
}

std::string wholeConstantTerm(double a)
{
    if (a == 1)
        return "χ";
    if (a == -1)
        return " -χ";
    if (a > 1)
        return " " + ToFullWidth(a) + "χ";
    return " -" + ToFullWidth(std::fabs(a)) + "χ";
}

void writeUnitFractionFormula(LabelTriple& formula, bool minus, FractionLefts positive, FractionLefts negative)
{
    const FractionLefts& lefts = minus ? negative : positive;
    if (minus)
        formula[0].append("-");
    formula[1].setLeft(lefts.numerator);
    formula[2].setLeft(lefts.denominator);
    formula[0].append("－χ");
    formula[1].setCaption("1");
}

void writeUnitFractionFormula(LabelTriple& formula, bool negative)
{
    writeUnitFractionFormula(formula, negative, {315, 358}, {360, 408});
}

void writeInverseFormula(LabelTriple& formula, double a, FractionLefts positive, FractionLefts negative)
{
    const FractionLefts& lefts = a > 0 ? positive : negative;
    formula[0].append(a > 0 ? " " : " -");
    formula[0].append("－");
    formula[1].setCaption(ToFullWidth(std::fabs(a)));
    formula[1].setLeft(lefts.numerator);
    formula[2].setLeft(lefts.denominator);
}

void writeWholeAnswer(LabelTriple& answer, double magnitude, bool negative)
{
    answer[0].setCaption((negative ? " ｙ = -" : " ｙ = ") + ToFullWidth(magnitude));
}

void writeFractionAnswer(LabelTriple& answer, double numerator, double denominator, bool negative)
{
    answer[1].show();
    answer[2].show();
    if (negative) {
        answer[0].setCaption(" ｙ = -－");
        answer[1].setLeft(885);
        answer[2].setLeft(930);
    } else {
        answer[0].setCaption(" ｙ = －");
        answer[1].setLeft(835);
        answer[2].setLeft(880);
    }
    answer[1].setCaption(ToFullWidth(numerator));
    answer[2].setCaption(ToFullWidth(denominator));
}

void writeRationalAnswer(LabelTriple& answer, double numerator, double denominator, bool negative)
{
    if (denominator == 1)
        writeWholeAnswer(answer, numerator, negative);
    else
        writeFractionAnswer(answer, numerator, denominator, negative);
}

void writeProportionValueAnswer(LabelTriple& answer, double a, double s, double n, double x)
{
    if (a != 0) {
        const double y = a * x;
        writeWholeAnswer(answer, std::fabs(y), y < 0);
    } else if (x == 0) {
        // Whatever n holds: after a nested drill it may be one that was never drawn.
        writeWholeAnswer(answer, 0, false);
    } else {
        const auto magnitude = static_cast<long long>(std::fabs(x));
        const auto divisor = static_cast<long long>(n);
        const long long common = std::gcd(magnitude, divisor);
        writeRationalAnswer(answer, double(magnitude / common), double(divisor / common), x * s < 0);
    }
}

void writeValuePrompt(ui::Label& prompt, double x)
{
    prompt.setCaption((x < 0 ? "χ = -" : "χ = ") + ToFullWidth(std::fabs(x))
                       + " のとき ・");
}
