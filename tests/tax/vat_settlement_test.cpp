// "Setor PPN" and "Bayar PPN" on two small months written straight into the
// tables, figured by hand (PPN Keluaran 02.1201, PPN Masukan 01.1402, Hutang
// PPN 02.1203, Kas 01.1101):
//
// March 2026: ST0326A0001 exported, VAT 1,100; PT0326A0001 with the
// supplier's invoice number, VAT 3,300. Output 1,100, credited 3,300: all of
// the output set off, no payable, a surplus of 2,200 carried to April.
//
// April 2026: ST0426A0001 exported, VAT 5,500; PT0426A0001 with its number,
// VAT 1,100. Output 5,500 - 1,100 credited - 2,200 carried in = 2,200
// payable; set off 5,500 - 2,200 = 3,300.
//
// After April is settled and paid, a late sale ST0426A0002 (VAT 1,000) is
// exported: output 6,500, payable 3,200, set off 3,300: the difference is
// PPN Keluaran 1,000 and payable 1,000.
#include "core/save_lock.h"
#include "core/settings.h"
#include "platform/format.h"
#include "support/lock_checks.h"
#include "support/refusals.h"
#include "tax/input_vat.h"
#include "tax/ppn_reconciliation.h"
#include "tax/vat_settlement_fixture.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace bx;
using namespace bx::test;

namespace {

// A month with a surplus, then one with a payable: each settled once, the
// payable paid with its billing code and NTPN, a change after shown and
// booked as a difference, then paid; every journal balanced; the month the
// settlements are dated in explains both accounts by them.
TEST_F(VatSettlementTest, ASurplusMonthThenAPayableMonthSettledPaidChangedAndSettledAgain) {
    const clock::FixedClock may(QDate(2026, 5, 5));

    // March: all of the output set off, 2,200 carried; April carries it in.
    const VatSettlement march = vatSettlementOf(db(), 2026, 3);
    EXPECT_TRUE(march.month.isFinal());
    EXPECT_EQ(march.month.output, 1100);
    EXPECT_EQ(march.month.credited, 3300);
    EXPECT_EQ(march.setOff, 1100);
    EXPECT_EQ(march.payable, 0);
    EXPECT_EQ(march.month.carriedOut, 2200);
    EXPECT_EQ(vatSettlementOf(db(), 2026, 4).month.carriedIn, march.month.carriedOut);
    const PostedJournal m = settleVatMonth(db(), 2026, 3);
    EXPECT_EQ(kindOf(m.nomor), QStringLiteral("ppn"));
    EXPECT_EQ(linesOf(m.nomor),
              (QStringList{QStringLiteral("02.1201 1,100.00 0.00"), QStringLiteral("01.1402 0.00 1,100.00")}));
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 3); }),
              QStringLiteral("PPN masa 03/2026 sudah disetor dengan jurnal %1 !").arg(m.nomor));
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 3, kVatPaymentRefs); }),
              QStringLiteral("Tidak ada PPN yang harus dibayar masa 03/2026."));

    // April: paid before settled is refused; settled to Hutang PPN.
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 4, kVatPaymentRefs); }),
              QStringLiteral("PPN masa 04/2026 belum disetor: \"Setor PPN\" dulu !"));
    const VatSettlement april = vatSettlementOf(db(), 2026, 4);
    EXPECT_EQ(april.month.carriedIn, 2200);
    EXPECT_EQ(april.setOff, 3300);
    EXPECT_EQ(april.payable, 2200);
    const PostedJournal a = settleVatMonth(db(), 2026, 4, kUtangPpn);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT keterangan FROM hjurnal WHERE nomor = ?"), {a.nomor}).toString(),
              QStringLiteral("Setor PPN masa 04/2026"));
    EXPECT_EQ(linesOf(a.nomor),
              (QStringList{QStringLiteral("02.1201 5,500.00 0.00"), QStringLiteral("01.1402 0.00 3,300.00"),
                           QStringLiteral("02.1203 0.00 2,200.00")}));
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnutang")), kUtangPpn);

    // Paid from Kas with the references as typed, spaces dropped, capitals.
    const PostedJournal p = payVatMonth(db(), 2026, 4, kVatPaymentRefs);
    EXPECT_EQ(kindOf(p.nomor), QStringLiteral("ppnbyr"));
    EXPECT_EQ(linesOf(p.nomor),
              (QStringList{QStringLiteral("02.1203 2,200.00 0.00"), QStringLiteral("01.1101 0.00 2,200.00")}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor_jurnal, jumlah, kode_billing, ntpn FROM ppn_bayar "
                                              "WHERE tahun = 2026 AND bulan = 4 AND ke = 1")),
              (std::vector<QString>{QStringLiteral("%1|2200.000000|123456789012345|ABCD1234EFGH5678").arg(p.nomor)}));
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 4, kVatPaymentRefs); }),
              QStringLiteral("PPN masa 04/2026 sudah dibayar dengan jurnal %1 !").arg(p.nomor));

    // A late sale of April, exported: the difference is shown, payment waits
    // for it, "Setor PPN" books it, and what it adds is paid.
    sale("ST0426A0002", "2026-04-25", 10000, 1000, true);
    const VatSettlement changed = vatSettlementOf(db(), 2026, 4);
    EXPECT_TRUE(changed.changedSinceSettled());
    EXPECT_EQ(changed.outputDifference(), 1000);
    EXPECT_EQ(changed.payableDifference(), 1000);
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 4, kVatPaymentRefs); }),
              QStringLiteral("Angka PPN masa 04/2026 berubah sejak disetor: \"Setor PPN\" dulu untuk selisihnya !"));
    const PostedJournal d = settleVatMonth(db(), 2026, 4);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT keterangan FROM hjurnal WHERE nomor = ?"), {d.nomor}).toString(),
              QStringLiteral("Selisih setor PPN masa 04/2026"));
    EXPECT_EQ(linesOf(d.nomor),
              (QStringList{QStringLiteral("02.1201 1,000.00 0.00"), QStringLiteral("02.1203 0.00 1,000.00")}));
    const VatSettlement after = vatSettlementOf(db(), 2026, 4);
    EXPECT_FALSE(after.changedSinceSettled());
    EXPECT_EQ(after.bookedPayable, 3200);
    EXPECT_EQ(after.toPay(), 1000);
    const PostedJournal p2 = payVatMonth(db(), 2026, 4, kVatPaymentRefs);
    EXPECT_EQ(linesOf(p2.nomor),
              (QStringList{QStringLiteral("02.1203 1,000.00 0.00"), QStringLiteral("01.1101 0.00 1,000.00")}));
    EXPECT_EQ(vatSettlementOf(db(), 2026, 4).toPay(), 0);

    // Hutang PPN is clear: 2,200 + 1,000 credited, 3,200 paid. PPN Keluaran
    // debited 1,100 + 5,500 + 1,000; PPN Masukan credited 1,100 + 3,300.
    EXPECT_EQ(totalsOf(db(), kUtangPpn).kredit1, 3200);
    EXPECT_EQ(totalsOf(db(), kUtangPpn).debet1, 3200);
    EXPECT_EQ(totalsOf(db(), kKeluaran).debet1, 7600);
    EXPECT_EQ(totalsOf(db(), kMasukan).kredit1, 4400);
    EXPECT_EQ(totalsOf(db(), kKas).kredit1, 3200);
    expectRunningTotalsMatchLines(db(), kLaba);

    // May's ledger: every line on both accounts is a settlement, none a hand
    // journal, and both accounts are explained.
    const VatMonth mayMonth = vatSettlementOf(db(), 2026, 5).month;
    for (const VatMonthLine& l : mayMonth.lines) {
        EXPECT_NE(l.kind, VatMonthKind::OutputJournal) << l.nomor.toStdString();
        EXPECT_NE(l.kind, VatMonthKind::InputJournal) << l.nomor.toStdString();
    }
    EXPECT_EQ(mayMonth.outputJournals, 0);
    EXPECT_EQ(mayMonth.inputJournals, 0);
    EXPECT_EQ(mayMonth.outputSettlements, 7600);
    EXPECT_EQ(mayMonth.inputSettlements, 4400);
    EXPECT_TRUE(mayMonth.ledgerAgrees());
    // "PPN Masukan" and "Rekonsiliasi PPN Keluaran" read them so too.
    const InputVat input = inputVat(db(), 2026, 5);
    EXPECT_EQ(input.handJournals, 0);
    EXPECT_EQ(input.settlements, 4400);
    const PpnReconciliation output = reconcileOutputVat(db(), 2026, 5);
    EXPECT_EQ(output.handJournals, 0);
    EXPECT_EQ(output.settlements, 7600);
    EXPECT_TRUE(saveLockFree(db()));
}

