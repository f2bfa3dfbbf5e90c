#include "engine/number_text.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace {

// The narrow character that a character of a number stands for, or 0.
char narrowForm(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<char>(c);
    if (c >= U'０' && c <= U'９')
        return static_cast<char>('0' + (c - U'０'));
    switch (c) {
    case U'+': case U'＋': return '+';
    case U'-': case U'－': return '-';
    case U'.': case U'．': return '.';
    case U' ': case U'\u3000': return ' ';
    default: return 0;
    }
}

// Reads text as a sequence of narrow forms, one character at a time.
class NarrowReader {
public:
    explicit NarrowReader(std::string_view text)
        : m_text(text)
    {
        read();
    }

    // The current character's narrow form; 0 for any other character and at the end.
    char current() const { return m_current; }
    bool atEnd() const { return m_atEnd; }
    void next() { read(); }

private:
    // Decodes the next UTF-8 sequence; a malformed one is a character like any other
    // that is not part of a number.
    void read()
    {
        m_current = 0;
        m_atEnd = m_at >= m_text.size();
        if (m_atEnd)
            return;
        const auto lead = static_cast<unsigned char>(m_text[m_at]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || m_at + length > m_text.size()) {
            ++m_at;
            return;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto more = static_cast<unsigned char>(m_text[m_at + i]);
            if ((more >> 6) != 0x2) {
                m_at += i;
                return;
            }
            c = (c << 6) | (more & 0x3F);
        }
        m_at += length;
        // An overlong form or a surrogate is no character at all.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return;
        m_current = narrowForm(c);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    char m_current = 0;
    bool m_atEnd = false;
};

} // namespace

double leadingNumber(std::string_view text)
{
    NarrowReader reader(text);
    while (reader.current() == ' ')
        reader.next();

    bool negative = false;
    const char sign = reader.current();
    if (sign == '+' || sign == '-') {
        negative = sign == '-';
        reader.next();
    }

    std::string digits;
    bool seenPoint = false;
    bool seenDigit = false;
    bool wholePartNonZero = false;
    for (; reader.current() != 0; reader.next()) {
        const char c = reader.current();
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            wholePartNonZero = wholePartNonZero || (!seenPoint && c != '0');
        } else {
            break;
        }
        digits.push_back(c);
    }
    if (!seenDigit)
        return 0.0;

    // Read in the classic locale, so that "." is the point whatever the user's locale.
    std::istringstream reading(digits);
    reading.imbue(std::locale::classic());
    double magnitude = 0.0;
    if (!(reading >> magnitude)) {
        // Too large for a double is infinite, too small is zero, as the C library reads it.
        magnitude = wholePartNonZero ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

std::optional<std::string> narrowNumberText(std::string_view text)
{
    std::string narrow;
    for (NarrowReader reader(text); !reader.atEnd(); reader.next()) {
        if (reader.current() == 0)
            return std::nullopt;
        narrow.push_back(reader.current());
    }
    return narrow;
}

std::int32_t paceMilliseconds(std::string_view text)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double ms = std::nearbyint(leadingNumber(text) * 1000.0);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (ms <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (ms >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(ms);
}
