#pragma once

#include <string>

// The plain decimal text of a number: no leading blank, no exponent, the fewest decimals
// that read back as it.
std::string plainDecimal(double number);

// The panel's text for a number: its plain decimal text (no leading blank, no exponent)
// with each character in its full-width form (３, －, ．).
std::string ToFullWidth(double number);
