#pragma once
// The BG chart plus what a sale needs: a receivable, an inventory, a second
// revenue account, freight income "bkj" and output VAT "pj"; the customer
// C001 with its receivable account; the items B01 (PCS/DUS of 12, cost
// 1,500), B02 (BKS/KTN of 24, cost 5,000, its own revenue account) and the
// inactive B03. The logged-in user is "A1" on 15 March 2024.
#include "cashbank/bg_fixture.h"
#include "core/doc_number.h"
#include "core/settings.h"
#include "sales/sale_save.h"

#include <map>
#include <vector>

namespace bx::test {

inline const QString kPenjualan2 = QStringLiteral("04.1102");
inline const QString kBiayaKirim = QStringLiteral("04.2101");
inline const QString kPpnKeluaran = QStringLiteral("02.2101");

inline void addSalesSetup(Database& db) {
    addAccount(db, kPersediaan, QStringLiteral("Persediaan Barang"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
    addAccount(db, kPenjualan2, QStringLiteral("Penjualan Minuman"), QStringLiteral("PENDAPATAN"), QStringLiteral("D"));
    addAccount(db, kBiayaKirim, QStringLiteral("Pendapatan Ongkos Kirim"), QStringLiteral("PENDAPATAN"),
               QStringLiteral("D"));
    addAccount(db, kPpnKeluaran, QStringLiteral("PPN Keluaran"), QStringLiteral("HUTANG"), QStringLiteral("D"));
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES "
                           "('bkj', ?, 'Biaya Kirim'), ('pj', ?, 'PPN Keluaran')"),
            {kBiayaKirim, kPpnKeluaran});
    db.exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, alamat, kota, telepon, fax, perkiraan, deskripsi, "
                           "status2) VALUES ('C001', 'Toko Makmur', 'Jl. Merdeka 5', 'Semarang', '024-111', '024-112', "
                           "?, 'Piutang Dagang', 'a')"),
            {kPiutang});
    const QString insertItem = QStringLiteral(
        "INSERT INTO barang (kode, nama, Status, nunit, bunit, konversi, hpp, jumlah_akhir, jumlah_etalase, "
        "perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, perkiraan_barang, "
        "deskripsi_barang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'Harga Pokok Penjualan', ?, "
        "'Persediaan Barang')");
    db.exec(insertItem,
            {QStringLiteral("B01"), QStringLiteral("Sabun Mandi"), QStringLiteral("Aktif"), QStringLiteral("PCS"),
             QStringLiteral("DUS"), 12.0, 1500.0, 1000.0, kPenjualan, QStringLiteral("Penjualan"), kHpp, kPersediaan});
    db.exec(insertItem, {QStringLiteral("B02"), QStringLiteral("Kopi Bubuk"), QStringLiteral("Aktif"),
                         QStringLiteral("BKS"), QStringLiteral("KTN"), 24.0, 5000.0, 500.0, kPenjualan2,
                         QStringLiteral("Penjualan Minuman"), kHpp, kPersediaan});
    db.exec(insertItem,
            {QStringLiteral("B03"), QStringLiteral("Teh Lama"), QStringLiteral("Tidak Aktif"), QStringLiteral("PCS"),
             QStringLiteral("PCS"), 1.0, 900.0, 40.0, kPenjualan, QStringLiteral("Penjualan"), kHpp, kPersediaan});
}

// Each item's stock (warehouse plus shop window) by code: taken before a
// series of saves, handed to expectSalesBooksAgree after it.
inline std::map<QString, double> stockOf(Database& db) {
    std::map<QString, double> stock;
    db.eachRow(QStringLiteral("SELECT kode, jumlah_akhir + jumlah_etalase FROM barang"), {},
               [&stock](const QSqlQuery& q) { stock[q.value(0).toString()] = q.value(1).toDouble(); });
    return stock;
}

