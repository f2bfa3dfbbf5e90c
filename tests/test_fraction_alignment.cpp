// Every fraction the drills draw, measured with the fonts the program uses: numerator
// and denominator stand over and under the bar "－" of their formula line.

#include "desktop/desktop_window.h"
#include "desktop/panel_label.h"
#include "form_hooks.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

struct LabelState {
    std::string caption;
    QPoint corner;
    double fontSize;
};

// The fraction as a drill left it: formula line, numerator, denominator.
using FractionState = std::array<LabelState, 3>;

struct Ink {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool isEmpty() const { return left > right; }
};

// The names of a fraction's labels: formula line, numerator, denominator.
std::array<std::string, 3> fractionLabels(bool answer)
{
    const std::string name = answer ? "Label4(" : "Label2(";
    return {name + "0)", name + "1)", name + "2)"};
}

// Runs one question of `mode` with `draws` and answers on, and returns the question's
// fraction (Label2) or the answer's (Label4) as it stood at the question's last pause.
FractionState fractionOf(int mode, const std::vector<float>& draws, bool answer)
{
    ScriptedPlatform platform(draws);
    Form1 form(platform);
    form.checkBox("Check1").setValue(1);
    form.comboBox("Combo2").setText("1");
    FractionState state;
    int pauses = 0;
    FormHooks hooks(form);
    hooks.onPause = [&](int) {
        if (++pauses != 4)
            return;
        const auto names = fractionLabels(answer);
        for (int i = 0; i < 3; ++i) {
            const ui::Label& label = form.label(names[i]);
            QVERIFY2(label.visible(), "the fraction is not shown");
            state[i] = {label.caption(), QPoint(label.left(), label.top()), label.fontSize()};
        }
    };
    form.optionButton(optionName(mode)).select();
    form.button("Command1").click();
    return state;
}

// The ink of `label` alone on the panel of the desktop's window, in panel pixels,
// right of `fromX`.
Ink inkOf(DesktopWindow& window, ui::Label& label, const LabelState& state, const std::string& caption,
          int fromX = INT_MIN)
{
    for (ui::Control* other : window.form().controls()) {
        if (other->design().inPanel)
            static_cast<ui::Label*>(other)->hide();
    }
    label.setFontSize(state.fontSize);
    label.setCaption(caption);
    label.setLeft(state.corner.x());
    label.setTop(state.corner.y());
    label.show();
    const QImage panel = window.findChild<QWidget*>(QStringLiteral("Picture1"))->grab().toImage();
    const QRgb background = panel.pixel(0, panel.height() - 1);
    Ink ink;
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = std::max(fromX, 0); x < panel.width(); ++x) {
            if (panel.pixel(x, y) == background)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// Where a label's text is centred: its box's middle when the box is fixed and centres its
// text, the middle of the text's advance when the box follows the text.
int textCentre(const QLabel* label, const LabelState& state)
{
    if (label->alignment() & Qt::AlignHCenter)
        return state.corner.x() + label->width() / 2;
    return state.corner.x() + QFontMetrics(label->font()).horizontalAdvance(qText(state.caption)) / 2;
}

} // namespace

class FractionAlignmentTest : public QObject {
    Q_OBJECT

private slots:
    void fractionStandsOnItsBar_data();
    void fractionStandsOnItsBar();
};

