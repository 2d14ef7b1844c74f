// The shop's own VAT past typed today: a journal dated before the first
// month the program settles (or in a book the program settles no month of
// yet) that closes or pays a month by hand is asked which month at its save
// and kept, on every road; the month then reads settled by hand from that
// record alone. Under the rule of vat_hand_journal_fixture.h (April the
// program's first month, 02.1203 the shop's declared payable).
#include "vat_hand_journal_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

// What the records keep: "tutup 2026-02-01" for a closing, "bayar 02/2026
// 500.00" for a payment.
QString handRecords(Database& db) {
    QStringList out;
    db.eachRow(QStringLiteral("SELECT masa FROM ppn_tutup_manual ORDER BY masa"), {},
               [&](const QSqlQuery& q) { out << QStringLiteral("tutup %1").arg(q.value(0).toString().left(10)); });
    db.eachRow(QStringLiteral("SELECT tahun, bulan, jumlah FROM ppn_bayar ORDER BY tahun, bulan, ke"), {},
               [&](const QSqlQuery& q) {
                   out << QStringLiteral("bayar %1/%2 %3")
                              .arg(q.value(1).toInt(), 2, 10, QLatin1Char('0'))
                              .arg(q.value(0).toInt())
                              .arg(formatStandard(q.value(2).toDouble()));
               });
    return out.join(QStringLiteral(", "));
}

int journals(Database& db) { return db.scalar(QStringLiteral("SELECT count(*) FROM hjurnal")).toInt(); }

}  // namespace

// A journal of 20/03 (March is filed outside: the program settles from
// April) on each road. A closing (PPN Keluaran 500 set off against PPN
// Masukan), PPN Keluaran paid straight from Bank Mandiri (a closing and a
// payment of 500), its minus form, and the declared payable 02.1203 paid
// (a payment alone) are asked which month, February (the month before the
// journal's) proposed; not answered, nothing is saved; answered "02/2026",
// each is kept so. A correction of PPN Keluaran against sales is the
// shop's past, neither asked nor kept.
TEST_F(VatHandJournalRule, TheShopsOwnPastIsAskedWhichMonthItClosesOrPaysAndKept) {
    struct Case {
        const char* name;
        std::vector<RuleLine> lines;
        std::vector<RuleRoad> roads;
        const char* kept;  // empty: nothing asked
    };
    const std::vector<RuleRoad> all{RuleRoad::Hand, RuleRoad::Reentry, RuleRoad::Correction, RuleRoad::Import};
    const std::vector<RuleRoad> paid{RuleRoad::Hand, RuleRoad::Reentry, RuleRoad::Correction, RuleRoad::Voucher,
                                     RuleRoad::Import};
    const Case cases[] = {
        {"a closing", {{"02.1201", 500, 0}, {"01.1402", 0, 500}}, all, "tutup 2026-02-01"},
        {"PPN Keluaran paid straight",
         {{"02.1201", 500, 0}, {"01.1103", 0, 500}},
         paid,
         "tutup 2026-02-01, bayar 02/2026 500.00"},
        {"its minus form",
         {{"01.1103", -500, 0}, {"02.1201", 0, -500}},
         {RuleRoad::Hand, RuleRoad::Reentry},
         "tutup 2026-02-01, bayar 02/2026 500.00"},
        {"the declared payable paid", {{"02.1203", 500, 0}, {"01.1103", 0, 500}}, paid, "bayar 02/2026 500.00"},
        {"a correction against sales", {{"02.1201", 500, 0}, {"04.1101", 0, 500}}, {RuleRoad::Hand}, ""},
    };
    const clock::FixedClock today(QDate(2026, 3, 25));
    const QDate day(2026, 3, 20);
    for (const Case& c : cases) {
        for (const RuleRoad road : c.roads) {
            SCOPED_TRACE(std::string(c.name) + " by road " + std::to_string(int(road)));
            for (const char* table :
                 {"djurnal", "hjurnal", "ppn_tutup_manual", "ppn_bayar", "hbank", "hkasbank", "dkasbank", "mvt_import"})
                db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
            if (QString::fromLatin1(c.kept).isEmpty()) {
                save(road, day, c.lines, [](const std::function<void()>& action) { action(); });
                EXPECT_EQ(handRecords(db()), QString());
                continue;
            }
            // Not answered: asked, February proposed, nothing saved.
            std::optional<AgreementNeeded> asked;
            int before = -1;
            save(road, day, c.lines, [&](const std::function<void()>& action) {
                before = journals(db());
                asked = chooserAsked(action);
            });
            ASSERT_TRUE(asked.has_value());
            EXPECT_EQ(asked->proposed(), QStringLiteral("02/2026"));
            EXPECT_EQ(journals(db()), before);
            EXPECT_EQ(handRecords(db()), QString());
            // Answered.
            for (const char* table : {"djurnal", "hjurnal"})
                db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
            save(road, day, c.lines,
                 [](const std::function<void()>& action) { choosing(QStringLiteral("02/2026"), action); });
            EXPECT_EQ(handRecords(db()), QString::fromLatin1(c.kept));
        }
    }
}

