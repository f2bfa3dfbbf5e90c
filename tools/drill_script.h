#pragma once

#include "engine/json_text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Form1;
class ScriptedPlatform;

// What a drill-trace command line asks for: the window's settings, the draws, the
// actions queued at numbered waits, and the modes whose drills run one after another.
struct DrillScript {
    struct Action {
        // Repeat is R: it runs the last drill again once the drill running at its wait has
        // ended, as R acts only between drills.
        enum class Kind { Start, Quit, Close, Answers, Mute, Pace, Count, Mode, Repeat, Step, Hold, Back };
        Kind kind;
        std::string text; // the pace or count text
        int value = 0;    // the tick for answers and mute, the index for mode
    };

    std::optional<std::string> pace;
    std::optional<std::string> count;
    bool answers = false;
    bool mute = false;
    std::vector<float> draws;
    std::optional<std::uint32_t> seed; // draws from the engine's generator in place of `draws`
    std::multimap<int, Action> actionsAtWait; // in the order given at each wait
    std::vector<int> modes;
};

// Reads the arguments after the program's name; on failure `error` names the problem.
std::optional<DrillScript> parseDrillScript(const std::vector<std::string>& arguments, std::string& error);

// Reads a list of draws, separated by any of `separators`; on failure `error` names the problem.
std::optional<std::vector<float>> parseDraws(const std::string& list, const std::string& separators,
                                             std::string& error);

// A platform with the script's draws.
ScriptedPlatform scriptedPlatform(const DrillScript& script);

// What a replay reports as it happens.
struct DrillObserver {
    std::function<void()> ready;             // the window stands as at program start
    std::function<void(int n, int ms)> wait; // wait n (from 1, over the whole run) begins
    std::function<void()> done;              // a drill's press of Start has returned
};

// Replays the script on `form`: its settings, then one drill per mode in order, with the
// script's actions queued as window events at their waits, and each drill that a repeat
// asked for run again after the drill it was asked in.
void runDrillScript(const DrillScript& script, Form1& form, ScriptedPlatform& platform, const DrillObserver& observer);

// The panel's labels, in the order a trace lists them: number, question, について, prompt, answer.
inline constexpr std::array<const char*, 9> panelLabelNames{"Label9", "Label2(0)", "Label2(1)", "Label2(2)", "Label8",
                                                             "Label3", "Label4(0)", "Label4(1)", "Label4(2)"};

// One JSON object with the state of every panel label, keyed by designer name.
JsonObject panelJson(const Form1& form);

// One JSON object with the design that scripts and tests read: the window's caption,
// size and colour; each control's place, whether it stands in the panel, and its back
// colour ("#rrggbb", or null for the toolkit's own), keyed by designer name and back to
// front; the place of the sign that shows while a drill is held; and panelLabelNames.
std::string designJson(const Form1& form);
