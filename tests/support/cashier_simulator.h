#pragma once
// The cashier program as far as this program sees it: it writes its sales
// into `TBL_TRANSAKSI` and `TDL_DETAILTRANSAKSI` (status "b"), lowers the
// shop-window stock of each item sold and gives each line the item's stock
// after the sale (`sisa`). `ringUp` writes one sale so; the raw writers
// below it write a header or a line exactly as given, for the odd cases.
#include "core/database.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace bx::test {

// ------------------------------------------------------------- raw rows

inline void addCashierSale(Database& db, const QString& nota, const QString& tanggal, const QString& pelanggan) {
    db.run(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, pelanggan, status) "
                          "VALUES (?, ?, ?, 'b')"),
           {nota, tanggal, pelanggan});
}

struct CashierLineIn {
    QString nota;
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan = QStringLiteral("PCS");
    double harga = 0;
    double sisa = 0;
    QString waktu = QStringLiteral("10:00:00");
    double discount = 0;
    double ppn = 0;
};

inline qint64 addCashierLine(Database& db, const CashierLineIn& l) {
    return db
        .scalar(QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, "
                               "harga_barang, sisa, waktu, discount, ppn, status) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'b') RETURNING ID"),
                {l.nota, l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.sisa, l.waktu, l.discount, l.ppn})
        .toLongLong();
}

inline QString cashierStatus(Database& db, qint64 id) {
    return db.scalar(QStringLiteral("SELECT status FROM TDL_DETAILTRANSAKSI WHERE ID = ?"), {id}).toString();
}

// ------------------------------------------------------------- a sale

struct CashierItemSold {
    QString kode{};
    double jumlah = 1;
    double harga = 0;     // per unit of the line
    bool big = false;     // sold in the item's `bunit`
    double discount = 0;  // the line's discount amount
    double ppn = 0;       // the line's VAT part
    QString satuan{};     // a unit of the till's own instead of the item's
};

struct CashierSaleIn {
    QString kode{};     // KD_TRANSAKSI, ten characters as the till forms it
    QString tanggal{};  // ISO
    QString kasir = QStringLiteral("KS01");
    QString closing = QStringLiteral("s");
    QString caraBayar = QStringLiteral("Kas");
    QString kdPelanggan{};
    QString pelanggan = QStringLiteral("Umum");
    double kembalidisc = 0;
    double nilaidiscglobal = 0;
    double voucher = 0;
    double ppn = 0;
    bool vatOnTop = true;  // the settings' reading: VAT added on top of the prices
    double shortfall = 0;  // what the customer stays owing
    double offBy = 0;      // a till error: the total written this much too high
    QString waktu = QStringLiteral("10:00:00");
    std::vector<CashierItemSold> items{};
};

// Writes the sale as the till does and returns its total. The total is what
// balances: L - D - kembalidisc - voucher (+ ppn when VAT comes on top), L
// the lines' values and D their discounts.
inline double ringUp(Database& db, const CashierSaleIn& s) {
    double lines = 0, discounts = 0;
    for (const CashierItemSold& item : s.items) {
        const QVariantList found =
            db.firstRow(QStringLiteral("SELECT nama, nunit, bunit, konversi FROM barang WHERE kode = ?"), {item.kode});
        const QString nama = found.isEmpty() ? item.kode : found[0].toString();
        QString satuan = item.satuan;
        double small = item.jumlah;
        if (satuan.isEmpty() && !found.isEmpty()) satuan = (item.big ? found[2] : found[1]).toString();
        if (!found.isEmpty() && item.big && item.satuan.isEmpty()) small = item.jumlah * found[3].toDouble();
        double sisa = 0;
        if (!found.isEmpty()) {
            db.run(QStringLiteral("UPDATE barang SET jumlah_etalase = jumlah_etalase - ? WHERE kode = ?"),
                   {small, item.kode});
            sisa = db.scalar(QStringLiteral("SELECT jumlah_akhir + jumlah_etalase FROM barang WHERE kode = ?"),
                             {item.kode})
                       .toDouble();
        }
        addCashierLine(
            db, {s.kode, item.kode, nama, item.jumlah, satuan, item.harga, sisa, s.waktu, item.discount, item.ppn});
        lines += item.harga * item.jumlah;
        discounts += item.discount;
    }
    const double total = lines - discounts - s.kembalidisc - s.voucher + (s.vatOnTop ? s.ppn : 0) + s.offBy;
    const double dibayar = total - s.shortfall;
    db.run(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, "
                          "kd_pelanggan, pelanggan, total, cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, "
                          "nilaidiscglobal, voucher, ppn, hpp, keterangan, waktu, harian, bulanan, status, status2, "
                          "closing) VALUES (?, ?, ?, ?, '-', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '', ?, ?, ?, 'b', "
                          "'a', ?)"),
           {s.kode, QStringLiteral("C") + s.kasir.right(1), s.tanggal, s.kasir, s.kdPelanggan, s.pelanggan, total,
            s.caraBayar, dibayar, dibayar, dibayar - total, s.kembalidisc, s.nilaidiscglobal, s.voucher, s.ppn, s.waktu,
            s.tanggal.right(2), s.tanggal.mid(5, 2), s.closing});
    return total;
}

// Makes every stock-card row of the cashier sale `noRef` fail to be written,
// as a full disk would (test seam; `Engine` picks the trigger's dialect).
inline void failCardRowsOf(Database& db, const QString& noRef) {
    if (db.engine() == Engine::Postgres) {
        db.exec(QStringLiteral("CREATE FUNCTION bx_fail_cashier_card() RETURNS trigger AS $$ BEGIN IF NEW.no_ref = "
                               "'%1' THEN RAISE EXCEPTION 'kartu stok rusak'; END IF; RETURN NEW; END $$ "
                               "LANGUAGE plpgsql")
                    .arg(noRef));
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_cashier_card BEFORE INSERT ON keluar_masuk2 FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_cashier_card()"));
    } else {
        db.exec(QStringLiteral("CREATE TRIGGER bx_fail_cashier_card BEFORE INSERT ON keluar_masuk2 WHEN NEW.no_ref = "
                               "'%1' BEGIN SELECT RAISE(ABORT, 'kartu stok rusak'); END")
                    .arg(noRef));
    }
}

}  // namespace bx::test
