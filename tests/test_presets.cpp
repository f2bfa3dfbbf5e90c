// The command line's presets, through the program's own reading of it and its window:
// what the controls then hold and show, the one line on standard error for each value
// that does not fit, --help and --version, and drills replayed from a seed.

#include "desktop/desktop_platform.h"
#include "desktop/desktop_window.h"
#include "desktop/presets.h"
#include "form_hooks.h"
#include "tools/scripted_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <unistd.h>

namespace {

// The program's arguments from one line of words, the program's name first.
QStringList commandLine(const QString& words)
{
    return QStringList{QStringLiteral("hirei")} + words.split(u' ', Qt::SkipEmptyParts);
}

// What `readPresets` reads and, line by line, what it writes on standard error meanwhile.
std::pair<Presets, QStringList> readWithErrors(const QStringList& arguments)
{
    QTemporaryFile errors;
    if (!errors.open())
        qFatal("no temporary file");
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(errors.handle(), STDERR_FILENO);
    const Presets presets = readPresets(arguments);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    errors.seek(0);
    return {presets, QString::fromUtf8(errors.readAll()).split(u'\n', Qt::SkipEmptyParts)};
}

// The index of the one checked mode button, or -1 when not exactly one is.
int checkedMode(Form1& form)
{
    int checked = -1;
    for (int i = 0; i < ModeCount; ++i) {
        if (form.modeButton(i).checked())
            checked = checked < 0 ? i : ModeCount;
    }
    return checked < ModeCount ? checked : -1;
}

// Every caption and visibility of the panel's labels, as one text.
QString panelText(const Form1& form)
{
    QString text;
    for (const ui::Control* control : form.controls()) {
        if (control->kind() == ui::Kind::Label && control->design().inPanel) {
            const auto& label = static_cast<const ui::Label&>(*control);
            text += qText(label.name()) + (label.visible() ? u'=' : u'~') + qText(label.caption()) + u'|';
        }
    }
    return text;
}

} // namespace

class PresetsTest : public QObject {
    Q_OBJECT

private slots:
    void presetsSetTheControls_data();
    void presetsSetTheControls();
    void firstPaintShowsThePresets();
    void helpAndVersion_data();
    void helpAndVersion();
    void seedReplaysTheDrill();
    void desktopAndDrillTraceTakeTheSameValues_data();
    void desktopAndDrillTraceTakeTheSameValues();
    void aSettingGivenTwiceTakesTheLastThatFits_data();
    void aSettingGivenTwiceTakesTheLastThatFits();
    void defaultsAreTheStartState();
    void readmeTablesFollowTheSettings_data();
    void readmeTablesFollowTheSettings();
    void readmeSaysTheRuleOfASettingGivenTwice();
};

