#include "engine/controls.h"

namespace ui {

Control::Control(ChangeListener& listener, Design design, std::string caption)
    : m_listener(listener)
    , m_design(std::move(design))
    , m_caption(std::move(caption))
{
}

void Control::setCaptionText(std::string caption)
{
    m_caption = std::move(caption);
    changed();
}

Label::Label(ChangeListener& listener, Design design, std::string caption)
    : Control(listener, std::move(design), std::move(caption))
    , m_left(this->design().place.left)
    , m_top(this->design().place.top)
    , m_points(this->design().points)
{
}

void Label::setLeft(int left)
{
    m_left = left;
    changed();
}

void Label::setTop(int top)
{
    m_top = top;
    changed();
}

void Label::setVisible(bool visible)
{
    m_visible = visible;
    changed();
}

void Label::setFontSize(double points)
{
    m_points = points;
    changed();
}

Button::Button(ChangeListener& listener, Design design, std::string caption, std::function<void()> onClick)
    : Control(listener, std::move(design), std::move(caption))
    , m_onClick(std::move(onClick))
{
}

void OptionButton::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    changed();
}

void OptionButton::select()
{
    for (OptionButton* other : m_group) {
        if (other != this)
            other->setChecked(false);
    }
    setChecked(true);
}

void CheckBox::setValue(int value)
{
    const int ticked = value != 0 ? 1 : 0;
    if (m_value == ticked)
        return;
    m_value = ticked;
    changed();
}

ComboBox::ComboBox(ChangeListener& listener, Design design, std::vector<std::string> items, std::string text)
    : Control(listener, std::move(design))
    , m_items(std::move(items))
    , m_text(std::move(text))
{
}

void ComboBox::setText(std::string text)
{
    if (m_text == text)
        return;
    m_text = std::move(text);
    changed();
}

} // namespace ui
