// The per-item re-stock by keyboard and clicks: the search, the count box,
// "Re Stock" into the chooser, its "Pilih" into the posting screen with the
// side and place locked, the posting, the note, and back; a re-stock chooser
// and a stock-taking chooser open at once.
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "inventory/ui/inventory_screens.h"
#include "inventory/ui/penyesuaian.h"
#include "inventory/ui/penyesuaian2.h"
#include "inventory/ui/penyesuaianb.h"
#include "inventory/ui/ppenyesuaian.h"
#include "inventory_fixture.h"
#include "ledger/ledger_fixture.h"
#include "platform/clock.h"
#include "platform/ui/report_preview.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// Each test starts from this fixture: a fixed clock, clerk A1 "Andi" logged in, a small chart plus
// an inventory account, two items whose names both hold "Bor", and the re-stock screen
// Penyesuaian2 open in `s`. TearDown closes what was left open, then clears the clock and the
// login.
class RestockScreen : public DbTest {
protected:
    void SetUp() override {
        registerInventoryScreens(db());
        // A fixed moment keeps every run's dates the same, so the generated numbers checked below
        // do not change from day to day.
        clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        resetLoginState();
        loginState().userId = QStringLiteral("A1");
        // The user name is set as well as the id because the posting writes it into namaP, checked
        // as "Re-Stock (-) by: Andi".
        loginState().userName = QStringLiteral("Andi");
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        addSmallChart(db());
        addAccount(db(), QStringLiteral("1-Per"), QStringLiteral("Persediaan Alat"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        // Bor: 10 in the warehouse and 4 in the shop window at 1,500.
        addStockItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Bor"), .gudang = 10, .etalase = 4});
        // "Bor Kecil" also matches a search for "bor", so the search lists more than one row; the
        // tests expect A1 in the first row.
        addStockItem(db(), {.kode = QStringLiteral("A2"), .nama = QStringLiteral("Bor Kecil"), .gudang = 5});
        // Only A1 gets a cost of 1,500, which gives the 1,500.00 unit price and the 4,500.00 line
        // in the posting grid.
        db().run(QStringLiteral("UPDATE barang SET hpp = 1500 WHERE kode = 'A1'"));
        s = qobject_cast<Penyesuaian2*>(openScreen(QStringLiteral("Penyesuaian2")));
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
        // null `s`.
        ASSERT_NE(s, nullptr);
    }
    void TearDown() override {
        closeOpenWindows(messages);
        clock::clearFixed();
        resetLoginState();
    }
    template <class T = QWidget>
    static T* child(QWidget* w, const char* name) {
        // A plain findChild by object name and type, which returns nullptr when nothing matches.
        return w->findChild<T*>(QLatin1String(name));
    }
    QString cell(int row, int column) const {
        // Rows are counted from one here: row 1 reads table row 0. A missing item reads as an
        // empty string, so an emptied grid can be checked without a null dereference.
        const QTableWidgetItem* item = child<QTableWidget>(s, "flexgrid")->item(row - 1, column);
        return item ? item->text() : QString();
    }
    // Finds `text` by name and types `count` into the first row's count box.
    void findAndCount(const char* text, const char* count) {
        // Option2 is clicked first so the search goes by name before the text is typed.
        child<QRadioButton>(s, "Option2")->click();
        QLineEdit* search = child<QLineEdit>(s, "Text2");
        QTest::keyClicks(search, QString::fromLatin1(text));
        QTest::keyClick(search, Qt::Key_Return);
        QLineEdit* box = child<QLineEdit>(s, "Text1");
        // Selecting everything makes the typed count replace the box's old value instead of adding
        // to it.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(count));
        // Return stores the count in the row, and focus then moves on to Command1.
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Null until SetUp opens the screen.
    Penyesuaian2* s = nullptr;
};

// A person finds Bor by name, counts 7 in the warehouse, presses "Re Stock",
// takes the first expense account, posts, prints and goes back.
TEST_F(RestockScreen, FindCountChooseAndPost) {
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Penyesuaian"));
    // Command4 starts disabled before anything has been found or counted.
    EXPECT_FALSE(child(s, "Command4")->isEnabled());
    findAndCount("bor", "7");
    EXPECT_EQ(cell(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("10"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("7"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("-3"));  // 7 - 10
    EXPECT_TRUE(child<QTableWidget>(s, "flexgrid")->isColumnHidden(7));
    // With focus on Command1, a second Enter would go straight on to the re-stock.
    EXPECT_EQ(s->focusWidget(), child(s, "Command1"));

    // Command1 opens exactly one chooser and hides the search screen behind it.
    child<QPushButton>(s, "Command1")->click();
    ASSERT_EQ(openWindows<Ppenyesuaian>().size(), 1u);
    Ppenyesuaian* chooser = bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian");
    EXPECT_FALSE(child(chooser, "Label1")->isHidden());  // the loss side
    EXPECT_TRUE(child(chooser, "Label2")->isHidden());
    EXPECT_FALSE(child(chooser, "cmdpilih")->isHidden());
    EXPECT_TRUE(child(chooser, "cmdpilih3")->isHidden());
    EXPECT_EQ(child<QLineEdit>(chooser, "Text3")->text(), QStringLiteral("14"));
    // Check1 is checked for a warehouse count; the shop-window test expects it unchecked.
    EXPECT_TRUE(child<QCheckBox>(chooser, "Check1")->isChecked());
    EXPECT_FALSE(s->isVisible());  // the search screen waits hidden

    QTest::keyClick(chooser->list(), Qt::Key_Home);  // HPP 05.1101 heads the loss side
    // The re-stock answers through cmdpilih; the stock taking's choosers use cmdpilih2 and
    // cmdpilih3 instead.
    child<QPushButton>(chooser, "cmdpilih")->click();
    // postingScreen() stays null until a chooser's pick has been handed back.
    PenyesuaianB* b = s->postingScreen();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Penyesuaian Barang"));
    EXPECT_TRUE(child<QRadioButton>(b, "rugi")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(b, "Check1")->isChecked());
    // The side and the place are the count's: locked.
    for (const char* locked : {"untung", "rugi", "Check1"}) EXPECT_FALSE(child(b, locked)->isEnabled()) << locked;
    EXPECT_TRUE(child(b, "DTPicker1")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(b, "txtkode")->text(), QStringLiteral("05.1101"));
    EXPECT_EQ(child<QLineEdit>(b, "txtket")->text(), QStringLiteral("Re-Stock: A1"));
    // The GL number shown here is the one later stored as no_ref in keluar_masuk2.
    EXPECT_EQ(child<QLineEdit>(b, "txtnomor")->text(), QStringLiteral("GL1226A10001"));
    EXPECT_EQ(child<QLineEdit>(b, "txtnomorrs")->text(), QStringLiteral("RS1226A10001"));
    const QTableWidget* grid = child<QTableWidget>(b, "flexgrid");
    // This grid is indexed from zero directly, unlike cell(). The quantity 3 is the shortfall 10 -
    // 7, shown as a positive number because the side is already "rugi".
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("3"));
    EXPECT_EQ(grid->item(1, 4)->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(grid->item(1, 5)->text(), QStringLiteral("4,500.00"));  // 3 x 1,500
    // Printing stays off until the posting is saved.
    EXPECT_FALSE(child(b, "CmdCetak")->isEnabled());

    // After saving, cmdsimpan turns off, so the same re-stock cannot be posted twice, and CmdCetak
    // turns on.
    child<QPushButton>(b, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" data sudah di Re-Stock ... "));
    EXPECT_FALSE(child(b, "cmdsimpan")->isEnabled());
    EXPECT_TRUE(child(b, "CmdCetak")->isEnabled());
    // The stock now equals the counted 7.
    EXPECT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("jumlah_akhir")), 7);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_ref FROM keluar_masuk2")).toString(),
              QStringLiteral("GL1226A10001"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT namaP FROM keluar_masuk2")).toString(),
              QStringLiteral("Re-Stock (-) by: Andi"));

    child<QPushButton>(b, "CmdCetak")->click();
    EXPECT_NE(report::ReportPreview::find(QStringLiteral("CtkReStock")), nullptr);

    child<QPushButton>(b, "Command2")->click();
    // Pending events are run so the return to the search screen has taken effect before it is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(s->isVisible());
    // Back on the search screen, the grid has been emptied.
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_TRUE(openWindows<PenyesuaianB>().empty());
}

// The count typed went into the posting: back from it, the emptied screen
// holds nothing typed, and closing it by Escape asks nothing.
TEST_F(RestockScreen, BackFromAPostingTheEmptiedScreenClosesWithoutAsking) {
    QApplication::processEvents();  // opened and settled, as the clerk finds it
    findAndCount("bor", "7");
    child<QPushButton>(s, "Command1")->click();
    ASSERT_EQ(openWindows<Ppenyesuaian>().size(), 1u);
    QTest::keyClick(bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian")->list(),
                    Qt::Key_Home);
    child<QPushButton>(bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian"), "cmdpilih")
        ->click();
    PenyesuaianB* b = s->postingScreen();
    ASSERT_NE(b, nullptr);
    child<QPushButton>(b, "cmdsimpan")->click();
    ASSERT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("jumlah_akhir")), 7);
    child<QPushButton>(b, "Command2")->click();
    QApplication::processEvents();
    ASSERT_TRUE(s->isVisible());
    // The questions are counted before Escape, so any question Escape raises would show as a
    // higher count.
    const size_t asked = messages.questions().size();
    // The QPointer turns null if closing deletes the screen, so the check below accepts either a
    // deleted screen or a hidden one.
    const QPointer<Penyesuaian2> screen(s);
    QTest::keyClick(s, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(messages.questions().size(), asked);
    EXPECT_TRUE(!screen || !screen->isVisible());
}

TEST_F(RestockScreen, MessagesOfTheSearchAndTheCount) {
    findAndCount("bor", "10");  // Bor again: no difference
    child<QPushButton>(s, "Command1")->click();
    // When the count matches the stock, this message appears and no chooser opens.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Hasil penghitungan komputer sudah sama dengan\n"
                                                  "         hasil penghitungan manual!!"));
    EXPECT_TRUE(openWindows<Ppenyesuaian>().empty());

    QLineEdit* box = child<QLineEdit>(s, "Text1");
    // A letter in the count box is refused with a message titled "pesan".
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("pesan"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jml di Rak: Harus angka!"));

    // "Etalase" empties the grid.
    child<QRadioButton>(s, "Option4")->click();
    EXPECT_TRUE(cell(1, 1).isEmpty());
    // Command1 on an empty grid reports a failure instead of opening a chooser.
    child<QPushButton>(s, "Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses tidak berhasil"));

    QLineEdit* search = child<QLineEdit>(s, "Text2");
    // The search box still holds "bor", so it is cleared before the new text is typed.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("zzz"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data Tidak Ditemukan!"));
    // Text that found nothing is left selected, so the next typing replaces it.
    EXPECT_EQ(search->selectedText(), QStringLiteral("zzz"));
}

// A surplus in the shop window: counted 6 of 4, posted as a gain there.
TEST_F(RestockScreen, ASurplusInTheShopWindow) {
    child<QRadioButton>(s, "Option4")->click();
    findAndCount("bor", "6");
    EXPECT_EQ(cell(1, 4), QStringLiteral("4"));
    // A difference of 2 is the count 6 less the 4 in the shop window; a positive difference puts
    // it on the gain side.
    EXPECT_EQ(cell(1, 6), QStringLiteral("2"));
    child<QPushButton>(s, "Command1")->click();
    Ppenyesuaian* chooser = bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian");
    EXPECT_FALSE(child(chooser, "Label2")->isHidden());  // the gain side
    // Unchecked means the count was made in the shop window, not the warehouse.
    EXPECT_FALSE(child<QCheckBox>(chooser, "Check1")->isChecked());
    QTest::keyClick(chooser->list(), Qt::Key_Home);
    child<QPushButton>(chooser, "cmdpilih")->click();
    PenyesuaianB* b = s->postingScreen();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(child<QRadioButton>(b, "untung")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(b, "Check1")->isChecked());
    child<QPushButton>(b, "cmdsimpan")->click();
    EXPECT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("jumlah_etalase")), 6);
    // Only the shop-window quantity changes; the warehouse figure jumlah_akhir stays at 10.
    EXPECT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("jumlah_akhir")), 10);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT lokasi FROM hstock")).toString(), QStringLiteral("Etalase"));
    // The stock history records the place as "Etalase" and the side as "Laba".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT posisi FROM hstock")).toString(), QStringLiteral("Laba"));
}

