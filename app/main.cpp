#include "desktop_platform.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    DesktopPlatform platform;
    Form1 window(platform);
    window.show();
    return app.exec();
}
