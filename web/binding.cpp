// The whole boundary between the drill window and the page: the platform the page
// gives the window, the window's changes told to the page, and the user's actions
// taken from the page's queue. Everything of the page is `Module.page` (page.js).

#include "engine/form1.h"

#include <emscripten.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <random>
#include <string>

namespace {

// clang-format off
EM_JS(void, pageAddControl, (int index, const char* kind, const char* name, int left, int top, int width, int height,
                             int back, int text, int border, double points, bool bold, bool inPanel, const char* sizing,
                             bool transparent, bool centred, const char* caption), {
    Module.page.addControl(index, {
        kind: UTF8ToString(kind), name: UTF8ToString(name), left, top, width, height, back, text, border, points, bold, inPanel,
        sizing: UTF8ToString(sizing), transparent, centred, caption: UTF8ToString(caption)});
});
EM_JS(void, pageAddItem, (int index, const char* item), { Module.page.addItem(index, UTF8ToString(item)); });
EM_JS(void, pageSetTabOrder, (int index, int position), { Module.page.setTabOrder(index, position); });
EM_JS(void, pageNameBox, (int index, int captionIndex), { Module.page.nameBox(index, captionIndex); });
EM_JS(void, pageShowWindow, (const char* caption, int width, int height, int back), {
    Module.page.showWindow(UTF8ToString(caption), width, height, back);
});
EM_JS(void, pageChanged, (int index, const char* caption, int left, int top, bool visible, double points,
                          int state, const char* text), {
    Module.page.changed(index, {caption: UTF8ToString(caption), left, top, visible, points, state,
                                text: UTF8ToString(text)});
});
EM_JS(void, pagePauseStarting, (int ms), { Module.page.pauseStarting(ms); });
EM_JS(void, pageBeep, (), { Module.page.beep(); });
// The next queued action: the index of the control acted on, or -1 when none is left.
EM_JS(int, pageNextAction, (), { return Module.page.nextAction(); });
EM_JS(int, pageActionValue, (), { return Module.page.action.value; });
EM_JS(int, pageActionTextLength, (), { return lengthBytesUTF8(Module.page.action.text); });
EM_JS(void, pageCopyActionText, (char* buffer, int capacity), {
    stringToUTF8(Module.page.action.text, buffer, capacity);
});
// Resolves when the tick count reaches `deadline` or an action is queued.
EM_ASYNC_JS(void, pageSleep, (std::uint32_t deadline), { await Module.page.sleep(deadline >>> 0); });
// The page drops this instance and starts a fresh one; the promise never resolves, so
// nothing of this instance runs again.
EM_ASYNC_JS(void, pageEnd, (), { await Module.page.end(); });
// clang-format on

std::uint32_t timeOfDaySeed()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return static_cast<std::uint32_t>((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + ms);
}

class PagePlatform final : public Platform {
public:
    // Draws from `seed`, or without one from the time of day.
    explicit PagePlatform(std::optional<std::uint32_t> seed)
        : m_generator(seed.value_or(timeOfDaySeed()))
    {
    }

    void attach(Form1& form) { m_form = &form; }

    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now())); }

    void processEvents() override
    {
        for (int index = pageNextAction(); index >= 0; index = pageNextAction())
            perform(*m_form->controls().at(index));
    }

    void waitForEvents(std::uint32_t deadline) override { pageSleep(deadline); }
    void beep() override { pageBeep(); }

    [[noreturn]] void endProgram() override
    {
        pageEnd();
        __builtin_unreachable();
    }

    float randomDraw() override
    {
        // 24 random bits scaled by 2^-24: every float step in [0, 1), never 1 itself.
        return static_cast<float>(m_generator() >> 8) * 0x1p-24f;
    }

private:
    static void perform(ui::Control& control)
    {
        std::string text(pageActionTextLength(), '\0');
        pageCopyActionText(text.data(), int(text.size()) + 1);
        ui::act(control, pageActionValue(), std::move(text));
    }

    Form1* m_form = nullptr;
    std::mt19937 m_generator;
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
    explicit PageObserver(const Form1& form)
        : m_form(form)
    {
    }

    void controlChanged(const ui::Control& control) override { tell(m_form, control); }
    void pauseStarting(int ms) override { pagePauseStarting(ms); }

    // The state of `control` that the page shows beyond its design.
    static void tell(const Form1& form, const ui::Control& control)
    {
        const ui::State state = ui::stateOf(control);
        pageChanged(indexOf(form, control), state.caption.c_str(), state.left, state.top, state.visible, state.points,
                    state.value, state.text.c_str());
    }

private:
    const Form1& m_form;
};

struct Window {
    explicit Window(std::optional<std::uint32_t> seed)
        : platform(seed)
    {
    }

    PagePlatform platform;
    Form1 form{platform};
    PageObserver observer{form};
};

std::optional<Window> drillWindow;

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
    const Form1& form = drillWindow->form;
    pageShowWindow(Form1::Window.caption, Form1::Window.width, Form1::Window.height, Form1::Window.back);
    const auto& controls = form.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ui::Design& d = controls[i]->design();
        pageAddControl(int(i), kindName(d.kind), d.name.c_str(), d.place.left, d.place.top, d.place.width, d.place.height,
                       d.back, d.text, d.border, d.points, d.bold, d.inPanel, sizingName(d.sizing),
                       d.background == ui::Background::Transparent, d.alignment == ui::Alignment::Centre,
                       controls[i]->caption().c_str());
        if (d.kind == ui::Kind::ComboBox) {
            for (const std::string& item : static_cast<const ui::ComboBox&>(*controls[i]).items())
                pageAddItem(int(i), item.c_str());
        }
        PageObserver::tell(form, *controls[i]);
    }
    const auto& order = form.tabOrder();
    for (std::size_t position = 0; position < order.size(); ++position)
        pageSetTabOrder(indexOf(form, *order[position]), int(position));
    for (const auto& [caption, box] : form.boxCaptions())
        pageNameBox(indexOf(form, *box), indexOf(form, *caption));
}

// Handles the actions the page has queued while no drill runs; a Start among them runs
// its drill from here, sleeping in its pauses.
EMSCRIPTEN_KEEPALIVE void hirei_handle_events()
{
    drillWindow->platform.processEvents();
}

} // extern "C"