void PresetsTest::presetsSetTheControls_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pace");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("fullScreen");
    // The options named by the lines on standard error, in order.
    QTest::addColumn<QStringList>("refused");

    const QStringList none;
    QTest::newRow("no options") << "" << 0 << "1" << "10" << false << false << false << none;
    QTest::newRow("all") << "--mode 10 --pace 2.5 --count 15 --answers --mute --full-screen" << 10 << "2.5" << "15"
                         << true << true << true << none;
    QTest::newRow("largest") << "--mode 3 --pace 600 --count 1000" << 3 << "600" << "1000" << false << false << false
                             << none;
    QTest::newRow("smallest") << "--mode 0 --pace .001 --count 1" << 0 << ".001" << "1" << false << false << false
                              << none;
    QTest::newRow("three decimals") << "--mode 7 --pace 12.125 --count 0999 --mute" << 7 << "12.125" << "0999"
                                    << false << true << false << none;
    QTest::newRow("out of range") << QStringLiteral("--mode %1 --pace 600.001 --count 1001 --seed 4294967296")
                                         .arg(ModeCount)
                                  << 0 << "1" << "10"
                                  << false << false << false
                                  << QStringList{"--mode", "--pace", "--count", "--seed"};
    QTest::newRow("zero and below") << "--mode -1 --pace 0 --count 0 --seed -1" << 0 << "1" << "10" << false << false
                                    << false << QStringList{"--mode", "--pace", "--count", "--seed"};
    QTest::newRow("not plain numbers") << "--mode 3.0 --pace 1e2 --count 1e3 --seed 7.5" << 0 << "1" << "10" << false
                                       << false << false << QStringList{"--mode", "--pace", "--count", "--seed"};
    QTest::newRow("a leading zero") << "--mode 03" << 0 << "1" << "10" << false << false << false
                                    << QStringList{"--mode"};
    QTest::newRow("too many decimals") << "--pace 0.0005 --count 2.0" << 0 << "1" << "10" << false << false << false
                                       << QStringList{"--pace", "--count"};
    // The boxes read full-width digits as the narrow ones; a mode is an index, written plainly.
    QTest::newRow("full-width digits") << "--mode ３ --pace １．５ --count １０" << 0 << "１．５" << "１０" << false
                                       << false << false << QStringList{"--mode"};
    QTest::newRow("words") << "--mode abc --pace abc --count ten" << 0 << "1" << "10" << false << false << false
                           << QStringList{"--mode", "--pace", "--count"};
    QTest::newRow("good beside bad") << "--mode 5 --pace 0 --count 20 --answers" << 5 << "1" << "20" << true << false
                                     << false << QStringList{"--pace"};
    // A switch takes 0 or 1, as a link's parameter does.
    QTest::newRow("a switch with a value") << "--answers=0 --mute=1 --full-screen=1 --pace=3" << 0 << "3" << "10"
                                           << false << true << true << none;
    QTest::newRow("a switch with another value") << "--answers=yes --mute= --full-screen=01" << 0 << "1" << "10"
                                                 << false << false << false
                                                 << QStringList{"--answers", "--mute", "--full-screen"};
    QTest::newRow("empty values") << "--mode= --count= --pace" << 0 << "1" << "10" << false << false << false
                                  << QStringList{"--mode", "--pace", "--count"};
    QTest::newRow("unknown options and words") << "--zork --pace 2 -q lesson" << 0 << "2" << "10" << false << false
                                               << false << QStringList{"--zork", "-q", "lesson"};
}

void PresetsTest::presetsSetTheControls()
{
    QFETCH(QString, words);
    QFETCH(int, mode);
    QFETCH(QString, pace);
    QFETCH(QString, count);
    QFETCH(bool, answers);
    QFETCH(bool, mute);
    QFETCH(bool, fullScreen);
    QFETCH(QStringList, refused);

    const auto [presets, errors] = readWithErrors(commandLine(words));
    QCOMPARE(errors.size(), refused.size());
    for (qsizetype i = 0; i < errors.size(); ++i) {
        // One line, in Japanese and English, naming what it leaves out.
        QVERIFY2(errors[i].startsWith(u"hirei: "), qPrintable(errors[i]));
        QVERIFY2(errors[i].count(refused[i]) == 2 && errors[i].contains(u" / "), qPrintable(errors[i]));
        QVERIFY2(errors[i].contains(u"無視") && errors[i].contains(u"ignored"), qPrintable(errors[i]));
    }

    ScriptedPlatform platform;
    Form1 form(platform);
    DesktopWindow window(form);
    showPreset(window, presets);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(checkedMode(form), mode);
    QCOMPARE(qText(form.paceBox().text()), pace);
    QCOMPARE(qText(form.countBox().text()), count);
    QCOMPARE(form.answersBox().value(), answers ? 1 : 0);
    QCOMPARE(form.muteBox().value(), mute ? 1 : 0);
    // The window shows what its controls hold.
    QVERIFY(window.widgetOf<QRadioButton>(form.modeButton(mode))->isChecked());
    QCOMPARE(window.widgetOf<QComboBox>(form.paceBox())->currentText(), pace);
    QCOMPARE(window.widgetOf<QComboBox>(form.countBox())->currentText(), count);
    QCOMPARE(window.widgetOf<QCheckBox>(form.answersBox())->isChecked(), answers);
    QCOMPARE(window.widgetOf<QCheckBox>(form.muteBox())->isChecked(), mute);
    QCOMPARE(window.isFullScreen(), fullScreen);
    if (fullScreen)
        QTRY_COMPARE(window.geometry(), window.screen()->geometry());
    QCOMPARE(presets.seed.has_value(), false);
}

