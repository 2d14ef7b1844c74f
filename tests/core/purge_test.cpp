// The purge of old periods: each step removes its family's documents dated
// on or before the cut-off with their lines, keeps what is still open or not
// yet imported, and is done whole or not at all.
#include "core/purge.h"
#include "core/save_lock.h"
#include "platform/agreement.h"
#include "support/agreements.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::test;

namespace {

// A document dated on this day is purged: "OLD" below falls on it, and "NEW" on the day after
// stays.
const QDate kCutOff(2024, 12, 31);

// A family as the purge must treat it: the header table, its key and date
// columns, the status that marks it done (empty: every row), and its lines.
struct Family {
    PurgeStep step;
    const char* header;
    const char* key;
    const char* date;
    const char* doneStatus;  // nullptr: no condition
    const char* lines;
    // The column of the lines table that holds the header's key.
    const char* lineKey;
};

// The array order matters. The first test runs the steps in this order and expects every family
// after the current one untouched. Later tests pick the sales family as index 0 and the purchase
// family as index 5.
const Family kFamilies[] = {
    {PurgeStep::Sales, "hpenjualan", "nomor", "tanggal", nullptr, "dpenjualan", "nomor"},
    {PurgeStep::CustomerReceipts, "bpiutang", "nomor", "tanggal", nullptr, "dbpiutang", "nomor"},
    {PurgeStep::DeliveredSalesOrders, "horjual", "no_so", "tanggal", "s", "dorjual", "no_so"},
    {PurgeStep::SalesReturns, "hrjual", "nomor", "tanggal", nullptr, "drjual", "nomor"},
    {PurgeStep::SettledReceivables, "piutang", "nomor", "tanggal", "l", "dtrpiutang", "nomor"},
    {PurgeStep::Purchases, "hpembelian", "nomor", "tanggal", nullptr, "dpembelian", "nomor"},
    {PurgeStep::SupplierPayments, "bhutang", "nomor", "tanggal", nullptr, "dbhutang", "nomor"},
    {PurgeStep::ReceivedPurchaseOrders, "horbeli", "no_po", "tanggal", "s", "dorbeli", "no_po"},
    {PurgeStep::PurchaseReturns, "hrbeli", "nomor", "tanggal", nullptr, "drbeli", "nomor"},
    {PurgeStep::SettledPayables, "hutang", "nomor", "tanggal", "l", "dtrhutang", "nomor"},
    {PurgeStep::CashierHistory, "TBL_TRANSAKSIHIS", "KD_TRANSAKSI", "TGL_TRANSAKSI", nullptr, "TDL_DETAILTRANSAKSIHIS",
     "KD_TRANSAKSI"},
};

// Shorthand for turning the Latin-1 names in the tables above into QString.
QString L(const char* s) { return QString::fromLatin1(s); }

// The table and column are spliced into the SQL text, so they must be names from this file. The
// value is bound as a parameter.
int count(Database& db, const QString& table, const QString& column, const QString& value) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column), {value}).toInt();
}

class PurgeTest : public DbTest {
protected:
    // Per family: "OLD" on the cut-off (done) with two lines, "NEW" the day
    // after with one, and for families with a done status "OPEN" a year
    // earlier but still open, with one line.
    void addFamily(const Family& f) {
        const QString header = L(f.header);
        const bool withStatus = f.doneStatus != nullptr;
        auto add = [&](const QString& key, const QString& date, const QString& status, int lines) {
            // Only families with a done status get a status column written. The others are purged
            // by date alone.
            if (withStatus)
                db().exec(
                    QStringLiteral("INSERT INTO %1 (%2, %3, status) VALUES (?, ?, ?)").arg(header, L(f.key), L(f.date)),
                    {key, date, status});
            else
                db().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(header, L(f.key), L(f.date)),
                          {key, date});
            // Some families have no lines table in the schema. Then only the header is written,
            // and the first test expects 0 lines removed for them.
            if (!tableExists(db(), L(f.lines))) return;
            for (int i = 0; i < lines; ++i)
                db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(L(f.lines), L(f.lineKey)), {key});
        };
        // "OLD" and "NEW" both carry the done status, so only the date separates them.
        const QString done = withStatus ? L(f.doneStatus) : QString();
        add(QStringLiteral("OLD"), QStringLiteral("2024-12-31"), done, 2);
        add(QStringLiteral("NEW"), QStringLiteral("2025-01-01"), done, 1);
        // Dated a year before the cut-off but still open ("b"), so age alone must not take it.
        if (withStatus) add(QStringLiteral("OPEN"), QStringLiteral("2023-12-31"), QStringLiteral("b"), 1);
    }
    void addAll() {
        for (const Family& f : kFamilies) addFamily(f);
    }
};

