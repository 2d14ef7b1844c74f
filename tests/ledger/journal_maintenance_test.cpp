// Deleting every journal, compacting the journal up to a cut-off and the
// bank-book date repair: each is one unit of work under the save lock, and the
// books agree with their lines afterwards.
#include "ledger/journal_maintenance.h"
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "ledger/balance_replay.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"
#include "support/agreements.h"

#include <map>

using namespace bx;
using namespace bx::test;

namespace {

// Posts a general journal dated `date` with status "e" and returns the number the journal was
// saved under, which can differ from any proposed one, so tests must keep this return value rather
// than predict the number.
QString journalMaintenancePost(Database& db, const QDate& date, const std::vector<JournalLine>& lines) {
    JournalHeader h;
    h.tanggal = date;
    h.kode = journal_kind::General;
    h.status = QStringLiteral("e");
    return post_journal(db, h, lines).nomor;
}

// Debit and credit totals of one account's journal lines; the defaulted equality makes whole maps
// comparable, and the doubles must match exactly, which holds here because compaction only
// regroups whole amounts.
struct Sums {
    double debet = 0;
    double kredit = 0;
    bool operator==(const Sums&) const = default;
};

// Sums the lines in djurnal per account, so accounts with no lines are absent; equal maps before
// and after compaction show that no amount moved between accounts or sides.
std::map<QString, Sums> sumsByAccount(Database& db) {
    std::map<QString, Sums> out;
    db.eachRow(QStringLiteral("SELECT perkiraan, SUM(debet), SUM(kredit) FROM djurnal GROUP BY perkiraan"), {},
               [&](const QSqlQuery& q) {
                   out[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble()};
               });
    return out;
}

// Reads the stored running totals of every account in coa, including accounts with no lines; these
// are the figures compaction and deletion must keep or zero.
std::map<QString, Totals> journalMaintenanceAllTotals(Database& db) {
    std::map<QString, Totals> all;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa"), {}, [&](const QSqlQuery& q) {
        all[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    });
    return all;
}

// Every header and line, as text: equal snapshots mean nothing was written.
QString journalMaintenanceSnapshot(Database& db) {
    QString s;
    db.eachRow(QStringLiteral("SELECT nomor, tanggal, keterangan, jumlah FROM hjurnal ORDER BY nomor"), {},
               [&](const QSqlQuery& q) {
                   // The bound of 4 matches the four selected header columns, and the bound of 6
                   // below matches the six line columns; changing either SELECT means changing its
                   // loop.
                   for (int i = 0; i < 4; ++i) s += q.value(i).toString() + QLatin1Char('|');
               });
    db.eachRow(QStringLiteral("SELECT nomor, tanggal, perkiraan, debet, kredit, valid FROM djurnal ORDER BY id"), {},
               [&](const QSqlQuery& q) {
                   for (int i = 0; i < 6; ++i) s += q.value(i).toString() + QLatin1Char('|');
               });
    return s;
}

// Adds the January and February setup to the ledger fixture and keeps the five posted numbers for
// later lookups.
class JournalMaintenance : public LedgerTest {
protected:
    // Before the cut-off of 31 January: the cash account has debits of 100,
    // 200 and 300 and one credit of 50; the capital account only a credit.
    // One journal in February stays as it is.
    void postJanuaryAndFebruary() {
        j1 = journalMaintenancePost(
            db(), QDate(2024, 1, 5),
            {{kKas, QStringLiteral("Setoran modal"), 100, 0}, {kModal, QStringLiteral("Setoran modal"), 0, 100}});
        j2 = journalMaintenancePost(db(), QDate(2024, 1, 10),
                                    {{kKas, QStringLiteral("Penjualan tunai"), 200, 0},
                                     {kPenjualan, QStringLiteral("Penjualan tunai"), 0, 200}});
        j3 = journalMaintenancePost(
            db(), QDate(2024, 1, 20),
            {{kKas, QStringLiteral("Pinjaman"), 300, 0}, {kHutang, QStringLiteral("Pinjaman"), 0, 300}});
        j4 = journalMaintenancePost(
            db(), QDate(2024, 1, 25),
            {{kListrik, QStringLiteral("Bayar listrik"), 50, 0}, {kKas, QStringLiteral("Bayar listrik"), 0, 50}});
        // Dated after the cut-off, so compaction up to 31 January must leave it and its two lines
        // as they are. Worked numbers before the cut-off: debits 100 + 200 + 300 + 50 = 650 and
        // credits 100 + 200 + 300 + 50 = 650.
        feb = journalMaintenancePost(db(), QDate(2024, 2, 10),
                                     {{kKas, QStringLiteral("Penjualan Februari"), 70, 0},
                                      {kPenjualan, QStringLiteral("Penjualan Februari"), 0, 70}});
    }
    // Filled only by postJanuaryAndFebruary, so they are empty in tests that do not call it.
    QString j1, j2, j3, j4, feb;
};

