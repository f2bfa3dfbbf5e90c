#include "desktop/design_font_check.h"
#include "desktop/desktop_platform.h"
#include "desktop/desktop_window.h"
#include "desktop/presets.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs `work` once the window has painted for the first time.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> work)
        : QObject(window)
        , m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the whole first paint, children included, comes first.
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

int main(int argc, char* argv[])
{
    // --help and --version print before anything of Qt starts, so they need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const auto text = helpOrVersion(arguments, HIREI_VERSION)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    // --print writes the sheet with no window, on Qt's offscreen platform unless one is
    // asked for, so that it needs no display either.
    if (asksToPrint(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        // The arguments that Qt leaves, as the system gives them: a file's name in its own
        // bytes, which need not be UTF-8.
        return printPresetSheet(readPresets(std::vector<std::string>(argv, argv + argc)));
    }
    // The system's font configuration, which the window's first font waits for, is read on a
    // thread of its own while Qt connects to the display.
    std::thread fontConfiguration(FcInit);
    QApplication app(argc, argv);
    fontConfiguration.join();
    // The desktop finds the program's entry and icon by this id (on Wayland, the app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(HIREI_APP_ID));
    QCoreApplication::setApplicationVersion(QStringLiteral(HIREI_VERSION));
    const Presets presets = readPresets(QCoreApplication::arguments());
    DesktopPlatform platform;
    Form1 form(platform);
    DesktopWindow window(form);
    showPreset(window, presets);
    // What the first paint does not need waits for it: the icon theme, the sound, the font check.
    new AfterFirstPaint(&window, [&] {
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(HIREI_APP_ID)));
        platform.prepareCue();
        reportMissingDesignFont(&window);
    });
    return app.exec();
}
