// drill-trace: runs the drill window on a scripted platform, with no toolkit, and
// prints, one JSON object a line, what its panel shows at every pause.
//   drill-trace --design FILE   writes the window's design into FILE instead, for the
//                               build to give scripts and tests (design.json)

#include "engine/form1.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void printLine(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    // The form is built on a platform with no draws and no script, and is never run, so the design
    // describes its start state.
    if (argc == 3 && std::string(argv[1]) == "--design") {
        ScriptedPlatform platform;
        const Form1 form(platform);
        std::ofstream file(argv[2], std::ios::binary);
        file << designJson(form);
        // Flushing before the test brings a write error out while it can still change the exit
        // status; a file that failed to open is caught here too.
        if (!file.flush()) {
            std::fprintf(stderr, "drill-trace: cannot write the design into \"%s\"\n", argv[2]);
            return 2;
        }
        return 0;
    }

    std::string error;
    const auto script = parseDrillScript(std::vector<std::string>(argv + 1, argv + argc), error);
    // A script that parses but names no mode leaves error unset, so the message is supplied here
    // for the shared exit below.
    if (script && script->modes.empty())
        error = "no MODE given";
    if (!script || script->modes.empty()) {
        std::fprintf(stderr, "drill-trace: %s\n", error.c_str());
        return 2;
    }

    ScriptedPlatform platform = scriptedPlatform(*script);
    platform.onBeep = [] { printLine(R"({"event":"beep"})"); };
    // This hook must not return, and _Exit may drop buffered output, so the trace is flushed
    // first. A program that ends itself counts as a successful run, with status 0.
    platform.onEnd = [] {
        printLine(R"({"event":"quit"})");
        std::fflush(stdout);
        std::_Exit(0);
    };
    // The lines traced so far are flushed before the message, so a failed run still shows how far
    // it got.
    platform.onDrawsExhausted = [] {
        std::fflush(stdout);
        std::fprintf(stderr, "drill-trace: the draws ran out\n");
        std::_Exit(3);
    };

    Form1 form(platform);
    runDrillScript(*script, form, platform,
                   {[&] { printLine("{\"event\":\"ready\",\"panel\":" + panelJson(form) + '}'); },
                    [&](int n, int ms) {
                        printLine("{\"event\":\"pause\",\"n\":" + std::to_string(n) + ",\"ms\":" + std::to_string(ms)
                                  + ",\"panel\":" + panelJson(form) + '}');
                    },
                    [&] {
                        char questionNo[32];
                        // Seventeen significant digits let a reader recover the exact double: 0.1
                        // is written as 0.10000000000000001. The longest finite result takes 24
                        // characters, within the buffer.
                        std::snprintf(questionNo, sizeof questionNo, "%.17g", form.questionNo());
                        printLine(std::string("{\"event\":\"done\",\"QuestionNo\":") + questionNo
                                  + ",\"panel\":" + panelJson(form) + '}');
                    }});
    std::fflush(stdout);
    return 0;
}
