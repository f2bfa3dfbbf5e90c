// font-window: the second baseline of startup-bench, what any program that shows this
// type pays for it: a Qt window of the program's size with one label in the design's
// font at 96 px (the panel's 72 points), found as the program finds it.

#include "desktop/design/design_font.h"
#include "engine/form1.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(Form1::Window.width, Form1::Window.height);
    QLabel label(QStringLiteral("比例と反比例"), &window);
    label.setFont(designFont(72));
    label.move(16, 80);
    label.adjustSize();
    window.show();
    return app.exec();
}
