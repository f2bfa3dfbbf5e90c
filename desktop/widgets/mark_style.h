#pragma once

#include <QProxyStyle>

// The application's style, with the round and square marks of the option buttons and
// check boxes grown with their captions: the mark at the left, centred on the button's
// middle line, the caption after it and its spacing, the focus frame of an option button
// around the whole button.
class MarkStyle final : public QProxyStyle {
public:
    explicit MarkStyle(QObject* owner);

    double scale = 1;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    // The mark, the caption and the focus frame in the places above.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
