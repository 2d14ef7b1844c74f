// The preview's files: "Simpan PDF" and "Cetak" to a file, whole or refused
// naming the disk, and a printer that cannot start.
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/report_render.h"
#include "platform/ui/window_host.h"
#include "report_fixture.h"
#include "reports/ui/show_report.h"
#include "support/checked.h"
#include "support/filled_disk.h"
#include "support/test_db.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>
#include "report_preview_fixture.h"

using namespace bx;
using namespace bx::reports;
using bx::test::ReportPreviewScreen;

namespace {

// A slip of one document, as the journal slip is laid out: the number names it.
report::PageModel slipOf(const QString& nomor) {
    report::RowSet rows({QStringLiteral("nomor"), QStringLiteral("perkiraan"), QStringLiteral("debet")});
    rows.addRow({nomor, QStringLiteral("01.1101"), 1250000000.0});
    rows.addRow({nomor, QStringLiteral("04.1101"), 0.0});
    const report::Layout layout = report::LayoutBuilder(QStringLiteral("slipuji"))
                                      .documentField(QStringLiteral("nomor"))
                                      .pageHeader()
                                      .row()
                                      .field(QStringLiteral("nomor"), {0, 60})
                                      .detail()
                                      .row()
                                      .field(QStringLiteral("perkiraan"), {0, 40})
                                      .money(QStringLiteral("debet"), {100, 60})
                                      .build();
    return report::paginate(layout, std::move(rows));
}

QString pdfInfo(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST_F(ReportPreviewScreen, SimpanPdfOffersTheDocumentsNameAndWritesItsTitle) {
    report::ReportPreview* preview =
        report::ReportPreview::present(slipOf(QStringLiteral("GL1226AD0004")), QStringLiteral("Slip Jurnal Manual"));
    ASSERT_NE(preview, nullptr);
    auto* pdf = preview->findChild<QPushButton*>(QStringLiteral("cmdPdf"));
    ASSERT_NE(pdf, nullptr);

    // Cancelled: nothing is written, nothing is said.
    QTest::mouseClick(pdf, Qt::LeftButton);
    ASSERT_EQ(messages.saveFileRequests().size(), 1u);
    const SaveFileRequest asked = bx::test::elementAt(messages.saveFileRequests(), 0);
    EXPECT_EQ(asked.title, QStringLiteral("Simpan PDF"));
    EXPECT_EQ(asked.suggestedName, QStringLiteral("Slip Jurnal Manual GL1226AD0004.pdf"));
    EXPECT_EQ(asked.filter, QStringLiteral("PDF (*.pdf)"));
    EXPECT_TRUE(messages.messages().empty());

    QTemporaryDir dir;
    const QString path = dir.filePath(asked.suggestedName);
    messages.answerSaveFileNext(path);
    QTest::mouseClick(pdf, Qt::LeftButton);
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    ASSERT_TRUE(QFileInfo::exists(path));
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is needed to read the PDF's title";
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression(QStringLiteral("Title: +Slip Jurnal Manual GL1226AD0004\n"))))
        << pdfInfo(path).toStdString();
}

TEST_F(ReportPreviewScreen, SuggestedPdfNameKeepsToWhatAFileNameCanHold) {
    struct Case {
        QString caption, document, expected;
    };
    const Case cases[] = {
        {QStringLiteral("Slip Jurnal Manual"), QStringLiteral("GL1226AD0004"),
         QStringLiteral("Slip Jurnal Manual GL1226AD0004.pdf")},
        // A report without a document is named after its title alone.
        {QStringLiteral("Laporan Penjualan per Pelanggan"), {}, QStringLiteral("Laporan Penjualan per Pelanggan.pdf")},
        // Separators and reserved characters of the title or the number never make a folder.
        {QStringLiteral("Laporan Kas / Bank"), QStringLiteral("KM/01:2025"),
         QStringLiteral("Laporan Kas - Bank KM-01-2025.pdf")},
        {QStringLiteral("Daftar \"Saldo\" <Akhir>?"), {}, QStringLiteral("Daftar -Saldo- -Akhir--.pdf")},
    };
    for (const Case& c : cases) {
        // The same layout's window shows each run in turn.
        report::ReportPreview* preview = report::ReportPreview::present(slipOf(c.document), c.caption);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->suggestedPdfName(), c.expected) << c.caption.toStdString();
    }
    EXPECT_EQ(hosted.size(), 1u);
}

TEST_F(ReportPreviewScreen, APdfThatCannotBeWrittenSaysSo) {
    report::ReportPreview* preview = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_NE(preview, nullptr);
    QTemporaryDir dir;
    messages.answerSaveFileNext(dir.filePath(QStringLiteral("tidak-ada/laporan.pdf")));
    EXPECT_FALSE(preview->askSavePdf());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("File \"%1\" tidak dapat ditulis: folder tujuan tidak ada")
                                       .arg(dir.filePath(QStringLiteral("tidak-ada/laporan.pdf"))));
}

