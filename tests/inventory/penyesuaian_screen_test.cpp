// The stock-taking screen driven by keys and clicks: listing a group in both
// locations, counting with Enter, moving without storing, the resets, the
// shading, the stock report and the closing.
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "inventory/stocktake_posting.h"
#include "inventory/ui/inventory_screens.h"
#include "inventory/ui/penyesuaian.h"
#include "inventory_fixture.h"
#include "ledger/ledger_fixture.h"
#include "masterdata/stock_card.h"
#include "platform/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "support/checked.h"
#include "support/open_windows.h"
#include "support/real_questions.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace bx;
using namespace bx::test;

namespace {

class PenyesuaianScreen : public DbTest {
protected:
    void SetUp() override {
        registerInventoryScreens(db());
        clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        addStockItem(db(),
                     {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Amplas"), .gudang = 10, .etalase = 4});
        addStockItem(db(), {.kode = QStringLiteral("A2"), .nama = QStringLiteral("Bor"), .gudang = 5, .etalase = 2});
        addStockItem(db(), {.kode = QStringLiteral("A3"), .nama = QStringLiteral("Cat"), .gudang = 3});
        addStockItem(db(), {.kode = QStringLiteral("B1"),
                            .nama = QStringLiteral("Paku"),
                            .grup = QStringLiteral("Persediaan O'Neil"),
                            .gudang = 7,
                            .ket1 = QStringLiteral("X")});
    }
    void TearDown() override {
        closeOpenWindows(messages);  // counts stored and not posted are asked about
        clock::clearFixed();
    }
    Penyesuaian* open() {
        auto* s = qobject_cast<Penyesuaian*>(openScreen(QStringLiteral("Penyesuaian")));
        if (s) grid(s)->resize(900, 400);
        return s;
    }
    template <typename W = QLineEdit>
    static W* child(QWidget* s, const char* name) {
        return s->findChild<W*>(QLatin1String(name));
    }
    static QTableWidget* grid(QWidget* s) { return child<QTableWidget>(s, "flexgrid"); }
    static QString cell(QWidget* s, int row, int column) {
        const QTableWidgetItem* item = grid(s)->item(row - 1, column);
        return item ? item->text() : QString();
    }
    static void type(QWidget* s, const QString& text, Qt::Key key) {
        QLineEdit* box = child(s, "Text1");
        box->selectAll();
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, key);
    }
    double v(const char* kode, const char* column) {
        return itemValue(db(), QString::fromLatin1(kode), QString::fromLatin1(column));
    }
};

TEST_F(PenyesuaianScreen, OpensOnTheFirstAccountInTheWarehouse) {
    Penyesuaian* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Stock Opname"));
    EXPECT_EQ(grid(s)->rowCount(), 3);
    EXPECT_EQ(cell(s, 1, 1), QStringLiteral("A1"));
    EXPECT_EQ(grid(s)->horizontalHeaderItem(7)->text(), QStringLiteral("Stock Gd"));
    EXPECT_FALSE(grid(s)->isColumnHidden(4));
    EXPECT_TRUE(grid(s)->isColumnHidden(5));
    EXPECT_FALSE(child<QComboBox>(s, "Combo2")->isEnabled());
    EXPECT_EQ(s->countRow(), 1);
}

TEST_F(PenyesuaianScreen, SaysSoWhenNoGroupExists) {
    db().run(QStringLiteral("UPDATE barang SET deskripsi_barang = NULL"));
    db().run(QStringLiteral("DELETE FROM barang"));
    open();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Belum ada data grup barang !"));
}

TEST_F(PenyesuaianScreen, CountingStoresOnEnterAndWhenTheRowIsLeft) {
    db().run(QStringLiteral("UPDATE barang SET manual = 9"));
    Penyesuaian* s = open();
    // 12 counted against 10: manual 12, beda 12 - 10 = 2, "Selisih" 2; the box moves down.
    type(s, QStringLiteral("12"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(v("A1", "manual"), 12);
    EXPECT_DOUBLE_EQ(v("A1", "beda"), 2);
    EXPECT_EQ(cell(s, 1, 8), QStringLiteral("2"));
    EXPECT_EQ(s->countRow(), 2);
    // 7 typed on Bor then Down: stored as on Enter (7 - 5 = 2), the grid
    // showing what the database holds.
    type(s, QStringLiteral("7"), Qt::Key_Down);
    EXPECT_EQ(cell(s, 2, 7), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(v("A2", "manual"), 7);
    EXPECT_DOUBLE_EQ(v("A2", "beda"), 2);
    EXPECT_EQ(s->countRow(), 3);
    // The last row: 0 against 3 stored (beda -3), the box stays there.
    type(s, QStringLiteral("0"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(v("A3", "beda"), -3);
    EXPECT_EQ(s->countRow(), 3);
    // Empty and "-" store nothing and keep the row: the box refuses "-" as
    // no number, naming its column as the count's store does; the service
    // refuses an empty count.
    for (const char* typed : {"", "-"}) {
        messages.clear();
        type(s, QString::fromLatin1(typed), Qt::Key_Return);
        EXPECT_EQ(messages.lastText(),
                  *typed ? QStringLiteral("Stock Gd: ") + numberRefusal(QString::fromLatin1(typed), NumberKind::Count)
                         : QStringLiteral(" Ada kesalahan proses silahkan ulangi"));
        EXPECT_DOUBLE_EQ(v("A3", "manual"), 0);
        EXPECT_EQ(s->countRow(), 3);
    }
    // A refused count keeps the row: Up does not leave it. Put back as it
    // was stored, Up goes back without storing again; a letter is refused.
    QTest::keyClick(child(s, "Text1"), Qt::Key_Up);
    EXPECT_EQ(s->countRow(), 3);
    type(s, QStringLiteral("0"), Qt::Key_Up);
    EXPECT_EQ(s->countRow(), 2);
    EXPECT_DOUBLE_EQ(v("A3", "manual"), 0);
    messages.clear();
    QTest::keyClicks(child(s, "Text1"), QStringLiteral("a"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Stock Gd: Harus angka!"));
}

// With the count box hidden by a scroll the grid itself takes the keys: the
// arrows choose a row, Enter opens it with the count box on it.
TEST_F(PenyesuaianScreen, EnterOnTheGridOpensItsCurrentRow) {
    Penyesuaian* s = open();
    ASSERT_NE(s, nullptr);
    QLineEdit* box = child(s, "Text1");
    box->hide();
    QTableWidget* g = grid(s);
    g->setFocus();
    g->setCurrentCell(0, 1);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->currentRow(), 2);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(s->countRow(), 3);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry().top(), g->rowViewportPosition(2));
}

// "Tanggal Hitung" by keys: Alt+H puts the keys in it (today, 14/12/2026);
// a day after today is refused naming the box and the box keeps its day; a
// day typed there is stored with every count typed after it; a count whose
// day is refused by its save (the item moved after it) puts the keys back
// in the date box and stores nothing.
TEST_F(PenyesuaianScreen, TheCountDayIsTypedByKeysAndStoredWithEachCount) {
    Penyesuaian* s = open();
    QWidget* window = s->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* day = child<QDateEdit>(s, "DTPicker1");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->date(), QDate(2026, 12, 14));
    const auto typeDay = [&](const char* digits, bool byAccessKey, bool tab) {
        if (byAccessKey) QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), day);
        QTest::keyClicks(day, QString::fromLatin1(digits));
        if (tab) QTest::keyClick(day, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // A day after today is refused once it is whole, the keys in the box.
    messages.clear();
    typeDay("15122026", true, false);
    EXPECT_TRUE(
        messages.lastText().startsWith(QStringLiteral("Tanggal Hitung 15/12/2026 sesudah hari ini (14/12/2026) !")))
        << messages.lastText().toStdString();
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(day->date(), QDate(2026, 12, 14));
    EXPECT_EQ(QApplication::focusWidget(), day);

    // The keys are left in the box: the day is typed again at once.
    messages.clear();
    typeDay("10122026", false, true);
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    EXPECT_EQ(day->date(), QDate(2026, 12, 10));
    QTest::mouseClick(grid(s)->viewport(), Qt::LeftButton, {},
                      grid(s)->visualRect(grid(s)->model()->index(0, 2)).center());
    ASSERT_EQ(QApplication::focusWidget(), child(s, "Text1"));
    type(s, QStringLiteral("7"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(v("A1", "manual"), 7);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tgl_hitung FROM barang WHERE kode = 'A1'")).toString(),
              QStringLiteral("2026-12-10"));

    // Bor sold on 12/12 (warehouse 5, then 4): its count of 10/12 is compared
    // with the 5 it held at the end of that day.
    StockMovement sale;
    sale.kode = QStringLiteral("A2");
    sale.tanggal = QDate(2026, 12, 12);
    sale.noRef = QStringLiteral("ST1226A10001");
    sale.quantity = 1;
    moveStock(db(), sale, StockPlace::Warehouse);
    messages.clear();
    type(s, QStringLiteral("3"), Qt::Key_Return);
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    EXPECT_DOUBLE_EQ(v("A2", "manual"), 3);
    EXPECT_DOUBLE_EQ(v("A2", "beda"), -2);
    EXPECT_EQ(s->countRow(), 3);

    // Cat received at a cost of its own on 11/12, with no card row keeping
    // its cost before: its count of 10/12 cannot be valued at that day's
    // cost and is refused, the keys go to the day.
    StockMovement purchase;
    purchase.kode = QStringLiteral("A3");
    purchase.tanggal = QDate(2026, 12, 11);
    purchase.noRef = QStringLiteral("PT1226A10001");
    purchase.quantity = 1;
    purchase.price = 900;
    purchase.direction = StockDirection::In;
    moveStock(db(), purchase, StockPlace::Warehouse);
    messages.clear();
    type(s, QStringLiteral("2"), Qt::Key_Return);
    EXPECT_TRUE(messages.lastText().startsWith(
        QStringLiteral("Harga pokok barang A3 pada 10/12/2026 tidak tercatat di kartu stock: sudah berubah pada "
                       "11/12/2026 (PT1226A10001)")))
        << messages.lastText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), day);
    EXPECT_DOUBLE_EQ(v("A3", "manual"), 0);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT tgl_hitung FROM barang WHERE kode = 'A3'")).isNull());
    EXPECT_EQ(s->countRow(), 3);
}

TEST_F(PenyesuaianScreen, TheShopWindowShowsItsColumns) {
    Penyesuaian* s = open();
    grid(s)->setColumnWidth(4, 120);  // the user widens "Gudang": "Etalase" takes its width
    child<QRadioButton>(s, "Option4")->click();
    EXPECT_EQ(grid(s)->columnWidth(5), 120);
    EXPECT_EQ(child<QLabel>(s, "Label22")->text(), QStringLiteral("Reset Jumlah Hitungan Stock di Etalase"));
    EXPECT_TRUE(grid(s)->isColumnHidden(4));
    EXPECT_FALSE(grid(s)->isColumnHidden(5));
    EXPECT_FALSE(grid(s)->isColumnHidden(10));
    EXPECT_TRUE(grid(s)->isColumnHidden(7));
    type(s, QStringLiteral("6"), Qt::Key_Return);  // 6 - 4
    EXPECT_DOUBLE_EQ(v("A1", "manual_e"), 6);
    EXPECT_DOUBLE_EQ(v("A1", "beda_e"), 2);
    EXPECT_EQ(cell(s, 1, 11), QStringLiteral("2"));
}

TEST_F(PenyesuaianScreen, AnAccountWithAnApostropheListsItsItems) {
    Penyesuaian* s = open();
    auto* combo = child<QComboBox>(s, "Combo1");
    const int i = combo->findText(QStringLiteral("Persediaan O'Neil"));
    ASSERT_GE(i, 0);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    ASSERT_EQ(grid(s)->rowCount(), 1);
    EXPECT_EQ(cell(s, 1, 1), QStringLiteral("B1"));
}

TEST_F(PenyesuaianScreen, ResetJumlahLeavesNoDifferenceAndNoChangesNothing) {
    Penyesuaian* s = open();
    type(s, QStringLiteral("12"), Qt::Key_Return);
    child<QPushButton>(s, "Command4")->click();
    messages.answerNext(Answer::No);
    child<QPushButton>(s, "samajumlah")->click();
    EXPECT_DOUBLE_EQ(v("A1", "beda"), 2);
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "samajumlah")->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM barang WHERE deskripsi_barang = 'Persediaan Alat' "
                                         "AND beda = 0 AND manual = jumlah_akhir"))
                  .toInt(),
              3);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("  Jumlah Manual pada Grup ini sudah disamakan dengan jumlah yang ada di komputer! "));
    EXPECT_FALSE(child<QWidget>(s, "Frame8")->isVisible());
    EXPECT_EQ(cell(s, 1, 8), QStringLiteral("0"));
}

