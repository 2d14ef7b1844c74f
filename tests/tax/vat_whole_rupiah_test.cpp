// The VAT month in whole rupiah, as the SPT Masa PPN and the billing code
// carry it: the payable "Setor PPN" books, what "Bayar PPN" pays and the
// surplus carried on are whole rupiah, the sen below rounded down
// ("dibulatkan ke bawah") and booked to the account the shop names
// ("Perkiraan Pembulatan PPN", setting "ppnbulat"). Every figure by hand.
//
// A new company declared from 11/2026, carrying in 297,000, its own payable
// Hutang PPN 02.1203 (the months before filed outside the program), with
// Pendapatan Lain-lain 04.1203 for the sen:
//
// November 2026: ST1126A0001 exported, VAT 550,000; PT1126A0001 credited,
// VAT 220,000. Output 550,000 - credited 220,000 - carried in 297,000 =
// 33,000 payable. With ST1126A0002 of 19,003 (VAT 19,003 x 11 % = 2,090.33):
// output 552,090.33, result 35,090.33: payable 35,090, sen 0.33; set off
// 552,090.33 - 35,090 - 0.33 = 517,000 (= 220,000 + 297,000).
//
// December 2026: ST1226A0001, a line of 684,300 less 10 then 5 % (684,300 x
// 0.90 = 615,870.00; x 0.95 = 585,076.50) and one of 187,800: 772,876.50,
// VAT 11 % = 85,016.415, 85,016.42 to the sen. Nothing carried in (November
// left a payable).
#include "core/settings.h"
#include "ledger/journal_entry.h"
#include "platform/agreement.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "reportdefs/report_families.h"
#include "reports/report_definition.h"
#include "reports/report_registry.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "tax/vat_month.h"
#include "tax/vat_month_figures.h"
#include "tax/vat_settlement_fixture.h"

#include <QRegularExpression>

using namespace bx;
using namespace bx::test;

