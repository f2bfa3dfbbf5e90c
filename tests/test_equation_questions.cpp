// Equation questions, as golden drill-trace cases.

#include "trace_harness.h"

#include <QTest>

class EquationQuestionsTest : public QObject {
    Q_OBJECT

private slots:
    void golden_data();
    void golden();
};

void EquationQuestionsTest::golden_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TraceChecks>("checks");

    // Direct draws: kind (< 0.7 whole); whole: constant Int(r·9 + 1), its sign (< 0.4
    // negative), x Int(r·9) + 1, its sign (< 0.5 negative); unit fraction: sign (< 0.4
    // negative), n Int(r·5 + 2), multiplier Int(r·3 + 1), sign of x (< 0.5 negative).
    // Inverse draws: x Int(r·5) + 1, its sign (< 0.5), y Int(r·8 + 1), its sign (< 0.4).
    const QStringList one = {"--count", "1", "--answers", "--draws"};

    QTest::newRow("whole 1") << (one + QStringList{"0.1,0.0,0.5,0.5,0.5", "1"})
                             << TraceChecks{{"pause 1 Label2(0).caption", "χ= ５ のとき ｙ= ５ ・"},
                                            {"pause 1 Label2(0).fontSize", "60"},
                                            {"pause 1 Label2(1).visible", "false"},
                                            {"pause 1 Label2(2).visible", "false"},
                                            {"pause 1 Label8.visible", "false"},
                                            {"pause 1 Label3.caption", "【比例】"},
                                            {"pause 1 Label4(0).caption", ""},
                                            {"pause 2 Label2(0).caption", "χ= ５ のとき ｙ= ５ ・・"},
                                            {"pause 3 Label4(0).caption", ""},
                                            {"pause 4 Label3.caption", "【比例】"},
                                            {"pause 4 Label4(0).caption", "ｙ =χ"},
                                            {"pause 4 Label4(1).visible", "false"},
                                            {"pause 4 Label4(2).visible", "false"},
                                            {"events", "ready b p b p b p p done"}};
    QTest::newRow("whole -1") << (one + QStringList{"0.1,0.0,0.3,0.0,0.9", "1"})
                              << TraceChecks{{"pause 1 Label2(0).caption", "χ= １ のとき ｙ= -１ ・"},
                                             {"pause 4 Label4(0).caption", "ｙ = -χ"}};
    QTest::newRow("whole 3, x -2") << (one + QStringList{"0.1,0.25,0.9,0.15,0.2", "1"})
                                   << TraceChecks{{"pause 1 Label2(0).caption", "χ= -２ のとき ｙ= -６ ・"},
                                                  {"pause 3 Label2(0).caption", "χ= -２ のとき ｙ= -６ ・・・"},
                                                  {"pause 3 Label4(0).caption", ""},
                                                  {"pause 4 Label4(0).caption", "ｙ = ３χ"}};
    QTest::newRow("whole -9, x -9") << (one + QStringList{"0.69,0.95,0.1,0.99,0.0", "1"})
                                    << TraceChecks{{"pause 1 Label2(0).caption", "χ= -９ のとき ｙ= ８１ ・"},
                                                   {"pause 4 Label4(0).caption", "ｙ = -９χ"}};
    QTest::newRow("unit fraction -1/4, multiplier 2")
        << (one + QStringList{"0.7,0.2,0.5,0.5,0.5", "1"})
        << TraceChecks{{"pause 1 Label2(0).caption", "χ= ８ のとき ｙ= -２ ・"},
                       {"pause 1 Label4(1).visible", "false"},
                       {"pause 3 Label2(0).caption", "χ= ８ のとき ｙ= -２ ・・・"},
                       {"pause 4 Label4(0).caption", "ｙ= -－χ"},
                       {"pause 4 Label4(1).caption", "1"},
                       {"pause 4 Label4(1).left", "830"},
                       {"pause 4 Label4(1).visible", "true"},
                       {"pause 4 Label4(2).caption", "４"},
                       {"pause 4 Label4(2).left", "873"},
                       {"pause 4 Label4(2).top", "280"},
                       {"pause 4 Label4(2).visible", "true"}};
    QTest::newRow("unit fraction 1/6, multiplier 3, x negative")
        << (one + QStringList{"0.99,0.4,0.9,0.9,0.1", "1"})
        << TraceChecks{{"pause 1 Label2(0).caption", "χ= -１８ のとき ｙ= -３ ・"},
                       {"pause 4 Label4(0).caption", "ｙ= －χ"},
                       {"pause 4 Label4(1).caption", "1"},
                       {"pause 4 Label4(1).left", "796"},
                       {"pause 4 Label4(2).caption", "６"},
                       {"pause 4 Label4(2).left", "839"}};

    QTest::newRow("inverse x -3, y 4") << (one + QStringList{"0.5,0.3,0.4,0.5", "4"})
                                       << TraceChecks{{"pause 1 Label2(0).caption", "χ= -３ のとき ｙ= ４ ・"},
                                                      {"pause 1 Label2(0).fontSize", "60"},
                                                      {"pause 1 Label2(1).visible", "false"},
                                                      {"pause 1 Label2(2).visible", "false"},
                                                      {"pause 1 Label8.visible", "false"},
                                                      {"pause 1 Label3.caption", "【反比例】"},
                                                      {"pause 1 Label4(0).caption", ""},
                                                      {"pause 1 Label4(1).caption", ""},
                                                      {"pause 1 Label4(2).caption", ""},
                                                      {"pause 3 Label2(0).caption", "χ= -３ のとき ｙ= ４ ・・・"},
                                                      {"pause 4 Label3.caption", "【反比例】"},
                                                      {"pause 4 Label4(0).caption", "ｙ= -－"},
                                                      {"pause 4 Label4(1).caption", "１２"},
                                                      {"pause 4 Label4(1).left", "825"},
                                                      {"pause 4 Label4(1).visible", "true"},
                                                      {"pause 4 Label4(2).caption", "χ"},
                                                      {"pause 4 Label4(2).left", "858"},
                                                      {"pause 4 Label4(2).top", "265"},
                                                      {"pause 4 Label4(2).visible", "true"},
                                                      {"events", "ready b p b p b p p done"}};
    QTest::newRow("inverse 40, x and y negative")
        << (one + QStringList{"0.9,0.1,0.99,0.1", "4"})
        << TraceChecks{{"pause 1 Label2(0).caption", "χ= -５ のとき ｙ= -８ ・"},
                       {"pause 4 Label4(0).caption", "ｙ= －"},
                       {"pause 4 Label4(1).caption", "４０"},
                       {"pause 4 Label4(1).left", "791"},
                       {"pause 4 Label4(2).caption", "χ"},
                       {"pause 4 Label4(2).left", "824"}};
    QTest::newRow("inverse 1") << (one + QStringList{"0.0,0.5,0.0,0.4", "4"})
                               << TraceChecks{{"pause 1 Label2(0).caption", "χ= １ のとき ｙ= １ ・"},
                                              {"pause 4 Label4(0).caption", "ｙ= －"},
                                              {"pause 4 Label4(1).caption", "１"}};

    // Start in the second wait of x 2, y 3 runs a unit-fraction question of mode 0,
    // which leaves Coefficient 0 and "1" over ６ in the answer's fraction labels. The
    // product x·y is then 0, neither sign: the answer is "ｙ= " with an empty numerator
    // over "χ", both where the nested drill left them.
    QTest::newRow("inverse answer of a product 0 after a nested drill")
        << (one + QStringList{"0.3,0.6,0.25,0.6,  0.8,0.5,0.5", "--at", "2:mode=0", "--at", "2:start", "4"})
        << TraceChecks{{"pause 2 Label2(0).caption", "χ= ２ のとき ｙ= ３ ・・"},
                       {"pause 6 Label4(1).caption", "1"},
                       {"pause 6 Label4(1).left", "783"},
                       {"pause 8 Label4(0).caption", "ｙ= "},
                       {"pause 8 Label4(1).caption", ""},
                       {"pause 8 Label4(1).left", "783"},
                       {"pause 8 Label4(1).visible", "true"},
                       {"pause 8 Label4(2).caption", "χ"},
                       {"pause 8 Label4(2).left", "826"},
                       {"pause 8 Label4(2).visible", "true"},
                       {"events", "ready b p b p b p b p b p p b p p done"}};

    // Right after start-up, with no fraction ever drawn, a whole-constant question (a = 5,
    // x = 5) runs a unit-fraction constant question of mode 0 in its first wait, which
    // leaves Coefficient 0. Its answer step finds no sign and no denominator to read and
    // writes nothing: the answer line keeps the nested drill's "     －" with 1 over ６,
    // never a fraction over ０.
    QTest::newRow("answer with no fraction drawn after a nested constant")
        << (one + QStringList{"0.1,0.5,0.5,0.5,0.5,  0.8,0.5,0.5", "--at", "1:mode=0", "--at", "1:start", "1"})
        << TraceChecks{{"pause 1 Label2(0).caption", "χ= ５ のとき ｙ= ２５ ・"},
                       {"pause 5 Label4(0).caption", "     －"},
                       {"pause 8 Label4(0).caption", "     －"},
                       {"pause 8 Label4(1).caption", "1"},
                       {"pause 8 Label4(2).caption", "６"},
                       {"events", "ready b p b p b p b p p b p b p p done"}};

    // Answers off: the answer stays as cleared, still four pauses. The direct question
    // hides the fraction labels that a unit fraction showed; the inverse one only
    // empties their captions.
    QTest::newRow("answers off") << QStringList{"--count", "1", "--draws", "0.1,0.25,0.9,0.15,0.2", "1"}
                                 << TraceChecks{{"events", "ready b p b p b p p done"},
                                                {"pause 4 Label4(0).caption", ""}};
    QTest::newRow("direct answer cleared after a unit fraction")
        << QStringList{"--count",  "2", "--answers", "--draws", "0.7,0.2,0.5,0.5,0.5, 0.1,0.25,0.9,0.15,0.2",
                       "--at", "5:answers=0", "1"}
        << TraceChecks{{"pause 4 Label4(1).visible", "true"},
                       {"pause 5 Label4(0).caption", ""},
                       {"pause 5 Label4(1).visible", "false"},
                       {"pause 5 Label4(2).visible", "false"},
                       {"pause 8 Label4(0).caption", ""},
                       {"pause 8 Label4(1).visible", "false"},
                       {"events", "ready b p b p b p p b p b p b p p done"}};
    QTest::newRow("inverse answer cleared, labels still shown")
        << QStringList{"--count", "2", "--answers", "--draws", "0.5,0.3,0.4,0.5, 0.9,0.1,0.99,0.1", "--at",
                       "5:answers=0", "4"}
        << TraceChecks{{"pause 5 Label4(0).caption", ""},
                       {"pause 5 Label4(1).caption", ""},
                       {"pause 5 Label4(1).visible", "true"},
                       {"pause 5 Label4(2).caption", ""},
                       {"pause 5 Label4(2).visible", "true"},
                       {"pause 8 Label4(0).caption", ""},
                       {"pause 8 Label4(1).caption", ""},
                       {"pause 8 Label4(2).caption", ""},
                       {"events", "ready b p b p b p p b p b p b p p done"}};

    // Mixed: each turn draws its kind (< 0.5 direct) and shows the heading and the
    // answer's denominator top of that kind.
    QTest::newRow("mixed heading and top per turn")
        << QStringList{"--count", "3", "--answers", "--draws",
                       "0.6,0.5,0.3,0.4,0.5,  0.2,0.8,0.2,0.5,0.5,0.7,  0.5,0.0,0.9,0.0,0.9", "7"}
        << TraceChecks{{"pause 1 Label3.caption", "【反比例】"},
                       {"pause 1 Label2(0).caption", "χ= -３ のとき ｙ= ４ ・"},
                       {"pause 4 Label3.caption", "【反比例】"},
                       {"pause 4 Label4(1).caption", "１２"},
                       {"pause 4 Label4(2).top", "265"},
                       {"pause 5 Label3.caption", "【比例】"},
                       {"pause 5 Label2(0).caption", "χ= ８ のとき ｙ= -２ ・"},
                       {"pause 5 Label4(2).top", "280"},
                       {"pause 8 Label3.caption", "【比例】"},
                       {"pause 8 Label4(0).caption", "ｙ= -－χ"},
                       {"pause 8 Label4(2).caption", "４"},
                       {"pause 8 Label4(2).top", "280"},
                       {"pause 9 Label3.caption", "【反比例】"},
                       {"pause 9 Label2(0).caption", "χ= １ のとき ｙ= １ ・"},
                       {"pause 12 Label4(1).caption", "１"},
                       {"pause 12 Label4(2).top", "265"},
                       {"pause 12 Label2(2).top", "81"},
                       {"events", "ready b p b p b p p b p b p b p p b p b p b p p done"}};

    // A whole-constant question leaves FractionSign and Denominator as a unit fraction
    // left them. Only an answer step that finds Coefficient 0 without having drawn its
    // fraction reads them: a question interrupted by nested drills. Here the unit
    // fraction -1/4 is asked; at its first wait Start runs a whole-constant question;
    // at that one's first wait a unit-fraction constant question (mode 0) sets
    // Coefficient to 0. When the whole-constant question resumes, its answer is the
    // unit fraction -1/4 of the first.
    QTest::newRow("whole constant keeps the unit fraction")
        << QStringList{"--count",
                       "1",
                       "--answers",
                       "--draws",
                       "0.8,0.2,0.5,0.5,0.7,  0.1,0.25,0.9,0.15,0.9,  0.8,0.5,0.5",
                       "--at",
                       "1:start",
                       "--at",
                       "2:mode=0",
                       "--at",
                       "2:start",
                       "1"}
        << TraceChecks{{"pause 1 Label2(0).caption", "χ= ８ のとき ｙ= -２ ・"},
                       {"pause 2 Label2(0).caption", "χ= ２ のとき ｙ= ６ ・"},
                       {"pause 3 Label2(0).caption", "ｙ = －χ"},
                       {"pause 6 Label4(2).caption", "６"},
                       {"pause 9 Label4(0).caption", "ｙ= -－χ"},
                       {"pause 9 Label4(1).left", "830"},
                       {"pause 9 Label4(2).caption", "４"},
                       {"pause 9 Label4(2).left", "873"},
                       {"pause 12 Label4(0).caption", "ｙ= -－χ"},
                       {"pause 12 Label4(2).caption", "４"},
                       {"events", "ready b p b p b p b p b p p b p b p p b p b p p done"}};
}

void EquationQuestionsTest::golden()
{
    QFETCH(QStringList, arguments);
    QFETCH(TraceChecks, checks);
    verifyTrace(arguments, checks);
}

QTEST_GUILESS_MAIN(EquationQuestionsTest)
#include "test_equation_questions.moc"
