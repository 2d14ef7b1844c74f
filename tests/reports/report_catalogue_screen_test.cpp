// The report catalogue and its parameter screens: every code's screen,
// report button, inputs and captions (written out by hand below, one row per
// code), the first code of a tab, a double click, the group rights whichever
// way a code becomes current, a screen reset between choices, the lists and
// their messages, the year lists, the remark choice, the reward box, the
// pickers handing back to the screen that asked, and the refusals.
#include "core/database.h"
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/report_layout.h"
#include "platform/ui/window_host.h"
#include "reportdefs/ui/laporan.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/report_period.h"
#include "reports/ui/report_actions.h"
#include "support/checked.h"
#include "support/open_windows.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using test::DbTest;

namespace {

// Every code the catalogue dispatches, in the order of its groups.
const char* const kCodes[] = {
    "a1",  "a2",  "a3",  "a4",  "a5",   "a6",  "a7",  "a8",  "a9",  "a10", "a11", "a12", "a12a", "a13", "a14", "a15",
    "a16", "a17", "a18", "a19", "a20",  "a21", "a22", "a23", "a24", "a25", "g1",  "g2",  "g3",   "g4",  "g5",  "g6",
    "g7",  "c1",  "c2",  "c3",  "c4",   "c5",  "c6",  "c7",  "c8",  "c10", "c11", "d1",  "d2",   "d3",  "d4",  "d5",
    "d6",  "d7",  "d8",  "d9",  "d11",  "d12", "d13", "d14", "d15", "d16", "d17", "d18", "d19",  "d20", "e1",  "e2",
    "e3",  "e4",  "e5",  "e6",  "e7",   "e8",  "e9",  "e10", "e11", "f1",  "f2",  "f3",  "f4",   "f5",  "f6",  "f7",
    "f8",  "f9",  "f10", "f11", "f11a", "f12", "f13", "b1",  "b3",  "b5",  "b6",  "b7",  "b8",   "b81", "b9",  "b10",
    "b11", "b12", "b13", "b14", "b15",  "b16", "b17", "b18", "b19", "b20", "b21",
};

// What one code shows: its screen (empty: a direct report), the one report
// button seen, the optional inputs seen, and captions as "control=text".
struct Expected {
    // A catalogue code from kCodes; it is also what SCOPED_TRACE prints when a row fails.
    const char* code;
    // The objectName the dispatched screen must carry. An empty string means dispatchReport must
    // return null and run the report at once with no screen.
    const char* screen;
    // The only name visibleReportButtons may return; it is also the button runButton clicks to
    // check that the code's report runs.
    const char* button;
    // The subset of optionalInputs(screen) that must be visible. Every other input in that list
    // must be hidden.
    QStringList shown;
    // Each entry is "control=text", compared with captionOf; the name "@title" compares the window
    // title instead.
    QStringList captions;
};

// Shared frame captions, so that rows using the same date-range frame stay identical.
const QString kSalesFrame = QStringLiteral("Frame1=Pilih Sales dan Kisaran Tanggal");
const QString kUserFrame = QStringLiteral("Frame1=Pilih User dan Kisaran Tanggal");
const QString kBankFrame = QStringLiteral("Frame1=Pilih Bank dan Kisaran Tanggal");
const QString kDateFrame = QStringLiteral("Frame1=Kisaran Tanggal");

// Rows follow the order of kCodes, but the test checks only that the two counts match. party holds
// the label and the code and name boxes; rows that pick a party append their own picker button to
// it.
std::vector<Expected> expectedDispatch() {
    const QStringList party = {"Label5", "txtkode", "txtnama"};
    return {
        {"a1", "Flaporan", "Command3", {"Frame2"}, {}},
        {"a2", "Flaporan", "Command5", {"Frame2"}, {}},
        {"a3", "Flaporan", "Command4", {"Frame2"}, {}},
        {"a4", "Flaporan2", "jurnal", {}, {kDateFrame}},
        {"a5", "Flaporan2", "Bbantu", {}, {kDateFrame}},
        {"a6", "Flaporan5", "Bbantu", {}, {}},
        {"a7", "", "", {}, {}},
        {"a8", "Flaporan", "btnneracasubgrup", {"Frame2"}, {}},
        {"a9", "", "", {}, {}},
        {"a10", "Flaporan", "btnrlsubgrup", {"Frame2"}, {}},
        {"a11", "Flaporan8", "Cmdbanding", {"Frame2"}, {"Option1=Nama", "Option2=Margin"}},
        {"a12", "Flaporan5", "bbesar", {}, {}},
        {"a12a", "Flaporan", "Command1", {"Frame2"}, {}},
        {"a13", "Flaporan2", "Command3", {}, {kDateFrame}},
        {"a14", "Flaporan", "Command6", {"Frame2"}, {}},
        {"a15", "Flaporan5", "aKas", {}, {}},
        {"a16", "", "", {}, {}},
        {"a17", "Flaporan", "btnperubahanmodal", {}, {}},  // year only
        {"a18", "FLaporan9", "Command1", {}, {}},
        {"a19", "FLaporan9", "Command4", {}, {}},
        {"a20", "Flaporan", "btnanggaranNeraca", {"Frame2"}, {}},
        {"a21", "Flaporan", "btnanggaranRL", {"Frame2"}, {}},
        {"a22", "Flaporan", "btnmutasitahunan", {}, {}},  // year only
        {"a23", "FLaporan9", "Command5", {}, {}},
        {"a24", "Flaporan4", "cmd_NeracaHarian", {}, {"@title=Laporan Neraca Harian"}},
        {"a25", "Flaporan2", "Cmd_RLharian", {}, {kDateFrame}},
        {"g1", "Flaporan2", "cmdkmasuk", {}, {kDateFrame}},
        {"g2", "Flaporan2", "cmdkkeluar", {}, {kDateFrame}},
        {"g3", "Flaporan2", "bmasuk", {"Combo2", "Label4"}, {kBankFrame}},
        {"g4", "Flaporan2", "bkeluar", {"Combo2", "Label4"}, {kBankFrame}},
        {"g5", "Flaporan2", "bgmasuk", {}, {}},
        {"g6", "Flaporan2", "bgkeluar", {}, {}},
        {"g7", "Flaporan2", "bgcair", {}, {}},
        {"c1", "Flaporan2", "belil", {}, {}},
        {"c2", "Flaporan2", "belio", {}, {}},
        {"c3", "Flaporan2", "obeli", {}, {}},
        {"c4", "Flaporan2", "obeli2", {}, {}},
        {"c5", "", "", {}, {}},
        {"c6", "", "", {}, {}},
        {"c7", "Flaporan2", "rbeli", {}, {}},
        {"c8", "Flaporan2", "pbeli", {}, {}},
        {"c10", "Flaporan2", "Command7", {}, {}},
        {"c11", "Flaporan2", "Command10", {}, {}},
        {"d1", "Flaporan2", "juall", {}, {}},
        {"d2", "Flaporan2", "jualo", {}, {}},
        {"d3", "Flaporan2", "ojual", {}, {}},
        {"d4", "Flaporan2", "ojual2", {}, {}},
        {"d5", "", "", {}, {}},
        {"d6", "", "", {}, {}},
        {"d7", "Flaporan2", "rjual", {}, {}},
        {"d8", "Flaporan2", "psales2", {"Frame2", "Combo1", "Label3"}, {kSalesFrame, "Label3=Nama Sales"}},
        {"d9", "Flaporan2", "pjual", {}, {}},
        {"d11", "Flaporan2", "juall2", party + QStringList{"Command4"}, {"Label5=Pelanggan"}},
        {"d12", "Flaporan2", "Command1", {"Frame2"}, {kDateFrame}},
        {"d13", "Flaporan2", "Command5", {"Frame2", "Combo3", "Label3"}, {kUserFrame}},
        {"d14", "Flaporan2", "JBest", {}, {}},
        {"d15", "Flaporan2", "Command6", {}, {}},
        {"d16", "Flaporan2", "Command8", {"Combo3", "Label3"}, {kUserFrame}},
        {"d17", "Flaporan2", "jualperpelanggan", party + QStringList{"Command4"}, {"Label5=Pelanggan"}},
        {"d18", "Flaporan2", "Command11", {"Label5", "txtkode"}, {"Label5=Reward Rp.", "txtkode=0.00"}},
        {"d19", "Flaporan2", "JualS1", party + QStringList{"Command13"}, {"Label5=Salesman"}},
        {"d20", "flaporan_ket", "Command3", {"Frame3"}, {}},
        {"e1", "", "", {}, {}},
        {"e2", "Flaporan2", "hutang", {}, {}},
        {"e3", "Flaporan2", "bhutang", {}, {}},
        {"e4", "Flaporan4", "uhutang1", {}, {"@title=Laporan"}},
        {"e5", "Flaporan4", "uhutang2", {}, {}},
        {"e6", "Flaporan4", "uhutang3", {}, {}},
        {"e7", "pilihurut", "Command1", {}, {"Command1=&Tampilkan"}},
        {"e8", "pilihurut", "Command3", {}, {}},
        {"e9", "Flaporan7", "LHutang", {"Command1"}, {"Label3=Pemasok"}},
        {"e10", "Flaporan2", "byrhutang", party + QStringList{"Command9"}, {"Label5=Pemasok"}},
        {"e11", "", "", {}, {}},
        {"f1", "", "", {}, {}},
        {"f2", "Flaporan2", "piutang", {}, {}},
        {"f3", "Flaporan2", "bpiutang", {}, {}},
        {"f4", "Flaporan4", "upiutang1", {}, {}},
        {"f5", "Flaporan4", "upiutang2", {}, {}},
        {"f6", "Flaporan4", "upiutang3", {}, {}},
        {"f7", "pilihurut", "Command2", {}, {}},
        {"f8", "pilihurut", "Command4", {}, {}},
        {"f9", "Flaporan7", "LPiutang", {"Command2"}, {"Label3=Pelanggan"}},
        {"f10", "Flaporan2", "ByrPiutang", party + QStringList{"Command4"}, {"Label5=Pelanggan"}},
        {"f11", "FLaporan10", "Piutsales", {}, {}},
        {"f11a", "Flaporan2", "byrpiutang2", {"Combo1", "Label3"}, {kSalesFrame}},
        {"f12", "", "", {}, {}},
        {"f13", "Flaporan2", "KVoucher", party + QStringList{"Command4"}, {}},
        {"b1", "", "", {}, {}},
        {"b3", "", "", {}, {}},
        {"b5", "", "", {}, {}},
        {"b6", "Flaporan6", "barang", {}, {}},
        {"b7", "", "", {}, {}},
        {"b8", "flaporan_ket", "Command4", {"Frame3"}, {"Command4=&Tampilkan"}},
        {"b81", "Flaporan2", "jBanyak2", {}, {}},
        {"b9", "Flaporan8", "CmdBeli", {}, {"Option1=Kode", "Option2=Nama"}},
        {"b10", "Flaporan8", "CmdJual", {}, {}},
        {"b11", "Flaporan2", "CmdAssembling", {}, {}},
        {"b12", "Flaporan2", "cmdCosting", {}, {}},
        {"b13", "Flaporan2", "cmdMutasi", {"Frame3"}, {}},
        {"b14", "", "", {}, {}},
        {"b15", "flaporan_ket", "Command1", {}, {}},
        {"b16", "Flaporan2", "cmdrugi", {}, {}},
        {"b17", "flaporan_ket", "cmd_minimum", {"Frame2"}, {}},
        {"b18", "Flaporan2", "cmdrestock", {}, {}},
        {"b19", "Flaporan2", "cmdSlow", {}, {}},
        {"b20", "flaporan_ket", "Command2", {}, {}},
        {"b21", "Flaporan2", "cmdAssOpt", {"FrameGroup"}, {}},
    };
}

// The inputs a choice may show or hide, per screen.
QStringList optionalInputs(const QString& screen) {
    // Inputs that differ between codes on the same screen. A screen missing from this list returns
    // an empty list, so its visibility is not checked at all.
    if (screen == "Flaporan2")
        return {"Frame2", "Frame3",  "FrameGroup", "Label3",   "Combo1",   "Combo2",    "Combo3",   "Label4",
                "Label5", "txtkode", "txtnama",    "Command4", "Command9", "Command13", "Command12"};
    if (screen == "Flaporan") return {"Frame2"};
    if (screen == "Flaporan7") return {"Command1", "Command2"};
    if (screen == "Flaporan8") return {"Frame2"};
    if (screen == "flaporan_ket") return {"Frame2", "Frame3"};
    return {};
}

// The casts are tried in this order; a widget matching none of them yields an empty string, so a
// caption check on such a widget fails unless the expected text is empty.
QString captionOf(QWidget* w) {
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

class Catalogue : public DbTest {
protected:
    // Every catalogue code and the two openers byrpiutang1 and BantuPiutang get a recorder in
    // place of their real report, so tests can see what ran without building reports. Each window
    // is shown through the host as it opens.
    void SetUp() override {
        resetLoginState();
        setWindowHost([](QWidget* w) { w->show(); });
        registerCatalogueScreens(db());
        for (const char* code : kCodes) registerRecorder(QString::fromLatin1(code));
        for (const char* opener : {"byrpiutang1", "BantuPiutang"}) registerRecorder(QString::fromLatin1(opener));
    }
    // Open windows are closed first, while the recorders still exist. Each action is then replaced
    // by an empty function, and the host and login state are reset, so no test leaks state into
    // the next.
    void TearDown() override {
        test::closeOpenWindows(messages);
        for (const char* code : kCodes) reports::registerReportAction(QString::fromLatin1(code), {});
        for (const char* opener : {"byrpiutang1", "BantuPiutang"})
            reports::registerReportAction(QString::fromLatin1(opener), {});
        setWindowHost({});
        resetLoginState();
    }
    // Appends "code@objectName", or "code@-" when no screen is passed. For example, a direct
    // report gives "a7@-" and d1 from its screen gives "d1@Flaporan2".
    void registerRecorder(const QString& code) {
        reports::registerReportAction(code, [this, code](QWidget* screen) {
            runs.push_back(code + QLatin1Char('@') + (screen ? screen->objectName() : QStringLiteral("-")));
        });
    }
    // A null screen yields null, which is handed to bx::test::found together with the name.
    template <typename T = QWidget>
    T* child(QWidget* screen, const QString& name) {
        T* w = screen ? screen->findChild<T*>(name) : nullptr;
        return bx::test::found(w, name);
    }
    // Every report run, in order, as recorded by registerRecorder; tests clear it before each step
    // they count.
    std::vector<QString> runs;
};

}  // namespace

// Walks every row of the hand-written table through dispatch, input visibility, captions and the
// run of its button.
TEST_F(Catalogue, EveryCodeShowsItsScreenButtonInputsAndCaptions) {
    const auto table = expectedDispatch();
    // Both checks pin the catalogue size: 107 codes in kCodes and 107 rows in the laporan table.
    ASSERT_EQ(table.size(), std::size(kCodes));
    ASSERT_EQ(test::rowCount(db(), QStringLiteral("laporan")), 107);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.code);
        // Cleared per code so that each code is judged on its own runs only.
        runs.clear();
        const QString code = QString::fromLatin1(e.code);
        ReportScreen* screen = dispatchReport(db(), code);
        // Direct reports skip every screen check below, since there is no screen to inspect.
        if (QString::fromLatin1(e.screen).isEmpty()) {
            EXPECT_EQ(screen, nullptr);
            ASSERT_EQ(runs.size(), 1u);  // a direct report runs at once
            EXPECT_EQ(runs[0], code + "@-");
            continue;
        }
        EXPECT_TRUE(runs.empty());  // only its button runs it
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QString::fromLatin1(e.screen));
        // Dispatching must reuse the single open instance registered under the screen name, not
        // open a second window.
        EXPECT_EQ(openInstance(QString::fromLatin1(e.screen)), screen);  // one instance
        EXPECT_EQ(screen->visibleReportButtons(), QStringList{QString::fromLatin1(e.button)});
        // isHidden is used rather than isVisible, so the check depends on the widget's own state
        // and not on whether the window is shown.
        for (const QString& name : optionalInputs(screen->objectName())) {
            if (QWidget* w = child(screen, name)) {
                EXPECT_EQ(!w->isHidden(), e.shown.contains(name)) << name.toStdString();
            }
        }
        for (const QString& caption : e.captions) {
            // section splits at the first '=' only, so any further '=' stays in the expected text.
            const QString name = caption.section('=', 0, 0);
            const QString text = caption.section('=', 1);
            if (name == "@title") {
                EXPECT_EQ(screen->windowTitle(), text);
            } else if (QWidget* w = child(screen, name)) {
                EXPECT_EQ(captionOf(w), text) << name.toStdString();
            }
        }
        // The button is the report: its click runs the code's report with the screen.
        screen->runButton(QString::fromLatin1(e.button));
        // Exactly one run, tagged with this code and this screen, proves the button runs the code
        // it was dispatched for.
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0], code + '@' + QString::fromLatin1(e.screen));
    }
}

