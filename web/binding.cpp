// The whole boundary between the drill window and the page (web/site/): the
// engine draws the window and its changes on the page's view, `Module.view`, and takes
// what it needs of its surroundings from the page's session, `Module.session`: the
// user's actions, the waits, the cue and the end. A call passes its data as one value,
// a JSON object for a structure; web/site/contract.js types each under the name given here.

#include "engine/cue_tone.h"
#include "engine/drill_sheet.h"
#include "engine/form1.h"
#include "engine/json_text.h"
#include "engine/question_speech.h"
#include "engine/random_draws.h"
#include "engine/settings.h"
#include "engine/share_link.h"
#include "engine_actions.h" // written by the build from remote.js

#include <emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The runtime helpers that the calls below use. Emscripten's newer releases include only
// the helpers that are named (older ones, without EM_JS_DEPS, include them all). The
// memory's views, such as HEAPF32, are the runtime's own in every release used here.
#ifdef EM_JS_DEPS
EM_JS_DEPS(hirei_binding, "$UTF8ToString,$stringToUTF8,$lengthBytesUTF8,malloc");
#endif

namespace {

// clang-format off
EM_JS(void, viewShowWindow, (const char* windowDesign), {
    Module.view.showWindow(JSON.parse(UTF8ToString(windowDesign)));
});
EM_JS(void, viewAddControl, (int index, const char* controlDesign), {
    Module.view.addControl(index, JSON.parse(UTF8ToString(controlDesign)));
});
EM_JS(void, viewAddItem, (int index, const char* item), { Module.view.addItem(index, UTF8ToString(item)); });
EM_JS(void, viewChanged, (int index, const char* controlState), {
    Module.view.changed(index, JSON.parse(UTF8ToString(controlState)));
});
EM_JS(void, viewSetTabOrder, (int index, int position), { Module.view.setTabOrder(index, position); });
EM_JS(void, viewNameBox, (int index, int captionIndex), { Module.view.nameBox(index, captionIndex); });
EM_JS(void, viewSetTooltip, (int index, const char* text, const char* spoken), {
    Module.view.setTooltip(index, UTF8ToString(text), UTF8ToString(spoken));
});
EM_JS(void, viewSetTouchCell, (int index, const char* cell), { Module.view.setTouchCell(index, JSON.parse(UTF8ToString(cell))); });
EM_JS(void, viewSetModeButtons, (const char* indices), { Module.view.setModeButtons(JSON.parse(UTF8ToString(indices))); });
EM_JS(void, viewSetModeGroup, (int frame, int heading, const char* buttons), {
    Module.view.setModeGroup(frame, heading, JSON.parse(UTF8ToString(buttons)));
});
EM_JS(void, viewSpeak, (const char* name, const char* heard), { Module.view.speak(UTF8ToString(name), UTF8ToString(heard)); });
EM_JS(void, viewSetSettingBoxes, (const char* settingBoxes), {
    Module.view.setSettingBoxes(JSON.parse(UTF8ToString(settingBoxes)));
});
EM_JS(void, viewSetStartButton, (int index), { Module.view.setStartButton(index); });
EM_JS(void, viewShowHeld, (bool held, const char* signDesign), {
    Module.view.showHeld(held, JSON.parse(UTF8ToString(signDesign)));
});
EM_JS(void, sessionWaitStarting, (int ms), { Module.session.waitStarting(ms); });
EM_JS(void, sessionBeep, (), { Module.session.beep(); });
// The samples a second of the page's audio output; 0 while it has none.
EM_JS(int, sessionCueSampleRate, (), { return Module.session.cueSampleRate(); });
// The cue's tone, `count` samples at `sampleRate`, copied out of the engine's memory.
EM_JS(void, sessionSetCueTone, (const float* samples, int count, int sampleRate), {
    Module.session.setCueTone(HEAPF32.slice(samples >> 2, (samples >> 2) + count), sampleRate);
});
// The next queued action as one record, "index value bytes text" (the text's length in
// UTF-8, so that it may hold any character), in memory the caller frees; null when none
// is left.
EM_JS(char*, sessionNextAction, (), {
    const action = Module.session.nextAction();
    if (!action) return 0;
    const text = `${action.index} ${action.value} ${lengthBytesUTF8(action.text)} ${action.text}`;
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});
// Resolves when the tick count reaches `deadline` or an action is queued.
EM_ASYNC_JS(void, sessionSleep, (std::uint32_t deadline), { await Module.session.sleep(deadline >>> 0); });
// The session drops this instance and starts a fresh one; the promise never resolves,
// so nothing of this instance runs again.
EM_ASYNC_JS(void, sessionEnd, (), { await Module.session.end(); });
// clang-format on

const char* kindName(ui::Kind kind)
{
    switch (kind) {
    case ui::Kind::Label: return "label";
    case ui::Kind::Panel: return "panel";
    case ui::Kind::Rectangle: return "rectangle";
    case ui::Kind::Button: return "button";
    case ui::Kind::OptionButton: return "option";
    case ui::Kind::CheckBox: return "check";
    case ui::Kind::ComboBox: return "combo";
    }
    return "";
}

const char* sizingName(ui::Sizing sizing)
{
    switch (sizing) {
    case ui::Sizing::AutoSize: return "auto";
    case ui::Sizing::FixedBox: return "fixed";
    case ui::Sizing::GrowToFit: return "grow";
    }
    return "";
}

// contract.js: Cell.
JsonObject cell(const ui::Rect& cell)
{
    JsonObject json;
    json.add("column", cell.left).add("row", cell.top).add("columns", cell.width).add("rows", cell.height);
    return json;
}

// contract.js: WindowDesign.
JsonObject windowDesign()
{
    JsonObject design;
    design.add("caption", Form1::Window.caption)
        .add("width", Form1::Window.width)
        .add("height", Form1::Window.height)
        .add("back", Form1::Window.back)
        .add("touchColumns", Form1::Touch.columns)
        .add("touchRows", Form1::Touch.rows)
        .add("touchMargin", Form1::Touch.margin);
    return design;
}

// contract.js: ControlDesign, the engine's Design with the kind, sizing, background and
// alignment named and the type in pixels.
JsonObject controlDesign(const ui::Control& control)
{
    const ui::Design& d = control.design();
    JsonObject design;
    design.add("kind", kindName(d.kind))
        .add("name", d.name)
        .add("left", d.place.left)
        .add("top", d.place.top)
        .add("width", d.place.width)
        .add("height", d.place.height)
        .add("back", d.back)
        .add("text", d.text)
        .add("border", d.border)
        .add("fontPixels", d.points > 0 ? ui::fontPixelSize(d.points) : 0)
        .add("bold", d.bold)
        .add("inPanel", d.inPanel)
        .add("sizing", sizingName(d.sizing))
        .add("transparent", d.background == ui::Background::Transparent)
        .add("centred", d.alignment == ui::Alignment::Centre)
        .add("caption", control.caption());
    return design;
}

// contract.js: ControlState, ui::State with the type in pixels.
JsonObject controlState(const ui::Control& control)
{
    const ui::State s = ui::stateOf(control);
    JsonObject state;
    state.add("caption", s.caption)
        .add("left", s.left)
        .add("top", s.top)
        .add("visible", s.visible)
        .add("fontPixels", ui::fontPixelSize(s.points))
        .add("value", s.value)
        .add("text", s.text);
    return state;
}

// contract.js: SignDesign.
JsonObject heldSignDesign()
{
    const Form1::SignDesign& sign = Form1::HeldSign;
    JsonObject design;
    design.add("caption", sign.caption)
        .add("left", sign.place.left)
        .add("top", sign.place.top)
        .add("width", sign.place.width)
        .add("height", sign.place.height)
        .add("back", sign.back)
        .add("text", sign.text)
        .add("fontPixels", ui::fontPixelSize(sign.points))
        .add("touchCell", cell(sign.touchCell));
    return design;
}

int indexOf(const Form1& form, const ui::Control& control)
{
    const auto& controls = form.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == &control)
            return int(i);
    }
    return -1;
}

