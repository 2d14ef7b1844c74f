// Purchase orders on screen: an order typed into the order frame of the
// purchase screen is saved with its down payment and printed; the order list
// shows the orders by state and delivery date, bands today's deliveries,
// loads an open order for editing (the update writes it back) and deletes an
// expired one after asking.
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "purchase_order_fixture.h"
#include "purchases/ui/hopembelian.h"
#include "purchases/ui/tpembelian.h"

#include "platform/ui/line_grid.h"
#include "platform/ui/report_preview.h"
#include "support/checked.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

using namespace bx;
using namespace bx::test;

namespace {

template <typename W = QLineEdit>
W* childOf(QWidget* screen, const char* name) {
    W* w = screen->findChild<W*>(QLatin1String(name));
    return bx::test::found(w, QLatin1String(name));
}

void type(QWidget* screen, const char* box, const QString& typed) {
    QLineEdit* edit = childOf(screen, box);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
}

class PurchaseOrderScreens : public PurchaseOrderTest {
protected:
    void SetUp() override {
        PurchaseOrderTest::SetUp();
        loginState().flag = QString(59, QLatin1Char('1'));
        writeSetting(db(), QStringLiteral("p1"), QStringLiteral("Ongkos Kirim"));
        registerScreen(QStringLiteral("TPembelian"), [this] { return new TPembelian(db()); });
    }
    void TearDown() override {
        if (auto* open = report::ReportPreview::find(QStringLiteral("obelireport"))) delete open;
        for (const char* name : {"TPembelian", "Hopembelian"})
            if (QWidget* open = openInstance(QLatin1String(name))) delete open;
        unregisterScreen(QStringLiteral("TPembelian"));
        PurchaseOrderTest::TearDown();
    }
    TPembelian* purchaseScreen() {
        auto* screen = qobject_cast<TPembelian*>(openScreen(QStringLiteral("TPembelian")));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // One order line typed by code, quantity, unit and price.
    static void line(TPembelian* s, const QString& kode, const QString& jumlah, const QString& satuan,
                     const QString& harga) {
        type(s, "tkode0", kode);
        type(s, "txtjumlah0", jumlah);
        QLineEdit* unit = childOf(s, "Text10");
        unit->setText(satuan);
        QTest::keyClick(unit, Qt::Key_Return);
        type(s, "beli0", harga);
    }
    // An order stored with the save, due on `kirim`, then put in `status`.
    QString storedOrder(const QDate& kirim, double uangMuka, const QString& status = QStringLiteral("b")) {
        PurchaseOrderDocument doc = orderOf({orderLine("B02", "Teh Celup", 12, "PCS", 1500)}, 0, uangMuka);
        doc.tglKirim = kirim;
        doc.tanggal = std::min(doc.tanggal, kirim);  // delivered on its date or later
        const QString nomor = savePurchaseOrder(db(), doc).nomor;
        db().exec(QStringLiteral("UPDATE horbeli SET Status = ? WHERE no_po = ?"), {status, nomor});
        return nomor;
    }
    static QStringList rowsOf(QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }
    struct Buttons {
        bool pilih, edit, cetak, hapus;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons buttonsOf(QWidget* list) {
        return {
            childOf<QPushButton>(list, "cmdpilih")->isEnabled(), childOf<QPushButton>(list, "cmdkoreksi")->isEnabled(),
            childOf<QPushButton>(list, "cmd_cetak")->isEnabled(), childOf<QPushButton>(list, "cmdhapus")->isEnabled()};
    }
};

// The order of the closing scenario: two lines typed, a down payment in cash,
// saved with its number shown, then printed.
TEST_F(PurchaseOrderScreens, OrderTypedSavedAndPrinted) {
    TPembelian* s = purchaseScreen();
    s->chooseFrame(QStringLiteral("Order Pembelian"));
    EXPECT_FALSE(childOf<QPushButton>(s, "cmdcetak0")->isEnabled());
    EXPECT_FALSE(childOf<QPushButton>(s, "cmdupdate")->isVisible());
    childOf(s, "txtkode0")->setText(QStringLiteral("S01"));
    childOf(s, "txtnama0")->setText(QStringLiteral("PT Sumber Makmur"));
    childOf<QDateEdit>(s, "DTPicker20")->setDate(QDate(2024, 3, 22));
    // Enter in "Masa Berlaku" goes on into the first line's code.
    type(s, "Text60", QStringLiteral("14"));
    EXPECT_EQ(s->focusWidget(), childOf(s, "tkode0"));
    line(s, QStringLiteral("B01"), QStringLiteral("1"), QStringLiteral("KARUNG"), QStringLiteral("500000"));
    line(s, QStringLiteral("B02"), QStringLiteral("10"), QStringLiteral("DUS"), QStringLiteral("25000"));
    ASSERT_EQ(childOf(s, "txttotal0")->text(), QStringLiteral("750,000.00"));
    type(s, "txtuangmuka0", QStringLiteral("100000"));
    EXPECT_EQ(childOf(s, "txtsisa0")->text(), QStringLiteral("650,000.00"));

    childOf<QPushButton>(s, "cmdsimpan0")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(childOf(s, "txtnomor0")->text(), QStringLiteral("PO0324A10001"));
    EXPECT_FALSE(childOf<QPushButton>(s, "cmdsimpan0")->isEnabled());
    EXPECT_TRUE(childOf<QPushButton>(s, "cmdcetak0")->isEnabled());
    const QVariantList h = db().firstRow(QStringLiteral(
        "SELECT totals, uang_muka2, sisa2, tgl_kirim, kadaluwarsa FROM horbeli WHERE no_po = 'PO0324A10001'"));
    ASSERT_FALSE(h.isEmpty());
    EXPECT_DOUBLE_EQ(h[0].toDouble(), 750000);
    EXPECT_DOUBLE_EQ(h[1].toDouble(), 100000);
    EXPECT_DOUBLE_EQ(h[2].toDouble(), 650000);
    EXPECT_EQ(h[3].toString(), QStringLiteral("2024-03-22"));
    EXPECT_EQ(h[4].toString(), QStringLiteral("2024-03-29"));  // 15 March + 14 days
    EXPECT_EQ(rowCount(db(), "jhutang"), 1);
    expectPurchaseBooksAgree(db(), {});

    childOf<QPushButton>(s, "cmdcetak0")->click();
    auto* preview = report::ReportPreview::find(QStringLiteral("obelireport"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->documentTitle().contains(QStringLiteral("PO0324A10001")));
}

// Freight with sen typed with a point and left by Tab: 750,000.00 +
// 1,500.50 = 751,500.50, less 100,000.25 paid ahead = 651,500.25, stored so.
TEST_F(PurchaseOrderScreens, FreightWithSenLeftByTabIsStoredExactly) {
    TPembelian* s = purchaseScreen();
    s->chooseFrame(QStringLiteral("Order Pembelian"));
    QWidget* window = s->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    childOf(s, "txtkode0")->setText(QStringLiteral("S01"));
    childOf(s, "txtnama0")->setText(QStringLiteral("PT Sumber Makmur"));
    type(s, "Text60", QStringLiteral("14"));
    line(s, QStringLiteral("B01"), QStringLiteral("1"), QStringLiteral("KARUNG"), QStringLiteral("500000"));
    line(s, QStringLiteral("B02"), QStringLiteral("10"), QStringLiteral("DUS"), QStringLiteral("25000"));
    ASSERT_EQ(childOf(s, "txttotal0")->text(), QStringLiteral("750,000.00"));
    for (const auto& [box, typed] : {std::pair{"txtbiaya0", "1500.50"}, std::pair{"txtuangmuka0", "100000.25"}}) {
        QLineEdit* edit = childOf(s, box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(edit->hasFocus()) << box;
    }
    EXPECT_EQ(childOf(s, "txtbiaya0")->text(), QStringLiteral("1,500.50"));
    EXPECT_EQ(childOf(s, "totals0")->text(), QStringLiteral("751,500.50"));
    EXPECT_EQ(childOf(s, "txtsisa0")->text(), QStringLiteral("651,500.25"));
    childOf<QPushButton>(s, "cmdsimpan0")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QVariantList h = db().firstRow(
        QStringLiteral("SELECT total, biaya_kirim, totals, uang_muka2, sisa2 FROM horbeli WHERE no_po = ?"),
        {childOf(s, "txtnomor0")->text()});
    ASSERT_FALSE(h.isEmpty());
    EXPECT_DOUBLE_EQ(h[0].toDouble(), 750000);
    EXPECT_DOUBLE_EQ(h[1].toDouble(), 1500.5);
    EXPECT_DOUBLE_EQ(h[2].toDouble(), 751500.5);
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 100000.25);
    EXPECT_DOUBLE_EQ(h[4].toDouble(), 651500.25);
    expectPurchaseBooksAgree(db(), {});
}

// A refused save leaves the frame as it was, and nothing is written.
TEST_F(PurchaseOrderScreens, RefusedOrderLeavesTheFrame) {
    TPembelian* s = purchaseScreen();
    s->chooseFrame(QStringLiteral("Order Pembelian"));
    line(s, QStringLiteral("B02"), QStringLiteral("2"), QStringLiteral("PCS"), QStringLiteral("1500"));
    childOf<QPushButton>(s, "cmdsimpan0")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Masih ada data yang belum diisi: Pemasok !"));
    EXPECT_TRUE(childOf<QPushButton>(s, "cmdsimpan0")->isEnabled());
    EXPECT_FALSE(childOf<QPushButton>(s, "cmdcetak0")->isEnabled());
    EXPECT_EQ(rowCount(db(), "horbeli"), 0);
    EXPECT_TRUE(saveLockFree(db()));
}

// The list opens on the open orders due today, banded; a date change and the
// tabs set the buttons as each list asks; an expired order with a down
// payment is deleted after the question and its journal stays.
TEST_F(PurchaseOrderScreens, ListTabsBandsButtonsAndDeletion) {
    const QDate today(2024, 3, 15);
    const QString dueToday = storedOrder(today, 100000);
    const QString dueTomorrow = storedOrder(today.addDays(1), 0);
    const QString received = storedOrder(today, 0, QStringLiteral("s"));
    const QString expired = storedOrder(today.addDays(-2), 10000, QStringLiteral("k"));
    const QString expiredJournal =
        db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE no_ref = ?"), {expired}).toString();

    Hopembelian list(db());
    list.show();
    auto* tabs = childOf<QTabWidget>(&list, "SSTab1");
    EXPECT_EQ(rowsOf(list.list(0)), QStringList{dueToday});
    EXPECT_EQ(list.list(0)->topLevelItem(0)->background(6).color(), QColor(128, 255, 128));
    EXPECT_EQ(list.list(0)->topLevelItem(0)->text(3), QStringLiteral("18,000.00"));
    EXPECT_EQ(list.list(0)->topLevelItem(0)->text(4), QStringLiteral("100,000.00"));
    EXPECT_EQ(list.list(0)->topLevelItem(0)->text(5), QStringLiteral("15/03/2024"));
    EXPECT_TRUE(rowsOf(list.list(1)).isEmpty());
    EXPECT_TRUE((buttonsOf(&list) == Buttons{true, true, true, false}));

    // Both ends of the range count.
    childOf<QDateEdit>(&list, "DTPicker1")->setDate(today.addDays(-2));
    childOf<QDateEdit>(&list, "DTPicker2")->setDate(today.addDays(1));
    EXPECT_EQ(rowsOf(list.list(0)), (QStringList{dueToday, dueTomorrow}));
    EXPECT_NE(list.list(0)->topLevelItem(1)->background(0).color(), QColor(128, 255, 128));
    EXPECT_EQ(rowsOf(list.list(1)), QStringList{received});
    EXPECT_EQ(rowsOf(list.list(2)), QStringList{expired});
    EXPECT_TRUE((buttonsOf(&list) == Buttons{true, true, true, false}));

    tabs->setCurrentIndex(2);
    EXPECT_TRUE((buttonsOf(&list) == Buttons{false, false, false, true}));
    auto* grid = childOf<QTableWidget>(&list, "flexgrid");
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Jml Order"));
    EXPECT_TRUE(grid->isColumnHidden(5));
    EXPECT_TRUE(grid->isColumnHidden(6));
    list.list(2)->setCurrentItem(list.list(2)->topLevelItem(0));
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("B02"));
    EXPECT_EQ(grid->item(0, 9)->text(), QStringLiteral("12"));
    EXPECT_EQ(childOf(&list, "txtuangmuka")->text(), QStringLiteral("10,000.00"));
    EXPECT_EQ(childOf(&list, "txtsisa")->text(), QStringLiteral("8,000.00"));

    // "No" keeps it; "Yes" deletes header and lines, the journal stays.
    messages.answerNext(Answer::No);
    childOf<QPushButton>(&list, "cmdhapus")->click();
    EXPECT_EQ(rowsOf(list.list(2)), QStringList{expired});
    messages.answerNext(Answer::Yes);
    childOf<QPushButton>(&list, "cmdhapus")->click();
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral("Anda yakin ingin menghapus data ini?"));
    EXPECT_EQ(lastOf(messages.questions()).title, QStringLiteral("Konfirmasi"));
    EXPECT_TRUE(rowsOf(list.list(2)).isEmpty());
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(readPurchaseOrder(db(), expired));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE nomor = ?"), {expiredJournal}).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM jhutang WHERE no_ref = ?"), {expired}).toInt(), 1);
    EXPECT_TRUE((buttonsOf(&list) == Buttons{false, false, false, false}));

    // Back on the open orders, with a new order saved meanwhile elsewhere:
    // the list refreshes itself.
    tabs->setCurrentIndex(0);
    EXPECT_TRUE((buttonsOf(&list) == Buttons{true, true, true, false}));
    const QString added = storedOrder(today, 0);
    EXPECT_TRUE(rowsOf(list.list(0)).contains(added));
    expectPurchaseBooksAgree(db(), {});
}

