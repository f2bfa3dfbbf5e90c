#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

// One run of drill-trace, read back for golden checks.
struct Trace {
    int exitCode = -1;
    QString errorOutput;
    std::vector<QJsonObject> events;

    // The value a check names, as text:
    //   "exit"                        the exit status
    //   "events"                      event names in order, beeps as "b", pauses as "p"
    //   "ready LABEL.FIELD"           a label as the window started
    //   "pause N LABEL.FIELD"         a label when pause N began ("pause N ms" its length)
    //   "pause N speech.PART"         with --speech, the question, answer or heard then
    //   "done N LABEL.FIELD"          a label when the N-th drill returned ("done N QuestionNo")
    //   "back N LABEL.FIELD"          a label when the drill looked back the N-th time, and
    //   "returned N LABEL.FIELD"      when it returned from it
    //   "paused N speech.heard"       with --speech, what is heard at the N-th pausing of the
    //                                 drill ("resumed N speech.heard" at its going on)
    //   "last LABEL.FIELD"            a label in the last event that shows the panel
    // FIELD is caption, left, top, visible or fontSize. Unknown keys give "<no KEY>".
    QString value(const QString& key) const;
};

Trace runTrace(const QStringList& arguments);

// A golden case: the checks, each a key of Trace::value and the text it must read.
using TraceChecks = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(TraceChecks)

// Runs a golden case and compares every check, reporting the first that differs. Without
// an "exit" check, the case must exit with status 0.
void verifyTrace(const QStringList& arguments, const TraceChecks& checks);
