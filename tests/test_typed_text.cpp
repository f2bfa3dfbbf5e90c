// Typing into the pace and count boxes of the real window: what the engine then holds
// and the pace and count it reads from it.

#include "desktop/desktop_window.h"
#include "engine/number_text.h"
#include "form_hooks.h"
#include "tools/scripted_platform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// The boxes that take typed text.
enum class Box { Pace, Count };

// Each character as one key press that carries it: Latin ones with their own key, any
// other (full-width digits, the ideographic blank) as a key the keyboard has no code for.
void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// What the engine reads from a box's text: milliseconds for the pace, questions for the count.
double numberRead(Box box, const std::string& text)
{
    return box == Box::Pace ? double(paceMilliseconds(text)) : leadingNumber(text);
}

} // namespace

Q_DECLARE_METATYPE(Box)

class TypedTextTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typed_data();
    void typed();
    void committedByAnInputMethod();
    void pickedFromTheList_data();
    void pickedFromTheList();

private:
    ui::ComboBox& engineBox(Box box) const { return box == Box::Pace ? m_form->paceBox() : m_form->countBox(); }
    QComboBox* widget(Box box) const { return m_window->widgetOf<QComboBox>(engineBox(box)); }

    ScriptedPlatform m_platform;
    Form1* m_form = nullptr;
    DesktopWindow* m_window = nullptr;
};

void TypedTextTest::init()
{
    m_form = new Form1(m_platform);
    m_window = new DesktopWindow(*m_form);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TypedTextTest::cleanup()
{
    delete m_window;
    delete m_form;
}

void TypedTextTest::typed_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<bool>("replace"); // select the text and delete it first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");  // the box's text in the engine
    QTest::addColumn<double>("number"); // milliseconds of the pace, questions of the count

    QTest::newRow("count over the start-up one") << Box::Count << true << "15" << "15" << 15.0;
    QTest::newRow("count of one digit, not completed from the list") << Box::Count << true << "1" << "1" << 1.0;
    QTest::newRow("count appended to the start-up one") << Box::Count << false << "0" << "100" << 100.0;
    QTest::newRow("count emptied") << Box::Count << true << "" << "" << 0.0;
    QTest::newRow("count in letters") << Box::Count << true << "abc" << "abc" << 0.0;
    QTest::newRow("count in full-width digits") << Box::Count << true << "２０" << "２０" << 20.0;
    // The drill loop compares against the fraction as it stands: three questions.
    QTest::newRow("count in full-width digits, a fraction") << Box::Count << true << "３．９" << "３．９" << 3.9;
    QTest::newRow("count after an ideographic blank") << Box::Count << true << "\u3000７" << "\u3000７" << 7.0;
    QTest::newRow("pace over the start-up one") << Box::Pace << true << "0.5" << "0.5" << 500.0;
    QTest::newRow("pace appended to the start-up one") << Box::Pace << false << ".5" << "1.5" << 1500.0;
    QTest::newRow("pace in full-width digits") << Box::Pace << true << "２．５" << "２．５" << 2500.0;
    QTest::newRow("pace, full-width minus") << Box::Pace << true << "－１" << "－１" << -1000.0;
    QTest::newRow("pace in letters") << Box::Pace << true << "x" << "x" << 0.0;
}

void TypedTextTest::typed()
{
    QFETCH(Box, box);
    QFETCH(bool, replace);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(double, number);

    QComboBox* combo = widget(box);
    QVERIFY(combo);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_End);
    if (replace) {
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Delete);
    }
    typeText(combo, typed);

    QCOMPARE(combo->currentText(), text);
    const std::string& held = engineBox(box).text();
    QCOMPARE(qText(held), text);
    QCOMPARE(numberRead(box, held), number);
}

void TypedTextTest::committedByAnInputMethod()
{
    // A Japanese input method hands over its text at once, as one commit.
    QComboBox* combo = widget(Box::Count);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("１５"));
    QApplication::sendEvent(combo->lineEdit(), &commit);

    const std::string& held = m_form->countBox().text();
    QCOMPARE(qText(held), QStringLiteral("１５"));
    QCOMPARE(leadingNumber(held), 15.0);
}

void TypedTextTest::pickedFromTheList_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<int>("item");
    QTest::addColumn<double>("number");
    QTest::newRow("fastest pace") << Box::Pace << 0 << 200.0;
    QTest::newRow("slowest pace") << Box::Pace << 8 << 10000.0;
    QTest::newRow("largest count") << Box::Count << 4 << 100.0;
}

void TypedTextTest::pickedFromTheList()
{
    QFETCH(Box, box);
    QFETCH(int, item);
    QFETCH(double, number);

    // The list opened from the keyboard and the item clicked with the mouse.
    QComboBox* combo = widget(box);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // The row's part in sight: Qt 6.8 lays the rows out wider than the list.
    const QRect row = list->visualRect(list->model()->index(item, 0)).intersected(list->viewport()->rect());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_VERIFY(!list->isVisible());

    const ui::ComboBox& picked = engineBox(box);
    QCOMPARE(qText(picked.text()), qText(picked.items().at(std::size_t(item))));
    QCOMPARE(numberRead(box, picked.text()), number);
}

QTEST_MAIN(TypedTextTest)
#include "test_typed_text.moc"
