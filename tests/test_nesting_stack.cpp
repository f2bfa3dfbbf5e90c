// The stack that drills nested by Start take in the real program: the desktop
// platform, and each press delivered as the window system delivers a click, while a
// pause processes events. ctest runs this on a 1 MiB stack, the smallest default of
// the platforms the program is built for.

#include "desktop/desktop_platform.h"
#include "desktop/desktop_window.h"
#include "form_hooks.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The high end of this thread's stack, from which it grows down.
std::uintptr_t stackTop()
{
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    void* lowest = nullptr;
    std::size_t size = 0;
    pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_destroy(&attributes);
    return reinterpret_cast<std::uintptr_t>(lowest) + size;
}

void clickStart(DesktopWindow& window)
{
    const QWidget* start = window.widgetOf(window.form().startButton());
    const QPoint centre = start->mapTo(&window, start->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
}

} // namespace

class NestingStackTest : public QObject {
    Q_OBJECT

private slots:
    void deepestNestingStaysWellInsideOneMebibyte();
};

void NestingStackTest::deepestNestingStaysWellInsideOneMebibyte()
{
    DesktopPlatform platform;
    Form1 form(platform);
    form.paceBox().setText("0.001");
    form.countBox().setText("1");
    form.muteBox().setValue(1);
    DesktopWindow window(form);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    int clicks = 0;
    connect(window.widgetOf<QPushButton>(form.startButton()), &QPushButton::clicked, [&] { ++clicks; });
    // Where the first wait of each depth of nesting finds the stack.
    std::vector<std::uintptr_t> firstWait(Form1::MaxDrillDepth + 2, 0);
    FormHooks hooks(form);
    hooks.onWait = [&](int) {
        const int depth = std::min(form.drillDepth(), Form1::MaxDrillDepth + 1);
        if (firstWait[depth] != 0)
            return;
        firstWait[depth] = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (depth == Form1::MaxDrillDepth)
            window.repaint(); // the whole window painted at the deepest point
        // Start again: a click that the wait's event processing delivers.
        QMetaObject::invokeMethod(&window, [&] { clickStart(window); }, Qt::QueuedConnection);
    };

    clickStart(window);

    QCOMPARE(clicks, Form1::MaxDrillDepth + 1); // the last press came at the deepest drill
    QCOMPARE(firstWait[Form1::MaxDrillDepth + 1], std::uintptr_t(0)); // and nested nothing
    QCOMPARE(form.drillDepth(), 0);
    std::uintptr_t perLevel = 0;
    for (int depth = 1; depth < Form1::MaxDrillDepth; ++depth) {
        QVERIFY(firstWait[depth + 1] != 0);
        perLevel = std::max(perLevel, firstWait[depth] - firstWait[depth + 1]);
    }
    const std::uintptr_t deepest = stackTop() - firstWait[Form1::MaxDrillDepth];
    qInfo("stack per nesting level %zu bytes; %d levels deep %zu bytes in use", std::size_t(perLevel),
          Form1::MaxDrillDepth, std::size_t(deepest));
    QVERIFY2(deepest <= 512 * 1024, "the deepest nesting takes more than half of a 1 MiB stack");
}

QTEST_MAIN(NestingStackTest)
#include "test_nesting_stack.moc"
