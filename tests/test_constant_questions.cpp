// Constant questions, as golden drill-trace cases.

#include "trace_harness.h"

#include <QTest>

// Checks the constant questions by replaying drills with fixed random draws and comparing chosen
// captions, label positions, visibility and event order with literal values. The data slot builds
// a table whose rows pair a command line with the checks its run must meet, and the test slot
// hands each row on to verifyTrace. Scripted draws make a question repeatable, so a row can name
// the exact formula and answer expected at a given pause. Further rows change a box, the mode or
// the running drill at a chosen wait, or run several questions, to pin down which state carries
// over.
class ConstantQuestionsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with golden() through the _data suffix and does not run it as a test
    // of its own. Renaming one without the other leaves golden() without its rows.
    void golden_data();
    void golden();
};

// Pauses are numbered through the whole run, not per question or per drill. A question here takes
// four, three for the countdown and one for the answer, so the second question begins at pause 5
// and the third at pause 9. A nested drill's pauses count in the same sequence and push the outer
// question's later ones back.
void ConstantQuestionsTest::golden_data()
{
    // QFETCH finds a column by this text, so the names and types here have to agree with the
    // variables fetched in golden().
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TraceChecks>("checks");

    // Draws: kind (< 0.7 whole), then magnitude and sign (< 0.4 negative), or for a unit
    // fraction sign then denominator Int(r·8 + 2). The inverse question draws magnitude, sign.
    const QStringList one = {"--count", "1", "--answers", "--draws"};

    // Magnitude is Int(r·9 + 1), so 0.0 gives the lowest, 1, and 0.5 is not below 0.4, so the sign
    // stays positive. The formula leaves the 1 out before χ while the answer writes it. In the
    // events each of the three countdown pauses has a b before it; the answer's pause has none.
    QTest::newRow("whole 1") << (one + QStringList{"0.1,0.0,0.5", "0"})
                             << TraceChecks{{"pause 1 Label2(0).caption", "ｙ =χ"},
                                            {"pause 1 Label2(1).visible", "false"},
                                            {"pause 1 Label2(2).visible", "false"},
                                            {"pause 1 Label4(0).caption", ""},
                                            {"pause 1 Label4(1).visible", "false"},
                                            {"pause 1 Label3.caption", "比例定数は ・"},
                                            {"pause 2 Label3.caption", "比例定数は ・・ "},
                                            {"pause 3 Label3.caption", "比例定数は ・・・"},
                                            {"pause 3 Label4(0).caption", ""},
                                            {"pause 4 Label4(0).caption", "     １"},
                                            {"events", "ready b p b p b p p done"}};
    // Only the sign draw differs from the row above: 0.3 is below 0.4. The minus takes the place
    // of one of the answer's five leading blanks.
    QTest::newRow("whole -1") << (one + QStringList{"0.1,0.0,0.3", "0"})
                              << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -χ"},
                                             {"pause 4 Label4(0).caption", "    -１"}};
    // 0.25·9 + 1 = 3.25, cut to 3; a sign draw of 0.9 keeps it positive.
    QTest::newRow("whole 3") << (one + QStringList{"0.1,0.25,0.9", "0"})
                             << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = ３χ"},
                                            {"pause 4 Label4(0).caption", "     ３"}};
    // Each draw sits just under a limit: 0.69 still picks a whole constant, 0.39 is still
    // negative, and 0.99·9 + 1 = 9.91 is cut to 9, the largest magnitude.
    QTest::newRow("whole -9") << (one + QStringList{"0.69,0.99,0.39", "0"})
                              << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -９χ"},
                                             {"pause 4 Label4(0).caption", "    -９"}};
    // The negative answer's numerator and denominator move with its bar, which the "-"
    // (narrower than the two blanks of the positive answer) puts further left.
    QTest::newRow("unit fraction -1/5") << (one + QStringList{"0.7,0.2,0.4", "0"})
                                        << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -－χ"},
                                                       {"pause 1 Label2(1).caption", "1"},
                                                       {"pause 1 Label2(1).left", "360"},
                                                       {"pause 1 Label2(1).visible", "true"},
                                                       {"pause 1 Label2(2).caption", "５"},
                                                       {"pause 1 Label2(2).left", "402"},
                                                       {"pause 1 Label2(2).top", "96"},
                                                       {"pause 1 Label4(0).caption", ""},
                                                       {"pause 1 Label4(1).caption", ""},
                                                       {"pause 1 Label4(1).visible", "true"},
                                                       {"pause 1 Label4(1).left", "783"},
                                                       {"pause 1 Label4(2).left", "826"},
                                                       {"pause 4 Label4(0).caption", "   -－"},
                                                       {"pause 4 Label4(1).caption", "1"},
                                                       {"pause 4 Label4(1).left", "765"},
                                                       {"pause 4 Label4(2).caption", "５"},
                                                       {"pause 4 Label4(2).left", "808"},
                                                       {"pause 4 Label4(2).top", "280"}};
    // A sign draw of exactly 0.4 is not below the limit, so the fraction is positive, and 0.99·8 +
    // 2 = 9.92 is cut to 9. Without the minus the question's 1 and ９ stand 34 further left than in
    // the row above (326 against 360), while the answer's stand 18 further right (783 against
    // 765).
    QTest::newRow("unit fraction 1/9") << (one + QStringList{"0.95,0.4,0.99", "0"})
                                       << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = －χ"},
                                                      {"pause 1 Label2(1).left", "326"},
                                                      {"pause 1 Label2(2).left", "368"},
                                                      {"pause 1 Label2(2).caption", "９"},
                                                      {"pause 4 Label4(0).caption", "     －"},
                                                      {"pause 4 Label4(1).left", "783"},
                                                      {"pause 4 Label4(2).left", "826"},
                                                      {"pause 4 Label4(1).caption", "1"},
                                                      {"pause 4 Label4(2).caption", "９"}};
    // Mode 3 draws no kind, so two draws suffice: 0.7·9 + 1 = 7.3 gives 7, and 0.1 makes it
    // negative. The χ below the bar stands at top 81, where a digit denominator stands at 96. The
    // answer is a whole number, so its fraction labels stay hidden.
    QTest::newRow("inverse -7") << (one + QStringList{"0.7,0.1", "3"})
                                << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -－"},
                                               {"pause 1 Label2(1).caption", "７"},
                                               {"pause 1 Label2(1).left", "353"},
                                               {"pause 1 Label2(2).caption", "χ"},
                                               {"pause 1 Label2(2).left", "388"},
                                               {"pause 1 Label2(2).top", "81"},
                                               {"pause 1 Label4(1).visible", "false"},
                                               {"pause 2 Label3.caption", "比例定数は ・・"},
                                               {"pause 4 Label4(0).caption", "    -７"}};
    // 0.15·9 + 1 = 2.35 gives 2, and 0.4 is again just too high for a minus. Both parts of the
    // fraction move left by the same 34 as in the direct question: 353 to 319 and 388 to 354.
    QTest::newRow("inverse 2") << (one + QStringList{"0.15,0.4", "3"})
                               << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = －"},
                                              {"pause 1 Label2(1).caption", "２"},
                                              {"pause 1 Label2(1).left", "319"},
                                              {"pause 1 Label2(2).left", "354"},
                                              {"pause 4 Label4(0).caption", "     ２"}};

    // Start in the inverse question's second wait runs a unit-fraction question of
    // mode 0, which leaves Coefficient 0. The inverse answer step then has no case to
    // write: the answer line keeps the nested drill's "     －" with 1 over ６.
    QTest::newRow("inverse answer after a nested unit fraction")
        << (one + QStringList{"0.5,0.5,  0.8,0.5,0.5", "--at", "2:mode=0", "--at", "2:start", "3"})
        << TraceChecks{{"pause 2 Label2(1).caption", "５"},
                       {"pause 6 Label4(0).caption", "     －"},
                       {"pause 7 Label3.caption", "比例定数は ・・・"},
                       {"pause 8 Label4(0).caption", "     －"},
                       {"pause 8 Label4(1).caption", "1"},
                       {"pause 8 Label4(2).caption", "６"},
                       {"events", "ready b p b p b p b p b p p b p p done"}};

    // A whole question after a unit fraction hides the fraction labels again.
    QTest::newRow("whole after unit fraction")
        << QStringList{"--count", "2", "--draws", "0.8,0.5,0.5,0.1,0.5,0.5", "0"}
        << TraceChecks{{"pause 4 Label4(1).visible", "true"},
                       {"pause 4 Label4(1).caption", ""},
                       {"pause 5 Label2(1).visible", "false"},
                       {"pause 5 Label4(1).visible", "false"},
                       {"pause 5 Label4(2).visible", "false"}};

    // Answers off: no answer, still four pauses; ticked during the countdown: shown.
    QTest::newRow("answers off") << QStringList{"--count", "1", "--draws", "0.1,0.25,0.9", "0"}
                                 << TraceChecks{{"events", "ready b p b p b p p done"},
                                                {"pause 4 Label4(0).caption", ""}};
    // The third wait is the last one before the answer step, so a tick made there still counts:
    // the box is read after the countdown, not when the question starts.
    QTest::newRow("answers ticked in the countdown")
        << QStringList{"--count", "1", "--draws", "0.1,0.25,0.9", "--at", "3:answers=1", "0"}
        << TraceChecks{{"pause 4 Label4(0).caption", "     ３"}};
    // The opposite change: the drill starts with answers on, but clearing the box at the second
    // wait leaves the answer line empty.
    QTest::newRow("answers cleared in the countdown")
        << QStringList{"--count", "1", "--answers", "--draws", "0.1,0.25,0.9", "--at", "2:answers=0", "0"}
        << TraceChecks{{"pause 4 Label4(0).caption", ""}};
    // Muting removes the b events alone; the four pauses remain, so the drill keeps its rhythm.
    QTest::newRow("muted") << QStringList{"--count", "1", "--mute", "--draws", "0.1,0.25,0.9", "0"}
                           << TraceChecks{{"events", "ready p p p p done"}};
    // The first cue has already been passed over when the box is cleared at wait 1, so b comes
    // back for the second and third only. Mute is therefore read at each cue, not once per drill.
    QTest::newRow("unmuted in the countdown")
        << QStringList{"--count", "1", "--mute", "--draws", "0.1,0.25,0.9", "--at", "1:mute=0", "0"}
        << TraceChecks{{"events", "ready p b p b p p done"}};

    // Mixed: after an inverse turn the direct unit fraction's denominator stays at 81.
    QTest::newRow("mixed keeps the inverse top")
        << QStringList{"--count", "3", "--draws", "0.2,0.8,0.5,0.3,  0.6,0.1,0.5,  0.4,0.9,0.5,0.3", "6"}
        << TraceChecks{{"pause 1 Label2(2).top", "96"},
                       {"pause 1 Label2(2).caption", "４"},
                       {"pause 5 Label2(2).top", "81"},
                       {"pause 5 Label2(2).caption", "χ"},
                       {"pause 9 Label2(0).caption", "ｙ = －χ"},
                       {"pause 9 Label2(2).top", "81"},
                       {"pause 9 Label2(2).left", "368"}};
    // The two trailing modes start two drills that share one list of draws. The first asks an
    // inverse question and leaves the top at 81; pause 5 opens the second, whose fraction 1/4
    // (0.3·8 + 2 = 4.4) is back at 96, so it is a new start, not a new question, that restores it.
    QTest::newRow("next start resets the top")
        << QStringList{"--count", "1", "--draws", "0.6,0.1,0.5,  0.2,0.8,0.5,0.3", "6", "6"}
        << TraceChecks{{"pause 1 Label2(2).top", "81"}, {"pause 5 Label2(2).top", "96"}};
}

// Runs once for each row, and a failure is reported under that row's name.
void ConstantQuestionsTest::golden()
{
    QFETCH(QStringList, arguments);
    QFETCH(TraceChecks, checks);
    verifyTrace(arguments, checks);
}

// The guiless main creates a QCoreApplication, so the test needs no display. The .moc include
// below it is required because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_GUILESS_MAIN(ConstantQuestionsTest)
#include "test_constant_questions.moc"