TEST_F(PurgeTest, EachStepRemovesItsFamilyUpToTheCutOffAndKeepsOpenItems) {
    // Every family is filled before any step runs, so each step can be checked for leaving the
    // other families alone.
    addAll();
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.header);
        const bool lines = tableExists(db(), L(f.lines));
        const PurgeResult r = test::whenAgreed([&] { return purgeStep(db(), f.step, kCutOff); });
        // Exactly one header per family: "OLD". "NEW" is after the cut-off, and "OPEN" is not
        // done.
        EXPECT_EQ(r.headers, 1);
        // The two lines that "OLD" was given, when the family has a lines table.
        EXPECT_EQ(r.lines, lines ? 2 : 0);
        EXPECT_EQ(count(db(), L(f.header), L(f.key), QStringLiteral("OLD")), 0);
        EXPECT_EQ(count(db(), L(f.header), L(f.key), QStringLiteral("NEW")), 1);
        if (f.doneStatus) {
            EXPECT_EQ(count(db(), L(f.header), L(f.key), QStringLiteral("OPEN")), 1) << "still open";
        }
        if (lines) {
            EXPECT_EQ(count(db(), L(f.lines), L(f.lineKey), QStringLiteral("OLD")), 0);
            EXPECT_EQ(count(db(), L(f.lines), L(f.lineKey), QStringLiteral("NEW")), 1);
            if (f.doneStatus) {
                EXPECT_EQ(count(db(), L(f.lines), L(f.lineKey), QStringLiteral("OPEN")), 1);
            }
        }
        // The families after this one are untouched so far.
        bool later = false;
        for (const Family& g : kFamilies) {
            // The match is by address, so the flag turns on at this family's own entry. Families
            // before it have already been purged and are skipped.
            if (&g == &f) {
                later = true;
                continue;
            }
            if (later) {
                EXPECT_EQ(count(db(), L(g.header), L(g.key), QStringLiteral("OLD")), 1) << g.header;
            }
        }
        // Nothing is left to match on a second run, so the step can be repeated without effect.
        EXPECT_TRUE(test::whenAgreed([&] { return purgeStep(db(), f.step, kCutOff); }).nothing())
            << "a second run finds nothing";
        // Each step must release the save lock when it finishes, or the next step and other
        // workstations would be blocked.
        EXPECT_TRUE(saveLockFree(db()));
    }
}

// A purchase whose crediting month is still to be confirmed goes with its
// entry on that list: a new purchase given the number later is on no list.
TEST_F(PurgeTest, APurgedPurchaseTakesItsCreditingMonthToConfirm) {
    // Only the purchase family is needed here.
    addFamily(kFamilies[5]);
    // Both purchases have an entry to confirm, but only "OLD" is dated on or before the cut-off.
    for (const char* nomor : {"OLD", "NEW"})
        db().exec(QStringLiteral("INSERT INTO masa_kredit_periksa (nomor, masa_lama, masa_faktur, dipindah) "
                                 "VALUES (?, '2024-11-01', '2024-12-01', 0)"),
                  {L(nomor)});
    test::whenAgreed([&] { return purgeStep(db(), PurgeStep::Purchases, kCutOff); });
    EXPECT_EQ(count(db(), QStringLiteral("masa_kredit_periksa"), QStringLiteral("nomor"), QStringLiteral("OLD")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("masa_kredit_periksa"), QStringLiteral("nomor"), QStringLiteral("NEW")), 1);
}

