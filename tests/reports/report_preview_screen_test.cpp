#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/report_render.h"
#include "platform/ui/window_host.h"
#include "report_fixture.h"
#include "report_preview_fixture.h"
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

using namespace bx;
using namespace bx::reports;
using bx::test::ReportPreviewScreen;

TEST_F(ReportPreviewScreen, RunningAgainRefreshesTheSameWindowFromTheDesignCaptions) {
    report::ReportPreview* first = run(QDate(2025, 1, 1), QDate(2025, 1, 31), true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(hosted.size(), 1u);
    EXPECT_EQ(first->objectName(), QStringLiteral("rjualpelanggan"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Laporan Penjualan per Pelanggan"));
    EXPECT_EQ(first->model().pageCount(), 3);
    EXPECT_FALSE(report::dumpText(first->model()).contains(QStringLiteral("20           Total Penjualan")));

    auto* label = first->findChild<QLabel*>(QStringLiteral("lblHalaman"));
    auto* next = first->findChild<QPushButton*>(QStringLiteral("cmdBerikut"));
    ASSERT_TRUE(label && next);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 1 dari 3"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 2 dari 3"));

    // The second run (other period, no caption change) shows in the same window.
    report::ReportPreview* second = run(QDate(2025, 1, 15), QDate(2025, 1, 20));
    EXPECT_EQ(second, first);
    EXPECT_EQ(hosted.size(), 1u);
    const QString text = report::dumpText(second->model());
    EXPECT_TRUE(text.contains(QStringLiteral("15/01/2025 Sampai 20/01/2025")));
    EXPECT_FALSE(text.contains(QStringLiteral("ST0125AD0001")));
    EXPECT_TRUE(text.contains(QStringLiteral("ST0125AD0007")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b8 +Total Penjualan"))));  // count shown again
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 1 dari 2"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ReportPreviewScreen, FailedQueryShowsOneMessageAndNoPreview) {
    bool done = guarded([&] {
        showReport(test::salesPerCustomer(), queryRows(db(), QStringLiteral("SELECT t1 FROM tabel_tidak_ada")));
    });
    EXPECT_FALSE(done);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Laporan tidak bisa ditampilkan\n")));
    EXPECT_TRUE(hosted.empty());
}

TEST_F(ReportPreviewScreen, SavedPdfHoldsTheThreePagesAsText) {
    report::ReportPreview* preview = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_NE(preview, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("laporan.pdf"));
    preview->savePdf(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF's text";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);
    for (const char* expected : {"Halaman : 2 dari 3", "PT Sinar Maju Sentosa", "Total Pelanggan", "6,074,000.00",
                                 "13,195,000.50", "Disiapkan,", "Disetujui,"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ReportPreviewScreen, PrintsEveryPageOnThePrinterAndZooms) {
    report::ReportPreview* preview = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_NE(preview, nullptr);
    auto* sheet = preview->findChild<QLabel*>(QStringLiteral("lembar"));
    ASSERT_NE(sheet, nullptr);
    const int width = sheet->pixmap().width();
    preview->setZoom(2.0);
    EXPECT_NEAR(sheet->pixmap().width(), 2 * width, 2);

    // A printer that writes a file stands in for a real one.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("cetak.pdf")));
    report::printPages(printer, preview->model());
    QFile file(printer.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);
    // The half sheet is wider than high: landscape on a 148 x 210 mm paper.
    EXPECT_EQ(printer.pageLayout().fullRect(QPageLayout::Millimeter).size().toSize(), QSize(210, 148));
}

TEST_F(ReportPreviewScreen, InTheMainWindowItFitsTheWorkAreaTurnsPagesByKeyAndEscapeClosesIt) {
    QMdiArea area;
    area.resize(900, 600);
    setWindowHost([&area](QWidget* w) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        sub->adjustSize();
        sub->show();
        area.setActiveSubWindow(sub);
    });
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    QPointer<report::ReportPreview> preview = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_TRUE(preview);
    QWidget* frame = preview->parentWidget();
    EXPECT_LE(frame->width(), area.viewport()->width());
    EXPECT_LE(frame->height(), area.viewport()->height());
    // Wider than the toolbar: the sheet shows as far as the area allows.
    EXPECT_GT(frame->width(), 600);

    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && preview->isAncestorOf(focus));
    auto* label = preview->findChild<QLabel*>(QStringLiteral("lblHalaman"));
    QTest::keyClick(focus, Qt::Key_PageDown);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 2 dari 3"));
    QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 3 dari 3"));
    QTest::keyClick(focus, Qt::Key_PageUp);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 2 dari 3"));
    // A year's listing runs to thousands of pages: its count shows whole.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QStringLiteral("Halaman 6679 dari 6679")));
    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY(preview.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

// A long report shows its first page before the rest is laid out; the rest
// follows while the window answers, and the pages end up those of one run.
TEST_F(ReportPreviewScreen, ALongReportShowsItsFirstPageWhileTheRestIsLaidOut) {
    const Layout layout = LayoutBuilder("panjang")
                              .pageHeader()
                              .text("Halaman %p dari %P", {0, 80})
                              .groupHeader(1, {"nomor"})
                              .row()
                              .field("nomor", {0, 40})
                              .detail()
                              .row()
                              .field("nama", {10, 60})
                              .money("jumlah", report::amountCol(100))
                              .groupFooter(1)
                              .row()
                              .sum("jumlah", report::amountCol(100, true))
                              .bold()
                              .build();
    report::RowSet rows({"nomor", "nama", "jumlah"});
    for (int i = 0; i < 40000; ++i)
        rows.addRow({QStringLiteral("ST%1").arg(i / 4, 6, 10, QLatin1Char('0')), QStringLiteral("Barang %1").arg(i),
                     1234567.5 + i});
    const report::PageModel whole = report::paginate(layout, rows.copy());
    const QString count = QString::number(whole.pageCount());

    // The rest waits while held, however fast the machine lays it out.
    std::optional<report::ReportPreview::LayoutHold> hold(std::in_place);
    report::ReportPreview* preview = showReport(layout, rows.copy(), QStringLiteral("Daftar Panjang"));
    ASSERT_NE(preview, nullptr);
    auto* label = preview->findChild<QLabel*>(QStringLiteral("lblHalaman"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(preview->complete());
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 1 dari \u2026"));
    // The last page needs every page: they are made at once.
    auto* last = preview->findChild<QPushButton*>(QStringLiteral("cmdAkhir"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isEnabled());
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_TRUE(preview->complete());
    EXPECT_EQ(label->text(), QStringLiteral("Halaman %1 dari %1").arg(count));

    preview = showReport(layout, std::move(rows), QStringLiteral("Daftar Panjang"));
    EXPECT_FALSE(preview->complete());
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 1 dari \u2026"));
    hold.reset();
    QTRY_VERIFY_WITH_TIMEOUT(preview->complete(), 60000);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 1 dari %1").arg(count));
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(whole));
}

namespace {

// A report of 10,000 documents of four lines, its page count on every page.
Layout longReport() {
    return LayoutBuilder("bertahap")
        .pageHeader()
        .text("Halaman %p dari %P", {0, 80})
        .groupHeader(1, {"nomor"})
        .row()
        .field("nomor", {0, 40})
        .detail()
        .row()
        .field("nama", {10, 60})
        .money("jumlah", report::amountCol(100))
        .groupFooter(1)
        .row()
        .sum("jumlah", report::amountCol(100, true))
        .bold()
        .reportFooter()
        .row()
        .sum("jumlah", report::amountCol(100, true))
        .build();
}

// The rows of the first `documents` documents (all when -1), entered from
// the last document down, as a shop's two workstations leave them.
report::RowSet longRows(int documents = -1) {
    report::RowSet rows({"nomor", "nama", "jumlah"});
    for (int d = 9999; d >= 0; --d) {
        if (documents >= 0 && d >= documents) continue;
        for (int l = 0; l < 4; ++l)
            rows.addRow({QStringLiteral("ST%1").arg(d, 6, 10, QLatin1Char('0')), QStringLiteral("Barang %1").arg(l),
                         1234567.5 + d * 4 + l});
    }
    return rows;
}

// The page shown in a preview, as an image.
QImage sheetOf(report::ReportPreview* preview) {
    auto* sheet = preview->findChild<QLabel*>(QStringLiteral("lembar"));
    return sheet ? sheet->pixmap().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// The preview's window in front with the keys, as the clerk has it; the
// field that has them.
QWidget* keysOn(report::ReportPreview* preview) {
    QApplication::setActiveWindow(preview->window());
    if (!QTest::qWaitForWindowActive(preview->window())) return nullptr;
    return QApplication::focusWidget();
}

}  // namespace

// A long report shown from its first documents: the first page shows before
// the rest is read, with "…" for the page count; a page asked for meanwhile
// (the keys, the last page's button) shows once the rest is read, and the
// pages end up those of the whole report, its totals and count with them.
TEST_F(ReportPreviewScreen, AReportShownFromItsFirstRowsEndsAsTheWholeReport) {
    const Layout layout = longReport();
    const report::PageModel whole = report::paginate(layout, longRows());
    const QString count = QString::number(whole.pageCount());
    int reads = 0;
    const auto every = [&reads] {
        ++reads;
        return longRows();
    };

    std::optional<report::ReportPreview::LayoutHold> hold(std::in_place);
    report::ReportPreview* preview =
        showReport(layout, RowsInSteps{longRows(60), false, every}, QStringLiteral("Daftar Bertahap"));
    ASSERT_NE(preview, nullptr);
    auto* label = preview->findChild<QLabel*>(QStringLiteral("lblHalaman"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(preview->allRead());
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 1 dari \u2026"));
    // The first page is the whole report's, its count still "…".
    report::PageStream wholeStream(layout, longRows());
    wholeStream.layOutTo(1);
    report::PageModel first;
    first.fonts = wholeStream.model().fonts;
    first.pages.push_back(wholeStream.pageShowing(0, QStringLiteral("\u2026")));
    EXPECT_EQ(sheetOf(preview),
              report::pageImage(first, 0, 96.0 / 25.4 * preview->zoom()).convertToFormat(QImage::Format_RGB32));

    // The pages that lie wholly within the first rows (all of theirs but
    // the last two, which hold the first rows' own totals and the page
    // before them) show at once, each the whole report's page, the count
    // still "…"; nothing more is read.
    const int within = report::paginate(layout, longRows(60)).pageCount() - 2;
    ASSERT_GE(within, 3);
    QWidget* keys = keysOn(preview);
    ASSERT_TRUE(keys && preview->isAncestorOf(keys));
    for (int page = 1; page < within; ++page) {
        QTest::keyClick(keys, Qt::Key_PageDown);
        ASSERT_EQ(preview->currentPage(), page);
        EXPECT_EQ(label->text(), QStringLiteral("Halaman %1 dari \u2026").arg(page + 1));
        wholeStream.layOutTo(page + 1);
        report::PageModel shown;
        shown.fonts = wholeStream.model().fonts;
        shown.pages.push_back(wholeStream.pageShowing(page, QStringLiteral("\u2026")));
        EXPECT_EQ(sheetOf(preview),
                  report::pageImage(shown, 0, 96.0 / 25.4 * preview->zoom()).convertToFormat(QImage::Format_RGB32))
            << "page " << page + 1;
    }
    EXPECT_FALSE(preview->allRead());
    EXPECT_EQ(reads, 0);
    // Back and on again within them: still at once.
    QTest::keyClick(keys, Qt::Key_PageUp);
    EXPECT_EQ(preview->currentPage(), within - 2);
    QTest::keyClick(keys, Qt::Key_PageDown);
    EXPECT_EQ(preview->currentPage(), within - 1);

    // Turned on beyond them before the rest is read: shown once it is.
    QTest::keyClick(keys, Qt::Key_PageDown);
    QTest::keyClick(keys, Qt::Key_PageDown);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman %1 dari \u2026").arg(within));
    EXPECT_EQ(preview->currentPage(), within - 1);
    EXPECT_EQ(reads, 0);
    hold.reset();
    QTRY_VERIFY(preview->allRead());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(preview->currentPage(), within + 1);
    QTRY_VERIFY_WITH_TIMEOUT(preview->complete(), 60000);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman %1 dari %2").arg(within + 2).arg(count));
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(whole));

    // The last page asked for before the rest is read.
    hold.emplace();
    preview = showReport(layout, RowsInSteps{longRows(60), false, every}, QStringLiteral("Daftar Bertahap"));
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 1 dari \u2026"));
    auto* last = preview->findChild<QPushButton*>(QStringLiteral("cmdAkhir"));
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(last->isEnabled());
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(preview->currentPage(), 0);
    hold.reset();
    QTRY_VERIFY(preview->allRead());
    EXPECT_TRUE(preview->complete());
    EXPECT_EQ(label->text(), QStringLiteral("Halaman %1 dari %1").arg(count));
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(whole));

    // Printed (here: its pages asked for) before the rest is read: every page.
    hold.emplace();
    preview = showReport(layout, RowsInSteps{longRows(60), false, every}, QStringLiteral("Daftar Bertahap"));
    EXPECT_FALSE(preview->allRead());
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(whole));
    EXPECT_TRUE(preview->allRead());
    hold.reset();
}

// First rows that end within the second page are not shown alone: every
// row is read at once. First rows that are every row are all there is.
TEST_F(ReportPreviewScreen, FirstRowsTooFewForTwoPagesAreReadWholeAtOnce) {
    const Layout layout = longReport();
    const QString whole = report::dumpText(report::paginate(layout, longRows()));
    int reads = 0;
    report::ReportPreview::LayoutHold hold;
    report::ReportPreview* preview = showReport(layout,
                                                RowsInSteps{longRows(3), false,
                                                            [&reads] {
                                                                ++reads;
                                                                return longRows();
                                                            }},
                                                QStringLiteral("Daftar Bertahap"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->allRead());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(report::dumpText(preview->model()), whole);

    preview = showReport(layout,
                         RowsInSteps{longRows(3), true,
                                     [&reads] {
                                         ++reads;
                                         return longRows();
                                     }},
                         QStringLiteral("Daftar Bertahap"));
    EXPECT_TRUE(preview->allRead());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(report::paginate(layout, longRows(3))));

    // A first page that prints the sum of every row waits for every row.
    Layout summed = longReport();
    summed.reportHeader.items.push_back(summed.reportFooter.items.front());
    summed.reportHeader.height = summed.reportFooter.height;
    preview = showReport(summed,
                         RowsInSteps{longRows(60), false,
                                     [&reads] {
                                         ++reads;
                                         return longRows();
                                     }},
                         QStringLiteral("Daftar Bertahap"));
    EXPECT_TRUE(preview->allRead());
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(report::paginate(summed, longRows())));
}

// A report closed while its rest is still to be read: nothing is read, the
// window goes, and the screen shows the next run as usual.
TEST_F(ReportPreviewScreen, AReportClosedBeforeItsRestIsReadLeavesNothingBehind) {
    const Layout layout = longReport();
    int reads = 0;
    const auto every = [&reads] {
        ++reads;
        return longRows();
    };
    QPointer<report::ReportPreview> preview;
    {
        report::ReportPreview::LayoutHold hold;
        preview = showReport(layout, RowsInSteps{longRows(60), false, every}, QStringLiteral("Daftar Bertahap"));
        ASSERT_FALSE(preview.isNull());
        EXPECT_FALSE(preview->allRead());
        QWidget* keys = keysOn(preview);
        ASSERT_TRUE(keys && preview->isAncestorOf(keys));
        // A page within the first rows turned to first: still nothing read.
        QTest::keyClick(keys, Qt::Key_PageDown);
        EXPECT_EQ(preview->currentPage(), 1);
        QTest::keyClick(keys, Qt::Key_Escape);
        QTRY_VERIFY(preview.isNull());
    }
    // The hold's end finds no window to read for.
    QTest::qWait(50);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("bertahap")), nullptr);

    // Shown again: read and laid out as usual.
    preview = showReport(layout, RowsInSteps{longRows(60), false, every}, QStringLiteral("Daftar Bertahap"));
    ASSERT_FALSE(preview.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(preview->complete(), 60000);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(report::paginate(layout, longRows())));
}

// A rest that cannot be read closes the window: a report is never left
// shown in part as if it were whole.
TEST_F(ReportPreviewScreen, ARestThatCannotBeReadClosesTheWindow) {
    const Layout layout = longReport();
    QPointer<report::ReportPreview> preview;
    std::optional<report::ReportPreview::LayoutHold> hold(std::in_place);
    preview = showReport(
        layout,
        RowsInSteps{longRows(60), false,
                    []() -> report::RowSet { throw report::ReportError(QStringLiteral("database terputus")); }},
        QStringLiteral("Daftar Bertahap"));
    ASSERT_FALSE(preview.isNull());
    MessageRecorder messages;
    hold.reset();
    QTRY_VERIFY(preview.isNull());
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("database terputus")));
}

// A PDF or a print asked for before the rest is read, when the rest cannot
// be read: the message, the window closed, and no file nor page made from
// the part shown (no "saved" said of an empty file).
TEST_F(ReportPreviewScreen, APdfOrPrintWhoseRestCannotBeReadWritesNothing) {
    const Layout layout = longReport();
    const auto failing = []() -> report::RowSet { throw report::ReportError(QStringLiteral("database terputus")); };
    QTemporaryDir dir;
    for (const bool pdf : {true, false}) {
        SCOPED_TRACE(pdf ? "Simpan PDF" : "Cetak");
        report::ReportPreview::LayoutHold hold;
        QPointer<report::ReportPreview> preview =
            showReport(layout, RowsInSteps{longRows(60), false, failing}, QStringLiteral("Daftar Bertahap"));
        ASSERT_FALSE(preview.isNull());
        MessageRecorder recorded;
        const QString file = dir.filePath(pdf ? QStringLiteral("laporan.pdf") : QStringLiteral("cetak.pdf"));
        if (pdf) {
            recorded.answerSaveFileNext(file);
            EXPECT_FALSE(preview->askSavePdf());
        } else {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            EXPECT_FALSE(preview->printOn(printer));
        }
        EXPECT_TRUE(recorded.lastText().contains(QStringLiteral("database terputus")));
        EXPECT_FALSE(QFileInfo::exists(file));
        QTRY_VERIFY(preview.isNull());
    }
}

// A report whose first rows are too few to show alone and whose every row
// cannot be read: the failure is the caller's to tell, no window is left
// behind, and a preview already open keeps the report and caption it showed.
TEST_F(ReportPreviewScreen, ARestThatCannotBeReadAtOnceChangesNothingShown) {
    const Layout layout = longReport();
    const auto failing = []() -> report::RowSet { throw report::ReportError(QStringLiteral("database terputus")); };
    // Windows of this layout, shown or not.
    const auto windowsOfLayout = [&layout] {
        int count = 0;
        for (QWidget* w : QApplication::allWidgets()) count += w->objectName() == layout.name;
        return count;
    };
    const int windowsBefore = windowsOfLayout();
    MessageRecorder messages;
    EXPECT_FALSE(guarded([&] {
        showReport(layout, RowsInSteps{longRows(3), false, failing}, QStringLiteral("Daftar Gagal"));
    }));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("database terputus")));
    EXPECT_EQ(report::ReportPreview::find(layout.name), nullptr);
    EXPECT_EQ(windowsOfLayout(), windowsBefore);

    const QString before = report::dumpText(report::paginate(layout, longRows(5)));
    QPointer<report::ReportPreview> preview = showReport(layout, longRows(5), QStringLiteral("Daftar Lama"));
    ASSERT_FALSE(preview.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(preview->complete(), 60000);
    EXPECT_FALSE(guarded([&] {
        showReport(layout, RowsInSteps{longRows(3), false, failing}, QStringLiteral("Daftar Gagal"));
    }));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("database terputus")));
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Daftar Lama"));
    EXPECT_TRUE(preview->allRead());
    EXPECT_EQ(report::dumpText(preview->model()), before);
}

