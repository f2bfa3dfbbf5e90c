#include "desktop_platform.h"
#include "form1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The desktop finds the program's entry and icon by this id (on Wayland, the app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(HIREI_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(HIREI_APP_ID)));
    DesktopPlatform platform;
    Form1 window(platform);
    window.show();
    return app.exec();
}
