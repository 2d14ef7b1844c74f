// The return frame of the purchase screen as a bookkeeper uses it: a whole
// earlier purchase taken back (what is left of it, at its totals), part of it
// refunded in cash and the rest cut from a payable chosen in "Daftar Hutang",
// saved and printed; the question about a rest without a chosen payable;
// "Potong Hutang" refusals; the warehouse stock check's messages.
#include "core/login_state.h"
#include "purchase_return_fixture.h"
#include "purchases/ui/tpembelian.h"
#include "receivables/ui/open_item_picker.h"

#include "platform/ui/report_preview.h"
#include "support/checked.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <utility>

using namespace bx;
using namespace bx::test;

namespace {

OpenItemPicker* openOpenItemPicker() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<OpenItemPicker*>(w); p && p->isVisible()) return p;
    return nullptr;
}

class TPembelianReturn : public PurchaseReturnTest {
protected:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        loginState().flag = QString(59, QLatin1Char('1'));
        screen = new TPembelian(db());
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        screen->chooseFrame(QStringLiteral("Retur Pembelian"));
    }
    void TearDown() override {
        if (auto* open = report::ReportPreview::find(QStringLiteral("rbelireport"))) delete open;
        if (OpenItemPicker* p = openOpenItemPicker()) p->close();
        delete screen;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PurchaseReturnTest::TearDown();
    }
    template <typename W = QLineEdit>
    W* child(const char* name) {
        W* w = screen->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    QString text(const char* name) { return child(name)->text(); }
    void type(const char* box, const QString& typed) {
        QLineEdit* edit = child(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A return line typed by code and quantity at the item's price.
    void line(const QString& kode, const QString& jumlah) {
        type("tkode1", kode);
        type("txtjumlah1", jumlah);
        QTest::keyClick(child("Text11"), Qt::Key_Return);
        QTest::keyClick(child("beli1"), Qt::Key_Return);
    }
    void supplier() {
        child("txtkode1")->setText(QStringLiteral("S01"));
        child("txtnama1")->setText(QStringLiteral("PT Sumber Makmur"));
        child("txtket1")->setText(QStringLiteral("Barang rusak"));
    }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    TPembelian* screen = nullptr;
};

// A purchase of 10 boxes of tea (24,000 a box) and 12 coffee (1,000), goods
// 252,000, freight 2,000 and VAT 5,100, of which 1 box was returned before:
// taken back whole, the frame shows what is left, 9 boxes and 12 coffee =
// 228,000, with freight and VAT for that part of the goods: 2,000 x 228,000 /
// 252,000 = 1,809.52 and 5,100 x 228,000 / 252,000 = 4,614.29, a grand total
// of 234,423.81 (not the purchase's 259,100). 34,423.81 refunded in cash,
// 200,000 cut from payable PN-B (rest 250,000).
TEST_F(TPembelianReturn, AWholePurchaseReturnedPartRefundedAndTheRestCut) {
    const QString purchase = savePurchase(db(), purchaseOf({purchaseLine("B02", "Teh Celup", 10, "DUS", 24000),
                                                            purchaseLine("K12", "Kopi Sachet", 12, "PCS", 1000)},
                                                           2000, 5100, 259100))
                                 .nomor;
    const qint64 tea =
        db().scalar(QStringLiteral("SELECT min(id) FROM dpembelian WHERE nomor = ?"), {purchase}).toLongLong();
    // An earlier return of one box with its VAT share: 5,100 x 24,000 /
    // 252,000 = 485.71.
    PurchaseReturnDocument earlier =
        returnOf({returnLine("B02", "Teh Celup", 1, "DUS", 24000, tea)}, 24485.71, QStringLiteral("t"), 0, 485.71);
    earlier.wholePurchase = true;
    earlier.noPembelian = purchase;
    savePurchaseReturn(db(), earlier);
    addPayable(db(), QStringLiteral("PN-A"), 150000);
    addPayable(db(), QStringLiteral("PN-B"), 250000, QStringLiteral("PT0224A10003"));

    screen->takeWholeReturn(purchase);
    EXPECT_TRUE(child<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(text("Text51"), purchase);
    EXPECT_EQ(text("Text8"), QStringLiteral("2"));
    EXPECT_EQ(text("txtkode1"), QStringLiteral("S01"));
    EXPECT_EQ(text("txtket1"), QStringLiteral("Pengembalian barang"));
    EXPECT_EQ(text("txttotal1"), QStringLiteral("228,000.00"));
    EXPECT_EQ(text("totals1"), QStringLiteral("234,423.81"));
    EXPECT_EQ(text("txtsisaR"), QStringLiteral("234,423.81"));
    // The clerk goes over the lines first: the keys stand in line 1's quantity.
    EXPECT_EQ(screen->focusWidget(), child("txtjumlah1"));
    EXPECT_EQ(text("txtjumlah1"), QStringLiteral("9"));

    type("tjumlahR", QStringLiteral("34423.81"));
    EXPECT_EQ(text("txtsisaR"), QStringLiteral("200,000.00"));
    ASSERT_TRUE(child<QPushButton>("cmdhutangR")->isEnabled());
    click("cmdhutangR");
    EXPECT_EQ(text("txthutangR"), QStringLiteral("t"));
    OpenItemPicker* picker = openOpenItemPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->objectName(), QStringLiteral("Dhutang"));
    // PN-A's 150,000 is below the rest: refused; PN-B is taken.
    QTest::keyClick(picker->grid(), Qt::Key_Return);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("tidak boleh lebih kecil")));
    QTest::keyClick(picker->grid(), Qt::Key_Down);
    QTest::keyClick(picker->grid(), Qt::Key_Return);
    EXPECT_EQ(text("txthutangR"), QStringLiteral("PN-B"));
    EXPECT_EQ(text("hNoref"), QStringLiteral("PT0224A10003"));
    EXPECT_FALSE(child<QPushButton>("Command6")->isVisible());

    messages.clear();
    click("cmdsimpan1");
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_TRUE(messages.questions().empty());
    const QString nomor = text("txtnomor1");
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT no_trans, totals FROM hrbeli WHERE nomor = ?"), {nomor}),
              (QVariantList{purchase, 234423.81}));
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = 'PN-B'")),
              (QVariantList{50000.0, "b"}));
    // The whole purchase's tea line: 1 + 9 boxes returned, nothing left.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sisa FROM dpembelian WHERE id = ?"), {tea}).toDouble(), 0);
    expectRunningTotalsMatchLines(db(), kLaba);
    EXPECT_FALSE(child<QPushButton>("cmdsimpan1")->isEnabled());
    ASSERT_TRUE(child<QPushButton>("cmdcetak1")->isEnabled());
    click("cmdcetak1");
    auto* preview = report::ReportPreview::find(QStringLiteral("rbelireport"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->documentTitle().contains(nomor));

    // "Transaksi Baru": the frame ready for a free return again.
    click("cmdbaru1");
    EXPECT_EQ(text("txtppn1"), QStringLiteral("0.00"));  // not the last return's 4,614.29
    EXPECT_EQ(text("totals1"), QStringLiteral("0.00"));
    EXPECT_FALSE(child<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(child("tkode1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Command6")->isVisible());
    EXPECT_FALSE(child<QPushButton>("cmdcetak1")->isEnabled());
}

// A line of an item without a purchase price is worth nothing: missing data.
TEST_F(TPembelianReturn, AReturnWorthNothingIsMissingData) {
    supplier();
    line(QStringLiteral("R01"), QStringLiteral("3"));
    ASSERT_EQ(screen->returnDocument().lines.size(), 1u);
    EXPECT_EQ(text("txttotal1"), QStringLiteral("0.00"));
    click("cmdsimpan1");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Masih ada data yang belum diisi: Harga Satuan !"));
}

TEST_F(TPembelianReturn, TheQuestionAboutTheRest) {
    db().exec(QStringLiteral("UPDATE barang SET harga_beli = 1000 WHERE kode = 'R01'"));
    supplier();
    line(QStringLiteral("R01"), QStringLiteral("5"));
    ASSERT_EQ(text("txtsisaR"), QStringLiteral("5,000.00"));
    messages.answerNext(Answer::No);
    click("cmdsimpan1");
    ASSERT_EQ(messages.questions().size(), 1u);
    // The question, then what each answer does with the rest of 5,000.00.
    const QString asked = elementAt(messages.questions(), 0).text;
    EXPECT_TRUE(asked.startsWith(purchaseReturnQuestion())) << asked.toStdString();
    EXPECT_TRUE(
        asked.contains(QStringLiteral("Ya : sisa 5,000.00 dicatat sebagai hutang negatif pada pemasok "
                                      "PT Sumber Makmur")))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("Tidak : retur belum disimpan"))) << asked.toStdString();
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("PESAN"));
    EXPECT_EQ(rowCount(db(), "hrbeli"), 0);
    EXPECT_TRUE(text("txthutangR").isEmpty());

    messages.answerNext(Answer::Yes);
    click("cmdsimpan1");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT sisa, no_ref FROM hutang")),
              (QVariantList{-5000.0, text("txtnomor1")}));
}

