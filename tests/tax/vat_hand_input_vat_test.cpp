// Input VAT put on PPN Masukan by hand with no purchase document (the VAT of
// an import, on its PIB), under the rule of vat_hand_journal_fixture.h.
#include "vat_hand_journal_fixture.h"

using namespace bx;
using namespace bx::test;

// Input VAT paid at customs on an import (PIB), put on PPN Masukan by hand
// against money: asked what it is at the save, kept with its PIB number and
// the month it is credited in, and counted in that month's credited input
// VAT, by every road. By hand:
//   credited in April: April 5,500 - (1,100 + 1,000) - 2,200 = 1,200;
//                      May 3,300 - 0 - 0 (April left a payable) = 3,300.
//   credited in May:   April 5,500 - 1,100 - 2,200 = 2,200;
//                      May 3,300 - 1,000 - 0 = 2,300.
// April's input VAT report explains the journal by its kept record (nothing
// unexplained), credited there or named as credited in May.
TEST_F(VatHandJournalRule, ImportVatIsAskedKeptWithItsDocumentAndCreditedInItsMonth) {
    struct Case {
        const char* name;
        RuleRoad road;
        std::vector<RuleLine> lines;
        const char* month;  // chosen crediting month
        const char* aprilCredited;
        const char* aprilToPay;
        const char* mayToPay;
    };
    const std::vector<RuleLine> byBank{{"01.1402", 1000, 0}, {"01.1103", 0, 1000}};
    const std::vector<RuleLine> minus{{"01.1103", -1000, 0}, {"01.1402", 0, -1000}};
    const Case cases[] = {
        {"by hand, credited in April", RuleRoad::Hand, byBank, "04/2026", "2,100.00", "1,200.00", "3,300.00"},
        {"by hand, credited a month later", RuleRoad::Hand, byBank, "05/2026", "1,100.00", "2,200.00", "2,300.00"},
        {"in the minus form", RuleRoad::Hand, minus, "04/2026", "2,100.00", "1,200.00", "3,300.00"},
        {"re-entered", RuleRoad::Reentry, byBank, "05/2026", "1,100.00", "2,200.00", "2,300.00"},
        {"corrected onto PPN Masukan", RuleRoad::Correction, byBank, "04/2026", "2,100.00", "1,200.00", "3,300.00"},
        {"by voucher", RuleRoad::Voucher, byBank, "04/2026", "2,100.00", "1,200.00", "3,300.00"},
        {"imported", RuleRoad::Import, byBank, "05/2026", "1,100.00", "2,200.00", "2,300.00"},
    };
    const QDate day(2026, 4, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar", "ppn_masukan_lain", "hbank",
                                  "hkasbank", "dkasbank", "mvt_import"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        {
            const clock::FixedClock today(day);
            // Not answered: refused, naming what to do.
            const QString refused = refusalOf([&] { save(c.road, day, c.lines, [](const auto& a) { a(); }); });
            EXPECT_TRUE(
                refused.contains(QStringLiteral("mengubah PPN pada perkiraan 01.1402 PPN Masukan dalam masa "
                                                "04/2026, masa yang disetor program, dan tidak dinyatakan "
                                                "sebagai PPN Masukan impor (PIB) atau dokumen lain: tidak "
                                                "disimpan.")))
                << refused.toStdString();
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_masukan_lain")).toInt(), 0);
            db().exec(QStringLiteral("DELETE FROM djurnal"));
            db().exec(QStringLiteral("DELETE FROM hjurnal"));
            // Answered with its PIB number and crediting month.
            const QString saved = refusalOf([&] {
                save(c.road, day, c.lines, [&](const std::function<void()>& action) {
                    choosing(QString::fromLatin1(c.month), action,
                             {{QStringLiteral("no_dokumen"), QStringLiteral(" 123456/KPU.01/2026 ")}});
                });
            });
            EXPECT_EQ(saved, QStringLiteral("(not refused)"));
        }
        EXPECT_EQ(keptInputVat(),
                  QStringLiteral("123456/KPU.01/2026|%1-%2-01|1,000.00|2026-04-20")
                      .arg(QString::fromLatin1(c.month).right(4), QString::fromLatin1(c.month).left(2)));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal h WHERE EXISTS (SELECT 1 FROM "
                                             "ppn_masukan_lain k WHERE k.nomor_jurnal = h.nomor)"))
                      .toInt(),
                  1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM (SELECT nomor FROM djurnal GROUP BY nomor HAVING "
                                             "abs(sum(debet) - sum(kredit)) > 0.005) x"))
                      .toInt(),
                  0);
        const InputVat april = inputVat(db(), 2026, 4);
        EXPECT_EQ(formatStandard(april.credited()), QString::fromLatin1(c.aprilCredited));
        EXPECT_EQ(formatStandard(april.unexplained), QStringLiteral("0.00"));
        const clock::FixedClock later(QDate(2026, 6, 20));
        for (int month : {4, 5}) settleVatMonth(db(), 2026, month);
        EXPECT_EQ(toPay(4), QString::fromLatin1(c.aprilToPay));
        EXPECT_EQ(toPay(5), QString::fromLatin1(c.mayToPay));
    }
}