namespace {

const QString kLainLain = QStringLiteral("04.1203");

qint64 sen(double rupiah) { return std::llround(rupiah * 100.0); }

// The one place a month's result is worked out, against an accountant's
// sums (rupiah; the function takes and gives sen).
TEST(VatMonthResult, ThePayableTheSurplusAndWhatWasOverpaidAreWholeRupiahTheSenLeftApart) {
    struct Case {
        const char* name;
        double output, credited, carriedIn, paid;
        bool inSen;
        double payable, overpaid, carriedOut, fraction;
    };
    const Case cases[] = {
        // 550,000 - 220,000 - 297,000 = 33,000: nothing left apart.
        {"whole", 550000, 220000, 297000, 0, false, 33000, 0, 0, 0},
        // 552,090.33 - 517,000 = 35,090.33: 35,090 payable, 0.33 apart.
        {"November with the sale of 19,003", 552090.33, 220000, 297000, 0, false, 35090, 0, 0, 0.33},
        // Paid 35,090: nothing above the payable.
        {"paid whole", 552090.33, 220000, 297000, 35090, false, 35090, 0, 0, 0.33},
        // 85,016.42 payable: 85,016, 0.42 apart.
        {"the discount chain", 85016.42, 0, 0, 0, false, 85016, 0, 0, 0.42},
        // 85,016.42 - 100,000 = -14,983.58: a surplus of 14,983, -0.58 apart.
        {"a surplus", 85016.42, 100000, 0, 0, false, 0, 0, 14983, -0.58},
        // 0.99 is no rupiah: nothing payable, all of it apart.
        {"below one rupiah owed", 0.99, 0, 0, 0, false, 0, 0, 0, 0.99},
        {"below one rupiah carried", 0, 0.99, 0, 0, false, 0, 0, 0, -0.99},
        // 33,010.50 paid on 33,000: 10.50 above, 10 carried on.
        {"paid above with sen", 550000, 220000, 297000, 33010.50, false, 33000, 10, 10, 0},
        // A month booked in sen keeps them: 35,090.33 payable, 35,100 paid
        // leaves 9.67 above.
        {"booked in sen", 552090.33, 220000, 297000, 0, true, 35090.33, 0, 0, 0},
        {"booked in sen, paid above", 552090.33, 220000, 297000, 35100, true, 35090.33, 9.67, 9.67, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VatMonthResult r = vatMonthResult(sen(c.output), sen(c.credited), sen(c.carriedIn), sen(c.paid), c.inSen);
        EXPECT_EQ(r.payable, sen(c.payable));
        EXPECT_EQ(r.overpaid, sen(c.overpaid));
        EXPECT_EQ(r.carriedOut, sen(c.carriedOut));
        EXPECT_EQ(r.fraction, sen(c.fraction));
        // The result is what the figures give: payable - surplus + sen apart
        // = output - credited - carried in (before what was paid).
        EXPECT_EQ(r.payable - (r.carriedOut - r.overpaid) + r.fraction,
                  sen(c.output) - sen(c.credited) - sen(c.carriedIn));
    }
}

class WholeRupiahBook : public VatSettlementTest {
protected:
    void SetUp() override {
        VatSettlementTest::SetUp();
        Database& d = db();
        addAccount(d, kLainLain, QStringLiteral("Pendapatan Lain-lain"), QStringLiteral("PENDAPATAN"),
                   QStringLiteral("D"));
        sale("ST1126A0001", "2026-11-05", 5000000, 550000, true);
        purchase("PT1126A0001", "2026-11-06", "04002600000000456", 2000000, 220000);
        sale("ST1126A0002", "2026-11-20", 19003, 2090.33, true);
        const clock::FixedClock november(QDate(2026, 11, 2));
        agreeingTo([&] { setVatStartingSurplus(d, 297000, QDate(2026, 11, 1), QStringList{kUtangPpn}); });
    }
    // A journal saved as the clerk answers "Ya" to each question.
    QString handJournal(const QDate& day, const std::vector<std::pair<const char*, std::pair<double, double>>>& lines) {
        ManualJournal j;
        j.nomor = QStringLiteral("GL1226A0001");
        j.tanggal = day;
        j.noRef = QStringLiteral("-");
        j.keterangan = QStringLiteral("PPN dibayar manual");
        for (const auto& [account, amounts] : lines)
            j.lines.push_back({QString::fromLatin1(account), QString(),
                               amounts.first > 0 ? formatStandard(amounts.first) : QString(),
                               amounts.second > 0 ? formatStandard(amounts.second) : QString()});
        PostedJournal posted;
        agreeingTo([&] { posted = saveManualJournal(db(), j); });
        return posted.nomor;
    }
    // Debits less credits of an account over every journal, in sen.
    qint64 balanceSen(const QString& account) {
        return sen(db().scalar(QStringLiteral("SELECT coalesce(sum(debet), 0) - coalesce(sum(kredit), 0) FROM "
                                              "djurnal WHERE perkiraan = ?"),
                               {account})
                       .toDouble());
    }
    // A journal balances to the sen.
    void expectBalanced(const QString& nomor) {
        EXPECT_EQ(
            sen(db().scalar(QStringLiteral("SELECT sum(debet) - sum(kredit) FROM djurnal WHERE nomor = ?"), {nomor})
                    .toDouble()),
            0)
            << nomor.toStdString();
    }
};

// November settled: refused while no rounding account is named (nothing
// booked), and for Kas (no income or expense); with Pendapatan Lain-lain,
// one journal balanced to the sen: D PPN Keluaran 552,090.33 / K PPN
// Masukan 517,000 / K Hutang PPN 35,090 / K Pendapatan Lain-lain 0.33, the
// account kept as the setting. "Bayar PPN" pays 35,090, and the month reads
// paid: Hutang PPN clear, nothing more to pay, December carries nothing in.
TEST_F(WholeRupiahBook, SetorPpnBooksTheWholeRupiahPayableAndTheSenToTheNamedAccountBayarPpnPaysIt) {
    const clock::FixedClock today(QDate(2026, 12, 10));
    const VatSettlement s = vatSettlementOf(db(), 2026, 11);
    EXPECT_EQ(sen(s.month.output), sen(552090.33));
    EXPECT_EQ(sen(s.month.carriedIn), sen(297000));
    EXPECT_EQ(sen(s.payable), sen(35090));
    EXPECT_EQ(sen(s.fraction), 33);
    EXPECT_EQ(sen(s.setOff), sen(517000));
    EXPECT_EQ(s.standing(), VatStanding::Open);
    reports::ReportRegistry registry;
    reportdefs::registerAllReports(registry);
    const reports::ReportArgs november{{QStringLiteral("bulan"), 11}, {QStringLiteral("tahun"), 2026}};
    const reports::ReportDefinition& summary = *registry.find(QStringLiteral("rppnbulan"));
    EXPECT_EQ(
        reports::runReport(db(), summary, november).figures.value(QStringLiteral("status")).toString(),
        QStringLiteral("Final, belum disetor (Setor PPN); dibulatkan ke bawah ke rupiah penuh (pembulatan 0.33)"));

    try {
        settleVatMonth(db(), 2026, 11, kUtangPpn);
        ADD_FAILURE() << "booked without a rounding account";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Perkiraan Pembulatan PPN belum diisi: PPN masa 11/2026 disetor dalam "
                                           "rupiah penuh, sen 0.33 di bawahnya dibukukan ke perkiraan itu (mis. "
                                           "Pendapatan Lain-lain) !"));
        EXPECT_EQ(e.box(), QStringLiteral("Perkiraan Pembulatan PPN"));
    }
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 11, kUtangPpn, kKas); }),
              QStringLiteral("Perkiraan Pembulatan PPN (01.1101 Kas) bukan perkiraan pendapatan atau biaya !"));
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 11, kUtangPpn, QStringLiteral("04.9999")); }),
              QStringLiteral("Perkiraan Pembulatan PPN (04.9999) tidak ditemukan !"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal")).toInt(), 0);
    EXPECT_TRUE(saveLockFree(db()));

    const PostedJournal settled = settleVatMonth(db(), 2026, 11, kUtangPpn, kLainLain);
    EXPECT_EQ(linesOf(settled.nomor),
              (QStringList{QStringLiteral("02.1201 552,090.33 0.00"), QStringLiteral("01.1402 0.00 517,000.00"),
                           QStringLiteral("02.1203 0.00 35,090.00"), QStringLiteral("04.1203 0.00 0.33")}));
    expectBalanced(settled.nomor);
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnbulat")), kLainLain);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT keluaran, dikompensasikan, kurang_bayar, lebih_bayar FROM "
                                              "ppn_setor")),
              (std::vector<QString>{QStringLiteral("552090.330000|517000.000000|35090.000000|0.000000")}));
    const VatSettlement booked = vatSettlementOf(db(), 2026, 11);
    EXPECT_EQ(booked.standing(), VatStanding::Settled);
    EXPECT_FALSE(booked.changedSinceSettled());
    EXPECT_EQ(sen(booked.bookedFraction), 33);
    EXPECT_EQ(sen(booked.toPay()), sen(35090));
    EXPECT_EQ(vatMonthFigures(db(), QDate(2026, 11, 1)).reads, QStringLiteral("terbaca sama dengan yang disetor"));

    const PostedJournal paid = payVatMonth(db(), 2026, 11, kVatPaymentRefs);
    EXPECT_EQ(linesOf(paid.nomor),
              (QStringList{QStringLiteral("02.1203 35,090.00 0.00"), QStringLiteral("01.1101 0.00 35,090.00")}));
    const VatSettlement after = vatSettlementOf(db(), 2026, 11);
    EXPECT_EQ(after.standing(), VatStanding::Paid);
    EXPECT_EQ(sen(after.toPay()), 0);
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 11, kVatPaymentRefs); }),
              QStringLiteral("PPN masa 11/2026 sudah dibayar dengan jurnal %1 !").arg(paid.nomor));
    // Hutang PPN: 35,090 credited, 35,090 paid. The sen on Pendapatan
    // Lain-lain; PPN Keluaran debited by the whole output.
    EXPECT_EQ(balanceSen(kUtangPpn), 0);
    EXPECT_EQ(balanceSen(kLainLain), -33);
    EXPECT_EQ(balanceSen(kKeluaran), sen(552090.33));
    EXPECT_EQ(vatSettlementOf(db(), 2026, 12).month.carriedIn, 0);
    // "Ringkasan PPN Bulanan": the payable as paid, the sen named in the
    // status.
    const reports::ReportRun run = reports::runReport(db(), summary, november);
    EXPECT_EQ(sen(run.figures.value(QStringLiteral("kurang_bayar")).toDouble()), sen(35090));
    EXPECT_EQ(run.figures.value(QStringLiteral("status")).toString(),
              QStringLiteral("Disetor dengan jurnal %1 (pembulatan 0.33 ke perkiraan pembulatan); dibayar 35,090.00 "
                             "(%2: kode billing 123456789012345, NTPN ABCD1234EFGH5678); sisa 0.00")
                  .arg(settled.nomor, paid.nomor));
}

