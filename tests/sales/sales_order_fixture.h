#pragma once
// The sale fixture plus the sales-advances account "umj" (a liability) and a
// helper that makes a new order of the given lines for C001, dated 14 March
// 2024, delivery on 20 March, valid 7 days, nothing paid.
#include "sale_save_fixture.h"
#include "sales/sales_order.h"

#include <QStringList>

namespace bx::test {

inline const QString kUangMuka = QStringLiteral("02.1301");

inline void addOrderSetup(Database& db) {
    addAccount(db, kUangMuka, QStringLiteral("Uang Muka Penjualan"), QStringLiteral("HUTANG"), QStringLiteral("D"));
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('umj', ?, 'Uang Muka')"),
            {kUangMuka});
}

// Every version of every order chain agrees with its advances and its lines:
//   - each version's `totals` = `total` + `biaya_kirim`, and `total` is the sum
//     of its line totals as ordered (a version made by a further down payment
//     copies its lines at what was still to deliver: the sum is then at most
//     `total`);
//   - each version that received money has one advance row with that amount,
//     and one balanced journal without a kind whose `jumlah` is the payment;
//   - each chain has at most one open version, and its `sisa2` is the grand
//     total less every down payment of the chain;
//   - the "umj" account holds, as a credit balance, the advances not yet used.
inline void expectOrderBooksAgree(Database& db) {
    db.eachRow(QStringLiteral("SELECT h.no_so, h.total, h.biaya_kirim, h.totals, h.uang_muka2, h.kd_order, "
                              "(SELECT sum(d.total) FROM dorjual d WHERE d.no_so = h.no_so), "
                              "(SELECT count(*) FROM dorjual d WHERE d.no_so = h.no_so AND d.jumlah_kirim <> 0) "
                              "FROM horjual h"),
               {}, [&db](const QSqlQuery& q) {
                   const std::string no = q.value(0).toString().toStdString();
                   EXPECT_NEAR(q.value(3).toDouble(), q.value(1).toDouble() + q.value(2).toDouble(), 1e-6) << no;
                   if (q.value(0).toString() == q.value(5).toString() && q.value(7).toInt() == 0) {
                       EXPECT_NEAR(q.value(1).toDouble(), q.value(6).toDouble(), 1e-6) << no;
                   } else {
                       EXPECT_LE(q.value(6).toDouble(), q.value(1).toDouble() + 1e-6) << no;
                   }
                   const double paid = q.value(4).toDouble();
                   const QVariantList advance = rowOf(
                       db, QStringLiteral("SELECT count(*), COALESCE(sum(kredit), 0) FROM jpiutang WHERE no_ref = ?"),
                       {q.value(0)});
                   EXPECT_EQ(advance[0].toInt(), paid != 0 ? 1 : 0) << no;
                   EXPECT_NEAR(advance[1].toDouble(), paid, 1e-6) << no;
                   const QVariantList journal = rowOf(
                       db,
                       QStringLiteral("SELECT count(*), COALESCE(sum(jumlah), 0) FROM hjurnal WHERE no_ref = ? AND "
                                      "(kode IS NULL OR kode = '')"),
                       {q.value(0)});
                   EXPECT_EQ(journal[0].toInt(), paid != 0 ? 1 : 0) << no;
                   EXPECT_NEAR(journal[1].toDouble(), paid, 1e-6) << no;
               });
    std::vector<QString> chains;
    db.eachRow(QStringLiteral("SELECT DISTINCT kd_order FROM horjual"), {},
               [&chains](const QSqlQuery& q) { chains.push_back(q.value(0).toString()); });
    for (const QString& chain : chains) {
        double paid = 0;
        int open = 0;
        db.eachRow(QStringLiteral("SELECT uang_muka2, Status FROM horjual WHERE kd_order = ?"), {chain},
                   [&](const QSqlQuery& q) {
                       paid += q.value(0).toDouble();
                       if (q.value(1).toString() == QLatin1String("b")) ++open;
                   });
        EXPECT_LE(open, 1) << chain.toStdString();
        const QVariantList newest = db.firstRow(
            QStringLiteral("SELECT totals, sisa2 FROM horjual WHERE kd_order = ? AND Status = 'b'"), {chain});
        if (!newest.isEmpty()) {
            EXPECT_NEAR(newest[1].toDouble(), newest[0].toDouble() - paid, 1e-6) << chain.toStdString();
        }
    }
    double unused = 0;
    db.eachRow(QStringLiteral("SELECT sisa FROM jpiutang"), {},
               [&unused](const QSqlQuery& q) { unused -= q.value(0).toDouble(); });
    const Totals umj = totalsOf(db, kUangMuka);
    EXPECT_NEAR(umj.kredit1 - umj.debet1, unused, 1e-6);
}

class OrderTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        addOrderSetup(db());
    }

    static SalesOrderLine orderLine(const QString& kode, double jumlah, const QString& satuan, double harga) {
        return {kode,   kode == QLatin1String("B01") ? QStringLiteral("Sabun Mandi") : QStringLiteral("Kopi Bubuk"),
                jumlah, satuan,
                harga,  jumlah * harga};
    }

    static SalesOrderDocument order(std::vector<SalesOrderLine> lines) {
        SalesOrderDocument d;
        d.nomor = QStringLiteral("SO0324A10001");
        d.tanggal = QDate(2024, 3, 14);
        d.kodePelanggan = QStringLiteral("C001");
        d.namaPelanggan = QStringLiteral("Toko Makmur");
        d.noRef = QStringLiteral("PO-77");
        d.keterangan = QStringLiteral("Pesanan Maret");
        d.tglKirim = QDate(2024, 3, 20);
        d.masa = 7;
        d.lines = std::move(lines);
        for (const SalesOrderLine& l : d.lines) d.total += l.total;
        d.totals = d.total;
        d.payment = OrderPayment::Cash;
        return d;
    }

    // Everything an order save may write, as one text: a refused or failed
    // save leaves it unchanged.
    QString orderSnapshot() {
        QStringList parts;
        for (const char* table : {"horjual", "dorjual", "jpiutang", "hjurnal", "djurnal", "bg"})
            parts << QStringLiteral("%1=%2").arg(QLatin1String(table),
                                                 QString::number(rowCount(db(), QLatin1String(table))));
        db().eachRow(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan"), {},
                     [&parts](const QSqlQuery& q) {
                         parts << QStringLiteral("%1:%2/%3/%4")
                                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                           q.value(3).toString());
                     });
        db().eachRow(QStringLiteral("SELECT no_so, Status, sisa2, total FROM horjual ORDER BY no_so"), {},
                     [&parts](const QSqlQuery& q) {
                         parts << QStringLiteral("%1:%2:%3:%4")
                                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                           q.value(3).toString());
                     });
        db().eachRow(QStringLiteral("SELECT no_so, kode_barang, jumlah_order, harga FROM dorjual ORDER BY ID"), {},
                     [&parts](const QSqlQuery& q) {
                         parts << QStringLiteral("%1:%2:%3:%4")
                                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                           q.value(3).toString());
                     });
        parts << QString::number(readCounter(db(), Counter::SO, QStringLiteral("A1")))
              << QString::number(readCounter(db(), Counter::GL, QStringLiteral("A1")))
              << QString::number(readCounter(db(), Counter::GM, QStringLiteral("A1")));
        parts
            << db().scalar(QStringLiteral("SELECT COALESCE(Status, '') FROM pelanggan WHERE kode = 'C001'")).toString();
        return parts.join(QLatin1Char(' '));
    }
};

}  // namespace bx::test
