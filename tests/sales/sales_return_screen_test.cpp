// The return frame of the sales screen and the sales list, driven by their
// keys and buttons, controls found by their names.
#include "core/login_state.h"
#include "masterdata/ui/master_picker.h"
#include "platform/clock.h"
#include "receivables/ui/open_item_picker.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/sales_return_frame.h"
#include "sales/ui/tpenjualan.h"
#include "sales_return_fixture.h"
#include "support/checked.h"
#include "support/real_questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <utility>

using namespace bx;
using namespace bx::test;

namespace {

// A recorder that lets `meanwhile` happen while its first question is open
// (another workstation at work), then answers as scripted.
struct MeanwhileRecorder : MessageRecorder {
    std::function<void()> meanwhile;
    Answer ask(const Message& message, AskButtons buttons) override {
        if (meanwhile) std::exchange(meanwhile, {})();
        return MessageRecorder::ask(message, buttons);
    }
};

class ReturnScreen : public SalesReturnTest {
protected:
    void SetUp() override {
        SalesReturnTest::SetUp();
        loginState().userName = QStringLiteral("Andi");
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MasterPicker*>(w) || qobject_cast<OpenItemPicker*>(w)) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* s : m_windows) delete s;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesReturnTest::TearDown();
    }
    Tpenjualan* openReturnFrame() {
        auto* s = new Tpenjualan(db());
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        m_windows.push_back(s);
        s->switchFrame(QStringLiteral("Retur Penjualan"));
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
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void enter(QWidget* s, const char* box) { QTest::keyClick(child(s, box), Qt::Key_Return); }
    QString text(QWidget* s, const char* box) { return child(s, box)->text(); }
    void setCustomer(QWidget* s) {
        child(s, "txtkodeR")->setText(QStringLiteral("C001"));
        child(s, "txtnamaR")->setText(QStringLiteral("Toko Makmur"));
    }
    clock::FixedClock m_now{QDateTime(QDate(2024, 3, 20), QTime(9, 15, 0))};
    std::vector<QWidget*> m_windows;
};

TEST_F(ReturnScreen, FreeReturnTypedByKeysIsRefundedInCashAndSaved) {
    Tpenjualan* s = openReturnFrame();
    EXPECT_EQ(text(s, "txtnomorR"), QStringLiteral("SR0324A10001"));
    EXPECT_EQ(text(s, "txtketR"), QStringLiteral("-"));
    setCustomer(s);
    // 2 DUS of B01: the DUS price 24,000.00 replaces the PCS price.
    type(s, "tkodeR", QStringLiteral("B01"));
    EXPECT_EQ(bx::test::childOf<LineGrid>(s, QStringLiteral("flexgridR"))->cell(1, SalesReturnFrame::ColHarga),
              QStringLiteral("2,000.00"));
    type(s, "txtjumlahR", QStringLiteral("2"));
    type(s, "Text1R", QStringLiteral("DUS"));
    enter(s, "jualR");
    EXPECT_EQ(text(s, "txttotalR"), QStringLiteral("48,000.00"));
    EXPECT_EQ(text(s, "totalsR"), QStringLiteral("48,000.00"));
    EXPECT_EQ(text(s, "txtsisaR"), QStringLiteral("48,000.00"));

    // More than the value: refused and set back.
    type(s, "tjumlahR", QStringLiteral("50000"));
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Sisa tidak boleh negatif !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("PESAN"));
    EXPECT_EQ(text(s, "tjumlahR"), QStringLiteral("0"));
    EXPECT_EQ(text(s, "txtsisaR"), QStringLiteral("48,000.00"));
    type(s, "tjumlahR", QStringLiteral("48000"));
    EXPECT_EQ(text(s, "txtsisaR"), QStringLiteral("0.00"));
    EXPECT_FALSE(child<QPushButton>(s, "cmdpiutangR")->isEnabled());

    messages.clear();
    child<QPushButton>(s, "cmdsimpanR")->click();
    EXPECT_EQ(messages.lastText(), return_message::Saved);
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT totals FROM hrjual WHERE nomor = 'SR0324A10001'")), 48000);
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT masuk FROM keluar_masuk2 WHERE no_ref = 'SR0324A10001'")), 24);
    EXPECT_FALSE(child<QPushButton>(s, "cmdsimpanR")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(s, "cmdcetakR")->isEnabled());

    // A new return starts without the VAT and the source sale of the last one.
    type(s, "txtppnR", QStringLiteral("1500"));
    child<QCheckBox>(s, "Check1")->blockSignals(true);
    child<QCheckBox>(s, "Check1")->setChecked(true);
    child<QCheckBox>(s, "Check1")->blockSignals(false);
    child<QPushButton>(s, "cmdbaruR")->click();
    EXPECT_EQ(text(s, "txtppnR"), QStringLiteral("0"));
    EXPECT_FALSE(child<QCheckBox>(s, "Check1")->isChecked());
    EXPECT_EQ(text(s, "txtnomorR"), QStringLiteral("SR0324A10002"));
    EXPECT_FALSE(child<QPushButton>(s, "cmdcetakR")->isEnabled());
}

