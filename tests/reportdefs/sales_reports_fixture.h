/*
 * Fills a test database with the shop in the tables above: salesmen, customers and the company,
 * seven sales with their lines, four orders with one line each, one return, and three below-cost
 * approvals. SalesReportTest adds users "A" and "BW" (the second without right 36), logs in as
 * "A", then calls addSalesParties, addSalesDocuments and addSalesOrders in that order. march()
 * gives the month as dates plus dd/MM/yyyy texts. stamps() turns each sale's salesman stamp into a
 * list that tests compare before and after an action.
 */
#pragma once
// A small shop's March 2025 for the sales listings. Two salesmen (Budi for
// Toko Satu P1, Rina for Toko Dua P2), two users (Ani with the one-character
// id "A", Bowo "BW"), amounts single precision cannot hold.
//
//   sale          date        kind cust stamped   total            hpp
//   ST0325A0001   2025-03-03  jl   P1   Budi      16,777,217.00    10,000,000.00  (2 x 8,388,608.50)
//   ST0325BW0001  2025-03-05  jl   P2   Rina     123,456,789.25   100,000,000.00  (123,000,000 + 456,789.25)
//   TR25030601    2025-03-06  jl   P1   Budi         100,000.00        80,000.00  (a cashier sale)
//   SA0325A0001   2025-03-10  p    P1   Budi         500,000.00       400,000.00
//   ST0325A0002   2025-03-12  do   P2   Rina Lama  2,000,000.00     1,500,000.00  (order SO0325A0001)
//   ST0325BW0002  2025-03-14  do   P1   Budi         300,000.00       200,000.00  (order row deleted)
//   ST0225A0001   2025-02-20  jl   P9   Lama         700,000.00       500,000.00  (customer gone)
//
//   order         date        status  customer   lines
//   SO0325A0001   2025-03-01  s       Toko Dua   4 btl Kecap, all delivered
//   SO0325A0002   2025-03-08  b       Toko Satu  3 krg Gula, 1 delivered, 2 to go
//   SO0325A0003   2025-03-09  p       Toko Satu  (replaced by a newer version)
//   SO0124A0001   2024-01-15  k       Toko Dua   1 pak Teh
//
//   return SR0325A0001 2025-03-13 of ST0325A0001, 1 btl Kecap 8,388,608.50
//   below-cost approvals: 2025-03-03 Kecap, 2025-03-20 Teh, 2025-02-01 Gula
#include "core/login_state.h"
#include "platform/clock.h"
#include "reportdefs/sales_reports.h"
#include "support/test_db.h"

