// The Kas-Bank screen's books are what the shop marked so: the cash account
// of the link role "kas" and its own banks' accounts ("Daftar Bank", petty
// cash marked there too). In a chart whose cash stands in a coarse sub-group
// ("AKTIVA LANCAR", beside the stock and the receivables) money is those
// alone: "Bayar PPN" and the PPh Final payment refuse the rest, saying why,
// and a hand journal reads as a VAT payment only where it credits one.
#include "core/database.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "ledger/vat_hand_payment.h"
#include "platform/errors.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bx;
using namespace bx::test;

namespace {

// One coarse sub-group, "AKTIVA LANCAR", holding the cash, petty cash, a
// bank, the stock and the receivables; PPN Keluaran elsewhere.
void addCoarseChart(Database& db) {
    db.exec(
        QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat, grup2, grup3, kode2) VALUES "
                       "('01.1000', 'AKTIVA LANCAR', 'AKTIVA', 'SG', 'AKTIVA', '', '1'), "
                       "('01.1001', 'Kas', 'AKTIVA', 'D', 'AKTIVA', 'AKTIVA LANCAR', '1'), "
                       "('01.1002', 'Kas Kecil', 'AKTIVA', 'D', 'AKTIVA', 'AKTIVA LANCAR', '1'), "
                       "('01.1003', 'Bank BCA', 'AKTIVA', 'D', 'AKTIVA', 'AKTIVA LANCAR', '1'), "
                       "('01.1004', 'Persediaan Barang', 'AKTIVA', 'D', 'AKTIVA', 'AKTIVA LANCAR', '1'), "
                       "('01.1005', 'Piutang Dagang', 'AKTIVA', 'D', 'AKTIVA', 'AKTIVA LANCAR', '1'), "
                       "('02.1201', 'PPN Keluaran', 'PASIVA', 'D', 'PASIVA', 'PAJAK', '2')"));
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pj', '02.1201', 'PPN')"));
}

struct CashChart {
    const char* what;
    const char* kas;                  // the link role "kas" (nullptr: none)
    std::vector<const char*> banks;   // "Daftar Bank": code and account, in pairs
    std::vector<QString> cashOrBank;  // what reads as cash or bank
};

const CashChart kCashCharts[] = {
    {"the cash account alone: the stock, receivables and petty cash of its sub-group are not",
     "01.1001",
     {},
     {"01.1001"}},
    {"the cash account and a bank of the shop", "01.1001", {"BCA", "01.1003"}, {"01.1001", "01.1003"}},
    {"petty cash marked in Daftar Bank",
     "01.1001",
     {"BCA", "01.1003", "KK", "01.1002"},
     {"01.1001", "01.1002", "01.1003"}},
    {"a bank alone, no cash role", nullptr, {"BCA", "01.1003"}, {"01.1003"}},
    {"the role on the sub-group's heading, a bank on an account the chart lacks: nothing",
     "01.1000",
     {"BCA", "01.9999"},
     {}},
};

TEST(CashAndBank, WhatTheShopMarkedAndNothingElse) {
    for (const CashChart& c : kCashCharts) {
        SCOPED_TRACE(c.what);
        TestDb t;
        Database& db = t.db();
        addCoarseChart(db);
        if (c.kas)
            db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('kas', ?, 'Kas')"),
                    {QString::fromLatin1(c.kas)});
        for (size_t i = 0; i + 1 < c.banks.size(); i += 2)
            db.exec(QStringLiteral("INSERT INTO bank (kode, nama, perkiraan) VALUES (?, ?, ?)"),
                    {QString::fromLatin1(c.banks[i]), QString::fromLatin1(c.banks[i]),
                     QString::fromLatin1(c.banks[i + 1])});
        QList<QString> got = cashAndBankAccounts(db).values();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(std::vector<QString>(got.begin(), got.end()), c.cashOrBank);

        // "Bayar PPN" and the PPh Final payment refuse the stock and the
        // receivables by name, whatever the chart.
        for (const auto& [account, name] : {std::pair{"01.1004", "Persediaan Barang"}, {"01.1005", "Piutang Dagang"}}) {
            try {
                requireCashOrBankAccount(db, QString::fromLatin1(account), QStringLiteral("Kas/Bank"));
                ADD_FAILURE() << account << " taken as cash or bank";
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.text(), QStringLiteral("Perkiraan Kas/Bank (%1 %2) bukan perkiraan kas atau bank: sub "
                                                   "kelompok AKTIVA LANCAR bukan sub kelompok kas dan bank daftar "
                                                   "perkiraan !")
                                        .arg(QString::fromLatin1(account), QString::fromLatin1(name)));
            }
        }

        // A hand journal debiting PPN Keluaran 1,000: crediting the bank it
        // pays the VAT (100,000 sen) where the bank is the shop's; crediting
        // the stock it is a correction, never a payment.
        const VatLedgerAccounts accounts = vatLedgerAccounts(db);
        const bool bankMarked = std::find(c.cashOrBank.begin(), c.cashOrBank.end(), "01.1003") != c.cashOrBank.end();
        const auto read = [&](const char* credited) {
            return readVatJournal(
                db, accounts,
                {{QStringLiteral("02.1201"), QString(), 1000, 0}, {QString::fromLatin1(credited), QString(), 0, 1000}});
        };
        const VatJournalReading toBank = read("01.1003");
        EXPECT_EQ(toBank.effect == VatJournalEffect::Payment, bankMarked);
        EXPECT_EQ(toBank.paidSen, bankMarked ? 100000 : 0);
        EXPECT_NE(read("01.1004").effect, VatJournalEffect::Payment);
    }
}

}  // namespace