// "Ringkasan PPN Bulanan" as printed, from "Jumlah PPN Keluaran" down to
// the payable and the surplus carried on: the lines above the payable add
// up to it (less the surplus), the sen rounded off printed as a line of
// their own, and in the sheet's head, only where the month leaves any. By
// hand:
//   November, open and then settled: 552,090.33 - 220,000 - 297,000 - 0.33
//     = 35,090 payable;
//   December, the discount chain's VAT 85,016.42 with a purchase credited
//     100,000: 85,016.42 - 100,000 - 0 + 0.58 = -14,983, a surplus of 14,983;
//   the same purchase credited 1,000.42 instead: 85,016.42 - 1,000.42 - 0 =
//     84,016 payable, no sen and no line for them.
TEST_F(WholeRupiahBook, TheSummarysLinesAddUpToThePayableTheSenOnALineOfTheirOwn) {
    reports::ReportRegistry registry;
    reportdefs::registerAllReports(registry);
    const reports::ReportDefinition& summary = *registry.find(QStringLiteral("rppnbulan"));
    const QString rounding = QStringLiteral("Pembulatan ke bawah ke rupiah penuh (ke Perkiraan Pembulatan PPN)");
    struct Printed {
        QStringList lines;     // "caption|amount" as printed
        qint64 aboveSen = 0;   // the lines above the payable, in sen
        qint64 resultSen = 0;  // the payable less the surplus carried on, in sen
        QString roundingNote;  // the sheet's head's rounding line, "" without one
    };
    const auto printed = [&](int month) {
        const reports::ReportRun run =
            reports::runReport(db(), summary, {{QStringLiteral("bulan"), month}, {QStringLiteral("tahun"), 2026}});
        const QString text = report::dumpText(
            report::paginate(reports::reportLayoutFor(run, QStringLiteral("PT Contoh")), run.rows.copy()));
        const QRegularExpression line(QStringLiteral("^\\s*(\\S.*\\S)\\s+(-?[0-9,]+\\.[0-9]{2})$"));
        Printed out;
        bool within = false, above = true;
        for (const QString& row : text.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(row);
            if (!m.hasMatch()) continue;
            const QString caption = m.captured(1);
            if (caption == QLatin1String("Jumlah PPN Keluaran")) within = true;
            if (!within) continue;
            const qint64 amount = sen(parseStandard(m.captured(2)).value_or(1e9));
            if (caption.startsWith(QLatin1String("PPN kurang bayar"))) above = false;
            if (above) out.aboveSen += amount;
            if (caption.startsWith(QLatin1String("PPN kurang bayar"))) out.resultSen += amount;
            if (caption.startsWith(QLatin1String("Lebih bayar dikompensasikan"))) out.resultSen -= amount;
            if (caption.startsWith(QLatin1String("Sudah dibayar")) ||
                caption.startsWith(QLatin1String("Dibayar melebihi")))
                continue;
            out.lines << caption + QLatin1Char('|') + m.captured(2);
            if (caption.startsWith(QLatin1String("Lebih bayar dikompensasikan"))) break;
        }
        for (const auto& [label, value] : reports::reportSheet(run, false).notes)
            if (label == rounding) out.roundingNote = formatStandard(value.toDouble());
        return out;
    };
    const auto expectAddsUp = [](const Printed& p) {
        EXPECT_EQ(p.aboveSen, p.resultSen) << p.lines.join(QLatin1Char('\n')).toStdString();
    };
    const QStringList november{QStringLiteral("Jumlah PPN Keluaran|552,090.33"),
                               QStringLiteral("Dikurangi PPN Masukan yang dapat dikreditkan|-220,000.00"),
                               QStringLiteral("Dikurangi lebih bayar masa sebelumnya|-297,000.00"),
                               rounding + QStringLiteral("|-0.33"),
                               QStringLiteral("PPN kurang bayar (harus disetor)|35,090.00"),
                               QStringLiteral("Lebih bayar dikompensasikan ke masa berikutnya|0.00")};
    {
        const clock::FixedClock today(QDate(2026, 12, 10));
        const Printed open = printed(11);
        EXPECT_EQ(open.lines, november);
        EXPECT_EQ(open.resultSen, sen(35090));
        expectAddsUp(open);
        EXPECT_EQ(open.roundingNote, QStringLiteral("-0.33"));
        settleVatMonth(db(), 2026, 11, kUtangPpn, kLainLain);
        const Printed settled = printed(11);
        EXPECT_EQ(settled.lines, november);
        expectAddsUp(settled);
    }
    sale("ST1226A0001", "2026-12-03", 772876.50, 85016.42, true);
    purchase("PT1226A0001", "2026-12-04", "04002600000000789", 909090.91, 100000);
    const clock::FixedClock january(QDate(2027, 1, 10));
    const Printed surplus = printed(12);
    EXPECT_EQ(surplus.lines,
              (QStringList{QStringLiteral("Jumlah PPN Keluaran|85,016.42"),
                           QStringLiteral("Dikurangi PPN Masukan yang dapat dikreditkan|-100,000.00"),
                           QStringLiteral("Dikurangi lebih bayar masa sebelumnya|0.00"),
                           rounding + QStringLiteral("|0.58"), QStringLiteral("PPN kurang bayar (harus disetor)|0.00"),
                           QStringLiteral("Lebih bayar dikompensasikan ke masa berikutnya|14,983.00")}));
    EXPECT_EQ(surplus.resultSen, -sen(14983));
    expectAddsUp(surplus);
    EXPECT_EQ(surplus.roundingNote, QStringLiteral("0.58"));

    db().exec(
        QStringLiteral("UPDATE hpembelian SET ppn = 1000.42, totals = total + 1000.42 WHERE nomor = "
                       "'PT1226A0001'"));
    const Printed whole = printed(12);
    EXPECT_EQ(whole.lines, (QStringList{QStringLiteral("Jumlah PPN Keluaran|85,016.42"),
                                        QStringLiteral("Dikurangi PPN Masukan yang dapat dikreditkan|-1,000.42"),
                                        QStringLiteral("Dikurangi lebih bayar masa sebelumnya|0.00"),
                                        QStringLiteral("PPN kurang bayar (harus disetor)|84,016.00"),
                                        QStringLiteral("Lebih bayar dikompensasikan ke masa berikutnya|0.00")}));
    expectAddsUp(whole);
    EXPECT_EQ(whole.roundingNote, QString());
}

