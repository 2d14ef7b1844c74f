// The read-only views of the ledger: the balance list for a month, the
// account card and its print and export, the journal list's queries and its
// permission rule. None of them writes a thing.
#include "ledger/balances.h"
#include "ledger/journal.h"
#include "ledger/journal_list.h"
#include "ledger_fixture.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "reportdefs/account_card.h"
#include "support/golden_text.h"

#include <QSqlRecord>

using namespace bx;
using namespace bx::test;

namespace {

// Posts one journal through post_journal and returns its number. When not given, the kind is
// General and the status is "e", which the permission test treats as hand-made. Every journal gets
// the same reference "REF", so a card line can be checked against it.
QString ledgerViewsPost(Database& db, const QDate& date, const std::vector<JournalLine>& lines,
                        const QString& keterangan = {}, const QString& kode = journal_kind::General,
                        const QString& status = QStringLiteral("e")) {
    JournalHeader h;
    h.tanggal = date;
    h.kode = kode;
    h.status = status;
    h.keterangan = keterangan;
    h.noRef = QStringLiteral("REF");
    return post_journal(db, h, lines).nomor;
}

// Joins every column of every coa row, then every djurnal row, into one '|'-separated string. Rows
// are in a fixed order (account, then line id), so comparing a snapshot taken before a view with
// one taken after shows whether the view changed either table.
QString ledgerViewsSnapshot(Database& db) {
    QString s;
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM coa ORDER BY perkiraan"));
    // The column count is read once from the result's record and used for every row.
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i) s += q.value(i).toString() + QLatin1Char('|');
    QSqlQuery l = db.exec(QStringLiteral("SELECT * FROM djurnal ORDER BY id"));
    const int lineColumns = l.record().count();
    while (l.next())
        for (int i = 0; i < lineColumns; ++i) s += l.value(i).toString() + QLatin1Char('|');
    return s;
}

// Finds an account's balance by a linear search. A missing account is a non-fatal failure that
// returns -1, so the calling EXPECT also fails while the test goes on.
double balanceOf(const std::vector<BalanceRow>& rows, const QString& perkiraan) {
    for (const BalanceRow& r : rows)
        if (r.perkiraan == perkiraan) return r.saldo;
    ADD_FAILURE() << "not listed: " << perkiraan.toStdString();
    return -1;
}

}  // namespace

using LedgerViews = LedgerTest;

// Worked totals. Kas: 1000 in December, plus 400 in January, minus 150 in February, gives 1250.
// Profit: sales 400, less electricity 150, less cost of sales 30, gives 220.
TEST_F(LedgerViews, BalanceListForTheCurrentAPastAndAnEmptyMonth) {
    ledgerViewsPost(db(), QDate(2023, 12, 20), {{kKas, {}, 1000, 0}, {kModal, {}, 0, 1000}});
    ledgerViewsPost(db(), QDate(2024, 1, 10), {{kKas, {}, 400, 0}, {kPenjualan, {}, 0, 400}});
    ledgerViewsPost(db(), QDate(2024, 2, 29), {{kListrik, {}, 150, 0}, {kKas, {}, 0, 150}});
    ledgerViewsPost(db(), QDate(2024, 3, 1), {{kHpp, {}, 30, 0}, {kHutang, {}, 0, 30}});
    const QString before = ledgerViewsSnapshot(db());

    // The current month: the running totals, profit included.
    const std::vector<BalanceRow> now = currentBalances(db());
    EXPECT_DOUBLE_EQ(balanceOf(now, kKas), 1250);
    EXPECT_DOUBLE_EQ(balanceOf(now, kLaba), 400 - 150 - 30);
    ASSERT_EQ(now.size(), 8u);  // the detail accounts only
    // The list is expected to start with the Kas account.
    EXPECT_EQ(now.front().perkiraan, kKas);

    // End of January: the lines up to 31 January, every year before included;
    // the profit account shows only its own lines (none).
    const std::vector<BalanceRow> january = balancesAtMonthEnd(db(), 1, 2024);
    // Kas at the end of January is 1000 from December 2023 plus 400 from January, so an earlier
    // year's lines count.
    EXPECT_DOUBLE_EQ(balanceOf(january, kKas), 1400);
    EXPECT_DOUBLE_EQ(balanceOf(january, kModal), 1000);
    EXPECT_DOUBLE_EQ(balanceOf(january, kPenjualan), 400);
    EXPECT_DOUBLE_EQ(balanceOf(january, kListrik), 0);
    EXPECT_DOUBLE_EQ(balanceOf(january, kLaba), 0);
    // February ends on the 29th in 2024.
    EXPECT_DOUBLE_EQ(balanceOf(balancesAtMonthEnd(db(), 2, 2024), kKas), 1250);
    EXPECT_DOUBLE_EQ(balanceOf(balancesAtMonthEnd(db(), 2, 2024), kListrik), 150);
    // A later month of this year is rebuilt from lines too: no profit movement.
    EXPECT_DOUBLE_EQ(balanceOf(balancesAtMonthEnd(db(), 11, 2024), kLaba), 0);
    // Hutang at the end of November holds the 30 credited on 1 March.
    EXPECT_DOUBLE_EQ(balanceOf(balancesAtMonthEnd(db(), 11, 2024), kHutang), 30);

    // A month before any line: every account 0.
    EXPECT_FALSE(hasLinesUpTo(db(), 11, 2023));
    EXPECT_TRUE(hasLinesUpTo(db(), 12, 2023));
    for (const BalanceRow& r : balancesAtMonthEnd(db(), 11, 2023))
        EXPECT_DOUBLE_EQ(r.saldo, 0) << r.perkiraan.toStdString();

    EXPECT_EQ(ledgerViewsSnapshot(db()), before);  // showing months wrote nothing, not even coa.saldo
}

