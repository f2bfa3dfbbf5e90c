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

Label::Label(ChangeListener& listener, Design design, std::string caption)
    : Control(listener, std::move(design), std::move(caption))
    , m_left(this->design().place.left)
    , m_top(this->design().place.top)
    , m_points(this->design().points)
{
}

Button::Button(ChangeListener& listener, Design design, std::string caption, std::function<void()> onClick)
    : Control(listener, std::move(design), std::move(caption))
    , m_onClick(std::move(onClick))
{
}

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

int fontPixelSize(double points, double scale)
{
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0 * scale)));
}

} // namespace ui