// PPN typed with sen and left by Tab: "Total Seluruhnya" and "Sisa" follow
// at once, the refund of the whole is taken, and the save stores what shows.
TEST_F(ReturnScreen, PpnLeftByTabCountsInTheTotalsAndIsStored) {
    Tpenjualan* s = openReturnFrame();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    setCustomer(s);
    type(s, "tkodeR", QStringLiteral("B01"));
    type(s, "txtjumlahR", QStringLiteral("2"));
    type(s, "Text1R", QStringLiteral("DUS"));
    enter(s, "jualR");
    ASSERT_EQ(text(s, "txttotalR"), QStringLiteral("48,000.00"));  // 2 x 24,000.00
    QLineEdit* ppn = child(s, "txtppnR");
    ppn->setFocus();
    ppn->selectAll();
    QTest::keyClicks(ppn, QStringLiteral("4800.50"));
    QTest::keyClick(ppn, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), ppn);
    EXPECT_EQ(text(s, "txtppnR"), QStringLiteral("4,800.50"));
    EXPECT_EQ(text(s, "totalsR"), QStringLiteral("52,800.50"));  // 48,000.00 + 4,800.50
    EXPECT_EQ(text(s, "txtsisaR"), QStringLiteral("52,800.50"));
    messages.clear();
    type(s, "tjumlahR", QStringLiteral("52800.50"));
    EXPECT_TRUE(messages.messages().empty());  // not "Sisa tidak boleh negatif !"
    EXPECT_EQ(text(s, "txtsisaR"), QStringLiteral("0.00"));
    child<QPushButton>(s, "cmdsimpanR")->click();
    EXPECT_EQ(messages.lastText(), return_message::Saved);
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT ppn FROM hrjual WHERE nomor = 'SR0324A10001'")), 4800.5);
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT totals FROM hrjual WHERE nomor = 'SR0324A10001'")), 52800.5);
}