// The chooser lists the journal's month and the three after it, April
// proposed; chosen without the document's number it is refused; a
// correction drops the record and asks again (May proposed, the month it was
// kept for); the journal deleted takes its record with it. Input VAT taken
// off by hand stays refused naming the purchase return.
TEST_F(VatHandJournalRule, ImportVatIsCorrectedAndDeletedWithItsRecord) {
    const clock::FixedClock today(QDate(2026, 4, 20));
    const ManualJournal j = journal(QDate(2026, 4, 20), {{"01.1402", 1000, 0}, {"01.1101", 0, 1000}});
    const std::optional<AgreementNeeded> asked = chooserAsked([&] { saveManualJournal(db(), j); });
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("04/2026"));
    EXPECT_EQ(chooserLabels(*asked),
              (QStringList{QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 04/2026"),
                           QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 05/2026"),
                           QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 06/2026"),
                           QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 07/2026")}));
    ASSERT_EQ(asked->fields().size(), 1u);
    EXPECT_EQ(asked->fields().front().label, QStringLiteral("No. Dokumen (PIB)"));
    EXPECT_TRUE(refusalOf([&] {
                    choosing(QStringLiteral("04/2026"), [&] { saveManualJournal(db(), j); },
                             {{QStringLiteral("no_dokumen"), QStringLiteral("  ")}});
                })
                    .startsWith(QStringLiteral("Nomor dokumen PPN Masukan jurnal GL0000A0001 (nomor PIB atau dokumen "
                                               "lain) belum diisi: tidak disimpan.")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    choosing(QStringLiteral("05/2026"), [&] { saveManualJournal(db(), j); },
             {{QStringLiteral("no_dokumen"), QStringLiteral("PIB-1")}});
    const QString nomor = db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_masukan_lain")).toString();
    ASSERT_FALSE(nomor.isEmpty());

    // Corrected to 1,500: asked again, its month proposed; not answered, the
    // record stands as it was.
    JournalCorrection c;
    c.nomor = nomor;
    c.tanggal = QDate(2026, 4, 20);
    c.noRef = QStringLiteral("PIB");
    c.keterangan = QStringLiteral("PPN impor");
    db().eachRow(QStringLiteral("SELECT id, debet FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
                 [&](const QSqlQuery& q) {
                     const bool vat = q.value(1).toDouble() > 0;
                     c.lines.push_back(
                         {q.value(0).toLongLong(), vat ? amount(1500) : QString(), vat ? QString() : amount(1500)});
                 });
    const std::optional<AgreementNeeded> again = chooserAsked([&] { saveJournalCorrection(db(), c); });
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->proposed(), QStringLiteral("05/2026"));
    EXPECT_EQ(keptInputVat(), QStringLiteral("PIB-1|2026-05-01|1,000.00|2026-04-20"));
    choosing(QStringLiteral("04/2026"), [&] { saveJournalCorrection(db(), c); },
             {{QStringLiteral("no_dokumen"), QStringLiteral("PIB-2")}});
    EXPECT_EQ(keptInputVat(), QStringLiteral("PIB-2|2026-04-01|1,500.00|2026-04-20"));

    // Deleted (its lines removed): the record goes with it.
    ManualJournal gone = journal(QDate(2026, 4, 20), {});
    gone.nomor = nomor;
    EXPECT_EQ(refusalOf([&] { agreeingTo([&] { saveJournalReentry(db(), gone); }); }), QStringLiteral("(not refused)"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_masukan_lain")), 0);

    // Input VAT taken off by hand: refused naming the purchase return.
    EXPECT_TRUE(
        refusalOf([&] {
            choosing(QStringLiteral("04/2026"), [&] {
                saveManualJournal(db(), journal(QDate(2026, 4, 20), {{"01.1101", 500, 0}, {"01.1402", 0, 500}}));
            });
        }).contains(QStringLiteral("koreksi PPN Masukan lewat dokumennya (retur pembelian)")));
}

// April settled by "Setor PPN": import VAT of 1,000 dated 28/04 and credited
// in April moves April's credited input VAT (1,100 + 1,000), so every road
// asks about the settled month before it is kept, as any writer into April
// does.
TEST_F(VatHandJournalRule, ImportVatCreditedInASettledMonthIsAskedAboutIt) {
    for (const RuleRoad road : {RuleRoad::Hand, RuleRoad::Correction, RuleRoad::Voucher, RuleRoad::Import}) {
        SCOPED_TRACE(int(road));
        for (const char* table : {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar", "ppn_masukan_lain", "hbank",
                                  "hkasbank", "dkasbank", "mvt_import"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
        QStringList asked;
        save(road, QDate(2026, 4, 28), {{"01.1402", 1000, 0}, {"01.1103", 0, 1000}},
             [&](const std::function<void()>& action) {
                 asked = choosing(QStringLiteral("04/2026"), action,
                                  {{QStringLiteral("no_dokumen"), QStringLiteral("PIB-9")}});
             });
        QStringList settledAsked;
        for (const QString& q : asked)
            if (!q.endsWith(QStringLiteral("Dikreditkan pada masa mana ?")) && q.contains(QStringLiteral("04/2026")))
                settledAsked << q;
        EXPECT_FALSE(settledAsked.isEmpty()) << asked.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_EQ(keptInputVat(), QStringLiteral("PIB-9|2026-04-01|1,000.00|2026-04-28"));
    }
}

// What PPN Masukan holds of a surplus carried into May leaves out input VAT
// on the account before May that is credited in May: an import's VAT of
// 20/04 kept as credited in May is May's input, and held into May is what
// it was without the import. Credited in April, it is April's input, still
// on the account before April is set off: 1,000 more.
TEST_F(VatHandJournalRule, ImportVatCreditedLaterIsNoSurplusCarriedIntoItsMonth) {
    const clock::FixedClock today(QDate(2026, 4, 20));
    const QDate may(2026, 5, 1);
    const double without = vatSurplusInBooks(db(), may).held;
    for (const char* month : {"05/2026", "04/2026"}) {
        SCOPED_TRACE(month);
        db().exec(QStringLiteral("DELETE FROM ppn_masukan_lain"));
        db().exec(
            QStringLiteral("DELETE FROM djurnal WHERE nomor IN (SELECT nomor FROM hjurnal WHERE no_ref = 'PIB')"));
        db().exec(QStringLiteral("DELETE FROM hjurnal WHERE no_ref = 'PIB'"));
        ManualJournal j = journal(QDate(2026, 4, 20), {{"01.1402", 1000, 0}, {"01.1103", 0, 1000}});
        j.noRef = QStringLiteral("PIB");
        choosing(QString::fromLatin1(month), [&] { saveManualJournal(db(), j); },
                 {{QStringLiteral("no_dokumen"), QStringLiteral("123456/KPU.01/2026")}});
        ASSERT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_masukan_lain")).toInt(), 1);
        EXPECT_EQ(formatStandard(vatSurplusInBooks(db(), may).held - without),
                  QString::fromLatin1(month) == QLatin1String("05/2026") ? QStringLiteral("0.00")
                                                                         : QStringLiteral("1,000.00"));
    }
}
