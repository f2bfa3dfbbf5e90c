// text-window: the third baseline of startup-bench, what showing the start screen's text
// costs by itself: a Qt window of the program's size with every caption the program
// shows at start as a plain label, in the design's font at its size, at its place.

#include "desktop/design/design_font.h"
#include "engine/form1.h"
#include "tools/scripted_platform.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ScriptedPlatform platform; // the form is only read: nothing here runs a drill
    Form1 form(platform);
    QWidget window;
    window.resize(Form1::Window.width, Form1::Window.height);

    ui::Rect panel{};
    for (const ui::Control* control : form.controls())
        if (control->kind() == ui::Kind::Panel)
            panel = control->design().place;
    for (const ui::Control* control : form.controls()) {
        const ui::Design& design = control->design();
        const ui::State state = ui::stateOf(*control);
        const std::string& caption = control->kind() == ui::Kind::ComboBox ? state.text : state.caption;
        if (caption.empty() || !state.visible || control->kind() == ui::Kind::Panel
            || control->kind() == ui::Kind::Rectangle)
            continue;
        auto* label = new QLabel(QString::fromStdString(caption), &window);
        label->setFont(designFont(state.points, design.bold));
        const int left = state.left + (design.inPanel ? panel.left : 0);
        const int top = state.top + (design.inPanel ? panel.top : 0);
        label->move(left, top);
        label->adjustSize();
    }
    window.show();
    return app.exec();
}
