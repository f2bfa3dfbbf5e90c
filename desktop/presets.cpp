#include "desktop/presets.h"

#include "desktop/desktop_window.h"
#include "engine/modes.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>

namespace {

// Whole texts of ASCII digits only: QRegularExpression's \d also takes full-width ones.
bool matches(const char* pattern, const QString& value)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern))).match(value).hasMatch();
}

// The same texts as the web edition's link parameters take. A mode is the index of one of
// the catalogue's modes, written plainly.
bool fitsMode(const QString& v) { return matches("0|[1-9][0-9]{0,8}", v) && v.toInt() < ModeCount; }
bool fitsPace(const QString& v)
{
    return matches("[0-9]{1,3}(?:\\.[0-9]{0,3})?|\\.[0-9]{1,3}", v) && v.toDouble() > 0 && v.toDouble() <= 600;
}
bool fitsCount(const QString& v) { return matches("[0-9]{1,4}", v) && v.toInt() >= 1 && v.toInt() <= 1000; }
bool fitsSeed(const QString& v) { return matches("[0-9]{1,10}", v) && v.toULongLong() <= 0xFFFFFFFFu; }

void warn(const QString& japanese, const QString& english)
{
    std::fprintf(stderr, "hirei: %s / %s\n", qPrintable(japanese), qPrintable(english));
}

QString optionText(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

void warnUnfit(const QCommandLineOption& option, const QString& value)
{
    const QString name = optionText(option.names().constFirst());
    warn(QStringLiteral("%1 の値「%2」は使えないので無視し、初めの値のままにします").arg(name, value),
         QStringLiteral("%1 \"%2\" does not fit and is ignored; the default stays").arg(name, value));
}

// The option's value when it fits, else nothing, said on standard error. A value left
// out at the end of the line reads as an empty one.
std::optional<QString> fittingValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                                    bool (*fits)(const QString&))
{
    if (!parser.isSet(option))
        return std::nullopt;
    const QString value = parser.value(option);
    if (fits(value))
        return value;
    warnUnfit(option, value);
    return std::nullopt;
}

// Whether a switch is given. It takes no value: given one ("--answers=0", as a link's
// parameter), it is left out, as a value that does not fit.
bool switchSet(const QCommandLineParser& parser, const QCommandLineOption& option, const QStringList& arguments)
{
    if (!parser.isSet(option))
        return false;
    const QString withValue = optionText(option.names().constFirst()) + u'=';
    for (const QString& argument : arguments) {
        if (argument.startsWith(withValue)) {
            warnUnfit(option, argument.mid(withValue.size()));
            return false;
        }
    }
    return true;
}

} // namespace

Presets readPresets(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "比例と反比例のフラッシュカード式ドリル。オプションで始めの設定を決めて開きます。\n"
        "A paced flash-card drill of direct and inverse proportion; the options preset its window."));
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("問題の種類 0〜%1 / the kind of question, 0 to %1 (Option1(n)).")
                                      .arg(ModeCount - 1),
                                  QStringLiteral("n"));
    const QCommandLineOption pace(QStringLiteral("pace"),
                                  QStringLiteral("問題が出る速さ（秒、0 より大きく 600 以下、小数 3 けたまで） / the pace "
                                                 "in seconds, above 0 and at most 600, up to 3 decimals."),
                                  QStringLiteral("seconds"));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("出題数 1〜1000 / the number of questions, 1 to 1000."),
                                   QStringLiteral("n"));
    const QCommandLineOption answers(QStringLiteral("answers"), QStringLiteral("答えあり / show the answers."));
    const QCommandLineOption mute(QStringLiteral("mute"), QStringLiteral("音なし / no cue sound."));
    const QCommandLineOption fullScreen(QStringLiteral("full-screen"),
                                        QStringLiteral("全画面で開く / open full screen."));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("乱数の種 0〜4294967295。同じ種なら同じ問題が同じ順に出ます / the "
                                                 "random seed, 0 to 4294967295: the same seed, the same questions."),
                                  QStringLiteral("n"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を出す / show this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("版を出す / show the version."));
    parser.addOptions({mode, pace, count, answers, mute, fullScreen, seed, help, version});

    // What the parser cannot take is told below, one line for each.
    parser.parse(arguments);
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    for (const QString& name : parser.unknownOptionNames())
        warn(QStringLiteral("%1 というオプションはないので無視します").arg(optionText(name)),
             QStringLiteral("%1 is no option and is ignored").arg(optionText(name)));
    for (const QString& argument : parser.positionalArguments())
        warn(QStringLiteral("「%1」は使えないので無視します").arg(argument),
             QStringLiteral("\"%1\" is ignored").arg(argument));

    Presets presets;
    if (const auto value = fittingValue(parser, mode, fitsMode))
        presets.mode = value->toInt();
    if (const auto value = fittingValue(parser, pace, fitsPace))
        presets.pace = value->toStdString();
    if (const auto value = fittingValue(parser, count, fitsCount))
        presets.count = value->toStdString();
    if (const auto value = fittingValue(parser, seed, fitsSeed))
        presets.seed = static_cast<std::uint32_t>(value->toULongLong());
    presets.answers = switchSet(parser, answers, arguments);
    presets.mute = switchSet(parser, mute, arguments);
    presets.fullScreen = switchSet(parser, fullScreen, arguments);
    return presets;
}

void showPreset(DesktopWindow& window, const Presets& presets)
{
    Form1& form = window.form();
    if (presets.mode)
        form.modeButton(*presets.mode).select();
    if (presets.pace)
        form.paceBox().setText(*presets.pace);
    if (presets.count)
        form.countBox().setText(*presets.count);
    if (presets.answers)
        form.answersBox().setValue(1);
    if (presets.mute)
        form.muteBox().setValue(1);
    window.fitToScreen();
    window.show();
    if (presets.fullScreen)
        window.setFullScreen(true);
}
