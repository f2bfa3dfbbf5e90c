#pragma once

class QWidget;

// Gives the mode buttons and the groups' headings and frames of `window` the tooltips
// of the engine's mode catalogue, which say what their questions ask; the controls are
// found by their designer names.
void applyModeTooltips(QWidget& window);
