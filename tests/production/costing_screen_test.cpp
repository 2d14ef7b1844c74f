// The costing screen and the costing list driven headless: the grid in its
// costing set-up, lines taken from a purchase, "Cek Stock", the save, the
// list's range, click and prints.
#include "production/ui/costing_screen.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "costing_fixture.h"
#include "masterdata/ui/item_line_grid.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/line_grid_units.h"
#include "production/ui/hcosting.h"
#include "production/ui/production_screens.h"
#include "purchases/purchase_list.h"
#include "support/open_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

using C = ItemLineGrid;

class CostingScreenTest : public CostingTest {
protected:
    void SetUp() override {
        CostingTest::SetUp();
        registerProductionScreens(db());
        writeSetting(db(), QStringLiteral("jobcosting"), QStringLiteral("y"));
    }
    void TearDown() override {
        closeOpenWindows(messages);
        CostingTest::TearDown();
    }
    CostingScreen* open() {
        auto* s = qobject_cast<CostingScreen*>(openScreen(QStringLiteral("Costing")));
        EXPECT_NE(s, nullptr);
        return s;
    }
    static QLineEdit* box(QWidget* s, const char* name) { return s->findChild<QLineEdit*>(QLatin1String(name)); }
    static QPushButton* button(QWidget* s, const char* name) { return s->findChild<QPushButton*>(QLatin1String(name)); }
    static LineGrid* grid(CostingScreen* s) { return s->lines()->grid(); }
    static void type(CostingScreen* s, int column, const QString& text) {
        QLineEdit* e = grid(s)->editor(column);
        grid(s)->focusEditor(column);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // One line: code, quantity, Enter on the unit (the stock check closes the line).
    static void line(CostingScreen* s, const QString& code, const QString& qty) {
        type(s, C::ColKode, code);
        type(s, C::ColJumlah, qty);
        QTest::keyClick(grid(s)->editor(C::ColSatuan), Qt::Key_Return);
    }
    // A purchase's rest as the purchase list hands it over: 5 Sirup at
    // 2,000 and 1 DUS Biskuit at 6,000, total 16,000.
    static CostingPick purchase() {
        CostingPick p;
        p.nomor = QStringLiteral("PB0324A10007");
        p.keterangan = QStringLiteral(" Dari: PB0324A10007");
        p.lines = {{"M1", "Sirup", 5, "PCS", 2000, 10000}, {"M2", "Biskuit", 1, "DUS", 6000, 6000}};
        p.total = 16000;
        return p;
    }
};

// The grid's costing set-up: cost prices, price box read-only, the line
// closing on the unit, the barcode look-up at 13, the stock check counting
// whole units.
TEST_F(CostingScreenTest, TheGridHasItsCostingSetUp) {
    const ItemGridSetup s = itemGridSetup(ItemGridKind::Costing);
    EXPECT_EQ(s.pickButton, QStringLiteral("cmdCosting"));
    EXPECT_EQ(s.fixedThreshold, 13);
    EXPECT_EQ(s.price, LinePrice::Hpp);
    EXPECT_TRUE(s.barcodeAtEntry);
    EXPECT_TRUE(s.stockCheck);
    EXPECT_EQ(s.rounding, StockRounding::Whole);
    EXPECT_TRUE(s.closesAtUnit);
    EXPECT_FALSE(s.priceEditable);
    EXPECT_EQ(s.barcodeHeading, QStringLiteral("Barcode"));

    CostingScreen* c = open();
    EXPECT_TRUE(grid(c)->editor(C::ColHarga)->isReadOnly());
    EXPECT_TRUE(grid(c)->editor(C::ColSatuan)->isReadOnly());
    // 2 Sirup at 2,000 closes on the unit: 4,000, the editors on line 2.
    line(c, "M1", "2");
    EXPECT_EQ(grid(c)->cell(1, C::ColHarga), QStringLiteral("2,000.00"));
    EXPECT_EQ(grid(c)->cell(1, C::ColTotal), QStringLiteral("4,000.00"));
    EXPECT_EQ(grid(c)->row(), 2);
    // 3 DUS of 12 = 36 against 30 in the warehouse: refused, one small unit.
    type(c, C::ColKode, "M2");
    type(c, C::ColJumlah, "3");
    c->lines()->units()->hideList();
    grid(c)->editor(C::ColSatuan)->setText(QStringLiteral("DUS"));
    grid(c)->setCell(2, C::ColSatuan, QStringLiteral("DUS"));
    c->lines()->checkLineStock();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!"));
    EXPECT_EQ(grid(c)->cell(2, C::ColJumlah), QStringLiteral("1"));
    EXPECT_EQ(grid(c)->cell(2, C::ColSatuan), QStringLiteral("PCS"));
    EXPECT_EQ(box(c, "txttotal")->text(), QStringLiteral("4,500.00"));  // 4,000 + 500
}

// 'hidehpp': the grid hides the prices unless it is "n".
TEST_F(CostingScreenTest, PricesAreHiddenUnlessTheSettingIsNo) {
    for (const char* value : {"n", "y"}) {
        writeSetting(db(), QStringLiteral("hidehpp"), QLatin1String(value));
        auto* c = new CostingScreen(db());
        const bool hidden = QLatin1String(value) != QLatin1String("n");
        EXPECT_EQ(grid(c)->isColumnHidden(C::ColHarga), hidden) << value;
        EXPECT_EQ(grid(c)->isColumnHidden(C::ColTotal), hidden) << value;
        delete c;
    }
}

// Lines from a purchase count at once: a save right after the pick stores
// both lines and their 16,000 (F40's fault: lines not counted until "Cek
// Stock" while the total was).
TEST_F(CostingScreenTest, LinesFromAPurchaseAreSavedRightAfterThePick) {
    CostingScreen* c = open();
    EXPECT_FALSE(button(c, "cmd_cek")->isVisibleTo(c));
    c->takePurchase(purchase());
    EXPECT_EQ(box(c, "txtket")->text(), QStringLiteral(" Dari: PB0324A10007"));
    EXPECT_EQ(box(c, "txttotal")->text(), QStringLiteral("16,000.00"));
    EXPECT_EQ(box(c, "Text3")->text(), QStringLiteral("2"));
    EXPECT_TRUE(button(c, "cmd_cek")->isVisibleTo(c));
    box(c, "txtkode")->setText(kListrik);
    box(c, "txtnama")->setText(QStringLiteral("Biaya Listrik"));
    c->simpan();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowsOf("SELECT kode, jumlah, satuan, total FROM dcosting ORDER BY ID"),
              (std::vector<QString>{"M1|5|PCS|10000", "M2|1|DUS|6000"}));
    EXPECT_EQ(rowsOf("SELECT totals FROM hcosting"), (std::vector<QString>{"16000"}));
    EXPECT_FALSE(button(c, "cmdsimpan")->isEnabled());
    EXPECT_FALSE(button(c, "Command1")->isEnabled());
    EXPECT_TRUE(button(c, "CmdCetak")->isEnabled());
}

