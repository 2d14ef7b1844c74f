// The three document frames of the sales screen by keyboard: Enter after a
// code goes to the quantity, the unit box takes only the item's units,
// "Transaksi Baru" asks before typed lines go; after a save the customer's
// receivables hold the sale and its previews show its number.
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/report_preview.h"
#include "sales/ui/sales_order_frame.h"
#include "sales/ui/tpenjualan.h"
#include "sales_screen_fixture.h"
#include "support/checked.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class SaleFramesKeys : public SalesScreenTest {
protected:
    QWidget* focused() const { return m_screen->focusWidget(); }
};

struct Frame {
    const char* name;
    const char* code;
    const char* quantity;
    const char* unit;
    const char* price;
    const char* fresh;  // "Transaksi Baru"
    const char* units;  // the unit list
    std::function<LineGrid*(Tpenjualan*)> grid;
};

TEST_F(SaleFramesKeys, EveryFrameTakesCodeQuantityAndOnlyTheItemsUnitsThenAsksBeforeANewDocument) {
    const std::vector<Frame> frames = {
        {"Transaksi Penjualan", "tkode", "txtjumlah", "Text1", "jual", "cmdbaru", "List1",
         [](Tpenjualan* s) { return s->grid(); }},
        {"Order Penjualan", "tkode1", "txtjumlah1", "Text11", "jual0", "cmdbaru1", "List11",
         [](Tpenjualan* s) { return s->orderFrame()->grid(); }},
        {"Retur Penjualan", "tkodeR", "txtjumlahR", "Text1R", "jualR", "cmdbaruR", "List1R",
         [](Tpenjualan* s) { return s->findChild<LineGrid*>(QStringLiteral("flexgridR")); }},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        Tpenjualan* s = open(QLatin1String(f.name));
        LineGrid* grid = f.grid(s);
        ASSERT_NE(grid, nullptr);
        messages.clear();

        type(f.code, QStringLiteral("B01"));
        EXPECT_EQ(focused(), child(f.quantity));  // not the name: the quantity is typed next
        type(f.quantity, QStringLiteral("2"));
        EXPECT_EQ(focused(), child(f.unit));
        // A text that is no unit of the item stays in the box, refused.
        type(f.unit, QStringLiteral("KTN"));
        EXPECT_EQ(messages.lastText(),
                  QStringLiteral("Satuan KTN pada baris 1 bukan satuan barang Sabun Mandi (PCS atau DUS) !"));
        EXPECT_EQ(focused(), child(f.unit));
        type(f.unit, QStringLiteral("dus"));
        EXPECT_EQ(focused(), child(f.price));
        QTest::keyClick(child(f.price), Qt::Key_Return);
        ASSERT_EQ(grid->count(), 1);

        // "Tidak" (the recorder's default) keeps the line.
        child<QPushButton>(f.fresh)->click();
        ASSERT_EQ(messages.questions().size(), 1u);
        EXPECT_EQ(lastOf(messages.questions()).text, newDocumentQuestion());
        EXPECT_EQ(lastOf(messages.questions()).text,
                  QStringLiteral("Data yang belum disimpan akan hilang. Lanjutkan ?"));
        EXPECT_EQ(grid->count(), 1);
        messages.answerNext(Answer::Yes);
        child<QPushButton>(f.fresh)->click();
        EXPECT_EQ(grid->count(), 0);
        // Nothing typed: nothing asked.
        child<QPushButton>(f.fresh)->click();
        EXPECT_EQ(messages.questions().size(), 2u);

        // Down in the unit box lists the item's two units; Enter takes the
        // big one, priced as the big unit (B01: 24,000.00 a box).
        type(f.code, QStringLiteral("B01"));
        type(f.quantity, QStringLiteral("2"));
        QTest::keyClick(child(f.unit), Qt::Key_Down);
        auto* list = child<QListWidget>(f.units);
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("PCS"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("DUS"));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(child(f.unit)->text(), QStringLiteral("DUS"));
        EXPECT_EQ(focused(), child(f.price));
        EXPECT_EQ(child(f.price)->text(), QStringLiteral("24,000.00"));
    }
}

