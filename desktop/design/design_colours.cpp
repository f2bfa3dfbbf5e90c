/*
 * Overwrites six roles of a widget's palette and leaves its other roles as they were.
 */
#include "desktop/design/design_colours.h"

#include "desktop/design/design_units.h"

#include <QWidget>

void setDesignColours(QWidget* widget, const ui::Design& design)
{
    QPalette colours = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::Button})
        colours.setColor(role, toQColor(design.back));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText})
        colours.setColor(role, toQColor(design.text));
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    widget->setPalette(colours);
    // Without this a plain QLabel lets its parent show through instead of painting the Window
    // colour.
    widget->setAutoFillBackground(true);
}