// A sale or a purchase goes only together with all its returns. Per side,
// cut-off 31/12/2024: "A" of 1/12/2024, returned on 10/12/2024 ("RA1") and
// on 5/1/2025 ("RA2"), stays with both; "B" of 1/12/2024, returned on
// 20/12/2024 ("RB"), goes with its return; a free return ("RF", "-") of the
// cut-off goes. Whichever step runs first.
struct ReturnsSide {
    const char* name;
    PurgeStep documents, returns;
    const char* header;
    const char* lines;
    const char* returnHeader;
    const char* returnLines;
};

const ReturnsSide kReturnsSides[] = {
    {"sales", PurgeStep::Sales, PurgeStep::SalesReturns, "hpenjualan", "dpenjualan", "hrjual", "drjual"},
    {"purchases", PurgeStep::Purchases, PurgeStep::PurchaseReturns, "hpembelian", "dpembelian", "hrbeli", "drbeli"},
};

// The parameter is an index into kReturnsSides and whether the returns step runs before the
// documents step.
class PurgeWithReturns : public PurgeTest, public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(PurgeWithReturns, ADocumentGoesOnlyWithAllItsReturns) {
    const ReturnsSide& side = kReturnsSides[std::get<0>(GetParam())];
    const bool returnsFirst = std::get<1>(GetParam());
    const QString header = L(side.header), returns = L(side.returnHeader);
    // "A" and "B" are each dated 1/12/2024 with one line, both before the cut-off.
    for (const char* nomor : {"A", "B"}) {
        db().exec(QStringLiteral("INSERT INTO %1 (nomor, tanggal) VALUES (?, '2024-12-01')").arg(header), {L(nomor)});
        db().exec(QStringLiteral("INSERT INTO %1 (nomor) VALUES (?)").arg(L(side.lines)), {L(nomor)});
    }
    // Each row holds the return's number, its date, and in no_trans the document it returns. "-"
    // names no document.
    const char* back[][3] = {
        {"RA1", "2024-12-10", "A"}, {"RA2", "2025-01-05", "A"}, {"RB", "2024-12-20", "B"}, {"RF", "2024-12-31", "-"}};
    for (const auto& r : back) {
        db().exec(QStringLiteral("INSERT INTO %1 (nomor, tanggal, no_trans) VALUES (?, ?, ?)").arg(returns),
                  {L(r[0]), L(r[1]), L(r[2])});
        db().exec(QStringLiteral("INSERT INTO %1 (nomor) VALUES (?)").arg(L(side.returnLines)), {L(r[0])});
    }
    auto purge = [&](PurgeStep step) { return test::whenAgreed([&] { return purgeStep(db(), step, kCutOff); }); };
    PurgeResult documents, returned;
    // Both orders of the steps must give the same counts below.
    if (returnsFirst) {
        returned = purge(side.returns);
        documents = purge(side.documents);
    } else {
        documents = purge(side.documents);
        returned = purge(side.returns);
    }
    // Only "B" goes, with its single line. "A" is kept together with its returns because "RA2" is
    // dated after the cut-off.
    EXPECT_EQ(documents.headers, 1);
    EXPECT_EQ(documents.lines, 1);
    EXPECT_EQ(documents.keptTogether, 1);
    // "RB" goes with "B", and "RF" goes on its own date. "RA1" is dated before the cut-off but is
    // counted as kept together, because "A" stays. "RA2" is simply too new, so it is not counted.
    EXPECT_EQ(returned.headers, 2);
    EXPECT_EQ(returned.lines, 2);
    EXPECT_EQ(returned.keptTogether, 1);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor FROM %1 ORDER BY nomor").arg(header)),
              std::vector<QString>{QStringLiteral("A")});
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor FROM %1 ORDER BY nomor").arg(returns)),
              (std::vector<QString>{QStringLiteral("RA1"), QStringLiteral("RA2")}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor FROM %1 ORDER BY nomor").arg(L(side.returnLines))),
              (std::vector<QString>{QStringLiteral("RA1"), QStringLiteral("RA2")}));
    // What the steps say of them.
    EXPECT_EQ(purgeKeptText(side.documents, documents.keptTogether).left(2), QStringLiteral("1 "));
    EXPECT_FALSE(purgeKeptText(side.returns, returned.keptTogether).isEmpty());
}