// "Cek Stock" adds one item's lines up (20 + 25 Sirup = 45 > 40) and says
// "sufficient" only when nothing was short.
TEST_F(CostingScreenTest, TheStockCheckAddsAnItemsLinesUp) {
    CostingScreen* c = open();
    CostingPick p = purchase();
    p.lines = {{"M1", "Sirup", 20, "PCS", 2000, 40000}, {"M1", "Sirup", 25, "PCS", 2000, 50000}};
    c->takePurchase(p);
    c->cekStock();
    ASSERT_GE(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[messages.messages().size() - 2].text,
              QStringLiteral("Jumlah stok Sirup di gudang tidak mencukupi"));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Sebelum menyimpan")));
    EXPECT_TRUE(button(c, "cmd_cek")->isVisibleTo(c));

    c->takePurchase(purchase());
    c->cekStock();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah stok mencukupi, Anda bisa melanjutkan penyimpanan !"));
    EXPECT_FALSE(button(c, "cmd_cek")->isVisibleTo(c));
}

// A job costing through the job frame: the job picked, the save charges it.
TEST_F(CostingScreenTest, AJobCostingChargesTheJob) {
    CostingScreen* c = open();
    EXPECT_TRUE(bx::test::childOf<QGroupBox>(c, "Frame3")->isVisibleTo(c));
    c->jobCostingToggled(true);
    bx::test::childOf<QWidget>(c, "Check1")->setProperty("checked", true);
    EXPECT_FALSE(button(c, "Command3")->isEnabled());
    c->takeJob(QStringLiteral("J10"), QStringLiteral("Pekerjaan J10"));
    EXPECT_EQ(box(c, "Text4")->text(), QStringLiteral("J10"));
    EXPECT_EQ(box(c, "txtGroup")->text(), QStringLiteral("PROYEK"));
    box(c, "txtket")->setText(QStringLiteral("Bahan proyek"));
    line(c, "M1", "3");
    c->simpan();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT realbahan FROM job WHERE kode = 'J10'").toDouble(), 6000);
    EXPECT_EQ(box(c, "txtnomor1")->text(), QStringLiteral("JC0324A10001"));
}