class PageObserver final : public FormObserver {
public:
    explicit PageObserver(Form1& form)
        : m_form(form)
        , m_changed(form.controls().size())
    {
    }

    void controlChanged(const ui::Control& control) override
    {
        const int index = indexOf(m_form, control);
        if (!m_changed[std::size_t(index)]) {
            m_changed[std::size_t(index)] = true;
            m_changedInOrder.push_back(index);
        }
    }
    void waitStarting(int ms) override
    {
        sendChanges();
        speak();
        sessionWaitStarting(ms);
    }
    // Held, going on, or looking back at the question before and returning: the panel
    // may show another question, which the screen reader hears.
    void heldChanged() override
    {
        sendChanges();
        // Looking back and returning are heard as the question they show; the wait that
        // goes with them is not said.
        if (std::exchange(m_lookingBack, m_form.lookingBack()) != m_form.lookingBack())
            speak();
        else if (std::exchange(m_saidHeld, m_form.held()) != m_form.held())
            viewSpeak(panelName(m_heard).c_str(), holdAnnouncement(m_form.held()).c_str());
        viewShowHeld(m_form.held(), heldSignDesign().text().c_str());
    }

    // Names the panel by what it asks and has the live region say what is new, once a
    // step: the question when it shows, the answer when it shows.
    void speak()
    {
        const QuestionSpeech now = speechOf(m_form.question());
        if (now == m_heard)
            return;
        viewSpeak(panelName(now).c_str(), announcement(m_heard, now).c_str());
        m_heard = now;
    }

