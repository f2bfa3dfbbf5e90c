// drill-trace: runs the drill window on a scripted platform, with no toolkit, and
// prints, one JSON object a line, what its panel shows at every wait.
//   drill-trace --design FILE   writes the window's design into FILE instead, for the
//                               build to give scripts and tests (design.json)
//   drill-trace --speech ...    each wait also says what the panel asks, as a screen
//                               reader hears it, and so does each wait and resume of
//                               the drill (the tests of both editions' speech)

#include "engine/form1.h"
#include "engine/json_text.h"
#include "engine/question_speech.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <string>

namespace {

void printLine(const JsonObject& event)
{
    const std::string line = event.text();
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

JsonObject event(const char* name)
{
    JsonObject json;
    json.add("event", name);
    return json;
}

// {"question":…,"answer":…,"name":…,"heard":…}: the panel's question and answer as read
// aloud, its name, and what a screen reader hears at this wait, having heard `before`.
JsonObject speechJson(const QuestionSpeech& now, const QuestionSpeech& before)
{
    JsonObject json;
    json.add("question", now.question)
        .add("answer", now.answer)
        .add("name", panelName(now))
        .add("heard", announcement(before, now));
    return json;
}

// Prints a line each time the drill is held or goes on, and each time it looks back or
// returns, with the panel it then shows. Looking back holds the drill, and returning
// leaves the wait as it was, so neither prints a line of the wait. With speech, the
// wait's line says what a screen reader hears then.
class HeldLines final : public FormObserver {
public:
    HeldLines(const Form1& form, bool withSpeech)
        : m_form(form)
        , m_withSpeech(withSpeech)
    {
    }

private:
    void heldChanged() override
    {
        if (m_form.lookingBack() != m_lookingBack) {
            m_lookingBack = m_form.lookingBack();
            printLine(event(m_lookingBack ? "back" : "returned").add("panel", panelJson(m_form)));
        }
        if (m_lookingBack || m_form.held() == m_held)
            return;
        m_held = m_form.held();
        JsonObject line = event(m_held ? "paused" : "resumed");
        if (m_withSpeech)
            line.add("speech", JsonObject().add("heard", holdAnnouncement(m_held)));
        printLine(line);
    }

    const Form1& m_form;
    bool m_withSpeech;
    bool m_held = false;
    bool m_lookingBack = false;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--design") {
        ScriptedPlatform platform;
        const Form1 form(platform);
        std::ofstream file(argv[2], std::ios::binary);
        file << designJson(form);
        if (!file.flush()) {
            std::fprintf(stderr, "drill-trace: cannot write the design into \"%s\"\n", argv[2]);
            return 2;
        }
        return 0;
    }

    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto speechFlag = std::find(arguments.begin(), arguments.end(), "--speech");
    const bool withSpeech = speechFlag != arguments.end();
    if (withSpeech)
        arguments.erase(speechFlag);
    std::string error;
    const auto script = parseDrillScript(arguments, error);
    if (script && script->modes.empty())
        error = "no MODE given";
    if (!script || script->modes.empty()) {
        std::fprintf(stderr, "drill-trace: %s\n", error.c_str());
        return 2;
    }

    ScriptedPlatform platform = scriptedPlatform(*script);
    platform.onBeep = [] { printLine(event("beep")); };
    platform.onEnd = [] {
        printLine(event("quit"));
        std::fflush(stdout);
        std::_Exit(0);
    };
    platform.onDrawsExhausted = [] {
        std::fflush(stdout);
        std::fprintf(stderr, "drill-trace: the draws ran out\n");
        std::_Exit(3);
    };

    Form1 form(platform);
    platform.onIdle = [&form] {
        if (!form.held())
            return;
        std::fflush(stdout);
        std::fprintf(stderr, "drill-trace: the drill stays paused: nothing in the script goes on\n");
        std::_Exit(3);
    };
    HeldLines heldLines(form, withSpeech);
    form.addObserver(heldLines);
    QuestionSpeech heard;
    runDrillScript(
        *script, form, platform,
        {[&] { printLine(event("ready").add("panel", panelJson(form))); },
         [&](int n, int ms) {
             JsonObject line = event("pause");
             line.add("n", n).add("ms", ms).add("panel", panelJson(form));
             if (withSpeech) {
                 const QuestionSpeech now = speechOf(form.question());
                 line.add("speech", speechJson(now, heard));
                 heard = now;
             }
             printLine(line);
         },
         [&] { printLine(event("done").add("QuestionNo", form.questionNo()).add("panel", panelJson(form))); }});
    std::fflush(stdout);
    return 0;
}
