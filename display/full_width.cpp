#include "full_width.h"

#include <array>
#include <charconv>

QString ToFullWidth(double number)
{
    // The longest fixed-point text of a double has 309 digits before the point.
    std::array<char, 800> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed).ptr;

    QString wide;
    wide.reserve(end - text.data());
    for (const char* c = text.data(); c != end; ++c) {
        switch (*c) {
        case '-': wide += u'－'; break;
        case '.': wide += u'．'; break;
        case ' ': wide += u'\u3000'; break;
        default: wide += QChar(u'０' + (*c - '0')); break;
        }
    }
    return wide;
}
