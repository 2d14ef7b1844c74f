// The report buttons of the payables and receivables listings: the receipt
// history from the catalogue and from the receipt screen's "Histori Bayar"
// print the same; both are refused without the "Piutang" right; the party
// check's message; the open positions' buttons on their screens (the band's
// date, the sort choice, the card's code, the salesman, the receipt screen's
// customer card); the ageing run at once from the catalogue with its
// progress bar, and its message when there is no active party.
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/window_host.h"
#include "reportdefs/arap_fixture.h"
#include "reportdefs/ui/laporan.h"
#include "reportdefs/ui/receivables_actions.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

using namespace bx;
using namespace bx::test;

namespace {

// Drives the payables and receivables report buttons end to end, through the screen registry, the
// preview windows and the recorded message boxes. Each test dispatches a report code or opens a
// screen, fills in dates, a party or widget text, presses a named button, and then checks either
// the preview's dumped text or the single message it raised. TearDown deletes every preview in
// kArapLayouts, closes the open windows and registers an empty action for every code in
// kArapCodes. So each test starts with no preview or action left over from the one before.
const char* const kArapCodes[] = {"e1",  "f1",  "e2",  "f2", "e3", "f3", "e10", "f10",         "f11a",
                                  "f13", "e11", "f12", "e4", "e5", "e6", "f4",  "f5",          "f6",
                                  "e7",  "e8",  "f7",  "f8", "e9", "f9", "f11", "byrpiutang1", "BantuPiutang"};
// These are the preview window names the buttons can open. TearDown deletes each one so that
// find() returns nullptr at the start of the next test.
const char* const kArapLayouts[] = {"tPiutangR4", "CetakARAge", "CetakAPAge", "kartuvoucher",
                                    "tPiutangR3", "uhutang",    "thutangr",   "tpiutangR6"};

class ArapButtons : public ArapTest {
protected:
    // The base fixture runs first because registering the screens and actions needs its db(). The
    // login state is reset so that rights denied by one test do not carry into the next.
    void SetUp() override {
        ArapTest::SetUp();
        resetLoginState();
        // Every window the code opens is shown, so the progress bar test can rely on isVisible().
        setWindowHost([](QWidget* w) { w->show(); });
        registerCatalogueScreens(db());
        registerReceivablesActions(db());
    }
    void TearDown() override {
        for (const char* layout : kArapLayouts) delete report::ReportPreview::find(QString::fromLatin1(layout));
        closeOpenWindows(messages);
        // Registering an empty action per code replaces whatever SetUp's registrations put under
        // that code.
        for (const char* code : kArapCodes) reports::registerReportAction(QString::fromLatin1(code), {});
        setWindowHost({});
        resetLoginState();
    }
    // Returns "(none)" when no preview exists, so a failing expectation prints that text instead
    // of dereferencing null.
    static QString previewDump(const char* layout) {
        report::ReportPreview* p = report::ReportPreview::find(QString::fromLatin1(layout));
        return p ? report::dumpText(p->model()) : QStringLiteral("(none)");
    }
    // Text1 and Text2 are the from and to dates: 1 to 31 March 2026, the same range as kArapMarch
    // in the report tests.
    static void setMarch(ReportScreen* form) {
        form->setDateOf(QStringLiteral("Text1"), QDate(2026, 3, 1));
        form->setDateOf(QStringLiteral("Text2"), QDate(2026, 3, 31));
    }
    // The receipt screen's "Histori Bayar": the opener, then the customer handed over.
    static ReportScreen* openFromReceiptScreen() {
        // The callback runs on the new widget. setParty is called by name through the meta-object
        // system, so it must be invokable there. The cast yields nullptr when the screen is
        // refused.
        return qobject_cast<ReportScreen*>(openScreen(QStringLiteral("byrpiutang1"), [](QWidget* w) {
            QMetaObject::invokeMethod(w, "setParty", Q_ARG(QString, QStringLiteral("P01")),
                                      Q_ARG(QString, QStringLiteral("Toko Abadi")));
        }));
    }
    // The ASSERT stops the test if the count is not exactly one. Clearing afterwards lets the next
    // refusal be counted from zero.
    void expectRefusedOnce(const char* text) {
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(elementAt(messages.messages(), 0).text, QString::fromLatin1(text));
        messages.clear();
    }
};

}  // namespace

