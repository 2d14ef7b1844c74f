// The bulk settlement: the list of this user's working rows, the recap of
// exactly the ticked rows, and the posting of one receipt per item and one
// journal, refused whole when an item changed since the recap.
#include "receivables/bulk_settlement.h"
#include "core/report_scratch.h"
#include "platform/agreement.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "receipt_fixture.h"
#include "support/agreements.h"
#include "support/golden_text.h"
#include "support/xlsx_readback.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <random>

namespace bx::test {
namespace {

// The second receivables account; SetUp gives it to C003, so one settlement can credit two
// receivables accounts in its journal.
const QString kPiutang2 = QStringLiteral("01.1202");
// The account every settlement here is paid into. In the journal case its code heads the single
// debit line, and posting with an empty PickAccount instead is refused.
const PickAccount kCash{kKas, QStringLiteral("Kas"), QStringLiteral("AKTIVA")};

// Extends the receipt fixture with a third customer on its own account and with salesmen on all
// customers. It adds helpers that fill and recap a user's list and read back recap item numbers
// and journal lines.
class SettlementTest : public ReceiptTest {
protected:
    void SetUp() override {
        // Runs first, so the account and customer added below join the base fixture's data.
        ReceiptTest::SetUp();
        // C003 keeps its receivables on an account of its own.
        addAccount(db(), kPiutang2, QStringLiteral("Piutang Proyek"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
        // C003 uses kPiutang2 and salesman Budi, unlike the other two customers.
        db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, deskripsi, status2, nama_sales) "
                                 "VALUES ('C003', 'CV Proyek Jaya', ?, 'Piutang Proyek', 'a', 'Budi')"),
                  {kPiutang2});
        // C001 and C002 get Andi, so a salesman filter separates their items from C003's.
        db().exec(QStringLiteral("UPDATE pelanggan SET nama_sales = 'Andi' WHERE kode IN ('C001', 'C002')"));
    }

    // Fills `user`'s list with `filter`, ticks all but `untick` and recaps.
    SettlementSelection recap(const SettlementFilter& filter = {}, const QSet<QString>& untick = {},
                              const QString& user = QStringLiteral("A1")) {
        // Ticks every row just filled except those named in untick; the default empty set ticks
        // them all.
        QSet<QString> ticked;
        for (const SettlementRow& r : fillSettlementList(db(), user, filter))
            if (!untick.contains(r.nomor)) ticked.insert(r.nomor);
        // The recap date is always 15 March 2024. The filter's text goes with the selection; the
        // salesman test later reads it back as "Andi".
        return recapSettlement(db(), user, ticked, QDate(2024, 3, 15), settlementFilterText(filter));
    }
    // The selection's item numbers in recap order, so tests can assert both membership and
    // sequence.
    static QStringList nomorsOf(const SettlementSelection& s) {
        QStringList out;
        for (const SettlementItem& i : s.items) out << i.nomor;
        return out;
    }
    // The journal's lines as "account debit/credit", in the order stored.
    QStringList journalLines(const QString& nomor) {
        QStringList out;
        // ORDER BY id gives the lines in the order they were written, which the journal case
        // asserts.
        db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"),
                     {nomor}, [&out](const QSqlQuery& q) {
                         // For example, a cash line debited 4,200.75 reads as kKas followed by "
                         // 4,200.75/0.00".
                         out << QStringLiteral("%1 %2/%3")
                                    .arg(q.value(0).toString(), formatStandard(q.value(1).toDouble()),
                                         formatStandard(q.value(2).toDouble()));
                     });
        return out;
    }
};

// --- What is selected, what each item settles for, the journal, the numbers, the date filter ---

class SettlementCase : public SettlementTest, public ::testing::WithParamInterface<int> {
public:
    // A named case body; the name is shown through SCOPED_TRACE when the case fails.
    struct Case {
        const char* name;
        std::function<void(SettlementCase&)> run;
    };
    // Built once and used twice: for the size of the parameter range and to look up each case by
    // index.
    static const std::vector<Case>& cases();
};

