// drill-trace: runs the drill window offscreen on a scripted platform and prints, one
// JSON object a line, what its panel shows at every pause.

#include "app/form1.h"
#include "drill_script.h"
#include "scripted_platform.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

void printLine(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QString error;
    const auto script = parseDrillScript(app.arguments().mid(1), error);
    if (script && script->modes.empty())
        error = QStringLiteral("no MODE given");
    if (!script || script->modes.empty()) {
        std::fprintf(stderr, "drill-trace: %s\n", qPrintable(error));
        return 2;
    }

    ScriptedPlatform platform(script->draws);
    platform.onBeep = [] { printLine(R"({"event":"beep"})"); };
    platform.onEnd = [] {
        printLine(R"({"event":"quit"})");
        std::fflush(stdout);
        std::_Exit(0);
    };
    platform.onDrawsExhausted = [] {
        std::fflush(stdout);
        std::fprintf(stderr, "drill-trace: the draws ran out\n");
        std::_Exit(3);
    };

    Form1 form(platform);
    runDrillScript(*script, form, platform,
                   {[&] { printLine("{\"event\":\"ready\",\"panel\":" + panelJson(form) + '}'); },
                    [&](int n, int ms) {
                        printLine("{\"event\":\"pause\",\"n\":" + QByteArray::number(n) + ",\"ms\":"
                                  + QByteArray::number(ms) + ",\"panel\":" + panelJson(form) + '}');
                    },
                    [&] {
                        printLine("{\"event\":\"done\",\"QuestionNo\":" + QByteArray::number(form.questionNo(), 'g', 17)
                                  + ",\"panel\":" + panelJson(form) + '}');
                    }});
    std::fflush(stdout);
    return 0;
}
