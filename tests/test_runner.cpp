// Start, the drill loop and its pacing, driven through the scripted platform.

#include "engine/display/full_width.h"
#include "engine/form1.h"
#include "form_hooks.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"
#include "trace_harness.h"

#include <QJsonObject>
#include <QTest>

#include <functional>
#include <map>

namespace {

// The window on a scripted platform, with a record of every wait.
struct ScriptedForm {
    struct Wait {
        // The length asked for, in milliseconds, kept as given: it may be zero or negative.
        int ms;
        std::uint32_t tick;
        QString questionNumber;
    };

    explicit ScriptedForm(std::uint32_t startTick = 0)
        : platform(std::vector<float>(2000, 0.1f), startTick)
    {
        hooks.onWait = [this](int ms) {
            waits.push_back({ms, platform.tickCount(), qText(form.questionNumberLabel().caption())});
            if (const auto action = actions.find(int(waits.size())); action != actions.end())
                platform.queue(action->second);
        };
    }

    void start(int mode, const std::string& count)
    {
        form.modeButton(mode).select();
        form.countBox().setText(count);
        form.startButton().click();
    }

    QStringList questionNumbers() const
    {
        QStringList numbers;
        for (std::size_t i = 0; i < waits.size(); i += 4)
            numbers << waits[i].questionNumber;
        return numbers;
    }

    ScriptedPlatform platform;
    Form1 form{platform};
    FormHooks hooks{form};
    std::vector<Wait> waits;
    std::map<int, std::function<void()>> actions; // by the number of the wait that queues it
};

// Clears every mode button, as no user can: Start then finds none selected.
void clearModes(Form1& form)
{
    for (const DrillMode& mode : DrillModes)
        form.modeButton(mode.index).setChecked(false);
}

} // namespace

class RunnerTest : public QObject {
    Q_OBJECT

private slots:
    void startSetsUpTheMode_data();
    void startSetsUpTheMode();
    void startWithNoModeSelectedOnlyResets();
    void startTakesTheFirstSelectedInSearchOrder();
    void countDecidesTheTurns_data();
    void countDecidesTheTurns();
    void countIsReadOnceAtStart();
    void paceIsEachWaitsLength_data();
    void paceIsEachWaitsLength();
    void paceIsReadAtEveryWait();
    void zeroPaceStillHandlesEvents_data();
    void zeroPaceStillHandlesEvents();
    void waitsLastTheirLengthAcrossTheTickWrap_data();
    void waitsLastTheirLengthAcrossTheTickWrap();
    void quitAndCloseEndTheProgramInAWait_data();
    void quitAndCloseEndTheProgramInAWait();
    void nestedDrillWithEqualCounts();
    void repeatRunsTheDrillAgain_data();
    void repeatRunsTheDrillAgain();
};

void RunnerTest::startSetsUpTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("lineFontSize");
    QTest::addColumn<int>("questionDenominatorTop");
    QTest::addColumn<int>("answerDenominatorTop");
    QTest::addColumn<bool>("aboutShown");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("questionFractionShown");
    // Every mode of the catalogue, its panel set up as its family and proportion lay it out:
    // mode, font size of Label2(0), tops of Label2(2) and Label4(2), Label8, Label3, Label2(1..2).
    // The inverse proportion's fraction stands higher; a formula question shows its formula
    // in smaller type on one line, under the proportion's name where there is one.
    for (const DrillMode& m : DrillModes) {
        const bool inverse = m.group == ModeGroup::Inverse;
        const bool formula = [&] {
            switch (m.family) {
            case ModeFamily::Equation: return true;
            case ModeFamily::Constant:
            case ModeFamily::ValueNewFormula:
            case ModeFamily::ValueFixedFormula: return false;
            }
            return false;
        }();
        const QString prompt = !formula || m.group == ModeGroup::Mixed ? QStringLiteral("untouched")
            : inverse                                                  ? QStringLiteral("【反比例】")
                                                                       : QStringLiteral("【比例】");
        QTest::addRow("%s", modeButtonName(m.index).c_str())
            << m.index << (formula ? 60.0 : 72.0) << (inverse ? 81 : 96) << (formula && inverse ? 265 : 280) << !formula
            << prompt << !formula;
    }
}