// The books of the sales side agree with themselves after any series of
// saves (sales, orders, deliveries, returns):
//   - every journal balances, its `jumlah` is the sum of its debits, and a
//     cost-of-sales journal's total is the cost stored on its invoice;
//   - each account's running totals replay its lines;
//   - each invoice's totals are the sums of its lines, its receivable part is
//     the grand total less what was paid, never below zero;
//   - each item's stock is its opening stock plus its card's movements, its
//     last card row shows that stock, and its quantity out is the card's;
//   - each customer's open receivables are the unpaid parts of its sales,
//     plus the rests of returns kept as negative receivables, less receipts
//     (a return's cut of a receivable among them); each receivable of a sale
//     has a first line carrying its amount.
inline void expectSalesBooksAgree(Database& db, const std::map<QString, double>& openingStock) {
    expectRunningTotalsMatchLines(db, kLaba);
    struct Journal {
        QString nomor, kode, noRef;
        double jumlah;
    };
    std::vector<Journal> journals;
    db.eachRow(QStringLiteral("SELECT nomor, kode, jumlah, no_ref FROM hjurnal"), {}, [&journals](const QSqlQuery& q) {
        journals.push_back(
            {q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(2).toDouble()});
    });
    for (const Journal& j : journals) {
        const QVariantList sides = rowOf(
            db, QStringLiteral("SELECT COALESCE(sum(debet), 0), COALESCE(sum(kredit), 0) FROM djurnal WHERE nomor = ?"),
            {j.nomor});
        const double debit = sides[0].toDouble();
        EXPECT_NEAR(debit, sides[1].toDouble(), 0.005) << j.nomor.toStdString();
        EXPECT_NEAR(j.jumlah, debit, 1e-6) << j.nomor.toStdString();
        const QVariant invoiceCost = db.scalar(QStringLiteral("SELECT hpp FROM hpenjualan WHERE nomor = ?"), {j.noRef});
        if (j.kode == QLatin1String("hpp") && invoiceCost.isValid()) {  // a return's cost journal has no invoice
            EXPECT_NEAR(invoiceCost.toDouble(), debit, 1e-6);
        }
    }
    // (A delivery of an order also draws on the order's advance, `uang_muka2`.)
    db.eachRow(QStringLiteral("SELECT h.nomor, h.total, h.totals, h.biaya_kirim, h.ppn, h.uang_muka, h.piutang, "
                              "(SELECT sum(d.total) FROM dpenjualan d WHERE d.nomor = h.nomor), "
                              "COALESCE(h.uang_muka2, 0) FROM hpenjualan h"),
               {}, [](const QSqlQuery& q) {
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(7).toDouble(), 1e-6);
                   EXPECT_NEAR(q.value(2).toDouble(),
                               q.value(1).toDouble() + q.value(3).toDouble() + q.value(4).toDouble(), 1e-6);
                   EXPECT_NEAR(q.value(6).toDouble(),
                               q.value(2).toDouble() - q.value(5).toDouble() - q.value(8).toDouble(), 1e-6);
                   EXPECT_GE(q.value(6).toDouble(), 0.0);
               });
    for (const auto& [kode, before] : openingStock) {
        const QVariantList moved =
            rowOf(db,
                  QStringLiteral("SELECT COALESCE(sum(masuk), 0), COALESCE(sum(keluar), 0) FROM keluar_masuk2 "
                                 "WHERE inv_code = ?"),
                  {kode});
        const double now =
            db.scalar(QStringLiteral("SELECT jumlah_akhir + jumlah_etalase FROM barang WHERE kode = ?"), {kode})
                .toDouble();
        EXPECT_NEAR(now, before + moved[0].toDouble() - moved[1].toDouble(), 1e-9) << kode.toStdString();
        const QVariant last = db.scalar(
            QStringLiteral("SELECT sisa FROM keluar_masuk2 WHERE inv_code = ? ORDER BY id DESC LIMIT 1"), {kode});
        if (last.isValid()) {
            EXPECT_NEAR(last.toDouble(), now, 1e-9) << kode.toStdString();
        }
        EXPECT_NEAR(db.scalar(QStringLiteral("SELECT keluar FROM barang WHERE kode = ?"), {kode}).toDouble(),
                    moved[1].toDouble(), 1e-9);
    }
    std::vector<QString> customers;
    db.eachRow(QStringLiteral("SELECT kode FROM pelanggan"), {},
               [&customers](const QSqlQuery& q) { customers.push_back(q.value(0).toString()); });
    for (const QString& customer : customers) {
        double open = 0, unpaid = 0;
        db.eachRow(QStringLiteral("SELECT sisa FROM piutang WHERE kode_pelanggan = ? AND Status = 'b'"), {customer},
                   [&open](const QSqlQuery& q) { open += q.value(0).toDouble(); });
        db.eachRow(QStringLiteral("SELECT piutang FROM hpenjualan WHERE kode_pelanggan = ?"), {customer},
                   [&unpaid](const QSqlQuery& q) { unpaid += q.value(0).toDouble(); });
        // Returns: a rest kept as a negative receivable, and receipts (a
        // return's cut of a receivable is one).
        db.eachRow(QStringLiteral("SELECT debet FROM piutang WHERE kode_pelanggan = ? AND no_ref IN "
                                  "(SELECT nomor FROM hrjual)"),
                   {customer}, [&unpaid](const QSqlQuery& q) { unpaid += q.value(0).toDouble(); });
        db.eachRow(QStringLiteral("SELECT jumlah FROM bpiutang WHERE kode_pelanggan = ?"), {customer},
                   [&unpaid](const QSqlQuery& q) { unpaid -= q.value(0).toDouble(); });
        EXPECT_NEAR(open, unpaid, 1e-6) << customer.toStdString();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM piutang p WHERE NOT EXISTS (SELECT 1 FROM dtrpiutang t "
                                       "WHERE t.nomor = p.nomor AND t.debet = p.debet) AND p.no_ref NOT IN "
                                       "(SELECT nomor FROM hrjual)"))
                  .toInt(),
              0);
}

