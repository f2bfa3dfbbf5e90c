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

namespace {

// The sheet's type, in points, in the design's family.
QFont sheetFont(double points, bool bold = false)
{
    QFont font = designFont(12, bold);
    font.setPointSizeF(points);
    return font;
}

// Lays the sheet out down its pages, in the device's pixels.
class SheetPainter {
public:
    explicit SheetPainter(QPagedPaintDevice& device)
        : m_device(device)
        , m_painter(&device)
        , m_mm(device.logicalDpiY() / 25.4)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
    }

    // A block of `height` millimetres from here on: on a new page when this one has no room.
    void makeRoom(double heightMm)
    {
        if (m_y + heightMm * m_mm > m_device.height() && m_y > 0) {
            m_device.newPage();
            m_y = 0;
        }
    }

    void newPage()
    {
        m_device.newPage();
        m_y = 0;
    }

    // Paragraph text across the page, wrapped; moves down past it.
    void paragraph(const QString& words, const QFont& font)
    {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        const QRectF room(0, m_y, m_device.width(), m_device.height() - m_y);
        const QRectF used = m_painter.boundingRect(room, Qt::TextWordWrap, words);
        m_painter.drawText(room, Qt::TextWordWrap, words);
        m_y += used.height() + 2 * m_mm;
    }

    void rule()
    {
        m_painter.setPen(QPen(Qt::black, 0.3 * m_mm));
        m_painter.drawLine(QPointF(0, m_y), QPointF(m_device.width(), m_y));
        m_y += 4 * m_mm;
    }

    // A line of the panel's notation with its baseline `baselineMm` below here, from
    // `leftMm`: its text, a fraction stacked over its bar, and the text after it. Returns
    // where it ends.
    double line(const SheetLine& line, double leftMm, double baselineMm, const QFont& font)
    {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        const QFontMetricsF metrics(font, &m_device);
        const double baseline = m_y + baselineMm * m_mm;
        double x = leftMm * m_mm;
        const QString before = qText(line.before);
        m_painter.drawText(QPointF(x, baseline), before);
        x += metrics.horizontalAdvance(before);
        if (line.numerator) {
            const QString top = qText(*line.numerator), bottom = qText(line.denominator);
            const double pad = metrics.averageCharWidth() * 0.3;
            const double width = std::max(metrics.horizontalAdvance(top), metrics.horizontalAdvance(bottom)) + 2 * pad;
            const double bar = baseline - metrics.xHeight() / 2;
            m_painter.drawText(QPointF(x + (width - metrics.horizontalAdvance(top)) / 2, bar - metrics.descent() - pad),
                               top);
            m_painter.drawText(
                QPointF(x + (width - metrics.horizontalAdvance(bottom)) / 2, bar + metrics.ascent() + pad), bottom);
            m_painter.setPen(QPen(Qt::black, metrics.lineWidth() * 1.5));
            m_painter.drawLine(QPointF(x, bar), QPointF(x + width, bar));
            m_painter.setPen(Qt::black);
            x += width + pad;
        }
        const QString after = qText(line.after);
        m_painter.drawText(QPointF(x, baseline), after);
        return x + metrics.horizontalAdvance(after);
    }

    void label(const QString& words, double leftMm, double baselineMm, const QFont& font)
    {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        m_painter.drawText(QPointF(leftMm * m_mm, m_y + baselineMm * m_mm), words);
    }

    // A line to write the answer on, from `leftMm` to the page's right edge.
    void writingLine(double leftMm, double baselineMm)
    {
        m_painter.setPen(QPen(Qt::gray, 0.3 * m_mm));
        const double y = m_y + baselineMm * m_mm;
        m_painter.drawLine(QPointF(leftMm * m_mm, y), QPointF(m_device.width(), y));
    }

    void down(double mm) { m_y += mm * m_mm; }

private:
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    double m_mm; // pixels a millimetre
    double m_y = 0;
};

constexpr double numberColumnMm = 24;
constexpr double questionBlockMm = 32; // the question, its prompt and room to write
constexpr double answerBlockMm = 20;

void paintHeading(SheetPainter& painter, const DrillSheet& sheet, const char* heading)
{
    painter.paragraph(qText(heading) + QStringLiteral("　") + qText(sheet.title), sheetFont(13, true));
    painter.paragraph(qText(sameDrillText(sheet, "")), sheetFont(8.5));
    painter.rule();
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
    const QFont panel = sheetFont(16);
    const QFont prompt = sheetFont(13);
    paintHeading(painter, sheet, sheetQuestionsHeading);
    for (const SheetQuestion& q : sheet.questions) {
        painter.makeRoom(questionBlockMm);
        painter.label(qText(q.number), 0, 9, number);
        painter.line(q.question, numberColumnMm, 9, panel);
        painter.label(qText(q.prompt), numberColumnMm, 21, prompt);
        painter.writingLine(numberColumnMm + 45, 21);
        painter.down(questionBlockMm);
    }
    painter.newPage();
    paintHeading(painter, sheet, sheetAnswersHeading);
    for (const SheetQuestion& q : sheet.questions) {
        painter.makeRoom(answerBlockMm);
        painter.label(qText(q.number), 0, 9, number);
        painter.line(q.answer, numberColumnMm, 9, panel);
        painter.down(answerBlockMm);
    }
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
