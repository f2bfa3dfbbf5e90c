// Sharing the drill from the desktop: with --site, S shows over the window a QR code that
// zbarimg reads, from the window's own pixels, as the link of the window's settings and
// a seed; the drill the window runs next is the one drill-trace runs from that link's
// settings. Without --site nothing is offered.

#include "desktop/design/design_units.h"
#include "desktop/desktop_platform.h"
#include "desktop/desktop_window.h"
#include "desktop/presets.h"
#include "desktop/widgets/share_card.h"
#include "tests/form_hooks.h"
#include "tests/trace_harness.h"
#include "tools/scripted_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr auto site = "https://example.jp/hirei/";

// The text that zbarimg reads from the window as it shows now, grabbed into `file`.
QString readCode(QWidget& window, const QString& file)
{
    if (!window.grab().save(file))
        qFatal("cannot save %s", qPrintable(file));
    QProcess zbarimg;
    zbarimg.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    if (!zbarimg.waitForFinished(60000) || zbarimg.exitCode() != 0)
        return {};
    return QString::fromUtf8(zbarimg.readAllStandardOutput()).trimmed();
}

// The panel's labels, each as `shown` says it shows (caption, visible), as one text.
QString panelText(const Form1& form, const std::function<std::pair<QString, bool>(const ui::Control&)>& shown)
{
    QString text;
    for (const ui::Control* control : form.controls()) {
        if (control->kind() != ui::Kind::Label || !control->design().inPanel)
            continue;
        const auto [caption, visible] = shown(*control);
        text += qText(control->name()) + u'=' + caption + (visible ? u'|' : u'~');
    }
    return text;
}

void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

class ShareTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void nothingIsOfferedWithoutASite();
    void theCodeIsTheLinkOfTheWindowAndItsNextDrill();
    void closesByEscSOrAClickOutside_data();
    void closesByEscSOrAClickOutside();
    void theDrillWaitsWhileTheCardIsOpen_data();
    void theDrillWaitsWhileTheCardIsOpen();

private:
    // The window shown with the program's options `words`.
    DesktopWindow& open(const QString& words);
    ShareCard& share();

    std::unique_ptr<DesktopPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<DesktopWindow> m_window;
};

DesktopWindow& ShareTest::open(const QString& words)
{
    m_platform = std::make_unique<DesktopPlatform>();
    m_form = std::make_unique<Form1>(*m_platform);
    m_window = std::make_unique<DesktopWindow>(*m_form);
    showPreset(*m_window, readPresets(QStringList{QStringLiteral("hirei")} + words.split(u' ', Qt::SkipEmptyParts)));
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qFatal("the window is not shown");
    m_window->activateWindow();
    return *m_window;
}

ShareCard& ShareTest::share()
{
    pressKey(Qt::Key_S);
    if (!m_window->shareCard() || !m_window->shareCard()->isVisible())
        qFatal("S shows no card");
    return *m_window->shareCard();
}

void ShareTest::cleanup()
{
    m_window.reset();
    m_form.reset();
    m_platform.reset();
}

void ShareTest::nothingIsOfferedWithoutASite()
{
    DesktopWindow& window = open(QString());
    pressKey(Qt::Key_S);
    QCOMPARE(window.shareCard(), nullptr);
}