// The summary lines of journal `nomor`: account -> (debit, credit, description).
struct SummaryLine {
    QString perkiraan;
    double debet;
    double kredit;
    QString deskripsi;
    // Date and validity are read as stored text, so the tests compare them with "2024-01-31" and
    // "Valid" rather than with QDate or bool values.
    QString tanggal;
    QString valid;
};

// Returns the lines of one journal in id order, which is the order they were inserted, the order
// the compaction test asserts.
std::vector<SummaryLine> journalMaintenanceLinesOf(Database& db, const QString& nomor) {
    std::vector<SummaryLine> out;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit, deskripsi, tanggal, valid FROM djurnal WHERE nomor = ? "
                              "ORDER BY id"),
               {nomor}, [&](const QSqlQuery& q) {
                   out.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(),
                                  q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
               });
    return out;
}

}  // namespace

// The typed text must equal the hapusjurnal settings row character for character: a changed case,
// a leading or trailing space, a missing space and the empty string are all refused. After the row
// is rewritten, the old text no longer passes, so the comparison reads the row on each call.
TEST_F(JournalMaintenance, TheDeleteTextIsComparedExactlyWithItsSettingsRow) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"vela monte", true},   {"Vela monte", false}, {"vela monte ", false},
                 {" vela monte", false}, {"velamonte", false},  {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(deleteAllJournalsTextMatches(db(), QString::fromLatin1(c.typed)), c.accepted) << c.typed;
    writeSetting(db(), QStringLiteral("hapusjurnal"), QStringLiteral("Tutup Buku 2024"));
    EXPECT_TRUE(deleteAllJournalsTextMatches(db(), QStringLiteral("Tutup Buku 2024")));
    EXPECT_FALSE(deleteAllJournalsTextMatches(db(), QStringLiteral("vela monte")));
}

// Lines per journal are 2 + 5 + 3 = 10, which is the expected result.lines; the cash saldo1 before
// the deletion is 1000 + 500 − 300 − 20 = 1180.
TEST_F(JournalMaintenance, DeletingAllJournalsEmptiesTheJournalAndZeroesEveryRunningTotal) {
    // Three journals with ten lines between them.
    journalMaintenancePost(db(), QDate(2024, 1, 5), {{kKas, {}, 1000, 0}, {kModal, {}, 0, 1000}});
    journalMaintenancePost(
        db(), QDate(2024, 1, 6),
        {{kKas, {}, 500, 0}, {kPenjualan, {}, 0, 400}, {kHutang, {}, 0, 100}, {kHpp, {}, 300, 0}, {kKas, {}, 0, 300}});
    journalMaintenancePost(db(), QDate(2024, 1, 7), {{kListrik, {}, 25, 0}, {kKas, {}, 0, 20}, {kHutang, {}, 0, 5}});
    // Makes sure posting moved the totals, so the zero checks after the deletion prove that the
    // deletion cleared them.
    ASSERT_NE(totalsOf(db(), kKas).saldo1, 0);

    const DeleteAllResult result = deleteAllJournals(db());
    EXPECT_EQ(result.headers, 3);
    EXPECT_EQ(result.lines, 10);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
    for (const auto& [perkiraan, t] : journalMaintenanceAllTotals(db())) {
        EXPECT_DOUBLE_EQ(t.debet1, 0) << perkiraan.toStdString();
        EXPECT_DOUBLE_EQ(t.kredit1, 0) << perkiraan.toStdString();
        EXPECT_DOUBLE_EQ(t.saldo1, 0) << perkiraan.toStdString();
    }
    // The deletion takes the save lock itself and must release it on success.
    EXPECT_TRUE(saveLockFree(db()));
    expectRunningTotalsMatchLines(db(), kLaba);
}