// November settled, then paid by hand with the billing code's 35,090 from
// Kas on 15/12 (asked, "Ya": November's): the month reads paid, "Bayar PPN"
// offers nothing (no Rp 0.33), and no journal writing sen off is needed.
TEST_F(WholeRupiahBook, AHandPaymentOfTheWholeRupiahLeavesTheMonthPaid) {
    const clock::FixedClock today(QDate(2026, 12, 15));
    settleVatMonth(db(), 2026, 11, kUtangPpn, kLainLain);
    const QString hand = handJournal(QDate(2026, 12, 15), {{"02.1203", {35090, 0}}, {"01.1101", {0, 35090}}});
    ASSERT_FALSE(hand.isEmpty());
    // Kept as November's payment of 35,090.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11 AND "
                                         "nomor_jurnal = ? AND round(jumlah * 100) = 3509000"),
                          {hand})
                  .toInt(),
              1);
    const VatSettlement s = vatSettlementOf(db(), 2026, 11);
    EXPECT_EQ(s.standing(), VatStanding::Paid);
    EXPECT_EQ(sen(s.toPay()), 0);
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 11, kVatPaymentRefs); }),
              QStringLiteral("PPN masa 11/2026 sudah dibayar dengan jurnal %1 !").arg(hand));
    EXPECT_TRUE(vatMonthUncountedPayments(db(), s.month).isEmpty());
    EXPECT_EQ(balanceSen(kUtangPpn), 0);
}

