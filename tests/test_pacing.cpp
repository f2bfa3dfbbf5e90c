// Pauses on the desktop's own tick counter and event queue. CTest runs this program once
// on each of Qt's Unix event dispatchers (glib, and QT_NO_GLIB=1); a hang is a failure.

#include "desktop/desktop_platform.h"
#include "desktop/desktop_window.h"
#include "form_hooks.h"

#include <QAbstractEventDispatcher>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// The desktop's platform, passed through unchanged, with a record of the tick reads.
class RecordingPlatform final : public Platform {
public:
    std::uint32_t tickCount() override
    {
        const std::uint32_t tick = desktop.tickCount();
        ticks.push_back(tick);
        return tick;
    }
    void processEvents() override { desktop.processEvents(); }
    void waitForEvents(std::uint32_t deadline) override { desktop.waitForEvents(deadline); }
    void beep() override { desktop.beep(); }
    [[noreturn]] void endProgram() override { desktop.endProgram(); }
    float randomDraw() override { return desktop.randomDraw(); }
    void seedDraws(std::uint32_t seed) override { desktop.seedDraws(seed); }

    DesktopPlatform desktop;
    std::vector<std::uint32_t> ticks;
};

// The desktop's window on the desktop's platform, counting its waits and the drills
// that Start began and that returned.
struct DesktopForm {
    struct Wait {
        int ms;
        std::size_t firstRead; // the index of the wait's first tick read
    };

    DesktopForm()
    {
        form.muteBox().setValue(1); // no beeps
        hooks.onWait = [this](int ms) {
            waits.push_back({ms, platform.ticks.size()});
            if (onWait)
                onWait(int(waits.size()));
        };
        QObject::connect(start, &QPushButton::pressed, [this] { ++started; });
        // Connected after the window's own handler, so it runs when the drill has returned.
        QObject::connect(start, &QPushButton::clicked, [this] { ++finished; });
    }

    void run(const std::string& pace, const std::string& count)
    {
        form.paceBox().setText(pace);
        form.countBox().setText(count);
        start->click();
    }

    RecordingPlatform platform;
    Form1 form{platform};
    FormHooks hooks{form};
    DesktopWindow window{form};
    QPushButton* start = window.widgetOf<QPushButton>(form.startButton());
    std::vector<Wait> waits;
    std::function<void(int)> onWait; // called with the number of the wait that begins
    int started = 0;
    int finished = 0;
};

// How a press of Start reaches a running wait.
enum class Press { FromTimer, Posted, PostedIntoSleep };

void pressStartDuringWait(QPushButton* start, Press how)
{
    switch (how) {
    case Press::FromTimer:
        // Fires inside the wait's sleep; the nested drill runs from the timer.
        QTimer::singleShot(std::chrono::milliseconds(2), Qt::PreciseTimer, start, &QPushButton::click);
        break;
    case Press::Posted:
        // Handled at the wait's first processing of events.
        QMetaObject::invokeMethod(start, &QPushButton::click, Qt::QueuedConnection);
        break;
    case Press::PostedIntoSleep:
        // Posted while the first processing runs, so it waits for the next one: the sleep,
        // which runs the nested drill before it blocks.
        QMetaObject::invokeMethod(
            start, [start] { QMetaObject::invokeMethod(start, &QPushButton::click, Qt::QueuedConnection); },
            Qt::QueuedConnection);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Press)

class PacingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nestedDrillsAllFinish_data();
    void nestedDrillsAllFinish();
    void waitsNeverEndEarly_data();
    void waitsNeverEndEarly();
};

void PacingTest::initTestCase()
{
    // Both registrations of this test must really run on the dispatcher they name.
    const bool glib = QByteArray(QAbstractEventDispatcher::instance()->metaObject()->className()).contains("Glib");
    QCOMPARE(glib, qEnvironmentVariableIsEmpty("QT_NO_GLIB"));
}

void PacingTest::nestedDrillsAllFinish_data()
{
    QTest::addColumn<Press>("how");
    QTest::addColumn<QString>("pace");
    QTest::newRow("from a timer, 10 ms") << Press::FromTimer << "0.01";
    QTest::newRow("posted, 10 ms") << Press::Posted << "0.01";
    QTest::newRow("posted, 1 ms") << Press::Posted << "0.001";
    // Pauses of 0 ms do not wait, but still handle what is pending.
    QTest::newRow("posted, 0 ms") << Press::Posted << "0";
    QTest::newRow("posted into the sleep, 10 ms") << Press::PostedIntoSleep << "0.01";
    QTest::newRow("posted into the sleep, 1 ms") << Press::PostedIntoSleep << "0.001";
}

void PacingTest::nestedDrillsAllFinish()
{
    QFETCH(Press, how);
    QFETCH(QString, pace);
    DesktopForm desktop;
    // Start again in the first drill's second wait and in the nested drill's fourth.
    desktop.onWait = [&](int wait) {
        if (wait == 2 || wait == 6)
            pressStartDuringWait(desktop.start, how);
    };
    desktop.run(pace.toStdString(), "2");

    QCOMPARE(desktop.started, 3);
    QCOMPARE(desktop.finished, 3);
    // The innermost drill runs both its questions; the two it interrupted each finish their
    // first question and stop.
    QCOMPARE(int(desktop.waits.size()), 4 + 4 + 8);
    QCOMPARE(desktop.form.questionNo(), 5.0);
}

void PacingTest::waitsNeverEndEarly_data()
{
    QTest::addColumn<QString>("pace");
    QTest::addColumn<int>("count");
    QTest::newRow("1 ms") << "0.001" << 10;
    QTest::newRow("7 ms") << "0.007" << 5;
    QTest::newRow("50 ms") << "0.05" << 1;
}

void PacingTest::waitsNeverEndEarly()
{
    QFETCH(QString, pace);
    QFETCH(int, count);
    DesktopForm desktop;
    desktop.window.show();
    desktop.run(pace.toStdString(), std::to_string(count));
    QCOMPARE(int(desktop.waits.size()), 4 * count);

    const auto& ticks = desktop.platform.ticks;
    for (std::size_t i = 0; i < desktop.waits.size(); ++i) {
        const DesktopForm::Wait& wait = desktop.waits[i];
        // A wait ends where the next one begins; the last ends with the drill.
        const std::size_t end = i + 1 < desktop.waits.size() ? desktop.waits[i + 1].firstRead : ticks.size();
        QVERIFY(end > wait.firstRead);
        const std::uint32_t t0 = ticks[wait.firstRead];
        QVERIFY2(ticksSince(t0, ticks[end - 1]) >= wait.ms, qPrintable(QStringLiteral("pause %1").arg(i + 1)));
        // Between its polls the wait sleeps: a spinning wait would read the tick thousands
        // of times.
        QVERIFY2(end - wait.firstRead < 30,
                 qPrintable(QStringLiteral("pause %1 read the tick %2 times").arg(i + 1).arg(end - wait.firstRead)));
    }
}

QTEST_MAIN(PacingTest)
#include "test_pacing.moc"