namespace bx::test {

inline void addSalesParties(Database& db) {
    // Customers carry both the salesman's code and name. The stamp on a sale is a separate text in
    // hpenjualan.sales, so the two can disagree: ST0325A0002 says "Rina Lama".
    db.exec(QStringLiteral("INSERT INTO salesman (kodes, namas) VALUES ('S1', 'Budi'), ('S2', 'Rina')"));
    db.exec(
        QStringLiteral("INSERT INTO pelanggan (kode, nama, kode_sales, nama_sales) VALUES "
                       "('P1', 'Toko Satu', 'S1', 'Budi'), ('P2', 'Toko Dua', 'S2', 'Rina')"));
    db.exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('TK', 'Toko Kelontong Makmur')"));
}

// One hpenjualan row. In the data, totals is total plus biaya plus ppn: 123,456,789.25 + 50,000 =
// 123,506,789.25.
struct SaleRow {
    const char* nomor;
    const char* tanggal;
    const char* tipe;
    const char* kode;
    const char* pelanggan;
    const char* sales;
    double total, biaya, ppn, totals, bayar, uangMuka2, piutang, hpp;
    const char* ref;  // no_ref ("jl", "p") or no_so ("do")
};

struct LineRow {
    const char* nomor;
    const char* kode;
    const char* nama;
    double jumlah;
    const char* satuan;
    double harga, total;
};

inline void addSalesDocuments(Database& db) {
    // 16,777,217 is 2^24 + 1, the first integer a float cannot hold. 8,388,608.50 is 2^23 + 0.5,
    // and its half is lost in a float, whose spacing at that size is 1.
    const SaleRow sales[] = {
        {"ST0325A0001", "2025-03-03", "jl", "P1", "Toko Satu", "Budi", 16777217.00, 0, 0, 16777217.00, 16777217.00, 0,
         0, 10000000.00, "PO-11"},
        {"ST0325BW0001", "2025-03-05", "jl", "P2", "Toko Dua", "Rina", 123456789.25, 50000, 0, 123506789.25, 0, 0,
         123506789.25, 100000000.00, "PO-12"},
        {"TR25030601", "2025-03-06", "jl", "P1", "Toko Satu", "Budi", 100000, 0, 0, 100000, 100000, 0, 0, 80000, "-"},
        {"SA0325A0001", "2025-03-10", "p", "P1", "Toko Satu", "Budi", 500000, 0, 0, 500000, 0, 0, 500000, 400000,
         "ST0325A0001"},
        {"ST0325A0002", "2025-03-12", "do", "P2", "Toko Dua", "Rina Lama", 2000000, 0, 0, 2000000, 500000, 1000000,
         500000, 1500000, "SO0325A0001"},
        {"ST0325BW0002", "2025-03-14", "do", "P1", "Toko Satu", "Budi", 300000, 0, 0, 300000, 300000, 0, 0, 200000,
         "SO0325BW0009"},
        {"ST0225A0001", "2025-02-20", "jl", "P9", "Toko Lama", "Lama", 700000, 0, 0, 700000, 700000, 0, 0, 500000, "-"},
    };
    for (const SaleRow& s : sales) {
        // A "do" sale stores ref in no_so and leaves no_ref empty; every other kind does the
        // reverse.
        const bool fromOrder = QLatin1String(s.tipe) == QLatin1String("do");
        db.exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, tipe, kode_pelanggan, pelanggan, sales, total, "
                               "biaya_kirim, ppn, totals, uang_muka, uang_muka2, piutang, hpp, no_ref, no_so, "
                               "keterangan, cara_bayar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(s.nomor), QString::fromLatin1(s.tanggal), QString::fromLatin1(s.tipe),
                 QString::fromLatin1(s.kode), QString::fromLatin1(s.pelanggan), QString::fromLatin1(s.sales), s.total,
                 s.biaya, s.ppn, s.totals, s.bayar, s.uangMuka2, s.piutang, s.hpp,
                 fromOrder ? QString() : QString::fromLatin1(s.ref), fromOrder ? QString::fromLatin1(s.ref) : QString(),
                 QStringLiteral("Catatan ") + QString::fromLatin1(s.nomor),
                 s.piutang > 0 ? QStringLiteral("Hutang") : QStringLiteral("Kas")});
    }
    const LineRow lines[] = {
        {"ST0325A0001", "K1", "Kecap", 2, "btl", 8388608.50, 16777217.00},
        {"ST0325BW0001", "K2", "Gula", 1, "krg", 123000000.00, 123000000.00},
        {"ST0325BW0001", "K3", "Teh", 1, "pak", 456789.25, 456789.25},
        {"TR25030601", "K3", "Teh", 2, "pak", 50000, 100000},
        {"SA0325A0001", "K1", "Kecap", 1, "btl", 500000, 500000},
        {"ST0325A0002", "K1", "Kecap", 4, "btl", 500000, 2000000},
        {"ST0325BW0002", "K3", "Teh", 2, "pak", 150000, 300000},
        {"ST0225A0001", "K2", "Gula", 1, "krg", 700000, 700000},
    };
    // Each line's sisa is set to its jumlah, so 2 btl Kecap has sisa 2.
    for (const LineRow& l : lines)
        db.exec(QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, harga, total, sisa) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(l.nomor), QString::fromLatin1(l.kode), QString::fromLatin1(l.nama), l.jumlah,
                 QString::fromLatin1(l.satuan), l.harga, l.total, l.jumlah});
}

