/*
 * Turns a drill-trace command line into a DrillScript, plays it on a Form1, and renders the form
 * as JSON. parseDrillScript gives either a whole script or an error text, scriptedPlatform builds
 * a platform from the script's draws and seed, and runDrillScript runs the modes in turn. During a
 * run, WaitCounter is told of each wait and queues that wait's actions on the platform, which is
 * how scripted clicks reach the form in mid-drill. It holds the script, form, platform and
 * observer by reference, so they must outlive the run. panelJson and designJson only read the
 * form.
 */
#include "tools/drill_script.h"

#include "engine/form1.h"
#include "engine/json_text.h"
#include "engine/modes.h"
#include "engine/settings.h"
#include "tools/scripted_platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* whitespace = " \t\n\v\f\r";

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(whitespace);
    if (first == std::string::npos)
        return {};
    // A character other than whitespace is known to exist here, so the search from the end can't
    // fail. For " 0.5 " first is 1 and the last is 3, which gives a length of 3.
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

// A whole decimal number that is the whole text, or nothing.
std::optional<int> wholeNumber(const std::string& text)
{
    // strtol would skip leading whitespace and would read an empty text as 0 with nothing left
    // over, so both are turned away beforehand.
    if (text.empty() || text.find_first_of(whitespace) != std::string::npos)
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Where long has 32 bits, only ERANGE shows an overflow; where it has 64, the comparisons
    // catch values that an int can't hold. The lower bound is written as a subtraction because
    // 2147483648 would not fit a 32-bit long.
    if (*end != '\0' || errno == ERANGE || value < -2147483647L - 1 || value > 2147483647L)
        return std::nullopt;
    return static_cast<int>(value);
}

// A mode index as the mode setting takes it.
std::optional<int> modeIndex(const std::string& text)
{
    SettingValues values;
    if (!findSetting("mode")->read(text, values))
        return std::nullopt;
    return values.mode;
}

// The settings that a drill-trace command line takes; the mode is its list of MODEs.
bool takenHere(const Setting& setting)
{
    // The mode is left out, so "--mode" falls through to the unknown option error in
    // parseDrillScript.
    return setting.name == "pace" || setting.name == "count" || setting.name == "answers" || setting.name == "mute"
        || setting.name == "seed";
}

bool startsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is never scanned.
    return text.rfind(prefix, 0) == 0;
}

// Gives nothing for an action it doesn't know or a value that a setting refuses; parseDrillScript
// then reports the whole --at text. The pace and count texts are passed on unchecked, even when
// empty, as they are for the command line options.
std::optional<DrillScript::Action> parseAction(const std::string& text)
{
    using Kind = DrillScript::Action::Kind;
    // The actions that take no value.
    for (const auto& [name, kind] :
         {std::pair{"start", Kind::Start}, std::pair{"quit", Kind::Quit}, std::pair{"close", Kind::Close},
          std::pair{"step", Kind::Step}, std::pair{"pause", Kind::Hold}, std::pair{"back", Kind::Back},
          std::pair{"repeat", Kind::Repeat}}) {
        if (text == name)
            return DrillScript::Action{kind, {}, 0};
    }
    // A tick, as its setting takes it.
    for (const auto& [name, kind] : {std::pair{"answers", Kind::Answers}, std::pair{"mute", Kind::Mute}}) {
        const std::string prefix = std::string(name) + '=';
        SettingValues values;
        // The values read here are scratch: the setting only decides whether the text is
        // acceptable, and the tick itself comes from the last character, so "mute=1" gives 1.
        if (startsWith(text, prefix.c_str()) && findSetting(name)->read(text.substr(prefix.size()), values))
            return DrillScript::Action{kind, {}, text.back() == '1'};
    }
    if (startsWith(text, "pace="))
        return DrillScript::Action{Kind::Pace, text.substr(5), 0};
    if (startsWith(text, "count="))
        return DrillScript::Action{Kind::Count, text.substr(6), 0};
    if (startsWith(text, "mode=")) {
        if (const auto index = modeIndex(text.substr(5)))
            return DrillScript::Action{Kind::Mode, {}, *index};
    }
    return std::nullopt;
}

