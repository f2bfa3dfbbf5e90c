// drill-shot: renders the real window offscreen to a PNG, as it stands at start-up, when
// the N-th wait of a replayed drill begins, or (--held) once the drill waits held or
// looking back with nothing more scripted, at the design's size or at another.
//
//     drill-shot --out FILE [--pause N | --held] [--size WxH] [the arguments of drill-trace]

#include "desktop/desktop_window.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

namespace {

// _Exit runs no destructors or exit handlers and need not flush open streams, hence the explicit
// flush. Not returning also makes this fit for the platform's end and draws hooks. Status 1 is an
// unwritable picture, 2 bad arguments, 3 exhausted draws, 4 a pause that was never reached.
[[noreturn]] void fail(const QString& message, int status)
{
    std::fprintf(stderr, "drill-shot: %s\n", qPrintable(message));
    std::fflush(nullptr);
    std::_Exit(status);
}

// Writes the window as it stands to `file` as a PNG, and ends the program.
void saveWindowPicture(QWidget& window, const QString& file)
{
    if (!window.grab().save(file, "PNG"))
        fail(QStringLiteral("cannot write \"%1\"").arg(file), 1);
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QStringList arguments = app.arguments().mid(1);
    QString out;
    int shotWait = 0;
    const bool shotHeld = arguments.removeAll(QStringLiteral("--held")) > 0;
    QSize size(Form1::Window.width, Form1::Window.height);
    for (qsizetype i = 0; i + 1 < arguments.size();) {
        if (arguments[i] == u"--out") {
            out = arguments.takeAt(i + 1);
            arguments.removeAt(i);
        } else if (arguments[i] == u"--size") {
            const QStringList sides = arguments.takeAt(i + 1).split(u'x');
            arguments.removeAt(i);
            if (sides.size() != 2 || sides[0].toInt() < 1 || sides[1].toInt() < 1)
                fail(QStringLiteral("--size takes WIDTHxHEIGHT in pixels"), 2);
            size = QSize(sides[0].toInt(), sides[1].toInt());
        } else if (arguments[i] == u"--pause") {
            bool ok = false;
            shotWait = arguments.takeAt(i + 1).toInt(&ok);
            arguments.removeAt(i);
            if (!ok || shotWait < 1)
                fail(QStringLiteral("--pause takes a pause number from 1"), 2);
        } else {
            ++i;
        }
    }
    if (out.isEmpty())
        fail(QStringLiteral("--out FILE is needed"), 2);
    std::vector<std::string> words;
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    std::string error;
    const auto script = parseDrillScript(words, error);
    if (!script)
        fail(QString::fromStdString(error), 2);
    if ((shotWait > 0 || shotHeld) && script->modes.empty())
        fail(QStringLiteral("--pause and --held need a MODE to run"), 2);
    if (shotWait > 0 && shotHeld)
        fail(QStringLiteral("--pause and --held shoot different moments: give one"), 2);

    ScriptedPlatform platform = scriptedPlatform(*script);
    platform.onEnd = [] { fail(QStringLiteral("the program ended before the pause"), 4); };
    platform.onDrawsExhausted = [] { fail(QStringLiteral("the draws ran out"), 3); };
    Form1 form(platform);
    DesktopWindow window(form);
    platform.onIdle = [&] {
        if (!form.held())
            return;
        if (shotHeld)
            saveWindowPicture(window, out);
        fail(QStringLiteral("the drill stays paused: nothing in the script goes on"), 3);
    };
    window.resize(size);
    window.show();
    runDrillScript(*script, form, platform,
                   {[&] {
                        if (shotWait == 0 && !shotHeld)
                            saveWindowPicture(window, out);
                    },
                    [&](int n, int) {
                        if (n == shotWait)
                            saveWindowPicture(window, out);
                    },
                    [] {}});
    fail(shotHeld ? QStringLiteral("the drill never waits held")
                  : QStringLiteral("the run has no pause %1").arg(shotWait),
         4);
}
