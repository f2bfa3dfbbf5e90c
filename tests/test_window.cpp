// The window as the learner first sees it.

#include "app/form1.h"
#include "tools/scripted_platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void window();
    void controlPlaces_data();
    void controlPlaces();
    void startState();
    void panelDesignCaptions_data();
    void panelDesignCaptions();
    void panelLabelsStackOverTheirLine();
    void fontsResolveToTheSubstitute();
    void tabOrder();
    void resizingMovesNothing();

private:
    ScriptedPlatform* m_platform = nullptr;
    Form1* m_form = nullptr;
};

void WindowTest::init()
{
    m_platform = new ScriptedPlatform;
    m_form = new Form1(*m_platform);
}

void WindowTest::cleanup()
{
    delete m_form;
    delete m_platform;
}

void WindowTest::window()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("比例と反比例　by Tarvelo"));
    QCOMPARE(m_form->size(), QSize(1108, 598));
    QCOMPARE(m_form->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x00));
    QCOMPARE(m_form->Picture1->geometry(), QRect(16, 80, 1073, 385));
    QCOMPARE(m_form->Picture1->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
}

void WindowTest::controlPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    const struct {
        const char* control;
        QRect place;
        const char* caption;
    } rows[] = {
        {"Command2", {1008, 16, 73, 49}, "終了"},      {"Shape2", {24, 488, 209, 97}, ""},
        {"Shape3", {248, 488, 209, 97}, ""},          {"Shape1", {480, 488, 201, 97}, ""},
        {"Label7(1)", {32, 496, 65, 25}, "比例"},      {"Label7(2)", {256, 496, 65, 25}, "反比例"},
        {"Label7(0)", {488, 496, 129, 33}, "比例と反比例"},
        {"Option1(0)", {48, 520, 97, 33}, "比例定数"}, {"Option1(1)", {144, 520, 49, 33}, "式"},
        {"Option1(9)", {48, 552, 89, 33}, "ｙの値f"},  {"Option1(2)", {144, 552, 73, 33}, "ｙの値R"},
        {"Option1(3)", {272, 520, 97, 33}, "比例定数"}, {"Option1(4)", {368, 520, 41, 33}, "式"},
        {"Option1(10)", {272, 552, 89, 33}, "ｙの値f"}, {"Option1(5)", {368, 552, 73, 33}, "ｙの値R"},
        {"Option1(6)", {488, 520, 97, 33}, "比例定数"}, {"Option1(7)", {592, 520, 73, 33}, "式"},
        {"Option1(8)", {592, 552, 73, 33}, "ｙの値R"},  {"Command1", {728, 488, 121, 97}, "スタート"},
        {"Check1", {864, 520, 89, 17}, "答えあり"},    {"Check2", {864, 552, 81, 15}, "音なし"},
        {"Combo1", {1024, 512, 65, 27}, "1"},         {"Combo2", {1024, 552, 65, 27}, "10"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.control) << row.control << row.place << QString::fromUtf8(row.caption);
}

void WindowTest::controlPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    Form1& f = *m_form;
    const std::map<QString, QWidget*> controls = {
        {"Command2", f.Command2},     {"Shape1", f.Shape1},         {"Shape2", f.Shape2},
        {"Shape3", f.Shape3},         {"Label7(0)", f.Label7[0]},   {"Label7(1)", f.Label7[1]},
        {"Label7(2)", f.Label7[2]},   {"Command1", f.Command1},     {"Check1", f.Check1},
        {"Check2", f.Check2},         {"Combo1", f.Combo1},         {"Combo2", f.Combo2},
    };
    QWidget* widget = nullptr;
    if (control.startsWith(u"Option1("))
        widget = f.Option1[control.mid(8).chopped(1).toInt()];
    else
        widget = controls.at(control);
    QCOMPARE(widget->geometry(), place);
    QVERIFY(widget->isEnabled());
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* box = qobject_cast<QComboBox*>(widget))
        text = box->currentText();
    QCOMPARE(text, caption);
}

