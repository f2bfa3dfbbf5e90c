// The window from the keyboard: Enter presses a focused button, and once the keyboard is
// used, whichever control has the focus wears a clear mark, the panel included; a click
// takes the mark away until the keyboard is used again. R and Ctrl+R run the last drill
// again, between drills and outside the pace and count boxes; Ctrl+P previews the sheet of
// the next drill, which then starts from the sheet's seed. A teacher's remote steps, goes
// back and pauses a running drill from anywhere in the window; スタート takes the focus
// to the panel; Esc closes only what is open.

#include "desktop/desktop_window.h"
#include "engine/drill_sheet.h"
#include "form_hooks.h"
#include "tools/scripted_platform.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

namespace {

constexpr QRgb markColour = 0x0000FF;

// Whether `image` shows the mark around `area`: the middle of each of its four sides,
// just outside it, in the mark's colour.
bool markedAround(const QImage& image, const QRect& area)
{
    const QPoint middle = area.center();
    const QPoint outside[] = {{middle.x(), area.top() - 2},
                              {middle.x(), area.bottom() + 2},
                              {area.left() - 2, middle.y()},
                              {area.right() + 2, middle.y()}};
    for (const QPoint& p : outside) {
        if (!image.rect().contains(p) || (image.pixel(p) & 0xFFFFFF) != markColour)
            return false;
    }
    return true;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void focusIsMarkedOnEveryControl();
    void noMarkBeforeTheKeyboardIsUsed();
    void clickTakesTheMarkAway_data();
    void clickTakesTheMarkAway();
    void remoteKeysInADrill_data();
    void remoteKeysInADrill();
    void remoteKeysOutsideADrill();
    void startTakesTheFocusToThePanel_data();
    void startTakesTheFocusToThePanel();
    void escClosesThePreviewAlone();
    void lookingBackNamesThePanelAsItShows();
    void f5EntersFullScreen_data();
    void f5EntersFullScreen();
    void heldSignStandsOutsideThePanel_data();
    void heldSignStandsOutsideThePanel();
    void repeatKeys_data();
    void repeatKeys();
    void repeatKeysWaitForTheDrillToEnd();
    void printKeyPreviewsTheNextDrill_data();
    void printKeyPreviewsTheNextDrill();

private:
    // A drill of one question at 600 s a wait, `key` pressed at its first wait, and
    // again whenever it waits held with nothing else to do, which lets it go on.
    struct RemoteRun {
        QList<std::uint32_t> starts; // the tick at which each wait began
        bool waitedHeld = false;
        bool signShownHeld = false;
        bool markShown = false; // the focus mark, at the second wait
        QImage firstWait;       // the window as the first wait began
        QImage held;            // and while it waited held
    };
    RemoteRun runWithKey(Qt::Key key);

    // Whether the window shows the mark around `widget`.
    bool marked(const QWidget* widget) const { return markedAround(m_window->grab().toImage(), widget->geometry()); }

    ScriptedPlatform* m_platform = nullptr;
    Form1* m_form = nullptr;
    DesktopWindow* m_window = nullptr;
};

void KeyboardTest::init()
{
    m_platform = new ScriptedPlatform;
    m_form = new Form1(*m_platform);
    m_window = new DesktopWindow(*m_form);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void KeyboardTest::cleanup()
{
    delete m_window;
    delete m_form;
    delete m_platform;
}

void KeyboardTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void KeyboardTest::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    // Start with no turn to run still sets up the panel: the mode's "について".
    m_form->countBox().setText("0");
    m_form->aboutLabel().setCaption("");
    m_form->questionPart(0).setFontSize(60);
    auto* start = m_window->widgetOf<QPushButton>(m_form->startButton());
    start->setFocus();
    QTRY_VERIFY(start->hasFocus());
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(start, Qt::Key(key), modifiers);
    QCOMPARE(m_form->aboutLabel().caption(), std::string("について"));
    QCOMPARE(m_form->questionPart(0).fontSize(), 72.0);
}

void KeyboardTest::focusIsMarkedOnEveryControl()
{
    // Tab from the panel, which has the focus at start, through every stop in order and
    // round to the panel again.
    const auto& order = m_form->tabOrder();
    QWidget* first = m_window->widgetOf(*order.front());
    QTRY_VERIFY(first->hasFocus());
    QStringList unmarked;
    QWidget* previous = first;
    for (int step = 0; step < 16; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        while (focused && focused->parentWidget() != m_window)
            focused = focused->parentWidget(); // a box's line edit stands for its box
        QVERIFY(focused && focused != previous);
        const QImage picture = m_window->grab().toImage();
        if (!markedAround(picture, focused->geometry()))
            unmarked << focused->objectName();
        // No other control is marked at the same time.
        if (previous && markedAround(picture, previous->geometry()))
            unmarked << previous->objectName() + QStringLiteral(" still");
        previous = focused;
    }
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u", ")));
}

