#pragma once

#include "engine/controls.h"

#include <QLabel>

// A label of the question panel as the desktop shows it: the engine's caption, left
// and top in panel pixels, visibility and font size in points.
class PanelLabel final : public QLabel {
public:
    PanelLabel(QWidget* panel, const ui::Design& design);

    void setCaption(const QString& caption);
    void setFontSize(double points);

private:
    ui::Sizing m_sizing;
};

// A font of the design in pixels at 96 dots per inch, so that text stays with the
// panel's pixel positions whatever resolution the desktop gives fonts.
QFont designFont(double points, bool bold = false);

// Maps the design's family to the fonts installed in its place. The program calls it
// before its QApplication exists; so do the tools and tests that show the window.
void prepareDesignFonts();

// The engine's 0xRRGGBB as Qt's colour.
inline QColor toQColor(ui::Colour colour)
{
    return QColor(QRgb(colour));
}
