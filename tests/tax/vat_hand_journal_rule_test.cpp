// One rule of what a journal does to the VAT accounts, read by the net of
// its lines whatever its date and signs, on every road that writes journal
// lines (the fixture and its months: vat_hand_journal_fixture.h).
#include "vat_hand_journal_fixture.h"

using namespace bx;
using namespace bx::test;

// The table of cases. Each journal is saved by its road as the clerk answers
// the chooser (`choice`: a month "MM/YYYY", "luar" for a month before the
// program's first, "" for none: the save's refusal stands). April and May
// are settled by "Setor PPN" as they end (May only where the journal comes
// after it), the rest after the journal; then what each month still owes,
// the payments kept, and what "Bayar PPN" does for April.
TEST_F(VatHandJournalRule, AJournalIsJudgedByWhatItDoesWhateverItsDateSignAndRoad) {
    struct Case {
        const char* name;
        RuleRoad road;
        QDate day;
        std::vector<RuleLine> lines;
        const char* choice;
        const char* refusal;  // begins so ("" : saved)
        const char* kept;     // the payments kept, "MM/YYYY amount"
        const char* aprilToPay;
        const char* mayToPay;
    };
    const Case cases[] = {
        // Payments of April's 2,200: before April ends, on its last day, on
        // the first day after it, after it; by each road; the minus form.
        {"payment before the month ends",
         RuleRoad::Hand,
         QDate(2026, 4, 28),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment on its last day",
         RuleRoad::Hand,
         QDate(2026, 4, 30),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment on the first day after it",
         RuleRoad::Hand,
         QDate(2026, 5, 1),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"part payment after it",
         RuleRoad::Hand,
         QDate(2026, 6, 18),
         {{"02.1201", 1000, 0}, {"01.1101", 0, 1000}},
         "04/2026",
         "",
         "04/2026 1,000.00",
         "1,200.00",
         "3,300.00"},
        {"payment in the minus form",
         RuleRoad::Hand,
         QDate(2026, 6, 18),
         {{"01.1101", -2200, 0}, {"02.1201", 0, -2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment re-entered",
         RuleRoad::Reentry,
         QDate(2026, 6, 18),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment corrected onto PPN Keluaran",
         RuleRoad::Correction,
         QDate(2026, 6, 18),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment by voucher",
         RuleRoad::Voucher,
         QDate(2026, 4, 30),
         {{"02.1201", 2200, 0}, {"01.1103", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment imported",
         RuleRoad::Import,
         QDate(2026, 5, 1),
         {{"02.1201", 2200, 0}, {"01.1101", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"May paid by hand on its last day",
         RuleRoad::Hand,
         QDate(2026, 5, 31),
         {{"02.1201", 3300, 0}, {"01.1101", 0, 3300}},
         "05/2026",
         "",
         "05/2026 3,300.00",
         "2,200.00",
         "0.00"},
        // March, filed outside the program, paid late in May: kept as
        // March's, April and May untouched.
        {"a month filed outside paid late",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 1500, 0}, {"01.1103", 0, 1500}},
         "luar",
         "",
         "03/2026 1,500.00",
         "2,200.00",
         "3,300.00"},
        {"a payment not declared",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "",
         "Jurnal GL0000A0001 mengurangi PPN Keluaran atau utang PPN dengan uang dan tidak dinyatakan sebagai "
         "pembayaran PPN masa mana pun: tidak disimpan.",
         "",
         "2,200.00",
         "3,300.00"},
        // Closing entries of a program month: refused naming "Setor PPN",
        // however dated (the last day, or after), each sign.
        {"closing entry on the month's last day",
         RuleRoad::Hand,
         QDate(2026, 4, 30),
         {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 2200}},
         "04/2026",
         "Masa 04/2026 disetor program: kompensasi PPN Keluaran dengan PPN Masukan dan utang PPN masa itu dibukukan "
         "oleh \"Setor PPN\".",
         "",
         "2,200.00",
         "3,300.00"},
        {"closing entry typed after the month",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 2200}},
         "04/2026",
         "Masa 04/2026 disetor program",
         "",
         "2,200.00",
         "3,300.00"},
        {"closing entry not declared",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 2200}},
         "",
         "Jurnal GL0000A0001 mengkompensasikan PPN Keluaran atau utang PPN dengan PPN Masukan atau utang PPN dan "
         "tidak dinyatakan sebagai jurnal penutup masa sebelum 04/2026: tidak disimpan. Masa yang disetor program "
         "ditutup dengan \"Setor PPN\".",
         "",
         "2,200.00",
         "3,300.00"},
        {"set-off in the minus form",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"01.1402", -3300, 0}, {"02.1201", 0, -3300}},
         "04/2026",
         "Masa 04/2026 disetor program",
         "",
         "2,200.00",
         "3,300.00"},
        {"set-off imported",
         RuleRoad::Import,
         QDate(2026, 5, 5),
         {{"02.1201", 3300, 0}, {"01.1402", 0, 3300}},
         "04/2026",
         "Masa 04/2026 disetor program",
         "",
         "2,200.00",
         "3,300.00"},
        // A correction of output VAT by hand, each sign: refused naming its
        // document.
        {"correction against sales",
         RuleRoad::Hand,
         QDate(2026, 6, 18),
         {{"02.1201", 500, 0}, {"04.1101", 0, 500}},
         "",
         "Jurnal GL0000A0001 mengubah PPN pada perkiraan 02.1201 PPN Keluaran dalam masa 06/2026, masa yang disetor "
         "program, dan bukan pembayaran PPN: tidak disimpan. Koreksi PPN Keluaran dibuat lewat dokumennya (retur "
         "penjualan)",
         "",
         "2,200.00",
         "3,300.00"},
        {"correction in the minus form",
         RuleRoad::Hand,
         QDate(2026, 6, 18),
         {{"04.1101", -500, 0}, {"02.1201", 0, -500}},
         "",
         "Jurnal GL0000A0001 mengubah PPN pada perkiraan 02.1201 PPN Keluaran dalam masa 06/2026",
         "",
         "2,200.00",
         "3,300.00"},
        {"correction by voucher",
         RuleRoad::Voucher,
         QDate(2026, 6, 18),
         {{"01.1402", 500, 0}, {"01.1103", 0, 500}},
         "",
         "Jurnal BK0000A0001 mengubah PPN pada perkiraan 01.1402 PPN Masukan dalam masa 06/2026",
         "",
         "2,200.00",
         "3,300.00"},
        // The tax and a bank fee in one journal: refused naming the split.
        {"tax plus fee",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 2200, 0}, {"06.1102", 6500, 0}, {"01.1103", 0, 8700}},
         "04/2026",
         "Jurnal GL0000A0001 membayar PPN 2,200.00 dari 01.1103 Bank Mandiri bersama baris lain (06.1102 Biaya "
         "Bank): tidak disimpan. Catat pembayaran PPN sebagai jurnal tersendiri",
         "",
         "2,200.00",
         "3,300.00"},
        {"tax plus fee by voucher",
         RuleRoad::Voucher,
         QDate(2026, 5, 5),
         {{"02.1201", 2200, 0}, {"06.1102", 6500, 0}, {"01.1103", 0, 8700}},
         "04/2026",
         "Jurnal BK0000A0001 membayar PPN 2,200.00 dari 01.1103 Bank Mandiri bersama baris lain",
         "",
         "2,200.00",
         "3,300.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table :
             {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar", "hbank", "hkasbank", "dkasbank", "mvt_import"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        if (c.day >= QDate(2026, 5, 1)) {
            const clock::FixedClock may(QDate(2026, 5, 1));
            settleVatMonth(db(), 2026, 4);
        }
        if (c.day >= QDate(2026, 6, 1)) {
            const clock::FixedClock june(QDate(2026, 6, 1));
            settleVatMonth(db(), 2026, 5);
        }
        {
            const clock::FixedClock today(c.day);
            const QString choice = QString::fromLatin1(c.choice);
            const QString refused = refusalOf([&] {
                save(c.road, c.day, c.lines, [&](const std::function<void()>& action) {
                    if (choice.isEmpty())
                        action();
                    else
                        choosing(choice, action);
                });
            });
            if (QString::fromLatin1(c.refusal).isEmpty())
                EXPECT_EQ(refused, QStringLiteral("(not refused)"));
            else
                EXPECT_TRUE(refused.startsWith(QString::fromLatin1(c.refusal))) << refused.toStdString();
        }
        EXPECT_EQ(keptPayments(), QString::fromLatin1(c.kept));
        // Every journal written balances.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM (SELECT nomor FROM djurnal GROUP BY nomor HAVING "
                                             "abs(sum(debet) - sum(kredit)) > 0.005) x"))
                      .toInt(),
                  0);
        const clock::FixedClock later(QDate(2026, 6, 20));
        for (int month : {4, 5})
            if (!vatMonthSettlement(db(), QDate(2026, month, 1)).recorded) settleVatMonth(db(), 2026, month);
        EXPECT_EQ(toPay(4), QString::fromLatin1(c.aprilToPay));
        EXPECT_EQ(toPay(5), QString::fromLatin1(c.mayToPay));
        // "Bayar PPN" pays what is left, never what was paid by hand again.
        if (QString::fromLatin1(c.aprilToPay) == QStringLiteral("0.00"))
            EXPECT_TRUE(refusalOf([&] {
                            payVatMonth(db(), 2026, 4, kVatPaymentRefs);
                        }).startsWith(QStringLiteral("PPN masa 04/2026 sudah dibayar dengan jurnal")));
        else
            EXPECT_EQ(linesOf(payVatMonth(db(), 2026, 4, kVatPaymentRefs).nomor).last(),
                      QStringLiteral("01.1101 0.00 %1").arg(QString::fromLatin1(c.aprilToPay)));
    }
}