void KeyboardTest::noMarkBeforeTheKeyboardIsUsed()
{
    // At start the panel has the focus and no mark: the class sees no frame on the
    // projector, neither after F11 and Esc nor after a lone Shift or a Ctrl shortcut.
    auto* panel = m_window->widgetOf(m_form->panel());
    QTRY_VERIFY(panel->hasFocus());
    QVERIFY(!marked(panel));
    QTest::keyClick(panel, Qt::Key_F11);
    QTRY_VERIFY(m_window->isFullScreen());
    QVERIFY(!marked(panel));
    QTest::keyClick(panel, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isFullScreen());
    QTest::keyClick(panel, Qt::Key_Shift);
    QTest::keyClick(panel, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!marked(panel));
    // Any other key shows it, around the control that has the focus, and a click where
    // the focus already is takes it away.
    QTest::keyClick(panel, Qt::Key_Down);
    QVERIFY(marked(panel));
    QTest::mouseClick(panel, Qt::LeftButton);
    QVERIFY(panel->hasFocus());
    QVERIFY(!marked(panel));
}

void KeyboardTest::clickTakesTheMarkAway_data()
{
    // A key that brings the mark back after a click on 答えあり.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("muteMarked"); // the mark comes back on 音なし, else on 答えあり
    QTest::newRow("Tab, to 音なし") << int(Qt::Key_Tab) << true;
    QTest::newRow("Space, on 答えあり") << int(Qt::Key_Space) << false;
}

