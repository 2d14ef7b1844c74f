// What counts as money, read once for every road that asks ("Bayar PPN", the
// PPh Final payment, a hand journal read as a VAT payment, "Setor PPN"'s
// stop, the ledger check, "Daftar Bank"), against what a bookkeeper calls
// money on a new shop's chart (DAGANG-UMUM, as bx-makedb makes it):
//
// KAS DAN BANK: 01.1101 Kas (linking role "kas"), 01.1102 Kas Kecil (in no
// list), 01.1103 Kas Toko (the till's cash), 01.1104 Bank BCA (the till's
// card bank), 01.1105 Bank Mandiri (listed in "Daftar Bank" here) and
// 01.1106 Bank BRI (added here, in no list): all money.
// Not money: 01.1401 Uang Muka Pembelian (linking role "umb") and 02.1301
// Hutang Gaji, both listed in "Daftar Bank" by an earlier version; the
// customer's Piutang Dagang, the supplier's Hutang Dagang, the items' stock
// and sales accounts, PPN Masukan (role "pb"), an income account, a prepaid
// rent beside the advances, the sub-group's heading and an account the chart
// lacks.
#include "core/database.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "ledger/vat_hand_payment.h"
#include "opening/opening_shop.h"
#include "platform/errors.h"
#include "support/refusals.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bx;
using namespace bx::test;

namespace {

class MoneyAccounts : public DbTest {
protected:
    MoneyAccounts() : DbTest(TestDb::ForNewCompany{}) {}
    void SetUp() override {
        makeShop(db(), QDate(2026, 3, 1));
        if (HasFatalFailure()) return;
        db().exec(QStringLiteral(
            "INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES "
            "('01.1106', 'Bank BRI', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA')"));
        // Bank Mandiri listed as the shop's bank; an advance and a payable
        // listed as banks by an earlier version, which took any account.
        db().exec(
            QStringLiteral("INSERT INTO bank (kode, nama, perkiraan, deskripsi) VALUES "
                           "('MDR', 'Bank Mandiri', '01.1105', 'Bank Mandiri'), "
                           "('UM', 'Uang Muka', '01.1401', 'Uang Muka Pembelian'), "
                           "('GJ', 'Gaji', '02.1301', 'Hutang Gaji')"));
    }
};

struct MoneyCase {
    const char* account;
    const char* why;  // nullptr: money; else why not, as the refusal says it after the account
};

const MoneyCase kMoneyCases[] = {
    {"01.1101", nullptr},  // the cash role
    {"01.1105", nullptr},  // an own bank of "Daftar Bank"
    {"01.1103", nullptr},  // the till's cash
    {"01.1104", nullptr},  // the till's card bank, in no list
    {"01.1102", nullptr},  // petty cash of the chart, in no list
    {"01.1106", nullptr},  // a bank of the chart, in no list
    {" 01.1102 ", nullptr},
    {"01.1401", "perkiraan penghubung Piutang Uang Muka (umb), dibukukan oleh dokumen program"},
    {"02.1301", "perkiraan kelompok HUTANG, bukan kelompok AKTIVA"},
    {"01.1201", "perkiraan piutang pelanggan, dibukukan oleh dokumen program"},
    {"02.1101", "perkiraan hutang pemasok, dibukukan oleh dokumen program"},
    {"01.1301", "perkiraan persediaan barang, dibukukan oleh dokumen program"},
    {"01.1402", "perkiraan penghubung Transaksi Pembelian (pb), dibukukan oleh dokumen program"},
    {"01.1202", "perkiraan penghubung Penerimaan Pembayaran menggunakan BG (bg), dibukukan oleh dokumen program"},
    {"01.1203", "perkiraan penghubung kasir (krd), dibukukan oleh dokumen program"},
    {"04.1101", "perkiraan pendapatan barang, dibukukan oleh dokumen program"},
    {"04.1203", "perkiraan kelompok PENDAPATAN, bukan kelompok AKTIVA"},
    {"01.1403", "sub kelompok UANG MUKA DAN PAJAK DIBAYAR DIMUKA bukan sub kelompok kas dan bank daftar perkiraan"},
    {"01.1100", "bukan perkiraan detail"},
};

TEST_F(MoneyAccounts, WhatABookkeeperCallsMoney) {
    for (const MoneyCase& c : kMoneyCases) {
        const QString account = QString::fromLatin1(c.account);
        SCOPED_TRACE(c.account);
        const QString name =
            db().scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {account.trimmed()})
                .toString();
        const QString refusal = c.why ? QStringLiteral("Perkiraan %1 %2 bukan perkiraan kas atau bank: %3")
                                            .arg(account.trimmed(), name, QString::fromLatin1(c.why))
                                      : QString();
        EXPECT_EQ(moneyAccountRefusal(db(), account), refusal);
        EXPECT_EQ(isMoneyAccount(db(), account), c.why == nullptr);
        // "Bayar PPN" and the PPh Final payment: the same answer, saying why.
        const QString paid = refusalOf([&] { requireCashOrBankAccount(db(), account, QStringLiteral("Kas/Bank")); });
        if (!c.why)
            EXPECT_EQ(paid, QStringLiteral("(not refused)"));
        else if (QString::fromLatin1(c.why) == QLatin1String("bukan perkiraan detail"))
            EXPECT_EQ(paid, QStringLiteral("Perkiraan Kas/Bank (%1) bukan perkiraan detail !").arg(account));
        else
            EXPECT_EQ(paid, QStringLiteral("Perkiraan Kas/Bank (%1 %2) bukan perkiraan kas atau bank: %3 !")
                                .arg(account.trimmed(), name, QString::fromLatin1(c.why)));
    }
    EXPECT_EQ(moneyAccountRefusal(db(), QStringLiteral("01.9999")),
              QStringLiteral("Perkiraan 01.9999 bukan perkiraan kas atau bank: tidak ada di daftar perkiraan"));