const std::vector<SettlementCase::Case>& SettlementCase::cases() {
    static const std::vector<Case> all = {
        {"a fresh list recaps nothing",
         [](SettlementCase& t) {
             // An empty ticked set is refused rather than giving an empty recap.
             EXPECT_THROW(recapSettlement(t.db(), QStringLiteral("A1"), {}, QDate(2024, 3, 15), QString()),
                          ValidationError);
             // And nothing to post before a recap.
             SettlementSelection none;
             none.tanggal = QDate(2024, 3, 15);
             // A selection that never came from a recap holds no items and is refused as well.
             EXPECT_THROW(settleReceivables(t.db(), none, kCash), ValidationError);
         }},
        {"unticked rows are neither printed nor posted and stay unmarked",
         [](SettlementCase& t) {
             const QString a = t.owe(1000, QStringLiteral("a"), 1);
             const QString b = t.owe(2000, QStringLiteral("b"), 2);
             const QString c = t.owe(3000, QStringLiteral("c"), 3);
             // b is unticked, so the recap holds a and c only.
             const SettlementSelection s = t.recap({}, {b});
             EXPECT_EQ(nomorsOf(s), (QStringList{a, c}));
             // The printed recap has one row per ticked item, so two rows.
             EXPECT_EQ(settlementRecap(t.db(), s, QDate(2024, 3, 15)).rows.size(), 2);
             const SettledReceivables r = settleReceivables(t.db(), s, kCash);
             EXPECT_DOUBLE_EQ(r.total, 4000);  // 1,000 + 3,000
             // Index 2 is the rest and index 3 the status, as the part-payment case below reads
             // them. Here b keeps status "b" and its full 2,000.
             EXPECT_EQ(t.item(b)[3].toString(), QStringLiteral("b"));
             EXPECT_DOUBLE_EQ(t.item(b)[2].toDouble(), 2000);
             // No item is left carrying status2 "y" or "n" after the posting.
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("piutang WHERE status2 IN ('y', 'n')")), 0);
         }},
        {"1,000 owed with 400 paid settles with a receipt of 600",
         [](SettlementCase& t) {
             const QString a = t.owe(1000);
             // A 400 part payment first, so the settlement has to close only the rest.
             saveReceipt(t.db(), receipt({t.lineFor(a, 400)}));
             const SettledReceivables r = settleReceivables(t.db(), t.recap(), kCash);
             ASSERT_EQ(r.receipts.size(), 1);
             EXPECT_DOUBLE_EQ(
                 t.db()
                     .scalar(QStringLiteral("SELECT jumlah FROM bpiutang WHERE nomor = ?"), {r.receipts[0]})
                     .toDouble(),
                 600);
             const QVariantList line =
                 rowOf(t.db(), QStringLiteral("SELECT jumlah, sebelumnya, sisa, no_ref FROM dbpiutang WHERE nomor = ?"),
                       {r.receipts[0]});
             // The receipt line's amount, its "sebelumnya" and its remaining rest: 600, 600 and 0.
             EXPECT_DOUBLE_EQ(line[0].toDouble(), 600);
             EXPECT_DOUBLE_EQ(line[1].toDouble(), 600);
             EXPECT_DOUBLE_EQ(line[2].toDouble(), 0);
             // The receipt line carries over the item's own reference number.
             EXPECT_EQ(line[3].toString(),
                       t.db().scalar(QStringLiteral("SELECT no_ref FROM piutang WHERE nomor = ?"), {a}).toString());
             const QVariantList settled = t.item(a);
             // Index 1 adds up what was paid over both receipts.
             EXPECT_DOUBLE_EQ(settled[1].toDouble(), 1000);  // 400 + 600
             EXPECT_DOUBLE_EQ(settled[2].toDouble(), 0);
             EXPECT_EQ(settled[3].toString(), QStringLiteral("l"));
             const QVariantList h =
                 rowOf(t.db(), QStringLiteral("SELECT cara_bayar, keterangan FROM bpiutang WHERE nomor = ?"),
                       {r.receipts[0]});
             // The payment way is taken from kCash's name, and the remark is fixed.
             EXPECT_EQ(h[0].toString(), QStringLiteral("Kas"));
             EXPECT_EQ(h[1].toString(), QStringLiteral("Auto Posting"));
             // Only the earlier 400 receipt wrote a cash-bank row; the settlement adds none.
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("hkasbank")), 1);  // the part payment's only
         }},
        {"three items of two customers on two accounts: one debit, two credits",
         [](SettlementCase& t) {
             t.owe(1000, QStringLiteral("x"), 1, QStringLiteral("C003"));
             t.owe(2500.5, QStringLiteral("y"), 2);
             t.owe(700.25, QStringLiteral("z"), 3, QStringLiteral("C003"));
             // Three items give one debit line for the whole 4,200.75 and one credit line per
             // receivables account.
             const SettledReceivables r = settleReceivables(t.db(), t.recap(), kCash);
             // C001 first (customer order): 2,500.50 on 01.1201; C003: 1,000 + 700.25 = 1,700.25 on 01.1202.
             EXPECT_EQ(t.journalLines(r.journal), (QStringList{kKas + QStringLiteral(" 4,200.75/0.00"),
                                                               kPiutang + QStringLiteral(" 0.00/2,500.50"),
                                                               kPiutang2 + QStringLiteral(" 0.00/1,700.25")}));
             // The journal header: kode, reference and remark are fixed, and jumlah is the total.
             const QVariantList h =
                 rowOf(t.db(), QStringLiteral("SELECT kode, no_ref, keterangan, jumlah FROM hjurnal WHERE nomor = ?"),
                       {r.journal});
             EXPECT_EQ(h[0].toString() + '|' + h[1].toString() + '|' + h[2].toString(),
                       QStringLiteral("pt|Auto|Posting Pelunasan Piutang"));
             EXPECT_DOUBLE_EQ(h[3].toDouble(), 4200.75);
             // C003's account ends at zero: 1,700.25 owed, and the same amount settled.
             EXPECT_DOUBLE_EQ(t.saldo(kPiutang2), 0);  // 1,700.25 owed, 1,700.25 settled
         }},
        {"receipt numbers follow one another in the recap's order",
         [](SettlementCase& t) {
             // Customer and day are mixed so that the recap order differs from insertion order.
             const QString late = t.owe(100, QStringLiteral("late"), 9);
             const QString other = t.owe(200, QStringLiteral("other"), 1, QStringLiteral("C002"));
             const QString early = t.owe(300, QStringLiteral("early"), 2);
             const SettlementSelection s = t.recap();
             EXPECT_EQ(nomorsOf(s), (QStringList{early, late, other}));  // C001 by date, then C002
             // The receipt counter is read before posting, so the new numbers can be checked
             // against it.
             const int before = t.counter(Counter::RY);
             const SettledReceivables r = settleReceivables(t.db(), s, kCash);
             ASSERT_EQ(r.receipts.size(), 3);
             for (int i = 0; i < 3; ++i) {
                 // The last four characters are the sequence. For example, a counter at 7 gives
                 // receipts ending 8, 9 and 10, in recap order.
                 EXPECT_EQ(r.receipts[i].right(4).toInt(), before + 1 + i);
                 // Each receipt's line carries the reference of the item in the same position.
                 EXPECT_EQ(t.db()
                               .scalar(QStringLiteral("SELECT no_ref FROM dbpiutang WHERE nomor = ?"), {r.receipts[i]})
                               .toString(),
                           t.db()
                               .scalar(QStringLiteral("SELECT no_ref FROM piutang WHERE nomor = ?"),
                                       {s.items[static_cast<size_t>(i)].nomor})
                               .toString());
             }
         }},
        {"both limit days of the date filter are included",
         [](SettlementCase& t) {
             // The third argument of owe is the March day, so the items fall on the 4th, 5th, 7th
             // and 8th.
             t.owe(10, QStringLiteral("before"), 4);
             const QString first = t.owe(20, QStringLiteral("first"), 5);
             const QString last = t.owe(30, QStringLiteral("last"), 7);
             t.owe(40, QStringLiteral("after"), 8);
             SettlementFilter f;
             f.kind = SettlementFilter::Kind::Dates;
             f.from = QDate(2024, 3, 5);
             f.to = QDate(2024, 3, 7);
             // A range from the 5th to the 7th keeps both limit days and drops the 4th and the
             // 8th.
             EXPECT_EQ(nomorsOf(t.recap(f)), (QStringList{first, last}));
         }},
    };
    return all;
}