void KeyboardTest::clickTakesTheMarkAway()
{
    QFETCH(int, key);
    QFETCH(bool, muteMarked);
    auto* start = m_window->widgetOf(m_form->startButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(start->hasFocus());
    QVERIFY(marked(start));

    // The click moves the focus, and the mark goes.
    auto* answers = m_window->widgetOf<QCheckBox>(m_form->answersBox());
    QTest::mouseClick(answers, Qt::LeftButton);
    QTRY_VERIFY(answers->hasFocus());
    QVERIFY(answers->isChecked());
    QVERIFY(!marked(answers));
    QVERIFY(!marked(start));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    const auto* now = m_window->widgetOf(muteMarked ? m_form->muteBox() : m_form->answersBox());
    QTRY_VERIFY(now->hasFocus());
    QVERIFY(marked(now));
}

KeyboardTest::RemoteRun KeyboardTest::runWithKey(Qt::Key key)
{
    RemoteRun run;
    m_platform->seedDraws(1);
    m_form->paceBox().setText("600");
    FormHooks hooks(*m_form);
    const auto press = [this, key] { QTest::keyClick(QApplication::focusWidget(), key); };
    hooks.onWait = [&](int) {
        run.starts.push_back(m_platform->tickCount());
        if (run.starts.size() == 1) {
            run.firstWait = m_window->grab().toImage();
            m_platform->queue(press);
        }
        if (run.starts.size() == 2)
            run.markShown = marked(QApplication::focusWidget());
    };
    m_platform->onIdle = [&] {
        if (!m_form->held())
            return;
        run.waitedHeld = true;
        run.signShownHeld = m_window->heldSign()->isVisible();
        run.held = m_window->grab().toImage();
        m_platform->queue(press);
    };
    m_form->startButton().click();
    m_platform->onIdle = nullptr;
    return run;
}

void KeyboardTest::remoteKeysInADrill_data()
{
    // The control with the focus: panel, start, mode, count (the caret before its 1), count
    // end (the caret after it), or pace selected (the pace box, its whole text selected).
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("effect");    // step, hold or none
    QTest::addColumn<QString>("countText"); // the count box's text after the drill, typed at its start
    // Back in the drill's only question does nothing, on a mode button too.
    const QList<std::tuple<const char*, Qt::Key, const char*, const char*>> rows{
        {"panel", Qt::Key_PageDown, "step", "1"},    {"panel", Qt::Key_Right, "step", "1"},
        {"panel", Qt::Key_Space, "step", "1"},       {"panel", Qt::Key_Return, "step", "1"},
        {"panel", Qt::Key_B, "hold", "1"},           {"panel", Qt::Key_Period, "hold", "1"},
        {"panel", Qt::Key_Pause, "hold", "1"},       {"panel", Qt::Key_PageUp, "none", "1"},
        {"start", Qt::Key_PageDown, "step", "1"},    {"mode", Qt::Key_Right, "step", "1"},
        {"mode", Qt::Key_Left, "none", "1"},         {"mode", Qt::Key_B, "hold", "1"},
        {"count", Qt::Key_PageDown, "step", "1"},    {"count", Qt::Key_Pause, "hold", "1"},
        {"count", Qt::Key_B, "hold", "1"},           {"count", Qt::Key_Period, "hold", "1"},
        {"count end", Qt::Key_Period, "none", "1."}, {"count", Qt::Key_Right, "none", "1"},
        {"pace selected", Qt::Key_B, "hold", "1"},
    };
    for (const auto& [focus, key, effect, countText] : rows)
        QTest::addRow("%s, %s", focus, qPrintable(QKeySequence(key).toString()))
            << focus << int(key) << effect << countText;
}

void KeyboardTest::remoteKeysInADrill()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, effect);
    QFETCH(QString, countText);
    auto* count = m_window->widgetOf<QComboBox>(m_form->countBox());
    auto* pace = m_window->widgetOf<QComboBox>(m_form->paceBox());
    m_form->countBox().setText("1");
    m_form->paceBox().setText("600");
    QWidget* focused = focus.startsWith(u"count") ? count->lineEdit()
        : focus == u"pace selected"               ? pace->lineEdit()
        : focus == u"start"                       ? m_window->widgetOf(m_form->startButton())
        : focus == u"mode"                        ? m_window->widgetOf(m_form->modeButton(0))
                                                  : m_window->widgetOf(m_form->panel());
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    count->lineEdit()->setCursorPosition(focus == u"count end" ? 1 : 0);
    if (focus == u"pace selected")
        pace->lineEdit()->selectAll();

    const RemoteRun run = runWithKey(Qt::Key(key));
    constexpr std::uint32_t tenMinutes = 600'000;
    QCOMPARE(run.starts.size(), 4);
    QCOMPARE(run.starts[1], effect == u"step" ? 0 : tenMinutes);
    QCOMPARE(run.waitedHeld, effect == u"hold");
    QCOMPARE(run.signShownHeld, effect == u"hold");
    QCOMPARE(count->currentText(), countText);
    QCOMPARE(pace->currentText(), QStringLiteral("600"));
    // The caret moved in the box; elsewhere the mode stays and the projector shows no frame.
    if (focus == u"count" && key == Qt::Key_Right)
        QCOMPARE(count->lineEdit()->cursorPosition(), 1);
    QVERIFY(m_form->modeButton(0).checked());
    if (effect != u"none")
        QVERIFY(!run.markShown);
    QVERIFY(!m_form->held());
    QVERIFY(!m_window->heldSign()->isVisible());
}

