// The item list and the small item screens driven as a bookkeeper would:
// layouts, shading, searches, deletion with its question, the price screen's
// margins, the cost override and reactivation.
#include "core/login_state.h"
#include "core/settings.h"
#include "masterdata/stock_card.h"
#include "masterdata/ui/dbarang.h"
#include "masterdata/ui/dbta.h"
#include "masterdata/ui/isibarang.h"
#include "masterdata/ui/isibarang2.h"
#include "masterdata/ui/kbarang.h"
#include "masterdata/ui/kbarang2.h"
#include "masterdata/ui/ubahhargajual.h"
#include "masterdata_fixture.h"
#include "platform/clock.h"
#include "support/checked.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Looks up a child widget by object name and type, defaulting to QLineEdit because most boxes the
// tests touch are line edits; the pointer and the name both go to bx::test::found, and its result
// is returned.
template <typename W = QLineEdit>
W* child(QWidget* w, const char* name) {
    W* found = w->findChild<W*>(QLatin1String(name));
    return bx::test::found(found, QLatin1String(name));
}

// Collects the kode of every row the list model holds, in model order, so a test can compare the
// whole list with one expected QStringList.
QStringList listed(Dbarang* list) {
    QStringList out;
    for (const auto& r : list->model()->rows()) out << r.kode;
    return out;
}

// Tests change cashierMode, deniedBoxes, flag and userName on the shared login state, so it is
// reset before and after each test to keep one test's login from reaching the next.
class ItemScreens : public DbTest {
protected:
    void SetUp() override { resetLoginState(); }
    void TearDown() override { resetLoginState(); }
};

TEST_F(ItemScreens, ListLayoutsShadingAndRights) {
    // Codes are zero-padded to four digits (K0001 to K0600), so their text order is also their
    // number order and row r holds K(r+1).
    for (int i = 1; i <= 600; ++i)
        addItem(db(), {.kode = QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')),
                       .nama = QStringLiteral("Barang"),
                       .jumlah_akhir = i == 1 ? 2.125 : 2.375,
                       .harga_jual = 1250});
    // Each check runs once outside shop-window mode, where only the "CEditHpp" box is denied, and
    // once in shop-window mode, where nothing is denied.
    for (bool shopWindow : {false, true}) {
        SCOPED_TRACE(shopWindow);
        loginState().cashierMode = shopWindow;
        loginState().deniedBoxes = shopWindow ? QSet<QString>{} : QSet<QString>{QStringLiteral("CEditHpp")};
        auto list = std::make_unique<Dbarang>(db());
        ItemListModel* m = list->model();
        // Text2 shows how many items were read, here all 600.
        EXPECT_EQ(child(list.get(), "Text2")->text(), QStringLiteral("600"));
        // Row 0 holds 2.125 and must show "2.12"; row 1 holds 2.375 and must show "2.38", both at
        // two decimals.
        EXPECT_EQ(m->data(m->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("2.12"));
        EXPECT_EQ(m->data(m->index(1, 3), Qt::DisplayRole).toString(), QStringLiteral("2.38"));
        // Column 3's header depends on the mode, and in shop-window mode every later column moves
        // one place right.
        EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                  shopWindow ? QStringLiteral("Gudang") : QStringLiteral("Jumlah"));
        // The price sits in column 6 in shop-window mode and in column 5 otherwise; 1250 is shown
        // with a thousands separator and two decimals.
        EXPECT_EQ(m->data(m->index(0, shopWindow ? 6 : 5), Qt::DisplayRole).toString(), QStringLiteral("1,250.00"));
        // Rows counted from 1: 2, 4, ..., 498 shaded, nothing after.
        QList<int> shaded;
        // Row numbers are 1-based here; 2, 4, ..., 498 is (498 - 2) / 2 + 1 = 249 rows, so rows
        // 499 to 600 carry no background.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 1), Qt::BackgroundRole).isValid()) shaded << r + 1;
        // ASSERT rather than EXPECT, so first() and last() below never run on an empty list.
        ASSERT_EQ(shaded.size(), 249);
        EXPECT_EQ(shaded.first(), 2);
        EXPECT_EQ(shaded.last(), 498);
        // Both commands are enabled only in shop-window mode.
        EXPECT_EQ(child<QPushButton>(list.get(), "Command2")->isEnabled(), shopWindow);  // Cek HPP
        EXPECT_EQ(child<QPushButton>(list.get(), "Cmd_cek")->isEnabled(), shopWindow);   // Edit Hrg Jual
        // Command4 is checked only in the pass where "CEditHpp" is denied.
        if (!shopWindow) {
            EXPECT_FALSE(child<QPushButton>(list.get(), "Command4")->isEnabled());
        }
        // isVisibleTo is used because the list is never shown, and isVisible would be false in
        // both modes.
        EXPECT_EQ(child<QRadioButton>(list.get(), "OptionGroup")->isVisibleTo(list.get()), shopWindow);
    }
}

