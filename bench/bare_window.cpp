// bare-window: what startup-bench sets the program beside, a Qt window of the same size
// with nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1108, 598);
    window.show();
    return app.exec();
}
