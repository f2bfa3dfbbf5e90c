// What the panel asks, read aloud: the sentence of the question at each step, the answer
// once it shows, and what a screen reader hears at each wait, from drill-trace --speech.

#include "trace_harness.h"

#include <QTest>

class QuestionSpeechTest : public QObject {
    Q_OBJECT

private slots:
    void golden_data();
    void golden();
};

void QuestionSpeechTest::golden_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TraceChecks>("checks");

    const QStringList one = {"--speech", "--count", "1", "--answers", "--draws"};
    // A question of one turn: its sentence at the first wait, its answer at the fourth.
    const auto asked = [](const char* question, const char* answer) {
        return TraceChecks{{"pause 1 speech.question", question}, {"pause 1 speech.heard", question},
                           {"pause 1 speech.answer", ""},         {"pause 4 speech.question", question},
                           {"pause 4 speech.answer", answer},     {"pause 4 speech.heard", answer}};
    };

    QTest::newRow("direct constant, whole")
        << (one + QStringList{"0.1,0.25,0.9", "0"})
        << asked("第１問、y イコール 3x について、比例定数は", "答え、3");
    QTest::newRow("direct constant, a = 1")
        << (one + QStringList{"0.1,0.0,0.9", "0"}) << asked("第１問、y イコール x について、比例定数は", "答え、1");
    QTest::newRow("direct constant, a = -1")
        << (one + QStringList{"0.1,0.0,0.1", "0"})
        << asked("第１問、y イコール マイナス x について、比例定数は", "答え、マイナス1");
    QTest::newRow("direct constant, unit fraction -1/3")
        << (one + QStringList{"0.8,0.1,0.2", "0"})
        << asked("第１問、y イコール マイナス3分の1 x について、比例定数は", "答え、マイナス3分の1");
    QTest::newRow("inverse constant -3")
        << (one + QStringList{"0.3,0.1", "3"})
        << asked("第１問、y イコール マイナス x分の3 について、比例定数は", "答え、マイナス3");
    QTest::newRow("direct equation, whole")
        << (one + QStringList{"0.1,0.2,0.9,0.3,0.1", "1"})
        << asked("第１問、比例、x イコール マイナス3 のとき、y イコール マイナス6、式は", "答え、y イコール 2x");
    QTest::newRow("direct equation, unit fraction -1/2")
        << (one + QStringList{"0.8,0.1,0.0,0.5,0.9", "1"})
        << asked("第１問、比例、x イコール 4 のとき、y イコール マイナス2、式は", "答え、y イコール マイナス2分の1 x");
    QTest::newRow("inverse equation")
        << (one + QStringList{"0.5,0.9,0.5,0.1", "4"})
        << asked("第１問、反比例、x イコール 3 のとき、y イコール マイナス5、式は", "答え、y イコール マイナス x分の15");
    QTest::newRow("direct value, unit fraction -1/4, x = 6")
        << (one + QStringList{"0.75,0.2,0.6,0.9,0.5", "2"})
        << asked("第１問、y イコール マイナス4分の1 x について、x イコール 6 のとき、y は", "答え、マイナス2分の3");
    // A drawn 0 given a minus sign reads as 0, as the panel shows it.
    QTest::newRow("direct value, x = 0 drawn negative")
        << (one + QStringList{"0.3,0.4,0.5,0.05,0.1", "2"})
        << asked("第１問、y イコール 3x について、x イコール 0 のとき、y は", "答え、0");

    // The fraction read denominator first, the bar not read, the countdown's steps silent.
    const QString first = QStringLiteral("第１問、y イコール マイナス x分の4 について、x イコール 1 のとき、y は");
    const QString second = QStringLiteral("第２問、y イコール マイナス x分の8 について、x イコール 10 のとき、y は");
    QTest::newRow("inverse value, seeded, two questions")
        << QStringList{"--speech", "--seed", "11", "--count", "2", "--answers", "5"}
        << TraceChecks{{"pause 1 speech.heard", first},   {"pause 2 speech.heard", ""},
                       {"pause 3 speech.heard", ""},      {"pause 4 speech.heard", "答え、マイナス4"},
                       {"pause 5 speech.heard", second},  {"pause 5 speech.answer", ""},
                       {"pause 8 speech.heard", "答え、マイナス5分の4"}};
    QTest::newRow("answers off: no answer is heard")
        << QStringList{"--speech", "--seed", "11", "--count", "1", "5"}
        << TraceChecks{{"pause 1 speech.heard", first}, {"pause 4 speech.answer", ""}, {"pause 4 speech.heard", ""}};

    // Start pressed in a wait: the nested drill writes over the panel, and the sentence
    // follows what the panel shows, not what the first drill drew.
    QTest::newRow("fixed formula, a nested drill's formula kept")
        << QStringList{"--speech", "--seed", "5", "--count", "2", "--answers", "--at", "2:start", "9"}
        << TraceChecks{{"pause 1 speech.question", "第１問、y イコール x について、x イコール マイナス5 のとき、y は"},
                       {"pause 3 speech.heard", "第１問、y イコール 6x について、x イコール マイナス3 のとき、y は"},
                       {"pause 10 speech.answer", "答え、マイナス24"},
                       {"pause 11 speech.heard", ""},
                       {"pause 12 speech.answer", "答え、マイナス24"}};
    // Pausing and going on are heard as the sign and its end, the question not again.
    QTest::newRow("paused and resumed")
        << QStringList{"--speech", "--seed", "11", "--count", "1", "--at", "1:pause", "--at", "1:step", "--at", "2:pause", "5"}
        << TraceChecks{{"events", "ready b b p paused b p resumed b p p done"},
                       {"paused 1 speech.heard", "一時停止"},
                       {"pause 2 speech.heard", ""},
                       {"resumed 1 speech.heard", "再開"}};
    QTest::newRow("constant question after a nested equation drill")
        << QStringList{"--speech", "--seed", "7", "--count", "1", "--answers", "--at", "2:mode=1", "--at", "2:start", "0"}
        << TraceChecks{{"pause 3 speech.heard", "第１問、比例、x イコール マイナス7 のとき、y イコール マイナス28、式は"},
                       {"pause 6 speech.heard", "答え、y イコール 4x"},
                       {"pause 7 speech.heard",
                        "第１問、x イコール マイナス7 のとき、y イコール マイナス28、比例定数は。答え、y イコール 4x"},
                       {"pause 8 Label4(0).caption", "     ４"},
                       {"pause 8 speech.heard", "答え、4"}};
}

void QuestionSpeechTest::golden()
{
    QFETCH(QStringList, arguments);
    QFETCH(TraceChecks, checks);
    verifyTrace(arguments, checks);
}

QTEST_MAIN(QuestionSpeechTest)
#include "test_question_speech.moc"