TEST_F(Catalogue, FirstCodesTabsAndDoubleClick) {
    // Built directly rather than through openScreen, so no window host is involved.
    Laporan catalogue(db());
    EXPECT_EQ(catalogue.windowTitle(), "Daftar Laporan");
    // The current code starts at a1 even though the grid is sorted by title and a15 is its first
    // row.
    EXPECT_EQ(catalogue.currentCode(), "a1");
    QTableWidget* ledger = catalogue.grid(0);
    EXPECT_EQ(ledger->objectName(), "flexgrid1");
    EXPECT_EQ(ledger->rowCount(), 26);
    EXPECT_TRUE(ledger->isColumnHidden(0));
    // The header text is padded with 37 leading spaces.
    EXPECT_EQ(ledger->horizontalHeaderItem(1)->text(), QString(37, ' ') + "JENIS LAPORAN");
    // By title: "Laporan Arus Perkiraan" (a15) comes first, yet a1 runs.
    EXPECT_EQ(ledger->item(0, 0)->text(), "a15");
    // tampilkan runs the current code, a1, which opens the Flaporan screen.
    catalogue.tampilkan();
    EXPECT_NE(openInstance("Flaporan"), nullptr);

    // Opening a tab makes that group's first code current. Tab 3 lists the 19 sales codes: d1 to
    // d9 and d11 to d20, with no d10.
    catalogue.openTab(3);  // Penjualan
    EXPECT_EQ(catalogue.currentCode(), "d1");
    EXPECT_EQ(catalogue.grid(3)->rowCount(), 19);
    // In this tab the row order follows insertion, so row 6 is b81, after b1, b3, b5, b6, b7 and
    // b8.
    catalogue.openTab(6);  // Persediaan: in the order the rows were added
    EXPECT_EQ(catalogue.currentCode(), "b1");
    EXPECT_EQ(catalogue.grid(6)->item(0, 0)->text(), "b1");
    EXPECT_EQ(catalogue.grid(6)->item(1, 0)->text(), "b3");
    EXPECT_EQ(catalogue.grid(6)->item(6, 0)->text(), "b81");

    // The arrows choose a row as a click does, and the description box
    // tells the chosen report from the one of the same title above it.
    QTableWidget* stockGrid = catalogue.grid(6);
    stockGrid->setFocus();
    // Setting the current cell changes the current code just as a click would.
    stockGrid->setCurrentCell(1, 1);
    EXPECT_EQ(catalogue.currentCode(), "b3");
    const QString b3 = catalogue.descriptionText();
    QTest::keyClick(stockGrid, Qt::Key_Down);
    EXPECT_EQ(catalogue.currentCode(), "b5");
    // Rows 1 and 2 (b3 and b5) share a title, so only the description box tells them apart.
    EXPECT_EQ(catalogue.grid(6)->item(2, 1)->text(), catalogue.grid(6)->item(1, 1)->text());
    EXPECT_FALSE(catalogue.descriptionText().isEmpty());
    EXPECT_NE(catalogue.descriptionText(), b3);

    // A double click runs its own row, not the code chosen before.
    catalogue.openTab(3);
    QTableWidget* sales = catalogue.grid(3);
    // A linear search by code; d8 stays -1 if the code is missing, which the ASSERT then catches.
    int d8 = -1;
    for (int r = 0; r < sales->rowCount(); ++r)
        if (sales->item(r, 0)->text() == "d8") d8 = r;
    ASSERT_GE(d8, 0);
    // The double-clicked row becomes current and is run, so Flaporan2 now offers psales2.
    catalogue.doubleClickRow(d8);
    EXPECT_EQ(catalogue.currentCode(), "d8");
    auto* form = qobject_cast<ReportScreen*>(openInstance("Flaporan2"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->visibleReportButtons(), QStringList{"psales2"});

    // By keyboard: the arrows choose a row and Enter runs it, as a double
    // click does; Enter with no row chosen runs nothing.
    catalogue.openTab(3);
    // After openTab no row is chosen, so Enter leaves the form as it was, still showing psales2.
    QTest::keyClick(sales, Qt::Key_Return);
    EXPECT_EQ(form->visibleReportButtons(), QStringList{"psales2"});
    int d1 = -1;
    for (int r = 0; r < sales->rowCount(); ++r)
        if (sales->item(r, 0)->text() == "d1") d1 = r;
    ASSERT_GE(d1, 0);
    // Choosing d1 and pressing Enter re-dispatches into the same Flaporan2, which switches to the
    // juall button.
    sales->setCurrentCell(d1, 1);
    QTest::keyClick(sales, Qt::Key_Return);
    EXPECT_EQ(catalogue.currentCode(), "d1");
    EXPECT_EQ(form->visibleReportButtons(), QStringList{"juall"});
}

TEST_F(Catalogue, UnknownCodesAndUnbuiltReportsDoNothing) {
    // b2 has a catalogue row but no registered action, and b7's action is cleared below. Both must
    // list, be selectable and do nothing when run.
    db().run("INSERT INTO laporan (kode, laporan, grup) VALUES ('b2', 'Laporan lama', 'b')");
    reports::registerReportAction("b7", {});  // a report not built yet
    Laporan catalogue(db());
    catalogue.openTab(6);
    QTableWidget* stock = catalogue.grid(6);
    for (int r = 0; r < stock->rowCount(); ++r) {
        const QString code = stock->item(r, 0)->text();
        if (code != "b2" && code != "b7") continue;
        // Listed in grey.
        EXPECT_NE(stock->item(r, 1)->foreground().color(), stock->palette().color(QPalette::Text));
        catalogue.clickRow(r);
        EXPECT_EQ(catalogue.currentCode(), code);
        catalogue.tampilkan();
    }
    // Code lookup is case-sensitive, so "A1" is unknown; c9 and d10 have no rows at all, so each
    // dispatch returns null.
    for (const QString& code : {QStringLiteral("A1"), QStringLiteral("c9"), QStringLiteral("d10")})
        EXPECT_EQ(dispatchReport(db(), code), nullptr);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(messages.messages().empty());
    // Nothing ran, no message appeared and no parameter screen opened.
    EXPECT_TRUE(test::openWindows<ReportScreen>().empty());
}

TEST_F(Catalogue, ForbiddenGroupRefusedByTabClickAndOpener) {
    LoginState& login = loginState();
    // Denying CCommand5 removes the Hutang group right; its tab, index 4, is the one checked here.
    login.deniedBoxes.insert("CCommand5");  // no "Hutang"
    Laporan catalogue(db());
    QTableWidget* payables = catalogue.grid(4);
    EXPECT_FALSE(payables->isEnabled());
    catalogue.openTab(4);
    // The grid is disabled but still lists all 11 payables codes, e1 to e11.
    EXPECT_EQ(payables->rowCount(), 11);  // rows still listed

    // Each refused step must produce exactly one Critical message titled Peringatan with the
    // refusal text.
    auto refused = [&](const std::function<void()>& step) {
        messages.clear();
        step();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).text,
                  "Anda tidak boleh meng-akses kelompok laporan ini !");
        EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).title, "Peringatan");
        EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).icon, MessageIcon::Critical);
    };
    // openTab(4) made e1 current, so tampilkan is refused.
    refused([&] { catalogue.tampilkan(); });                        // e1, current by the tab
    refused([&] { dispatchReport(db(), "e7"); });                   // a code made current by a click
    // The payment screen's opener refuses too, so the right is checked on every way into the
    // group.
    refused([&] { EXPECT_EQ(openScreen("byrhutang"), nullptr); });  // the payment screen's opener
    EXPECT_TRUE(test::openWindows<ReportScreen>().empty());

    // A Flaporan2 already open for another report: its e10 button is refused too.
    auto* form = dispatchReport(db(), "d1");
    ASSERT_NE(form, nullptr);
    refused([&] { form->runButton("byrhutang"); });
    EXPECT_TRUE(runs.empty());

    // The other groups still work.
    messages.clear();
    // The opener's callback calls setParty through the meta-object system, so setParty must be
    // invokable by name for this to take effect.
    form = qobject_cast<ReportScreen*>(openScreen("BantuPiutang", [](QWidget* w) {
        QMetaObject::invokeMethod(w, "setParty", Q_ARG(QString, "C001"), Q_ARG(QString, "Toko Maju"));
    }));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->visibleReportButtons(), QStringList{"BantuPiutang"});
    // The party code is carried in a hidden box and still reaches the report.
    EXPECT_TRUE(bx::test::childOf<QLineEdit>(form, "txtkode")->isHidden());  // carried, not shown
    EXPECT_EQ(bx::test::childOf<QLineEdit>(form, "txtkode")->text(), "C001");
    form->runButton("BantuPiutang");
    EXPECT_EQ(runs, std::vector<QString>{"BantuPiutang@Flaporan2"});
}

