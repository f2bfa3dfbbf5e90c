#include "desktop/sheet_printer.h"

#include "desktop/design/design_font.h"
#include "desktop/desktop_window.h"
#include "desktop/design/engine_text.h"
#include "desktop/whole_file.h"

#include <QBuffer>
#include <QFile>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The sheet's type, in points, in the design's family.
QFont sheetFont(double points, bool bold = false)
{
    QFont font = designFont(12, bold);
    font.setPointSizeF(points);
    return font;
}

// Lays the sheet out down its pages, in the device's pixels: blocks across the page, and
// cells in two columns, each painted from its own top-left corner.
class SheetPainter {
public:
    explicit SheetPainter(QPagedPaintDevice& device)
        : m_device(device)
        , m_painter(&device)
        , m_mm(device.logicalDpiY() / 25.4)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
    }

    void newPage()
    {
        m_device.newPage();
        m_y = 0;
    }

    // The millimetres left below here on this page.
    double roomMm() const { return (m_device.height() - m_y) / m_mm; }
    double pageWidthMm() const { return m_device.width() / m_mm; }

    // A text across the page, broken into lines only between `pieces`; moves down past it.
    void pieces(const std::vector<QString>& pieces, const QFont& font)
    {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        const QFontMetricsF metrics(font, &m_device);
        double x = 0;
        double baseline = m_y + metrics.ascent();
        for (const QString& piece : pieces) {
            // A blank that ends a piece may stand past the edge.
            if (x > 0 && x + metrics.horizontalAdvance(piece.trimmed()) > m_device.width()) {
                x = 0;
                baseline += metrics.lineSpacing();
            }
            m_painter.drawText(QPointF(x, baseline), piece);
            x += metrics.horizontalAdvance(piece);
        }
        m_y = baseline + metrics.descent() + 2 * m_mm;
    }

    // The pupil's fields across the page, each label followed by a line to write on, the
    // last reaching the page's edge.
    void fields(const std::vector<std::pair<QString, double>>& labelsAndLinesMm, const QFont& font)
    {
        m_painter.setFont(font);
        const QFontMetricsF metrics(font, &m_device);
        const double baseline = m_y + 8 * m_mm;
        double x = 0;
        for (std::size_t i = 0; i < labelsAndLinesMm.size(); ++i) {
            const auto& [label, lineMm] = labelsAndLinesMm[i];
            m_painter.setPen(Qt::black);
            m_painter.drawText(QPointF(x, baseline), label);
            x += metrics.horizontalAdvance(label) + 1.5 * m_mm;
            const double end = i + 1 == labelsAndLinesMm.size() ? m_device.width() : x + lineMm * m_mm;
            m_painter.setPen(QPen(Qt::black, 0.25 * m_mm));
            m_painter.drawLine(QPointF(x, baseline + 1 * m_mm), QPointF(end, baseline + 1 * m_mm));
            x = end + 5 * m_mm;
        }
        m_y = baseline + 4 * m_mm;
    }

    void rule()
    {
        m_painter.setPen(QPen(Qt::black, 0.3 * m_mm));
        m_painter.drawLine(QPointF(0, m_y), QPointF(m_device.width(), m_y));
        m_y += 4 * m_mm;
    }

    // The cell at `leftMm` and `topMm` below here, `widthMm` wide, where the next cell's
    // texts and lines stand.
    void cell(double leftMm, double topMm, double widthMm)
    {
        m_cell = QPointF(leftMm * m_mm, m_y + topMm * m_mm);
        m_cellWidth = widthMm * m_mm;
    }

    // A line of the panel's notation in the cell with its baseline `baselineMm` down it,
    // from `leftMm`: its text, a fraction stacked over its bar, and the text after it; in
    // `font`, made smaller when the line would not fit the cell.
    void line(const SheetLine& line, double leftMm, double baselineMm, QFont font)
    {
        const double room = m_cellWidth - leftMm * m_mm;
        const double width = paintLine(line, leftMm, baselineMm, font, false);
        if (width > room)
            font.setPointSizeF(font.pointSizeF() * room / width);
        paintLine(line, leftMm, baselineMm, font, true);
    }

    void label(const QString& words, double leftMm, double baselineMm, const QFont& font)
    {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        m_painter.drawText(m_cell + QPointF(leftMm * m_mm, baselineMm * m_mm), words);
    }

    // A line to write the answer on, from `leftMm` to the cell's right edge.
    void writingLine(double leftMm, double baselineMm)
    {
        m_painter.setPen(QPen(Qt::gray, 0.3 * m_mm));
        const double y = m_cell.y() + baselineMm * m_mm;
        m_painter.drawLine(QPointF(m_cell.x() + leftMm * m_mm, y), QPointF(m_cell.x() + m_cellWidth, y));
    }

private:
    // Paints `line` when `draw`, else only measures it; its width.
    double paintLine(const SheetLine& line, double leftMm, double baselineMm, const QFont& font, bool draw)
    {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        const QFontMetricsF metrics(font, &m_device);
        const double baseline = m_cell.y() + baselineMm * m_mm;
        const double start = m_cell.x() + leftMm * m_mm;
        double x = start;
        const auto text = [&](const QString& words, double at, double y) {
            if (draw)
                m_painter.drawText(QPointF(at, y), words);
        };
        const QString before = qText(line.before);
        text(before, x, baseline);
        x += metrics.horizontalAdvance(before);
        if (line.numerator) {
            const QString top = qText(*line.numerator), bottom = qText(line.denominator);
            const double pad = metrics.averageCharWidth() * 0.3;
            const double width = std::max(metrics.horizontalAdvance(top), metrics.horizontalAdvance(bottom)) + 2 * pad;
            const double bar = baseline - metrics.xHeight() / 2;
            text(top, x + (width - metrics.horizontalAdvance(top)) / 2, bar - metrics.descent() - pad);
            text(bottom, x + (width - metrics.horizontalAdvance(bottom)) / 2, bar + metrics.ascent() + pad);
            if (draw) {
                m_painter.setPen(QPen(Qt::black, metrics.lineWidth() * 1.5));
                m_painter.drawLine(QPointF(x, bar), QPointF(x + width, bar));
                m_painter.setPen(Qt::black);
            }
            x += width + pad;
        }
        const QString after = qText(line.after);
        text(after, x, baseline);
        return x + metrics.horizontalAdvance(after) - start;
    }

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    double m_mm; // pixels a millimetre
    double m_y = 0;
    QPointF m_cell;
    double m_cellWidth = 0;
};

