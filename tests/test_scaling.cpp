// The window grows and shrinks its whole design as one picture: every control and all
// type at one scale, the boxes' arrow buttons, the check and option marks and the focus
// frame too, centred on the green, and full screen for a projector.

#include "desktop/design/design_units.h"
#include "desktop/desktop_window.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>

#include <cmath>

namespace {

const QSize designSize(Form1::Window.width, Form1::Window.height);

// The largest scale at which the design fits into `size`.
double fitScale(QSize size)
{
    return std::min(double(size.width()) / designSize.width(), double(size.height()) / designSize.height());
}

// The bounding box of the pixels of `colour` inside `area` of `image`.
QRect inkOf(const QImage& image, const QRect& area, QRgb colour)
{
    QRect ink;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y) {
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == colour)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The window shown at `scale` times the design's size, with the keyboard's focus.
struct ShownAt {
    explicit ShownAt(double scale)
    {
        window.resize(scaled(designSize.width(), scale), scaled(designSize.height(), scale));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    ScriptedPlatform platform;
    Form1 form{platform};
    DesktopWindow window{form};
};

// Where the style puts the arrow button of `box`, in the window.
QRect arrowButton(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.subControls = QStyle::SC_All;
    const QRect button = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
    return button.intersected(box.rect()).translated(box.pos());
}

// Whether `large` is `small` grown `scale` times, within a pixel or two of rounding.
bool grownBy(const QRect& small, const QRect& large, double scale)
{
    return std::abs(large.width() - small.width() * scale) <= 2
        && std::abs(large.height() - small.height() * scale) <= 2;
}

// The box of the pixels that differ between `before` and `after` inside `area`.
QRect changedBetween(const QImage& before, const QImage& after, const QRect& area)
{
    QRect changed;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

// One control of a window's form, picked out of each window alike.
using ControlOf = ui::Control& (*)(Form1& form);

// What ticking or selecting the button `control` changes of the window's pixels: the
// tick of a check box, the dot of an option button.
QRect markOf(ShownAt& shown, ControlOf control)
{
    auto* button = shown.window.widgetOf<QAbstractButton>(control(shown.form));
    const QImage before = shown.window.grab().toImage();
    button->setChecked(true);
    return changedBetween(before, shown.window.grab().toImage(), button->geometry());
}

// A drill of the constant question with the unit fraction -1/4, stopped at its answer.
struct AnswerShown {
    explicit AnswerShown(QSize size)
    {
        window.resize(size);
        window.show();
        DrillScript script;
        script.answers = true;
        script.count = "1";
        script.modes = {0};
        runDrillScript(script, form, platform,
                       {[] {}, [this](int n, int) { if (n == 4) picture = window.grab().toImage(); }, [] {}});
    }

    ScriptedPlatform platform{{0.8f, 0.1f, 0.3f}};
    Form1 form{platform};
    DesktopWindow window{form};
    QImage picture;
};

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlAtOneScale_data();
    void everyControlAtOneScale();
    void typeIsDrawnAtTheScaledSize_data();
    void typeIsDrawnAtTheScaledSize();
    void arrowButtonsGrowWithTheWindow_data();
    void arrowButtonsGrowWithTheWindow();
    void marksGrowWithTheWindow_data();
    void marksGrowWithTheWindow();
    void focusFrameGrowsWithTheWindow_data();
    void focusFrameGrowsWithTheWindow();
    void opensToFitTheScreen();
    void maximisedFillsTheScreen();
    void f11TogglesFullScreenAndEscLeavesIt();
};

void ScalingTest::everyControlAtOneScale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("design") << designSize << 1.0 << QPoint(0, 0);
    for (const double scale : {0.75, 1.5, 2.0}) {
        QTest::addRow("%g", scale) << QSize(scaled(designSize.width(), scale), scaled(designSize.height(), scale))
                                   << scale << QPoint(0, 0);
    }
    // Wider or taller than the design: the same scale as the other side allows, centred.
    QTest::newRow("wide, letterboxed") << QSize(1920, designSize.height()) << 1.0
                                       << QPoint((1920 - designSize.width()) / 2, 0);
    QTest::newRow("tall, letterboxed") << QSize(designSize.width(), 1200) << 1.0
                                       << QPoint(0, (1200 - designSize.height()) / 2);
}

void ScalingTest::everyControlAtOneScale()
{
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(QPoint, origin);

    ScriptedPlatform platform;
    Form1 form(platform);
    DesktopWindow window(form);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.scale(), scale);

