/*
 * Runs the drill-trace program, reads each line it prints as a JSON event, and compares values
 * picked from those events with expected text. verifyTrace gets a Trace from runTrace and then
 * asks Trace::value for each key. A lookup that finds nothing gives marker text instead of an
 * error, so a mistyped key shows up as an ordinary mismatch.
 */
#include "trace_harness.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTest>

#include <algorithm>

namespace {

QString fieldText(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Seventeen significant digits keep any two different doubles apart, while short values stay
    // short: 120 reads "120", but 0.1 reads "0.10000000000000001".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isString())
        return value.toString();
    return QStringLiteral("<missing>");
}

QString labelField(const QJsonObject& event, const QString& labelAndField)
{
    // The last dot parts label from field, so a label name may itself hold dots. A label absent
    // from the panel becomes an empty object, and its field then reads "<missing>".
    const qsizetype dot = labelAndField.lastIndexOf(u'.');
    const QJsonObject label = event[u"panel"].toObject()[labelAndField.left(dot)].toObject();
    return fieldText(label[labelAndField.mid(dot + 1)]);
}

} // namespace

Trace runTrace(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(DRILL_TRACE_PATH), arguments);
    // Closing standard input gives the program end of file there, so it can't hang waiting for
    // input.
    process.closeWriteChannel();
    Trace trace;
    // This is false after two minutes, and also when the program could not start. Both leave
    // exitCode at -1.
    if (!process.waitForFinished(120000)) {
        process.kill();
        trace.errorOutput = QStringLiteral("drill-trace did not finish");
        return trace;
    }
    trace.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    trace.errorOutput = QString::fromUtf8(process.readAllStandardError());
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            trace.events.push_back(QJsonDocument::fromJson(line).object());
    }
    return trace;
}

QString Trace::value(const QString& key) const
{
    const QStringList words = key.split(u' ');
    const QString missing = QStringLiteral("<no %1>").arg(key);
    if (key == u"exit")
        return QString::number(exitCode);
    if (key == u"events") {
        QStringList names;
        for (const QJsonObject& event : events) {
            const QString name = event[u"event"].toString();
            names << (name == u"beep" ? QStringLiteral("b") : name == u"pause" ? QStringLiteral("p") : name);
        }
        return names.join(u' ');
    }
    if (words.size() == 2 && (words[0] == u"ready" || words[0] == u"last")) {
        // Searching from the end makes "last" the newest event with a panel.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->contains(u"panel") && (words[0] == u"last" || (*it)[u"event"].toString() == u"ready"))
                return labelField(*it, words[1]);
        }
        return missing;
    }
    if (words.size() == 3
        && (words[0] == u"pause" || words[0] == u"done" || words[0] == u"back" || words[0] == u"returned"
            || words[0] == u"paused" || words[0] == u"resumed")) {
        int seen = 0;
        for (const QJsonObject& event : events) {
            // The count goes up only when the name matches, so N counts events of that name from
            // 1; "pause 0 ms" finds nothing.
            if (event[u"event"].toString() != words[0] || ++seen != words[1].toInt())
                continue;
            if (!words[2].contains(u'.'))
                return fieldText(event[words[2]]);
            if (words[2].startsWith(u"speech."))
                return fieldText(event[u"speech"].toObject()[words[2].mid(7)]);
            return labelField(event, words[2]);
        }
    }
    return missing;
}

void verifyTrace(const QStringList& arguments, const TraceChecks& checks)
{
    const Trace trace = runTrace(arguments);
    const QString context = QStringLiteral("drill-trace %1\n%2").arg(arguments.join(u' '), trace.errorOutput);
    // A trace that stops early (the draws ran out, a crash) fails even where every label it
    // did print matches; a case that expects another status names it.
    TraceChecks all = checks;
    // Prepended, so that a bad exit status is reported before any label it spoiled.
    if (std::none_of(checks.begin(), checks.end(), [](const auto& check) { return check.first == u"exit"; }))
        all.prepend({QStringLiteral("exit"), QStringLiteral("0")});
    for (const auto& [key, expected] : all) {
        const QString actual = trace.value(key);
        if (actual != expected) {
            QFAIL(qPrintable(QStringLiteral("%1\n  %2: \"%3\", expected \"%4\"").arg(context, key, actual, expected)));
        }
    }
}