// There are four instances, named for instance "sales_ReturnsFirst" and
// "purchases_DocumentsFirst".
INSTANTIATE_TEST_SUITE_P(Sides, PurgeWithReturns,
                         ::testing::Combine(::testing::Range(size_t(0), std::size(kReturnsSides)), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& i) {
                             return std::string(kReturnsSides[std::get<0>(i.param)].name) +
                                    (std::get<1>(i.param) ? "_ReturnsFirst" : "_DocumentsFirst");
                         });

// An order goes only together with all its deliveries, cut-off 31/12/2024,
// every order dated 1/11/2024 (a sales order's chain counts as one order):
//   "A" open, delivered on 10/11 ("DA"): the delivery stays, the order is open;
//   "B1" replaced by "B2", still open, "B1" delivered on 10/10 ("DB"): stays;
//   "C" delivered in full on 20/11 ("DC1") and 10/1/2025 ("DC2"): all stay;
//   "D" delivered in full on 15/11 ("DD"), returned on 7/1/2025: all stay;
//   "E" delivered in full on 15/11 ("DE"): both go.
struct OrdersSide {
    const char* name;
    PurgeStep documents, orders;
    const char* header;
    const char* orderHeader;
    const char* orderKey;
    const char* returnHeader;
    bool chains;  // a sales order's versions
};

const OrdersSide kOrdersSides[] = {
    {"sales", PurgeStep::Sales, PurgeStep::DeliveredSalesOrders, "hpenjualan", "horjual", "no_so", "hrjual", true},
    {"purchases", PurgeStep::Purchases, PurgeStep::ReceivedPurchaseOrders, "hpembelian", "horbeli", "no_po", "hrbeli",
     false},
};

class PurgeWithOrders : public PurgeTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(PurgeWithOrders, AnOrderGoesOnlyWithAllItsDeliveries) {
    const OrdersSide& side = kOrdersSides[GetParam()];
    const QString header = L(side.header), orders = L(side.orderHeader), key = L(side.orderKey);
    // On the sales side the chain is written to kd_order. The purchase side has no chains, so it
    // ignores that argument.
    auto order = [&](const char* no, const char* status, const char* chain) {
        if (side.chains)
            db().exec(QStringLiteral("INSERT INTO horjual (no_so, tanggal, Status, kd_order) VALUES (?, "
                                     "'2024-11-01', ?, ?)"),
                      {L(no), L(status), L(chain)});
        else
            db().exec(QStringLiteral("INSERT INTO horbeli (no_po, tanggal, Status) VALUES (?, '2024-11-01', ?)"),
                      {L(no), L(status)});
    };
    // Every delivery is of type 'do' and names its order in the side's order key column.
    auto deliver = [&](const char* nomor, const char* day, const char* no) {
        db().exec(QStringLiteral("INSERT INTO %1 (nomor, tanggal, tipe, %2) VALUES (?, ?, 'do', ?)").arg(header, key),
                  {L(nomor), L(day), L(no)});
    };
    order("A", "b", "A");
    deliver("DA", "2024-11-10", "A");
    if (side.chains) {
        order("B1", "p", "B1");
        order("B2", "b", "B1");
        deliver("DB", "2024-10-10", "B1");
    }
    order("C", "s", "");
    deliver("DC1", "2024-11-20", "C");
    deliver("DC2", "2025-01-10", "C");
    order("D", "s", "");
    deliver("DD", "2024-11-15", "D");
    // "RD" returns "DD" after the cut-off. That keeps "DD", and through it "D", although both are
    // old.
    db().exec(QStringLiteral("INSERT INTO %1 (nomor, tanggal, no_trans) VALUES ('RD', '2025-01-07', 'DD')")
                  .arg(L(side.returnHeader)));
    order("E", "s", "");
    deliver("DE", "2024-11-15", "E");

