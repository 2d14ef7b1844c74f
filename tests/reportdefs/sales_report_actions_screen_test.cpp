// The sales listings' buttons on Flaporan2: each run starts from its layout's
// design (d1 after d17 in one window hides Label38 and Label39 again), an
// empty customer is refused before anything shows, and the salesman
// re-stamp behind "..." asks, reports " update selesai " and hides again.
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/report_render.h"
#include "reportdefs/sales_reports_fixture.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reportdefs/ui/sales_report_actions.h"
#include "reports/ui/report_actions.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace bx;
using namespace bx::test;

namespace {

// Runs over SalesReportTest's March data. The fixture registers the sales report actions for this
// database, builds Flaporan2, and sets its Text1 and Text2 dates to 1 and 31 March 2025.
class SalesButtons : public SalesReportTest {
protected:
    void SetUp() override {
        SalesReportTest::SetUp();
        registerSalesReportActions(db());
        screen = std::make_unique<Flaporan2>(db());
        screen->setDateOf(QStringLiteral("Text1"), QDate(2025, 3, 1));
        screen->setDateOf(QStringLiteral("Text2"), QDate(2025, 3, 31));
    }
    void TearDown() override {
        // The screen is destroyed first. Then any previews it opened are deleted, and then the
        // base fixture resets the login state.
        screen.reset();
        // ReportPreview::find gives null when no preview of that layout exists, and deleting null
        // does nothing, so tests that show nothing are covered.
        for (const char* layout : {"juallr", "juallR2"})
            delete report::ReportPreview::find(QString::fromLatin1(layout));
        // Each action code is registered again with an empty handler, replacing the one this
        // fixture registered.
        for (const char* code : {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "d11", "d12", "d13", "d17",
                                 "d19", "b16", "Command12"})
            reports::registerReportAction(QString::fromLatin1(code), {});
        SalesReportTest::TearDown();
    }
    static QString previewText(const char* layout) {
        report::ReportPreview* p = report::ReportPreview::find(QString::fromLatin1(layout));
        // "(none)" stands in for a missing preview, so contains() checks fail instead of
        // dereferencing null.
        return p ? report::dumpText(p->model()) : QStringLiteral("(none)");
    }
    void doubleClickLabel3() {
        auto* label3 = screen->findChild<QLabel*>(QStringLiteral("Label3"));
        // Builds a left-button double-click at local point (2, 2), with its global position mapped
        // from the label. sendEvent delivers it at once, so the next line already sees its effect.
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), label3->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label3, &click);
    }
    std::unique_ptr<Flaporan2> screen;
};

}  // namespace

TEST_F(SalesButtons, DirectSalesAfterOneCustomersStartFromTheDesign) {
    screen->setParty(QStringLiteral("P1"), QStringLiteral("Toko Satu"));
    // The per-customer button shows the customer header in layout juallr.
    screen->runButton(QStringLiteral("jualperpelanggan"));
    EXPECT_TRUE(previewText("juallr").contains(QStringLiteral("Pelanggan  :")));
    EXPECT_TRUE(previewText("juallr").contains(QStringLiteral("Toko Satu")));

    // Clears the party before the direct-sales button. The same preview window is reused, so the
    // header seen in the first run must be gone in the second.
    screen->setParty(QString(), QString());
    screen->runButton(QStringLiteral("juall"));
    const QString d1 = previewText("juallr");
    EXPECT_FALSE(d1.contains(QStringLiteral("Pelanggan  :")));  // Label38 hidden again
    EXPECT_TRUE(d1.contains(QStringLiteral("ST0325BW0001")));   // Toko Dua's sale is listed
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SalesButtons, EmptyCustomerIsRefusedAndNothingShown) {
    // No party is set in SetUp, so the customer is empty.
    screen->runButton(QStringLiteral("juall2"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih pelanggan dulu !"));
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("juallR2")), nullptr);
}

