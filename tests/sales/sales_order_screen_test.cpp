// The order frame of the sales screen and the order list, driven by their
// keys and buttons, controls found by their names.
#include "cashbank/ui/dbank.h"
#include "core/save_lock.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/number_box.h"
#include "platform/ui/window_host.h"
#include "platform/values.h"
#include "sales/ui/hopenjualan.h"
#include "sales/ui/sales_order_frame.h"
#include "sales/ui/sales_screens.h"
#include "sales/ui/tpenjualan.h"
#include "sales_order_fixture.h"
#include "support/checked.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// Drives the sales screen and the order list as a user would. Screens are opened through the
// registry into an MDI workspace, the clock is fixed, and controls are found by object name, so
// any rename in a screen breaks these lookups.
class OrderScreen : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        loginState().userName = QStringLiteral("Andi");
        // Order prices: B01 2,000.00 a PCS, 22,000.00 a DUS; B02 6,000.00 a BKS, 140,000.00 a KTN.
        db().exec(QStringLiteral("UPDATE barang SET harga_jual = 2000, harga_jualBig = 22000 WHERE kode = 'B01'"));
        db().exec(QStringLiteral("UPDATE barang SET harga_jual = 6000, harga_jualBig = 140000 WHERE kode = 'B02'"));
        // Registers the screens so that openScreen and openInstance can find them by name.
        registerSalesScreens(db());
        // Child windows in a workspace, as the main window holds them.
        m_mdi = new QMdiArea;
        m_mdi->resize(1200, 900);
        m_mdi->show();
        // Screens are shown through this host. A widget already sitting in a sub-window was opened
        // before, so it is only restored. Otherwise it gets a new sub-window that deletes itself
        // on close.
        setWindowHost([this](QWidget* w) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
                sub->showNormal();
                return;
            }
            QMdiSubWindow* sub = m_mdi->addSubWindow(w);
            // Closing a screen then destroys its sub-window, and the deferred deletes flushed in
            // TearDown and in the tests actually free it.
            sub->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            sub->show();
        });
    }
    void TearDown() override {
        // Pickers are top-level windows outside the workspace, so they are closed one by one.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MasterPicker*>(w) || qobject_cast<Dbank*>(w)) w->close();
        for (const char* name : {"Hopenjualan", "Tpenjualan"})
            if (QWidget* w = openInstance(QLatin1String(name))) w->close();
        // Deletes are flushed before the host is reset and the workspace deleted, so no screen
        // outlives the objects it was shown in.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setWindowHost({});
        delete m_mdi;
        OrderTest::TearDown();
    }
    // Opens the sales screen and switches it to its order frame.
    Tpenjualan* openOrderFrame() {
        auto* s = qobject_cast<Tpenjualan*>(openScreen(QStringLiteral("Tpenjualan")));
        EXPECT_NE(s, nullptr);
        auto* combo = child<QComboBox>(s, "Combo1");
        combo->setCurrentText(QStringLiteral("Order Penjualan"));
        // setCurrentText does not emit activated, so the signal is sent by hand, as a user's pick
        // would send it.
        emit combo->activated(1);
        return s;
    }
    template <typename W = QLineEdit>
    W* child(QWidget* s, const char* name) {
        W* w = s->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    void type(QWidget* s, const char* box, const QString& text) {
        QLineEdit* edit = child(s, box);
        edit->setFocus();
        // Selecting first makes the typed text replace what the box held, and Return then runs the
        // box's own Enter handling.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void enter(QWidget* s, const char* box) { QTest::keyClick(child(s, box), Qt::Key_Return); }
    QString text(QWidget* s, const char* box) { return child(s, box)->text(); }
    // Enters one line: code, quantity, unit and price, each confirmed with Return.
    void orderLineByKeys(QWidget* s, const QString& code, const QString& qty, bool bigUnit) {
        type(s, "tkode1", code);
        type(s, "txtjumlah1", qty);
        if (bigUnit) {
            // Down on the unit box opens List11, the next Down moves to the second entry and
            // Return picks it; for B02 that is KTN, as the first test checks.
            QTest::keyClick(child(s, "Text11"), Qt::Key_Down);
            auto* list = child<QListWidget>(s, "List11");
            EXPECT_TRUE(list->isVisible());
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            enter(s, "Text11");
        }
        enter(s, "jual0");
    }
    // An order saved by the service, due for delivery on `kirim`.
    QString storedOrder(const QDate& kirim, double uangMuka = 0) {
        SalesOrderDocument d = order({orderLine(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 2000),
                                      orderLine(QStringLiteral("B02"), 2, QStringLiteral("KTN"), 140000)});
        // Cleared, so each call in one test stores its own order and
        // TheListBandsTodaysDeliveriesAndDeletesOnlyFromItsOwnTab gets three distinct rows.
        d.nomor.clear();
        d.tglKirim = kirim;
        d.uangMuka = uangMuka;
        return saveSalesOrder(db(), d).nomor;
    }
    Hopenjualan* openList() { return qobject_cast<Hopenjualan*>(openScreen(QStringLiteral("Hopenjualan"))); }
    void selectRow(Hopenjualan* l, int tab, const QString& noSo) {
        // Switching the tab first makes the chosen tab the one the buttons follow.
        child<QTabWidget>(l, "SSTab1")->setCurrentIndex(tab);
        QTreeWidget* list = l->list(tab);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == noSo) list->setCurrentItem(list->topLevelItem(i));
        ASSERT_TRUE(list->currentItem()) << noSo.toStdString();
    }
    QMdiArea* m_mdi = nullptr;
    // Holds the time at 15 March 2024 09:00 for the whole fixture; "today", the next numbers and
    // the expiry dates below all follow from it.
    clock::FixedClock m_time{QDateTime(QDate(2024, 3, 15), QTime(9, 0, 0))};
};

