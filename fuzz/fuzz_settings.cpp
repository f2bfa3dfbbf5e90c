// fuzz-settings: the settings table reads any text without fault, takes exactly the
// texts of its rules, leaves the values as they were when it refuses one, answers the
// page's check of a link's value (the binding's hirei_link_fits) as it reads the text, shows
// any text refused in one line, and reads any command line's arguments in bounds.

#include "engine/modes.h"
#include "engine/settings.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cuchar>
#include <cwchar>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, const std::string& setting, std::string_view text)
{
    std::fprintf(stderr, "fuzz-settings: %s: %s, text (first 200 of %zu bytes): \"%.*s\"\n", setting.c_str(), what,
                 text.size(), static_cast<int>(std::min<std::size_t>(text.size(), 200)), text.data());
    std::abort();
}

// The text with every full-width ASCII form (U+FF01 to U+FF5E) in its narrow form, as
// the boxes read them, decoded by the C library; nothing for malformed UTF-8.
std::optional<std::string> narrowed(std::string_view text)
{
    std::string narrow;
    std::mbstate_t state{};
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = std::mbrtoc32(&c, text.data() + at, text.size() - at, &state);
        if (length == 0 || length > text.size() - at)
            return std::nullopt;
        at += length;
        if (c >= 0xFF01 && c <= 0xFF5E)
            c -= 0xFEE0;
        char bytes[MB_LEN_MAX];
        std::mbstate_t out{};
        const std::size_t written = std::c32rtomb(bytes, c, &out);
        narrow.append(bytes, written);
    }
    return narrow;
}

bool matches(const std::string& text, const std::regex& pattern)
{
    return std::regex_match(text, pattern);
}

// Whether the rules, written as patterns, take `text` for `setting`.
bool ruleTakes(const std::string& setting, const std::string& text)
{
    static const std::regex mode("0|[1-9][0-9]{0,8}"), seed("[0-9]{1,10}"),
        pace("[0-9]{1,3}(\\.[0-9]{0,3})?|\\.[0-9]{1,3}"), count("[0-9]{1,4}");
    if (setting == "mode")
        return matches(text, mode) && std::stoll(text) < ModeCount;
    if (setting == "seed")
        return matches(text, seed) && std::stoull(text) <= 0xFFFFFFFFull;
    if (setting == "answers" || setting == "mute" || setting == "full-screen")
        return text == "0" || text == "1";
    if (setting == "site") {
        static const std::regex site("https?://[^\\x00-\\x20\\x7F]+");
        return text.size() <= 1000 && matches(text, site);
    }
    if (setting == "print")
        return !text.empty() && text.find('\0') == std::string::npos;
    const auto narrow = narrowed(text);
    if (!narrow)
        return false;
    if (setting == "pace") {
        return matches(*narrow, pace) && std::strtod(narrow->c_str(), nullptr) > 0
            && std::strtod(narrow->c_str(), nullptr) <= longestPaceSeconds;
    }
    return matches(*narrow, count) && std::stoi(*narrow) >= 1 && std::stoi(*narrow) <= 1000;
}

// Whether `text` holds a C0 or C1 control character or DEL, as bytes of UTF-8.
bool holdsControl(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        if (byte < ' ' || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F))
            return true;
    }
    return false;
}

bool sameValues(const SettingValues& a, const SettingValues& b)
{
    return a.mode == b.mode && a.pace == b.pace && a.count == b.count && a.answers == b.answers && a.mute == b.mute
        && a.fullScreen == b.fullScreen && a.seed == b.seed && a.site == b.site && a.printFile == b.printFile;
}

// Every argument of a command line, split at NUL bytes, read where it stands.
void readCommandLine(std::string_view input)
{
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const auto argument = settingArgument(arguments, at);
        if (!argument)
            continue;
        const std::string& word = arguments[at];
        const std::size_t equals = word.find('=');
        const bool fromNext = argument->argumentsUsed == 2;
        if (argument->argumentsUsed < 1 || at + argument->argumentsUsed > arguments.size()
            || word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2) != argument->setting.name)
            fail("an argument is read out of its bounds or by another name", argument->setting.name, word);
        const std::optional<std::string> expected = equals != std::string::npos ? word.substr(equals + 1)
            : argument->setting.isSwitch                                        ? std::optional<std::string>("1")
            : fromNext                                                          ? arguments[at + 1]
                                                                                : std::optional<std::string>();
        if (argument->text != expected)
            fail("an option's value is not the text it was given", argument->setting.name, word);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_ALL, "C");
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) {
        std::fprintf(stderr, "fuzz-settings: needs the C.UTF-8 locale\n");
        std::abort();
    }
    return 0;
}

// The first byte picks the setting, the rest is its text; the whole input is also read
// as a command line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Setting& setting = settings()[data[0] % settings().size()];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    SettingValues values;
    values.mode = 1;
    values.seed = 2;
    values.mute = true;
    const SettingValues before = values;
    const bool taken = setting.read(text, values);
    if (taken != ruleTakes(setting.name, text))
        fail(taken ? "takes a text that its rule refuses" : "refuses a text that its rule takes", setting.name, text);
    if (!taken && !sameValues(values, before))
        fail("a refused text changed the values", setting.name, text);
    if (taken && (setting.name == "pace" || setting.name == "count")
        && (setting.name == "pace" ? values.pace : values.count) != text)
        fail("the box is not given the text as written", setting.name, text);
    if (linkTakes(setting.name, text) != (setting.inLinks && taken))
        fail("a link's check of the whole text is not the table's", setting.name, text);
    const std::string shown = refusal(setting, text, Language::English);
    if (holdsControl(shown))
        fail("a refusal shows a control character", setting.name, text);

    readCommandLine(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
