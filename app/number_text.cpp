/*
 * Reads the numbers typed into the drill's boxes, in narrow or full-width characters.
 * leadingNumber turns the longest numeric start of a text into a double and ignores the rest; the
 * question count uses that as it is, and the pace scales it to whole milliseconds held within 32
 * bits.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The narrow character that a character of a number stands for, or 0.
char narrowForm(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return static_cast<char>(c);
    // The full-width digits are consecutive, so '３' lies 3 above '０' and becomes '3'.
    if (c >= u'０' && c <= u'９')
        return static_cast<char>('0' + (c - u'０'));
    switch (c) {
    case u'+': case u'＋': return '+';
    case u'-': case u'－': return '-';
    case u'.': case u'．': return '.';
    case u' ': case u'\u3000': return ' ';
    default: return 0;
    }
}

} // namespace

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && narrowForm(text[i].unicode()) == ' ')
        ++i;

    bool negative = false;
    if (i < text.size()) {
        const char sign = narrowForm(text[i].unicode());
        // One sign at most: in "--5" the second stops the scan before any digit, and the result is
        // 0.
        if (sign == '+' || sign == '-') {
            negative = sign == '-';
            ++i;
        }
    }

    std::string digits;
    bool seenPoint = false;
    bool seenDigit = false;
    bool wholePartNonZero = false;
    for (; i < text.size(); ++i) {
        const char c = narrowForm(text[i].unicode());
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            wholePartNonZero = wholePartNonZero || (!seenPoint && c != '0');
        } else {
            // A second point or any other character ends the number: "1.2.3" reads as 1.2.
            break;
        }
        digits.push_back(c);
    }
    // Covers empty text, a lone sign and a lone point.
    if (!seenDigit)
        return 0.0;

    double magnitude = 0.0;
    // The fixed format and the scan above both exclude exponents: "1e3" is 1.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                              std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double is infinite, too small is zero, as the C library reads it.
        magnitude = wholePartNonZero ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

double questionCount(QStringView text)
{
    return leadingNumber(text);
}

std::int32_t paceMilliseconds(QStringView text)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double ms = std::nearbyint(leadingNumber(text) * 1000.0);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Limited before the cast, because converting a double outside the integer's range is
    // undefined; infinity ends up at the highest value.
    if (ms <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (ms >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(ms);
}
