// Sending a month's movements to another company's database: what is sent,
// what is refused before anything is written, and the target's books agree
// with its lines afterwards.
#include "ledger/consolidation.h"
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"

#include <QFile>
#include <QSqlRecord>

using namespace bx;
using namespace bx::test;

namespace {

// Source journals carry status "e". The sent journal is expected to carry "ko", which lets the
// refusal test count sent journals apart from these.
QString consolidationPost(Database& db, const QDate& date, const std::vector<JournalLine>& lines) {
    JournalHeader h;
    h.tanggal = date;
    h.kode = journal_kind::General;
    h.status = QStringLiteral("e");
    return post_journal(db, h, lines).nomor;
}

// Every column of every account, as text: equal snapshots mean the chart was not written.
QString chartSnapshot(Database& db) {
    QString s;
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM coa ORDER BY perkiraan"));
    // The column count is read once from the record before stepping through the rows.
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i) s += q.value(i).toString() + QLatin1Char('|');
    return s;
}

struct Line {
    QString perkiraan;
    QString deskripsi;
    double debet;
    double kredit;
    // The defaulted == compares the doubles exactly; the amounts used here are whole numbers.
    bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(Database& db, const QString& nomor) {
    std::vector<Line> out;
    db.eachRow(
        QStringLiteral("SELECT perkiraan, deskripsi, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
        [&](const QSqlQuery& q) {
            out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()});
        });
    return out;
}

class ConsolidationTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The target gets the same chart as the source. Renaming Kas there shows that sent lines
        // take the target's descriptions rather than the source's.
        addSmallChart(target.db());
        // The target names its accounts in its own words.
        target.db().exec(QStringLiteral("UPDATE coa SET deskripsi = 'Kas Grup' WHERE perkiraan = ?"), {kKas});
        // Each source account links to the same code in the target.
        for (const QString& a : {kKas, kHutang, kModal, kPenjualan, kHpp, kListrik})
            db().exec(QStringLiteral("UPDATE coa SET Link = ? WHERE perkiraan = ?"), {a, a});

        const QDate march(2024, 3, 5);
        // March for Kas works out as 1,000,000 debit on the 5th and 50,000 on the 7th, against
        // 200,000 credit on the 25th and 50,000 on the 6th. That gives 1,050,000 debit, 250,000
        // credit and a balance of 800,000.
        consolidationPost(db(), march, {{kKas, {}, 1000000, 0}, {kPenjualan, {}, 0, 1000000}});
        consolidationPost(db(), march.addDays(20), {{kListrik, {}, 200000, 0}, {kKas, {}, 0, 200000}});
        // Hutang moves both ways by the same amount: net zero, not sent.
        consolidationPost(db(), march.addDays(1), {{kHutang, {}, 50000, 0}, {kKas, {}, 0, 50000}});
        consolidationPost(db(), march.addDays(2), {{kKas, {}, 50000, 0}, {kHutang, {}, 0, 50000}});
        // Outside the month on both sides.
        consolidationPost(db(), QDate(2024, 2, 29), {{kKas, {}, 999, 0}, {kModal, {}, 0, 999}});
        consolidationPost(db(), QDate(2024, 4, 1), {{kKas, {}, 777, 0}, {kModal, {}, 0, 777}});
    }

    // The request holds the journal date (31 March), the remark, and the month and year to send.
    ConsolidationRequest march() const { return {QDate(2024, 3, 31), QStringLiteral("PT Anak - Maret 2024"), 3, 2024}; }

    TestDb target;
};

TEST_F(ConsolidationTest, MonthMutationSumsTheMonthPerDetailAccountInMemory) {
    const QString before = chartSnapshot(db());
    const std::vector<AccountMutation> m = monthMutation(db(), 3, 2024);
    std::map<QString, std::pair<double, double>> byAccount;
    for (const AccountMutation& a : m) byAccount[a.perkiraan] = {a.debet, a.kredit};
    EXPECT_EQ(byAccount[kKas], std::make_pair(1050000.0, 250000.0));
    EXPECT_EQ(byAccount[kHutang], std::make_pair(50000.0, 50000.0));
    EXPECT_EQ(byAccount[kPenjualan], std::make_pair(0.0, 1000000.0));
    EXPECT_EQ(byAccount[kListrik], std::make_pair(200000.0, 0.0));
    // operator[] creates a zero pair for a missing key, so this line passes whether or not Modal
    // is listed. The heading check uses count so that it inserts nothing.
    EXPECT_EQ(byAccount[kModal], std::make_pair(0.0, 0.0));
    EXPECT_EQ(byAccount.count(kHeading), 0u) << "headings take no part";
    for (const AccountMutation& a : m) {
        if (a.perkiraan == kKas) {
            // Kas on the debit side: 1,050,000 − 250,000 = 800,000. Penjualan on the credit side
            // holds its 1,000,000.
            EXPECT_DOUBLE_EQ(a.saldo, 800000);  // debit side
        } else if (a.perkiraan == kPenjualan) {
            EXPECT_DOUBLE_EQ(a.saldo, 1000000);  // credit side
        } else if (a.perkiraan == kHutang) {
            // Hutang moves 50,000 each way, which nets to zero.
            EXPECT_FALSE(a.moved());
        }
    }
    EXPECT_EQ(chartSnapshot(db()), before) << "the work columns are not written";
}

