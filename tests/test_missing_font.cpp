// The start-up's font check, on a font configuration without IPA P Gothic (CTest sets
// FONTCONFIG_FILE to fonts-without-ipa.conf), then with the font added. missing_font.sh
// checks the same through the program's own start-up on an X server.

#include "desktop/design_font_check.h"
#include "desktop/desktop_window.h"
#include "tools/scripted_platform.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// What `work` writes to standard error.
QString standardErrorOf(const std::function<void()>& work)
{
    QTemporaryFile capture;
    if (!capture.open())
        qFatal("no temporary file");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    work();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

} // namespace

class MissingFontTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saysSoOnceAndRunsOn();
    void silentWithTheFont();

private:
    ScriptedPlatform* m_platform = nullptr;
    Form1* m_form = nullptr;
    DesktopWindow* m_window = nullptr;
};

void MissingFontTest::init()
{
    m_platform = new ScriptedPlatform;
    m_form = new Form1(*m_platform);
    m_window = new DesktopWindow(*m_form);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void MissingFontTest::cleanup()
{
    delete m_window;
    delete m_form;
    delete m_platform;
}

void MissingFontTest::saysSoOnceAndRunsOn()
{
    const QString said = standardErrorOf([this] { reportMissingDesignFont(m_window); });
    const QStringList lines = said.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2); // once in each language
    for (const QString& line : lines)
        QVERIFY2(line.contains(u"sudo apt install fonts-ipafont-gothic"), qPrintable(line));

    // The box is up over the window, which stays shown behind it.
    const auto boxes = m_window->findChildren<QMessageBox*>();
    QCOMPARE(boxes.size(), 1);
    QMessageBox* box = boxes.front();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QVERIFY(box->windowTitle().contains(u"Font missing"));
    QCOMPARE(box->text().count(u"fonts-ipafont-gothic"), 4); // twice in each language
    QVERIFY(m_window->isVisible());

    // Closed, it is gone, and the window takes clicks again.
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(m_window->findChildren<QMessageBox*>().isEmpty());
    QTest::mouseClick(m_window->widgetOf(m_form->modeButton(5)), Qt::LeftButton);
    QVERIFY(m_form->modeButton(5).checked());
}

void MissingFontTest::silentWithTheFont()
{
    const QString font = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf");
    QVERIFY2(QFontDatabase::addApplicationFont(font) >= 0, qPrintable(font));
    QCOMPARE(standardErrorOf([this] { reportMissingDesignFont(m_window); }), QString());
    QVERIFY(m_window->findChildren<QMessageBox*>().isEmpty());
}

QTEST_MAIN(MissingFontTest)
#include "test_missing_font.moc"
