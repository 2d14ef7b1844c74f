#pragma once
// The BG chart plus what purchases need: two inventory accounts, purchase
// freight "bkb" on an expense account and purchase VAT "pb" on an asset
// account, the supplier S01 (payable account "Hutang Dagang") and three
// items: B01 sugar (KG, sack of 50 KG), B02 tea (PCS, box of 12) and B03
// paper on the second inventory account. The logged-in user is "A1" on
// 15 March 2024.
#include "cashbank/bg_fixture.h"
#include "core/save_lock.h"
#include "platform/format.h"
#include "purchases/purchase_save.h"

#include <algorithm>
#include <map>

namespace bx::test {

inline const QString kPersediaanBahan = QStringLiteral("01.1402");
inline const QString kPpnMasukan = QStringLiteral("01.1501");
inline const QString kBiayaKirimBeli = QStringLiteral("06.1301");

inline void addPurchaseSetup(Database& db) {
    addAccount(db, kPersediaan, QStringLiteral("Persediaan Barang Dagang"), QStringLiteral("AKTIVA"),
               QStringLiteral("D"));
    addAccount(db, kPersediaanBahan, QStringLiteral("Persediaan Bahan"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
    addAccount(db, kPpnMasukan, QStringLiteral("PPN Masukan"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
    addAccount(db, kBiayaKirimBeli, QStringLiteral("Biaya Kirim Pembelian"), QStringLiteral("BIAYA"),
               QStringLiteral("D"));
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES "
                           "('bkb', ?, 'Biaya Kirim Pembelian'), ('pb', ?, 'PPN Masukan')"),
            {kBiayaKirimBeli, kPpnMasukan});
    db.exec(QStringLiteral("INSERT INTO pemasok (kode, nama, alamat, kota, perkiraan, deskripsi) VALUES "
                           "('S01', 'PT Sumber Makmur', 'Jl. Pasar 1', 'Bandung', ?, 'Hutang Dagang')"),
            {kHutang});
    const char* insert =
        "INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase, hpp, ppn, "
        "perkiraan_barang, deskripsi_barang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    db.exec(QLatin1String(insert), {"B01", "Gula Pasir", "KG", "KARUNG", 50.0, 10.0, 0.0, 1000.0, "y", kPersediaan,
                                    "Persediaan Barang Dagang"});
    db.exec(QLatin1String(insert),
            {"B02", "Teh Celup", "PCS", "DUS", 12.0, 0.0, 0.0, 0.0, "y", kPersediaan, "Persediaan Barang Dagang"});
    db.exec(QLatin1String(insert),
            {"B03", "Kertas HVS", "RIM", "BOX", 5.0, 2.0, 0.0, 30000.0, "n", kPersediaanBahan, "Persediaan Bahan"});
}

inline PurchaseLine purchaseLine(const QString& kode, const QString& nama, double jumlah, const QString& satuan,
                                 double harga, std::optional<double> total = std::nullopt,
                                 std::optional<double> dpp = std::nullopt) {
    PurchaseLine line;
    line.kode = kode;
    line.nama = nama;
    line.jumlah = QString::number(jumlah, 'f', 4);
    line.satuan = satuan;
    line.harga = formatStandard(harga);
    const double t = total ? *total : jumlah * harga;
    line.total = formatStandard(t);
    line.dpp = formatStandard(dpp ? *dpp : t);
    line.ppn = formatStandard(t - (dpp ? *dpp : t));
    return line;
}

// Fills the totals boxes the way the frame computes them.
inline void fillTotals(PurchaseDocument& doc, double biayaKirim, double ppn, double bayar) {
    double subtotal = 0;
    for (const PurchaseLine& line : doc.lines) subtotal += *parseStandard(line.dpp.isEmpty() ? line.total : line.dpp);
    doc.subtotal = formatStandard(subtotal);
    doc.biayaKirim = formatStandard(biayaKirim);
    doc.ppn = formatStandard(ppn);
    doc.totals = formatStandard(subtotal + biayaKirim + ppn);
    doc.jumlahBayar = formatStandard(bayar);
    doc.sisa = formatStandard(subtotal + biayaKirim + ppn - bayar);
    doc.uangMuka = QStringLiteral("0");
}

inline PurchaseDocument purchaseOf(std::vector<PurchaseLine> lines, double biayaKirim = 0, double ppn = 0,
                                   double bayar = 0, PurchasePayment payment = PurchasePayment::Kas) {
    PurchaseDocument doc;
    doc.kind = PurchaseKind::Direct;
    doc.nomor = QStringLiteral("PT0324A10001");
    doc.tanggal = QDate(2024, 3, 14);
    doc.jatuhTempo = QDate(2024, 4, 13);
    doc.kodePemasok = QStringLiteral("S01");
    doc.namaPemasok = QStringLiteral("PT Sumber Makmur");
    doc.keterangan = QStringLiteral("Belanja stok");
    doc.referensi = QStringLiteral("INV-991");
    doc.payment = payment;
    doc.lines = std::move(lines);
    fillTotals(doc, biayaKirim, ppn, bayar);
    return doc;
}

// The running balance of each supplier payable account beside the sum of
// the rests of its suppliers' payables, to compare a series' end with its
// start (payableRestsOf before, expectPurchaseBooksAgree's `payablesBefore`
// after).
struct PayableRests {
    double saldo = 0;
    double rests = 0;
};
inline std::map<QString, PayableRests> payableRestsOf(Database& db) {
    std::map<QString, PayableRests> out;
    db.eachRow(QStringLiteral("SELECT c.perkiraan, c.saldo1, (SELECT COALESCE(sum(h.sisa), 0) FROM hutang h JOIN "
                              "pemasok s ON s.kode = h.kode_pemasok WHERE s.perkiraan = c.perkiraan) FROM coa c "
                              "WHERE c.perkiraan IN (SELECT perkiraan FROM pemasok)"),
               {}, [&out](const QSqlQuery& q) {
                   out[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble()};
               });
    return out;
}

// The books after any series of purchases, orders and receipts:
// - every journal balances and the running totals equal a replay of the
//   lines (by each account's group, the profit account carrying the result);
// - each item's stock equals its stock before the series (`stockBefore`)
//   plus its stock-card movements; each item named in `expectedHpp` has that
//   cost;
// - each payable is its purchase's unpaid part less what returns and
//   payments cut from it, and only purchases with an unpaid part have one
//   (purchases from an order: see the receipt tests' expectOrderInvariants,
//   their payables follow the order's down payment); a return's rest kept as
//   a negative payable is never more than the return, and each return's
//   journal carries its grand total on both sides;
// - each order's header agrees with its lines (`total` their sum, `totals`
//   with the freight, `sisa2` = `totals` - `uang_muka2`), its down payment
//   is the debit side of its own journal, and every advance row keeps
//   `sisa` = `kredit` - `debet`;
// - every payable keeps `sisa` = `kredit` - `debet` and is "l" exactly at 0;
//   with `payablesBefore` (payableRestsOf at the series' start) each payable
//   account has moved by the change of its suppliers' rests.
inline void expectPurchaseBooksAgree(Database& db, const std::map<QString, double>& stockBefore,
                                     const std::map<QString, double>& expectedHpp = {},
                                     const std::map<QString, PayableRests>* payablesBefore = nullptr) {
    for (const auto& [kode, before] : stockBefore) {
        const double moved =
            db.scalar(QStringLiteral("SELECT COALESCE(sum(masuk - keluar), 0) FROM keluar_masuk2 WHERE inv_code = ?"),
                      {kode})
                .toDouble();
        const double stock =
            db.scalar(QStringLiteral("SELECT jumlah_akhir + jumlah_etalase FROM barang WHERE kode = ?"), {kode})
                .toDouble();
        EXPECT_NEAR(stock, before + moved, 1e-6) << kode.toStdString();
    }
    for (const auto& [kode, hpp] : expectedHpp)
        EXPECT_NEAR(db.scalar(QStringLiteral("SELECT hpp FROM barang WHERE kode = ?"), {kode}).toDouble(), hpp,
                    1e-6 * std::max(1.0, hpp))
            << kode.toStdString();

    // A purchase's payable: what it left unpaid, less what was cut from it
    // since (a return's rest, a payment), each cut a payment line on it.
    db.eachRow(QStringLiteral("SELECT h.nomor, h.kredit, h.debet, h.sisa, p.totals - p.uang_muka, p.hutang, "
                              "(SELECT COALESCE(sum(d.jumlah), 0) FROM dbhutang d WHERE d.no_ref = h.no_ref) "
                              "FROM hutang h JOIN hpembelian p ON p.nomor = h.no_ref WHERE p.tipe <> 'do'"),
               {}, [](const QSqlQuery& q) {
                   const std::string n = q.value(0).toString().toStdString();
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(4).toDouble(), 0.005) << n;
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(5).toDouble(), 1e-9) << n;
                   EXPECT_NEAR(q.value(2).toDouble(), q.value(6).toDouble(), 0.005) << n;
                   EXPECT_NEAR(q.value(3).toDouble(), q.value(1).toDouble() - q.value(2).toDouble(), 0.005) << n;
                   EXPECT_GE(q.value(3).toDouble(), -0.005) << n;
               });
    // A return's rest kept as a negative payable: never more than the return,
    // and set off only by payment lines on it.
    db.eachRow(QStringLiteral("SELECT h.nomor, h.kredit, h.debet, h.sisa, r.totals, "
                              "(SELECT COALESCE(sum(d.jumlah), 0) FROM dbhutang d WHERE d.no_ref = h.no_ref) "
                              "FROM hutang h JOIN hrbeli r ON r.nomor = h.no_ref"),
               {}, [](const QSqlQuery& q) {
                   const std::string n = q.value(0).toString().toStdString();
                   EXPECT_LT(q.value(1).toDouble(), 0) << n;
                   EXPECT_NEAR(q.value(3).toDouble(), q.value(1).toDouble() - q.value(2).toDouble(), 0.005) << n;
                   EXPECT_LE(-q.value(1).toDouble(), q.value(4).toDouble() + 0.005) << n;
                   EXPECT_NEAR(q.value(2).toDouble(), q.value(5).toDouble(), 0.005) << n;
               });
    // Every payable, whoever wrote it: its rest is what it owed less what was
    // paid, and it is settled exactly when that rest is 0.
    db.eachRow(QStringLiteral("SELECT nomor, kredit, debet, sisa, Status FROM hutang"), {}, [](const QSqlQuery& q) {
        const std::string n = q.value(0).toString().toStdString();
        EXPECT_NEAR(q.value(3).toDouble(), q.value(1).toDouble() - q.value(2).toDouble(), 0.005) << n;
        EXPECT_EQ(q.value(4).toString() == QLatin1String("l"), q.value(3).toDouble() == 0.0) << n;
    });
    // Each payable account moved by exactly the change of its suppliers' rests.
    if (payablesBefore) {
        for (const auto& [perkiraan, now] : payableRestsOf(db)) {
            const auto was = payablesBefore->find(perkiraan);
            const PayableRests before = was == payablesBefore->end() ? PayableRests{} : was->second;
            EXPECT_NEAR(now.saldo - before.saldo, now.rests - before.rests, 0.005) << perkiraan.toStdString();
        }
    }
    // Payables come only from purchases with an unpaid part, order receipts
    // and returns' rests.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM hutang h WHERE NOT EXISTS (SELECT 1 FROM hpembelian p "
                                       "WHERE p.nomor = h.no_ref AND p.tipe = 'do') AND NOT EXISTS (SELECT 1 FROM "
                                       "hrbeli r WHERE r.nomor = h.no_ref)"))
                  .toInt(),
              db.scalar(QStringLiteral("SELECT count(*) FROM hpembelian WHERE hutang <> 0 AND tipe <> 'do'")).toInt());
    // Every return carries its grand total on both sides of its journal, and
    // its goods are its lines.
    db.eachRow(QStringLiteral("SELECT r.nomor, r.totals, r.total + r.biaya_kirim + r.ppn, r.total, "
                              "(SELECT COALESCE(sum(d.total), 0) FROM drbeli d WHERE d.nomor = r.nomor), "
                              "(SELECT COALESCE(sum(j.debet), 0) FROM djurnal j JOIN hjurnal hj ON hj.nomor = j.nomor "
                              " WHERE hj.no_ref = r.nomor), "
                              "(SELECT COALESCE(sum(j.kredit), 0) FROM djurnal j JOIN hjurnal hj ON hj.nomor = j.nomor "
                              " WHERE hj.no_ref = r.nomor) FROM hrbeli r"),
               {}, [](const QSqlQuery& q) {
                   const std::string n = q.value(0).toString().toStdString();
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(2).toDouble(), 0.005) << n;
                   EXPECT_NEAR(q.value(3).toDouble(), q.value(4).toDouble(), 0.005) << n;
                   EXPECT_NEAR(q.value(5).toDouble(), q.value(1).toDouble(), 0.005) << n;
                   EXPECT_NEAR(q.value(6).toDouble(), q.value(1).toDouble(), 0.005) << n;
               });

    db.eachRow(QStringLiteral("SELECT h.no_po, h.total, h.biaya_kirim, h.totals, h.uang_muka2, h.sisa2, "
                              "(SELECT COALESCE(sum(d.total), 0) FROM dorbeli d WHERE d.no_po = h.no_po), "
                              "(SELECT COALESCE(sum(j.debet), 0) FROM djurnal j JOIN hjurnal hj ON hj.nomor = j.nomor "
                              " WHERE hj.no_ref = h.no_po AND hj.keterangan <> 'Hutang dari Order') FROM horbeli h"),
               {}, [](const QSqlQuery& q) {
                   const std::string order = q.value(0).toString().toStdString();
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(6).toDouble(), 0.005) << order;
                   EXPECT_NEAR(q.value(3).toDouble(), q.value(1).toDouble() + q.value(2).toDouble(), 0.005) << order;
                   EXPECT_NEAR(q.value(5).toDouble(), q.value(3).toDouble() - q.value(4).toDouble(), 0.005) << order;
                   EXPECT_NEAR(q.value(7).toDouble(), q.value(4).toDouble(), 0.005) << order;
               });
    db.eachRow(QStringLiteral("SELECT no_ref, debet, kredit, sisa FROM jhutang"), {}, [](const QSqlQuery& q) {
        EXPECT_NEAR(q.value(3).toDouble(), q.value(2).toDouble() - q.value(1).toDouble(), 1e-6)
            << q.value(0).toString().toStdString();
    });

    expectRunningTotalsMatchLines(db, kLaba);
}

class PurchaseSaveTest : public BgTest {
protected:
    void SetUp() override {
        BgTest::SetUp();
        addPurchaseSetup(db());
    }
    int counter(Counter c) { return readCounter(db(), c, QStringLiteral("A1")); }
    double itemValue(const QString& kode, const QString& column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(column), {kode}).toDouble();
    }
};

}  // namespace bx::test