TEST_P(SettlementCase, SettlesAsTheCaseNeeds) {
    const Case& c = cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    // Stock is taken before the case runs, so the sales books can be compared against it
    // afterwards.
    const std::map<QString, double> stock = stockOf(db());
    c.run(*this);
    // After every case, the receivables and the books must still agree.
    expectReceivablesAgree();
    expectSalesBooksAgree(db(), stock);
}

// One instance per case, numbered from 0 up to the size of cases().
INSTANTIATE_TEST_SUITE_P(Cases, SettlementCase, ::testing::Range(0, static_cast<int>(SettlementCase::cases().size())));

// --- The selection is the recap's, and stays so -------------------------------------------

// The salesman box changed after the fill, and an item left marked by some
// earlier run, change nothing that is posted.
TEST_F(SettlementTest, PostsOnlyTheRecappedRowsWhateverTheFilterSaysLater) {
    const QString andi = owe(1000, QStringLiteral("Andi"), 3);
    const QString budi = owe(2000, QStringLiteral("Budi"), 4, QStringLiteral("C003"));
    // Salesmen are refreshed from the customers with the question agreed to, so the items read
    // Andi and Budi.
    whenAgreed([&] { refreshReceivableSalesmen(db()); });
    // Budi's item is marked as if left over from an earlier run.
    db().exec(QStringLiteral("UPDATE piutang SET status2 = 'y' WHERE nomor = ?"), {budi});
    SettlementFilter f;
    f.kind = SettlementFilter::Kind::Salesman;
    f.salesman = QStringLiteral("Andi");
    const SettlementSelection s = recap(f);
    EXPECT_EQ(s.filterText, QStringLiteral("Andi"));
    // Changing the filter after the recap must not change what is posted.
    f.salesman = QStringLiteral("Budi");  // the box as it stands at posting
    settleReceivables(db(), s, kCash);
    EXPECT_EQ(item(andi)[3].toString(), QStringLiteral("l"));
    // Budi's item stays open despite its mark and the changed box.
    EXPECT_EQ(item(budi)[3].toString(), QStringLiteral("b"));
    // Budi's item is now the only open one, so only his name is listed.
    EXPECT_EQ(salesmenOfOpenReceivables(db()), QStringList{QStringLiteral("Budi")});
}

