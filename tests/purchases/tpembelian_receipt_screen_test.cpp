// A purchase "Dari Order" on the purchase screen: the order taken into the
// purchase frame, the quantity check of a line against its order line, and
// the save that receives the lines on the order.
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "platform/ui/line_grid.h"
#include "purchase_receipt_fixture.h"
#include "purchases/ui/hopembelian.h"
#include "purchases/ui/tpembelian.h"
#include "support/checked.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class TPembelianReceipt : public PurchaseReceiptTest {
protected:
    void SetUp() override {
        PurchaseReceiptTest::SetUp();
        writeSetting(db(), QStringLiteral("barcode"), QStringLiteral("13"));
        writeSetting(db(), QStringLiteral("includeppnbeli"), QStringLiteral("n"));
        writeSetting(db(), QStringLiteral("p2"), QStringLiteral("0"));
        writeSetting(db(), QStringLiteral("p6"), QStringLiteral("10"));
        // Tea is bought at 2,100.00 a piece now; the orders below say 2,000.00.
        db().exec(QStringLiteral("UPDATE barang SET harga_beli = 2100 WHERE kode = 'B02'"));
        loginState().flag = QString(59, QLatin1Char('1'));
        screen = new TPembelian(db());
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
    }
    void TearDown() override {
        delete screen;
        PurchaseReceiptTest::TearDown();
    }
    template <typename W = QLineEdit>
    W* child(const char* name) {
        W* w = screen->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    QString text(const char* name) { return child(name)->text(); }
    void type(const char* box, const QString& typed) {
        QLineEdit* edit = child(box);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString cell(int line, int column) { return screen->purchaseFrame().grid->cell(line, column); }
    TPembelian* screen = nullptr;
};

// Lines of 10,000.00, freight 500.00 and a down payment of 1,000.00: the
// frame shows 10,500.00 in all and 9,500.00 still owed, with no VAT, whatever
// kind and VAT it showed before; saving receives the lines on the order.
TEST_F(TPembelianReceipt, PickFillsTheFrameAndTheSaveReceivesTheOrder) {
    const std::vector<qint64> ids =
        addOrder(db(), QStringLiteral("PO0324A10001"),
                 {{"B02", "Teh Celup", 2, "PCS", 2000}, {"B01", "Gula Pasir", 6, "KG", 1000}}, 500, 1000);
    ASSERT_GE(ids.size(), 2u);
    child<QRadioButton>("Option1")->setChecked(true);  // an adjustment was being typed
    child("txtppn")->setText(QStringLiteral("999.00"));
    child("txtkode")->setText(QStringLiteral("S99"));

    ASSERT_TRUE(screen->takePurchaseOrder(QStringLiteral("PO0324A10001")));
    EXPECT_TRUE(child<QRadioButton>("Optorder")->isChecked());
    EXPECT_EQ(screen->kind(), PurchaseKind::FromOrder);
    EXPECT_EQ(text("Text5"), QStringLiteral("PO0324A10001"));
    EXPECT_EQ(text("txtkode"), QStringLiteral("S01"));
    EXPECT_EQ(text("txtnama"), QStringLiteral("PT Sumber Makmur"));
    EXPECT_EQ(text("txtket"), QStringLiteral("Order stok"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("10,000.00"));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("500.00"));
    EXPECT_EQ(text("txtppn"), QStringLiteral("0.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("10,500.00"));
    EXPECT_EQ(text("txtuangmuka"), QStringLiteral("1,000.00"));
    EXPECT_EQ(parseStandardOr(text("tjumlah"), -1), 0);
    EXPECT_EQ(text("txtsisa"), QStringLiteral("9,500.00"));
    ASSERT_EQ(screen->purchaseFrame().grid->count(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("B02"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("PCS"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("2,000.00"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("4,000.00"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("B01"));
    EXPECT_EQ(cell(2, 6), QStringLiteral("6,000.00"));
    EXPECT_EQ(screen->orderLineOf(1), ids[0]);
    EXPECT_EQ(screen->orderLineOf(2), ids[1]);
    EXPECT_TRUE(text("txtnomor").startsWith(QStringLiteral("PT")));

    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(order(QStringLiteral("PO0324A10001"))[2].toString(), QStringLiteral("s"));
    const QVariantList h =
        db().firstRow(QStringLiteral("SELECT tipe, no_po, uang_muka2, hutang, ppn FROM hpembelian WHERE nomor = ?"),
                      {text("txtnomor")});
    ASSERT_FALSE(h.isEmpty());
    EXPECT_EQ(h[0].toString(), QStringLiteral("do"));
    EXPECT_EQ(h[1].toString(), QStringLiteral("PO0324A10001"));
    EXPECT_DOUBLE_EQ(h[2].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 9500);
    EXPECT_DOUBLE_EQ(h[4].toDouble(), 0);
    expectOrderInvariants(db());
    expectRunningTotalsMatchLines(db(), kLaba);
}

// A line taken from the order walks as a typed one: Enter from its code goes
// to "Jumlah" (not into "Nama Barang"), and the digits typed there are the
// quantity received; the line keeps the order's name, stored so.
TEST_F(TPembelianReceipt, EnterFromTheCodeOfALineTakenFromTheOrderGoesToTheQuantity) {
    addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 10, "PCS", 2000}});
    ASSERT_TRUE(screen->takePurchaseOrder(QStringLiteral("PO0324A10001")));
    QApplication::setActiveWindow(screen);
    // The lines taken over are opened from the grid, as by Tab and Enter.
    LineGrid* grid = screen->purchaseFrame().grid;
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(grid->row(), 1);
    // Back along the line to its code by Shift+Tab.
    for (int press = 0; press < 3 && QApplication::focusWidget() != grid->editor(TPembelian::ColKode); ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), grid->editor(TPembelian::ColKode));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), child("txtjumlah"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    for (int press = 0; press < 3 && grid->row() == 1; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(cell(1, TPembelian::ColNama), QStringLiteral("Teh Celup"));
    EXPECT_EQ(cell(1, TPembelian::ColJumlah), QStringLiteral("4"));
    child<QPushButton>("cmdsimpan")->click();
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QVariantList row = db().firstRow(
        QStringLiteral("SELECT kode, nama, jumlah, satuan FROM dpembelian WHERE nomor = ?"), {text("txtnomor")});
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[0].toString(), QStringLiteral("B02"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("Teh Celup"));
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 4);
    EXPECT_EQ(row[3].toString(), QStringLiteral("PCS"));
    expectOrderInvariants(db());
}

// The invoice's price typed on a line taken from the order is the clerk's:
// back on the quantity, "1" typed and Alt+S store 1 x 1,050.00 (not the
// order's 1,000.00), and the goods total is 2 x 2,000.00 + 1 x 1,050.00 =
// 5,050.00, the payable following it.
TEST_F(TPembelianReceipt, APriceTypedOnAnOrderLineStaysWhenTheQuantityIsTypedAfterIt) {
    addOrder(db(), QStringLiteral("PO0324A10001"),
             {{"B02", "Teh Celup", 2, "PCS", 2000}, {"B01", "Gula Pasir", 6, "KG", 1000}}, 500, 1000);
    ASSERT_TRUE(screen->takePurchaseOrder(QStringLiteral("PO0324A10001")));
    QApplication::setActiveWindow(screen);
    LineGrid* grid = screen->purchaseFrame().grid;
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    };
    // Line 2 opened by keys, Tab along it to the price.
    grid->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    ASSERT_EQ(grid->row(), 2);
    for (int i = 0; i < 6 && QApplication::focusWidget() != child("beli"); ++i) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), child("beli"));
    QTest::keyClicks(child("beli"), QStringLiteral("1050"));
    for (int i = 0; i < 4 && QApplication::focusWidget() != child("txtjumlah"); ++i)
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), child("txtjumlah"));
    child("txtjumlah")->selectAll();
    QTest::keyClicks(child("txtjumlah"), QStringLiteral("1"));
    press(Qt::Key_S, Qt::AltModifier);
    // The access key presses "Simpan" and clicks it a moment later.
    QTRY_VERIFY(!child<QPushButton>("cmdsimpan")->isDown());
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QVariantList line =
        db().firstRow(QStringLiteral("SELECT jumlah, harga, total FROM dpembelian WHERE nomor = ? AND kode = 'B01'"),
                      {text("txtnomor")});
    ASSERT_EQ(line.size(), 3);
    EXPECT_DOUBLE_EQ(line[0].toDouble(), 1);
    EXPECT_DOUBLE_EQ(line[1].toDouble(), 1050);
    EXPECT_DOUBLE_EQ(line[2].toDouble(), 1050);
    // The goods total holds the typed price, and what is owed follows it.
    const QVariantList h = db().firstRow(
        QStringLiteral("SELECT total, biaya_kirim, ppn, uang_muka2, hutang FROM hpembelian WHERE nomor = ?"),
        {text("txtnomor")});
    ASSERT_EQ(h.size(), 5);
    EXPECT_DOUBLE_EQ(h[0].toDouble(), 5050);
    EXPECT_NEAR(h[4].toDouble(), h[0].toDouble() + h[1].toDouble() + h[2].toDouble() - h[3].toDouble(), 0.005);
    expectOrderInvariants(db());
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Back from "Dari Order" to "Beli Langsung": the order number, its down
// payment and the rows' order links go, the lines stay; the rest owed is the
// whole 10,500.00 again and the save takes it as a direct purchase, leaving
// the order open.
TEST_F(TPembelianReceipt, LeavingDariOrderDropsTheOrderAndItsDownPayment) {
    addOrder(db(), QStringLiteral("PO0324A10001"),
             {{"B02", "Teh Celup", 2, "PCS", 2000}, {"B01", "Gula Pasir", 6, "KG", 1000}}, 500, 1000);
    ASSERT_TRUE(screen->takePurchaseOrder(QStringLiteral("PO0324A10001")));
    ASSERT_EQ(text("txtsisa"), QStringLiteral("9,500.00"));

    child<QRadioButton>("Optbeli")->click();
    EXPECT_EQ(screen->kind(), PurchaseKind::Direct);
    EXPECT_TRUE(text("Text5").isEmpty());
    EXPECT_EQ(parseStandardOr(text("txtuangmuka"), -1), 0);
    ASSERT_EQ(screen->purchaseFrame().grid->count(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("B02"));
    EXPECT_EQ(screen->orderLineOf(1), 0);
    EXPECT_EQ(screen->orderLineOf(2), 0);
    EXPECT_EQ(text("totals"), QStringLiteral("10,500.00"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("10,500.00"));

    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QVariantList h = db().firstRow(
        QStringLiteral("SELECT no_po, uang_muka2, hutang FROM hpembelian WHERE nomor = ?"), {text("txtnomor")});
    ASSERT_FALSE(h.isEmpty());
    EXPECT_TRUE(h[0].toString().trimmed().isEmpty() || h[0].toString() == QLatin1String("-"))
        << h[0].toString().toStdString();
    EXPECT_DOUBLE_EQ(h[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(h[2].toDouble(), 10500);
    EXPECT_EQ(order(QStringLiteral("PO0324A10001"))[2].toString(), QStringLiteral("b"));
    expectOrderInvariants(db());
    expectRunningTotalsMatchLines(db(), kLaba);
}

// An order that cannot be taken leaves the frame as it was.
TEST_F(TPembelianReceipt, FailingPickLeavesTheFrame) {
    addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 2, "PCS", 2000}});
    db().exec(QStringLiteral("UPDATE horbeli SET Status = 's'"));
    child("txtkode")->setText(QStringLiteral("S01"));
    child("txtket")->setText(QStringLiteral("Belanja"));
    EXPECT_FALSE(screen->takePurchaseOrder(QStringLiteral("PO0324A10001")));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Order pembelian PO0324A10001 sudah tidak terbuka (sudah diterima atau kadaluwarsa) !"));
    EXPECT_EQ(text("txtket"), QStringLiteral("Belanja"));
    EXPECT_TRUE(text("Text5").isEmpty());
    EXPECT_EQ(screen->kind(), PurchaseKind::Direct);
    EXPECT_EQ(screen->purchaseFrame().grid->count(), 0);
}

// Enter in the unit box checks the line against its order line of 2 boxes of
// 12 at 24,000.00 (the item is bought at 2,100.00 a piece now): 25 pieces are
// too many and the line goes back to 2 boxes at the order's 24,000.00; 24
// pieces pass at the order's price a piece, 24,000.00 / 12 = 2,000.00; the
// quantity changed again (Enter through it and the unit) keeps it.
TEST_F(TPembelianReceipt, UnitEnterChecksTheLineAgainstItsOrderLine) {
    addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 2, "DUS", 24000}});
    ASSERT_TRUE(screen->takePurchaseOrder(QStringLiteral("PO0324A10001")));
    LineGrid* g = screen->purchaseFrame().grid;
    ASSERT_EQ(g->row(), 1);

    type("txtjumlah", QStringLiteral("25"));
    messages.clear();
    child("Text1")->setText(QStringLiteral("PCS"));
    QTest::keyClick(child("Text1"), Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah pengambilan melebihi sisa jumlah pesanan"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_EQ(text("txtjumlah"), QStringLiteral("2"));
    EXPECT_EQ(text("Text1"), QStringLiteral("DUS"));
    EXPECT_EQ(text("beli"), QStringLiteral("24,000.00"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("48,000.00"));
    EXPECT_EQ(cell(1, 7), QStringLiteral("48,000.00"));  // the tax base follows the line
    EXPECT_EQ(text("txttotal"), QStringLiteral("48,000.00"));
    EXPECT_EQ(screen->focusWidget(), child("txtjumlah"));

    type("txtjumlah", QStringLiteral("24"));
    messages.clear();
    child("Text1")->setText(QStringLiteral("PCS"));
    QTest::keyClick(child("Text1"), Qt::Key_Return);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(text("beli"), QStringLiteral("2,000.00"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("48,000.00"));
    EXPECT_EQ(screen->focusWidget(), child("beli"));
    // 18 pieces: Enter through the quantity and the unit, 18 x 2,000.00.
    type("txtjumlah", QStringLiteral("18"));
    QTest::keyClick(child("Text1"), Qt::Key_Return);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(text("beli"), QStringLiteral("2,000.00"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("36,000.00"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("36,000.00"));

    // A line typed in by hand has no order line.
    QTest::keyClick(child("beli"), Qt::Key_Return);
    ASSERT_EQ(g->row(), 2);
    type("tkode", QStringLiteral("B02"));
    type("tnama", QString());
    type("txtjumlah", QStringLiteral("1"));
    messages.clear();
    QTest::keyClick(child("Text1"), Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral(" -3- ada kesalahan proses , silahkan di ulang ... "));
    EXPECT_TRUE(lastOf(messages.messages()).title.isEmpty());
}

// The order's freight goes with the goods received and its VAT with the VAT
// box, whatever line is changed. An order of 10 boxes of tea at 24,000.00
// (240,000.00) with 50,000.00 freight, no down payment, header VAT rate 10:
// - 4 boxes: freight 50,000 x 96,000 / 240,000 = 20,000.00, VAT 0.00,
//   payable 96,000 + 20,000 = 116,000.00;
// - 5 boxes, a VAT of 14,400 typed in its box: freight 50,000 x 120,000 /
//   240,000 = 25,000.00, VAT 14,400.00 kept, payable 159,400.00;
// - the last box: the rest of the freight, 50,000 - 45,000 = 5,000.00.
TEST_F(TPembelianReceipt, ChangedQuantitiesKeepTheOrdersFreightAndVat) {
    db().exec(QStringLiteral("UPDATE barang SET harga_beli = 2000 WHERE kode = 'B02'"));  // a box is 24,000.00
    addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 10, "DUS", 24000}}, 50000);
    const auto line = [](const QString& perkiraan, double debet, double kredit) {
        return QStringLiteral("%1|%2|%3").arg(perkiraan, formatStandard(debet), formatStandard(kredit));
    };
    const auto journalOf = [&](const QString& nomor) {
        std::vector<QString> out;
        db().eachRow(QStringLiteral("SELECT d.perkiraan, d.debet, d.kredit FROM djurnal d "
                                    "JOIN hjurnal h ON h.nomor = d.nomor WHERE h.no_ref = ? ORDER BY d.id"),
                     {nomor}, [&](const QSqlQuery& q) {
                         out.push_back(line(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()));
                     });
        return out;
    };
    const auto receive = [&](const QString& jumlah) {
        type("txtjumlah", jumlah);
        child("Text1")->setText(QStringLiteral("DUS"));
        QTest::keyClick(child("Text1"), Qt::Key_Return);  // checked against the order line
        QTest::keyClick(child("beli"), Qt::Key_Return);
    };

    ASSERT_TRUE(screen->takePurchaseOrder(QStringLiteral("PO0324A10001")));
    EXPECT_EQ(text("txttotal"), QStringLiteral("240,000.00"));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("50,000.00"));
    EXPECT_EQ(text("txtppn"), QStringLiteral("0.00"));
    receive(QStringLiteral("4"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("96,000.00"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("96,000.00"));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("20,000.00"));
    EXPECT_EQ(text("txtppn"), QStringLiteral("0.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("116,000.00"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("116,000.00"));
    child<QPushButton>("cmdsimpan")->click();
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QString first = text("txtnomor");
    EXPECT_EQ(journalOf(first), (std::vector<QString>{line(kPersediaan, 96000, 0), line(kBiayaKirimBeli, 20000, 0),
                                                      line(kHutang, 0, 116000)}));

    ASSERT_TRUE(screen->takePurchaseOrder(QStringLiteral("PO0324A10001")));
    EXPECT_EQ(text("txttotal"), QStringLiteral("144,000.00"));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("30,000.00"));  // what is left of it
    type("txtppn", QStringLiteral("14400"));
    receive(QStringLiteral("5"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("120,000.00"));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("25,000.00"));
    EXPECT_EQ(text("txtppn"), QStringLiteral("14,400.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("159,400.00"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("159,400.00"));
    child<QPushButton>("cmdsimpan")->click();
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QString second = text("txtnomor");
    EXPECT_EQ(journalOf(second), (std::vector<QString>{line(kPersediaan, 120000, 0), line(kBiayaKirimBeli, 25000, 0),
                                                       line(kPpnMasukan, 14400, 0), line(kHutang, 0, 159400)}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT h.kredit FROM hutang h ORDER BY h.nomor")),
              (std::vector<QString>{QStringLiteral("116000.000000"), QStringLiteral("159400.000000")}));

    ASSERT_TRUE(screen->takePurchaseOrder(QStringLiteral("PO0324A10001")));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("5,000.00"));
    child<QPushButton>("cmdsimpan")->click();
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(order(QStringLiteral("PO0324A10001"))[2].toString(), QStringLiteral("s"));
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT sum(biaya_kirim) FROM hpembelian WHERE no_po = 'PO0324A10001'")).toDouble(),
        50000);
    expectOrderInvariants(db());
    expectRunningTotalsMatchLines(db(), kLaba);
}

// "Pilih" of the order list opens the purchase screen with the chosen open
// order and closes the list; after the goods are received in full a list
// open elsewhere moves the order to "Sudah Dikirim" by itself.
class OrderListPick : public PurchaseReceiptTest {
protected:
    void SetUp() override {
        PurchaseReceiptTest::SetUp();
        loginState().flag = QString(59, QLatin1Char('1'));
        registerScreen(QStringLiteral("TPembelian"), [this] { return new TPembelian(db()); });
        registerScreen(QStringLiteral("Hopembelian"), [this] { return new Hopembelian(db()); });
    }
    void TearDown() override {
        for (const char* name : {"TPembelian", "Hopembelian"})
            if (QWidget* open = openInstance(QLatin1String(name))) delete open;
        unregisterScreen(QStringLiteral("TPembelian"));
        unregisterScreen(QStringLiteral("Hopembelian"));
        PurchaseReceiptTest::TearDown();
    }
    static QStringList rowsOf(QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }
};

TEST_F(OrderListPick, PilihTakesTheOrderIntoThePurchaseScreen) {
    // Due for delivery today, as the list shows on opening.
    const std::vector<qint64> ids =
        addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 3, "PCS", 2000}}, 0, 2000);
    db().exec(QStringLiteral("UPDATE horbeli SET tgl_kirim = '2024-03-15'"));
    QPointer<Hopembelian> list = new Hopembelian(db());
    list->show();
    QPointer<Hopembelian> other = new Hopembelian(db());  // on another window, say
    other->show();
    ASSERT_EQ(rowsOf(list->list(0)), QStringList{QStringLiteral("PO0324A10001")});
    list->list(0)->setCurrentItem(list->list(0)->topLevelItem(0));
    bx::test::childOf<QPushButton>(list, QStringLiteral("cmdpilih"))->click();
    EXPECT_TRUE(list.isNull() || !list->isVisible());

    auto* s = qobject_cast<TPembelian*>(openInstance(QStringLiteral("TPembelian")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind(), PurchaseKind::FromOrder);
    EXPECT_EQ(bx::test::childOf<QLineEdit>(s, QStringLiteral("Text5"))->text(), QStringLiteral("PO0324A10001"));
    EXPECT_EQ(bx::test::childOf<QLineEdit>(s, QStringLiteral("txtuangmuka"))->text(), QStringLiteral("2,000.00"));
    EXPECT_EQ(s->orderLineOf(1), ids[0]);
    QCoreApplication::processEvents();
    // The keys are on line 1's quantity, where the received count is typed.
    EXPECT_EQ(s->focusWidget(), s->findChild<QLineEdit*>(QStringLiteral("txtjumlah")));
    bx::test::childOf<QPushButton>(s, QStringLiteral("cmdsimpan"))->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));

    ASSERT_FALSE(other.isNull());
    EXPECT_TRUE(rowsOf(other->list(0)).isEmpty());
    bx::test::childOf<QTabWidget>(other, QStringLiteral("SSTab1"))->setCurrentIndex(1);
    EXPECT_EQ(rowsOf(other->list(1)), QStringList{QStringLiteral("PO0324A10001")});
    delete other;
}

