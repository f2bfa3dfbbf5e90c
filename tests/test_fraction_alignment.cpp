// Every fraction the drills draw, measured with the fonts the program uses, at the
// design's size and scaled: numerator and denominator stand centred over and under the
// bar "－" of their formula line.

#include "desktop/design_font.h"
#include "desktop/desktop_window.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <array>
#include <climits>

namespace {

struct LabelState {
    std::string caption;
    int left;
    int top;
    double fontSize;
};

// The fraction as a drill left it: formula line, numerator, denominator.
using FractionState = std::array<LabelState, 3>;

std::string labelName(bool answer, int i)
{
    return std::string(answer ? "Label4(" : "Label2(") + char('0' + i) + ')';
}

struct Ink {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool isEmpty() const { return left > right; }
    double centre() const { return (left + right) / 2.0; }
};

// Runs one question of `mode` with `draws` and answers on, and returns the question's
// fraction (Label2) or the answer's (Label4) as it stood at the question's last pause.
FractionState fractionOf(int mode, const std::vector<float>& draws, bool answer)
{
    ScriptedPlatform platform(draws);
    Form1 form(platform);
    DrillScript script;
    script.answers = true;
    script.count = "1";
    script.modes = {mode};
    FractionState state;
    runDrillScript(script, form, platform,
                   {[] {},
                    [&](int n, int) {
                        if (n != 4)
                            return;
                        for (int i = 0; i < 3; ++i) {
                            const ui::Label& label = form.label(labelName(answer, i));
                            QVERIFY2(label.visible(), "the fraction is not shown");
                            state[i] = {label.caption(), label.left(), label.top(), label.fontSize()};
                        }
                    },
                    [] {}});
    return state;
}

// The window at `scale` times the design's size, showing one label at a time.
class Panel {
public:
    explicit Panel(double scale)
    {
        m_window.resize(qRound(Form1::Window.width * scale), qRound(Form1::Window.height * scale));
        m_window.show();
    }

    double scale() const { return m_window.scale(); }

    // The ink of the label alone on the panel with `caption`, in panel pixels, right of `fromX`.
    Ink inkOf(const std::string& name, const LabelState& state, const std::string& caption, int fromX = INT_MIN)
    {
        for (const ui::Control* control : m_form.controls()) {
            if (control->design().inPanel)
                m_form.label(control->name()).hide();
        }
        ui::Label& label = m_form.label(name);
        label.setFontSize(state.fontSize);
        label.setCaption(caption);
        label.setLeft(state.left);
        label.setTop(state.top);
        label.show();
        const QImage panel = m_window.findChild<QWidget*>(QStringLiteral("Picture1"))->grab().toImage();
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

private:
    ScriptedPlatform m_platform;
    Form1 m_form{m_platform};
    DesktopWindow m_window{m_form};
};

} // namespace

class FractionAlignmentTest : public QObject {
    Q_OBJECT

private slots:
    void fractionCentredOnItsBar_data();
    void fractionCentredOnItsBar();
};

void FractionAlignmentTest::fractionCentredOnItsBar_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<double>("scale");

