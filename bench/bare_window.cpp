// bare-window: what startup-bench sets the program beside, a Qt window of the same size
// with nothing in it.

#include "engine/form1.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(Form1::Window.width, Form1::Window.height);
    window.show();
    return app.exec();
}