// The salesmen taken afresh from the customers rewrite every receivable
// whose salesman differs: asked first naming how many of how many
// customers, nothing written until agreed; all alike, nothing asked.
TEST_F(SettlementTest, TheSalesmenTakenAfreshAskFirstNamingHowManyAndWriteOnlyWhenAgreed) {
    const QString a1 = owe(1000), a2 = owe(2000), b1 = owe(3000, QStringLiteral("Penjualan Maret"), 14, "C003");
    db().exec(QStringLiteral("UPDATE pelanggan SET nama_sales = 'Andi' WHERE kode = 'C001'"));
    db().exec(QStringLiteral("UPDATE pelanggan SET nama_sales = 'Budi' WHERE kode = 'C003'"));
    // Every item reads "Lama" except a1, so two items differ (a2 and b1), one under each customer,
    // as the question counts them.
    db().exec(QStringLiteral("UPDATE piutang SET sales = 'Lama'"));
    db().exec(QStringLiteral("UPDATE piutang SET sales = 'Andi' WHERE nomor = ?"), {a1});
    // Reads the three items' salesmen in the fixed order a1, a2, b1.
    const auto salesmen = [&] {
        QStringList s;
        for (const QString& n : {a1, a2, b1})
            s << db().scalar(QStringLiteral("SELECT sales FROM piutang WHERE nomor = ?"), {n}).toString();
        return s.join(QLatin1Char(' '));
    };
    try {
        // Without agreement the refresh must throw AgreementNeeded; returning normally fails the
        // test.
        refreshReceivableSalesmen(db());
        ADD_FAILURE() << "changed unasked";
    } catch (const AgreementNeeded& e) {
        EXPECT_EQ(e.question(),
                  QStringLiteral("Salesman 2 data piutang dari 2 pelanggan akan diganti dengan salesman di data "
                                 "pelanggan.\r\nLanjutkan ?"));
        EXPECT_EQ(e.text(), QStringLiteral("Salesman piutang tidak diubah."));
    }
    // The refused question left every salesman unchanged.
    EXPECT_EQ(salesmen(), QStringLiteral("Andi Lama Lama"));
    // Agreed to, the refresh asks exactly one question and rewrites the two differing items.
    EXPECT_EQ(agreeingTo([&] { refreshReceivableSalesmen(db()); }).size(), 1);
    EXPECT_EQ(salesmen(), QStringLiteral("Andi Andi Budi"));
    // Once all items match their customers, the refresh asks nothing.
    EXPECT_TRUE(agreeingTo([&] { refreshReceivableSalesmen(db()); }).isEmpty());
    EXPECT_EQ(salesmen(), QStringLiteral("Andi Andi Budi"));
}