TEST_F(ReturnScreen, PickedSaleOffersItsLinesAndTheRestIsAskedAbout) {
    SaleDocument sd = sale({line(QStringLiteral("B01"), 3, QStringLiteral("DUS"), 24000, QStringLiteral("Sabun Mandi")),
                            line(QStringLiteral("B02"), 5, QStringLiteral("BKS"), 6000, QStringLiteral("Kopi Bubuk"))});
    sd.biayaKirim = 2000;
    sd.totals = sd.total + sd.biayaKirim;
    pay(sd, sd.totals);
    const QString sold = saveSale(db(), sd).nomor;

    Tpenjualan* s = openReturnFrame();
    auto* frame = s->findChild<SalesReturnFrame*>();
    ASSERT_NE(frame, nullptr);
    auto* list = new Htpenjualan(db());
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    m_windows.push_back(list);
    list->show();
    bx::test::childOf<QDateEdit>(list, QStringLiteral("DTPicker1"))->setDate(QDate(2024, 3, 14));
    child<QPushButton>(list, "Command1")->click();
    QTreeWidget* rows = list->list();
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), sold);
    EXPECT_EQ(rows->topLevelItem(0)->text(6), QStringLiteral("Kas"));
    EXPECT_EQ(text(list, "totals"), QStringLiteral("104,000.00"));
    EXPECT_FALSE(child<QPushButton>(list, "cmdpilih")->isVisible());
    list->offerReturnPick([frame](const SaleReturnPick& p) { frame->takeSale(p); });
    EXPECT_TRUE(child<QPushButton>(list, "cmdpilih")->isVisible());
    child<QPushButton>(list, "cmdpilih")->click();
    EXPECT_FALSE(list->isVisible());

    EXPECT_EQ(text(s, "Text5R"), sold);
    EXPECT_EQ(text(s, "txtkodeR"), QStringLiteral("C001"));
    EXPECT_EQ(text(s, "txtketR"), QStringLiteral("Pengembalian barang"));
    EXPECT_EQ(frame->grid()->count(), 2);
    EXPECT_EQ(frame->grid()->cell(1, SalesReturnFrame::ColSatuan), QStringLiteral("DUS"));
    EXPECT_EQ(text(s, "txttotalR"), QStringLiteral("102,000.00"));
    EXPECT_EQ(text(s, "txtbiayaR"), QStringLiteral("2,000.00"));
    EXPECT_EQ(text(s, "totalsR"), QStringLiteral("104,000.00"));
    EXPECT_TRUE(child<QPushButton>(s, "Command7")->isVisible());

    // Only one DUS comes back: 24,000.00 + 30,000.00 = 54,000.00 of the
    // sale's 102,000.00, so the freight proposed is 2,000.00 x 54 / 102 =
    // 1,058.82, and the value 55,058.82.
    frame->grid()->setRow(1);
    type(s, "txtjumlahR", QStringLiteral("1"));
    enter(s, "Text1R");
    enter(s, "jualR");
    EXPECT_EQ(text(s, "txtbiayaR"), QStringLiteral("1,058.82"));
    EXPECT_EQ(text(s, "totalsR"), QStringLiteral("55,058.82"));
    ASSERT_EQ(frame->document().lines.size(), 2u);
    EXPECT_GT(frame->document().lines[0].saleLineId, 0);

    // "Cek Barang" names the first inactive item.
    db().exec(QStringLiteral("UPDATE barang SET Status = 'Tidak Aktif' WHERE kode = 'B02'"));
    child<QPushButton>(s, "Command7")->click();
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Barang Kopi Bubuk Kode : B02 sudah tidak aktif, aktifkan terlebih dahulu"));
    EXPECT_TRUE(child<QPushButton>(s, "Command7")->isVisible());

    // Nothing refunded: the rest needs an answer; No saves nothing.
    messages.answerNext(Answer::No);
    child<QPushButton>(s, "cmdsimpanR")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).text, return_message::RestQuestion);
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("PESAN"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hrjual")), 0);
    // On the real message box a hurried Enter answers "Tidak": nothing saved.
    const std::vector<QString> unsaved = databaseContents(db());
    const QStringList asked = answerRealQuestions(
        [&] { QTest::mouseClick(child<QPushButton>(s, "cmdsimpanR"), Qt::LeftButton); }, RealAnswer::Enter);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], return_message::RestQuestion);
    EXPECT_TRUE(databaseContents(db()) == unsaved) << "Enter saved the return";
    // "Ya" holds for its save only: a save refused after it (an item gone
    // while the question was open) leaves the next save to ask again.
    db().exec(QStringLiteral("CREATE TEMPORARY TABLE barang_b01 AS SELECT * FROM barang WHERE kode = 'B01'"));
    {
        MeanwhileRecorder gone;
        gone.meanwhile = [&] { db().exec(QStringLiteral("DELETE FROM barang WHERE kode = 'B01'")); };
        gone.answerNext(Answer::Yes);
        child<QPushButton>(s, "cmdsimpanR")->click();
        ASSERT_EQ(gone.questions().size(), 1u);
        ASSERT_EQ(rowCount(db(), QStringLiteral("hrjual")), 0) << gone.lastText().toStdString();
    }
    db().exec(QStringLiteral("INSERT INTO barang SELECT * FROM barang_b01"));
    const size_t askedBefore = messages.questions().size();
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "cmdsimpanR")->click();
    EXPECT_EQ(messages.questions().size(), askedBefore + 1);
    EXPECT_EQ(messages.lastText(), return_message::Saved);
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT sisa FROM piutang WHERE no_ref = 'SR0324A10001'")), -55058.82);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT cara_bayar FROM hrjual")).toString(),
              QStringLiteral("Potong Piutang"));
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT sisa FROM dpenjualan WHERE kode = 'B01'")), 2);
}

