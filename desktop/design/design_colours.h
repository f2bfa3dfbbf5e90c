#pragma once

#include "engine/controls.h"

class QWidget;

// Gives `widget` the design's back and text colours, set in full, so that no style or
// desktop theme puts its own in their place.
void setDesignColours(QWidget* widget, const ui::Design& design);