    // Gives the view the state of each control changed since the last call, once, in the
    // order of their first changes. The page draws nothing while the engine runs, so a
    // state that a later one replaced before the engine waits or ends is never
    // seen: a question's first step writes a formula's parts in turn, some labels two or
    // three times (a quarter of a drill's writes).
    void sendChanges()
    {
        for (const int index : m_changedInOrder) {
            m_changed[std::size_t(index)] = false;
            viewChanged(index, controlState(*m_form.controls()[std::size_t(index)]).text().c_str());
        }
        m_changedInOrder.clear();
    }

    // Draws the window on the view as it stands, with its design.
    void draw() const
    {
        viewShowWindow(windowDesign().text().c_str());
        const auto& controls = m_form.controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ui::Control& control = *controls[i];
            viewAddControl(int(i), controlDesign(control).text().c_str());
            if (control.kind() == ui::Kind::ComboBox) {
                for (const std::string& item : static_cast<const ui::ComboBox&>(control).items())
                    viewAddItem(int(i), item.c_str());
            }
            viewChanged(int(i), controlState(control).text().c_str());
        }
        const auto& order = m_form.tabOrder();
        for (std::size_t position = 0; position < order.size(); ++position)
            viewSetTabOrder(indexOf(m_form, *order[position]), int(position));
        for (const auto& [caption, box] : m_form.boxCaptions())
            viewNameBox(indexOf(m_form, *box), indexOf(m_form, *caption));
        for (const Form1::ModeTooltip& tooltip : m_form.modeTooltips())
            viewSetTooltip(indexOf(m_form, *tooltip.control), tooltip.text, spokenLetters(tooltip.text).c_str());
        for (const Form1::TouchPlace& place : m_form.touchPlaces())
            viewSetTouchCell(indexOf(m_form, *place.control), cell(place.cell).text().c_str());
        JsonArray modeButtons;
        for (int mode = 0; mode < ModeCount; ++mode)
            modeButtons.add(indexOf(m_form, m_form.modeButton(mode)));
        viewSetModeButtons(modeButtons.text().c_str());
        viewSetSettingBoxes(settingBoxes().text().c_str());
        viewSetStartButton(indexOf(m_form, m_form.startButton()));
        for (const ModeGroup group : ModeGroups) {
            JsonArray buttons;
            for (const DrillMode& mode : DrillModes) {
                if (mode.group == group)
                    buttons.add(indexOf(m_form, m_form.modeButton(mode.index)));
            }
            viewSetModeGroup(indexOf(m_form, m_form.groupFrame(group)), indexOf(m_form, m_form.groupHeading(group)),
                             buttons.text().c_str());
        }
        viewSpeak(panelName(m_heard).c_str(), "");
    }

private:
    // contract.js: SettingBoxes.
    JsonObject settingBoxes() const
    {
        JsonObject boxes;
        boxes.add("pace", indexOf(m_form, m_form.paceBox()))
            .add("count", indexOf(m_form, m_form.countBox()))
            .add("answers", indexOf(m_form, m_form.answersBox()))
            .add("mute", indexOf(m_form, m_form.muteBox()));
        return boxes;
    }

    Form1& m_form;
    std::vector<bool> m_changed; // by control index
    std::vector<int> m_changedInOrder;
    QuestionSpeech m_heard; // what the panel said at the last step
    bool m_saidHeld = false; // whether the screen reader was last told of the hold
    bool m_lookingBack = false;
};

class PagePlatform final : public Platform {
public:
    // Draws from the time of day, each drill from a seed of its own (freshDrillSeed).
    PagePlatform()
        : m_draws(std::nullopt)
    {
    }

