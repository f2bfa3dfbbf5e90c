#pragma once

#include "engine/controls.h"

#include <QLabel>

// A label of the question panel as the desktop shows it: the engine's caption, left
// and top in panel pixels, visibility and font size in points, all at the window's scale.
// Its own meta-object lets findChild and qobject_cast tell it from other labels.
class PanelLabel final : public QLabel {
    Q_OBJECT

public:
    PanelLabel(QWidget* panel, const ui::Design& design);

    // Shows the engine's state of the label, its design grown `scale` times.
    void showState(const ui::State& label, double scale);

private:
    ui::Sizing m_sizing;
    ui::Rect m_box;
};
