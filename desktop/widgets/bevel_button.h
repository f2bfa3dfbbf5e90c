#pragma once

#include <QColor>
#include <QPushButton>

class QPainter;

// A push button of one colour, raised by a bevel two pixels wide that is lit at its top and
// left and, while the button is held down, at its bottom and right; the caption in black.
class BevelButton final : public QPushButton {
public:
    BevelButton(const QString& caption, QColor face, QWidget* window);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    static constexpr int Bevel = 2;

    // Each side a trapezoid, mitred into its neighbours at the corners, drawn bottom,
    // right, left, top, so that the top and left ones lie over the others.
    void drawBevel(QPainter& painter, bool sunk) const;

    QColor m_face;
};
