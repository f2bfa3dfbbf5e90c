#pragma once

#include <array>
#include <cstdlib>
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

// Of four things, one for each family, the one of `family`.
template<typename T>
const T& ofFamily(ModeFamily family, const T& constant, const T& equation, const T& valueNewFormula,
                  const T& valueFixedFormula)
{
    switch (family) {
    case ModeFamily::Constant: return constant;
    case ModeFamily::Equation: return equation;
    case ModeFamily::ValueNewFormula: return valueNewFormula;
    case ModeFamily::ValueFixedFormula: return valueFixedFormula;
    }
    std::abort();
}

struct ModeFamilyText {
    const char* name;    // the caption of its buttons: 比例定数, 式, ｙの値R, ｙの値f
    const char* meaning; // what its questions ask, in the learner's words: its buttons' tooltip
};
const ModeFamilyText& familyText(ModeFamily family);

struct ModeGroupText {
    const char* name;        // the caption of its heading: 比例, 反比例, 比例と反比例
    const char* meaning;     // what its questions are: the tooltip of its heading and frame
    const char* headingName; // the designer names of its heading and frame: "Label7(1)"
    const char* frameName;   // and "Shape2" for 比例
};
const ModeGroupText& groupText(ModeGroup group);