// "Edit" is offered only while nothing was received; it loads the order with
// its own dates into the order frame, whose "Update" writes the change back;
// the reprint shows the changed order.
TEST_F(PurchaseOrderScreens, EditUpdateAndReprint) {
    const QDate today(2024, 3, 15);
    PurchaseOrderDocument doc =
        orderOf({orderLine("B01", "Gula Pasir", 2, "KARUNG", 500000), orderLine("B02", "Teh Celup", 10, "DUS", 25000)},
                0, 100000);
    doc.tanggal = QDate(2024, 3, 10);
    doc.tglKirim = today;
    const QString nomor = savePurchaseOrder(db(), doc).nomor;
    const QString partly = storedOrder(today, 0);
    db().exec(QStringLiteral("UPDATE dorbeli SET jumlah_terima = 5, sisa = 7 WHERE no_po = ?"), {partly});

    Hopembelian list(db());
    list.show();
    ASSERT_EQ(rowsOf(list.list(0)), (QStringList{nomor, partly}));
    list.list(0)->setCurrentItem(list.list(0)->topLevelItem(1));
    EXPECT_FALSE(childOf<QPushButton>(&list, "cmdkoreksi")->isEnabled());
    list.list(0)->setCurrentItem(list.list(0)->topLevelItem(0));
    EXPECT_TRUE(childOf<QPushButton>(&list, "cmdkoreksi")->isEnabled());
    childOf<QPushButton>(&list, "cmdkoreksi")->click();

    auto* s = qobject_cast<TPembelian*>(openInstance(QStringLiteral("TPembelian")));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->editingOrder());
    EXPECT_EQ(childOf(s, "txtnomor0")->text(), nomor);
    EXPECT_EQ(childOf<QDateEdit>(s, "DTPicker10")->date(), QDate(2024, 3, 10));
    EXPECT_EQ(childOf<QDateEdit>(s, "DTPicker20")->date(), today);
    EXPECT_EQ(childOf(s, "Text60")->text(), QStringLiteral("7"));
    EXPECT_EQ(childOf(s, "txtuangmuka0")->text(), QStringLiteral("100,000.00"));
    EXPECT_TRUE(childOf(s, "txtuangmuka0")->isReadOnly());
    EXPECT_EQ(childOf(s, "txttotal0")->text(), QStringLiteral("1,250,000.00"));
    EXPECT_TRUE(childOf<QPushButton>(s, "cmdupdate")->isVisible());
    EXPECT_FALSE(childOf<QPushButton>(s, "cmdsimpan0")->isEnabled());

    // The first line down from 2 sacks to 1 at the same price: the editors
    // stand on line 1.
    EXPECT_EQ(childOf(s, "tkode0")->text(), QStringLiteral("B01"));
    type(s, "txtjumlah0", QStringLiteral("1"));
    QTest::keyClick(childOf(s, "Text10"), Qt::Key_Return);
    type(s, "beli0", QStringLiteral("500000"));
    EXPECT_EQ(childOf(s, "txttotal0")->text(), QStringLiteral("750,000.00"));
    childOf<QPushButton>(s, "cmdupdate")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Perubahan order %1 sudah disimpan !").arg(nomor));
    const QVariantList h = rowOf(
        db(), QStringLiteral("SELECT tanggal, total, uang_muka2, sisa2, kadaluwarsa FROM horbeli WHERE no_po = ?"),
        {nomor});
    EXPECT_EQ(h[0].toString(), QStringLiteral("2024-03-10"));
    EXPECT_DOUBLE_EQ(h[1].toDouble(), 750000);
    EXPECT_DOUBLE_EQ(h[2].toDouble(), 100000);
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 650000);
    EXPECT_EQ(h[4].toString(), QStringLiteral("2024-03-17"));
    EXPECT_EQ(rowCount(db(), "horbeli"), 2);
    // The list heard of the change.
    list.list(0)->setCurrentItem(list.list(0)->topLevelItem(0));
    EXPECT_EQ(childOf(&list, "txttotal")->text(), QStringLiteral("750,000.00"));

    // The reprint from the list, and from the frame after the update.
    childOf<QPushButton>(&list, "cmd_cetak")->click();
    auto* preview = report::ReportPreview::find(QStringLiteral("obelireport"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->documentTitle().contains(nomor));
    EXPECT_TRUE(childOf<QPushButton>(s, "cmdcetak0")->isEnabled());

    // A new order after the edit: the update is gone and "Simpan" is back.
    childOf<QPushButton>(s, "cmdbaru0")->click();
    EXPECT_FALSE(s->editingOrder());
    EXPECT_FALSE(childOf<QPushButton>(s, "cmdupdate")->isVisible());
    EXPECT_TRUE(childOf<QPushButton>(s, "cmdsimpan0")->isEnabled());
    EXPECT_FALSE(childOf(s, "txtuangmuka0")->isReadOnly());
    EXPECT_EQ(childOf<QDateEdit>(s, "DTPicker10")->date(), today);
}

