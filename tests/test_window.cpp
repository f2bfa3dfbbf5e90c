// The window as the learner first sees it: the desktop's widgets as the engine designs
// them, stacked, reached by Tab and kept in place as the engine says.

#include "desktop/design/design_font.h"
#include "desktop/design/design_units.h"
#include "desktop/desktop_window.h"
#include "form_hooks.h"
#include "tools/scripted_platform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include <memory>

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void window();
    void widgetsShowTheDesign();
    void buttonsAndRectanglesAreDrawn();
    void popupsKeepTheApplicationsFont();
    void listsOpenInTheirBoxsFont_data();
    void listsOpenInTheirBoxsFont();
    void modesAreOneGroup();
    void panelLabelsStackOverTheirLine();
    void fontsResolveToTheSubstitute();
    void tabOrder();

private:
    QWidget* widget(const ui::Control& control) const { return m_window->widgetOf(control); }

    // As they were before any window was made.
    QFont m_applicationFont;
    QFont m_tipFont;
    QFont m_menuFont;

    ScriptedPlatform m_platform;
    Form1* m_form = nullptr;
    DesktopWindow* m_window = nullptr;
};

void WindowTest::initTestCase()
{
    m_applicationFont = QApplication::font();
    m_tipFont = QToolTip::font();
    m_menuFont = QMenu().font();
}

void WindowTest::init()
{
    m_form = new Form1(m_platform);
    m_window = new DesktopWindow(*m_form);
}

void WindowTest::cleanup()
{
    delete m_window;
    delete m_form;
}

void WindowTest::window()
{
    QCOMPARE(m_window->windowTitle(), QString::fromUtf8(Form1::Window.caption));
    QCOMPARE(m_window->size(), QSize(Form1::Window.width, Form1::Window.height));
    QCOMPARE(m_window->palette().color(QPalette::Window), toQColor(Form1::Window.back));
    const ui::Design& panel = m_form->panel().design();
    QCOMPARE(widget(m_form->panel())->palette().color(QPalette::Window), toQColor(panel.back));
}

// Every control has its widget, in its place, with its text, font and colours.
void WindowTest::widgetsShowTheDesign()
{
    QWidget* panel = widget(m_form->panel());
    for (const ui::Control* control : m_form->controls()) {
        const ui::Design& design = control->design();
        const QString name = qText(control->name());
        QWidget* shown = widget(*control);
        QVERIFY2(shown, qPrintable(name));
        QCOMPARE(shown->objectName(), name);
        QCOMPARE(shown->parentWidget(), design.inPanel ? panel : m_window);
        QVERIFY2(shown->isEnabled(), qPrintable(name));

        const QRect place(design.place.left, design.place.top, design.place.width, design.place.height);
        if (design.sizing == ui::Sizing::AutoSize) {
            // The box follows the caption from its designed corner.
            QCOMPARE(shown->pos(), place.topLeft());
            QCOMPARE(shown->size(), shown->sizeHint());
        } else {
            QCOMPARE(shown->geometry(), place);
        }
        if (design.points > 0) {
            QCOMPARE(shown->font().pixelSize(), ui::fontPixelSize(design.points));
            QCOMPARE(shown->font().bold(), design.bold);
        }

        switch (control->kind()) {
        case ui::Kind::Label: {
            const auto& label = static_cast<const ui::Label&>(*control);
            auto* text = qobject_cast<QLabel*>(shown);
            QVERIFY2(text, qPrintable(name));
            QCOMPARE(text->text(), qText(label.caption()));
            QCOMPARE(text->palette().color(QPalette::WindowText), toQColor(design.text));
            QCOMPARE(text->autoFillBackground(), design.background == ui::Background::Opaque);
            QCOMPARE(text->isVisibleTo(m_window), label.visible());
            break;
        }
        case ui::Kind::Button:
        case ui::Kind::OptionButton:
        case ui::Kind::CheckBox: {
            auto* button = qobject_cast<QAbstractButton*>(shown);
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->text(), qText(control->caption()));
            if (control->kind() == ui::Kind::OptionButton)
                QCOMPARE(button->isChecked(), static_cast<const ui::OptionButton&>(*control).checked());
            if (control->kind() == ui::Kind::CheckBox)
                QCOMPARE(button->isChecked(), static_cast<const ui::CheckBox&>(*control).value() != 0);
            break;
        }
        case ui::Kind::ComboBox: {
            const auto& box = static_cast<const ui::ComboBox&>(*control);
            auto* combo = qobject_cast<QComboBox*>(shown);
            QVERIFY2(combo && combo->isEditable(), qPrintable(name));
            QCOMPARE(combo->currentText(), qText(box.text()));
            QStringList items;
            for (const std::string& item : box.items())
                items << qText(item);
            QCOMPARE(combo->count(), items.size());
            for (int i = 0; i < combo->count(); ++i)
                QCOMPARE(combo->itemText(i), items[i]);
            break;
        }
        case ui::Kind::Panel:
        case ui::Kind::Rectangle: break;
        }
    }
    // Points are pixels at 96 dots per inch: the panel's 72 points are 96 pixels.
    QCOMPARE(widget(m_form->questionPart(0))->font().pixelSize(), 96);
}