TEST_F(SaleFramesKeys, AfterASaveTheReceivablesHoldTheSaleAndItsPreviewShowsItsNumber) {
    open(QStringLiteral("Transaksi Penjualan"));
    child("txtkode")->setText(QStringLiteral("C001"));
    child("txtnama")->setText(QStringLiteral("Toko Makmur"));
    type("tkode", QStringLiteral("B01"));
    type("txtjumlah", QStringLiteral("750"));
    QTest::keyClick(child("Text1"), Qt::Key_Return);
    QTest::keyClick(child("jual"), Qt::Key_Return);
    type("tjumlah", QStringLiteral("500000"));
    EXPECT_EQ(child("TPiutang")->text(), QStringLiteral("0"));
    child<QPushButton>("cmdSimpanPenj")->click();
    ASSERT_EQ(messages.lastText(), sale_message::Saved);
    // 750 x 2,000.00 = 1,500,000.00, 500,000.00 paid: 1,000,000.00 owed.
    EXPECT_EQ(child("TPiutang")->text(), QStringLiteral("1,000,000.00"));

    // The last preview of a saved sale is the sale as stored.
    child<QPushButton>("cmdambilpreview")->click();
    report::ReportPreview* p = report::ReportPreview::find(QStringLiteral("DataReport1"));
    ASSERT_NE(p, nullptr);
    const QString dump = report::dumpText(p->model());
    EXPECT_TRUE(dump.contains(QStringLiteral("ST0324A10001"))) << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("XXXXXXX")));
    EXPECT_FALSE(dump.contains(QStringLiteral("PREVIEW")));

    // The saved lines go without a question.
    messages.clear();
    child<QPushButton>("cmdbaru")->click();
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(m_screen->grid()->count(), 0);
}

// "Dari Order" (whose pick replaces the lines) or another frame of "Jenis
// Transaksi" with a line typed asks first: "Tidak" keeps the line and the
// choice shown, "Ya" lets the line go.
TEST_F(SaleFramesKeys, AnotherTypeOrFrameAsksBeforeTheTypedLinesGo) {
    const struct {
        const char* name;
        std::function<void(Tpenjualan*)> choose;
        std::function<bool(Tpenjualan*)> kept;  // the type or frame as before
    } cases[] = {
        {"Dari Order", [](Tpenjualan* s) { bx::test::childOf<QRadioButton>(s, QStringLiteral("Optorder"))->click(); },
         [](Tpenjualan* s) { return bx::test::childOf<QRadioButton>(s, QStringLiteral("Optjual"))->isChecked(); }},
        {"Order Penjualan",
         [](Tpenjualan* s) {
             auto* jenis = s->findChild<QComboBox*>(QStringLiteral("Combo1"));
             jenis->setFocus();
             QTest::keyClick(jenis, Qt::Key_Down);  // "Order Penjualan"
         },
         [](Tpenjualan* s) {
             return bx::test::childOf<QComboBox>(s, QStringLiteral("Combo1"))->currentText() ==
                    QLatin1String("Transaksi Penjualan");
         }},
    };
    // "Dari Order" then opens the order list where one is registered (an
    // earlier test's, on its own database): not here.
    unregisterScreen(QStringLiteral("Hopenjualan"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tpenjualan* s = open(QStringLiteral("Transaksi Penjualan"));
        type("tkode", QStringLiteral("B01"));
        type("txtjumlah", QStringLiteral("2"));
        QTest::keyClick(child("Text1"), Qt::Key_Return);
        QTest::keyClick(child("jual"), Qt::Key_Return);
        ASSERT_EQ(s->grid()->count(), 1);
        ASSERT_TRUE(c.kept(s));

        messages.clear();
        messages.answerNext(Answer::No);
        c.choose(s);
        ASSERT_EQ(messages.questions().size(), 1u);
        EXPECT_EQ(firstOf(messages.questions()).text, newDocumentQuestion());
        EXPECT_EQ(s->grid()->count(), 1);
        EXPECT_TRUE(c.kept(s));

        messages.answerNext(Answer::Yes);
        c.choose(s);
        EXPECT_EQ(messages.questions().size(), 2u);
        EXPECT_EQ(s->grid()->count(), 0);
        EXPECT_FALSE(c.kept(s));
    }
}

// Left by Tab, the remark shows its start, as the customer's name does: an
// order's long remark taken into its delivery is read from the front.
TEST_F(SaleFramesKeys, TheRemarkLeftByTabShowsItsStart) {
    Tpenjualan* s = open(QStringLiteral("Transaksi Penjualan"));
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    QLineEdit* ket = child("txtket");
    const QString remark = QStringLiteral("Pesanan akhir tahun untuk toko cabang di pasar baru, kirim pagi hari");
    ket->setText(remark);
    ket->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), ket);
    ASSERT_EQ(ket->cursorPosition(), remark.size());
    QTest::keyClick(ket, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), ket);
    EXPECT_EQ(ket->cursorPosition(), 0);
    EXPECT_EQ(ket->text(), remark);
}

}  // namespace
