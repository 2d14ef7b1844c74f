// A VAT month once filed: settled by "Setor PPN", or filed outside the
// program before the first month it settles (the sample's clerk declared
// November 2026: every month up to October was settled by hand journals),
// and every write that would move a settled month asking first.
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "ledger/account_entry.h"
#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "ledger/vat_periods.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "purchases/supplier_tax_invoice.h"
#include "reportdefs/report_families.h"
#include "reports/report_definition.h"
#include "reports/report_registry.h"
#include "sales/sale_save.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "support/test_db.h"
#include "tax/input_vat.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_reconciliation.h"
#include "tax/vat_hand_past.h"
#include "tax/vat_month.h"
#include "tax/vat_settlement.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class SampleFiledVatMonth : public DbTest {
protected:
    void SetUp() override { runSampleSignedInAsAdmin(db()); }
    void TearDown() override { resetLoginState(); }
    void exportMonth(int year, int month) {
        const QDate from(year, month, 1);
        std::vector<PpnListEntry> list;
        for (const PpnListRow& row : listPpnSales(db(), from, from.addMonths(1).addDays(-1)))
            list.push_back({row.nomor, true, std::nullopt});
        ASSERT_FALSE(list.empty());
        const CoretaxExport out = buildCoretaxExport(db(), list);
        ASSERT_TRUE(out.mismatches.empty());
        QTemporaryDir dir;
        writeCoretaxExport(db(), out, dir.filePath(QStringLiteral("faktur_pajak.xml")));
    }
    // A late sale of 28/11/2026: 100 PCS of GLA-001 at 201,600, VAT
    // 2,217,600 (20,160,000 x 11 %), November exported with it. November:
    // output 9,152,429 + 2,217,600 = 11,370,029, credited 10,723,835,
    // carried in 0: payable 646,194, set off 10,723,835.
    void novemberMadePayable() {
        SaleDocument d;
        d.tanggal = QDate(2026, 11, 28);
        d.kodePelanggan = QStringLiteral("P001");
        d.namaPelanggan = QStringLiteral("Toko Sumber Rejeki");
        d.keterangan = QStringLiteral("Penjualan");
        d.noRef = QStringLiteral("-");
        SaleLine l;
        l.kode = QStringLiteral("GLA-001");
        l.nama = QStringLiteral("Gula Pasir Gulaku 1 kg");
        l.jumlah = 100;
        l.satuan = QStringLiteral("PCS");
        l.harga = l.hargaasli = 201600;
        l.total = 20160000;
        d.lines = {l};
        d.total = 20160000;
        d.ppn = 2217600;
        d.totals = d.tjumlah = 22377600;
        d.payment = SalePayment::Cash;
        whenAgreed([&] { return saveSale(db(), d); });
        exportMonth(2026, 11);
        ASSERT_EQ(formatStandard(vatSettlementOf(db(), 2026, 11).payable), QStringLiteral("646,194.00"));
    }
    QString journal(const QDate& day, const std::vector<std::tuple<QString, QString, QString>>& lines) {
        ManualJournal j;
        j.tanggal = day;
        j.noRef = QStringLiteral("PPN-1126");
        j.keterangan = QStringLiteral("PPN masa 11/2026");
        for (const auto& [account, debit, credit] : lines) j.lines.push_back({account, QString(), debit, credit});
        return whenAgreed([&] { return saveManualJournal(db(), j); }).nomor;
    }
    // A hand journal as a version before the question at the save wrote
    // it (a book's past: no VAT payment kept, nothing refused at its save).
    QString journalAsBefore(const QDate& day, const std::vector<std::tuple<QString, QString, QString>>& lines,
                            const QString& keterangan = QStringLiteral("PPN masa 11/2026")) {
        ManualJournal j;
        j.tanggal = day;
        j.noRef = QStringLiteral("PPN-1126");
        j.keterangan = keterangan;
        for (const auto& [account, debit, credit] : lines) j.lines.push_back({account, QString(), debit, credit});
        JournalHeader header;
        header.nomor = docNumber(db(), QStringLiteral("GL"));
        header.tanggal = day;
        header.noRef = j.noRef;
        header.keterangan = j.keterangan;
        header.kode = journal_kind::General;
        header.status = QStringLiteral("e");
        UnitOfWork work(db());
        const PostedJournal posted = post_journal(db(), header, checkManualJournal(db(), j));
        work.commit();
        return posted.nomor;
    }
    int settlementJournals() {
        return db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode IN ('ppn', 'ppnbyr')")).toInt();
    }
};

}  // namespace