void WindowTest::startState()
{
    Form1& f = *m_form;
    for (int i = 0; i < 11; ++i)
        QCOMPARE(f.Option1[i]->isChecked(), i == 0);
    f.Option1[7]->setChecked(true);
    QVERIFY(!f.Option1[0]->isChecked()); // one group across the three frames

    QVERIFY(!f.Check1->isChecked());
    QVERIFY(!f.Check2->isChecked());
    QVERIFY(f.Combo1->isEditable() && f.Combo2->isEditable());
    QStringList paces, counts;
    for (int i = 0; i < f.Combo1->count(); ++i)
        paces << f.Combo1->itemText(i);
    for (int i = 0; i < f.Combo2->count(); ++i)
        counts << f.Combo2->itemText(i);
    QCOMPARE(paces, QStringList({"0.2", "0.5", "0.7", "1.0", "1.5", "2.0", "2.5", "5.0", "10."}));
    QCOMPARE(counts, QStringList({"10", "15", "20", "50", "100"}));

    QCOMPARE(f.Label1->text(), QStringLiteral("ソラミナ"));
    QCOMPARE(f.Label1->pos(), QPoint(16, 16));
    QCOMPARE(f.Label5->text(), QStringLiteral("問題が出る速さ"));
    QCOMPARE(f.Label5->pos(), QPoint(968, 488));
    QCOMPARE(f.Label6->text(), QStringLiteral("出題数"));
    QCOMPARE(f.Label6->pos(), QPoint(968, 552));
}

void WindowTest::panelDesignCaptions_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("transparent");
    const QColor black(0, 0, 0), red(0xFF, 0, 0), blue(0, 0, 0xFF);
    QTest::newRow("Label9") << "Label9" << "第１０問" << QPoint(8, 8) << 36 << blue << false;
    QTest::newRow("Label2(0)") << "Label2(0)" << "ｙ = -－χ " << QPoint(192, 48) << 72 << black << false;
    QTest::newRow("Label2(1)") << "Label2(1)" << "１" << QPoint(360, 0) << 72 << black << true;
    QTest::newRow("Label2(2)") << "Label2(2)" << "３" << QPoint(408, 96) << 72 << black << true;
    QTest::newRow("Label8") << "Label8" << "について" << QPoint(616, 72) << 60 << black << false;
    QTest::newRow("Label3") << "Label3" << "比例定数は　・・・" << QPoint(32, 248) << 60 << black << false;
    QTest::newRow("Label4(0)") << "Label4(0)" << "ｙ =-－χ" << QPoint(688, 232) << 72 << red << false;
    QTest::newRow("Label4(1)") << "Label4(1)" << "１" << QPoint(832, 184) << 72 << red << true;
    QTest::newRow("Label4(2)") << "Label4(2)" << "２" << QPoint(880, 280) << 72 << red << true;
}

void WindowTest::panelDesignCaptions()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QPoint, corner);
    QFETCH(int, fontSize);
    QFETCH(QColor, colour);
    QFETCH(bool, transparent);
    const Form1& f = *m_form;
    const std::map<QString, PanelLabel*> labels = {
        {"Label9", f.Label9},       {"Label2(0)", f.Label2[0]}, {"Label2(1)", f.Label2[1]},
        {"Label2(2)", f.Label2[2]}, {"Label8", f.Label8},       {"Label3", f.Label3},
        {"Label4(0)", f.Label4[0]}, {"Label4(1)", f.Label4[1]}, {"Label4(2)", f.Label4[2]},
    };
    const PanelLabel* panelLabel = labels.at(label);
    QCOMPARE(panelLabel->parentWidget(), f.Picture1);
    QCOMPARE(panelLabel->caption(), caption);
    QCOMPARE(panelLabel->pos(), corner);
    QCOMPARE(panelLabel->fontSize(), double(fontSize));
    QCOMPARE(panelLabel->font().pixelSize(), fontSize * 96 / 72);
    QCOMPARE(panelLabel->palette().color(QPalette::WindowText), colour);
    QCOMPARE(panelLabel->autoFillBackground(), !transparent);
    QVERIFY(panelLabel->visibleSetting());
}