// A push button is its colour inside a bevel two pixels wide, lit at its top and left,
// and at its bottom and right while held down; a rectangle is its colour inside a line
// one pixel wide of its border's colour.
void WindowTest::buttonsAndRectanglesAreDrawn()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    int drawn = 0;
    for (const ui::Control* control : m_form->controls()) {
        const ui::Design& design = control->design();
        const QString name = qText(control->name());
        QWidget* shown = widget(*control);
        const QRgb back = toQColor(design.back).rgb();
        if (control->kind() == ui::Kind::Rectangle) {
            const QImage picture = shown->grab().toImage();
            const int right = picture.width() - 1, bottom = picture.height() - 1;
            for (const QPoint line : {QPoint(0, 0), QPoint(right / 2, 0), QPoint(right, bottom / 2),
                                      QPoint(right / 2, bottom), QPoint(0, bottom / 2), QPoint(right, bottom)})
                QVERIFY2(picture.pixel(line) == toQColor(design.border).rgb(), qPrintable(name));
            QVERIFY2(picture.pixel(1, 1) == back && picture.pixel(right - 1, bottom - 1) == back, qPrintable(name));
            ++drawn;
        }
        if (control->kind() == ui::Kind::Button) {
            auto* button = static_cast<QPushButton*>(shown);
            const QRgb lit = QColor(back).lighter().rgb();
            for (const bool down : {false, true}) {
                button->setDown(down);
                const QImage picture = button->grab().toImage();
                const int right = picture.width() - 1, bottom = picture.height() - 1;
                const QString state = name + (down ? " down" : " up");
                for (const QPoint topLeft : {QPoint(0, bottom / 2), QPoint(1, bottom / 2), QPoint(right / 2, 0), QPoint(right / 2, 1)})
                    QVERIFY2(picture.pixel(topLeft) == (down ? back : lit), qPrintable(state));
                for (const QPoint bottomRight : {QPoint(right, bottom / 2), QPoint(right - 1, bottom / 2), QPoint(right / 2, bottom),
                                                 QPoint(right / 2, bottom - 1)})
                    QVERIFY2(picture.pixel(bottomRight) == (down ? lit : back), qPrintable(state));
                QVERIFY2(picture.pixel(2, 2) == back && picture.pixel(right - 2, bottom - 2) == back, qPrintable(state));
            }
            button->setDown(false);
            ++drawn;
        }
    }
    QVERIFY(drawn > 0);
}

// Making the window leaves the application's font as it was: tooltips, menus and the
// line edits' context menus keep it, and the line edits have their box's font.
void WindowTest::popupsKeepTheApplicationsFont()
{
    QCOMPARE(QApplication::font(), m_applicationFont);
    QCOMPARE(QToolTip::font(), m_tipFont);
    QCOMPARE(QMenu().font(), m_menuFont);
    const QList<QComboBox*> boxes = m_window->findChildren<QComboBox*>();
    QCOMPARE(boxes.size(), 2);
    for (QComboBox* box : boxes) {
        QCOMPARE(box->lineEdit()->font(), box->font());
        const std::unique_ptr<QMenu> menu(box->lineEdit()->createStandardContextMenu());
        QCOMPARE(menu->font(), m_menuFont);
    }
}

void WindowTest::listsOpenInTheirBoxsFont_data()
{
    QTest::addColumn<double>("grown");
    QTest::newRow("the design's size") << 1.0;
    QTest::newRow("one and a half times") << 1.5;
}