TEST_F(ConsolidationTest, SendsGrossLinesAsOneBalancedJournalPostedInTheTarget) {
    const QString sourceChart = chartSnapshot(db());
    const int counterBefore = readCounter(db(), Counter::GL, QStringLiteral("A1"));
    // Three is as many as the accounts whose March does not net to zero: Kas, Penjualan and
    // Listrik.
    EXPECT_EQ(checkConsolidationLinks(db(), target.db(), 3, 2024), 3);

    const ConsolidationResult r = consolidate(db(), target.db(), march());

    // The number comes from the source's GL counter for A1. Any day of March 2024 formats the same
    // MMYY, so the 15th stands for the request's 31st.
    EXPECT_EQ(r.nomor,
              formatDocNumber(QStringLiteral("GL"), QDate(2024, 3, 15), QStringLiteral("A1"), counterBefore + 1));
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), counterBefore + 1);
    // The four lines are Kas gross on two lines, Penjualan and Listrik. Debit is 1,050,000 +
    // 200,000 and credit is 250,000 + 1,000,000, both 1,250,000.
    EXPECT_EQ(r.lines, 4);
    EXPECT_DOUBLE_EQ(r.debit, 1250000);
    EXPECT_DOUBLE_EQ(r.credit, 1250000);

    const QVariantList header = target.db().firstRow(
        QStringLiteral("SELECT tanggal, no_ref, keterangan, status FROM hjurnal WHERE nomor = ?"), {r.nomor});
    ASSERT_EQ(header.size(), 4);
    EXPECT_EQ(header[0].toString(), QStringLiteral("2024-03-31"));
    EXPECT_EQ(header[1].toString(), QStringLiteral("Konsolidasi"));
    EXPECT_EQ(header[2].toString(), QStringLiteral("PT Anak - Maret 2024"));
    EXPECT_EQ(header[3].toString(), QStringLiteral("ko"));

    // Gross debit and credit of Kas on two lines, with the target's names;
    // Hutang (net zero) and Modal (outside the month) are not sent.
    const std::vector<Line> expected{{kKas, QStringLiteral("Kas Grup"), 1050000, 0},
                                     {kKas, QStringLiteral("Kas Grup"), 0, 250000},
                                     {kPenjualan, QStringLiteral("Penjualan"), 0, 1000000},
                                     {kListrik, QStringLiteral("Biaya Listrik"), 200000, 0}};
    EXPECT_EQ(linesOf(target.db(), r.nomor), expected);
    // The target held no lines before, so all four unvalidated lines are the sent ones.
    EXPECT_EQ(target.db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE valid = 'Belum'")).toInt(), 4);

    // The target's running totals moved with its lines.
    expectRunningTotalsMatchLines(target.db(), kLaba);
    EXPECT_DOUBLE_EQ(totalsOf(target.db(), kKas).saldo1, 800000);
    // Laba is Penjualan 1,000,000 less Listrik 200,000.
    EXPECT_DOUBLE_EQ(totalsOf(target.db(), kLaba).saldo1, 800000);

    EXPECT_EQ(chartSnapshot(db()), sourceChart) << "the source chart is untouched";
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_TRUE(saveLockFree(target.db()));

    // Nothing marks a month as sent: a second run sends it again under the next number.
    const ConsolidationResult again = consolidate(db(), target.db(), march());
    EXPECT_NE(again.nomor, r.nomor);
    EXPECT_EQ(linesOf(target.db(), again.nomor), expected);
    expectRunningTotalsMatchLines(target.db(), kLaba);
    // The month is sent a second time, so Laba doubles to 1,600,000.
    EXPECT_DOUBLE_EQ(totalsOf(target.db(), kLaba).saldo1, 1600000);
}

