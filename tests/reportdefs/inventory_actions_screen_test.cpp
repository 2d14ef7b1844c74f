// The inventory report buttons on their parameter screens: each reads the
// screen's own choices (remark, location, direction, group, item) and shows
// its layout; the stock card without an item only says so.
#include "core/login_state.h"
#include "inventory_reports_fixture.h"
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "reportdefs/ui/inventory_actions.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "support/checked.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

using namespace bx;
using namespace bx::test;

namespace {

// Layouts whose previews TearDown deletes, so a preview shown in one test is never read in the
// next.
const char* const kInventoryLayouts[] = {"dbarangr",  "pbarangr",    "pbarangr2",  "kmbarang",
                                         "pBarangSM", "KMBarang2",   "pbarangr3",  "pbarangr4",
                                         "pMutasi",   "stockopname", "pBarangOpt", "laprestock"};
// Every inventory code gets an empty action in TearDown.
const char* const kInventoryCodes[] = {"b1",  "b3",  "b5",  "b6",  "b7",  "b8",  "b9",
                                       "b10", "b13", "b14", "b15", "b17", "b18", "b20"};

class InventoryButtons : public DbTest {
protected:
    void SetUp() override {
        addInventoryShop(db());
        // "Kode Pemasok" is written as setting k1; the remark screen shows it as its first remark,
        // which makes its value combo visible.
        writeSetting(db(), QStringLiteral("k1"), QStringLiteral("Kode Pemasok"));
        registerInventoryActions(db());
        loginState().userId = QStringLiteral("AD");
    }
    void TearDown() override {
        for (const char* layout : kInventoryLayouts) delete report::ReportPreview::find(QString::fromLatin1(layout));
        for (const char* code : kInventoryCodes) reports::registerReportAction(QString::fromLatin1(code), {});
        loginState().userId.clear();
    }
    // The shown pages of a layout as text, "(none)" when it is not shown.
    static QString shownText(const char* layout) {
        // find returns null when no preview is open under the name; that case gives "(none)", so
        // an empty string is not mistaken for a shown report.
        report::ReportPreview* p = report::ReportPreview::find(QString::fromLatin1(layout));
        return p ? report::dumpText(p->model()) : QStringLiteral("(none)");
    }
    static void check(QWidget* screen, const char* option) {
        bx::test::childOf<QRadioButton>(screen, QLatin1String(option))->setChecked(true);
    }
    // The clock stands at 10:00 on 14 December 2026, after the November range the tests use.
    clock::FixedClock fixed{QDateTime(kInvToday, QTime(10, 0))};
};

}  // namespace

TEST_F(InventoryButtons, RemarkScreenButtonsUseTheChosenValueAndLocation) {
    flaporan_ket screen(db());
    auto* values = screen.findChild<QComboBox*>(QStringLiteral("Combo2"));
    ASSERT_FALSE(values->isHidden());  // "Kode Pemasok" is the first remark
    // "Pak'De" has an apostrophe and belongs to A1 to A4 and A6.
    values->setCurrentText(QStringLiteral("Pak'De"));
    screen.setDateOf(QStringLiteral("Text4"), kInvFrom);
    screen.setDateOf(QStringLiteral("Text5"), kInvTo);

    screen.runButton(QStringLiteral("Command4"));  // b8
    EXPECT_TRUE(shownText("KMBarang2").contains(QStringLiteral("Sabun Mandi")));
    EXPECT_TRUE(bx::test::childOf<QProgressBar>(&screen, QStringLiteral("P1"))->isHidden());

    check(&screen, "Option3");                        // "Etalase"
    // In the shop window A4 holds 0 against a minimum of 10, so it is listed; in the warehouse it
    // holds 50 and is left out.
    screen.runButton(QStringLiteral("cmd_minimum"));  // b17: A4's empty shop window
    EXPECT_TRUE(shownText("pBarangSM").contains(QStringLiteral("Sabun Mandi")));
    check(&screen, "Option2");  // "Gudang": A4 holds 50
    screen.runButton(QStringLiteral("cmd_minimum"));
    EXPECT_FALSE(shownText("pBarangSM").contains(QStringLiteral("Sabun Mandi")));

    screen.runButton(QStringLiteral("Command1"));  // b15: the inactive A6 with stock
    EXPECT_TRUE(shownText("pBarangOpt").contains(QStringLiteral("Kopi Lama")));
    screen.runButton(QStringLiteral("Command2"));  // b20: A2 totals 0, still on the sheet
    EXPECT_TRUE(shownText("stockopname").contains(QStringLiteral("Gula Pasir")));
    EXPECT_TRUE(messages.messages().empty());

    values->setCurrentText(QStringLiteral("Besar"));
    // The earlier preview is closed first, so "(none)" below shows that this run opened nothing.
    delete report::ReportPreview::find(QStringLiteral("KMBarang2"));
    // "Besar" matches only A7, which has no stock card rows, so the screen shows a message and no
    // preview.
    screen.runButton(QStringLiteral("Command4"));  // A7 has no movement in the range
    EXPECT_EQ(messages.lastText(), QStringLiteral("Belum ada data !"));
    EXPECT_EQ(shownText("KMBarang2"), QStringLiteral("(none)"));
}

