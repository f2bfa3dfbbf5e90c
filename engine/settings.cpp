#include "engine/settings.h"

#include "engine/modes.h"
#include "engine/number_text.h"

#include <algorithm>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A whole number of ASCII digits, at most `longest` of them, that is the whole text.
std::optional<std::uint64_t> plainWholeNumber(std::string_view text, std::size_t longest)
{
    if (text.empty() || text.size() > longest || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

// A mode is the index of one of the catalogue's modes, written plainly: no leading zero.
bool readMode(std::string_view text, SettingValues& values)
{
    const auto index = plainWholeNumber(text, 9);
    if (!index || *index >= ModeCount || (text.size() > 1 && text[0] == '0'))
        return false;
    values.mode = static_cast<int>(*index);
    return true;
}

// Digits, with at most one point (none when no `decimals`), `wholeDigits` before it and
// `decimals` after, that are the whole text, read as the boxes read them: full-width forms as narrow ones. The box
// is given the text as written.
std::optional<double> boxNumber(std::string_view text, std::size_t wholeDigits, std::size_t decimals)
{
    const auto narrow = narrowNumberText(text);
    if (!narrow)
        return std::nullopt;
    const std::size_t point = narrow->find('.');
    const std::string_view whole = std::string_view(*narrow).substr(0, point);
    const std::string_view fraction = point == std::string::npos ? std::string_view()
                                                                 : std::string_view(*narrow).substr(point + 1);
    const auto allDigits = [](std::string_view part) { return std::all_of(part.begin(), part.end(), isDigit); };
    if (whole.size() + fraction.size() == 0 || whole.size() > wholeDigits || fraction.size() > decimals
        || (decimals == 0 && point != std::string::npos) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    return leadingNumber(*narrow);
}

bool readPace(std::string_view text, SettingValues& values)
{
    const auto seconds = boxNumber(text, 3, 3);
    if (!seconds || *seconds <= 0 || *seconds > longestPaceSeconds)
        return false;
    values.pace = std::string(text);
    return true;
}

bool readCount(std::string_view text, SettingValues& values)
{
    const auto count = boxNumber(text, 4, 0);
    if (!count || *count < 1 || *count > 1000)
        return false;
    values.count = std::string(text);
    return true;
}

bool readSeed(std::string_view text, SettingValues& values)
{
    const auto seed = plainWholeNumber(text, 10);
    if (!seed || *seed > 0xFFFFFFFFu)
        return false;
    values.seed = static_cast<std::uint32_t>(*seed);
    return true;
}

bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
}

// "\x0a", as C writes a byte.
std::string hexByte(unsigned char byte)
{
    constexpr char digits[] = "0123456789abcdef";
    return {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

// The address of a page on the web: http:// or https:// and more, with no blank or
// control character, as a QR code can hold it with the query after it.
bool readSite(std::string_view text, SettingValues& values)
{
    constexpr std::size_t longest = 1000;
    const std::size_t scheme = text.rfind("https://", 0) == 0 ? 8 : text.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || text.size() == scheme || text.size() > longest
        || std::any_of(text.begin(), text.end(), isBlankOrControl))
        return false;
    values.site = std::string(text);
    return true;
}

// Any name of a file; an empty one names none, and none holds a NUL.
bool readPrintFile(std::string_view text, SettingValues& values)
{
    if (text.empty() || text.find('\0') != std::string_view::npos)
        return false;
    values.printFile = std::string(text);
    return true;
}

template<bool SettingValues::*member>
bool readSwitch(std::string_view text, SettingValues& values)
{
    if (text != "0" && text != "1")
        return false;
    values.*member = text == "1";
    return true;
}

const Bilingual switchValues{"0 または 1", "0 or 1"};
const Bilingual switchOff{"0", "0"};

std::vector<Setting> makeSettings()
{
    const std::string lastMode = std::to_string(ModeCount - 1);
    const std::string longestPace = std::to_string(longestPaceSeconds);
    constexpr bool valued = false, switched = true;
    constexpr bool inLinks = true, desktopOnly = false;
    // Each: its name; whether a switch; whether in links; its value's name; what it takes;
    // what it presets; its default; its reader.
    // clang-format off
    return {
        {"mode", valued, inLinks, {"n", "n"}, {"0〜" + lastMode, "0 to " + lastMode},
         {"問題の種類", "the kind of question"}, {"0", "0"}, readMode},
        {"pace", valued, inLinks, {"秒", "seconds"},
         {"0 より大きく " + longestPace + " 以下の秒数（小数 3 けたまで、全角の数字も可）",
          "above 0 and at most " + longestPace + " seconds, up to 3 decimals (full-width digits too)"},
         {"問題が出る速さ", "the pace"}, {"1", "1"}, readPace},
        {"count", valued, inLinks, {"n", "n"},
         {"1〜1000 の整数（全角の数字も可）", "1 to 1000 (whole numbers, full-width digits too)"},
         {"出題数", "the number of questions"}, {"10", "10"}, readCount},
        {"answers", switched, inLinks, {}, switchValues, {"答えあり", "show the answers"}, switchOff,
         readSwitch<&SettingValues::answers>},
        {"mute", switched, inLinks, {}, switchValues, {"音なし", "no cue sound"}, switchOff,
         readSwitch<&SettingValues::mute>},
        {"full-screen", switched, desktopOnly, {}, switchValues, {"全画面で開く", "open full screen"}, switchOff,
         readSwitch<&SettingValues::fullScreen>},
        {"seed", valued, inLinks, {"n", "n"}, {"0〜4294967295 の整数", "0 to 4294967295 (whole numbers)"},
         {"乱数の種", "the random seed"}, {"時刻から", "from the clock"}, readSeed},
        {"site", valued, desktopOnly, {"URL", "URL"},
         {"http:// か https:// で始まる 1000 バイトまでのアドレス", "an address of up to 1000 bytes, starting http:// or https://"},
         {"S キーで QR コードにして共有するウェブ版のアドレス", "the web edition's address, shared as a QR code by the S key"},
         {"なし（共有しない）", "none (no sharing)"}, readSite},
        {"print", valued, desktopOnly, {"ファイル", "FILE"}, {"PDF ファイルの名前", "a PDF file's name"},
         {"ドリルの問題用紙を PDF に書き出して終わる（ウィンドウは開かない）",
          "write the drill's sheet into a PDF file and exit, with no window"},
         {"書き出さない", "none"}, readPrintFile},
    };
    // clang-format on
}

// The code point that starts at `at` in UTF-8, and `at` moved past it; a malformed
// sequence reads as some other code point, never past the end.
char32_t nextCodePoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = more == 0 ? lead : lead & (0x3F >> more);
    for (int i = 0; i < more && at < text.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return c;
}

// East Asian wide and full-width characters (Unicode's EastAsianWidth W and F).
bool isDoubleWidth(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The columns that `text` takes on a terminal: two for an East Asian wide or full-width
// character, one for any other.
std::size_t textColumns(std::string_view text)
{
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();)
        columns += isDoubleWidth(nextCodePoint(text, at)) ? 2 : 1;
    return columns;
}

// Punctuation that a line may not begin with, and that it may not end with.
bool closes(char32_t c)
{
    return c == U'、' || c == U'。' || c == U'）' || c == U'」' || c == U',' || c == U')';
}
bool opens(char32_t c)
{
    return c == U'（' || c == U'「' || c == U'(';
}

constexpr std::size_t helpColumns = 80;

// `text` laid out in lines of at most helpColumns, each after `indent` blanks: broken at
// blanks, and between Japanese characters but not before closing or after opening marks.
std::string wrapped(std::string_view text, std::size_t indent)
{
    // The pieces that no break falls in, each with whether a blank stood before it.
    struct Piece {
        std::string text;
        bool afterBlank;
    };
    std::vector<Piece> pieces;
    bool blank = false;
    bool lastWide = false;
    bool lastOpens = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = nextCodePoint(text, at);
        if (c == U' ') {
            blank = true;
            continue;
        }
        const bool wide = isDoubleWidth(c);
        const std::string_view character = text.substr(start, at - start);
        if (!pieces.empty() && !blank && (lastOpens || closes(c) || (!wide && !lastWide)))
            pieces.back().text += character;
        else
            pieces.push_back({std::string(character), blank});
        lastWide = wide;
        lastOpens = opens(c);
        blank = false;
    }

    std::string out;
    std::string line;
    for (const Piece& piece : pieces) {
        const std::string joined = line + (piece.afterBlank && !line.empty() ? " " : "") + piece.text;
        if (!line.empty() && indent + textColumns(joined) > helpColumns) {
            out += std::string(indent, ' ') + line + '\n';
            line = piece.text;
        } else {
            line = joined;
        }
    }
    return out + std::string(indent, ' ') + line + '\n';
}

} // namespace

const std::vector<Setting>& settings()
{
    static const std::vector<Setting> all = makeSettings();
    return all;
}

const Setting* findSetting(std::string_view name)
{
    for (const Setting& setting : settings()) {
        if (setting.name == name)
            return &setting;
    }
    return nullptr;
}

bool linkTakes(std::string_view name, std::string_view text)
{
    const Setting* setting = findSetting(name);
    SettingValues values;
    return setting && setting->inLinks && setting->read(text, values);
}

std::optional<SettingArgument> settingArgument(const std::vector<std::string>& arguments, std::size_t at)
{
    const std::string_view argument = arguments[at];
    if (argument.substr(0, 2) != "--")
        return std::nullopt;
    const std::size_t equals = argument.find('=');
    const Setting* setting = findSetting(argument.substr(2, equals == std::string_view::npos ? equals : equals - 2));
    if (!setting)
        return std::nullopt;
    if (equals != std::string_view::npos)
        return SettingArgument{*setting, std::string(argument.substr(equals + 1)), 1};
    if (setting->isSwitch)
        return SettingArgument{*setting, "1", 1};
    if (at + 1 < arguments.size())
        return SettingArgument{*setting, arguments[at + 1], 2};
    return SettingArgument{*setting, std::nullopt, 1};
}

std::string optionName(const Setting& setting)
{
    return "--" + setting.name;
}

std::string visibleText(std::string_view text)
{
    std::string visible;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool c1 = byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80
            && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
        if (byte < ' ' || byte == 0x7F) {
            visible += hexByte(byte);
        } else if (c1) {
            visible += hexByte(byte) + hexByte(static_cast<unsigned char>(text[++at]));
        } else {
            visible += text[at];
        }
    }
    return visible;
}