// A part payment saved on another workstation between recap and posting
// refuses the posting, naming the item; so does a failure halfway.
TEST_F(SettlementTest, RefusedPostingWritesNothing) {
    const QString a = owe(1000, QStringLiteral("a"), 1);
    const QString b = owe(2000, QStringLiteral("b"), 2);
    const SettlementSelection s = recap();
    {
        // A second connection saves 500 against b. The block closes that connection before the
        // posting.
        std::unique_ptr<Database> other = m_db.openSecond();
        saveReceipt(*other, receipt({lineFor(b, 500)}));
    }
    // Snapshot of the books, so the refused postings can be shown to write nothing.
    const QString before = booksState(db());
    try {
        settleReceivables(db(), s, kCash);
        ADD_FAILURE() << "posted over a changed item";
    } catch (const ValidationError& e) {
        // 2,000 owed at the recap, 1,500 after the part payment.
        EXPECT_TRUE(e.text().contains(b + QStringLiteral(" sisanya sudah berubah: 2,000.00, sekarang 1,500.00")))
            << e.text().toStdString();
        // Only the changed item is named; a is unchanged and goes unmentioned.
        EXPECT_FALSE(e.text().contains(a));
    }
    EXPECT_EQ(booksState(db()), before);

    // A fresh recap sees b's new rest of 1,500, so the refusal below comes only from the failing
    // lines.
    const SettlementSelection fresh = recap();
    failOnReceiptLines(db());
    // A failure partway through rolls the whole posting back, as the next check shows.
    EXPECT_THROW(settleReceivables(db(), fresh, kCash), AppError);
    EXPECT_EQ(booksState(db()), before);
    EXPECT_THROW(settleReceivables(db(), fresh, {}), ValidationError);  // no account chosen
}

TEST_F(SettlementTest, TwoUsersKeepTheirOwnWorkingRows) {
    owe(1000, QStringLiteral("a"), 1);
    owe(2000, QStringLiteral("b"), 2, QStringLiteral("C003"));
    // Each user fills and reads through a separate connection.
    std::unique_ptr<Database> other = m_db.openSecond();
    SettlementFilter mine;
    mine.kind = SettlementFilter::Kind::Customer;
    mine.customer = QStringLiteral("C001");
    // A1 lists only C001's item, and B1, without a filter, lists both.
    EXPECT_EQ(fillSettlementList(db(), QStringLiteral("A1"), mine).size(), 1u);
    EXPECT_EQ(fillSettlementList(*other, QStringLiteral("B1"), {}).size(), 2u);
    // B1's fill did not replace A1's rows; each user keeps their own list.
    EXPECT_EQ(settlementRows(db(), QStringLiteral("A1")).size(), 1u);
    EXPECT_EQ(settlementRows(*other, QStringLiteral("B1")).size(), 2u);
}

TEST_F(SettlementTest, LargeRestsPostExactly) {
    // 16,777,217 is the first integer a float cannot hold, so any float step would show here.
    owe(16777217.00, QStringLiteral("a"), 1);
    owe(123456789.25, QStringLiteral("b"), 2);
    const SettledReceivables r = settleReceivables(db(), recap(), kCash);
    // Compared exactly, not approximately; this sum is exact in a double.
    EXPECT_EQ(r.total, 140234006.25);  // 16,777,217.00 + 123,456,789.25
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sum(jumlah) FROM bpiutang")).toDouble(), 140234006.25);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT debet FROM djurnal WHERE nomor = ? AND perkiraan = ?"), {r.journal, kKas})
            .toDouble(),
        140234006.25);
    expectReceivablesAgree();
}

