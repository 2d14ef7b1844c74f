// The sales screen driven by its keys, controls found by their names: lines
// by code, barcode and picker in both units with a discount, the price level,
// totals and payment, the credit view, the merge and the below-cost approval.
#include "cashbank/ui/dbank.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/ui/close_guard.h"
#include "sales/ui/below_cost_windows.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/sales_screens.h"
#include "sales/ui/tpenjualan.h"
#include "sales_fixture.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace bx;
using namespace bx::test;

namespace {

// Opens sales screens on a test database with user A1 (Andi) logged in, the item SBN01 from soap()
// and a shirt item, the three settings the screen reads, and one bank.
class SalesScreen : public DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        resetLoginState();
        loginState().userId = QStringLiteral("A1");
        loginState().userName = QStringLiteral("Andi");
        addSaleItem(db(), soap());
        // A shirt sold by piece or by 20-piece unit: cost 60000, piece price 100000, big-unit
        // price 1900000, 50 in stock.
        SaleItemSpec kemeja;
        kemeja.kode = QStringLiteral("KMJ01");
        kemeja.nama = QStringLiteral("Kemeja Batik");
        kemeja.barcode = QStringLiteral("-");
        kemeja.nunit = QStringLiteral("PCS");
        kemeja.bunit = QStringLiteral("KODI");
        kemeja.konversi = 20;
        kemeja.hpp = 60000;
        kemeja.small[0] = 100000;
        kemeja.big[0] = 1900000;
        kemeja.jumlah_akhir = 50;
        addSaleItem(db(), kemeja);
        // With p8 at "10", the screen proposes 10 % VAT (tPPn shows "10"); p4 at "0" keeps the
        // freight percentage box tBiaya hidden, as OpensReadyForANewSale checks.
        writeSetting(db(), QStringLiteral("p8"), QStringLiteral("10"));
        writeSetting(db(), QStringLiteral("p4"), QStringLiteral("0"));
        writeSetting(db(), QStringLiteral("barcode"), QStringLiteral("8"));
        // The only bank row, so the bank picker in PaymentWayBankAndBg lists BCA first, with
        // account 01.1104.
        db().exec(
            QStringLiteral("INSERT INTO bank (kode, nama, perkiraan, deskripsi) VALUES "
                           "('BCA', 'Bank Central Asia', '01.1104', 'Bank BCA')"));
    }
    // Closes the pickers, bank pickers and supervisor windows a test left open, then flushes
    // deferred deletes so they are gone before the screens; the screens are deleted by hand
    // because open() turns delete-on-close off.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MasterPicker*>(w) || qobject_cast<Dbank*>(w) || qobject_cast<Cekhpp*>(w)) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (Tpenjualan* s : screens) delete s;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetLoginState();
    }
    // Keeps the screen alive after close() so a test can still inspect it; showing it makes the
    // focus and visibility checks meaningful. TearDown deletes it.
    Tpenjualan* open() {
        auto* s = new Tpenjualan(db());
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        screens.push_back(s);
        return s;
    }
    template <typename W = QLineEdit>
    W* child(Tpenjualan* s, const char* name) {
        // Controls are found by object name; the result passes through found together with that
        // name.
        W* w = s->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    // Selecting all first makes the typed text replace what the box held; the screen acts on
    // Return, so every value ends with one.
    void type(Tpenjualan* s, const char* box, const QString& text) {
        QLineEdit* edit = child(s, box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Return alone accepts what the box already holds, such as the proposed unit or price.
    void enter(Tpenjualan* s, const char* box) { QTest::keyClick(child(s, box), Qt::Key_Return); }
    QString text(Tpenjualan* s, const char* box) { return child(s, box)->text(); }
    // One line typed through the editors: code, quantity, unit, price.
    void sell(Tpenjualan* s, const QString& code, const QString& qty, const QString& unit = {},
              const QString& price = {}) {
        // Focus moves one editor per Return: code, then Return on the name, quantity, unit
        // (proposed or typed), then price; Return on the price commits the line.
        type(s, "tkode", code);
        enter(s, "tnama");
        type(s, "txtjumlah", qty);
        if (unit.isEmpty())
            enter(s, "Text1");
        else
            type(s, "Text1", unit);
        if (price.isEmpty())
            enter(s, "jual");
        else
            type(s, "jual", price);
    }
    // Fixes the clock to 15 Mar 2024, 10:30:05; the sale number's "0324", the date box
    // "15/03/2024" and the time label "10:30:05" all follow from it.
    clock::FixedClock m_day{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5))};
    std::vector<Tpenjualan*> screens;
};