// The stock taking asks for its gain account while a re-stock chooser is
// open: each "Pilih" answers its own caller.
TEST_F(RestockScreen, TwoChoosersAnswerTheirOwnCallers) {
    // The stock-taking screen opens alongside the fixture's re-stock screen, so two callers can
    // wait on choosers at once.
    auto* taking = qobject_cast<Penyesuaian*>(openScreen(QStringLiteral("Penyesuaian")));
    ASSERT_NE(taking, nullptr);
    findAndCount("bor", "7");
    child<QPushButton>(s, "Command1")->click();
    ASSERT_EQ(openWindows<Ppenyesuaian>().size(), 1u);
    Ppenyesuaian* forRestock = bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian");
    // Command8 on the stock taking asks for its gain account, which opens a second chooser.
    bx::test::childOf<QAbstractButton>(taking, QStringLiteral("Command8"))->click();
    const std::vector<Ppenyesuaian*> open = openWindows<Ppenyesuaian>();
    ASSERT_EQ(open.size(), 2u);
    // The windows come in no set order: the stock taking's is the other one.
    Ppenyesuaian* forTaking = open[0] == forRestock ? open[1] : open[0];
    ASSERT_NE(forRestock, forTaking);
    QTest::keyClick(forTaking->list(), Qt::Key_Home);
    // cmdpilih2 answers the gain side, so 04.1101 goes to the stock taking's t1.
    child<QPushButton>(forTaking, "cmdpilih2")->click();
    EXPECT_EQ(child<QLineEdit>(taking, "t1")->text(), QStringLiteral("04.1101"));
    // The stock taking's pick must not reach the re-stock, which still has no posting screen.
    EXPECT_EQ(s->postingScreen(), nullptr);
    QTest::keyClick(forRestock->list(), Qt::Key_Home);
    child<QPushButton>(forRestock, "cmdpilih")->click();
    ASSERT_NE(s->postingScreen(), nullptr);
    EXPECT_EQ(child<QLineEdit>(s->postingScreen(), "txtkode")->text(), QStringLiteral("05.1101"));
    // The re-stock's pick leaves the stock taking's expense account untouched.
    EXPECT_TRUE(child<QLineEdit>(taking, "t3")->text().isEmpty());
}

}  // namespace