TEST_F(Catalogue, ChoiceResetsTheOpenScreenAndClosingGivesTheDesign) {
    // Two users are seeded with ids from the first two letters in upper case ("AN", "BU") and
    // groups a and b; salesman S1 is added for d8's list.
    db().run("DELETE FROM user1");
    for (const char* user : {"Ani", "Budi"})
        db().run("INSERT INTO user1 (user_id, \"User\", kelompok) VALUES (?, ?, ?)",
                 {QString::fromLatin1(user).left(2).toUpper(), QString::fromLatin1(user), user[0] == 'A' ? "a" : "b"});
    db().run("INSERT INTO salesman (kodes, namas) VALUES ('S1', 'Sari')");
    ReportScreen* form = dispatchReport(db(), "d1");
    ASSERT_NE(form, nullptr);
    // The size right after the first dispatch is taken as the design size to compare against
    // later.
    const QSize design = form->size();
    // d8 reuses the screen d1 opened.
    ASSERT_EQ(dispatchReport(db(), "d8"), form);
    // This date is set here to show later that choosing another code keeps it.
    bx::test::childOf<QDateEdit>(form, "DTPicker1")->setDate(QDate(2026, 1, 5));
    dispatchReport(db(), "d13");
    // Dispatching d13 twice still leaves two users, not four, so the list is refilled rather than
    // appended to.
    ASSERT_EQ(dispatchReport(db(), "d13"), form);  // twice: the users once
    EXPECT_EQ(form->visibleReportButtons(), QStringList{"Command5"});
    auto* users = form->findChild<QComboBox*>("Combo3");
    ASSERT_EQ(users->count(), 2);
    EXPECT_EQ(users->itemText(0), "Ani");
    EXPECT_EQ(users->itemText(1), "Budi");
    auto* salesmen = form->findChild<QComboBox*>("Combo1");
    // The salesman list d8 filled is hidden and emptied when d13 becomes current.
    EXPECT_TRUE(salesmen->isHidden());
    EXPECT_EQ(salesmen->count(), 0);
    // dateOf on Text1 returns the date set in DTPicker1, so the picker and its text box stay in
    // step.
    EXPECT_EQ(form->dateOf("Text1"), QDate(2026, 1, 5));  // dates kept

    // d11 widens the screen for the party; d1 afterwards is back to the design width.
    dispatchReport(db(), "d11");
    EXPECT_GT(form->width(), design.width());
    dispatchReport(db(), "d1");
    EXPECT_EQ(form->size(), design);
    EXPECT_TRUE(bx::test::childOf<QLineEdit>(form, "txtkode")->isHidden());

    // Keluar closes the screen. Deferred deletes are flushed so the instance is really gone before
    // the next dispatch builds a new one with today's date and the default frame caption.
    bx::test::childOf<QPushButton>(form, "Command2")->click();  // "Keluar"
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openInstance("Flaporan2"), nullptr);
    form = dispatchReport(db(), "d12");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->visibleReportButtons(), QStringList{"Command1"});
    EXPECT_EQ(form->dateOf("Text1"), clock::today());
    EXPECT_EQ(bx::test::childOf<QGroupBox>(form, "Frame1")->title(), "Kisaran Tanggal");
}

