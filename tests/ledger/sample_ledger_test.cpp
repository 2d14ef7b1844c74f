// The sample company's chart, linking accounts and journals hang together.
#include "books_check.h"
#include "core/doc_number.h"
#include "ledger/balance_replay.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"

#include <QFile>
#include <map>

using namespace bx;
using namespace bx::test;

namespace {

class SampleLedger : public DbTest {
protected:
    void SetUp() override {
        for (const char* name : {"01_core.sql", "02_ledger.sql"}) {
            QFile f(QStringLiteral(BX_SOURCE_DIR "/data/sample/") + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
            db().execScript(QString::fromUtf8(f.readAll()));
        }
        resetLoginState();
        loginState().userId = QStringLiteral("AD");
    }
    void TearDown() override { resetLoginState(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
};

}  // namespace

TEST_F(SampleLedger, RunningTotalsAgreeWithTheJournalsAndStayInStepWhenPosting) {
    const QString rl = currentYearProfitAccount(db());
    ASSERT_EQ(rl, QStringLiteral("03.1202"));
    expectRunningTotalsMatchLines(db(), rl);

    clock::FixedClock day(QDate(2026, 2, 3));
    JournalHeader h;
    h.nomor = docNumber(db(), QStringLiteral("GL"));
    h.tanggal = clock::today();
    h.kode = journal_kind::General;
    h.status = QStringLiteral("e");
    const PostedJournal p = post_journal(
        db(), h, {{QStringLiteral("06.1101"), {}, 8500000, 0}, {QStringLiteral("01.1104"), {}, 0, 8500000}});
    EXPECT_EQ(p.nomor, QStringLiteral("GL0226AD0004"));
    expectRunningTotalsMatchLines(db(), rl);
}

TEST_F(SampleLedger, ChartIsWellFormed) {
    // Every group has headings and detail accounts, and every account the
    // group prefix, class letters and caption of its group.
    for (const AccountGroup& g : accountGroups()) {
        const QString grup = QString::fromLatin1(g.grup);
        for (const char* level : {"G", "SG", "D"})
            EXPECT_GT(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE grup = ? AND tingkat = ?"),
                                  {grup, QString::fromLatin1(level)})
                          .toInt(),
                      0)
                << g.grup << " " << level;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE grup = ? AND (perkiraan NOT LIKE ? OR "
                                             "kode <> ? OR sak <> (SELECT sak FROM psak WHERE psak.grup = coa.grup))"),
                              {grup, QString::fromLatin1(g.prefix) + QLatin1Char('%'), QString::fromLatin1(g.kode)})
                      .toInt(),
                  0)
            << g.grup;
    }
    // Parents are named by existing headings of the same group.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM coa c WHERE c.tingkat = 'D' AND NOT EXISTS (SELECT 1 FROM "
                                   "coa p WHERE p.tingkat = 'SG' AND p.deskripsi = c.grup3 AND p.grup = c.grup AND "
                                   "p.grup2 = c.grup2)")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM coa c WHERE c.tingkat = 'SG' AND NOT EXISTS (SELECT 1 FROM "
                                   "coa p WHERE p.tingkat = 'G' AND p.deskripsi = c.grup2 AND p.grup = c.grup)")),
              0);
    // Only the profit account is marked "d".
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM coa WHERE kode2 = 'd'")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM coa WHERE kode2 = 'd'")).toString(),
              currentYearProfitAccount(db()));
}

TEST_F(SampleLedger, EveryLinkingRowNamesADetailAccount) {
    for (const char* role : {"kas", "rl", "umb", "umj", "bkb", "bkj", "pb", "pj", "bg", "hg", "ag"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT c.tingkat FROM penghubung p JOIN coa c ON c.perkiraan = "
                                             "p.perkiraan WHERE p.kode = ?"),
                              {QString::fromLatin1(role)})
                      .toString(),
                  QStringLiteral("D"))
            << role;
    for (const char* role : {"kas", "dsk", "dbt", "krd", "lln", "ppn", "vch", "bvc"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT c.tingkat FROM penghubung1 p JOIN coa c ON c.perkiraan = "
                                             "p.nomor WHERE p.kode = ?"),
                              {QString::fromLatin1(role)})
                      .toString(),
                  QStringLiteral("D"))
            << role;
}

TEST(SampleBooks, TwoYearsOfJournalsWhoseRunningTotalsEqualAReplay) {
    TestDb sample;
    MessageRecorder messages;
    // The scripts up to the history of 2025 and 2026 the build writes
    // through the program's saves (05_history.sql), that history included.
    runSampleScriptsBefore(sample.db(), QStringLiteral("05_ledger_reconcile_budget.sql"));
    Database& db = sample.db();
    const QString rl = currentYearProfitAccount(db);
    expectRunningTotalsMatchLines(db, rl);
    // Every month of 2025 and 2026 up to December has journals, and every
    // kind of the journal list's tabs occurs.
    for (int year : {2025, 2026})
        for (int month = 1; month <= 12; ++month)
            EXPECT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE tanggal >= ? AND tanggal < ?"),
                                {QDate(year, month, 1).toString(Qt::ISODate),
                                 QDate(year, month, 1).addMonths(1).toString(Qt::ISODate)})
                          .toInt(),
                      0)
                << year << "-" << month;
    for (const char* kind : {"kas", "pb", "pj", "ht", "pt", "hpp", "um", "py"})
        EXPECT_GT(
            db.scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = ?"), {QLatin1String(kind)}).toInt(), 0)
            << kind;

    std::map<QString, std::vector<double>> before;
    QSqlQuery q = db.exec(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa"));
    while (q.next())
        before[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    loginState().userId = QStringLiteral("AD");
    ASSERT_EQ(replay_journal(db), ReplayOutcome::Done);
    QSqlQuery after = db.exec(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa"));
    while (after.next())
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(after.value(i + 1).toDouble(), before[after.value(0).toString()][static_cast<size_t>(i)], 1e-4)
                << after.value(0).toString().toStdString() << " column " << i;
    resetLoginState();
}

// The whole sample, every script in the order the sample database is built
// in: its running totals are its lines for every account and month, and the
// numbers the counters give next are free.
TEST(SampleBooks, TheWholeSampleKeepsBooksThatAreItsLines) {
    TestDb sample;
    MessageRecorder messages;
    runEverySampleScript(sample.db());
    Database& db = sample.db();
    expectDocumentNumbersSound(db);
    // Every counter of every user stands above every number the sample's
    // documents, histories and references use.
    expectCountersAboveEveryStoredNumber(db);
    // The next journal of the sample's main user follows the ledger history
    // (GL...AD0001 to 0209 are in use).
    EXPECT_EQ(readCounter(db, Counter::GL, QStringLiteral("AD")), 209);
    resetLoginState();
    loginState().userId = QStringLiteral("AD");
    expectBooksAreTheirLines(db);
    resetLoginState();
}