// Prefixes 01 to 06 each map to a group. The short number "02.1" still maps to HUTANG. Prefix 09
// and the empty string both come out as BIAYA.
TEST_F(LedgerViews, SpreadsheetGroupNamesByPrefix) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"01.1101", "AKTIVA"}, {"02.1", "HUTANG"},   {"03.3101", "MODAL"}, {"04.1101", "PENDAPATAN"},
        {"05.1101", "HPP"},    {"06.1101", "BIAYA"}, {"09.0001", "BIAYA"}, {"", "BIAYA"}};
    for (const auto& [number, name] : cases)
        EXPECT_EQ(groupNameByPrefix(QString::fromUtf8(number)), QString::fromUtf8(name));
}

TEST_F(LedgerViews, AccountCardOpeningMovementAndClosingBySide) {
    // A HUTANG account: credits 500 and debits 200 before 1 March (the last
    // on 29 February), one credit of 100 in the range.
    ledgerViewsPost(db(), QDate(2024, 1, 5), {{kKas, {}, 500, 0}, {kHutang, {}, 0, 500}});
    ledgerViewsPost(db(), QDate(2024, 2, 29), {{kHutang, {}, 200, 0}, {kKas, {}, 0, 200}});
    ledgerViewsPost(db(), QDate(2024, 3, 1), {{kListrik, {}, 100, 0}, {kHutang, {}, 0, 100}});
    ledgerViewsPost(db(), QDate(2024, 4, 1), {{kListrik, {}, 7, 0}, {kHutang, {}, 0, 7}});  // after the range
    const QString before = ledgerViewsSnapshot(db());

    // Hutang before March: credit 500, debit 200, giving an opening of 300. The 1 March credit of
    // 100 gives a closing of 400. The 1 April credit of 7 falls outside the range and is left out.
    const AccountCard card = accountCard(db(), kHutang, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(card.deskripsi, QStringLiteral("Hutang Dagang"));
    EXPECT_DOUBLE_EQ(card.opening, 300);
    ASSERT_EQ(card.lines.size(), 1u);
    EXPECT_EQ(card.lines[0].noRef, QStringLiteral("REF"));
    EXPECT_DOUBLE_EQ(card.credit, 100);
    EXPECT_DOUBLE_EQ(card.movement, 100);
    EXPECT_DOUBLE_EQ(card.closing, 400);

    // Lines before the range and none in it: the closing equals the opening.
    const AccountCard empty = accountCard(db(), kHutang, QDate(2024, 3, 2), QDate(2024, 3, 31));
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_DOUBLE_EQ(empty.opening, 400);
    EXPECT_DOUBLE_EQ(empty.movement, 0);
    EXPECT_DOUBLE_EQ(empty.closing, 400);

    // No account chosen: everything 0.
    const AccountCard none = accountCard(db(), QString(), QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_TRUE(none.lines.empty());
    EXPECT_DOUBLE_EQ(none.opening, 0);
    EXPECT_DOUBLE_EQ(none.closing, 0);
    EXPECT_EQ(ledgerViewsSnapshot(db()), before);
}

TEST_F(LedgerViews, AccountCardLargeAmountsOrderAndPrintBalances) {
    ledgerViewsPost(db(), QDate(2024, 2, 10), {{kKas, {}, 0.5, 0}, {kModal, {}, 0, 0.5}});
    // Two lines on one date: listed in line order.
    const QString a =
        ledgerViewsPost(db(), QDate(2024, 3, 5), {{kKas, {}, 16777217.00, 0}, {kModal, {}, 0, 16777217.00}});
    const QString b =
        ledgerViewsPost(db(), QDate(2024, 3, 5), {{kKas, {}, 123456789.25, 0}, {kModal, {}, 0, 123456789.25}});
    const QString c = ledgerViewsPost(db(), QDate(2024, 3, 6), {{kListrik, {}, 0.75, 0}, {kKas, {}, 0, 0.75}});
    const QString before = ledgerViewsSnapshot(db());

    // Kas opens at 0.5 from February. The debits in the range are 16,777,217.00 + 123,456,789.25 =
    // 140,234,006.25. The closing is 0.5 + 140,234,006.25 − 0.75 = 140,234,006.00.
    const AccountCard card = accountCard(db(), kKas, QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(card.lines.size(), 3u);
    // Journals a and b share 5 March and must keep their posting order.
    EXPECT_EQ(card.lines[0].nomor, a);
    EXPECT_EQ(card.lines[1].nomor, b);
    EXPECT_EQ(card.lines[2].nomor, c);
    EXPECT_DOUBLE_EQ(card.opening, 0.5);
    EXPECT_EQ(formatStandard(card.debit), QStringLiteral("140,234,006.25"));
    EXPECT_EQ(formatStandard(card.closing), QStringLiteral("140,234,006.00"));

    // Balances per line: the opening moved line by line; the last is the closing.
    const report::RowSet rows = accountCardRows(card, true);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(formatStandard(rows.value(0, QStringLiteral("saldo")).toDouble()), QStringLiteral("16,777,217.50"));
    EXPECT_EQ(formatStandard(rows.value(1, QStringLiteral("saldo")).toDouble()), QStringLiteral("140,234,006.75"));
    EXPECT_DOUBLE_EQ(rows.value(2, QStringLiteral("saldo")).toDouble(), card.closing);
    // For this account a credit line shows as a negative movement.
    EXPECT_DOUBLE_EQ(rows.value(2, QStringLiteral("mutasi")).toDouble(), -0.75);
    // Without balances, the per-line saldo value is null rather than zero.
    EXPECT_TRUE(accountCardRows(card, false).value(0, QStringLiteral("saldo")).isNull());
    EXPECT_EQ(ledgerViewsSnapshot(db()), before);  // the print computes in memory
}

TEST_F(LedgerViews, AClickedJournalsTotalsKeepTheirSen) {
    // Two debits of 0.5 must add up to 1.00 in the view's totals.
    const QString halves =
        ledgerViewsPost(db(), QDate(2024, 3, 5), {{kKas, {}, 0.5, 0}, {kKas, {}, 0.5, 0}, {kModal, {}, 0, 1.0}});
    const JournalLinesView view = journalLines(db(), halves);
    ASSERT_EQ(view.lines.size(), 3u);
    EXPECT_EQ(formatStandard(view.debit), QStringLiteral("1.00"));
    EXPECT_EQ(formatStandard(view.credit), QStringLiteral("1.00"));
    // Beyond the range of a 32-bit whole number.
    const QString big =
        ledgerViewsPost(db(), QDate(2024, 3, 6), {{kKas, {}, 2500000000.25, 0}, {kModal, {}, 0, 2500000000.25}});
    EXPECT_EQ(formatStandard(journalLines(db(), big).debit), QStringLiteral("2,500,000,000.25"));
}

TEST_F(LedgerViews, JournalListByMonthAndKind) {
    // Four journals fall in March (the 2nd, 3rd, 15th and 31st). The one on 1 April must not count
    // for March.
    ledgerViewsPost(db(), QDate(2024, 3, 2), {{kKas, {}, 10, 0}, {kModal, {}, 0, 10}});
    const QString sale = ledgerViewsPost(db(), QDate(2024, 3, 3), {{kKas, {}, 20, 0}, {kPenjualan, {}, 0, 20}}, {},
                                         journal_kind::Sales, QString());
    const QString stock = ledgerViewsPost(db(), QDate(2024, 3, 31), {{kHpp, {}, 5, 0}, {kKas, {}, 0, 5}}, {},
                                          journal_kind::StockTaking, QString());
    const QString none =
        ledgerViewsPost(db(), QDate(2024, 3, 15), {{kHpp, {}, 5, 0}, {kKas, {}, 0, 5}}, {}, QString(), QString());
    ledgerViewsPost(db(), QDate(2024, 4, 1), {{kKas, {}, 30, 0}, {kModal, {}, 0, 30}});

    // Every March journal is counted when no kind is given. March 2023 has none.
    EXPECT_EQ(journalsOfMonth(db(), 3, 2024).size(), 4u);
    EXPECT_EQ(journalsOfMonth(db(), 3, 2023).size(), 0u);
    const auto sales = journalsOfMonth(db(), 3, 2024, journal_kind::Sales);
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].nomor, sale);
    // Only the 2 March journal keeps the default General kind, so the General tab shows just that
    // one.
    EXPECT_EQ(journalsOfMonth(db(), 3, 2024, journal_kind::General).size(), 1u);
    // Stock taking and journals without a kind appear under no kind's tab.
    for (const QString& kind :
         {journal_kind::CashBank, journal_kind::Purchase, journal_kind::Sales, journal_kind::Payment,
          journal_kind::Receipt, journal_kind::CostOfSales, journal_kind::General}) {
        for (const JournalListRow& r : journalsOfMonth(db(), 3, 2024, kind)) {
            EXPECT_NE(r.nomor, stock);
            EXPECT_NE(r.nomor, none);
        }
    }

    const auto shown = showJournal(db(), sale);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->lines.size(), 2u);
    EXPECT_DOUBLE_EQ(shown->debit, 20);
    // An unknown number gives an empty optional rather than an empty journal.
    EXPECT_FALSE(showJournal(db(), QStringLiteral("GL9999")).has_value());
}

