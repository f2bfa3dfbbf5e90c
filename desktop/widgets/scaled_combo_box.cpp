#include "desktop/widgets/scaled_combo_box.h"

#include "desktop/design/design_units.h"

#include <QGuiApplication>
#include <QLineEdit>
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

ScaledComboBox::ScaledComboBox(QWidget* parent, const QFont& font, const QStringList& items)
    : QComboBox(parent)
    , m_style(new ArrowStyle)
{
    m_style->setParent(this);
    setStyle(m_style);
    // In its font before its line edit is made, which then takes that font at once
    // instead of laying its text out in the application's font and again in this.
    setFont(font);
    addItems(items);
    // Qt lays a new line edit's empty text out in the application's font, before it takes
    // the box's: with the box's font as the application's for that moment, no font engine
    // is loaded for that layout alone. QGuiApplication's own setter leaves the widgets,
    // and the fonts set for tooltips and menus, alone. The line edit is made here rather
    // than by setEditable(true), which would make the list.
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(font);
    auto* edit = new QLineEdit(this);
    QGuiApplication::setFont(applicationFont);
    edit->setPalette(palette());
    setLineEdit(edit);
    m_made = true;
}

void ScaledComboBox::setScale(double scale)
{
    if (scale == m_style->scale)
        return;
    m_style->scale = scale;
    update();
}

void ScaledComboBox::changeEvent(QEvent* event)
{
    // While the box is made, Qt's box would make its list for these; nothing else of the
    // box is sized or placed yet. The list, made when first needed, takes the box's style
    // and font then.
    if (!m_made && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange))
        QWidget::changeEvent(event);
    else
        QComboBox::changeEvent(event);
}