// Refused for a user without right 36 and on No, nothing written; on Yes the
// sales are re-stamped, " update selesai " is said and "..." hides again.
TEST_F(SalesButtons, RestampAsksAndHidesItsButton) {
    // Command12 is the "..." button, which starts hidden until Label3 is double-clicked.
    auto* restamp = screen->findChild<QPushButton*>(QStringLiteral("Command12"));
    const QStringList before = stamps();
    // Moves P1 to salesman Rina, so a re-stamp has something to change. P1's sale ST0325A0001,
    // stamped Budi in the fixture, should then read Rina.
    db().exec(QStringLiteral("UPDATE pelanggan SET kode_sales = 'S2', nama_sales = 'Rina' WHERE kode = 'P1'"));

    // BW was created without right 36 (rightsWithout(36)), so the re-stamp is refused before any
    // question is asked.
    loginState().userId = QStringLiteral("BW");
    doubleClickLabel3();
    EXPECT_FALSE(restamp->isHidden());
    restamp->click();
    EXPECT_EQ(messages.lastText(), reportdefs::restampRefusal());
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(stamps(), before);

    loginState().userId = QStringLiteral("A");
    // answerNext queues the answer for the next question asked. The No path must leave both the
    // stamps and the button unchanged.
    messages.answerNext(Answer::No);
    restamp->click();
    EXPECT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(stamps(), before);
    EXPECT_FALSE(restamp->isHidden());

    messages.answerNext(Answer::Yes);
    restamp->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" update selesai "));
    EXPECT_TRUE(restamp->isHidden());
    // The progress bar named P1 is hidden again once the update is done.
    EXPECT_TRUE(bx::test::childOf<QProgressBar>(screen, QStringLiteral("P1"))->isHidden());
    EXPECT_TRUE(stamps().contains(QStringLiteral("ST0325A0001=Rina")));
}

