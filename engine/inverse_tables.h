#pragma once

// The fixed tables of the inverse-proportion value questions. Row r belongs to one
// constant a (2, 4, 6, 8, 9, 10, 12); column 0 holds a in both tables, columns 1 to 6
// hold six x values and the matching y = a/x in lowest terms. A fraction p/q is coded
// as the decimal p.q (2/3 as 2.3, 3/2 as 3.2).
inline constexpr int InverseTableSize = 7;
extern const double XTable[InverseTableSize][InverseTableSize];
extern const double YTable[InverseTableSize][InverseTableSize];

// A y value of the table as it is shown: numerator over denominator, or the whole
// value itself over 1.
struct TableValue {
    double numerator;
    double denominator;
};

// Decodes a cell by its value alone: a whole value is whole, anything else is the
// coded fraction, its denominator brought to the nearest whole number because
// 10 × 0.3 is not exact in floating point.
TableValue decodeTableValue(double cell);