// With the save lock held on a second connection, the deletion is refused with RuleError instead
// of waiting; the two lines and the cash saldo1 of 1000 show that nothing was deleted or zeroed.
TEST_F(JournalMaintenance, DeletingAllJournalsWaitsForTheLock) {
    journalMaintenancePost(db(), QDate(2024, 1, 5), {{kKas, {}, 1000, 0}, {kModal, {}, 0, 1000}});
    auto other = m_db.openSecond();
    // The lock stays held until `held` goes out of scope at the end of the test.
    SaveLock held(*other);
    EXPECT_THROW(deleteAllJournals(db()), RuleError);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 2);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 1000);
}

TEST_F(JournalMaintenance, CompactionSummarisesEachAccountOnEachSideUpToTheCutOff) {
    postJanuaryAndFebruary();
    const std::map<QString, Sums> before = sumsByAccount(db());
    const auto totalsBefore = journalMaintenanceAllTotals(db());

    // Four headers (j1 to j4) with two lines each give 8 summarised lines. The summary has 6
    // lines: debit kas and listrik; credit modal, penjualan, hutang and kas. The credit total is
    // 100 + 200 + 300 + 50 = 650.
    const CompactionResult result = compactJournal(db(), QDate(2024, 1, 31));
    EXPECT_EQ(result.headersDeleted, 4);
    EXPECT_EQ(result.linesSummarised, 8);
    EXPECT_EQ(result.summaryLines, 6);
    EXPECT_DOUBLE_EQ(result.credit, 650);
    EXPECT_TRUE(saveLockFree(db()));

    // One "Saldo Awal" journal on the cut-off; the February journal untouched.
    QStringList headers;
    db().eachRow(QStringLiteral("SELECT nomor FROM hjurnal ORDER BY tanggal"), {},
                 [&](const QSqlQuery& q) { headers << q.value(0).toString(); });
    // Ordered by date, the opening journal on 31 January comes before the February journal of the
    // 10th.
    EXPECT_EQ(headers, (QStringList{result.nomor, feb}));
    const QVariantList header =
        rowOf(db(), QStringLiteral("SELECT tanggal, no_ref, keterangan, jumlah FROM hjurnal WHERE nomor = ?"),
              {result.nomor});
    // The header has no_ref "-", the remark "Saldo Awal" and jumlah equal to the credit total of
    // 650.
    EXPECT_EQ(header,
              (QVariantList{QStringLiteral("2024-01-31"), QStringLiteral("-"), QStringLiteral("Saldo Awal"), 650.0}));
    EXPECT_TRUE(result.nomor.startsWith(QStringLiteral("GL")));

    // Debit summaries first, each account once per side, in the order of its first line.
    const std::vector<SummaryLine> lines = journalMaintenanceLinesOf(db(), result.nomor);
    ASSERT_EQ(lines.size(), 6u);
    // Each description is the one on that account's first line on that side: the kas debit comes
    // first from j1 ("Setoran modal"), the kas credit first from j4 ("Bayar listrik"). The kas
    // debit is 100 + 200 + 300 = 600.
    const struct {
        const QString& perkiraan;
        double debet;
        double kredit;
        const char* deskripsi;
    } expected[] = {
        {kKas, 600, 0, "Setoran modal"},         {kListrik, 50, 0, "Bayar listrik"}, {kModal, 0, 100, "Setoran modal"},
        {kPenjualan, 0, 200, "Penjualan tunai"}, {kHutang, 0, 300, "Pinjaman"},      {kKas, 0, 50, "Bayar listrik"},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].perkiraan, expected[i].perkiraan) << i;
        EXPECT_DOUBLE_EQ(lines[i].debet, expected[i].debet) << i;
        EXPECT_DOUBLE_EQ(lines[i].kredit, expected[i].kredit) << i;
        EXPECT_EQ(lines[i].deskripsi, QString::fromLatin1(expected[i].deskripsi)) << i;
        EXPECT_EQ(lines[i].tanggal, QStringLiteral("2024-01-31")) << i;
        EXPECT_EQ(lines[i].valid, QStringLiteral("Valid")) << i;
    }
    // Only summary lines are marked "Valid"; the February lines keep the "Belum" that posting
    // gives them.
    for (const SummaryLine& l : journalMaintenanceLinesOf(db(), feb)) EXPECT_EQ(l.valid, QStringLiteral("Belum"));

    // The books say the same: sums per account, running totals, and a replay.
    EXPECT_EQ(sumsByAccount(db()), before);
    const auto totalsAfter = journalMaintenanceAllTotals(db());
    for (const auto& [perkiraan, t] : totalsBefore) {
        EXPECT_DOUBLE_EQ(totalsAfter.at(perkiraan).debet1, t.debet1) << perkiraan.toStdString();
        EXPECT_DOUBLE_EQ(totalsAfter.at(perkiraan).saldo1, t.saldo1) << perkiraan.toStdString();
    }
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Replaying the whole journal must give the same totals whether it reads the original lines or the
// summary lines; the 1e-9 tolerance allows for sums added in a different grouping.
TEST_F(JournalMaintenance, ReplayGivesTheSameTotalsBeforeAndAfterACompaction) {
    postJanuaryAndFebruary();
    // Taking the "before" totals from a replay rather than from incremental posting means any
    // difference comes from the compaction alone.
    ASSERT_EQ(replay_journal(db()), ReplayOutcome::Done);
    const auto before = journalMaintenanceAllTotals(db());
    compactJournal(db(), QDate(2024, 1, 31));
    ASSERT_EQ(replay_journal(db()), ReplayOutcome::Done);
    const auto after = journalMaintenanceAllTotals(db());
    for (const auto& [perkiraan, t] : before) {
        EXPECT_NEAR(after.at(perkiraan).debet1, t.debet1, 1e-9) << perkiraan.toStdString();
        EXPECT_NEAR(after.at(perkiraan).kredit1, t.kredit1, 1e-9) << perkiraan.toStdString();
        EXPECT_NEAR(after.at(perkiraan).saldo1, t.saldo1, 1e-9) << perkiraan.toStdString();
    }
}

