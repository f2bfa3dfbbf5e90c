#pragma once

#include <array>
#include <string>

// The drill's modes, one a mode button: the proportion its questions are of (its group,
// which has a heading and a frame in the window) and what they ask (its family). The
// window, both toolkits, the tools and the tests read them here.

enum class ModeGroup { Direct, Inverse, Mixed };
enum class ModeFamily { Constant, Equation, ValueNewFormula, ValueFixedFormula };

struct DrillMode {
    int index; // of its button, Option1(index)
    ModeGroup group;
    ModeFamily family;
};

inline constexpr int ModeCount = 11;

// Every mode, in the order Start looks for the selected button.
inline constexpr std::array<DrillMode, ModeCount> DrillModes{{
    {0, ModeGroup::Direct, ModeFamily::Constant},
    {3, ModeGroup::Inverse, ModeFamily::Constant},
    {6, ModeGroup::Mixed, ModeFamily::Constant},
    {1, ModeGroup::Direct, ModeFamily::Equation},
    {4, ModeGroup::Inverse, ModeFamily::Equation},
    {7, ModeGroup::Mixed, ModeFamily::Equation},
    {2, ModeGroup::Direct, ModeFamily::ValueNewFormula},
    {9, ModeGroup::Direct, ModeFamily::ValueFixedFormula},
    {5, ModeGroup::Inverse, ModeFamily::ValueNewFormula},
    {10, ModeGroup::Inverse, ModeFamily::ValueFixedFormula},
    {8, ModeGroup::Mixed, ModeFamily::ValueNewFormula},
}};

inline constexpr std::array<ModeGroup, 3> ModeGroups{ModeGroup::Direct, ModeGroup::Inverse, ModeGroup::Mixed};

// The mode of button `index`, which lies in 0 to ModeCount − 1.
const DrillMode& drillMode(int index);
// The designer name of mode button `index`: "Option1(3)".
std::string modeButtonName(int index);

// The caption of a family's buttons: 比例定数, 式, ｙの値R, ｙの値f.
const char* familyName(ModeFamily family);
// What a family's questions ask, in the learner's words: the tooltip of its buttons.
const char* familyMeaning(ModeFamily family);

// The caption of a group's heading: 比例, 反比例, 比例と反比例.
const char* groupName(ModeGroup group);
// What a group's questions are, in the learner's words: the tooltip of its heading and frame.
const char* groupMeaning(ModeGroup group);
// The designer names of a group's heading and frame: "Label7(1)" and "Shape2" for 比例.
const char* groupHeadingName(ModeGroup group);
const char* groupFrameName(ModeGroup group);
