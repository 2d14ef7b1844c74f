// The journal and ledger listings (a4, a13, a5, a12), the account card's
// print (a6) with its recomputation, and the account flow (a15), on a small
// ledger of March 2024 whose figures are worked out by hand below.
#include "reportdefs/journal_listings.h"
#include "core/save_lock.h"
#include "ledger/balance_replay.h"
#include "ledger/journal.h"
#include "ledger/ledger_fixture.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "support/agreements.h"
#include "support/golden_text.h"

#include <map>
#include <stdexcept>

using namespace bx;
using namespace bx::test;
using reportdefs::accountCardPrint;
using reportdefs::accountFlowRows;

namespace {

// The account card's recomputation as the clerk runs it: its question
// answered "Ya".
CardRecompute agreedCard(Database& db, const QString& perkiraan, const QString& userId = {},
                         const ReplayProgress& progress = {}) {
    return whenAgreed([&] { return recompute_account_card(db, perkiraan, userId, progress); },
                      QStringLiteral("recompute_account_card:"));
}

const QDate kMar1(2024, 3, 1), kMar5(2024, 3, 5), kMar12(2024, 3, 12), kMar31(2024, 3, 31);

QString postOn(Database& db, const QDate& date, const std::vector<JournalLine>& lines, const QString& keterangan,
               const QString& noRef = QStringLiteral("-")) {
    JournalHeader h;
    h.tanggal = date;
    h.kode = journal_kind::General;
    h.status = QStringLiteral("e");
    h.keterangan = keterangan;
    h.noRef = noRef;
    return post_journal(db, h, lines).nomor;
}

// A line with no header (a journal whose header was lost).
void addLooseLine(Database& db, const QDate& date, const QString& perkiraan, double debet, double kredit) {
    db.exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                           "VALUES ('LEPAS-01', ?, ?, 'Kas', ?, ?)"),
            {date.toString(Qt::ISODate), perkiraan, debet, kredit});
}

QStringList column(const report::RowSet& rows, const QString& name, bool amounts = true) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant v = rows.value(i, name);
        out << (!amounts ? v.toString() : v.isNull() ? QStringLiteral("-") : formatStandard(v.toDouble()));
    }
    return out;
}

// Every number of the chart and every line: equal snapshots mean nothing was written.
QString ledgerSnapshot(Database& db) {
    QString s;
    for (const QString& line : queryLines(db, QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa "
                                                             "ORDER BY perkiraan")))
        s += line + QLatin1Char('\n');
    for (const QString& line :
         queryLines(db, QStringLiteral("SELECT id, perkiraan, debet, kredit, saldo FROM djurnal ORDER BY id")))
        s += line + QLatin1Char('\n');
    return s;
}

class JournalListings : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('PCT', 'PT Contoh Tiga')"));
    }

    // The ledger of March 2024:
    //   J1 01/03 Kas D 1,000,000         / Modal K 1,000,000
    //   J2 05/03 Kas D   500,000         / Penjualan K 500,000
    //   J3 05/03 Listrik D 120,000       / Kas K 120,000
    //   J4 10/03 HPP D 300,000           / Hutang K 300,000
    //   J5 12/03 Kas D 200,000, Kas D 50,000 / Penjualan K 250,000 (two lines on Kas)
    //   J6 20/03 Hutang D 80,000 (its line dated 20/02) / Kas K 80,000
    // and two lines without a header: Kas D 10,000 on 28/02, Kas K 7,000 on 06/03.
    void postMarch() {
        j1 = postOn(db(), kMar1, {{kKas, {}, 1000000, 0}, {kModal, {}, 0, 1000000}}, QStringLiteral("Setoran modal"));
        j2 = postOn(db(), kMar5, {{kKas, {}, 500000, 0}, {kPenjualan, {}, 0, 500000}},
                    QStringLiteral("Penjualan tunai"), QStringLiteral("ST0324A10001"));
        j3 = postOn(db(), kMar5, {{kListrik, {}, 120000, 0}, {kKas, {}, 0, 120000}}, QStringLiteral("Bayar listrik"));
        j4 = postOn(db(), QDate(2024, 3, 10), {{kHpp, {}, 300000, 0}, {kHutang, {}, 0, 300000}},
                    QStringLiteral("Pembelian"));
        j5 = postOn(db(), kMar12, {{kKas, {}, 200000, 0}, {kKas, {}, 50000, 0}, {kPenjualan, {}, 0, 250000}},
                    QStringLiteral("Penjualan dua kali"));
        j6 = postOn(db(), QDate(2024, 3, 20), {{kHutang, {}, 80000, 0}, {kKas, {}, 0, 80000}},
                    QStringLiteral("Bayar hutang"));
        db().exec(QStringLiteral("UPDATE djurnal SET tanggal = '2024-02-20' WHERE nomor = ? AND perkiraan = ?"),
                  {j6, kHutang});
        addLooseLine(db(), QDate(2024, 2, 28), kKas, 10000, 0);
        addLooseLine(db(), QDate(2024, 3, 6), kKas, 0, 7000);
    }

    reports::ReportRun run(const reports::ReportDefinition& def, const reports::ReportArgs& args) {
        return reports::runReport(db(), def, args);
    }

    QString j1, j2, j3, j4, j5, j6;
};

}  // namespace