std::string refusal(const Setting& setting, std::string_view text, Language language)
{
    const std::string value = visibleText(text);
    if (language == Language::Japanese)
        return optionName(setting) + " の値「" + value + "」は合いません。使える値: " + setting.accepts.japanese;
    return optionName(setting) + " \"" + value + "\" does not fit: it takes " + setting.accepts.english;
}

const Bilingual& givenTwiceRule()
{
    static const Bilingual rule{"同じ設定を二度付けると、合う値のうち後のものになります（リンクでも同じ）。",
                                "A setting given twice takes the later value that fits (in a link too)."};
    return rule;
}

const std::vector<CommandOption>& commandOptions()
{
    static const std::vector<CommandOption> all{
        {"-h, --help", {"この説明を出す", "show this help"}},
        {"--version", {"版を出す", "show the version"}},
    };
    return all;
}

std::string commandLineHelp()
{
    std::string help = "使い方 / usage: hirei [オプション / options]\n\n";
    help += wrapped("比例と反比例のフラッシュカード式ドリル。オプションで始めの設定を決めて開きます。", 0);
    help += wrapped("A paced flash-card drill of direct and inverse proportion; the options preset its window.", 0);
    help += wrapped(givenTwiceRule().japanese, 0) + wrapped(givenTwiceRule().english, 0);
    help += '\n';
    const auto entry = [&](const std::string& option, const std::string& japanese, const std::string& english) {
        help += wrapped(option, 2) + wrapped(japanese, 6) + wrapped(english, 6);
    };
    for (const Setting& setting : settings()) {
        const std::string option = optionName(setting)
            + (setting.isSwitch ? "[=0|1]" : " <" + setting.valueName.english + ">");
        const std::string givenAlone = setting.isSwitch ? "（オプションだけなら 1）" : "";
        entry(option,
              setting.presets.japanese + " " + setting.accepts.japanese + givenAlone + "。初めの値: "
                  + setting.byDefault.japanese,
              setting.presets.english + ", " + setting.accepts.english + (setting.isSwitch ? ", 1 given alone" : "")
                  + "; default " + setting.byDefault.english);
    }
    for (const CommandOption& option : commandOptions())
        entry(option.spellings, option.does.japanese, option.does.english);
    return help;
}
