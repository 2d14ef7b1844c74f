// The order list's delivery pick "Pilih" (`cmdpilih`) into the sale frame,
// and the delivery saved from there, in a workspace as the main window holds
// its screens.
#include "core/login_state.h"
#include "core/save_lock.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/window_host.h"
#include "sale_delivery_fixture.h"
#include "sales/ui/hopenjualan.h"
#include "sales/ui/sales_screens.h"
#include "sales/ui/tpenjualan.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

const QString PCS = QStringLiteral("PCS");

class DeliveryPick : public DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        loginState().userName = QStringLiteral("Andi");
        writeSetting(db(), QStringLiteral("p8"), QStringLiteral("0"));
        writeSetting(db(), QStringLiteral("p4"), QStringLiteral("0"));
        registerSalesScreens(db());
        m_mdi = new QMdiArea;
        m_mdi->resize(1200, 900);
        m_mdi->show();
        setWindowHost([this](QWidget* w) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
                sub->showNormal();
                return;
            }
            QMdiSubWindow* sub = m_mdi->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            sub->show();
        });
    }
    void TearDown() override {
        for (const char* name : {"Hopenjualan", "Tpenjualan"})
            if (QWidget* w = openInstance(QLatin1String(name))) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setWindowHost({});
        delete m_mdi;
        DeliveryTest::TearDown();
    }
    // The list with the delivery dates of March (the orders are due on the 20th).
    Hopenjualan* openList() {
        auto* l = qobject_cast<Hopenjualan*>(openScreen(QStringLiteral("Hopenjualan")));
        EXPECT_NE(l, nullptr);
        bx::test::childOf<QDateEdit>(l, QStringLiteral("DTPicker2"))->setDate(QDate(2024, 3, 31));
        return l;
    }
    void select(Hopenjualan* l, const QString& noSo) {
        QTreeWidget* list = l->list(0);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == noSo) {
                list->setCurrentItem(list->topLevelItem(i));
                list->topLevelItem(i)->setSelected(true);
            }
        ASSERT_TRUE(list->currentItem()) << noSo.toStdString();
    }
    bool listed(Hopenjualan* l, const QString& noSo) {
        for (int i = 0; i < l->list(0)->topLevelItemCount(); ++i)
            if (l->list(0)->topLevelItem(i)->text(0) == noSo) return true;
        return false;
    }
    Tpenjualan* sale() { return qobject_cast<Tpenjualan*>(openInstance(QStringLiteral("Tpenjualan"))); }
    QString text(const char* box) { return bx::test::childOf<QLineEdit>(sale(), QLatin1String(box))->text(); }

    QMdiArea* m_mdi = nullptr;
    clock::FixedClock m_time{QDateTime(QDate(2024, 3, 15), QTime(9, 0, 0))};
};

TEST_F(DeliveryPick, PickWithTheSalesScreenClosedOpensItWithDariOrder) {
    const QString so = addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, 300);
    Hopenjualan* l = openList();
    select(l, so);
    ASSERT_EQ(sale(), nullptr);
    QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("cmdpilih")), Qt::LeftButton);
    ASSERT_NE(sale(), nullptr);
    EXPECT_TRUE(bx::test::childOf<QRadioButton>(sale(), QStringLiteral("Optorder"))->isChecked());
    EXPECT_EQ(text("Text5"), so);
    EXPECT_EQ(text("txtuangmuka"), QStringLiteral("300.00"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("700.00"));
    EXPECT_EQ(sale()->grid()->count(), 1);
    EXPECT_FALSE(l->isVisible());  // hidden, not closed
    EXPECT_NE(openInstance(QStringLiteral("Hopenjualan")), nullptr);
}

