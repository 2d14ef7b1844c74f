// The VAT past as the shop declares it, over the ways a shop may have kept
// its VAT before the program settled it, each against an accountant's hand
// sums. The two small months of vat_settlement_fixture.h and a third:
//
// March 2026: output 1,100, credited 3,300: a surplus of 2,200.
// April 2026: output 5,500, credited 1,100, carried in 2,200: payable 2,200,
//             set off 5,500 - 2,200 = 3,300.
// May 2026:   ST0526A0001 exported, VAT 3,300, nothing credited; carried in
//             0 (April left a payable): payable 3,300, nothing set off.
//
// Journals a shop posts by hand, by the day (PPN Keluaran 02.1201, PPN
// Masukan 01.1402, the shop's own Hutang PPN 02.1203, Kas 01.1101):
//   March set off on 10/04: D 02.1201 1,100 / K 01.1402 1,100.
//   April set off and paid straight on 10/05:
//       D 02.1201 5,500 / K 01.1402 3,300 / K 01.1101 2,200.
//   April through its own payable on 10/05, paid on 12/05:
//       D 02.1201 5,500 / K 01.1402 3,300 / K 02.1203 2,200;
//       D 02.1203 2,200 / K 01.1101 2,200.
#include "core/settings.h"
#include "ledger/journal_entry.h"
#include "ledger/vat_periods.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "tax/vat_settlement_fixture.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

struct HandLine {
    const char* account;
    double debit, credit;
};
struct HandJournal {
    QDate day;
    std::vector<HandLine> lines;
};

const HandJournal kMarchSetOff{QDate(2026, 4, 10), {{"02.1201", 1100, 0}, {"01.1402", 0, 1100}}};
const HandJournal kAprilSetOffAndPaid{QDate(2026, 5, 10),
                                      {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"01.1101", 0, 2200}}};
const HandJournal kAprilToOwnPayable{QDate(2026, 5, 10),
                                     {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 2200}}};
const HandJournal kAprilOwnPayablePaid{QDate(2026, 5, 12), {{"02.1203", 2200, 0}, {"01.1101", 0, 2200}}};

class VatDeclaredPastTest : public VatSettlementTest {
protected:
    void SetUp() override {
        VatSettlementTest::SetUp();
        sale("ST0526A0001", "2026-05-04", 30000, 3300, true);
    }
    QString post(const HandJournal& h) {
        ManualJournal j;
        j.tanggal = h.day;
        j.noRef = QStringLiteral("PPN");
        j.keterangan = QStringLiteral("PPN dibukukan manual");
        for (const HandLine& l : h.lines)
            j.lines.push_back({QString::fromLatin1(l.account), QString(),
                               l.debit > 0 ? formatStandard(l.debit) : QString(),
                               l.credit > 0 ? formatStandard(l.credit) : QString()});
        QString nomor;
        agreeingTo([&] { nomor = saveManualJournal(db(), j).nomor; });
        return nomor;
    }
};