void applySettings(const DrillScript& script, Form1& form)
{
    // Boxes without a scripted text keep what the form put there, whereas the two ticks below are
    // set on every run.
    if (script.pace)
        form.paceBox().setText(*script.pace);
    if (script.count)
        form.countBox().setText(*script.count);
    form.answersBox().setValue(script.answers);
    form.muteBox().setValue(script.mute);
    // The first drill starts from the seed, as the desktop's --seed starts it, so that R
    // can run it again.
    if (script.seed)
        form.seedNextDrill(*script.seed);
}

void perform(const DrillScript::Action& action, Form1& form)
{
    using Kind = DrillScript::Action::Kind;
    switch (action.kind) {
    case Kind::Start: form.startButton().click(); break;
    case Kind::Quit: form.quitButton().click(); break;
    case Kind::Close: form.closeWindow(); break;
    case Kind::Answers: form.answersBox().setValue(action.value); break;
    case Kind::Mute: form.muteBox().setValue(action.value); break;
    case Kind::Pace: form.paceBox().setText(action.text); break;
    case Kind::Count: form.countBox().setText(action.text); break;
    case Kind::Mode: form.modeButton(action.value).select(); break;
    case Kind::Step: form.stepDrill(); break;
    case Kind::Hold: form.toggleHold(); break;
    case Kind::Back: form.stepBack(); break;
    case Kind::Repeat: form.repeatDrill(); break;
    }
}

// Counts the waits of the run and queues the script's actions at theirs.
class WaitCounter final : public FormObserver {
public:
    WaitCounter(const DrillScript& script, Form1& form, ScriptedPlatform& platform, const DrillObserver& observer)
        : m_script(script)
        , m_form(form)
        , m_platform(platform)
        , m_observer(observer)
    {
    }

    void waitStarting(int ms) override
    {
        // Counted before anything else, so the first wait is 1, matching the K of --at. The count
        // is not reset between drills: if the first drill makes 4 waits, the second one's first
        // wait is 5.
        ++m_waits;
        m_observer.wait(m_waits, ms);
        const auto [first, last] = m_script.actionsAtWait.equal_range(m_waits);
        for (auto it = first; it != last; ++it) {
            // A repeat is only noted here, since runDrillScript starts it once the click that
            // began the current drill has returned. That gives the repeated drill its own done
            // report.
            if (it->second.kind == DrillScript::Action::Kind::Repeat)
                ++m_repeatsAsked;
            else
                m_platform.queue([action = it->second, &form = m_form] { perform(action, form); });
        }
    }

    // Takes one of the repeats asked for, if any.
    bool takeRepeat()
    {
        if (m_repeatsAsked == 0)
            return false;
        --m_repeatsAsked;
        return true;
    }

private:
    const DrillScript& m_script;
    Form1& m_form;
    ScriptedPlatform& m_platform;
    const DrillObserver& m_observer;
    int m_waits = 0;
    int m_repeatsAsked = 0;
};

} // namespace

std::optional<std::vector<float>> parseDraws(const std::string& list, const std::string& separators,
                                             std::string& error)
{
    std::vector<float> draws;
    const std::string all = trimmed(list);
    // An empty list is valid and means no draws; only an empty item between separators is an
    // error.
    if (all.empty())
        return draws;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = all.find_first_of(separators, start);
        // With no separator left, end is npos and the huge length is cut to the rest of the text.
        // For "0.25, 0.5" split at commas, the first item ends at 4, and the second starts at 5
        // and loses its space.
        const std::string item = trimmed(all.substr(start, end - start));
        char* parsed = nullptr;
        const double value = std::strtod(item.c_str(), &parsed);
        const float r = static_cast<float>(value);
        // The range is tested after rounding to float, because 0.99999999 is below 1 as a double
        // but becomes 1.0f. Writing it as a negated condition also refuses NaN, which fails every
        // comparison. The empty test is needed because strtod leaves nothing unparsed in an empty
        // item.
        if (item.empty() || *parsed != '\0' || !(r >= 0.0f && r < 1.0f)) {
            error = "draw \"" + item + "\" is not a number r with 0 <= r < 1";
            return std::nullopt;
        }
        draws.push_back(r);
        if (end == std::string::npos)
            return draws;
        start = end + 1;
    }
}

