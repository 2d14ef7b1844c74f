// The assembling screen and its item line grid driven by keyboard and mouse:
// the look-up by code or barcode, the line stock check, the unit list, "X",
// the totals, many lines, the picks of two open screens, and the save.
#include "assembling_fixture.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/item_line_grid.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/line_grid_units.h"
#include "production/ui/production_screens.h"
#include "production/ui/produksi.h"
#include "support/open_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

using C = ItemLineGrid;

// Each test gets screens whose lines can take only items with a code and stock, a barcode look-up
// and two assembling groups to choose from.
class ProduksiScreen : public AssemblingTest {
protected:
    void SetUp() override {
        AssemblingTest::SetUp();
        registerProductionScreens(db());
        // The barcode cases depend on this setting: an eight-character entry such as "89912345" is
        // looked up as a barcode, while "M1" is looked up as a code.
        db().exec("INSERT INTO tambahan (aplikasi, Status) VALUES ('barcode', '8')");
        // The group combo shows the first of these, "Parcel Lebaran", by default; the no-group
        // test marks both rows with status 't' to empty the list.
        db().exec("INSERT INTO gassembling (nama) VALUES ('Parcel Lebaran'), ('Paket Sembako')");
        // Gives M1 the barcode that the barcode cases and the estimate grid type.
        db().exec("UPDATE barang SET BARCODE = '89912345' WHERE kode = 'M1'");
        // M9 exists only so that the inactive-item case has an item to refuse.
        addItem(db(), {.kode = "M9", .nama = "Lilin", .status = "Tidak Aktif"});
    }
    void TearDown() override {
        // Any window a test leaves open is answered "Ya" if it asks a question, then closed, and
        // its deferred deletes are flushed before the base fixture tears down.
        closeOpenWindows(messages);
        AssemblingTest::TearDown();
    }
    // A screen of its own (two may be open at once).
    Produksi* fresh() {
        // Left without a parent and never deleted here; tear-down or the case loop closes it and
        // flushes deferred deletes.
        auto* s = new Produksi(db());
        s->show();
        return s;
    }
    Produksi* open() {
        Produksi* s = fresh();
        // A finished good is set first because, without one, the grid refuses every line.
        s->takeFinishedGood({.kode = "PRC", .nama = "Parcel", .nunit = "PCS", .bunit = "DUS", .hpp = 1000});
        return s;
    }
    static QLineEdit* box(QWidget* s, const char* name) { return s->findChild<QLineEdit*>(QLatin1String(name)); }
    static LineGrid* grid(Produksi* s) { return s->lines()->grid(); }
    // selectAll makes the typed text replace whatever the editor held. The closing Return is what
    // runs the look-up or check for that column.
    static void type(Produksi* s, int column, const QString& text) {
        QLineEdit* e = grid(s)->editor(column);
        grid(s)->focusEditor(column);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // One line: code, quantity, Enter on the unit (the stock check), Enter on the price.
    static void line(Produksi* s, const QString& code, const QString& qty) {
        type(s, C::ColKode, code);
        type(s, C::ColJumlah, qty);
        QTest::keyClick(grid(s)->editor(C::ColSatuan), Qt::Key_Return);
        QTest::keyClick(grid(s)->editor(C::ColHarga), Qt::Key_Return);
    }
    static QString cell(Produksi* s, int line, int column) { return grid(s)->cell(line, column); }
};

TEST_F(ProduksiScreen, TheScreenOpensWithItsDefaults) {
    auto* s = qobject_cast<Produksi*>(openScreen(QStringLiteral("Produksi")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Assembling (Proses Produksi)"));
    EXPECT_EQ(box(s, "txtnomor")->text(), QStringLiteral("PP0324A10001"));
    EXPECT_EQ(box(s, "txtref")->text(), QStringLiteral("-"));
    EXPECT_EQ(box(s, "txtket")->text(), QStringLiteral("Assembling"));
    EXPECT_EQ(bx::test::childOf<QComboBox>(s, "Combo2")->currentText(), QStringLiteral("Parcel Lebaran"));
    // Print is off until a save; the save test shows it turn on afterwards.
    EXPECT_FALSE(bx::test::childOf<QPushButton>(s, "cmdCetak")->isEnabled());
    EXPECT_FALSE(bx::test::childOf<QPushButton>(s, "Command3")->isEnabled());
    // No finished good yet: no line is taken.
    type(s, C::ColKode, QStringLiteral("M1"));
    // The line stays empty: with no finished good the code is refused before any look-up fills the
    // name.
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Silahkan pilih Kode Barang yang dihasilkan terlebih dahulu ..."));
    EXPECT_TRUE(cell(s, 1, C::ColNama).isEmpty());
}

TEST_F(ProduksiScreen, NoActiveGroupIsSaidAndTheScreenOpens) {
    db().exec("UPDATE gassembling SET status = 't'");
    Produksi* s = fresh();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Belum ada data grup assembling !"));
    // With every group marked 't' the combo falls back to "-" after the message, and the screen
    // still opens.
    EXPECT_EQ(bx::test::childOf<QComboBox>(s, "Combo2")->currentText(), QStringLiteral("-"));
}

// Each case runs on a fresh screen that is closed and deleted before the next one, so no lines or
// messages carry over between cases.
TEST_F(ProduksiScreen, LineEntryCases) {
    struct Case {
        const char* what;
        std::function<void(Produksi*)> act;
        std::function<void(Produksi*)> check;
    };
    const std::vector<Case> cases = {
        {"a code below the threshold is a code", [](Produksi* s) { type(s, C::ColKode, "M1"); },
         [](Produksi* s) {
             EXPECT_EQ(cell(s, 1, C::ColNama), QStringLiteral("Sirup"));
             // M1's cost of 2,000 is shown with a thousands separator and two decimals.
             EXPECT_EQ(cell(s, 1, C::ColHarga), QStringLiteral("2,000.00"));
         }},
        {"8 characters are a barcode; the box then shows the code",
         [](Produksi* s) { type(s, C::ColKode, "89912345"); },
         [](Produksi* s) {
             // After a barcode look-up the editor no longer shows the barcode; it shows the item's
             // code.
             EXPECT_EQ(grid(s)->editor(C::ColKode)->text(), QStringLiteral("M1"));
             EXPECT_EQ(cell(s, 1, C::ColKode), QStringLiteral("M1"));
         }},
        {"an inactive item", [](Produksi* s) { type(s, C::ColKode, "M9"); },
         [this](Produksi* s) {
             EXPECT_EQ(messages.lastText(), QStringLiteral("Status barang TIDAK AKTIF"));
             EXPECT_TRUE(cell(s, 1, C::ColNama).isEmpty());
         }},
        {"the finished good as a line", [](Produksi* s) { type(s, C::ColKode, "PRC"); },
         [this](Produksi* s) {
             // PRC is the screen's finished good, so it cannot also be taken as a material.
             EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral(" Maaf ,Barang yang Anda pilih sama")));
             EXPECT_TRUE(cell(s, 1, C::ColNama).isEmpty());
         }},
        // 3 DUS of 12 = 36 against 30: back to 1 PCS at 500.
        {"3 big units of 12 against 30",
         [](Produksi* s) {
             type(s, C::ColKode, "M2");
             type(s, C::ColJumlah, "3");
             // DUS is written straight into both the editor and the line's cell instead of being
             // picked from the list. The Return that follows runs the stock check.
             grid(s)->editor(C::ColSatuan)->setText("DUS");
             grid(s)->setCell(1, C::ColSatuan, "DUS");
             QTest::keyClick(grid(s)->editor(C::ColSatuan), Qt::Key_Return);
         },
         [this](Produksi* s) {
             EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!"));
             EXPECT_EQ(cell(s, 1, C::ColJumlah), QStringLiteral("1"));
             EXPECT_EQ(cell(s, 1, C::ColSatuan), QStringLiteral("PCS"));
             EXPECT_EQ(cell(s, 1, C::ColTotal), QStringLiteral("500.00"));
         }},
        // 2 DUS = 24 of 30, chosen from the list with the mouse: 2 x 6,000.
        {"the big unit chosen by mouse",
         [](Produksi* s) {
             type(s, C::ColKode, "M2");
             type(s, C::ColJumlah, "2");
             // Row 1 of the list is the second entry, DUS. The click lands at the centre of that
             // row in viewport coordinates.
             s->lines()->units()->showList();
             QListWidget* list = s->lines()->units()->list();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
             // Return on the price commits the line, which is what brings the grid total up to
             // date.
             QTest::keyClick(grid(s)->editor(C::ColHarga), Qt::Key_Return);
         },
         [](Produksi* s) {
             EXPECT_EQ(cell(s, 1, C::ColSatuan), QStringLiteral("DUS"));
             EXPECT_EQ(cell(s, 1, C::ColTotal), QStringLiteral("12,000.00"));
             EXPECT_EQ(box(s, "txttotal")->text(), QStringLiteral("12,000.00"));
         }},
        // 4 lines (2,000 + 500 + 1,500 + 250.50), line 2 removed, then the last.
        {"deleting line 2 of 4 and the last line",
         [](Produksi* s) {
             for (const char* code : {"M1", "M2", "M3", "M4"}) line(s, code, "1");
             grid(s)->setRow(2);
             bx::test::childOf<QPushButton>(s, "tombol")->click();
             grid(s)->setRow(3);
             bx::test::childOf<QPushButton>(s, "tombol")->click();
         },
         [](Produksi* s) {
             EXPECT_EQ(grid(s)->count(), 2);
             EXPECT_EQ(cell(s, 2, C::ColKode), QStringLiteral("M3"));
             EXPECT_TRUE(cell(s, 3, C::ColKode).isEmpty());
             EXPECT_EQ(box(s, "txttotal")->text(), QStringLiteral("3,500.00"));  // 2,000 + 1,500
         }},
        {"a click on row 10 with 3 lines goes to line 4",
         [](Produksi* s) {
             for (const char* code : {"M1", "M3", "M4"}) line(s, code, "1");
             QTest::mouseClick(grid(s)->viewport(), Qt::LeftButton, {},
                               grid(s)->visualItemRect(grid(s)->item(9, C::ColNo)).center());
         },
         [](Produksi* s) {
             EXPECT_EQ(grid(s)->row(), 4);
             EXPECT_FALSE(bx::test::childOf<QPushButton>(s, "tombol")->isEnabled());  // "X" off a filled row
         }},
        // 2 x 2,000 + 3 x 250.50 = 4,751.50 over 5 pieces; the open line 3 counts nothing.
        {"the totals over filled lines only",
         [](Produksi* s) {
             line(s, "M1", "2");
             line(s, "M4", "3");
         },
         [](Produksi* s) {
             EXPECT_EQ(box(s, "txttotal")->text(), QStringLiteral("4,751.50"));
             // Text8 counts pieces across the filled lines, 2 + 3 = 5. Text7 divides the total by
             // the finished quantity, which is still 1 here.
             EXPECT_EQ(box(s, "Text8")->text(), QStringLiteral("5"));
             EXPECT_EQ(box(s, "Text7")->text(), QStringLiteral("4,751.50"));  // 1 parcel
         }},
        {"the price box keeps what is typed, to be judged when left",
         [](Produksi* s) {
             type(s, C::ColKode, "M1");
             grid(s)->focusEditor(C::ColHarga);
             grid(s)->editor(C::ColHarga)->clear();
             // No Return is sent and focus stays in the box, so the text is not yet reformatted or
             // checked.
             QTest::keyClicks(grid(s)->editor(C::ColHarga), "12.5");
         },
         [](Produksi* s) { EXPECT_EQ(grid(s)->editor(C::ColHarga)->text(), QStringLiteral("12.5")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Produksi* s = open();
        c.act(s);
        c.check(s);
        s->close();
        // Flushing here deletes the closed screen before the next case opens its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProduksiScreen, XOnAnEmptyRowDoesNothingAnd250LinesFit) {
    // M4's stock is raised to 1,000 so that 250 lines of one piece each stay within stock.
    db().exec("UPDATE barang SET jumlah_akhir = 1000 WHERE kode = 'M4'");
    Produksi* s = open();
    auto* x = s->findChild<QPushButton*>("tombol");
    EXPECT_FALSE(x->isEnabled());
    // click() on a disabled button does nothing, so the grid stays empty.
    x->click();
    EXPECT_EQ(grid(s)->count(), 0);
    for (int i = 0; i < 250; ++i) line(s, "M4", "1");
    EXPECT_EQ(grid(s)->count(), 250);
    EXPECT_EQ(cell(s, 250, C::ColKode), QStringLiteral("M4"));
    EXPECT_EQ(box(s, "txttotal")->text(), QStringLiteral("62,625.00"));  // 250 x 250.50
}

TEST_F(ProduksiScreen, TwoOpenScreensEachReceiveTheirOwnPick) {
    Produksi* first = open();
    Produksi* second = open();
    type(first, C::ColKode, "");  // the picker for line 1 of the first screen
    // The second screen fills a line while the picker is still open, so the pick must return to
    // the screen that opened it, not to the one used last.
    line(second, "M1", "1");
    Dbarang3* picker = nullptr;
    // Of the visible pickers among the top-level windows, the last one found is taken.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<Dbarang3*>(w); p && p->isVisible()) picker = p;
    ASSERT_NE(picker, nullptr);
    QTest::keyClick(picker->list(), Qt::Key_Return);  // "Biskuit", first by name
    EXPECT_EQ(cell(first, 1, C::ColKode), QStringLiteral("M2"));
    EXPECT_EQ(cell(second, 1, C::ColKode), QStringLiteral("M1"));
    EXPECT_TRUE(cell(second, 2, C::ColKode).isEmpty());
}

// Quantity "=" takes the lines' quantity total; the save posts and prints.
TEST_F(ProduksiScreen, EqualsTakesTheLineQuantityAndTheSaveWrites) {
    Produksi* s = open();
    line(s, "M1", "2");  // 4,000
    line(s, "M4", "2");  // 501
    QLineEdit* jumlah = box(s, "Text5");
    jumlah->setFocus();
    // "=" fills the quantity with the sum of the line quantities, 2 + 2 = 4.
    QTest::keyClick(jumlah, Qt::Key_Equal);
    EXPECT_EQ(jumlah->text(), QStringLiteral("4"));
    EXPECT_EQ(box(s, "Text7")->text(), QStringLiteral("1,125.25"));  // 4,501 / 4
    // Setting the text directly sends no key, so only the Return that follows runs the check on 0.
    jumlah->setText("0");
    QTest::keyClick(jumlah, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Maaf Jumlah salah! "));
    jumlah->setText("4");
    // Queues "Ya" for the save's confirmation question.
    messages.answerNext(Answer::Yes);
    bx::test::childOf<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowCount(db(), "hproduksi"), 1);
    // One header row and one detail row per filled line.
    EXPECT_EQ(rowCount(db(), "dproduksi"), 2);
    EXPECT_FALSE(bx::test::childOf<QPushButton>(s, "cmdsimpan")->isEnabled());
    EXPECT_TRUE(bx::test::childOf<QPushButton>(s, "cmdCetak")->isEnabled());
}

// "Hasil" refuses a finished good that is already among the materials.
TEST_F(ProduksiScreen, HasilRefusesAMaterialAlreadyAmongTheLines) {
    Produksi* s = open();
    line(s, "M1", "1");
    // The code is compared without regard to case, so "m1" matches the M1 line and the finished
    // good is refused.
    EXPECT_FALSE(s->takeFinishedGood({.kode = "m1", .nama = "Sirup", .nunit = "PCS", .bunit = "DUS", .hpp = 2000}));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral(" Maaf ,Barang yang Anda pilih sama")));
    EXPECT_EQ(box(s, "Text3")->text(), QStringLiteral("PRC"));
    // The refused good changes nothing: PRC stays, and the unit cost is still the one M1 line
    // (2,000) over a quantity of 1.
    EXPECT_EQ(box(s, "Text7")->text(), QStringLiteral("2,000.00"));  // the unit cost of 1 Sirup stays
    // Another good is taken.
    EXPECT_TRUE(s->takeFinishedGood({.kode = "M3", .nama = "Keranjang", .nunit = "PCS", .bunit = "DUS", .hpp = 1500}));
    EXPECT_EQ(box(s, "Text3")->text(), QStringLiteral("M3"));
}

// The estimate's set-up of the grid, on a bare host: numbered when it opens,
// the hidden barcode column written at code entry, no stock check on the unit
// (the price box is next), the picker writing the selling price.
TEST_F(ProduksiScreen, TheGridAsTheEstimateSetsItUp) {
    db().exec("UPDATE barang SET harga_jual = 700 WHERE kode = 'M2'");
    QWidget host;
    ItemLineGrid lines(db(), itemGridSetup(ItemGridKind::Estimasi), &host);
    // -1 only shows that the callback never ran; the callback keeps the latest grid total.
    double shownTotal = -1;
    lines.setTotalsChanged([&](double total, double) { shownTotal = total; });
    host.show();
    LineGrid* g = lines.grid();
    EXPECT_EQ(g->cell(99, C::ColNo), QStringLiteral("99"));
    EXPECT_TRUE(g->isColumnHidden(C::ColBarcode));
    auto enter = [&](int column, const QString& text) {
        g->focusEditor(column);
        g->editor(column)->selectAll();
        QTest::keyClicks(g->editor(column), text);
        QTest::keyClick(g->editor(column), Qt::Key_Return);
    };
    enter(C::ColKode, "89912345");  // M1 by its barcode
    EXPECT_EQ(g->cell(1, C::ColKode), QStringLiteral("M1"));
    EXPECT_EQ(g->cell(1, C::ColBarcode), QStringLiteral("89912345"));
    QTest::keyClick(g->editor(C::ColJumlah), Qt::Key_Return);
    QTest::keyClick(g->editor(C::ColSatuan), Qt::Key_Return);
    QTest::keyClick(g->editor(C::ColHarga), Qt::Key_Return);
    // 3 DUS of 12 = 36 against 30: no check here; 3 x (500 x 12) = 18,000.
    enter(C::ColKode, "M2");
    enter(C::ColJumlah, "3");
    g->editor(C::ColSatuan)->setText("DUS");
    g->setCell(2, C::ColSatuan, "DUS");
    QTest::keyClick(g->editor(C::ColSatuan), Qt::Key_Return);
    EXPECT_NE(messages.lastText(), QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!"));
    EXPECT_EQ(g->cell(2, C::ColTotal), QStringLiteral("18,000.00"));
    // Focus moves on to the price box, which shows that Return on the unit ran no stock refusal
    // here.
    EXPECT_EQ(host.focusWidget(), g->editor(C::ColHarga));
    EXPECT_DOUBLE_EQ(shownTotal, 20000);  // 2,000 + 18,000
    QTest::keyClick(g->editor(C::ColHarga), Qt::Key_Return);
    // The picker hands back "Biskuit" (first by name) at its selling price.
    enter(C::ColKode, "");
    Dbarang3* picker = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<Dbarang3*>(w); p && p->isVisible()) picker = p;
    ASSERT_NE(picker, nullptr);
    QTest::keyClick(picker->list(), Qt::Key_Return);
    EXPECT_EQ(g->cell(3, C::ColKode), QStringLiteral("M2"));
    EXPECT_EQ(g->cell(3, C::ColHarga), QStringLiteral("700.00"));
}

}  // namespace