void RunnerTest::startSetsUpTheMode()
{
    QFETCH(int, mode);
    QFETCH(double, lineFontSize);
    QFETCH(int, questionDenominatorTop);
    QFETCH(int, answerDenominatorTop);
    QFETCH(bool, aboutShown);
    QFETCH(QString, prompt);
    QFETCH(bool, questionFractionShown);

    ScriptedForm scripted;
    Form1& f = scripted.form;
    // A panel left in another state, which Start has to set up again.
    f.questionPart(0).setFontSize(50);
    f.questionPart(2).setTop(1);
    f.answerPart(2).setTop(2);
    f.aboutLabel().hide();
    f.aboutLabel().setCaption("x");
    f.promptLabel().setCaption("untouched");

    scripted.start(mode, "0"); // the set-up applies even when no turn runs
    QVERIFY(scripted.waits.empty());
    QCOMPARE(f.questionPart(0).fontSize(), lineFontSize);
    QCOMPARE(f.questionPart(2).top(), questionDenominatorTop);
    QCOMPARE(f.answerPart(2).top(), answerDenominatorTop);
    QCOMPARE(f.aboutLabel().visible(), aboutShown);
    QCOMPARE(qText(f.aboutLabel().caption()), aboutShown ? QStringLiteral("について") : QStringLiteral("x"));
    QCOMPARE(qText(f.promptLabel().caption()), prompt);
    QCOMPARE(f.questionPart(1).visible(), questionFractionShown);
    QCOMPARE(f.questionPart(2).visible(), questionFractionShown);
}

void RunnerTest::startWithNoModeSelectedOnlyResets()
{
    ScriptedForm scripted;
    Form1& f = scripted.form;
    clearModes(f);
    f.questionPart(0).setFontSize(60);
    f.questionPart(2).setTop(81);
    f.answerPart(2).setTop(265);
    f.aboutLabel().hide();
    const std::string questionNumber = f.questionNumberLabel().caption();
    f.startButton().click();
    QCOMPARE(f.questionPart(0).fontSize(), 72.0);
    QCOMPARE(f.questionPart(2).top(), 96);
    QCOMPARE(f.answerPart(2).top(), 280);
    QVERIFY(!f.aboutLabel().visible());
    QVERIFY(scripted.waits.empty());
    QCOMPARE(qText(f.questionNumberLabel().caption()), qText(questionNumber));
}

void RunnerTest::startTakesTheFirstSelectedInSearchOrder()
{
    ScriptedForm scripted;
    Form1& f = scripted.form;
    clearModes(f);
    // Option1(4) is tested before Option1(2), which is tested before Option1(9).
    for (const int mode : {9, 2, 4})
        f.modeButton(mode).setChecked(true);
    f.countBox().setText("0");
    f.startButton().click();
    QCOMPARE(qText(f.promptLabel().caption()), QStringLiteral("【反比例】"));
    f.modeButton(4).setChecked(false);
    f.startButton().click();
    QCOMPARE(f.questionPart(0).fontSize(), 72.0);
    QVERIFY(f.aboutLabel().visible());
}

void RunnerTest::countDecidesTheTurns_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("turns");
    QTest::newRow("start-up count") << "10" << 10;
    QTest::newRow("largest entry") << "100" << 100;
    QTest::newRow("fraction counts its whole part") << "2.9" << 2;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    // The form reads full-width digits as numbers, although the command line's --count refuses
    // them.
    QTest::newRow("full-width") << "１２" << 12;
}

void RunnerTest::countDecidesTheTurns()
{
    QFETCH(QString, count);
    QFETCH(int, turns);
    ScriptedForm scripted;
    scripted.start(0, count.toStdString());
    QCOMPARE(int(scripted.waits.size()), 4 * turns);
    QStringList expected;
    for (int n = 1; n <= turns; ++n)
        expected << qText("第" + ToFullWidth(n) + "問");
    QCOMPARE(scripted.questionNumbers(), expected);
    QCOMPARE(scripted.form.questionNo(), double(turns + 1));
}

void RunnerTest::countIsReadOnceAtStart()
{
    ScriptedForm scripted;
    scripted.actions[1] = [&] { scripted.form.countBox().setText("1"); };
    scripted.actions[2] = [&] { scripted.form.countBox().setText("9"); };
    scripted.start(0, "3");
    QCOMPARE(int(scripted.waits.size()), 12);
}

void RunnerTest::paceIsEachWaitsLength_data()
{
    QTest::addColumn<QString>("pace");
    QTest::addColumn<int>("ms");
    QTest::newRow("start-up pace") << "1" << 1000;
    QTest::newRow("fastest entry") << "0.2" << 200;
    QTest::newRow("slowest entry") << "10." << 10000;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-2" << -2000;
}

void RunnerTest::paceIsEachWaitsLength()
{
    QFETCH(QString, pace);
    QFETCH(int, ms);
    ScriptedForm scripted;
    scripted.form.paceBox().setText(pace.toStdString());
    scripted.start(0, "2");
    QCOMPARE(int(scripted.waits.size()), 8);
    for (std::size_t i = 0; i < scripted.waits.size(); ++i) {
        QCOMPARE(scripted.waits[i].ms, ms);
        // The virtual clock moves only while a wait waits, and exactly to its end.
        QCOMPARE(scripted.waits[i].tick, std::uint32_t(std::max(ms, 0) * i));
    }
    QCOMPARE(scripted.platform.tickCount(), std::uint32_t(std::max(ms, 0) * 8));
}