TEST_F(ArapButtons, ReceiptHistoryFromCatalogueAndReceiptScreenPrintTheSame) {
    auto* fromCatalogue = qobject_cast<Flaporan2*>(dispatchReport(db(), QStringLiteral("f10")));
    ASSERT_NE(fromCatalogue, nullptr);
    setMarch(fromCatalogue);
    fromCatalogue->setParty(QStringLiteral("P01"), QStringLiteral("Toko Abadi"));
    fromCatalogue->runButton(QStringLiteral("ByrPiutang"));
    const QString catalogueDump = previewDump("tPiutangR4");
    EXPECT_TRUE(catalogueDump.contains(QStringLiteral("RY03"))) << qPrintable(catalogueDump);
    // The catalogue's preview is deleted so that the dump at the comparison below can only come
    // from the receipt screen's run.
    delete report::ReportPreview::find(QStringLiteral("tPiutangR4"));

    ReportScreen* fromReceipt = openFromReceiptScreen();
    ASSERT_NE(fromReceipt, nullptr);
    // The receipt screen offers only its own history button.
    EXPECT_EQ(fromReceipt->visibleReportButtons(), QStringList{QStringLiteral("byrpiutang1")});
    setMarch(fromReceipt);
    fromReceipt->runButton(QStringLiteral("byrpiutang1"));
    EXPECT_EQ(previewDump("tPiutangR4"), catalogueDump);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ArapButtons, WithoutTheReceivablesRightBothWaysAreRefused) {
    auto* open = qobject_cast<Flaporan2*>(dispatchReport(db(), QStringLiteral("f10")));  // opened before
    ASSERT_NE(open, nullptr);
    setMarch(open);
    open->setParty(QStringLiteral("P01"), QStringLiteral("Toko Abadi"));
    // The right is denied after the screen is already open. This shows it is checked on each
    // press, not only on opening. Each of the four paths below must add exactly one refusal.
    loginState().deniedBoxes.insert(QStringLiteral("CCommand6"));  // no "Piutang"
    const char* refusal = "Anda tidak boleh meng-akses kelompok laporan ini !";
    open->runButton(QStringLiteral("ByrPiutang"));
    expectRefusedOnce(refusal);
    open->runButton(QStringLiteral("byrpiutang1"));
    expectRefusedOnce(refusal);
    // A refused dispatch returns nullptr instead of a screen.
    EXPECT_EQ(dispatchReport(db(), QStringLiteral("f10")), nullptr);
    expectRefusedOnce(refusal);
    EXPECT_EQ(openFromReceiptScreen(), nullptr);
    expectRefusedOnce(refusal);
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("tPiutangR4")), nullptr);
}

TEST_F(ArapButtons, VoucherCardWithoutCustomerAsksForOne) {
    ReportScreen* form = dispatchReport(db(), QStringLiteral("f13"));
    ASSERT_NE(form, nullptr);
    // No customer has been set on this screen, so the voucher card is refused before any preview
    // is made.
    form->runButton(QStringLiteral("KVoucher"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(elementAt(messages.messages(), 0).text, QStringLiteral("Pilih nama pelanggan dulu !"));
    EXPECT_EQ(elementAt(messages.messages(), 0).title, QStringLiteral("Pesan"));
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("kartuvoucher")), nullptr);
}

