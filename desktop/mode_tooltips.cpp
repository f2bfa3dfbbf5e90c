#include "desktop/mode_tooltips.h"

#include <QWidget>

#include <utility>

void applyModeTooltips(QWidget& window)
{
    const QString constant = QStringLiteral("式を見て、その比例定数を答えます。");
    const QString formula = QStringLiteral("χとｙの値の組を見て、その組を通る式を答えます。");
    const QString valueNewFormula = QStringLiteral("χの値を見て、ｙの値を答えます。式は毎問新しくなります。");
    const QString valueFixedFormula =
        QStringLiteral("χの値を見て、ｙの値を答えます。1回のドリルの間は同じ式で、χだけが毎問変わります。");
    const QString direct = QStringLiteral("比例（ｙ = ａχ）の問題です。");
    const QString inverse = QStringLiteral("反比例（ｙ = ａ／χ）の問題です。");
    const QString mixed = QStringLiteral("比例と反比例の問題が、まざって出ます。どちらが出るかは1問ごとに決まります。");

    // Group by group: heading, frame, then the buttons as they stand in the window.
    const std::pair<const char*, const QString&> tooltips[] = {
        {"Label7(1)", direct},   {"Shape2", direct},       {"Option1(0)", constant},
        {"Option1(1)", formula}, {"Option1(9)", valueFixedFormula},  {"Option1(2)", valueNewFormula},
        {"Label7(2)", inverse},  {"Shape3", inverse},      {"Option1(3)", constant},
        {"Option1(4)", formula}, {"Option1(10)", valueFixedFormula}, {"Option1(5)", valueNewFormula},
        {"Label7(0)", mixed},    {"Shape1", mixed},        {"Option1(6)", constant},
        {"Option1(7)", formula}, {"Option1(8)", valueNewFormula},
    };
    for (const auto& [name, text] : tooltips)
        if (QWidget* control = window.findChild<QWidget*>(QLatin1String(name)))
            control->setToolTip(text);
}