// December: the discount chain's VAT 85,016.42 owed whole: payable 85,016,
// 0.42 to the setting's account (no journal D Hutang PPN / K Pendapatan
// Lain-lain 0.42 needed); "Bayar PPN" pays 85,016 and the month reads paid.
TEST_F(WholeRupiahBook, TheDiscountChainsSenGoToTheNamedAccountAndTheWholeRupiahIsPaid) {
    writeSetting(db(), QStringLiteral("ppnbulat"), kLainLain);
    {
        const clock::FixedClock december(QDate(2026, 12, 10));
        settleVatMonth(db(), 2026, 11, kUtangPpn);
        payVatMonth(db(), 2026, 11, kVatPaymentRefs);
    }
    sale("ST1226A0001", "2026-12-03", 772876.50, 85016.42, true);
    const clock::FixedClock january(QDate(2027, 1, 10));
    const PostedJournal owed = settleVatMonth(db(), 2026, 12);
    EXPECT_EQ(linesOf(owed.nomor),
              (QStringList{QStringLiteral("02.1201 85,016.42 0.00"), QStringLiteral("02.1203 0.00 85,016.00"),
                           QStringLiteral("04.1203 0.00 0.42")}));
    expectBalanced(owed.nomor);
    const PostedJournal paid = payVatMonth(db(), 2026, 12, kVatPaymentRefs);
    EXPECT_EQ(linesOf(paid.nomor),
              (QStringList{QStringLiteral("02.1203 85,016.00 0.00"), QStringLiteral("01.1101 0.00 85,016.00")}));
    EXPECT_EQ(vatSettlementOf(db(), 2026, 12).standing(), VatStanding::Paid);
    // Hutang PPN: 35,090 + 85,016 credited and paid; 0.33 + 0.42 = 0.75 on
    // Pendapatan Lain-lain.
    EXPECT_EQ(balanceSen(kUtangPpn), 0);
    EXPECT_EQ(balanceSen(kLainLain), -75);
}