TEST_F(JournalListings, ALineWithoutAHeaderCountsInTheRecapAndTheCardsOpeningOnly) {
    postMarch();
    const auto march = reportdefs::journalRangeArgs(kMar1, kMar31);
    const auto kasMarch = reportdefs::journalAccountArgs(kKas, QStringLiteral("Kas"), kMar1, kMar31);

    // a13: Kas 1,000,000 + 500,000 + 200,000 + 50,000 = 1,750,000 debit;
    // 120,000 + 80,000 + 7,000 (the loose line) = 207,000 credit.
    const reports::ReportRun recap = run(reportdefs::journalRecapReport(), march);
    double kasDebit = 0, kasCredit = 0;
    for (int i = 0; i < recap.rows.size(); ++i)
        if (recap.rows.value(i, QStringLiteral("perkiraan")).toString() == kKas) {
            kasDebit += recap.rows.value(i, QStringLiteral("debet")).toDouble();
            kasCredit += recap.rows.value(i, QStringLiteral("kredit")).toDouble();
        }
    EXPECT_EQ(formatStandard(kasDebit), QStringLiteral("1,750,000.00"));
    EXPECT_EQ(formatStandard(kasCredit), QStringLiteral("207,000.00"));

    // a4, a5, a12 and the card's lines leave it out.
    for (const reports::ReportRun& listing :
         {run(reportdefs::dailyJournalReport(), march), run(reportdefs::subLedgerReport(), march),
          run(reportdefs::generalLedgerReport(), kasMarch)}) {
        SCOPED_TRACE(listing.definition->id.toStdString());
        EXPECT_FALSE(column(listing.rows, QStringLiteral("kredit")).contains(QStringLiteral("7,000.00")));
    }
    // a4: the six journals' 13 lines but J6's Hutang line, dated 20 February.
    const reports::ReportRun daily = run(reportdefs::dailyJournalReport(), march);
    EXPECT_EQ(daily.rows.size(), 12);

    // The card from 5 March: the opening is J1's 1,000,000 and the loose
    // 10,000 of 28 February = 1,010,000; the loose credit of 6 March is not
    // listed: 1,010,000 + 500,000 - 120,000 + 200,000 + 50,000 - 80,000 = 1,560,000.
    const reportdefs::JournalListingPrint card = accountCardPrint(db(), kKas, kMar5, kMar31, true);
    EXPECT_EQ(card.layout.item(QStringLiteral("Label32")).caption, QStringLiteral("1,010,000.00"));
    EXPECT_EQ(card.layout.item(QStringLiteral("Label9")).caption, QStringLiteral("1,560,000.00"));
    EXPECT_EQ(column(card.rows, QStringLiteral("nomor"), false), (QStringList{j2, j3, j5, j5, j6}));
}