// "Pilih" on an open order with nothing left to deliver (its lines
// delivered in full, or none at all) is refused by the order's number: no
// sale opens (it showed an empty sale, the advance a rest below zero) and
// the list stays in front.
TEST_F(DeliveryPick, AnOrderWithNothingLeftToDeliverIsRefused) {
    const struct {
        const char* name;
        const char* emptying;
    } cases[] = {
        {"lines delivered in full", "UPDATE dorjual SET jumlah_kirim = jumlah_order, sisa = 0 WHERE no_so = ?"},
        {"no lines", "DELETE FROM dorjual WHERE no_so = ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString so = addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, 300);
        db().exec(QLatin1String(c.emptying), {so});
        Hopenjualan* l = openList();
        select(l, so);
        messages.clear();
        QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("cmdpilih")), Qt::LeftButton);
        EXPECT_EQ(messages.lastText(),
                  QStringLiteral("Order penjualan %1 tidak punya barang yang masih harus dikirim !").arg(so));
        EXPECT_EQ(sale(), nullptr);
        EXPECT_TRUE(l->isVisible());
        l->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An order of which one line went out in full by an earlier sale: "Pilih"
// brings only the line still to deliver (the full one came in at 0), and
// "Simpan" delivers it on its own order line, closing the order.
TEST_F(DeliveryPick, ALineDeliveredInFullIsNotCarriedIntoTheSale) {
    const QString so =
        addOrder({{QStringLiteral("B01"), 10, PCS, 100}, {QStringLiteral("B02"), 4, QStringLiteral("BKS"), 250}}, 0);
    saveSale(db(), delivery(so, {row(so, 0, 10, PCS, 100)}));
    Hopenjualan* l = openList();
    select(l, so);
    QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("cmdpilih")), Qt::LeftButton);
    ASSERT_NE(sale(), nullptr);
    LineGrid* grid = sale()->grid();
    ASSERT_EQ(grid->count(), 1);
    EXPECT_EQ(grid->cell(1, Tpenjualan::ColKode), QStringLiteral("B02"));
    EXPECT_EQ(grid->cell(1, Tpenjualan::ColJumlah), QStringLiteral("4"));
    EXPECT_EQ(grid->cell(1, Tpenjualan::ColTotal), QStringLiteral("1,000.00"));
    EXPECT_EQ(sale()->orderLineIdOf(1), lineId(so, 1));
    EXPECT_EQ(text("txttotal"), QStringLiteral("1,000.00"));
    QTest::mouseClick(sale()->findChild<QPushButton*>(QStringLiteral("cmdSimpanPenj")), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_DOUBLE_EQ(orderLine(lineId(so, 1))[2].toDouble(), 0);
    EXPECT_EQ(orderHeader(so)[2].toString(), QStringLiteral("s"));
    // Nothing was written on the line delivered before.
    EXPECT_DOUBLE_EQ(orderLine(lineId(so, 0))[0].toDouble(), 10);
}

// Enter on a row picks it, as the shown "Pilih" does.
TEST_F(DeliveryPick, EnterOnARowPicksIt) {
    const QString so = addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, 0);
    Hopenjualan* l = openList();
    select(l, so);
    QTest::keyClick(l->list(0), Qt::Key_Return);
    ASSERT_NE(sale(), nullptr);
    EXPECT_EQ(text("Text5"), so);
    EXPECT_FALSE(l->isVisible());
}

TEST_F(DeliveryPick, WithoutASelectedRowNothingHappens) {
    addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, 0);
    Hopenjualan* l = openList();
    l->list(0)->setCurrentItem(nullptr);
    l->list(0)->clearSelection();
    QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("cmdpilih")), Qt::LeftButton);
    EXPECT_EQ(sale(), nullptr);
    EXPECT_TRUE(l->isVisible());
}

// By keys alone, as a bookkeeper works: Tab gives the list its first row,
// which "Pilih" takes (the focus alone selected nothing, and the pick did
// nothing); the sale shows the customer's own credit limit; the lines taken
// over, their editors hidden, are reached by Tab, an arrow and Enter.
TEST_F(DeliveryPick, KeysAloneTakeTheOrderAndReachItsLines) {
    db().exec(QStringLiteral("UPDATE pelanggan SET batas_kredit = 2500000 WHERE kode = 'C001'"));
    const QString so =
        addOrder({{QStringLiteral("B01"), 10, PCS, 100}, {QStringLiteral("B02"), 4, QStringLiteral("BKS"), 250}}, 0);
    Hopenjualan* l = openList();
    m_mdi->activateWindow();
    QApplication::setActiveWindow(m_mdi);
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_mdi));
    QTreeWidget* list = l->list(0);
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    auto* pilih = l->findChild<QPushButton*>(QStringLiteral("cmdpilih"));
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), pilih);
    QTest::keyClick(pilih, Qt::Key_Space);
    ASSERT_NE(sale(), nullptr);
    EXPECT_EQ(text("Text5"), so);
    EXPECT_EQ(text("Bkredit"), QStringLiteral("2,500,000.00"));

    LineGrid* grid = sale()->grid();
    auto* before = sale()->findChild<QWidget*>(QStringLiteral("Check3"));
    ASSERT_NE(before, nullptr);
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), grid->editor(Tpenjualan::ColKode));
    EXPECT_EQ(grid->editor(Tpenjualan::ColKode)->text(), QStringLiteral("B02"));
    EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus);  // with the editors shown, no stop of its own
}