TEST_F(ConsolidationTest, ANumberTheTargetAlreadyHasIsSkipped) {
    const int counter = readCounter(db(), Counter::GL, QStringLiteral("A1"));
    const QString next = formatDocNumber(QStringLiteral("GL"), QDate(2024, 3, 15), QStringLiteral("A1"), counter + 1);
    // This plants the number the source would give next into the target, with a remark that must
    // survive.
    target.db().exec(
        QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, keterangan) VALUES (?, '2024-03-01', 'lama')"), {next});

    const ConsolidationResult r = consolidate(db(), target.db(), march());

    // The taken number is passed over. The source counter advances twice, and the old row keeps
    // its remark.
    EXPECT_EQ(r.nomor, formatDocNumber(QStringLiteral("GL"), QDate(2024, 3, 15), QStringLiteral("A1"), counter + 2));
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), counter + 2);
    EXPECT_EQ(target.db().scalar(QStringLiteral("SELECT keterangan FROM hjurnal WHERE nomor = ?"), {next}).toString(),
              QStringLiteral("lama"));
}

// Each case spoils one thing; the refusal names it and nothing is written anywhere.
TEST_F(ConsolidationTest, RefusalsWriteNothingInEitherDatabase) {
    struct Case {
        const char* name;
        std::function<void(Database& source, Database& target)> spoil;
        ConsolidationRequest request;
        QString text;
        // This flag is set where checkConsolidationLinks alone must refuse with exactly the same
        // text. The other cases are caught only by consolidate, whose message is matched as a
        // substring.
        bool alsoRefusedByTheCheck;
    };
    const ConsolidationRequest ok = march();
    const std::vector<Case> cases{
        {"moved account without a link",
         [](Database& s, Database&) {
             s.exec(QStringLiteral("UPDATE coa SET Link = NULL WHERE perkiraan = ?"), {kListrik});
         },
         ok, QStringLiteral("Link perkiraan tujuan untuk perkiraan BIAYA LISTRIK belum diisi !"), true},
        {"link to an account the target lacks",
         [](Database& s, Database&) {
             s.exec(QStringLiteral("UPDATE coa SET Link = '06.9999' WHERE perkiraan = ?"), {kListrik});
         },
         ok, QStringLiteral("Perkiraan tujuan untuk perkiraan BIAYA LISTRIK tidak ditemukan !"), true},
        {"link to a heading of the target",
         [](Database& s, Database&) {
             // Linking Kas to a heading is reported as not found, like a missing account.
             s.exec(QStringLiteral("UPDATE coa SET Link = ? WHERE perkiraan = ?"), {kHeading, kKas});
         },
         ok, QStringLiteral("Perkiraan tujuan untuk perkiraan KAS tidak ditemukan !"), true},
        {"linked account deleted from the target",
         [](Database&, Database& t) { t.exec(QStringLiteral("DELETE FROM coa WHERE perkiraan = ?"), {kPenjualan}); },
         ok, QStringLiteral("Perkiraan tujuan untuk perkiraan PENJUALAN tidak ditemukan !"), true},
        {"a month without movement",
         [](Database&, Database&) {},
         {QDate(2024, 3, 31), QStringLiteral("x"), 7, 2024},
         QStringLiteral("Link perkiraan tujuan belum diisi !"),
         false},
        {"an unbalanced journal in the month",
         [](Database& s, Database&) {
             // This adds a lone 5,000 debit line with no header and no credit, leaving March
             // unbalanced.
             s.exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                                   "VALUES ('GLX', '2024-03-09', ?, 'Kas', 5000, 0)"),
                    {kKas});
         },
         ok, QStringLiteral("tidak balance"), false},
        // Two journals the books hold make a month's sum they cannot.
        {"a month's sum beyond 999,999,999,999.99",
         [](Database& s, Database&) {
             // Each journal stays within the limit, but the month's sum for Kas and Penjualan
             // reaches 1,200,000,000,000.
             for (int day : {7, 8})
                 consolidationPost(s, QDate(2024, 3, day), {{kKas, {}, 6e11, 0}, {kPenjualan, {}, 0, 6e11}});
         },
         ok, QStringLiteral(" terlalu besar, paling banyak 999,999,999,999.99 !"), false},
        {"no remark",
         [](Database&, Database&) {},
         {QDate(2024, 3, 31), QStringLiteral("  "), 3, 2024},
         QStringLiteral("Keterangan dan tanggal harus diisi!"),
         false},
        {"no date",
         [](Database&, Database&) {},
         {QDate(), QStringLiteral("x"), 3, 2024},
         QStringLiteral("Keterangan dan tanggal harus diisi!"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh databases for each case keep one spoiled case from reaching the next. User A1 is
        // added so its GL counter can be read.
        TestDb source;
        source.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        addSmallChart(source.db());
        TestDb to;
        addSmallChart(to.db());
        for (const QString& a : {kKas, kHutang, kModal, kPenjualan, kHpp, kListrik})
            source.db().exec(QStringLiteral("UPDATE coa SET Link = ? WHERE perkiraan = ?"), {a, a});
        consolidationPost(source.db(), QDate(2024, 3, 5), {{kKas, {}, 1000000, 0}, {kPenjualan, {}, 0, 1000000}});
        consolidationPost(source.db(), QDate(2024, 3, 6), {{kListrik, {}, 200000, 0}, {kKas, {}, 0, 200000}});
        c.spoil(source.db(), to.db());
        // The counter and snapshots are taken after spoiling, so the spoil's own writes do not
        // count against the refusal.
        const int counter = readCounter(source.db(), Counter::GL, QStringLiteral("A1"));
        const QString sourceChart = chartSnapshot(source.db());
        const QString targetChart = chartSnapshot(to.db());

        if (c.alsoRefusedByTheCheck) {
            try {
                checkConsolidationLinks(source.db(), to.db(), 3, 2024);
                ADD_FAILURE() << "the check passed";
            } catch (const AppError& e) {
                EXPECT_EQ(e.text(), c.text);
            }
        }
        try {
            consolidate(source.db(), to.db(), c.request);
            ADD_FAILURE() << "sent";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.text().contains(c.text)) << e.text().toStdString();
        }
        EXPECT_EQ(rowCount(to.db(), QStringLiteral("djurnal")), 0);
        EXPECT_EQ(to.db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE status = 'ko'")).toInt(), 0);
        EXPECT_EQ(chartSnapshot(to.db()), targetChart);
        EXPECT_EQ(chartSnapshot(source.db()), sourceChart);
        // An unchanged counter shows that a refused send uses up no number.
        EXPECT_EQ(readCounter(source.db(), Counter::GL, QStringLiteral("A1")), counter);
        EXPECT_TRUE(saveLockFree(source.db()));
        EXPECT_TRUE(saveLockFree(to.db()));
    }
}

