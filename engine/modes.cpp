#include "engine/modes.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr bool eachButtonOnce()
{
    std::array<int, ModeCount> modesOfButton{};
    for (const DrillMode& mode : DrillModes) {
        if (mode.index < 0 || mode.index >= ModeCount)
            return false;
        ++modesOfButton[mode.index];
    }
    for (const int count : modesOfButton) {
        if (count != 1)
            return false;
    }
    return true;
}
static_assert(eachButtonOnce(), "every mode button belongs to exactly one mode");

} // namespace

const DrillMode& drillMode(int index)
{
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

const char* familyName(ModeFamily family)
{
    switch (family) {
    case ModeFamily::Constant: return "比例定数";
    case ModeFamily::Equation: return "式";
    case ModeFamily::ValueNewFormula: return "ｙの値R";
    case ModeFamily::ValueFixedFormula: return "ｙの値f";
    }
    return "";
}

const char* familyMeaning(ModeFamily family)
{
    switch (family) {
    case ModeFamily::Constant: return "式を見て、その比例定数を答えます。";
    case ModeFamily::Equation: return "χとｙの値の組を見て、その組を通る式を答えます。";
    case ModeFamily::ValueNewFormula: return "χの値を見て、ｙの値を答えます。式は毎問新しくなります。";
    case ModeFamily::ValueFixedFormula:
        return "χの値を見て、ｙの値を答えます。1回のドリルの間は同じ式で、χだけが毎問変わります。";
    }
    return "";
}

const char* groupName(ModeGroup group)
{
    switch (group) {
    case ModeGroup::Direct: return "比例";
    case ModeGroup::Inverse: return "反比例";
    case ModeGroup::Mixed: return "比例と反比例";
    }
    return "";
}

const char* groupMeaning(ModeGroup group)
{
    switch (group) {
    case ModeGroup::Direct: return "比例（ｙ = ａχ）の問題です。";
    case ModeGroup::Inverse: return "反比例（ｙ = ａ／χ）の問題です。";
    case ModeGroup::Mixed: return "比例と反比例の問題が、まざって出ます。どちらが出るかは1問ごとに決まります。";
    }
    return "";
}

const char* groupHeadingName(ModeGroup group)
{
    switch (group) {
    case ModeGroup::Direct: return "Label7(1)";
    case ModeGroup::Inverse: return "Label7(2)";
    case ModeGroup::Mixed: return "Label7(0)";
    }
    return "";
}

const char* groupFrameName(ModeGroup group)
{
    switch (group) {
    case ModeGroup::Direct: return "Shape2";
    case ModeGroup::Inverse: return "Shape3";
    case ModeGroup::Mixed: return "Shape1";
    }
    return "";
}