TEST_F(ItemScreens, AListLongerThanAPageIsReadAsItIsShownAndRefilledAfterASave) {
    // 450 items, each with a kode but no stock or price.
    for (int i = 1; i <= 450; ++i)
        addItem(db(),
                {.kode = QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')), .nama = QStringLiteral("Barang")});
    Dbarang list(db());
    ItemListModel* m = list.model();
    EXPECT_EQ(child(&list, "Text2")->text(), QStringLiteral("450"));
    // rowCount must report all 450 rows at once, not only those read so far.
    ASSERT_EQ(m->rowCount(), 450);
    // A jump to the end before the rows between are read, then every row in order.
    EXPECT_EQ(m->data(m->index(449, 1), Qt::DisplayRole).toString(), QStringLiteral("K0450"));
    const QStringList all = listed(&list);
    ASSERT_EQ(all.size(), 450);
    // ASSERT inside the loop stops at the first row out of order rather than reporting every later
    // one.
    for (int i = 0; i < 450; ++i) ASSERT_EQ(all[i], QStringLiteral("K%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    auto* grid = child<QTableView>(&list, "flexgrid");
    // Grid row 300 counts from 0, so the current code is K0301.
    grid->setCurrentIndex(m->index(300, 1));
    EXPECT_EQ(list.currentCode(), QStringLiteral("K0301"));

    // An item screen's save refills the list with every active item.
    addItem(db(), {.kode = QStringLiteral("K0451"), .nama = QStringLiteral("Baru")});
    // K0001 is made inactive straight in the table, not through a screen, so only the refill below
    // can drop it.
    db().run(QStringLiteral("UPDATE barang SET Status = 'Tidak Aktif' WHERE kode = 'K0001'"));
    // isi_data is called directly, as an item screen's save would call it.
    list.isi_data();
    EXPECT_EQ(child(&list, "Text2")->text(), QStringLiteral("450"));  // 450 + 1 - 1
    // With K0001 gone, K0002 is first and the new K0451 is last, at index 449.
    EXPECT_EQ(m->data(m->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("K0002"));
    EXPECT_EQ(m->data(m->index(449, 1), Qt::DisplayRole).toString(), QStringLiteral("K0451"));
}

TEST_F(ItemScreens, SearchRefreshAndDeletion) {
    // The names hold an apostrophe and a percent sign, so searches typed with those characters are
    // checked to find exactly the one item.
    addItem(db(), {.kode = QStringLiteral("BR-01"), .nama = QStringLiteral("Beras Pak'De")});
    addItem(db(), {.kode = QStringLiteral("BR-02"), .nama = QStringLiteral("Diskon 50% Sabun")});
    addItem(db(), {.kode = QStringLiteral("GL-01"), .nama = QStringLiteral("Gula"), .jumlah_akhir = 3});
    Dbarang list(db());
    QLineEdit* text = child(&list, "Text1");
    auto* cari = child<QPushButton>(&list, "Command1");
    // Command1 is disabled while Text1 is empty and becomes enabled once something is typed.
    EXPECT_FALSE(cari->isEnabled());
    // Typed in lower case, yet it must find "Beras Pak'De".
    QTest::keyClicks(text, QStringLiteral("pak'de"));
    EXPECT_TRUE(cari->isEnabled());
    // Return in Text1 searches just as Command1 does.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(listed(&list), QStringList{QStringLiteral("BR-01")});
    text->setText(QStringLiteral("50%"));
    cari->click();
    EXPECT_EQ(listed(&list), QStringList{QStringLiteral("BR-02")});
    text->setText(QStringLiteral("tidak ada"));
    cari->click();
    // When nothing matches, a message is shown and Text2 drops to 0, while the grid keeps the rows
    // of the previous search.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data Tidak Ditemukan!"));
    EXPECT_EQ(child(&list, "Text2")->text(), QStringLiteral("0"));
    EXPECT_EQ(listed(&list), QStringList{QStringLiteral("BR-02")});  // the rows shown stay
    // Command3 brings back every item, empties the search text and disables Command1 again.
    child<QPushButton>(&list, "Command3")->click();
    EXPECT_EQ(listed(&list).size(), 3);
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_FALSE(cari->isEnabled());

    // H on the grid asks; No keeps the item, Yes runs the guards.
    auto* grid = child<QTableView>(&list, "flexgrid");
    // Row 2 is GL-01, which has 3 in stock, so even a Yes must be refused by the stock guard.
    grid->setCurrentIndex(list.model()->index(2, 1));  // GL-01, with stock
    // answerNext queues the answer given to the next question the screen asks.
    messages.answerNext(Answer::Yes);
    QTest::keyClick(grid, Qt::Key_H);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Tidak bisa dihapus. Persediaan barang di gudang / etalase masih ada !"));
    // Row 0 is BR-01; answering No must leave all three items in the table.
    grid->setCurrentIndex(list.model()->index(0, 1));
    messages.answerNext(Answer::No);
    QTest::keyClick(grid, Qt::Key_H);
    EXPECT_EQ(rowCount(db(), QStringLiteral("barang")), 3);
    // Still on row 0, cmdhapus with Yes deletes BR-01, leaving BR-02 and GL-01 listed.
    messages.answerNext(Answer::Yes);
    child<QPushButton>(&list, "cmdhapus")->click();
    EXPECT_EQ(listed(&list), (QStringList{QStringLiteral("BR-02"), QStringLiteral("GL-01")}));
    // ASSERT first, so lastOf is never called on an empty list of questions.
    ASSERT_FALSE(messages.questions().empty());
    EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral("Anda yakin ingin menghapus data ini?"));
    EXPECT_EQ(lastOf(messages.questions()).title, QStringLiteral("Konfirmasi"));
}

TEST_F(ItemScreens, LastItemDeletedEmptiesTheList) {
    // A single item and no row picked by the test: cmdhapus deletes it and the list must end up
    // empty.
    addItem(db(), {.kode = QStringLiteral("X1"), .nama = QStringLiteral("Satu-satunya")});
    Dbarang list(db());
    messages.answerNext(Answer::Yes);
    child<QPushButton>(&list, "cmdhapus")->click();
    // The message ends in a space, and the comparison includes it.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada data ! "));
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_EQ(child(&list, "Text2")->text(), QStringLiteral("0"));
}

TEST_F(ItemScreens, HiddenDuplicateCheckNeedsTheItemListRight) {
    addItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Satu")});
    for (bool denied : {true, false}) {
        SCOPED_TRACE(denied);
        // 59 rights, all granted; only the denied pass clears the one at index 24.
        QString flag(59, QLatin1Char('1'));
        if (denied) flag[24] = QLatin1Char('0');  // right 25, "Melihat Daftar  Barang"
        loginState().flag = flag;
        Dbarang list(db());
        // The list is shown so isVisible below reflects the real state.
        list.show();
        auto* title = child<QLabel>(&list, "Label1");
        // A double click on the Label1 title reveals cmdcekdouble only when the item-list right is
        // granted.
        QTest::mouseDClick(title, Qt::LeftButton);
        auto* check = child<QPushButton>(&list, "cmdcekdouble");
        EXPECT_EQ(check->isVisible(), !denied);
        if (!denied) {
            check->click();  // codes are unique: nothing repeats, the tool hides again
            EXPECT_FALSE(check->isVisible());
            EXPECT_TRUE(messages.messages().empty());
        }
    }
}

// Worked numbers: hpp 10000 and harga_jual 12500 give a margin of (12500 - 10000) / 10000 = 25%,
// and konversi 12 makes one big unit worth 120000 at cost.
TEST_F(ItemScreens, PricesByMarginAndSave) {
    addItem(db(), {.kode = QStringLiteral("HJ-1"),
                   .nama = QStringLiteral("Susu"),
                   .konversi = 12,
                   .hpp = 10000,
                   .harga_jual = 12500});
    UbahHargaJual screen(db());
    ASSERT_TRUE(screen.load(QStringLiteral("HJ-1")));
    // The margin shows with a trailing point and no decimals: "25.".
    EXPECT_EQ(child(&screen, "Text9")->text(), QStringLiteral("25."));
    struct Case {
        const char* box;
        const char* typed;
        const char* pairBox;
        const char* pair;
        const char* shown;
    };
    // Each row is a box to type in, the figure typed, the paired box and what it must show, and
    // how the typed box reads afterwards. Margin 25 gives 12,500.00; price 13000 gives (13000 -
    // 10000) / 10000 = 30; big margin 10 gives 120000 × 1.10 = 132,000.00; price 9000 gives (9000
    // - 10000) / 10000 = -10.
    const Case cases[] = {
        {"Text9", "25", "Text6", "12,500.00", "25."},
        {"Text6", "13000", "Text9", "30.", "13,000.00"},
        {"Text12", "10", "Text21", "132,000.00", "10."},
        {"Text7", "9000", "Text10", "-10.", "9,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = child(&screen, c.box);
        // Each box is cleared first, so the figure typed is the only text in it.
        box->clear();
        // A letter is dropped with what was typed before it; typed again
        // without one the figure is taken.
        QTest::keyClicks(box, QString::fromLatin1(c.typed) + QStringLiteral("x"));
        EXPECT_EQ(box->text(), QString());
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // Return commits the figure and fills its paired box.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(child(&screen, c.pairBox)->text(), QString::fromLatin1(c.pair));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
    }
    // With Text8 empty, the save is refused and the stored harga_jual stays 12500.
    child(&screen, "Text8")->clear();
    child<QPushButton>(&screen, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Harga Jual harus diisi dengan angka !"));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT harga_jual FROM barang")).toDouble(), 12500);
    // Text8 is given in the same separated form the screen shows prices in.
    child(&screen, "Text8")->setText(QStringLiteral("14,000.00"));
    child<QPushButton>(&screen, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Harga Jual baru sudah di simpan ... "));
    const QVariantList r = rowOf(
        db(),
        QStringLiteral("SELECT harga_jual, harga_jual1, harga_jual2, harga_jualBig FROM barang WHERE kode = 'HJ-1'"));
    // The stored prices match the boxes: 13000 from Text6, 9000 from Text7, 14000 from Text8 and
    // the 132000 worked out into Text21.
    EXPECT_DOUBLE_EQ(r[0].toDouble(), 13000);
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 9000);
    EXPECT_DOUBLE_EQ(r[2].toDouble(), 14000);
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 132000);
}

TEST_F(ItemScreens, CostOverrideAndReactivation) {
    loginState().userName = QStringLiteral("Budi");
    // OV-1 is active with hpp 10000; TA-1 is inactive, so the active list below holds one row.
    addItem(db(), {.kode = QStringLiteral("OV-1"), .nama = QStringLiteral("Oli"), .hpp = 10000, .harga_beli = 9000});
    addItem(db(), {.kode = QStringLiteral("TA-1"), .nama = QStringLiteral("Teh"), .status = "Tidak Aktif"});
    Dbarang list(db());
    EXPECT_EQ(list.model()->rowCount(), 1);

    Kbarang2 cost(db());
    ASSERT_TRUE(cost.load(QStringLiteral("OV-1")));
    // The cost loads formatted with separators and two decimals.
    EXPECT_EQ(child(&cost, "txtHPP")->text(), QStringLiteral("10,000.00"));
    child(&cost, "txtHPP")->setText(QStringLiteral("12,000.00"));
    child<QPushButton>(&cost, "cmdupdate")->click();
    // Updating stores the new cost, and the user from the login state is written to
    // hpp_override_log.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT hpp FROM barang WHERE kode = 'OV-1'")).toDouble(), 12000);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT user_name FROM hpp_override_log")).toString(), QStringLiteral("Budi"));

    DBTA inactive(db());
    // Reactivation refills the item list through this connection, so the list sees TA-1 come back.
    QObject::connect(&inactive, &DBTA::reactivated, &list, &Dbarang::isi_data);
    auto* grid = child<QTableWidget>(&inactive, "flexgrid");
    ASSERT_EQ(grid->rowCount(), 1);
    // Return on the inactive grid reactivates its current row, TA-1: the grid empties and the
    // active list grows to 2.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(list.model()->rowCount(), 2);
    // Command1 with no inactive item left only shows the message.
    child<QPushButton>(&inactive, "Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada data !"));
}

TEST_F(ItemScreens, CorrectionKeepsASaleSavedWhileItWasOpen) {
    loginState().userName = QStringLiteral("Budi");
    // FixedClock pins today's date for the sale and the correction row written below.
    clock::FixedClock now(QDateTime(QDate(2026, 3, 14), QTime(10, 15, 0)));
    addItem(db(), {.kode = QStringLiteral("KR-1"),
                   .nama = QStringLiteral("Kopi"),
                   .bunit = QStringLiteral("DUS"),
                   .konversi = 12,
                   .jumlah_akhir = 30,
                   .jumlah_etalase = 5,
                   .hpp = 2000});
    // With ubahharga set to "y", txtjumlah is disabled; the screen used below is built after it is
    // set to "n".
    writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("y"));
    EXPECT_FALSE(Kbarang(db()).findChild<QLineEdit*>(QStringLiteral("txtjumlah"))->isEnabled());
    writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("n"));
    Kbarang screen(db());
    ASSERT_TRUE(screen.loadItem(QStringLiteral("KR-1")));
    // 30 in stock with konversi 12 shows 30 / 12 = 2.5 big units in Text4.
    EXPECT_EQ(child(&screen, "Text4")->text(), QStringLiteral("2.5"));
    EXPECT_EQ(child(&screen, "txtjumlah")->text(), QStringLiteral("30"));
    // Another workstation sells 2 from the warehouse meanwhile.
    StockMovement sale;
    sale.kode = QStringLiteral("KR-1");
    sale.tanggal = clock::today();
    sale.noRef = QStringLiteral("JL0326AD0001");
    sale.quantity = 2;
    moveStock(db(), sale, StockPlace::Warehouse);

    QLineEdit* jumlah = child(&screen, "txtjumlah");
    jumlah->clear();
    QTest::keyClicks(jumlah, QStringLiteral("27a"));  // the letter is dropped, and what came with it
    EXPECT_EQ(jumlah->text(), QString());
    QTest::keyClicks(jumlah, QStringLiteral("27"));
    child<QPushButton>(&screen, "cmdupdate")->click();
    // The correction moves the 3 between the 30 shown and the 27 typed, not to 27 itself: 28 - 3 =
    // 25, so the sale is kept.
    EXPECT_EQ(stockOf(db(), QStringLiteral("KR-1")).gudang, 25);  // 28 stored, 3 taken out
    const auto rows = readStockCard(db(), QStringLiteral("KR-1"), QDate(2026, 1, 1), QDate(2026, 12, 31)).rows;
    // Two card rows: the sale, then the correction.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[1].keluar, 3);
    // sisa counts both places: 25 in the warehouse plus 5 in the shop window makes 30.
    EXPECT_DOUBLE_EQ(rows[1].sisa, 30);
    EXPECT_EQ(rows[1].namaP, QStringLiteral("Edit (Gd) by: Budi"));
    EXPECT_DOUBLE_EQ(rows.back().sisa, stockOf(db(), QStringLiteral("KR-1")).total());
}