// A month filed outside the program by each way a shop kept it: before the
// declaration "Setor PPN" asks for it (proposing the month after the last
// hand set-off), a first month that the hand journals set off is refused
// naming them, and from the declared month on the program sets off and pays
// what the accountant's sums give, never the hand months again.
TEST_F(VatDeclaredPastTest, AMonthKeptByHandIsFiledOutsideTheProgramOnceDeclared) {
    struct Case {
        const char* name;
        std::vector<HandJournal> journals;
        QStringList payables;   // declared as the shop's own VAT payables
        int aprilHandJournals;  // the journals April reads set off by, once declared
        const char* aprilPaid;  // what April's hand journals paid from cash
    };
    const Case cases[] = {
        {"through PPN Keluaran", {kMarchSetOff, kAprilSetOffAndPaid}, {}, 1, "2,200.00"},
        {"through its own payable",
         {kMarchSetOff, kAprilToOwnPayable, kAprilOwnPayablePaid},
         {QStringLiteral("02.1203")},
         1,  // the set-off; the payment of 12/05 is a payment
         "2,200.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const clock::FixedClock june(QDate(2026, 6, 5));
        db().exec(QStringLiteral("DELETE FROM djurnal"));
        db().exec(QStringLiteral("DELETE FROM hjurnal"));
        db().exec(QStringLiteral("DELETE FROM ppn_setor"));
        db().exec(QStringLiteral("DELETE FROM ppn_bayar"));
        setVatStartingSurplus(db(), 0, QDate(), QStringList());
        QStringList posted;
        for (const HandJournal& h : c.journals) posted << post(h);

        // Not declared: asked for, May proposed.
        EXPECT_EQ(proposedFirstVatMonth(db()), QDate(2026, 5, 1));
        const QString asked = refusalOf([&] { settleVatMonth(db(), 2026, 5); });
        EXPECT_TRUE(
            asked.startsWith(QStringLiteral("PPN sebelum program menyetor belum dinyatakan: jurnal %1").arg(posted[0])))
            << asked.toStdString();
        EXPECT_TRUE(asked.endsWith(QStringLiteral("(usul: masa 05/2026) !"))) << asked.toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 0);

        // April as the first month: refused, its hand set-off named (the
        // own payable once declared as one).
        EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 2200, QDate(2026, 4, 1), c.payables); }),
                  QStringLiteral("Masa 04/2026 sudah disetor manual dengan jurnal %1: masa pertama yang disetor "
                                 "program paling cepat 05/2026 !")
                      .arg(posted[1]));
        agreeingTo([&] { setVatStartingSurplus(db(), 0, QDate(2026, 5, 1), c.payables); });
        EXPECT_EQ(settingValue(db(), QStringLiteral("ppnutanglain")), c.payables.join(QStringLiteral(", ")));

        // March and April are the shop's: shown, never booked.
        for (int m : {3, 4}) {
            const VatSettlement s = vatSettlementOf(db(), 2026, m);
            EXPECT_TRUE(s.month.filed.outside) << m;
            EXPECT_FALSE(s.changedSinceSettled()) << m;
            EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, m); }),
                      QStringLiteral("PPN masa 0%1/2026 dilaporkan di luar program: program menyetor PPN mulai masa "
                                     "05/2026 (\"Lebih Bayar Awal...\") !")
                          .arg(m));
            EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, m, kVatPaymentRefs); }),
                      refusalOf([&] { settleVatMonth(db(), 2026, m); }));
        }
        const VatSettlement april = vatSettlementOf(db(), 2026, 4);
        EXPECT_EQ(april.handJournals.size(), c.aprilHandJournals);
        EXPECT_EQ(formatStandard(april.paid), QString::fromLatin1(c.aprilPaid));

        // May: output 3,300, carried in 0 as declared: 3,300 payable, set
        // off nothing; "Setor PPN" books it to PPN Keluaran itself and
        // "Bayar PPN" pays 3,300.
        const VatSettlement may = vatSettlementOf(db(), 2026, 5);
        EXPECT_EQ(may.month.carriedIn, 0.0);
        EXPECT_EQ(formatStandard(may.payable), QStringLiteral("3,300.00"));
        const PostedJournal settled = settleVatMonth(db(), 2026, 5);
        EXPECT_EQ(linesOf(settled.nomor),
                  (QStringList{QStringLiteral("02.1201 3,300.00 0.00"), QStringLiteral("02.1201 0.00 3,300.00")}));
        const PostedJournal paid = payVatMonth(db(), 2026, 5, kVatPaymentRefs);
        EXPECT_EQ(linesOf(paid.nomor),
                  (QStringList{QStringLiteral("02.1201 3,300.00 0.00"), QStringLiteral("01.1101 0.00 3,300.00")}));
        // Nothing of the hand months was stored as filed by the program: the
        // hand journals were kept at their saves as the shop's closing and
        // payment of April, none by "Setor PPN" or "Bayar PPN".
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE bulan < 5")).toInt(), 0);
        EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT b.nomor_jurnal, b.bulan FROM ppn_bayar b WHERE b.bulan < 5")),
                  std::vector<QString>{QStringLiteral("%1|4.000000").arg(posted.last())});
    }
}

