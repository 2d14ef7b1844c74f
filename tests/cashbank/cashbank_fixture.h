#pragma once
// The small chart of the ledger tests plus what vouchers need: the cash
// account linked as "kas", two bank accounts with their banks BCA and MDR, a
// revenue, a payable and an expense account, and two jobs. The logged-in user
// is "A1" on 15 March 2024.
#include "cashbank/voucher.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "ledger/ledger_fixture.h"

namespace bx::test {

inline const QString kBca = QStringLiteral("01.1104");
inline const QString kMandiri = QStringLiteral("01.1105");

inline void addCashBankSetup(Database& db) {
    addAccount(db, kBca, QStringLiteral("Bank BCA"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
    addAccount(db, kMandiri, QStringLiteral("Bank Mandiri"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('kas', ?, 'Kas')"), {kKas});
    db.exec(QStringLiteral("INSERT INTO bank (kode, nama, perkiraan, deskripsi, no_rek) VALUES "
                           "('BCA', 'Bank Central Asia', ?, 'Bank BCA', '123-456'), "
                           "('MDR', 'Bank Mandiri', ?, 'Bank Mandiri', '987-654')"),
            {kBca, kMandiri});
    db.exec(
        QStringLiteral("INSERT INTO job (kode, nama, grup, realbiaya) VALUES "
                       "('J01', 'Renovasi Toko', 'PROYEK', 0), ('J02', 'Pameran', 'PROMOSI', 50)"));
}

class CashBankTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        addCashBankSetup(db());
    }
    int counter(Counter c) { return readCounter(db(), c, QStringLiteral("A1")); }

    static Voucher cashIn() {
        Voucher v;
        v.kind = VoucherKind::CashIn;
        v.nomor = QStringLiteral("KM0324A10001");
        v.tanggal = QDate(2024, 3, 14);
        v.noRef = QStringLiteral("-");
        v.keterangan = QStringLiteral("Penjualan tunai dan titipan");
        v.lines = {{kPenjualan, QStringLiteral("Penjualan"), QStringLiteral("300.00")},
                   {kHutang, QStringLiteral("Hutang Dagang"), QStringLiteral("200.00")}};
        return v;
    }
    static Voucher bankOut() {
        Voucher v;
        v.kind = VoucherKind::BankOut;
        v.nomor = QStringLiteral("BK0324A10001");
        v.tanggal = QDate(2024, 3, 14);
        v.noRef = QStringLiteral("INV-77");
        v.keterangan = QStringLiteral("Bayar listrik proyek");
        v.kodeBank = QStringLiteral("BCA");
        v.lines = {{kListrik, QStringLiteral("Biaya Listrik"), QStringLiteral("1,250.00")}};
        return v;
    }
};

}  // namespace bx::test