// The chooser lists each month that owes with what it owes, has paid and
// still owes, the journal's own month and "a month before the first month
// of the program"; nothing typed in No. Ref. or Keterangan picks the month;
// the billing code and NTPN typed in it are kept with the payment.
TEST_F(VatHandJournalRule, TheChooserListsTheMonthsWithTheirFiguresAndFreeTextPicksNone) {
    {
        const clock::FixedClock may(QDate(2026, 5, 20));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock today(QDate(2026, 5, 20));
    // May named in the remark (and a date), not ended yet: April proposed.
    const ManualJournal j = journal(QDate(2026, 5, 20), {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
                                    QStringLiteral("PPN 05/2026 dibayar 30/05/2026"));
    const std::optional<AgreementNeeded> asked = chooserAsked([&] { saveManualJournal(db(), j); });
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("04/2026"));
    EXPECT_EQ(chooserLabels(*asked),
              (QStringList{QStringLiteral("Masa 04/2026: kurang bayar 2,200.00, sudah dibayar 0.00, sisa 2,200.00"),
                           QStringLiteral("Masa 05/2026 (masa berjalan): kurang bayar 3,300.00, sudah dibayar 0.00, "
                                          "sisa 3,300.00"),
                           QStringLiteral("Masa sebelum 04/2026 (dilaporkan di luar program)")}));
    EXPECT_TRUE(asked->question().endsWith(QStringLiteral("Pembayaran PPN masa mana ?")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'um'")).toInt(), 0);
    // Paid with its billing code and NTPN.
    choosing(QStringLiteral("04/2026"), [&] { saveManualJournal(db(), j); },
             {{QStringLiteral("kode_billing"), QStringLiteral(" 123456789012345 ")},
              {QStringLiteral("ntpn"), QStringLiteral("0A1B2C3D4E5F6G7H")}});
    const QVariantList kept = db().firstRow(QStringLiteral("SELECT bulan, jumlah, kode_billing, ntpn FROM ppn_bayar"));
    ASSERT_EQ(kept.size(), 4);
    EXPECT_EQ(kept[0].toInt(), 4);
    EXPECT_EQ(kept[1].toDouble(), 2200.0);
    EXPECT_EQ(kept[2].toString(), QStringLiteral("123456789012345"));  // trimmed
    EXPECT_EQ(kept[3].toString(), QStringLiteral("0A1B2C3D4E5F6G7H"));
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
}

// After April is paid whole ("Bayar PPN"), a May payment with no month named
// is proposed for May, April no longer listed.
TEST_F(VatHandJournalRule, AfterAprilIsPaidWholeAMayPaymentIsProposedForMay) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
        payVatMonth(db(), 2026, 4, kVatPaymentRefs);
    }
    const clock::FixedClock june(QDate(2026, 6, 18));
    settleVatMonth(db(), 2026, 5);
    const std::optional<AgreementNeeded> asked = chooserAsked([&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 18), {{"02.1201", 3300, 0}, {"01.1101", 0, 3300}}));
    });
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("05/2026"));
    EXPECT_FALSE(chooserLabels(*asked).join(QLatin1Char('|')).contains(QStringLiteral("04/2026:")));
    agreeingTo([&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 18), {{"02.1201", 3300, 0}, {"01.1101", 0, 3300}}));
    });
    EXPECT_EQ(toPay(5), QStringLiteral("0.00"));
}