    const PurgeResult documents = test::whenAgreed([&] { return purgeStep(db(), side.documents, kCutOff); });
    const PurgeResult ordersGone = test::whenAgreed([&] { return purgeStep(db(), side.orders, kCutOff); });
    EXPECT_EQ(documents.headers, 1);
    // Only "DE" goes. Kept together: "DA", "DC1" and "DD", plus "DB" on the sales side. "DC2" is
    // after the cut-off, so it is not counted.
    EXPECT_EQ(documents.keptTogether, side.chains ? 4 : 3);
    // Only "E" goes. The two kept together are "C" and "D", which are done but still have
    // deliveries that stay.
    EXPECT_EQ(ordersGone.headers, 1);
    EXPECT_EQ(ordersGone.keptTogether, 2);
    std::vector<QString> deliveries{QStringLiteral("DA"), QStringLiteral("DC1"), QStringLiteral("DC2"),
                                    QStringLiteral("DD")};
    std::vector<QString> kept{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")};
    if (side.chains) {
        // The inserts keep the lists sorted like the ORDER BY queries: "DB" falls between "DA" and
        // "DC1", and "B1" and "B2" fall between "A" and "C".
        deliveries.insert(deliveries.begin() + 1, QStringLiteral("DB"));
        kept.insert(kept.begin() + 1, {QStringLiteral("B1"), QStringLiteral("B2")});
    }
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor FROM %1 ORDER BY nomor").arg(header)), deliveries);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, orders)), kept);
}

// One instance per side, named "sales" and "purchases".
INSTANTIATE_TEST_SUITE_P(Sides, PurgeWithOrders, ::testing::Range(size_t(0), std::size(kOrdersSides)),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             return std::string(kOrdersSides[i.param].name);
                         });

