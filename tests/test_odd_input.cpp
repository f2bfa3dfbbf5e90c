// Odd input and abrupt ends: Quit and closing the window at the deepest nesting, huge
// counts, paces beyond the 32-bit range, and texts of a million characters.

#include "engine/form1.h"
#include "form_hooks.h"
#include "tools/scripted_platform.h"
#include "trace_harness.h"

#include <QTest>

namespace {

// drill-trace arguments that nest drills down to the bound: one question each, Start
// pressed in the first wait of every drill, the last press at the bound, where it
// does nothing. Pause MaxDrillDepth is the first of the deepest drill.
QStringList nestedToTheBound()
{
    // --draws stays last here because the joined list is appended as its value before the --at
    // pairs follow.
    QStringList arguments = {"--count", "1", "--answers", "--draws"};
    QStringList draws;
    // The loop runs from 0 to MaxDrillDepth inclusive, so it supplies one triple more than the
    // drills that start: the press in wait MaxDrillDepth nests nothing.
    for (int drill = 0; drill <= Form1::MaxDrillDepth; ++drill)
        draws << "0.1" << "0.5" << "0.5"; // a whole constant 5
    arguments << draws.join(u',');
    // Pauses are numbered across all drills. Pause 1 belongs to the outermost drill, its press
    // starts the drill that makes pause 2, and so on down.
    for (int wait = 1; wait <= Form1::MaxDrillDepth; ++wait)
        arguments << "--at" << QStringLiteral("%1:start").arg(wait);
    return arguments;
}

// Joined by single spaces with none at the ends: "b p" twice gives "b p b p".
QString repeated(const QString& events, int times)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all << events;
    return all.join(u' ');
}

} // namespace

// Qt Test runs each test once for every row of the _data slot that shares its name. The first
// three tests check a trace through verifyTrace; the last drives Form1 directly and records its
// waits.
class OddInputTest : public QObject {
    Q_OBJECT

private slots:
    void endAtTheDeepestNesting_data();
    void endAtTheDeepestNesting();
    void hugeCountRunsUntilQuit_data();
    void hugeCountRunsUntilQuit();
    void paceBeyondTheRangeIsClamped_data();
    void paceBeyondTheRangeIsClamped();
    void millionCharacterTexts_data();
    void millionCharacterTexts();
};

void OddInputTest::endAtTheDeepestNesting_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("wait");
    QTest::addColumn<QString>("events");
    QTest::addColumn<TraceChecks>("checks");

    const int deepest = Form1::MaxDrillDepth;
    // Each drill above the deepest has reached only its first pause when the next one starts, so
    // it adds just one "b p" to the events.
    const QString down = "ready " + repeated("b p", deepest - 1);
    for (const QString action : {"quit", "close"}) {
        const auto row = [&](const char* name, int wait, const QString& events, const TraceChecks& checks) {
            // Quit and close share one expectation: the events stop at the chosen pause, followed
            // by a single "quit".
            QTest::addRow("%s, %s", qPrintable(action), name) << action << wait << events + " quit" << checks;
        };
        row("first pause of the deepest question", deepest, down + " b p",
            {{QStringLiteral("pause %1 Label3.caption").arg(deepest), "比例定数は ・"}});
        row("second pause", deepest + 1, down + " b p b p",
            {{QStringLiteral("pause %1 Label3.caption").arg(deepest + 1), "比例定数は ・・ "}});
        row("third pause", deepest + 2, down + " b p b p b p",
            {{QStringLiteral("pause %1 Label4(0).caption").arg(deepest + 2), ""}});
        row("pause after the answer", deepest + 3, down + " b p b p b p p",
            {{QStringLiteral("pause %1 Label4(0).caption").arg(deepest + 3), "     ５"}});
        // The deepest drill's four pauses are deepest to deepest + 3. The next one is therefore
        // the second pause of the drill above, which resumes its own question, so the caption has
        // two dots as in the deepest drill's second pause.
        row("back one level, in the interrupted question", deepest + 4, down + " b p b p b p p b p",
            {{QStringLiteral("pause %1 Label3.caption").arg(deepest + 4), "比例定数は ・・ "}});
    }
}