TEST_F(ConsolidationTest, AnAccountWithoutMovementNeedsNoLink) {
    // These three accounts have no net March movement (Hutang nets to zero), so removing their
    // links changes neither the check nor the lines sent.
    db().exec(QStringLiteral("UPDATE coa SET Link = NULL WHERE perkiraan IN (?, ?, ?)"), {kHutang, kModal, kHpp});
    EXPECT_EQ(checkConsolidationLinks(db(), target.db(), 3, 2024), 3);
    const ConsolidationResult r = consolidate(db(), target.db(), march());
    EXPECT_EQ(r.lines, 4);
}

TEST_F(ConsolidationTest, ATargetHoldingTheLockIsRefusedAndTheNumberIsNotUsedUp) {
    const int counter = readCounter(db(), Counter::GL, QStringLiteral("A1"));
    auto other = target.openSecond();
    {
        // Another connection holds the target's save lock. It is released at the closing brace,
        // before the checks below.
        SaveLock held(*other);
        EXPECT_THROW(consolidate(db(), target.db(), march()), RuleError);
    }
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), counter);
    EXPECT_EQ(rowCount(target.db(), QStringLiteral("djurnal")), 0);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(ConsolidationTest, OpeningTheTarget) {
    // The rethrow lets EXPECT_THROW check the exception type after the inner catch has checked its
    // text.
    EXPECT_THROW(
        {
            try {
                openConsolidationTarget(db(), QStringLiteral("  "));
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.text(), QStringLiteral("Pilih dulu database tujuan !"));
                throw;
            }
        },
        ValidationError);
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("bukan.db"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bukan database");
    f.close();
    // A missing file, a file that is not a database and a directory all give the same refusal.
    for (const QString& where : {dir.filePath(QStringLiteral("tidakada.db")), garbage, dir.path()}) {
        try {
            openConsolidationTarget(db(), where);
            ADD_FAILURE() << where.toStdString();
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Database tujuan tidak ditemukan !"));
        }
    }
    // This runs on SQLite only: naming the source's own file is refused, and the target's file
    // opens onto the target's chart.
    if (db().engine() == Engine::Sqlite) {
        EXPECT_THROW(openConsolidationTarget(db(), db().location()), ValidationError);
        auto opened = openConsolidationTarget(db(), target.db().location());
        ASSERT_TRUE(opened);
        EXPECT_EQ(rowCount(*opened, QStringLiteral("coa")), rowCount(target.db(), QStringLiteral("coa")));
    }
}

}  // namespace