// A step that moves a settled VAT month asks before it deletes anything:
// the question sees every row of the step still there, on the run it stops
// and on the run agreed to, which deletes them once.
TEST_F(PurgeTest, TheVatQuestionIsAskedBeforeAnyDelete) {
    // This is the sales family.
    addFamily(kFamilies[0]);  // "OLD" with two lines, "NEW" with one
    // A non-zero ppn on every sale gives the step a VAT month to move.
    db().exec(QStringLiteral("UPDATE hpenjualan SET ppn = 1100"));
    struct Seen {
        int headers, lines;
        std::vector<QDate> days;
    };
    std::vector<Seen> seen;
    // The hook records the row counts each time it is called. Then it throws AgreementNeeded
    // unless "ppn-masa" is agreed, so the first run stops inside it.
    setPurgeVatQuestion([&](Database& d, const std::vector<QDate>& days, const QString& what) {
        seen.push_back({rowCount(d, QStringLiteral("hpenjualan")), rowCount(d, QStringLiteral("dpenjualan")), days});
        if (!agreed(QStringLiteral("ppn-masa"))) throw AgreementNeeded(QStringLiteral("ppn-masa"), what, {});
    });
    // The destructor clears the hook even when an ASSERT returns early, so later tests do not see
    // it.
    struct Unset {
        ~Unset() { setPurgeVatQuestion({}); }
    } unset;
    const QStringList asked = test::agreeingTo([&] { purgeStep(db(), PurgeStep::Sales, kCutOff); });
    // Two questions are raised over the runs that test::agreeingTo makes. The second one's text is
    // checked.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], QStringLiteral("Data transaksi penjualan sampai dengan 31/12/2024"));
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        // Both calls still see "OLD" and "NEW" (2 headers) and their 3 lines, so nothing was
        // deleted before the question. The only month is December 2024, from "OLD" on 31/12/2024,
        // given as its first day. "NEW" falls in 2025.
        EXPECT_EQ(s.headers, 2);
        EXPECT_EQ(s.lines, 3);
        EXPECT_EQ(s.days, std::vector<QDate>{QDate(2024, 12, 1)});
    }
    // The agreed run deleted "OLD" and its two lines once, leaving "NEW" and its one line.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("dpenjualan")), 1);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(PurgeTest, CashierSalesNotYetImportedStay) {
    // Each sale gets a header and one line, each with its own status.
    auto sale = [&](const QString& kd, const QString& date, const QString& status, const QString& lineStatus) {
        db().exec(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, status) VALUES (?, ?, ?)"),
                  {kd, date, status});
        db().exec(QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, status) VALUES (?, 'B1', ?)"),
                  {kd, lineStatus});
    };
    // Imported and on the cut-off: it goes.
    sale(QStringLiteral("K000000001"), QStringLiteral("2024-12-31"), QStringLiteral("s"), QStringLiteral("s"));
    // Old but not imported: it stays.
    sale(QStringLiteral("K000000002"), QStringLiteral("2024-06-01"), QStringLiteral("b"), QStringLiteral("b"));
    // The header is imported but its line is not, so the sale stays. With "K000000002", this makes
    // keptNotImported 2.
    sale(QStringLiteral("K000000003"), QStringLiteral("2024-06-01"), QStringLiteral("s"), QStringLiteral("b"));
    // Dated after the cut-off, so it stays on date alone.
    sale(QStringLiteral("K000000004"), QStringLiteral("2025-01-02"), QStringLiteral("s"), QStringLiteral("s"));

    const PurgeResult r = test::whenAgreed([&] { return purgeStep(db(), PurgeStep::CashierSales, kCutOff); });
    EXPECT_EQ(r.headers, 1);
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(r.keptNotImported, 2);
    QStringList left;
    db().eachRow(QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI ORDER BY KD_TRANSAKSI"), {},
                 [&](const QSqlQuery& q) { left << q.value(0).toString(); });
    EXPECT_EQ(left,
              (QStringList{QStringLiteral("K000000002"), QStringLiteral("K000000003"), QStringLiteral("K000000004")}));
    // Only the line of "K000000001" went.
    EXPECT_EQ(rowCount(db(), QStringLiteral("TDL_DETAILTRANSAKSI")), 3);
}

TEST_F(PurgeTest, StockCardAndCashBankGoByTheirOwnDates) {
    // Two days fall on or before the cut-off and one after, for each of the four tables.
    for (const char* day : {"2024-01-05", "2024-12-31", "2025-01-01"}) {
        db().exec(QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, no_ref) VALUES ('B1', ?, 'X')"),
                  {L(day)});
        db().exec(QStringLiteral("INSERT INTO hkasbank (nomor, tanggal) VALUES (?, ?)"),
                  {QStringLiteral("K") + L(day), L(day)});
        db().exec(QStringLiteral("INSERT INTO hbank (nomor, tanggal) VALUES (?, ?)"),
                  {QStringLiteral("B") + L(day), L(day)});
        db().exec(QStringLiteral("INSERT INTO dkasbank (nomor, tanggal) VALUES (?, ?)"),
                  {QStringLiteral("D") + L(day), L(day)});
    }
    // The stock card step removes its two old rows and touches no cash or bank table.
    EXPECT_EQ(test::whenAgreed([&] { return purgeStep(db(), PurgeStep::StockCard, kCutOff); }).headers, 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 3) << "the stock card step leaves the books";

    std::vector<QString> captions;
    const PurgeResult r = test::whenAgreed([&] {
        // Returning true from the progress callback lets the step go on. The failure test below
        // shows that false cancels it.
        return purgeStep(db(), PurgeStep::CashBank, kCutOff, [&](const PurgeProgress& p) {
            captions.push_back(p.caption);
            return true;
        });
    });
    // Two old rows from each of the three tables.
    EXPECT_EQ(r.headers, 6);
    for (const char* table : {"hkasbank", "hbank", "dkasbank"}) {
        EXPECT_EQ(rowCount(db(), L(table)), 1) << table;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM %1").arg(L(table))).toString(),
                  QStringLiteral("2025-01-01"));
    }
    // One caption per table, in the order hkasbank, hbank, dkasbank. The texts are compared
    // exactly as the step words them.
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral(" Proses Penghapusan Data Transaksi Kas Bank ..."),
                                              QStringLiteral(" Proses Penghapusan Data Detail Transaksi Bank ..."),
                                              QStringLiteral(" Proses Penghapusan Data Detail Transksi Kas  ...")}));
    EXPECT_TRUE(test::whenAgreed([&] { return purgeStep(db(), PurgeStep::CashBank, kCutOff); }).nothing());
}

