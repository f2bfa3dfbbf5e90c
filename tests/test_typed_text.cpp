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
double numberRead(const QString& box, const std::string& text)
{
    return box == u"Combo1" ? double(paceMilliseconds(text)) : leadingNumber(text);
}

} // namespace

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
    QComboBox* box(const QString& name) const { return m_window->findChild<QComboBox*>(name); }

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
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("replace"); // select the text and delete it first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");  // the box's text in the engine
    QTest::addColumn<double>("number"); // milliseconds of the pace, questions of the count

    QTest::newRow("count over the start-up one") << "Combo2" << true << "15" << "15" << 15.0;
    QTest::newRow("count of one digit, not completed from the list") << "Combo2" << true << "1" << "1" << 1.0;
    QTest::newRow("count appended to the start-up one") << "Combo2" << false << "0" << "100" << 100.0;
    QTest::newRow("count emptied") << "Combo2" << true << "" << "" << 0.0;
    QTest::newRow("count in letters") << "Combo2" << true << "abc" << "abc" << 0.0;
    QTest::newRow("count in full-width digits") << "Combo2" << true << "２０" << "２０" << 20.0;
    // The drill loop compares against the fraction as it stands: three questions.
    QTest::newRow("count in full-width digits, a fraction") << "Combo2" << true << "３．９" << "３．９" << 3.9;
    QTest::newRow("count after an ideographic blank") << "Combo2" << true << "\u3000７" << "\u3000７" << 7.0;
    QTest::newRow("pace over the start-up one") << "Combo1" << true << "0.5" << "0.5" << 500.0;
    QTest::newRow("pace appended to the start-up one") << "Combo1" << false << ".5" << "1.5" << 1500.0;
    QTest::newRow("pace in full-width digits") << "Combo1" << true << "２．５" << "２．５" << 2500.0;
    QTest::newRow("pace, full-width minus") << "Combo1" << true << "－１" << "－１" << -1000.0;
    QTest::newRow("pace in letters") << "Combo1" << true << "x" << "x" << 0.0;
}

void TypedTextTest::typed()
{
    QFETCH(QString, box);
    QFETCH(bool, replace);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(double, number);

    QComboBox* combo = this->box(box);
    QVERIFY(combo);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_End);
    if (replace) {
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Delete);
    }
    typeText(combo, typed);

    QCOMPARE(combo->currentText(), text);
    const std::string& held = m_form->comboBox(box.toStdString()).text();
    QCOMPARE(qText(held), text);
    QCOMPARE(numberRead(box, held), number);
}

void TypedTextTest::committedByAnInputMethod()
{
    // A Japanese input method hands over its text at once, as one commit.
    QComboBox* combo = box(QStringLiteral("Combo2"));
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("１５"));
    QApplication::sendEvent(combo->lineEdit(), &commit);

    const std::string& held = m_form->comboBox("Combo2").text();
    QCOMPARE(qText(held), QStringLiteral("１５"));
    QCOMPARE(leadingNumber(held), 15.0);
}

void TypedTextTest::pickedFromTheList_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("item");
    QTest::addColumn<double>("number");
    QTest::newRow("fastest pace") << "Combo1" << 0 << 200.0;
    QTest::newRow("slowest pace") << "Combo1" << 8 << 10000.0;
    QTest::newRow("largest count") << "Combo2" << 4 << 100.0;
}

void TypedTextTest::pickedFromTheList()
{
    QFETCH(QString, box);
    QFETCH(int, item);
    QFETCH(double, number);

    // The list opened from the keyboard and the item clicked with the mouse.
    QComboBox* combo = this->box(box);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // The row's part in sight: Qt 6.8 lays the rows out wider than the list.
    const QRect row = list->visualRect(list->model()->index(item, 0)).intersected(list->viewport()->rect());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_VERIFY(!list->isVisible());

    const ui::ComboBox& engineBox = m_form->comboBox(box.toStdString());
    QCOMPARE(qText(engineBox.text()), qText(engineBox.items().at(std::size_t(item))));
    QCOMPARE(numberRead(box, engineBox.text()), number);
}

QTEST_MAIN(TypedTextTest)
#include "test_typed_text.moc"