// Hears the first paint of a widget and keeps whether its button was checked then.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QAbstractButton* button)
        : m_button(button)
    {
        button->installEventFilter(this);
    }
    std::optional<bool> checkedThen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !checkedThen)
            checkedThen = m_button->isChecked();
        return false;
    }

private:
    QAbstractButton* m_button;
};

// The preset window looks, pixel for pixel, as the default one once the user has made
// the same choices, and its mode button is checked from its first paint.
void PresetsTest::firstPaintShowsThePresets()
{
    ScriptedPlatform platform;
    // Each window alone on the screen, the active one, as the program's is.
    QImage before, chosen;
    {
        Form1 form(platform);
        DesktopWindow window(form);
        showPreset(window, readPresets(commandLine(QString())));
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before = window.grab().toImage();
        window.widgetOf<QRadioButton>(form.modeButton(9))->click();
        window.widgetOf<QComboBox>(form.paceBox())->setEditText(QStringLiteral("0.5"));
        window.widgetOf<QComboBox>(form.countBox())->setEditText(QStringLiteral("25"));
        window.widgetOf<QCheckBox>(form.answersBox())->click();
        window.widgetOf<QCheckBox>(form.muteBox())->click();
        chosen = window.grab().toImage();
    }
    Form1 form(platform);
    DesktopWindow window(form);
    FirstPaint firstPaint(window.widgetOf<QRadioButton>(form.modeButton(9)));
    showPreset(window, readPresets(commandLine(QStringLiteral("--mode 9 --pace 0.5 --count 25 --answers --mute"))));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(firstPaint.checkedThen.has_value());
    QVERIFY(*firstPaint.checkedThen);
    const QImage shown = window.grab().toImage();
    QVERIFY(shown != before);
    QCOMPARE(shown, chosen);
}

void PresetsTest::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("--help") << "--help"
                            << QStringList{"--mode <n>", "--pace <seconds>", "--count <n>", "--answers", "--mute",
                                           "--full-screen", "--seed <n>", "--version", "問題の種類",
                                           "the kind of question", "乱数の種", "the random seed"};
    QTest::newRow("-h") << "-h" << QStringList{"--mode <n>", "出題数 1〜1000", "the number of questions, 1 to 1000"};
    QTest::newRow("--version") << "--version" << QStringList{"hirei " HIREI_VERSION "\n"};
    QStringList everySetting;
    for (const Setting& setting : settings())
        everySetting.append(qText(optionName(setting)));
    QTest::newRow("every setting") << "--help" << everySetting;
    // Help comes first, and nothing else is said.
    QTest::newRow("--help beside a bad value") << "--pace abc --help" << QStringList{"--pace <seconds>"};
}

// The columns a line takes on a terminal, by the C library's wcswidth.
static int terminalColumns(const QString& line)
{
    const std::wstring wide = line.toStdWString();
    return wcswidth(wide.c_str(), wide.size());
}

// The program itself, with no display at all: it prints and ends with status 0, in lines
// of at most 80 columns.
void PresetsTest::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QStringList, printed);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(HIREI_PROGRAM), option.split(u' '));
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    for (const QString& text : printed)
        QVERIFY2(out.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + out));
    QVERIFY2(!program.readAllStandardError().contains("hirei:"), "said something on standard error");
    const char* const locale = std::setlocale(LC_CTYPE, "C.UTF-8");
    QVERIFY(locale);
    for (const QString& line : out.split(u'\n')) {
        const int columns = terminalColumns(line);
        QVERIFY2(columns >= 0 && columns <= 80, qPrintable(QStringLiteral("%1 columns: ").arg(columns) + line));
    }
}

// The panel at every wait of a drill on the desktop's own platform, seeded as the
// command line says, started by a click on スタート.
static QStringList drillFrom(const QString& words)
{
    const Presets presets = readPresets(commandLine(words));
    DesktopPlatform platform;
    Form1 form(platform);
    DesktopWindow window(form);
    showPreset(window, presets);
    QStringList panels;
    FormHooks hooks(form);
    hooks.onWait = [&](int) { panels.append(panelText(form)); };
    window.widgetOf<QPushButton>(form.startButton())->click();
    return panels;
}

