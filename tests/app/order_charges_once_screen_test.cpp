// By mouse and keys on the sample as the main window opens its screens: an
// order's freight billed once over two deliveries picked from the order list,
// and a VAT typed by hand that the goods then moved away from its rate.
//
//   SO1226SR0002 (Toko Sumber Rejeki): 2 KARUNG BRS-001 at 360,200.00 and 10
//   DUS MIE-001 at 129,400.00, freight 50,000.00, down payment 500,000.00.
//   Delivered first without the noodles: 720,400.00 + 50,000.00 freight +
//   VAT 11 % 79,244.00; then the noodles: 1,294,000.00, freight 0.00 (all of
//   it billed), VAT 142,340.00. The order's freight is billed 50,000.00 once.
//
//   A sale typed: 7 PCS SUS-001 at 12,900.00 = 90,300.00, the VAT typed
//   5,000.00; the quantity then 10: goods 129,000.00, whose VAT at 11 % is
//   14,190.00.
#include "core/settings.h"
#include "line_sweep.h"
#include "sales/sales_order.h"
#include "sales/ui/hopenjualan.h"
#include "sales/ui/tpenjualan.h"
#include "support/checked.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace order_charges_once {

class OrderChargesOnceScreen : public LineSweep {
protected:
    void SetUp() override {
        LineSweep::SetUp();
        // The customer's own invoices due stand aside: the save's overdue check is not what is tried.
        writeSetting(db(), QStringLiteral("jatuhtempo"), QStringLiteral("n"));
        writeSetting(db(), QStringLiteral("p8"), QStringLiteral("11"));
        writeSetting(db(), QStringLiteral("p4"), QStringLiteral("0"));
    }
    QWidget* visibleScreen(const char* name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
        return nullptr;
    }
    // The order list opened by `opener`, the order's row clicked and "Pilih" clicked.
    void pickOrder(QAbstractButton* opener, const QString& noSo) {
        click(opener);
        QWidget* list = visibleScreen("Hopenjualan");
        ASSERT_NE(list, nullptr) << "the order list did not open";
        auto* orders = qobject_cast<Hopenjualan*>(list);
        ASSERT_NE(orders, nullptr);
        QTreeWidget* rows = orders->list(0);  // the open orders
        ASSERT_NE(rows, nullptr);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            if (rows->topLevelItem(i)->text(0) == noSo) row = rows->topLevelItem(i);
        ASSERT_NE(row, nullptr) << noSo.toStdString() << " is not listed";
        click(rows->viewport(), rows->visualItemRect(row).center());
        click(child<QPushButton>(list, "cmdpilih"));
    }
    double freightBilled(const QString& noSo) {
        return db()
            .scalar(QStringLiteral("SELECT COALESCE(SUM(biaya_kirim), 0) FROM hpenjualan WHERE tipe = 'do' AND "
                                   "no_so = ?"),
                    {noSo})
            .toDouble();
    }
    // The freight income the sales of `noSo` booked.
    double freightIncome(const QString& noSo) {
        return db()
            .scalar(QStringLiteral("SELECT COALESCE(SUM(d.kredit - d.debet), 0) FROM djurnal d JOIN hjurnal h ON "
                                   "h.nomor = d.nomor JOIN hpenjualan s ON s.nomor = h.no_ref WHERE s.no_so = ? AND "
                                   "d.perkiraan = (SELECT perkiraan FROM penghubung WHERE kode = 'bkj')"),
                    {noSo})
            .toDouble();
    }

    clock::FixedClock deliveryDay{QDate(2026, 12, 13)};
};