// The second cut-off on 29 February covers both the first opening journal and the February
// journal, so one header remains. Kas is 600 + 70 = 670 debit and 50 credit on two lines, and the
// credit total is 650 + 70 = 720.
TEST_F(JournalMaintenance, ALaterCompactionFoldsTheEarlierOpeningJournalIntoItsOwn) {
    postJanuaryAndFebruary();
    const std::map<QString, Sums> before = sumsByAccount(db());
    const QString first = compactJournal(db(), QDate(2024, 1, 31)).nomor;
    const CompactionResult second = compactJournal(db(), QDate(2024, 2, 29));
    // The second opening journal gets a new number instead of reusing the first one's.
    EXPECT_NE(second.nomor, first);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(sumsByAccount(db()), before);
    // Cash: 600 + 70 debit, 50 credit, now on one line per side.
    double kasDebit = 0;
    int kasLines = 0;
    for (const SummaryLine& l : journalMaintenanceLinesOf(db(), second.nomor))
        if (l.perkiraan == kKas) {
            kasDebit += l.debet;
            ++kasLines;
        }
    EXPECT_DOUBLE_EQ(kasDebit, 670);
    EXPECT_EQ(kasLines, 2);
    EXPECT_DOUBLE_EQ(second.credit, 720);
}

TEST_F(JournalMaintenance, TheOpeningJournalSkipsANumberAlreadyInTheJournal) {
    postJanuaryAndFebruary();
    // Another program already used the number the counter gives next.
    const int next = readCounter(db(), Counter::GL, QStringLiteral("A1")) + 1;
    const QString taken = formatDocNumber(QStringLiteral("GL"), QDate(2024, 3, 15), QStringLiteral("A1"), next);
    // Inserted directly, so the counter still points at this number and compaction must find it
    // taken and move on.
    db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, keterangan) VALUES (?, '2024-03-01', 'lain')"),
              {taken});
    const CompactionResult result = compactJournal(db(), QDate(2024, 1, 31));
    EXPECT_NE(result.nomor, taken);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT keterangan FROM hjurnal WHERE nomor = ?"), {result.nomor}).toString(),
              QStringLiteral("Saldo Awal"));
}