// A recorder that lets `meanwhile` happen while its first question is open
// (another workstation at work), then answers as scripted.
struct MeanwhileRecorder : MessageRecorder {
    std::function<void()> meanwhile;
    Answer ask(const Message& message, AskButtons buttons) override {
        if (meanwhile) std::exchange(meanwhile, {})();
        return MessageRecorder::ask(message, buttons);
    }
};

// "Ya" to the rest holds for the save it was asked for: a save refused after
// it (the item gone while the question was open) asks again before a
// payable is written.
TEST_F(TPembelianReturn, AYaToTheRestHoldsForOneSaveOnly) {
    db().exec(QStringLiteral("UPDATE barang SET harga_beli = 1000 WHERE kode = 'R01'"));
    supplier();
    line(QStringLiteral("R01"), QStringLiteral("5"));
    ASSERT_EQ(text("txtsisaR"), QStringLiteral("5,000.00"));
    db().exec(QStringLiteral("CREATE TEMPORARY TABLE barang_r01 AS SELECT * FROM barang WHERE kode = 'R01'"));
    {
        MeanwhileRecorder asked;
        asked.meanwhile = [&] { db().exec(QStringLiteral("DELETE FROM barang WHERE kode = 'R01'")); };
        asked.answerNext(Answer::Yes);
        click("cmdsimpan1");
        ASSERT_EQ(asked.questions().size(), 1u);
        ASSERT_EQ(rowCount(db(), "hrbeli"), 0) << asked.lastText().toStdString();
    }
    db().exec(QStringLiteral("INSERT INTO barang SELECT * FROM barang_r01"));
    messages.answerNext(Answer::No);
    click("cmdsimpan1");
    EXPECT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(rowCount(db(), "hrbeli"), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hutang WHERE sisa < 0")).toInt(), 0);
}

// A refund left by Tab counts as Enter counts it: 5 x 1,000 = 5,000 refunded
// whole leaves a rest of 0, so nothing is asked about a rest and no payable is
// written (the rest shown stayed 5,000.00, the question offered a negative
// payable of 5,000 and the save then refused the rest it was shown).
TEST_F(TPembelianReturn, ARefundLeftByTabCountsAsEntered) {
    db().exec(QStringLiteral("UPDATE barang SET harga_beli = 1000 WHERE kode = 'R01'"));
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    supplier();
    line(QStringLiteral("R01"), QStringLiteral("5"));
    ASSERT_EQ(text("txtsisaR"), QStringLiteral("5,000.00"));
    const int payables = rowCount(db(), "hutang");
    QLineEdit* refund = child("tjumlahR");
    refund->setFocus();
    refund->selectAll();
    QTest::keyClicks(refund, QStringLiteral("5000"));
    QTest::keyClick(refund, Qt::Key_Tab);
    ASSERT_FALSE(refund->hasFocus());
    EXPECT_EQ(text("tjumlahR"), QStringLiteral("5,000.00"));
    EXPECT_EQ(text("txtsisaR"), QStringLiteral("0.00"));
    click("cmdsimpan1");
    EXPECT_TRUE(messages.questions().empty());
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowCount(db(), "hutang"), payables);
}

