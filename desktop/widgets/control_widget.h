#pragma once

#include "engine/controls.h"

class QStyle;
class QWidget;

// The widget that shows `control` in `window`, passing the user's clicks, ticks and edits
// to it: a label of the question panel in `questionPanel` (made before its labels), an
// option button or check box drawn in `markStyle`.
QWidget* createControlWidget(ui::Control& control, QWidget* window, QWidget* questionPanel, QStyle* markStyle);