// An order loaded for editing and then left (taken into the purchase frame by
// "Pilih" or Enter on its row, or the frame switched away) leaves the order frame ready for a new
// order: no "Update" of the old one, "Simpan" on, a new number, the down
// payment typed again.
TEST_F(PurchaseOrderScreens, LeavingAnEditedOrderReadiesANewOrder) {
    const QString nomor = storedOrder(QDate(2024, 3, 15), 100000);
    struct Case {
        const char* leave;
    };
    for (const Case c : {Case{"pilih"}, Case{"enter"}, Case{"switch"}}) {
        SCOPED_TRACE(c.leave);
        QPointer<Hopembelian> list = new Hopembelian(db());
        list->show();
        list->list(0)->setCurrentItem(list->list(0)->topLevelItem(0));
        // The order taken into the purchase before goes for the one edited: asked, "Ya".
        if (openInstance(QStringLiteral("TPembelian"))) messages.answerNext(Answer::Yes);
        childOf<QPushButton>(list, "cmdkoreksi")->click();
        TPembelian* s = purchaseScreen();
        ASSERT_TRUE(s->editingOrder());
        ASSERT_EQ(childOf(s, "txtnomor0")->text(), nomor);

        if (QLatin1String(c.leave) == QLatin1String("pilih")) {
            childOf<QPushButton>(list, "cmdpilih")->click();
            EXPECT_EQ(childOf(s, "Text5")->text(), nomor);
        } else if (QLatin1String(c.leave) == QLatin1String("enter")) {
            QTest::keyClick(list->list(0), Qt::Key_Return);  // Enter on the row picks as "Pilih" does
            EXPECT_EQ(childOf(s, "Text5")->text(), nomor);
        } else {
            auto* combo = childOf<QComboBox>(s, "Combo1");
            combo->setCurrentText(QStringLiteral("Transaksi Pembelian"));
            emit combo->activated(combo->currentIndex());
        }
        delete list.data();  // a closed list is only due for deletion
        EXPECT_FALSE(s->editingOrder());
        EXPECT_FALSE(childOf<QPushButton>(s, "cmdupdate")->isVisibleTo(s));
        EXPECT_TRUE(childOf<QPushButton>(s, "cmdsimpan0")->isEnabled());
        EXPECT_FALSE(childOf(s, "txtuangmuka0")->isReadOnly());
        EXPECT_EQ(childOf(s, "txtuangmuka0")->text(), QStringLiteral("0.00"));
        EXPECT_NE(childOf(s, "txtnomor0")->text(), nomor);
        EXPECT_EQ(childOf<LineGrid>(s, "flexgrid0")->count(), 0);
        // The old order was not touched by leaving it.
        EXPECT_DOUBLE_EQ(
            db().scalar(QStringLiteral("SELECT uang_muka2 FROM horbeli WHERE no_po = ?"), {nomor}).toDouble(), 100000);
    }
}

// "Edit" of an order received or deleted on another workstation since the
// list was filled says so and opens nothing.
TEST_F(PurchaseOrderScreens, EditOfAnOrderChangedMeanwhile) {
    const QString nomor = storedOrder(QDate(2024, 3, 15), 0);
    Hopembelian list(db());
    list.show();
    list.list(0)->setCurrentItem(list.list(0)->topLevelItem(0));
    db().exec(QStringLiteral("UPDATE dorbeli SET jumlah_terima = 1 WHERE no_po = ?"), {nomor});
    childOf<QPushButton>(&list, "cmdkoreksi")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Order pembelian %1 tidak dapat diubah lagi: order sudah tidak "
                                                  "terbuka atau sudah ada barang yang diterima !")
                                       .arg(nomor));
    EXPECT_EQ(openInstance(QStringLiteral("TPembelian")), nullptr);

    db().exec(QStringLiteral("DELETE FROM horbeli"));
    childOf<QPushButton>(&list, "cmd_cetak")->click();
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("tidak ditemukan"))) << messages.lastText().toStdString();
}

}  // namespace