// A book that declared nothing and had no month settled by "Setor PPN":
// every month is the shop's own. April (output 5,500, credited 1,100)
// closed on 10/05 by D 02.1201 5,500 / K 01.1402 3,300 / K 02.1203 1,200 /
// K 01.1101 1,000, the rest paid on 15/05 (D 02.1203 / K 01.1101 1,200):
// each asked, April proposed, kept. April reads settled by hand by the
// closing: set off 3,300, payable 5,500 - 3,300 = 2,200, paid 1,000 +
// 1,200 = 2,200, nothing left; "Setor PPN" refuses it. The closing
// re-entered is asked again with April proposed; answered March, April is
// open again and March closed by it; deleted, nothing of it is kept.
TEST_F(VatHandJournalRule, AnUndeclaredBooksHandClosingIsAskedAndReadAsTheMonthsSettlement) {
    const clock::FixedClock today(QDate(2026, 5, 20));
    agreeingTo([&] { setVatStartingSurplus(db(), 0, QDate(), QStringList()); });
    const ManualJournal closing = journal(
        QDate(2026, 5, 10), {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 1200}, {"01.1101", 0, 1000}});
    const std::optional<AgreementNeeded> asked = chooserAsked([&] { saveManualJournal(db(), closing); });
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("04/2026"));
    // The months of the last year up to the journal's own.
    const QStringList labels = chooserLabels(*asked);
    EXPECT_EQ(labels.size(), 13);
    EXPECT_EQ(labels.first(), QStringLiteral("Masa 05/2025"));
    EXPECT_EQ(labels.last(), QStringLiteral("Masa 05/2026"));
    EXPECT_EQ(journals(db()), 0);
    QString closed;
    choosing(QStringLiteral("04/2026"), [&] { closed = saveManualJournal(db(), closing).nomor; });
    const ManualJournal rest = journal(QDate(2026, 5, 15), {{"02.1203", 1200, 0}, {"01.1101", 0, 1200}});
    QString paid;
    choosing(QStringLiteral("04/2026"), [&] { paid = saveManualJournal(db(), rest).nomor; });
    EXPECT_EQ(handRecords(db()), QStringLiteral("tutup 2026-04-01, bayar 04/2026 1,000.00, bayar 04/2026 1,200.00"));

    const VatSettlement april = vatSettlementOf(db(), 2026, 4);
    EXPECT_EQ(april.standing(), VatStanding::FiledOutside);
    EXPECT_EQ(april.handJournals, QStringList{closed});
    EXPECT_EQ(formatStandard(april.bookedSetOff), QStringLiteral("3,300.00"));
    EXPECT_EQ(formatStandard(april.bookedPayable), QStringLiteral("2,200.00"));
    EXPECT_EQ(formatStandard(april.paid), QStringLiteral("2,200.00"));
    EXPECT_EQ(april.toPay(), 0.0);
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 4); }),
              QStringLiteral("PPN masa 04/2026 sudah disetor manual dengan jurnal %1 !").arg(closed));

    ManualJournal again = closing;
    again.nomor = closed;
    const std::optional<AgreementNeeded> reasked = chooserAsked([&] { saveJournalReentry(db(), again); });
    ASSERT_TRUE(reasked.has_value());
    EXPECT_EQ(reasked->proposed(), QStringLiteral("04/2026"));
    choosing(QStringLiteral("03/2026"), [&] { saveJournalReentry(db(), again); });
    EXPECT_EQ(vatMonthSettlement(db(), QDate(2026, 4, 1)).handJournals, QStringList());
    EXPECT_EQ(vatMonthSettlement(db(), QDate(2026, 3, 1)).handJournals, QStringList{closed});

    // "Hapus Jurnal": the re-entry without lines.
    ManualJournal gone = closing;
    gone.nomor = closed;
    gone.lines.clear();
    agreeingTo([&] { saveJournalReentry(db(), gone); });
    EXPECT_EQ(handRecords(db()), QStringLiteral("bayar 04/2026 1,200.00"));
}