// From the first month the program settles (April, declared with March's
// surplus of 2,200 as the shop filed it), every payment of the month
// journalled by hand from cash counts toward what it owes, before "Setor
// PPN" or after it (dated before it), and none turns into the month's filed
// return; a journal that took April's output VAT off PPN Keluaran after
// April ended otherwise (a correction, a set-off that also debits PPN
// Masukan) is refused at its save, as "Setor PPN" would stop on it, and so
// is one dated in April itself (a correction goes through its document).
// April: payable 2,200, set off 3,300.
TEST_F(VatDeclaredPastTest, FromTheFirstMonthAPaymentStaysAPaymentAndNothingIsSetOffTwice) {
    struct Case {
        const char* name;
        HandJournal journal;
        bool afterSetor;       // journalled after "Setor PPN" of April, dated before it
        const char* stops;     // refused at its save so ("": saved)
        const char* paidHand;  // paid by the hand journal
        const char* bayar;     // what "Bayar PPN" then pays
    };
    const Case cases[] = {
        {"a part payment before Setor PPN",
         {QDate(2026, 5, 12), {{"02.1201", 1000, 0}, {"01.1101", 0, 1000}}},
         false,
         "",
         "1,000.00",
         "1,200.00"},
        {"a part payment after Setor PPN",
         {QDate(2026, 5, 12), {{"02.1201", 1000, 0}, {"01.1101", 0, 1000}}},
         true,
         "",
         "1,000.00",
         "1,200.00"},
        {"a correction in April itself",
         {QDate(2026, 4, 20), {{"02.1201", 500, 0}, {"04.1101", 0, 500}}},
         false,
         "Jurnal ini mengubah PPN pada perkiraan 02.1201 PPN Keluaran dalam masa 04/2026, masa yang disetor program",
         "0.00",
         ""},
        {"a correction after April ended",
         {QDate(2026, 5, 12), {{"02.1201", 500, 0}, {"04.1101", 0, 500}}},
         false,
         "Jurnal ini mengubah PPN pada perkiraan 02.1201 PPN Keluaran dalam masa 05/2026, masa yang disetor program",
         "0.00",
         ""},
        {"a set-off that also debits PPN Masukan",
         {QDate(2026, 5, 12), {{"02.1201", 5500, 0}, {"01.1402", 100, 0}, {"01.1402", 0, 3400}, {"01.1101", 0, 2200}}},
         false,
         "Jurnal ini mengkompensasikan PPN Keluaran atau utang PPN dengan PPN Masukan atau utang PPN dan tidak "
         "dinyatakan sebagai jurnal penutup masa sebelum 04/2026: tidak disimpan.",
         "0.00",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const clock::FixedClock today(QDate(2026, 5, 17));
        db().exec(QStringLiteral("DELETE FROM djurnal"));
        db().exec(QStringLiteral("DELETE FROM hjurnal"));
        db().exec(QStringLiteral("DELETE FROM ppn_setor"));
        db().exec(QStringLiteral("DELETE FROM ppn_bayar"));
        // March set off by hand before the past was declared.
        setVatStartingSurplus(db(), 0, QDate(), QStringList());
        post(kMarchSetOff);
        agreeingTo([&] { setVatStartingSurplus(db(), 2200, QDate(2026, 4, 1)); });
        EXPECT_EQ(vatSettlementOf(db(), 2026, 4).month.carriedIn, 2200);

        PostedJournal setor;
        if (c.afterSetor) setor = settleVatMonth(db(), 2026, 4);
        if (!QString::fromLatin1(c.stops).isEmpty()) {
            // Refused at its save, as "Setor PPN" would refuse after it:
            // nothing is saved that a later settlement refuses.
            const QString refused = refusalOf([&] { post(c.journal); });
            EXPECT_TRUE(refused.startsWith(QString::fromLatin1(c.stops))) << refused.toStdString();
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'um'")).toInt(), 1);
            EXPECT_EQ(linesOf(settleVatMonth(db(), 2026, 4).nomor),
                      (QStringList{QStringLiteral("02.1201 5,500.00 0.00"), QStringLiteral("01.1402 0.00 3,300.00"),
                                   QStringLiteral("02.1201 0.00 2,200.00")}));
            continue;
        }
        const QString hand = post(c.journal);
        if (!c.afterSetor) setor = settleVatMonth(db(), 2026, 4);
        EXPECT_EQ(linesOf(setor.nomor),
                  (QStringList{QStringLiteral("02.1201 5,500.00 0.00"), QStringLiteral("01.1402 0.00 3,300.00"),
                               QStringLiteral("02.1201 0.00 2,200.00")}));
        const VatSettlement april = vatSettlementOf(db(), 2026, 4);
        EXPECT_TRUE(april.recorded);
        EXPECT_NE(april.standing(), VatStanding::FiledOutside);
        EXPECT_TRUE(april.handJournals.isEmpty());
        EXPECT_FALSE(april.changedSinceSettled());
        EXPECT_EQ(formatStandard(april.paid), QString::fromLatin1(c.paidHand));
        EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 4); }),
                  QStringLiteral("PPN masa 04/2026 sudah disetor dengan jurnal %1 !").arg(setor.nomor));
        const PostedJournal paid = payVatMonth(db(), 2026, 4, kVatPaymentRefs);
        EXPECT_EQ(linesOf(paid.nomor), (QStringList{QStringLiteral("02.1201 %1 0.00").arg(c.bayar),
                                                    QStringLiteral("01.1101 0.00 %1").arg(c.bayar)}));
        const VatSettlement after = vatSettlementOf(db(), 2026, 4);
        EXPECT_EQ(formatStandard(after.paid), QStringLiteral("2,200.00"));
        EXPECT_EQ(after.toPay(), 0.0);
        // One set-off journal for April, whatever was paid by hand.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'ppn'")).toInt(), 1);
    }
}

