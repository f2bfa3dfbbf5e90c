// The teacher's remote in the engine: stepping and pausing the running drill, on the
// scripted platform's clock, and the same actions scripted in drill-trace.

#include "engine/form1.h"
#include "form_hooks.h"
#include "tools/scripted_platform.h"
#include "trace_harness.h"

#include <QJsonObject>
#include <QTest>

#include <map>

namespace {

enum class Press { Step, Hold, Back, Start };

// A press that comes `afterMs` into the wait that queues it.
struct TimedPress {
    int afterMs;
    Press press;
};
using Presses = std::multimap<int, TimedPress>; // by the number of the wait, from 1

// One drill of the constant mode on the scripted platform, the presses queued as window
// events at their waits; what it records is when each wait began, when Start returned,
// and at each change of the wait what the drill then showed.
struct RemoteRun {
    RemoteRun(const std::string& pace, const Presses& presses, const std::string& count = "1")
    {
        form.paceBox().setText(pace);
        form.countBox().setText(count);
        hooks.onWait = [this, &presses](int) {
            starts.push_back(int(platform.tickCount()));
            const auto [first, last] = presses.equal_range(int(starts.size()));
            // A press at 0 ms is pending as the wait begins, so that a wait of no
            // length (which never sleeps) handles it too.
            for (auto it = first; it != last; ++it) {
                auto press = [this, press = it->second.press] { act(press); };
                if (it->second.afterMs == 0)
                    platform.queue(press);
                else
                    platform.queueAfter(it->second.afterMs, press);
            }
        };
        hooks.onHeldChanged = [this] {
            const char* state = form.lookingBack() ? "back" : form.held() ? "paused" : "going";
            heard << QStringLiteral("%1 %2 %3")
                         .arg(QString::fromLatin1(state), qText(form.questionNumberLabel().caption()))
                         .arg(form.question().number);
        };
        form.startButton().click();
        endTick = int(platform.tickCount());
    }