// A report that can read its first groups further: a page turned to beyond
// the first rows before the rest is read is laid out from the groups that
// reach it and shown at once, the whole report's page with "…" for the
// count; the rest is read afterwards and takes over at that page.
TEST_F(ReportPreviewScreen, APageBeyondTheFirstRowsShowsOnceTheGroupsReachingItAreRead) {
    const Layout layout = longReport();
    const report::PageModel whole = report::paginate(layout, longRows());
    report::PageStream wholeStream(layout, longRows());
    int reads = 0;
    std::vector<int> asked;
    const auto every = [&reads] {
        ++reads;
        return longRows();
    };
    const auto firstOf = [&asked](int groups, bool& all) {
        asked.push_back(groups);
        all = groups >= 10000;
        return longRows(std::min(groups, 10000));
    };
    const auto pageAsWhole = [&](int page, double zoom) {
        wholeStream.layOutTo(page + 1);
        report::PageModel one;
        one.fonts = wholeStream.model().fonts;
        one.pages.push_back(wholeStream.pageShowing(page, QStringLiteral("\u2026")));
        return report::pageImage(one, 0, 96.0 / 25.4 * zoom).convertToFormat(QImage::Format_RGB32);
    };

    std::optional<report::ReportPreview::LayoutHold> hold(std::in_place);
    report::ReportPreview* preview =
        showReport(layout, RowsInSteps{longRows(60), false, every, firstOf, 60}, QStringLiteral("Daftar Bertahap"));
    ASSERT_NE(preview, nullptr);
    auto* label = preview->findChild<QLabel*>(QStringLiteral("lblHalaman"));
    ASSERT_NE(label, nullptr);
    const int within = report::paginate(layout, longRows(60)).pageCount() - 2;
    QWidget* keys = keysOn(preview);
    ASSERT_TRUE(keys && preview->isAncestorOf(keys));
    // Turned page by page well beyond the first rows: each page at once.
    const int far = 4 * within;
    for (int page = 1; page <= far; ++page) {
        QTest::keyClick(keys, Qt::Key_PageDown);
        ASSERT_EQ(preview->currentPage(), page);
        ASSERT_EQ(label->text(), QStringLiteral("Halaman %1 dari \u2026").arg(page + 1));
        if (page == within || page == far)
            EXPECT_EQ(sheetOf(preview), pageAsWhole(page, preview->zoom())) << "page " << page + 1;
    }
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(preview->allRead());
    // Read further only now and then, each time more than before.
    ASSERT_FALSE(asked.empty());
    EXPECT_LE(asked.size(), 4u);
    EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
    EXPECT_GT(asked.front(), 60);
    // The rest read: the whole report at the same page.
    hold.reset();
    QTRY_VERIFY(preview->allRead());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(preview->currentPage(), far);
    QTRY_VERIFY_WITH_TIMEOUT(preview->complete(), 60000);
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(whole));

    // Groups read further that prove to be every group: the whole report,
    // nothing more read.
    const auto hundred = [&reads] {
        ++reads;
        return longRows(100);
    };
    const auto firstOfHundred = [&asked](int groups, bool& all) {
        asked.push_back(groups);
        all = groups >= 100;
        return longRows(std::min(groups, 100));
    };
    hold.emplace();
    reads = 0;
    preview = showReport(layout, RowsInSteps{longRows(60), false, hundred, firstOfHundred, 60},
                         QStringLiteral("Daftar Bertahap"));
    keys = keysOn(preview);
    ASSERT_TRUE(keys && preview->isAncestorOf(keys));
    for (int page = 1; page <= within; ++page) QTest::keyClick(keys, Qt::Key_PageDown);
    EXPECT_TRUE(preview->allRead());
    EXPECT_EQ(preview->currentPage(), within);
    hold.reset();
    QTRY_VERIFY_WITH_TIMEOUT(preview->complete(), 60000);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(report::paginate(layout, longRows(100))));

    // Groups that cannot be read close the window with the message.
    hold.emplace();
    QPointer<report::ReportPreview> failing = showReport(
        layout,
        RowsInSteps{
            longRows(60), false, every,
            [](int, bool&) -> report::RowSet { throw report::ReportError(QStringLiteral("database terputus")); }, 60},
        QStringLiteral("Daftar Bertahap"));
    ASSERT_FALSE(failing.isNull());
    keys = keysOn(failing);
    ASSERT_TRUE(keys && failing->isAncestorOf(keys));
    MessageRecorder messages;
    for (int page = 1; page <= within && !failing.isNull(); ++page) QTest::keyClick(keys, Qt::Key_PageDown);
    QTRY_VERIFY(failing.isNull());
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("database terputus")));
    hold.reset();
}

