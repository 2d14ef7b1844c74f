#pragma once
// What a supplier payment needs: the purchase chart and the return items
// (tests/purchases), a second supplier S02 on the same payable account,
// open payables made by saving purchases with nothing paid, a return's
// credit (a negative payable) made by a return that cuts no payable, and a
// payment of S01 on 15 March 2024.
#include "masterdata/parties.h"
#include "platform/format.h"
#include "purchases/purchase_return_fixture.h"
#include "receivables/payment.h"

namespace bx::test {

class PaymentTest : public PurchaseReturnTest {
protected:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama, alamat, kota, perkiraan, deskripsi) VALUES "
                                 "('S02', 'UD Sejahtera', 'Jl. Raya 9', 'Solo', ?, 'Hutang Dagang')"),
                  {kHutang});
        db().exec(QStringLiteral("UPDATE pemasok SET status2 = 'a'"));  // both active: the picker lists them
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang')"));
    }

    static QString supplierName(const QString& kode) {
        return kode == QLatin1String("S01") ? QStringLiteral("PT Sumber Makmur") : QStringLiteral("UD Sejahtera");
    }

    // An open payable of `supplier` from a purchase on day `day` of March
    // 2024 of 1 KG of B01 at `amount`, nothing paid; its number.
    QString owe(double amount, const QString& remark = QStringLiteral("Belanja stok"), int day = 14,
                const QString& supplier = QStringLiteral("S01")) {
        PurchaseDocument d = purchaseOf(
            {purchaseLine(QStringLiteral("B01"), QStringLiteral("Gula Pasir"), 1, QStringLiteral("KG"), amount)});
        d.tanggal = QDate(2024, 3, day);
        d.keterangan = remark;
        d.referensi = QStringLiteral("INV-%1").arg(++m_invoices);
        d.kodePemasok = supplier;
        d.namaPemasok = supplierName(supplier);
        const QString bought = savePurchase(db(), d).nomor;
        return db().scalar(QStringLiteral("SELECT nomor FROM hutang WHERE no_ref = ?"), {bought}).toString();
    }

    // A return of `amount` of R01 to S01 refunded with nothing and cutting no
    // payable: its credit, a negative payable; its number.
    QString credit(double amount) {
        const QString returned =
            savePurchaseReturn(db(), returnOf({returnLine(QStringLiteral("R01"), QStringLiteral("Rokok Filter"), 1,
                                                          QStringLiteral("PCS"), amount)},
                                              0))
                .nomor;
        return db().scalar(QStringLiteral("SELECT nomor FROM hutang WHERE no_ref = ?"), {returned}).toString();
    }

    // The grid row of payable `nomor` as loaded now, `bayar` typed against it.
    PaymentLine lineFor(const QString& nomor, double bayar) {
        const QVariantList p =
            rowOf(db(), QStringLiteral("SELECT no_ref, keterangan, sisa FROM hutang WHERE nomor = ?"), {nomor});
        return {p[0].toString(), p[1].toString(), p[2].toDouble(), bayar, nomor};
    }

    static PaymentDocument payment(std::vector<PaymentLine> lines, SettlementMeans means = SettlementMeans::Cash) {
        PaymentDocument d;
        d.nomor = QStringLiteral("PY0324A10001");
        d.tanggal = QDate(2024, 3, 15);
        d.kode = QStringLiteral("S01");
        d.nama = QStringLiteral("PT Sumber Makmur");
        d.keterangan = QStringLiteral("Bayar ke PT Sumber Makmur");
        d.means = means;
        d.lines = std::move(lines);
        return d;
    }
    static void payByBank(PaymentDocument& d) {
        d.means = SettlementMeans::Bank;
        d.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), kBca, QStringLiteral("Bank BCA")};
    }
    // A new own BG of `nilai` on BCA confirmed for `jumlah`; a rest goes to
    // the bank charges.
    static void payByNewBg(PaymentDocument& d, double nilai, double jumlah) {
        d.means = SettlementMeans::Bg;
        d.bg.confirmed = true;
        d.bg.noBg = QStringLiteral("BCA-0091");
        d.bg.bank = QStringLiteral("BCA");
        d.bg.namaBank = QStringLiteral("Bank Central Asia");
        d.bg.perkiraan = kBca;
        d.bg.deskripsi = QStringLiteral("Bank BCA");
        d.bg.tglCair = QDate(2024, 4, 15);
        d.bg.nilaiBg = nilai;
        d.bg.jumlahBayar = jumlah;
        if (!moneyEquals(nilai, jumlah)) {
            d.bg.restPerkiraan = kAdmin;
            d.bg.restDeskripsi = QStringLiteral("Biaya Administrasi Bank");
        }
    }
    // A received BG of `nilai` still uncleared ("mb") in the register; its number.
    QString receivedBg(double nilai) {
        const QString nomor = QStringLiteral("GM0324A1%1").arg(++m_bgs, 4, 10, QLatin1Char('0'));
        db().exec(QStringLiteral("INSERT INTO bg (nomor, tgl_terima, no_ref, bank, no_bg, tgl_cair, jumlah, Status, "
                                 "kode_pelanggan, pelanggan) VALUES (?, '2024-03-10', 'RY0324A10001', "
                                 "'BNI Semarang', ?, '2024-04-10', ?, 'mb', 'C001', 'Toko Makmur')"),
                  {nomor, QStringLiteral("CK-%1").arg(m_bgs), nilai});
        return nomor;
    }
    // That BG passed on for a payment of `jumlah`.
    void passOn(PaymentDocument& d, const QString& listed, double jumlah) {
        const QVariantList bg =
            rowOf(db(), QStringLiteral("SELECT no_bg, bank, jumlah FROM bg WHERE nomor = ?"), {listed});
        d.means = SettlementMeans::Bg;
        d.bg.confirmed = true;
        d.bg.fromList = true;
        d.bg.listedNomor = listed;
        d.bg.noBg = bg[0].toString();
        d.bg.bank = bg[1].toString();
        d.bg.tglCair = QDate(2024, 4, 10);
        d.bg.nilaiBg = bg[2].toDouble();
        d.bg.jumlahBayar = jumlah;
        if (!moneyEquals(d.bg.nilaiBg, jumlah)) {
            d.bg.restPerkiraan = kKas;
            d.bg.restDeskripsi = QStringLiteral("Kas");
        }
    }

    // A journal's lines in order: account, debit, credit.
    struct PostedLine {
        QString perkiraan;
        double debet = 0;
        double kredit = 0;
    };
    std::vector<PostedLine> journalLines(const QString& nomor) {
        std::vector<PostedLine> lines;
        db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"),
                     {nomor}, [&lines](const QSqlQuery& q) {
                         lines.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
                     });
        return lines;
    }

    QVariantList payable(const QString& nomor) {
        return rowOf(db(), QStringLiteral("SELECT kredit, debet, sisa, Status FROM hutang WHERE nomor = ?"), {nomor});
    }

private:
    int m_invoices = 0;
    int m_bgs = 0;
};

}  // namespace bx::test