// Two failures are checked: the lock is held elsewhere, or the opening header cannot be inserted
// after the old headers and lines were deleted. In both cases, an identical snapshot shows that
// the whole compaction rolled back as one unit of work.
TEST_F(JournalMaintenance, AFailedCompactionLeavesTheJournalAsItWasAndTheLockFree) {
    postJanuaryAndFebruary();
    const QString before = journalMaintenanceSnapshot(db());
    // Another workstation is saving.
    {
        auto other = m_db.openSecond();
        SaveLock held(*other);
        EXPECT_THROW(compactJournal(db(), QDate(2024, 1, 31)), RuleError);
    }
    EXPECT_EQ(journalMaintenanceSnapshot(db()), before);
    // The opening journal cannot be written after the old lines were deleted:
    // nothing is counted twice and nothing is lost.
    if (m_db.engine() == Engine::Sqlite) {
        // The trigger is written in SQLite syntax, so this part runs only on SQLite; it aborts
        // only the insert of the "Saldo Awal" header.
        db().exec(
            QStringLiteral("CREATE TRIGGER no_opening BEFORE INSERT ON hjurnal WHEN NEW.keterangan = "
                           "'Saldo Awal' BEGIN SELECT RAISE(ABORT, 'ditolak'); END"));
        EXPECT_THROW(compactJournal(db(), QDate(2024, 1, 31)), StorageError);
        EXPECT_EQ(journalMaintenanceSnapshot(db()), before);
    }
    // Neither failure may leave the save lock taken.
    EXPECT_TRUE(saveLockFree(db()));
}

// No journal lies on or before 31 December 2023, so compaction writes no opening journal, returns
// an empty number and leaves all 5 headers and 10 lines.
TEST_F(JournalMaintenance, NothingBeforeTheCutOffWritesNoOpeningJournal) {
    postJanuaryAndFebruary();
    const CompactionResult result = compactJournal(db(), QDate(2023, 12, 31));
    EXPECT_TRUE(result.nomor.isEmpty());
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 5);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 10);
}

// "9:05:00" has '0' as its third character and "2024-03-01" has '2', so both count as dates; an
// empty string has no third character and is refused.
TEST(TimeOnlyDate, TheThirdCharacterIsAColon) {
    EXPECT_TRUE(timeOnlyDate(QStringLiteral("10:15:00")));
    EXPECT_TRUE(timeOnlyDate(QStringLiteral("09:05")));
    EXPECT_FALSE(timeOnlyDate(QStringLiteral("2024-03-01")));
    EXPECT_FALSE(timeOnlyDate(QStringLiteral("9:05:00")));
    EXPECT_FALSE(timeOnlyDate(QString()));
}

