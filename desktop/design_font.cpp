/*
 * Makes fonts that ask for the design's family by name and leaves Qt to swap in a substitute where
 * it is missing.
 */
#include "desktop/design_font.h"

#include "engine/controls.h"

#include <QStringList>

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
    // Covers a caller that has not prepared the fonts; from the second call on it changes nothing.
    prepareDesignFonts();
    QFont font(designFamily);
    font.setPixelSize(ui::fontPixelSize(points, scale));
    font.setBold(bold);
    return font;
}
