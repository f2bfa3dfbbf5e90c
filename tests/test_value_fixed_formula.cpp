// Value questions over a fixed formula (ｙの値f), as golden drill-trace cases.

#include "trace_harness.h"

#include <QTest>

// Each row scripts the random draws of a short drill, and the trace of that drill is compared with
// captions, positions and visibility worked out by hand from the same draws. The data slot fills
// the table, and the test slot takes one row at a time and hands it to verifyTrace, so the table
// is the only thing the two share. Rows that depend on an earlier x hold both questions, or both
// drills, in one argument list. The draws are consumed strictly in order, so a change in how many
// a turn takes shifts the meaning of those after it.
class ValueFixedFormulaTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the test by name: the test's name plus _data. Renaming one
    // without the other leaves the test without its rows.
    void golden_data();
    // Runs once for each row of the table, so a failure is reported under the row's own name.
    void golden();
};

// Fills the table in three groups: which x may be drawn, how constants and answers are written,
// and what one drill leaves behind for the next or for the one it interrupted. In the rows without
// a nested drill a question takes four pauses, so question n starts at pause 4n - 3 and shows its
// answer at pause 4n: the third question begins at pause 9 and is answered at pause 12.
void ValueFixedFormulaTest::golden_data()
{
    // The command line of drill-trace, with the modes to run last. The shared list below ends in
    // --draws, so a row that adds to it must give the draw list first; anything else in that place
    // would be taken for the draws.
    QTest::addColumn<QStringList>("arguments");
    // Pairs of a trace key and its expected value. A row names only the values that matter to it;
    // a property it leaves out is not compared.
    QTest::addColumn<TraceChecks>("checks");

    // Direct (mode 9), first turn only: kind (< 0.7 whole), then magnitude Int(r·6 + 1) and
    // sign (< 0.4 negative), or for a unit fraction sign then denominator Int(r·4 + 2).
    // Inverse (mode 10), first turn only: row Int(r·7), sign. Every turn: x, re-drawn while
    // it equals the last |x| (direct Int(r·7), inverse column Int(r·6 + 1)), then its sign.
    const QStringList one = {"--answers", "--count", "1", "--draws"};

    // The remembered x is 0 at start-up, so a first draw of 0 counts as a repeat. Here 0.5 gives
    // the constant Int(0.5·6 + 1) = 4, then 0.05 gives x = Int(0.35) = 0 and is refused, 0.5 gives
    // 3 and the last 0.5 makes it positive: 4·3 = 12. The dots after the question grow by one a
    // pause, and the answer stays empty until the fourth.
    QTest::newRow("first x after start-up is not 0")
        << (one + QStringList{"0.1,0.5,0.5, 0.05,0.5,0.5", "9"})
        << TraceChecks{{"events", "ready b p b p b p p done"},
                       {"pause 1 Label9.caption", "第１問"},
                       {"pause 1 Label2(0).caption", "ｙ = ４χ"},
                       {"pause 1 Label2(1).visible", "false"},
                       {"pause 1 Label2(2).visible", "false"},
                       {"pause 1 Label8.caption", "について"},
                       {"pause 1 Label3.caption", "χ = ３ のとき ・"},
                       {"pause 2 Label3.caption", "χ = ３ のとき ・・"},
                       {"pause 3 Label3.caption", "χ = ３ のとき ・・・"},
                       {"pause 3 Label4(0).caption", ""},
                       {"pause 4 Label4(0).caption", " ｙ = １２"},
                       {"pause 4 Label4(1).visible", "false"},
                       {"done 1 QuestionNo", "2"}};

    // The repeat is judged without the sign: after x = -3, two draws of 0.5 both give 3 and are
    // refused, and 0.2 gives Int(1.4) = 1. A refused x takes no sign draw, so the second turn uses
    // four draws: three for x and one for its sign. The second question draws no constant and
    // keeps 3.
    QTest::newRow("no |x| twice, direct")
        << QStringList{"--answers", "--count", "2", "--draws", "0.1,0.35,0.5, 0.5,0.1, 0.5,0.5,0.2,0.5", "9"}
        << TraceChecks{{"events", "ready b p b p b p p b p b p b p p done"},
                       {"pause 1 Label2(0).caption", "ｙ = ３χ"},
                       {"pause 1 Label3.caption", "χ = -３ のとき ・"},
                       {"pause 4 Label4(0).caption", " ｙ = -９"},
                       {"pause 5 Label9.caption", "第２問"},
                       {"pause 5 Label2(0).caption", "ｙ = ３χ"},
                       {"pause 5 Label3.caption", "χ = １ のとき ・"},
                       {"pause 5 Label4(0).caption", ""},
                       {"pause 8 Label4(0).caption", " ｙ = ３"}};
    // Row 0 has the constant 2. The draw 0.4 picks column Int(3.4) = 3 and x = -3, so the answer
    // is -2/3; in the second turn 0.4 is refused and 0.9 picks column 6, x = 6, where 2/6 is shown
    // in lowest terms as 1/3. The minus sign moves both parts of the answer's fraction 34 to the
    // right: 843 and 890 become 877 and 924. The first answer's fraction must be hidden again by
    // pause 5.
    QTest::newRow("no |x| twice, inverse")
        << QStringList{"--answers", "--count", "2", "--draws", "0.05,0.5, 0.4,0.1, 0.4,0.9,0.5", "10"}
        << TraceChecks{{"events", "ready b p b p b p p b p b p b p p done"},
                       {"pause 1 Label2(0).caption", "ｙ = －"},
                       {"pause 1 Label2(1).caption", "２"},
                       {"pause 1 Label2(1).left", "319"},
                       {"pause 1 Label2(1).visible", "true"},
                       {"pause 1 Label2(2).caption", "χ"},
                       {"pause 1 Label2(2).left", "354"},
                       {"pause 1 Label2(2).top", "81"},
                       {"pause 1 Label2(2).visible", "true"},
                       {"pause 1 Label3.caption", "χ = -３ のとき ・"},
                       {"pause 4 Label4(0).caption", " ｙ = -－"},
                       {"pause 4 Label4(1).caption", "２"},
                       {"pause 4 Label4(1).left", "877"},
                       {"pause 4 Label4(1).visible", "true"},
                       {"pause 4 Label4(2).caption", "３"},
                       {"pause 4 Label4(2).left", "924"},
                       {"pause 4 Label4(2).top", "280"},
                       {"pause 5 Label3.caption", "χ = ６ のとき ・"},
                       {"pause 5 Label4(1).visible", "false"},
                       {"pause 5 Label4(2).visible", "false"},
                       {"pause 8 Label4(0).caption", " ｙ = －"},
                       {"pause 8 Label4(1).caption", "１"},
                       {"pause 8 Label4(1).left", "843"},
                       {"pause 8 Label4(2).caption", "３"},
                       {"pause 8 Label4(2).left", "890"}};

    // A negative sign draw leaves 0 unsigned; the turn after 0 re-draws a 0.
    QTest::newRow("x = 0 drawn negative, whole constant")
        << QStringList{"--answers", "--count", "3", "--draws", "0.1,0.8,0.1, 0.2,0.5, 0.05,0.1, 0.05,0.65,0.5", "9"}
        << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -５χ"},
                       {"pause 4 Label4(0).caption", " ｙ = -５"},
                       {"pause 5 Label3.caption", "χ = ０ のとき ・"},
                       {"pause 8 Label4(0).caption", " ｙ = ０"},
                       {"pause 9 Label3.caption", "χ = ４ のとき ・"},
                       {"pause 12 Label4(0).caption", " ｙ = -２０"}};
    // For a unit fraction the sign is drawn before the denominator: 0.1 is negative, then 0.1
    // gives Int(2.4) = 2, hence -1/2. With x = 6 the answer is the whole number -3, so no fraction
    // parts appear. In the second turn the sign draw 0.1 is still used up although x is 0, and
    // neither x nor the answer gets a minus.
    QTest::newRow("x = 0 drawn negative, unit fraction")
        << QStringList{"--answers", "--count", "2", "--draws", "0.8,0.1,0.1, 0.95,0.5, 0.05,0.1", "9"}
        << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -－χ"},
                       {"pause 1 Label2(2).caption", "２"},
                       {"pause 4 Label4(0).caption", " ｙ = -３"},
                       {"pause 4 Label4(1).visible", "false"},
                       {"pause 5 Label3.caption", "χ = ０ のとき ・"},
                       {"pause 8 Label4(0).caption", " ｙ = ０"},
                       {"pause 8 Label4(1).visible", "false"}};

    // A magnitude of 1 is not written, and the blank before it goes too, so the caption has χ
    // right after the equals sign. The draw 0.05 gives Int(1.3) = 1 and 0.95 with 0.1 gives x =
    // -6.
    QTest::newRow("constant 1") << (one + QStringList{"0.1,0.05,0.5, 0.95,0.1", "9"})
                                << TraceChecks{{"pause 1 Label2(0).caption", "ｙ =χ"},
                                               {"pause 1 Label3.caption", "χ = -６ のとき ・"},
                                               {"pause 4 Label4(0).caption", " ｙ = -６"}};
    // With -1 only the minus is left before χ. The draws 0.35 and 0.1 give x = -2, and the two
    // minus signs cancel in the answer.
    QTest::newRow("constant -1") << (one + QStringList{"0.1,0.05,0.1, 0.35,0.1", "9"})
                                 << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -χ"},
                                                {"pause 1 Label3.caption", "χ = -２ のとき ・"},
                                                {"pause 4 Label4(0).caption", " ｙ = ２"}};

    // The draw 0.6 gives the denominator Int(4.4) = 4, and -1/4 times -2 is 2/4, shown as 1/2. The
    // numerator in the formula is an ASCII 1 while the one in the answer is full-width; the
    // comparison is of the exact text, so the two must not be made alike here. The answer's
    // numerator must stay hidden through pause 3.
    QTest::newRow("-1/4, x = -2") << (one + QStringList{"0.8,0.1,0.6, 0.35,0.1", "9"})
                                  << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -－χ"},
                                                 {"pause 1 Label2(1).caption", "1"},
                                                 {"pause 1 Label2(1).left", "360"},
                                                 {"pause 1 Label2(1).visible", "true"},
                                                 {"pause 1 Label2(2).caption", "４"},
                                                 {"pause 1 Label2(2).left", "402"},
                                                 {"pause 1 Label2(2).top", "96"},
                                                 {"pause 1 Label2(2).visible", "true"},
                                                 {"pause 1 Label3.caption", "χ = -２ のとき ・"},
                                                 {"pause 3 Label4(1).visible", "false"},
                                                 {"pause 4 Label4(0).caption", " ｙ = －"},
                                                 {"pause 4 Label4(1).caption", "１"},
                                                 {"pause 4 Label4(1).left", "843"},
                                                 {"pause 4 Label4(1).visible", "true"},
                                                 {"pause 4 Label4(2).caption", "２"},
                                                 {"pause 4 Label4(2).left", "890"},
                                                 {"pause 4 Label4(2).visible", "true"}};
    // The same constant with only the sign of x changed, so the answer turns into -1/2 and its
    // fraction moves from 843 and 890 to 877 and 924 to make room for the minus.
    QTest::newRow("-1/4, x = 2") << (one + QStringList{"0.8,0.1,0.6, 0.35,0.5", "9"})
                                 << TraceChecks{{"pause 1 Label3.caption", "χ = ２ のとき ・"},
                                                {"pause 4 Label4(0).caption", " ｙ = -－"},
                                                {"pause 4 Label4(1).caption", "１"},
                                                {"pause 4 Label4(1).left", "877"},
                                                {"pause 4 Label4(2).caption", "２"},
                                                {"pause 4 Label4(2).left", "924"}};
    // Both answers divide out: 6/3 = 2 and -3/3 = -1, so the fraction parts of the answer stay
    // hidden while those of the formula keep their denominator 3. Without a minus the formula's
    // fraction stands at 326 and 368, 34 to the left of where the row for -1/4 has it.
    QTest::newRow("1/3, x = 6 then -3")
        << QStringList{"--answers", "--count", "2", "--draws", "0.8,0.5,0.3, 0.95,0.5, 0.5,0.1", "9"}
        << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = －χ"},
                       {"pause 1 Label2(1).left", "326"},
                       {"pause 1 Label2(2).caption", "３"},
                       {"pause 1 Label2(2).left", "368"},
                       {"pause 4 Label4(0).caption", " ｙ = ２"},
                       {"pause 4 Label4(1).visible", "false"},
                       {"pause 4 Label4(2).visible", "false"},
                       {"pause 5 Label2(0).caption", "ｙ = －χ"},
                       {"pause 5 Label2(2).caption", "３"},
                       {"pause 5 Label3.caption", "χ = -３ のとき ・"},
                       {"pause 8 Label4(0).caption", " ｙ = -１"},
                       {"pause 8 Label4(1).visible", "false"},
                       {"pause 8 Label4(2).visible", "false"}};
    // A fraction answer followed by a whole one: 6/4 is reduced to 3/2, then 4/4 is 1. The parts
    // shown for the first answer must be gone when the second question starts and must not come
    // back beside its 1.
    QTest::newRow("1/4, x = 6 then 4")
        << QStringList{"--answers", "--count", "2", "--draws", "0.8,0.5,0.6, 0.95,0.5, 0.65,0.5", "9"}
        << TraceChecks{{"pause 4 Label4(0).caption", " ｙ = －"},
                       {"pause 4 Label4(1).caption", "３"},
                       {"pause 4 Label4(1).left", "843"},
                       {"pause 4 Label4(2).caption", "２"},
                       {"pause 4 Label4(2).left", "890"},
                       {"pause 5 Label4(0).caption", ""},
                       {"pause 5 Label4(1).visible", "false"},
                       {"pause 8 Label4(0).caption", " ｙ = １"},
                       {"pause 8 Label4(1).visible", "false"},
                       {"pause 8 Label4(2).visible", "false"}};

    // The draw 0.95 picks the last row, Int(6.65) = 6, whose constant is 12, and 0.1 makes it
    // negative. Column 3 gives x = -3 and the answer 4. In the inverse formula too the minus moves
    // the fraction by 34, from 319 and 354 to 353 and 388.
    QTest::newRow("row of 12 negative, x = -3") << (one + QStringList{"0.95,0.1, 0.4,0.1", "10"})
                                                << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -－"},
                                                               {"pause 1 Label2(1).caption", "１２"},
                                                               {"pause 1 Label2(1).left", "353"},
                                                               {"pause 1 Label2(2).caption", "χ"},
                                                               {"pause 1 Label2(2).left", "388"},
                                                               {"pause 1 Label3.caption", "χ = -３ のとき ・"},
                                                               {"pause 4 Label4(0).caption", " ｙ = ４"},
                                                               {"pause 4 Label4(1).visible", "false"},
                                                               {"pause 4 Label4(2).visible", "false"}};
    // Row Int(4.55) = 4 has the constant 9, and 0.75 picks column Int(5.5) = 5, which in this row
    // is x = 12: the column is a place in the row, not the value of x. The answer -9/12 is shown
    // as -3/4.
    QTest::newRow("stored 3.4") << (one + QStringList{"0.65,0.5, 0.75,0.1", "10"})
                                << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = －"},
                                               {"pause 1 Label2(1).caption", "９"},
                                               {"pause 1 Label3.caption", "χ = -１２ のとき ・"},
                                               {"pause 4 Label4(0).caption", " ｙ = -－"},
                                               {"pause 4 Label4(1).caption", "３"},
                                               {"pause 4 Label4(1).left", "877"},
                                               {"pause 4 Label4(2).caption", "４"},
                                               {"pause 4 Label4(2).left", "924"}};
    // Column 1 of the row of 12 gives x = -1, so the answer is the constant itself with a minus, a
    // whole number of two digits with no fraction beside it.
    QTest::newRow("stored 12") << (one + QStringList{"0.95,0.5, 0.1,0.1", "10"})
                               << TraceChecks{{"pause 1 Label2(1).caption", "１２"},
                                              {"pause 1 Label3.caption", "χ = -１ のとき ・"},
                                              {"pause 4 Label4(0).caption", " ｙ = -１２"},
                                              {"pause 4 Label4(1).visible", "false"}};

    // The same draws as the row before, without --answers. The fourth pause still takes place, so
    // the timing does not depend on the option, but the answer stays empty.
    QTest::newRow("answers off") << QStringList{"--count", "1", "--draws", "0.95,0.5, 0.1,0.1", "10"}
                                 << TraceChecks{{"events", "ready b p b p b p p done"},
                                                {"pause 4 Label4(0).caption", ""},
                                                {"pause 4 Label4(1).visible", "false"}};

    // The last x is remembered across drills and across the two modes.
    QTest::newRow("last x carried to the next drill")
        << (one + QStringList{"0.1,0.35,0.5, 0.5,0.5,  0.1,0.2,0.5, 0.5,0.8,0.5", "9", "9"})
        << TraceChecks{{"events", "ready b p b p b p p done b p b p b p p done"},
                       {"pause 4 Label4(0).caption", " ｙ = ９"},
                       {"pause 5 Label9.caption", "第１問"},
                       {"pause 5 Label2(0).caption", "ｙ = ２χ"},
                       {"pause 5 Label3.caption", "χ = ５ のとき ・"},
                       {"pause 8 Label4(0).caption", " ｙ = １０"}};
    // The direct drill ends on x = -2. In the inverse drill 0.25 picks column 2, whose x is 2, and
    // is refused; 0.6 gives 4, and 2/4 is shown as 1/2. The denominator's place must have moved to
    // the inverse formula's top of 81 from the 96 used by a direct one.
    QTest::newRow("last x carried from direct to inverse")
        << (one + QStringList{"0.1,0.35,0.5, 0.35,0.1,  0.05,0.5, 0.25,0.6,0.5", "9", "10"})
        << TraceChecks{{"pause 4 Label4(0).caption", " ｙ = -６"},
                       {"pause 5 Label2(0).caption", "ｙ = －"},
                       {"pause 5 Label2(2).top", "81"},
                       {"pause 5 Label3.caption", "χ = ４ のとき ・"},
                       {"pause 8 Label4(0).caption", " ｙ = －"},
                       {"pause 8 Label4(1).caption", "１"},
                       {"pause 8 Label4(2).caption", "２"}};
    // The inverse drill ends on x = 3, so in the direct drill 0.5 gives 3 and is refused, and 0.95
    // gives 6. The fraction parts of both the inverse formula and its answer 2/3 must be hidden
    // for the whole numbers that follow.
    QTest::newRow("last x carried from inverse to direct")
        << (one + QStringList{"0.05,0.5, 0.4,0.5,  0.1,0.35,0.5, 0.5,0.95,0.5", "10", "9"})
        << TraceChecks{{"pause 4 Label4(0).caption", " ｙ = －"},
                       {"pause 4 Label4(1).caption", "２"},
                       {"pause 5 Label2(0).caption", "ｙ = ３χ"},
                       {"pause 5 Label2(1).visible", "false"},
                       {"pause 5 Label3.caption", "χ = ６ のとき ・"},
                       {"pause 8 Label4(0).caption", " ｙ = １８"},
                       {"pause 8 Label4(1).visible", "false"}};

    // Start pressed in the second wait runs a one-question drill of the same mode; the
    // interrupted turn ends on its values, and its third turn keeps the nested formula.
    QTest::newRow("nested drill, direct")
        << QStringList{"--answers", "--count", "3", "--at", "2:count=1", "--at", "2:start", "--draws",
                       "0.1,0.35,0.5, 0.5,0.5,  0.1,0.2,0.1, 0.8,0.5,  0.8,0.2,0.1", "9"}
        << TraceChecks{{"events", "ready b p b p b p b p b p p b p p b p b p b p p done"},
                       {"pause 1 Label2(0).caption", "ｙ = ３χ"},
                       {"pause 3 Label9.caption", "第１問"},
                       {"pause 3 Label2(0).caption", "ｙ = -２χ"},
                       {"pause 3 Label3.caption", "χ = ５ のとき ・"},
                       {"pause 6 Label4(0).caption", " ｙ = -１０"},
                       {"pause 7 Label3.caption", "χ = ５ のとき ・・・・"},
                       {"pause 8 Label4(0).caption", " ｙ = -１０"},
                       {"pause 9 Label9.caption", "第３問"},
                       {"pause 9 Label2(0).caption", "ｙ = -２χ"},
                       {"pause 9 Label3.caption", "χ = -１ のとき ・"},
                       {"pause 12 Label4(0).caption", " ｙ = ２"},
                       {"done 1 QuestionNo", "4"}};
    // The third turn draws its x from the nested drill's row (a = 12), not its own (a = 2).
    QTest::newRow("nested drill, inverse")
        << QStringList{"--answers", "--count", "3", "--at", "2:count=1", "--at", "2:start", "--draws",
                       "0.05,0.5, 0.25,0.5,  0.95,0.1, 0.6,0.5,  0.6,0.9,0.1", "10"}
        << TraceChecks{{"events", "ready b p b p b p b p b p p b p p b p b p b p p done"},
                       {"pause 1 Label2(1).caption", "２"},
                       {"pause 1 Label3.caption", "χ = ２ のとき ・"},
                       {"pause 3 Label2(1).caption", "１２"},
                       {"pause 6 Label4(0).caption", " ｙ = -３"},
                       {"pause 8 Label4(0).caption", " ｙ = -３"},
                       {"pause 9 Label9.caption", "第３問"},
                       {"pause 9 Label2(0).caption", "ｙ = -－"},
                       {"pause 9 Label2(1).caption", "１２"},
                       {"pause 9 Label2(1).left", "353"},
                       {"pause 9 Label3.caption", "χ = -１２ のとき ・"},
                       {"pause 12 Label4(0).caption", " ｙ = １"},
                       {"done 1 QuestionNo", "4"}};
    // The first turn's whole constant, then in its first wait a unit-fraction constant
    // question of mode 0 (as for ｙの値R): no fraction was ever drawn, and the answer step
    // writes none over ０ but leaves the nested drill's 1 over ６.
    QTest::newRow("answer with no fraction drawn after a nested constant")
        << (one + QStringList{"0.1,0.5,0.5,0.5,0.5,  0.8,0.5,0.5", "--at", "1:mode=0", "--at", "1:start", "9"})
        << TraceChecks{{"pause 8 Label4(0).caption", "     －"},
                       {"pause 8 Label4(2).caption", "６"},
                       {"events", "ready b p b p b p b p p b p b p p done"}};
}

// Adds the exit check in front of the row's own checks, so that a row need not repeat it and a
// drill that ends early cannot pass on the captions it did show.
void ValueFixedFormulaTest::golden()
{
    // The names and types fetched here must match the columns declared in the data slot; Qt Test
    // looks them up by name at run time, so the compiler does not notice a mismatch.
    QFETCH(QStringList, arguments);
    QFETCH(TraceChecks, checks);
    // Every draw listed is the one the question takes; running out would exit with 3.
    verifyTrace(arguments, TraceChecks{{"exit", "0"}} + checks);
}

// The test compares text and creates no widget, so it runs with a core application and needs no
// display.
QTEST_GUILESS_MAIN(ValueFixedFormulaTest)
#include "test_value_fixed_formula.moc"
