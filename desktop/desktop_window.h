#pragma once

#include "engine/form1.h"

#include <QWidget>

#include <unordered_map>

class PanelLabel;

// The drill window on the desktop: a Qt widget for every control of the engine's
// window, each named by its designer name, kept as the engine's state says, and
// passing the user's clicks, ticks, edits and the closing of the window to it.
class DesktopWindow final : public QWidget, private FormObserver {
public:
    explicit DesktopWindow(Form1& form, QWidget* parent = nullptr);
    ~DesktopWindow() override;

    Form1& form() const { return m_form; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void controlChanged(const ui::Control& control) override;
    QWidget* createWidget(ui::Control& control, QWidget* panel);
    void setTabOrder();

    Form1& m_form;
    std::unordered_map<const ui::Control*, QWidget*> m_widgets;
};