    // The whole set: the six accounts of KAS DAN BANK, and no other.
    QList<QString> all = moneyAccounts(db()).values();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QList<QString>{"01.1101", "01.1102", "01.1103", "01.1104", "01.1105", "01.1106"}));
    // The Kas-Bank screen still books to the cash and the listed banks,
    // whatever they are.
    QList<QString> books = cashAndBankAccounts(db()).values();
    std::sort(books.begin(), books.end());
    EXPECT_EQ(books, (QList<QString>{"01.1101", "01.1105", "01.1401", "02.1301"}));
}

// The VAT readers take the same money: D PPN Keluaran / K Kas Kecil 2,750
// pays the VAT (275,000 sen); the same from Uang Muka Pembelian, listed as a
// bank or not, pays nothing.
TEST_F(MoneyAccounts, TheVatReadersTakeTheSameMoney) {
    const VatLedgerAccounts accounts = vatLedgerAccounts(db());
    EXPECT_EQ(accounts.cash, moneyAccounts(db()));
    const auto read = [&](const char* credited) {
        return readVatJournal(
            db(), accounts,
            {{QStringLiteral("02.1201"), QString(), 2750, 0}, {QString::fromLatin1(credited), QString(), 0, 2750}});
    };
    const VatJournalReading petty = read("01.1102");
    EXPECT_EQ(petty.effect, VatJournalEffect::Payment);
    EXPECT_EQ(petty.paidSen, 275000);
    for (const char* notMoney : {"01.1401", "02.1301"}) {
        EXPECT_NE(read(notMoney).effect, VatJournalEffect::Payment) << notMoney;
        EXPECT_EQ(read(notMoney).paidSen, 0) << notMoney;
    }
}

// A chart whose cash sub-group is a coarse one ("AKTIVA LANCAR", no word of
// cash or bank in its heading) lends its accounts nothing: only what the
// shop named is money there.
TEST_F(MoneyAccounts, ACoarseSubGroupLendsNothing) {
    db().exec(QStringLiteral("UPDATE coa SET grup3 = 'AKTIVA LANCAR' WHERE grup3 = 'KAS DAN BANK'"));
    QList<QString> all = moneyAccounts(db()).values();
    std::sort(all.begin(), all.end());
    // Kas (role), Kas Toko and Bank BCA (the till's), Bank Mandiri (listed).
    EXPECT_EQ(all, (QList<QString>{"01.1101", "01.1103", "01.1104", "01.1105"}));
    EXPECT_EQ(moneyAccountRefusal(db(), QStringLiteral("01.1102")),
              QStringLiteral("Perkiraan 01.1102 Kas Kecil bukan perkiraan kas atau bank: sub kelompok AKTIVA LANCAR "
                             "bukan sub kelompok kas dan bank daftar perkiraan"));
}

// A walk-in customer kept on the cash account leaves the cash money (a
// linking role names it so); a customer on Kas Kecil, money by the chart
// only, makes it a receivable, no money; a customer on an own bank of
// "Daftar Bank" too.
TEST_F(MoneyAccounts, ACustomersAccountIsMoneyOnlyWhereALinkingRoleNamesItSo) {
    db().exec(
        QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, batas_kredit, status2) VALUES "
                       "('UMUM', 'Pelanggan Tunai', '01.1101', 0, 'a'), "
                       "('P9', 'Warung Kecil', '01.1102', 0, 'a'), "
                       "('P10', 'Toko Transfer', '01.1105', 0, 'a')"));
    EXPECT_TRUE(isMoneyAccount(db(), QStringLiteral("01.1101")));
    for (const auto& [number, name] : {std::pair{"01.1102", "Kas Kecil"}, {"01.1105", "Bank Mandiri"}})
        EXPECT_EQ(moneyAccountRefusal(db(), QString::fromLatin1(number)),
                  QStringLiteral("Perkiraan %1 %2 bukan perkiraan kas atau bank: perkiraan piutang pelanggan, "
                                 "dibukukan oleh dokumen program")
                      .arg(QString::fromLatin1(number), QString::fromLatin1(name)));
    QList<QString> all = moneyAccounts(db()).values();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QList<QString>{"01.1101", "01.1103", "01.1104", "01.1106"}));
}

}  // namespace
