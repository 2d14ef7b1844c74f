// The purchase screen driven by its keys and controls: lines by code,
// barcode and picker, the unit list, the "D" and "T" pop-ups, "X", the
// totals, the kinds and their numbers, the rights covers, the means of
// payment per frame, and the goods taken over from another warehouse.
#include "cashbank/ui/dbank.h"
#include "core/login_state.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/window_host.h"
#include "purchase_fixture.h"
#include "purchases/ui/tpembelian.h"
#include "support/checked.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace bx;
using namespace bx::test;

namespace {

QWidget* openTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

template <typename P>
P* tpembelianOpenPicker() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<P*>(w); p && p->isVisible()) return p;
    return nullptr;
}

class TPembelianScreen : public PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        db().exec(
            QStringLiteral("INSERT INTO pemasok (kode, nama, Status, status2) VALUES "
                           "('SUP01', 'CV Sumber Rejeki', 'b', 'a')"));
        db().exec(QStringLiteral("INSERT INTO bank (kode, nama, perkiraan, deskripsi, no_rek) VALUES "
                                 "('BCA', 'Bank Central Asia', ?, 'Kas', '123')"),
                  {kKas});
        loginState().flag = QString(59, QLatin1Char('1'));
        screen = open();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MasterPicker*>(w) || qobject_cast<Dbank*>(w) ||
                QStringList{"pbg", "databg", "Dbg"}.contains(w->objectName()))
                w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (TPembelian* s : screens) delete s;
        PurchaseTest::TearDown();
    }
    TPembelian* open() {
        auto* s = new TPembelian(db());
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        screens.push_back(s);
        return s;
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
    LineGrid* grid(int frame = 0) {
        return frame == 0   ? screen->purchaseFrame().grid
               : frame == 1 ? screen->orderFrame().grid
                            : screen->returnFrame().grid;
    }
    QStringList lastMessages() {
        QStringList out;
        for (const auto& m : messages.messages()) out << m.text;
        return out;
    }
    // Picks `kode` in the item picker now open.
    void pickItem(const QString& kode) {
        auto* picker = tpembelianOpenPicker<Dbarang3>();
        ASSERT_NE(picker, nullptr);
        auto* model = picker->list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(r, c).data().toString() == kode) {
                    picker->list()->setCurrentIndex(model->index(r, c));
                    picker->choose();
                    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return;
                }
        FAIL() << "not listed: " << kode.toStdString();
    }
    TPembelian* screen = nullptr;
    std::vector<TPembelian*> screens;
};