void RunnerTest::paceIsReadAtEveryWait()
{
    ScriptedForm scripted;
    scripted.actions[2] = [&] { scripted.form.paceBox().setText("0.5"); };
    scripted.start(0, "1");
    QCOMPARE(scripted.waits[1].ms, 1000); // the change comes inside pause 2
    QCOMPARE(scripted.waits[2].ms, 500);
    QCOMPARE(scripted.waits[3].ms, 500);
}

void RunnerTest::zeroPaceStillHandlesEvents_data()
{
    QTest::addColumn<QString>("pace");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TraceChecks>("checks");
    // These three draws make a question whose constant is 3, the answer looked for below.
    const QStringList wholeThree = {"--count", "1", "--draws", "0.1,0.25,0.9"};
    // A wait of 0 ms or less does not wait, but what is pending is handled there.
    for (const auto& [pace, ms] : {std::pair{"0", "0"}, {"-1", "-1000"}, {"0.0005", "0"}, {"x", "0"}}) {
        // Half a millisecond comes out as 0, and so does text that is no number. Answers are
        // ticked during pause 3, which begins with the answer still blank; that it is filled by
        // pause 4 shows the tick was handled without any waiting.
        QTest::addRow("answers ticked, pace %s", pace)
            << QString(pace) << (wholeThree + QStringList{"--at", "3:answers=1", "0"})
            << TraceChecks{{"pause 3 ms", ms},
                           {"pause 3 Label4(0).caption", ""},
                           {"pause 4 Label4(0).caption", "     ３"},
                           {"events", "ready b p b p b p p done"}};
    }
    // The first three draws go to the outer question and the next three to the nested one, whose
    // constant is 5. Pauses 2 to 5 are the nested drill's, so its answer shows in pause 5; the
    // last three belong to the interrupted question.
    QTest::newRow("start runs a nested drill at once")
        << "0"
        << QStringList{"--count", "1", "--answers", "--draws", "0.1,0.25,0.9,  0.1,0.5,0.5", "--at", "1:start", "0"}
        << TraceChecks{{"pause 1 Label4(0).caption", ""},
                       {"pause 2 Label2(0).caption", "ｙ = ５χ"},
                       {"pause 5 Label4(0).caption", "     ５"},
                       {"events", "ready b p b p b p b p p b p b p p done"}};
}

void RunnerTest::zeroPaceStillHandlesEvents()
{
    QFETCH(QString, pace);
    QFETCH(QStringList, arguments);
    QFETCH(TraceChecks, checks);
    // The last argument is the mode to drill.
    verifyTrace(QStringList{"--pace", pace} + arguments, checks);
}

void RunnerTest::waitsLastTheirLengthAcrossTheTickWrap_data()
{
    QTest::addColumn<quint32>("startTick");
    QTest::addColumn<int>("wrappingWait"); // the wait, from 0, in which the count wraps
    QTest::newRow("wraps inside the second pause") << quint32(0xFFFFFFFFu - 1500) << 1;
    QTest::newRow("first pause ends on the wrap") << quint32(0xFFFFFFFFu - 999) << 0;
    QTest::newRow("wraps on the first tick of the first pause") << quint32(0xFFFFFFFFu) << 0;
}

void RunnerTest::waitsLastTheirLengthAcrossTheTickWrap()
{
    QFETCH(quint32, startTick);
    QFETCH(int, wrappingWait);
    // Form1::Wait measures each wait with ticksSince on the 32-bit count that wraps.
    ScriptedForm scripted(startTick);
    scripted.start(0, "1");
    QCOMPARE(int(scripted.waits.size()), 4);
    for (std::size_t i = 0; i < scripted.waits.size(); ++i) {
        const std::uint32_t begin = scripted.waits[i].tick;
        const std::uint32_t end = i + 1 < scripted.waits.size() ? scripted.waits[i + 1].tick
                                                                : scripted.platform.tickCount();
        QCOMPARE(std::uint32_t(end - begin), 1000u);
        QCOMPARE(end < begin, int(i) == wrappingWait);
    }
}

void RunnerTest::quitAndCloseEndTheProgramInAWait_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("pace");
    for (const QString action : {"quit", "close"}) {
        QTest::addRow("%s", qPrintable(action)) << action << "1";
        // A drill that does not wait ends there too, however many questions it has left.
        QTest::addRow("%s, 0 ms pauses", qPrintable(action)) << action << "0";
    }
}

