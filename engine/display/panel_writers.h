#pragma once

#include "engine/controls.h"

#include <array>
#include <string>

// A formula line with the numerator and denominator labels that stand over and under
// the bar "－" at the end of its text: Label2 for the question, Label4 for the answer.
using LabelTriple = std::array<ui::Label, 3>;

// Pixel lefts of a fraction's numerator and denominator labels.
struct FractionLefts {
    int numerator;
    int denominator;
};

// Empties the answer line and hides its numerator and denominator.
void clearAnswer(LabelTriple& answer);

// What completes "ｙ =" into the formula of the whole constant a:
// ｙ =χ, ｙ = -χ, ｙ = ３χ or ｙ = -３χ.
std::string wholeConstantTerm(double a);

// Appends the term of a unit fraction ±1/n to a formula line (ｙ = －χ or ｙ = -－χ) and
// puts the narrow "1" over the bar, the fraction placed at `positive` or `negative`
// lefts by its sign; the denominator is the caller's to write.
void writeUnitFractionFormula(LabelTriple& formula, bool minus, FractionLefts positive, FractionLefts negative);

// The same at the lefts of the question line.
void writeUnitFractionFormula(LabelTriple& formula, bool negative);

// Completes "ｙ =" into the line of a/x (ｙ = － or ｙ = -－) with |a| over the bar,
// placed at `positive` or `negative` lefts by the sign of a. The "χ" under the bar
// is the caller's to write.
void writeInverseFormula(LabelTriple& formula, double a, FractionLefts positive, FractionLefts negative);

// The value answer ｙ = k or ｙ = -k for a whole magnitude k.
void writeWholeAnswer(LabelTriple& answer, double magnitude, bool negative);

// The value answer ｙ = p/q or ｙ = -p/q, numerator and denominator over and under the bar.
void writeFractionAnswer(LabelTriple& answer, double numerator, double denominator, bool negative);

// The value answer ｙ = p/q or ｙ = -p/q of a fraction in lowest terms, or ｙ = p and
// ｙ = -p when q is 1.
void writeRationalAnswer(LabelTriple& answer, double numerator, double denominator, bool negative);

// The answer of a direct-proportion value question y = a·x at `x`: a whole constant a,
// or, when a is 0, the unit fraction s/n (s = ±1), with x/n brought to lowest terms.
// Zero is ｙ = ０, never signed.
void writeProportionValueAnswer(LabelTriple& answer, double a, double s, double n, double x);

// The prompt of a value question, χ = ３ のとき ・ or χ = -３ のとき ・.
void writeValuePrompt(ui::Label& prompt, double x);