// Every figure of a settled month is held, the surplus included. March
// (settled: 1,100 set off, 2,200 carried) gets a late invoice: PT0426A0009,
// booked 20 April, VAT 500, credited in March. March's output, set-off and
// payable stay; its credited input VAT becomes 3,800 and its surplus 2,700:
// "BERUBAH sejak disetor", and "Setor PPN" records the new surplus without a
// journal (the ledger holds it on PPN Masukan already). Until then April
// carries in the 2,200 March's settlement stored; from then 2,700, so
// settled April changes: payable 5,500 - 1,100 - 2,700 = 1,700, set off
// 3,800; its difference (PPN Masukan credited 500, Hutang PPN debited 500) is
// booked by "Setor PPN", and "Bayar PPN" waits for it.
TEST_F(VatSettlementTest, ASettledSurplusThatChangesIsRecordedAndItsNextMonthChangesWithIt) {
    const clock::FixedClock may(QDate(2026, 5, 5));
    settleVatMonth(db(), 2026, 3);
    const PostedJournal april = settleVatMonth(db(), 2026, 4, kUtangPpn);
    purchase("PT0426A0009", "2026-04-20", "04002600000000777", 5000, 500);
    db().exec(QStringLiteral("UPDATE hpembelian SET masa_kredit = '2026-03-01' WHERE nomor = 'PT0426A0009'"));

    const VatSettlement march = vatSettlementOf(db(), 2026, 3);
    EXPECT_EQ(march.month.credited, 3800);
    EXPECT_EQ(march.month.carriedOut, 2700);
    EXPECT_EQ(march.outputDifference(), 0);
    EXPECT_EQ(march.setOffDifference(), 0);
    EXPECT_EQ(march.payableDifference(), 0);
    EXPECT_EQ(march.carriedOutDifference(), 500);
    EXPECT_TRUE(march.changedSinceSettled());
    // April still carries what March's settlement stored.
    EXPECT_EQ(vatSettlementOf(db(), 2026, 4).month.carriedIn, 2200);
    EXPECT_FALSE(vatSettlementOf(db(), 2026, 4).changedSinceSettled());

    const PostedJournal recorded = settleVatMonth(db(), 2026, 3);
    EXPECT_TRUE(recorded.nomor.isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'ppn'")).toInt(), 2);
    const VatSettlement marchAfter = vatSettlementOf(db(), 2026, 3);
    EXPECT_FALSE(marchAfter.changedSinceSettled());
    EXPECT_EQ(marchAfter.journals.size(), 1);
    EXPECT_EQ(marchAfter.bookedCarriedOut, 2700);
    EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_setor")), 3);

    const VatSettlement changed = vatSettlementOf(db(), 2026, 4);
    EXPECT_EQ(changed.month.carriedIn, 2700);
    EXPECT_EQ(changed.payable, 1700);
    EXPECT_EQ(changed.setOff, 3800);
    EXPECT_TRUE(changed.changedSinceSettled());
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 4, kVatPaymentRefs); }),
              QStringLiteral("Angka PPN masa 04/2026 berubah sejak disetor: \"Setor PPN\" dulu untuk selisihnya !"));
    const PostedJournal d = settleVatMonth(db(), 2026, 4);
    EXPECT_EQ(linesOf(d.nomor),
              (QStringList{QStringLiteral("01.1402 0.00 500.00"), QStringLiteral("02.1203 500.00 0.00")}));
    const VatSettlement after = vatSettlementOf(db(), 2026, 4);
    EXPECT_FALSE(after.changedSinceSettled());
    EXPECT_EQ(after.allJournals(), (QStringList{april.nomor, d.nomor}));
    EXPECT_EQ(after.toPay(), 1700);
    expectRunningTotalsMatchLines(db(), kLaba);
    EXPECT_TRUE(saveLockFree(db()));
}