TEST_F(LedgerViews, SearchTakesItsTextAsPlainCharacters) {
    const QString old = ledgerViewsPost(db(), QDate(2023, 5, 1), {{kKas, {}, 1, 0}, {kModal, {}, 0, 1}},
                                        QStringLiteral("Setoran Ma'ruf"));
    const QString pct = ledgerViewsPost(db(), QDate(2024, 1, 1), {{kKas, {}, 1, 0}, {kModal, {}, 0, 1}},
                                        QStringLiteral("Diskon 10% akhir"));
    const QString plain = ledgerViewsPost(db(), QDate(2024, 1, 2), {{kKas, {}, 1, 0}, {kModal, {}, 0, 1}},
                                          QStringLiteral("Diskon 100 akhir"));
    const QString under =
        ledgerViewsPost(db(), QDate(2022, 1, 2), {{kKas, {}, 1, 0}, {kModal, {}, 0, 1}}, QStringLiteral("kode_a"));

    struct Case {
        QString text;
        QStringList found;
    };
    // In these expected results, matching ignores case. Quotes, % and _ are taken as plain
    // characters: "10%" must not find "Diskon 100 akhir", and "_" finds only "kode_a". Spaces
    // around the text are dropped. Text shaped like a query condition finds nothing. "GL" matches
    // every journal number, and the results are listed oldest date first: 2022, 2023, then 1 and 2
    // January 2024. Empty text lists everything.
    const std::vector<Case> cases = {
        {QStringLiteral("ma'ruf"), {old}},
        {QStringLiteral("10%"), {pct}},
        {QStringLiteral("%"), {pct}},
        {QStringLiteral("e_a"), {under}},
        {QStringLiteral("_"), {under}},
        {QStringLiteral("  DISKON  "), {pct, plain}},
        {QStringLiteral("x' OR '1'='1"), {}},
        {QStringLiteral("GL"), {under, old, pct, plain}},  // every number, oldest date first
        {QString(), {under, old, pct, plain}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const JournalListRow& r : searchJournals(db(), c.text)) got << r.nomor;
        EXPECT_EQ(got, c.found) << c.text.toStdString();
    }
}

