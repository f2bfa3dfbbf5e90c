#include "desktop/panel_label.h"

#include <cmath>

namespace {

const QString designFamily = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

void prepareDesignFonts()
{
    // Where the design's family is missing, Qt falls back through these.
    static const bool installed = [] {
        QFont::insertSubstitutions(designFamily, {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
        return true;
    }();
    (void)installed;
}

QFont designFont(double points, bool bold)
{
    prepareDesignFonts();
    QFont font(designFamily);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

PanelLabel::PanelLabel(QWidget* panel, const ui::Design& design)
    : QLabel(panel)
    , m_sizing(design.sizing)
{
    setGeometry(design.place.left, design.place.top, design.place.width, design.place.height);
    setAlignment((design.alignment == ui::Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, toQColor(design.text));
    colours.setColor(QPalette::Window, panel->palette().color(QPalette::Window));
    setPalette(colours);
    setAutoFillBackground(design.background == ui::Background::Opaque);
    setFontSize(design.points);
}

void PanelLabel::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    if (m_sizing == ui::Sizing::AutoSize)
        resize(sizeHint());
}

void PanelLabel::setFontSize(double points)
{
    const QFont font = designFont(points);
    if (font == this->font())
        return;
    setFont(font);
    if (m_sizing == ui::Sizing::AutoSize)
        resize(sizeHint());
}