TEST_F(Catalogue, EmptyListsSayWhyAndKeepTheButton) {
    // With user1 emptied, d16's user list has nothing to load.
    db().run("DELETE FROM user1");
    const struct {
        const char* code;
        const char* button;
        const char* message;
    } cases[] = {
        {"d8", "psales2", " Belum ada data salesman !"},
        {"d16", "Command8", " Belum ada data User !"},
        {"g3", "bmasuk", " Belum ada data bank !"},
        {"b21", "cmdAssOpt", " Belum ada data grup assembling !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        messages.clear();
        ReportScreen* form = dispatchReport(db(), c.code);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(messages.messages().size(), 1u);
        // Each message begins with a space and is titled Pesan; the screen still opens, showing
        // its button.
        EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).text, c.message);
        EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).title, "Pesan");
        EXPECT_EQ(form->visibleReportButtons(), QStringList{c.button});
        EXPECT_TRUE(form->isVisible());
    }
    // An active assembling group is listed, an inactive one not.
    db().run("INSERT INTO gassembling (nama, status) VALUES ('Rakit', 'a'), ('Lama', 'ta')");
    messages.clear();
    ReportScreen* form = dispatchReport(db(), "b21");
    auto* groups = form->findChild<QComboBox*>("Combo4");
    ASSERT_EQ(groups->count(), 1);
    EXPECT_EQ(groups->currentText(), "Rakit");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Catalogue, MonthAndYearListsAndTheirRefusal) {
    // The fixed clock pins today to 2026-03-14 for the month and year presets below.
    clock::FixedClock fixed(QDate(2026, 3, 14));
    ReportScreen* month = dispatchReport(db(), "a1");
    ASSERT_NE(month, nullptr);
    auto* months = month->findChild<QComboBox*>("Combo1");
    auto* years = month->findChild<QComboBox*>("Combo2");
    ASSERT_EQ(months->count(), 12);
    // Items carry a leading space (" 1"), and the current month follows the clock (" 3").
    EXPECT_EQ(months->itemText(0), " 1");
    EXPECT_EQ(months->itemText(11), " 12");
    EXPECT_EQ(months->currentText(), " 3");
    // 2026 - 3 = 2023 to 2026 + 1 = 2027: five years, each after a blank.
    QStringList listed;
    for (int i = 0; i < years->count(); ++i) listed << years->itemText(i);
    EXPECT_EQ(listed, (QStringList{" 2023", " 2024", " 2025", " 2026", " 2027"}));
    // The current text is "2026" with no leading space, unlike the listed items.
    EXPECT_EQ(years->currentText(), "2026");

    ReportScreen* periods = dispatchReport(db(), "a18");
    auto* years9 = periods->findChild<QComboBox*>("Combo4");
    // 2026 - 2005 + 1 = 22 entries, from " 2005" up to the current year.
    ASSERT_EQ(years9->count(), 22);  // 2005..2026
    EXPECT_EQ(years9->itemText(0), " 2005");
    EXPECT_EQ(years9->itemText(21), " 2026");

    // A month typed "13" or a year that is no number: one message, nothing run.
    for (const auto& [m, y] : {std::pair{"13", "2026"}, std::pair{" 3", "20x6"}, std::pair{"Mar", "2026"}}) {
        messages.clear();
        runs.clear();
        months->setCurrentText(QString::fromLatin1(m));
        years->setCurrentText(QString::fromLatin1(y));
        month->runButton("Command3");
        EXPECT_TRUE(runs.empty());
        EXPECT_EQ(messages.messages().size(), 1u);
    }
    // Values with leading spaces are accepted and parsed into period() as 12 and 2025.
    months->setCurrentText(" 12");
    years->setCurrentText(" 2025");
    month->runButton("Command3");
    EXPECT_EQ(runs, std::vector<QString>{"a1@Flaporan"});
    EXPECT_EQ(qobject_cast<Flaporan*>(month)->period().month, 12);
    EXPECT_EQ(qobject_cast<Flaporan*>(month)->period().year, 2025);

    // a17: the year alone.
    dispatchReport(db(), "a17");
    EXPECT_TRUE(bx::test::childOf<QGroupBox>(month, "Frame2")->isHidden());
    EXPECT_FALSE(bx::test::childOf<QGroupBox>(month, "Frame3")->isHidden());
}