void KeyboardTest::remoteKeysOutsideADrill()
{
    // On the panel, where the focus is at start, they draw no frame on the projector.
    auto* panel = m_window->widgetOf(m_form->panel());
    QTRY_VERIFY(panel->hasFocus());
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Left, Qt::Key_B, Qt::Key_Period,
                              Qt::Key_Pause, Qt::Key_Space, Qt::Key_Return})
        QTest::keyClick(panel, key);
    QVERIFY(!marked(panel));
    QCOMPARE(m_form->drillDepth(), 0);
    // Between drills the keys are the controls' own: → moves to the next mode button, B
    // types in the count box, and nothing is held.
    auto* mode = m_window->widgetOf(m_form->modeButton(0));
    mode->setFocus();
    QTRY_VERIFY(mode->hasFocus());
    for (const Qt::Key key : {Qt::Key_B, Qt::Key_Pause, Qt::Key_PageDown})
        QTest::keyClick(mode, key);
    QVERIFY(!m_form->held());
    QTest::keyClick(mode, Qt::Key_Right);
    QVERIFY(!m_form->modeButton(0).checked());
    auto* count = m_window->widgetOf<QComboBox>(m_form->countBox());
    count->lineEdit()->setFocus();
    count->lineEdit()->end(false);
    QTest::keyClick(count->lineEdit(), Qt::Key_B);
    QCOMPARE(count->currentText(), QStringLiteral("10b"));
    QVERIFY(!m_window->heldSign()->isVisible());
}

