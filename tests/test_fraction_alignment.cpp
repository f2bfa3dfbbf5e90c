// Every fraction the drills draw, measured with the fonts the program uses: numerator
// and denominator stand over and under the bar "－" of their formula line.

#include "app/form1.h"
#include "tools/scripted_platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

struct LabelState {
    QString caption;
    QPoint corner;
    double fontSize;
};

// The fraction as a drill left it: formula line, numerator, denominator.
using FractionState = std::array<LabelState, 3>;

struct Ink {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool isEmpty() const { return left > right; }
};

// Runs one question of `mode` with `draws` and answers on, and returns the question's
// fraction (Label2) or the answer's (Label4) as it stood at the question's last pause.
FractionState fractionOf(int mode, const std::vector<float>& draws, bool answer)
{
    ScriptedPlatform platform(draws);
    Form1 form(platform);
    form.Check1->setChecked(true);
    form.Combo2->setEditText(QStringLiteral("1"));
    FractionState state;
    int pauses = 0;
    QObject::connect(&form, &Form1::pauseStarting, [&](int) {
        if (++pauses != 4)
            return;
        const LabelTriple& labels = answer ? form.Label4 : form.Label2;
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(labels[i]->visibleSetting(), "the fraction is not shown");
            state[i] = {labels[i]->caption(), labels[i]->pos(), labels[i]->fontSize()};
        }
    });
    form.Option1[mode]->setChecked(true);
    form.Command1->click();
    return state;
}

// The ink of `label` alone on the panel, in panel pixels, right of `fromX`.
Ink inkOf(Form1& form, PanelLabel* label, const LabelState& state, const QString& caption, int fromX = INT_MIN)
{
    for (PanelLabel* other : {form.Label9, form.Label8, form.Label3, form.Label2[0], form.Label2[1], form.Label2[2],
                              form.Label4[0], form.Label4[1], form.Label4[2]})
        other->hide();
    label->setFontSize(state.fontSize);
    label->setCaption(caption);
    label->move(state.corner);
    label->show();
    const QImage panel = form.Picture1->grab().toImage();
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
int textCentre(const PanelLabel* label, const LabelState& state)
{
    if (label->alignment() & Qt::AlignHCenter)
        return state.corner.x() + label->width() / 2;
    return state.corner.x() + QFontMetrics(label->font()).horizontalAdvance(state.caption) / 2;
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
    const LabelTriple& labels = answer ? form.Label4 : form.Label2;

    // The bar is the last "－" of the line; draw the line up to it and take the ink past
    // the text before it.
    const QString& line = state[0].caption;
    const qsizetype barAt = line.lastIndexOf(u'－');
    QVERIFY(barAt >= 0);
    labels[0]->setFontSize(state[0].fontSize);
    const int barStart = state[0].corner.x() + QFontMetrics(labels[0]->font()).horizontalAdvance(line.left(barAt));
    const Ink bar = inkOf(form, labels[0], state[0], line.left(barAt + 1), barStart);
    const Ink numerator = inkOf(form, labels[1], state[1], state[1].caption);
    const Ink denominator = inkOf(form, labels[2], state[2], state[2].caption);
    QVERIFY(!bar.isEmpty() && !numerator.isEmpty() && !denominator.isEmpty());

    const QString where = QStringLiteral("bar ink %1..%2 (rows %3..%4), %5 at %6, %7 at %8")
                              .arg(bar.left).arg(bar.right).arg(bar.top).arg(bar.bottom)
                              .arg(state[1].caption).arg(state[1].corner.x())
                              .arg(state[2].caption).arg(state[2].corner.x());
    for (int i : {1, 2}) {
        const int centre = textCentre(labels[i], state[i]);
        QVERIFY2(centre >= bar.left && centre <= bar.right,
                 qPrintable(QStringLiteral("label %1 centred at %2; %3").arg(i).arg(centre).arg(where)));
    }
    QVERIFY2(numerator.bottom < bar.top, qPrintable(where));
    QVERIFY2(denominator.top > bar.bottom, qPrintable(where));
}

QTEST_MAIN(FractionAlignmentTest)
#include "test_fraction_alignment.moc"