// "A Ya stands for the figures it showed": the chooser answered for April
// while another workstation paid April meanwhile is asked again, the answer
// given holding nothing.
TEST_F(VatHandJournalRule, AnAnswerGivenWhileAnotherWorkstationPaidTheMonthIsAskedAgain) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock june(QDate(2026, 5, 20));
    const ManualJournal j = journal(QDate(2026, 5, 20), {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}});
    const std::optional<AgreementNeeded> asked = chooserAsked([&] { saveManualJournal(db(), j); });
    ASSERT_TRUE(asked.has_value());
    payVatMonth(db(), 2026, 4, kVatPaymentRefs);  // the other workstation
    const AgreementScope answer({}, {{asked->key(), AgreementAnswer{QStringLiteral("04/2026"), {}}}});
    const std::optional<AgreementNeeded> again = chooserAsked([&] { saveManualJournal(db(), j); });
    ASSERT_TRUE(again.has_value());
    EXPECT_NE(again->key(), asked->key());
    EXPECT_TRUE(chooserLabels(*again).join(QLatin1Char('|')).contains(QStringLiteral("sudah dibayar 2,200.00")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'um'")).toInt(), 0);
}

// An amended month's shortfall: April settled and paid 2,200, then a late
// April sale (VAT 1,100) makes its payable 5,500 + 1,100 - 1,100 - 2,200 =
// 3,300. A hand payment of 1,100 before the second "Setor PPN" is offered
// April's shortfall (owes 3,300, paid 2,200, still owes 1,100) and kept as
// April's; April's second settlement leaves nothing to pay.
TEST_F(VatHandJournalRule, AnAmendedMonthsShortfallIsPaidByHandAsThatMonths) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
        payVatMonth(db(), 2026, 4, kVatPaymentRefs);
    }
    sale("ST0426A0002", "2026-04-20", 10000, 1100, true);
    const clock::FixedClock june(QDate(2026, 6, 18));
    const auto pay = [&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 18), {{"02.1201", 1100, 0}, {"01.1101", 0, 1100}}));
    };
    const std::optional<AgreementNeeded> asked = chooserAsked(pay);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("04/2026"));
    EXPECT_EQ(chooserLabels(*asked).front(),
              QStringLiteral("Masa 04/2026: kurang bayar 3,300.00, sudah dibayar 2,200.00, sisa 1,100.00"));
    agreeingTo(pay);
    EXPECT_EQ(keptPayments(), QStringLiteral("04/2026 2,200.00, 04/2026 1,100.00"));
    agreeingTo([&] { settleVatMonth(db(), 2026, 4); });
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
}

