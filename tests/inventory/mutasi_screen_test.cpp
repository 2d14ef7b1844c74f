// The transfer screen and the transfer list driven by keyboard and mouse: the
// item line grid as the transfer sets it up (barcode at code entry, the
// picker's selling price replaced by cost at the unit, the stock check
// against the place the direction takes from), the numbers, the save and the
// list.
#include "core/ui/screen_registry.h"
#include "inventory/ui/dmutasi.h"
#include "inventory/ui/inventory_screens.h"
#include "inventory/ui/mutasi.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/item_line_grid.h"
#include "platform/ui/line_grid.h"
#include "support/open_windows.h"
#include "transfer_fixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

using C = ItemLineGrid;

// Each test starts with inventory screens registered and a barcode row in the tambahan table, so
// the item grid can show barcodes; the helpers drive the grid by keys, as a user would.
class MutasiScreen : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        registerInventoryScreens(db());
        db().exec("INSERT INTO tambahan (aplikasi, Status) VALUES ('barcode', '7')");
    }
    void TearDown() override {
        // Windows still open are closed through the message recorder before the base fixture tears
        // down, so no screen outlives the data it reads.
        closeOpenWindows(messages);
        TransferTest::TearDown();
    }
    Mutasi* open() {
        // qobject_cast gives null when the registered screen is not a Mutasi; EXPECT_NE only
        // records that, so tests that go on with the screen assert it themselves.
        auto* s = qobject_cast<Mutasi*>(openScreen(QStringLiteral("Mutasi")));
        EXPECT_NE(s, nullptr);
        return s;
    }
    static QLineEdit* box(QWidget* s, const char* name) { return s->findChild<QLineEdit*>(QLatin1String(name)); }
    static LineGrid* grid(Mutasi* s) { return s->lines()->grid(); }
    // Focusing the column's editor and selecting all makes the typed text replace whatever the
    // cell held; Return then commits it as a user's entry would.
    static void type(Mutasi* s, int column, const QString& text) {
        QLineEdit* e = grid(s)->editor(column);
        grid(s)->focusEditor(column);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The unit is written into both the editor and the grid cell before Return, so the screen
    // reads the same unit whichever of the two it takes.
    static void unit(Mutasi* s, const QString& satuan) {
        grid(s)->editor(C::ColSatuan)->setText(satuan);
        grid(s)->setCell(grid(s)->row(), C::ColSatuan, satuan);
        QTest::keyClick(grid(s)->editor(C::ColSatuan), Qt::Key_Return);
    }
    // One whole line: code, quantity, unit, then Return on the price editor to accept the cost,
    // which leaves the next call typing into the next row.
    static void line(Mutasi* s, const QString& code, const QString& qty, const QString& satuan = "PCS") {
        type(s, C::ColKode, code);
        type(s, C::ColJumlah, qty);
        unit(s, satuan);
        QTest::keyClick(grid(s)->editor(C::ColHarga), Qt::Key_Return);
    }
    // Lines are counted from 1, as the grid's own numbering shows.
    static QString cell(Mutasi* s, int line, int column) { return grid(s)->cell(line, column); }
    // The item picker opens as its own top-level window, so it is found by scanning the visible
    // top-level widgets; null means no picker is showing.
    static Dbarang3* shownPicker() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<Dbarang3*>(w); p && p->isVisible()) return p;
        return nullptr;
    }
};

TEST_F(MutasiScreen, OpensWithItsDefaultsAndTheDirectionFormsTheNumber) {
    Mutasi* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Mutasi Barang"));
    EXPECT_TRUE(bx::test::childOf<QRadioButton>(s, "Option1")->isChecked());
    // With Option1 the number starts GE. Switching to Option2 makes it EG with the same sequence,
    // and switching back restores GE.
    EXPECT_EQ(box(s, "txtnomor")->text(), QStringLiteral("GE0324A10001"));
    EXPECT_EQ(box(s, "txtref")->text(), QStringLiteral("-"));
    EXPECT_FALSE(bx::test::childOf<QPushButton>(s, "CmdCetak")->isEnabled());
    // Numbered and shaded from the start; the barcode column hidden.
    EXPECT_EQ(cell(s, 99, C::ColNo), QStringLiteral("99"));
    EXPECT_TRUE(grid(s)->isColumnHidden(C::ColBarcode));
    bx::test::childOf<QRadioButton>(s, "Option2")->click();
    EXPECT_EQ(box(s, "txtnomor")->text(), QStringLiteral("EG0324A10001"));
    bx::test::childOf<QRadioButton>(s, "Option1")->click();
    EXPECT_EQ(box(s, "txtnomor")->text(), QStringLiteral("GE0324A10001"));
}

