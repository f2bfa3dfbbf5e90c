// What the learner sees of the panel: every label's caption drawn in its colour, as large
// as the caption set alone in the label's font, at start-up and at the answer of a drill
// of each question family, and the question number whole where it outgrows its box. The
// test starts as the program does, its fonts prepared before the application exists.

#include "desktop/design/design_units.h"
#include "desktop/desktop_window.h"
#include "tools/drill_script.h"
#include "tools/scripted_platform.h"

#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

Q_DECLARE_METATYPE(DrillScript)

namespace {

// A panel label as it stood at the grab, in the window's coordinates.
struct LabelState {
    QString name;
    QColor ink;
    QString caption;
    QFont font;
    QRect place;
    Qt::Alignment alignment;
};

// The window's pixels, with the panel, in its designed colour, and the labels shown on it.
struct Sight {
    QImage pixels;
    qreal ratio = 1; // device pixels per window pixel
    QRect panel;
    QColor panelColour;
    std::vector<LabelState> labels;
    QString questionNumber; // the name of the question number's label
};

// Looks at `window` of `form` as it stands: its pixels, painted as it paints them on the
// screen, and the panel's labels, each with the text colour of its design.
std::optional<Sight> look(DesktopWindow& window, Form1& form)
{
    const QPixmap shot = window.grab();
    Sight sight{shot.toImage().convertToFormat(QImage::Format_RGB32), shot.devicePixelRatio(), {}, {}, {}, {}};
    const auto* panel = window.widgetOf(form.panel());
    if (!panel)
        return std::nullopt;
    sight.panel = QRect(panel->mapTo(&window, QPoint()), panel->size());
    sight.panelColour = toQColor(form.panel().design().back);
    sight.questionNumber = QString::fromStdString(form.questionNumberLabel().name());
    for (const ui::Control* control : form.controls()) {
        if (!control->design().inPanel)
            continue;
        const QString name = QString::fromStdString(control->name());
        const auto* label = window.widgetOf<QLabel>(*control);
        if (!label)
            return std::nullopt;
        if (label->isVisibleTo(&window))
            sight.labels.push_back({name, toQColor(control->design().text), label->text(), label->font(),
                                    QRect(label->mapTo(&window, QPoint()), label->size()), label->alignment()});
    }
    return sight;
}

// The only place that knows the window's class: the real window on scripted draws,
// `scale` times the design's size, replaying `script`, looked at as pause `waitNo`
// begins (0: at start-up).
std::optional<Sight> sightAtWait(const DrillScript& script, int waitNo, double scale = 1)
{
    ScriptedPlatform platform(script.draws);
    Form1 form(platform);
    DesktopWindow window(form);
    window.resize(QSize(Form1::Window.width, Form1::Window.height) * scale);
    window.show();
    std::optional<Sight> sight;
    const auto lookAt = [&](int n) {
        if (n == waitNo)
            sight = look(window, form);
    };
    runDrillScript(script, form, platform, {[&] { lookAt(0); }, [&](int n, int) { lookAt(n); }, [] {}});
    return sight;
}

// The caption set alone in the label's font, as glyph outlines (which no glyph cache
// draws), placed where the label lays out its text: from its top, at its left or centred.
QPainterPath captionOutline(const LabelState& label)
{
    QTextLayout layout(label.caption, label.font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QPointF origin = label.place.topLeft();
    if (label.alignment & Qt::AlignHCenter)
        origin.rx() += (label.place.width() - line.naturalTextWidth()) / 2;
    QPainterPath outline;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            outline.addPath(font.pathForGlyph(glyphs[i]).translated(origin + positions[i]));
    }
    return outline;
}

// `paths` filled, and stroked `spread` device pixels wide, as a mask over the window's
// pixels; only the part inside `clip` (window coordinates).
QImage rasterise(const Sight& sight, const QList<QPainterPath>& paths, const QRect& clip, qreal spread = 0)
{
    QImage mask(sight.pixels.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(sight.ratio, sight.ratio);
    painter.setClipRect(clip);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * spread / sight.ratio);
    for (const QPainterPath& path : paths) {
        painter.fillPath(path, Qt::white);
        if (spread > 0)
            painter.fillPath(stroker.createStroke(path), Qt::white);
    }
    return mask;
}

// How much of `ink` over `panelColour` a pixel holds, 0 to 1, or -1 for a pixel of
// another colour.
double inkShare(QRgb pixel, const QColor& ink, const QColor& panelColour)
{
    const double d[] = {double(ink.red() - panelColour.red()), double(ink.green() - panelColour.green()),
                        double(ink.blue() - panelColour.blue())};
    const double p[] = {double(qRed(pixel) - panelColour.red()), double(qGreen(pixel) - panelColour.green()),
                        double(qBlue(pixel) - panelColour.blue())};
    const double share = (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    double off = 0;
    for (int c = 0; c < 3; ++c)
        off += (p[c] - share * d[c]) * (p[c] - share * d[c]);
    return std::sqrt(off) <= 48 ? share : -1;
}

// The box of the pixels inside `area` (device pixels) that `isInk` takes, outside `masked`.
template <typename IsInk>
QRect inkBox(const QRect& area, const QImage& masked, IsInk isInk)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(masked.pixel(x, y)) == 0 && isInk(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QString describe(const QRect& box)
{
    return box.isEmpty() ? QStringLiteral("nothing")
                         : QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

// Where the window's ink of `label` differs from its caption set alone in its font, both
// inside `clip` (window coordinates), away from the text of the other labels of its
// colour that overlap it (a numerator over its line's bar); nothing where they agree.
QStringList inkMismatch(const Sight& sight, const LabelState& label, const QRect& clip)
{
    // Edges of drawn glyphs and their outlines differ by hinting and rounding.
    const int tolerance = int(std::ceil(2 * sight.ratio));
    const QRect area = QRectF(QPointF(clip.topLeft()) * sight.ratio, QSizeF(clip.size()) * sight.ratio)
                           .toAlignedRect() & sight.pixels.rect();
    QList<QPainterPath> others;
    for (const LabelState& other : sight.labels) {
        if (other.name != label.name && other.ink == label.ink && other.place.intersects(label.place))
            others << captionOutline(other);
    }
    const QImage masked = rasterise(sight, others, sight.panel, tolerance);
    const QImage outline = rasterise(sight, {captionOutline(label)}, clip);

    const QRect expected = inkBox(area, masked, [&](int x, int y) { return qGray(outline.pixel(x, y)) >= 128; });
    const QRect seen = inkBox(area, masked, [&](int x, int y) {
        return inkShare(sight.pixels.pixel(x, y), label.ink, sight.panelColour) >= 0.5;
    });
    const QString what = QStringLiteral("%1 \"%2\" at %3 px: its caption covers %4, the window shows %5 in %6")
                             .arg(label.name, label.caption)
                             .arg(label.font.pixelSize())
                             .arg(describe(expected), describe(seen), label.ink.name());
    QStringList problems;
    if (expected.isEmpty() && !label.caption.trimmed().isEmpty())
        problems << what + QStringLiteral(" (nothing to compare)");
    const bool matches = seen.isEmpty() == expected.isEmpty()
                         && std::abs(seen.left() - expected.left()) <= tolerance
                         && std::abs(seen.top() - expected.top()) <= tolerance
                         && std::abs(seen.right() - expected.right()) <= tolerance
                         && std::abs(seen.bottom() - expected.bottom()) <= tolerance;
    if (!matches)
        problems << what;
    return problems;
}

DrillScript oneQuestionWithAnswer(int mode, const QString& draws)
{
    DrillScript script;
    script.count = "1";
    script.answers = true;
    std::string error;
    script.draws = parseDraws(draws.toStdString(), ",", error).value();
    script.modes = {mode};
    return script;
}

} // namespace

class PanelInkTest : public QObject {
    Q_OBJECT

private slots:
    void labelsShowTheirCaptions_data();
    void labelsShowTheirCaptions();
    void questionNumberShowsWhole_data();
    void questionNumberShowsWhole();
};

void PanelInkTest::labelsShowTheirCaptions_data()
{
    QTest::addColumn<DrillScript>("script");
    QTest::addColumn<int>("waitNo");

    // The design's sample question and answer, with both fractions.
    QTest::newRow("start-up") << DrillScript{} << 0;
    // Pause 4 of one question with answers on: the question and its answer in red. The
    // draws give a fraction in each where the family has one.
    const struct {
        const char* family;
        int mode;
        const char* draws;
    } answers[] = {
        {"constant, direct: -1/5", 0, "0.7,0.2,0.4"},
        {"constant, inverse: -7/x", 3, "0.7,0.1"},
        {"equation, direct: answer -1/4", 1, "0.7,0.2,0.5,0.5,0.5"},
        {"equation, inverse: answer -12/x", 4, "0.5,0.3,0.4,0.5"},
        {"value R, direct: -1/4, answer -3/2", 2, "0.75,0.2,0.6,0.9,0.5"},
        {"value R, inverse: 12/x", 5, "0.9,0.5,0.4,0.1"},
        {"value f, direct: -1/4, answer 1/2", 9, "0.8,0.1,0.6,0.35,0.1"},
        {"value f, inverse: -12/x", 10, "0.95,0.1,0.4,0.1"},
    };
    for (const auto& row : answers)
        QTest::newRow(row.family) << oneQuestionWithAnswer(row.mode, QLatin1String(row.draws)) << 4;
}

void PanelInkTest::labelsShowTheirCaptions()
{
    QFETCH(DrillScript, script);
    QFETCH(int, waitNo);
    const std::optional<Sight> sight = sightAtWait(script, waitNo);
    QVERIFY2(sight, "the run has no such pause, or the window lacks its panel or a panel label");

    QStringList problems;
    for (const LabelState& label : sight->labels)
        problems << inkMismatch(*sight, label, label.place & sight->panel);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void PanelInkTest::questionNumberShowsWhole_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("design") << 1.0;
    QTest::newRow("1.5") << 1.5;
}

void PanelInkTest::questionNumberShowsWhole()
{
    QFETCH(double, scale);
    // The first wait of the last question of a drill of 100: 第１００問 is wider than the
    // question number's designed box.
    DrillScript script;
    script.count = "100";
    script.modes = {0};
    script.draws = std::vector<float>(1000, 0.1f);
    const std::optional<Sight> sight = sightAtWait(script, 4 * 99 + 1, scale);
    QVERIFY2(sight, "the run has no such pause, or the window lacks its panel or a panel label");
    const auto number = std::find_if(sight->labels.begin(), sight->labels.end(),
                                     [&](const LabelState& label) { return label.name == sight->questionNumber; });
    QVERIFY(number != sight->labels.end());
    QCOMPARE(number->caption, QStringLiteral("第１００問"));
    // The caption as laid out from the label's corner, cut by nothing but the panel.
    const QStringList problems = inkMismatch(*sight, *number, sight->panel);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PanelInkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_panel_ink.moc"
