// The line grid of the sale, order and return frames of the sales screen as
// a user leaves it: a code, a quantity and a price changed and left by Tab
// are what the save stores (lines, stock card, journals, totals); Enter on an
// unchanged code keeps the line's quantity and price, and so does Enter
// through every box of an earlier line; a line typed after the last one is
// removed by "X" and stays removed; Ctrl+Delete removes a line, and a typed
// line below moves up inside the totals; an unknown code left by Tab is
// refused by the save, naming its line; closing with unsaved lines asks
// first, and after a save Enter on the empty line opens no item picker.
#include "core/login_state.h"
#include "core/save_lock.h"
#include "masterdata/ui/dbarang3.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/line_grid.h"
#include "sales/ui/tpenjualan.h"
#include "sales_order_fixture.h"
#include "support/checked.h"
#include "support/line_entry_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// One document frame of the sales screen, by the names of its controls.
struct SalesFrame {
    const char* name;
    QString combo;  // its choice in "Jenis Transaksi"
    const char* grid;
    const char* code;
    const char* itemName;  // the name editor ("" where the name is shown only)
    const char* qty;
    const char* unit;
    const char* price;
    const char* remove;
    const char* subtotal;
    const char* customerCode;
    const char* customerName;
    const char* save;
    const char* refund;  // the refund box of a return ("" otherwise)
    QString lines;       // the saved lines: code, quantity, unit, price, total
    QString header;      // the saved goods total
    QString counter;     // its counter, advanced by a save
    int stock;           // the stock card's direction: -1 out, +1 in, 0 none
};

void PrintTo(const SalesFrame& f, std::ostream* os) { *os << f.name; }

const SalesFrame kSale{"sale",
                       QStringLiteral("Transaksi Penjualan"),
                       "flexgrid",
                       "tkode",
                       "tnama",
                       "txtjumlah",
                       "Text1",
                       "jual",
                       "tombol",
                       "txttotal",
                       "txtkode",
                       "txtnama",
                       "cmdSimpanPenj",
                       "",
                       QStringLiteral("SELECT kode, jumlah, satuan, harga, total FROM dpenjualan ORDER BY ID"),
                       QStringLiteral("SELECT total FROM hpenjualan"),
                       QStringLiteral("hpenjualan"),
                       -1};
const SalesFrame kOrder{
    "order",
    QStringLiteral("Order Penjualan"),
    "FlexGrid1",
    "tkode1",
    "",
    "txtjumlah1",
    "Text11",
    "jual0",
    "tombol1",
    "txttotal1",
    "txtkode1",
    "txtnama1",
    "cmdsimpan1",
    "",
    QStringLiteral("SELECT kode_barang, jumlah_order, satuan1, harga, total FROM dorjual ORDER BY ID"),
    QStringLiteral("SELECT total FROM horjual"),
    QStringLiteral("horjual"),
    0};
const SalesFrame kReturn{"return",
                         QStringLiteral("Retur Penjualan"),
                         "flexgridR",
                         "tkodeR",
                         "",
                         "txtjumlahR",
                         "Text1R",
                         "jualR",
                         "tombolR",
                         "txttotalR",
                         "txtkodeR",
                         "txtnamaR",
                         "cmdsimpanR",
                         "tjumlahR",
                         QStringLiteral("SELECT kode, jumlah, satuan, harga, total FROM drjual ORDER BY ID"),
                         QStringLiteral("SELECT total FROM hrjual"),
                         QStringLiteral("hrjual"),
                         +1};

class LineCommitScreen : public OrderTest,
                         public LineEntryDriver<SalesFrame>,
                         public ::testing::WithParamInterface<SalesFrame> {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        loginState().userName = QStringLiteral("Andi");
        // B01: 2,000.00 a PCS (cost 1,500.00); B02: 6,000.00 a BKS. No freight, no VAT.
        db().exec(QStringLiteral("UPDATE barang SET harga_jual = 2000, harga_jualBig = 24000 WHERE kode = 'B01'"));
        db().exec(QStringLiteral("UPDATE barang SET harga_jual = 6000, harga_jualBig = 140000 WHERE kode = 'B02'"));
        writeSetting(db(), QStringLiteral("p8"), QStringLiteral("0"));
        writeSetting(db(), QStringLiteral("p4"), QStringLiteral("0"));
    }
    void TearDown() override {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_screen;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OrderTest::TearDown();
    }
    void open() {
        m_screen = new Tpenjualan(db());
        showScreen(m_screen);
        if (HasFatalFailure()) return;
        m_screen->switchFrame(frame().combo);
        takeGrid();
        if (HasFatalFailure()) return;
        box(frame().customerCode)->setText(QStringLiteral("C001"));
        box(frame().customerName)->setText(QStringLiteral("Toko Makmur"));
    }
    const SalesFrame& frame() const override { return GetParam(); }
    double sum(const QString& sql) { return db().scalar(sql).toDouble(); }

    Tpenjualan* m_screen = nullptr;
    clock::FixedClock m_now{QDateTime(QDate(2024, 3, 15), QTime(9, 0, 0))};
};

