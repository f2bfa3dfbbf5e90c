/*
 * Lays out and draws option buttons and check boxes with marks that grow by `scale`, leaving the
 * rest to a base style. pixelMetric gives the mark's side, subElementRect derives the places of
 * mark, caption and focus frame from it, and drawControl paints into those places. `scale` is read
 * at each call and changing it repaints nothing, so whoever sets it must have the widgets updated.
 */
#include "desktop/widgets/mark_style.h"

#include "desktop/design/design_units.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

// The base is made anew from the style's name, because a QProxyStyle given a style object takes
// ownership of it, and the application's own must stay with the application.
MarkStyle::MarkStyle(QObject* owner)
    : QProxyStyle(QApplication::style()->name())
{
    // QProxyStyle's constructor takes no parent, so the owner that deletes this style is set here.
    setParent(owner);
}

int MarkStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    // All four metrics give the same number, so round and square marks match. The call names
    // QProxyStyle because an unqualified one would come back here without end.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // A square of the check box's designed side, at the scale.
        return scaled(QProxyStyle::pixelMetric(PM_IndicatorWidth, nullptr, nullptr), scale);
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect MarkStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    switch (element) {
    case SE_RadioButtonIndicator:
    case SE_CheckBoxIndicator: {
        const int side = pixelMetric(PM_IndicatorWidth, option, widget);
        // A mark of side 26 in a button 40 high starts 7 pixels down.
        return alignedRect(option->direction, Qt::AlignLeft | Qt::AlignVCenter, QSize(side, side), option->rect);
    }
    case SE_RadioButtonContents:
    case SE_CheckBoxContents: {
        const bool round = element == SE_RadioButtonContents;
        const QRect mark = subElementRect(round ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, option, widget);
        const int spacing = pixelMetric(round ? PM_RadioButtonLabelSpacing : PM_CheckBoxLabelSpacing, option, widget);
        const QRect& whole = option->rect;
        // right() is the last pixel inside a QRect, hence the 1. Read left to right, a mark 26
        // wide at 0 with a spacing of 6 in a button 200 wide puts the caption at 32, 168 wide.
        return visualRect(option->direction, whole,
                          QRect(mark.right() + 1 + spacing, whole.y(), whole.width() - mark.width() - spacing,
                                whole.height()));
    }
    case SE_RadioButtonFocusRect: return option->rect;
    case SE_CheckBoxFocusRect: {
        // Around the caption's text, within the button.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const QRect caption = visualRect(option->direction, option->rect,
                                         subElementRect(SE_CheckBoxContents, option, widget));
        // Measured with the mnemonic flag so that the ampersand adds no width; an option that is
        // not a button's is measured as empty text.
        const QRect text = itemTextRect(option->fontMetrics, caption,
                                        Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                        option->state & State_Enabled, button ? button->text : QString());
        // Text of 50 by 16 gets a frame of 56 by 20, cut where it would leave the button.
        return visualRect(option->direction, option->rect, text.adjusted(-3, -2, 3, 2).intersected(option->rect));
    }
    default: return QProxyStyle::subElementRect(element, option, widget);
    }
}

void MarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // The cast gives null for an option of another type, and the base style then draws it.
    if ((element != CE_RadioButton && element != CE_CheckBox) || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool round = element == CE_RadioButton;
    // Only this copy's rect changes from part to part. The places are worked out from the
    // untouched `button`, since the caption's place taken from `part` would lie within the mark.
    QStyleOptionButton part(*button);
    part.rect = subElementRect(round ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, button, widget);
    drawPrimitive(round ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part, painter, widget);
    part.rect = subElementRect(round ? SE_RadioButtonContents : SE_CheckBoxContents, button, widget);
    // This comes back into this method with a label element, which the test at the top hands to
    // the base style.
    drawControl(round ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
    if (button->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*button);
        focus.rect = subElementRect(round ? SE_RadioButtonFocusRect : SE_CheckBoxFocusRect, button, widget);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}
