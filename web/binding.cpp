// The whole boundary between the drill window and the page (web/site/page.js): the
// engine draws the window and its changes on the page's view, `Module.view`, and takes
// what it needs of its surroundings from the page's session, `Module.session`: the
// user's actions, the pauses, the cue and the end. Every call passes its data as one
// value, a structure below, which page.js types under the same name.

#include "engine/cue_tone.h"
#include "engine/form1.h"
#include "engine/random_draws.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

using emscripten::val;

namespace {

struct WindowDesign {
    std::string caption;
    int width;
    int height;
    ui::Colour back;
};

// A control's design as the view draws it: the engine's Design, with the kind, sizing,
// background and alignment named and the type in pixels.
struct ControlDesign {
    std::string kind;
    std::string name;
    int left;
    int top;
    int width;
    int height;
    ui::Colour back;
    ui::Colour text;
    ui::Colour border;
    int fontPixels; // 0 for a control without text
    bool bold;
    bool inPanel;
    std::string sizing;
    bool transparent;
    bool centred;
    std::string caption;
};

// ui::State as the view shows it, the type in pixels.
struct ControlState {
    std::string caption;
    int left;
    int top;
    bool visible;
    int fontPixels;
    int value;
    std::string text;
};

// What the user did to control `index`, as ui::act takes it; an index of -1 when no
// action is queued.
struct Action {
    int index = -1;
    int value = 0;
    std::string text;
};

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

ControlDesign pageDesign(const ui::Control& control)
{
    const ui::Design& d = control.design();
    return {kindName(d.kind),
            d.name,
            d.place.left,
            d.place.top,
            d.place.width,
            d.place.height,
            d.back,
            d.text,
            d.border,
            d.points > 0 ? ui::fontPixelSize(d.points) : 0,
            d.bold,
            d.inPanel,
            sizingName(d.sizing),
            d.background == ui::Background::Transparent,
            d.alignment == ui::Alignment::Centre,
            control.caption()};
}

ControlState pageState(const ui::Control& control)
{
    const ui::State state = ui::stateOf(control);
    return {state.caption, state.left,  state.top, state.visible, ui::fontPixelSize(state.points),
            state.value,   state.text};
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

class PagePlatform final : public Platform {
public:
    // Draws from `seed`, or without one from the time of day.
    explicit PagePlatform(std::optional<std::uint32_t> seed)
        : m_draws(seed)
    {
    }

    void attach(Form1& form) { m_form = &form; }

    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now())); }

    void processEvents() override
    {
        for (Action action = nextAction(); action.index >= 0; action = nextAction())
            ui::act(*m_form->controls().at(action.index), action.value, std::move(action.text));
    }

    // The session's promise resolves when the tick count reaches `deadline` or an action
    // is queued.
    void waitForEvents(std::uint32_t deadline) override { m_session.call<val>("sleep", deadline).await(); }
    void beep() override { m_session.call<void>("beep"); }

    // The session drops this instance and starts a fresh one; its promise never
    // resolves, so nothing of this instance runs again.
    [[noreturn]] void endProgram() override
    {
        m_session.call<val>("end").await();
        __builtin_unreachable();
    }

    float randomDraw() override { return m_draws.next(); }

    void pauseStarting(int ms) { m_session.call<void>("pauseStarting", ms); }

private:
    Action nextAction() { return m_session.call<Action>("nextAction"); }

    Form1* m_form = nullptr;
    RandomDraws m_draws;
    val m_session = val::module_property("session");
};

class PageObserver final : public FormObserver {
public:
    PageObserver(const Form1& form, PagePlatform& platform)
        : m_form(form)
        , m_platform(platform)
    {
    }

    // One call a change.
    void controlChanged(const ui::Control& control) override
    {
        m_view.call<void>("changed", indexOf(m_form, control), pageState(control));
    }
    void pauseStarting(int ms) override { m_platform.pauseStarting(ms); }