std::optional<DrillScript> parseDrillScript(const std::vector<std::string>& arguments, std::string& error)
{
    DrillScript script;
    SettingValues presets;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves i on to the option's value, so the loop doesn't read it again as an argument. The
        // name argument still refers to the option itself, which the error texts and later
        // comparisons rely on.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (const auto setting = settingArgument(arguments, i); setting && takenHere(setting->setting)) {
            // The loop's own step accounts for one argument, so only the extra ones are skipped
            // here.
            i += setting->argumentsUsed - 1;
            if (!setting->text) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            // The pace and count are the boxes' texts, any that a user may type: the
            // replays show what the window makes of odd ones too.
            if (setting->setting.name == "pace")
                script.pace = setting->text;
            else if (setting->setting.name == "count")
                script.count = setting->text;
            else if (!setting->setting.read(*setting->text, presets)) {
                error = refusal(setting->setting, *setting->text, Language::English);
                return std::nullopt;
            }
        } else if (argument == "--draws" || argument == "--draws-file") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            std::string list = *text;
            if (argument == "--draws-file") {
                std::ifstream file(*text, std::ios::binary);
                if (!file) {
                    error = "cannot read the draws file \"" + *text + "\"";
                    return std::nullopt;
                }
                list.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            }
            const auto draws = parseDraws(list, argument == "--draws" ? "," : ",\r\n", error);
            if (!draws)
                return std::nullopt;
            // Replaces earlier draws, so the last --draws or --draws-file counts.
            script.draws = *draws;
        } else if (argument == "--at") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            // Only the first colon splits, so any later one belongs to the action. "3:pace=0.5"
            // gives wait 3 and the action "pace=0.5", while ":start" and "0:start" are refused. A
            // wait that the run never reaches is no error; its action simply isn't performed.
            const std::size_t colon = text->find(':');
            const auto wait = colon != std::string::npos && colon > 0 ? wholeNumber(text->substr(0, colon))
                                                                      : std::nullopt;
            const auto action = wait && *wait >= 1 ? parseAction(text->substr(colon + 1)) : std::nullopt;
            if (!action) {
                error = "malformed action \"" + *text + "\" (K:ACTION, K from 1)";
                return std::nullopt;
            }
            script.actionsAtWait.emplace(*wait, *action);
        } else if (startsWith(argument, "--")) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else if (const auto mode = modeIndex(argument)) {
            // Modes run in the order given, and a mode named twice runs twice.
            script.modes.push_back(*mode);
        } else {
            error = "mode \"" + argument + "\" does not fit: it takes " + findSetting("mode")->accepts.english;
            return std::nullopt;
        }
    }
    // Copied after the loop, so options may stand before or after the modes, and those not given
    // keep the defaults of SettingValues.
    script.answers = presets.answers;
    script.mute = presets.mute;
    script.seed = presets.seed;
    return script;
}

ScriptedPlatform scriptedPlatform(const DrillScript& script)
{
    ScriptedPlatform platform(script.draws);
    // The form gets the same seed separately, in applySettings.
    if (script.seed)
        platform.seedDraws(*script.seed);
    return platform;
}

JsonObject panelJson(const Form1& form)
{
    JsonObject panel;
    // Each listed name must belong to a control of the form, as the result is dereferenced
    // unchecked. The keys added below are the FIELD names that the checks of Trace::value use, so
    // renaming one breaks those checks.
    for (const char* name : panelLabelNames) {
        const ui::State label = ui::stateOf(*form.control(name));
        JsonObject state;
        state.add("caption", label.caption)
            .add("left", label.left)
            .add("top", label.top)
            .add("visible", label.visible)
            .add("fontSize", label.points);
        panel.add(name, state);
    }
    return panel;
}