// A payment kept for April moved inside April by "Edit Jurnal" (28/04) is
// asked again, April proposed (the month it was kept for), and kept; a
// corrected journal that paid April once April was paid whole by another
// payment keeps April too, April then overpaid.
TEST_F(VatHandJournalRule, ACorrectedPaymentIsAskedAgainWithItsMonthProposed) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock june(QDate(2026, 6, 18));
    settleVatMonth(db(), 2026, 5);
    agreeingTo([&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 18), {{"02.1201", 1000, 0}, {"01.1102", 0, 1000}}));
    });
    const QString first = db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_bayar")).toString();
    ASSERT_FALSE(first.isEmpty());
    // Another payment pays the rest: April paid whole (1,000 + 1,200).
    choosing(QStringLiteral("04/2026"), [&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 19), {{"02.1201", 1200, 0}, {"01.1101", 0, 1200}}));
    });
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
    // The first moved to 28/04 by "Edit Jurnal".
    JournalCorrection c;
    c.nomor = first;
    c.tanggal = QDate(2026, 4, 28);
    c.noRef = QStringLiteral("PPN");
    c.keterangan = QStringLiteral("PPN dibayar manual");
    db().eachRow(
        QStringLiteral("SELECT id, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {first},
        [&](const QSqlQuery& q) {
            c.lines.push_back({q.value(0).toLongLong(), amount(q.value(1).toDouble()), amount(q.value(2).toDouble())});
        });
    EXPECT_THROW(saveJournalCorrection(db(), c), AgreementNeeded);
    const std::optional<AgreementNeeded> asked = chooserAsked([&] { saveJournalCorrection(db(), c); });
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("04/2026"));
    EXPECT_EQ(chooserLabels(*asked).front(),
              QStringLiteral("Masa 04/2026: kurang bayar 2,200.00, sudah dibayar 1,200.00, sisa 1,000.00"));
    agreeingTo([&] { saveJournalCorrection(db(), c); });
    EXPECT_EQ(keptPayments(), QStringLiteral("04/2026 1,200.00, 04/2026 1,000.00"));
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
}