TEST_P(LineCommitScreen, LinesLeftByTabAreSavedAsShownAndRemovedLinesStayRemoved) {
    const SalesFrame& f = frame();
    open();

    // Line 1 left by Tab only: the code is looked up (1 PCS at 2,000.00),
    // then 10 PCS (20,000.00), then the price agreed, 1,800.00: 10 x 1,800 = 18,000.00.
    typeInto(f.code, QStringLiteral("B01"), Qt::Key_Tab);
    EXPECT_EQ(qty(1), 1.0);
    EXPECT_EQ(m_grid->cell(1, 5), QStringLiteral("2,000.00"));
    typeInto(f.qty, QStringLiteral("10"), Qt::Key_Tab);
    EXPECT_EQ(m_grid->cell(1, 6), QStringLiteral("20,000.00"));
    EXPECT_EQ(subtotal(), QStringLiteral("20,000.00"));
    typeInto(f.price, QStringLiteral("1800"), Qt::Key_Tab);
    EXPECT_EQ(m_grid->cell(1, 6), QStringLiteral("18,000.00"));
    EXPECT_EQ(subtotal(), QStringLiteral("18,000.00"));

    // A click below the lines: line 1 is a line, the editors go to line 2.
    clickLine(8);
    EXPECT_EQ(m_grid->count(), 1);
    EXPECT_EQ(m_grid->row(), 2);
    // Line 2 by Enter: 2 BKS of B02 at 6,000.00 = 12,000.00; 18,000 + 12,000 = 30,000.00.
    enterLine(QStringLiteral("B02"), QStringLiteral("2"));
    EXPECT_EQ(subtotal(), QStringLiteral("30,000.00"));

    // Line 2's code changed to B01 and left by Tab: 1 PCS at 2,000.00; 18,000 + 2,000 = 20,000.00.
    clickLine(2);
    typeInto(f.code, QStringLiteral("B01"), Qt::Key_Tab);
    EXPECT_EQ(m_grid->cell(2, 1), QStringLiteral("B01"));
    EXPECT_EQ(qty(2), 1.0);
    EXPECT_EQ(m_grid->cell(2, 6), QStringLiteral("2,000.00"));
    EXPECT_EQ(subtotal(), QStringLiteral("20,000.00"));

    // Enter on line 1's unchanged code keeps its quantity and agreed price.
    clickLine(1);
    enter(f.code);
    EXPECT_EQ(qty(1), 10.0);
    EXPECT_EQ(m_grid->cell(1, 5), QStringLiteral("1,800.00"));
    EXPECT_EQ(m_grid->cell(1, 6), QStringLiteral("18,000.00"));
    EXPECT_EQ(subtotal(), QStringLiteral("20,000.00"));

    // A line typed after the last (B02, 6,000.00) is in the totals, and "X"
    // removes it: 20,000 + 6,000 = 26,000.00, back to 20,000.00.
    clickLine(9);
    EXPECT_EQ(m_grid->row(), 3);
    QPushButton* remove = button(f.remove);
    EXPECT_FALSE(remove->isEnabled());
    typeInto(f.code, QStringLiteral("B02"), Qt::Key_Return);
    EXPECT_EQ(subtotal(), QStringLiteral("26,000.00"));
    EXPECT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(subtotal(), QStringLiteral("20,000.00"));
    EXPECT_EQ(m_grid->lastLine(), 2);
    EXPECT_EQ(m_grid->cell(3, 1), QString());

    // The next line entered does not bring it back: 3 BKS of B02 = 18,000.00; 20,000 + 18,000 = 38,000.00.
    enterLine(QStringLiteral("B02"), QStringLiteral("3"));
    EXPECT_EQ(qty(3), 3.0);
    EXPECT_EQ(subtotal(), QStringLiteral("38,000.00"));
    // Line 4 typed (B01, 2,000.00): 40,000.00. Ctrl+Delete on line 3 removes
    // it; line 4 moves up and stays in the totals: 18,000 + 2,000 + 2,000 = 22,000.00.
    typeInto(f.code, QStringLiteral("B01"), Qt::Key_Return);
    EXPECT_EQ(subtotal(), QStringLiteral("40,000.00"));
    clickLine(3);
    QTest::keyClick(box(f.code), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m_grid->count(), 3);
    EXPECT_EQ(m_grid->cell(3, 1), QStringLiteral("B01"));
    EXPECT_EQ(m_grid->cell(4, 1), QString());
    EXPECT_EQ(subtotal(), QStringLiteral("22,000.00"));

    if (*f.refund) typeInto(f.refund, QStringLiteral("22000"), Qt::Key_Return);
    messages.clear();
    button(f.save)->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));

    // The stored lines are the screen's, to the sen.
    std::vector<QString> stored;
    db().eachRow(f.lines, {}, [&stored](const QSqlQuery& q) {
        stored.push_back(QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(q.value(0).toString(), QString::number(q.value(1).toDouble()), q.value(2).toString(),
                                  QString::number(q.value(3).toDouble(), 'f', 2),
                                  QString::number(q.value(4).toDouble(), 'f', 2)));
    });
    EXPECT_EQ(stored, (std::vector<QString>{QStringLiteral("B01 10 PCS 1800.00 18000.00"),
                                            QStringLiteral("B01 1 PCS 2000.00 2000.00"),
                                            QStringLiteral("B01 1 PCS 2000.00 2000.00")}));
    EXPECT_DOUBLE_EQ(sum(f.header), 22000.0);
    // The stock card moves 10 + 1 + 1 = 12 PCS of B01 and nothing of B02.
    const double out = sum(QStringLiteral("SELECT COALESCE(sum(keluar), 0) FROM keluar_masuk2 WHERE inv_code = 'B01'"));
    const double in = sum(QStringLiteral("SELECT COALESCE(sum(masuk), 0) FROM keluar_masuk2 WHERE inv_code = 'B01'"));
    EXPECT_DOUBLE_EQ(in - out, 12.0 * f.stock);
    EXPECT_DOUBLE_EQ(sum(QStringLiteral("SELECT count(*) FROM keluar_masuk2 WHERE inv_code = 'B02'")), 0.0);
    if (f.stock != 0) {
        // The goods' journals balance and carry the lines: the revenue
        // 18,000 + 2,000 + 2,000 = 22,000.00 and the cost 12 x 1,500.00 = 18,000.00.
        const QVariantList sides =
            rowOf(db(), QStringLiteral("SELECT COALESCE(sum(debet), 0), COALESCE(sum(kredit), 0) FROM djurnal"));
        EXPECT_NEAR(sides[0].toDouble(), sides[1].toDouble(), 0.005);
        const QString net = QStringLiteral("SELECT COALESCE(sum(debet - kredit), 0) FROM djurnal WHERE perkiraan = ?");
        EXPECT_NEAR(std::abs(db().scalar(net, {kPenjualan}).toDouble()), 22000.0, 0.005);
        EXPECT_NEAR(std::abs(db().scalar(net, {kHpp}).toDouble()), 18000.0, 0.005);
        expectSalesBooksAgree(db(), {{QStringLiteral("B01"), 1000.0}, {QStringLiteral("B02"), 500.0}});
    }
}

