// The print preview's Print into a PDF file (the print dialog's "Print to File"), through
// the same writer as --print: the sheet replaces a good file whole, or a message box in
// Japanese and English says why it cannot and the good file stays; the preview's own pages
// are never taken for printing into the file.

#include "desktop/desktop_window.h"
#include "desktop/sheet_printer.h"
#include "tools/scripted_platform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PrintToFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printsWholeOverAGoodFile();
    void failureIsSaidAndTheGoodFileStays();
    void previewWritesNoFile();

private:
    // The window's preview printing into the PDF file `path`.
    QPrintPreviewWidget* previewInto(const QString& path);

    QTemporaryDir m_folder;
    QString m_good; // a good file, which the tests try to replace
    std::unique_ptr<ScriptedPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<DesktopWindow> m_window;
};

void PrintToFileTest::init()
{
    m_good = m_folder.filePath(QStringLiteral("sheet.pdf"));
    QFile good(m_good);
    QVERIFY(good.open(QIODevice::WriteOnly) && good.write("%PDF-1.4 a good sheet\n%%EOF\n") > 0);
    good.close();
    m_platform = std::make_unique<ScriptedPlatform>();
    m_form = std::make_unique<Form1>(*m_platform);
    m_form->countBox().setText("6");
    m_window = std::make_unique<DesktopWindow>(*m_form);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void PrintToFileTest::cleanup()
{
    m_window.reset();
    m_form.reset();
    m_platform.reset();
    QDir(m_folder.path()).removeRecursively();
    QDir().mkpath(m_folder.path());
}

QPrintPreviewWidget* PrintToFileTest::previewInto(const QString& path)
{
    previewSheet(*m_window);
    auto* preview = m_window->findChild<QPrintPreviewDialog*>();
    if (!preview)
        return nullptr;
    preview->printer()->setOutputFormat(QPrinter::PdfFormat);
    preview->printer()->setOutputFileName(path);
    return preview->findChild<QPrintPreviewWidget*>();
}

void PrintToFileTest::printsWholeOverAGoodFile()
{
    QPrintPreviewWidget* pages = previewInto(m_good);
    QVERIFY(pages);
    pages->print();
    const QByteArray sheet = contents(m_good);
    QVERIFY(sheet.startsWith("%PDF-") && sheet.trimmed().endsWith("%%EOF"));
    QVERIFY(!sheet.contains("a good sheet"));
    QVERIFY(sheet.size() > 10000);
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sheet.pdf"});
}

void PrintToFileTest::failureIsSaidAndTheGoodFileStays()
{
    const QByteArray before = contents(m_good);
    const QString underAFile = m_good + QStringLiteral("/sheet.pdf");
    QPrintPreviewWidget* pages = previewInto(underAFile);
    QVERIFY(pages);
    QString said;
    // The box is modal: it is read and closed from the event loop it runs.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        said = box->text();
        box->accept();
    });
    pages->print();
    for (const QString& part : {underAFile + QStringLiteral(" に書き出せません"), QStringLiteral("フォルダーでない"),
                                QStringLiteral("cannot write ") + underAFile, QStringLiteral("not a folder")})
        QVERIFY2(said.contains(part), qPrintable(part + QStringLiteral(" not in: ") + said));
    QCOMPARE(contents(m_good), before);
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sheet.pdf"});
}

void PrintToFileTest::previewWritesNoFile()
{
    const QString fresh = m_folder.filePath(QStringLiteral("fresh.pdf"));
    QPrintPreviewWidget* pages = previewInto(fresh);
    QVERIFY(pages);
    pages->updatePreview();
    QCoreApplication::processEvents();
    QVERIFY(pages->pageCount() >= 2); // the questions and the answers
    QVERIFY(!QFile::exists(fresh));
}

QTEST_MAIN(PrintToFileTest)
#include "test_print_to_file.moc"