// A unit changed on a line of the sale prices the line from that unit, as on
// every grid: the sale's own price in the new unit, also when the clerk had
// typed a price in the old one (the typed price belonged to that unit), and
// the unit left by Enter or by a click on another box alike.
TEST_F(ReturnScreen, AUnitChangedOnALineOfTheSaleTakesTheSalesPriceOfThatUnit) {
    // Sold at 30,000.00 a DUS of 12: 2,500.00 a PCS (the list says 24,000.00 and 2,000.00).
    SaleDocument sd =
        sale({line(QStringLiteral("B01"), 3, QStringLiteral("DUS"), 30000, QStringLiteral("Sabun Mandi"))});
    pay(sd, sd.totals);
    saveSale(db(), sd);
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "unit left by a click" : "unit left by Enter");
        Tpenjualan* s = openReturnFrame();
        auto* frame = s->findChild<SalesReturnFrame*>();
        ASSERT_NE(frame, nullptr);
        auto* list = new Htpenjualan(db());
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        m_windows.push_back(list);
        list->show();
        bx::test::childOf<QDateEdit>(list, QStringLiteral("DTPicker1"))->setDate(QDate(2024, 3, 14));
        child<QPushButton>(list, "Command1")->click();
        ASSERT_EQ(list->list()->topLevelItemCount(), 1);
        list->offerReturnPick([frame](const SaleReturnPick& p) { frame->takeSale(p); });
        child<QPushButton>(list, "cmdpilih")->click();
        LineGrid* grid = frame->grid();
        ASSERT_EQ(grid->count(), 1);
        EXPECT_EQ(grid->cell(1, SalesReturnFrame::ColHarga), QStringLiteral("30,000.00"));
        QApplication::setActiveWindow(s);
        QApplication::processEvents();

        // The clerk's price typed on line 1, the unit box clicked, PCS typed over DUS.
        QLineEdit* price = child(s, "jualR");
        price->setFocus();
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("33000"));
        QLineEdit* unit = child(s, "Text1R");
        QTest::mouseClick(unit, Qt::LeftButton);
        QApplication::processEvents();
        if (QApplication::focusWidget() != unit) unit->setFocus();  // a window not active offscreen
        unit->selectAll();
        QTest::keyClicks(unit, QStringLiteral("PCS"));
        if (byClick)
            QTest::mouseClick(child(s, "txtketR"), Qt::LeftButton);
        else
            QTest::keyClick(unit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(grid->cell(1, SalesReturnFrame::ColSatuan), QStringLiteral("PCS"));
        EXPECT_EQ(grid->cell(1, SalesReturnFrame::ColHarga), QStringLiteral("2,500.00"));
        EXPECT_EQ(grid->cell(1, SalesReturnFrame::ColTotal), QStringLiteral("7,500.00"));  // 3 x 2,500.00

        // Back to DUS: the sale's 30,000.00 again.
        QTest::mouseClick(unit, Qt::LeftButton);
        QApplication::processEvents();
        unit->selectAll();
        QTest::keyClicks(unit, QStringLiteral("DUS"));
        QTest::keyClick(unit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(grid->cell(1, SalesReturnFrame::ColHarga), QStringLiteral("30,000.00"));
        ASSERT_EQ(frame->document().lines.size(), 1u);
        EXPECT_DOUBLE_EQ(frame->document().lines[0].harga, 30000);
        s->close();
    }
}

TEST_F(ReturnScreen, CuttingAReceivableNeedsACustomerAndAnOpenReceivable) {
    Tpenjualan* s = openReturnFrame();
    auto* frame = s->findChild<SalesReturnFrame*>();
    frame->onPotongPiutang();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih pelanggan terlebih dahulu !"));
    setCustomer(s);
    frame->onPotongPiutang();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Lakukan transaksi terlebih dahulu !"));
    type(s, "tkodeR", QStringLiteral("B02"));
    enter(s, "txtjumlahR");
    enter(s, "Text1R");
    enter(s, "jualR");
    frame->onPotongPiutang();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada piutang pada pelanggan tersebut !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("PESAN"));
    EXPECT_EQ(text(s, "txtpiutangR"), QStringLiteral("t"));
    // "t" stands: the rest is kept as a negative receivable without the question.
    child<QPushButton>(s, "cmdsimpanR")->click();
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT debet FROM piutang WHERE no_ref = 'SR0324A10001'")), -6000);
}

