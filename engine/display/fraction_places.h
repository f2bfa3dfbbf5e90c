#pragma once

// Where the panel's fractions stand, in panel pixels: the lefts of the numerator and
// denominator labels that stand over and under a bar "－", and the tops that differ
// from the design's.

struct FractionLefts {
    int numerator;
    int denominator;
};

// A fraction's lefts without and with the "-" before its bar.
struct FractionPlace {
    FractionLefts positive;
    FractionLefts negative;

    const FractionLefts& bySign(bool minus) const { return minus ? negative : positive; }
};

struct FractionPlaceTable {
    // The question line, Label2: ｙ = －χ and ｙ = -－χ with "1" over the bar.
    FractionPlace questionUnitFraction;
    // The question line: ｙ = － and ｙ = -－ with |a| over the bar and χ under it.
    FractionPlace questionInverse;
    // The top of the question's χ under the bar of a/x, higher than a number's.
    int questionInverseDenominatorTop;
    // The constant answer, Label4: "     －" and "   -－", the "-" in the place of blanks.
    FractionPlace constantAnswer;
    // The equation answers: ｙ= －χ and ｙ= -－χ; ｙ= － and ｙ= -－ over χ.
    FractionPlace equationUnitFractionAnswer;
    FractionPlace equationInverseAnswer;
    // The top of the equation answer's χ under the bar of a/x.
    int equationInverseDenominatorTop;
    // The value answers: ｙ = － and ｙ = -－ with p over q.
    FractionPlace valueAnswer;
};

inline constexpr FractionPlaceTable FractionPlaces{
    .questionUnitFraction = {{326, 368}, {360, 402}},
    .questionInverse = {{319, 354}, {353, 388}},
    .questionInverseDenominatorTop = 81,
    .constantAnswer = {{783, 826}, {765, 808}},
    .equationUnitFractionAnswer = {{796, 839}, {830, 873}},
    .equationInverseAnswer = {{791, 824}, {825, 858}},
    .equationInverseDenominatorTop = 265,
    .valueAnswer = {{843, 890}, {877, 924}},
};
