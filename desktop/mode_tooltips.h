#pragma once

class QWidget;

// Gives the mode buttons and the three groups' headings and frames of `window` tooltips
// that say, in Japanese, what their questions ask; the controls are found by their
// designer names.
void applyModeTooltips(QWidget& window);
