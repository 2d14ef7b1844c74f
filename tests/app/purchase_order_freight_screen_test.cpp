// By mouse and keys on the sample as the main window opens its screens: a
// purchase from an order keeps the freight the clerk typed, however the box
// is left, and the save asks about a freight above what the order has left.
//
//   The order: 4 PCS MYK-001 at 30,000.00 = 120,000.00, freight 30,000.00,
//   no down payment. Received whole, the purchase is proposed all of the
//   freight: 120,000.00 + 30,000.00 = 150,000.00 owed.
//   Typed 45,000.00: 120,000.00 + 45,000.00 = 165,000.00 owed; above the
//   30,000.00 left, so the save asks first.
//   Typed 20,000.00: 120,000.00 + 20,000.00 = 140,000.00 owed; below what is
//   left, no question.
#include "line_sweep.h"
#include "platform/ui/document_list.h"
#include "purchases/purchase_order.h"
#include "purchases/ui/hopembelian.h"
#include "purchases/ui/tpembelian.h"
#include "support/checked.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

// Named, not anonymous: the unity build puts this file beside the other sweeps.
namespace purchase_order_freight {

enum class LeaveBy { Click, Tab };

class PurchaseOrderFreightScreen : public LineSweep {
protected:
    // The order, stored by its own service.
    QString storeOrder() {
        PurchaseOrderDocument d;
        d.tanggal = clock::today();
        d.kodePemasok = QStringLiteral("S001");
        d.namaPemasok = QStringLiteral("PT Indo Sukses Makmur");
        d.referensi = QStringLiteral("-");
        d.keterangan = QStringLiteral("Minyak dengan ongkos kirim");
        d.masa = QStringLiteral("30");
        d.tglKirim = clock::today();
        d.lines.push_back({QStringLiteral("MYK-001"), QStringLiteral("Minyak Goreng Bimoli 2 L"), QStringLiteral("4"),
                           QStringLiteral("PCS"), QStringLiteral("30000"), QStringLiteral("120000")});
        d.subtotal = QStringLiteral("120000");
        d.biayaKirim = QStringLiteral("30000");
        d.totals = d.sisa = QStringLiteral("150000");
        d.uangMuka = QStringLiteral("0");
        return savePurchaseOrder(db(), d).nomor;
    }
    QWidget* visibleScreen(const char* name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
        return nullptr;
    }
    // The purchase screen from the menu, "Dari Order" clicked, the order's
    // row clicked in the order list and "Pilih" clicked.
    TPembelian* purchaseFromOrder(const QString& noPo) {
        auto* screen = qobject_cast<TPembelian*>(openNamed("TPembelian"));
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        click(child<QRadioButton>(screen, "Optorder"));
        QWidget* list = visibleScreen("Hopembelian");
        EXPECT_NE(list, nullptr) << "the order list did not open";
        auto* orders = qobject_cast<Hopembelian*>(list);
        if (!orders) return nullptr;
        QTreeWidget* rows = orders->list(0);  // the open orders
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; rows && i < rows->topLevelItemCount(); ++i)
            if (rows->topLevelItem(i)->text(0) == noPo) row = rows->topLevelItem(i);
        EXPECT_NE(row, nullptr) << noPo.toStdString() << " is not listed";
        if (!row) return nullptr;
        click(rows->viewport(), rows->visualItemRect(row).center());
        click(child<QPushButton>(list, "cmdpilih"));
        EXPECT_EQ(child(screen, "Text5")->text(), noPo);
        return screen;
    }
    // `typed` into "Biaya Kirim" over what it shows, the box left by a
    // click on the remark or by Tab.
    void typeFreight(TPembelian* screen, const QString& typed, LeaveBy leave) {
        QLineEdit* freight = child(screen, "txtbiaya");
        click(freight);
        ASSERT_EQ(QApplication::focusWidget(), freight);
        freight->selectAll();
        QTest::keyClicks(freight, typed);
        if (leave == LeaveBy::Click)
            click(child(screen, "txtket"));
        else
            press(Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), freight) << "the freight box kept the keys";
    }
    int purchases() { return rowCount(db(), QStringLiteral("hpembelian")); }
    // Freight, grand total and payable of the purchase stored as `nomor`.
    QVariantList stored(const QString& nomor) {
        return db().firstRow(QStringLiteral("SELECT biaya_kirim, totals, hutang FROM hpembelian WHERE nomor = ?"),
                             {nomor});
    }

    clock::FixedClock purchaseDay{QDate(2026, 12, 14)};
};