// An error or a cancel in the middle of a step (the lines gone, the headers
// not yet) leaves the step's tables as before and the lock free.
TEST_F(PurgeTest, AStepThatFailsHalfwayWritesNothing) {
    addAll();
    struct Case {
        const char* name;
        PurgeProgressFn progress;
        QString reason;
    };
    // The first callback throws a storage error. The second returns false, which the step treats
    // as a cancel.
    const Case cases[] = {
        {"error", [](const PurgeProgress&) -> bool { throw StorageError(QStringLiteral("disk penuh"), {}); },
         QStringLiteral("disk penuh")},
        {"cancel", [](const PurgeProgress&) { return false; }, QStringLiteral("Proses dibatalkan.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The callback is reached mid-step, after the lines are deleted and before the headers
            // are.
            test::whenAgreed([&] { return purgeStep(db(), PurgeStep::Sales, kCutOff, c.progress); });
            ADD_FAILURE() << "the step went through";
        } catch (const RuleError& e) {
            // Both causes reach the caller as a RuleError whose text starts with the same prefix
            // and carries the reason.
            EXPECT_TRUE(e.text().startsWith(QStringLiteral(" Proses Hapus tidak sukses ..... ")))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.reason)) << e.text().toStdString();
        }
        // All rows are back as before: "OLD" and "NEW", and their three lines.
        EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 2);
        EXPECT_EQ(rowCount(db(), QStringLiteral("dpenjualan")), 3);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

TEST_F(PurgeTest, AStepWaitsForNoOtherWorkstation) {
    addAll();
    // A second connection holds the save lock for the whole check.
    auto other = m_db.openSecond();
    SaveLock held(*other);
    // The step fails at once rather than waiting, and "OLD" keeps its header and both lines.
    EXPECT_THROW(test::whenAgreed([&] { return purgeStep(db(), PurgeStep::SettledPayables, kCutOff); }), RuleError);
    EXPECT_EQ(count(db(), QStringLiteral("hutang"), QStringLiteral("nomor"), QStringLiteral("OLD")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("dtrhutang"), QStringLiteral("nomor"), QStringLiteral("OLD")), 2);
}

// The done texts of the customer receipts and supplier payments steps differ only in "piutang" and
// "hutang".
TEST(PurgeTexts, StepTwoIsWordedLikeStepSeven) {
    EXPECT_EQ(purgeStepTexts(PurgeStep::CustomerReceipts).done,
              QStringLiteral("Data pembayaran piutang sampai dengan tanggal tersebut sudah dihapus!"));
    EXPECT_EQ(purgeStepTexts(PurgeStep::SupplierPayments).done,
              QStringLiteral("Data pembayaran hutang sampai dengan tanggal tersebut sudah dihapus!"));
}

}  // namespace