TEST_F(JournalListings, LinesOfOneDateTakeTheirBalancesInEntryOrderAndTheSideDecidesTheCardsMovement) {
    postMarch();
    // Kas from 5 March, opening 1,010,000 (above): J2 then J3 on 5 March,
    // then J5's two lines on 12 March in their entry order.
    const reportdefs::JournalListingPrint card = accountCardPrint(db(), kKas, kMar5, kMar12, true);
    EXPECT_EQ(column(card.rows, QStringLiteral("saldo")),
              (QStringList{"1,510,000.00", "1,390,000.00", "1,590,000.00", "1,640,000.00"}));
    EXPECT_EQ(column(card.rows, QStringLiteral("mutasi")),
              (QStringList{"500,000.00", "-120,000.00", "200,000.00", "50,000.00"}));

    // The recomputation writes the same order into the lines: all Kas lines by
    // date then id: 10,000 (28/02), 1,010,000, 1,510,000, 1,390,000, 1,383,000
    // (the loose 7,000 on 06/03), 1,583,000, 1,633,000, 1,553,000.
    ASSERT_EQ(agreedCard(db(), kKas), CardRecompute::Done);
    QStringList stored;
    for (const QString& s : queryLines(db(), QStringLiteral("SELECT saldo FROM djurnal WHERE perkiraan = '01.1101' "
                                                            "ORDER BY tanggal, id")))
        stored << formatStandard(s.toDouble());
    EXPECT_EQ(stored, (QStringList{"10,000.00", "1,010,000.00", "1,510,000.00", "1,390,000.00", "1,383,000.00",
                                   "1,583,000.00", "1,633,000.00", "1,553,000.00"}));

    // Penjualan is credit-normal: the card moves by credit - debit
    // (500,000 + 250,000 = 750,000), a5 and a12 always show debit - credit.
    const reportdefs::JournalListingPrint sales = accountCardPrint(db(), kPenjualan, kMar1, kMar31, false);
    EXPECT_EQ(column(sales.rows, QStringLiteral("mutasi")), (QStringList{"500,000.00", "250,000.00"}));
    EXPECT_EQ(sales.layout.item(QStringLiteral("Label9")).caption, QStringLiteral("750,000.00"));
    const reports::ReportRun ledger =
        run(reportdefs::generalLedgerReport(), reportdefs::journalAccountArgs(kPenjualan, {}, kMar1, kMar31));
    EXPECT_EQ(column(ledger.rows, QStringLiteral("mutasi")), (QStringList{"-500,000.00", "-250,000.00"}));
    const reports::ReportRun sub = run(reportdefs::subLedgerReport(), reportdefs::journalRangeArgs(kMar1, kMar31));
    QStringList subSales;
    for (int i = 0; i < sub.rows.size(); ++i)
        if (sub.rows.value(i, QStringLiteral("perkiraan")).toString() == kPenjualan)
            subSales << formatStandard(sub.rows.value(i, QStringLiteral("mutasi")).toDouble());
    EXPECT_EQ(subSales, (QStringList{"-500,000.00", "-250,000.00"}));
}