// A return typed freely, of no named purchase, carries the VAT typed in its
// box: 5 x 1,000 = 5,000 goods + 500 VAT = 5,500, refunded in cash. The
// journal debits cash 5,500 and credits goods 5,000 and input VAT 500.
TEST_F(TPembelianReturn, AFreeReturnCarriesTheVatTypedIntoItsBox) {
    db().exec(QStringLiteral("UPDATE barang SET harga_beli = 1000 WHERE kode = 'R01'"));
    supplier();
    line(QStringLiteral("R01"), QStringLiteral("5"));
    type("txtppn1", QStringLiteral("500"));
    EXPECT_EQ(text("txtppn1"), QStringLiteral("500.00"));
    EXPECT_EQ(text("totals1"), QStringLiteral("5,500.00"));
    type("tjumlahR", QStringLiteral("5500"));
    EXPECT_EQ(text("txtsisaR"), QStringLiteral("0.00"));
    click("cmdsimpan1");
    EXPECT_TRUE(messages.questions().empty());
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT no_trans, total, ppn, totals FROM hrbeli")),
              (QVariantList{QStringLiteral("-"), 5000.0, 500.0, 5500.0}));
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT sum(debet), sum(kredit) FROM djurnal")),
              (QVariantList{5500.0, 5500.0}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kredit FROM djurnal WHERE perkiraan = ?"), {kPpnMasukan}).toDouble(),
              500.0);
}