void OddInputTest::endAtTheDeepestNesting()
{
    QFETCH(QString, action);
    QFETCH(int, wait);
    QFETCH(QString, events);
    QFETCH(TraceChecks, checks);
    // The program ends in that wait with status 0: no step, drill or output after it.
    verifyTrace(nestedToTheBound() + QStringList{"--at", QStringLiteral("%1:%2").arg(wait).arg(action), "0"},
                checks + TraceChecks{{"events", events}});
}

// Each count is far beyond the largest finite double, about 1.8e308, so only the scripted quit
// ends these drills.
void OddInputTest::hugeCountRunsUntilQuit_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("one and 400 zeros") << (u'1' + QString(400, u'0'));
    QTest::newRow("full-width, one and 400 zeros") << (u'１' + QString(400, u'０'));
    QTest::newRow("400 nines and a fraction") << (QString(400, u'9') + ".5");
}

void OddInputTest::hugeCountRunsUntilQuit()
{
    QFETCH(QString, count);
    // Ten questions at three draws each. The triples contain no spaces, so the replacement touches
    // only the joints between them.
    const QString draws = repeated("0.1,0.5,0.5", 10).replace(u' ', u',');
    // Ten questions of four pauses make 40, so the quit falls in the last pause of question 10.
    // That question's first pause is 9 × 4 + 1 = 37, where its number must show.
    verifyTrace({"--count", count, "--draws", draws, "--at", "40:quit", "0"},
                {{"events", "ready " + repeated("b p b p b p p", 10) + " quit"},
                 {"pause 37 Label9.caption", "第１０問"}});
}

// The expected lengths are the limits of a 32-bit signed int. The pace is in seconds, so
// 99999999999 would need 99999999999000 ms.
void OddInputTest::paceBeyondTheRangeIsClamped_data()
{
    QTest::addColumn<QString>("pace");
    QTest::addColumn<QString>("ms");
    QTest::newRow("above") << "99999999999" << "2147483647";
    QTest::newRow("one and 400 zeros") << (u'1' + QString(400, u'0')) << "2147483647";
    QTest::newRow("below") << "-99999999999" << "-2147483648";
    QTest::newRow("400 nines below") << (u'-' + QString(400, u'9')) << "-2147483648";
}

void OddInputTest::paceBeyondTheRangeIsClamped()
{
    QFETCH(QString, pace);
    QFETCH(QString, ms);
    // Each wait waits the clamped length (or not at all), and the drill runs through.
    verifyTrace({"--pace", pace, "--count", "1", "--draws", "0.1,0.5,0.5", "0"},
                {{"events", "ready b p b p b p p done"},
                 {"pause 1 ms", ms},
                 {"pause 4 ms", ms},
                 {"done 1 QuestionNo", "2"}});
}

// Every text is exactly a million characters: the fill is shortened by the length of its prefix.
// The leading number alone decides the result, so "0.5" followed by x's gives 500 ms, and a
// full-width 1 followed by full-width points gives one turn.
void OddInputTest::millionCharacterTexts_data()
{
    QTest::addColumn<QString>("pace");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("turns");
    const int million = 1000000;
    QTest::newRow("digits in the pace, text after the count")
        << ("0.2" + QString(million - 3, u'0')) << (u'3' + QString(million - 1, u'問')) << 200 << 3;
    QTest::newRow("text after the pace, digits in the count")
        << ("0.5" + QString(million - 3, u'x')) << ("2." + QString(million - 2, u'0')) << 500 << 2;
    QTest::newRow("full-width digits in both")
        << ("０．７" + QString(million - 3, u'０')) << (u'１' + QString(million - 1, u'．')) << 700 << 1;
}

void OddInputTest::millionCharacterTexts()
{
    QFETCH(QString, pace);
    QFETCH(QString, count);
    QFETCH(int, ms);
    QFETCH(int, turns);
    ScriptedPlatform platform(std::vector<float>(30, 0.1f));
    Form1 form(platform);
    std::vector<int> waits;
    FormHooks hooks(form);
    // Set before the click, because the whole drill runs inside click() and the waits are compared
    // as soon as it returns.
    hooks.onWait = [&](int length) { waits.push_back(length); };
    form.paceBox().setText(pace.toStdString());
    form.countBox().setText(count.toStdString());
    form.startButton().click();
    // Checks the number and length of the waits together: 3 turns at pace 0.2 must give twelve
    // entries of 200.
    QCOMPARE(waits, std::vector<int>(4 * turns, ms));
}

QTEST_GUILESS_MAIN(OddInputTest)
#include "test_odd_input.moc"