void KeyboardTest::startTakesTheFocusToThePanel_data()
{
    QTest::addColumn<int>("key"); // what presses スタート, reached by Tab
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void KeyboardTest::startTakesTheFocusToThePanel()
{
    // スタート pressed from the keyboard starts a drill whose first wait has the focus on
    // the panel, unframed; there the same key, a slideshow's "next", steps the drill and
    // does not start another.
    QFETCH(int, key);
    m_platform->seedDraws(1);
    m_form->countBox().setText("1");
    m_form->paceBox().setText("600");
    auto* start = m_window->widgetOf(m_form->startButton());
    auto* panel = m_window->widgetOf(m_form->panel());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(start->hasFocus());
    QVERIFY(marked(start));
    QList<std::uint32_t> starts;
    QList<int> depths;
    bool panelFocused = false;
    bool framed = true;
    FormHooks hooks(*m_form);
    hooks.onWait = [&](int) {
        starts.push_back(m_platform->tickCount());
        depths.push_back(m_form->drillDepth());
        if (starts.size() == 1) {
            panelFocused = panel->hasFocus();
            framed = marked(panel) || marked(start);
            m_platform->queue([key] { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); });
        }
    };
    QTest::keyClick(start, Qt::Key(key));
    QVERIFY(panelFocused);
    QVERIFY(!framed);
    QCOMPARE(starts, (QList<std::uint32_t>{0, 0, 600'000, 1'200'000}));
    QCOMPARE(depths, (QList<int>{1, 1, 1, 1}));
    // Tab leaves the panel in the window's order, and the frame comes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(start->hasFocus());
    QVERIFY(marked(start));
}

void KeyboardTest::escClosesThePreviewAlone()
{
    // Esc in the print preview closes it and leaves the window full screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(m_window->isFullScreen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    QPrintPreviewDialog* preview = nullptr;
    QTRY_VERIFY((preview = m_window->findChild<QPrintPreviewDialog*>()) && preview->isVisible());
    QTest::keyClick(preview, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->findChild<QPrintPreviewDialog*>());
    QVERIFY(m_window->isFullScreen());
    QTest::keyClick(m_window->widgetOf(m_form->panel()), Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isFullScreen());
}

void KeyboardTest::heldSignStandsOutsideThePanel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("designed size") << QSize(Form1::Window.width, Form1::Window.height);
    QTest::newRow("a projector's screen") << QSize(1920, 1080);
}

void KeyboardTest::heldSignStandsOutsideThePanel()
{
    // The picture while held is the picture of the wait before it was held, but for
    // the sign, which lies outside the panel: the panel's pixels are unchanged.
    QFETCH(QSize, size);
    m_window->resize(size);
    QTRY_COMPARE(m_window->size(), size);
    m_form->countBox().setText("1");
    const RemoteRun run = runWithKey(Qt::Key_B);
    QVERIFY(run.waitedHeld);
    const QRect panel = m_window->widgetOf(m_form->panel())->geometry();
    const QRect sign = m_window->heldSign()->geometry();
    QVERIFY(!sign.intersects(panel));
    QRect changed;
    for (int y = 0; y < run.held.height(); ++y) {
        for (int x = 0; x < run.held.width(); ++x) {
            if (run.held.pixel(x, y) != run.firstWait.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(sign.contains(changed),
             qPrintable(QStringLiteral("changed pixels at %1,%2 %3x%4")
                            .arg(changed.x())
                            .arg(changed.y())
                            .arg(changed.width())
                            .arg(changed.height())));
    // The sign shows: its caption's colour stands inside it.
    const QImage signPicture = run.held.copy(sign);
    bool captionInk = false;
    for (int y = 0; y < signPicture.height() && !captionInk; ++y) {
        for (int x = 0; x < signPicture.width() && !captionInk; ++x)
            captionInk = (signPicture.pixel(x, y) & 0xFFFFFF) == QRgb(Form1::HeldSign.text);
    }
    QVERIFY(captionInk);
    QVERIFY(changed.width() > sign.width() / 3);
}

// Each step of the drills run while `run` does what it does: the question record at every wait.
std::vector<QuestionRecord> stepsOf(Form1& form, const std::function<void()>& run)
{
    std::vector<QuestionRecord> steps;
    FormHooks hooks(form);
    hooks.onWait = [&](int) { steps.push_back(form.question()); };
    run();
    return steps;
}

void KeyboardTest::repeatKeys_data()
{
    QTest::addColumn<bool>("control"); // Ctrl+R, else R
    QTest::addColumn<int>("focus");    // 0 the panel, 1 Start, 2 the count box, 3 the pace box
    QTest::addColumn<bool>("repeats");
    QTest::newRow("R on the panel") << false << 0 << true;
    QTest::newRow("Ctrl+R on Start") << true << 1 << true;
    QTest::newRow("R in the count box") << false << 2 << false;
    QTest::newRow("Ctrl+R in the pace box") << true << 3 << false;
}

void KeyboardTest::repeatKeys()
{
    QFETCH(bool, control);
    QFETCH(int, focus);
    QFETCH(bool, repeats);
    m_form->modeButton(5).select();
    m_form->countBox().setText("3");
    m_form->answersBox().setValue(1);
    m_form->seedNextDrill(2024);
    const std::vector<QuestionRecord> first = stepsOf(*m_form, [&] { m_form->startButton().click(); });
    QCOMPARE(int(first.size()), 12);

    const ui::Control* focused[] = {&m_form->panel(), &m_form->startButton(), &m_form->countBox(), &m_form->paceBox()};
    QWidget* target = m_window->widgetOf(*focused[focus]);
    if (auto* box = qobject_cast<QComboBox*>(target))
        target = box->lineEdit();
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    const QString typedBefore = focus >= 2 ? static_cast<QLineEdit*>(target)->text() : QString();
    const auto again = stepsOf(
        *m_form, [&] { QTest::keyClick(target, Qt::Key_R, control ? Qt::ControlModifier : Qt::NoModifier); });
    if (repeats) {
        QVERIFY(again == first);
    } else {
        QVERIFY(again.empty());
        // R is typed into the box; Ctrl+R types nothing.
        QCOMPARE(static_cast<QLineEdit*>(target)->text(), control ? typedBefore : typedBefore + u'r');
    }
}

void KeyboardTest::repeatKeysWaitForTheDrillToEnd()
{
    // R in a wait of the drill leaves it running as it is; nothing runs after it.
    m_form->countBox().setText("2");
    m_form->seedNextDrill(7);
    auto* panel = m_window->widgetOf(m_form->panel());
    int waits = 0;
    const auto steps = stepsOf(*m_form, [&] {
        FormHooks hooks(*m_form);
        hooks.onWait = [&](int) {
            if (++waits == 2)
                m_platform->queue([panel] { QTest::keyClick(panel, Qt::Key_R); });
        };
        m_form->startButton().click();
    });
    QCOMPARE(int(steps.size()), 8);
}

void KeyboardTest::printKeyPreviewsTheNextDrill_data()
{
    QTest::addColumn<bool>("seeded");
    QTest::newRow("a seed given") << true;
    QTest::newRow("no seed yet: one is drawn") << false;
}

void KeyboardTest::printKeyPreviewsTheNextDrill()
{
    QFETCH(bool, seeded);
    m_form->modeButton(7).select();
    m_form->countBox().setText("4");
    m_form->answersBox().setValue(1);
    if (seeded)
        m_form->seedNextDrill(31);
    auto* panel = m_window->widgetOf(m_form->panel());
    QTest::keyClick(panel, Qt::Key_P, Qt::ControlModifier);
    QPrintPreviewDialog* preview = nullptr;
    QTRY_VERIFY((preview = m_window->findChild<QPrintPreviewDialog*>()) && preview->isVisible());
    preview->close();
    const auto seed = m_form->drillSeed();
    QVERIFY(seed.has_value());
    if (seeded)
        QCOMPARE(*seed, 31u);

    // The drill on screen asks what the sheet of that seed holds.
    const DrillSheet sheet = drillSheet(7, "4", *seed);
    const auto steps = stepsOf(*m_form, [&] { m_form->startButton().click(); });
    std::vector<std::string> asked, printed;
    for (const QuestionRecord& step : steps) {
        const SheetQuestion q = sheetQuestion(step);
        asked.push_back(q.number + q.question.before + q.answer.before);
    }
    for (const SheetQuestion& q : sheet.questions) {
        for (int wait = 0; wait < 4; ++wait)
            printed.push_back(q.number + q.question.before + (wait == 3 ? q.answer.before : ""));
    }
    QCOMPARE(asked, printed);
}

void KeyboardTest::lookingBackNamesThePanelAsItShows()
{
    // A screen reader hears the question that the panel shows: the one before while the
    // drill looks back, then the one it returns to.
    m_platform->seedDraws(3);
    m_form->countBox().setText("2");
    m_form->paceBox().setText("600");
    m_form->answersBox().setValue(1);
    auto* panel = m_window->widgetOf(m_form->panel());
    // The name a screen reader asks the panel for.
    const auto heardName = [panel] { return QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name); };
    QStringList names; // at each wait, and at each look back and return
    FormHooks hooks(*m_form);
    hooks.onWait = [&](int) {
        names << heardName();
        if (names.size() == 5) {
            m_platform->queueAfter(1000, [panel] { QTest::keyClick(panel, Qt::Key_PageUp); });
            m_platform->queueAfter(2000, [panel] { QTest::keyClick(panel, Qt::Key_PageDown); });
        }
    };
    hooks.onHeldChanged = [&] { names << heardName(); };
    m_form->startButton().click();
    QCOMPARE(names.size(), 10);
    QCOMPARE(names[5], names[3]); // back: question 1 with its answer
    QCOMPARE(names[6], names[4]); // and question 2 again
    QVERIFY(names[3] != names[4]);
}

void KeyboardTest::f5EntersFullScreen_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("inDrill"); // pressed in a wait of a running drill
    QTest::addColumn<int>("drills");   // the drills that ran, one a depth
    QTest::newRow("F5 between drills starts one") << false << false << 1;
    QTest::newRow("Shift+F5 between drills") << true << false << 0;
    QTest::newRow("F5 in a drill starts no other") << false << true << 1;
}

void KeyboardTest::f5EntersFullScreen()
{
    // F5 and Shift+F5, a remote's "start the show", enter full screen; F5 between drills
    // starts one too, with the focus on the panel.
    QFETCH(bool, shift);
    QFETCH(bool, inDrill);
    QFETCH(int, drills);
    m_platform->seedDraws(1);
    m_form->countBox().setText("1");
    auto* panel = m_window->widgetOf(m_form->panel());
    m_window->widgetOf(m_form->startButton())->setFocus();
    const auto press = [shift] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, shift ? Qt::ShiftModifier : Qt::NoModifier);
    };
    int deepest = 0;
    bool panelFocused = false;
    FormHooks hooks(*m_form);
    hooks.onWait = [&](int) {
        deepest = std::max(deepest, m_form->drillDepth());
        panelFocused = panel->hasFocus();
        if (inDrill && !m_window->isFullScreen())
            m_platform->queue(press);
    };
    if (inDrill)
        m_form->startButton().click();
    else
        press();
    QTRY_VERIFY(m_window->isFullScreen());
    QCOMPARE(deepest, drills);
    if (drills > 0 && !inDrill)
        QVERIFY(panelFocused);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_keyboard.moc"
