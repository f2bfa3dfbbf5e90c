// The printed sheet: its questions and answers are what the panel shows at the end of each
// question of the same drill (drill-trace with the seed), in every mode; the desktop's
// --print writes them into a PDF, which pdftotext (poppler-utils) reads back, with no
// display at all.

#include "engine/drill_sheet.h"
#include "engine/modes.h"
#include "form_hooks.h"
#include "trace_harness.h"

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(QuestionRecord)

namespace {

// A text without blanks, which a PDF's text places by its own layout.
QString unspaced(QString text)
{
    return text.remove(u' ').remove(u'\u3000').remove(u'\n').remove(u'\f');
}

// A line of the panel as one text: its caption without the countdown's dots, the
// fraction's numerator and denominator in the place of its bar when they show.
QString panelLine(const QJsonObject& panel, const QString& line, const QString& numerator, const QString& denominator)
{
    QString text = panel[line].toObject()[u"caption"].toString().remove(u'・');
    const QJsonObject top = panel[numerator].toObject();
    if (top[u"visible"].toBool() && text.contains(u'－'))
        text.replace(u'－', top[u"caption"].toString() + panel[denominator].toObject()[u"caption"].toString());
    return unspaced(text);
}

// Each question of a drill as the panel showed it at its last wait: number, question
// (with について when it shows), prompt and answer, each without blanks.
struct ShownQuestion {
    QString number, question, prompt, answer;
};

std::vector<ShownQuestion> shownQuestions(int mode, const QString& count, std::uint32_t seed)
{
    const Trace trace = runTrace(
        {"--answers", "--count", count, "--seed", QString::number(seed), QString::number(mode)});
    std::vector<ShownQuestion> shown;
    for (const QJsonObject& event : trace.events) {
        if (event[u"event"].toString() != u"pause")
            continue;
        const QJsonObject panel = event[u"panel"].toObject();
        const QJsonObject about = panel[u"Label8"].toObject();
        ShownQuestion now{panel[u"Label9"].toObject()[u"caption"].toString(),
                          panelLine(panel, "Label2(0)", "Label2(1)", "Label2(2)")
                              + (about[u"visible"].toBool() ? about[u"caption"].toString() : QString()),
                          unspaced(panel[u"Label3"].toObject()[u"caption"].toString().remove(u'・')),
                          panelLine(panel, "Label4(0)", "Label4(1)", "Label4(2)")};
        if (shown.empty() || shown.back().number != now.number)
            shown.push_back(now);
        else
            shown.back() = now;
    }
    return shown;
}

// A sheet's line as the panel writes it: the sheet's true minus where the panel has a hyphen.
QString lineText(const SheetLine& line)
{
    return unspaced(qText(line.before + line.numerator.value_or("") + line.denominator + line.after))
        .replace(qText(sheetMinus), QStringLiteral("-"));
}

// A line of the panel as the sheet prints it.
QString asPrinted(QString panelText)
{
    return panelText.replace(u'-', qText(sheetMinus));
}

// Whether `text` holds each of `parts`, in order, each after the last.
bool holdsInOrder(const QString& text, const QStringList& parts, QString& missing)
{
    qsizetype at = 0;
    for (const QString& part : parts) {
        const qsizetype found = text.indexOf(part, at);
        if (found < 0) {
            missing = part;
            return false;
        }
        at = found + part.size();
    }
    return true;
}

} // namespace

class DrillSheetTest : public QObject {
    Q_OBJECT

private slots:
    void sheetShowsThePanelsQuestions_data();
    void sheetShowsThePanelsQuestions();
    void minusIsATrueMinus_data();
    void minusIsATrueMinus();
    void sameDrillLineBreaksOnlyBetweenOptions();
    void questionsFitTheirPages_data();
    void questionsFitTheirPages();
    void printWritesThePdfWithNoDisplay_data();
    void printWritesThePdfWithNoDisplay();
};

void DrillSheetTest::sheetShowsThePanelsQuestions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::uint32_t>("seed");
    // Every mode; two seeds a mode, so that signs, fractions and both sides of a mixed
    // mode come up.
    for (const DrillMode& m : DrillModes) {
        for (const std::uint32_t seed : {11u, 2024u})
            QTest::addRow("mode %d, seed %u", m.index, seed) << m.index << seed;
    }
}