TEST_P(LineCommitScreen, AnUnknownCodeLeftByTabIsRefusedByTheSaveNamingItsLine) {
    const SalesFrame& f = frame();
    open();
    enterLine(QStringLiteral("B01"), QStringLiteral("2"));
    typeInto(f.code, QStringLiteral("ZZZ"), Qt::Key_Tab);
    if (*f.refund) typeInto(f.refund, QStringLiteral("4000"), Qt::Key_Return);
    messages.clear();
    button(f.save)->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kode pada baris 2 salah !"));
    EXPECT_EQ(rowCount(db(), f.counter), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_TRUE(saveLockFree(db()));

    // The line's code put right and left by Tab: the save goes through,
    // 2 x 2,000 + 1 x 6,000 = 10,000.00.
    typeInto(f.code, QStringLiteral("B02"), Qt::Key_Tab);
    if (*f.refund) typeInto(f.refund, QStringLiteral("10000"), Qt::Key_Return);
    EXPECT_EQ(subtotal(), QStringLiteral("10,000.00"));
    button(f.save)->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_DOUBLE_EQ(sum(f.header), 10000.0);
}

TEST_P(LineCommitScreen, EnterThroughEveryBoxOfAnEarlierLineKeepsWhatWasTyped) {
    const SalesFrame& f = frame();
    open();
    // Line 1: 10 PCS of B01 at the agreed 1,800.00 (list price 2,000.00) = 18,000.00.
    typeInto(f.code, QStringLiteral("B01"), Qt::Key_Tab);
    typeInto(f.qty, QStringLiteral("10"), Qt::Key_Tab);
    typeInto(f.price, QStringLiteral("1800"), Qt::Key_Tab);
    clickLine(8);
    // Line 2 by Enter: 1 BKS of B02 at 6,000.00; 18,000 + 6,000 = 24,000.00.
    enterLine(QStringLiteral("B02"), QStringLiteral("1"));
    ASSERT_EQ(subtotal(), QStringLiteral("24,000.00"));

    // Line 1 clicked, then Enter in each of its boxes, as a user reading it
    // through does: nothing of it changes, the editors go on to line 2.
    clickLine(1);
    enter(f.code);
    if (*f.itemName) enter(f.itemName);
    enter(f.qty);
    enter(f.unit);
    enter(f.price);
    EXPECT_EQ(qty(1), 10.0);
    EXPECT_EQ(m_grid->cell(1, 4), QStringLiteral("PCS"));
    EXPECT_EQ(m_grid->cell(1, 5), QStringLiteral("1,800.00"));
    EXPECT_EQ(m_grid->cell(1, 6), QStringLiteral("18,000.00"));
    EXPECT_EQ(m_grid->count(), 2);
    EXPECT_EQ(m_grid->row(), 2);
    EXPECT_EQ(subtotal(), QStringLiteral("24,000.00"));
}

TEST_P(LineCommitScreen, ClosingWithUnsavedLinesAsksAndASavedDocumentTakesNoNewLineByEnter) {
    const SalesFrame& f = frame();
    open();
    // Nothing typed yet: closing asks nothing.
    EXPECT_TRUE(mayDropUnsaved(m_screen));
    EXPECT_TRUE(messages.questions().empty());

    // 2 PCS of B01 at 2,000.00 = 4,000.00, not saved. Closing asks; "Tidak"
    // keeps the screen and its line, by the close button as by Escape.
    enterLine(QStringLiteral("B01"), QStringLiteral("2"));
    EXPECT_FALSE(m_screen->close());
    ASSERT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(lastOf(messages.questions()).text, unsavedLinesQuestion());
    QTest::keyClick(box(f.customerName), Qt::Key_Escape);
    EXPECT_EQ(messages.questions().size(), 2U);
    EXPECT_TRUE(m_screen->isVisible());
    EXPECT_EQ(m_grid->count(), 1);
    EXPECT_EQ(subtotal(), QStringLiteral("4,000.00"));

    if (*f.refund) typeInto(f.refund, QStringLiteral("4000"), Qt::Key_Return);
    messages.clear();
    button(f.save)->click();
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    // Enter on the empty line after the save opens no item picker.
    box(f.code)->setFocus();
    enter(f.code);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<Dbarang3*>(w) && w->isVisible());
    // Saved: closing asks nothing.
    EXPECT_TRUE(m_screen->close());
    EXPECT_TRUE(messages.questions().empty());
}