inline void addSalesOrders(Database& db) {
    struct Order {
        const char* noSo;
        const char* tanggal;
        const char* status;
        const char* kode;
        const char* nama;
        int masa;
        double total, biaya, uangMuka2;
        const char* barang;
        const char* namaBarang;
        double order, kirim, harga;
        const char* satuan;
    };
    const Order orders[] = {
        {"SO0325A0001", "2025-03-01", "s", "P2", "Toko Dua", 7, 2000000, 0, 1000000, "K1", "Kecap", 4, 4, 500000,
         "btl"},
        {"SO0325A0002", "2025-03-08", "b", "P1", "Toko Satu", 14, 1500000, 25000, 200000, "K2", "Gula", 3, 1, 500000,
         "krg"},
        {"SO0325A0003", "2025-03-09", "p", "P1", "Toko Satu", 14, 1500000, 25000, 200000, "K2", "Gula", 3, 0, 500000,
         "krg"},
        {"SO0124A0001", "2024-01-15", "k", "P2", "Toko Dua", 3, 100000, 0, 0, "K3", "Teh", 1, 0, 100000, "pak"},
    };
    for (const Order& o : orders) {
        // For SO0325A0002: totals 1,500,000 + 25,000 = 1,525,000, and sisa2 = 1,525,000 − 200,000
        // = 1,325,000.
        const double totals = o.total + o.biaya;
        db.exec(
            QStringLiteral("INSERT INTO horjual (no_so, tanggal, kode_pelanggan, nama_pelanggan, masa, total, "
                           "biaya_kirim, totals, uang_muka2, sisa2, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(o.noSo), QString::fromLatin1(o.tanggal), QString::fromLatin1(o.kode),
             QString::fromLatin1(o.nama), o.masa, o.total, o.biaya, totals, o.uangMuka2, totals - o.uangMuka2,
             QString::fromLatin1(o.status)});
        const QString unit = QString::fromLatin1(o.satuan);
        // One dorjual line per order, all three unit columns the same. sisa is order − kirim:
        // SO0325A0002 gives 3 − 1 = 2, and SO0325A0001 gives 4 − 4 = 0.
        db.exec(QStringLiteral("INSERT INTO dorjual (no_so, kode_barang, nama_barang, jumlah_order, satuan1, "
                               "jumlah_kirim, satuan2, sisa, satuan3, harga, total) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(o.noSo), QString::fromLatin1(o.barang), QString::fromLatin1(o.namaBarang), o.order,
                 unit, o.kirim, unit, o.order - o.kirim, unit, o.harga, o.order * o.harga});
    }
    // Returns one of ST0325A0001's two Kecap bottles at the same 8,388,608.50 price.
    db.exec(
        QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, pelanggan, "
                       "cara_bayar, total, biaya_kirim, ppn, totals) VALUES ('SR0325A0001', '2025-03-13', "
                       "'ST0325A0001', 'Botol pecah', 'P1', 'Toko Satu', 'Kas', 8388608.50, 0, 0, 8388608.50)"));
    db.exec(
        QStringLiteral("INSERT INTO drjual (nomor, kode, nama, jumlah, satuan, harga, total) VALUES "
                       "('SR0325A0001', 'K1', 'Kecap', 1, 'btl', 8388608.50, 8388608.50)"));
    // (9,000,000 - 8,388,608.50) x 2 = 1,222,783.00; (50,000 - 40,000) x 1 = 10,000.00
    db.exec(
        QStringLiteral("INSERT INTO jualrugi (tanggal, kode, nama, jumlah, harga, hpp, rugisemua) VALUES "
                       "('2025-03-03', 'K1', 'Kecap', 2, 8388608.50, 9000000, 1222783.00)"));
    db.exec(
        QStringLiteral("INSERT INTO jualrugi (tanggal, kode, nama, jumlah, harga, hpp, rugisemua) VALUES "
                       "('2025-03-20', 'K3', 'Teh', 1, 40000, 50000, 10000)"));
    // Dated February, so it lies outside march().
    db.exec(
        QStringLiteral("INSERT INTO jualrugi (tanggal, kode, nama, jumlah, harga, hpp, rugisemua) VALUES "
                       "('2025-02-01', 'K2', 'Gula', 1, 600000, 700000, 100000)"));
}

// The rights string with position `pos` switched off.
inline QString rightsWithout(int pos) {
    // 59 characters of '1'. pos is 1-based, so pos 36 switches off index 35; pos must lie in
    // 1..59.
    QString flag(59, QLatin1Char('1'));
    flag[pos - 1] = QLatin1Char('0');
    return flag;
}

class SalesReportTest : public DbTest {
protected:
    void SetUp() override {
        // "A" gets the default rights, and "BW" gets the rights string without position 36.
        m_db.addUser(QStringLiteral("A"), QStringLiteral("Ani"), QStringLiteral("x"));
        m_db.addUser(QStringLiteral("BW"), QStringLiteral("Bowo"), QStringLiteral("x"), rightsWithout(36));
        resetLoginState();
        loginState().userId = QStringLiteral("A");
        addSalesParties(db());
        addSalesDocuments(db());
        addSalesOrders(db());
    }
    void TearDown() override { resetLoginState(); }

    // Both dates together with the same days as dd/MM/yyyy texts, in the shape the sales reports
    // take.
    static reportdefs::SalesPeriod march() {
        return {QDate(2025, 3, 1), QDate(2025, 3, 31), QStringLiteral("01/03/2025"), QStringLiteral("31/03/2025")};
    }
    // Every sale's number and stamped salesman, for "nothing changed" checks.
    QStringList stamps() {
        QStringList out;
        // Ordered by id, so two snapshots of unchanged data list the sales in the same order and
        // compare equal.
        QSqlQuery q = db().exec(QStringLiteral("SELECT nomor, sales FROM hpenjualan ORDER BY id"));
        while (q.next()) out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return out;
    }
    // A member, so it lives through each whole test. Its date is the last day of march().
    clock::FixedClock m_today{QDate(2025, 3, 31)};
};

}  // namespace bx::test
