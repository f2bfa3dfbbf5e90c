#pragma once

#include "engine/controls.h"

#include <QColor>
#include <QWidget>

// The engine's rectangle: one colour inside a line one pixel wide of its border's colour.
class Rectangle final : public QWidget {
public:
    Rectangle(const ui::Design& design, QWidget* window);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_back;
    QColor m_line;
};