void PresetsTest::seedReplaysTheDrill()
{
    // ｙの値R under 比例 and the mixed 比例定数: the most draws per question.
    for (const char* mode : {"2", "6"}) {
        const QString drill = QStringLiteral("--pace 0.001 --count 5 --mute --mode ") + QLatin1String(mode);
        QStringList runs[3];
        const char* seeds[3] = {"0", "7", "4294967295"};
        for (int i = 0; i < 3; ++i) {
            const QString seeded = drill + QStringLiteral(" --seed ") + QLatin1String(seeds[i]);
            runs[i] = drillFrom(seeded);
            QCOMPARE(runs[i].size(), 20); // four pauses a question
            QCOMPARE(drillFrom(seeded), runs[i]);
        }
        QVERIFY(runs[0] != runs[1] && runs[1] != runs[2] && runs[0] != runs[2]);
    }
}

// The texts that every edition takes or refuses alike (`part` "cases"), and settings given
// twice ("repeated"), which the web tests load too.
static QJsonArray settingCases(const char* part = "cases")
{
    QFile file(QStringLiteral(HIREI_SETTING_CASES));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", HIREI_SETTING_CASES);
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(part)).toArray();
}

// A text as a test's name shows it: control characters as \uXXXX.
static QByteArray shown(const QString& text)
{
    QString visible;
    for (const QChar c : text)
        visible += c < u' ' || (c >= u'\x7f' && c <= u'\x9f') ? QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QChar(u'0')) : c;
    return visible.toUtf8();
}

void PresetsTest::desktopAndDrillTraceTakeTheSameValues_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    for (const QJsonValue& entry : settingCases()) {
        const QJsonArray fields = entry.toArray();
        const QString setting = fields[0].toString();
        const QString text = fields[1].toString();
        QTest::addRow("%s=\"%s\"", qPrintable(setting), shown(text).constData()) << setting << text << fields[2].toBool();
    }
    // The catalogue's end: its last mode, and the number after it.
    for (const int mode : {ModeCount - 1, ModeCount})
        QTest::addRow("mode=\"%d\"", mode) << QStringLiteral("mode") << QString::number(mode) << (mode < ModeCount);
}

// The desktop refuses a text with one line on standard error, drill-trace with status 2;
// drill-trace's MODEs are its mode setting, and its pace and count, the boxes' texts, are
// not asked.
void PresetsTest::desktopAndDrillTraceTakeTheSameValues()
{
    QFETCH(QString, setting);
    QFETCH(QString, text);
    QFETCH(bool, fits);

    const QString option = QStringLiteral("--%1=%2").arg(setting, text);
    const auto [presets, errors] = readWithErrors({QStringLiteral("hirei"), option});
    QCOMPARE(errors.size(), fits ? 0 : 1);
    if (fits && setting == u"pace")
        QCOMPARE(QString::fromStdString(*presets.pace), text);
    if (fits && setting == u"count")
        QCOMPARE(QString::fromStdString(*presets.count), text);

    // No argument of a program can hold a NUL.
    if (setting == u"pace" || setting == u"count" || setting == u"full-screen" || setting == u"site"
        || setting == u"print" || text.contains(QChar(0)))
        return;
    QStringList arguments = {QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--at"),
                             QStringLiteral("1:quit")};
    if (setting != u"seed")
        arguments << QStringLiteral("--seed") << QStringLiteral("1");
    if (setting == u"mode")
        arguments << text;
    else
        arguments << option << QStringLiteral("0");
    QProcess trace;
    trace.start(QStringLiteral(HIREI_DRILL_TRACE), arguments);
    QVERIFY(trace.waitForFinished(60000));
    QCOMPARE(trace.exitStatus(), QProcess::NormalExit);
    QVERIFY2(trace.exitCode() == (fits ? 0 : 2), trace.readAllStandardError().constData());
}

