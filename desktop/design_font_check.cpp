/*
 * Looks up two font families and, where both are missing, gives one bilingual warning on two
 * channels without holding up the caller.
 */
#include "desktop/design_font_check.h"

#include "desktop/design/design_font.h"

#include <QFontDatabase>
#include <QMessageBox>

#include <cstdio>

namespace {

// By family, so that a system that has the design's own font under another name (its
// English one) counts too.
bool designFontInstalled()
{
    // QFontDatabase needs the application object to exist. Noto Sans CJK JP does not count here: a
    // system with that font alone still gets the warning.
    return QFontDatabase::hasFamily(designFontFamily()) || QFontDatabase::hasFamily(designSubstituteFamily());
}

} // namespace

void reportMissingDesignFont(QWidget* window)
{
    if (designFontInstalled())
        return;
    const QString japanese = QStringLiteral(
        "日本語のフォント IPA Pゴシック（IPAPGothic）が入っていません。文字が四角になったり、"
        "位置がずれたりします。パッケージ fonts-ipafont-gothic を入れてください"
        "（sudo apt install fonts-ipafont-gothic）。");
    const QString english = QStringLiteral(
        "The Japanese font IPA P Gothic (IPAPGothic) is not installed, so the window's text may "
        "show as boxes or out of place. Install the package fonts-ipafont-gothic "
        "(sudo apt install fonts-ipafont-gothic).");
    std::fprintf(stderr, "hirei: %s\nhirei: %s\n", qPrintable(japanese), qPrintable(english));

    // On the heap because open() returns while the box is still showing; closing it deletes it,
    // and so does the end of its parent window.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("フォントがありません / Font missing"),
                                japanese + QStringLiteral("\n\n") + english, QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
