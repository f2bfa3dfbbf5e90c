#pragma once

class QWidget;

// Without IPA P Gothic, the font installed in place of the design's, the window's
// Japanese text shows as boxes or in a font its layout was not made for. If neither that
// font nor the design's own is installed, says so once, in Japanese and English, on
// standard error and in a box over `window` that names the package to install. The box
// is window-modal and returns at once: the program runs on, and the teacher closes it.
void reportMissingDesignFont(QWidget* window);
