/*
 * Shows a panel label in two stages: the constructor sets what stays fixed, and showState applies
 * what the engine changes. There the font and caption must be set before the size, because
 * sizeHint() measures with them.
 */
#include "desktop/widgets/panel_label.h"

#include "desktop/design/design_font.h"
#include "desktop/design/design_units.h"
#include "desktop/design/engine_text.h"

#include <algorithm>

PanelLabel::PanelLabel(QWidget* panel, const ui::Design& design)
    : QLabel(panel)
    , m_sizing(design.sizing)
    , m_box(design.place)
{
    setAlignment((design.alignment == ui::Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, toQColor(design.text));
    // Copied from the panel at this moment, so the panel needs its colour before its labels are
    // made.
    colours.setColor(QPalette::Window, panel->palette().color(QPalette::Window));
    setPalette(colours);
    setAutoFillBackground(design.background == ui::Background::Opaque);
}

void PanelLabel::showState(const ui::State& label, double scale)
{
    const QFont font = designFont(label.points, false, scale);
    if (font != this->font())
        setFont(font);
    const QString caption = qText(label.caption);
    if (caption != text())
        setText(caption);
    QSize size(scaled(m_box.width, scale), scaled(m_box.height, scale));
    // AutoSize takes the text's size both ways. GrowToFit only widens: a box 100 wide becomes 130
    // for text of 130 but stays 100 for text of 80. Any other sizing keeps the designed box.
    if (m_sizing == ui::Sizing::AutoSize)
        size = sizeHint();
    else if (m_sizing == ui::Sizing::GrowToFit)
        size.setWidth(std::max(size.width(), sizeHint().width()));
    setGeometry(scaled(label.left, scale), scaled(label.top, scale), size.width(), size.height());
    setVisible(label.visible);
}
