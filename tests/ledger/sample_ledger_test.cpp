// The sample company's chart, linking accounts and journals hang together.
#include "core/doc_number.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"

#include <QFile>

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
    const PostedJournal p = post_journal(db(), h, {{QStringLiteral("06.1101"), {}, 8500000, 0},
                                                   {QStringLiteral("01.1104"), {}, 0, 8500000}});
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
