// The stock card screen: opened by the item list's "(K)artu" on the current
// item, a period shown by date, the entry order with its back-dated row in
// red, the print refusal without an item, and the cashier update.
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "inventory/ui/inventory_screens.h"
#include "inventory/ui/kartubarang.h"
#include "masterdata/ui/masterdata_screens.h"
#include "platform/clock.h"
#include "stock_card_fixture.h"
#include "support/checked.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class KartubarangScreen : public DbTest {
protected:
    void SetUp() override {
        registerMasterdataScreens(db());
        registerInventoryScreens(db());
        loginState().userId = QStringLiteral("AD");  // the entry order's scratch rows are the user's
        clock::setFixed(QDateTime(QDate(2026, 5, 3), QTime(9, 0)));
        writeSetting(db(), QStringLiteral("op"), QStringLiteral("30/04/26"));
        addCardItem(db(), QStringLiteral("K3"), QStringLiteral("Cat"), 11);
        addCardRow(db(), QStringLiteral("K3"), {"2026-05-02", "08:00:00", "P1", 10, 0, 10, 2000});
        addCardRow(db(), QStringLiteral("K3"), {"2026-05-01", "09:00:00", "R1", 0, 3, 7, 2500});
        addCardRow(db(), QStringLiteral("K3"), {"2026-05-03", "08:00:00", "P2", 4, 0, 11, 2000});
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock::clearFixed();
        resetLoginState();
    }
    template <typename W = QLineEdit>
    static W* child(QWidget* s, const char* name) {
        W* w = s->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    static QString cell(QWidget* s, int row, int column) {
        const QTableWidgetItem* item = child<QTableWidget>(s, "flexgrid")->item(row, column);
        return item ? item->text() : QString();
    }
    // The card opened from the item list on its first row, as "(K)artu" does.
    Kartubarang* openFromList() {
        QWidget* list = openScreen(QStringLiteral("Dbarang"));
        if (!list) return nullptr;
        auto* view = list->findChild<QAbstractItemView*>(QStringLiteral("flexgrid"));
        if (view) view->setCurrentIndex(view->model()->index(0, 1));
        QPushButton* kartu = child<QPushButton>(list, "cmdkartu");
        EXPECT_TRUE(kartu->isEnabled());
        kartu->click();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* card = w->findChild<Kartubarang*>(); card && card->isVisible()) return card;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* card = qobject_cast<Kartubarang*>(w)) return card;
        return nullptr;
    }
};

TEST_F(KartubarangScreen, OpensOnTheListsItemAndShowsBothOrders) {
    Kartubarang* s = openFromList();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(child(s, "Text2")->text(), QStringLiteral("K3"));
    EXPECT_EQ(child(s, "Text4")->text(), QStringLiteral("Cat"));
    EXPECT_EQ(child(s, "Text6")->text(), QStringLiteral("30-Apr-2026"));
    EXPECT_EQ(child(s, "Text7")->text(), QStringLiteral("4.00"));
    EXPECT_EQ(child(s, "Text8")->text(), QStringLiteral("11.00"));
    EXPECT_EQ(child<QLabel>(s, "Label15")->text(), QStringLiteral("PCS"));
    EXPECT_FALSE(child<QPushButton>(s, "Command3")->isVisible());  // no cashier flag
    // Today (3 May): the one row P2; before it 11 + 0 - 4 = 7.
    EXPECT_EQ(child<QTableWidget>(s, "flexgrid")->rowCount(), 1);
    EXPECT_EQ(cell(s, 0, 2), QStringLiteral("P2"));
    EXPECT_EQ(child(s, "Text12")->text(), QStringLiteral("7.00"));
    EXPECT_EQ(child(s, "Text13")->text(), QStringLiteral("11.00"));

    // 2 to 3 May by date: P1, P2; in 14, out 0.
    child<QDateEdit>(s, "DTPicker1")->setDate(QDate(2026, 5, 2));
    EXPECT_FALSE(child<QPushButton>(s, "Command6")->isVisible());
    EXPECT_EQ(child(s, "Txttgl1")->text(), QStringLiteral("02/05/2026"));
    child<QPushButton>(s, "Command1")->click();
    EXPECT_EQ(child<QLabel>(s, "Label22")->text(), QStringLiteral("2"));
    EXPECT_EQ(child(s, "txtmasuk")->text(), QStringLiteral("14.00"));
    EXPECT_EQ(child(s, "txtmasuk1")->text(), QStringLiteral("14.00"));
    EXPECT_EQ(child(s, "Txtmutasi")->text(), QStringLiteral("14.00"));
    // By date R1 of 1 May (entered after P1) stands before the period: 0 - 3.
    EXPECT_EQ(child(s, "Text12")->text(), QStringLiteral("-3.00"));
    ASSERT_TRUE(child<QPushButton>(s, "Command6")->isVisible());

    // Entry order: R1 (1 May) between, in red; the others not.
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "Command6")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(s->order(), CardOrder::ByEntry);
    ASSERT_EQ(cell(s, 1, 2), QStringLiteral("R1"));
    auto* grid = child<QTableWidget>(s, "flexgrid");
    EXPECT_EQ(grid->item(1, 2)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(grid->item(0, 2)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(child(s, "txtkeluar")->text(), QStringLiteral("3.00"));
}

TEST_F(KartubarangScreen, PrintWithoutAnItemAndTheCashierButton) {
    auto* s = qobject_cast<Kartubarang*>(openScreen(QStringLiteral("Kartubarang")));
    ASSERT_NE(s, nullptr);
    child<QPushButton>(s, "Command2")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih nama barang dulu !"));

    // A double click on the heading "Mutasi" shows the cashier update.
    QLabel* heading = child<QLabel>(s, "Label7");
    QTest::mouseDClick(heading, Qt::LeftButton);
    EXPECT_TRUE(child<QPushButton>(s, "Command3")->isVisible());

    addCashierSale(db(), QStringLiteral("K-001"), QStringLiteral("2026-05-03"), QStringLiteral("Umum"));
    addCashierLine(db(), {"K-001", "K3", "Cat", 1, "DUS", 24000, 1, "10:00:00"});
    ASSERT_TRUE(s->loadItem(QStringLiteral("K3")));
    messages.answerNext(Answer::Yes);  // the waiting till lines carded: asked first
    child<QPushButton>(s, "Command3")->click();
    ASSERT_FALSE(messages.questions().empty());
    EXPECT_EQ(messages.questions().back().text,
              QStringLiteral("1 baris transaksi kasir (1 barang) akan dicatat di kartu persediaan dan mengubah stok "
                             "barangnya.\r\nLanjutkan update kartu ?"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses Update Selesai !"));
    // Shown again: today now has P2 and the cashier row of 12.
    EXPECT_EQ(child<QTableWidget>(s, "flexgrid")->rowCount(), 2);
    EXPECT_EQ(child(s, "txtkeluar")->text(), QStringLiteral("12.00"));
    child<QPushButton>(s, "Command3")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Semua data sudah di-Update!"));
}

}  // namespace