TEST_F(ItemScreens, NewItemEntry) {
    addItem(db(), {.kode = QStringLiteral("ADA-1"), .nama = QStringLiteral("Sudah ada")});
    writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("n"));
    // Three accounts, one each for inventory, sales and cost of goods, so the last save can pass
    // the account check.
    db().exec(
        QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES "
                       "('1-1400', 'Persediaan', 'AKTIVA', 'D'), ('4-1100', 'Penjualan', 'PENDAPATAN', 'D'), "
                       "('5-1100', 'HPP', 'HPP', 'D')"));
    Isibarang screen(db());
    screen.show();
    QApplication::setActiveWindow(&screen);
    // A fresh screen starts with "-" in Text1 and "0.00" as the buying price.
    EXPECT_EQ(child(&screen, "Text1")->text(), QStringLiteral("-"));
    EXPECT_EQ(child(&screen, "txtbeli")->text(), QStringLiteral("0.00"));
    QLineEdit* kode = child(&screen, "txtkode");
    // Leaving txtkode for txtnama runs the duplicate check; the code is typed in lower case, yet
    // it must still be caught as ADA-1.
    kode->setFocus();
    QTest::keyClicks(kode, QStringLiteral("ada-1"));
    child(&screen, "txtnama")->setFocus();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "));

    kode->setText(QStringLiteral("BR-9"));
    child(&screen, "txtnama")->setText(QStringLiteral("Beras"));
    child(&screen, "txtjumlah")->setText(QStringLiteral("10"));
    child(&screen, "txtbeli")->setText(QStringLiteral("2,500.00"));
    child(&screen, "konversi")->setText(QStringLiteral("12"));
    // The normal unit is copied into normal2, and with big1 equal to it the save is refused.
    child(&screen, "normal1")->setText(QStringLiteral("pcs"));
    EXPECT_EQ(child(&screen, "normal2")->text(), QStringLiteral("pcs"));
    child<QPushButton>(&screen, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Satuan Normal Unit dan Big Unit tidak boleh sama "));
    child(&screen, "big1")->setText(QStringLiteral("DUS"));
    // No accounts yet: refused naming the first, the keys put in its box.
    child<QPushButton>(&screen, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data harus dilengkapi !\nPersediaan, Pendapatan, HPP belum diisi."));
    // The refused save stored nothing under BR-9.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM barang WHERE kode = 'BR-9'")).toInt(), 0);
    child(&screen, "pbarang")->setText(QStringLiteral("1-1400"));
    child(&screen, "ppendapatan")->setText(QStringLiteral("4-1100"));
    child(&screen, "phpp")->setText(QStringLiteral("5-1100"));
    child<QPushButton>(&screen, "cmdsimpan")->click();
    // total_beli is the quantity times the buying price: 10 × 2,500.00 = 25000.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT total_beli FROM barang WHERE kode = 'BR-9'")).toDouble(),
                     25000);
    // After saving, Text1 shows the code just saved, the code box is emptied and konversi goes
    // back to 1.
    EXPECT_EQ(child(&screen, "Text1")->text(), QStringLiteral("BR-9"));
    EXPECT_TRUE(kode->text().isEmpty());
    EXPECT_EQ(child(&screen, "konversi")->text(), QStringLiteral("1"));
}

