// What the pointer shows over the mode buttons and their groups, with the tooltips the
// program gives its window at start-up.

#include "desktop/desktop_window.h"
#include "engine/modes.h"
#include "tools/scripted_platform.h"

#include <QApplication>
#include <QHelpEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

class ModeTooltipsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modeButtons_data();
    void modeButtons();
    void groups_data();
    void groups();

private:
    // The tooltip that a pointer resting at `point` of the window brings up, or "".
    QString tooltipAt(QPoint point);

    ScriptedPlatform* m_platform = nullptr;
    Form1* m_engine = nullptr;
    DesktopWindow* m_form = nullptr;
};

void ModeTooltipsTest::init()
{
    m_platform = new ScriptedPlatform;
    m_engine = new Form1(*m_platform);
    m_form = new DesktopWindow(*m_engine);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void ModeTooltipsTest::cleanup()
{
    QToolTip::hideText();
    delete m_form;
    delete m_engine;
    delete m_platform;
}

QString ModeTooltipsTest::tooltipAt(QPoint point)
{
    QToolTip::hideText();
    QWidget* widget = m_form->childAt(point);
    if (!widget)
        return {};
    // Sent as the pointer's rest sends it; unanswered, it goes on to the parents.
    QHelpEvent rest(QEvent::ToolTip, widget->mapFrom(m_form, point), m_form->mapToGlobal(point));
    QApplication::sendEvent(widget, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void ModeTooltipsTest::modeButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("meaning");
    // What the buttons of each family have to say, every mode of the catalogue a row.
    const auto meaning = [](ModeFamily family) {
        switch (family) {
        case ModeFamily::Constant: return QStringLiteral("比例定数を答え");
        case ModeFamily::Equation: return QStringLiteral("組を通る式を答え");
        case ModeFamily::ValueNewFormula: return QStringLiteral("式は毎問新しく");
        case ModeFamily::ValueFixedFormula: return QStringLiteral("ドリルの間は同じ式で、χだけが毎問変わ");
        }
        return QString();
    };
    for (const DrillMode& mode : DrillModes)
        QTest::addRow("Option1(%d)", mode.index) << mode.index << meaning(mode.family);
}

void ModeTooltipsTest::modeButtons()
{
    QFETCH(int, index);
    QFETCH(QString, meaning);
    const auto* button = m_form->findChild<QWidget*>(QString::fromStdString(modeButtonName(index)));
    const QString shown = tooltipAt(button->geometry().center());
    QVERIFY2(shown.contains(meaning), qPrintable(shown));
}

void ModeTooltipsTest::groups_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("meaning");
    const QString direct = QStringLiteral("比例（ｙ = ａχ）の問題");
    const QString inverse = QStringLiteral("反比例（ｙ = ａ／χ）の問題");
    const QString mixed = QStringLiteral("比例と反比例の問題が、まざって出ます");
    // Each heading, and a corner of each frame that no button or heading covers.
    QTest::newRow("Label7(1)") << QPoint(64, 508) << direct;
    QTest::newRow("Shape2") << QPoint(225, 500) << direct;
    QTest::newRow("Label7(2)") << QPoint(288, 508) << inverse;
    QTest::newRow("Shape3") << QPoint(450, 500) << inverse;
    QTest::newRow("Label7(0)") << QPoint(552, 505) << mixed;
    QTest::newRow("Shape1") << QPoint(675, 500) << mixed;
}

void ModeTooltipsTest::groups()
{
    QFETCH(QPoint, point);
    QFETCH(QString, meaning);
    const QString shown = tooltipAt(point);
    QVERIFY2(shown.contains(meaning), qPrintable(shown));
}

QTEST_MAIN(ModeTooltipsTest)
#include "test_mode_tooltips.moc"