// Vouchers (hbank) link to journals (hjurnal) through no_ref, and bank lines (dkasbank) are first
// stored under the voucher's no_ref. A voucher whose date holds only a time takes the date of the
// first journal by number with the same no_ref: GL-1, although GL-2 was inserted first.
TEST_F(JournalMaintenance, BankRepairTakesDatesFromTheJournalsThenFromTheVouchers) {
    auto voucher = [&](const char* nomor, const char* tanggal, const char* noRef) {
        db().exec(QStringLiteral("INSERT INTO hbank (nomor, tanggal, no_ref) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(noRef)});
    };
    auto journal = [&](const char* nomor, const char* tanggal, const char* noRef) {
        db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(noRef)});
    };
    auto line = [&](const char* nomor, const char* tanggal) {
        // Every bank line is a debit of 5 on account 01.1101; the lookup after the first repair
        // filters on this account.
        db().exec(QStringLiteral("INSERT INTO dkasbank (nomor, tanggal, perkiraan, debet) VALUES (?, ?, '01.1101', 5)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal)});
    };
    voucher("BM-1", "10:15:00", "R1");    // repaired from its journal
    voucher("BM-2", "2024-03-02", "R2");  // a real date: left alone
    voucher("BM-3", "11:00:00", "R9");    // no journal: stays
    journal("GL-2", "2024-03-04", "R1");
    journal("GL-1", "2024-03-01", "R1");  // the first journal by number
    journal("GL-3", "2024-03-09", "R2");
    // Only R1 holds a time and has a matching voucher. R2 holds a real date, and R7 has no voucher
    // with that no_ref.
    line("R1", "10:15:00");
    line("R2", "2024-03-02");
    line("R7", "08:00:00");  // no voucher: stays

    auto row = [&](const char* table, const char* where) {
        return rowOf(db(), QStringLiteral("SELECT nomor, tanggal FROM %1 WHERE %2")
                               .arg(QString::fromLatin1(table), QString::fromLatin1(where)));
    };
    // "PROSES 2" first copies the time a voucher still holds.
    BankRepairResult early = test::whenAgreed([&] { return repairBankLineDates(db()); });
    EXPECT_EQ(early.repaired, 1);
    EXPECT_EQ(row("dkasbank", "perkiraan = '01.1101' AND nomor = 'BM-1'"),
              (QVariantList{QStringLiteral("BM-1"), QStringLiteral("10:15:00")}));
    // Puts the line back under no_ref R1, so the second line repair has to find the voucher again,
    // this time with its repaired date.
    db().exec(QStringLiteral("UPDATE dkasbank SET nomor = 'R1' WHERE nomor = 'BM-1'"));

    // BM-1 becomes 2024-03-01. BM-2 already has a real date and is not counted. BM-3 finds no
    // journal for R9 and is the one left.
    const BankRepairResult first = test::whenAgreed([&] { return repairBankVoucherDates(db()); });
    EXPECT_EQ(first.repaired, 1);
    EXPECT_EQ(first.left, 1);
    EXPECT_EQ(row("hbank", "nomor = 'BM-1'").value(1).toString(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(row("hbank", "nomor = 'BM-2'").value(1).toString(), QStringLiteral("2024-03-02"));
    EXPECT_EQ(row("hbank", "nomor = 'BM-3'").value(1).toString(), QStringLiteral("11:00:00"));

    // The line under R1 now takes BM-1 and the date 2024-03-01. R2 keeps its number and date
    // because its date is real, and R7 is the one left.
    const BankRepairResult second = test::whenAgreed([&] { return repairBankLineDates(db()); });
    EXPECT_EQ(second.repaired, 1);
    EXPECT_EQ(second.left, 1);
    EXPECT_EQ(row("dkasbank", "nomor = 'BM-1'"), (QVariantList{QStringLiteral("BM-1"), QStringLiteral("2024-03-01")}));
    EXPECT_EQ(row("dkasbank", "nomor = 'R2'").value(1).toString(), QStringLiteral("2024-03-02"));
    EXPECT_EQ(row("dkasbank", "nomor = 'R7'").value(1).toString(), QStringLiteral("08:00:00"));
    EXPECT_TRUE(saveLockFree(db()));
}
