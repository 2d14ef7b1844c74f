// The cashier import screen: the warning of a cashier not yet closed, the
// days and a day's sales, a sale's lines (all of them), "Update Kartu" with
// the balance check's shading and counters, and "Backup".
#include "core/settings.h"
#include "core/ui/backup_screens.h"
#include "core/ui/screen_registry.h"
#include "imports/ui/imports_screens.h"
#include "imports/ui/jretail.h"
#include "platform/clock.h"
#include "support/cashier_simulator.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Fixture shared by both tests: it fixes the clock, stores two settings, adds the one item A1 with
// 5,000 in stock, and rings up five cashier sales over the 10th and 11th, so every test opens the
// screen on the same data.
class JRetailScreen : public DbTest {
protected:
    void SetUp() override {
        // Both screen sets are registered because the backup test opens Optimasi2 from JRetail,
        // and the main test opens JRetail itself.
        registerBackupScreens(db());
        registerImportsScreens(db());
        // The screen shows today's date from this clock, so Text3 reads 14/12/2026 on every run;
        // TearDown releases the clock again.
        clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        // Label10 shows this stored date with the year written out, 08/12/26 becoming 08/12/2026.
        writeSetting(db(), QStringLiteral("im"), QStringLiteral("08/12/26"));
        writeSetting(db(), QStringLiteral("closing"), QStringLiteral("y"));
        db().run(
            QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, status, jumlah_akhir, "
                           "jumlah_etalase, keluar) VALUES ('A1', 'Kopi', 'PCS', 'DUS', 12, 'Aktif', 5000, 0, 0)"));
        // The 10th: KS01 closed (a long sale, a sale without lines, an
        // unbalanced one), KS02 not; the 11th: KS01 closed.
        CashierSaleIn longSale{.kode = QStringLiteral("KS01000001"), .tanggal = QStringLiteral("2026-12-10")};
        // 250 lines of 1 x 100 make the 25,000 total and give the lines grid more rows than a
        // short list, so the check on row 249 shows every line is loaded.
        for (int i = 1; i <= 250; ++i)
            longSale.items.push_back({.kode = QStringLiteral("A1"), .jumlah = 1, .harga = 100});
        ringUp(db(), longSale);  // 250 x 100 = 25,000
        // A sale with no items at all; pointing at it brings the "Tidak ada detail penjualan"
        // message, and the balance check shades it.
        ringUp(db(), {.kode = QStringLiteral("KS01000002"), .tanggal = QStringLiteral("2026-12-10")});
        // The test counts this sale as 2 x 1,000 + 500 = 2,500, so its total does not match its
        // single line; the balance check shades it too.
        ringUp(db(), {.kode = QStringLiteral("KS01000003"),
                      .tanggal = QStringLiteral("2026-12-10"),
                      .offBy = 500,
                      .items = {{.kode = QStringLiteral("A1"), .jumlah = 2, .harga = 1000, .big = true}}});
        // The only KS02 sale, with closing "b"; it is the source of the single not-closed warning
        // for the 10th, and it is left out of the day's grid of three rows.
        ringUp(db(), {.kode = QStringLiteral("KS02000004"),
                      .tanggal = QStringLiteral("2026-12-10"),
                      .kasir = QStringLiteral("KS02"),
                      .closing = QStringLiteral("b"),
                      .items = {{.kode = QStringLiteral("A1"), .jumlah = 1, .harga = 100}}});
        // The only sale of the 11th, which gives the day list its second entry and the one row
        // seen after switching days.
        ringUp(db(), {.kode = QStringLiteral("KS01000005"),
                      .tanggal = QStringLiteral("2026-12-11"),
                      .items = {{.kode = QStringLiteral("A1"), .jumlah = 3, .harga = 100}}});
    }
    // Closing every visible window and then flushing deferred deletes destroys the screens before
    // the next test builds its own, and clearing the fixed clock leaves real time for any later
    // test.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock::clearFixed();
    }
    // Looks a child widget up by object name and passes it through bx::test::found together with
    // that name; callers dereference the result directly.
    template <typename W = QLineEdit>
    static W* child(QWidget* s, const char* name) {
        W* w = s->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    // A cell that has no item yet reads as an empty string, not a null dereference.
    static QString cell(QWidget* s, const char* grid, int row, int column) {
        const QTableWidgetItem* item = child<QTableWidget>(s, grid)->item(row, column);
        return item ? item->text() : QString();
    }
    // qobject_cast gives null if the opened screen is not a JRetail, which is why each test
    // asserts on the result first.
    JRetail* open() { return qobject_cast<JRetail*>(openScreen(QStringLiteral("JRetail"))); }
};