void WindowTest::panelLabelsStackOverTheirLine()
{
    const Form1& f = *m_form;
    // Front to back.
    const QWidget* order[] = {f.Label4[2], f.Label4[1], f.Label4[0], f.Label9, f.Label8,
                              f.Label2[1], f.Label2[2], f.Label2[0], f.Label3};
    const QObjectList& children = f.Picture1->children(); // back to front
    for (std::size_t i = 1; i < std::size(order); ++i)
        QVERIFY2(children.indexOf(order[i - 1]) > children.indexOf(order[i]), qPrintable(QString::number(i)));
}

void WindowTest::fontsResolveToTheSubstitute()
{
    const Form1& f = *m_form;
    for (const QWidget* widget : std::initializer_list<const QWidget*>{f.Label2[0], f.Label3, f.Command1, f.Combo1}) {
        QCOMPARE(widget->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        const QString resolved = QFontInfo(widget->font()).family();
        QVERIFY2(resolved == u"IPAPGothic" || resolved == u"Noto Sans CJK JP", qPrintable(resolved));
    }
    QCOMPARE(f.Command1->font().pixelSize(), 24);
    QCOMPARE(f.Combo1->font().pixelSize(), 19);
    QCOMPARE(f.Label7[0]->font().pixelSize(), 19);
    QVERIFY(f.Label7[0]->font().bold());
    QCOMPARE(f.Label1->font().pixelSize(), 48);
}

void WindowTest::tabOrder()
{
    Form1& f = *m_form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(QApplication::focusWidget(), f.Picture1);

    // The focus chain from the panel through every control of the window, in order.
    const QList<QWidget*> order = {f.Command1,   f.Command2,   f.Combo1,     f.Combo2,     f.Option1[0], f.Option1[1],
                                   f.Option1[2], f.Option1[3], f.Option1[4], f.Check1,     f.Check2,     f.Option1[5],
                                   f.Option1[6], f.Option1[7], f.Option1[8], f.Option1[9], f.Option1[10]};
    QList<QWidget*> chain;
    for (QWidget* w = f.Picture1->nextInFocusChain(); w != f.Picture1 && w != &f; w = w->nextInFocusChain()) {
        if (w->parentWidget() == &f && w->focusPolicy() != Qt::NoFocus)
            chain << w;
    }
    QCOMPARE(chain, order);

    // Tab walks that chain, stopping in the group of mode buttons only at the checked one.
    const auto tabWalk = [&f](QWidget* from, int steps) {
        from->setFocus();
        QList<QWidget*> walk;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walk << QApplication::focusWidget();
        }
        return walk;
    };
    QCOMPARE(tabWalk(f.Picture1, 2), (QList<QWidget*>{f.Command1, f.Command2}));
    QCOMPARE(tabWalk(f.Combo2, 4), (QList<QWidget*>{f.Option1[0], f.Check1, f.Check2, f.Picture1}));
    f.Option1[3]->setChecked(true);
    QCOMPARE(tabWalk(f.Combo2, 2), (QList<QWidget*>{f.Option1[3], f.Check1}));
    f.Option1[7]->setChecked(true);
    QCOMPARE(tabWalk(f.Combo2, 4), (QList<QWidget*>{f.Check1, f.Check2, f.Option1[7], f.Picture1}));
}

void WindowTest::resizingMovesNothing()
{
    Form1& f = *m_form;
    f.show();
    f.resize(1400, 900);
    QCOMPARE(f.Command1->geometry(), QRect(728, 488, 121, 97));
    QCOMPARE(f.Picture1->geometry(), QRect(16, 80, 1073, 385));
    QCOMPARE(f.Combo2->geometry(), QRect(1024, 552, 65, 27));
}

QTEST_MAIN(WindowTest)
#include "test_window.moc"