TEST_F(PenyesuaianScreen, ShadesTheEvenRowsBeforeTheLastUpTo498) {
    const QColor shade = QToolTip::palette().color(QPalette::ToolTipBase);
    const auto shaded = [&](QWidget* s, int row) { return grid(s)->item(row - 1, 1)->background().color() == shade; };
    Penyesuaian* s = open();  // 3 items: row 2 only
    EXPECT_FALSE(shaded(s, 1));
    EXPECT_TRUE(shaded(s, 2));
    EXPECT_FALSE(shaded(s, 3));
    s->close();
    for (int i = 0; i < 597; ++i)
        addStockItem(db(), {.kode = QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0')),
                            .nama = QStringLiteral("Zz %1").arg(i, 4, 10, QLatin1Char('0'))});
    Penyesuaian* big = open();  // 600 items: even rows 2 to 498
    ASSERT_EQ(grid(big)->rowCount(), 600);
    EXPECT_TRUE(shaded(big, 2));
    EXPECT_TRUE(shaded(big, 498));
    EXPECT_FALSE(shaded(big, 499));
    EXPECT_FALSE(shaded(big, 500));
    EXPECT_FALSE(shaded(big, 502));
}

TEST_F(PenyesuaianScreen, CetakShowsTheReportAndTutupStockClosesThePeriod) {
    db().run(QStringLiteral("UPDATE barang SET masuk = 20, keluar = 9, jumlah_beli = 15"));
    Penyesuaian* s = open();
    child<QPushButton>(s, "Command11")->click();
    EXPECT_NE(report::ReportPreview::find(QStringLiteral("stockopname")), nullptr);
    messages.answerNext(Answer::No);
    child<QPushButton>(s, "cetak2")->click();
    EXPECT_DOUBLE_EQ(v("A1", "masuk"), 20);
    EXPECT_TRUE(s->isVisible());
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "cetak2")->click();
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_awal"), 14);  // 10 + 4
    EXPECT_DOUBLE_EQ(v("A1", "masuk"), 0);
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Tutup Stock Selesai "));
    EXPECT_EQ(settingText(db(), QStringLiteral("op")), QStringLiteral("14/12/26"));
    EXPECT_FALSE(s->isVisible());
}

