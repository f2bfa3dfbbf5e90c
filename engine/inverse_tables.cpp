/*
 * Pairs the x and y of the inverse value questions by row and column, and splits a y cell into the
 * two numbers to show.
 */
#include "engine/inverse_tables.h"

#include <cmath>

// clang-format off
const double XTable[InverseTableSize][InverseTableSize] = {
    { 2, 1, 2, 3,  4,  5,  6},
    { 4, 1, 2, 4,  6,  8, 12},
    { 6, 1, 2, 3,  4,  6, 12},
    { 8, 1, 2, 4,  8, 10, 16},
    { 9, 1, 3, 6,  9, 12, 18},
    {10, 1, 2, 5, 10, 15, 20},
    {12, 1, 2, 3,  4,  6, 12},
};

const double YTable[InverseTableSize][InverseTableSize] = {
    { 2,  2, 1, 2.3, 1.2, 2.5, 1.3},
    { 4,  4, 2, 1,   2.3, 1.2, 1.3},
    { 6,  6, 3, 2,   3.2, 1,   1.2},
    { 8,  8, 4, 2,   1,   4.5, 1.2},
    { 9,  9, 3, 3.2, 1,   3.4, 1.2},
    {10, 10, 5, 2,   1,   2.3, 1.2},
    {12, 12, 6, 4,   3,   2,   1  },
};
// clang-format on

TableValue decodeTableValue(double cell)
{
    const double whole = std::floor(cell);
    if (whole == cell)
        return {cell, 1};
    // For 2.3, whole is 2 and 10 × 0.3 rounds to 3, giving 2/3; the code has room for one-digit
    // denominators only.
    return {whole, std::round(10 * (cell - whole))};
}