// Sales, receipts paying parts and bulk settlements of random selections:
// the receivables and the books keep agreeing.
TEST_F(SettlementTest, SeriesWithReceiptsKeepsTheBooksAgreeing) {
    const std::map<QString, double> stock = stockOf(db());
    // A fixed seed makes the series the same on every run.
    std::mt19937 random(20240316);
    // A uniform pick from 0 to n-1.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const QStringList customers{QStringLiteral("C001"), QStringLiteral("C002")};
    int settlements = 0;
    for (int round = 0; round < 24; ++round) {
        const QString customer = customers[pick(2)];
        const int way = pick(3);
        if (way == 0) {
            // A sale of 1,000 plus a multiple of 10.25, dated on day 1 to 14.
            owe(1000 + pick(5000) * 10.25, QStringLiteral("Penjualan %1").arg(round), 1 + pick(14), customer);
        } else if (way == 1) {
            // Part payments go only to C001's first open item; without one the round is skipped.
            const std::vector<OpenItem> open = openItems(db(), PartyKind::Customer, QStringLiteral("C001"));
            if (open.empty()) continue;
            // Pays a third of the rest, rounded to money; for example, a rest of 3,000 is paid
            // 1,000.
            saveReceipt(db(), receipt({{open[0].no_ref, open[0].keterangan, open[0].sisa, roundMoney(open[0].sisa / 3),
                                        open[0].nomor}}));
        } else {
            QSet<QString> untick;
            for (const SettlementRow& r : fillSettlementList(db(), QStringLiteral("A1"), {}))
                if (pick(2) == 0) untick.insert(r.nomor);
            try {
                settleReceivables(db(), recap({}, untick), kCash);
                ++settlements;
            } catch (const ValidationError&) {  // nothing ticked, or nothing open
            }
        }
    }
    // More than two successful postings, so the series really exercised settlement.
    EXPECT_GT(settlements, 2);
    expectReceivablesAgree();
    expectSalesBooksAgree(db(), stock);
}

// --- Recap and export ---------------------------------------------------------------------

TEST_F(SettlementTest, RecapPrintsAsItsGoldenAndTheListExports) {
    owe(100000, QStringLiteral("Penjualan awal Maret"), 4);
    const QString left = owe(60000, QStringLiteral("Penjualan pertengahan Maret"), 12);
    owe(25000.5, QStringLiteral("Penjualan akhir Maret"), 14, QStringLiteral("C003"));
    // The middle item is left out of the recap but stays in A1's list, which the export below
    // reads.
    const SettlementSelection s = recap({}, {left});
    const report::DocumentPrint p = settlementRecap(db(), s, QDate(2024, 3, 15));
    EXPECT_EQ(p.caption, QStringLiteral("Pelunasan Piutang"));
    // The recap date shows as day-month-year with the month abbreviated, e.g. "15-Mar-2024".
    EXPECT_EQ(p.layout.item(QStringLiteral("Label9")).caption, QStringLiteral("15-Mar-2024"));
    // With no filter chosen, the filter label reads "Semua".
    EXPECT_EQ(p.layout.item(QStringLiteral("Label14")).caption, QStringLiteral("Semua"));
    // Rows are paginated from a copy of the recap's rows and compared with the stored golden text.
    expectGoldenText(QStringLiteral("tests/receivables/golden/PostingLunas.txt"),
                     report::dumpText(report::paginate(p.layout, p.rows.copy())));

    // The temporary directory and the exported file go away when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("piutang.xlsx"));
    // Exports every working row of A1, the unticked one included, as rows 3 to 5.
    writeXlsx(path, settlementSheet(settlementRows(db(), QStringLiteral("A1")), false));
    const QMap<QString, ReadCell> cells = readSheet(path);
    EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("DAFTAR PIUTANG"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")).value, QStringLiteral("KODE"));
    EXPECT_EQ(cells.value(QStringLiteral("J2")).value, QStringLiteral("NOMOR"));
    // Customer codes are written as strings, so they are not turned into numbers.
    EXPECT_EQ(cells.value(QStringLiteral("A3")).type, QStringLiteral("s"));  // the code as text
    EXPECT_EQ(cells.value(QStringLiteral("A3")).value, QStringLiteral("C001"));
    EXPECT_EQ(cells.value(QStringLiteral("F3")).type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("F3")).value.toDouble(), 100000);
    // Row 5 is C003's item, the last of the three.
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("H5")).value.toDouble(), 25000.5);
    // Dates go into the sheet as numbers, not as text.
    EXPECT_EQ(cells.value(QStringLiteral("B3")).type, QStringLiteral("n"));  // a date is a number
}

}  // namespace
}  // namespace bx::test