// The shop set November off by hand through its own "Hutang PPN" (02.1203,
// added to the chart) on 10/12 and paid it: D 02.1201 11,370,029 / K 01.1402
// 10,723,835 / K 02.1203 646,194, then D 02.1203 / K 01.1104 646,194.
// Typed on an earlier version, then opened by this one. "Setor PPN" refuses
// naming the set-off (it took November's output off PPN Keluaran already),
// also once 02.1203 is declared a payable, advising December; "Bayar PPN"
// has nothing settled to pay. December declared and each journal corrected
// (asked what it did: the closing and the payment of the month before the
// program's first), November as the first month is refused naming the
// set-off, November is filed outside the program, its 646,194 paid by hand
// shown, and nothing is set off or paid a second time.
TEST_F(SampleFiledVatMonth, AMonthSetOffThroughTheShopsOwnPayableIsNeverSetOffAgain) {
    const clock::FixedClock today(QDate(2026, 12, 17));
    novemberMadePayable();
    AccountEntry a;
    a.group = findAccountGroup(QStringLiteral("HUTANG"));
    a.level = AccountLevel::Detail;
    a.number = QStringLiteral("1203");
    a.deskripsi = QStringLiteral("Hutang PPN");
    a.parent = QStringLiteral("HUTANG LANCAR");
    a.subParent = QStringLiteral("HUTANG PAJAK");
    ASSERT_EQ(saveNewAccount(db(), a), QStringLiteral("02.1203"));
    // Journalled before this version asked at the save.
    const std::vector<std::tuple<QString, QString, QString>> setOffLines{
        {"02.1201", "11,370,029.00", ""}, {"01.1402", "", "10,723,835.00"}, {"02.1203", "", "646,194.00"}};
    const std::vector<std::tuple<QString, QString, QString>> paidLines{{"02.1203", "646,194.00", ""},
                                                                       {"01.1104", "", "646,194.00"}};
    const QString setOff = journalAsBefore(QDate(2026, 12, 10), setOffLines);
    const QString paid = journalAsBefore(QDate(2026, 12, 10), paidLines);
    // The book opened by this version: November was the first month the
    // program settles, so neither journal closed or paid a month by hand.
    keepVatHandPast(db());

    for (const QString& payable : {QString(), QStringLiteral("02.1203")}) {
        SCOPED_TRACE(payable.toStdString());
        EXPECT_TRUE(refusalOf([&] { settleVatMonth(db(), 2026, 11, payable); })
                        .startsWith(QStringLiteral("PPN Keluaran sudah didebet dengan jurnal %1 setelah masa 11/2026 "
                                                   "berakhir: \"Setor PPN\" tidak mengkompensasikannya lagi.")
                                        .arg(setOff)));
    }
    EXPECT_EQ(refusalOf([&] {
                  payVatMonth(db(), 2026, 11, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
              }),
              QStringLiteral("PPN masa 11/2026 belum disetor: \"Setor PPN\" dulu !"));
    EXPECT_EQ(settlementJournals(), 0);

    // 02.1203 declared the shop's payable: the set-off stops "Setor PPN" of
    // November still, advising the program's first month be December.
    agreeingTo([&] { setVatStartingSurplus(db(), 0, QDate(2026, 11, 1), QStringList{"02.1203"}); });
    const QString stop = refusalOf([&] { settleVatMonth(db(), 2026, 11); });
    EXPECT_TRUE(stop.contains(setOff)) << stop.toStdString();
    EXPECT_TRUE(
        stop.contains(QStringLiteral("nyatakan di \"Lebih Bayar Awal...\" bahwa program menyetor mulai masa "
                                     "12/2026")))
        << stop.toStdString();
    agreeingTo([&] { setVatStartingSurplus(db(), 0, QDate(2026, 12, 1), QStringList{"02.1203"}); });
    // Each journal, corrected, is asked what it did: the closing and the
    // payment of the month before the program's first.
    for (const auto& [nomor, lines] : {std::pair{setOff, setOffLines}, std::pair{paid, paidLines}}) {
        ManualJournal j;
        j.nomor = nomor;
        j.tanggal = QDate(2026, 12, 10);
        j.noRef = QStringLiteral("PPN-1126");
        j.keterangan = QStringLiteral("PPN masa 11/2026");
        for (const auto& [account, debit, credit] : lines) j.lines.push_back({account, QString(), debit, credit});
        choosing(QStringLiteral("luar"), [&] { saveJournalReentry(db(), j); });
    }
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 0, QDate(2026, 11, 1), QStringList{"02.1203"}); }),
              QStringLiteral("Masa 11/2026 sudah disetor manual dengan jurnal %1: masa pertama yang disetor program "
                             "paling cepat 12/2026 !")
                  .arg(setOff));
    const VatSettlement november = vatSettlementOf(db(), 2026, 11);
    EXPECT_TRUE(november.month.filed.outside);
    EXPECT_EQ(november.handJournals, QStringList{setOff});
    EXPECT_EQ(formatStandard(november.paid), QStringLiteral("646,194.00"));
    EXPECT_EQ(november.paymentList.size(), 1u);
    EXPECT_EQ(november.payments, QStringList{paid});
    for (const QString& refused :
         {refusalOf([&] { settleVatMonth(db(), 2026, 11); }), refusalOf([&] {
              payVatMonth(db(), 2026, 11, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
          })})
        EXPECT_EQ(refused, QStringLiteral("PPN masa 11/2026 dilaporkan di luar program: program menyetor PPN mulai "
                                          "masa 12/2026 (\"Lebih Bayar Awal...\") !"));
    EXPECT_EQ(settlementJournals(), 0);
    // PPN Keluaran debited by hand once: 11,370,029.
    EXPECT_EQ(formatStandard(db().scalar(QStringLiteral("SELECT sum(debet) FROM djurnal WHERE perkiraan = '02.1201' "
                                                        "AND tanggal >= '2026-12-01'"))
                                 .toDouble()),
              QStringLiteral("11,370,029.00"));
}