// December with a purchase credited VAT 100,000 as well: 85,016.42 -
// 100,000 = -14,983.58, a surplus of 14,983 carried to January and 0.58
// debited to the account: D PPN Keluaran 85,016.42, D Pendapatan Lain-lain
// 0.58 / K PPN Masukan 85,017.00, leaving 100,000 - 85,017 = 14,983 on PPN
// Masukan for January. A late sale of December exported after it (VAT
// 1,000.50): 86,016.92 - 100,000 = -13,983.08, a surplus of 13,983, 0.08
// apart; the difference booked: PPN Keluaran +1,000.50, set off 86,016.92 +
// 0.08 - 85,017 = +1,000.00, the sen -0.08 - (-0.58) = +0.50 credited.
TEST_F(WholeRupiahBook, ASurplusIsCarriedInWholeRupiahAndItsAmendmentBooksTheSenThatMoved) {
    writeSetting(db(), QStringLiteral("ppnbulat"), kLainLain);
    {
        const clock::FixedClock december(QDate(2026, 12, 10));
        settleVatMonth(db(), 2026, 11, kUtangPpn);
    }
    sale("ST1226A0001", "2026-12-03", 772876.50, 85016.42, true);
    purchase("PT1226A0001", "2026-12-04", "04002600000000789", 909090.91, 100000);
    const clock::FixedClock january(QDate(2027, 1, 10));
    const VatSettlement s = vatSettlementOf(db(), 2026, 12);
    EXPECT_EQ(sen(s.payable), 0);
    EXPECT_EQ(sen(s.month.carriedOut), sen(14983));
    EXPECT_EQ(sen(s.fraction), -58);
    EXPECT_EQ(sen(s.setOff), sen(85017));
    const PostedJournal settled = settleVatMonth(db(), 2026, 12);
    EXPECT_EQ(linesOf(settled.nomor),
              (QStringList{QStringLiteral("02.1201 85,016.42 0.00"), QStringLiteral("01.1402 0.00 85,017.00"),
                           QStringLiteral("04.1203 0.58 0.00")}));
    expectBalanced(settled.nomor);
    EXPECT_EQ(sen(vatSettlementOf(db(), 2027, 1).month.carriedIn), sen(14983));
    // PPN Masukan: 100,000 of the purchase (its journal not in the fixture)
    // less the set-off: the ledger's settlements alone take 517,000 +
    // 85,017 off it.
    EXPECT_EQ(balanceSen(kMasukan), -sen(517000 + 85017));
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 12, kVatPaymentRefs); }),
              QStringLiteral("Tidak ada PPN yang harus dibayar masa 12/2026."));

    sale("ST1226A0002", "2026-12-20", 9095.45, 1000.50, true);
    const VatSettlement changed = vatSettlementOf(db(), 2026, 12);
    EXPECT_EQ(changed.standing(), VatStanding::Amended);
    EXPECT_EQ(sen(changed.outputDifference()), sen(1000.50));
    EXPECT_EQ(sen(changed.setOffDifference()), sen(1000));
    EXPECT_EQ(sen(changed.payableDifference()), 0);
    EXPECT_EQ(sen(changed.fractionDifference()), 50);
    EXPECT_EQ(sen(changed.carriedOutDifference()), -sen(1000));
    const PostedJournal difference = settleVatMonth(db(), 2026, 12);
    EXPECT_EQ(linesOf(difference.nomor),
              (QStringList{QStringLiteral("02.1201 1,000.50 0.00"), QStringLiteral("01.1402 0.00 1,000.00"),
                           QStringLiteral("04.1203 0.00 0.50")}));
    expectBalanced(difference.nomor);
    const VatSettlement after = vatSettlementOf(db(), 2026, 12);
    EXPECT_FALSE(after.changedSinceSettled());
    EXPECT_EQ(sen(after.bookedFraction), -8);
    EXPECT_EQ(sen(vatSettlementOf(db(), 2027, 1).month.carriedIn), sen(13983));
    // The sen on the account: 0.33 credited, 0.58 debited, 0.50 credited.
    EXPECT_EQ(balanceSen(kLainLain), -33 + 58 - 50);
}

