/*
 * Finds a drill mode by its button index, and the texts and control names of a mode group. Both
 * lookups return references to static data, which callers may keep, and abort on a value outside
 * their set. The build stops unless button indices and stacking places each cover 0 to ModeCount −
 * 1 without repeats.
 */
#include "engine/modes.h"

#include <algorithm>
#include <cstdlib>

static_assert(eachModeApart(&DrillMode::index, ModeCount), "every mode button belongs to exactly one mode");
static_assert(eachModeApart(&DrillMode::stacking, ModeCount), "the mode buttons stack one behind another");

const DrillMode& drillMode(int index)
{
    // The table is not in index order (index 3 is its second row), so it has to be searched.
    const auto found = std::find_if(DrillModes.begin(), DrillModes.end(),
                                    [index](const DrillMode& mode) { return mode.index == index; });
    if (found == DrillModes.end())
        std::abort(); // a caller's slip, never the user's doing
    return *found;
}

std::string modeButtonName(int index)
{
    return "Option1(" + std::to_string(index) + ")";
}

const ModeGroupText& groupText(ModeGroup group)
{
    static constexpr ModeGroupText direct{"比例", "比例（ｙ = ａχ）の問題です。", "Label7(1)", "Shape2"};
    static constexpr ModeGroupText inverse{"反比例", "反比例（ｙ = ａ／χ）の問題です。", "Label7(2)", "Shape3"};
    static constexpr ModeGroupText mixed{"比例と反比例",
                                         "比例と反比例の問題が、まざって出ます。どちらが出るかは1問ごとに決まります。",
                                         "Label7(0)", "Shape1"};
    switch (group) {
    case ModeGroup::Direct: return direct;
    case ModeGroup::Inverse: return inverse;
    case ModeGroup::Mixed: return mixed;
    }
    std::abort();
}