// November settled by "Setor PPN" on 17/12 (D 02.1201 11,370,029 / K
// 01.1402 10,723,835 / K 02.1201 646,194); a part payment journalled by
// hand afterwards, dated 15/12 (D 02.1201 / K 01.1104 300,000), is a payment
// of November: November stays settled by the program and unchanged, paid
// 300,000, 346,194 left, which "Bayar PPN" pays; no second set-off.
TEST_F(SampleFiledVatMonth, AHandPaymentOfAMonthTheProgramSettledStaysAPayment) {
    const clock::FixedClock today(QDate(2026, 12, 17));
    novemberMadePayable();
    const PostedJournal setor = settleVatMonth(db(), 2026, 11);
    const QString hand = journal(QDate(2026, 12, 15), {{"02.1201", "300,000.00", ""}, {"01.1104", "", "300,000.00"}});
    const VatSettlement november = vatSettlementOf(db(), 2026, 11);
    EXPECT_TRUE(november.recorded);
    EXPECT_EQ(november.standing(), VatStanding::Settled);
    EXPECT_TRUE(november.handJournals.isEmpty());
    EXPECT_FALSE(november.changedSinceSettled());
    EXPECT_EQ(november.payments, QStringList{hand});
    EXPECT_EQ(formatStandard(november.paid), QStringLiteral("300,000.00"));
    EXPECT_EQ(formatStandard(november.toPay()), QStringLiteral("346,194.00"));
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 11); }),
              QStringLiteral("PPN masa 11/2026 sudah disetor dengan jurnal %1 !").arg(setor.nomor));
    const PostedJournal paid =
        payVatMonth(db(), 2026, 11, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
    EXPECT_EQ(
        formatStandard(
            db().scalar(QStringLiteral("SELECT sum(kredit) FROM djurnal WHERE nomor = ?"), {paid.nomor}).toDouble()),
        QStringLiteral("346,194.00"));
    const VatSettlement after = vatSettlementOf(db(), 2026, 11);
    EXPECT_FALSE(after.changedSinceSettled());
    EXPECT_EQ(after.toPay(), 0.0);
    EXPECT_EQ(formatStandard(after.paid), QStringLiteral("646,194.00"));
    EXPECT_EQ(settlementJournals(), 2);  // the set-off and "Bayar PPN"
    // December carries in nothing from November (payable, paid whole).
    EXPECT_EQ(vatMonth(db(), 2026, 12).carriedIn, 0.0);
}

// The sample settled each month up to October 2026 by hand on the tenth of
// the next: October by "Kompensasi PPN masa 10/2026" (GL1126KT4475, PPN
// Keluaran 8,558,881 set off against PPN Masukan) and "Setor PPN masa
// 10/2026" (GL1126KT4476, 2,750,483 paid from the bank). Before the first
// month the program settles, October is filed outside the program: shown
// with those journals (8,558,881 + 2,750,483 = 11,309,364, its output VAT
// once exported), never set off nor paid by "Setor PPN" or "Bayar PPN".
TEST_F(SampleFiledVatMonth, AMonthSettledByHandJournalsIsSettled) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    exportMonth(2026, 10);
    const VatSettlement october = vatSettlementOf(db(), 2026, 10);
    EXPECT_TRUE(october.month.isFinal());
    EXPECT_EQ(october.standing(), VatStanding::FiledOutside);
    EXPECT_EQ(october.handJournals, (QStringList{"GL1126KT4475", "GL1126KT4476"}));
    EXPECT_EQ(formatStandard(october.month.output), QStringLiteral("11,309,364.00"));
    EXPECT_EQ(formatStandard(october.bookedSetOff), QStringLiteral("8,558,881.00"));
    EXPECT_EQ(formatStandard(october.bookedPayable), QStringLiteral("2,750,483.00"));
    EXPECT_FALSE(october.changedSinceSettled());
    EXPECT_EQ(october.toPay(), 0.0);
    EXPECT_TRUE(october.month.filed.outside);
    const QString refused = QStringLiteral(
        "PPN masa 10/2026 dilaporkan di luar program: program menyetor PPN mulai masa 11/2026 "
        "(\"Lebih Bayar Awal...\") !");
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 10); }), refused);
    EXPECT_EQ(refusalOf([&] {
                  payVatMonth(db(), 2026, 10, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
              }),
              refused);
    // Nothing recorded or paid by the program: the payments are the hand
    // journals' kept at their saves, none with a billing code.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 0);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar b WHERE kode_billing <> '' OR EXISTS "
                                   "(SELECT 1 FROM hjurnal h WHERE h.nomor = b.nomor_jurnal AND h.kode = 'ppnbyr')"))
            .toInt(),
        0);

    // September, settled by GL1026KT4287 and not exported: not final. A
    // write that moves none of its figures asks nothing; one that moves them
    // (a sale with VAT of 1,100 dated in it, not exported) asks naming its
    // journal and what moved.
    const VatMonthSettlement september = vatMonthSettlement(db(), QDate(2026, 9, 30));
    EXPECT_EQ(september.standing(), VatStanding::FiledOutside);
    EXPECT_EQ(september.named(), QStringList{"GL1026KT4287"});
    auto writeInSeptember = [&](bool moves) {
        UnitOfWork work(db());
        SettledVatMonthsCheck vat(db(), {QDate(2026, 9, 3)}, QStringLiteral("Penjualan ST0926X"));
        if (moves)
            db().exec(
                QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                               "total, biaya_kirim, ppn, totals, tipe) SELECT 'ST0926X', '2026-09-03', "
                               "'Penjualan', kode, nama, 10000, 0, 1100, 11100, 'jl' FROM pelanggan "
                               "WHERE trim(npwp) <> '' ORDER BY kode LIMIT 1"));
        vat.requireAgreed();
    };
    EXPECT_TRUE(agreeingTo([&] { writeInSeptember(false); }).isEmpty());
    const QStringList asked = agreeingTo([&] { writeInSeptember(true); });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(
        asked[0].contains(QStringLiteral("- masa 09/2026 (dilaporkan di luar program, disetor manual dengan jurnal "
                                         "GL1026KT4287): PPN penjualan belum diekspor ")))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("; terbaca \"BELUM FINAL\" sampai "))) << asked[0].toStdString();
}

