#pragma once

// What the in-process tests share: hearing the engine's window, and its texts as Qt's
// (qText, so that QCOMPARE prints both sides of a difference).

#include "desktop/design/engine_text.h"
#include "engine/form1.h"

#include <functional>

// Calls back at every wait, every change of a control and of the wait, for as long as it lives.
class FormHooks final : public FormObserver {
public:
    explicit FormHooks(Form1& form)
        : m_form(form)
    {
        m_form.addObserver(*this);
    }
    ~FormHooks() { m_form.removeObserver(*this); }
    FormHooks(const FormHooks&) = delete;
    FormHooks& operator=(const FormHooks&) = delete;

    std::function<void(int ms)> onWait;
    std::function<void(const ui::Control&)> onChange;
    std::function<void()> onHeldChanged;

private:
    void waitStarting(int ms) override
    {
        if (onWait)
            onWait(ms);
    }
    void controlChanged(const ui::Control& control) override
    {
        if (onChange)
            onChange(control);
    }
    void heldChanged() override
    {
        if (onHeldChanged)
            onHeldChanged();
    }

    Form1& m_form;
};