// The accounts panel stands over the count grid: Tab from its "OK" (and on
// round the whole screen) never lands in the count box under it, where a
// typed key would change a count nobody sees; after "OK" the grid takes the
// keys again.
TEST_F(PenyesuaianScreen, TabNeverReachesTheCountsUnderTheAccountsPanel) {
    Penyesuaian* s = open();
    QWidget* window = s->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    type(s, QStringLiteral("8"), Qt::Key_Return);  // Amplas: 8 of 10
    child<QPushButton>(s, "Command5")->click();    // "Rekap selisih"
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    child<QPushButton>(s, "Command6")->click();  // "Perkiraan"
    auto* ok = child<QPushButton>(s, "cmdsimpan");
    ASSERT_TRUE(ok->isVisible());
    ok->setFocus();
    QTableWidget* counts = grid(s);
    for (int i = 0; i < 40; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        EXPECT_FALSE(counts->isAncestorOf(at) || at == counts)
            << "Tab " << i << " reached " << at->objectName().toStdString();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_DOUBLE_EQ(v("A1", "manual"), 8);

    child<QLineEdit>(s, "t1")->setText(QStringLiteral("04.1101"));
    child<QLineEdit>(s, "t3")->setText(QStringLiteral("06.1101"));
    ok->click();
    EXPECT_FALSE(ok->isVisible());
    EXPECT_TRUE(counts->isEnabled());
    EXPECT_TRUE(child(s, "Text1")->isEnabled());
}

// A count typed and left by Tab (or Shift+Tab) is stored as on Enter: the
// grid, the database and the posting all hold the same count. 7 counted of
// Bor's 10 at 1,500: a shortage of 3, 4,500 booked as a loss.
class PenyesuaianPosting : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        registerInventoryScreens(db());
        addAccount(db(), QStringLiteral("1-Per"), QStringLiteral("Persediaan Alat"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        addStockItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Bor"), .gudang = 10});
        addStockItem(db(), {.kode = QStringLiteral("A2"), .nama = QStringLiteral("Cat"), .gudang = 5});
        db().run(QStringLiteral("UPDATE barang SET hpp = 1500 WHERE kode = 'A1'"));
    }
    void TearDown() override {
        closeOpenWindows(messages);
        LedgerTest::TearDown();
    }
    double v(const char* kode, const char* column) {
        return itemValue(db(), QString::fromLatin1(kode), QString::fromLatin1(column));
    }
};

TEST_F(PenyesuaianPosting, ACountLeftByTabIsStoredAndPosted) {
    auto* s = qobject_cast<Penyesuaian*>(openScreen(QStringLiteral("Penyesuaian")));
    ASSERT_NE(s, nullptr);
    auto* grid = s->findChild<QTableWidget*>(QStringLiteral("flexgrid"));
    grid->resize(900, 400);
    QWidget* window = s->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit* box = s->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(box->isVisible());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), box);
    EXPECT_DOUBLE_EQ(v("A1", "manual"), 7);
    EXPECT_DOUBLE_EQ(v("A1", "beda"), -3);
    EXPECT_EQ(grid->item(0, 7)->text(), QStringLiteral("7"));
    EXPECT_EQ(grid->item(0, 8)->text(), QStringLiteral("-3"));

    // Shift+Tab from a count read two ways: refused there, nothing stored.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("0,500"));
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("\"0,500\"")));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_DOUBLE_EQ(v("A1", "manual"), 7);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Tab);

    const CountGroup alat{0, QStringLiteral("Persediaan Alat")};
    const StockRecap recap =
        recapStockTaking(db(), alat, CountPlace::Gudang, QStringLiteral("A1"), QStringLiteral("r"));
    ASSERT_EQ(recap.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(recap.rows[0].selisih, -3);
    EXPECT_DOUBLE_EQ(recap.rows[0].kredit, 4500);  // 3 x 1,500
    const PostedStockTaking posted =
        postStockTaking(db(), recap, {kPenjualan, QStringLiteral("Akun"), {}}, {kListrik, QStringLiteral("Akun"), {}});
    EXPECT_EQ(journalLines(db(), posted.nomor),
              (QStringList{kListrik + QStringLiteral(" 4500/0"), QStringLiteral("1-Per 0/4500")}));
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 7);
    expectRunningTotalsMatchLines(db(), kLaba);
}

}  // namespace