TEST_F(LedgerViews, PermissionRuleOfTheJournalShown) {
    struct Case {
        double debit;
        double credit;
        const char* status;
        bool edit;
        bool remove;
        std::optional<double> difference;
    };
    // Balanced journals with status "e", "ko" or "E" may be edited and deleted. An empty status
    // allows neither. The totals 100.001 and 100.004 count as balanced because both come to
    // 100.00. Any unbalanced journal may only be deleted, even with an empty status. Its
    // difference is credit minus debit, for example 100 − 150 = −50.
    const std::vector<Case> cases = {
        {100, 100, "e", true, true, std::nullopt},   // hand-made
        {100, 100, "ko", true, true, std::nullopt},  // consolidation
        {100, 100, "", false, false, std::nullopt},  // a sales journal
        {100, 100, "E", true, true, std::nullopt},
        {100.001, 100.004, "", false, false, std::nullopt},  // equal in two decimals
        {150, 100, "", false, true, -50},                    // unbalanced, debits larger
        {100, 150, "e", false, true, 50},                    // unbalanced hand-made: delete only
        {0, 0.01, "ko", false, true, 0.01},
    };
    for (const Case& c : cases) {
        const JournalPermission p = journalPermission(c.debit, c.credit, QString::fromUtf8(c.status));
        // Failures are labelled with the status of the case.
        SCOPED_TRACE(c.status);
        EXPECT_EQ(p.canEdit, c.edit) << c.debit << " " << c.credit;
        EXPECT_EQ(p.canDelete, c.remove) << c.debit << " " << c.credit;
        // This is an assert, so a missing difference stops the check before the dereference below.
        ASSERT_EQ(p.difference.has_value(), c.difference.has_value());
        if (c.difference) {
            EXPECT_NEAR(*p.difference, *c.difference, 1e-9);
        }
    }
}

