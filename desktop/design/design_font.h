#pragma once

#include <QFont>
#include <QString>

// A font of the design in pixels at 96 dots per inch, grown `scale` times, so that text
// stays with the panel's pixel positions whatever resolution the desktop gives fonts. Its
// family is the design's where that is installed, else IPA P Gothic or, without that,
// Noto Sans CJK JP, whichever is found first when the program makes its first font.
QFont designFont(double points, bool bold = false, double scale = 1);

// The design's family, ＭＳ Ｐゴシック.
QString designFontFamily();

// The family installed in place of the design's: IPA P Gothic, of the Debian package
// fonts-ipafont-gothic.
QString designSubstituteFamily();