    const struct {
        const char* name;
        int mode;
        std::vector<float> draws;
        bool answer;
    } layouts[] = {
        // Constant questions: unit fractions of both signs, question and answer, with the
        // narrowest and widest denominators; the inverse formula of both signs.
        {"constant 1/9, question", 0, {0.8f, 0.5f, 0.99f}, false},
        {"constant 1/2, answer", 0, {0.8f, 0.5f, 0.0f}, true},
        {"constant 1/9, answer", 0, {0.8f, 0.5f, 0.99f}, true},
        {"constant -1/2, question", 0, {0.8f, 0.1f, 0.0f}, false},
        {"constant -1/7, answer", 0, {0.8f, 0.1f, 0.65f}, true},
        {"constant -1/9, answer", 0, {0.8f, 0.1f, 0.99f}, true},
        {"constant 1/x, question", 3, {0.0f, 0.5f}, false},
        {"constant -9/x, question", 3, {0.99f, 0.1f}, false},
        // In the mixed mode, at the inverse top 81 of the denominator.
        {"mixed constant 1/9 at top 81", 6, {0.2f, 0.8f, 0.5f, 0.99f}, false},
        {"mixed constant 9/x", 6, {0.6f, 0.99f, 0.5f}, false},
        // Equation answers: the unit fraction and the inverse formula, of both signs, at
        // the answer tops 280 and 265; one and two digits over χ.
        {"equation 1/4, answer", 1, {0.7f, 0.5f, 0.5f, 0.5f, 0.9f}, true},
        {"equation 1/6, answer", 1, {0.7f, 0.5f, 0.99f, 0.5f, 0.9f}, true},
        {"equation -1/2, answer", 1, {0.7f, 0.2f, 0.0f, 0.5f, 0.5f}, true},
        {"equation 3/x, answer", 4, {0.1f, 0.9f, 0.3f, 0.9f}, true},
        {"equation -3/x, answer", 4, {0.1f, 0.1f, 0.3f, 0.9f}, true},
        {"equation 40/x, answer", 4, {0.99f, 0.9f, 0.99f, 0.9f}, true},
        {"equation -40/x, answer", 4, {0.99f, 0.1f, 0.99f, 0.9f}, true},
        // Value questions: the formulas 1/n and a/x of both signs, one and two digits, and
        // the fraction answers of both signs, for a new and for a kept formula.
        {"value R 1/4, question", 2, {0.8f, 0.5f, 0.5f, 0.5f, 0.5f}, false},
        {"value R -1/4, question", 2, {0.8f, 0.1f, 0.5f, 0.5f, 0.5f}, false},
        {"value R 3/4, answer", 2, {0.8f, 0.5f, 0.5f, 0.5f, 0.5f}, true},
        {"value R 6/5, answer", 2, {0.8f, 0.5f, 0.99f, 0.99f, 0.5f}, true},
        {"value R -3/4, answer", 2, {0.8f, 0.1f, 0.5f, 0.5f, 0.5f}, true},
        {"value R -5/3, answer", 2, {0.8f, 0.1f, 0.3f, 0.8f, 0.5f}, true},
        {"value R 2/x, question", 5, {0.0f, 0.5f, 0.5f, 0.5f}, false},
        {"value R -9/x, question", 5, {0.6f, 0.1f, 0.5f, 0.5f}, false},
        {"value R 12/x, question", 5, {0.99f, 0.5f, 0.5f, 0.5f}, false},
        {"value R -12/x, question", 5, {0.99f, 0.1f, 0.5f, 0.5f}, false},
        {"value R 1/2, answer", 5, {0.0f, 0.5f, 0.5f, 0.5f}, true},
        {"value R -1/2, answer", 5, {0.0f, 0.1f, 0.5f, 0.5f}, true},
        {"mixed value R 2/x at top 81", 8, {0.6f, 0.0f, 0.5f, 0.5f, 0.5f}, false},
        {"value f 1/4, question", 9, {0.8f, 0.5f, 0.5f, 0.5f, 0.5f}, false},
        {"value f -3/4, answer", 9, {0.8f, 0.1f, 0.5f, 0.5f, 0.5f}, true},
        {"value f -2/x, question", 10, {0.0f, 0.1f, 0.5f, 0.5f}, false},
        {"value f -1/2, answer", 10, {0.0f, 0.1f, 0.5f, 0.5f}, true},
    };
    for (const double scale : {1.0, 0.75, 1.5, 2.0}) {
        for (const auto& layout : layouts) {
            QTest::addRow("%s, scale %g", layout.name, scale)
                << layout.mode << layout.draws << layout.answer << scale;
        }
    }
}

void FractionAlignmentTest::fractionCentredOnItsBar()
{
    QFETCH(int, mode);
    QFETCH(std::vector<float>, draws);
    QFETCH(bool, answer);
    QFETCH(double, scale);

    const FractionState state = fractionOf(mode, draws, answer);
    Panel panel(scale);
    QCOMPARE(panel.scale(), scale);

    // The bar is the last "－" of the line; draw the line up to it and take the ink past
    // the text before it.
    const std::string& line = state[0].caption;
    const std::size_t barAt = line.rfind("－");
    QVERIFY(barAt != std::string::npos);
    const QFont lineFont = designFont(state[0].fontSize, false, scale);
    const int barStart = qRound(state[0].left * scale)
                         + QFontMetrics(lineFont).horizontalAdvance(QString::fromStdString(line.substr(0, barAt)));
    const Ink bar = panel.inkOf(labelName(answer, 0), state[0], line.substr(0, barAt + std::strlen("－")), barStart);
    const Ink numerator = panel.inkOf(labelName(answer, 1), state[1], state[1].caption);
    const Ink denominator = panel.inkOf(labelName(answer, 2), state[2], state[2].caption);
    QVERIFY(!bar.isEmpty() && !numerator.isEmpty() && !denominator.isEmpty());

    // Within 3 px of the bar's middle at the design's size, the same in proportion scaled.
    const double tolerance = 3 * std::max(1.0, scale);
    const QString where = QStringLiteral("bar ink %1..%2 (rows %3..%4); %5 at left %6, ink %7..%8; %9 at left %10, ink %11..%12")
                              .arg(bar.left).arg(bar.right).arg(bar.top).arg(bar.bottom)
                              .arg(QString::fromStdString(state[1].caption)).arg(state[1].left)
                              .arg(numerator.left).arg(numerator.right)
                              .arg(QString::fromStdString(state[2].caption)).arg(state[2].left)
                              .arg(denominator.left).arg(denominator.right);
    QVERIFY2(std::abs(numerator.centre() - bar.centre()) <= tolerance, qPrintable(QStringLiteral("numerator off; ") + where));
    QVERIFY2(std::abs(denominator.centre() - bar.centre()) <= tolerance, qPrintable(QStringLiteral("denominator off; ") + where));
    QVERIFY2(numerator.bottom < bar.top, qPrintable(where));
    QVERIFY2(denominator.top > bar.bottom, qPrintable(where));
}

int main(int argc, char* argv[])
{
    prepareDesignFonts(); // as the program starts
    QApplication app(argc, argv);
    FractionAlignmentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fraction_alignment.moc"