class SaleTest : public BgTest {
protected:
    void SetUp() override {
        BgTest::SetUp();
        addSalesSetup(db());
    }

    static SaleLine line(const QString& kode, double jumlah, const QString& satuan, double harga,
                         const QString& nama = QStringLiteral("-")) {
        SaleLine l;
        l.kode = kode;
        l.nama = nama;
        l.jumlah = jumlah;
        l.satuan = satuan;
        l.harga = harga;
        l.hargaasli = harga;
        l.total = jumlah * harga;
        return l;
    }

    // A direct sale to C001 of the given lines, nothing paid, totals as the
    // screen would show them.
    static SaleDocument sale(std::vector<SaleLine> lines) {
        SaleDocument d;
        d.nomor = QStringLiteral("ST0324A10001");
        d.tanggal = QDate(2024, 3, 14);
        d.jatuhTempo = QDate(2024, 4, 13);
        d.kodePelanggan = QStringLiteral("C001");
        d.namaPelanggan = QStringLiteral("Toko Makmur");
        d.sales = QStringLiteral("Budi");
        d.keterangan = QStringLiteral("Penjualan Maret");
        d.noRef = QStringLiteral("-");
        d.lines = std::move(lines);
        for (const SaleLine& l : d.lines) d.total += l.total;
        d.totals = d.total;
        d.sisa = d.totals;
        d.payment = SalePayment::Cash;
        return d;
    }
    static void pay(SaleDocument& d, double amount) {
        d.tjumlah = amount;
        d.sisa = d.totals - d.uangMuka - amount;
    }

    int counter(Counter c) { return readCounter(db(), c, QStringLiteral("A1")); }
    double itemValue(const QString& kode, const QString& column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(column), {kode}).toDouble();
    }
    QVariantList headerOf(const QString& nomor) {
        return rowOf(db(),
                     QStringLiteral("SELECT total, totals, uang_muka, piutang, cara_bayar, tipe, no_ref, hpp, "
                                    "sales, uang_muka2, biaya_kirim, ppn FROM hpenjualan WHERE nomor = ?"),
                     {nomor});
    }
    // perkiraan -> (debit, credit) of journal `nomor`.
    std::map<QString, std::pair<double, double>> linesOf(const QString& nomor) {
        std::map<QString, std::pair<double, double>> out;
        db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ?"), {nomor},
                     [&out](const QSqlQuery& q) {
                         auto& side = out[q.value(0).toString()];
                         side.first += q.value(1).toDouble();
                         side.second += q.value(2).toDouble();
                     });
        return out;
    }
};

}  // namespace bx::test
