// Every fraction the drills draw, measured with the fonts the program uses, at the
// design's size and scaled: numerator and denominator stand centred over and under the
// bar "－" of their formula line.

#include "desktop/design/design_font.h"
#include "desktop/desktop_window.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// Part `part` of the answer's fraction or of the question's.
ui::Label& fractionPart(Form1& form, bool answer, int part)
{
    return answer ? form.answerPart(part) : form.questionPart(part);
}

struct Ink {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool isEmpty() const { return left > right; }
    double centre() const { return (left + right) / 2.0; }
};

// Runs one question of `mode` with `draws` and answers on, and returns the question's
// fraction (Label2) or the answer's (Label4) as it stood at the question's last wait.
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
                            const ui::Label& label = fractionPart(form, answer, i);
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

    // The ink of fraction part `part` alone on the panel with `caption`, in panel pixels,
    // right of `fromX`.
    Ink inkOf(bool answer, int part, const LabelState& state, const std::string& caption, int fromX = INT_MIN)
    {
        for (ui::Control* control : m_form.controls()) {
            if (control->design().inPanel)
                static_cast<ui::Label*>(control)->hide();
        }
        ui::Label& label = fractionPart(m_form, answer, part);
        label.setFontSize(state.fontSize);
        label.setCaption(caption);
        label.setLeft(state.left);
        label.setTop(state.top);
        label.show();
        const QImage panel = m_window.widgetOf(m_form.panel())->grab().toImage();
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

    // The cases, shared with the web edition's test, in groups that say what they cover.
    QFile file(QStringLiteral(FRACTION_CASES_PATH));
    QVERIFY2(file.open(QIODevice::ReadOnly), FRACTION_CASES_PATH);
    QJsonParseError error;
    const QJsonArray groups = QJsonDocument::fromJson(file.readAll(), &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    struct Layout {
        QByteArray name;
        int mode;
        std::vector<float> draws;
        bool answer;
    };
    std::vector<Layout> layouts;
    for (const QJsonValue& group : groups) {
        for (const QJsonValue& value : group[u"cases"].toArray()) {
            Layout layout{value[u"name"].toString().toUtf8(), value[u"mode"].toInt(), {}, value[u"answer"].toBool()};
            for (const QJsonValue& draw : value[u"draws"].toArray())
                layout.draws.push_back(float(draw.toDouble()));
            layouts.push_back(std::move(layout));
        }
    }
    QVERIFY(!layouts.empty());
    for (const double scale : {1.0, 0.75, 1.5, 2.0}) {
        for (const auto& layout : layouts) {
            QTest::addRow("%s, scale %g", layout.name.constData(), scale)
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
    const Ink bar = panel.inkOf(answer, 0, state[0], line.substr(0, barAt + std::strlen("－")), barStart);
    const Ink numerator = panel.inkOf(answer, 1, state[1], state[1].caption);
    const Ink denominator = panel.inkOf(answer, 2, state[2], state[2].caption);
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
    QApplication app(argc, argv);
    FractionAlignmentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fraction_alignment.moc"
