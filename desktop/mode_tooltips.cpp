/*
 * Decodes each tooltip from UTF-8; its control must already have a widget in `window`.
 */
#include "desktop/mode_tooltips.h"

#include "desktop/desktop_window.h"

void applyModeTooltips(const DesktopWindow& window)
{
    for (const Form1::ModeTooltip& tooltip : window.form().modeTooltips())
        window.widgetOf(*tooltip.control)->setToolTip(QString::fromUtf8(tooltip.text));
}
