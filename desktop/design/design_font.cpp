#include "desktop/design/design_font.h"

#include "engine/controls.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The family the widgets ask for: the design's where it is installed, else the first
// installed of those made in its place. A family that is missing costs Qt a sorting of
// all the system's fonts for fallbacks at every script its text uses. Looked up once, at
// the first font the program makes.
QString familyAskedFor()
{
    static const QString family = [] {
        for (const QString& candidate :
             {designFontFamily(), designSubstituteFamily(), QStringLiteral("Noto Sans CJK JP")})
            if (QFontDatabase::hasFamily(candidate))
                return candidate;
        return designFontFamily(); // Qt's fallbacks find what they can
    }();
    return family;
}

} // namespace

QString designFontFamily()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

QString designSubstituteFamily()
{
    return QStringLiteral("IPAPGothic");
}

QFont designFont(double points, bool bold, double scale)
{
    QFont font(familyAskedFor());
    font.setPixelSize(ui::fontPixelSize(points, scale));
    font.setBold(bold);
    return font;
}