void FractionAlignmentTest::fractionStandsOnItsBar_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<bool>("answer");

    // Constant questions: unit fractions of both signs, question and answer; the inverse
    // formula of both signs; the direct fraction at the inverse top of the mixed mode.
    QTest::newRow("constant 1/n, question") << 0 << std::vector<float>{0.8f, 0.5f, 0.99f} << false;
    QTest::newRow("constant 1/n, answer") << 0 << std::vector<float>{0.8f, 0.5f, 0.99f} << true;
    QTest::newRow("constant -1/n, question") << 0 << std::vector<float>{0.8f, 0.1f, 0.99f} << false;
    QTest::newRow("constant -1/n, answer") << 0 << std::vector<float>{0.8f, 0.1f, 0.99f} << true;
    QTest::newRow("constant a/x, question") << 3 << std::vector<float>{0.99f, 0.5f} << false;
    QTest::newRow("constant -a/x, question") << 3 << std::vector<float>{0.99f, 0.1f} << false;
    // Equation answers: the unit fraction and the inverse formula, of both signs.
    QTest::newRow("equation 1/n, answer") << 1 << std::vector<float>{0.7f, 0.5f, 0.5f, 0.5f, 0.9f} << true;
    QTest::newRow("equation -1/n, answer") << 1 << std::vector<float>{0.7f, 0.2f, 0.5f, 0.5f, 0.5f} << true;
    QTest::newRow("equation a/x, answer") << 4 << std::vector<float>{0.99f, 0.9f, 0.99f, 0.9f} << true;
    QTest::newRow("equation -a/x, answer") << 4 << std::vector<float>{0.99f, 0.1f, 0.99f, 0.9f} << true;
    // Value questions: the formulas 1/n and a/x of both signs and a two-digit a, and the
    // fraction answers of both signs, for a new and for a kept formula.
    QTest::newRow("value R 1/n, question") << 2 << std::vector<float>{0.8f, 0.5f, 0.5f, 0.5f, 0.5f} << false;
    QTest::newRow("value R 3/4, answer") << 2 << std::vector<float>{0.8f, 0.5f, 0.5f, 0.5f, 0.5f} << true;
    QTest::newRow("value R -1/n, question") << 2 << std::vector<float>{0.8f, 0.1f, 0.5f, 0.5f, 0.5f} << false;
    QTest::newRow("value R -3/4, answer") << 2 << std::vector<float>{0.8f, 0.1f, 0.5f, 0.5f, 0.5f} << true;
    QTest::newRow("value R a/x, question") << 5 << std::vector<float>{0.0f, 0.5f, 0.5f, 0.5f} << false;
    QTest::newRow("value R 1/2, answer") << 5 << std::vector<float>{0.0f, 0.5f, 0.5f, 0.5f} << true;
    QTest::newRow("value R -a/x, question") << 5 << std::vector<float>{0.0f, 0.1f, 0.5f, 0.5f} << false;
    QTest::newRow("value R -1/2, answer") << 5 << std::vector<float>{0.0f, 0.1f, 0.5f, 0.5f} << true;
    QTest::newRow("value R 12/x, question") << 5 << std::vector<float>{0.99f, 0.5f, 0.5f, 0.5f} << false;
    QTest::newRow("value R -12/x, question") << 5 << std::vector<float>{0.99f, 0.1f, 0.5f, 0.5f} << false;
    QTest::newRow("mixed value R a/x at top 81") << 8 << std::vector<float>{0.6f, 0.0f, 0.5f, 0.5f, 0.5f} << false;
    QTest::newRow("value f 1/n, question") << 9 << std::vector<float>{0.8f, 0.5f, 0.5f, 0.5f, 0.5f} << false;
    QTest::newRow("value f 3/4, answer") << 9 << std::vector<float>{0.8f, 0.5f, 0.5f, 0.5f, 0.5f} << true;
    QTest::newRow("value f -3/4, answer") << 9 << std::vector<float>{0.8f, 0.1f, 0.5f, 0.5f, 0.5f} << true;
    QTest::newRow("value f -a/x, question") << 10 << std::vector<float>{0.0f, 0.1f, 0.5f, 0.5f} << false;
    QTest::newRow("value f -1/2, answer") << 10 << std::vector<float>{0.0f, 0.1f, 0.5f, 0.5f} << true;
    QTest::newRow("mixed constant 1/n at top 81") << 6 << std::vector<float>{0.2f, 0.8f, 0.5f, 0.99f} << false;
}

void FractionAlignmentTest::fractionStandsOnItsBar()
{
    QFETCH(int, mode);
    QFETCH(std::vector<float>, draws);
    QFETCH(bool, answer);

    const FractionState state = fractionOf(mode, draws, answer);
    ScriptedPlatform platform;
    Form1 form(platform);
    DesktopWindow window(form);
    std::array<ui::Label*, 3> labels;
    std::array<QLabel*, 3> shown;
    const auto names = fractionLabels(answer);
    for (int i = 0; i < 3; ++i) {
        labels[i] = &form.label(names[i]);
        shown[i] = window.findChild<QLabel*>(qText(names[i]));
        QVERIFY(shown[i]);
    }

    // The bar is the last "－" of the line; draw the line up to it and take the ink past
    // the text before it.
    const std::string& line = state[0].caption;
    const std::string bar = "－";
    const std::size_t barAt = line.rfind(bar);
    QVERIFY(barAt != std::string::npos);
    labels[0]->setFontSize(state[0].fontSize);
    const int barStart =
        state[0].corner.x() + QFontMetrics(shown[0]->font()).horizontalAdvance(qText(line.substr(0, barAt)));
    const Ink barInk = inkOf(window, *labels[0], state[0], line.substr(0, barAt + bar.size()), barStart);
    const Ink numerator = inkOf(window, *labels[1], state[1], state[1].caption);
    const Ink denominator = inkOf(window, *labels[2], state[2], state[2].caption);
    QVERIFY(!barInk.isEmpty() && !numerator.isEmpty() && !denominator.isEmpty());

    const QString where = QStringLiteral("bar ink %1..%2 (rows %3..%4), %5 at %6, %7 at %8")
                              .arg(barInk.left).arg(barInk.right).arg(barInk.top).arg(barInk.bottom)
                              .arg(qText(state[1].caption)).arg(state[1].corner.x())
                              .arg(qText(state[2].caption)).arg(state[2].corner.x());
    for (int i : {1, 2}) {
        const int centre = textCentre(shown[i], state[i]);
        QVERIFY2(centre >= barInk.left && centre <= barInk.right,
                 qPrintable(QStringLiteral("label %1 centred at %2; %3").arg(i).arg(centre).arg(where)));
    }
    QVERIFY2(numerator.bottom < barInk.top, qPrintable(where));
    QVERIFY2(denominator.top > barInk.bottom, qPrintable(where));
}

QTEST_MAIN(FractionAlignmentTest)
#include "test_fraction_alignment.moc"