namespace {

// "Proses" after a sale of 3 saved on another workstation, dated the day
// after the count: the program's real question says that the stock moved and
// waits on "Tidak", so Enter on "Proses" and Enter on the question post
// nothing; "Ya" then posts the shortage found at the count (7 of 10, 3 x
// 1,500 = 4,500) on the count's day, and the warehouse ends at 10 - 3 - 3 = 4.
TEST_F(PenyesuaianPosting, ProsesAsksWithTidakAndSaysWhatMovedSinceTheCount) {
    auto* s = qobject_cast<Penyesuaian*>(openScreen(QStringLiteral("Penyesuaian")));
    ASSERT_NE(s, nullptr);
    bx::test::childOf<QTableWidget>(s, QStringLiteral("flexgrid"))->resize(900, 400);
    QWidget* window = s->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit* box = s->findChild<QLineEdit*>(QStringLiteral("Text1"));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_DOUBLE_EQ(v("A1", "beda"), -3);
    bx::test::childOf<QPushButton>(s, QStringLiteral("Command5"))->click();  // "Rekap selisih"
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    bx::test::childOf<QPushButton>(s, QStringLiteral("Command6"))->click();  // "Perkiraan"
    bx::test::childOf<QLineEdit>(s, QStringLiteral("t1"))->setText(kPenjualan);
    bx::test::childOf<QLineEdit>(s, QStringLiteral("t3"))->setText(kListrik);
    bx::test::childOf<QPushButton>(s, QStringLiteral("cmdsimpan"))->click();  // "OK": the keys on "Proses"
    auto* proses = s->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_EQ(QApplication::focusWidget(), proses);

    {
        auto other = m_db.openSecond();
        StockMovement sale;
        sale.kode = QStringLiteral("A1");
        sale.tanggal = QDate(2024, 3, 16);
        sale.noRef = QStringLiteral("ST0324A10001");
        sale.party = QStringLiteral("Toko Makmur");
        sale.quantity = 3;
        sale.price = 2000;
        moveStock(*other, sale, StockPlace::Warehouse);
    }

    const QStringList asked =
        bx::test::answerRealQuestions([&] { QTest::keyClick(proses, Qt::Key_Return); }, bx::test::RealAnswer::Enter);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Stock barang A1 sudah berubah sejak dihitung.")));
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Ada 1 dokumen bertanggal sesudah tanggal hitung.")));
    // The day each difference is booked on, and what it books (3 x 1,500).
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Dibukukan per tanggal hitung:\r\n15/03/2024 : A1 (kurang 4,500.00)")))
        << asked[0].toStdString();
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_DOUBLE_EQ(v("A1", "beda"), -3);
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 7);

    const clock::FixedClock later(QDate(2024, 3, 18));
    messages.answerNext(Answer::Yes);
    QTest::keyClick(proses, Qt::Key_Return);
    ASSERT_EQ(lastOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses Selesai !"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM hjurnal")).toString(), QStringLiteral("2024-03-15"));
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 4);
    EXPECT_DOUBLE_EQ(v("A1", "beda"), 0);
    expectRunningTotalsMatchLines(db(), kLaba);
}

}  // namespace
