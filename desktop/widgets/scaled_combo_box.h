#pragma once

#include <QComboBox>

// An editable box with a list whose arrow button grows with the window, as its text
// does: Qt's styles draw the button and its arrow at one size at every scale.
//
// Its list is made when first needed: Qt's box makes it as soon as its style or font is
// set, and at start that is an item view, its scrollers and a popup frame for each box,
// which the start screen never shows.
class ScaledComboBox final : public QComboBox {
public:
    // An editable box in `font`, with `items` in its list.
    ScaledComboBox(QWidget* parent, const QFont& font, const QStringList& items);

    // The arrow button and its arrow at `scale` times their designed size; the caller
    // sizes the box.
    void setScale(double scale);

protected:
    void changeEvent(QEvent* event) override;

private:
    class ArrowStyle;
    ArrowStyle* m_style;
    bool m_made = false; // the constructor has returned
};