// The rows of the grid's table of differences that are the transfer's own.
TEST_F(MutasiScreen, TheGridAsTheTransferSetsItUp) {
    Mutasi* s = open();
    // Code entry: cost (1,000) and the barcode in the hidden column.
    type(s, C::ColKode, "G1");
    EXPECT_EQ(cell(s, 1, C::ColHarga), QStringLiteral("1,000.00"));
    EXPECT_EQ(cell(s, 1, C::ColBarcode), QStringLiteral("8990001"));
    // 3 DUS of 12 = 36 against 50 in the warehouse: passes, 3 x 12,000.
    type(s, C::ColJumlah, "3");
    unit(s, "DUS");
    EXPECT_EQ(cell(s, 1, C::ColTotal), QStringLiteral("36,000.00"));
    // Once the unit is accepted, the keys move on to the price column.
    EXPECT_EQ(grid(s)->focusWidget(), grid(s)->editor(C::ColHarga));
    // The other way the shop window's 10 is the stock: refused, back to 1 PCS.
    bx::test::childOf<QRadioButton>(s, "Option2")->click();
    unit(s, "DUS");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!"));
    EXPECT_EQ(cell(s, 1, C::ColJumlah), QStringLiteral("1"));
    EXPECT_EQ(cell(s, 1, C::ColSatuan), QStringLiteral("PCS"));
    EXPECT_EQ(box(s, "txttotal")->text(), QStringLiteral("1,000.00"));
    QTest::keyClick(grid(s)->editor(C::ColSatuan), Qt::Key_Return);
    QTest::keyClick(grid(s)->editor(C::ColHarga), Qt::Key_Return);

    // The picker (nothing typed) writes the selling price; the unit prices at cost.
    type(s, C::ColKode, "");
    Dbarang3* picker = shownPicker();
    ASSERT_NE(picker, nullptr);
    QTest::keyClick(picker->list(), Qt::Key_Return);  // "Gula", first by name
    EXPECT_EQ(cell(s, 2, C::ColKode), QStringLiteral("G1"));
    EXPECT_EQ(cell(s, 2, C::ColHarga), QStringLiteral("1,500.00"));
    type(s, C::ColJumlah, "2");
    unit(s, "PCS");
    // Entering the unit replaces the picker's 1,500 selling price with the 1,000 cost, giving a
    // line total of 2 x 1,000; the screen total becomes 1,000 + 2,000.
    EXPECT_EQ(cell(s, 2, C::ColHarga), QStringLiteral("1,000.00"));
    EXPECT_EQ(cell(s, 2, C::ColTotal), QStringLiteral("2,000.00"));
    EXPECT_EQ(box(s, "txttotal")->text(), QStringLiteral("3,000.00"));
}

// 2.5 Teh against 2: the entry check takes 2 and lets it pass; the save refuses.
TEST_F(MutasiScreen, TheEntryCheckWarnsTheSaveDecides) {
    Mutasi* s = open();
    box(s, "txtket")->setText("Isi etalase");
    line(s, "T1", "2.5");
    EXPECT_NE(messages.lastText(), QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!"));
    // The quantity is kept as 2.50 and the line is not reset, whereas a refused quantity would go
    // back to 1.
    EXPECT_EQ(cell(s, 1, C::ColJumlah), QStringLiteral("2.50"));
    bx::test::childOf<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("Stok Teh (T1) di gudang tidak mencukupi")))
        << messages.lastText().toStdString();
    // A refused save writes no transfer header, and the save button stays enabled so the user can
    // correct the lines and try again.
    EXPECT_EQ(rowCount(db(), "hmutasi"), 0);
    EXPECT_TRUE(bx::test::childOf<QPushButton>(s, "cmdsimpan")->isEnabled());
}

TEST_F(MutasiScreen, TheSaveWritesAndTheListShowsIt) {
    Mutasi* s = open();
    box(s, "txtket")->setText("Isi etalase");
    line(s, "G1", "3", "DUS");
    line(s, "T1", "2");
    bx::test::childOf<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    // Saving keeps the same number on screen; cmdbaru clears the grid and moves the number on to
    // the next in sequence.
    EXPECT_EQ(box(s, "txtnomor")->text(), QStringLiteral("GE0324A10001"));
    EXPECT_FALSE(bx::test::childOf<QPushButton>(s, "cmdsimpan")->isEnabled());
    EXPECT_TRUE(bx::test::childOf<QPushButton>(s, "CmdCetak")->isEnabled());
    EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_akhir"), 14);    // 50 - 36
    EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_etalase"), 46);  // 10 + 36
    EXPECT_DOUBLE_EQ(itemValue("T1", "jumlah_etalase"), 2);
    bx::test::childOf<QPushButton>(s, "cmdbaru")->click();
    EXPECT_EQ(box(s, "txtnomor")->text(), QStringLiteral("GE0324A10002"));
    EXPECT_TRUE(cell(s, 1, C::ColKode).isEmpty());
    EXPECT_FALSE(bx::test::childOf<QPushButton>(s, "CmdCetak")->isEnabled());

    // The list opens on a date range that includes the saved transfer; showLines(0) loads that
    // first row's lines into flexgrid.
    auto* list = qobject_cast<DMutasi*>(openScreen(QStringLiteral("DMutasi")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Daftar Mutasi"));
    auto* rows = list->findChild<QTableWidget*>("ListView1");
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->item(0, 0)->text(), QStringLiteral("GE0324A10001"));
    EXPECT_EQ(rows->item(0, 3)->text(), QStringLiteral("Isi etalase"));
    list->showLines(0);
    auto* lines = list->findChild<QTableWidget*>("flexgrid");
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lines->item(0, 0)->text(), QStringLiteral("G1"));
    EXPECT_EQ(lines->item(0, 3)->text(), QStringLiteral("DUS"));
    // A day without transfers: an empty list.
    bx::test::childOf<QDateEdit>(list, "DTPicker1")->setDate(QDate(2024, 3, 16));
    bx::test::childOf<QDateEdit>(list, "DTPicker2")->setDate(QDate(2024, 3, 16));
    bx::test::childOf<QPushButton>(list, "Command1")->click();
    EXPECT_EQ(rows->rowCount(), 0);
}

}  // namespace
