/*
 * Gives the cashier-import tests a prepared database and helpers around it: SetUp writes the
 * chart, linking accounts, customers and items; sale writes a till sale straight into the till's
 * tables; import runs the day's import with the clerk's agreement; and lines and state read back
 * what it left. Tests write their sales after SetUp and before import, since import reads what
 * sale wrote. expectRefused joins state to import: it takes a snapshot, expects an AppError whose
 * text holds the given words, then takes a second snapshot and requires it to equal the first.
 */
#pragma once
// A chart with the cashier program's linking accounts ("kas", "dbt", "krd",
// "lln", "dsk", "vch", "ppn"), customers P1 and P2 on their own receivable
// accounts, items A and B on one revenue account and C on another, the user
// A1, and the till's sales of 10 December 2026 written as the till writes
// them (lines already carded, sales marked balanced).
#include "core/settings.h"
#include "imports/cashier_import.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "support/agreements.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

#include <map>
#include <vector>

namespace bx::test {

// The date that sale() writes on every sale; import() asks for the range that starts on it.
inline const QString kDay = QStringLiteral("2026-12-10");

// One line of a till sale; jumlah counts PCS, since sale() writes every line in PCS.
struct TillLine {
    QString kode;
    double jumlah = 1;
    double harga = 0;
    double ppn = 0;
    double hpp = 0;
};

struct TillSale {
    QString kode;
    QString cara = QStringLiteral("Kas");
    QString pelanggan = QStringLiteral("P1");
    // disc is written to the header's nilaidiscglobal; the header's own hpp is always 0, so the
    // cost of goods sits only on the lines.
    double total = 0, pembayaran = 0, dibayar = 0, kembali = 0, ppn = 0, voucher = 0, disc = 0;
    std::vector<TillLine> lines;
};

// The sale() and cashSale() helpers, together with import(), lines() and state(), all use this
// fixture's db(), so every helper reads and writes the same database.
class CashierImportTest : public DbTest {
public:
    void SetUp() override {
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Ani"), QStringLiteral("rahasia"));
        const char* accounts[][3] = {
            {"01.1101", "Kas Kecil", "AKTIVA"},
            {"01.1102", "Bank Kartu Debit", "AKTIVA"},
            {"01.1103", "Piutang Kartu Kredit", "AKTIVA"},
            {"01.1104", "Lain-lain", "AKTIVA"},
            {"01.1201", "Piutang Dagang", "AKTIVA"},
            {"01.1202", "Piutang Grosir", "AKTIVA"},
            {"01.1401", "Persediaan", "AKTIVA"},
            {"02.1301", "Voucher Pelanggan", "HUTANG"},
            {"02.2101", "PPN Keluaran", "HUTANG"},
            {"03.1202", "Laba Tahun Berjalan", "MODAL"},
            {"04.1101", "Penjualan Sembako", "PENDAPATAN"},
            {"04.1102", "Penjualan Minuman", "PENDAPATAN"},
            {"05.1101", "HPP", "HPP"},
            {"06.1101", "Diskon Penjualan", "BIAYA"},
        };
        // Every account is written at level 'D'.
        for (const auto& a : accounts)
            db().run(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, ?, ?, 'D')"),
                     {QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2])});
        // Only 'rl' goes to penghubung; the payment, discount, voucher and VAT links go to
        // penghubung1 below.
        db().run(QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('rl', '03.1202')"));
        const char* links[][3] = {{"kas", "01.1101", "Kas Kecil"},
                                  {"dbt", "01.1102", "Bank Kartu Debit"},
                                  {"krd", "01.1103", "Piutang Kartu Kredit"},
                                  {"lln", "01.1104", "Lain-lain"},
                                  {"dsk", "06.1101", "Diskon Penjualan"},
                                  {"vch", "02.1301", "Voucher Pelanggan"},
                                  {"ppn", "02.2101", "PPN Keluaran"}};
        for (const auto& l : links)
            db().run(QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2])});
        db().run(
            QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, deskripsi) VALUES "
                           "('P1', 'Toko Satu', '01.1201', 'Piutang Dagang'), "
                           "('P2', 'Toko Dua', '01.1202', 'Piutang Grosir')"));
        // A and B share one revenue account, C has its own.
        const char* items[][2] = {{"A", "04.1101"}, {"B", "04.1101"}, {"C", "04.1102"}};
        for (const auto& i : items)
            db().run(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, Status, "
                                    "perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, "
                                    "perkiraan_barang, deskripsi_barang) VALUES (?, ?, 'PCS', 'DUS', 12, 'Aktif', "
                                    "?, 'Penjualan', '05.1101', 'HPP', '01.1401', 'Persediaan')"),
                     {QString::fromLatin1(i[0]), QStringLiteral("Barang ") + QString::fromLatin1(i[0]),
                      QString::fromLatin1(i[1])});
    }

    void sale(const TillSale& s) {
        // The header goes in with status 'b', status2 'a' and closing 's' under cashier KS01, so
        // it is already balanced and closed but not yet imported; the values must follow the
        // column order.
        db().run(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, kd_pelanggan, "
                                "pelanggan, total, cara_bayar, pembayaran, Dibayar, KEMBALI, nilaidiscglobal, "
                                "voucher, ppn, hpp, status, status2, closing) "
                                "VALUES (?, ?, 'KS01', ?, 'Pelanggan', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'b', 'a', 's')"),
                 {s.kode, kDay, s.pelanggan, s.total, s.cara, s.pembayaran, s.dibayar, s.kembali, s.disc, s.voucher,
                  s.ppn, 0.0});
        // Each line gets status 's', as if the till's lines had already been carded.
        for (const TillLine& l : s.lines)
            db().run(QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, "
                                    "satuan, harga_barang, ppn, hpp, status) VALUES (?, ?, ?, ?, 'PCS', ?, ?, ?, 's')"),
                     {s.kode, l.kode, QStringLiteral("Barang ") + l.kode, l.jumlah, l.harga, l.ppn, l.hpp});
    }
    // A "Kas" sale of one line: `shortfall` stays owing.
    void cashSale(const QString& kode, const QString& item, double value, double shortfall = 0,
                  const QString& pelanggan = QStringLiteral("P1"), const QString& cara = QStringLiteral("Kas")) {
        // For example, cashSale("KS1", "A", 10000, 3000) writes total 10,000, pembayaran and
        // Dibayar 7,000, KEMBALI -3,000 and one line of 1 x 10,000 with hpp 6,000.
        sale({kode,
              cara,
              pelanggan,
              value,
              value - shortfall,
              value - shortfall,
              -shortfall,
              0,
              0,
              0,
              {{item, 1, value, 0, value * 0.6}}});
    }

    // Only balancedOnly varies; the date range, the description and user A1 are fixed.
    CashierImport import(bool balancedOnly = false) {
        // The clerk agrees to the day's import, as the screen asks.
        return whenAgreed([&] {
            return importCashierDay(
                db(), {QDate(2026, 12, 10), QDate(2026, 12, 11), QStringLiteral("Penjualan kasir 10 Desember 2026"),
                       balancedOnly, QStringLiteral("A1")});
        });
    }
    // The journal's lines by account: debit - credit.
    std::map<QString, double> lines(const QString& nomor) {
        // Lines that share an account are added together: a debit of 100 and a credit of 30 on one
        // account give 70, and a negative sum means credit.
        std::map<QString, double> out;
        db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ?"), {nomor},
                     [&out](const QSqlQuery& q) {
                         out[q.value(0).toString()] += q.value(1).toDouble() - q.value(2).toDouble();
                     });
        return out;
    }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    // What a refusal must leave as it was.
    QStringList state() {
        // The snapshots are compared as lists, so each counter must keep its place in the order.
        QStringList out;
        for (const char* sql :
             {"SELECT count(*) FROM hpenjualan", "SELECT count(*) FROM dpenjualan", "SELECT count(*) FROM hjurnal",
              "SELECT count(*) FROM djurnal", "SELECT count(*) FROM hkasbank", "SELECT count(*) FROM TBL_TRANSAKSI",
              "SELECT count(*) FROM TBL_TRANSAKSIHIS", "SELECT GL FROM hitung WHERE user_id = 'A1'",
              "SELECT KM FROM hitung WHERE user_id = 'A1'", "SELECT Status FROM status WHERE transaksi = 'simpan'",
              "SELECT sum(saldo1) FROM coa"})
            out << db().scalar(QString::fromLatin1(sql)).toString();
        // The "im" setting is read last, after the eleven queries above.
        out << settingValue(db(), QStringLiteral("im"));
        return out;
    }
    void expectRefused(const QString& text) {
        const QStringList before = state();
        // An import that returns normally is a failure here, but the snapshots are still compared
        // afterwards.
        try {
            import();
            ADD_FAILURE() << "imported";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.text().contains(text)) << e.text().toStdString();
        }
        // This check runs after both paths, so a failed import that leaves partial rows is still
        // caught.
        EXPECT_EQ(state(), before);
    }
};

}  // namespace bx::test
