#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The drill window's controls as the engine keeps them, with no toolkit behind them.
//
// Text is UTF-8 throughout. The engine's texts are literals of its UTF-8 sources, it
// only builds them by appending whole strings, and each toolkit converts once at its
// edge: Qt with QString::fromUtf8, the browser with its own UTF-8 decoding, and the
// trace tool prints them as they are.
namespace ui {

enum class Kind { Label, Panel, Rectangle, Button, OptionButton, CheckBox, ComboBox };

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// 0xRRGGBB, or the toolkit's own colour for that kind of control.
using Colour = std::int32_t;
inline constexpr Colour DefaultColour = -1;

enum class Sizing {
    AutoSize,  // the box follows the caption, growing right and down from its corner
    FixedBox,  // the box keeps its designed size
    GrowToFit, // the designed box, made wider for a caption that does not fit in it
};
enum class Background { Opaque, Transparent };
enum class Alignment { Left, Centre };

// What the design fixes about a control. Places are in pixels: on the window, or in
// the panel's client area for the panel's labels.
struct Design {
    Kind kind = Kind::Label;
    std::string name; // the designer name, "Label2(0)" for element 0 of an array
    Rect place;
    Colour back = DefaultColour;
    Colour text = DefaultColour;
    Colour border = DefaultColour; // rectangles only
    double points = 0;             // font size; 0 for a control without text
    bool bold = false;
    bool inPanel = false;
    Sizing sizing = Sizing::FixedBox;
    Background background = Background::Opaque;
    Alignment alignment = Alignment::Left;
};

// The pixel size of a font of `points` points at 96 dots per inch, the design's
// resolution, grown `scale` times: whole pixels, at least 1. Every toolkit sizes the
// design's type by it, so that text stays with the panel's pixel places.
int fontPixelSize(double points, double scale = 1);

class Control;

// Told of every change of a control's state, after it is made; setting a state a
// control already has is no change.
class ChangeListener {
public:
    virtual void controlChanged(const Control& control) = 0;

protected:
    ~ChangeListener() = default;
};

class Control {
public:
    Control(ChangeListener& listener, Design design, std::string caption = {});
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const Design& design() const { return m_design; }
    const std::string& name() const { return m_design.name; }
    Kind kind() const { return m_design.kind; }
    const std::string& caption() const { return m_caption; }

protected:
    void setCaptionText(std::string caption) { setState(m_caption, std::move(caption)); }
    // Sets one part of the control's state and tells the listener, unless it already
    // holds `value`.
    template<typename T>
    void setState(T& state, T value)
    {
        if (state == value)
            return;
        state = std::move(value);
        m_listener.controlChanged(*this);
    }

private:
    ChangeListener& m_listener;
    Design m_design;
    std::string m_caption;
};

// A text label: on the window, fixed; in the panel, written by the drill.
class Label final : public Control {
public:
    Label(ChangeListener& listener, Design design, std::string caption);

    void setCaption(std::string caption) { setCaptionText(std::move(caption)); }
    void append(const std::string& more) { setCaption(caption() + more); }

    int left() const { return m_left; }
    int top() const { return m_top; }
    void setLeft(int left) { setState(m_left, left); }
    void setTop(int top) { setState(m_top, top); }

    bool visible() const { return m_visible; }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setVisible(bool visible) { setState(m_visible, visible); }

    double fontSize() const { return m_points; }
    void setFontSize(double points) { setState(m_points, points); }

private:
    int m_left;
    int m_top;
    bool m_visible = true;
    double m_points;
};

// The panel, the rectangles: drawn, never changed.
class Shape final : public Control {
public:
    using Control::Control;
};

class Button final : public Control {
public:
    Button(ChangeListener& listener, Design design, std::string caption, std::function<void()> onClick);

    // The user clicks it.
    void click() { m_onClick(); }

private:
    std::function<void()> m_onClick;
};

class OptionButton final : public Control {
public:
    using Control::Control;

    bool checked() const { return m_checked; }
    void setChecked(bool checked) { setState(m_checked, checked); }
    // The user picks it: it is checked and every other button of its group cleared.
    void select();
    void joinGroup(std::vector<OptionButton*> group) { m_group = std::move(group); }

private:
    bool m_checked = false;
    std::vector<OptionButton*> m_group;
};

class CheckBox final : public Control {
public:
    using Control::Control;

    // 0 clear, 1 ticked.
    int value() const { return m_value; }
    void setValue(int value) { setState(m_value, value != 0 ? 1 : 0); }

private:
    int m_value = 0;
};

// An editable drop-down list: any text, or one of its items.
class ComboBox final : public Control {
public:
    ComboBox(ChangeListener& listener, Design design, std::vector<std::string> items, std::string text);

    const std::vector<std::string>& items() const { return m_items; }
    const std::string& text() const { return m_text; }
    void setText(std::string text) { setState(m_text, std::move(text)); }

private:
    std::vector<std::string> m_items;
    std::string m_text;
};

// What a toolkit shows of a control beyond its design, read the same way for every kind:
// a label's place, visibility and type size, a mark's value, a box's text.
struct State {
    const std::string& caption;
    int left;
    int top;
    bool visible;
    double points;
    int value;              // 1 for a checked option button or a ticked check box, else 0
    const std::string& text; // a combo box's text, else empty
};
State stateOf(const Control& control);

// What the user did to `control`, as a toolkit that queues actions hands it on: a click,
// a pick, a check box's new value or a box's new text; nothing for labels and shapes.
void act(Control& control, int value, std::string text);

} // namespace ui