TEST_F(OrderScreen, AnOrderWithACashDownPaymentTypedByKeys) {
    Tpenjualan* s = openOrderFrame();
    // The order frame is shown and the other sales frame is hidden.
    ASSERT_TRUE(child<QWidget>(s, "Frame11")->isVisible());
    EXPECT_FALSE(child<QWidget>(s, "Frame1")->isVisible());
    // The first number, since nothing has been saved yet.
    EXPECT_EQ(text(s, "txtnomor1"), QStringLiteral("SO0324A10001"));
    EXPECT_EQ(text(s, "Text61"), QStringLiteral("1"));
    EXPECT_EQ(text(s, "txtket1"), QStringLiteral("-"));
    // Printing is off until the order has been saved.
    EXPECT_FALSE(child<QPushButton>(s, "cmdcetak1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(s, "cmdUpdateUM")->isVisible());
    EXPECT_FALSE(child<QPushButton>(s, "cmdDaftarTransaksi")->isVisible());

    // Customer as the picker hands it back.
    child(s, "txtkode1")->setText(QStringLiteral("C001"));
    child(s, "txtnama1")->setText(QStringLiteral("Toko Makmur"));
    // A validity of 7 days, typed and confirmed like the other boxes.
    type(s, "Text61", QStringLiteral("7"));

    type(s, "tkode1", QStringLiteral(" b01 "));  // blanks around: found all the same
    LineGrid* g = s->orderFrame()->grid();
    // Row 1, column 2 of the grid holds the item name as soon as the code is found.
    EXPECT_EQ(g->cell(1, 2), QStringLiteral("Sabun Mandi"));
    EXPECT_EQ(text(s, "jual0"), QStringLiteral("2,000.00"));
    EXPECT_EQ(text(s, "Text11"), QStringLiteral("PCS"));
    EXPECT_EQ(text(s, "txttotal1"), QStringLiteral("2,000.00"));
    type(s, "txtjumlah1", QStringLiteral("10"));
    enter(s, "Text11");
    enter(s, "jual0");
    // The line enters the grid only after Enter on the price box: 10 × 2,000.00 = 20,000.00.
    EXPECT_EQ(g->count(), 1);
    EXPECT_EQ(g->cell(1, 6), QStringLiteral("20,000.00"));
    orderLineByKeys(s, QStringLiteral("B02"), QStringLiteral("2"), true);
    EXPECT_EQ(g->count(), 2);
    EXPECT_EQ(g->cell(2, 4), QStringLiteral("KTN"));
    EXPECT_EQ(g->cell(2, 5), QStringLiteral("140,000.00"));  // harga_jualBig
    // 2 × 140,000.00 = 280,000.00.
    EXPECT_EQ(g->cell(2, 6), QStringLiteral("280,000.00"));
    // 20,000.00 + 280,000.00 = 300,000.00.
    EXPECT_EQ(text(s, "txttotal1"), QStringLiteral("300,000.00"));
    type(s, "txtbiaya1", QStringLiteral("5000"));
    // 300,000.00 + 5,000.00 freight.
    EXPECT_EQ(text(s, "totals1"), QStringLiteral("305,000.00"));
    type(s, "txtuangmuka1", QStringLiteral("300000"));
    // 305,000.00 − 300,000.00 = 5,000.00.
    EXPECT_EQ(text(s, "txtsisa1"), QStringLiteral("5,000.00"));
    // Kas is selected without the test choosing a way.
    EXPECT_EQ(child<QComboBox>(s, "Combo2")->currentText(), QStringLiteral("Kas"));
    EXPECT_TRUE(child<QRadioButton>(s, "optkas1")->isChecked());

    child<QPushButton>(s, "cmdsimpan1")->click();
    EXPECT_EQ(messages.lastText(), order_message::Saved);
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    // After a save, the save button is off and print is on, until "Transaksi Baru".
    EXPECT_FALSE(child<QPushButton>(s, "cmdsimpan1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(s, "cmdcetak1")->isEnabled());
    const std::optional<SalesOrderHeader> h = readSalesOrder(db(), QStringLiteral("SO0324A10001"));
    ASSERT_TRUE(h);
    EXPECT_DOUBLE_EQ(h->totals, 305000.0);
    EXPECT_DOUBLE_EQ(h->uangMuka2, 300000.0);
    EXPECT_DOUBLE_EQ(h->sisa2, 5000.0);
    // The clock's 15 March + 7 days typed in Text61.
    EXPECT_EQ(h->kadaluwarsa, QDate(2024, 3, 22));
    EXPECT_EQ(readSalesOrderLines(db(), h->noSo).size(), 2u);
    // Checks that the order tables agree with each other after the screen's save.
    expectOrderBooksAgree(db());

    // "Transaksi Baru": the next number, an empty frame.
    child<QPushButton>(s, "cmdbaru1")->click();
    // The counter moved on by one.
    EXPECT_EQ(text(s, "txtnomor1"), QStringLiteral("SO0324A10002"));
    EXPECT_EQ(g->count(), 0);
    // The rest box is reset to the bare "0", not "0.00".
    EXPECT_EQ(text(s, "txtsisa1"), QStringLiteral("0"));
    EXPECT_TRUE(child<QPushButton>(s, "cmdsimpan1")->isEnabled());
}

TEST_F(OrderScreen, LineAndPaymentRefusals) {
    Tpenjualan* s = openOrderFrame();
    // An inactive item leaves the line as it was.
    type(s, "tkode1", QStringLiteral("B03"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Status barang TIDAK AKTIF"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    // The grid row stays empty, so no line was taken.
    EXPECT_TRUE(s->orderFrame()->grid()->cell(1, 2).isEmpty());
    // A quantity that is no number: refused where it is typed.
    type(s, "tkode1", QStringLiteral("B01"));
    // setText alone does not run the check; the Enter below does.
    child(s, "txtjumlah1")->setText(QStringLiteral("-"));
    enter(s, "txtjumlah1");
    EXPECT_EQ(messages.lastText(), numberRefusal(QStringLiteral("-"), NumberKind::Number));
    type(s, "txtjumlah1", QStringLiteral("2"));  // a quantity the save takes
    // BG before a down payment: refused, back to "Kas".
    auto* combo = child<QComboBox>(s, "Combo2");
    combo->setCurrentText(QStringLiteral("BG"));
    // Emitted by hand for the same reason as in openOrderFrame.
    emit combo->activated(2);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Isi dulu jumlah bayar !"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Kas"));
    EXPECT_TRUE(child<QRadioButton>(s, "optkas1")->isChecked());
    // Nothing saved without a customer.
    child<QPushButton>(s, "cmdsimpan1")->click();
    EXPECT_EQ(messages.lastText(), emptyBoxText(QStringLiteral("Pelanggan")));
    // Nothing was written to the order header table.
    EXPECT_EQ(rowCount(db(), QStringLiteral("horjual")), 0);
    // The payment history needs a customer; the message has no title.
    s->orderFrame()->onHistory();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih pelanggan dulu !"));
    EXPECT_TRUE(lastOf(messages.messages()).title.isEmpty());
    // A bank down payment without a bank chosen for this order is refused.
    child(s, "txtkode1")->setText(QStringLiteral("C001"));
    child(s, "txtnama1")->setText(QStringLiteral("Toko Makmur"));
    // The quantity is confirmed again and the line completed, so this time the order has a line to
    // save.
    type(s, "txtjumlah1", QStringLiteral("2"));
    enter(s, "Text11");
    enter(s, "jual0");
    // With an amount entered, choosing Bank is not refused the way BG was above.
    type(s, "txtuangmuka1", QStringLiteral("1000"));
    combo->setCurrentText(QStringLiteral("Bank"));
    // Choosing Bank opens the bank picker (Dbank).
    emit combo->activated(1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Dbank*>(w)) w->close();  // the picker closed without a choice
    // The bank option stays checked even though no bank was chosen.
    EXPECT_TRUE(child<QRadioButton>(s, "Optbank1")->isChecked());
    child<QPushButton>(s, "cmdsimpan1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Bank belum dipilih !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("horjual")), 0);
    // The refused save leaves the save lock free.
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(OrderScreen, TheListBandsTodaysDeliveriesAndDeletesOnlyFromItsOwnTab) {
    const QString today = storedOrder(QDate(2024, 3, 15));
    const QString later = storedOrder(QDate(2024, 3, 18));
    // A third order with a 50,000.00 advance, which is then marked expired.
    const QString expired = storedOrder(QDate(2024, 3, 15), 50000);
    db().exec(QStringLiteral("UPDATE horjual SET Status = 'k' WHERE no_so = ?"), {expired});
    Hopenjualan* l = openList();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Order penjualan"));
    QTreeWidget* open = l->list(0);
    ASSERT_EQ(open->topLevelItemCount(), 1);  // today to today: only today's open order
    EXPECT_EQ(open->topLevelItem(0)->text(0), today);
    // An order due on the clock's date is shown in green.
    EXPECT_EQ(open->topLevelItem(0)->background(0).color(), QColor(128, 255, 128));
    // "Hapus" follows the open tab, where it stays off.
    EXPECT_FALSE(child<QPushButton>(l, "cmdhapus")->isEnabled());

    // Moving the range end to 31 March refills the open tab, so the order due on the 18th appears.
    child<QDateEdit>(l, "DTPicker2")->setDate(QDate(2024, 3, 31));
    ASSERT_EQ(open->topLevelItemCount(), 2);
    EXPECT_EQ(open->topLevelItem(1)->text(0), later);
    EXPECT_EQ(open->topLevelItem(1)->background(0).style(), Qt::NoBrush);  // not due today
    // 10 × 2,000.00 + 2 × 140,000.00; storedOrder sets no freight.
    EXPECT_EQ(open->topLevelItem(0)->text(3), QStringLiteral("300,000.00"));
    // Tab 2 holds the expired order.
    EXPECT_EQ(l->list(2)->topLevelItemCount(), 1);
    // The expired list has rows, but the open tab shows: no "Hapus".
    EXPECT_FALSE(child<QPushButton>(l, "cmdhapus")->isEnabled());
    // "Koreksi" is on for the open tab.
    EXPECT_TRUE(child<QPushButton>(l, "cmdkoreksi")->isEnabled());

    // A row click shows the lines and the money.
    selectRow(l, 0, later);
    auto* detail = child<QTableWidget>(l, "flexgrid");
    ASSERT_EQ(detail->rowCount(), 2);
    // The detail grid holds the selected order's lines in saved order, so row 1 is B02.
    EXPECT_EQ(detail->item(1, 1)->text(), QStringLiteral("B02"));
    // Column 9 holds the quantity ordered, 2 KTN.
    EXPECT_EQ(detail->item(1, 9)->text(), QStringLiteral("2"));
    EXPECT_TRUE(detail->isColumnHidden(5));
    // The money boxes follow the selected row.
    EXPECT_EQ(text(l, "totals"), QStringLiteral("300,000.00"));

    // The expired tab: "Hapus" after the question deletes header and lines.
    selectRow(l, 2, expired);
    // On the expired tab the buttons swap: "Hapus" is on and "Koreksi" is off.
    EXPECT_TRUE(child<QPushButton>(l, "cmdhapus")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(l, "cmdkoreksi")->isEnabled());
    // With a No answer, nothing is deleted.
    messages.answerNext(Answer::No);
    child<QPushButton>(l, "cmdhapus")->click();
    EXPECT_TRUE(readSalesOrder(db(), expired));
    messages.answerNext(Answer::Yes);
    child<QPushButton>(l, "cmdhapus")->click();
    EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral("Anda yakin ingin menghapus data ini?"));
    EXPECT_EQ(lastOf(messages.questions()).title, QStringLiteral("Konfirmasi"));
    EXPECT_FALSE(readSalesOrder(db(), expired));
    EXPECT_TRUE(readSalesOrderLines(db(), expired).empty());
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT kredit FROM jpiutang WHERE no_ref = ?"), {expired}).toDouble(),
                     50000.0);  // the advance stays
    // After the delete, the expired tab is refilled without the deleted order.
    EXPECT_EQ(l->list(2)->topLevelItemCount(), 0);
}

// While "Hapus" asks, an order saved elsewhere refills the lists: the order
// deleted is still the one the question was about, the new one stays (the
// row's item is gone by then: a memory checker shows a read of it).
TEST_F(OrderScreen, HapusDeletesTheAskedOrderWhenTheListIsRefilledDuringTheQuestion) {
    const QString expired = storedOrder(QDate(2024, 3, 15));
    db().exec(QStringLiteral("UPDATE horjual SET Status = 'k' WHERE no_so = ?"), {expired});
    Hopenjualan* l = openList();
    ASSERT_NE(l, nullptr);
    selectRow(l, 2, expired);
    ASSERT_TRUE(child<QPushButton>(l, "cmdhapus")->isEnabled());

    // A message handler that runs `meanwhile` inside the question and then answers Yes, so the
    // refill happens while "Hapus" waits for the answer.
    struct SaveWhileAsking : MessageHandler {
        std::function<void()> meanwhile;
        void show(const Message&) override {}
        Answer ask(const Message&, AskButtons) override {
            meanwhile();
            return Answer::Yes;
        }
    } asking;
    QString added;
    asking.meanwhile = [&] {
        added = storedOrder(QDate(2024, 3, 15));
        db().exec(QStringLiteral("UPDATE horjual SET Status = 'k' WHERE no_so = ?"), {added});
        l->isi_data3();  // the expired list refilled: its rows are new items
    };
    // Swapped in only for this click; the recording handler is put back right after.
    setMessageHandler(&asking);
    child<QPushButton>(l, "cmdhapus")->click();
    setMessageHandler(&messages);
    EXPECT_FALSE(readSalesOrder(db(), expired));
    ASSERT_FALSE(added.isEmpty());
    EXPECT_TRUE(readSalesOrder(db(), added));
    // Only the order added during the question remains on the expired tab.
    ASSERT_EQ(l->list(2)->topLevelItemCount(), 1);
    EXPECT_EQ(l->list(2)->topLevelItem(0)->text(0), added);
}

TEST_F(OrderScreen, EditIsOffOnceAnythingWasDeliveredAndUpdateRewritesTheOrder) {
    const QString delivered = storedOrder(QDate(2024, 3, 15));
    const QString undelivered = storedOrder(QDate(2024, 3, 20));
    // One B01 delivered: 1 sent, 9 left.
    db().exec(QStringLiteral("UPDATE dorjual SET jumlah_kirim = 1, sisa = 9 WHERE no_so = ? AND kode_barang = 'B01'"),
              {delivered});
    Hopenjualan* l = openList();
    // Widened so the order due on the 20th is listed too.
    child<QDateEdit>(l, "DTPicker2")->setDate(QDate(2024, 3, 31));
    selectRow(l, 0, delivered);
    EXPECT_FALSE(child<QPushButton>(l, "cmdkoreksi")->isEnabled());
    l->onKoreksi();  // reached all the same: refused, the sales screen stays closed
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Order %1 sudah ada yang dikirim, tidak dapat dikoreksi !").arg(delivered));
    // The refused correction opens no sales screen.
    EXPECT_EQ(openInstance(QStringLiteral("Tpenjualan")), nullptr);
    selectRow(l, 0, undelivered);
    ASSERT_TRUE(child<QPushButton>(l, "cmdkoreksi")->isEnabled());
    // "Koreksi" on an order with nothing delivered opens the sales screen in its order frame, with
    // an update button.
    child<QPushButton>(l, "cmdkoreksi")->click();
    EXPECT_FALSE(l->isVisible());  // hidden, not closed
    EXPECT_EQ(openInstance(QStringLiteral("Hopenjualan")), l);

    auto* s = qobject_cast<Tpenjualan*>(openInstance(QStringLiteral("Tpenjualan")));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(child<QWidget>(s, "Frame11")->isVisible());
    EXPECT_TRUE(child<QPushButton>(s, "cmdupdate")->isVisible());
    EXPECT_EQ(text(s, "txtnomor1"), undelivered);
    EXPECT_EQ(child<QDateEdit>(s, "DTPicker21")->date(), QDate(2024, 3, 20));  // the order's own date
    // The order's own date, 14 March, not the clock's 15 March.
    EXPECT_EQ(child<QDateEdit>(s, "DTPicker11")->date(), QDate(2024, 3, 14));
    // The down payment cannot be changed by a correction.
    EXPECT_TRUE(child(s, "txtuangmuka1")->isReadOnly());
    EXPECT_EQ(s->orderFrame()->grid()->count(), 2);
    type(s, "txtket1", QStringLiteral("Dikoreksi"));
    // A quantity changed without Enter is saved with its line total.
    QLineEdit* qty = child(s, "txtjumlah1");
    qty->setFocus();
    qty->selectAll();
    QTest::keyClicks(qty, QStringLiteral("4"));
    // Tracks the screen so the check below holds whether it was deleted or only hidden.
    QPointer<Tpenjualan> alive(s);
    child<QPushButton>(s, "cmdupdate")->click();
    // Flushes the deferred delete that follows closing the screen.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive && alive->isVisible());  // the sales screen closes
    EXPECT_EQ(readSalesOrder(db(), undelivered)->keterangan, QStringLiteral("Dikoreksi"));
    EXPECT_EQ(readSalesOrder(db(), undelivered)->tglKirim, QDate(2024, 3, 20));
    const std::vector<SalesOrderLineRow> lines = readSalesOrderLines(db(), undelivered);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].jumlahOrder, 4.0);
    EXPECT_DOUBLE_EQ(lines[0].total, 8000.0);  // 4 x 2,000.00
    // 8,000.00 + 280,000.00 for the untouched B02 line.
    EXPECT_DOUBLE_EQ(readSalesOrder(db(), undelivered)->total, 288000.0);
    EXPECT_TRUE(saveLockFree(db()));
    expectOrderBooksAgree(db());
}

// A stored line keeps its agreed price through a correction: 10 x B01 at
// 1,500.00 (the list says 2,000.00), "Edit", the quantity made 4 and left
// by Enter, by Tab, or by a click on "Update" alone; the line stays at
// 1,500.00 on the screen and in what "Update" stores.
TEST_F(OrderScreen, ACorrectedQuantityKeepsTheStoredLinesAgreedPrice) {
    enum class Leave { Enter, Tab, ClickUpdate };
    for (const Leave leave : {Leave::Enter, Leave::Tab, Leave::ClickUpdate}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // 1,500.00 against the list's 2,000.00, so the price kept can be told from the list's.
        SalesOrderDocument d = order({orderLine(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 1500)});
        d.nomor.clear();
        d.tglKirim = QDate(2024, 3, 20);
        const QString noSo = saveSalesOrder(db(), d).nomor;
        Hopenjualan* l = openList();
        child<QDateEdit>(l, "DTPicker2")->setDate(QDate(2024, 3, 31));
        selectRow(l, 0, noSo);
        // A real mouse press, as a user would use, rather than click().
        QTest::mouseClick(child<QPushButton>(l, "cmdkoreksi"), Qt::LeftButton);
        auto* s = qobject_cast<Tpenjualan*>(openInstance(QStringLiteral("Tpenjualan")));
        ASSERT_NE(s, nullptr);
        LineGrid* grid = s->orderFrame()->grid();
        ASSERT_EQ(grid->count(), 1);
        QLineEdit* qty = child(s, "txtjumlah1");
        // Gives the box focus by mouse, so that leaving it later triggers its focus-out handling.
        QTest::mouseClick(qty, Qt::LeftButton);
        qty->selectAll();
        QTest::keyClicks(qty, QStringLiteral("4"));
        if (leave == Leave::Enter) QTest::keyClick(qty, Qt::Key_Return);
        if (leave == Leave::Tab) QTest::keyClick(qty, Qt::Key_Tab);
        // Lets the queued key and focus events run before the grid is read.
        QApplication::processEvents();
        // In the Update case the box is not left before the click, so only the stored values are
        // checked.
        if (leave != Leave::ClickUpdate)
            EXPECT_EQ(grid->cell(1, SalesOrderFrame::ColHarga), QStringLiteral("1,500.00"));
        QPointer<Tpenjualan> alive(s);
        QTest::mouseClick(child<QPushButton>(s, "cmdupdate"), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::vector<SalesOrderLineRow> lines = readSalesOrderLines(db(), noSo);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_DOUBLE_EQ(lines[0].jumlahOrder, 4.0);
        EXPECT_DOUBLE_EQ(lines[0].harga, 1500.0) << "the list's price took the agreed one's place";
        // 4 × 1,500.00 = 6,000.00.
        EXPECT_DOUBLE_EQ(lines[0].total, 6000.0);
        EXPECT_DOUBLE_EQ(readSalesOrder(db(), noSo)->total, 6000.0);
        // Closes a screen still open, so the next pass opens a fresh one.
        if (alive) alive->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        expectOrderBooksAgree(db());
    }
}

TEST_F(OrderScreen, ACorrectionKeepsTheCustomerOfAnOrderPaidOn) {
    const QString paid = storedOrder(QDate(2024, 3, 20), 50000);
    const QString unpaid = storedOrder(QDate(2024, 3, 20));
    Tpenjualan* s = openOrderFrame();
    ASSERT_NE(s, nullptr);
    // Loading an order with a down payment turns Command41 off.
    ASSERT_TRUE(s->orderFrame()->loadForCorrection(paid));
    EXPECT_FALSE(child<QPushButton>(s, "Command41")->isEnabled());
    ASSERT_TRUE(s->orderFrame()->loadForCorrection(unpaid));
    // Loading an order without one turns it back on.
    EXPECT_TRUE(child<QPushButton>(s, "Command41")->isEnabled());
    ASSERT_TRUE(s->orderFrame()->loadForCorrection(paid));
    child<QPushButton>(s, "cmdbaru1")->click();  // "Transaksi Baru": a new order picks any customer
    EXPECT_TRUE(child<QPushButton>(s, "Command41")->isEnabled());
}

TEST_F(OrderScreen, AFurtherDownPaymentFromTheList) {
    const QString first = storedOrder(QDate(2024, 3, 15), 100000);
    Tpenjualan* s = openOrderFrame();
    // cmdQ opens the order list for choosing the version that takes a further payment.
    child<QPushButton>(s, "cmdQ")->click();
    auto* l = qobject_cast<Hopenjualan*>(openInstance(QStringLiteral("Hopenjualan")));
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(child<QPushButton>(l, "cmdPilihOrder")->isVisible());
    EXPECT_FALSE(child<QPushButton>(l, "cmdpilih")->isVisible());  // covered by the further-payment pick
    selectRow(l, 0, first);
    // The pick hides the list and fills the frame with the chosen version.
    child<QPushButton>(l, "cmdPilihOrder")->click();
    EXPECT_FALSE(l->isVisible());

    EXPECT_EQ(text(s, "Text10"), first);
    // txtKurang shows 100,000.00, the chosen version's down payment.
    EXPECT_EQ(text(s, "txtKurang"), QStringLiteral("100,000.00"));
    EXPECT_TRUE(child<QLabel>(s, "lblTerbayar")->isVisible());
    EXPECT_TRUE(child<QPushButton>(s, "cmdUpdateUM")->isVisible());
    EXPECT_TRUE(child<QPushButton>(s, "cmdDaftarTransaksi")->isVisible());
    // In this mode the ordinary save and the customer box are off, and the update button takes
    // their place.
    EXPECT_FALSE(child<QPushButton>(s, "cmdsimpan1")->isEnabled());
    EXPECT_FALSE(child(s, "txtkode1")->isEnabled());
    EXPECT_EQ(text(s, "txttotal1"), QStringLiteral("300,000.00"));
    // 300,000.00 − 100,000.00; storedOrder has no freight.
    EXPECT_EQ(text(s, "txtsisa1"), QStringLiteral("200,000.00"));
    EXPECT_EQ(s->orderFrame()->grid()->cell(2, 6), QStringLiteral("280,000.00"));  // price x what is left

    // A zero payment is refused as missing data.
    child<QPushButton>(s, "cmdUpdateUM")->click();
    EXPECT_EQ(messages.lastText(), emptyBoxText(QStringLiteral("Jumlah")));
    type(s, "txtuangmuka1", QStringLiteral("150000"));
    // 300,000.00 − 100,000.00 − 150,000.00 = 50,000.00.
    EXPECT_EQ(text(s, "txtsisa1"), QStringLiteral("50,000.00"));
    // Enter on the amount moves focus to the update button.
    EXPECT_EQ(s->focusWidget(), child<QPushButton>(s, "cmdUpdateUM"));
    child<QPushButton>(s, "cmdUpdateUM")->click();
    EXPECT_EQ(messages.lastText(), order_message::Saved);
    EXPECT_FALSE(child<QPushButton>(s, "cmdUpdateUM")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(s, "cmdcetak1")->isEnabled());
    // The chosen version is marked replaced.
    EXPECT_EQ(readSalesOrder(db(), first)->status, QStringLiteral("p"));
    const QString second = text(s, "txtnomor1");
    // The new version's number comes from the frame; it points back to the first version.
    EXPECT_EQ(readSalesOrder(db(), second)->kdOrder, first);
    // 100,000.00 + 150,000.00 = 250,000.00.
    EXPECT_DOUBLE_EQ(chainDownPayment(db(), first), 250000.0);
    // The list follows the saves: the replaced version is gone from it.
    EXPECT_EQ(l->list(0)->topLevelItemCount(), 1);
    EXPECT_EQ(l->list(0)->topLevelItem(0)->text(0), second);
    expectOrderBooksAgree(db());
}

}  // namespace