// A fresh screen's defaults: sale type, cash payment, number, date, time, VAT rate and the hidden
// and disabled controls.
TEST_F(SalesScreen, OpensReadyForANewSale) {
    Tpenjualan* s = open();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Transaksi Penjualan"));
    EXPECT_EQ(child<QComboBox>(s, "Combo1")->currentText(), QStringLiteral("Transaksi Penjualan"));
    EXPECT_EQ(child<QComboBox>(s, "Combo2")->currentText(), QStringLiteral("Kas"));
    EXPECT_TRUE(child<QRadioButton>(s, "optkas")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(s, "Optjual")->isChecked());
    // The number reads ST, 0324, the user A1 and counter 0001; "Penyesuaian" below swaps only the
    // ST part.
    EXPECT_EQ(text(s, "txtnomor"), QStringLiteral("ST0324A10001"));
    EXPECT_EQ(text(s, "Text2"), QStringLiteral("15/03/2024"));
    EXPECT_EQ(text(s, "txtket"), QStringLiteral("-"));
    EXPECT_EQ(text(s, "txtref"), QStringLiteral("-"));
    EXPECT_EQ(child<QLabel>(s, "Label45")->text(), QStringLiteral("10:30:05"));
    EXPECT_FALSE(child<QWidget>(s, "tBiaya")->isVisible());  // freight percentage "0"
    EXPECT_EQ(text(s, "tPPn"), QStringLiteral("10"));
    // Frame17 stays hidden while the user's rights allow the frame;
    // RightsCoverTheFrameAndLockThePrice shows it appearing.
    EXPECT_FALSE(child<QWidget>(s, "Frame17")->isVisible());
    // Printing stays off while nothing has been saved.
    EXPECT_FALSE(child<QPushButton>(s, "cmdcetak")->isEnabled());

    // "Penyesuaian" keeps the counter and changes the prefix.
    child<QRadioButton>(s, "Option1")->click();
    EXPECT_EQ(text(s, "txtnomor"), QStringLiteral("SA0324A10001"));
    EXPECT_TRUE(child<QPushButton>(s, "Command1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(s, "Command2")->isEnabled());
}

TEST_F(SalesScreen, OneLineWithADiscountChainThroughTheEditors) {
    Tpenjualan* s = open();
    // A lowercase code is upper-cased when looked up, and the piece unit and its price level fill
    // the line.
    type(s, "tkode", QStringLiteral("kmj01"));
    EXPECT_EQ(text(s, "tkode"), QStringLiteral("KMJ01"));
    EXPECT_EQ(text(s, "tnama"), QStringLiteral("Kemeja Batik"));
    EXPECT_EQ(text(s, "Text1"), QStringLiteral("PCS"));
    EXPECT_EQ(text(s, "jual"), QStringLiteral("100,000.00"));
    // After a code, focus skips the name and lands on the quantity.
    EXPECT_EQ(s->focusWidget(), child(s, "txtjumlah"));  // the quantity comes next, not the name
    type(s, "txtjumlah", QStringLiteral("2"));
    enter(s, "Text1");
    ASSERT_EQ(s->focusWidget(), child(s, "jual"));
    // D on the price opens the discount box; each percent typed applies to the price left by the
    // one before: 100000 × 0.90 = 90000, then × 0.95 = 85500.
    QTest::keyClick(child(s, "jual"), Qt::Key_D);
    ASSERT_TRUE(child(s, "diskon")->isVisible());
    type(s, "diskon", QStringLiteral("10"));
    type(s, "diskon", QStringLiteral("5"));
    EXPECT_EQ(text(s, "jual"), QStringLiteral("85,500.00"));
    // Label51 keeps the chain as "10:5", and the grid's column 7 copies it.
    EXPECT_EQ(child<QLabel>(s, "Label51")->text(), QStringLiteral("10:5"));
    // Escape hides the discount box but leaves the discounted price in place.
    QTest::keyClick(child(s, "diskon"), Qt::Key_Escape);
    EXPECT_FALSE(child(s, "diskon")->isVisible());
    enter(s, "jual");

    // Rows are 1-based and row() is the next empty row; columns used: 1 code, 3 quantity, 4 unit,
    // 5 price, 6 line total, 7 discount chain, 8 price before discounts.
    LineGrid* g = s->grid();
    EXPECT_EQ(g->count(), 1);
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("KMJ01"));
    EXPECT_EQ(g->cell(1, 3), QStringLiteral("2"));
    EXPECT_EQ(g->cell(1, 4), QStringLiteral("PCS"));
    EXPECT_EQ(g->cell(1, 5), QStringLiteral("85,500.00"));
    EXPECT_EQ(g->cell(1, 6), QStringLiteral("171,000.00"));
    EXPECT_EQ(g->cell(1, 7), QStringLiteral("10:5"));
    EXPECT_EQ(g->cell(1, 8), QStringLiteral("100,000.00"));
    // 2 × 85500 = 171000; VAT 10 % = 17100; grand total 188100; with nothing paid, the rest equals
    // the grand total.
    EXPECT_EQ(text(s, "txttotal"), QStringLiteral("171,000.00"));
    EXPECT_EQ(text(s, "TxtPPn"), QStringLiteral("17,100.00"));
    EXPECT_EQ(text(s, "totals"), QStringLiteral("188,100.00"));
    EXPECT_EQ(text(s, "txtsisa"), QStringLiteral("188,100.00"));
    // Focus returns to the code for the next line.
    EXPECT_EQ(s->focusWidget(), child(s, "tkode"));
}

TEST_F(SalesScreen, BarcodeBigUnitAndPriceLevel) {
    Tpenjualan* s = open();
    // Asserted so the test fails visibly if the fixture's warehouse setup changes.
    ASSERT_TRUE(child<QWidget>(s, "Frame14")->isVisible());  // multi-warehouse on
    child<QRadioButton>(s, "Option4")->click();              // "H1"
    type(s, "tkode", QStringLiteral("8991234567890"));       // 13 characters: a barcode
    EXPECT_EQ(s->grid()->cell(1, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(text(s, "jual"), QStringLiteral("3,300.00"));
    enter(s, "tnama");
    type(s, "txtjumlah", QStringLiteral("2"));
    // Down on the unit opens List1 with the item's two units; Down then Return picks the second,
    // DUS, and closes the list.
    QTest::keyClick(child(s, "Text1"), Qt::Key_Down);
    auto* list = child<QListWidget>(s, "List1");
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(text(s, "Text1"), QStringLiteral("DUS"));
    EXPECT_EQ(text(s, "jual"), QStringLiteral("38,000.00"));        // the big unit at "H1"
    // Choosing the unit already writes the undiscounted price into column 8, before the line is
    // committed.
    EXPECT_EQ(s->grid()->cell(1, 8), QStringLiteral("38,000.00"));  // the unit's price is its price before discounts
    enter(s, "jual");
    // 2 × 38000 = 76000.
    EXPECT_EQ(s->grid()->cell(1, 6), QStringLiteral("76,000.00"));
    EXPECT_EQ(s->grid()->cell(1, 8), QStringLiteral("38,000.00"));

    // "HPP" for the next line, in boxes: 12 x 2,500.
    child<QRadioButton>(s, "Option2")->click();
    // At "HPP" a box is priced 12 × 2,500 = 30,000, and the total becomes 76,000 + 30,000 =
    // 106,000.
    sell(s, QStringLiteral("SBN01"), QStringLiteral("1"), QStringLiteral("DUS"));
    EXPECT_EQ(s->grid()->cell(2, 5), QStringLiteral("30,000.00"));
    EXPECT_EQ(text(s, "txttotal"), QStringLiteral("106,000.00"));
}

TEST_F(SalesScreen, ItemMadeInactiveAfterOpeningIsRefused) {
    Tpenjualan* s = open();
    // The item turns inactive after the screen opened, so the status is read when the code is
    // typed, not when the screen opens.
    db().exec(QStringLiteral("UPDATE barang SET Status = 'Tidak Aktif' WHERE kode = 'SBN01'"));
    type(s, "tkode", QStringLiteral("SBN01"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Status barang TIDAK AKTIF"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_TRUE(s->grid()->cell(1, 2).isEmpty());
    EXPECT_EQ(text(s, "txttotal"), QStringLiteral("0"));
}

TEST_F(SalesScreen, ItemPickerAnswersTheLineThatAsked) {
    Tpenjualan* first = open();
    Tpenjualan* second = open();
    // The first screen asks on line 1 with an empty code box.
    enter(first, "tkode");
    // Return on an empty code box opens one item picker.
    auto pickers = openWindows<Dbarang3>();
    ASSERT_EQ(pickers.size(), 1u);
    // Meanwhile a line is typed on the second screen.
    sell(second, QStringLiteral("KMJ01"), QStringLiteral("1"));
    QTest::keyClick(pickers[0]->list(), Qt::Key_Return);  // "Kemeja Batik", first by name
    EXPECT_EQ(first->grid()->cell(1, 1), QStringLiteral("KMJ01"));
    EXPECT_EQ(text(first, "txttotal"), QStringLiteral("100,000.00"));
    // The second screen keeps exactly its own one line; the pick adds nothing to it.
    EXPECT_EQ(second->grid()->count(), 1);
    EXPECT_TRUE(second->grid()->cell(2, 1).isEmpty());
    EXPECT_EQ(text(second, "txttotal"), QStringLiteral("100,000.00"));
}

TEST_F(SalesScreen, TotalsFreightVatPaymentAndRest) {
    Tpenjualan* s = open();
    // 10 × 100,000 = 1,000,000; VAT 10 % = 100,000; grand total 1,100,000.
    sell(s, QStringLiteral("KMJ01"), QStringLiteral("10"));  // 1,000,000.00
    EXPECT_EQ(text(s, "TxtPPn"), QStringLiteral("100,000.00"));
    EXPECT_EQ(text(s, "totals"), QStringLiteral("1,100,000.00"));
    // Freight is shown formatted and added: 1,100,000 + 25,000 = 1,125,000.
    type(s, "txtbiaya", QStringLiteral("25000"));
    EXPECT_EQ(text(s, "txtbiaya"), QStringLiteral("25,000.00"));
    EXPECT_EQ(text(s, "totals"), QStringLiteral("1,125,000.00"));
    EXPECT_EQ(text(s, "txtsisa"), QStringLiteral("1,125,000.00"));
    // A payment lowers the rest: 1,125,000 − 125,000 = 1,000,000.
    type(s, "tjumlah", QStringLiteral("125000"));
    EXPECT_EQ(text(s, "txtsisa"), QStringLiteral("1,000,000.00"));
    // Above what is owed: refused, the payment before stays.
    type(s, "tjumlah", QStringLiteral("2000000"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Sisa tidak boleh negatif !"));
    EXPECT_EQ(text(s, "tjumlah"), QStringLiteral("125,000.00"));
    // A further line: the freight typed stands, the VAT proposed follows
    // (10 % of 1,100,000.00), the rest follows: 1,100,000 + 25,000 +
    // 110,000 - 125,000 = 1,110,000.00.
    s->grid()->focusEditor(1);
    sell(s, QStringLiteral("KMJ01"), QStringLiteral("1"));
    EXPECT_EQ(text(s, "txtbiaya"), QStringLiteral("25,000.00"));
    EXPECT_EQ(text(s, "TxtPPn"), QStringLiteral("110,000.00"));
    EXPECT_EQ(text(s, "totals"), QStringLiteral("1,235,000.00"));
    EXPECT_EQ(text(s, "txtsisa"), QStringLiteral("1,110,000.00"));
    // Removing the line: 1,000,000 + 25,000 + 100,000 - 125,000.
    s->grid()->setRow(2);
    child<QPushButton>(s, "tombol")->click();
    EXPECT_EQ(text(s, "txtsisa"), QStringLiteral("1,000,000.00"));
    // The totals() accessor gives the same rest as the box.
    EXPECT_EQ(s->totals().sisa, 1000000);
}

TEST_F(SalesScreen, PaymentWayBankAndBg) {
    Tpenjualan* s = open();
    auto* combo = child<QComboBox>(s, "Combo2");
    // BG with nothing paid falls back to cash.
    combo->setCurrentText(QStringLiteral("BG"));
    // activated is emitted by hand because setting the text from code does not emit it, and the
    // screen reacts only to that signal.
    emit combo->activated(2);
    // BG with nothing paid is refused and the payment falls back to Kas with its radio button.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Isi dulu jumlah bayar !"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Kas"));
    EXPECT_TRUE(child<QRadioButton>(s, "optkas")->isChecked());

    combo->setCurrentText(QStringLiteral("Bank"));
    emit combo->activated(1);
    // Choosing Bank opens one bank picker; choosing its first row, BCA, fills Frame12 and the
    // bank's code and account.
    auto pickers = openWindows<Dbank>();
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_TRUE(pickers[0]->findChild<QPushButton*>(QStringLiteral("Command4"))->isVisibleTo(pickers[0]));
    pickers[0]->list()->setCurrentItem(pickers[0]->list()->topLevelItem(0));
    pickers[0]->choose();
    EXPECT_TRUE(child<QWidget>(s, "Frame12")->isVisible());
    EXPECT_EQ(text(s, "Text6"), QStringLiteral("Bank Central Asia"));
    EXPECT_EQ(s->chosenBank().kode, QStringLiteral("BCA"));
    EXPECT_EQ(s->chosenBank().perkiraan, QStringLiteral("01.1104"));
    EXPECT_TRUE(child<QRadioButton>(s, "optbank")->isChecked());
    // A new sale forgets the bank.
    child<QPushButton>(s, "cmdbaru")->click();
    EXPECT_TRUE(s->chosenBank().empty());
    EXPECT_FALSE(child<QWidget>(s, "Frame12")->isVisible());
}

TEST_F(SalesScreen, BgPaymentKeepsTheConfirmedChequeOfThisSale) {
    Tpenjualan* s = open();
    // One shirt at 100,000 plus 10 % VAT gives 110,000, paid in full before BG is chosen.
    sell(s, QStringLiteral("KMJ01"), QStringLiteral("1"));  // 110,000.00 with VAT
    type(s, "tjumlah", QStringLiteral("110000"));
    auto* combo = child<QComboBox>(s, "Combo2");
    combo->setCurrentText(QStringLiteral("BG"));
    emit combo->activated(2);
    EXPECT_TRUE(child<QRadioButton>(s, "optbg")->isChecked());
    EXPECT_TRUE(child<QWidget>(s, "Frame20")->isVisible());
    QWidget* dialog = nullptr;
    // The BG dialog is a top-level window, so it is found by its object name among the visible
    // ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("databg") && w->isVisible()) dialog = w;
    ASSERT_NE(dialog, nullptr);
    // The dialog opens with the amount paid, 110,000.00.
    EXPECT_EQ(bx::test::childOf<QLineEdit>(dialog, QStringLiteral("Text3"))->text(), QStringLiteral("110,000.00"));
    // The cheque counts only once the dialog's Command1 confirms it.
    EXPECT_FALSE(s->bgDraft().confirmed);
    auto* noBg = dialog->findChild<QLineEdit*>(QStringLiteral("txtnomor"));
    noBg->setText(QStringLiteral("BG-0077"));
    bx::test::childOf<QLineEdit>(dialog, QStringLiteral("txtbank"))->setText(QStringLiteral("Bank Jatim"));
    auto* nilai = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
    nilai->setText(QStringLiteral("110000"));
    // Return on the amount before Command1, the same order a clerk keys them in.
    QTest::keyClick(nilai, Qt::Key_Return);
    bx::test::childOf<QPushButton>(dialog, QStringLiteral("Command1"))->click();
    ASSERT_TRUE(s->bgDraft().confirmed) << messages.lastText().toStdString();
    EXPECT_EQ(s->bgDraft().noBg, QStringLiteral("BG-0077"));
    // With the cheque covering the whole payment, Text9 shows 0.00.
    EXPECT_EQ(text(s, "Text9"), QStringLiteral("0.00"));

    // The document carries the confirmed cheque, the amount paid and a rest of 0.
    const SaleDocument doc = s->saleDocument();
    EXPECT_EQ(doc.payment, SalePayment::Bg);
    EXPECT_EQ(doc.bg.noBg, QStringLiteral("BG-0077"));
    EXPECT_DOUBLE_EQ(doc.bg.jumlahBayar, 110000);
    EXPECT_DOUBLE_EQ(doc.tjumlah, 110000);
    EXPECT_DOUBLE_EQ(doc.sisa, 0);
    // A new sale starts without the cheque (the unsaved line goes on "Ya").
    messages.clear();
    // Clearing messages first makes the one question counted here the one from cmdbaru; "Yes" lets
    // the new sale start, and the cheque is dropped with the old one.
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "cmdbaru")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(lastOf(messages.questions()).text, newDocumentQuestion());
    EXPECT_FALSE(s->bgDraft().confirmed);
}

TEST_F(SalesScreen, SaleDocumentCarriesTheFrameAsShown) {
    // With "cekharga" at "y", a line below cost sends an approval request; openSecond gives the
    // supervisor a second connection to the same database.
    writeSetting(db(), QStringLiteral("cekharga"), QStringLiteral("y"));
    auto supervisor = m_db.openSecond();
    Tpenjualan* s = open();
    child<QRadioButton>(s, "Option1")->click();  // "Penyesuaian"
    sell(s, QStringLiteral("KMJ01"), QStringLiteral("3"));
    // One box of SBN01 at 29000 is below its 30,000 cost, so it waits; the supervisor approves as
    // Budi, and OK on the waiting window commits it.
    sell(s, QStringLiteral("SBN01"), QStringLiteral("1"), QStringLiteral("DUS"), QStringLiteral("29000"));
    ASSERT_TRUE(
        answerBelowCostRequest(*supervisor, s->pendingRequest(), true, QDate(2024, 3, 15), QStringLiteral("Budi")));
    openWindows<Konfirmasi>()[0]->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    type(s, "tjumlah", QStringLiteral("100000"));

    const SaleDocument doc = s->saleDocument();
    EXPECT_EQ(doc.nomor, QStringLiteral("SA0324A10001"));
    EXPECT_EQ(doc.type, SaleType::Adjustment);
    EXPECT_EQ(doc.tanggal, QDate(2024, 3, 15));
    EXPECT_EQ(doc.keterangan, QStringLiteral("-"));
    ASSERT_EQ(doc.lines.size(), 2u);
    EXPECT_EQ(doc.lines[0].kode, QStringLiteral("KMJ01"));
    EXPECT_DOUBLE_EQ(doc.lines[0].jumlah, 3);
    // 3 × 100000 = 300000; only the below-cost line carries an approval, holding its unit, price
    // and approver.
    EXPECT_DOUBLE_EQ(doc.lines[0].total, 300000);
    EXPECT_FALSE(doc.lines[0].approval.has_value());
    ASSERT_TRUE(doc.lines[1].approval.has_value());
    EXPECT_EQ(doc.lines[1].approval->satuan, QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(doc.lines[1].approval->harga, 29000);
    EXPECT_EQ(doc.lines[1].approval->approvedBy, QStringLiteral("Budi"));
    // Running totals equal the sums of the lines.
    EXPECT_DOUBLE_EQ(doc.total, 329000);
    EXPECT_DOUBLE_EQ(doc.ppn, 32900);
    // The document's totals keep the screen's rules: grand total = total + freight + VAT, and rest
    // = grand total − down payment − paid.
    EXPECT_DOUBLE_EQ(doc.totals, doc.total + doc.biayaKirim + doc.ppn);
    EXPECT_DOUBLE_EQ(doc.sisa, doc.totals - doc.uangMuka - doc.tjumlah);
    EXPECT_EQ(doc.payment, SalePayment::Cash);
}

TEST_F(SalesScreen, CustomerPickShowsTheCreditView) {
    // Customer C01 with a 20,000,000 credit limit; one receivable fell due on 2024-02-10, before
    // the fixed date, and one falls due on 2024-04-10, after it.
    addCustomer(db(), QStringLiteral("C01"), QStringLiteral("Toko Maju"), QStringLiteral("Budi"), 20000000);
    addReceivable(db(), QStringLiteral("P1"), QStringLiteral("C01"), QStringLiteral("2024-01-10"), 16777216,
                  QStringLiteral("2024-02-10"));
    addReceivable(db(), QStringLiteral("P2"), QStringLiteral("C01"), QStringLiteral("2024-03-10"), 1,
                  QStringLiteral("2024-04-10"));
    Tpenjualan* s = open();
    child<QPushButton>(s, "Command4")->click();
    auto pickers = openWindows<Dpelanggan2>();
    ASSERT_EQ(pickers.size(), 1u);
    // Down then Return picks the row the cursor lands on, here C01.
    QTest::keyClick(pickers[0]->list(), Qt::Key_Down);
    QTest::keyClick(pickers[0]->list(), Qt::Key_Return);
    EXPECT_EQ(text(s, "txtkode"), QStringLiteral("C01"));
    EXPECT_EQ(text(s, "txtnama"), QStringLiteral("Toko Maju"));
    EXPECT_EQ(text(s, "TxtSales"), QStringLiteral("Budi"));
    EXPECT_EQ(text(s, "Bkredit"), QStringLiteral("20,000,000.00"));
    // TPiutang sums both receivables, 16,777,216 + 1 = 16,777,217; TPiutangJT counts only the one
    // past due.
    EXPECT_EQ(text(s, "TPiutang"), QStringLiteral("16,777,217.00"));
    EXPECT_EQ(text(s, "TPiutangJT"), QStringLiteral("16,777,216.00"));
    // After a customer is picked, focus moves on to the description.
    EXPECT_EQ(s->focusWidget(), child(s, "txtket"));
}

// The sale starts in the customer's code box: a code typed is taken on Enter
// or Tab with its name and credit, as the picker would; a code typed over
// loses the name it had; an unknown code or Enter on none opens the picker.
TEST_F(SalesScreen, ACustomerCodeTypedIsLookedUp) {
    // Two customers the typed codes can find.
    addCustomer(db(), QStringLiteral("C01"), QStringLiteral("Toko Maju"), QStringLiteral("Budi"), 20000000);
    addCustomer(db(), QStringLiteral("C02"), QStringLiteral("Toko Jaya"), QStringLiteral("Sari"), 5000000);
    struct Case {
        const char* typed;
        Qt::Key key;
        const char* kode;  // after the key
        const char* nama;
        bool picker;
    };
    // A known code followed by Return or Tab is taken with its name; the unknown "c9" stays as
    // typed, not upper-cased, and opens the picker, as does Return on an empty box.
    const Case cases[] = {
        {"C01", Qt::Key_Return, "C01", "Toko Maju", false},
        {"C02", Qt::Key_Tab, "C02", "Toko Jaya", false},
        {"c9", Qt::Key_Return, "c9", "", true},
        {"", Qt::Key_Return, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a fresh screen, which opens with focus in the customer's code box.
        Tpenjualan* s = open();
        QLineEdit* kode = child(s, "txtkode");
        ASSERT_EQ(s->focusWidget(), kode);
        QTest::keyClicks(kode, QLatin1String(c.typed));
        QTest::keyClick(kode, c.key);
        EXPECT_EQ(kode->text(), QLatin1String(c.kode));
        EXPECT_EQ(text(s, "txtnama"), QLatin1String(c.nama));
        EXPECT_EQ(openWindows<Dpelanggan2>().size(), c.picker ? 1u : 0u);
        if (!c.picker) {
            EXPECT_EQ(s->focusWidget(), child(s, "txtket"));
            // A code taken with Tab or Return fills the credit limit too.
            EXPECT_FALSE(text(s, "Bkredit").isEmpty());
            // Typed over, the code is no longer the named customer's.
            kode->setFocus();
            // One Backspace is enough to drop the name, since the box no longer holds that
            // customer's code.
            QTest::keyClick(kode, Qt::Key_Backspace);
            EXPECT_EQ(text(s, "txtnama"), QString());
        }
        // Closes this case's picker and flushes deletes so the next case counts only its own.
        for (Dpelanggan2* p : openWindows<Dpelanggan2>()) p->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SalesScreen, MergeKeepsTheTotal) {
    Tpenjualan* s = open();
    child<QPushButton>(s, "Command8")->click();
    // With no lines, merging only shows this message.
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Tidak ada data yang di refresh .... "));
    sell(s, QStringLiteral("SBN01"), QStringLiteral("2"));
    sell(s, QStringLiteral("SBN01"), QStringLiteral("1"), QStringLiteral("DUS"));
    // Four lines of SBN01: 2 pieces, 1 box, 3 pieces, and 1 piece at a typed 3,000.
    sell(s, QStringLiteral("SBN01"), QStringLiteral("3"));
    sell(s, QStringLiteral("SBN01"), QStringLiteral("1"), {}, QStringLiteral("3000"));
    const QString before = text(s, "totals");
    child<QPushButton>(s, "Command8")->click();
    LineGrid* g = s->grid();
    // Merging joins lines with the same code, unit and price: 2 + 3 = 5 pieces at 3,500 = 17,500;
    // the box at 40,000 and the 3,000 piece stay apart.
    ASSERT_EQ(g->count(), 3);
    EXPECT_EQ(g->cell(1, 3), QStringLiteral("5"));
    EXPECT_EQ(g->cell(1, 6), QStringLiteral("17,500.00"));
    EXPECT_EQ(g->cell(2, 4), QStringLiteral("DUS"));
    EXPECT_EQ(g->cell(3, 5), QStringLiteral("3,000.00"));
    // 17,500 + 40,000 + 3,000 = 60,500, the same as before merging; the next empty row is 4.
    EXPECT_EQ(text(s, "txttotal"), QStringLiteral("60,500.00"));
    EXPECT_EQ(text(s, "totals"), before);
    EXPECT_EQ(g->row(), 4);
}

TEST_F(SalesScreen, BelowCostLineWaitsAndCommitsExactlyWhatWasAllowed) {
    writeSetting(db(), QStringLiteral("cekharga"), QStringLiteral("y"));
    auto supervisor = m_db.openSecond();
    Tpenjualan* s = open();
    // Two boxes at 28000, below the 30,000 box cost, so the line waits for approval instead of
    // entering the grid.
    sell(s, QStringLiteral("SBN01"), QStringLiteral("2"), QStringLiteral("DUS"), QStringLiteral("28000"));
    auto waits = openWindows<Konfirmasi>();
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_TRUE(waits[0]->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(s->grid()->count(), 0);
    // While it waits, no line is added and the price cannot be edited.
    EXPECT_FALSE(child(s, "jual")->isEnabled());  // the line is locked while it waits
    const qint64 id = s->pendingRequest();
    ASSERT_NE(id, 0);

    // OK before the answer: nothing changes.
    waits[0]->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(s->pendingRequest(), id);

    // The supervisor's window on the other workstation.
    {
        // The supervisor's window runs on the second connection and shows the waiting request:
        // price 28,000, cost 30,000, −2,000 per box and −4,000 for two boxes.
        auto window = std::make_unique<Cekhpp>(*supervisor);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(window->shownRequest(), id);
        EXPECT_EQ(bx::test::childOf<QLineEdit>(window, QStringLiteral("Text5"))->text(), QStringLiteral("28,000.00"));
        EXPECT_EQ(bx::test::childOf<QLineEdit>(window, QStringLiteral("Text8"))->text(), QStringLiteral("30,000.00"));
        EXPECT_EQ(bx::test::childOf<QLineEdit>(window, QStringLiteral("Text10"))->text(), QStringLiteral("-2,000.00"));
        EXPECT_EQ(bx::test::childOf<QLineEdit>(window, QStringLiteral("Text11"))->text(), QStringLiteral("-4,000.00"));
        bx::test::childOf<QPushButton>(window, QStringLiteral("Command1"))->click();
    }
    // OK after approval commits exactly the approved line and clears the request.
    waits[0]->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(s->pendingRequest(), 0);
    LineGrid* g = s->grid();
    ASSERT_EQ(g->count(), 1);
    EXPECT_EQ(g->cell(1, 4), QStringLiteral("DUS"));
    EXPECT_EQ(g->cell(1, 5), QStringLiteral("28,000.00"));
    EXPECT_EQ(g->cell(1, 6), QStringLiteral("56,000.00"));
    EXPECT_EQ(g->cell(1, 8), QStringLiteral("28,000.00"));
    EXPECT_TRUE(s->approvalOf(1).covers(QStringLiteral("SBN01"), QStringLiteral("DUS"), 28000, 2));
    // The request row is gone and a jualrugi row records the approver as the logged-in Andi.
    EXPECT_EQ(rowCount(db(), QStringLiteral("cekhpp")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT penyetuju FROM jualrugi")).toString(), QStringLiteral("Andi"));
    EXPECT_TRUE(child(s, "jual")->isEnabled());
}

TEST_F(SalesScreen, RefusedBigUnitLineGetsTheBigUnitPrice) {
    writeSetting(db(), QStringLiteral("cekharga"), QStringLiteral("y"));
    auto supervisor = m_db.openSecond();
    Tpenjualan* s = open();
    type(s, "tkode", QStringLiteral("SBN01"));
    enter(s, "tnama");
    type(s, "txtjumlah", QStringLiteral("1"));
    type(s, "Text1", QStringLiteral("DUS"));
    // A 50 % discount puts a 40,000 box at 20,000, below its 30,000 cost, so a request goes out.
    QTest::keyClick(child(s, "jual"), Qt::Key_D);
    type(s, "diskon", QStringLiteral("50"));
    QTest::keyClick(child(s, "diskon"), Qt::Key_Escape);
    enter(s, "jual");
    ASSERT_NE(s->pendingRequest(), 0);
    // The supervisor refuses the request.
    ASSERT_TRUE(
        answerBelowCostRequest(*supervisor, s->pendingRequest(), false, QDate(2024, 3, 15), QStringLiteral("Budi")));
    openWindows<Konfirmasi>()[0]->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // After refusal the price returns to the box's own price, the line stays uncommitted with
    // focus on the price, and nothing goes to jualrugi.
    EXPECT_EQ(text(s, "jual"), QStringLiteral("40,000.00"));     // a box at "Hrg Cover", not a piece's 3,500.00
    EXPECT_TRUE(child<QLabel>(s, "Label51")->text().isEmpty());  // no discount chain on the price put back
    EXPECT_EQ(s->grid()->count(), 0);
    EXPECT_EQ(s->focusWidget(), child(s, "jual"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("jualrugi")), 0);
}

TEST_F(SalesScreen, BusyNoticeWhileAnotherRequestWaitsThenRetry) {
    writeSetting(db(), QStringLiteral("cekharga"), QStringLiteral("y"));
    Tpenjualan* first = open();
    Tpenjualan* second = open();
    // 2000 a piece is below the 2,500 piece cost, so the first screen's request waits.
    sell(first, QStringLiteral("SBN01"), QStringLiteral("1"), {}, QStringLiteral("2000"));
    ASSERT_NE(first->pendingRequest(), 0);
    sell(second, QStringLiteral("SBN01"), QStringLiteral("1"), {}, QStringLiteral("1000"));
    // While one request waits, a second screen gets the busy notice and sends none of its own.
    auto busy = openWindows<Konfirmasi2>();
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(second->pendingRequest(), 0);
    EXPECT_FALSE(busy[0]->findChild<QPushButton*>(QStringLiteral("Command2"))->isVisible());
    // Space reveals the clearing button; without the approval right it clears nothing.
    QTest::keyClick(busy[0]->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::Key_Space);
    auto* clearButton = busy[0]->findChild<QPushButton*>(QStringLiteral("Command2"));
    EXPECT_TRUE(clearButton->isVisible());
    // A flag string with position 31 set to "0" lacks the right, so clearing is refused and the
    // waiting row stays.
    loginState().flag = QString(59, QLatin1Char('1'));
    loginState().flag[30] = QLatin1Char('0');
    clearButton->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Maaf keterbatasan Hak Akses... "));
    EXPECT_EQ(rowCount(db(), QStringLiteral("cekhpp")), 1);

    // The first clerk closes his waiting window: his request is withdrawn.
    openWindows<Konfirmasi>()[0]->close();
    EXPECT_EQ(first->pendingRequest(), 0);
    EXPECT_EQ(text(first, "jual"), QStringLiteral("3,500.00"));
    // Command1 on the busy notice retries, and now the second screen's request goes out; its
    // waiting window shows the compact form without Label1.
    busy[0]->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_NE(second->pendingRequest(), 0);
    auto waits = openWindows<Konfirmasi>();
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_FALSE(waits[0]->findChild<QLabel*>(QStringLiteral("Label1"))->isVisible());  // the compact form
}

TEST_F(SalesScreen, TheWaitingWindowSaysWhatItWaitsForAndEscapeWithdrawsTheRequest) {
    writeSetting(db(), QStringLiteral("cekharga"), QStringLiteral("y"));
    Tpenjualan* s = open();
    sell(s, QStringLiteral("SBN01"), QStringLiteral("1"), {}, QStringLiteral("2000"));  // below 2,500.00
    auto waits = openWindows<Konfirmasi>();
    ASSERT_EQ(waits.size(), 1u);
    // QPointer because closing the window may delete it.
    QPointer<Konfirmasi> wait(waits[0]);
    auto* says = wait->findChild<QLabel*>(QStringLiteral("lblTunggu"));
    ASSERT_NE(says, nullptr);
    EXPECT_TRUE(says->isVisible());
    EXPECT_TRUE(says->text().contains(QStringLiteral("\"Konfirmasi Harga\"")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("cekhpp")), 1);

    // The window has to be active for the key to reach its focused child, the way a clerk's Escape
    // would.
    wait->activateWindow();
    QApplication::setActiveWindow(wait);
    ASSERT_TRUE(QTest::qWaitForWindowActive(wait));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && wait->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Escape);
    // Flushes deletes so a window deleted on close is gone before the checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Left as closing it leaves it: withdrawn, the price back to the list price.
    EXPECT_TRUE(wait.isNull() || !wait->isVisible());
    EXPECT_EQ(s->pendingRequest(), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("cekhpp")), 0);
    EXPECT_EQ(text(s, "jual"), QStringLiteral("3,500.00"));
    EXPECT_EQ(s->grid()->count(), 0);
}

TEST_F(SalesScreen, TheListOpenedByAnAdjustmentOffersNoDeliveryNote) {
    const char* names[] = {"Tpenjualan", "Htpenjualan", "pilihdata", "Hopenjualan", "cekhpp"};
    // Unregisters these screens first so no list left open by an earlier test is reused.
    for (const char* name : names) unregisterScreen(QLatin1String(name));  // no list left open by another test
    registerSalesScreens(db());
    // From the menu the list offers "Srt Jalan".
    auto* list = qobject_cast<Htpenjualan*>(openScreen(QStringLiteral("Htpenjualan")));
    ASSERT_NE(list, nullptr);
    QPointer<Htpenjualan> guard(list);
    const auto offered = [list](const char* button) {
        return bx::test::childOf<QPushButton>(list, QLatin1String(button))->isVisibleTo(list);
    };
    EXPECT_TRUE(offered("Command4"));
    // "Penyesuaian" opens it (the same list, still open) for its pick.
    Tpenjualan* s = open();
    // "Penyesuaian" turns the same still-open list into a picker: cmdpilih2 is shown and Command4
    // hidden.
    child<QRadioButton>(s, "Option1")->click();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(offered("cmdpilih2"));
    EXPECT_FALSE(offered("Command4"));
    delete list;
    // Unregisters again so later tests start without these screens.
    for (const char* name : names) unregisterScreen(QLatin1String(name));
}

TEST_F(SalesScreen, StockLimitEmptyQuantityAndTheWarehouseTransferTick) {
    writeJumlahAkhir(db(), QStringLiteral("n"));
    Tpenjualan* s = open();
    // 9 boxes of 12 = 108 pieces, the warehouse holds 100: back to one piece.
    type(s, "tkode", QStringLiteral("SBN01"));
    enter(s, "tnama");
    // 9 boxes of 12 pieces = 108, more than the 100 held, so the line falls back to one piece at
    // 3,500 with focus on the quantity again.
    type(s, "txtjumlah", QStringLiteral("9"));
    type(s, "Text1", QStringLiteral("DUS"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!"));
    EXPECT_EQ(text(s, "txtjumlah"), QStringLiteral("1"));
    EXPECT_EQ(text(s, "Text1"), QStringLiteral("PCS"));
    EXPECT_EQ(text(s, "jual"), QStringLiteral("3,500.00"));
    EXPECT_EQ(s->focusWidget(), child(s, "txtjumlah"));
    // 8 boxes = 96 pieces pass.
    type(s, "txtjumlah", QStringLiteral("8"));
    type(s, "Text1", QStringLiteral("DUS"));
    EXPECT_EQ(s->focusWidget(), child(s, "jual"));
    EXPECT_EQ(text(s, "jual"), QStringLiteral("40,000.00"));

    // Leaving an empty quantity.
    messages.clear();
    QLineEdit* qty = child(s, "txtjumlah");
    qty->clear();
    // A FocusOut event is sent by hand so the empty box gets left without moving the focus
    // anywhere; the screen warns and writes "0".
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(qty, &leave);
    EXPECT_EQ(messages.lastText(), QStringLiteral("jumlah harus diisi ..."));
    EXPECT_EQ(qty->text(), QStringLiteral("0"));

    // The warehouse transfer tick with lines: HPP is chosen and a warning shown.
    enter(s, "jual");
    // Ticking the warehouse transfer with a line present switches to HPP and warns, yet the tick
    // and the line both stay, and the document is marked for another warehouse.
    child<QCheckBox>(s, "Check3")->click();
    EXPECT_TRUE(child<QRadioButton>(s, "Option2")->isChecked());
    EXPECT_EQ(messages.lastText(),
              QStringLiteral(" Anda sudah melakukan transaksi, lakukan dari awal untuk merubah opsi ini... "));
    EXPECT_TRUE(child<QCheckBox>(s, "Check3")->isChecked());
    EXPECT_EQ(s->grid()->count(), 1);
    EXPECT_TRUE(s->saleDocument().toOtherWarehouse);
}

TEST_F(SalesScreen, OrderListRightIsReadAfreshAtEachUse) {
    Tpenjualan* s = open();
    // The right is taken away after the screen opened.
    QString flag(59, QLatin1Char('1'));
    // The right is cleared in the user table after the screen opened; the refusal below shows it
    // is read again when Optorder is clicked.
    flag[5] = QLatin1Char('0');  // position 6, "Melihat Daftar Order"
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE \"User\" = 'Andi'"), {flag});
    child<QRadioButton>(s, "Optorder")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Maaf keterbatasan Hak Akses... "));
    // The sale type stays on order, but no order is loaded: the number is unchanged and Text5 is
    // empty.
    EXPECT_TRUE(child<QRadioButton>(s, "Optorder")->isChecked());  // the type stays, no order picked
    EXPECT_EQ(text(s, "txtnomor"), QStringLiteral("ST0324A10001"));
    EXPECT_TRUE(text(s, "Text5").isEmpty());
}

TEST_F(SalesScreen, ClosingTheScreenWithdrawsItsWaitingRequest) {
    writeSetting(db(), QStringLiteral("cekharga"), QStringLiteral("y"));
    Tpenjualan* s = open();
    // 2000 a piece is below cost, so a request row waits.
    sell(s, QStringLiteral("SBN01"), QStringLiteral("1"), {}, QStringLiteral("2000"));
    ASSERT_NE(s->pendingRequest(), 0);
    ASSERT_EQ(rowCount(db(), QStringLiteral("cekhpp")), 1);
    // The line typed is asked for before it is dropped.
    messages.answerNext(Answer::Yes);
    s->close();
    EXPECT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(rowCount(db(), QStringLiteral("cekhpp")), 0);  // the slot is free for the next clerk
}

TEST_F(SalesScreen, RightsCoverTheFrameAndLockThePrice) {
    // With EditJual denied, the price box is read-only and D opens no discount box.
    loginState().deniedBoxes = {QStringLiteral("EditJual")};
    Tpenjualan* s = open();
    EXPECT_TRUE(child(s, "jual")->isReadOnly());
    type(s, "tkode", QStringLiteral("SBN01"));
    enter(s, "tnama");
    enter(s, "txtjumlah");
    enter(s, "Text1");
    QTest::keyClick(child(s, "jual"), Qt::Key_D);
    EXPECT_FALSE(child(s, "diskon")->isVisible());

    // With CTrJual denied, Frame17 covers the screen and the code box is disabled.
    loginState().deniedBoxes = {QStringLiteral("CTrJual")};
    Tpenjualan* covered = open();
    EXPECT_TRUE(child<QWidget>(covered, "Frame17")->isVisible());
    EXPECT_FALSE(child<QWidget>(covered, "tkode")->isEnabled());
}

}  // namespace

// A screen placed inside another widget: cmdkeluar hides the screen and leaves the outer window
// showing.
TEST_F(SalesScreen, KeluarClosesTheScreenNotTheWindowAroundIt) {
    QWidget mainWindow;
    auto* s = new Tpenjualan(db());
    s->setAttribute(Qt::WA_DeleteOnClose, false);
    // As a child of mainWindow, the screen is deleted with it at the end of the test, so it is not
    // added to screens.
    s->setParent(&mainWindow);
    mainWindow.show();
    s->show();
    child<QPushButton>(s, "cmdkeluar")->click();
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
}