TEST_F(ItemScreens, ShopWindowDataNewAndEdited) {
    loginState().userName = QStringLiteral("Sari");
    writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("n"));
    // Each group has one department named "Umum", so choosing a group decides the department.
    db().run(QStringLiteral("INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G1', 'Makanan'), ('G2', 'Minuman')"));
    db().run(
        QStringLiteral("INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT) VALUES "
                       "('D1', 'G1', 'Umum'), ('D2', 'G2', 'Umum')"));
    addItem(db(),
            {.kode = QStringLiteral("ET-1"), .nama = QStringLiteral("Teh Botol"), .jumlah_akhir = 10, .hpp = 3000});
    {
        // Scoped, so this screen is destroyed before the stored record is read.
        Isibarang2 fresh(db());
        ASSERT_TRUE(fresh.startNewItem(QStringLiteral("ET-1")));
        // The k1 label was missing and is added with "Supplier" as its default.
        EXPECT_EQ(child<QLabel>(&fresh, "txtket1")->text(), QStringLiteral("Supplier"));  // added with its default
        EXPECT_EQ(settingText(db(), QStringLiteral("k1")).value_or(QString()), QStringLiteral("Supplier"));
        child(&fresh, "txtjumlah")->setText(QStringLiteral("5"));
        // An empty barcode is refused on a new item.
        child(&fresh, "txtbarcode")->clear();
        fresh.simpan();
        EXPECT_EQ(messages.lastText(), QStringLiteral("Data harus dilengkapi !\nBarcode belum diisi."));
        child(&fresh, "txtbarcode")->setText(QStringLiteral("8990000000017"));
        auto* groups = child<QComboBox>(&fresh, "namagrup");
        // Picking "Minuman" moves txtdept to D2, the "Umum" of group G2.
        groups->setCurrentIndex(groups->findText(QStringLiteral("Minuman")));
        EXPECT_EQ(child(&fresh, "txtdept")->text(), QStringLiteral("D2"));  // "Umum" of the group chosen
        // The save asks one question; this run answers No to it, and the item is still stored.
        messages.answerNext(Answer::No);
        fresh.simpan();
    }
    auto item = readItemRecord(db(), QStringLiteral("ET-1"));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->kd_group, QStringLiteral("G2"));
    EXPECT_EQ(item->kd_dept, QStringLiteral("D2"));
    EXPECT_EQ(item->ppn, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(item->jumlah_etalase, 5);

    // Shop-window stock goes from 5 to 8, so the card gets one row: 3 in, sisa 10 + 8 = 18.
    Isibarang2 edit(db());
    ASSERT_TRUE(edit.loadItem(QStringLiteral("ET-1")));
    EXPECT_EQ(edit.windowTitle(), QStringLiteral("Edit Barang untuk Etalase"));
    EXPECT_EQ(child(&edit, "txtdept")->text(), QStringLiteral("D2"));
    child(&edit, "txtjumlah")->setText(QStringLiteral("8"));
    child<QPushButton>(&edit, "Command1")->click();
    const auto rows = readStockCard(db(), QStringLiteral("ET-1"), QDate(2000, 1, 1), QDate(2100, 1, 1)).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].masuk, 3);
    EXPECT_DOUBLE_EQ(rows[0].sisa, 18);
    EXPECT_EQ(rows[0].namaP, QStringLiteral("Edit (Et) by: Sari"));
    EXPECT_DOUBLE_EQ(stockOf(db(), QStringLiteral("ET-1")).etalase, 8);
}

