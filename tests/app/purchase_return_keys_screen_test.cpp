// A part of a purchase not credited yet sent back, on the sample as the main
// window opens "Transaksi Pembelian" at 1366x768, on 16/12/2026:
//
//   PT1126KT0300 of 02/11/2026 (PT Sumber Pangan Nusantara, S003) carries no
//   supplier's tax invoice: goods 29,489,900.00, VAT 3,243,889.00 (11 %),
//   not creditable yet. Its sixth line is 305 PCS of MYK-002 at 17,500.00.
//
//   Taken from the purchase list by the mouse, every line's quantity typed
//   over (0 on the first five, 20 on the sixth): goods 20 x 17,500.00 =
//   350,000.00, VAT 3,243,889.00 x 350,000 / 29,489,900 = 38,500.00,
//   388,500.00 refunded in cash.
//
//   Typed by keys, naming the purchase by its number: 10 PCS of MYK-002, the
//   purchase's 17,500.00 a piece, 175,000.00, VAT 19,250.00; the note that a
//   return naming no purchase comes off credited VAT shows while the VAT
//   stands without the number, and goes when the number is typed.
//
// Both returns come off PT1126KT0300's uncredited VAT: December's credited
// input VAT ("Ringkasan PPN Bulanan", "PPN Masukan") stays as it was, its
// VAT not creditable yet falls by 38,500.00 + 19,250.00 = 57,750.00.
#include "line_sweep.h"
#include "purchases/purchase_return.h"
#include "purchases/ui/tpembelian.h"
#include "tax/input_vat.h"
#include "tax/vat_month.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