// A free return whose freight and VAT carry sen, typed with a point and left
// by Tab: 5 x 1,000 = 5,000.00 goods + freight 150.50 + VAT 500.25 =
// 5,650.75, refunded in cash, stored exactly.
TEST_F(TPembelianReturn, FreightAndVatWithSenLeftByTabAreStoredExactly) {
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    db().exec(QStringLiteral("UPDATE barang SET harga_beli = 1000 WHERE kode = 'R01'"));
    supplier();
    line(QStringLiteral("R01"), QStringLiteral("5"));
    for (const auto& [box, typed] : {std::pair{"txtbiaya1", "150.50"}, std::pair{"txtppn1", "500.25"}}) {
        QLineEdit* edit = child(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(edit->hasFocus()) << box;
    }
    EXPECT_EQ(text("txtbiaya1"), QStringLiteral("150.50"));
    EXPECT_EQ(text("txtppn1"), QStringLiteral("500.25"));
    EXPECT_EQ(text("totals1"), QStringLiteral("5,650.75"));
    type("tjumlahR", QStringLiteral("5650.75"));
    EXPECT_EQ(text("txtsisaR"), QStringLiteral("0.00"));
    click("cmdsimpan1");
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT total, biaya_kirim, ppn, totals FROM hrbeli")),
              (QVariantList{5000.0, 150.5, 500.25, 5650.75}));
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT sum(debet), sum(kredit) FROM djurnal")),
              (QVariantList{5650.75, 5650.75}));
}

TEST_F(TPembelianReturn, PotongHutangRefusals) {
    EXPECT_FALSE(child<QPushButton>("cmdhutangR")->isEnabled());  // nothing left to cut yet
    click("Command6");
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Pilih pelanggan terlebih dahulu !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("PESAN"));
    supplier();
    click("Command6");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Lakukan transaksi terlebih dahulu !"));
    db().exec(QStringLiteral("UPDATE barang SET harga_beli = 1000 WHERE kode = 'R01'"));
    line(QStringLiteral("R01"), QStringLiteral("5"));
    click("Command6");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada hutang pada pemasok tersebut !"));
    EXPECT_EQ(text("txthutangR"), QStringLiteral("t"));
    EXPECT_EQ(openOpenItemPicker(), nullptr);
}

// Two lines of one item, short only together; then the stock raised: the
// check passes and its button goes.
TEST_F(TPembelianReturn, TheStockCheckAddsUpAnItemsLines) {
    db().exec(QStringLiteral("UPDATE barang SET harga_beli = 1000, jumlah_akhir = 25 WHERE kode = 'R01'"));
    supplier();
    line(QStringLiteral("R01"), QStringLiteral("16"));
    line(QStringLiteral("K12"), QStringLiteral("1"));
    line(QStringLiteral("R01"), QStringLiteral("10"));
    messages.answerNext(Answer::Yes);
    click("Cekjumlah2");
    QStringList texts;
    for (const Message& m : messages.messages()) texts << m.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Jumlah stok Rokok Filter di gudang tidak mencukupi"),
                                  QStringLiteral("Sebelum menyimpan, Anda harus melakukan transaksi untuk menambah "
                                                 "jumlah stok barang yang kurang ! ")}));
    EXPECT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(child<QPushButton>("Cekjumlah2")->isVisible());

    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 26 WHERE kode = 'R01'"));
    messages.answerNext(Answer::Yes);  // the lines typed may go
    click("cmdbaru1");
    supplier();
    line(QStringLiteral("R01"), QStringLiteral("16"));
    line(QStringLiteral("R01"), QStringLiteral("10"));
    messages.clear();
    click("Cekjumlah2");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah stok mencukupi, Anda bisa melanjutkan penyimpanan !"));
    EXPECT_FALSE(child<QPushButton>("Cekjumlah2")->isVisible());
}