TEST_F(JRetailScreen, ADayFromOpeningToTheCard) {
    JRetail* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Transaksi Brantolex Cashier"));
    // One warning, for KS02 on the 10th.
    ASSERT_EQ(messages.messages().size(), 1u);
    // The warning names the cashier in its title and puts the day that is not closed into its
    // text, in dd/MM/yyyy form.
    EXPECT_EQ(elementAt(messages.messages(), 0).title, QStringLiteral("Kasir : KS02 belum tutup penjualan"));
    EXPECT_EQ(elementAt(messages.messages(), 0).text, QStringLiteral("10/12/2026"));
    EXPECT_EQ(elementAt(messages.messages(), 0).icon, MessageIcon::Warning);
    messages.clear();

    EXPECT_EQ(child(s, "Text3")->text(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(child<QLabel>(s, "Label10")->text(), QStringLiteral("08/12/2026"));
    auto* days = child<QComboBox>(s, "Combo1");
    // Two days, the 10th and the 11th; the first is selected, so the description line and the grid
    // both follow the 10th.
    ASSERT_EQ(days->count(), 2);
    EXPECT_EQ(days->itemText(0), QStringLiteral("10/12/2026"));
    EXPECT_EQ(child(s, "txtket")->text(), QStringLiteral("Penjualan 10/12/2026"));
    EXPECT_FALSE(child<QGroupBox>(s, "Frame2")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(s, "cmdsimpan")->isEnabled());  // the day has sales

    // KS01's three sales only: 25,000 + 0 + (2 x 1,000 + 500) = 27,500.
    auto* sales = child<QTableWidget>(s, "flexgrid");
    // Three rows: KS01's three sales of the 10th; KS02's sale on the same day is not listed.
    ASSERT_EQ(sales->rowCount(), 3);
    EXPECT_EQ(sales->horizontalHeaderItem(1)->text(), QStringLiteral("Kode Transaksi"));
    EXPECT_TRUE(sales->isColumnHidden(0));
    EXPECT_TRUE(sales->isColumnHidden(3));
    EXPECT_GE(sales->columnWidth(1), 100);  // 1,500 twips at least, as wide as a document number
    EXPECT_EQ(cell(s, "flexgrid", 0, 1), QStringLiteral("KS01000001"));
    EXPECT_EQ(cell(s, "flexgrid", 0, 5), QStringLiteral("25,000.00"));
    // The day total adds the three rows: 25,000 + 0 + 2,500 = 27,500.
    EXPECT_EQ(child(s, "Text2")->text(), QStringLiteral("27,500.00"));
    EXPECT_FALSE(child<QLabel>(s, "Label14")->isVisible());

    // Pointing at the long sale shows all 250 lines and their sum.
    sales->setCurrentCell(0, 1);
    auto* lines = child<QTableWidget>(s, "FlexGrid1");
    // All 250 lines are loaded, and the last row at index 249 carries the 100.00 price in column
    // 7.
    EXPECT_EQ(lines->rowCount(), 250);
    EXPECT_EQ(cell(s, "FlexGrid1", 249, 7), QStringLiteral("100.00"));
    EXPECT_EQ(child(s, "Text4")->text(), QStringLiteral("25,000.00"));
    // Down to the sale without lines.
    QTest::keyClick(sales, Qt::Key_Down);
    // The Down key moves to row 1, the sale without lines; the message starts and ends with a
    // space, and the lines grid is emptied.
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Tidak ada detail penjualan ... "));
    EXPECT_EQ(lines->rowCount(), 0);
    messages.clear();

    // "Update Kartu": every line of both days carded, the 10th checked,
    // once the clerk agreed (every item's stock moves at once).
    child<QPushButton>(s, "Command3")->click();
    // The first click only asks, with No as the default button; no answer has been queued, so the
    // card table stays empty and the button stays enabled.
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(messages.questionButtons()[0], AskButtons::YesNoDefaultNo);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2")).toInt(), 0) << "Tidak cards nothing";
    EXPECT_TRUE(child<QPushButton>(s, "Command3")->isEnabled());
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "Command3")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses Update Selesai !"));
    // 253 card rows: 250 from the long sale plus one line each from KS01000003, KS02000004 and
    // KS01000005; the lineless sale adds none.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2")).toInt(), 253);
    // After the update the button is disabled and Check1 is ticked for the checked day.
    EXPECT_FALSE(child<QPushButton>(s, "Command3")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(s, "Check1")->isChecked());
    EXPECT_EQ(child<QLabel>(s, "Label14")->text(), QStringLiteral("1."));
    EXPECT_EQ(child<QLabel>(s, "Label15")->text(), QStringLiteral("0.00"));
    // The sale without lines and the unbalanced one are shaded from column 1.
    const QColor shade(255, 192, 192);
    EXPECT_NE(sales->item(0, 1)->background().color(), shade);
    // Rows 1 and 2 are the lineless and the unbalanced sale; shading runs from column 1 through
    // column 10, while the hidden column 0 keeps its colour.
    for (int row : {1, 2}) {
        EXPECT_EQ(sales->item(row, 1)->background().color(), shade) << row;
        EXPECT_EQ(sales->item(row, 10)->background().color(), shade) << row;
        EXPECT_NE(sales->item(row, 0)->background().color(), shade) << row;
    }
    // Another day asks for the update again.
    days->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it by hand to make the screen reload the day.
    emit days->activated(1);
    EXPECT_TRUE(child<QPushButton>(s, "Command3")->isEnabled());
    EXPECT_EQ(child(s, "txtket")->text(), QStringLiteral("Penjualan 11/12/2026"));
    EXPECT_EQ(sales->rowCount(), 1);
    messages.clear();
    child<QPushButton>(s, "Command3")->click();
    // The 11th's line was already carded by the update on the 10th, so a second update only
    // reports that everything is done.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Semua data sudah di-Update!"));
}

// Backup opens an Optimasi2 window marked as called for backup, and the import screen stays open
// behind it.
TEST_F(JRetailScreen, BackupOpensTheCopyWindowWithItsSave) {
    JRetail* s = open();
    ASSERT_NE(s, nullptr);
    child<QPushButton>(s, "Command2")->click();
    // The copy window is taken from the open instances, not from a new openScreen, so the one that
    // Command2 opened is the one checked.
    auto* copy = qobject_cast<Optimasi2*>(openInstance(QStringLiteral("Optimasi2")));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->caller(), Optimasi2::Caller::Backup);
    EXPECT_TRUE(s->isVisible());
}

}  // namespace
