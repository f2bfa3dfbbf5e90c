// fuzz-number-text: the pace and count boxes read any text without fault, and read a
// plain decimal as the C library does.

#include "engine/number_text.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cuchar>
#include <limits>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "fuzz-number-text: %s, text (first 200 of %zu bytes): \"%.*s\"\n", what, text.size(),
                 static_cast<int>(std::min<std::size_t>(text.size(), 200)), text.data());
    std::abort();
}

// The text up to the first character that no plain decimal holds, with every full-width
// ASCII form (U+FF01 to U+FF5E) and the ideographic blank in its narrow form, which the
// boxes read alike. The C library decodes the UTF-8; a malformed sequence ends the part.
// On it the C library reads exactly the leading number: no exponent, base prefix,
// "inf" or "nan" can appear, and the only blank is the one it skips in front.
std::string plainDecimalPart(std::string_view text)
{
    std::string part;
    std::mbstate_t state{};
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = std::mbrtoc32(&c, text.data() + at, text.size() - at, &state);
        if (length == 0 || length > text.size() - at)
            break;
        at += length;
        if (c >= 0xFF01 && c <= 0xFF5E)
            c -= 0xFEE0;
        else if (c == 0x3000)
            c = U' ';
        if (!(c == U' ' || c == U'+' || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9')))
            break;
        part.push_back(static_cast<char>(c));
    }
    return part;
}

// Equal, and zeros of the same sign.
bool same(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

void checkPace(std::string_view text, double seconds)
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
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) {
        std::fprintf(stderr, "fuzz-number-text: needs the C.UTF-8 locale\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const double value = leadingNumber(text);
    if (std::isnan(value))
        fail("the leading number is NaN", text);

    const std::string plain = plainDecimalPart(text);
    if (!same(value, std::strtod(plain.c_str(), nullptr)))
        fail("the leading number differs from strtod's reading of its plain decimal", text);

    // Whatever follows the number does not change it.
    for (const char* tail : {"問", "e9", "x1", ",5", "\t7", "\u3001\uFF11"}) {
        if (!same(leadingNumber(text + tail + text), value))
            fail("a longer text with the same leading number reads differently", text);
    }

    checkPace(text, value);
    return 0;
}