void ShareTest::theCodeIsTheLinkOfTheWindowAndItsNextDrill()
{
    DesktopWindow& window = open(QStringLiteral("--pace 0.001 --count 3 --mute --site ") + QLatin1String(site));
    Form1& form = window.form();
    // Settings changed in the window after the options are what the link takes.
    window.widgetOf<QRadioButton>(form.modeButton(4))->click();
    window.widgetOf<QCheckBox>(form.answersBox())->click();
    ShareCard& card = share();
    const QString link = readCode(window, QStringLiteral("share-desktop.png"));
    QCOMPARE(link, card.link());
    const QUrl url(link);
    QCOMPARE(url.toString(QUrl::RemoveQuery), QLatin1String(site));
    const QString seed = QUrlQuery(url).queryItemValue(QStringLiteral("seed"));
    QCOMPARE(url.query(), QStringLiteral("mode=4&pace=0.001&count=3&answers=1&mute=1&seed=") + seed);
    // Of the 88 % that the code may take, whole pixels a module and the light rows above and
    // below it leave three quarters at least on a window this small (85 % full screen at 1080).
    QVERIFY2(card.codeRect().height() >= 0.75 * window.height(),
             qPrintable(QStringLiteral("the code is %1 of the window's %2 pixels high")
                            .arg(card.codeRect().height())
                            .arg(window.height())));
    QVERIFY(window.rect().contains(card.cardRect()));
    pressKey(Qt::Key_Escape);
    QVERIFY(!card.isVisible());

    // At every wait, the panel's captions and visibility are drill-trace's of the link's drill.
    QStringList shown;
    FormHooks hooks(form);
    hooks.onWait = [&](int) {
        shown.append(panelText(form, [](const ui::Control& label) {
            return std::pair(qText(label.caption()), ui::stateOf(label).visible);
        }));
    };
    window.widgetOf<QPushButton>(form.startButton())->click();
    const Trace trace = runTrace({QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--answers"),
                                  QStringLiteral("--mute"), QStringLiteral("--pace"), QStringLiteral("0.001"),
                                  QStringLiteral("--seed"), seed, QStringLiteral("4")});
    QStringList traced;
    for (int wait = 1; wait <= int(shown.size()); ++wait) {
        traced.append(panelText(form, [&](const ui::Control& label) {
            const QString at = QStringLiteral("pause %1 %2.").arg(wait).arg(qText(label.name()));
            return std::pair(trace.value(at + QStringLiteral("caption")),
                             trace.value(at + QStringLiteral("visible")) == u"true");
        }));
    }
    QCOMPARE(shown.size(), 12); // four pauses a question
    QCOMPARE(trace.value(QStringLiteral("pause 13 ms")), QStringLiteral("<no pause 13 ms>"));
    QCOMPARE(shown, traced);
}

void ShareTest::closesByEscSOrAClickOutside_data()
{
    QTest::addColumn<int>("closer");
    QTest::newRow("Esc") << 0;
    QTest::newRow("S again") << 1;
    QTest::newRow("a click outside the card") << 2;
}

void ShareTest::closesByEscSOrAClickOutside()
{
    QFETCH(int, closer);
    // Full screen, as on the projector: closing the card leaves it so.
    DesktopWindow& window = open(QStringLiteral("--full-screen --site ") + QLatin1String(site));
    QTRY_VERIFY(window.isFullScreen());
    ShareCard& card = share();
    QTest::mouseClick(&card, Qt::LeftButton, {}, card.cardRect().bottomLeft() + QPoint(4, -4));
    QVERIFY2(card.isVisible(), "a click on the card leaves it open");
    if (closer == 2)
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(2, window.height() / 2));
    else
        pressKey(closer == 0 ? Qt::Key_Escape : Qt::Key_S);
    QVERIFY(!card.isVisible());
    QVERIFY(window.isFullScreen());
}

void ShareTest::theDrillWaitsWhileTheCardIsOpen_data()
{
    QTest::addColumn<bool>("heldBefore"); // the teacher had held the drill before S
    QTest::newRow("running") << false;
    QTest::newRow("paused by the teacher") << true;
}

void ShareTest::theDrillWaitsWhileTheCardIsOpen()
{
    // S in a wait of 10 s, 4 s into it: the card is open for 60 s of the platform's clock,
    // and the drill, held meanwhile, goes on with the 6 s left once it closes; a drill
    // the teacher had held stays held.
    QFETCH(bool, heldBefore);
    ScriptedPlatform platform(std::vector<float>(20, 0.1f));
    Form1 form(platform);
    DesktopWindow window(form);
    window.offerSharing(site);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    form.paceBox().setText("10");
    form.countBox().setText("1");
    QList<std::uint32_t> starts;
    bool heldWhileOpen = false;
    bool heldAfterClose = false;
    FormHooks hooks(form);
    hooks.onWait = [&](int) {
        starts.push_back(platform.tickCount());
        if (starts.size() != 1)
            return;
        if (heldBefore)
            platform.queueAfter(1000, [&] { form.toggleHold(); });
        platform.queueAfter(4000, [&] { pressKey(Qt::Key_S); });
        platform.queueAfter(64000, [&] {
            heldWhileOpen = form.held() && window.shareCard()->isVisible();
            pressKey(Qt::Key_Escape);
            heldAfterClose = form.held();
            if (heldBefore)
                form.toggleHold();
        });
    };
    form.startButton().click();
    QVERIFY(heldWhileOpen);
    QCOMPARE(heldAfterClose, heldBefore);
    QVERIFY(!window.shareCard()->isVisible());
    const std::uint32_t second = heldBefore ? 64000 + 9000 : 64000 + 6000;
    QCOMPARE(starts, (QList<std::uint32_t>{0, second, second + 10000, second + 20000}));
}

QTEST_MAIN(ShareTest)
#include "test_share.moc"