void PresetsTest::aSettingGivenTwiceTakesTheLastThatFits_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("holds"); // null: the default
    for (const QJsonValue& entry : settingCases("repeated")) {
        const QJsonArray fields = entry.toArray();
        QStringList texts;
        for (const QJsonValue& text : fields[1].toArray())
            texts.append(text.toString());
        QTest::addRow("%s: %s", qPrintable(fields[0].toString()), shown(texts.join(u' ')).constData())
            << fields[0].toString() << texts << fields[2].toString();
    }
}

// What the presets hold of `setting` as its text; empty where it keeps its default.
static QString heldText(const Presets& presets, const QString& setting)
{
    if (setting == u"mode")
        return presets.mode ? QString::number(*presets.mode) : QString();
    if (setting == u"seed")
        return presets.seed ? QString::number(*presets.seed) : QString();
    if (setting == u"pace" || setting == u"count") {
        const auto& text = setting == u"pace" ? presets.pace : presets.count;
        return text ? qText(*text) : QString();
    }
    return (setting == u"answers" ? presets.answers : presets.mute) ? QStringLiteral("1") : QString();
}

// As a link does (tests/web/settings.test.mjs): each value read in turn, a later one that
// fits in the place of an earlier one.
void PresetsTest::aSettingGivenTwiceTakesTheLastThatFits()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, texts);
    QFETCH(QString, holds);
    QStringList arguments{QStringLiteral("hirei")};
    for (const QString& text : texts)
        arguments.append(QStringLiteral("--%1=%2").arg(setting, text));
    const Presets presets = readWithErrors(arguments).first;
    // A switch's "0" is its default.
    QCOMPARE(heldText(presets, setting), holds == u"0" ? QString() : holds);
}

// What the help calls each setting's default is what the window starts with.
void PresetsTest::defaultsAreTheStartState()
{
    ScriptedPlatform platform;
    Form1 form(platform);
    const auto byDefault = [](const char* name) { return findSetting(name)->byDefault.english; };
    QCOMPARE(std::to_string(checkedMode(form)), byDefault("mode"));
    QCOMPARE(form.paceBox().text(), byDefault("pace"));
    QCOMPARE(form.countBox().text(), byDefault("count"));
    QCOMPARE(std::to_string(form.answersBox().value()), byDefault("answers"));
    QCOMPARE(std::to_string(form.muteBox().value()), byDefault("mute"));
}

void PresetsTest::readmeTablesFollowTheSettings_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("links");
    QTest::newRow("オプション") << "| オプション | 値 | 設定されるもの |" << int(Language::Japanese) << false;
    QTest::newRow("パラメーター") << "| パラメーター | 値 | 設定されるもの |" << int(Language::Japanese) << true;
}

// The README's tables of the desktop's options and the links' parameters list every
// setting that they take, in the table's order, with the values it takes.
void PresetsTest::readmeTablesFollowTheSettings()
{
    QFETCH(QString, header);
    QFETCH(int, language);
    QFETCH(bool, links);
    QFile readme(QStringLiteral(HIREI_README));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    const qsizetype at = lines.indexOf(header);
    QVERIFY2(at >= 0, qPrintable(header));
    QCOMPARE(lines.indexOf(header, at + 1), -1);

    QStringList shown;
    for (qsizetype row = at + 2; row < lines.size() && lines[row].trimmed().startsWith(u'|'); ++row) {
        const QStringList cells = lines[row].trimmed().split(QStringLiteral(" | "));
        shown.append(cells.mid(0, 2).join(QStringLiteral(" | ")));
    }
    QStringList expected;
    for (const Setting& setting : settings()) {
        if (links && !setting.inLinks)
            continue;
        const std::string valueName = setting.isSwitch ? "" : " " + setting.valueName.in(Language(language));
        const std::string name = links ? setting.name : optionName(setting) + valueName;
        expected.append(qText("| `" + name + "` | " + setting.accepts.in(Language(language))));
    }
    QCOMPARE(shown, expected);
}

// In the options' section and in the English part, as --help says it.
void PresetsTest::readmeSaysTheRuleOfASettingGivenTwice()
{
    QFile readme(QStringLiteral(HIREI_README));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    for (const std::string& rule : {givenTwiceRule().japanese, givenTwiceRule().english})
        QVERIFY2(lines.contains(qText(rule)), rule.c_str());
}

QTEST_MAIN(PresetsTest)
#include "test_presets.moc"