TEST_F(OrderChargesOnceScreen, AnOrdersFreightIsBilledOnceOverTwoDeliveriesByMouse) {
    const QString so = QStringLiteral("SO1226SR0002");
    ASSERT_DOUBLE_EQ(freightBilled(so), 0);
    auto* screen = qobject_cast<Tpenjualan*>(openNamed("Tpenjualan"));
    ASSERT_NE(screen, nullptr);
    pickOrder(child<QRadioButton>(screen, "Optorder"), so);
    ASSERT_EQ(child(screen, "Text5")->text(), so);
    EXPECT_EQ(child(screen, "txtbiaya")->text(), QStringLiteral("50,000.00"));
    LineGrid* grid = screen->grid();
    ASSERT_EQ(grid->count(), 2);
    // The noodles wait for the second delivery: their line removed by its button.
    clickCell(grid, 2, Tpenjualan::ColKode);
    ASSERT_EQ(grid->row(), 2);
    messages.answerNext(Answer::Yes);
    click(child<QPushButton>(screen, "tombol"));
    ASSERT_EQ(grid->count(), 1);
    EXPECT_EQ(child(screen, "txtbiaya")->text(), QStringLiteral("50,000.00"));
    messages.clear();
    click(child<QPushButton>(screen, "cmdSimpanPenj"));
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_DOUBLE_EQ(freightBilled(so), 50000);

    // The rest of the order: its freight is billed already.
    pickOrder(child<QPushButton>(screen, "Command2"), so);
    ASSERT_EQ(grid->count(), 1);
    EXPECT_EQ(child(screen, "txtbiaya")->text(), QStringLiteral("0.00"));
    messages.clear();
    click(child<QPushButton>(screen, "cmdSimpanPenj"));
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_DOUBLE_EQ(freightBilled(so), 50000);
    EXPECT_DOUBLE_EQ(freightIncome(so), 50000);
    EXPECT_EQ(valueOf(readSalesOrder(db(), so)).status, QStringLiteral("s"));
    EXPECT_DOUBLE_EQ(valueOf(readSalesOrder(db(), so)).biayaKirimDitagih, 50000);
}

TEST_F(OrderChargesOnceScreen, ATypedVatTheGoodsMovedAwayFromShowsTheRatesFigureAndTheSaveAsksOnce) {
    auto* screen = qobject_cast<Tpenjualan*>(openNamed("Tpenjualan"));
    ASSERT_NE(screen, nullptr);
    const QString customer = db().scalar(QStringLiteral("SELECT kode FROM pelanggan ORDER BY kode")).toString();
    QLineEdit* kode = child(screen, "txtkode");
    click(kode);
    QTest::keyClicks(kode, customer);
    enter();
    LineGrid* grid = screen->grid();
    grid->focusEditor(Tpenjualan::ColKode);
    QTest::keyClicks(child(screen, "tkode"), QStringLiteral("SUS-001"));
    enter();
    QLineEdit* quantity = child(screen, "txtjumlah");
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("7"));
    enter();  // the unit
    enter();  // the price
    enter();  // the line taken
    ASSERT_EQ(child(screen, "txttotal")->text(), QStringLiteral("90,300.00"));
    QLineEdit* vat = child(screen, "TxtPPn");
    click(vat);
    vat->selectAll();
    QTest::keyClicks(vat, QStringLiteral("5000"));
    enter();
    auto* byRate = child<QLabel>(screen, "Label55");
    EXPECT_FALSE(byRate->isVisible());  // typed on these goods

    // The quantity of the line made 10: the VAT typed stays, the rate's figure beside it.
    clickInto(grid, 1, Tpenjualan::ColJumlah);
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("10"));
    enter();
    enter();
    enter();
    ASSERT_EQ(child(screen, "txttotal")->text(), QStringLiteral("129,000.00"));
    EXPECT_EQ(vat->text(), QStringLiteral("5,000.00"));
    EXPECT_TRUE(byRate->isVisible());
    EXPECT_EQ(byRate->text(), QStringLiteral("Tarif: 14,190.00"));

    // "Simpan": asked once, naming both; "Tidak" writes nothing.
    const int sales = rowCount(db(), QStringLiteral("hpenjualan"));
    messages.clear();
    messages.answerNext(Answer::No);
    click(child<QPushButton>(screen, "cmdSimpanPenj"));
    ASSERT_EQ(messages.questions().size(), 1u);
    const QString question = messages.questions().front().text;
    EXPECT_TRUE(question.contains(QStringLiteral("PPN 5,000.00 diketik untuk total barang 90,300.00")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("PPN adalah 14,190.00"))) << question.toStdString();
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), sales);
    EXPECT_EQ(vat->text(), QStringLiteral("5,000.00"));
    // "Ya": saved with what was typed, asked once.
    messages.clear();
    messages.answerNext(Answer::Yes);
    click(child<QPushButton>(screen, "cmdSimpanPenj"));
    EXPECT_EQ(messages.questions().size(), 1u);
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT ppn FROM hpenjualan WHERE nomor = ?"), {child(screen, "txtnomor")->text()})
            .toDouble(),
        5000);
}

}  // namespace order_charges_once