TEST_F(ArapButtons, AgeingRunsAtOnceWithTheCataloguesProgressBar) {
    auto* catalogue = qobject_cast<Laporan*>(openScreen(QStringLiteral("Laporan")));
    ASSERT_NE(catalogue, nullptr);
    auto* bar = catalogue->findChild<QProgressBar*>(QStringLiteral("P1"));
    int shownAt = -1;
    // Values count only while the bar is visible, so shownAt keeps the highest value reached while
    // it was shown. It stays -1 if the bar was never shown.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
        if (bar->isVisible()) shownAt = std::max(shownAt, v);
    });
    // A null return with a preview present means the ageing ran straight from the catalogue
    // without a parameter screen.
    EXPECT_EQ(dispatchReport(db(), QStringLiteral("f12")), nullptr);
    report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("CetakARAge"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->documentTitle(), QStringLiteral("Laporan Umur Piutang (AR Aging)"));
    EXPECT_EQ(shownAt, 6);  // three active customers: each row added, then each aged
    EXPECT_TRUE(bar->isHidden());

    // With every supplier set inactive, the payables ageing has no party. The leading space is
    // part of the expected message text.
    db().exec(QStringLiteral("UPDATE pemasok SET status2 = 'n'"));
    dispatchReport(db(), QStringLiteral("e11"));
    expectRefusedOnce(" Tidak ada data");
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("CetakAPAge")), nullptr);
}

TEST_F(ArapButtons, OpenPositionButtonsReadTheirScreens) {
    ReportScreen* band = dispatchReport(db(), QStringLiteral("e4"));
    ASSERT_NE(band, nullptr);
    // Only the band's date is set before printing.
    band->setDateOf(QStringLiteral("Text1"), QDate(2026, 3, 31));
    band->runButton(QStringLiteral("uhutang1"));
    EXPECT_TRUE(previewDump("uhutang").contains(QStringLiteral("PN03")));  // 10 days past due

    ReportScreen* sort = dispatchReport(db(), QStringLiteral("e7"));
    ASSERT_NE(sort, nullptr);
    // The sort screen is run with its default choice left untouched.
    sort->runButton(QStringLiteral("Command1"));
    EXPECT_TRUE(previewDump("thutangr").contains(QStringLiteral("Total Seluruhnya :")));

    ReportScreen* salesman = dispatchReport(db(), QStringLiteral("f11"));
    ASSERT_NE(salesman, nullptr);
    // The salesman is picked by typing the name into the combo found by its object name.
    bx::test::childOf<QComboBox>(salesman, QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("Budi"));
    salesman->runButton(QStringLiteral("Piutsales"));
    EXPECT_TRUE(previewDump("tpiutangR6").contains(QStringLiteral("UD Citra")));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ArapButtons, CustomerCardsRefuseAnEmptyCustomer) {
    ReportScreen* card = dispatchReport(db(), QStringLiteral("f9"));
    ASSERT_NE(card, nullptr);
    card->runButton(QStringLiteral("LPiutang"));
    expectRefusedOnce("Pilih pelanggan dulu !");
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("tPiutangR3")), nullptr);
    // The code keeps a trailing blank, and the card is still expected to print P01's RN03.
    bx::test::childOf<QLineEdit>(card, QStringLiteral("txtkode"))->setText(QStringLiteral("P01 "));
    card->runButton(QStringLiteral("LPiutang"));
    EXPECT_TRUE(previewDump("tPiutangR3").contains(QStringLiteral("RN03")));
    // Deleted so that the range screen's run below must create its own tPiutangR3 preview.
    delete report::ReportPreview::find(QStringLiteral("tPiutangR3"));

    // The receipt screen's "Semua piutang": the customer's items of the range, settled ones too.
    ReportScreen* range = qobject_cast<ReportScreen*>(openScreen(QStringLiteral("BantuPiutang")));
    ASSERT_NE(range, nullptr);
    setMarch(range);
    range->runButton(QStringLiteral("BantuPiutang"));
    // Nothing has been handed over yet, so the range screen refuses. The message starts with a
    // space.
    expectRefusedOnce(" Nama Pelanggan Belum dipilih...");
    QMetaObject::invokeMethod(range, "setParty", Q_ARG(QString, QStringLiteral("P02")),
                              Q_ARG(QString, QStringLiteral("CV Berkah")));
    // After setParty supplies P02, the same button prints, and RN02 appears in the preview.
    range->runButton(QStringLiteral("BantuPiutang"));
    EXPECT_TRUE(previewDump("tPiutangR3").contains(QStringLiteral("RN02")));
    EXPECT_TRUE(messages.messages().empty());
}
