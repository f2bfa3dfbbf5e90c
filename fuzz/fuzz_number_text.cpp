// fuzz-number-text: the pace and count boxes read any text without fault, and read a
// plain decimal as the C library does.

#include "app/number_text.h"

#include <QString>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "fuzz-number-text: %s, text (first 200 of %lld characters): \"%s\"\n", what,
                 static_cast<long long>(text.size()), qPrintable(text.left(200)));
    std::abort();
}

// The text with every full-width ASCII form (U+FF01 to U+FF5E) and the ideographic
// blank in its narrow form, which the boxes read alike.
QString narrowed(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        else if (c.unicode() == 0x3000)
            c = QChar(u' ');
    }
    return text;
}

// The text up to the first character that no plain decimal holds. On it the C
// library reads exactly the leading number: no exponent, base prefix, "inf" or "nan"
// can appear, and the only blank is the one it skips in front.
std::string plainDecimalPart(const QString& text)
{
    std::string part;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!(u == u' ' || u == u'+' || u == u'-' || u == u'.' || (u >= u'0' && u <= u'9')))
            break;
        part.push_back(static_cast<char>(u));
    }
    return part;
}

// Equal, and zeros of the same sign.
bool same(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

void checkPace(const QString& text, double seconds)
{
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t ms = paceMilliseconds(text);
    const double exact = seconds * 1000.0;
    if (exact >= highest) {
        if (ms != highest)
            fail("a pace above the 32-bit range is not clamped to its top", text);
    } else if (exact <= lowest) {
        if (ms != lowest)
            fail("a pace below the 32-bit range is not clamped to its bottom", text);
    } else {
        // Both lie inside the range, so the difference is exact.
        const double off = std::fabs(double(ms) - exact);
        if (!(off <= 0.5))
            fail("the pace is not the nearest whole millisecond", text);
        if (off == 0.5 && ms % 2 != 0)
            fail("a pace halfway between two milliseconds does not go to the even one", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const double value = leadingNumber(text);
    if (std::isnan(value))
        fail("the leading number is NaN", text);

    const std::string plain = plainDecimalPart(narrowed(text));
    if (!same(value, std::strtod(plain.c_str(), nullptr)))
        fail("the leading number differs from strtod's reading of its plain decimal", text);

    // Whatever follows the number does not change it.
    for (const char16_t* tail : {u"問", u"e9", u"x1", u",5", u"\t7", u"\u3001\uFF11"}) {
        if (!same(leadingNumber(text + QString::fromUtf16(tail) + text), value))
            fail("a longer text with the same leading number reads differently", text);
    }

    if (!same(questionCount(text), value))
        fail("the count is not the leading number", text);
    checkPace(text, value);
    return 0;
}
