#pragma once

#include "engine/controls.h"

#include <QLabel>

// A label of the question panel as the desktop shows it: the engine's caption, left
// and top in panel pixels, visibility and font size in points, all at the window's scale.
class PanelLabel final : public QLabel {
public:
    PanelLabel(QWidget* panel, const ui::Design& design);

    // Shows the engine's state of the label, its design grown `scale` times.
    void showState(const ui::State& label, double scale);

private:
    ui::Sizing m_sizing;
    ui::Rect m_box;
};

// A font of the design in pixels at 96 dots per inch, grown `scale` times, so that text
// stays with the panel's pixel positions whatever resolution the desktop gives fonts.
QFont designFont(double points, bool bold = false, double scale = 1);

// A length of the design, grown `scale` times, in whole pixels.
int scaled(int length, double scale);

// The family installed in place of the design's: IPA P Gothic, of the Debian package
// fonts-ipafont-gothic.
QString designSubstituteFamily();

// Maps the design's family to the fonts installed in its place. The program calls it
// before its QApplication exists; so do the tools and tests that show the window.
void prepareDesignFonts();

// The engine's 0xRRGGBB as Qt's colour.
inline QColor toQColor(ui::Colour colour)
{
    return QColor(QRgb(colour));
}