// A delivery keeps the order's prices whatever the keys do on its lines:
// each line opened by keys, Enter through its code and name, a new quantity typed and
// Enter through its unit (one line changed to the other unit) and its price;
// the sale stores the order's price in the unit each line takes (the box
// price / 12 a piece), never the price list's 110.00 a piece or 1,300.00 a
// box.
TEST_F(DeliveryPick, ChangedQuantitiesAndUnitsKeepTheOrdersPrices) {
    db().exec(QStringLiteral("UPDATE barang SET harga_jual = 110, harga_jualBig = 1300 WHERE kode = 'B01'"));
    // 10 pieces at 100.00, 3 boxes at 1,200.00, 4 boxes at 1,260.00.
    const QString so = addOrder({{QStringLiteral("B01"), 10, PCS, 100},
                                 {QStringLiteral("B01"), 3, QStringLiteral("DUS"), 1200},
                                 {QStringLiteral("B01"), 4, QStringLiteral("DUS"), 1260}},
                                0);
    Hopenjualan* l = openList();
    m_mdi->activateWindow();
    QApplication::setActiveWindow(m_mdi);
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_mdi));
    select(l, so);
    QTest::keyClick(l->list(0), Qt::Key_Return);
    ASSERT_NE(sale(), nullptr);
    ASSERT_EQ(text("Text5"), so);
    LineGrid* grid = sale()->grid();
    ASSERT_EQ(grid->count(), 3);
    // Line by line: its new quantity and unit.
    struct Change {
        const char* jumlah;
        const char* satuan;  // "" keeps the unit
    };
    const Change changes[] = {{"6", ""}, {"30", "PCS"}, {"2", ""}};
    auto* before = sale()->findChild<QWidget*>(QStringLiteral("Check3"));
    ASSERT_NE(before, nullptr);
    // The first line opened from the grid; Enter on a line's price goes on to the next.
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Return);
    for (int line = 1; line <= 3; ++line) {
        const Change& c = changes[line - 1];
        ASSERT_EQ(grid->row(), line);
        QLineEdit* kode = grid->editor(Tpenjualan::ColKode);
        ASSERT_EQ(QApplication::focusWidget(), kode) << line;
        // From the code to the quantity, as on a line typed afresh.
        QTest::keyClick(kode, Qt::Key_Return);
        QLineEdit* jumlah = grid->editor(Tpenjualan::ColJumlah);
        ASSERT_EQ(QApplication::focusWidget(), jumlah) << line;
        jumlah->selectAll();
        QTest::keyClicks(jumlah, QString::fromLatin1(c.jumlah));
        QTest::keyClick(jumlah, Qt::Key_Return);
        QLineEdit* satuan = grid->editor(Tpenjualan::ColSatuan);
        ASSERT_EQ(QApplication::focusWidget(), satuan) << line;
        if (*c.satuan) {
            satuan->selectAll();
            QTest::keyClicks(satuan, QString::fromLatin1(c.satuan));
        }
        QTest::keyClick(satuan, Qt::Key_Return);
        QApplication::processEvents();
        QLineEdit* harga = grid->editor(Tpenjualan::ColHarga);
        ASSERT_EQ(QApplication::focusWidget(), harga) << line;
        QTest::keyClick(harga, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    auto* simpan = sale()->findChild<QPushButton*>(QStringLiteral("cmdSimpanPenj"));
    simpan->setFocus();
    QTest::keyClick(simpan, Qt::Key_Space);
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));

    // 6 x 100.00 = 600.00; 30 pieces x 1,200.00 / 12 = 3,000.00; 2 x
    // 1,260.00 = 2,520.00: 6,120.00, no VAT, no freight, nothing paid.
    struct Stored {
        double jumlah;
        const char* satuan;
        double harga;
        double total;
    };
    const Stored expected[] = {{6, "PCS", 100, 600}, {30, "PCS", 100, 3000}, {2, "DUS", 1260, 2520}};
    int n = 0;
    db().eachRow(QStringLiteral("SELECT jumlah, satuan, harga, total, hargaasli FROM dpenjualan ORDER BY ID"), {},
                 [&](const QSqlQuery& q) {
                     ASSERT_LT(n, 3);
                     const Stored& e = expected[n++];
                     EXPECT_DOUBLE_EQ(q.value(0).toDouble(), e.jumlah) << n;
                     EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(e.satuan)) << n;
                     EXPECT_NEAR(q.value(2).toDouble(), e.harga, 1e-9) << n;
                     EXPECT_NEAR(q.value(3).toDouble(), e.total, 1e-9) << n;
                 });
    EXPECT_EQ(n, 3);
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT totals FROM hpenjualan")).toDouble(), 6120, 1e-9);
    EXPECT_DOUBLE_EQ(openReceivables(), 6120);
}

TEST_F(DeliveryPick, TwoVersionsOfferBothDownPaymentsAndTheSavedOrderLeavesTheOpenList) {
    const QString first = addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, 200);
    const QString second = addDownPayment(first, 300);
    Hopenjualan* l = openList();
    EXPECT_FALSE(listed(l, first));
    select(l, second);
    QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("cmdpilih")), Qt::LeftButton);
    EXPECT_EQ(text("txtuangmuka"), QStringLiteral("500.00"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("500.00"));

    QTest::mouseClick(sale()->findChild<QPushButton*>(QStringLiteral("cmdSimpanPenj")), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(orderHeader(second)[2].toString(), QStringLiteral("s"));
    EXPECT_DOUBLE_EQ(openReceivables(), 500);
    EXPECT_FALSE(listed(l, second));  // the open list was refreshed by the save
    EXPECT_TRUE(saveLockFree(db()));
}

}  // namespace