// The payable accounts declared are checked: a detail account of the chart,
// a liability (group HUTANG), neither VAT account nor cash.
TEST_F(VatDeclaredPastTest, TheDeclaredPayablesAreLiabilitiesNeitherVatNorCash) {
    const clock::FixedClock june(QDate(2026, 6, 5));
    const struct {
        const char* account;
        const char* refusal;
    } cases[] = {
        {"02.1201",
         "Perkiraan 02.1201 PPN Keluaran bukan perkiraan utang PPN: PPN Keluaran, PPN Masukan dan "
         "perkiraan kas/bank tidak dapat dipakai !"},
        {"01.1101",
         "Perkiraan 01.1101 Kas bukan perkiraan utang PPN: PPN Keluaran, PPN Masukan dan perkiraan "
         "kas/bank tidak dapat dipakai !"},
        {"04.1101",
         "Perkiraan 04.1101 Penjualan bukan perkiraan hutang: utang PPN dicatat pada perkiraan kelompok "
         "HUTANG !"},
        {"09.9999", "Perkiraan Utang PPN Manual (09.9999) tidak ditemukan !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(refusalOf([&] {
                      setVatStartingSurplus(db(), 0, QDate(2026, 3, 1), QStringList{QString::fromLatin1(c.account)});
                  }),
                  QString::fromLatin1(c.refusal));
    }
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnlbmasa")), QString());
    agreeingTo([&] { setVatStartingSurplus(db(), 0, QDate(2026, 3, 1), QStringList{" 02.1203 ", "02.1203"}); });
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnutanglain")), QStringLiteral("02.1203"));
}

}  // namespace
