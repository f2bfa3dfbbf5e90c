#pragma once

class DesktopWindow;

// Gives the mode buttons and the groups' headings and frames of `window` the tooltips
// of the engine's mode catalogue, which say what their questions ask.
void applyModeTooltips(const DesktopWindow& window);
