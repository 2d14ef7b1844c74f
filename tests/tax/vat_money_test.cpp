// What money the VAT roads take, read one way (ledger/linking.h,
// isMoneyAccount), on the two small months of vat_settlement_fixture.h with
// a chart whose KAS DAN BANK holds Kas 01.1101 (linking role "kas") and Bank
// BCA 01.1104, which no list names; beside them Uang Muka Pembelian 01.1301
// (linking role "umb") and Hutang Gaji 02.1301.
//
// April 2026 owes 2,200 (output 5,500 - credited 1,100 - carried in 2,200),
// settled onto Hutang PPN 02.1203.
#include "core/doc_number.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "ledger/journal.h"
#include "ledger/vat_hand_payment.h"
#include "support/refusals.h"
#include "tax/vat_month.h"
#include "tax/vat_settlement_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

class VatMoneyTest : public VatSettlementTest {
protected:
    void SetUp() override {
        VatSettlementTest::SetUp();
        Database& d = db();
        d.exec(QStringLiteral("UPDATE coa SET grup3 = 'KAS DAN BANK' WHERE perkiraan = ?"), {kKas});
        addAccount(d, QStringLiteral("01.1104"), QStringLiteral("Bank BCA"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"), QStringLiteral("AKTIVA LANCAR"), QStringLiteral("KAS DAN BANK"));
        addAccount(d, QStringLiteral("01.1301"), QStringLiteral("Uang Muka Pembelian"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"), QStringLiteral("AKTIVA LANCAR"), QStringLiteral("UANG MUKA"));
        addAccount(d, QStringLiteral("02.1301"), QStringLiteral("Hutang Gaji"), QStringLiteral("HUTANG"),
                   QStringLiteral("D"));
        d.exec(
            QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('umb', '01.1301', "
                           "'Uang Muka Pembelian')"));
    }
    // A hand journal as an earlier version saved it, without a word.
    QString journalAsBefore(const QDate& day, const std::vector<JournalLine>& lines) {
        return postJournalAsBefore(db(), day, lines);
    }
};

// "Bayar PPN" pays April from Bank BCA of the chart, in no list: D Hutang
// PPN / K Bank BCA 2,200. An advance and a payable are refused, saying why,
// nothing booked.
TEST_F(VatMoneyTest, BayarPpnPaysFromAnyCashOrBankOfTheChart) {
    const clock::FixedClock may(QDate(2026, 5, 20));
    settleVatMonth(db(), 2026, 4, kUtangPpn);
    const std::pair<const char*, const char*> refused[] = {
        {"01.1301",
         "Perkiraan Kas/Bank (01.1301 Uang Muka Pembelian) bukan perkiraan kas atau bank: perkiraan penghubung "
         "Piutang Uang Muka (umb), dibukukan oleh dokumen program !"},
        {"02.1301",
         "Perkiraan Kas/Bank (02.1301 Hutang Gaji) bukan perkiraan kas atau bank: perkiraan kelompok HUTANG, "
         "bukan kelompok AKTIVA !"},
    };
    for (const auto& [number, text] : refused) {
        SCOPED_TRACE(number);
        const QString account = QString::fromLatin1(number);
        EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 4, kVatPaymentRefs, account); }), QString::fromUtf8(text));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar")).toInt(), 0);
    EXPECT_EQ(vatPaymentAccount(db(), QStringLiteral("01.1104")).deskripsi, QStringLiteral("Bank BCA"));
    const PostedJournal p = payVatMonth(db(), 2026, 4, kVatPaymentRefs, QStringLiteral("01.1104"));
    EXPECT_EQ(linesOf(p.nomor),
              (QStringList{QStringLiteral("02.1203 2,200.00 0.00"), QStringLiteral("01.1104 0.00 2,200.00")}));
    EXPECT_EQ(vatSettlementOf(db(), 2026, 4).toPay(), 0);
}

// The ledger check: after April was settled (2,200 payable), a journal of
// 18/05 D Hutang PPN / K Uang Muka Pembelian 2,200, saved by an earlier
// version, moved no money: April is not "paid" in the ledger by it, and the
// check does not name it. A journal of 19/05 paying it from Bank BCA with a
// bank fee of 10 (D Hutang PPN 2,200, D Biaya Listrik 10 / K Bank BCA 2,210)
// moved money the month does not count: named.
TEST_F(VatMoneyTest, TheLedgerCheckCountsNoAdvanceAsMoney) {
    {
        const clock::FixedClock may(QDate(2026, 5, 17));
        settleVatMonth(db(), 2026, 4, kUtangPpn);
    }
    const clock::FixedClock today(QDate(2026, 5, 20));
    const QString advance = journalAsBefore(
        QDate(2026, 5, 18), {{kUtangPpn, QStringLiteral("Hutang PPN"), 2200, 0},
                             {QStringLiteral("01.1301"), QStringLiteral("Uang Muka Pembelian"), 0, 2200}});
    EXPECT_EQ(vatUncountedPayments(db(), QDate(2026, 4, 1)), QStringList());
    const QString bank =
        journalAsBefore(QDate(2026, 5, 19), {{kUtangPpn, QStringLiteral("Hutang PPN"), 2200, 0},
                                             {kListrik, QStringLiteral("Biaya Listrik"), 10, 0},
                                             {QStringLiteral("01.1104"), QStringLiteral("Bank BCA"), 0, 2210}});
    EXPECT_EQ(vatUncountedPayments(db(), QDate(2026, 4, 1)), QStringList{bank});
    EXPECT_NE(advance, bank);
}

// "Setor PPN"'s stop never advises listing an account in "Daftar Bank": May
// (ST0526A0001 exported, VAT 3,300) is stopped by a journal of 05/06 that
// takes PPN Keluaran 3,300 off against Hutang Gaji, named with why it pays
// nothing and the road that works.
TEST_F(VatMoneyTest, TheStopOfSetorPpnSaysWhyAnAccountIsNoMoney) {
    {
        const clock::FixedClock may(QDate(2026, 5, 20));
        settleVatMonth(db(), 2026, 4, kUtangPpn);
    }
    const clock::FixedClock june(QDate(2026, 6, 8));
    sale("ST0526A0001", "2026-05-04", 30000, 3300, true);
    const QString moved =
        journalAsBefore(QDate(2026, 6, 5), {{kKeluaran, QStringLiteral("PPN Keluaran"), 3300, 0},
                                            {QStringLiteral("02.1301"), QStringLiteral("Hutang Gaji"), 0, 3300}});
    const QString refused = refusalOf([&] { settleVatMonth(db(), 2026, 5, kUtangPpn); });
    EXPECT_EQ(refused,
              QStringLiteral("PPN Keluaran sudah didebet dengan jurnal %1 setelah masa 05/2026 berakhir: \"Setor PPN\" "
                             "tidak mengkompensasikannya lagi. Perkiraan 02.1301 Hutang Gaji bukan perkiraan kas atau "
                             "bank: perkiraan kelompok HUTANG, bukan kelompok AKTIVA, jadi jurnal itu bukan pembayaran "
                             "PPN. Hapus atau betulkan jurnal itu (\"Daftar Jurnal\": \"Hapus Jurnal\" atau \"Edit "
                             "Jurnal\"), lalu ulangi !")
                  .arg(moved));
    EXPECT_FALSE(refused.contains(QStringLiteral("Daftar Bank")));
}

}  // namespace
