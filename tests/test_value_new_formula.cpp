// Value questions with a new formula, as golden drill-trace cases.

#include "trace_harness.h"

#include <QTest>

// Runs a drill on fixed draws in place of random numbers and compares chosen label properties and
// the cue sequence with expected text. golden_data builds the cases and golden runs once for each,
// handing the case's arguments and checks to verifyTrace. The last argument picks the kind of
// question: 2 for direct proportion, 5 for inverse, 8 for a mix of both. Because the draws are
// consumed in order, a change in how many the drill takes, or in which order, shifts the meaning
// of all the later ones in a case.
class ValueNewFormulaTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with golden by the _data suffix and calls it first, so renaming one
    // without the other leaves golden with no rows to fetch.
    void golden_data();
    // Called once per row of the table, so a failure is reported under the row's name and the
    // other rows still run.
    void golden();
};

// A question has four pauses, and pause numbers run on through a trace: with a count of 2, pause 5
// is the second question's first. The answer is due at pause 4, so rows look there for Label4 and
// at pause 1 for the formula and prompt. The shared list ends in --draws, so whatever is appended
// to it must begin with the draw string. A mode 8 question takes one draw more, ahead of the rest,
// to choose its kind: in the mixed row 0.2 and 0.3 lead to direct questions and 0.6 to an inverse
// one.
void ValueNewFormulaTest::golden_data()
{
    // The command line for the drill, ending in the mode number. Options such as --at take a pause
    // number and an action, so 3:answers=1 ticks the answers during the third pause.
    QTest::addColumn<QStringList>("arguments");
    // Pairs of a trace key and its expected text. A key is either a pause with a control's
    // property, or "events" for the whole cue sequence; numbers and booleans are compared as text
    // too. A row names just the properties that its case is about.
    QTest::addColumn<TraceChecks>("checks");

    // Direct proportion draws: kind (< 0.7 whole), then magnitude Int(r·6 + 1) and sign
    // (< 0.4 negative), or for a unit fraction sign then denominator Int(r·4 + 2); then
    // x = Int(r·7) and its sign. Inverse: row Int(r·7), sign, column Int(r·6 + 1), x's sign.
    const QStringList one = {"--count", "1", "--answers", "--draws"};

    // 0.1 picks a whole constant, Int(0.1·6 + 1) = 1 its size and 0.5 its plus sign; Int(0.5·7) =
    // 3 and 0.9 give x = 3. A constant of 1 is left out of the formula, which leaves "ｙ =χ" with
    // no digit and no space. This row also fixes the rhythm for direct questions: one dot more at
    // each of the first three pauses, a b before each of them, and none before the fourth, where
    // the answer appears.
    QTest::newRow("whole 1, x = 3") << (one + QStringList{"0.1,0.1,0.5,0.5,0.9", "2"})
                                    << TraceChecks{{"pause 1 Label8.caption", "について"},
                                                   {"pause 1 Label8.visible", "true"},
                                                   {"pause 1 Label2(0).caption", "ｙ =χ"},
                                                   {"pause 1 Label2(1).visible", "false"},
                                                   {"pause 1 Label2(2).visible", "false"},
                                                   {"pause 1 Label3.caption", "χ = ３ のとき ・"},
                                                   {"pause 2 Label3.caption", "χ = ３ のとき ・・"},
                                                   {"pause 3 Label3.caption", "χ = ３ のとき ・・・"},
                                                   {"pause 3 Label4(0).caption", ""},
                                                   {"pause 4 Label4(0).caption", " ｙ = ３"},
                                                   {"pause 4 Label4(1).visible", "false"},
                                                   {"pause 4 Label4(2).visible", "false"},
                                                   {"events", "ready b p b p b p p done"}};
    // Int(0.55·6 + 1) = 4 made negative by 0.1, and Int(0.75·7) = 5 made negative by 0.2. Both
    // minus signs show in the formula and the prompt, and they cancel in the answer: -4 · -5 = 20,
    // with no plus sign written.
    QTest::newRow("whole -4, x = -5") << (one + QStringList{"0.2,0.55,0.1,0.75,0.2", "2"})
                                      << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -４χ"},
                                                     {"pause 1 Label3.caption", "χ = -５ のとき ・"},
                                                     {"pause 4 Label4(0).caption", " ｙ = ２０"}};
    // The largest size either factor can reach: a draw stays below 1, so Int(r·6 + 1) and Int(r·7)
    // both stop at 6. Here 0.9 gives 6 for each and 0.0 makes x negative, so the answer is -36, a
    // minus with two digits.
    QTest::newRow("whole 6, x = -6") << (one + QStringList{"0.5,0.9,0.7,0.9,0.0", "2"})
                                     << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = ６χ"},
                                                    {"pause 4 Label4(0).caption", " ｙ = -３６"}};
    // x = 0 drawn with a negative sign: still no minus, in the prompt or the answer.
    QTest::newRow("whole 3, x = 0 drawn negative")
        << (one + QStringList{"0.3,0.4,0.5,0.05,0.1", "2"})
        << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = ３χ"},
                       {"pause 1 Label3.caption", "χ = ０ のとき ・"},
                       {"pause 4 Label4(0).caption", " ｙ = ０"}};
    // Int(0.3·4 + 2) = 3 is the denominator and Int(0.05·7) = 0 is x. Zero divides evenly, so the
    // answer takes the whole-number form and both fraction labels stay hidden, instead of showing
    // 0 over 3.
    QTest::newRow("unit fraction 1/3, x = 0 drawn negative")
        << (one + QStringList{"0.8,0.5,0.3,0.05,0.1", "2"})
        << TraceChecks{{"pause 1 Label2(2).caption", "３"},
                       {"pause 1 Label3.caption", "χ = ０ のとき ・"},
                       {"pause 4 Label4(0).caption", " ｙ = ０"},
                       {"pause 4 Label4(1).visible", "false"},
                       {"pause 4 Label4(2).visible", "false"}};
    // Int(0.6·4 + 2) = 4 with a minus, and Int(0.9·7) = 6, so y = -6/4, which must appear reduced
    // as -3/2. The fraction is put together from three labels: part 0 holds the sign and the line,
    // part 1 the numerator, part 2 the denominator. The minus pushes the line along, so both
    // numbers sit 34 further right than in the positive rows: 360 against 326 in the question, 877
    // against 843 in the answer. The question's numerator is a half-width 1, while the answer's
    // digits are full-width.
    QTest::newRow("unit fraction -1/4, x = 6") << (one + QStringList{"0.75,0.2,0.6,0.9,0.5", "2"})
                                               << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = -－χ"},
                                                              {"pause 1 Label2(1).caption", "1"},
                                                              {"pause 1 Label2(1).left", "360"},
                                                              {"pause 1 Label2(1).visible", "true"},
                                                              {"pause 1 Label2(2).caption", "４"},
                                                              {"pause 1 Label2(2).left", "402"},
                                                              {"pause 1 Label2(2).top", "96"},
                                                              {"pause 1 Label2(2).visible", "true"},
                                                              {"pause 1 Label3.caption", "χ = ６ のとき ・"},
                                                              {"pause 1 Label4(0).caption", ""},
                                                              {"pause 1 Label4(1).visible", "false"},
                                                              {"pause 4 Label4(0).caption", " ｙ = -－"},
                                                              {"pause 4 Label4(1).caption", "３"},
                                                              {"pause 4 Label4(1).left", "877"},
                                                              {"pause 4 Label4(1).visible", "true"},
                                                              {"pause 4 Label4(2).caption", "２"},
                                                              {"pause 4 Label4(2).left", "924"},
                                                              {"pause 4 Label4(2).top", "280"},
                                                              {"pause 4 Label4(2).visible", "true"}};
    // A fraction in the question does not imply one in the answer: denominator Int(0.1·4 + 2) = 2
    // and x = -Int(0.65·7) = -4 give -2, so the answer's fraction labels stay hidden. The sign of
    // x must not move the question's labels, which keep the positions of a positive constant, 326
    // and 368.
    QTest::newRow("unit fraction 1/2, x = -4") << (one + QStringList{"0.9,0.5,0.1,0.65,0.3", "2"})
                                               << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = －χ"},
                                                              {"pause 1 Label2(1).left", "326"},
                                                              {"pause 1 Label2(2).left", "368"},
                                                              {"pause 1 Label2(2).caption", "２"},
                                                              {"pause 1 Label3.caption", "χ = -４ のとき ・"},
                                                              {"pause 4 Label4(0).caption", " ｙ = -２"},
                                                              {"pause 4 Label4(1).visible", "false"},
                                                              {"pause 4 Label4(2).visible", "false"}};
    // 0.7 and 0.4 themselves fall on the unit-fraction and positive sides.
    QTest::newRow("unit fraction 1/5, x = 1") << (one + QStringList{"0.7,0.4,0.8,0.2,0.6", "2"})
                                              << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = －χ"},
                                                             {"pause 1 Label2(1).caption", "1"},
                                                             {"pause 1 Label2(2).caption", "５"},
                                                             {"pause 4 Label4(0).caption", " ｙ = －"},
                                                             {"pause 4 Label4(1).caption", "１"},
                                                             {"pause 4 Label4(1).left", "843"},
                                                             {"pause 4 Label4(2).caption", "５"},
                                                             {"pause 4 Label4(2).left", "890"}};

    // Int(0.35·7) = 2 selects the row with a = 6, 0.1 makes it negative, and column Int(0.55·6 +
    // 1) = 4 holds x = 4, so y = -6/4 = -3/2. Here χ itself is the denominator, placed at top 81
    // where a direct question has 96. An inverse question also sounds two b cues before its first
    // pause, where a direct one sounds one; the remaining rhythm is the same.
    QTest::newRow("inverse row 2 negative, column 4")
        << (one + QStringList{"0.35,0.1,0.55,0.5", "5"})
        << TraceChecks{{"pause 1 Label8.caption", "について"},
                       {"pause 1 Label2(0).caption", "ｙ = -－"},
                       {"pause 1 Label2(1).caption", "６"},
                       {"pause 1 Label2(1).left", "353"},
                       {"pause 1 Label2(1).visible", "true"},
                       {"pause 1 Label2(2).caption", "χ"},
                       {"pause 1 Label2(2).left", "388"},
                       {"pause 1 Label2(2).top", "81"},
                       {"pause 1 Label2(2).visible", "true"},
                       {"pause 1 Label3.caption", "χ = ４ のとき ・"},
                       {"pause 3 Label3.caption", "χ = ４ のとき ・・・"},
                       {"pause 3 Label4(0).caption", ""},
                       {"pause 4 Label4(0).caption", " ｙ = -－"},
                       {"pause 4 Label4(1).caption", "３"},
                       {"pause 4 Label4(1).left", "877"},
                       {"pause 4 Label4(1).visible", "true"},
                       {"pause 4 Label4(2).caption", "２"},
                       {"pause 4 Label4(2).left", "924"},
                       {"pause 4 Label4(2).top", "280"},
                       {"events", "ready b b p b p b p p done"}};
    // Int(0.9·7) = 6 is the last row, a = 12, and column Int(0.4·6 + 1) = 3 with a negative sign
    // gives x = -3, so y = -4. The two-digit numerator starts at left 319, which is 34 less than
    // the 353 of the negative row above.
    QTest::newRow("inverse a = 12, x = -3") << (one + QStringList{"0.9,0.5,0.4,0.1", "5"})
                                            << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = －"},
                                                           {"pause 1 Label2(1).caption", "１２"},
                                                           {"pause 1 Label2(1).left", "319"},
                                                           {"pause 1 Label2(2).left", "354"},
                                                           {"pause 1 Label3.caption", "χ = -３ のとき ・"},
                                                           {"pause 4 Label4(0).caption", " ｙ = -４"},
                                                           {"pause 4 Label4(1).visible", "false"},
                                                           {"pause 4 Label4(2).visible", "false"}};
    // Int(0.6·7) = 4 selects a = 9 and column 1 gives x = 1. Both sign draws, 0.2 and 0.3, are
    // below 0.4, so the question is -9 over -1 and the two signs cancel to 9. The numerator label
    // shows the bare 9, since the minus belongs to part 0.
    QTest::newRow("inverse column 1 gives y = a") << (one + QStringList{"0.6,0.2,0.1,0.3", "5"})
                                                  << TraceChecks{{"pause 1 Label2(1).caption", "９"},
                                                                 {"pause 1 Label3.caption", "χ = -１ のとき ・"},
                                                                 {"pause 4 Label4(0).caption", " ｙ = ９"}};
    // The cell 2.3, whose tenths come out just under 3.
    QTest::newRow("inverse 10 over x = 15") << (one + QStringList{"0.75,0.5,0.75,0.9", "5"})
                                            << TraceChecks{{"pause 1 Label2(1).caption", "１０"},
                                                           {"pause 1 Label3.caption", "χ = １５ のとき ・"},
                                                           {"pause 4 Label4(0).caption", " ｙ = －"},
                                                           {"pause 4 Label4(1).caption", "２"},
                                                           {"pause 4 Label4(1).left", "843"},
                                                           {"pause 4 Label4(2).caption", "３"},
                                                           {"pause 4 Label4(2).left", "890"}};

    // Row 0 (a = 2) and x = 6, whose y is 1/3; in its first wait Start runs row 6
    // made negative (a = -12) with column 3 (x = 3). Answers ticked afterwards: the
    // interrupted question answers from the row, column and signs the nested one
    // left, y = -12/3 = -4, not from its own row with the nested column (row 0,
    // column 3: 2/3).
    QTest::newRow("inverse answer after a nested drill")
        << QStringList{"--count", "1", "--draws", "0.0,0.5,0.9,0.5,  0.95,0.1,0.4,0.5", "--at", "1:start", "--at",
                       "6:answers=1", "5"}
        << TraceChecks{{"pause 1 Label3.caption", "χ = ６ のとき ・"},
                       {"pause 2 Label2(1).caption", "１２"},
                       {"pause 2 Label3.caption", "χ = ３ のとき ・"},
                       {"pause 5 Label4(0).caption", ""},
                       {"pause 8 Label4(0).caption", " ｙ = -４"},
                       {"pause 8 Label4(1).visible", "false"},
                       {"pause 8 Label4(2).visible", "false"},
                       {"events", "ready b b p b b p b p b p p b p b p p done"}};
    // Right after start-up, with no fraction ever drawn, a whole-constant question (a = 4,
    // x = 3) runs a unit-fraction constant question of mode 0 in its first wait, which
    // leaves Coefficient 0. Its answer step finds no sign and no denominator to read and
    // writes nothing: the answer line keeps the nested drill's "     －" with 1 over ６,
    // never a fraction over ０.
    QTest::newRow("answer with no fraction drawn after a nested constant")
        << (one + QStringList{"0.1,0.5,0.5,0.5,0.5,  0.8,0.5,0.5", "--at", "1:mode=0", "--at", "1:start", "2"})
        << TraceChecks{{"pause 1 Label2(0).caption", "ｙ = ４χ"},
                       {"pause 1 Label3.caption", "χ = ３ のとき ・"},
                       {"pause 5 Label4(0).caption", "     －"},
                       {"pause 8 Label4(0).caption", "     －"},
                       {"pause 8 Label4(1).caption", "1"},
                       {"pause 8 Label4(1).left", "783"},
                       {"pause 8 Label4(2).caption", "６"},
                       {"pause 8 Label4(2).left", "826"},
                       {"events", "ready b p b p b p b p p b p b p p done"}};

    // The inverse question's quick cue follows Check2 like the others.
    QTest::newRow("inverse muted") << QStringList{"--count", "1", "--mute", "--draws", "0.35,0.1,0.55,0.5", "5"}
                                   << TraceChecks{{"events", "ready p p p p done"}};
    // Sound is switched on during the first pause. The two opening cues are already lost, but the
    // b before the second and third pauses is heard, so the setting has to be read at each cue and
    // not once per question.
    QTest::newRow("inverse unmuted in the countdown")
        << QStringList{"--count", "1", "--mute", "--draws", "0.35,0.1,0.55,0.5", "--at", "1:mute=0", "5"}
        << TraceChecks{{"events", "ready p b p b p p done"}};

    // Answers off: still four pauses, the answer stays cleared.
    QTest::newRow("answers off, direct") << QStringList{"--count", "1", "--draws", "0.75,0.2,0.6,0.9,0.5", "2"}
                                         << TraceChecks{{"events", "ready b p b p b p p done"},
                                                        {"pause 4 Label4(0).caption", ""},
                                                        {"pause 4 Label4(1).visible", "false"},
                                                        {"pause 4 Label4(2).visible", "false"}};
    // The same draws as the -6 over 4 row, whose answer would be -3/2: with answers off neither
    // the text nor the numerator may appear at pause 4, while the double opening cue and the four
    // pauses remain.
    QTest::newRow("answers off, inverse") << QStringList{"--count", "1", "--draws", "0.35,0.1,0.55,0.5", "5"}
                                          << TraceChecks{{"events", "ready b b p b p b p p done"},
                                                         {"pause 4 Label4(0).caption", ""},
                                                         {"pause 4 Label4(1).visible", "false"}};
    QTest::newRow("answers ticked in the countdown")
        << QStringList{"--count", "1", "--draws", "0.9,0.5,0.1,0.65,0.3", "--at", "3:answers=1", "2"}
        << TraceChecks{{"pause 4 Label4(0).caption", " ｙ = -２"}};

    // The next question clears a fraction answer and its labels.
    QTest::newRow("whole after a fraction answer")
        << QStringList{"--count", "2", "--answers", "--draws", "0.75,0.2,0.6,0.9,0.5,  0.1,0.1,0.5,0.5,0.9", "2"}
        << TraceChecks{{"pause 4 Label4(1).visible", "true"},
                       {"pause 5 Label2(1).visible", "false"},
                       {"pause 5 Label2(2).visible", "false"},
                       {"pause 5 Label4(0).caption", ""},
                       {"pause 5 Label4(1).visible", "false"},
                       {"pause 5 Label4(2).visible", "false"},
                       {"pause 8 Label4(0).caption", " ｙ = ３"}};

    // Mixed: after an inverse turn the direct unit fraction's denominator stays at 81.
    QTest::newRow("mixed keeps the inverse top")
        << QStringList{"--count", "3", "--answers", "--draws",
                       "0.2,0.8,0.5,0.3,0.5,0.5,  0.6,0.35,0.5,0.1,0.5,  0.3,0.9,0.1,0.6,0.2,0.5", "8"}
        << TraceChecks{{"events", "ready b p b p b p p b b p b p b p p b p b p b p p done"},
                       {"pause 1 Label2(0).caption", "ｙ = －χ"},
                       {"pause 1 Label2(2).caption", "３"},
                       {"pause 1 Label2(2).top", "96"},
                       {"pause 4 Label4(0).caption", " ｙ = １"},
                       {"pause 5 Label2(1).caption", "６"},
                       {"pause 5 Label2(2).caption", "χ"},
                       {"pause 5 Label2(2).left", "354"},
                       {"pause 5 Label2(2).top", "81"},
                       {"pause 8 Label4(0).caption", " ｙ = ６"},
                       {"pause 9 Label2(0).caption", "ｙ = -－χ"},
                       {"pause 9 Label2(1).caption", "1"},
                       {"pause 9 Label2(2).caption", "４"},
                       {"pause 9 Label2(2).left", "402"},
                       {"pause 9 Label2(2).top", "81"},
                       {"pause 12 Label4(0).caption", " ｙ = -－"},
                       {"pause 12 Label4(1).caption", "１"},
                       {"pause 12 Label4(2).caption", "４"},
                       {"pause 12 Label4(2).top", "280"}};
}

// Holds no expectations of its own, so a new case needs just a new row in golden_data.
void ValueNewFormulaTest::golden()
{
    // QFETCH finds a column by the variable's name and checks its type, so both names and types
    // here must match the addColumn calls exactly.
    QFETCH(QStringList, arguments);
    QFETCH(TraceChecks, checks);
    verifyTrace(arguments, checks);
}

// The guiless main creates a core application without a window system, so these cases can run
// where there is no display. The moc file has to be included after it because the Q_OBJECT class
// is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(ValueNewFormulaTest)
#include "test_value_new_formula.moc"
