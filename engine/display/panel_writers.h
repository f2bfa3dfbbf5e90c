#pragma once

#include "engine/controls.h"
#include "engine/display/fraction_places.h"
#include "engine/question_families.h"
#include "engine/question_record.h"

#include <array>
#include <optional>
#include <string>

// A formula line with the numerator and denominator labels that stand over and under
// the bar "－" at the end of its text: Label2 for the question, Label4 for the answer.
using LabelTriple = std::array<ui::Label, 3>;

// Empties the answer line and hides its numerator and denominator.
void clearAnswer(LabelTriple& answer);

// Moves the numerator and denominator of a line to `lefts`.
void placeFraction(LabelTriple& line, const FractionLefts& lefts);

// What completes "ｙ =" into the formula of the whole constant a:
// ｙ =χ, ｙ = -χ, ｙ = ３χ or ｙ = -３χ.
std::string wholeConstantTerm(double a);

// Appends the term of a unit fraction ±1/n to a formula line (ｙ = －χ or ｙ = -－χ) and
// puts the narrow "1" over the bar, the fraction at `place` by its sign; the denominator
// is the caller's to write.
void writeUnitFractionFormula(LabelTriple& formula, bool minus, const FractionPlace& place);

// Whether the question's unit fraction is negative. Its sign is kept nowhere but in
// where its numerator stands.
bool questionUnitFractionIsNegative(const LabelTriple& question);

// Appends the bar of a/x to a formula line, after a "-" when a is negative (ｙ = － or
// ｙ = -－), with |a| over it, the fraction at `place` by the sign of a. An a of 0, which
// nested drills can leave in an answer step, writes nothing. The "χ" under the bar is
// the caller's to write. Returns the formula written.
std::optional<Formula> writeInverseFormula(LabelTriple& formula, double a, const FractionPlace& place);

// The number answer of a question that `prompt` asks, after its lead: ｙ = p/q or
// ｙ = -p/q of a fraction in lowest terms, or ｙ = p and ｙ = -p when q is 1. Returns the
// number written.
ShownNumber writeRationalAnswer(LabelTriple& answer, Prompt prompt, double numerator, double denominator,
                                bool negative);

// The answer of a direct-proportion value question y = a·x at `x`: a whole constant a,
// or, when a is 0, the unit fraction s/n (s = ±1), with x/n brought to lowest terms.
// Zero is ｙ = ０, never signed. An s or n of 0, a fraction never drawn that a nested
// drill's constant can leave to be read, writes nothing. Returns the value written.
std::optional<ShownNumber> writeProportionValueAnswer(LabelTriple& answer, double a, double s, double n, double x);

// The answer of an inverse-proportion value question: the y of a table cell, whole or
// p/q, made negative by `negative`. Returns the value written.
ShownNumber writeTableValueAnswer(LabelTriple& answer, double cell, bool negative);

// A prompt that gives `x`, as a value question's: χ = ３ のとき ・ or χ = -３ のとき ・.
void writeGivenPrompt(ui::Label& line, Prompt prompt, double x);
// Its text before the countdown's dots: χ = ３ のとき or χ = -３ のとき.
std::string givenPromptText(Prompt prompt, double x);

// The line of an equation question before the countdown's dots: χ= -２ のとき ｙ= -６.
std::string pairQuestionText(double x, double y);