    // The window whose actions this platform takes, and the observer that shows its
    // changes before the engine waits or ends.
    void attach(Form1& form, PageObserver& observer)
    {
        m_form = &form;
        m_observer = &observer;
    }

    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now())); }

    void processEvents() override
    {
        while (char* action = sessionNextAction()) {
            char* rest = nullptr;
            const long index = std::strtol(action, &rest, 10);
            const long value = std::strtol(rest, &rest, 10);
            const auto bytes = static_cast<std::size_t>(std::strtol(rest, &rest, 10));
            std::string text(rest + 1, bytes);
            std::free(action);
            // The actions that name no control (engine_actions.h, from remote.js): the key
            // R, which runs the last drill again, and the teacher's remote's step, hold and back.
            if (index == stepIndex)
                m_form->stepDrill();
            else if (index == holdIndex)
                m_form->toggleHold();
            else if (index == backIndex)
                m_form->stepBack();
            else if (index == repeatIndex)
                m_form->repeatDrill();
            else
                ui::act(*m_form->controls().at(index), int(value), std::move(text));
        }
    }

    void waitForEvents(std::uint32_t deadline) override
    {
        m_observer->sendChanges();
        sessionSleep(deadline);
    }
    void beep() override
    {
        // The page gets the tone once, made at its output's rate by the first cue that
        // finds an output; a muted page opens none.
        if (!m_toneHandedOver) {
            if (const int rate = sessionCueSampleRate()) {
                const std::vector<double> tone = CueTone::samples(rate);
                const std::vector<float> samples(tone.begin(), tone.end());
                sessionSetCueTone(samples.data(), int(samples.size()), rate);
                m_toneHandedOver = true;
            }
        }
        sessionBeep();
    }

    [[noreturn]] void endProgram() override
    {
        m_observer->sendChanges();
        sessionEnd();
        __builtin_unreachable();
    }

    float randomDraw() override { return m_draws.next(); }
    void seedDraws(std::uint32_t seed) override { m_draws = RandomDraws(seed); }
    std::optional<std::uint32_t> freshDrillSeed() override { return m_draws.nextSeed(); }

private:
    Form1* m_form = nullptr;
    PageObserver* m_observer = nullptr;
    RandomDraws m_draws;
    bool m_toneHandedOver = false;
};

struct Window {
    PagePlatform platform;
    Form1 form{platform};
    PageObserver observer{form};
};

std::optional<Window> drillWindow;

} // namespace

extern "C" {

// Builds the window in its start state, its first drill seeded by `seed` when `seeded`. The
// page already shows that state: it draws it from the calls of hirei_draw, recorded
// when the site was built.
EMSCRIPTEN_KEEPALIVE void hirei_open(bool seeded, std::uint32_t seed)
{
    drillWindow.emplace();
    Form1& form = drillWindow->form;
    if (seeded)
        form.seedNextDrill(seed);
    drillWindow->platform.attach(form, drillWindow->observer);
    form.addObserver(drillWindow->observer);
}

// Shows the window on the page as it stands, with its design; exported by the build's
// recorder alone.
void hirei_draw()
{
    drillWindow->observer.draw();
}

// Handles the actions the page has queued while no drill runs; a Start among them runs
// its drill from here, sleeping in its waits.
EMSCRIPTEN_KEEPALIVE void hirei_handle_events()
{
    drillWindow->platform.processEvents();
    drillWindow->observer.sendChanges();
}

// The sheet of the next drill as the window's settings stand (contract.js: Sheet), with the
// web link at `site`; the next drill then starts from the sheet's seed. Between drills only.
EMSCRIPTEN_KEEPALIVE const char* hirei_sheet(const char* site)
{
    static std::string json;
    Window& window = *drillWindow;
    json = sheetJson(sheetToPrint(window.form), site);
    return json.c_str();
}

// Whether a link may set the setting `name` to `text`, its `textBytes` bytes of UTF-8 (a
// NUL among them is a part of it, which the settings refuse), by the same table as the
// desktop's options.
EMSCRIPTEN_KEEPALIVE bool hirei_link_fits(const char* name, const char* text, std::size_t textBytes)
{
    return linkTakes(name, std::string_view(text, textBytes));
}

// The query of a link to the window as it stands and the drill it shares, whose seed the
// window's next drill starts from too (shareQuery); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* hirei_share_query()
{
    static std::string query;
    query = shareQuery(drillWindow->form);
    return query.c_str();
}

// The pixel size the page gives type of `points` points.
EMSCRIPTEN_KEEPALIVE int hirei_font_pixel_size(double points)
{
    return ui::fontPixelSize(points);
}

} // extern "C"