TEST_F(ReturnScreen, ThePrintsOfTheListNeedAChosenSale) {
    auto* list = new Htpenjualan(db());
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    m_windows.push_back(list);
    list->show();
    EXPECT_EQ(list->list()->topLevelItemCount(), 0);  // empty until "Tampilkan"
    child<QPushButton>(list, "cmd_cetak")->click();
    EXPECT_EQ(messages.lastText(), kSaleReprintFailure);
    EXPECT_TRUE(lastOf(messages.messages()).title.isEmpty());
    EXPECT_FALSE(child<QPushButton>(list, "Command4")->isVisible());
    list->offerDeliveryNote();
    EXPECT_TRUE(child<QPushButton>(list, "Command4")->isVisible());
}

// A free return typed by keys: 2 DUS of B01, 48,000.00, held to 48,000.00 x
// 11 % = 5,280.00 of VAT. With 6,000.00 typed the frame shows "Tarif:
// 5,280.00" beside it and the save asks, naming both, before the question
// about the rest (nothing refunded): "Tidak" to the VAT writes nothing and
// asks nothing more; "Ya" to it and "Tidak" to the rest write nothing
// either; "Ya" to both saves, each asked once. A new return at 5,281.00,
// within Rp 1 of the rate's figure, shows none and saves unasked.
TEST_F(ReturnScreen, AVatAboveItsRateIsShownAndAskedOnceBeforeTheRest) {
    Tpenjualan* s = openReturnFrame();
    const auto typeTwoDus = [&] {
        type(s, "txtkodeR", QStringLiteral("C001"));
        EXPECT_EQ(text(s, "txtnamaR"), QStringLiteral("Toko Makmur"));
        type(s, "tkodeR", QStringLiteral("B01"));
        type(s, "txtjumlahR", QStringLiteral("2"));
        type(s, "Text1R", QStringLiteral("DUS"));
        enter(s, "jualR");
        ASSERT_EQ(text(s, "txttotalR"), QStringLiteral("48,000.00"));
    };
    typeTwoDus();
    QLabel* figure = child<QLabel>(s, "LabelTarifPPNR");
    EXPECT_TRUE(figure->isHidden());
    type(s, "txtppnR", QStringLiteral("6000"));
    EXPECT_FALSE(figure->isHidden());
    EXPECT_EQ(figure->text(), QStringLiteral("Tarif: 5,280.00"));
    ASSERT_EQ(text(s, "txtsisaR"), QStringLiteral("54,000.00"));

    const auto vatQuestion = [](const Message& m) {
        return m.text.contains(QStringLiteral("PPN retur 6,000.00 melebihi PPN menurut tarif 11% dari nilai barang "
                                              "yang diretur (48,000.00), yaitu 5,280.00.")) &&
               m.text.endsWith(QStringLiteral("Simpan dengan PPN 6,000.00 ?"));
    };
    messages.answerNext(Answer::No);
    child<QPushButton>(s, "cmdsimpanR")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(vatQuestion(elementAt(messages.questions(), 0)))
        << elementAt(messages.questions(), 0).text.toStdString();
    EXPECT_EQ(rowCount(db(), QStringLiteral("hrjual")), 0);

    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::No);
    child<QPushButton>(s, "cmdsimpanR")->click();
    ASSERT_EQ(messages.questions().size(), 3u);
    EXPECT_TRUE(vatQuestion(elementAt(messages.questions(), 1)));
    EXPECT_EQ(elementAt(messages.questions(), 2).text, return_message::RestQuestion);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hrjual")), 0);

    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "cmdsimpanR")->click();
    ASSERT_EQ(messages.questions().size(), 5u);
    EXPECT_TRUE(vatQuestion(elementAt(messages.questions(), 3)));
    EXPECT_EQ(elementAt(messages.questions(), 4).text, return_message::RestQuestion);
    EXPECT_EQ(messages.lastText(), return_message::Saved);
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT ppn FROM hrjual")), 6000);
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT sisa FROM piutang WHERE no_ref = 'SR0324A10001'")), -54000);

    child<QPushButton>(s, "cmdbaruR")->click();
    typeTwoDus();
    type(s, "txtppnR", QStringLiteral("5281"));
    EXPECT_TRUE(figure->isHidden());
    type(s, "tjumlahR", QStringLiteral("53281"));
    ASSERT_EQ(text(s, "txtsisaR"), QStringLiteral("0.00"));
    messages.clear();
    child<QPushButton>(s, "cmdsimpanR")->click();
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(messages.lastText(), return_message::Saved);
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT ppn FROM hrjual WHERE nomor = 'SR0324A10002'")), 5281);
}

}  // namespace