// A page of the direct-sales listing beyond its first documents, turned to
// with ">" before the rest is read, shows as the whole listing has it, for
// a month (its first documents lying close together by number) and for a
// day whose documents are numbered after a long run of other days'.
TEST_F(SalesButtons, APageBeyondTheFirstDocumentsShowsAsTheWholeListingsPage) {
    // 150 sales of 1 to 20 March numbered ST0325C0001.., 1,200 of February
    // numbered ST0325M0001.., and 150 of 21 March numbered ST0325Q0001..,
    // two lines each.
    std::vector<QVariantList> heads;
    std::vector<QVariantList> lines;
    // Adds count sales of one series, each with two lines. The second line's price equals n, so
    // every document differs. The numbers are built with 4-digit zero padding: series "C", n = 7
    // gives "ST0325C0007".
    const auto sales = [&](const char* series, int count, const auto& dateOf) {
        for (int n = 1; n <= count; ++n) {
            const QString nomor =
                QStringLiteral("ST0325%1%2").arg(QLatin1String(series)).arg(n, 4, 10, QLatin1Char('0'));
            heads.push_back({nomor, dateOf(n), QStringLiteral("-"), QStringLiteral("Penjualan"), QStringLiteral("P1"),
                             QStringLiteral("Toko Satu"), 3000.0 + n, 0.0, 0.0, 3000.0 + n, 3000.0 + n, 0.0,
                             QStringLiteral("jl"), QStringLiteral("Tunai")});
            lines.push_back(
                {nomor, QStringLiteral("B1"), QStringLiteral("Barang 1"), 1.0, QStringLiteral("PCS"), 3000.0, 3000.0});
            lines.push_back({nomor, QStringLiteral("B2"), QStringLiteral("Barang 2"), 1.0, QStringLiteral("PCS"),
                             double(n), double(n)});
        }
    };
    // The date is 1 + n % 20: n = 1 gives 02 March, n = 19 gives 20 March, n = 20 gives 01 March.
    // So the 150 sales spread over 1 to 20 March.
    sales("C", 150, [](int n) { return QStringLiteral("2025-03-%1").arg(1 + n % 20, 2, 10, QLatin1Char('0')); });
    // The 1,200 February sales are numbered with M, between the C and Q series. They lie outside
    // both periods yet among those numbers.
    sales("M", 1200, [](int) { return QStringLiteral("2025-02-14"); });
    sales("Q", 150, [](int) { return QStringLiteral("2025-03-21"); });
    db().insertRows(QStringLiteral("hpenjualan"),
                    QStringLiteral("nomor, tanggal, no_ref, keterangan, kode_pelanggan, pelanggan, total, "
                                   "biaya_kirim, ppn, totals, uang_muka, piutang, tipe, cara_bayar"),
                    heads);
    db().insertRows(QStringLiteral("dpenjualan"), QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, total"),
                    lines);
    // Reads the image on the preview's "lembar" label and converts it to RGB32, so it compares
    // pixel for pixel with the rendered page. Without the label it gives a null image, which
    // cannot equal a rendered page.
    const auto sheetOf = [](report::ReportPreview* preview) {
        auto* sheet = preview->findChild<QLabel*>(QStringLiteral("lembar"));
        return sheet ? sheet->pixmap().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    };
    struct Case {
        const char* name;
        QDate from, to;
        // 45 for March and 22 for 21 March. Both lie past the first 64 documents, which fill two
        // lines each.
        int page;  // 0-based, beyond the first 64 documents
    };
    for (const Case& c : {Case{"March", QDate(2025, 3, 1), QDate(2025, 3, 31), 45},
                          Case{"21 March", QDate(2025, 3, 21), QDate(2025, 3, 21), 22}}) {
        SCOPED_TRACE(c.name);
        screen->setDateOf(QStringLiteral("Text1"), c.from);
        screen->setDateOf(QStringLiteral("Text2"), c.to);
        // While the hold lives, the preview is expected not to have read every row (asserted
        // below). Resetting it later lets the rest be read.
        std::optional<report::ReportPreview::LayoutHold> hold(std::in_place);
        screen->runButton(QStringLiteral("juall"));
        report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("juallr"));
        ASSERT_NE(preview, nullptr);
        ASSERT_FALSE(preview->allRead());
        auto* next = preview->findChild<QPushButton*>(QStringLiteral("cmdBerikut"));
        auto* label = preview->findChild<QLabel*>(QStringLiteral("lblHalaman"));
        ASSERT_TRUE(next && label);
        // Clicks ">" c.page times, going from page 0 to page c.page.
        for (int page = 1; page <= c.page; ++page) QTest::mouseClick(next, Qt::LeftButton);
        ASSERT_EQ(preview->currentPage(), c.page);
        // The page number is shown 1-based, and the total as "…" while the count is still unknown.
        EXPECT_EQ(label->text(), QStringLiteral("Halaman %1 dari \u2026").arg(c.page + 1));
        EXPECT_FALSE(preview->allRead());
        // The whole listing's page, its count still "…".
        const auto box = [&](const char* name) {
            auto* edit = screen->findChild<QLineEdit*>(QLatin1String(name));
            return edit ? edit->text() : QString();
        };
        // Builds the listing input from the screen's own Text1 to Text4 boxes, to lay out the
        // whole listing directly for comparison.
        const reportdefs::SalesListingInput in{
            {c.from, c.to, box("Text1"), box("Text2")}, {}, {}, box("Text3"), box("Text4")};
        reportdefs::SalesPrint whole = reportdefs::salesListing(db(), reportdefs::SalesListing::Direct, in);
        report::PageStream wholePages(whole.layout, std::move(whole.rows));
        // Lays out up to c.page + 2 pages. The assert then requires the compared page to have a
        // complete page after it, so it is not a partial last page.
        wholePages.layOutTo(c.page + 2);
        ASSERT_GT(wholePages.completePages(), c.page + 1);
        report::PageModel one;
        one.width = wholePages.model().width;
        one.height = wholePages.model().height;
        one.fonts = wholePages.model().fonts;
        // A one-page model with the whole listing's size and fonts. pageShowing renders page
        // c.page with "…" as its count, to match the preview's unknown total.
        one.pages.push_back(wholePages.pageShowing(c.page, QStringLiteral("\u2026")));
        // Scale is 96 dots per inch over 25.4 mm per inch, times the preview's zoom; at zoom 1
        // that is about 3.78 pixels per millimetre.
        EXPECT_EQ(sheetOf(preview),
                  report::pageImage(one, 0, 96.0 / 25.4 * preview->zoom()).convertToFormat(QImage::Format_RGB32));
        // The rest read: the whole listing at the same page.
        hold.reset();
        // QTRY_VERIFY keeps processing events until every row is read or it times out. Reading the
        // rest must leave the preview on the same page.
        QTRY_VERIFY(preview->allRead());
        ASSERT_EQ(preview->currentPage(), c.page);
        EXPECT_TRUE(messages.messages().empty());
    }
}