// A long report's pages out of view are laid out dry and their items made
// when they are shown: the last page, the pages turned back to from it and
// the first show as the pages of the run that makes every page at once,
// pixel for pixel (the carried "Pindahan" sums, the group sums, the report's
// total and the page count with them), and the preview's pages dump as that
// run's pages.
TEST_F(ReportPreviewScreen, ALongReportsPagesMadeWhenShownAreThoseOfOneRun) {
    const report::CarriedTotals carried{.columns = {"jumlah"}, .caption = {0, 60}};
    const Layout layout = LayoutBuilder("panjangkering")
                              .pageHeader()
                              .text("Halaman %p dari %P", {0, 80})
                              .groupHeader(1, {"nomor"})
                              .row()
                              .field("nomor", {0, 40})
                              .detail()
                              .row()
                              .field("nama", {10, 60})
                              .wrap()
                              .money("jumlah", report::amountCol(100))
                              .groupFooter(1)
                              .row()
                              .sum("jumlah", report::amountCol(100, true))
                              .bold()
                              .reportFooter()
                              .row()
                              .text("Jumlah", {0, 40})
                              .sum("jumlah", report::amountCol(100, true))
                              .carriedTotals(carried)
                              .build();
    report::RowSet rows({"nomor", "nama", "jumlah"});
    // 30,000 lines (more bands than a moment lays out), every ninth name
    // long enough to wrap.
    for (int i = 0; i < 30000; ++i)
        rows.addRow({QStringLiteral("ST%1").arg(i / 3, 6, 10, QLatin1Char('0')),
                     i % 9 == 0 ? QStringLiteral("Barang dagangan dengan nama yang panjang sekali %1").arg(i)
                                : QStringLiteral("Barang %1").arg(i),
                     1000.5 + i});
    const report::PageModel whole = report::paginate(layout, rows.copy());
    const int last = whole.pageCount() - 1;
    const QString count = QString::number(whole.pageCount());

    report::ReportPreview* preview = showReport(layout, std::move(rows), QStringLiteral("Daftar Panjang"));
    ASSERT_NE(preview, nullptr);
    auto* label = preview->findChild<QLabel*>(QStringLiteral("lblHalaman"));
    ASSERT_NE(label, nullptr);
    const auto asWhole = [&](int page) {
        return report::pageImage(whole, page, 96.0 / 25.4 * preview->zoom()).convertToFormat(QImage::Format_RGB32);
    };
    auto* lastButton = preview->findChild<QPushButton*>(QStringLiteral("cmdAkhir"));
    ASSERT_NE(lastButton, nullptr);
    QTest::mouseClick(lastButton, Qt::LeftButton);
    ASSERT_TRUE(preview->complete());
    ASSERT_EQ(preview->currentPage(), last);
    EXPECT_EQ(label->text(), QStringLiteral("Halaman %1 dari %1").arg(count));
    EXPECT_EQ(sheetOf(preview), asWhole(last));
    QWidget* keys = keysOn(preview);
    ASSERT_TRUE(keys && preview->isAncestorOf(keys));
    for (int page = last - 1; page >= last - 3; --page) {
        QTest::keyClick(keys, Qt::Key_PageUp);
        ASSERT_EQ(preview->currentPage(), page);
        EXPECT_EQ(sheetOf(preview), asWhole(page)) << "page " << page + 1;
    }
    // Back to the last page, made again after it was put away.
    QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(preview->currentPage(), last);
    EXPECT_EQ(sheetOf(preview), asWhole(last));
    QTest::keyClick(keys, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(preview->currentPage(), 0);
    EXPECT_EQ(sheetOf(preview), asWhole(0));
    QTest::keyClick(keys, Qt::Key_PageDown);
    QTest::keyClick(keys, Qt::Key_PageDown);
    ASSERT_EQ(preview->currentPage(), 2);
    EXPECT_EQ(sheetOf(preview), asWhole(2));
    EXPECT_EQ(report::dumpText(preview->model()), report::dumpText(whole));
}
