#pragma once
// What a customer receipt needs: the sales chart (tests/sales), a second
// customer C002 on the same receivable account, open receivables made by
// saving sales with nothing paid, and a receipt of C001 on 15 March 2024.
#include "platform/format.h"
#include "receivables/receipt.h"
#include "sales/sale_save_fixture.h"

namespace bx::test {

class ReceiptTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, deskripsi, status2) VALUES "
                                 "('C002', 'Toko Sentosa', ?, 'Piutang Dagang', 'a')"),
                  {kPiutang});
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang')"));
    }

    // An open receivable of `customer` from a sale on day `day` of March 2024
    // of 1 PCS of B01 at `amount`, nothing paid; its number.
    QString owe(double amount, const QString& remark = QStringLiteral("Penjualan Maret"), int day = 14,
                const QString& customer = QStringLiteral("C001")) {
        SaleDocument d = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), amount)});
        d.tanggal = QDate(2024, 3, day);
        d.keterangan = remark;
        d.kodePelanggan = customer;
        d.namaPelanggan =
            customer == QLatin1String("C001") ? QStringLiteral("Toko Makmur") : QStringLiteral("Toko Sentosa");
        const QString sold = saveSale(db(), d).nomor;
        return db().scalar(QStringLiteral("SELECT nomor FROM piutang WHERE no_ref = ?"), {sold}).toString();
    }

    // The grid row of item `nomor` as loaded now, `bayar` typed against it;
    // column 1 holds its reference (customer pick) or its number (Refresh).
    ReceiptLine lineFor(const QString& nomor, double bayar, bool byNumber = false) {
        const QVariantList p =
            rowOf(db(), QStringLiteral("SELECT no_ref, keterangan, sisa FROM piutang WHERE nomor = ?"), {nomor});
        return {byNumber ? nomor : p[0].toString(), p[1].toString(), p[2].toDouble(), bayar, nomor};
    }

    static ReceiptDocument receipt(std::vector<ReceiptLine> lines, ReceiptMeans means = ReceiptMeans::Cash) {
        ReceiptDocument d;
        d.nomor = QStringLiteral("RY0324A10001");
        d.tanggal = QDate(2024, 3, 15);
        d.kodePelanggan = QStringLiteral("C001");
        d.namaPelanggan = QStringLiteral("Toko Makmur");
        d.keterangan = QStringLiteral("Terima dari Toko Makmur");
        d.means = means;
        d.lines = std::move(lines);
        return d;
    }
    static void payByBank(ReceiptDocument& d) {
        d.means = ReceiptMeans::Bank;
        d.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), kBca, QStringLiteral("Bank BCA")};
    }
    // A BG of `nilai` confirmed for `jumlah`; a rest goes to the bank charges.
    static void payByBg(ReceiptDocument& d, double nilai, double jumlah) {
        d.means = ReceiptMeans::Bg;
        d.bg.confirmed = true;
        d.bg.noBg = QStringLiteral("CK-7781");
        d.bg.bank = QStringLiteral("BNI Semarang");
        d.bg.tglCair = QDate(2024, 4, 15);
        d.bg.nilaiBg = nilai;
        d.bg.jumlahBayar = jumlah;
        if (!moneyEquals(nilai, jumlah)) {
            d.bg.restPerkiraan = kAdmin;
            d.bg.restDeskripsi = QStringLiteral("Biaya Administrasi Bank");
        }
    }

    QVariantList item(const QString& nomor) {
        return rowOf(db(), QStringLiteral("SELECT debet, kredit, sisa, Status FROM piutang WHERE nomor = ?"), {nomor});
    }
    double saldo(const QString& perkiraan) {
        return db().scalar(QStringLiteral("SELECT saldo1 FROM coa WHERE perkiraan = ?"), {perkiraan}).toDouble();
    }

    // Every receivable's rest is what it owed less what was paid, "l" exactly
    // when that rest is 0; the receivable account's running balance is the
    // sum of the rests of its customers' items (no other journal touches it
    // in these tests; every sale left its whole total unpaid or paid it).
    void expectReceivablesAgree() {
        db().eachRow(QStringLiteral("SELECT nomor, debet, kredit, sisa, Status FROM piutang"), {},
                     [](const QSqlQuery& q) {
                         const double rest = q.value(1).toDouble() - q.value(2).toDouble();
                         EXPECT_NEAR(q.value(3).toDouble(), rest, 0.005) << q.value(0).toString().toStdString();
                         EXPECT_EQ(q.value(4).toString() == QLatin1String("l"), q.value(3).toDouble() == 0.0)
                             << q.value(0).toString().toStdString();
                     });
        const double rests =
            db().scalar(QStringLiteral("SELECT COALESCE(sum(p.sisa), 0) FROM piutang p JOIN pelanggan c ON "
                                       "c.kode = p.kode_pelanggan WHERE c.perkiraan = ?"),
                        {kPiutang})
                .toDouble();
        EXPECT_NEAR(saldo(kPiutang), rests, 0.005);
    }
};

// What a refused receipt or settlement must leave as it was: the receipt,
// journal, voucher and BG rows, every receivable, every running balance,
// the user's counters and the save lock.
inline QString booksState(Database& db) {
    QStringList parts;
    for (const char* table : {"bpiutang", "dbpiutang", "hjurnal", "djurnal", "hkasbank", "hbank", "dkasbank", "bg"})
        parts << QString::number(rowCount(db, QString::fromLatin1(table)));
    db.eachRow(QStringLiteral("SELECT nomor, kredit, sisa, Status FROM piutang ORDER BY nomor"), {},
               [&parts](const QSqlQuery& q) {
                   parts << QStringLiteral("%1:%2/%3/%4")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString());
               });
    db.eachRow(QStringLiteral("SELECT perkiraan, saldo1 FROM coa ORDER BY perkiraan"), {},
               [&parts](const QSqlQuery& q) { parts << q.value(0).toString() + '=' + q.value(1).toString(); });
    for (Counter c : {Counter::RY, Counter::GL, Counter::KM, Counter::BM, Counter::GM})
        parts << QString::number(readCounter(db, c, QStringLiteral("A1")));
    parts << db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")).toString();
    return parts.join(QLatin1Char(' '));
}

// Every journal line insert fails: a failure halfway through a save.
inline void failOnReceiptLines(Database& db) {
    if (db.engine() == Engine::Postgres) {
        db.exec(
            QStringLiteral("CREATE FUNCTION bx_fail_receipt() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'jurnal rusak'; END $$ LANGUAGE plpgsql"));
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_receipt BEFORE INSERT ON djurnal FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_receipt()"));
    } else {
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_receipt BEFORE INSERT ON djurnal "
                           "BEGIN SELECT RAISE(ABORT, 'jurnal rusak'); END"));
    }
}

}  // namespace bx::test