// Two columns a page; a question's cell holds its number, its line, its prompt and a line
// to write the answer on, so that twelve fit the first page with its heading.
constexpr int columns = 2;
constexpr double columnGapMm = 8;
constexpr double numberColumnMm = 19;
constexpr double questionCellMm = 38;
constexpr double answerCellMm = 19;

void paintHeading(SheetPainter& painter, const DrillSheet& sheet, const char* heading)
{
    painter.pieces({qText(heading) + QStringLiteral("　") + qText(sheet.title)}, sheetFont(13, true));
    std::vector<QString> pieces;
    for (const std::string& piece : sameDrillPieces(sheet, ""))
        pieces.push_back(qText(piece));
    painter.pieces(pieces, sheetFont(8.5));
}

// Paints a cell for each item, down the first column and then the next, as many rows a
// page as the page has room for, on new pages as they fill.
template<typename Item, typename PaintCell>
void paintCells(SheetPainter& painter, const std::vector<Item>& items, double cellMm, PaintCell paintCell)
{
    const double widthMm = (painter.pageWidthMm() - (columns - 1) * columnGapMm) / columns;
    std::size_t next = 0;
    while (next < items.size()) {
        if (next > 0)
            painter.newPage();
        const int rows = std::max(1, int(painter.roomMm() / cellMm));
        for (int i = 0; i < rows * columns && next < items.size(); ++i, ++next) {
            painter.cell((i / rows) * (widthMm + columnGapMm), (i % rows) * cellMm, widthMm);
            paintCell(items[next]);
        }
    }
}

// A4 portrait, with margins that every printer keeps.
QPageLayout sheetPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

} // namespace

void paintSheet(QPagedPaintDevice& device, const DrillSheet& sheet)
{
    device.setPageLayout(sheetPageLayout());
    SheetPainter painter(device);
    const QFont number = sheetFont(12, true);
    const QFont panel = sheetFont(15);
    const QFont prompt = sheetFont(13);
    paintHeading(painter, sheet, sheetQuestionsHeading);
    std::vector<std::pair<QString, double>> fields;
    for (const char* field : sheetPupilFields)
        fields.emplace_back(qText(field), 22);
    painter.fields(fields, sheetFont(12));
    painter.rule();
    paintCells(painter, sheet.questions, questionCellMm, [&](const SheetQuestion& q) {
        painter.label(qText(q.number), 0, 9, number);
        painter.line(q.question, numberColumnMm, 9, panel);
        painter.label(qText(q.prompt), numberColumnMm, 21, prompt);
        painter.writingLine(numberColumnMm, 32);
    });
    painter.newPage();
    paintHeading(painter, sheet, sheetAnswersHeading);
    painter.rule();
    paintCells(painter, sheet.questions, answerCellMm, [&](const SheetQuestion& q) {
        painter.label(qText(q.number), 0, 9, number);
        painter.line(q.answer, numberColumnMm, 9, panel);
    });
}

namespace {

// The sheet as a PDF file's bytes.
QByteArray sheetPdf(const DrillSheet& sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(qText(sheet.title));
        pdf.setCreator(QStringLiteral("hirei"));
        pdf.setResolution(300);
        paintSheet(pdf, sheet);
    }
    return bytes;
}

} // namespace

int writeSheetPdf(const std::string& path, const DrillSheet& sheet)
{
    return writeWholeFile(path, sheetPdf(sheet));
}

void previewSheet(DesktopWindow& window)
{
    if (window.form().drillDepth() > 0)
        return;
    const DrillSheet sheet = sheetToPrint(window.form());
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(qText(sheet.title));
    // Set before the preview lays out its pages, which then are the sheet's.
    printer->setPageLayout(sheetPageLayout());
    auto* preview = new QPrintPreviewDialog(printer, &window);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(preview, &QObject::destroyed, [printer] { delete printer; });
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview, [sheet, &window](QPrinter* paper) {
        // Printed into a PDF file, as the print dialog's "Print to File" does, the sheet is
        // written whole or not at all, by the same writer as --print: Qt's own would leave
        // a part of a file over a good one when the disk is full.
        const bool intoFile = paper->outputFormat() == QPrinter::PdfFormat && !paper->outputFileName().isEmpty()
            && paper->paintEngine()->type() == QPaintEngine::Pdf;
        if (!intoFile) {
            paintSheet(*paper, sheet);
            return;
        }
        const QString file = paper->outputFileName();
        if (const int error = writeSheetPdf(QFile::encodeName(file).toStdString(), sheet)) {
            const Bilingual failure = writeFailure(file.toStdString(), error);
            QMessageBox::warning(&window, QStringLiteral("hirei"),
                                 qText(failure.japanese) + QStringLiteral("\n\n") + qText(failure.english));
        }
    });
    preview->open();
}
