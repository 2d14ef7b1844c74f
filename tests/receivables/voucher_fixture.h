/*
 * Extends SaleTest's setup with the voucher accounts, the two penghubung1 links that point at
 * them, five voucher customers and one company row. The helpers then read back what the voucher
 * code wrote: a customer's voucher balance, an account's saldo1, the voucher movement rows and the
 * journal head and lines. SetUp calls the base setup first and only adds to it, so the screen
 * tests see the sales data plus these rows.
 */
#pragma once
// What the customer vouchers need: the sales chart (tests/sales) with a
// voucher expense account (BIAYA, linked "bvc") and a voucher holding account
// (HUTANG, "vch"); customers V01 (Andi, balance 0), V02 (Andi, 5,000), V03
// (Andi, 20,000), V04 (Budi, 15,000) and the inactive V05 (Andi, 30,000).
#include "platform/format.h"
#include "receivables/vouchers.h"
#include "sales/sale_save_fixture.h"

namespace bx::test {

// Shared with the screen tests, which expect the posting screen to show these two account numbers
// in its expense and holding fields.
inline const QString kBiayaVoucher = QStringLiteral("06.1108");
inline const QString kHutangVoucher = QStringLiteral("02.1302");

class VoucherTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        addAccount(db(), kBiayaVoucher, QStringLiteral("Biaya Voucher Pelanggan"), QStringLiteral("BIAYA"),
                   QStringLiteral("D"));
        addAccount(db(), kHutangVoucher, QStringLiteral("Hutang Voucher Pelanggan"), QStringLiteral("HUTANG"),
                   QStringLiteral("D"));
        // The codes 'bvc' and 'vch' are how the voucher code finds these accounts; the top-up test
        // deletes the 'vch' row to force the save to fail.
        db().exec(QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES "
                                 "('bvc', ?, 'Biaya Voucher'), ('vch', ?, 'Simpanan Voucher')"),
                  {kBiayaVoucher, kHutangVoucher});
        // Placeholders run kode, nama, perkiraan, nama_sales, voucher, status2; every customer
        // gets the receivable account kPiutang and the same description.
        const QString insert = QStringLiteral(
            "INSERT INTO pelanggan (kode, nama, perkiraan, deskripsi, nama_sales, voucher, status2) VALUES "
            "(?, ?, ?, 'Piutang Dagang', ?, ?, ?)");
        // The "ta" row, V05, is the one the posting screen's lists leave out, while the four "a"
        // rows appear; the sales names Andi and Budi let the recap filter by salesman.
        const struct {
            const char *kode, *nama, *sales;
            double voucher;
            const char* status2;
        } customers[] = {{"V01", "Toko Satu", "Andi", 0, "a"},
                         {"V02", "Toko Dua", "Andi", 5000, "a"},
                         {"V03", "Toko Tiga", "Andi", 20000, "a"},
                         {"V04", "Toko Empat", "Budi", 15000, "a"},
                         {"V05", "Toko Lima", "Andi", 30000, "ta"}};
        for (const auto& c : customers)
            db().exec(insert, {QString::fromLatin1(c.kode), QString::fromLatin1(c.nama), kPiutang,
                               QString::fromLatin1(c.sales), c.voucher, QString::fromLatin1(c.status2)});
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang')"));
    }

    // Builds the customer argument for direct calls like topUpVoucher and resetVouchers. C001 is
    // here because it also shows up in the posting screen's full list. A code not in the table
    // gets an empty name, because QHash::value returns a default QString.
    static VoucherCustomer customer(const QString& kode) {
        static const QHash<QString, QString> names{{QStringLiteral("V01"), QStringLiteral("Toko Satu")},
                                                   {QStringLiteral("V02"), QStringLiteral("Toko Dua")},
                                                   {QStringLiteral("V03"), QStringLiteral("Toko Tiga")},
                                                   {QStringLiteral("V04"), QStringLiteral("Toko Empat")},
                                                   {QStringLiteral("V05"), QStringLiteral("Toko Lima")},
                                                   {QStringLiteral("C001"), QStringLiteral("Toko Makmur")}};
        return {kode, names.value(kode)};
    }
    // Reads the customer's current voucher balance; a missing customer reads as 0 because an empty
    // QVariant converts to 0.0.
    double balance(const QString& kode) {
        return db().scalar(QStringLiteral("SELECT voucher FROM pelanggan WHERE kode = ?"), {kode}).toDouble();
    }
    void setBalance(const QString& kode, double value) {
        db().exec(QStringLiteral("UPDATE pelanggan SET voucher = ? WHERE kode = ?"), {value, kode});
    }
    // Reads the running balance of a chart account, used to check what a posting moved.
    double saldo(const QString& perkiraan) {
        return db().scalar(QStringLiteral("SELECT saldo1 FROM coa WHERE perkiraan = ?"), {perkiraan}).toDouble();
    }
    // The movements of `kode` in card order: nomor, ket, mutasi, sisa.
    std::vector<QVariantList> movements(const QString& kode) {
        // The id tiebreak keeps same-day movements, such as a top-up then a reset, in the order
        // they were written.
        std::vector<QVariantList> rows;
        db().eachRow(QStringLiteral("SELECT nomor, ket, mutasi, sisa FROM voucher WHERE kode_pelanggan = ? "
                                    "ORDER BY tanggal, id"),
                     {kode}, [&rows](const QSqlQuery& q) {
                         rows.push_back({q.value(0), q.value(1), q.value(2), q.value(3)});
                     });
        return rows;
    }
    // The journal `nomor`: kode, no_ref, keterangan, jumlah, then each line's
    // account, debet, kredit, valid.
    QVariantList journalHead(const QString& nomor) {
        return rowOf(db(), QStringLiteral("SELECT kode, no_ref, keterangan, jumlah FROM hjurnal WHERE nomor = ?"),
                     {nomor});
    }
    // Looks up one line by journal and account, so a test can check each side of a posting without
    // relying on line order.
    QVariantList journalLine(const QString& nomor, const QString& perkiraan) {
        return rowOf(
            db(),
            QStringLiteral("SELECT debet, kredit, valid, deskripsi FROM djurnal WHERE nomor = ? AND perkiraan = ?"),
            {nomor, perkiraan});
    }
};

}  // namespace bx::test