// The first month the program settles comes after every month the shop
// settled by hand: the sample's October was set off and paid by hand in
// November, so October is refused naming those journals and November (the
// month proposed) is taken, with the surplus the shop carried into it. A
// book that declared nothing computes from its first export carrying
// nothing in: October's payable then reads 3,849,411 (11,309,364 - 7,459,953
// credited), shown, never booked.
TEST_F(SampleFiledVatMonth, TheFirstMonthTheProgramSettlesComesAfterTheLastHandSettlement) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    exportMonth(2026, 10);
    setVatStartingSurplus(db(), 0, QDate());
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnlbmasa")), QString());
    EXPECT_EQ(formatStandard(vatSettlementOf(db(), 2026, 10).payable), QStringLiteral("3,849,411.00"));
    EXPECT_EQ(proposedFirstVatMonth(db()), QDate(2026, 11, 1));
    for (const QDate& early : {QDate(2026, 10, 1), QDate(2026, 3, 1)})
        EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 1098928, early); }),
                  QStringLiteral("Masa 10/2026 sudah disetor manual dengan jurnal GL1126KT4475, GL1126KT4476: masa "
                                 "pertama yang disetor program paling cepat 11/2026 !"));
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnlbmasa")), QString());
    EXPECT_TRUE(agreeingTo([&] { setVatStartingSurplus(db(), 500000, QDate(2026, 11, 15)); }).isEmpty());
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnlbmasa")), QStringLiteral("2026-11-01"));
    EXPECT_EQ(formatStandard(vatMonth(db(), 2026, 11).carriedIn), QStringLiteral("500,000.00"));
    // October, before it, is filed outside the program and carries nothing on.
    EXPECT_TRUE(vatMonthSettlement(db(), QDate(2026, 10, 1)).outside);
    EXPECT_EQ(vatMonth(db(), 2026, 10).carriedIn, 0.0);
    // Refusals: a negative surplus, a surplus without its month, too large,
    // a month to come.
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), -1, QDate(2026, 11, 1)); }),
              QStringLiteral("Lebih bayar awal tidak boleh negatif !"));
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 5, QDate()); }),
              QStringLiteral("Masa lebih bayar awal harus diisi (bulan/tahun) !"));
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 1e15, QDate(2026, 11, 1)); }),
              QStringLiteral("Lebih bayar awal 1,000,000,000,000,000.00 melebihi batas 999,999,999,999.99 !"));
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 5, QDate(2027, 1, 1)); }),
              QStringLiteral("Masa lebih bayar awal 01/2027 tidak benar !"));
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnlbawal")), QStringLiteral("500000.00"));
    // Once "Setor PPN" recorded November, no later month may be declared first.
    agreeingTo([&] { setVatStartingSurplus(db(), 0, QDate(2026, 11, 1)); });
    exportMonth(2026, 11);
    const PostedJournal november = settleVatMonth(db(), 2026, 11);
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 0, QDate(2026, 12, 1)); }),
              QStringLiteral("Masa 11/2026 sudah disetor program dengan jurnal %1: masa pertama yang disetor program "
                             "paling lambat 11/2026 !")
                  .arg(november.nomor));
}

// What a month carries in is what the month before carries out, as shown
// for a book that declared nothing: 2026 exported month by month, the
// months begin at January (the first export) carrying nothing in. A month
// carries on the surplus its input and carry leave over its output, and
// what it paid above its payable: carried out = max(0, -due) + max(0, paid
// - max(0, due)), due = output - credited - carried in; but a month settled
// by hand that left a payable filed no surplus, and the next carries in
// nothing from it. Shown only: "Setor PPN" of November asks for the
// declaration first, proposing November (the month after October's hand
// set-off), and books on what was declared, storing nothing of the hand
// months as filed.
TEST_F(SampleFiledVatMonth, EachMonthCarriesInWhatTheMonthBeforeCarriesOut) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    for (int m = 1; m <= 11; ++m) exportMonth(2026, m);
    setVatStartingSurplus(db(), 0, QDate());
    auto chainHolds = [&](const char* when, int from, double carried) {
        for (int m = from; m <= 12; ++m) {
            const VatMonth v = vatMonth(db(), 2026, m);
            EXPECT_EQ(formatStandard(v.carriedIn), formatStandard(carried)) << when << " month " << m;
            const double due = roundMoney(v.output - v.credited - carried);
            const double payable = std::max(0.0, due);
            EXPECT_EQ(formatStandard(v.carriedOut),
                      formatStandard(roundMoney(std::max(0.0, -due) + std::max(0.0, v.paid - payable))))
                << when << " month " << m;
            const VatSettlement s = vatSettlementOf(db(), 2026, m);
            carried = !s.recorded && !s.handJournals.isEmpty() && s.bookedPayable > 0 ? 0.0 : v.carriedOut;
        }
    };
    chainHolds("worked out", 1, 0.0);
    for (int m = 1; m <= 10; ++m) {
        const VatSettlement s = vatSettlementOf(db(), 2026, m);
        EXPECT_EQ(s.standing(), VatStanding::FiledOutside) << m;
        EXPECT_FALSE(s.handJournals.isEmpty()) << m;
    }
    EXPECT_EQ(formatStandard(vatSettlementOf(db(), 2026, 10).paid), QStringLiteral("2,750,483.00"));
    const QString asked = refusalOf([&] { settleVatMonth(db(), 2026, 11); });
    EXPECT_TRUE(asked.startsWith(QStringLiteral("PPN sebelum program menyetor belum dinyatakan: jurnal ")))
        << asked.toStdString();
    EXPECT_TRUE(asked.endsWith(QStringLiteral("(usul: masa 11/2026) !"))) << asked.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 0);
    const auto handRecords = [&] {
        return queryLines(db(), QStringLiteral("SELECT nomor_jurnal FROM ppn_bayar UNION ALL SELECT nomor_jurnal FROM "
                                               "ppn_tutup_manual ORDER BY 1"));
    };
    const std::vector<QString> kept = handRecords();

    agreeingTo([&] { setVatStartingSurplus(db(), 0, QDate(2026, 11, 1)); });
    agreeingTo([&] { settleVatMonth(db(), 2026, 11); });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE jurnal_manual <> ''")).toInt(), 0);
    EXPECT_EQ(handRecords(), kept);
    for (int m = 1; m <= 10; ++m) EXPECT_TRUE(vatMonthSettlement(db(), QDate(2026, m, 1)).outside) << m;
    chainHolds("November stored", 11, 0.0);
}

