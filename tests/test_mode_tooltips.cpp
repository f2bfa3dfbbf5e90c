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

Q_DECLARE_METATYPE(ModeGroup)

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
    Form1* m_form = nullptr;
    DesktopWindow* m_window = nullptr;
};

void ModeTooltipsTest::init()
{
    m_platform = new ScriptedPlatform;
    m_form = new Form1(*m_platform);
    m_window = new DesktopWindow(*m_form);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void ModeTooltipsTest::cleanup()
{
    QToolTip::hideText();
    delete m_window;
    delete m_form;
    delete m_platform;
}

QString ModeTooltipsTest::tooltipAt(QPoint point)
{
    QToolTip::hideText();
    QWidget* widget = m_window->childAt(point);
    if (!widget)
        return {};
    // Sent as the pointer's rest sends it; unanswered, it goes on to the parents.
    QHelpEvent rest(QEvent::ToolTip, widget->mapFrom(m_window, point), m_window->mapToGlobal(point));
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
    const auto* button = m_window->widgetOf(m_form->modeButton(index));
    const QString shown = tooltipAt(button->geometry().center());
    QVERIFY2(shown.contains(meaning), qPrintable(shown));
}

void ModeTooltipsTest::groups_data()
{
    QTest::addColumn<ModeGroup>("group");
    QTest::addColumn<bool>("frame"); // the group's frame, else its heading
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("meaning");
    const QString direct = QStringLiteral("比例（ｙ = ａχ）の問題");
    const QString inverse = QStringLiteral("反比例（ｙ = ａ／χ）の問題");
    const QString mixed = QStringLiteral("比例と反比例の問題が、まざって出ます");
    for (const bool frame : {false, true}) {
        const char* part = frame ? "frame" : "heading";
        QTest::addRow("比例's %s", part) << ModeGroup::Direct << frame << QStringLiteral("比例") << direct;
        QTest::addRow("反比例's %s", part) << ModeGroup::Inverse << frame << QStringLiteral("反比例") << inverse;
        QTest::addRow("比例と反比例's %s", part) << ModeGroup::Mixed << frame << QStringLiteral("比例と反比例") << mixed;
    }
}

void ModeTooltipsTest::groups()
{
    QFETCH(ModeGroup, group);
    QFETCH(bool, frame);
    QFETCH(QString, heading);
    QFETCH(QString, meaning);
    // The group's heading names it and stands in its frame.
    const ui::Label& groupHeading = m_form->groupHeading(group);
    const ui::Rect& frameBox = m_form->groupFrame(group).design().place;
    const ui::Rect& headingBox = groupHeading.design().place;
    QCOMPARE(QString::fromStdString(groupHeading.caption()), heading);
    QVERIFY(headingBox.left >= frameBox.left && headingBox.top >= frameBox.top
            && headingBox.left + headingBox.width <= frameBox.left + frameBox.width
            && headingBox.top + headingBox.height <= frameBox.top + frameBox.height);
    // The middle of each heading, and the top right corner of each frame, inside it by
    // 8 px and 12 px, which no button or heading covers.
    const ui::Control& control = frame ? static_cast<const ui::Control&>(m_form->groupFrame(group)) : groupHeading;
    const ui::Design& design = control.design();
    const ui::Rect& place = design.place;
    const QPoint point = design.kind == ui::Kind::Rectangle
                             ? QPoint(place.left + place.width - 8, place.top + 12)
                             : QPoint(place.left + place.width / 2, place.top + place.height / 2);
    const QString shown = tooltipAt(point);
    QVERIFY2(shown.contains(meaning), qPrintable(shown));
}

QTEST_MAIN(ModeTooltipsTest)
#include "test_mode_tooltips.moc"