// A closing entry of the month before the program's first, dated in the
// first month: kept as March's hand settlement (the shop's own past), April
// untouched and settled by "Setor PPN" as its figures give. Kept at its
// journal's save, it goes when the journal is deleted; a hand settlement an
// earlier version stored keeps its journal from "Hapus Jurnal".
TEST_F(VatHandJournalRule, AClosingEntryOfTheShopsOwnPastIsKeptAsSuch) {
    const clock::FixedClock may(QDate(2026, 5, 2));
    // March: output 1,100 set off against input 1,100 of its 3,300.
    choosing(QStringLiteral("luar"), [&] {
        saveManualJournal(db(), journal(QDate(2026, 4, 5), {{"02.1201", 1100, 0}, {"01.1402", 0, 1100}}));
    });
    const VatMonthSettlement march = vatMonthSettlement(db(), QDate(2026, 3, 1));
    EXPECT_EQ(march.standing(), VatStanding::FiledOutside);
    EXPECT_EQ(march.handJournals.size(), 1);
    const PostedJournal april = settleVatMonth(db(), 2026, 4);
    EXPECT_EQ(linesOf(april.nomor),
              (QStringList{QStringLiteral("02.1201 5,500.00 0.00"), QStringLiteral("01.1402 0.00 3,300.00"),
                           QStringLiteral("02.1201 0.00 2,200.00")}));
    // Deleted (its lines removed): the kept settlement goes with it, as a
    // kept hand payment does.
    ManualJournal j = journal(QDate(2026, 4, 5), {});
    j.nomor = march.handJournals.front();
    EXPECT_EQ(refusalOf([&] { agreeingTo([&] { saveJournalReentry(db(), j); }); }), QStringLiteral("(not refused)"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE bulan = 3")).toInt(), 0);

    // February's hand settlement as an earlier version stored it at "Setor
    // PPN" (its journal named in `jurnal_manual` alone) stays: its journal
    // is neither deleted nor corrected.
    const QString stored =
        whenAgreed([&] {
            return saveManualJournal(db(), journal(QDate(2026, 3, 10), {{"02.1201", 500, 0}, {"01.1402", 0, 500}}));
        }).nomor;
    db().exec(QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                             "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang, dibayar, "
                             "kelebihan, jurnal_manual) VALUES (2026, 2, 1, '', '2026-03-10', 500, 500, 0, 500, 0, 0, "
                             "'02.1201', 0, 0, ?)"),
              {stored});
    ManualJournal gone = journal(QDate(2026, 3, 10), {});
    gone.nomor = stored;
    EXPECT_EQ(refusalOf([&] { agreeingTo([&] { saveJournalReentry(db(), gone); }); }),
              QStringLiteral("Jurnal %1 tercatat sebagai penyetoran manual PPN masa 02/2026 yang dilaporkan di luar "
                             "program: tidak bisa diedit atau dihapus.")
                  .arg(stored));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE bulan = 2")).toInt(), 1);
}

// Journals an earlier version saved stop May's "Setor PPN" by what they do:
// two equal set-offs (05/06, 06/06) and one reversal (07/06) still stop it,
// naming the set-off left; a reversal dated before its set-off (04/06)
// nets nothing; May's closing entry dated on its last day stops it too.
TEST_F(VatHandJournalRule, SetOffsStopSetorPpnByWhatTheyNet) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock june(QDate(2026, 6, 10));
    const QString one = journalSavedBefore(db(), QDate(2026, 6, 5), {{"02.1201", 3300, 0}, {"01.1402", 0, 3300}});
    const QString two = journalSavedBefore(db(), QDate(2026, 6, 6), {{"02.1201", 3300, 0}, {"01.1402", 0, 3300}});
    journalSavedBefore(db(), QDate(2026, 6, 7), {{"01.1402", 3300, 0}, {"02.1201", 0, 3300}});
    EXPECT_TRUE(
        refusalOf([&] {
            settleVatMonth(db(), 2026, 5);
        }).startsWith(QStringLiteral("PPN Keluaran sudah didebet dengan jurnal %1 setelah masa 05/2026").arg(two)))
        << one.toStdString();

    for (const char* table : {"djurnal", "hjurnal"})
        db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    journalSavedBefore(db(), QDate(2026, 6, 4), {{"01.1402", 3300, 0}, {"02.1201", 0, 3300}});
    const QString setOff = journalSavedBefore(db(), QDate(2026, 6, 5), {{"02.1201", 3300, 0}, {"01.1402", 0, 3300}});
    EXPECT_TRUE(refusalOf([&] {
                    settleVatMonth(db(), 2026, 5);
                }).startsWith(QStringLiteral("PPN Keluaran sudah didebet dengan jurnal %1 ").arg(setOff)));

    for (const char* table : {"djurnal", "hjurnal"})
        db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    const QString closing = journalSavedBefore(db(), QDate(2026, 5, 31), {{"02.1201", 3300, 0}, {"02.1203", 0, 3300}});
    EXPECT_TRUE(refusalOf([&] { settleVatMonth(db(), 2026, 5); })
                    .startsWith(QStringLiteral("PPN Keluaran masa 05/2026 sudah dikompensasikan dengan jurnal %1 "
                                               "(jurnal penutup masa): \"Setor PPN\" tidak mengkompensasikannya lagi.")
                                    .arg(closing)));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE bulan = 5")).toInt(), 0);
}

