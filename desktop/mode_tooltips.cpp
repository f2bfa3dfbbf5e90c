#include "desktop/mode_tooltips.h"

#include "engine/modes.h"

#include <QWidget>

#include <string>

void applyModeTooltips(QWidget& window)
{
    const auto setTooltip = [&window](const std::string& name, const char* text) {
        if (QWidget* control = window.findChild<QWidget*>(QString::fromStdString(name)))
            control->setToolTip(QString::fromUtf8(text));
    };
    for (const ModeGroup group : ModeGroups) {
        setTooltip(groupHeadingName(group), groupMeaning(group));
        setTooltip(groupFrameName(group), groupMeaning(group));
    }
    for (const DrillMode& mode : DrillModes)
        setTooltip(modeButtonName(mode.index), familyMeaning(mode.family));
}