// The list: a one-day range holds the costing on its end date; a click shows
// three lines and the total; "Cetak Detail" before a click only asks for one.
TEST_F(CostingScreenTest, TheListShowsTheRangeAndTheClickedCosting) {
    Costing doc = toExpense({issued("M1", 2), issued("M2", 1, "DUS"), issued("M4", 3)});
    saveCosting(db(), doc);
    Costing later = toExpense({issued("M1", 1)});
    later.tanggal = QDate(2024, 3, 16);
    saveCosting(db(), later);
    auto* list = qobject_cast<HCosting*>(openScreen(QStringLiteral("HCosting")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Daftar Costing"));
    list->cetakDetail();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Pilih Transaksi terlebih dahulu.. "));
    auto* rows = list->findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(rows->topLevelItemCount(), 1);  // 15 March only
    EXPECT_EQ(rows->topLevelItem(0)->text(0), QStringLiteral("CT0324A10001"));
    ASSERT_TRUE(list->showDetail(0));
    auto* lines = list->findChild<QTableWidget*>("flexgrid");
    EXPECT_EQ(lines->rowCount(), 3);
    EXPECT_EQ(lines->item(1, 5)->text(), QStringLiteral("6,000.00"));
    EXPECT_EQ(box(list, "txttotal")->text(), QStringLiteral("10,751.50"));  // 4,000 + 6,000 + 751.50
    EXPECT_EQ(list->chosen(), QStringLiteral("CT0324A10001"));

    // A costing saved on the screen shows in the open list at once.
    CostingScreen* c = open();
    box(c, "txtkode")->setText(kListrik);
    box(c, "txtnama")->setText(QStringLiteral("Biaya Listrik"));
    box(c, "txtket")->setText(QStringLiteral("Lagi"));
    line(c, "M4", "2");
    c->simpan();
    EXPECT_EQ(rows->topLevelItemCount(), 2);
}

// 'hidehpp' "y" hides the prices of the list's lines too (the cost stays
// hidden wherever costings are shown).
TEST_F(CostingScreenTest, TheListHidesPricesWhenTheSettingIsYes) {
    writeSetting(db(), QStringLiteral("hidehpp"), QStringLiteral("y"));
    saveCosting(db(), toExpense({issued("M1", 2)}));
    auto* list = new HCosting(db());
    ASSERT_TRUE(list->showDetail(0));
    auto* lines = list->findChild<QTableWidget*>("flexgrid");
    EXPECT_TRUE(lines->isColumnHidden(5));
    EXPECT_TRUE(lines->isColumnHidden(6));
    delete list;
}

}  // namespace

// The screen starts in the reference; by Tab (and by Enter, which moves as
// Tab does) the remark and the account's picker lead to the lines in three
// keys; the job is ticked by Alt+A.
TEST_F(CostingScreenTest, TabGoesFromTheReferenceThroughTheAccountToTheLines) {
    CostingScreen* c = open();
    ASSERT_NE(c, nullptr);
    c->show();
    QApplication::setActiveWindow(c->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(c->window()));
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("txtref"));
    QStringList order;
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(f, press == 0 ? Qt::Key_Return : Qt::Key_Tab);
        f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        order << f->objectName();
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("txtket"), QStringLiteral("Command3"), QStringLiteral("tkode")}));
    auto* onJob = c->findChild<QCheckBox*>("Check1");
    ASSERT_NE(onJob, nullptr);
    ASSERT_TRUE(onJob->isVisible());  // job costing is on
    QTest::keyClick(f, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(onJob->isChecked());  // an access key clicks after a moment
}