// Named, not anonymous: the unity build puts this file beside the other sweeps.
namespace purchase_return_keys {

const QString kPurchase = QStringLiteral("PT1126KT0300");

class PurchaseReturnKeys : public LineSweep {
protected:
    // `text` typed into `box` after a click on it.
    static void typeInto(QLineEdit* box, const QString& text) {
        click(box);
        ASSERT_EQ(QApplication::focusWidget(), box) << "a click left the keys elsewhere";
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Line `line`'s quantity typed after a click on its cell.
    static void typeQuantity(LineGrid* grid, int line, const QString& quantity) {
        clickInto(grid, line, TPembelian::ColJumlah);
        QLineEdit* editor = grid->editor(TPembelian::ColJumlah);
        ASSERT_EQ(grid->row(), line);
        ASSERT_EQ(QApplication::focusWidget(), editor) << "a click on the cell left the keys elsewhere";
        editor->selectAll();
        QTest::keyClicks(editor, quantity);
    }
    // The purchase picked from the list "Retur semua barang ..." opens: the
    // list's first day typed, its row clicked, "Pilih" clicked.
    void pickPurchase(QWidget* screen) {
        click(child<QCheckBox>(screen, "Check1"));
        QWidget* list = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("Htpembelian") && w->isVisible()) list = w;
        ASSERT_NE(list, nullptr) << "the purchase list did not open";
        auto* from = child<QWidget>(list, "DTPicker1");
        click(from);
        from->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(from, QStringLiteral("01112026"));
        press(Qt::Key_Tab);
        auto* rows = list->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        ASSERT_NE(rows, nullptr);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            if (rows->topLevelItem(i)->text(0).trimmed() == kPurchase) row = rows->topLevelItem(i);
        ASSERT_NE(row, nullptr) << "the purchase is not listed";
        rows->scrollToItem(row);
        click(rows->viewport(), rows->visualItemRect(row).center());
        click(child<QPushButton>(list, "cmdpilih"));
        closeOtherWindows(screen, messages);
    }
    // December's credited input VAT as both screens give it, and its VAT not
    // creditable yet.
    std::pair<double, double> december() {
        const VatMonth v = vatMonth(db(), 2026, 12);
        const InputVat in = inputVat(db(), 2026, 12);
        EXPECT_EQ(formatStandard(in.credited()), formatStandard(v.credited));
        EXPECT_TRUE(moneyIsZero(in.unexplained)) << in.unexplained;
        return {v.credited, in.uncredited()};
    }
    static std::string shown(QWidget* screen, const char* name) { return child(screen, name)->text().toStdString(); }
    // "Simpan" clicked; the return stored last.
    QVariantList save(QWidget* screen) {
        messages.clear();
        for (int i = 0; i < 3; ++i) messages.answerNext(Answer::Yes);
        click(child<QPushButton>(screen, "cmdsimpan1"));
        closeOtherWindows(screen, messages);
        return rowOf(db(), QStringLiteral("SELECT no_trans, total, ppn, totals FROM hrbeli ORDER BY id DESC LIMIT 1"));
    }
};

TEST_F(PurchaseReturnKeys, APartOfAnUncreditedPurchaseLeavesDecembersCreditedVatAsItWas) {
    const clock::FixedClock day(QDate(2026, 12, 16));
    const auto [credited, uncredited] = december();
    const double rest =
        db().scalar(QStringLiteral("SELECT sisa FROM dpembelian WHERE nomor = ? AND kode = 'MYK-002'"), {kPurchase})
            .toDouble();
    ASSERT_EQ(rest, 305.0);

    // Taken from the list, part of it typed over.
    QWidget* screen = openNamed("TPembelian");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(showView(screen, 2, messages));
    pickPurchase(screen);
    auto* grid = screen->findChild<LineGrid*>(QStringLiteral("flexgrid1"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->count(), 6);
    EXPECT_EQ(shown(screen, "Text51"), kPurchase.toStdString());
    EXPECT_EQ(shown(screen, "txtppn1"), "3,243,889.00");  // the whole purchase first
    for (int line = 1; line <= 5; ++line) {
        typeQuantity(grid, line, QStringLiteral("0"));
        press(Qt::Key_Return);
    }
    typeQuantity(grid, 6, QStringLiteral("20"));
    press(Qt::Key_Tab);
    EXPECT_EQ(shown(screen, "txttotal1"), "350,000.00");
    EXPECT_EQ(shown(screen, "txtppn1"), "38,500.00");
    EXPECT_EQ(shown(screen, "totals1"), "388,500.00");
    EXPECT_TRUE(child<QLabel>(screen, "LabelPPNRetur")->text().isEmpty());
    typeInto(child(screen, "tjumlahR"), QStringLiteral("388500"));
    press(Qt::Key_Return);
    EXPECT_EQ(shown(screen, "txtsisaR"), "0.00");
    EXPECT_EQ(save(screen), (QVariantList{kPurchase, 350000.0, 38500.0, 388500.0}))
        << messages.lastText().toStdString();
    EXPECT_EQ(december(), (std::pair{credited, uncredited - 38500}));

    // Typed, the purchase named by its number.
    click(child<QPushButton>(screen, "cmdbaru1"));
    closeOtherWindows(screen, messages);
    typeInto(child(screen, "txtkode1"), QStringLiteral("S003"));
    press(Qt::Key_Return);
    closeOtherWindows(screen, messages);
    typeInto(child(screen, "txtket1"), QStringLiteral("Kemasan bocor"));
    typeInto(grid->editor(TPembelian::ColKode), QStringLiteral("MYK-002"));
    press(Qt::Key_Return);
    QLineEdit* quantity = grid->editor(TPembelian::ColJumlah);
    ASSERT_EQ(QApplication::focusWidget(), quantity);
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("10"));
    press(Qt::Key_Tab);
    typeInto(child(screen, "txtppn1"), QStringLiteral("19250"));
    press(Qt::Key_Tab);
    EXPECT_EQ(child<QLabel>(screen, "LabelPPNRetur")->text(),
              QStringLiteral("Retur tanpa nomor pembelian: PPN-nya mengurangi PPN Masukan yang sudah dikreditkan "
                             "pada masa retur. Bila PPN pembeliannya belum dikreditkan, isi nomor pembeliannya."));
    typeInto(child(screen, "Text51"), kPurchase);
    press(Qt::Key_Tab);
    EXPECT_TRUE(child<QLabel>(screen, "LabelPPNRetur")->text().isEmpty());
    EXPECT_EQ(shown(screen, "txttotal1"), "175,000.00");  // at the purchase's 17,500.00
    EXPECT_EQ(shown(screen, "txtppn1"), "19,250.00");
    typeInto(child(screen, "tjumlahR"), QStringLiteral("194250"));
    press(Qt::Key_Return);
    EXPECT_EQ(save(screen), (QVariantList{kPurchase, 175000.0, 19250.0, 194250.0}))
        << messages.lastText().toStdString();
    EXPECT_EQ(december(), (std::pair{credited, uncredited - 57750}));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT sisa FROM dpembelian WHERE nomor = ? AND kode = 'MYK-002'"), {kPurchase})
            .toDouble(),
        275.0);
}

}  // namespace purchase_return_keys