// November as an earlier version settled it, with sen: its journal D PPN
// Keluaran 552,090.33 / K PPN Masukan 517,000 / K Hutang PPN 35,090.33 and
// its record. It reads as it was booked (settled, not changed: no
// difference to book, nothing re-written); "Bayar PPN" pays the whole
// rupiah, 35,090, and the month then reads paid, the 0.33 left on Hutang PPN
// as that version booked it. December carries nothing in.
TEST_F(WholeRupiahBook, AMonthAnEarlierVersionSettledWithSenReadsAsBookedAndIsPaidInWholeRupiah) {
    db().exec(
        QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES "
                       "('GL1226A0009', '2026-12-05', 'PPN-1126', 'Setor PPN masa 11/2026', 552090.33, 'ppn', 'e')"));
    db().exec(
        QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES "
                       "('GL1226A0009', '2026-12-05', '02.1201', 'Setor PPN masa 11/2026', 552090.33, 0), "
                       "('GL1226A0009', '2026-12-05', '01.1402', 'Setor PPN masa 11/2026', 0, 517000), "
                       "('GL1226A0009', '2026-12-05', '02.1203', 'Setor PPN masa 11/2026', 0, 35090.33)"));
    db().exec(QStringLiteral(
        "INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, kompensasi, "
        "dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang, dibayar, kelebihan) VALUES (2026, 11, 1, "
        "'GL1226A0009', '2026-12-05', 552090.33, 220000, 297000, 517000, 35090.33, 0, '02.1203', 0, 0)"));
    const clock::FixedClock today(QDate(2026, 12, 10));
    const VatSettlement s = vatSettlementOf(db(), 2026, 11);
    EXPECT_TRUE(s.month.inSen);
    EXPECT_EQ(s.standing(), VatStanding::Settled);
    EXPECT_FALSE(s.changedSinceSettled());
    EXPECT_EQ(sen(s.payable), sen(35090.33));
    EXPECT_EQ(sen(s.bookedFraction), 0);
    EXPECT_EQ(sen(s.toPay()), sen(35090));
    EXPECT_EQ(vatMonthFigures(db(), QDate(2026, 11, 1)).reads, QStringLiteral("terbaca sama dengan yang disetor"));
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 11); }),
              QStringLiteral("PPN masa 11/2026 sudah disetor dengan jurnal GL1226A0009 !"));

    const PostedJournal paid = payVatMonth(db(), 2026, 11, kVatPaymentRefs);
    EXPECT_EQ(linesOf(paid.nomor),
              (QStringList{QStringLiteral("02.1203 35,090.00 0.00"), QStringLiteral("01.1101 0.00 35,090.00")}));
    const VatSettlement after = vatSettlementOf(db(), 2026, 11);
    EXPECT_EQ(after.standing(), VatStanding::Paid);
    EXPECT_EQ(sen(after.toPay()), 0);
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 11, kVatPaymentRefs); }),
              QStringLiteral("PPN masa 11/2026 sudah dibayar dengan jurnal %1 !").arg(paid.nomor));
    EXPECT_TRUE(vatMonthUncountedPayments(db(), after.month).isEmpty());
    EXPECT_EQ(balanceSen(kUtangPpn), -33);
    EXPECT_EQ(vatSettlementOf(db(), 2026, 12).month.carriedIn, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 1);
}