namespace {

// Golden file names are resolved under tests/ledger/golden/.
void expectGolden(const QString& name, const QString& text) {
    expectGoldenText(QStringLiteral("tests/ledger/golden/") + name, text);
}

}  // namespace

TEST_F(LedgerViews, AccountCardPrintMatchesItsGoldenTextWithAndWithoutBalances) {
    // The 20 February journal is posted before the 10 February one, so the card must place the
    // lines by date. The opening is 500 − 200 = 300. The closing is 300 + 100 − 450.5 = −50.5.
    ledgerViewsPost(db(), QDate(2024, 2, 20), {{kHutang, {}, 200, 0}, {kKas, {}, 0, 200}},
                    QStringLiteral("Bayar sebagian"));
    ledgerViewsPost(db(), QDate(2024, 2, 10), {{kKas, {}, 500, 0}, {kHutang, {}, 0, 500}}, QStringLiteral("Pinjaman"));
    ledgerViewsPost(db(), QDate(2024, 3, 1), {{kListrik, {}, 100, 0}, {kHutang, {}, 0, 100}},
                    QStringLiteral("Tagihan listrik"));
    ledgerViewsPost(db(), QDate(2024, 3, 9), {{kHutang, {}, 450.5, 0}, {kKas, {}, 0, 450.5}},
                    QStringLiteral("Pelunasan"));
    const AccountCard card = accountCard(db(), kHutang, QDate(2024, 3, 1), QDate(2024, 3, 31));
    for (const bool balances : {true, false}) {
        // A fresh layout is built on each pass, so captions set with balances do not carry over
        // into the print without them.
        report::Layout layout = rdbbantu();
        setAccountCardCaptions(layout, card, QStringLiteral("PT Sinar Maju Sentosa"), balances);
        const QString text = report::dumpText(report::paginate(layout, accountCardRows(card, balances)));
        // Each variant is compared with its own golden text: rdbbantu_saldo.txt with balances,
        // rdbbantu.txt without.
        expectGolden(balances ? QStringLiteral("rdbbantu_saldo.txt") : QStringLiteral("rdbbantu.txt"), text);
    }
}
