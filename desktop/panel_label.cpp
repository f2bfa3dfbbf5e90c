/*
 * Shows the engine's labels through Qt and turns design lengths and points into scaled pixels. The
 * constructor applies what the design fixes; showState then applies the rest, starting from design
 * pixels on each call, so rounding does not build up as the window is resized.
 */
#include "desktop/panel_label.h"

#include <cmath>

namespace {

const QString designFamily = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

QString designSubstituteFamily()
{
    return QStringLiteral("IPAPGothic");
}

void prepareDesignFonts()
{
    // Where the design's family is missing, Qt falls back through these.
    static const bool installed = [] {
        QFont::insertSubstitutions(designFamily, {designSubstituteFamily(), QStringLiteral("Noto Sans CJK JP")});
        return true;
    }();
    (void)installed;
}

QFont designFont(double points, bool bold, double scale)
{
    prepareDesignFonts();
    QFont font(designFamily);
    font.setPixelSize(ui::fontPixelSize(points, scale));
    font.setBold(bold);
    return font;
}

int scaled(int length, double scale)
{
    // Halves round away from zero: 13 at scale 1.5 is 19.5 and becomes 20.
    return static_cast<int>(std::lround(length * scale));
}

PanelLabel::PanelLabel(QWidget* panel, const ui::Design& design)
    : QLabel(panel)
    , m_sizing(design.sizing)
    , m_box(design.place)
{
    setAlignment((design.alignment == ui::Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, toQColor(design.text));
    // Taken from the panel once, here, so that an opaque label covers what lies under it in the
    // panel's colour.
    colours.setColor(QPalette::Window, panel->palette().color(QPalette::Window));
    setPalette(colours);
    setAutoFillBackground(design.background == ui::Background::Opaque);
}

void PanelLabel::showState(const ui::State& label, double scale)
{
    // Font and caption are set before the size is worked out, because sizeHint measures the
    // caption in the current font.
    const QFont font = designFont(label.points, false, scale);
    if (font != this->font())
        setFont(font);
    const QString caption = QString::fromUtf8(label.caption.data(), qsizetype(label.caption.size()));
    if (caption != text())
        setText(caption);
    // A GrowToFit box 100 wide at scale 1.5 starts at 150; a caption needing 170 widens it to 170,
    // and the height stays.
    QSize size(scaled(m_box.width, scale), scaled(m_box.height, scale));
    if (m_sizing == ui::Sizing::AutoSize)
        size = sizeHint();
    else if (m_sizing == ui::Sizing::GrowToFit)
        size.setWidth(std::max(size.width(), sizeHint().width()));
    setGeometry(scaled(label.left, scale), scaled(label.top, scale), size.width(), size.height());
    setVisible(label.visible);
}