    for (const ui::Control* control : form.controls()) {
        const auto* widget = window.widgetOf(*control);
        QVERIFY(widget);
        const ui::Design& design = control->design();
        const QString name = QString::fromStdString(control->name());
        QPoint corner(scaled(design.place.left, scale), scaled(design.place.top, scale));
        if (!design.inPanel)
            corner += origin;
        QVERIFY2(widget->pos() == corner, qPrintable(name));
        if (design.sizing == ui::Sizing::FixedBox) {
            const QSize box(scaled(design.place.width, scale), scaled(design.place.height, scale));
            QVERIFY2(widget->size() == box, qPrintable(name));
        }
        if (design.points > 0)
            QVERIFY2(widget->font().pixelSize() == ui::fontPixelSize(design.points, scale), qPrintable(name));
    }
    // The panel's 96-pixel type grows with the window.
    QCOMPARE(window.widgetOf(form.questionPart(0))->font().pixelSize(), int(std::lround(96 * scale)));
    // The margin around the design is the window's green.
    const QImage picture = window.grab().toImage();
    QCOMPARE(picture.pixel(0, 0) & 0xFFFFFF, QRgb(Form1::Window.back));
    QCOMPARE(picture.pixel(picture.width() - 1, picture.height() - 1) & 0xFFFFFF, QRgb(Form1::Window.back));
}

void ScalingTest::typeIsDrawnAtTheScaledSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("0.75") << 0.75;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void ScalingTest::typeIsDrawnAtTheScaledSize()
{
    QFETCH(double, scale);
    const AnswerShown design(designSize);
    const AnswerShown grown(QSize(scaled(designSize.width(), scale), scaled(designSize.height(), scale)));
    QVERIFY(!design.picture.isNull() && !grown.picture.isNull());

    // The red answer -1/4, as the window shows it at the design's size and grown: the
    // same picture, `scale` times larger, within a pixel or two of rounding.
    const QRect whole(QPoint(0, 0), design.picture.size());
    const QRect small = inkOf(design.picture, whole, 0xFF0000);
    const QRect large = inkOf(grown.picture, QRect(QPoint(0, 0), grown.picture.size()), 0xFF0000);
    QVERIFY(!small.isEmpty() && !large.isEmpty());
    const double tolerance = 2 + scale;
    QVERIFY2(std::abs(large.left() - small.left() * scale) <= tolerance, "left");
    QVERIFY2(std::abs(large.top() - small.top() * scale) <= tolerance, "top");
    QVERIFY2(std::abs(large.width() - small.width() * scale) <= tolerance, "width");
    QVERIFY2(std::abs(large.height() - small.height() * scale) <= tolerance, "height");
    // Drawn at its size, not as a bitmap blown up: its edges are as sharp as at the
    // design's size, with no more blended pixels around the red than there.
    const auto blended = [](const QImage& image, const QRect& ink) {
        int count = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                count += c != 0xFF0000 && c != 0xFFFF80;
            }
        }
        return double(count) / (ink.width() + ink.height());
    };
    QVERIFY2(blended(grown.picture, large) <= blended(design.picture, small) * 1.5 + 1,
             qPrintable(QStringLiteral("blended edge pixels per pixel of outline: %1 grown, %2 at the design's size")
                            .arg(blended(grown.picture, large))
                            .arg(blended(design.picture, small))));
}