// A return naming its purchase typed by keys: 10 boxes of tea at 34,000 =
// 340,000 bought with VAT 37,400 (11 %). One box back: the frame proposes
// its share, 37,400 x 34,000 / 340,000 = 3,740, shows no figure beside it,
// and the return refunded whole (37,740) saves unasked. A second box with
// VAT 10,000 typed: the frame shows "Tarif: 3,740.00" beside it (the share
// of what is left, 33,660, is still 3,740) and, nothing refunded, the save
// asks about the VAT, naming both figures, before the rest: "Tidak" writes
// nothing; "Ya" and "Ya" save, each asked once.
TEST_F(TPembelianReturn, AVatOffItsGoodsShareIsShownAndAskedOnceBeforeTheRest) {
    const QString purchase =
        savePurchase(db(), purchaseOf({purchaseLine("B02", "Teh Celup", 10, "DUS", 34000)}, 0, 37400, 0)).nomor;
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    // The supplier in use, as one picked by its code is.
    db().exec(QStringLiteral("UPDATE pemasok SET Status = 'b', status2 = 'a' WHERE kode = 'S01'"));
    QLabel* figure = child<QLabel>("LabelTarifPPN1");
    const auto typeOneBox = [&] {
        type("txtkode1", QStringLiteral("S01"));
        EXPECT_EQ(text("txtnama1"), QStringLiteral("PT Sumber Makmur")) << messages.lastText().toStdString();
        type("txtket1", QStringLiteral("Barang rusak"));
        // The purchase's number typed and left by Tab names it.
        QLineEdit* named = child("Text51");
        named->setFocus();
        QTest::keyClicks(named, purchase);
        QTest::keyClick(named, Qt::Key_Tab);
        ASSERT_FALSE(named->hasFocus()) << messages.lastText().toStdString();
        type("tkode1", QStringLiteral("B02"));
        type("txtjumlah1", QStringLiteral("1"));
        type("Text11", QStringLiteral("DUS"));
        QTest::keyClick(child("beli1"), Qt::Key_Return);
        ASSERT_EQ(text("txttotal1"), QStringLiteral("34,000.00"));
        EXPECT_EQ(text("txtppn1"), QStringLiteral("3,740.00"));
        EXPECT_TRUE(figure->isHidden());
    };
    typeOneBox();
    type("tjumlahR", QStringLiteral("37740"));
    ASSERT_EQ(text("txtsisaR"), QStringLiteral("0.00"));
    click("cmdsimpan1");
    EXPECT_TRUE(messages.questions().empty());
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT no_trans, ppn FROM hrbeli")), (QVariantList{purchase, 3740.0}));

    click("cmdbaru1");
    typeOneBox();
    type("txtppn1", QStringLiteral("10000"));
    EXPECT_FALSE(figure->isHidden());
    EXPECT_EQ(figure->text(), QStringLiteral("Tarif: 3,740.00"));
    ASSERT_EQ(text("txtsisaR"), QStringLiteral("44,000.00"));
    const auto vatQuestion = [&](const Message& m) {
        return m.text.startsWith(QStringLiteral("PPN retur 10,000.00 tidak sama dengan PPN pembelian %1 untuk barang "
                                                "yang diretur, yaitu 3,740.00")
                                     .arg(purchase)) &&
               m.text.endsWith(QStringLiteral("Simpan dengan PPN 10,000.00 ?"));
    };
    messages.clear();
    messages.answerNext(Answer::No);
    click("cmdsimpan1");
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(vatQuestion(elementAt(messages.questions(), 0)))
        << elementAt(messages.questions(), 0).text.toStdString();
    EXPECT_EQ(rowCount(db(), "hrbeli"), 1);

    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    click("cmdsimpan1");
    ASSERT_EQ(messages.questions().size(), 3u);
    EXPECT_TRUE(vatQuestion(elementAt(messages.questions(), 1)));
    EXPECT_TRUE(elementAt(messages.questions(), 2).text.startsWith(purchaseReturnQuestion()));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT ppn, totals FROM hrbeli WHERE nomor = ?"), {text("txtnomor1")}),
              (QVariantList{10000.0, 44000.0}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sisa FROM hutang WHERE no_ref = ?"), {text("txtnomor1")}).toDouble(),
              -44000.0);
}

}  // namespace