// Each box's list, opened from the keyboard, shows the box's items in the box's font, at
// the window's first size and after the window has grown.
void WindowTest::listsOpenInTheirBoxsFont()
{
    QFETCH(double, grown);
    m_window->resize(QSize(Form1::Window.width, Form1::Window.height) * grown);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    for (const ui::ComboBox* engineBox : {&m_form->paceBox(), &m_form->countBox()}) {
        QComboBox* box = m_window->widgetOf<QComboBox>(*engineBox);
        const QString name = box->objectName();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = box->view();
        QTRY_VERIFY2(list->isVisible(), qPrintable(name));
        QCOMPARE(list->font(), box->font());
        QCOMPARE(list->window()->font(), box->font());
        const auto& items = engineBox->items();
        QCOMPARE(list->model()->rowCount(), qsizetype(items.size()));
        for (int row = 0; row < list->model()->rowCount(); ++row)
            QCOMPARE(list->model()->index(row, 0).data().toString(), qText(items[std::size_t(row)]));
        box->hidePopup();
        QTRY_VERIFY2(!list->isVisible(), qPrintable(name));
    }
}

// The three frames of mode buttons are one group: a click on one clears the others,
// in the widgets and in the engine.
void WindowTest::modesAreOneGroup()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    for (const int picked : {7, 3, 9}) {
        auto* button = m_window->widgetOf<QRadioButton>(m_form->modeButton(picked));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        for (const ui::Control* control : m_form->controls()) {
            if (control->kind() != ui::Kind::OptionButton)
                continue;
            const bool expected = control == &m_form->modeButton(picked);
            QCOMPARE(static_cast<const ui::OptionButton*>(control)->checked(), expected);
            QCOMPARE(static_cast<QRadioButton*>(widget(*control))->isChecked(), expected);
        }
    }
}

void WindowTest::panelLabelsStackOverTheirLine()
{
    // Front to back: each numerator and denominator in front of its formula line.
    Form1& f = *m_form;
    const ui::Label* order[] = {&f.answerPart(2),         &f.answerPart(1),   &f.answerPart(0),
                                &f.questionNumberLabel(), &f.aboutLabel(),    &f.questionPart(1),
                                &f.questionPart(2),       &f.questionPart(0), &f.promptLabel()};
    const QObjectList& children = widget(f.panel())->children(); // back to front
    for (std::size_t i = 1; i < std::size(order); ++i)
        QVERIFY2(children.indexOf(widget(*order[i - 1])) > children.indexOf(widget(*order[i])),
                 order[i - 1]->name().c_str());
}

// Here the design's family is missing: the widgets ask for the installed substitute by
// its own name, and get it.
void WindowTest::fontsResolveToTheSubstitute()
{
    if (QFontDatabase::hasFamily(designFontFamily()))
        QSKIP("the design's own family is installed here");
    for (const ui::Control* control : m_form->controls()) {
        if (control->design().points == 0)
            continue;
        const QFont font = widget(*control)->font();
        QCOMPARE(font.family(), designSubstituteFamily());
        QVERIFY2(QFontInfo(font).family() == designSubstituteFamily(),
                 qPrintable(qText(control->name()) + QStringLiteral(": ") + QFontInfo(font).family()));
    }
}

void WindowTest::tabOrder()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    const std::vector<ui::Control*>& order = m_form->tabOrder();
    QWidget* first = widget(*order.front());
    QCOMPARE(QApplication::focusWidget(), first);

    // Every control the user can act on is in the order.
    for (const ui::Control* control : m_form->controls()) {
        const bool actedOn = control->kind() != ui::Kind::Label && control->kind() != ui::Kind::Rectangle;
        QCOMPARE(std::count(order.begin(), order.end(), control), std::ptrdiff_t(actedOn ? 1 : 0));
    }

    // The focus chain runs from the first through every control of the window, in order.
    QList<QWidget*> designed;
    for (const ui::Control* control : order)
        designed << widget(*control);
    QList<QWidget*> chain = {first};
    for (QWidget* w = first->nextInFocusChain(); w != first && w != m_window; w = w->nextInFocusChain()) {
        if (w->parentWidget() == m_window && w->focusPolicy() != Qt::NoFocus)
            chain << w;
    }
    QCOMPARE(chain, designed);

    // Tab walks that order round to the first again, stopping in the group of mode
    // buttons only at the checked one, wherever in the order that one stands.
    for (const int mode : {0, 3, 7}) {
        m_form->modeButton(mode).select();
        QList<QWidget*> expected;
        for (std::size_t i = 1; i <= order.size(); ++i) {
            const ui::Control* control = order[i % order.size()];
            if (control->kind() != ui::Kind::OptionButton || control == &m_form->modeButton(mode))
                expected << widget(*control);
        }
        first->setFocus();
        QList<QWidget*> walk;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walk << QApplication::focusWidget();
        }
        QCOMPARE(walk, expected);
    }
}

QTEST_MAIN(WindowTest)
#include "test_window.moc"
