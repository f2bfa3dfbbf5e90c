#include "engine/display/full_width.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

// The fewest decimals that read back as `number`, in fixed notation: every caller
// passes a whole number, which takes none.
std::string plainDecimal(double number)
{
    std::vector<char> text(400);
    for (int decimals = 0;; ++decimals) {
        const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, number);
        if (length >= int(text.size())) {
            text.resize(length + 1);
            std::snprintf(text.data(), text.size(), "%.*f", decimals, number);
        }
        // A value's exact decimals end by 1074 places, so the loop does too.
        if (std::strtod(text.data(), nullptr) == number || decimals >= 1074)
            return std::string(text.data(), length);
    }
}

std::string ToFullWidth(double number)
{
    const std::string narrow = plainDecimal(number);
    std::string wide;
    wide.reserve(narrow.size() * 3);
    for (const char c : narrow) {
        switch (c) {
        case '-': wide += "－"; break;
        case '.':
        case ',': // the decimal point of a locale that writes one
            wide += "．";
            break;
        case ' ': wide += "　"; break;
        default:
            // U+FF10 to U+FF19, whose UTF-8 forms differ only in their last byte.
            wide += "\xEF\xBC";
            wide += static_cast<char>(0x90 + (c - '0'));
            break;
        }
    }
    return wide;
}
