#pragma once
// Purchase orders for the receipt tests: the purchase order setup (the
// down-payment account "umb"), orders saved by the order save, and
// purchases "Dari Order" built the way the purchase frame fills them from an
// order.
#include "purchase_order_fixture.h"
#include "purchases/purchase_receipt.h"

#include <map>

namespace bx::test {

// The account linked as "umb".
inline QString downPaymentAccount(Database& db) {
    return db.scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'umb'")).toString();
}

struct OrderLineSpec {
    QString kode;
    QString nama;
    double jumlah;
    QString satuan;
    double harga;
};

// Saves an open order of supplier S01 through the order save (a down
// payment paid in cash) and returns the ids of its lines in order. The
// order must get the number `noPo`: tests number their orders in turn.
inline std::vector<qint64> addOrder(Database& db, const QString& noPo, const std::vector<OrderLineSpec>& lines,
                                    double biayaKirim = 0, double downPayment = 0) {
    std::vector<PurchaseOrderLine> orderLines;
    for (const OrderLineSpec& l : lines) orderLines.push_back(orderLine(l.kode, l.nama, l.jumlah, l.satuan, l.harga));
    PurchaseOrderDocument doc = orderOf(orderLines, biayaKirim, downPayment);
    doc.nomor = noPo;
    doc.keterangan = QStringLiteral("Order stok");
    const SavedPurchaseOrder saved = savePurchaseOrder(db, doc);
    EXPECT_EQ(saved.nomor, noPo);
    std::vector<qint64> ids;
    db.eachRow(QStringLiteral("SELECT ID FROM dorbeli WHERE no_po = ? ORDER BY ID"), {saved.nomor},
               [&](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
    EXPECT_EQ(ids.size(), lines.size());
    return ids;
}

// One row of a purchase "Dari Order": quantity and unit received on order
// line `lineId`, at `harga` per unit.
struct ReceiptRow {
    qint64 lineId;
    QString kode;
    double jumlah;
    QString satuan;
    double harga;
};

// A purchase "Dari Order" as the frame holds it after the pick and the
// user's changes: the order's supplier, `uangMuka` as the down payment shown,
// `bayar` paid now in cash.
inline PurchaseDocument orderPurchase(const QString& noPo, const std::vector<ReceiptRow>& rows, double uangMuka,
                                      double bayar = 0, double biayaKirim = 0) {
    std::vector<PurchaseLine> lines;
    for (const ReceiptRow& r : rows) {
        PurchaseLine line = purchaseLine(r.kode, r.kode, r.jumlah, r.satuan, r.harga);
        line.orderLineId = r.lineId;
        lines.push_back(line);
    }
    PurchaseDocument doc = purchaseOf(lines, biayaKirim, 0, bayar, PurchasePayment::Kas);
    doc.kind = PurchaseKind::FromOrder;
    doc.noOrder = noPo;
    doc.referensi = QStringLiteral("-");
    const double totals = *parseStandard(doc.totals);
    doc.uangMuka = formatStandard(uangMuka);
    doc.sisa = formatStandard(totals - uangMuka - bayar);
    return doc;
}

// An order line as stored.
struct StoredOrderLine {
    double jumlahTerima = 0;
    QString satuan2;
    double sisa = 0;
    QString satuan3;
    double harga = 0;
};

inline StoredOrderLine storedOrderLine(Database& db, qint64 id) {
    const QVariantList r = db.firstRow(
        QStringLiteral("SELECT jumlah_terima, satuan2, sisa, satuan3, harga FROM dorbeli WHERE ID = ?"), {id});
    if (r.isEmpty()) return {};
    return {r[0].toDouble(), r[1].toString(), r[2].toDouble(), r[3].toString(), r[4].toDouble()};
}

// The checks every state of the books with orders must pass:
// - the "umb" account's balance is minus the sum of `jhutang.sisa`;
// - per order: its down payment plus its payables equals its purchases less
//   what was paid at them plus its unused down payment (-`jhutang.sisa`,
//   which `horbeli.uang_muka` shows as well);
// - per order: `sisa` is the sum of its lines' rests in small units, and it
//   is "s" exactly when no line has anything left.
inline void expectOrderInvariants(Database& db) {
    const QString umb = downPaymentAccount(db);
    const double umbBalance = totalsOf(db, umb).saldo1;
    const double sumSisa = db.scalar(QStringLiteral("SELECT COALESCE(sum(sisa), 0) FROM jhutang")).toDouble();
    EXPECT_NEAR(umbBalance, -sumSisa, 0.005) << "umb";
    const double umbLines = db.scalar(QStringLiteral("SELECT COALESCE(sum(debet) - sum(kredit), 0) FROM djurnal "
                                                     "WHERE perkiraan = ?"),
                                      {umb})
                                .toDouble();
    EXPECT_NEAR(umbLines, umbBalance, 0.005) << "umb lines";

    std::vector<QString> orders;
    db.eachRow(QStringLiteral("SELECT no_po FROM horbeli ORDER BY no_po"), {},
               [&](const QSqlQuery& q) { orders.push_back(q.value(0).toString()); });
    for (const QString& noPo : orders) {
        SCOPED_TRACE(noPo.toStdString());
        const QVariantList h = rowOf(
            db, QStringLiteral("SELECT uang_muka2, uang_muka, sisa, Status FROM horbeli WHERE no_po = ?"), {noPo});
        const double downPayment = h[0].toDouble();
        const QVariantList j =
            db.firstRow(QStringLiteral("SELECT debet, kredit, sisa FROM jhutang WHERE no_ref = ?"), {noPo});
        const double advanceSisa = j.isEmpty() ? 0 : j[2].toDouble();
        if (!j.isEmpty()) {
            EXPECT_NEAR(advanceSisa, j[1].toDouble() - j[0].toDouble(), 0.005);
        }
        const double payables = db.scalar(QStringLiteral("SELECT COALESCE(sum(h.kredit), 0) FROM hutang h WHERE "
                                                         "h.nomor IN (SELECT nomor FROM dtrhutang WHERE no_ref = ?)"),
                                          {noPo})
                                    .toDouble();
        const QVariantList p =
            rowOf(db,
                  QStringLiteral("SELECT COALESCE(sum(totals), 0), COALESCE(sum(uang_muka), 0) FROM hpembelian "
                                 "WHERE no_po = ? AND tipe = 'do'"),
                  {noPo});
        EXPECT_NEAR(downPayment + payables, p[0].toDouble() - p[1].toDouble() - advanceSisa, 0.005);
        EXPECT_LE(advanceSisa, 0.005) << "an uncovered part left without its payable";
        EXPECT_NEAR(h[1].toDouble(), std::max(0.0, -advanceSisa), 0.005) << "uang_muka";

        double rest = 0;
        bool open = false;
        db.eachRow(QStringLiteral("SELECT d.sisa, d.satuan3, b.bunit, b.nunit, b.konversi, d.jumlah_order, "
                                  "d.satuan1, d.jumlah_terima, d.satuan2 FROM dorbeli d "
                                  "JOIN barang b ON b.kode = d.kode_barang WHERE d.no_po = ?"),
                   {noPo}, [&](const QSqlQuery& q) {
                       const auto small = [&](double v, const QString& unit) {
                           return unit.compare(q.value(3).toString(), Qt::CaseInsensitive) != 0 &&
                                          unit.compare(q.value(2).toString(), Qt::CaseInsensitive) == 0
                                      ? v * q.value(4).toDouble()
                                      : v;
                       };
                       const double r = small(q.value(0).toDouble(), q.value(1).toString());
                       // Received plus rest is what was ordered, in small units.
                       EXPECT_NEAR(small(q.value(7).toDouble(), q.value(8).toString()) + r,
                                   small(q.value(5).toDouble(), q.value(6).toString()), 1e-6);
                       EXPECT_GE(r, -1e-6);
                       rest += r;
                       if (r > 1e-6) open = true;
                   });
        const QString status = h[3].toString();
        if (status != QLatin1String("k")) {
            EXPECT_EQ(status, open ? QStringLiteral("b") : QStringLiteral("s"));
            if (!p[0].isNull() && p[0].toDouble() != 0) {
                EXPECT_NEAR(h[2].toDouble(), rest, 1e-6);
            }
        }
    }
}

class PurchaseReceiptTest : public PurchaseOrderTest {
protected:
    double umbBalance() { return totalsOf(db(), downPaymentAccount(db())).saldo1; }
    QVariantList order(const QString& noPo) {
        return rowOf(db(), QStringLiteral("SELECT uang_muka, sisa, Status FROM horbeli WHERE no_po = ?"), {noPo});
    }
    QVariantList advance(const QString& noPo) {
        return rowOf(db(), QStringLiteral("SELECT debet, kredit, sisa FROM jhutang WHERE no_ref = ?"), {noPo});
    }
};

}  // namespace bx::test
