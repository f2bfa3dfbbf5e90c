#pragma once

#include <QFont>
#include <QString>

// A font of the design in pixels at 96 dots per inch, grown `scale` times, so that text
// stays with the panel's pixel positions whatever resolution the desktop gives fonts.
QFont designFont(double points, bool bold = false, double scale = 1);

// The family installed in place of the design's: IPA P Gothic, of the Debian package
// fonts-ipafont-gothic.
QString designSubstituteFamily();

// Maps the design's family to the fonts installed in its place. The program calls it
// before its QApplication exists; so do the tools and tests that show the window.
void prepareDesignFonts();
