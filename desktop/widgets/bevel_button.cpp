/*
 * Paints a push button in its own colours while QPushButton keeps the clicking, focus and state.
 * Each paint reads that state through a style option, fills the face, lays the bevel over its
 * edges, then has the style draw the caption and focus frame inside it.
 */
#include "desktop/widgets/bevel_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

BevelButton::BevelButton(const QString& caption, QColor face, QWidget* window)
    : QPushButton(caption, window)
    , m_face(face)
{
}

void BevelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.fillRect(rect(), m_face);
    drawBevel(painter, option.state & QStyle::State_Sunken);

    const QRect inside = rect().adjusted(Bevel, Bevel, -Bevel, -Bevel);
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // Styles that hide shortcut underlines still need the ampersand taken out: "&Go" then shows as
    // "Go" with no line.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    QPalette colours = option.palette;
    // drawItemText picks its pen by palette role, so black goes into a copy and the widget's own
    // palette stays as it is.
    colours.setColor(QPalette::ButtonText, Qt::black);
    style()->drawItemText(&painter, inside, flags, colours, option.state & QStyle::State_Enabled, option.text,
                          QPalette::ButtonText);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = inside;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void BevelButton::drawBevel(QPainter& painter, bool sunk) const
{
    // lighter() defaults to 150 percent, so a face of brightness 100 gets an edge of 150.
    const QColor lit = m_face.lighter();
    const qreal w = width(), h = height(), b = Bevel;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const auto side = [&painter](const QColor& colour, const QPolygonF& quad) {
        painter.setBrush(colour);
        painter.drawConvexPolygon(quad);
    };
    // On a button 40 by 20 the bottom side runs from (2,18) and (38,18) out to (0,20) and (40,20).
    side(sunk ? lit : m_face, QPolygonF({{b, h - b}, {0, h}, {w, h}, {w - b, h - b}}));
    side(sunk ? lit : m_face, QPolygonF({{w - b, b}, {w - b, h - b}, {w, h}, {w, 0}}));
    side(sunk ? m_face : lit, QPolygonF({{0, 0}, {0, h}, {b, h - b}, {b, b}}));
    side(sunk ? m_face : lit, QPolygonF({{0, 0}, {b, b}, {w - b, b}, {w, 0}}));
    painter.restore();
}