TEST_F(Catalogue, PresetsRemarkChoiceAndRewardKeys) {
    clock::FixedClock fixed(QDate(2026, 3, 14));
    ReportScreen* form = dispatchReport(db(), "a25");
    // a25 presets its range from the first of the current month to today.
    EXPECT_EQ(form->dateOf("Text1"), QDate(2026, 3, 1));
    // The box one sees shows the date the report takes.
    EXPECT_EQ(bx::test::childOf<QDateEdit>(form, "DTPicker1")->date(), QDate(2026, 3, 1));
    // The hidden text box holds the date as dd/MM/yyyy.
    EXPECT_EQ(bx::test::childOf<QLineEdit>(form, "Text1")->text(), "01/03/2026");
    EXPECT_EQ(form->dateOf("Text2"), QDate(2026, 3, 14));

    form = dispatchReport(db(), "d18");
    auto* reward = form->findChild<QLineEdit*>("txtkode");
    EXPECT_FALSE(reward->isReadOnly());
    EXPECT_EQ(reward->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    reward->clear();
    // An amount box: the letter is not typed, nor what came with it; the
    // point is (never 125).
    QTest::keyClicks(reward, "1a");
    EXPECT_EQ(reward->text(), QString());
    // Digits and a point are accepted, and Enter formats the amount to two decimals, "12.50".
    QTest::keyClicks(reward, "12.5");
    EXPECT_EQ(reward->text(), "12.5");
    QTest::keyClick(reward, Qt::Key_Return);
    EXPECT_EQ(reward->text(), "12.50");

    // A double click on "Nama Sales" shows the salesman-name refresh button.
    form = dispatchReport(db(), "d8");
    auto* refresh = form->findChild<QPushButton*>("Command12");
    EXPECT_TRUE(refresh->isHidden());
    // The refresh button stays hidden until the Label3 caption is double-clicked.
    QTest::mouseDClick(form->findChild<QLabel*>("Label3"), Qt::LeftButton);
    EXPECT_FALSE(refresh->isHidden());

    // The remark lists: choosing "Warna" (k2) shows the second value list.
    db().run("INSERT INTO tambahan (aplikasi, status) VALUES ('Merk', 'k1'), ('Warna', 'k2'), ('Ukuran', 'k3')");
    db().run(
        "INSERT INTO barang (kode, nama, keterangan1, keterangan2, keterangan3) VALUES "
        "('B1', 'Baut', 'Ace', 'Hitam', 'Kecil'), ('B2', 'Mur', 'Ace', 'Merah', 'Besar')");
    ReportScreen* remarks = dispatchReport(db(), "b15");
    auto* remark = remarks->findChild<QComboBox*>("Combo1");
    ASSERT_EQ(remark->count(), 3);
    // The first remark (k1) is chosen at start, and Text3 takes the first value of keterangan1,
    // "Ace".
    EXPECT_EQ(bx::test::childOf<QLineEdit>(remarks, "Text1")->text(), "k1");
    EXPECT_EQ(bx::test::childOf<QLineEdit>(remarks, "Text3")->text(), "Ace");
    remark->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the test
    // emits it to trigger the screen's handler.
    emit remark->activated(1);
    auto* second = remarks->findChild<QComboBox*>("Combo3");
    EXPECT_FALSE(second->isHidden());
    EXPECT_TRUE(bx::test::childOf<QComboBox>(remarks, "Combo2")->isHidden());
    EXPECT_TRUE(bx::test::childOf<QComboBox>(remarks, "Combo4")->isHidden());
    // Text2 holds the barang column behind the chosen remark, and Text3 that column's first value.
    EXPECT_EQ(bx::test::childOf<QLineEdit>(remarks, "Text2")->text(), "keterangan2");
    EXPECT_EQ(bx::test::childOf<QLineEdit>(remarks, "Text3")->text(), "Hitam");
    second->setCurrentIndex(1);
    emit second->activated(1);
    EXPECT_EQ(bx::test::childOf<QLineEdit>(remarks, "Text3")->text(), "Merah");
}

TEST_F(Catalogue, PickersHandBackToTheScreenThatAsked) {
    // The sample scripts give the pickers customer and account rows to choose from.
    test::runEverySampleScript(db());
    ReportScreen* range = dispatchReport(db(), "d11");  // Flaporan2, customer picker Command4
    ReportScreen* party = dispatchReport(db(), "f9");   // Flaporan7, customer picker Command2
    ASSERT_TRUE(range && party);
    bx::test::childOf<QPushButton>(party, "Command2")->click();
    bx::test::childOf<QPushButton>(range, "Command4")->click();
    auto pickers = test::openWindows<Dpelanggan2>();
    // Both screens have opened a customer picker, Dpelanggan2, at the same time.
    ASSERT_EQ(pickers.size(), 2u);
    // Clicks the first visible button of this name among the open pickers; the two pickers show
    // different hand-back buttons, which is how each one knows its caller.
    auto pickWith = [&](const char* button) {
        for (Dpelanggan2* p : test::openWindows<Dpelanggan2>())
            if (auto* b = p->findChild<QPushButton*>(button); b && !b->isHidden()) {
                b->click();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(pickWith("Command7"));  // Flaporan2's picker
    const QString code = bx::test::childOf<QLineEdit>(range, "txtkode")->text();
    EXPECT_FALSE(code.isEmpty());
    // Flaporan2's pick must not reach the Flaporan7 screen that also has a picker open.
    EXPECT_TRUE(bx::test::childOf<QLineEdit>(party, "txtkode")->text().isEmpty());
    ASSERT_TRUE(pickWith("Command6"));  // Flaporan7's picker
    EXPECT_EQ(bx::test::childOf<QLineEdit>(party, "txtkode")->text(), code);
    EXPECT_FALSE(bx::test::childOf<QLineEdit>(party, "txtnama")->text().isEmpty());

    // The account picker of Flaporan5 chooses with Enter through Command22.
    ReportScreen* account = dispatchReport(db(), "a12");
    // Flaporan5's Command1 opens the account picker, Dperkiraan_sok.
    bx::test::childOf<QPushButton>(account, "Command1")->click();
    auto accounts = test::openWindows<Dperkiraan_sok>();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_FALSE(accounts[0]->findChild<QPushButton*>("Command22")->isHidden());
    // Command22 is the picker's enter button, so pressing Enter in the picker chooses the current
    // account.
    ASSERT_EQ(accounts[0]->enterButton(), accounts[0]->findChild<QPushButton*>("Command22"));
    const PickAccount chosen = accounts[0]->current();
    accounts[0]->enterButton()->click();
    EXPECT_EQ(bx::test::childOf<QLineEdit>(account, "txtkode")->text(), chosen.perkiraan);
    EXPECT_EQ(bx::test::childOf<QLineEdit>(account, "txtnama")->text(), chosen.deskripsi);
    // Choosing an account leaves the customer code picked earlier in the other screen unchanged.
    EXPECT_TRUE(bx::test::childOf<QLineEdit>(range, "txtkode")->text() == code);  // the others untouched
}

TEST_F(Catalogue, AFailureIsOneMessageNeverAnEmptyReport) {
    // A report that throws must yield a null screen and one message: "Laporan tidak bisa
    // ditampilkan", a line break, then the error text.
    reports::registerReportAction("a7", [](QWidget*) { throw report::ReportError("no such column: saldo9"); });
    EXPECT_EQ(dispatchReport(db(), "a7"), nullptr);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).text,
              "Laporan tidak bisa ditampilkan\nno such column: saldo9");

    // The catalogue whose table cannot be read says so once and stays usable.
    messages.clear();
    // With its table renamed, the catalogue shows one message, an empty grid, and still keeps a1
    // as the current code.
    db().run("ALTER TABLE laporan RENAME TO laporan_lama");
    Laporan catalogue(db());
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(catalogue.grid(0)->rowCount(), 0);
    EXPECT_EQ(catalogue.currentCode(), "a1");
}

// ---------------------------------------------------------------- by keyboard

TEST_F(Catalogue, ByKeyboardTheFirstDownChoosesTheFirstReportAndEnterRunsIt) {
    // Opened through the registry and activated, with events processed so activation and focus
    // settle before keys are sent.
    auto* catalogue = qobject_cast<Laporan*>(openScreen("Laporan"));
    ASSERT_NE(catalogue, nullptr);
    catalogue->activateWindow();
    QApplication::processEvents();
    QTableWidget* ledger = catalogue->grid(0);
    // The keys go to the shown tab's grid from the start, no row chosen yet.
    EXPECT_EQ(catalogue->focusProxy(), ledger);
    EXPECT_EQ(ledger->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    EXPECT_LT(ledger->currentRow(), 0);

    // The first Down chooses row 0, not row 1, so the first report can be reached by keys.
    QTest::keyClick(ledger, Qt::Key_Down);
    EXPECT_EQ(ledger->currentRow(), 0);
    EXPECT_TRUE(ledger->selectionModel()->isRowSelected(0, {}));  // the chosen row shows
    EXPECT_EQ(catalogue->currentCode(), "a15");                   // the first row, "Laporan Arus Perkiraan"
    QTest::keyClick(ledger, Qt::Key_Down);
    EXPECT_EQ(ledger->currentRow(), 1);
    // Up returns to row 0, and Enter runs a15, which opens Flaporan5 with its aKas button.
    QTest::keyClick(ledger, Qt::Key_Up);
    QTest::keyClick(ledger, Qt::Key_Return);
    ReportScreen* flow = qobject_cast<ReportScreen*>(openInstance("Flaporan5"));
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->visibleReportButtons(), QStringList{"aKas"});

    // Right walks to the next tab, whose grid takes the keys; its first Down
    // chooses its first report.
    QTest::keyClick(ledger, Qt::Key_Right);
    QTableWidget* cash = catalogue->grid(1);
    EXPECT_EQ(bx::test::childOf<QTabWidget>(catalogue, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(catalogue->focusProxy(), cash);
    EXPECT_LT(cash->currentRow(), 0);
    QTest::keyClick(cash, Qt::Key_Down);
    EXPECT_EQ(cash->currentRow(), 0);
    EXPECT_EQ(catalogue->currentCode(), cash->item(0, 0)->text());
    QTest::keyClick(cash, Qt::Key_Left);
    EXPECT_EQ(bx::test::childOf<QTabWidget>(catalogue, "SSTab1")->currentIndex(), 0);
    // Left on the first tab wraps around to the last one, index 6.
    QTest::keyClick(catalogue->grid(0), Qt::Key_Left);  // round to the last tab, "Persediaan"
    EXPECT_EQ(bx::test::childOf<QTabWidget>(catalogue, "SSTab1")->currentIndex(), 6);

    // The buttons have access keys.
    EXPECT_EQ(bx::test::childOf<QPushButton>(catalogue, "Command1")->text(), "&Tampilkan");
    EXPECT_EQ(bx::test::childOf<QPushButton>(catalogue, "Command2")->text(), "&Keluar");
}

TEST_F(Catalogue, EveryTabShowsWithoutScrollingWithin1366) {
    // Shown at its minimum size, which must fit a 1366-pixel screen.
    Laporan catalogue(db());
    catalogue.resize(catalogue.minimumSize());
    catalogue.show();
    QApplication::processEvents();
    EXPECT_LE(catalogue.minimumWidth(), 1366);
    auto* bar = bx::test::childOf<QTabWidget>(&catalogue, "SSTab1")->tabBar();
    // No scroll buttons, and every one of the 7 tab rectangles lies inside the bar, so every tab
    // is seen without scrolling.
    EXPECT_FALSE(bar->usesScrollButtons());
    ASSERT_EQ(bar->count(), 7);
    EXPECT_EQ(bar->tabText(6), "Persediaan");
    for (int t = 0; t < bar->count(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(t)));
    }
}

// ---------------------------------------------------------------- dates typed where seen

namespace {

// A date box of a parameter screen and where its date is read.
struct TypedDate {
    const char* code;  // the catalogue code that shows the screen ("" for a definition's screen)
    const char* screen;
    const char* box;      // the box one types into
    const char* textBox;  // the unseen text the report prints ("" for a definition's screen)
};

}  // namespace

TEST_F(Catalogue, DatesAreTypedIntoTheBoxOneSeesOnEveryParameterScreen) {
    // Each row pairs a visible date picker with the hidden text box the report reads; both of a
    // period's boxes are listed where the screen has two.
    const TypedDate table[] = {
        {"a4", "Flaporan2", "DTPicker1", "Text1"},     {"a4", "Flaporan2", "DTPicker2", "Text2"},
        {"e4", "Flaporan4", "DTPicker1", "Text1"},     {"a6", "Flaporan5", "DTPicker1", "Text1"},
        {"a6", "Flaporan5", "DTPicker2", "Text2"},     {"b6", "Flaporan6", "DTPicker1", "Text1"},
        {"b6", "Flaporan6", "DTPicker2", "Text2"},     {"d20", "flaporan_ket", "DTPicker1", "Text4"},
        {"d20", "flaporan_ket", "DTPicker2", "Text5"},
    };
    // A December date keeps the preset in view, and each box is reset to it before its screen
    // closes.
    clock::FixedClock fixed(QDate(2026, 12, 14));
    for (const TypedDate& t : table) {
        SCOPED_TRACE(std::string(t.screen) + " " + t.box);
        ReportScreen* screen = dispatchReport(db(), QString::fromLatin1(t.code));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), t.screen);
        screen->activateWindow();
        // The window must be active, or focus and the typed keys would not reach the box.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        auto* box = child<QDateEdit>(screen, t.box);
        ASSERT_NE(box, nullptr);
        // The box is seen whole: its date, not only its arrow.
        EXPECT_TRUE(box->isVisibleTo(screen));
        // Wide enough for a full date such as "30/12/2026" plus 8 pixels, so the date shows and
        // not only the arrow.
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance("30/12/2026") + 8);
        // The text box beside it is no longer a box one could type into unseen.
        EXPECT_FALSE(child<QLineEdit>(screen, t.textBox)->isVisibleTo(screen));
        box->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), box);
        // Eight digits are typed without separators; the box inserts the slashes, and the hidden
        // text box follows with the same date.
        QTest::keyClicks(box, "01022025");
        EXPECT_EQ(box->text(), "01/02/2025");
        EXPECT_EQ(screen->dateOf(t.textBox), QDate(2025, 2, 1));
        EXPECT_EQ(child<QLineEdit>(screen, t.textBox)->text(), "01/02/2025");
        box->setDate(QDate(2026, 12, 14));
        screen->close();
        QApplication::processEvents();
    }
}