void DrillSheetTest::sheetShowsThePanelsQuestions()
{
    QFETCH(int, mode);
    QFETCH(std::uint32_t, seed);
    const DrillSheet sheet = drillSheet(mode, "8", seed);
    const std::vector<ShownQuestion> shown = shownQuestions(mode, "8", seed);
    QCOMPARE(sheet.count, 8);
    QCOMPARE(int(sheet.questions.size()), int(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const SheetQuestion& q = sheet.questions[i];
        QCOMPARE(qText(q.number), shown[i].number);
        QCOMPARE(lineText(q.question), shown[i].question);
        QCOMPARE(lineText({q.prompt, std::nullopt, "", ""}), shown[i].prompt);
        QCOMPARE(lineText(q.answer), shown[i].answer);
    }
}

void DrillSheetTest::minusIsATrueMinus_data()
{
    QTest::addColumn<QuestionRecord>("record");
    QTest::addColumn<QString>("question"); // the question line's text before any fraction
    QTest::addColumn<QString>("answer");   // the answer line's
    const auto record = [](std::optional<Formula> formula, Prompt prompt, ShownNumber answer) {
        QuestionRecord r;
        r.number = 1;
        r.formula = formula;
        r.prompt = prompt;
        r.answerNumber = answer;
        return r;
    };
    QTest::newRow("inverse formula, negative value answer")
        << record(Formula{Proportion::Inverse, {true, 12, 1}}, Prompt::Value, ShownNumber::whole(-4))
        << QStringLiteral("ｙ = \u2212 ") << QStringLiteral("ｙ = \u2212４");
    QTest::newRow("unit fraction, its negative constant")
        << record(Formula{Proportion::Direct, {true, 1, 3}}, Prompt::Constant, ShownNumber{true, 1, 3})
        << QStringLiteral("ｙ = \u2212 ") << QStringLiteral("\u2212 ");
    QTest::newRow("a drawn 0 given a minus shows none")
        << record(Formula{Proportion::Inverse, {false, 6, 1}}, Prompt::Value, ShownNumber{true, 0, 1})
        << QStringLiteral("ｙ = ") << QStringLiteral("ｙ = ０");
}

void DrillSheetTest::minusIsATrueMinus()
{
    QFETCH(QuestionRecord, record);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    const SheetQuestion q = sheetQuestion(record);
    QCOMPARE(qText(q.question.before), question);
    QCOMPARE(qText(q.answer.before), answer);
}

void DrillSheetTest::sameDrillLineBreaksOnlyBetweenOptions()
{
    const DrillSheet sheet = drillSheet(5, "12", 4321);
    const std::vector<std::string> pieces = sameDrillPieces(sheet, "https://example.jp/hirei/");
    std::string joined;
    QStringList texts;
    for (const std::string& piece : pieces) {
        joined += piece;
        texts << qText(piece).trimmed();
    }
    QCOMPARE(joined, sameDrillText(sheet, "https://example.jp/hirei/"));
    for (const char* unbroken :
         {"https://example.jp/hirei/?mode=5&count=12&seed=4321", "--mode 5", "--count 12", "--seed 4321", "hirei"})
        QVERIFY2(texts.contains(QString::fromUtf8(unbroken)), unbroken);
}

void DrillSheetTest::questionsFitTheirPages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("lastOnPage"); // the last question's number on each page of questions
    QTest::newRow("12 on one page") << 12 << QList<int>{12};
    QTest::newRow("20 on two") << 20 << QList<int>{12, 20};
}

void DrillSheetTest::questionsFitTheirPages()
{
    // The PDF's pages: the questions, two columns a page, with the pupil's fields atop the
    // first; then one page of answers.
    QFETCH(int, count);
    QFETCH(QList<int>, lastOnPage);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    QProcess program;
    program.start(QStringLiteral(HIREI_PROGRAM),
                  {"--print", pdf, "--mode", "5", "--count", QString::number(count), "--seed", "2024"});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    const auto pageText = [&](int page) {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"),
                     {"-raw", "-f", QString::number(page), "-l", QString::number(page), "-enc", "UTF-8", pdf, "-"});
        reader.waitForFinished(60000);
        return unspaced(QString::fromUtf8(reader.readAllStandardOutput()));
    };
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(60000));
    const QString pages =
        QString::fromUtf8(info.readAllStandardOutput()).section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0);
    QCOMPARE(pages.trimmed().toInt(), int(lastOnPage.size()) + 1);
    const QString first = pageText(1);
    QString missing;
    QVERIFY2(holdsInOrder(first,
                          {qText(sheetQuestionsHeading), qText(sheetPupilFields[0]), qText(sheetPupilFields[1]),
                           qText(sheetPupilFields[2]), QStringLiteral("第１問")},
                          missing),
             qPrintable(missing));
    const DrillSheet sheet = drillSheet(5, std::to_string(count), 2024);
    for (int page = 1; page <= int(lastOnPage.size()); ++page) {
        const QString text = pageText(page);
        const QString last = qText(sheet.questions[std::size_t(lastOnPage[page - 1] - 1)].number);
        QVERIFY2(text.contains(last), qPrintable(QStringLiteral("page %1 lacks %2").arg(page).arg(last)));
        if (lastOnPage[page - 1] < count) {
            const QString next = qText(sheet.questions[std::size_t(lastOnPage[page - 1])].number);
            QVERIFY2(!text.contains(next), qPrintable(QStringLiteral("page %1 holds %2").arg(page).arg(next)));
        }
    }
    const QString answers = pageText(int(lastOnPage.size()) + 1);
    QVERIFY(answers.startsWith(qText(sheetAnswersHeading)));
    QVERIFY(answers.contains(qText(sheet.questions.back().number)));
}