TEST_F(JournalListings, TheCardsOpeningClosingAndBalanceColumn) {
    // 16,777,217.00 on 1 March (one more than single precision holds) and
    // 123,456,789.25 on 12 March.
    postOn(db(), kMar1, {{kKas, {}, 16777217.00, 0}, {kModal, {}, 0, 16777217.00}}, QStringLiteral("Modal"));
    postOn(db(), kMar12, {{kKas, {}, 123456789.25, 0}, {kPenjualan, {}, 0, 123456789.25}},
           QStringLiteral("Penjualan besar"));
    struct Case {
        const char* name;
        QDate from, to;
        bool withBalances;
        const char* opening;
        const char* closing;
        QStringList saldo;  // "-" for an empty cell
    };
    const Case cases[] = {
        // Nothing before 1 March: 0.00; 16,777,217.00 + 123,456,789.25 = 140,234,006.25.
        {"whole month, Yes", kMar1, kMar31, true, "0.00", "140,234,006.25", {"16,777,217.00", "140,234,006.25"}},
        {"whole month, No", kMar1, kMar31, false, "0.00", "140,234,006.25", {"-", "-"}},
        {"from 2 March", QDate(2024, 3, 2), kMar31, true, "16,777,217.00", "140,234,006.25", {"140,234,006.25"}},
        // No line in the range: no rows, the closing is the opening.
        {"nothing in the range", QDate(2024, 3, 13), kMar31, true, "140,234,006.25", "140,234,006.25", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const reportdefs::JournalListingPrint card = accountCardPrint(db(), kKas, c.from, c.to, c.withBalances);
        EXPECT_EQ(card.layout.item(QStringLiteral("Label32")).caption, QString::fromLatin1(c.opening));
        EXPECT_EQ(card.layout.item(QStringLiteral("Label9")).caption, QString::fromLatin1(c.closing));
        EXPECT_EQ(column(card.rows, QStringLiteral("saldo")), c.saldo);
        EXPECT_EQ(card.layout.item(QStringLiteral("Text2")).visible, c.withBalances);
    }
}

TEST_F(JournalListings, TheRecomputationGivesWhatTheReplayGives) {
    postMarch();
    // Figures drifted, lines' balances stale.
    db().exec(QStringLiteral("UPDATE coa SET debet1 = debet1 + 9, saldo1 = saldo1 - 3"));
    db().exec(QStringLiteral("UPDATE djurnal SET saldo = 42"));
    const QString rl = kLaba;
    for (const QString& a : {kKas, kHutang, kModal, kPenjualan, kHpp, kListrik, kTanpaGrup, rl})
        ASSERT_EQ(agreedCard(db(), a), CardRecompute::Done) << a.toStdString();
    EXPECT_TRUE(saveLockFree(db()));
    const QString afterCards = ledgerSnapshot(db());
    ASSERT_EQ(replay_journal(db()), ReplayOutcome::Done);
    EXPECT_EQ(ledgerSnapshot(db()), afterCards);

    // The profit account kept its profit (no line of its own): revenue
    // 500,000 + 250,000 less HPP 300,000 and Listrik 120,000 = 330,000, and
    // kredit1 = saldo1 as posting leaves it.
    const Totals laba = totalsOf(db(), rl);
    EXPECT_EQ(formatStandard(laba.saldo1), QStringLiteral("330,000.00"));
    EXPECT_EQ(formatStandard(laba.kredit1), QStringLiteral("330,000.00"));
    EXPECT_EQ(formatStandard(laba.debet1), QStringLiteral("0.00"));
}

// The recomputation rewrites every line of the account: asked first naming
// how many lines of which account, nothing written until agreed.
TEST_F(JournalListings, TheRecomputationAsksFirstNamingTheLinesAndWritesOnlyWhenAgreed) {
    postMarch();
    db().exec(QStringLiteral("UPDATE djurnal SET saldo = 42"));
    const QString before = ledgerSnapshot(db());
    try {
        recompute_account_card(db(), kKas);
        ADD_FAILURE() << "recomputed unasked";
    } catch (const AgreementNeeded& e) {
        // The eight Kas lines of the book (their balances listed above).
        EXPECT_EQ(e.question(), QStringLiteral("Saldo per baris 8 transaksi perkiraan 01.1101 akan dihitung ulang "
                                               "dan ditulis ulang.\r\nLanjutkan hitung ulang ?"));
        EXPECT_EQ(e.text(), QStringLiteral("Saldo per baris tidak dihitung ulang."));
    }
    EXPECT_EQ(ledgerSnapshot(db()), before);
    EXPECT_TRUE(saveLockFree(db()));

    CardRecompute done = CardRecompute::Cancelled;
    EXPECT_EQ(agreeingTo([&] { done = recompute_account_card(db(), kKas); }).size(), 1);
    EXPECT_EQ(done, CardRecompute::Done);
    EXPECT_EQ(formatStandard(db().scalar(QStringLiteral("SELECT saldo FROM djurnal WHERE perkiraan = '01.1101' "
                                                        "ORDER BY tanggal DESC, id DESC"))
                                 .toDouble()),
              QStringLiteral("1,553,000.00"));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE saldo = 42 AND perkiraan <> '01.1101'")).toInt(),
        db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE perkiraan <> '01.1101'")).toInt());
}

TEST_F(JournalListings, AnAccountWithoutLinesRecomputesToZero) {
    db().exec(QStringLiteral("UPDATE coa SET debet1 = 7, kredit1 = 5, saldo1 = 2 WHERE perkiraan = ?"), {kHutang});
    ASSERT_EQ(agreedCard(db(), kHutang), CardRecompute::Done);
    const Totals t = totalsOf(db(), kHutang);
    EXPECT_EQ(t.debet1, 0.0);
    EXPECT_EQ(t.kredit1, 0.0);
    EXPECT_EQ(t.saldo1, 0.0);
}

TEST_F(JournalListings, ARecomputationWithoutTheRightOrFailingWritesNothing) {
    postMarch();
    db().exec(QStringLiteral("UPDATE coa SET debet1 = debet1 + 9"));
    const QString before = ledgerSnapshot(db());

    // A user whose rights switch off "Melihat Buku Bantu" (34).
    QString flag(59, QLatin1Char('1'));
    flag[33] = QLatin1Char('0');
    m_db.addUser(QStringLiteral("B2"), QStringLiteral("Budi"), QStringLiteral("x"), flag);
    EXPECT_EQ(agreedCard(db(), kKas, QStringLiteral("B2")), CardRecompute::NotAllowed);
    EXPECT_EQ(ledgerSnapshot(db()), before);

    // A failure half-way through the lines, and an account that is not a
    // detail account: all rolled back, the lock free.
    EXPECT_THROW(agreedCard(db(), kKas, {},
                            [](const ReplayStep& s) {
                                if (s.value == 4) throw std::runtime_error("disk penuh");
                                return true;
                            }),
                 std::runtime_error);
    EXPECT_THROW(agreedCard(db(), kHeading), RuleError);
    EXPECT_EQ(ledgerSnapshot(db()), before);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(JournalListings, APostingOfAnotherWorkstationIsInTheRecomputationOrWaits) {
    postMarch();
    auto other = m_db.openSecond();
    const auto postElsewhere = [&](double amount) {
        LockedSave save(*other);
        JournalHeader h;
        h.tanggal = QDate(2024, 3, 25);
        h.keterangan = QStringLiteral("dari workstation lain");
        post_journal(*other, h, {{kKas, {}, amount, 0}, {kModal, {}, 0, amount}});
        save.commit();
    };
    // Committed before: counted. Kas lines: 1,750,000 + 10,000 + 5,000 debit.
    postElsewhere(5000);
    // During the run: told to wait, nothing half-written.
    bool refused = false;
    ASSERT_EQ(agreedCard(db(), kKas, {},
                         [&](const ReplayStep& s) {
                             if (s.value == 1) {
                                 try {
                                     postElsewhere(9000);
                                 } catch (const RuleError& e) {
                                     refused = e.text() == saveLockBusyText();
                                 }
                             }
                             return true;
                         }),
              CardRecompute::Done);
    EXPECT_TRUE(refused);
    EXPECT_EQ(formatStandard(totalsOf(db(), kKas).debet1), QStringLiteral("1,765,000.00"));
    // Afterwards it posts, and its line moves the totals as posting does:
    // 1,765,000 + 9,000 = 1,774,000.
    postElsewhere(9000);
    EXPECT_EQ(formatStandard(totalsOf(db(), kKas).debet1), QStringLiteral("1,774,000.00"));
}

TEST_F(JournalListings, TheFlowCountsEachJournalOnceWhateverTheContraLinesDate) {
    postMarch();
    const report::RowSet flow = accountFlowRows(db(), kKas, kMar1, kMar31);
    // By contra account, then entry order: Hutang (J6, its line dated 20/02,
    // outside the range), Modal (J1), Penjualan (J2, and J5 once though it
    // has two Kas lines), Listrik (J3). The loose lines belong to no journal
    // with a header; J4 has no Kas line.
    EXPECT_EQ(column(flow, QStringLiteral("t2"), false), (QStringList{j6, j1, j2, j5, j3}));
    EXPECT_EQ(column(flow, QStringLiteral("t1"), false),
              (QStringList{"2024-02-20", "2024-03-01", "2024-03-05", "2024-03-12", "2024-03-05"}));
    EXPECT_EQ(column(flow, QStringLiteral("n1")), (QStringList{"80,000.00", "0.00", "0.00", "0.00", "120,000.00"}));
    EXPECT_EQ(column(flow, QStringLiteral("n2")),
              (QStringList{"0.00", "1,000,000.00", "500,000.00", "250,000.00", "0.00"}));
    // n3 = credit - debit: -80,000 + 1,000,000 + 500,000 + 250,000 - 120,000
    // = 1,550,000, the Kas movement of those journals (1,000,000 + 500,000 -
    // 120,000 + 200,000 + 50,000 - 80,000).
    double n3 = 0;
    for (int i = 0; i < flow.size(); ++i) n3 += flow.value(i, QStringLiteral("n3")).toDouble();
    EXPECT_EQ(formatStandard(n3), QStringLiteral("1,550,000.00"));

    // A balanced journal with one Kas line (J6 on 20 March, Kas credit
    // 80,000): its contra rows' n3 add up to that line's debit - credit.
    const report::RowSet j6Flow = accountFlowRows(db(), kKas, QDate(2024, 3, 20), QDate(2024, 3, 20));
    ASSERT_EQ(j6Flow.size(), 1);
    EXPECT_EQ(formatStandard(j6Flow.value(0, QStringLiteral("n3")).toDouble()), QStringLiteral("-80,000.00"));

    // No account chosen: no rows.
    EXPECT_TRUE(accountFlowRows(db(), QString(), kMar1, kMar31).empty());
}

TEST_F(JournalListings, TwoWorkstationsFlowsAtOnceKeepTheirOwnRows) {
    postMarch();
    auto other = m_db.openSecond();
    // Interleaved: each run's rows are its own, nothing goes through the
    // shared scratch table.
    const report::RowSet kas = accountFlowRows(db(), kKas, kMar1, kMar31);
    const report::RowSet hutang = accountFlowRows(*other, kHutang, kMar1, kMar31);
    const report::RowSet kasAgain = accountFlowRows(db(), kKas, kMar1, kMar31);
    EXPECT_EQ(column(kas, QStringLiteral("t2"), false), column(kasAgain, QStringLiteral("t2"), false));
    EXPECT_EQ(kas.size(), 5);
    // Hutang: J4 (contra HPP) and J6 (contra Kas, the Hutang line itself dated
    // 20/02 is outside the range, so J6 is not reached).
    EXPECT_EQ(column(hutang, QStringLiteral("t3"), false), QStringList{kHpp});
    EXPECT_EQ(rowCount(db(), QStringLiteral("temp_report")), 0);
}

TEST_F(JournalListings, PrintsMatchTheirGoldenText) {
    postMarch();
    ASSERT_EQ(agreedCard(db(), kKas), CardRecompute::Done);  // a5 shows the stored balances
    const QString company = QStringLiteral("PT Contoh Tiga");
    const auto march = reportdefs::journalRangeArgs(kMar1, kMar31);
    const auto kas = reportdefs::journalAccountArgs(kKas, QStringLiteral("Kas"), kMar1, kMar31);
    const auto golden = [](const QString& name, const QString& text) {
        expectGoldenText(QStringLiteral("tests/reportdefs/golden/journal_listings_%1.txt").arg(name), text);
    };
    golden(QStringLiteral("rjurnal"), reports::dumpRun(run(reportdefs::dailyJournalReport(), march), company));
    golden(QStringLiteral("rekapjurnal"), reports::dumpRun(run(reportdefs::journalRecapReport(), march), company));
    golden(QStringLiteral("rbbantu"), reports::dumpRun(run(reportdefs::subLedgerReport(), march), company));
    golden(QStringLiteral("rdbesar"), reports::dumpRun(run(reportdefs::generalLedgerReport(), kas), company));
    golden(QStringLiteral("ArusKas"), reports::dumpRun(run(reportdefs::accountFlowReport(), kas), company));
    for (const bool yes : {true, false}) {
        const reportdefs::JournalListingPrint card = accountCardPrint(db(), kKas, kMar5, kMar31, yes);
        golden(yes ? QStringLiteral("rdbbantu_ya") : QStringLiteral("rdbbantu_tidak"),
               report::dumpText(report::paginate(card.layout, card.rows.copy())));
    }
}