// November exported and settled by "Setor PPN": 9,152,429 set off, a surplus
// of 1,571,406 carried to December. The supplier's invoice of PT1126KT0299
// (S001, VAT 443,520, dated 02/11/2026) typed late on the stored purchase,
// no month typed: the program credits it in December, the first month of its
// window not settled, and November stays as filed. Typed for November
// instead, the write asks naming November and its journal; refused, nothing
// is written; agreed, November reads changed: credited and surplus up by
// 443,520 (surplus 2,014,926), output and payable as booked. "Setor PPN"
// records the surplus (no journal: the ledger holds it on PPN Masukan),
// "Bayar PPN" has nothing to pay, and December carries 2,014,926 in.
TEST_F(SampleFiledVatMonth, ALateInvoiceTakesTheFirstMonthNotSettledOrAsksForTheSettledOne) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    exportMonth(2026, 11);
    const PostedJournal settled = settleVatMonth(db(), 2026, 11);
    ASSERT_FALSE(settled.nomor.isEmpty());
    ASSERT_EQ(formatStandard(vatSettlementOf(db(), 2026, 11).month.carriedOut), QStringLiteral("1,571,406.00"));

    EXPECT_EQ(proposedCreditingMonth(db(), QDate(2026, 11, 2)), QDate(2026, 12, 1));
    EXPECT_EQ(proposedCreditingMonth(db(), QDate(2026, 10, 31)), QDate(2026, 12, 1));  // October settled by hand
    EXPECT_EQ(proposedCreditingMonth(db(), QDate(2026, 12, 1)), QDate(2026, 12, 1));
    EXPECT_TRUE(agreeingTo([&] {
                    setSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299"),
                                          {QStringLiteral("04002600000088801"), QStringLiteral("02/11/2026"), {}});
                }).isEmpty());
    EXPECT_EQ(storedSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299")).month, QStringLiteral("12/2026"));
    EXPECT_FALSE(vatSettlementOf(db(), 2026, 11).changedSinceSettled());

    // For November: asked, and refused unasked.
    const TypedTaxInvoice november{QStringLiteral("04002600000088801"), QStringLiteral("02/11/2026"),
                                   QStringLiteral("11/2026")};
    EXPECT_EQ(refusalOf([&] { setSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299"), november); }),
              QStringLiteral("Faktur Pajak pembelian PT1126KT0299 mengubah PPN masa 11/2026 yang sudah disetor "
                             "(jurnal %1): tidak disimpan.")
                  .arg(settled.nomor));
    EXPECT_EQ(storedSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299")).month, QStringLiteral("12/2026"));
    const QStringList asked =
        agreeingTo([&] { setSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299"), november); });
    ASSERT_EQ(asked.size(), 1);
    // What moves, by hand: credited 9,152,429 set off + 1,571,406 over =
    // 10,723,835, up by 443,520 to 11,167,355; the surplus to 2,014,926.
    EXPECT_TRUE(asked[0].contains(
        QStringLiteral("- masa 11/2026 (disetor dengan jurnal %1): PPN Masukan dikreditkan 10,723,835.00 menjadi "
                       "11,167,355.00, lebih bayar 1,571,406.00 menjadi 2,014,926.00; terbaca \"BERUBAH sejak "
                       "disetor\": selisih lebih bayar 443,520.00 belum dibukukan")
            .arg(settled.nomor)))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("pembetulan SPT Masa PPN")));
    const VatSettlement changed = vatSettlementOf(db(), 2026, 11);
    EXPECT_TRUE(changed.changedSinceSettled());
    EXPECT_EQ(formatStandard(changed.month.carriedOut), QStringLiteral("2,014,926.00"));
    EXPECT_EQ(changed.outputDifference(), 0.0);
    EXPECT_EQ(changed.payableDifference(), 0.0);
    EXPECT_EQ(formatStandard(changed.carriedOutDifference()), QStringLiteral("443,520.00"));
    // December still carries what November's settlement stored, until the
    // change is recorded.
    EXPECT_EQ(formatStandard(vatMonth(db(), 2026, 12).carriedIn), QStringLiteral("1,571,406.00"));
    EXPECT_TRUE(settleVatMonth(db(), 2026, 11).nomor.isEmpty());
    EXPECT_FALSE(vatSettlementOf(db(), 2026, 11).changedSinceSettled());
    EXPECT_EQ(formatStandard(vatMonth(db(), 2026, 12).carriedIn), QStringLiteral("2,014,926.00"));
    EXPECT_EQ(refusalOf([&] {
                  payVatMonth(db(), 2026, 11, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
              }),
              QStringLiteral("Tidak ada PPN yang harus dibayar masa 11/2026."));
}

// A supplier's invoice typed late for a month filed outside the program is
// refused naming that month and the one to use, so that its credit lands
// once: PT1126KT0300's invoice (VAT 3,243,889, dated 30/10/2026) typed for
// October is refused, whether the clerk declared November the first month
// the program settles or declared nothing (October then reads settled by
// its hand journals); typed without a month it is credited in November,
// the first month of its window the program settles. November, exported:
// output 9,152,429, credited 10,723,835 + 3,243,889 = 13,967,724, carried
// in 0 (declared): surplus 13,967,724 - 9,152,429 = 4,815,295. October's
// credited stays 7,459,953.
TEST_F(SampleFiledVatMonth, ALateInvoiceForAMonthFiledOutsideTheProgramIsCreditedOnce) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    exportMonth(2026, 10);
    exportMonth(2026, 11);
    const TypedTaxInvoice october{QStringLiteral("04002600000077701"), QStringLiteral("30/10/2026"),
                                  QStringLiteral("10/2026")};
    struct Case {
        const char* name;
        bool declared;
        const char* why;
    };
    const Case cases[] = {
        {"declared", true, "dilaporkan di luar program (program menyetor mulai masa 11/2026)"},
        {"declared nothing", false, "disetor manual dengan jurnal GL1126KT4475, GL1126KT4476"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.declared) setVatStartingSurplus(db(), 0, QDate());
        EXPECT_EQ(refusalOf([&] { setSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0300"), october); }),
                  QStringLiteral("Masa Kredit 10/2026 sudah %1: PPN Masukan faktur ini dikreditkan pada Masa 11/2026 !")
                      .arg(QString::fromLatin1(c.why)));
        EXPECT_EQ(storedSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0300")).number, QString());
        EXPECT_EQ(proposedCreditingMonth(db(), QDate(2026, 10, 30)), QDate(2026, 11, 1));
    }
    agreeingTo([&] { setVatStartingSurplus(db(), 0, QDate(2026, 11, 1)); });
    EXPECT_TRUE(
        agreeingTo([&] {
            setSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0300"), {october.number, october.date, QString()});
        }).isEmpty());
    EXPECT_EQ(storedSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0300")).month, QStringLiteral("11/2026"));
    const VatMonth november = vatMonth(db(), 2026, 11);
    EXPECT_EQ(formatStandard(november.output), QStringLiteral("9,152,429.00"));
    EXPECT_EQ(formatStandard(november.credited), QStringLiteral("13,967,724.00"));
    EXPECT_EQ(formatStandard(november.carriedOut), QStringLiteral("4,815,295.00"));
    EXPECT_EQ(formatStandard(vatMonth(db(), 2026, 10).credited), QStringLiteral("7,459,953.00"));
}

// From the first month the program settles, no journal settles a month by
// hand: a journal of the month after that pays PPN Keluaran or the VAT
// payable from cash or bank is a payment of it; any other journal that
// takes PPN Keluaran off after the month ended (a set-off, a move to an
// account not declared, a correction) stops "Setor PPN", naming it, and a
// correction of PPN Masukan alone is a hand journal of its own month. Each
// journal dated 17/12 on the sample (declared from November) with November
// exported. A PPh payment is none of these, even where the shop keeps that
// tax on the account named as the VAT payable.
TEST_F(SampleFiledVatMonth, AfterTheFirstMonthTheProgramSettlesAJournalIsAPaymentOrStopsTheSettlement) {
    const clock::FixedClock today(QDate(2026, 12, 17));
    exportMonth(2026, 11);
    writeSetting(db(), QStringLiteral("ppnutang"), QStringLiteral("02.1202"));
    struct Case {
        const char* name;
        std::vector<std::tuple<const char*, const char*, const char*>> lines;  // account, debit, credit
        const char* paid;
        bool stopsSettlement;
        const char* kind = nullptr;  // the journal's kind, when not the hand journal's own
    };
    const Case cases[] = {
        {"PPN Keluaran corrected against sales",
         {{"02.1201", "100,000.00", ""}, {"04.1101", "", "100,000.00"}},
         "0.00",
         true},
        {"PPN Masukan corrected against an expense",
         {{"06.1101", "100,000.00", ""}, {"01.1402", "", "100,000.00"}},
         "0.00",
         false},
        {"a set-off", {{"02.1201", "100,000.00", ""}, {"01.1402", "", "100,000.00"}}, "0.00", true},
        {"a set-off that also debits PPN Masukan",
         {{"02.1201", "100,000.00", ""}, {"01.1402", "5,000.00", ""}, {"01.1402", "", "105,000.00"}},
         "0.00",
         true},
        {"a payment from the bank",
         {{"02.1201", "100,000.00", ""}, {"01.1104", "", "100,000.00"}},
         "100,000.00",
         false},
        {"the VAT payable paid from the bank",
         {{"02.1202", "100,000.00", ""}, {"01.1104", "", "100,000.00"}},
         "100,000.00",
         false},
        {"a PPh payment from the bank",
         {{"02.1202", "100,000.00", ""}, {"01.1104", "", "100,000.00"}},
         "0.00",
         false,
         "pph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each journalled before this version asked at the save.
        std::vector<std::tuple<QString, QString, QString>> lines;
        for (const auto& [account, debit, credit] : c.lines)
            lines.emplace_back(QString::fromLatin1(account), QString::fromLatin1(debit), QString::fromLatin1(credit));
        PostedJournal posted;
        posted.nomor = journalAsBefore(QDate(2026, 12, 17), lines, QString::fromLatin1(c.name));
        if (c.kind)
            db().exec(QStringLiteral("UPDATE hjurnal SET kode = ? WHERE nomor = ?"),
                      {QString::fromLatin1(c.kind), posted.nomor});
        // The book opened by this version.
        keepVatHandPast(db());
        const VatSettlement november = vatSettlementOf(db(), 2026, 11);
        EXPECT_FALSE(november.recorded);
        EXPECT_TRUE(november.handJournals.isEmpty());
        EXPECT_EQ(formatStandard(november.paid), QString::fromLatin1(c.paid));
        const QString refusal = vatSettlementPastRefusal(db(), vatMonthSettlement(db(), QDate(2026, 11, 1)));
        EXPECT_EQ(refusal.contains(posted.nomor), c.stopsSettlement) << refusal.toStdString();
        EXPECT_EQ(refusal.isEmpty(), !c.stopsSettlement) << refusal.toStdString();
        if (c.stopsSettlement) EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 11); }), refusal);
        for (const char* table : {"djurnal", "hjurnal"})
            db().exec(QStringLiteral("DELETE FROM %1 WHERE nomor = ?").arg(QString::fromLatin1(table)), {posted.nomor});
        for (const char* table : {"ppn_bayar", "ppn_tutup_manual"})
            db().exec(QStringLiteral("DELETE FROM %1 WHERE nomor_jurnal = ?").arg(QString::fromLatin1(table)),
                      {posted.nomor});
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 0);
}

// The months worked out at once read each month's figures as the month's
// own summary does: the output VAT of the sales exported (and to buyers
// without NPWP or NIK) less the returns, and the input VAT credited, for
// every month of the sample's two years, some exported and some not.
TEST_F(SampleFiledVatMonth, TheMonthsSummedAtOnceAreEachMonthsOwnFigures) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    exportMonth(2026, 9);
    exportMonth(2026, 11);
    const QDate first(2025, 1, 1), last(2026, 12, 1);
    const QMap<QDate, qint64> output = outputVatSenByMonth(db(), first, last);
    const QMap<QDate, qint64> credited = creditedInputVatSenByMonth(db(), first, last);
    for (QDate m = first; m <= last; m = m.addMonths(1)) {
        SCOPED_TRACE(m.toString(Qt::ISODate).toStdString());
        const PpnReconciliation r = reconcileOutputVat(db(), m.year(), m.month());
        EXPECT_EQ(output.value(m),
                  std::llround(r.exported * 100) - std::llround(r.returns * 100) + std::llround(r.noIdentity * 100));
        EXPECT_EQ(credited.value(m), creditedInputVatSen(inputVatDocuments(db(), m, m.addMonths(1).addDays(-1))));
    }
}

// The sample's November, the first month the program settles, made payable
// (646,194: output 11,370,029 less credited 10,723,835, nothing carried
// in) and not settled yet; its ledger agrees with its documents. A payment
// of 646,194 from Kas Kecil on 15/12 that an earlier version kept as no
// month's payment (typed 646,294 and put right by a line of 100 back to Kas
// Kecil, a shape no month reads as paid) makes "Pemeriksaan" read "TIDAK
// COCOK", naming what November owes as it stands (not the 0.00 left of a
// settlement not booked) and "Edit Jurnal", whose "Update" asks which month
// it pays (its lines net to 646,194 paid): November chosen, the check then
// reads "Cocok".
TEST_F(SampleFiledVatMonth, TheCheckOfAMonthNotSettledNamesWhatItOwesOnABookThatOtherwiseAgrees) {
    const clock::FixedClock today(QDate(2026, 12, 17));
    novemberMadePayable();
    const QString paid = journalAsBefore(
        QDate(2026, 12, 15), {{"02.1201", "646,194.00", ""}, {"01.1102", "", "646,294.00"}, {"01.1102", "100.00", ""}});
    reports::ReportRegistry registry;
    reportdefs::registerAllReports(registry);
    auto check = [&] {
        return reports::runReport(db(), *registry.find(QStringLiteral("rppnbulan")),
                                  {{QStringLiteral("bulan"), 11}, {QStringLiteral("tahun"), 2026}})
            .figures.value(QStringLiteral("pemeriksaan"))
            .toString();
    };
    const VatMonth november = vatMonth(db(), 2026, 11);
    EXPECT_EQ(november.outputUnexplained, 0.0);
    EXPECT_EQ(november.inputUnexplained, 0.0);
    EXPECT_TRUE(november.startingSurplusHeld());
    EXPECT_EQ(check(),
              QStringLiteral("TIDAK COCOK: jurnal %1 mengurangi PPN Keluaran atau utang PPN dengan uang setelah masa "
                             "11/2026 berakhir, tetapi tidak dihitung sebagai pembayaran masa mana pun (masa ini belum "
                             "disetor: kurang bayar 646,194.00, sudah dibayar 0.00, sisa 646,194.00). Jika jurnal %1 "
                             "membayar PPN, betulkan jurnalnya (\"Edit Jurnal\", lalu \"Update\") dan nyatakan "
                             "masanya; jika bukan, hapus jurnal itu (\"Hapus Jurnal\").")
                  .arg(paid))
        << check().toStdString();

    // "Edit Jurnal", then "Update", November chosen: November's payment.
    const std::optional<JournalToCorrect> stored = journalToCorrect(db(), paid);
    ASSERT_TRUE(stored.has_value());
    JournalCorrection c;
    c.nomor = stored->nomor;
    c.tanggal = stored->tanggal;
    c.noRef = QStringLiteral("PPN 11/2026");
    c.keterangan = stored->keterangan;
    for (const JournalToCorrect::Line& l : stored->lines)
        c.lines.push_back({l.id, l.debet > 0 ? formatStandard(l.debet) : QString(),
                           l.kredit > 0 ? formatStandard(l.kredit) : QString()});
    choosing(QStringLiteral("11/2026"), [&] { saveJournalCorrection(db(), c); });
    EXPECT_EQ(formatStandard(vatSettlementOf(db(), 2026, 11).month.paid), QStringLiteral("646,194.00"));
    EXPECT_TRUE(check().startsWith(QStringLiteral("Cocok"))) << check().toStdString();
}

namespace {

// Every month of the sample's books up to December 2026 as a clerk reads it
// on "Setor PPN" and "Bayar PPN": its standing and what settled it, its
// figures, what it booked, what was paid and what is still to pay.
std::vector<QString> vatMonthsRead(Database& db) {
    std::vector<QString> out;
    for (QDate m(2025, 1, 1); m <= QDate(2026, 12, 1); m = m.addMonths(1)) {
        const VatSettlement s = vatSettlementOf(db, m.year(), m.month());
        QStringList read{vatMonthText(m), QString::number(int(s.standing())), vatSettledByText(s.month.filed)};
        for (const double figure :
             {s.month.output, s.month.credited, s.month.carriedIn, s.month.payable, s.month.paid, s.month.overpaid,
              s.month.carriedOut, s.toPay(), s.bookedOutput, s.bookedSetOff, s.bookedPayable, s.bookedCarriedOut})
            read << formatStandard(figure);
        read << s.allJournals().join(QLatin1Char(',')) << s.paymentRefs.join(QLatin1Char(','))
             << QString::number(s.changedSinceSettled());
        if (const std::optional<VatMonthFigures> f = readVatMonthFigures(db, m)) read << f->reads;
        out.push_back(read.join(QStringLiteral(" | ")));
    }
    return out;
}

// Brings the book back to the version before the hand VAT past was kept as
// records (its rows of hand payments left as the caller left them), and
// opens it with this one.
void openedByThisVersion(Database& db) {
    db.exec(QStringLiteral("DROP TABLE ppn_tutup_manual"));
    db.exec(QStringLiteral("UPDATE schema_version SET version = 79"));
    migrate(db);
}

}  // namespace

// A book an earlier version wrote kept no record of its hand VAT past: it
// read a month closed by hand, and a payment journalled by hand, from the
// shape of the journals. Opened by this version, it holds the records the
// saves keep today, and every month reads as it does on a book whose clerk
// answered each question at the save: October closed by GL1126KT4475 (set
// off 8,558,881) and GL1126KT4476 (2,750,483 paid straight from the bank:
// 11,309,364, its output once exported), each hand payment a payment of its
// month, and November's 300,000 paid by a hand journal of 15/12 a payment of
// November: 646,194 - 300,000 = 346,194 still to pay. Whether the shop
// declared its past or not; a second opening keeps nothing twice.
TEST_F(SampleFiledVatMonth, AnEarlierVersionsHandVatPastIsKeptAsRecordsWithNothingRead) {
    const clock::FixedClock today(QDate(2026, 12, 17));
    exportMonth(2026, 10);
    novemberMadePayable();
    settleVatMonth(db(), 2026, 11);
    const QString paidByHand =
        journal(QDate(2026, 12, 15), {{"02.1201", "300,000.00", ""}, {"01.1104", "", "300,000.00"}});
    const auto records = [&] {
        std::vector<QString> out = queryLines(
            db(),
            QStringLiteral("SELECT 'tutup', masa, nomor_jurnal FROM ppn_tutup_manual ORDER BY masa, nomor_jurnal"));
        for (const QString& l :
             queryLines(db(), QStringLiteral("SELECT 'bayar', tahun * 100 + bulan, nomor_jurnal, jumlah "
                                             "FROM ppn_bayar ORDER BY tahun, bulan, nomor_jurnal")))
            out.push_back(l);
        return out;
    };
    const auto asAnEarlierVersionLeftIt = [&] {
        db().exec(QStringLiteral("DELETE FROM ppn_tutup_manual"));
        db().exec(QStringLiteral("DELETE FROM ppn_bayar"));
    };
    for (const bool declared : {true, false}) {
        SCOPED_TRACE(declared ? "declared" : "declared nothing");
        if (!declared) setVatStartingSurplus(db(), 0, QDate());
        const std::vector<QString> before = vatMonthsRead(db());
        const std::vector<QString> kept = records();
        EXPECT_EQ(formatStandard(vatSettlementOf(db(), 2026, 11).toPay()), QStringLiteral("346,194.00"));
        asAnEarlierVersionLeftIt();
        openedByThisVersion(db());
        EXPECT_EQ(vatMonthsRead(db()), before);
        EXPECT_EQ(records(), kept);
        openedByThisVersion(db());
        EXPECT_EQ(records(), kept);
    }
    const std::vector<QString> kept = records();
    for (const QString& october :
         {QStringLiteral("tutup|2026-10-01|GL1126KT4475"), QStringLiteral("tutup|2026-10-01|GL1126KT4476"),
          QStringLiteral("bayar|202610.000000|GL1126KT4476|2750483.000000"),
          QStringLiteral("bayar|202611.000000|%1|300000.000000").arg(paidByHand)})
        EXPECT_NE(std::find(kept.begin(), kept.end(), october), kept.end()) << october.toStdString();
}
