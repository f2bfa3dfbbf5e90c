/*
 * Copies the engine catalogue's meanings onto the window's widgets as tooltips; a name that no
 * widget bears is passed over silently.
 */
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
        const ModeGroupText& text = groupText(group);
        setTooltip(text.headingName, text.meaning);
        setTooltip(text.frameName, text.meaning);
    }
    // A button takes its family's meaning, so modes of one family share a tooltip.
    for (const DrillMode& mode : DrillModes)
        setTooltip(modeButtonName(mode.index), familyText(mode.family).meaning);
}
