// Where the design's own family is installed, the window's text is set in it. The font of
// that family is cut from IPA P Gothic when the tests run; it joins the application's
// fonts before the window makes its first font, as an installed font would be there.

#include "desktop/design/design_font.h"
#include "desktop/desktop_window.h"
#include "tools/scripted_platform.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class DesignFamilyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void widgetsUseTheDesignFamily();
};

void DesignFamilyTest::initTestCase()
{
    const int added = QFontDatabase::addApplicationFont(QStringLiteral(DESIGN_FAMILY_FONT));
    QVERIFY2(added >= 0, DESIGN_FAMILY_FONT);
    QCOMPARE(QFontDatabase::applicationFontFamilies(added), QStringList{designFontFamily()});
}

void DesignFamilyTest::widgetsUseTheDesignFamily()
{
    ScriptedPlatform platform;
    Form1 form(platform);
    DesktopWindow window(form);
    for (const ui::Control* control : form.controls()) {
        if (control->design().points == 0)
            continue;
        const QFont font = window.widgetOf(*control)->font();
        QVERIFY2(QFontInfo(font).family() == designFontFamily(),
                 qPrintable(QString::fromStdString(control->name()) + QStringLiteral(": ") + QFontInfo(font).family()));
    }
}

QTEST_MAIN(DesignFamilyTest)
#include "test_design_family.moc"
