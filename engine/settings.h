#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings that the desktop's options (--pace 2), the web edition's links (?pace=2)
// and drill-trace preset, each with the one rule of what it takes and its texts, so that
// every edition takes the same values and says the same of them. A value is its whole
// text: one with a NUL or any other control character in it fits none but a file's name
// (which may hold any byte but NUL). A setting given twice, on a command line or in a
// link, takes the later value that fits, as a command line does.

// The longest pace in seconds that a setting takes.
inline constexpr int longestPaceSeconds = 600;

enum class Language { Japanese, English };

struct Bilingual {
    std::string japanese;
    std::string english;
    const std::string& in(Language language) const { return language == Language::Japanese ? japanese : english; }
};

// What the settings preset; a setting not given leaves its member empty or false.
struct SettingValues {
    std::optional<int> mode;          // the index of the mode button, below ModeCount
    std::optional<std::string> pace;  // the pace box's text
    std::optional<std::string> count; // the count box's text
    bool answers = false;
    bool mute = false;
    bool fullScreen = false;
    std::optional<std::uint32_t> seed;    // of a replayable drill
    std::optional<std::string> site;      // the web edition's address, that the desktop shares links to
    std::optional<std::string> printFile; // the PDF file that the drill's sheet is written into
};

struct Setting {
    std::string name;    // the option --name and the link's ?name=
    bool isSwitch;       // takes 0 or 1; on the command line, given alone, 1
    bool inLinks;        // the web edition's links take it too
    Bilingual valueName; // what the help calls its value; empty for a switch
    Bilingual accepts;   // the values it takes
    Bilingual presets;   // what it sets
    Bilingual byDefault; // what holds when it is not given
    // Sets `values` from `text` and returns true when the text fits, else returns false
    // and leaves `values` as they were.
    bool (*read)(std::string_view text, SettingValues& values);
};

// Every setting, in the order the help and the README list them.
const std::vector<Setting>& settings();

// The setting of that name, or null.
const Setting* findSetting(std::string_view name);

// Whether a web link may set the setting `name` to `text`, each taken whole, whatever
// bytes it holds: the page's check of each value of its query.
bool linkTakes(std::string_view name, std::string_view text);

// What a command line says of one setting from the argument at `at`: "--pace 2" (the
// value the next argument; none when there is no next one), "--pace=2", "--answers"
// (which is "--answers=1") or "--answers=0".
struct SettingArgument {
    const Setting& setting;
    std::optional<std::string> text;
    std::size_t argumentsUsed;
};
std::optional<SettingArgument> settingArgument(const std::vector<std::string>& arguments, std::size_t at);

// "--pace", as the command line writes the setting.
std::string optionName(const Setting& setting);

// `text` as a message shows it: each control character as \xNN (the C1 ones by their two
// bytes of UTF-8), so that the message stays one line and shows what was given.
std::string visibleText(std::string_view text);

// One sentence saying that `text` does not fit the setting, and what does; the text as
// visibleText shows it.
std::string refusal(const Setting& setting, std::string_view text, Language language);

// What the help, the manual pages and the README say of a setting given twice.
const Bilingual& givenTwiceRule();

// The options that preset nothing, as the help lists them after the settings.
struct CommandOption {
    std::string spellings; // "-h, --help"
    Bilingual does;
};
const std::vector<CommandOption>& commandOptions();

// The desktop program's --help: its usage, every setting and --help and --version, in
// Japanese and English, in lines of at most 80 columns (double-width characters count two).
std::string commandLineHelp();
