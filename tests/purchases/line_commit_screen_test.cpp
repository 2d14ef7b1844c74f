// The line grid of the purchase, purchase order and purchase return frames
// as a user leaves it: a code, a quantity and a price changed and left by Tab
// are what the save stores (lines, stock card, journals, totals); Enter on an
// unchanged code keeps the line's quantity and price, and so does Enter
// through every box of an earlier line; a line typed after the last one is
// removed by "X" and stays removed; Ctrl+Delete removes a line, and a typed
// line below moves up inside the totals; an unknown code left by Tab is
// refused by the save, naming its line; closing with unsaved lines asks
// first, and after a save Enter on the empty line opens no item picker.
#include "core/login_state.h"
#include "masterdata/ui/dbarang3.h"
#include "platform/format.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/line_grid.h"
#include "purchase_fixture.h"
#include "purchase_order_fixture.h"
#include "purchases/ui/tpembelian.h"
#include "support/checked.h"
#include "support/line_entry_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

using namespace bx;
using namespace bx::test;

namespace {

// One document frame of the purchase screen, by the names of its controls.
struct PurchaseFrameNames {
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
    const char* supplierCode;
    const char* supplierName;
    const char* save;
    const char* fill;  // a box the save needs filled ("" none)
    QString fillText;
    const char* paid;  // the refund box of a return ("" none)
    QString lines;     // the saved lines: code, quantity, unit, price, total
    QString header;    // the saved goods total
    QString table;     // its header table
    int stock;         // the stock card's direction: +1 in, -1 out, 0 none
};

void PrintTo(const PurchaseFrameNames& f, std::ostream* os) { *os << f.name; }

const PurchaseFrameNames kPurchase{
    "purchase",
    QStringLiteral("Transaksi Pembelian"),
    "flexgrid",
    "tkode",
    "tnama",
    "txtjumlah",
    "Text1",
    "beli",
    "tombol",
    "txttotal",
    "txtkode",
    "txtnama",
    "cmdsimpan",
    "",
    {},
    "",
    QStringLiteral("SELECT kode, jumlah, satuan, harga, total FROM dpembelian ORDER BY id"),
    QStringLiteral("SELECT total FROM hpembelian"),
    QStringLiteral("hpembelian"),
    +1};
const PurchaseFrameNames kOrder{
    "order",
    QStringLiteral("Order Pembelian"),
    "flexgrid0",
    "tkode0",
    "",
    "txtjumlah0",
    "Text10",
    "beli0",
    "tombol0",
    "txttotal0",
    "txtkode0",
    "txtnama0",
    "cmdsimpan0",
    "Text60",
    QStringLiteral("14"),
    "",
    QStringLiteral("SELECT kode_barang, jumlah_order, satuan1, harga, total FROM dorbeli ORDER BY ID"),
    QStringLiteral("SELECT total FROM horbeli"),
    QStringLiteral("horbeli"),
    0};
const PurchaseFrameNames kReturn{"return",
                                 QStringLiteral("Retur Pembelian"),
                                 "flexgrid1",
                                 "tkode1",
                                 "",
                                 "txtjumlah1",
                                 "Text11",
                                 "beli1",
                                 "tombol1",
                                 "txttotal1",
                                 "txtkode1",
                                 "txtnama1",
                                 "cmdsimpan1",
                                 "txtket1",
                                 QStringLiteral("Barang rusak"),
                                 "tjumlahR",
                                 QStringLiteral("SELECT kode, jumlah, satuan, harga, total FROM drbeli ORDER BY ID"),
                                 QStringLiteral("SELECT total FROM hrbeli"),
                                 QStringLiteral("hrbeli"),
                                 -1};

class PurchaseLineCommit : public PurchaseOrderTest,
                           public LineEntryDriver<PurchaseFrameNames>,
                           public ::testing::WithParamInterface<PurchaseFrameNames> {
protected:
    void SetUp() override {
        PurchaseOrderTest::SetUp();
        // SBN01: 1,500.00 a PCS; MNY01: 55,000.00 a BTL; 100 of each in stock. No freight, no VAT.
        addPurchaseItems(db());
        db().exec(QStringLiteral("UPDATE barang SET perkiraan_barang = ?, jumlah_akhir = 100 "
                                 "WHERE kode IN ('SBN01', 'MNY01')"),
                  {kPersediaan});
        writeSetting(db(), QStringLiteral("barcode"), QStringLiteral("13"));
        writeSetting(db(), QStringLiteral("includeppnbeli"), QStringLiteral("n"));
        writeSetting(db(), QStringLiteral("ppnbeli"), QStringLiteral("0"));
        writeSetting(db(), QStringLiteral("p2"), QStringLiteral("0"));
        writeSetting(db(), QStringLiteral("p6"), QStringLiteral("0"));
        loginState().flag = QString(59, QLatin1Char('1'));
    }
    void TearDown() override {
        delete m_screen;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PurchaseOrderTest::TearDown();
    }
    void open() {
        m_screen = new TPembelian(db());
        showScreen(m_screen);
        if (HasFatalFailure()) return;
        m_screen->chooseFrame(frame().combo);
        takeGrid();
        if (HasFatalFailure()) return;
        box(frame().supplierCode)->setText(QStringLiteral("S01"));
        box(frame().supplierName)->setText(QStringLiteral("PT Sumber Makmur"));
        if (*frame().fill) box(frame().fill)->setText(frame().fillText);
    }
    const PurchaseFrameNames& frame() const override { return GetParam(); }
    double sum(const QString& sql) { return db().scalar(sql).toDouble(); }
    void save(double refund) {
        if (*frame().paid) typeInto(frame().paid, QString::number(refund), Qt::Key_Return);
        messages.clear();
        button(frame().save)->click();
    }

    TPembelian* m_screen = nullptr;
};

TEST_P(PurchaseLineCommit, LinesLeftByTabAreSavedAsShownAndRemovedLinesStayRemoved) {
    const PurchaseFrameNames& f = frame();
    open();

    // Line 1 left by Tab only: the code is looked up (1 PCS at 1,500.00),
    // then 10 PCS (15,000.00), then the price agreed, 1,400.00: 10 x 1,400 = 14,000.00.
    typeInto(f.code, QStringLiteral("SBN01"), Qt::Key_Tab);
    EXPECT_EQ(qty(1), 1.0);
    EXPECT_EQ(m_grid->cell(1, 5), QStringLiteral("1,500.00"));
    typeInto(f.qty, QStringLiteral("10"), Qt::Key_Tab);
    EXPECT_EQ(m_grid->cell(1, 6), QStringLiteral("15,000.00"));
    EXPECT_EQ(subtotal(), QStringLiteral("15,000.00"));
    typeInto(f.price, QStringLiteral("1400"), Qt::Key_Tab);
    EXPECT_EQ(m_grid->cell(1, 6), QStringLiteral("14,000.00"));
    EXPECT_EQ(subtotal(), QStringLiteral("14,000.00"));

    // A click below the lines: line 1 is a line, the editors go to line 2,
    // 2 BTL of MNY01 by Enter: 110,000.00; 14,000 + 110,000 = 124,000.00.
    clickLine(8);
    EXPECT_EQ(m_grid->count(), 1);
    EXPECT_EQ(m_grid->row(), 2);
    enterLine(QStringLiteral("MNY01"), QStringLiteral("2"));
    EXPECT_EQ(subtotal(), QStringLiteral("124,000.00"));

    // Line 2's code changed to SBN01 and left by Tab: 1 PCS at 1,500.00; 14,000 + 1,500 = 15,500.00.
    clickLine(2);
    typeInto(f.code, QStringLiteral("SBN01"), Qt::Key_Tab);
    EXPECT_EQ(m_grid->cell(2, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(qty(2), 1.0);
    EXPECT_EQ(m_grid->cell(2, 6), QStringLiteral("1,500.00"));
    EXPECT_EQ(subtotal(), QStringLiteral("15,500.00"));

    // Enter on line 1's unchanged code keeps its quantity and agreed price.
    clickLine(1);
    enter(f.code);
    EXPECT_EQ(qty(1), 10.0);
    EXPECT_EQ(m_grid->cell(1, 5), QStringLiteral("1,400.00"));
    EXPECT_EQ(subtotal(), QStringLiteral("15,500.00"));

    // A line typed after the last (MNY01, 55,000.00) is in the totals, and
    // "X" removes it: 15,500 + 55,000 = 70,500.00, back to 15,500.00.
    clickLine(9);
    EXPECT_EQ(m_grid->row(), 3);
    QPushButton* remove = button(f.remove);
    EXPECT_FALSE(remove->isEnabled());
    typeInto(f.code, QStringLiteral("MNY01"), Qt::Key_Return);
    EXPECT_EQ(subtotal(), QStringLiteral("70,500.00"));
    EXPECT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(subtotal(), QStringLiteral("15,500.00"));
    EXPECT_EQ(m_grid->lastLine(), 2);

    // The next line entered does not bring it back: 3 BTL = 165,000.00; 15,500 + 165,000 = 180,500.00.
    enterLine(QStringLiteral("MNY01"), QStringLiteral("3"));
    EXPECT_EQ(qty(3), 3.0);
    EXPECT_EQ(subtotal(), QStringLiteral("180,500.00"));
    // Line 4 typed (SBN01, 1,500.00): 182,000.00. Ctrl+Delete on line 3
    // removes it; line 4 moves up inside the totals: 14,000 + 1,500 + 1,500 = 17,000.00.
    typeInto(f.code, QStringLiteral("SBN01"), Qt::Key_Return);
    EXPECT_EQ(subtotal(), QStringLiteral("182,000.00"));
    clickLine(3);
    QTest::keyClick(box(f.code), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m_grid->count(), 3);
    EXPECT_EQ(m_grid->cell(3, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(m_grid->cell(4, 1), QString());
    EXPECT_EQ(subtotal(), QStringLiteral("17,000.00"));

    save(17000);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    std::vector<QString> stored;
    db().eachRow(f.lines, {}, [&stored](const QSqlQuery& q) {
        stored.push_back(QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(q.value(0).toString(), QString::number(q.value(1).toDouble()), q.value(2).toString(),
                                  QString::number(q.value(3).toDouble(), 'f', 2),
                                  QString::number(q.value(4).toDouble(), 'f', 2)));
    });
    EXPECT_EQ(stored, (std::vector<QString>{QStringLiteral("SBN01 10 PCS 1400.00 14000.00"),
                                            QStringLiteral("SBN01 1 PCS 1500.00 1500.00"),
                                            QStringLiteral("SBN01 1 PCS 1500.00 1500.00")}));
    EXPECT_DOUBLE_EQ(sum(f.header), 17000.0);
    // The stock card and the stock move 10 + 1 + 1 = 12 PCS of SBN01 and nothing of MNY01.
    const double in =
        sum(QStringLiteral("SELECT COALESCE(sum(masuk - keluar), 0) FROM keluar_masuk2 "
                           "WHERE inv_code = 'SBN01'"));
    EXPECT_DOUBLE_EQ(in, 12.0 * f.stock);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("SBN01"), QStringLiteral("jumlah_akhir")), 100.0 + 12.0 * f.stock);
    EXPECT_DOUBLE_EQ(sum(QStringLiteral("SELECT count(*) FROM keluar_masuk2 WHERE inv_code = 'MNY01'")), 0.0);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("MNY01"), QStringLiteral("jumlah_akhir")), 100.0);
    if (f.stock != 0) {
        // The journal balances and moves the goods' 17,000.00 on the inventory and the payable.
        const QVariantList sides =
            rowOf(db(), QStringLiteral("SELECT COALESCE(sum(debet), 0), COALESCE(sum(kredit), 0) FROM djurnal"));
        EXPECT_NEAR(sides[0].toDouble(), sides[1].toDouble(), 0.005);
        const QString net = QStringLiteral("SELECT COALESCE(sum(debet - kredit), 0) FROM djurnal WHERE perkiraan = ?");
        EXPECT_NEAR(db().scalar(net, {kPersediaan}).toDouble(), 17000.0 * f.stock, 0.005);
        expectRunningTotalsMatchLines(db(), kLaba);
    }
}

TEST_P(PurchaseLineCommit, AnUnknownCodeLeftByTabIsRefusedByTheSaveNamingItsLine) {
    const PurchaseFrameNames& f = frame();
    open();
    enterLine(QStringLiteral("SBN01"), QStringLiteral("2"));
    typeInto(f.code, QStringLiteral("ZZZ"), Qt::Key_Tab);
    save(3000);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kode pada baris 2 salah !"));
    EXPECT_EQ(rowCount(db(), f.table), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_TRUE(saveLockFree(db()));

    // The code put right and left by Tab: 2 x 1,500 + 1 x 55,000 = 58,000.00.
    typeInto(f.code, QStringLiteral("MNY01"), Qt::Key_Tab);
    EXPECT_EQ(subtotal(), QStringLiteral("58,000.00"));
    save(58000);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_DOUBLE_EQ(sum(f.header), 58000.0);
}

TEST_P(PurchaseLineCommit, EnterThroughEveryBoxOfAnEarlierLineKeepsWhatWasTyped) {
    const PurchaseFrameNames& f = frame();
    open();
    // Line 1: 10 PCS of SBN01 at the agreed 1,400.00 (list 1,500.00) = 14,000.00.
    typeInto(f.code, QStringLiteral("SBN01"), Qt::Key_Tab);
    typeInto(f.qty, QStringLiteral("10"), Qt::Key_Tab);
    typeInto(f.price, QStringLiteral("1400"), Qt::Key_Tab);
    clickLine(8);
    // Line 2 by Enter: 1 BTL of MNY01 at 55,000.00; 14,000 + 55,000 = 69,000.00.
    enterLine(QStringLiteral("MNY01"), QStringLiteral("1"));
    ASSERT_EQ(subtotal(), QStringLiteral("69,000.00"));

    // Line 1 clicked, then Enter in each of its boxes: nothing of it changes.
    clickLine(1);
    enter(f.code);
    if (*f.itemName) enter(f.itemName);
    enter(f.qty);
    enter(f.unit);
    enter(f.price);
    EXPECT_EQ(qty(1), 10.0);
    EXPECT_EQ(m_grid->cell(1, 4), QStringLiteral("PCS"));
    EXPECT_EQ(m_grid->cell(1, 5), QStringLiteral("1,400.00"));
    EXPECT_EQ(m_grid->cell(1, 6), QStringLiteral("14,000.00"));
    EXPECT_EQ(m_grid->count(), 2);
    EXPECT_EQ(m_grid->row(), 2);
    EXPECT_EQ(subtotal(), QStringLiteral("69,000.00"));
}

TEST_P(PurchaseLineCommit, ClosingWithUnsavedLinesAsksAndASavedDocumentTakesNoNewLineByEnter) {
    const PurchaseFrameNames& f = frame();
    open();
    EXPECT_TRUE(mayDropUnsaved(m_screen));
    EXPECT_TRUE(messages.questions().empty());

    // 2 PCS of SBN01 at 1,500.00 = 3,000.00, not saved: "Tidak" keeps them,
    // by the close button as by Escape.
    enterLine(QStringLiteral("SBN01"), QStringLiteral("2"));
    EXPECT_FALSE(m_screen->close());
    ASSERT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(lastOf(messages.questions()).text, unsavedLinesQuestion());
    QTest::keyClick(box(f.supplierName), Qt::Key_Escape);
    EXPECT_EQ(messages.questions().size(), 2U);
    EXPECT_TRUE(m_screen->isVisible());
    EXPECT_EQ(m_grid->count(), 1);
    EXPECT_EQ(subtotal(), QStringLiteral("3,000.00"));

    save(3000);
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    box(f.code)->setFocus();
    enter(f.code);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<Dbarang3*>(w) && w->isVisible());
    EXPECT_TRUE(m_screen->close());
    EXPECT_TRUE(messages.questions().empty());
}

// The empty line after the last one passed by Tab, box by box, stays empty:
// nothing is written into its quantity, "X" stays off, and the save stores
// the one line typed (2 PCS of SBN01 at 1,500.00 = 3,000.00).
TEST_P(PurchaseLineCommit, AnEmptyLinePassedByTabStaysEmptyAndTheSaveIgnoresIt) {
    const PurchaseFrameNames& f = frame();
    open();
    enterLine(QStringLiteral("SBN01"), QStringLiteral("2"));
    ASSERT_EQ(m_grid->row(), 2);
    box(f.code)->setFocus();
    for (int press = 0; press < 6 && m_grid->isAncestorOf(QApplication::focusWidget()); ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(m_grid->cell(2, 3), QString());
    EXPECT_EQ(m_grid->lastLine(), 1);
    EXPECT_FALSE(button(f.remove)->isEnabled());
    save(3000);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_DOUBLE_EQ(sum(QStringLiteral("SELECT count(*) FROM ") + f.table + QStringLiteral(" h")), 1.0);
    EXPECT_DOUBLE_EQ(sum(f.header), 3000.0);
}

INSTANTIATE_TEST_SUITE_P(Frames, PurchaseLineCommit, ::testing::Values(kPurchase, kOrder, kReturn),
                         [](const ::testing::TestParamInfo<PurchaseFrameNames>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