std::string designJson(const Form1& form)
{
    const auto colour = [](ui::Colour colour) -> std::optional<std::string> {
        if (colour == ui::DefaultColour)
            return std::nullopt;
        char hex[16];
        // Padded to six digits, so 0xff80 becomes "#00ff80". Even eight digits with the sign and
        // the terminator need only 10 of the 16 bytes.
        std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(colour));
        return hex;
    };
    const auto place = [](const ui::Rect& rect) {
        JsonObject json;
        json.add("left", rect.left).add("top", rect.top).add("width", rect.width).add("height", rect.height);
        return json;
    };
    JsonObject window;
    window.add("caption", Form1::Window.caption)
        .add("width", Form1::Window.width)
        .add("height", Form1::Window.height)
        .add("back", colour(Form1::Window.back));
    JsonObject controls;
    for (const ui::Control* control : form.controls()) {
        const ui::Design& design = control->design();
        JsonObject json;
        json.add("place", place(design.place))
            .add("inPanel", design.inPanel)
            .add("back", colour(design.back))
            .add("caption", control->caption());
        controls.add(design.name.c_str(), json);
    }
    JsonArray labels;
    for (const char* name : panelLabelNames)
        labels.add(name);
    // The mode buttons under each group's heading, in the catalogue's order, each with its
    // family, and the label that names each number box.
    const auto groupWord = [](ModeGroup group) {
        // With no default case, compilers can warn when a group is added without a word here.
        switch (group) {
        case ModeGroup::Direct: return "direct";
        case ModeGroup::Inverse: return "inverse";
        case ModeGroup::Mixed: return "mixed";
        }
        return "";
    };
    const auto familyWord = [](ModeFamily family) {
        switch (family) {
        case ModeFamily::Constant: return "constant";
        case ModeFamily::Equation: return "equation";
        case ModeFamily::ValueNewFormula: return "valueNewFormula";
        case ModeFamily::ValueFixedFormula: return "valueFixedFormula";
        }
        return "";
    };
    JsonObject modeFamilies;
    for (const DrillMode& mode : DrillModes)
        modeFamilies.add(modeButtonName(mode.index).c_str(), familyWord(mode.family));
    JsonArray modeGroups;
    for (const ModeGroup group : ModeGroups) {
        JsonArray buttons;
        for (const DrillMode& mode : DrillModes)
            if (mode.group == group)
                buttons.add(modeButtonName(mode.index));
        JsonObject row;
        row.add("group", groupWord(group))
            .add("heading", form.groupHeading(group).design().name)
            .add("buttons", buttons);
        modeGroups.add(row);
    }
    JsonObject boxCaptions;
    for (const auto& [caption, box] : form.boxCaptions())
        boxCaptions.add(box->design().name.c_str(), caption->design().name);
    JsonObject json;
    json.add("window", window)
        .add("controls", controls)
        .add("pausedSign", place(Form1::HeldSign.place))
        .add("panelLabels", labels)
        .add("modeFamilies", modeFamilies)
        .add("modeGroups", modeGroups)
        .add("boxCaptions", boxCaptions);
    return json.text() + '\n';
}

void runDrillScript(const DrillScript& script, Form1& form, ScriptedPlatform& platform, const DrillObserver& observer)
{
    // The settings go in before ready is reported, so what the observer sees there already
    // includes them.
    applySettings(script, form);
    WaitCounter counter(script, form, platform, observer);
    form.addObserver(counter);
    observer.ready();
    for (const int mode : script.modes) {
        form.modeButton(mode).select();
        form.startButton().click();
        observer.done();
        // A repeated drill has waits of its own that may ask for further repeats, so the counter
        // is asked again after each one. With "--at 2:repeat" and one mode, done is reported
        // twice: the repeat's waits carry on from the running count and don't meet wait 2 again.
        while (counter.takeRepeat()) {
            perform({DrillScript::Action::Kind::Repeat, {}, 0}, form);
            observer.done();
        }
    }
    // The counter is a local object, so the form must let go of it before this function returns.
    form.removeObserver(counter);
}