// A Kas-Bank voucher paying PPN Keluaran dated 20/03, before the program's
// first month (the shop's own past: asked which month it closes, February
// proposed, kept as closing and paying February), moved to 05/05 by "Edit
// Jurnal": what was kept goes, it is judged as the voucher's save judges
// it, asked, and kept as the payment of a month before the program's first
// (March, 1,500), April untouched (owes 2,200).
TEST_F(VatHandJournalRule, AVoucherJournalCorrectedIntoTheProgramIsJudgedAgain) {
    const clock::FixedClock today(QDate(2026, 5, 5));
    save(RuleRoad::Voucher, QDate(2026, 3, 20), {{"02.1201", 1500, 0}, {"01.1103", 0, 1500}},
         [](const std::function<void()>& action) { agreeingTo(action); });
    EXPECT_EQ(keptPayments(), QStringLiteral("02/2026 1,500.00"));
    const QString nomor = db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE kode = 'kas'")).toString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT masa FROM ppn_tutup_manual WHERE nomor_jurnal = ?"), {nomor})
                  .toString()
                  .left(10),
              QStringLiteral("2026-02-01"));
    ASSERT_FALSE(nomor.isEmpty());
    JournalCorrection c;
    c.nomor = nomor;
    c.tanggal = QDate(2026, 5, 5);
    c.noRef = QStringLiteral("PPN");
    c.keterangan = QStringLiteral("Setor PPN");
    db().eachRow(
        QStringLiteral("SELECT id, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
        [&](const QSqlQuery& q) {
            c.lines.push_back({q.value(0).toLongLong(), amount(q.value(1).toDouble()), amount(q.value(2).toDouble())});
        });
    EXPECT_THROW(saveJournalCorrection(db(), c), AgreementNeeded);
    choosing(QStringLiteral("luar"), [&] { saveJournalCorrection(db(), c); });
    EXPECT_EQ(keptPayments(), QStringLiteral("03/2026 1,500.00"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_tutup_manual")).toInt(), 0);
    settleVatMonth(db(), 2026, 4);
    EXPECT_EQ(toPay(4), QStringLiteral("2,200.00"));
}
