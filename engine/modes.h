#pragma once

#include "engine/controls.h"

#include <array>
#include <string>

// The drill's modes, one a mode button: the proportion its questions are of (its group,
// which has a heading and a frame in the window), what they ask (its family) and where
// its button stands in the window. The window, both toolkits, the tools and the tests
// read them here.

enum class ModeGroup { Direct, Inverse, Mixed };
// Each family's row, its name, meaning and procedures, is in engine/question_families.cpp.
enum class ModeFamily { Constant, Equation, ValueNewFormula, ValueFixedFormula };

struct DrillMode {
    int index; // of its button, Option1(index)
    ModeGroup group;
    ModeFamily family;
    ui::Rect place;     // its button's, on the window
    int stacking;       // its button's place among the mode buttons, back to front
    int tabPosition;    // its button's place in the window's whole tab order
    ui::Rect touchCell; // its button's cell of the window laid out for touch (Form1::Touch)
};

// Every mode, in the order Start looks for the selected button. The buttons stack row by
// row through the three groups; the window's other controls take the tab stops between.
// Laid out for touch, each group's buttons stand two to a row in its frame, the one-
// character 式 in a narrower cell (the mixed group's three in one row).
// clang-format off
inline constexpr auto DrillModes = std::to_array<DrillMode>({
    {0,  ModeGroup::Direct,  ModeFamily::Constant,          {48, 520, 97, 33},  0,  5, {0, 2, 4, 1}},
    {3,  ModeGroup::Inverse, ModeFamily::Constant,          {272, 520, 97, 33}, 4,  8, {6, 2, 4, 1}},
    {6,  ModeGroup::Mixed,   ModeFamily::Constant,          {488, 520, 97, 33}, 8,  13, {0, 5, 4, 1}},
    {1,  ModeGroup::Direct,  ModeFamily::Equation,          {144, 520, 49, 33}, 1,  6, {4, 2, 2, 1}},
    {4,  ModeGroup::Inverse, ModeFamily::Equation,          {368, 520, 41, 33}, 5,  9, {10, 2, 2, 1}},
    {7,  ModeGroup::Mixed,   ModeFamily::Equation,          {592, 520, 73, 33}, 9,  14, {4, 5, 4, 1}},
    {2,  ModeGroup::Direct,  ModeFamily::ValueNewFormula,   {144, 552, 73, 33}, 3,  7, {3, 3, 3, 1}},
    {9,  ModeGroup::Direct,  ModeFamily::ValueFixedFormula, {48, 552, 89, 33},  2,  16, {0, 3, 3, 1}},
    {5,  ModeGroup::Inverse, ModeFamily::ValueNewFormula,   {368, 552, 73, 33}, 7,  12, {9, 3, 3, 1}},
    {10, ModeGroup::Inverse, ModeFamily::ValueFixedFormula, {272, 552, 89, 33}, 6,  17, {6, 3, 3, 1}},
    {8,  ModeGroup::Mixed,   ModeFamily::ValueNewFormula,   {592, 552, 73, 33}, 10, 15, {8, 5, 4, 1}},
});
// clang-format on

inline constexpr int ModeCount = int(DrillModes.size());

// Whether each mode's `field` lies in 0 to limit − 1, no two modes' alike.
constexpr bool eachModeApart(int DrillMode::*field, int limit)
{
    for (std::size_t i = 0; i < DrillModes.size(); ++i) {
        const int value = DrillModes[i].*field;
        if (value < 0 || value >= limit)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (DrillModes[j].*field == value)
                return false;
        }
    }
    return true;
}

inline constexpr std::array<ModeGroup, 3> ModeGroups{ModeGroup::Direct, ModeGroup::Inverse, ModeGroup::Mixed};

// The mode of button `index`, which lies in 0 to ModeCount − 1.
const DrillMode& drillMode(int index);
// The designer name of mode button `index`: "Option1(3)".
std::string modeButtonName(int index);

struct ModeGroupText {
    const char* name;        // the caption of its heading: 比例, 反比例, 比例と反比例
    const char* meaning;     // what its questions are: the tooltip of its heading and frame
    const char* headingName; // the designer names of its heading and frame: "Label7(1)"
    const char* frameName;   // and "Shape2" for 比例
};
const ModeGroupText& groupText(ModeGroup group);
