// "Import Jurnal" on the cashier import screen: the order of work (the stock
// card first), the question for unbalanced sales, a failure that leaves the
// screen as it was, and a finished import that empties the day.
#include "cashier_import_fixture.h"
#include "core/login_state.h"
#include "imports/ui/jretail.h"
#include "platform/clock.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace bx::test {
namespace {

class CashierImportScreen : public CashierImportTest {
protected:
    void SetUp() override {
        CashierImportTest::SetUp();
        loginState().userId = QStringLiteral("A1");
    }
    void TearDown() override {
        loginState().userId.clear();
        closeOpenWindows(messages);
        CashierImportTest::TearDown();
    }
    template <typename T = QLineEdit>
    static T* child(QWidget* s, const char* name) {
        T* w = s->findChild<T*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    JRetail* open() {
        auto* s = new JRetail(db());
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
        return s;
    }
};

TEST_F(CashierImportScreen, ImportsTheDayAfterTheStockCardAndAsksForUnbalancedSales) {
    clock::FixedClock today(QDate(2026, 12, 14));
    cashSale("K1", "A", 100, 40);
    cashSale("K2", "C", 200);
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status2 = 't' WHERE KD_TRANSAKSI = 'K2'"));
    auto* s = open();
    auto* import = child<QPushButton>(s, "cmdsimpan");
    ASSERT_TRUE(import->isEnabled());
    // The stock card comes first.
    import->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pastikan Anda sudah melakukan update kartu terlebih dahulu!"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 0);
    child<QPushButton>(s, "Command3")->click();  // "Update Kartu": nothing waits, the balance check runs
    // The balance check marks K2 balanced again; mark it unbalanced as the till left it.
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status2 = 't' WHERE KD_TRANSAKSI = 'K2'"));
    // An empty remark is refused where it is typed.
    child(s, "txtket")->clear();
    import->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Keterangan harus diisi!"));
    // Enter in the remark imports; Yes takes the balanced sale only.
    child(s, "txtket")->setText(QStringLiteral("Penjualan kasir"));
    messages.clear();
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);  // the day's sales imported at once: asked, "Tidak" by default
    QTest::keyClick(child(s, "txtket"), Qt::Key_Return);
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("PESAN"));
    EXPECT_EQ(elementAt(messages.questions(), 1).text,
              QStringLiteral("1 transaksi kasir tanggal 10/12/2026 akan diimport ke jurnal tanggal 14/12/2026 dan "
                             "dipindah ke history kasir.\r\nLanjutkan import ?"));
    EXPECT_EQ(messages.questionButtons()[1], AskButtons::YesNoDefaultNo);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses import selesai !")) << messages.lastText().toStdString();
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 1);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(child<QLabel>(s, "Label10")->text(), QStringLiteral("10/12/2026"));
    // The day still offers K2, for a later import with No.
    EXPECT_EQ(child<QTableWidget>(s, "flexgrid")->rowCount(), 1);
    child<QPushButton>(s, "Command3")->click();
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status2 = 't' WHERE KD_TRANSAKSI = 'K2'"));
    messages.answerNext(Answer::No);
    messages.answerNext(Answer::Yes);
    import->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses import selesai !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 2);
    EXPECT_EQ(child<QComboBox>(s, "Combo1")->count(), 0);
    EXPECT_FALSE(import->isEnabled());
}

TEST_F(CashierImportScreen, AFailureIsShownAndTheDayStays) {
    clock::FixedClock today(QDate(2026, 12, 14));
    cashSale("K1", "GONE", 100);
    auto* s = open();
    messages.answerNext(Answer::Yes);  // the waiting lines carded
    child<QPushButton>(s, "Command3")->click();
    messages.clear();
    child<QPushButton>(s, "cmdsimpan")->click();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("GONE")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 0);
    EXPECT_EQ(child<QTableWidget>(s, "flexgrid")->rowCount(), 1);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(child<QPushButton>(s, "cmdsimpan")->isEnabled());
}

// By keyboard alone: a line the till adds after "Update Kartu" makes the
// import refuse, naming it; "Update Kartu" is offered again and the keys of
// the screen still work, so Alt+U then Alt+I finish the day.
TEST_F(CashierImportScreen, AfterARefusedImportTheScreenKeepsTheFocusAndOffersUpdateKartuAgain) {
    clock::FixedClock today(QDate(2026, 12, 14));
    cashSale("K1", "A", 100);
    auto* s = open();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    auto* grid = child<QTableWidget>(s, "flexgrid");
    grid->setFocus();
    auto* update = child<QPushButton>(s, "Command3");
    // A button's mnemonic clicks after its animation: the test waits for what it does.
    const auto press = [](Qt::Key key, const std::function<bool()>& done) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor(done, 5000));
    };
    messages.answerNext(Answer::Yes);
    press(Qt::Key_U, [&] { return !update->isEnabled(); });
    // The till writes one more line of K1 (a return of 1 B), not yet carded.
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET total = 75, pembayaran = 75, Dibayar = 75"));
    db().run(
        QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, "
                       "harga_barang, ppn, hpp, sisa, status) VALUES ('K1', 'B', 'Barang B', -1, 'PCS', 25, 0, "
                       "-15, 4, 'b')"));
    messages.clear();
    press(Qt::Key_I, [&] { return messages.lastText().contains(QStringLiteral("K1 - B (Barang B)")); });
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 0);
    EXPECT_TRUE(update->isEnabled());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(s->isAncestorOf(QApplication::focusWidget()));
    messages.answerNext(Answer::Yes);
    press(Qt::Key_U, [&] { return !update->isEnabled(); });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT masuk FROM keluar_masuk2 WHERE inv_code = 'B'")).toDouble(), 1);
    messages.answerNext(Answer::Yes);
    press(Qt::Key_I, [&] { return messages.lastText() == QStringLiteral("Proses import selesai !"); });
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

}  // namespace
}  // namespace bx::test