// The freight proposed is the order's rest; a figure typed stands and is
// what the save stores, asked about first when it is above the rest.
TEST_F(PurchaseOrderFreightScreen, ATypedFreightStandsAndAboveWhatIsLeftIsAskedFirst) {
    struct Case {
        const char* name;
        LeaveBy leave;
        const char* typed;
        const char* shown;    // "Biaya Kirim" once left
        const char* payable;  // "Sisa": 120,000.00 + the freight
        bool asked;
    };
    const Case cases[] = {
        {"above, left by a click", LeaveBy::Click, "45000", "45,000.00", "165,000.00", true},
        {"above, left by Tab", LeaveBy::Tab, "45000", "45,000.00", "165,000.00", true},
        {"below, left by a click", LeaveBy::Click, "20000", "20,000.00", "140,000.00", false},
        {"below, left by Tab", LeaveBy::Tab, "20000", "20,000.00", "140,000.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString noPo = storeOrder();
        TPembelian* screen = purchaseFromOrder(noPo);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(child(screen, "txttotal")->text(), QStringLiteral("120,000.00"));
        EXPECT_EQ(child(screen, "txtbiaya")->text(), QStringLiteral("30,000.00"));
        EXPECT_EQ(child(screen, "txtsisa")->text(), QStringLiteral("150,000.00"));

        typeFreight(screen, QLatin1String(c.typed), c.leave);
        EXPECT_EQ(child(screen, "txtbiaya")->text(), QLatin1String(c.shown));
        EXPECT_EQ(child(screen, "totals")->text(), QLatin1String(c.payable));
        EXPECT_EQ(child(screen, "txtsisa")->text(), QLatin1String(c.payable));

        QPushButton* save = child<QPushButton>(screen, "cmdsimpan");
        const int before = purchases();
        if (c.asked) {
            // "Tidak": nothing stored, the screen as it was.
            messages.clear();
            messages.answerNext(Answer::No);
            click(save);
            ASSERT_EQ(messages.questions().size(), 1u);
            const QString question = messages.questions().front().text;
            EXPECT_TRUE(question.contains(
                QStringLiteral("Biaya kirim %1 melebihi sisa biaya kirim order %2 (30,000.00)").arg(c.shown, noPo)))
                << question.toStdString();
            EXPECT_TRUE(question.contains(QStringLiteral("sudah ditagih pembelian sebelumnya 0.00")))
                << question.toStdString();
            EXPECT_EQ(purchases(), before);
            EXPECT_TRUE(save->isEnabled());
            EXPECT_EQ(child(screen, "txtbiaya")->text(), QLatin1String(c.shown));
            EXPECT_EQ(child(screen, "txtsisa")->text(), QLatin1String(c.payable));
        }
        messages.clear();
        if (c.asked) messages.answerNext(Answer::Yes);
        click(save);
        EXPECT_EQ(messages.questions().size(), c.asked ? 1u : 0u);
        ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
        EXPECT_EQ(purchases(), before + 1);
        const QVariantList h = stored(child(screen, "txtnomor")->text());
        ASSERT_EQ(h.size(), 3);
        EXPECT_EQ(formatStandard(h[0].toDouble()), QLatin1String(c.shown));
        EXPECT_EQ(formatStandard(h[1].toDouble()), QLatin1String(c.payable));
        EXPECT_EQ(formatStandard(h[2].toDouble()), QLatin1String(c.payable));
        // The purchase stored shows the freight it stored.
        EXPECT_EQ(child(screen, "txtbiaya")->text(), QLatin1String(c.shown));
        closeEveryWindow(messages);
    }
}

// A line changed after the freight was typed leaves the typed figure: 2 PCS
// of the 4 keep 45,000.00 (the order's share would be 30,000.00 x 60,000 /
// 120,000 = 15,000.00), 60,000.00 + 45,000.00 = 105,000.00 owed; the
// freight box emptied gives the share back: 60,000.00 + 15,000.00 =
// 75,000.00.
TEST_F(PurchaseOrderFreightScreen, ALineChangedAfterTheFreightWasTypedKeepsIt) {
    const QString noPo = storeOrder();
    TPembelian* screen = purchaseFromOrder(noPo);
    ASSERT_NE(screen, nullptr);
    typeFreight(screen, QStringLiteral("45000"), LeaveBy::Tab);
    LineGrid* grid = screen->purchaseFrame().grid;
    clickInto(grid, 1, TPembelian::ColJumlah);
    QLineEdit* quantity = child(screen, "txtjumlah");
    ASSERT_EQ(QApplication::focusWidget(), quantity);
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("2"));
    click(child(screen, "txtket"));
    ASSERT_EQ(child(screen, "txttotal")->text(), QStringLiteral("60,000.00"));
    EXPECT_EQ(child(screen, "txtbiaya")->text(), QStringLiteral("45,000.00"));
    EXPECT_EQ(child(screen, "txtsisa")->text(), QStringLiteral("105,000.00"));

    QLineEdit* freight = child(screen, "txtbiaya");
    click(freight);
    freight->selectAll();
    QTest::keyClick(freight, Qt::Key_Delete);
    press(Qt::Key_Tab);
    EXPECT_EQ(freight->text(), QStringLiteral("15,000.00"));
    EXPECT_EQ(child(screen, "txtsisa")->text(), QStringLiteral("75,000.00"));
}

// The purchase stored with 45,000.00 typed, opened again from the list of
// purchases: the freight it stored, and what it owes, 165,000.00.
TEST_F(PurchaseOrderFreightScreen, AStoredPurchaseOpenedAgainShowsTheFreightItStored) {
    const QString noPo = storeOrder();
    TPembelian* screen = purchaseFromOrder(noPo);
    ASSERT_NE(screen, nullptr);
    typeFreight(screen, QStringLiteral("45000"), LeaveBy::Click);
    messages.clear();
    messages.answerNext(Answer::Yes);
    click(child<QPushButton>(screen, "cmdsimpan"));
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QString nomor = child(screen, "txtnomor")->text();
    closeEveryWindow(messages);

    QWidget* list = openNamed("Htpembelian");
    ASSERT_NE(list, nullptr);
    auto* purchasesList = qobject_cast<DocumentListBase*>(list);
    ASSERT_NE(purchasesList, nullptr);
    QTreeWidget* rows = purchasesList->list();
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        if (rows->topLevelItem(i)->text(0) == nomor) row = rows->topLevelItem(i);
    ASSERT_NE(row, nullptr) << nomor.toStdString() << " is not listed";
    click(rows->viewport(), rows->visualItemRect(row).center());
    EXPECT_EQ(child(list, "txtbiaya")->text(), QStringLiteral("45,000.00"));
    EXPECT_EQ(child(list, "totals")->text(), QStringLiteral("165,000.00"));
    EXPECT_EQ(child(list, "txtsisa")->text(), QStringLiteral("165,000.00"));
}

}  // namespace purchase_order_freight
