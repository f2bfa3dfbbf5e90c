#include "desktop/scaled_combo_box.h"

#include "desktop/panel_label.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

// Fusion's box on every platform, so that the arrow it draws, which this style hides and
// draws anew, is known. The button is widened to the left and the text field narrowed
// as much.
class ScaledComboBox::ArrowStyle final : public QProxyStyle {
public:
    ArrowStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    double scale = 1;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
        if (control != CC_ComboBox || (subControl != SC_ComboBoxArrow && subControl != SC_ComboBoxEditField))
            return rect;
        // Fusion's button has one width at every size of the box: the designed one.
        const int designed = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget).width();
        const int wider = scaled(designed, scale) - designed;
        if (subControl == SC_ComboBoxArrow)
            rect.setLeft(rect.left() - wider);
        else
            rect.setRight(rect.right() - wider);
        return rect;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionComboBox unseenArrow(*box);
        unseenArrow.palette.setColor(QPalette::ButtonText, Qt::transparent);
        QProxyStyle::drawComplexControl(control, &unseenArrow, painter, widget);

        // Fusion's arrow, 7 by 4 pixels, at the scale, in the middle of the button.
        const QPointF middle = QRectF(subControlRect(control, option, SC_ComboBoxArrow, widget)).center();
        const double halfWidth = 3.5 * scale;
        const double halfHeight = 2 * scale;
        const QPointF corners[] = {{middle.x() - halfWidth, middle.y() - halfHeight},
                                   {middle.x() + halfWidth, middle.y() - halfHeight},
                                   {middle.x(), middle.y() + halfHeight}};
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(box->palette.color(QPalette::ButtonText));
        painter->drawPolygon(corners, 3);
        painter->restore();
    }
};

ScaledComboBox::ScaledComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_style(new ArrowStyle)
{
    m_style->setParent(this);
    setStyle(m_style);
}

void ScaledComboBox::setScale(double scale)
{
    if (scale == m_style->scale)
        return;
    m_style->scale = scale;
    update();
}
