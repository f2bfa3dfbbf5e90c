#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number at the start of a UTF-8 text, after any leading blanks: an optional sign,
// then digits with at most one "." as the decimal point, whatever the locale. Full-width
// digits, "＋", "－", "．" and the ideographic blank read like their narrow forms, so a
// number typed through a Japanese input method reads as typed. A text that does not
// begin with a number reads 0; there is no exponent ("2.5e3" reads 2.5).
double leadingNumber(std::string_view text);

// The text with each full-width digit, sign, point and blank in its narrow form, as
// leadingNumber reads them; nothing when the text holds any other character.
std::optional<std::string> narrowNumberText(std::string_view text);

// The length of one wait in milliseconds for a pace text in seconds: rounded half to
// even, and clamped to the signed 32-bit range.
std::int32_t paceMilliseconds(std::string_view text);
