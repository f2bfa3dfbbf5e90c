/*
 * Paints a filled box and lays its border over the edge as four thin filled bars, read from the
 * current size at each paint.
 */
#include "desktop/widgets/rectangle.h"

#include "desktop/design/design_units.h"

#include <QPainter>

Rectangle::Rectangle(const ui::Design& design, QWidget* window)
    : QWidget(window)
    , m_back(toQColor(design.back))
    , m_line(toQColor(design.border))
{
}

void Rectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_line);
    const qreal w = width(), h = height();
    // At 40 by 20 the bottom bar covers y 19 to 20 and the right one x 39 to 40.
    for (const QRectF& side : {QRectF(0, h - 1, w, 1), QRectF(w - 1, 0, 1, h), QRectF(0, 0, 1, h), QRectF(0, 0, w, 1)})
        painter.drawRect(side);
}