TEST_F(TPembelianScreen, OpensOnThePurchaseFrameWithItsDefaults) {
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Transaksi Pembelian"));
    auto* combo1 = child<QComboBox>("Combo1");
    ASSERT_EQ(combo1->count(), 3);
    EXPECT_EQ(combo1->itemText(1), QStringLiteral("Order Pembelian"));
    EXPECT_EQ(combo1->currentText(), QStringLiteral("Transaksi Pembelian"));
    EXPECT_EQ(child<QComboBox>("Combo2")->currentText(), QStringLiteral("Kas"));
    EXPECT_TRUE(child<QWidget>("Frame1")->isVisible());
    EXPECT_FALSE(child<QWidget>("Frame11")->isVisible());
    EXPECT_FALSE(child<QWidget>("Frame111")->isVisible());
    EXPECT_FALSE(child<QWidget>("Frame16")->isVisible());
    EXPECT_EQ(text("txtnomor"), QStringLiteral("PT0324A10001"));
    EXPECT_EQ(text("Text2"), QStringLiteral("15/03/2024"));
    EXPECT_EQ(text("txtket"), QStringLiteral("-"));
    EXPECT_EQ(text("txtref"), QStringLiteral("-"));
    EXPECT_TRUE(child<QRadioButton>("Optbeli")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("optkas")->isChecked());
    // One "Cara Bayar": the panel's; the frames' options only hold its choice.
    EXPECT_TRUE(child<QWidget>("Combo2")->isVisible());
    for (const char* options : {"Frame10", "Frame9", "Frame31"}) EXPECT_FALSE(child<QWidget>(options)->isVisible());
    // Every amount below the grid in one format.
    for (const char* amount : {"txttotal", "txtbiaya", "txtppn", "totals", "txtuangmuka", "tjumlah", "txtsisa"})
        EXPECT_EQ(text(amount), QStringLiteral("0.00")) << amount;
    // Freight rate "0": its box is hidden; VAT rate 10 is shown.
    EXPECT_FALSE(child<QWidget>("tBiaya")->isVisible());
    EXPECT_TRUE(child<QWidget>("tPPn")->isVisible());
    EXPECT_EQ(text("tPPn"), QStringLiteral("10"));
    EXPECT_TRUE(child<QPushButton>("cmdsimpan")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdcetak")->isEnabled());
    EXPECT_FALSE(child<QLabel>("Label48")->text().isEmpty());
    EXPECT_EQ(grid()->columnCount(), 9);
    EXPECT_EQ(grid(1)->columnCount(), 7);

    // The kinds draw on one counter: "PA" and "PT" show the same four digits.
    child<QRadioButton>("Option1")->click();
    EXPECT_EQ(text("txtnomor"), QStringLiteral("PA0324A10001"));
    EXPECT_TRUE(child<QWidget>("cekjumlah")->isVisible());
    child<QRadioButton>("Optbeli")->click();
    EXPECT_EQ(text("txtnomor"), QStringLiteral("PT0324A10001"));
}

TEST_F(TPembelianScreen, LinesByCodeBarcodeAndPickerWithDiscountTypedTotalAndDelete) {
    // By code, two pieces, then the dozen: 18,000.00 a dozen.
    type("tkode", QStringLiteral("SBN01"));
    EXPECT_EQ(grid()->cell(1, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(grid()->cell(1, 2), QStringLiteral("Sabun Mandi"));
    EXPECT_EQ(text("txtjumlah"), QStringLiteral("1"));
    EXPECT_EQ(text("Text1"), QStringLiteral("PCS"));
    EXPECT_EQ(text("beli"), QStringLiteral("1,500.00"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("1,500.00"));  // counted as soon as the item is accepted
    type("tnama", QString());
    type("txtjumlah", QStringLiteral("2"));
    EXPECT_EQ(grid()->cell(1, 6), QStringLiteral("3,000.00"));
    QTest::keyClick(child("Text1"), Qt::Key_Down);
    auto* units = child<QListWidget>("List1");
    ASSERT_TRUE(units->isVisible());
    QTest::keyClick(units, Qt::Key_Down);
    EXPECT_EQ(text("Text1"), QStringLiteral("LUSIN"));
    QTest::keyClick(units, Qt::Key_Return);
    EXPECT_FALSE(units->isVisible());
    EXPECT_EQ(text("beli"), QStringLiteral("18,000.00"));
    EXPECT_EQ(grid()->cell(1, 6), QStringLiteral("36,000.00"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("36,000.00"));

    // Two discounts, 10 % then 5 %, each on the price already discounted.
    QTest::keyClick(child("beli"), Qt::Key_D);
    ASSERT_TRUE(child("diskon")->isVisible());
    type("diskon", QStringLiteral("10"));
    EXPECT_EQ(text("beli"), QStringLiteral("16,200.00"));
    type("diskon", QStringLiteral("5"));
    EXPECT_EQ(text("beli"), QStringLiteral("15,390.00"));
    EXPECT_EQ(child<QLabel>("Label47")->text(), QStringLiteral(":10:5"));
    QTest::keyClick(child("diskon"), Qt::Key_D);  // "D" in the box: no discount chain any more
    EXPECT_FALSE(child("diskon")->isVisible());
    EXPECT_EQ(child<QLabel>("Label47")->text(), QString());
    EXPECT_EQ(text("beli"), QStringLiteral("15,390.00"));  // the price stays as discounted
    QTest::keyClick(child("beli"), Qt::Key_D);
    type("diskon", QStringLiteral("0"));  // Enter on 0: back to the price, box closed
    EXPECT_FALSE(child("diskon")->isVisible());
    EXPECT_EQ(text("beli"), QStringLiteral("15,390.00"));
    QTest::keyClick(child("beli"), Qt::Key_D);
    QTest::keyClick(child("beli"), Qt::Key_D);  // "D" again in the price closes the box
    EXPECT_FALSE(child("diskon")->isVisible());
    QTest::keyClick(child("beli"), Qt::Key_Return);
    EXPECT_EQ(grid()->count(), 1);
    EXPECT_EQ(grid()->cell(1, 5), QStringLiteral("15,390.00"));
    EXPECT_EQ(grid()->cell(1, 6), QStringLiteral("30,780.00"));
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_EQ(child<QLabel>("Label47")->text(), QString());  // the chain belonged to the stored line

    // By a 13-digit barcode: the item's code goes into the line. Then a typed total.
    type("tkode", QStringLiteral("8991234500024"));
    EXPECT_EQ(grid()->cell(2, 1), QStringLiteral("MNY01"));
    type("tnama", QString());
    type("txtjumlah", QStringLiteral("0"));
    QTest::keyClick(child("beli"), Qt::Key_T);
    ASSERT_TRUE(child("txttotbeli")->isVisible());
    type("txttotbeli", QStringLiteral("100000"));  // refused while the quantity is 0
    EXPECT_EQ(lastOf(lastMessages()), QStringLiteral("Jumlah barang masih 0, total tidak dapat dibagi !"));
    EXPECT_EQ(grid()->count(), 1);
    QTest::keyClick(child("txttotbeli"), Qt::Key_Escape);
    type("txtjumlah", QStringLiteral("3"));
    QTest::keyClick(child("beli"), Qt::Key_T);
    type("txttotbeli", QStringLiteral("100000"));
    EXPECT_FALSE(child("txttotbeli")->isVisible());
    EXPECT_EQ(grid()->count(), 2);
    EXPECT_EQ(grid()->cell(2, 5), QStringLiteral("33,333.33"));
    EXPECT_EQ(grid()->cell(2, 6), QStringLiteral("99,999.99"));

    // Through the picker: Enter in the empty code box.
    QTest::keyClick(child("tkode"), Qt::Key_Return);
    pickItem(QStringLiteral("SBN01"));
    EXPECT_EQ(grid()->cell(3, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(grid()->cell(3, 6), QStringLiteral("1,500.00"));
    type("tnama", QString());
    type("txtjumlah", QStringLiteral("1"));
    type("Text1", QStringLiteral("PCS"));
    type("beli", QString());
    EXPECT_EQ(grid()->count(), 3);
    // 30,780.00 + 99,999.99 + 1,500.00, VAT 10 %.
    EXPECT_EQ(text("txttotal"), QStringLiteral("132,279.99"));
    EXPECT_EQ(text("txtppn"), QStringLiteral("13,228.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("145,507.99"));

    // "X" on the middle line: the third moves up, the totals follow.
    grid()->setRow(2);
    auto* x = child<QPushButton>("tombol");
    ASSERT_TRUE(x->isEnabled());
    x->click();
    EXPECT_EQ(grid()->count(), 2);
    EXPECT_EQ(grid()->cell(1, 6), QStringLiteral("30,780.00"));
    EXPECT_EQ(grid()->cell(2, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(grid()->cell(2, 6), QStringLiteral("1,500.00"));
    EXPECT_EQ(grid()->cell(3, 0), QStringLiteral("3"));
    EXPECT_EQ(grid()->cell(4, 0), QString());  // no number left below the lines
    EXPECT_EQ(text("txttotal"), QStringLiteral("32,280.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("35,508.00"));

    // Paid now, and the document the save reads.
    type("tjumlah", QStringLiteral("5000"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("30,508.00"));
    const PurchaseDocument doc = screen->purchaseDocument();
    ASSERT_EQ(doc.lines.size(), 2u);
    EXPECT_EQ(doc.lines[1].kode, QStringLiteral("SBN01"));
    EXPECT_EQ(doc.lines[0].harga, QStringLiteral("15,390.00"));
    EXPECT_EQ(doc.lines[0].satuan, QStringLiteral("LUSIN"));
    EXPECT_EQ(doc.payment, PurchasePayment::Kas);
    EXPECT_EQ(doc.jumlahBayar, QStringLiteral("5,000.00"));
    EXPECT_EQ(doc.sisa, QStringLiteral("30,508.00"));
}

TEST_F(TPembelianScreen, CodeEntryRefusalsAndThePurchaseVatSplit) {
    type("tkode", QStringLiteral("LAMA01"));
    EXPECT_EQ(lastOf(lastMessages()), QStringLiteral("Status barang TIDAK AKTIF"));
    EXPECT_EQ(grid()->cell(1, 2), QString());
    // A 13-character code is a barcode: not found, so the picker opens.
    type("tkode", QStringLiteral("PANJANG123456"));
    EXPECT_NE(tpembelianOpenPicker<Dbarang3>(), nullptr);
    tpembelianOpenPicker<Dbarang3>()->close();

    // The inclusive mode: 2 x 55,000.00 at 10 % splits into 100,000.00 and 10,000.00.
    writeSetting(db(), QStringLiteral("includeppnbeli"), QStringLiteral("y"));
    type("tkode", QStringLiteral("MNY01"));
    type("tnama", QString());
    type("txtjumlah", QStringLiteral("2"));
    EXPECT_EQ(grid()->cell(1, 6), QStringLiteral("110,000.00"));
    EXPECT_EQ(grid()->cell(1, 7), QStringLiteral("100,000.00"));
    EXPECT_EQ(grid()->cell(1, 8), QStringLiteral("10,000.00"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("100,000.00"));
    EXPECT_EQ(text("txtppn"), QStringLiteral("10,000.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("110,000.00"));
}

TEST_F(TPembelianScreen, BgAndBankBelongToTheFrameThatChose) {
    // BG with nothing paid now is refused and the payment returns to Kas.
    child<QRadioButton>("optbg")->click();
    EXPECT_EQ(lastOf(lastMessages()), QStringLiteral("Isi dulu jumlah bayar !"));
    EXPECT_TRUE(child<QRadioButton>("optkas")->isChecked());
    EXPECT_EQ(child<QComboBox>("Combo2")->currentText(), QStringLiteral("Kas"));

    // Bank: one picker, for the visible frame only.
    auto* combo2 = child<QComboBox>("Combo2");
    combo2->setCurrentText(QStringLiteral("Bank"));
    screen->choosePayment(QStringLiteral("Bank"));
    auto* bankPicker = tpembelianOpenPicker<Dbank>();
    ASSERT_NE(bankPicker, nullptr);
    bankPicker->choose();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tpembelianOpenPicker<Dbank>(), nullptr);
    EXPECT_TRUE(child<QWidget>("Frame12")->isVisible());
    EXPECT_EQ(text("Text6"), QStringLiteral("Bank Central Asia"));
    EXPECT_EQ(screen->purchaseFrame().bank.kode, QStringLiteral("BCA"));
    EXPECT_TRUE(screen->orderFrame().bank.empty());
    EXPECT_TRUE(child<QRadioButton>("optbank")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("optbank0")->isChecked());
    EXPECT_EQ(screen->purchaseDocument().payment, PurchasePayment::Bank);
    EXPECT_EQ(screen->purchaseDocument().bank.kode, QStringLiteral("BCA"));

    // BG once something is paid now: the chooser opens for this frame, the BG panel shows.
    type("tjumlah", QStringLiteral("500000"));
    child<QRadioButton>("optbg")->click();
    QWidget* chooser = openTopLevel("pbg");
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(child<QWidget>("Frame19")->isVisible());
    EXPECT_FALSE(child<QWidget>("Frame12")->isVisible());
    EXPECT_TRUE(child<QRadioButton>("optbg")->isChecked());
    chooser->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The return frame: BG refused while its subtotal is 0.
    screen->chooseFrame(QStringLiteral("Retur Pembelian"));
    child<QRadioButton>("Optbg1")->click();
    EXPECT_EQ(lastOf(lastMessages()), QStringLiteral("Lakukan transaksi terlebih dahulu !"));
    EXPECT_TRUE(child<QRadioButton>("optkas1")->isChecked());
    // With a line the refund's BG dialog opens at the return's grand total.
    type("tkode1", QStringLiteral("SBN01"));
    child<QRadioButton>("Optbg1")->click();
    QWidget* dialog = openTopLevel("databg");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text("Text9"), QStringLiteral("1,500.00"));
    EXPECT_TRUE(screen->purchaseFrame().bg.noBg.isEmpty());
    dialog->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TPembelianScreen, AnItemPickLandsInTheFrameThatAskedForIt) {
    QTest::keyClick(child("tkode"), Qt::Key_Return);  // the purchase frame asks
    ASSERT_NE(tpembelianOpenPicker<Dbarang3>(), nullptr);
    screen->chooseFrame(QStringLiteral("Order Pembelian"));  // the user moves on meanwhile
    pickItem(QStringLiteral("SBN01"));
    EXPECT_EQ(grid(0)->cell(1, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(screen->purchaseFrame().subtotal->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(grid(1)->cell(1, 1), QString());
    EXPECT_EQ(text("txttotal0"), QStringLiteral("0.00"));

    // Asked from the order frame, answered while the purchase frame is shown.
    QTest::keyClick(child("tkode0"), Qt::Key_Return);
    ASSERT_NE(tpembelianOpenPicker<Dbarang3>(), nullptr);
    screen->chooseFrame(QStringLiteral("Transaksi Pembelian"));
    pickItem(QStringLiteral("MNY01"));
    EXPECT_EQ(grid(1)->cell(1, 1), QStringLiteral("MNY01"));
    EXPECT_EQ(grid(1)->cell(1, 6), QStringLiteral("55,000.00"));
    EXPECT_EQ(text("txttotal0"), QStringLiteral("55,000.00"));
    EXPECT_EQ(grid(0)->cell(1, 1), QString());
    EXPECT_EQ(text("txttotal"), QStringLiteral("0.00"));
}

TEST_F(TPembelianScreen, OrderAndReturnFrames) {
    screen->chooseFrame(QStringLiteral("Order Pembelian"));
    EXPECT_TRUE(child<QWidget>("Frame11")->isVisible());
    EXPECT_FALSE(child<QWidget>("Frame1")->isVisible());
    EXPECT_EQ(text("txtnomor0"), QStringLiteral("PO0324A10001"));
    EXPECT_EQ(text("Text60"), QStringLiteral("1"));
    EXPECT_EQ(text("txtref0"), QStringLiteral("-"));
    // Inactive items are refused on the order; a barcode finds the item.
    type("tkode0", QStringLiteral("LAMA01"));
    EXPECT_EQ(lastOf(lastMessages()), QStringLiteral("Status barang TIDAK AKTIF"));
    type("tkode0", QStringLiteral("8991234500017"));
    EXPECT_EQ(grid(1)->cell(1, 1), QStringLiteral("SBN01"));
    type("txtjumlah0", QStringLiteral("400"));
    type("Text10", QStringLiteral("PCS"));
    type("beli0", QStringLiteral("2500"));
    EXPECT_EQ(grid(1)->count(), 1);
    EXPECT_EQ(text("txttotal0"), QStringLiteral("1,000,000.00"));
    type("txtbiaya0", QStringLiteral("25000"));
    type("txtuangmuka0", QStringLiteral("300000"));
    EXPECT_EQ(text("totals0"), QStringLiteral("1,025,000.00"));
    EXPECT_EQ(text("txtsisa0"), QStringLiteral("725,000.00"));
    // A further line keeps the typed freight (no automatic freight on orders).
    type("tkode0", QStringLiteral("MNY01"));
    EXPECT_EQ(text("txtbiaya0"), QStringLiteral("25,000.00"));
    EXPECT_EQ(text("totals0"), QStringLiteral("1,080,000.00"));

    screen->chooseFrame(QStringLiteral("Retur Pembelian"));
    EXPECT_EQ(text("txtnomor1"), QStringLiteral("PR0324A10001"));
    // The return takes an inactive item.
    type("tkode1", QStringLiteral("LAMA01"));
    EXPECT_EQ(grid(2)->cell(1, 1), QStringLiteral("LAMA01"));
    type("txtjumlah1", QStringLiteral("4500"));
    type("Text11", QStringLiteral("PCS"));
    type("beli1", QString());
    EXPECT_EQ(text("totals1"), QStringLiteral("450,000.00"));
    type("txtbiaya1", QStringLiteral("20000"));
    type("txtppn1", QStringLiteral("30000"));
    EXPECT_EQ(text("totals1"), QStringLiteral("500,000.00"));
    type("tjumlahR", QStringLiteral("600000"));
    EXPECT_EQ(lastOf(lastMessages()), QStringLiteral("Sisa tidak boleh negatif !"));
    EXPECT_EQ(text("tjumlahR"), QStringLiteral("0.00"));
    EXPECT_EQ(text("txtsisaR"), QStringLiteral("500,000.00"));
    type("tjumlahR", QStringLiteral("400000"));
    EXPECT_EQ(text("txtsisaR"), QStringLiteral("100,000.00"));
    EXPECT_TRUE(child<QPushButton>("cmdhutangR")->isEnabled());
    type("tjumlahR", QStringLiteral("500000"));
    EXPECT_EQ(text("txtsisaR"), QStringLiteral("0.00"));
    EXPECT_FALSE(child<QPushButton>("cmdhutangR")->isEnabled());
}

TEST_F(TPembelianScreen, RightsCoverTheirFrameAndDariOrderNeedsTheListRight) {
    resetLoginState();
    loginState().userId = QStringLiteral("A1");
    QString flag(59, QLatin1Char('1'));
    flag[9] = QLatin1Char('0');  // no purchase-order list
    loginState().flag = flag;
    loginState().deniedBoxes.insert(QStringLiteral("CTrBeli"));
    TPembelian* covered = open();
    screen = covered;
    EXPECT_TRUE(child<QWidget>("Frame16")->isVisible());
    EXPECT_FALSE(child<QWidget>("tkode")->isEnabled());
    EXPECT_FALSE(child<QWidget>("cmdsimpan")->isEnabled());
    screen->choosePayment(QStringLiteral("Bank"));  // the shared panel opens nothing for it
    EXPECT_EQ(tpembelianOpenPicker<Dbank>(), nullptr);
    EXPECT_EQ(child<QComboBox>("Combo2")->currentText(), QStringLiteral("Kas"));
    screen->chooseFrame(QStringLiteral("Order Pembelian"));
    EXPECT_FALSE(child<QWidget>("Frame17")->isVisible());
    EXPECT_TRUE(child<QWidget>("tkode0")->isEnabled());

    loginState().deniedBoxes.clear();
    TPembelian* open2 = open();
    screen = open2;
    child<QRadioButton>("Optorder")->click();
    EXPECT_EQ(lastOf(lastMessages()), QStringLiteral(" Maaf keterbatasan Hak Akses... "));
    EXPECT_TRUE(child<QRadioButton>("Optbeli")->isChecked());
    EXPECT_EQ(screen->kind(), PurchaseKind::Direct);
    EXPECT_EQ(text("txtnomor"), QStringLiteral("PT0324A10001"));
}

TEST_F(TPembelianScreen, GoodsFromAnotherWarehouseKeepTheirPrices) {
    std::vector<PurchaseEntryLine> sent;
    for (int i = 0; i < 250; ++i)
        sent.push_back(
            {QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), 2, QStringLiteral("PCS"), 1600, 3200, 0, 0});
    sent.push_back({QStringLiteral("MNY01"), QStringLiteral("Minyak Goreng 1L"), 1, QStringLiteral("DUS"), 123456789.27,
                    123456789.27, 0, 0});
    screen->takeTransfer(sent);
    EXPECT_TRUE(child<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(grid()->count(), 251);
    EXPECT_EQ(grid()->row(), 252);
    EXPECT_EQ(grid()->cell(1, 5), QStringLiteral("1,600.00"));  // not the item's 1,500.00
    EXPECT_EQ(grid()->cell(251, 6), QStringLiteral("123,456,789.27"));
    // 250 x 3,200.00 + 123,456,789.27 = 124,256,789.27; VAT 10 % on it.
    EXPECT_EQ(text("txttotal"), QStringLiteral("124,256,789.27"));
    EXPECT_EQ(text("txtppn"), QStringLiteral("12,425,678.93"));
    EXPECT_EQ(text("totals"), QStringLiteral("136,682,468.20"));
    EXPECT_EQ(screen->purchaseDocument().lines.size(), 251u);

    // While "Transfer" is ticked a code takes no price from the item.
    type("tkode", QStringLiteral("SBN01"));
    EXPECT_EQ(grid()->cell(252, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(text("beli"), QString());
    // A new purchase unticks it.
    messages.answerNext(Answer::Yes);
    child<QPushButton>("cmdbaru")->click();
    EXPECT_FALSE(child<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(grid()->count(), 0);
}

TEST_F(TPembelianScreen, TakingATransferOverAsksBeforeReplacingAPurchaseBeingTyped) {
    const QVariantList sent{QVariantMap{{"kode", "MNY01"},
                                        {"nama", "Minyak Goreng 1L"},
                                        {"jumlah", 2.0},
                                        {"satuan", "DUS"},
                                        {"harga", 150000.0},
                                        {"total", 300000.0}}};
    // Nothing typed: nothing to ask.
    EXPECT_TRUE(screen->mayReplacePurchase());
    EXPECT_TRUE(messages.questions().empty());
    screen->takeTransferLines("GUDANG2", "ST1226AD0001", sent);
    PurchaseDocument doc = screen->purchaseDocument();
    EXPECT_EQ(doc.transferAsal, "GUDANG2");
    EXPECT_EQ(doc.transferNomor, "ST1226AD0001");

    // Lines on the screen, not saved: asked; "Tidak" keeps them.
    messages.answerNext(Answer::No);
    EXPECT_FALSE(screen->mayReplacePurchase());
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).title, "Konfirmasi");
    EXPECT_EQ(elementAt(messages.questions(), 0).text, newDocumentQuestion());
    EXPECT_EQ(grid()->count(), 1);
    EXPECT_EQ(grid()->cell(1, 1), "MNY01");
    messages.answerNext(Answer::Yes);
    EXPECT_TRUE(screen->mayReplacePurchase());

    // A new purchase is no longer the transfer's.
    messages.answerNext(Answer::Yes);
    child<QPushButton>("cmdbaru")->click();
    doc = screen->purchaseDocument();
    EXPECT_TRUE(doc.transferAsal.isEmpty());
    EXPECT_TRUE(doc.transferNomor.isEmpty());
}

}  // namespace

namespace {

TEST_F(TPembelianScreen, KeluarClosesTheScreenNotTheWindowHoldingIt) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* s = new TPembelian(db());
    layout->addWidget(s);
    host.show();
    ASSERT_TRUE(s->isVisible());
    QPointer<TPembelian> alive(s);
    bx::test::childOf<QPushButton>(s, QStringLiteral("cmdkeluar"))->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host.isVisible());
    EXPECT_TRUE(!alive || !alive->isVisible());
}

}  // namespace

namespace {

TEST_F(TPembelianScreen, ATypedFreightLastsUntilTheSubtotalChanges) {
    type("tkode", QStringLiteral("SBN01"));
    type("tnama", QString());
    type("txtjumlah", QStringLiteral("10"));
    type("Text1", QStringLiteral("PCS"));
    type("beli", QString());
    EXPECT_EQ(text("txttotal"), QStringLiteral("15,000.00"));
    type("txtbiaya", QStringLiteral("2500"));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("2,500.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("19,000.00"));  // 15,000.00 + 2,500.00 + 1,500.00
    child("txtppn")->selectAll();
    QTest::keyClick(child("txtppn"), Qt::Key_Backspace);  // emptied: counts as 0
    QTest::keyClick(child("txtppn"), Qt::Key_Return);
    EXPECT_EQ(text("txtppn"), QStringLiteral("0.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("17,500.00"));
    // The next line changes the subtotal: freight and VAT from the rates again.
    type("tkode", QStringLiteral("SBN01"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("16,500.00"));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("0.00"));
    EXPECT_EQ(text("txtppn"), QStringLiteral("1,650.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("18,150.00"));
}

}  // namespace

// A step of the line entry that fails (here: the item table cannot be read)
// says which step it was, in the frame's own words; the return frame's line
// routine passes the failure over in silence.
TEST_F(TPembelianScreen, AFailingLineStepSaysWhichStepFailed) {
    // VAT inside the price: storing a price reads the item's tax class.
    writeSetting(db(), QStringLiteral("includeppnbeli"), QStringLiteral("y"));
    const auto breakItems = [this] { db().exec(QStringLiteral("ALTER TABLE barang RENAME TO barang_away")); };
    const auto mendItems = [this] { db().exec(QStringLiteral("ALTER TABLE barang_away RENAME TO barang")); };
    const struct {
        const char* name;
        const char* frame;
        const char* code;  // the line's code box, the line accepted before the table goes
        const char* step;  // the box Enter is pressed in while the table is gone
        QString said;      // empty: nothing is said
    } cases[] = {
        {"code entry", "Transaksi Pembelian", nullptr, "tkode",
         QStringLiteral(" Ada kesalahan Proses, Silahkan di ulangi ")},
        {"purchase quantity", "Transaksi Pembelian", "tkode", "txtjumlah",
         QStringLiteral(" -2- Ada kesalahan proses, silahkan ulangi ...")},
        {"purchase price", "Transaksi Pembelian", "tkode", "beli",
         QStringLiteral(" -1- Ada kesalahan Proses, silahkan ulangi...")},
        {"order quantity", "Order Pembelian", "tkode0", "txtjumlah0",
         QStringLiteral(" -5- Ada kesalahan proses, silahkan ulangi ... ")},
        {"return quantity", "Retur Pembelian", "tkode1", "txtjumlah1", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->chooseFrame(QLatin1String(c.frame));
        if (c.code) type(c.code, QStringLiteral("SBN01"));
        messages.clear();
        breakItems();
        QLineEdit* box = child(c.step);
        if (!c.code) {
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("SBN01"));
        }
        QTest::keyClick(box, Qt::Key_Return);
        mendItems();
        if (c.said.isEmpty()) {
            EXPECT_TRUE(messages.messages().empty());
        } else {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(elementAt(messages.messages(), 0).text, c.said);
            EXPECT_TRUE(elementAt(messages.messages(), 0).title.isEmpty());
        }
    }
}

// The unit list of a row whose code is no item: the purchase frame says the
// code is wrong and empties it; the order frame gives its own step text.
TEST_F(TPembelianScreen, UnitsOfARowWhoseCodeIsNoItem) {
    const struct {
        const char* frame;
        const char* code;
        const char* unit;
        QString said;
        QString codeAfter;
    } cases[] = {
        {"Transaksi Pembelian", "tkode", "Text1", QStringLiteral(" kode barang salah ..."), QString()},
        {"Order Pembelian", "tkode0", "Text10", QStringLiteral(" -7- Ada kesalahan proses silahkan ulangi ... "),
         QStringLiteral("ZZZ99")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        screen->chooseFrame(QLatin1String(c.frame));
        child(c.code)->setText(QStringLiteral("ZZZ99"));
        messages.clear();
        QTest::keyClick(child(c.unit), Qt::Key_Down);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(elementAt(messages.messages(), 0).text, c.said);
        EXPECT_EQ(text(c.code), c.codeAfter);
    }
}

// In the main window's area, the supplier picked by keyboard on each frame
// hands the keys on to the box the frame types next: the remark, the order's
// reference, the return's remark; not back to the picker's button.
TEST_F(TPembelianScreen, ASupplierPickedByKeyboardMovesOnToTheNextBox) {
    QMdiArea area;
    area.resize(1366, 768);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    setWindowHost([&area](QWidget* w) { area.addSubWindow(w)->show(); });
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    };
    area.addSubWindow(screen)->show();
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
    const struct {
        const char* frame;
        const char* button;
        const char* kode;
        const char* next;
    } cases[] = {
        {"Transaksi Pembelian", "Command4", "txtkode", "txtket"},
        {"Order Pembelian", "Command40", "txtkode0", "txtref0"},
        {"Retur Pembelian", "Command41", "txtkode1", "txtket1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        screen->chooseFrame(QLatin1String(c.frame));
        settle();
        auto* asked = child<QPushButton>(c.button);
        asked->setFocus();
        QTest::keyClick(asked, Qt::Key_Return);
        settle();
        DPemasok2* picker = nullptr;
        for (QMdiSubWindow* sub : area.subWindowList())
            if (auto* p = qobject_cast<DPemasok2*>(sub->widget())) picker = p;
        ASSERT_NE(picker, nullptr);
        picker->list()->setFocus();
        picker->list()->setCurrentIndex(picker->list()->model()->index(0, 0));
        QTest::keyClick(picker->list(), Qt::Key_Return);
        settle();
        EXPECT_EQ(text(c.kode), QStringLiteral("SUP01"));
        EXPECT_EQ(QApplication::focusWidget(), child(c.next));
    }
    setWindowHost(nullptr);
    area.removeSubWindow(screen);
    screen->setParent(nullptr);
    for (QMdiSubWindow* sub : area.subWindowList()) sub->close();
    settle();
}

// Back on "Transaksi Pembelian" by the keys of "Jenis Transaksi", the focus
// is in the supplier's code box: a code typed at once is not lost.
TEST_F(TPembelianScreen, SwitchingToThePurchaseFrameFocusesTheSupplierCode) {
    screen->chooseFrame(QStringLiteral("Order Pembelian"));
    auto* jenis = child<QComboBox>("Combo1");
    jenis->setFocus();
    QTest::keyClick(jenis, Qt::Key_Up);
    ASSERT_EQ(jenis->currentText(), QStringLiteral("Transaksi Pembelian"));
    EXPECT_EQ(screen->focusWidget(), child("txtkode"));
}

// "Transaksi Baru" on a frame holding a typed line asks first: "Tidak" keeps
// the line, "Ya" clears the frame; an empty frame is cleared without a word.
TEST_F(TPembelianScreen, TransaksiBaruAsksBeforeDroppingTypedLines) {
    const QString question = QStringLiteral("Data yang belum disimpan akan hilang. Lanjutkan ?");
    const struct {
        const char* frame;
        int index;
        const char* code;
        const char* fresh;
    } cases[] = {
        {"Transaksi Pembelian", 0, "tkode", "cmdbaru"},
        {"Order Pembelian", 1, "tkode0", "cmdbaru0"},
        {"Retur Pembelian", 2, "tkode1", "cmdbaru1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        screen->chooseFrame(QLatin1String(c.frame));
        messages.clear();
        child<QPushButton>(c.fresh)->click();
        EXPECT_TRUE(messages.questions().empty());
        type(c.code, QStringLiteral("SBN01"));
        ASSERT_EQ(grid(c.index)->cell(1, 1), QStringLiteral("SBN01"));
        messages.answerNext(Answer::No);
        child<QPushButton>(c.fresh)->click();
        ASSERT_EQ(messages.questions().size(), 1u);
        EXPECT_EQ(elementAt(messages.questions(), 0).text, question);
        EXPECT_EQ(grid(c.index)->cell(1, 1), QStringLiteral("SBN01"));
        messages.answerNext(Answer::Yes);
        child<QPushButton>(c.fresh)->click();
        EXPECT_EQ(messages.questions().size(), 2u);
        EXPECT_EQ(grid(c.index)->cell(1, 1), QString());
    }
}

// Another frame chosen in "Jenis Transaksi" while the purchase holds a typed
// line asks first: "Tidak" keeps the frame and its line, "Ya" moves on (and the
// line is gone when the purchase frame is shown again).
TEST_F(TPembelianScreen, AnotherFrameAsksBeforeTheTypedLinesGo) {
    auto* jenis = child<QComboBox>("Combo1");
    type("tkode", QStringLiteral("SBN01"));
    ASSERT_EQ(grid(0)->cell(1, 1), QStringLiteral("SBN01"));
    messages.clear();
    messages.answerNext(Answer::No);
    jenis->setFocus();
    QTest::keyClick(jenis, Qt::Key_Down);  // "Order Pembelian"
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).text,
              QStringLiteral("Data yang belum disimpan akan hilang. Lanjutkan ?"));
    EXPECT_EQ(jenis->currentText(), QStringLiteral("Transaksi Pembelian"));
    EXPECT_EQ(grid(0)->cell(1, 1), QStringLiteral("SBN01"));

    messages.answerNext(Answer::Yes);
    QTest::keyClick(jenis, Qt::Key_Down);
    EXPECT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(jenis->currentText(), QStringLiteral("Order Pembelian"));
    QTest::keyClick(jenis, Qt::Key_Up);  // back on the purchase: an empty order frame asks nothing
    EXPECT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(grid(0)->cell(1, 1), QString());
}

// A supplier code typed into the box is looked up on Enter (or Tab): the name
// follows and the keys go on to the frame's next box, no picker opened; an
// unknown code is said so and the box keeps the focus.
TEST_F(TPembelianScreen, ASupplierCodeTypedByHandIsLookedUp) {
    const struct {
        const char* frame;
        const char* kode;
        const char* nama;
        const char* next;
        Qt::Key key;
    } cases[] = {
        {"Transaksi Pembelian", "txtkode", "txtnama", "txtket", Qt::Key_Return},
        {"Order Pembelian", "txtkode0", "txtnama0", "txtref0", Qt::Key_Tab},
        {"Retur Pembelian", "txtkode1", "txtnama1", "txtket1", Qt::Key_Return},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        screen->chooseFrame(QLatin1String(c.frame));
        messages.clear();
        QLineEdit* kode = child(c.kode);
        kode->setFocus();
        QTest::keyClicks(kode, QStringLiteral(" SUP01"));
        QTest::keyClick(kode, c.key);
        EXPECT_EQ(text(c.kode), QStringLiteral("SUP01"));
        EXPECT_EQ(text(c.nama), QStringLiteral("CV Sumber Rejeki"));
        EXPECT_EQ(screen->focusWidget(), child(c.next));
        EXPECT_EQ(tpembelianOpenPicker<DPemasok2>(), nullptr);
        EXPECT_TRUE(messages.messages().empty());

        kode->setFocus();
        kode->selectAll();
        QTest::keyClicks(kode, QStringLiteral("XX9"));
        QTest::keyClick(kode, c.key);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(elementAt(messages.messages(), 0).text, QStringLiteral("Kode pemasok XX9 tidak ditemukan !"));
        EXPECT_EQ(text(c.nama), QString());
        EXPECT_EQ(screen->focusWidget(), kode);
        EXPECT_EQ(tpembelianOpenPicker<DPemasok2>(), nullptr);
    }
}

// After a code Enter goes to the quantity on every frame; the unit box takes
// only the item's own units (PCS, or LUSIN of 12 at 12 x 1,500 = 18,000.00).
TEST_F(TPembelianScreen, EnterAfterACodeGoesToTheQuantityAndTheUnitIsTheItems) {
    const struct {
        const char* frame;
        int index;
        const char* code;
        const char* qty;
        const char* unit;
        const char* price;
    } cases[] = {
        {"Transaksi Pembelian", 0, "tkode", "txtjumlah", "Text1", "beli"},
        {"Order Pembelian", 1, "tkode0", "txtjumlah0", "Text10", "beli0"},
        {"Retur Pembelian", 2, "tkode1", "txtjumlah1", "Text11", "beli1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        screen->chooseFrame(QLatin1String(c.frame));
        messages.clear();
        QLineEdit* code = child(c.code);
        code->setFocus();
        type(c.code, QStringLiteral("SBN01"));
        EXPECT_EQ(screen->focusWidget(), child(c.qty));
        type(c.qty, QStringLiteral("2"));
        type(c.unit, QStringLiteral("DUS"));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(elementAt(messages.messages(), 0).text,
                  QStringLiteral("Satuan DUS bukan satuan barang SBN01 (PCS / LUSIN) !"));
        EXPECT_EQ(screen->focusWidget(), child(c.unit));
        EXPECT_EQ(grid(c.index)->cell(1, 5), QStringLiteral("1,500.00"));
        type(c.unit, QStringLiteral("lusin"));
        EXPECT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(text(c.unit), QStringLiteral("LUSIN"));
        EXPECT_EQ(text(c.price), QStringLiteral("18,000.00"));
        EXPECT_EQ(grid(c.index)->cell(1, 6), QStringLiteral("36,000.00"));  // 2 x 18,000
    }
}

// The purchase's discount box: "10+5" is refused saying how a chain is
// typed; 10 and 5 each with Enter give ":10:5" (1,500.00 less 10 % is
// 1,350.00, less 5 % of that 1,282.50); a price typed over it is the price
// given, and the chain shown beside it goes.
TEST_F(TPembelianScreen, TheDiscountBoxSaysHowAChainIsTypedAndATypedPriceEndsTheChain) {
    type("tkode", QStringLiteral("SBN01"));
    type("tnama", QString());
    type("txtjumlah", QStringLiteral("2"));
    QTest::keyClick(child("beli"), Qt::Key_D);
    ASSERT_TRUE(child("diskon")->isVisible());
    messages.clear();
    child("diskon")->selectAll();
    QTest::keyClicks(child("diskon"), QStringLiteral("10+5"));
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().front().text.toStdString(),
              "diskon: Harus angka!\n"
              "Diskon bertingkat diketik satu per satu: ketik 10 lalu Enter, lalu 5 lalu Enter (tercatat 10:5).");
    EXPECT_EQ(text("beli").toStdString(), "1,500.00");
    type("diskon", QStringLiteral("10"));
    type("diskon", QStringLiteral("5"));
    EXPECT_EQ(text("beli").toStdString(), "1,282.50");
    EXPECT_EQ(child<QLabel>("Label47")->text().toStdString(), ":10:5");
    type("diskon", QStringLiteral("0"));  // back to the price, the chain shown
    EXPECT_EQ(child<QLabel>("Label47")->text().toStdString(), ":10:5");
    child("beli")->setFocus();
    child("beli")->selectAll();
    QTest::keyClicks(child("beli"), QStringLiteral("1200"));
    EXPECT_EQ(child<QLabel>("Label47")->text().toStdString(), "");
    QTest::keyClick(child("beli"), Qt::Key_Return);
    EXPECT_EQ(grid()->cell(1, 5).toStdString(), "1,200.00");
    EXPECT_EQ(grid()->cell(1, 6).toStdString(), "2,400.00");
}
