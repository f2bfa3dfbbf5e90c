// The teacher's remote in the engine: stepping and pausing the running drill, on the
// scripted platform's clock, and the same actions scripted in drill-trace.

#include "engine/form1.h"
#include "form_hooks.h"
#include "tools/scripted_platform.h"
#include "trace_harness.h"

#include <QTest>

#include <map>

namespace {

enum class Press { Step, Pause, Start };

// A press that comes `afterMs` into the pause that queues it.
struct TimedPress {
    int afterMs;
    Press press;
};
using Presses = std::multimap<int, TimedPress>; // by the number of the pause, from 1

// One drill of the constant mode on the scripted platform, the presses queued as window
// events at their pauses; what it records is when each pause began and when Start returned.
struct RemoteRun {
    RemoteRun(const std::string& pace, const Presses& presses)
    {
        form.paceBox().setText(pace);
        form.countBox().setText("1");
        hooks.onPause = [this, &presses](int) {
            starts.push_back(int(platform.tickCount()));
            const auto [first, last] = presses.equal_range(int(starts.size()));
            for (auto it = first; it != last; ++it)
                platform.queueAfter(it->second.afterMs, [this, press = it->second.press] { act(press); });
        };
        form.startButton().click();
        endTick = int(platform.tickCount());
    }

    void act(Press press)
    {
        switch (press) {
        case Press::Step: form.stepDrill(); break;
        case Press::Pause: form.togglePause(); break;
        case Press::Start:
            form.countBox().setText("1");
            form.startButton().click();
            break;
        }
    }

    ScriptedPlatform platform{std::vector<float>(200, 0.1f)};
    Form1 form{platform};
    FormHooks hooks{form};
    QList<int> starts;
    int endTick = 0;
};

} // namespace

Q_DECLARE_METATYPE(Presses)

class RemoteTest : public QObject {
    Q_OBJECT

private slots:
    void pressesMoveThePauses_data();
    void pressesMoveThePauses();
    void outsideADrillThePressesDoNothing();
    void tracedPresses_data();
    void tracedPresses();
};

void RemoteTest::pressesMoveThePauses_data()
{
    QTest::addColumn<QString>("pace");
    QTest::addColumn<Presses>("presses");
    QTest::addColumn<QList<int>>("starts"); // the tick at which each pause began
    QTest::addColumn<int>("endTick");
    constexpr int tenMinutes = 600'000;
    // A constant question is four pauses: three prompts and the answer's step.
    QTest::newRow("no press") << "600" << Presses{} << QList<int>{0, tenMinutes, 2 * tenMinutes, 3 * tenMinutes}
                              << 4 * tenMinutes;
    QTest::newRow("step ends a 600 s pause at once")
        << "600" << Presses{{1, {0, Press::Step}}} << QList<int>{0, 0, tenMinutes, 2 * tenMinutes} << 3 * tenMinutes;
    QTest::newRow("paused, each step shows the next step and stays paused")
        << "600"
        << Presses{{1, {1000, Press::Pause}},
                   {1, {6000, Press::Step}},
                   {2, {5000, Press::Step}},
                   {3, {5000, Press::Step}},
                   {4, {5000, Press::Pause}}}
        << QList<int>{0, 6000, 11000, 16000} << 16000 + 5000 + tenMinutes;
    QTest::newRow("resuming goes on with what was left")
        << "10" << Presses{{1, {4000, Press::Pause}}, {1, {34000, Press::Pause}}} << QList<int>{0, 40000, 50000, 60000}
        << 70000;
    QTest::newRow("a step while running keeps the next pauses whole")
        << "10" << Presses{{2, {3000, Press::Step}}} << QList<int>{0, 10000, 13000, 23000} << 33000;
    // Start in pause 1 runs a drill nested in it, pauses 2 to 5; a step in pause 2 ends
    // the nested drill's pause, and the outer pause, long over, ends with it.
    QTest::newRow("a nested drill steps the inner drill")
        << "600" << Presses{{1, {0, Press::Start}}, {2, {2000, Press::Step}}}
        << QList<int>{0,
                      0,
                      2000,
                      2000 + tenMinutes,
                      2000 + 2 * tenMinutes,
                      2000 + 3 * tenMinutes,
                      2000 + 4 * tenMinutes,
                      2000 + 5 * tenMinutes}
        << 2000 + 6 * tenMinutes;
    // Paused in the nested drill's last pause and stepped out of it: the outer drill's
    // pause, as it stood, stays held until the pause key lets it go on.
    QTest::newRow("a pause held past a nested drill's end holds the outer drill")
        << "10"
        << Presses{{1, {1000, Press::Start}},
                   {5, {0, Press::Pause}},
                   {5, {2000, Press::Step}},
                   {5, {9000, Press::Pause}}}
        << QList<int>{0, 1000, 11000, 21000, 31000, 40000, 50000, 60000} << 70000;
}

void RemoteTest::pressesMoveThePauses()
{
    QFETCH(QString, pace);
    QFETCH(Presses, presses);
    QFETCH(QList<int>, starts);
    QFETCH(int, endTick);
    const RemoteRun run(pace.toStdString(), presses);
    QCOMPARE(run.starts, starts);
    QCOMPARE(run.endTick, endTick);
    QVERIFY(!run.form.paused());
}

void RemoteTest::outsideADrillThePressesDoNothing()
{
    ScriptedPlatform platform(std::vector<float>(200, 0.1f));
    Form1 form(platform);
    int heard = 0;
    struct Counter final : FormObserver {
        int& count;
        explicit Counter(int& c)
            : count(c)
        {
        }
        void pausedChanged() override { ++count; }
    } counter(heard);
    form.addObserver(counter);
    form.togglePause();
    form.stepDrill();
    QVERIFY(!form.paused());
    QCOMPARE(heard, 0);
    // Nor is a step kept for the next drill: its first pause lasts.
    form.countBox().setText("1");
    FormHooks hooks(form);
    QList<int> starts;
    hooks.onPause = [&](int) { starts.push_back(int(platform.tickCount())); };
    form.startButton().click();
    QCOMPARE(starts, (QList<int>{0, 1000, 2000, 3000}));
    form.removeObserver(counter);
}

void RemoteTest::tracedPresses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TraceChecks>("checks");
    const QStringList drill{"--count", "1", "--draws", "0.1,0.5,0.5", "0"};
    QTest::newRow("pause, step, step, step, go on")
        << QStringList{"--at", "1:pause", "--at", "1:step", "--at", "2:step", "--at", "3:step", "--at", "4:pause"}
            + drill
        << TraceChecks{{"events", "ready b p paused b p b p p resumed done"},
                       {"pause 2 Label3.caption", "比例定数は ・・ "},
                       {"pause 4 Label3.caption", "比例定数は ・・・"}};
    QTest::newRow("paused with nothing scripted to go on")
        << QStringList{"--at", "2:pause"} + drill << TraceChecks{{"exit", "3"}, {"events", "ready b p b p paused"}};
}

void RemoteTest::tracedPresses()
{
    QFETCH(QStringList, arguments);
    QFETCH(TraceChecks, checks);
    verifyTrace(arguments, checks);
}

QTEST_GUILESS_MAIN(RemoteTest)
#include "test_remote.moc"