// A period typed by keys alone: the first date, Enter, the second date. Enter
// leaves "Dari" for "Sampai" on every screen with a period.
TEST_F(Catalogue, EnterLeavesTheFirstDateOfAPeriodForTheSecond) {
    // The period's code, its screen name, and the Dari and Sampai picker names.
    struct Period {
        const char* code;
        const char* screen;
        const char* from;
        const char* to;
    };
    const Period table[] = {
        {"a4", "Flaporan2", "DTPicker1", "DTPicker2"},
        {"a6", "Flaporan5", "DTPicker1", "DTPicker2"},
        {"b6", "Flaporan6", "DTPicker1", "DTPicker2"},
        {"d20", "flaporan_ket", "DTPicker1", "DTPicker2"},
    };
    clock::FixedClock fixed(QDate(2026, 12, 14));
    for (const Period& t : table) {
        SCOPED_TRACE(t.screen);
        ReportScreen* screen = dispatchReport(db(), QString::fromLatin1(t.code));
        ASSERT_NE(screen, nullptr);
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        auto* from = child<QDateEdit>(screen, t.from);
        auto* to = child<QDateEdit>(screen, t.to);
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(from, "01122026");
        // Enter on the Dari picker must move focus to the Sampai picker.
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to);
        // The keys go to whatever widget has focus, so the second date lands in Sampai only if
        // Enter really moved focus there.
        QTest::keyClicks(QApplication::focusWidget(), "31122026");
        EXPECT_EQ(from->date(), QDate(2026, 12, 1));
        EXPECT_EQ(to->date(), QDate(2026, 12, 31));
        screen->close();
        QApplication::processEvents();
    }
}