TEST_P(LineCommitScreen, AnAmountThatIsNoWholeNumberIsRefusedWhereItIsTyped) {
    const SalesFrame& f = frame();
    open();
    enterLine(QStringLiteral("B01"), QStringLiteral("2"));
    // "1.500.000" in the price of line 2: refused when left, the focus stays,
    // nothing of it reaches the line or the totals: line 1, 2 x 2,000.00, and
    // line 2 as looked up, 1 x 2,000.00: 6,000.00.
    typeInto(f.code, QStringLiteral("B01"), Qt::Key_Return);
    if (*f.itemName) enter(f.itemName);
    enter(f.qty);
    enter(f.unit);
    messages.clear();
    typeInto(f.price, QStringLiteral("1.500.000"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("1,234,567.50"))) << messages.lastText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), box(f.price));
    EXPECT_EQ(m_grid->cell(2, 6), QStringLiteral("2,000.00"));
    // Enter on it is refused as well and commits nothing.
    messages.clear();
    enter(f.price);
    EXPECT_FALSE(messages.lastText().isEmpty());
    EXPECT_EQ(m_grid->count(), 1);
    EXPECT_EQ(subtotal(), QStringLiteral("6,000.00"));
}

INSTANTIATE_TEST_SUITE_P(Frames, LineCommitScreen, ::testing::Values(kSale, kOrder, kReturn),
                         [](const ::testing::TestParamInfo<SalesFrame>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
