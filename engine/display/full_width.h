#pragma once

#include <string>

// The panel's text for a number: its plain decimal text (no leading blank, no exponent)
// with each character in its full-width form (３, －, ．).
std::string ToFullWidth(double number);