// A month with a sale with VAT not exported is not final: its payable and
// surplus are not given as final, and "Setor PPN" refuses saying how many
// and their VAT; a month not ended is refused too. Nothing is written.
TEST_F(VatSettlementTest, AMonthNotExportedWholeOrNotEndedIsNotFinalAndNotSettled) {
    const clock::FixedClock may(QDate(2026, 5, 5));
    sale("ST0426A0003", "2026-04-28", 20000, 2200, false);
    sale("ST0426A0004", "2026-04-29", 1000, 110, false);
    const VatSettlement april = vatSettlementOf(db(), 2026, 4);
    EXPECT_FALSE(april.month.isFinal());
    EXPECT_EQ(april.month.notExportedCount, 2);
    EXPECT_EQ(april.month.notExported, 2310);
    const QString notFinal = QStringLiteral(
        "Masa 04/2026 belum final: 2 penjualan ber-PPN (PPN 2,310.00) belum diekspor ke Coretax. Ekspor dulu lewat "
        "\"Export Faktur Pajak Keluaran\" !");
    EXPECT_EQ(april.settleRefusal(), notFinal);
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 4); }), notFinal);
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 5); }),
              QStringLiteral("Masa 05/2026 belum berakhir: PPN-nya baru dapat disetor mulai 01/06/2026 !"));
    EXPECT_FALSE(vatSettlementOf(db(), 2026, 5).month.isFinal());
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_setor")), 0);
    EXPECT_TRUE(saveLockFree(db()));
}

// Two workstations pressing "Setor PPN" on one month at once book it once.
TEST_F(VatSettlementTest, TwoWorkstationsSettlingOneMonthBookOnce) {
    const clock::FixedClock may(QDate(2026, 5, 5));
    // The program's own wait for the lock: the second workstation waits for
    // the first's settlement instead of meeting its lock under a loaded run.
    const LockWait wait;
    std::atomic<int> booked{0}, refused{0};
    std::mutex guard;
    QString refusal;
    auto workstation = [&] {
        auto second = m_db.openSecond();
        try {
            settleVatMonth(*second, 2026, 3);
            ++booked;
        } catch (const AppError& e) {
            ++refused;
            const std::lock_guard<std::mutex> hold(guard);
            refusal = e.text();
        }
    };
    std::thread a(workstation), b(workstation);
    a.join();
    b.join();
    EXPECT_EQ(booked, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'ppn'")).toInt(), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_setor")), 1);
    EXPECT_EQ(refusal, QStringLiteral("PPN masa 03/2026 sudah disetor dengan jurnal %1 !")
                           .arg(db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_setor")).toString()));
    EXPECT_EQ(totalsOf(db(), kMasukan).kredit1, 1100);
    EXPECT_TRUE(saveLockFree(db()));
}

}  // namespace