// "Pilih" on an open order with nothing left to receive (its lines received
// in full, or none at all) is refused by the order's number: no purchase
// screen opens (it showed an empty purchase, the down payment standing as
// a rest below zero) and the list stays open.
TEST_F(OrderListPick, PilihOnAnOrderWithNothingLeftToReceiveIsRefused) {
    const struct {
        const char* name;
        const char* noPo;
        std::vector<OrderLineSpec> lines;
        const char* emptying;
    } cases[] = {
        {"lines received in full",
         "PO0324A10001",
         {{"B02", "Teh Celup", 3, "PCS", 2000}},
         "UPDATE dorbeli SET sisa = 0 WHERE no_po = 'PO0324A10001'"},
        {"no lines",
         "PO0324A10002",
         {{"B02", "Teh Celup", 3, "PCS", 2000}},
         "DELETE FROM dorbeli WHERE no_po = 'PO0324A10002'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addOrder(db(), QLatin1String(c.noPo), c.lines, 0, 2000);
        db().exec(QLatin1String(c.emptying));
        db().exec(QStringLiteral("UPDATE horbeli SET tgl_kirim = '2024-03-15'"));
        QPointer<Hopembelian> list = new Hopembelian(db());
        list->show();
        QTreeWidget* rows = list->list(0);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            if (rows->topLevelItem(i)->text(0) == QLatin1String(c.noPo)) row = rows->topLevelItem(i);
        ASSERT_NE(row, nullptr);
        rows->setCurrentItem(row);
        messages.clear();
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdpilih")), Qt::LeftButton);
        EXPECT_EQ(messages.lastText(),
                  QStringLiteral("Order pembelian %1 tidak punya barang yang masih harus diterima !").arg(c.noPo));
        EXPECT_EQ(openInstance(QStringLiteral("TPembelian")), nullptr);
        ASSERT_FALSE(list.isNull());
        EXPECT_TRUE(list->isVisible());
        delete list.data();
    }
}

// By keyboard: Down in the reference box chooses "Dari Order" and opens the
// order list, which keeps the focus to choose from (the purchase screen does
// not take it back).
TEST_F(OrderListPick, EscapeClosesTheOrderList) {
    QPointer<Hopembelian> list = new Hopembelian(db());
    list->show();
    QApplication::setActiveWindow(list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    list->list(0)->setFocus();
    QTest::keyClick(list->list(0), Qt::Key_Escape);
    EXPECT_TRUE(list.isNull() || !list->isVisible());
    delete list.data();
}

TEST_F(OrderListPick, DownInTheReferenceOpensTheOrderListInFront) {
    addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 3, "PCS", 2000}});
    db().exec(QStringLiteral("UPDATE horbeli SET tgl_kirim = '2024-03-15'"));
    auto* s = qobject_cast<TPembelian*>(openScreen(QStringLiteral("TPembelian")));
    ASSERT_NE(s, nullptr);
    QLineEdit* ref = s->findChild<QLineEdit*>(QStringLiteral("txtref"));
    ref->setFocus();
    QTest::keyClick(ref, Qt::Key_Down);
    EXPECT_EQ(s->kind(), PurchaseKind::FromOrder);
    auto* list = qobject_cast<Hopembelian*>(openInstance(QStringLiteral("Hopembelian")));
    ASSERT_NE(list, nullptr);
    EXPECT_NE(s->focusWidget(), s->findChild<QPushButton*>(QStringLiteral("Command2")));
    EXPECT_EQ(list->list(0)->topLevelItemCount(), 1);
}

}  // namespace