    // Draws the window as it stands on the view, with its design.
    void draw() const
    {
        m_view.call<void>("showWindow", WindowDesign{Form1::Window.caption, Form1::Window.width,
                                                     Form1::Window.height, Form1::Window.back});
        const auto& controls = m_form.controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ui::Control& control = *controls[i];
            m_view.call<void>("addControl", int(i), pageDesign(control));
            if (control.kind() == ui::Kind::ComboBox) {
                for (const std::string& item : static_cast<const ui::ComboBox&>(control).items())
                    m_view.call<void>("addItem", int(i), item);
            }
            m_view.call<void>("changed", int(i), pageState(control));
        }
        const auto& order = m_form.tabOrder();
        for (std::size_t position = 0; position < order.size(); ++position)
            m_view.call<void>("setTabOrder", indexOf(m_form, *order[position]), int(position));
        for (const auto& [caption, box] : m_form.boxCaptions())
            m_view.call<void>("nameBox", indexOf(m_form, *box), indexOf(m_form, *caption));
        for (const ModeTooltip& tooltip : modeTooltips())
            m_view.call<void>("setTooltip", indexOf(m_form, *m_form.control(tooltip.controlName)), std::string(tooltip.text));
        val modeButtons = val::array();
        for (int mode = 0; mode < ModeCount; ++mode)
            modeButtons.call<void>("push", indexOf(m_form, *m_form.control(modeButtonName(mode))));
        m_view.call<void>("setModeButtons", modeButtons);
    }

private:
    const Form1& m_form;
    PagePlatform& m_platform;
    val m_view = val::module_property("view");
};

struct Window {
    explicit Window(std::optional<std::uint32_t> seed)
        : platform(seed)
    {
    }

    PagePlatform platform;
    Form1 form{platform};
    PageObserver observer{form, platform};
};

std::optional<Window> drillWindow;

// The cue's tone at `sampleRate`, copied out of the module's memory.
val cueTone(int sampleRate)
{
    const std::vector<double> samples = CueTone::samples(sampleRate);
    return val::global("Float32Array").new_(emscripten::typed_memory_view(samples.size(), samples.data()));
}

} // namespace

extern "C" {

// Builds the window in its start state, its draws seeded by `seed` when `seeded`. The
// page already shows that state: it draws it from the calls of hirei_draw, recorded
// when the site was built.
EMSCRIPTEN_KEEPALIVE void hirei_open(bool seeded, std::uint32_t seed)
{
    drillWindow.emplace(seeded ? std::optional(seed) : std::nullopt);
    Form1& form = drillWindow->form;
    drillWindow->platform.attach(form);
    form.addObserver(drillWindow->observer);
}

// Shows the window on the page as it stands, with its design; exported by the build's
// recorder alone.
void hirei_draw()
{
    drillWindow->observer.draw();
}

// Handles the actions the page has queued while no drill runs; a Start among them runs
// its drill from here, sleeping in its pauses.
EMSCRIPTEN_KEEPALIVE void hirei_handle_events()
{
    drillWindow->platform.processEvents();
}

} // extern "C"

EMSCRIPTEN_BINDINGS(hirei)
{
    using emscripten::value_object;
    value_object<WindowDesign>("WindowDesign")
        .field("caption", &WindowDesign::caption)
        .field("width", &WindowDesign::width)
        .field("height", &WindowDesign::height)
        .field("back", &WindowDesign::back);
    value_object<ControlDesign>("ControlDesign")
        .field("kind", &ControlDesign::kind)
        .field("name", &ControlDesign::name)
        .field("left", &ControlDesign::left)
        .field("top", &ControlDesign::top)
        .field("width", &ControlDesign::width)
        .field("height", &ControlDesign::height)
        .field("back", &ControlDesign::back)
        .field("text", &ControlDesign::text)
        .field("border", &ControlDesign::border)
        .field("fontPixels", &ControlDesign::fontPixels)
        .field("bold", &ControlDesign::bold)
        .field("inPanel", &ControlDesign::inPanel)
        .field("sizing", &ControlDesign::sizing)
        .field("transparent", &ControlDesign::transparent)
        .field("centred", &ControlDesign::centred)
        .field("caption", &ControlDesign::caption);
    value_object<ControlState>("ControlState")
        .field("caption", &ControlState::caption)
        .field("left", &ControlState::left)
        .field("top", &ControlState::top)
        .field("visible", &ControlState::visible)
        .field("fontPixels", &ControlState::fontPixels)
        .field("value", &ControlState::value)
        .field("text", &ControlState::text);
    value_object<Action>("Action")
        .field("index", &Action::index)
        .field("value", &Action::value)
        .field("text", &Action::text);
    emscripten::function("cueTone", &cueTone);
    emscripten::function("fontPixelSize", +[](double points) { return ui::fontPixelSize(points); });
}
