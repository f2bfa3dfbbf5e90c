/*
 * Turns computed constants and values into the captions and positions of a three-label line: text
 * ending in a bar, then the labels over and under it. Question formulas are appended to a lead
 * already in the first label, while value answers replace the whole caption. Value answers meet in
 * one writer that picks whole or fraction layout, and most writers return what they wrote as a
 * magnitude with a separate sign. A line's labels carry state between calls, so the order of
 * clearing and writing matters.
 */
#include "engine/display/panel_writers.h"

#include "engine/display/full_width.h"
#include "engine/inverse_tables.h"

#include <cmath>
#include <numeric>

namespace {

// The answer's lead, after a blank: ｙ =
std::string answerLead(Prompt prompt)
{
    return " " + std::string(promptWords(prompt).answerLead);
}

// The answer ｙ = k or ｙ = -k for a whole magnitude k.
void writeWholeAnswer(LabelTriple& answer, Prompt prompt, double magnitude, bool negative)
{
    // Only the first label is touched, so clearAnswer must have run since the last fraction, or
    // its numerator and denominator would stay on show.
    answer[0].setCaption(answerLead(prompt) + (negative ? "-" : "") + ToFullWidth(magnitude));
}

// The answer ｙ = p/q or ｙ = -p/q, numerator and denominator over and under the bar.
void writeFractionAnswer(LabelTriple& answer, Prompt prompt, double numerator, double denominator, bool negative)
{
    answer[1].show();
    answer[2].show();
    answer[0].setCaption(answerLead(prompt) + (negative ? "-－" : "－"));
    // A leading "-" pushes the bar right, so the labels must follow it: the numerator's left goes
    // from 843 to 877.
    placeFraction(answer, FractionPlaces.valueAnswer.bySign(negative));
    answer[1].setCaption(ToFullWidth(numerator));
    answer[2].setCaption(ToFullWidth(denominator));
}

} // namespace

ShownNumber writeRationalAnswer(LabelTriple& answer, Prompt prompt, double numerator, double denominator, bool negative)
{
    // Nothing is reduced here: a caller passing 4 over 2 would get a fraction, not ２.
    if (denominator == 1)
        writeWholeAnswer(answer, prompt, numerator, negative);
    else
        writeFractionAnswer(answer, prompt, numerator, denominator, negative);
    return {negative, numerator, denominator};
}

void clearAnswer(LabelTriple& answer)
{
    answer[0].setCaption("");
    answer[1].hide();
    answer[2].hide();
}

void placeFraction(LabelTriple& line, const FractionLefts& lefts)
{
    line[1].setLeft(lefts.numerator);
    line[2].setLeft(lefts.denominator);
}

std::string wholeConstantTerm(double a)
{
    if (a == 1)
        return "χ";
    if (a == -1)
        return " -χ";
    if (a > 1)
        return " " + ToFullWidth(a) + "χ";
    // Reached by elimination, so `a` must be a nonzero whole number; -3 gives " -３χ".
    return " -" + ToFullWidth(std::fabs(a)) + "χ";
}

void writeUnitFractionFormula(LabelTriple& formula, bool minus, const FractionPlace& place)
{
    formula[0].append(minus ? "-－χ" : "－χ");
    placeFraction(formula, place.bySign(minus));
    formula[1].setCaption("1");
}

bool questionUnitFractionIsNegative(const LabelTriple& question)
{
    return question[1].left() == FractionPlaces.questionUnitFraction.negative.numerator;
}

std::optional<Formula> writeInverseFormula(LabelTriple& formula, double a, const FractionPlace& place)
{
    if (a == 0)
        return std::nullopt;
    formula[0].append(a > 0 ? "－" : "-－");
    formula[1].setCaption(ToFullWidth(std::fabs(a)));
    placeFraction(formula, place.bySign(a < 0));
    return Formula{Proportion::Inverse, ShownNumber::whole(a)};
}

std::optional<ShownNumber> writeProportionValueAnswer(LabelTriple& answer, double a, double s, double n, double x)
{
    if (a != 0) {
        const double y = a * x;
        // With a = -2 and x = 0 the product is negative zero; fabs drops its sign and the
        // comparison is false, so ０ stays unsigned.
        return writeRationalAnswer(answer, Prompt::Value, std::fabs(y), 1, y < 0);
    }
    if (x == 0) {
        // Whatever n holds: after a nested drill it may be one that was never drawn.
        return writeRationalAnswer(answer, Prompt::Value, 0, 1, false);
    }
    if (s != 0 && n != 0) {
        const auto magnitude = static_cast<long long>(std::fabs(x));
        const auto divisor = static_cast<long long>(n);
        const long long common = std::gcd(magnitude, divisor);
        // For x = -6, s = 1, n = 4 the divisor is 2, giving -3/2; n = 3 gives 2 over 1, written as
        // -２. The sign comes from x and s alone, so n must be positive.
        return writeRationalAnswer(answer, Prompt::Value, double(magnitude / common), double(divisor / common),
                                   x * s < 0);
    }
    return std::nullopt;
}

ShownNumber writeTableValueAnswer(LabelTriple& answer, double cell, bool negative)
{
    const TableValue y = decodeTableValue(cell);
    return writeRationalAnswer(answer, Prompt::Value, y.numerator, y.denominator, negative);
}

void writeGivenPrompt(ui::Label& line, Prompt prompt, double x)
{
    line.setCaption(givenPromptText(prompt, x) + " ・");
}

std::string givenPromptText(Prompt prompt, double x)
{
    return promptWords(prompt).given + std::string(x < 0 ? "-" : "") + ToFullWidth(std::fabs(x)) + " のとき";
}

std::string pairQuestionText(double x, double y)
{
    // Each number with its narrow sign: ５ or -５.
    const auto signedValue = [](double v) { return (v < 0 ? "-" : "") + ToFullWidth(std::fabs(v)); };
    return "χ= " + signedValue(x) + " のとき ｙ= " + signedValue(y);
}