// The same November paid by hand with the billing code's 35,090 on 12/12
// (asked, "Ya": November's, owing 35,090.33): it reads paid. December's
// discount chain settled (85,016 payable, 0.42 to the account) and paid by
// hand on 15/01 with no month named: the payment is proposed for, and kept
// with, December, not November for its 0.33 below one rupiah.
TEST_F(WholeRupiahBook, AfterAMonthSettledWithSenIsPaidWholeTheNextPaymentIsTheNextMonths) {
    writeSetting(db(), QStringLiteral("ppnbulat"), kLainLain);
    db().exec(QStringLiteral(
        "INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, kompensasi, "
        "dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang, dibayar, kelebihan) VALUES (2026, 11, 1, "
        "'', '2026-12-05', 552090.33, 220000, 297000, 517000, 35090.33, 0, '02.1203', 0, 0)"));
    sale("ST1226A0001", "2026-12-03", 772876.50, 85016.42, true);
    QString november;
    {
        const clock::FixedClock december(QDate(2026, 12, 12));
        november = handJournal(QDate(2026, 12, 12), {{"02.1203", {35090, 0}}, {"01.1101", {0, 35090}}});
    }
    EXPECT_EQ(vatSettlementOf(db(), 2026, 11).standing(), VatStanding::Paid);
    const clock::FixedClock january(QDate(2027, 1, 15));
    settleVatMonth(db(), 2026, 12);
    const QString december = handJournal(QDate(2027, 1, 15), {{"02.1203", {85016, 0}}, {"01.1101", {0, 85016}}});
    for (const auto& [nomor, month] : {std::pair{november, 11}, std::pair{december, 12}})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT bulan FROM ppn_bayar WHERE nomor_jurnal = ?"), {nomor}).toInt(),
                  month)
            << nomor.toStdString();
    EXPECT_EQ(vatSettlementOf(db(), 2026, 11).standing(), VatStanding::Paid);
    EXPECT_EQ(vatSettlementOf(db(), 2026, 12).standing(), VatStanding::Paid);
}

}  // namespace