    void act(Press press)
    {
        switch (press) {
        case Press::Step: form.stepDrill(); break;
        case Press::Hold: form.toggleHold(); break;
        case Press::Back: form.stepBack(); break;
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
    QStringList heard; // at each change of the wait: the drill's state, the number shown and the record's
    int endTick = 0;
};

} // namespace

Q_DECLARE_METATYPE(Presses)

class RemoteTest : public QObject {
    Q_OBJECT

private slots:
    void pressesMoveTheWaits_data();
    void pressesMoveTheWaits();
    void backShowsTheQuestionBefore_data();
    void backShowsTheQuestionBefore();
    void backShowsTheLastStepAndReturnsToWhereItStood();
    void outsideADrillThePressesDoNothing();
    void aDrillRunsOnFromALookBackAsWithout();
    void tracedPresses_data();
    void tracedPresses();
};

void RemoteTest::pressesMoveTheWaits_data()
{
    QTest::addColumn<QString>("pace");
    QTest::addColumn<Presses>("presses");
    QTest::addColumn<QList<int>>("starts"); // the tick at which each wait began
    QTest::addColumn<int>("endTick");
    constexpr int tenMinutes = 600'000;
    // A constant question is four pauses: three prompts and the answer's step.
    QTest::newRow("no press") << "600" << Presses{} << QList<int>{0, tenMinutes, 2 * tenMinutes, 3 * tenMinutes}
                              << 4 * tenMinutes;
    QTest::newRow("step ends a 600 s pause at once")
        << "600" << Presses{{1, {0, Press::Step}}} << QList<int>{0, 0, tenMinutes, 2 * tenMinutes} << 3 * tenMinutes;
    QTest::newRow("paused, each step shows the next step and stays paused")
        << "600"
        << Presses{{1, {1000, Press::Hold}},
                   {1, {6000, Press::Step}},
                   {2, {5000, Press::Step}},
                   {3, {5000, Press::Step}},
                   {4, {5000, Press::Hold}}}
        << QList<int>{0, 6000, 11000, 16000} << 16000 + 5000 + tenMinutes;
    QTest::newRow("resuming goes on with what was left")
        << "10" << Presses{{1, {4000, Press::Hold}}, {1, {34000, Press::Hold}}} << QList<int>{0, 40000, 50000, 60000}
        << 70000;
    QTest::newRow("a step while running keeps the next pauses whole")
        << "10" << Presses{{2, {3000, Press::Step}}} << QList<int>{0, 10000, 13000, 23000} << 33000;
    // Start in wait 1 runs a drill nested in it, waits 2 to 5; a step in wait 2 ends
    // the nested drill's wait, and the outer wait, long over, ends with it.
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
    // Held in the nested drill's last wait and stepped out of it: the outer drill's
    // wait, as it stood, stays held until the hold key lets it go on.
    QTest::newRow("a pause held past a nested drill's end holds the outer drill")
        << "10"
        << Presses{{1, {1000, Press::Start}}, {5, {0, Press::Hold}}, {5, {2000, Press::Step}}, {5, {9000, Press::Hold}}}
        << QList<int>{0, 1000, 11000, 21000, 31000, 40000, 50000, 60000} << 70000;
}

void RemoteTest::pressesMoveTheWaits()
{
    QFETCH(QString, pace);
    QFETCH(Presses, presses);
    QFETCH(QList<int>, starts);
    QFETCH(int, endTick);
    const RemoteRun run(pace.toStdString(), presses);
    QCOMPARE(run.starts, starts);
    QCOMPARE(run.endTick, endTick);
    QVERIFY(!run.form.held());
}

void RemoteTest::backShowsTheQuestionBefore_data()
{
    QTest::addColumn<QString>("pace");
    QTest::addColumn<QString>("count");
    QTest::addColumn<Presses>("presses");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<int>("endTick");
    QTest::addColumn<QStringList>("heard");
    const QList<int> everyTenSeconds{0, 10000, 20000, 30000, 40000, 50000, 60000, 70000};
    // Two constant questions: pauses 1 to 4 ask the first, 5 to 8 the second.
    QTest::newRow("at the first question back does nothing")
        << "10"
        << "2" << Presses{{2, {3000, Press::Back}}} << everyTenSeconds << 80000 << QStringList{};
    QTest::newRow("back holds the drill; a step returns and the pause keeps what was left")
        << "10"
        << "2" << Presses{{5, {4000, Press::Back}}, {5, {30000, Press::Step}}}
        << QList<int>{0, 10000, 20000, 30000, 40000, 76000, 86000, 96000} << 106000
        << QStringList{"back 第１問 1", "going 第２問 2"};
    QTest::newRow("the pause key returns as a step does")
        << "10"
        << "2" << Presses{{5, {4000, Press::Back}}, {5, {5000, Press::Hold}}}
        << QList<int>{0, 10000, 20000, 30000, 40000, 51000, 61000, 71000} << 81000
        << QStringList{"back 第１問 1", "going 第２問 2"};
    QTest::newRow("a second back stays on the question before")
        << "10"
        << "2" << Presses{{5, {1000, Press::Back}}, {5, {2000, Press::Back}}, {5, {3000, Press::Step}}}
        << QList<int>{0, 10000, 20000, 30000, 40000, 52000, 62000, 72000} << 82000
        << QStringList{"back 第１問 1", "going 第２問 2"};
    QTest::newRow("back from a held pause returns to it held")
        << "10"
        << "2"
        << Presses{{5, {1000, Press::Hold}},
                   {5, {2000, Press::Back}},
                   {5, {3000, Press::Step}},
                   {5, {10000, Press::Hold}}}
        << QList<int>{0, 10000, 20000, 30000, 40000, 59000, 69000, 79000} << 89000
        << QStringList{"paused 第２問 2", "back 第１問 1", "paused 第２問 2", "going 第２問 2"};
    QTest::newRow("at pace 0 back holds the drill until a step")
        << "0"
        << "2" << Presses{{5, {0, Press::Back}}, {5, {7000, Press::Step}}}
        << QList<int>{0, 0, 0, 0, 0, 7000, 7000, 7000} << 7000 << QStringList{"back 第１問 1", "going 第２問 2"};
    // Start in wait 9, the third question's first, runs a drill of one question nested in
    // it, pauses 10 to 13, where back has no question before; once it has ended, back in
    // pause 14 shows the outer drill's second question again. The nested drill's loop
    // leaves the shared QuestionNo at 2, so the outer drill asks a third question once
    // more, pauses 17 to 20.
    QList<int> nestedStarts{0,     10000,  20000,  30000,  40000,  50000,  60000,  70000,  80000,  81000,
                            91000, 101000, 111000, 121000, 132000, 142000, 152000, 162000, 172000, 182000};
    QTest::newRow("a nested drill looks back over its own questions only")
        << "10"
        << "3"
        << Presses{{9, {1000, Press::Start}},
                   {10, {1000, Press::Back}},
                   {14, {1000, Press::Back}},
                   {14, {2000, Press::Step}}}
        << nestedStarts << 192000 << QStringList{"back 第２問 2", "going 第１問 1"};
}

void RemoteTest::backShowsTheQuestionBefore()
{
    QFETCH(QString, pace);
    QFETCH(QString, count);
    QFETCH(Presses, presses);
    QFETCH(QList<int>, starts);
    QFETCH(int, endTick);
    QFETCH(QStringList, heard);
    const RemoteRun run(pace.toStdString(), presses, count.toStdString());
    QCOMPARE(run.heard, heard);
    QCOMPARE(run.starts, starts);
    QCOMPARE(run.endTick, endTick);
    QVERIFY(!run.form.held());
    QVERIFY(!run.form.lookingBack());
}

namespace {

// Every panel label's state, one line each, and the question record's number and answer.
QString panelNow(Form1& form)
{
    QString text;
    for (const ui::Control* control : form.controls()) {
        if (control->kind() != ui::Kind::Label || !control->design().inPanel)
            continue;
        const auto& label = static_cast<const ui::Label&>(*control);
        text += QStringLiteral("%1 %2 %3,%4 %5 %6\n")
                    .arg(qText(label.name()), qText(label.caption()))
                    .arg(label.left())
                    .arg(label.top())
                    .arg(label.visible())
                    .arg(label.fontSize());
    }
    const QuestionRecord& record = form.question();
    return text
        + QStringLiteral("record %1 answer %2")
              .arg(record.number)
              .arg(record.answerNumber ? record.answerNumber->numerator : -1);
}

} // namespace

void RemoteTest::backShowsTheLastStepAndReturnsToWhereItStood()
{
    // With the answers, a constant question's fourth wait shows its answer.
    ScriptedPlatform platform(std::vector<float>{0.1f, 0.5f, 0.7f, 0.9f, 0.3f, 0.6f});
    Form1 form(platform);
    form.answersBox().setValue(1);
    form.countBox().setText("2");
    FormHooks hooks(form);
    QStringList atWaits;
    QStringList atHeldChanges;
    hooks.onWait = [&](int) {
        atWaits << panelNow(form);
        if (atWaits.size() == 5) {
            platform.queueAfter(100, [&] { form.stepBack(); });
            platform.queueAfter(200, [&] { form.stepDrill(); });
        }
    };
    hooks.onHeldChanged = [&] { atHeldChanges << panelNow(form); };
    form.startButton().click();
    QCOMPARE(atHeldChanges.size(), 2);
    QCOMPARE(atHeldChanges[0], atWaits[3]);
    QCOMPARE(atHeldChanges[1], atWaits[4]);
    QVERIFY(atWaits[3] != atWaits[4]);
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
        void heldChanged() override { ++count; }
    } counter(heard);
    form.addObserver(counter);
    form.toggleHold();
    form.stepDrill();
    form.stepBack();
    QVERIFY(!form.held());
    QVERIFY(!form.lookingBack());
    QCOMPARE(heard, 0);
    // Nor is a step kept for the next drill: its first wait lasts.
    form.countBox().setText("1");
    FormHooks hooks(form);
    QList<int> starts;
    hooks.onWait = [&](int) { starts.push_back(int(platform.tickCount())); };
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
    const QStringList twoQuestions{"--count", "2", "--answers=1", "--draws", "0.1,0.5,0.5,0.9,0.9,0.5", "0"};
    QTest::newRow("back shows the question before with its answer, a step returns")
        << QStringList{"--at", "5:back", "--at", "5:step"} + twoQuestions
        << TraceChecks{{"events", "ready b p b p b p p b p back returned b p b p p done"},
                       {"back 1 Label9.caption", "第１問"},
                       {"back 1 Label2(0).caption", "ｙ = ５χ"},
                       {"back 1 Label4(0).caption", "     ５"},
                       {"returned 1 Label9.caption", "第２問"},
                       {"returned 1 Label4(0).caption", ""}};
    QTest::newRow("looking back with nothing scripted to return") << QStringList{"--at", "5:back"}
            + twoQuestions << TraceChecks{{"exit", "3"}, {"events", "ready b p b p b p p b p back"}};
}

void RemoteTest::aDrillRunsOnFromALookBackAsWithout()
{
    // Each of the drill's waits, as the trace prints it, whatever looked back in between.
    const auto waits = [](const QStringList& presses) {
        const Trace trace = runTrace(presses + QStringList{"--count", "3", "--answers=1", "--seed", "34", "8"});
        QList<QJsonObject> kept;
        for (const QJsonObject& event : trace.events) {
            const QString name = event[u"event"].toString();
            if (name != u"back" && name != u"returned")
                kept << event;
        }
        return kept;
    };
    const QList<QJsonObject> without = waits({});
    QVERIFY(without.size() > 10);
    QCOMPARE(waits({"--at", "6:back", "--at", "6:pause", "--at", "9:back", "--at", "9:step"}), without);
}

void RemoteTest::tracedPresses()
{
    QFETCH(QStringList, arguments);
    QFETCH(TraceChecks, checks);
    verifyTrace(arguments, checks);
}

QTEST_GUILESS_MAIN(RemoteTest)
#include "test_remote.moc"
