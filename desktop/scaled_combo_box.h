#pragma once

#include <QComboBox>

// An editable box with a list whose arrow button grows with the window, as its text
// does: Qt's styles draw the button and its arrow at one size at every scale.
class ScaledComboBox final : public QComboBox {
public:
    explicit ScaledComboBox(QWidget* parent);

    // The arrow button and its arrow at `scale` times their designed size; the caller
    // sizes the box.
    void setScale(double scale);

private:
    class ArrowStyle;
    ArrowStyle* m_style;
};