void ScalingTest::arrowButtonsGrowWithTheWindow_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("0.75") << 0.75;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void ScalingTest::arrowButtonsGrowWithTheWindow()
{
    QFETCH(double, scale);
    ShownAt design(1);
    ShownAt grown(scale);
    QCOMPARE(grown.window.scale(), scale);
    // The arrow's ink within the button as the window shows it: its black and dark grey
    // pixels, apart from the button's dark green outline.
    const auto arrowInk = [](ShownAt& shown, const QRect& button) {
        const QImage picture = shown.window.grab().toImage();
        QRect ink;
        for (int y = button.top(); y <= button.bottom(); ++y) {
            for (int x = button.left(); x <= button.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                const int lightest = std::max({c.red(), c.green(), c.blue()});
                if (lightest < 0x90 && lightest - std::min({c.red(), c.green(), c.blue()}) <= 16)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        return ink;
    };
    for (const auto box : {&Form1::paceBox, &Form1::countBox}) {
        const auto* small = design.window.widgetOf<QComboBox>((design.form.*box)());
        auto* large = grown.window.widgetOf<QComboBox>((grown.form.*box)());
        const QString name = small->objectName();
        const QRect designButton = arrowButton(*small);
        const QRect button = arrowButton(*large);
        QVERIFY2(button.width() == scaled(designButton.width(), scale),
                 qPrintable(QStringLiteral("%1: a button %2 px wide, %3 at the design's size")
                                .arg(name).arg(button.width()).arg(designButton.width())));
        // The typed text ends where the button begins.
        QVERIFY2(large->lineEdit()->geometry().translated(large->pos()).right() < button.left(), qPrintable(name));

        const QRect designInk = arrowInk(design, designButton);
        const QRect ink = arrowInk(grown, button);
        QVERIFY2(!designInk.isEmpty() && !ink.isEmpty(), qPrintable(name));
        QVERIFY2(grownBy(designInk, ink, scale),
                 qPrintable(QStringLiteral("%1: an arrow of %2x%3 px, %4x%5 at the design's size")
                                .arg(name).arg(ink.width()).arg(ink.height())
                                .arg(designInk.width()).arg(designInk.height())));
        QVERIFY2(std::abs(ink.center().x() - button.center().x()) <= 1, qPrintable(name));

        // A click on the button's left edge, where the designed button did not reach, opens the list.
        QTest::mouseClick(large, Qt::LeftButton, {}, button.translated(-large->pos()).topLeft() + QPoint(1, button.height() / 2));
        QTRY_VERIFY2(large->view()->isVisible(), qPrintable(name));
        large->hidePopup();
    }
}

void ScalingTest::marksGrowWithTheWindow_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void ScalingTest::marksGrowWithTheWindow()
{
    QFETCH(double, scale);
    ShownAt design(1);
    ShownAt grown(scale);
    // The tick of 答えあり and the dot of a mode button, `scale` times as large as at the
    // design's size.
    const ControlOf answers = [](Form1& form) -> ui::Control& { return form.answersBox(); };
    const ControlOf modeButton = [](Form1& form) -> ui::Control& { return form.modeButton(1); };
    for (const ControlOf control : {answers, modeButton}) {
        const QString name = QString::fromStdString(control(design.form).name());
        const QRect small = markOf(design, control);
        const QRect large = markOf(grown, control);
        QVERIFY2(!small.isEmpty() && !large.isEmpty(), qPrintable(name));
        QVERIFY2(grownBy(small, large, scale),
                 qPrintable(QStringLiteral("%1: a mark of %2x%3 px, %4x%5 at the design's size")
                                .arg(name).arg(large.width()).arg(large.height())
                                .arg(small.width()).arg(small.height())));
    }
}

void ScalingTest::focusFrameGrowsWithTheWindow_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("0.75") << 0.75;
    QTest::newRow("design") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void ScalingTest::focusFrameGrowsWithTheWindow()
{
    QFETCH(double, scale);
    ShownAt shown(scale);
    // From the panel to スタート, whose frame stands on the green.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const auto* start = shown.window.widgetOf(shown.form.startButton());
    QTRY_VERIFY(start->hasFocus());
    const QImage picture = shown.window.grab().toImage();
    const QRect around = start->geometry();
    const auto blueRun = [&picture](QPoint from, QPoint step) {
        int run = 0;
        for (QPoint p = from; picture.rect().contains(p) && (picture.pixel(p) & 0xFFFFFF) == 0x0000FF; p += step)
            ++run;
        return run;
    };
    const int width = std::max(1, scaled(3, scale));
    QCOMPARE(blueRun({around.center().x(), around.top() - 1}, {0, -1}), width);
    QCOMPARE(blueRun({around.center().x(), around.bottom() + 1}, {0, 1}), width);
    QCOMPARE(blueRun({around.left() - 1, around.center().y()}, {-1, 0}), width);
    QCOMPARE(blueRun({around.right() + 1, around.center().y()}, {1, 0}), width);
}

void ScalingTest::opensToFitTheScreen()
{
    ScriptedPlatform platform;
    Form1 form(platform);
    DesktopWindow window(form);
    window.fitToScreen();
    const QSize room = window.screen()->availableGeometry().size();
    const double fit = std::min(1.0, fitScale(room));
    QCOMPARE(window.size(), QSize(int(designSize.width() * fit), int(designSize.height() * fit)));
    QVERIFY(window.width() <= room.width() && window.height() <= room.height());
}

void ScalingTest::maximisedFillsTheScreen()
{
    ScriptedPlatform platform;
    Form1 form(platform);
    DesktopWindow window(form);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.frameGeometry().size(), window.screen()->availableGeometry().size());
    const double fit = fitScale(window.size());
    QCOMPARE(window.scale(), fit);
    const auto* panel = window.widgetOf(form.panel());
    QCOMPARE(panel->width(), scaled(form.panel().design().place.width, fit));
}

void ScalingTest::f11TogglesFullScreenAndEscLeavesIt()
{
    ScriptedPlatform platform;
    Form1 form(platform);
    DesktopWindow window(form);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QSize normal = window.size();

    // Qt's offscreen platform sizes the window itself; tests/full_screen.sh has a window manager do it.
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(window.isFullScreen());
    QTRY_COMPARE(window.size(), window.screen()->geometry().size());
    QCOMPARE(window.scale(), fitScale(window.size()));
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_VERIFY(!window.isFullScreen());
    QTRY_COMPARE(window.size(), normal);
    QCOMPARE(window.scale(), 1.0);
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(window.isFullScreen());
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(!window.isFullScreen());
    QTRY_COMPARE(window.size(), normal);
    // Esc in a window that is not full screen changes nothing.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isFullScreen() && window.isVisible());
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ScalingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_scaling.moc"