void RunnerTest::quitAndCloseEndTheProgramInAWait()
{
    QFETCH(QString, action);
    QFETCH(QString, pace);
    const QString draws = QStringLiteral("0.1,0.1,0.1,0.1,0.1,0.1");
    // Ended in the second wait: no answer step, no further cue or pause, no done.
    verifyTrace({"--pace", pace, "--answers", "--draws", draws, "--at", "2:" + action, "0"},
                {{"events", "ready b p b p quit"}});
    // Ended in the first wait of a second drill, and while idle nothing ran after the first.
    verifyTrace({"--pace", pace, "--count", "1", "--draws", draws, "--at", "5:" + action, "0", "3"},
                {{"events", "ready b p b p b p p done b p quit"}});
}

void RunnerTest::nestedDrillWithEqualCounts()
{
    // Start in wait 2 of the first question: the nested drill runs both of its questions,
    // then the first finishes its interrupted question and stops, QuestionNo past both bounds.
    const QString draws = QStringLiteral("0.1,0.1,0.1,0.5,0.5,0.5,0.1,0.8,0.8");
    // The events of one whole question, with its four pauses.
    const QString question = QStringLiteral(" b p b p b p p");
    // Pauses 1 and 2 are the outer drill's, 3 to 6 and 7 to 10 the nested questions, 11 and 12 the
    // outer one's again. The drills share QuestionNo: the nested one sets it back to 1 and leaves
    // it at 3, and the outer question's end makes it 4, past the bound of 2, so no second outer
    // question follows.
    verifyTrace({"--count", "2", "--answers", "--draws", draws, "--at", "2:start", "0"},
                {{"events", "ready b p b p" + question + question + " b p p done"},
                 {"pause 3 Label9.caption", "第１問"},
                 {"pause 10 Label9.caption", "第２問"},
                 {"pause 11 Label9.caption", "第２問"},
                 // The interrupted question goes on with the panel and constant that the nested
                 // drill left: its answer step shows the nested drill's last constant.
                 {"done 1 Label4(0).caption", "     ８"},
                 {"done 1 QuestionNo", "4"}});
}

void RunnerTest::repeatRunsTheDrillAgain_data()
{
    QTest::addColumn<QStringList>("drill");
    QTest::addColumn<int>("drillsRun");
    QTest::addColumn<int>("waitsRepeated"); // four a question
    // R pressed in a wait waits for that drill to end; the repeat runs it from its seed.
    QTest::newRow("value f") << QStringList{"--seed", "7", "--count", "3", "--at", "2:repeat", "9"} << 2 << 12;
    // The first drill's last x does not keep the repeat's first x from being drawn.
    QTest::newRow("value f, last x drawn first")
        << QStringList{"--seed", "0", "--count", "3", "--at", "1:repeat", "9"} << 2 << 12;
    QTest::newRow("mixed formula, twice")
        << QStringList{"--seed", "4294967295", "--count", "2", "--at", "1:repeat", "--at", "9:repeat", "7"} << 3 << 8;
    // A count typed during the first drill holds for the repeat, as the window's settings
    // stand: it asks the first drill's first two questions.
    QTest::newRow("constant, count changed")
        << QStringList{"--seed", "0", "--count", "3", "--at", "1:count=2", "--at", "1:repeat", "6"} << 2 << 8;
}

void RunnerTest::repeatRunsTheDrillAgain()
{
    QFETCH(QStringList, drill);
    QFETCH(int, drillsRun);
    QFETCH(int, waitsRepeated);
    const Trace trace = runTrace(QStringList{"--answers"} + drill);
    QCOMPARE(trace.exitCode, 0);
    // What each drill's panel shows at its waits, split at the done event that ends it: a
    // hidden label keeps what the drill before left in it, and shows none of it.
    const auto shown = [](QJsonObject panel) {
        for (auto label = panel.begin(); label != panel.end(); ++label) {
            if (!label->toObject()[u"visible"].toBool())
                *label = QJsonObject{{QStringLiteral("visible"), false}};
        }
        return panel;
    };
    std::vector<std::vector<QJsonObject>> panels(1);
    for (const QJsonObject& event : trace.events) {
        const QString name = event[u"event"].toString();
        if (name == u"pause")
            panels.back().push_back(shown(event[u"panel"].toObject()));
        else if (name == u"done")
            panels.emplace_back();
    }
    panels.pop_back();
    QCOMPARE(int(panels.size()), drillsRun);
    const std::vector<QJsonObject>& first = panels.front();
    for (std::size_t run = 1; run < panels.size(); ++run) {
        QCOMPARE(int(panels[run].size()), waitsRepeated);
        QVERIFY(std::equal(panels[run].begin(), panels[run].end(), first.begin()));
    }
}

// No widgets are used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(RunnerTest)
#include "test_runner.moc"
