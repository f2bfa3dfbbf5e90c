#include "desktop/mode_tooltips.h"

#include "engine/modes.h"

#include <QWidget>

void applyModeTooltips(QWidget& window)
{
    for (const ModeTooltip& tooltip : modeTooltips()) {
        if (QWidget* control = window.findChild<QWidget*>(QString::fromStdString(tooltip.controlName)))
            control->setToolTip(QString::fromUtf8(tooltip.text));
    }
}