// ---------------------------------------------------------------- reversed periods

TEST_F(Catalogue, AReversedPeriodIsRefusedOnEveryRangeScreenBeforeItsReportRuns) {
    struct Range {
        const char* code;
        const char* screen;
        const char* button;
        const char* from;
        const char* to;
    };
    const Range table[] = {
        {"d1", "Flaporan2", "juall", "Text1", "Text2"},       {"a6", "Flaporan5", "Bbantu", "Text1", "Text2"},
        {"b6", "Flaporan6", "barang", "Text1", "Text2"},      {"d20", "flaporan_ket", "Command3", "Text4", "Text5"},
        {"b8", "flaporan_ket", "Command4", "Text4", "Text5"},
    };
    // The message shows Sampai (01/12/2026) first and Dari (14/12/2026) second, as the expected
    // text spells out.
    const QString refusal = reports::reversedPeriodMessage(QDate(2026, 12, 14), QDate(2026, 12, 1));
    EXPECT_EQ(refusal, "Periode salah : tanggal \"Sampai\" (01/12/2026) sebelum tanggal \"Dari\" (14/12/2026) !");
    for (const Range& r : table) {
        SCOPED_TRACE(r.code);
        ReportScreen* screen = dispatchReport(db(), QString::fromLatin1(r.code));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), r.screen);
        // Dari is set after Sampai, so the period is reversed by 13 days.
        screen->setDateOf(r.from, QDate(2026, 12, 14));
        screen->setDateOf(r.to, QDate(2026, 12, 1));
        runs.clear();
        messages.clear();
        screen->runButton(QString::fromLatin1(r.button));
        EXPECT_TRUE(runs.empty());  // the report never ran
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).text, refusal);
        // One day: a period of its own, runs.
        screen->setDateOf(r.to, QDate(2026, 12, 14));
        messages.clear();
        screen->runButton(QString::fromLatin1(r.button));
        EXPECT_TRUE(messages.messages().empty());
        ASSERT_EQ(runs.size(), 1u);
        screen->close();
        QApplication::processEvents();
    }
    // A range the chosen report does not show is not its period: b15 on
    // flaporan_ket has no dates.
    ReportScreen* remarks = dispatchReport(db(), "b15");
    remarks->setDateOf("Text4", QDate(2026, 12, 14));
    remarks->setDateOf("Text5", QDate(2026, 12, 1));
    runs.clear();
    messages.clear();
    remarks->runButton("Command1");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(runs.size(), 1u);
}