// "Isi Baru" while "Edit Etalase" is open on another item: the new item gets
// the start texts, none of the edited item's data; the group stored is the
// group shown, and "no group" ("999") shows as the empty choice.
TEST_F(ItemScreens, ShopWindowNewItemAfterAnEditStartsClean) {
    loginState().userName = QStringLiteral("Sari");
    writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("n"));
    db().run(QStringLiteral("INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G1', 'Sembako'), ('G2', 'Minuman')"));
    db().run(
        QStringLiteral("INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT) VALUES "
                       "('D1', 'G1', 'Beras'), ('D2', 'G2', 'Teh')"));
    addItem(db(), {.kode = QStringLiteral("TEH-001"), .nama = QStringLiteral("Teh Celup"), .jumlah_akhir = 4});
    // Group and department are set straight in the table to "999".
    db().run(QStringLiteral("UPDATE barang SET KD_GROUP = '999', kd_dept = '999' WHERE kode = 'TEH-001'"));
    addItem(db(), {.kode = QStringLiteral("NEW-01"), .nama = QStringLiteral("Kopi Sachet")});

    Isibarang2 screen(db());
    ASSERT_TRUE(screen.loadItem(QStringLiteral("TEH-001")));
    auto* groups = child<QComboBox>(&screen, "namagrup");
    EXPECT_TRUE(groups->currentText().isEmpty());  // "999": no group shown
    EXPECT_EQ(child(&screen, "txtgrup")->text(), QStringLiteral("999"));
    // Updated with nothing typed: stored as shown, no barcode asked for.
    EXPECT_TRUE(child(&screen, "txtbarcode")->text().isEmpty());
    // No barcode check runs on an update, and the unchanged quantity writes no card row.
    child<QPushButton>(&screen, "Command1")->click();
    auto teh = readItemRecord(db(), QStringLiteral("TEH-001"));
    ASSERT_TRUE(teh.has_value());
    EXPECT_EQ(teh->kd_group, QStringLiteral("999"));
    EXPECT_EQ(teh->kd_dept, QStringLiteral("999"));
    EXPECT_TRUE(readStockCard(db(), QStringLiteral("TEH-001"), QDate(2000, 1, 1), QDate(2100, 1, 1)).rows.empty());

    ASSERT_TRUE(screen.loadItem(QStringLiteral("TEH-001")));
    // These values are typed into the edited item so the new item below can be checked for not
    // inheriting any of them.
    child(&screen, "txtbarcode")->setText(QStringLiteral("8991111111111"));
    groups->setCurrentIndex(groups->findText(QStringLiteral("Minuman")));
    child(&screen, "txtjual1")->setText(QStringLiteral("3,500.00"));
    child(&screen, "txtdiskon")->setText(QStringLiteral("5"));
    child<QComboBox>(&screen, "Combo2")->setEditText(QStringLiteral("PT Teh Wangi"));
    child<QRadioButton>(&screen, "OptionBKP")->setChecked(true);
    child<QPushButton>(&screen, "Command1")->click();
    teh = readItemRecord(db(), QStringLiteral("TEH-001"));
    EXPECT_EQ(teh->kd_group, QStringLiteral("G2"));
    EXPECT_EQ(teh->kd_dept, QStringLiteral("D2"));

    // The window reused for a new item.
    ASSERT_TRUE(screen.loadItem(QStringLiteral("TEH-001")));
    ASSERT_TRUE(screen.startNewItem(QStringLiteral("NEW-01")));
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Isi Barang untuk Etalase"));
    // A new item saves with cmdsimpan, and the edit's Command1 is hidden.
    EXPECT_FALSE(child<QPushButton>(&screen, "cmdsimpan")->isHidden());
    EXPECT_TRUE(child<QPushButton>(&screen, "Command1")->isHidden());
    EXPECT_EQ(child(&screen, "txtbarcode")->text(), QStringLiteral("-"));
    EXPECT_EQ(child(&screen, "txtjual1")->text(), QStringLiteral("0.00"));
    // The save's question is answered No, as in the earlier new-item save.
    messages.answerNext(Answer::No);
    screen.simpan();
    const auto fresh = readItemRecord(db(), QStringLiteral("NEW-01"));
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(fresh->barcode, QStringLiteral("-"));
    EXPECT_EQ(fresh->kd_group, QStringLiteral("G1"));  // the first group, as a new item starts
    EXPECT_EQ(fresh->kd_dept, QStringLiteral("D1"));
    // None of the values typed for TEH-001 reach the new item.
    EXPECT_DOUBLE_EQ(fresh->harga_jual1, 0);
    EXPECT_DOUBLE_EQ(fresh->discount, 0);
    EXPECT_TRUE(fresh->keterangan1.isEmpty());
    EXPECT_EQ(fresh->ppn, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(fresh->jumlah_etalase, 0);
}