// "Simpan PDF" onto a real full disk (a small tmpfs filled to its last
// byte): refused naming the file, the full disk and its folder; no empty or
// cut PDF is left, and a PDF of that name already there stays as it was.
TEST_F(ReportPreviewScreen, APdfSavedOntoAFullDiskIsRefusedNamingTheDisk) {
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there ? "over a PDF there" : "a new PDF");
        test::FilledDisk disk(there ? QList<QPair<QString, QByteArray>>{{QStringLiteral("laporan.pdf"), "%PDF lama"}}
                                    : QList<QPair<QString, QByteArray>>{});
        if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
        report::ReportPreview* preview = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
        ASSERT_NE(preview, nullptr);
        messages.clear();
        const QString path = disk.filePath(QStringLiteral("laporan.pdf"));
        messages.answerSaveFileNext(path);
        QTest::mouseClick(test::childOf<QPushButton>(preview, "cmdPdf"), Qt::LeftButton);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.lastText().toStdString(),
                  QStringLiteral("File \"%1\" tidak dapat ditulis: disk penuh, tidak ada ruang tersisa di disk "
                                 "tujuan\nFolder tujuan: %2 (disk %2).")
                      .arg(path, disk.folder())
                      .toStdString());
        EXPECT_EQ(messages.messages().front().icon, MessageIcon::Critical);
        EXPECT_EQ(disk.leftOver(), there ? QStringList{QStringLiteral("laporan.pdf")} : QStringList{});
        if (there) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray("%PDF lama"));
        }
    }
}

// "Cetak" to a PDF file (the print dialog's output file) onto a real full
// disk: refused as "Simpan PDF" is, naming the file, the full disk and its
// folder; nothing is left, a file of that name already there stays byte for
// byte, and nothing is said to be printed.
TEST_F(ReportPreviewScreen, APrintToAFileOnAFullDiskIsRefusedNamingTheDisk) {
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there ? "over a PDF there" : "a new PDF");
        test::FilledDisk disk(there ? QList<QPair<QString, QByteArray>>{{QStringLiteral("cetak.pdf"), "%PDF lama"}}
                                    : QList<QPair<QString, QByteArray>>{});
        if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
        report::ReportPreview* preview = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
        ASSERT_NE(preview, nullptr);
        messages.clear();
        const QString path = disk.filePath(QStringLiteral("cetak.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        EXPECT_FALSE(preview->printOn(printer));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.lastText().toStdString(),
                  QStringLiteral("File \"%1\" tidak dapat ditulis: disk penuh, tidak ada ruang tersisa di disk "
                                 "tujuan\nFolder tujuan: %2 (disk %2).")
                      .arg(path, disk.folder())
                      .toStdString());
        EXPECT_EQ(messages.messages().front().icon, MessageIcon::Critical);
        EXPECT_EQ(disk.leftOver(), there ? QStringList{QStringLiteral("cetak.pdf")} : QStringList{});
        if (there) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray("%PDF lama"));
        }
    }
}

// The same print to a file on a disk with room, over an older file of that
// name: the whole report is written (its three pages, the PDF's end, the
// print's name as its title, the half sheet wider than high: 210 x 148 mm is
// A5 on its side, which Qt writes in whole points, 210 / 25.4 * 72 = 595.3
// -> 595 by 148 / 25.4 * 72 = 419.5 -> 420) and no temporary file is left
// beside it.
TEST_F(ReportPreviewScreen, APrintToAFileWithRoomWritesTheWholeFile) {
    report::ReportPreview* preview = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_NE(preview, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cetak.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write("%PDF lama"), 9);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_TRUE(preview->printOn(printer));
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("cetak.pdf")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is needed to read the PDF whole";
    const QString info = pdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("\nPages: +3\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +Laporan Penjualan per Pelanggan\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +595 x 420 pts")))) << info.toStdString();
}

TEST_F(ReportPreviewScreen, APrinterThatCannotStartSaysSoAndPrintsNothing) {
    report::ReportPreview* preview = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_NE(preview, nullptr);
    // Qt's PDF printer given no file to write cannot start: it stands in for
    // a printer that is off (a print to a file is the program's own to write).
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(printer.outputFileName().isEmpty());
    EXPECT_FALSE(preview->printOn(printer));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).title, QStringLiteral("Pesan"));
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).icon, MessageIcon::Warning);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Printer tidak bisa mulai mencetak.\nPeriksa printernya (menyala, "
                                                  "tersambung, ada kertas), lalu cetak lagi."));

    // A file in a folder that is not there is refused as "Simpan PDF" refuses it.
    messages.clear();
    const QString output = dir.filePath(QStringLiteral("tidak-ada/cetak.pdf"));
    QPrinter toFile(QPrinter::HighResolution);
    toFile.setOutputFormat(QPrinter::PdfFormat);
    toFile.setOutputFileName(output);
    EXPECT_FALSE(preview->printOn(toFile));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).icon, MessageIcon::Critical);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("File \"%1\" tidak dapat ditulis: folder tujuan tidak ada").arg(output));
    EXPECT_FALSE(QFileInfo::exists(output));

    // A working printer prints every page and says nothing.
    messages.clear();
    toFile.setOutputFileName(dir.filePath(QStringLiteral("cetak.pdf")));
    EXPECT_TRUE(preview->printOn(toFile));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_GT(QFileInfo(toFile.outputFileName()).size(), 0);
}