TEST_F(InventoryButtons, ItemGroupTransferAndCardButtons) {
    Flaporan6 card(db());
    card.setDateOf(QStringLiteral("Text1"), kInvFrom);
    card.setDateOf(QStringLiteral("Text2"), kInvTo);
    // With no item entered, the card shows a "Pesan" message and opens nothing.
    card.runButton(QStringLiteral("barang"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih nama barang dulu !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_EQ(shownText("kmbarang"), QStringLiteral("(none)"));
    bx::test::childOf<QLineEdit>(&card, QStringLiteral("txtkode"))->setText(QStringLiteral("A1"));
    bx::test::childOf<QLineEdit>(&card, QStringLiteral("txtnama"))->setText(QStringLiteral("Beras Pandan"));
    card.runButton(QStringLiteral("barang"));
    // A1's card ends at the last row entered, 4, although that row is dated the 3rd.
    EXPECT_TRUE(shownText("kmbarang").contains(QStringLiteral("Jumlah Akhir :  4.00")));

    Flaporan8 group(db());
    group.fill();
    bx::test::childOf<QComboBox>(&group, QStringLiteral("Combo1"))
        ->setCurrentText(QStringLiteral("Persediaan Toiletries"));
    // Only A4 is in the Toiletries group.
    group.runButton(QStringLiteral("CmdJual"));
    EXPECT_TRUE(shownText("pbarangr4").contains(QStringLiteral("Sabun Mandi")));

    Flaporan2 range(db());
    range.setDateOf(QStringLiteral("Text1"), kInvFrom);
    range.setDateOf(QStringLiteral("Text2"), kInvTo);
    // "Dari Etalase" keeps only transfers from the shop window back to the warehouse: EG1126AD0002
    // is listed and GE1126AD0001 is not.
    check(&range, "Option5");  // "Dari Etalase"
    range.runButton(QStringLiteral("cmdMutasi"));
    const QString transfers = shownText("pMutasi");
    EXPECT_TRUE(transfers.contains(QStringLiteral("EG1126AD0002")));
    EXPECT_FALSE(transfers.contains(QStringLiteral("GE1126AD0001")));
    range.runButton(QStringLiteral("cmdrestock"));
    EXPECT_TRUE(shownText("laprestock").contains(QStringLiteral("RS1126AD0002")));

    // These actions run with no parameter screen, and each one still opens a preview, checked in
    // the same order below.
    for (const char* direct : {"b1", "b3", "b5", "b7", "b14"})
        (*reports::reportAction(QString::fromLatin1(direct)))(nullptr);
    for (const char* layout : {"dbarangr", "pbarangr", "pbarangr2", "pBarangSM", "stockopname"})
        EXPECT_NE(shownText(layout), QStringLiteral("(none)")) << layout;
}