// "Koreksi Data Barang" with the name alone changed: the stock shown rounded
// (10.125 as "10.12") is not moved by its rounding.
TEST_F(ItemScreens, CorrectingTheNameAloneMovesNoStock) {
    writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("n"));
    // 10.125 in stock shows as "10.12", so only saving the shown figure would move 0.005.
    addItem(db(), {.kode = QStringLiteral("BR-1"), .nama = QStringLiteral("Beras"), .jumlah_akhir = 10.125});
    Kbarang screen(db());
    ASSERT_TRUE(screen.loadItem(QStringLiteral("BR-1")));
    EXPECT_EQ(child(&screen, "txtjumlah")->text(), QStringLiteral("10.12"));
    child(&screen, "txtnama")->setText(QStringLiteral("Beras Pandan Wangi"));
    // Only the name changes; the stock stays 10.125 and no card row is written.
    child<QPushButton>(&screen, "cmdupdate")->click();
    EXPECT_EQ(readItemRecord(db(), QStringLiteral("BR-1"))->nama, QStringLiteral("Beras Pandan Wangi"));
    EXPECT_DOUBLE_EQ(stockOf(db(), QStringLiteral("BR-1")).gudang, 10.125);
    EXPECT_TRUE(readStockCard(db(), QStringLiteral("BR-1"), QDate(2000, 1, 1), QDate(2100, 1, 1)).rows.empty());
}

}  // namespace

