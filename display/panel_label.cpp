/*
 * Keeps a label's state in the Qt label itself, in unscaled panel pixels. For an AutoSize label,
 * setCaption and setFontSize each end by resizing to sizeHint, which leaves the top-left corner in
 * place; a FixedBox label keeps its designed size.
 */
#include "panel_label.h"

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

QFont designFont(double points, bool bold)
{
    prepareDesignFonts();
    QFont font(designFamily);
    // 9 points give 12 pixels; 10 points give 13.33, rounded to 13.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

PanelLabel::PanelLabel(QWidget* panel, const QRect& design, Sizing sizing, Background background,
                       const QColor& textColour, double points, Qt::Alignment alignment)
    : QLabel(panel)
    , m_sizing(sizing)
{
    setGeometry(design);
    setAlignment(alignment | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, textColour);
    colours.setColor(QPalette::Window, panel->palette().color(QPalette::Window));
    setPalette(colours);
    setAutoFillBackground(background == Background::Opaque);
    // Comes after setGeometry, since for an AutoSize label it replaces the designed size.
    setFontSize(points);
}

void PanelLabel::setCaption(const QString& caption)
{
    setText(caption);
    if (m_sizing == Sizing::AutoSize)
        resize(sizeHint());
}

void PanelLabel::setFontSize(double points)
{
    // Kept apart from the font, whose whole pixels cannot give the points back: 10 points become
    // 13 pixels, which would read as 9.75.
    m_points = points;
    setFont(designFont(points));
    if (m_sizing == Sizing::AutoSize)
        resize(sizeHint());
}
