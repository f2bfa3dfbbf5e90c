// A learner who keeps pressing Start: every press in a wait nests a drill, up to the
// bound, and past it a press does nothing. Driven through the scripted platform.

#include "engine/display/full_width.h"
#include "engine/form1.h"
#include "form_hooks.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"

#include <QTest>

#include <random>
#include <vector>

namespace {

// What happened, in order: pauses, and around each press what it did.
struct Entry {
    enum class Kind { Wait, Nested, NestedEnded, Ignored };
    Kind kind;
    int depth = 0;          // of the drill that waited or that the press came in
    QString questionNumber; // Label9 at a wait
    double questionNo = 0; // QuestionNo when a nested drill has ended
};

QString numberCaption(double questionNo)
{
    return qText("第" + ToFullWidth(questionNo) + "問");
}

// Reads one drill of `count` questions at `depth` from log[i] on, as the runner is to
// run it, and returns the QuestionNo it leaves. Every turn makes four pauses, and any
// of them may hold a nested drill; after one, the loop goes on from the QuestionNo that
// drill left.
double checkDrill(const std::vector<Entry>& log, std::size_t& i, int depth, double count)
{
    using Kind = Entry::Kind;
    double questionNo = 1;
    while (questionNo <= count) {
        double next = questionNo;
        for (int wait = 0; wait < 4; ++wait) {
            if (i >= log.size() || log[i].kind != Kind::Wait || log[i].depth != depth) {
                QTest::qFail("a turn does not make its four pauses", __FILE__, __LINE__);
                return -1;
            }
            if (wait == 0 && log[i].questionNumber != numberCaption(questionNo)) {
                QTest::qFail("a turn does not show its number", __FILE__, __LINE__);
                return -1;
            }
            ++i;
            if (i < log.size() && log[i].kind == Kind::Ignored) {
                ++i;
            } else if (i < log.size() && log[i].kind == Kind::Nested) {
                ++i;
                next = checkDrill(log, i, depth + 1, count);
                if (i >= log.size() || log[i].kind != Kind::NestedEnded || log[i].questionNo != next) {
                    QTest::qFail("a nested drill does not end as its turns say", __FILE__, __LINE__);
                    return -1;
                }
                ++i;
            }
        }
        questionNo = next + 1;
    }
    return questionNo;
}

} // namespace

class MashedStartTest : public QObject {
    Q_OBJECT

private slots:
    void startInEveryWait();
};

void MashedStartTest::startInEveryWait()
{
    using Kind = Entry::Kind;
    constexpr int presses = 10000;
    const double count = 2;

    std::minstd_rand generator(8);
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    std::vector<float> draws(200000);
    for (float& r : draws)
        r = std::min(uniform(generator), 0.99f);
    ScriptedPlatform platform(draws);
    Form1 form(platform);
    form.modeButton(6).select(); // constants, both kinds at random
    form.countBox().setText("2");

    std::vector<Entry> log;
    int pressed = 0;
    int deepest = 0;
    FormHooks hooks(form);
    hooks.onWait = [&](int) {
        const int depth = form.drillDepth();
        deepest = std::max(deepest, depth);
        log.push_back({Kind::Wait, depth, qText(form.questionNumberLabel().caption()), 0});
        if (pressed == presses)
            return;
        ++pressed;
        platform.queue([&] {
            const int pressedIn = form.drillDepth();
            const std::size_t entry = log.size();
            const double questionNo = form.questionNo();
            const std::string panel = panelJson(form).text();
            log.push_back({Kind::Nested, pressedIn, {}, 0});
            form.startButton().click();
            if (log.size() == entry + 1) {
                // Nothing ran: no pause, and the panel and loop are as they were.
                log[entry].kind = Kind::Ignored;
                QCOMPARE(form.questionNo(), questionNo);
                QCOMPARE(qText(panelJson(form).text()), qText(panel));
            } else {
                log.push_back({Kind::NestedEnded, pressedIn + 1, {}, form.questionNo()});
            }
            QCOMPARE(form.drillDepth(), pressedIn);
        });
    };

    form.startButton().click();

    QCOMPARE(pressed, presses);
    QCOMPARE(deepest, Form1::MaxDrillDepth);
    QCOMPARE(form.drillDepth(), 0);
    int nested = 0;
    int ignored = 0;
    int waits = 0;
    for (const Entry& entry : log) {
        nested += entry.kind == Kind::Nested;
        ignored += entry.kind == Kind::Ignored;
        waits += entry.kind == Kind::Wait;
        // A press is ignored exactly in a drill at the bound.
        if (entry.kind == Kind::Nested)
            QVERIFY(entry.depth < Form1::MaxDrillDepth);
        if (entry.kind == Kind::Ignored)
            QCOMPARE(entry.depth, Form1::MaxDrillDepth);
    }
    QCOMPARE(nested + ignored, presses);
    QVERIFY(nested > 0 && ignored > 0);

    std::size_t i = 0;
    const double questionNo = checkDrill(log, i, 1, count);
    QCOMPARE(i, log.size());
    QCOMPARE(form.questionNo(), questionNo);
    qInfo("%d presses: %d nested drills, %d ignored at the bound of %d, %d pauses", presses, nested, ignored,
          Form1::MaxDrillDepth, waits);
}

QTEST_GUILESS_MAIN(MashedStartTest)
#include "test_mashed_start.moc"
