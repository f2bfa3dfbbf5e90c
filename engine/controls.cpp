/*
 * Builds the engine's controls and carries their state to and from a toolkit: stateOf reads any
 * kind in one shape, and act turns a user's action into a call on the control. Both choose the
 * class by the design's kind and cast without a check, so that kind must match the object's real
 * class.
 */
#include "engine/controls.h"

#include <algorithm>
#include <cmath>

namespace ui {

Control::Control(ChangeListener& listener, Design design, std::string caption)
    : m_listener(listener)
    , m_design(std::move(design))
    , m_caption(std::move(caption))
{
}

// The members read this->design(), the base's copy, because the parameter of the same name has
// already been moved from.
Label::Label(ChangeListener& listener, Design design, std::string caption)
    : Control(listener, std::move(design), std::move(caption))
    , m_left(this->design().place.left)
    , m_top(this->design().place.top)
    , m_points(this->design().points)
{
}

// onClick must hold a function: click calls it without a test, and an empty std::function throws.
Button::Button(ChangeListener& listener, Design design, std::string caption, std::function<void()> onClick)
    : Control(listener, std::move(design), std::move(caption))
    , m_onClick(std::move(onClick))
{
}

// The others are cleared first, so a listener told midway may see no button checked, but not the
// old and the new together. Picking the button that is already the only one checked tells the
// listener nothing.
void OptionButton::select()
{
    for (OptionButton* other : m_group) {
        if (other != this)
            other->setChecked(false);
    }
    setChecked(true);
}

ComboBox::ComboBox(ChangeListener& listener, Design design, std::vector<std::string> items, std::string text)
    : Control(listener, std::move(design))
    , m_items(std::move(items))
    , m_text(std::move(text))
{
}

State stateOf(const Control& control)
{
    // State holds references, so the empty text must outlive the call; for the same reason a State
    // must not outlive its control.
    static const std::string none;
    const Design& design = control.design();
    switch (control.kind()) {
    case Kind::Label: {
        const auto& label = static_cast<const Label&>(control);
        return {label.caption(), label.left(), label.top(), label.visible(), label.fontSize(), 0, none};
    }
    case Kind::OptionButton:
        return {control.caption(), design.place.left, design.place.top, true, design.points,
                static_cast<const OptionButton&>(control).checked() ? 1 : 0, none};
    case Kind::CheckBox:
        return {control.caption(), design.place.left, design.place.top, true, design.points,
                static_cast<const CheckBox&>(control).value(), none};
    case Kind::ComboBox:
        return {control.caption(), design.place.left, design.place.top, true, design.points, 0,
                static_cast<const ComboBox&>(control).text()};
    case Kind::Panel:
    case Kind::Rectangle:
    case Kind::Button: return {control.caption(), design.place.left, design.place.top, true, design.points, 0, none};
    }
    return {control.caption(), design.place.left, design.place.top, true, design.points, 0, none};
}

void act(Control& control, int value, std::string text)
{
    // Only a check box uses value and only a combo box uses text.
    switch (control.kind()) {
    case Kind::Button: static_cast<Button&>(control).click(); break;
    case Kind::OptionButton: static_cast<OptionButton&>(control).select(); break;
    case Kind::CheckBox: static_cast<CheckBox&>(control).setValue(value); break;
    case Kind::ComboBox: static_cast<ComboBox&>(control).setText(std::move(text)); break;
    case Kind::Label:
    case Kind::Panel:
    case Kind::Rectangle: break;
    }
}

int fontPixelSize(double points, double scale)
{
    // Rounded once, after scaling: 10 points at scale 2 give 26.67 and so 27, not twice 13.
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0 * scale)));
}

} // namespace ui