void DrillSheetTest::printWritesThePdfWithNoDisplay_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<QString>("modeName"); // as the title names it
    QTest::newRow("fractions, inverse value R") << 5 << 2024u << "反比例・ｙの値R";
    QTest::newRow("pairs, mixed formula") << 7 << 11u << "比例と反比例・式";
    QTest::newRow("unit fractions, direct constant") << 0 << 99u << "比例・比例定数";
}

void DrillSheetTest::printWritesThePdfWithNoDisplay()
{
    QFETCH(int, mode);
    QFETCH(std::uint32_t, seed);
    QFETCH(QString, modeName);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(HIREI_PROGRAM),
                  {"--print", pdf, "--mode", QString::number(mode), "--count", "9", "--seed", QString::number(seed)});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);

    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {"-raw", "-enc", "UTF-8", pdf, "-"});
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(reader.exitCode(), 0);
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // The title, and how to show the same drill on either edition.
    const QString query = QStringLiteral("?mode=%1&count=9&seed=%2").arg(mode).arg(seed);
    const QString options = QStringLiteral("hirei --mode %1 --count 9 --seed %2").arg(mode).arg(seed);
    for (const QString& part :
         {modeName, QStringLiteral("出題数: 9"), QStringLiteral("乱数の種: %1").arg(seed), query, options})
        QVERIFY2(text.contains(part), qPrintable(part));
    // The questions in order, then, from a page of their own, the answers.
    const qsizetype answersPage = text.indexOf(u"\f答え");
    QVERIFY(answersPage > 0);
    const std::vector<ShownQuestion> shown = shownQuestions(mode, "9", seed);
    QCOMPARE(int(shown.size()), 9);
    QStringList questions, answers;
    for (const ShownQuestion& q : shown) {
        questions << q.number << asPrinted(q.question) << asPrinted(q.prompt);
        answers << q.number << asPrinted(q.answer);
    }
    QString missing;
    QVERIFY2(holdsInOrder(unspaced(text.left(answersPage)), questions, missing), qPrintable(missing));
    QVERIFY2(holdsInOrder(unspaced(text.mid(answersPage)), answers, missing), qPrintable(missing));

    // As printed: A4 portrait pages, the heading of the questions' first page and of the
    // answers' page in black ink.
    const int pages = int(text.count(u'\f'));
    for (const int page : {1, pages}) {
        QProcess drawer;
        const QString picture = folder.filePath(QStringLiteral("page"));
        drawer.start(QStringLiteral("pdftoppm"),
                     {"-gray", "-r", "100", "-f", QString::number(page), "-l", QString::number(page), "-singlefile",
                      pdf, picture});
        QVERIFY(drawer.waitForFinished(60000));
        const QImage image(picture + QStringLiteral(".pgm"));
        QVERIFY(!image.isNull());
        QVERIFY(qAbs(double(image.height()) / image.width() - 297.0 / 210) < 0.01);
        const double mm = 100 / 25.4;
        int darkest = 255;
        for (int y = int(15 * mm); y < int(21 * mm); ++y) {
            for (int x = int(15 * mm); x < int(60 * mm); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
        QVERIFY2(darkest < 96, qPrintable(QStringLiteral("page %1's heading: grey %2").arg(page).arg(darkest)));
    }
}

QTEST_GUILESS_MAIN(DrillSheetTest)
#include "test_drill_sheet.moc"