namespace {

// Shows the screen, makes it the active window and waits until it is; the ASSERT inside a helper
// only ends the helper, not the test.
template <typename Screen>
void activate(Screen& screen) {
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
}

}  // namespace

// The price screen, opened on an item, takes the keyboard on its first price:
// the boxes it only shows take no focus.
TEST_F(ItemScreens, PriceScreenStartsOnTheFirstPrice) {
    addItem(db(), {.kode = QStringLiteral("A-1"), .nama = QStringLiteral("Satu"), .hpp = 1000});
    UbahHargaJual prices(db());
    ASSERT_TRUE(prices.load(QStringLiteral("A-1")));
    activate(prices);
    // Focus lands on Text6, the first price, after activation.
    EXPECT_EQ(QApplication::focusWidget(), child(&prices, "Text6"));
    // Boxes that only show figures take no focus, so Tab skips them.
    for (const char* shown : {"Text1", "Text2", "Text3", "Text4", "Text5"})
        EXPECT_EQ(child(&prices, shown)->focusPolicy(), Qt::NoFocus) << shown;
}

// Tab leaves the item lists for their commands instead of walking their cells.
TEST_F(ItemScreens, TabLeavesTheItemLists) {
    addItem(db(), {.kode = QStringLiteral("A-1"), .nama = QStringLiteral("Satu")});
    addItem(db(), {.kode = QStringLiteral("A-2"), .nama = QStringLiteral("Dua")});
    // Two inactive items, so the inactive grid has more than one row to move through.
    addItem(db(),
            {.kode = QStringLiteral("X-1"), .nama = QStringLiteral("Lama"), .status = QStringLiteral("Tidak Aktif")});
    addItem(
        db(),
        {.kode = QStringLiteral("X-2"), .nama = QStringLiteral("Lama juga"), .status = QStringLiteral("Tidak Aktif")});

    Dbarang list(db());
    activate(list);
    auto* grid = child<QTableView>(&list, "flexgrid");
    grid->setFocus();
    // Tab must move focus off the grid, not to the next cell.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), grid);
    // Only the two active items are listed.
    EXPECT_EQ(listed(&list).size(), 2);

    DBTA inactive(db());
    activate(inactive);
    auto* inactiveGrid = child<QTableWidget>(&inactive, "flexgrid");
    inactiveGrid->setFocus();
    // Starting on cell (0, 1), Tab leaves the grid, and the current row stays 0 rather than moving
    // on.
    inactiveGrid->setCurrentCell(0, 1);
    QTest::keyClick(inactiveGrid, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), inactiveGrid);
    EXPECT_EQ(inactiveGrid->currentRow(), 0);
}
