// The purge of old periods: each step removes its family's documents dated
// on or before the cut-off with their lines, keeps what is still open or not
// yet imported, and is done whole or not at all.
#include "core/purge.h"
#include "core/save_lock.h"
#include "support/agreements.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::test;

namespace {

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
    const char* lineKey;
};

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

QString L(const char* s) { return QString::fromLatin1(s); }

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
            if (withStatus)
                db().exec(
                    QStringLiteral("INSERT INTO %1 (%2, %3, status) VALUES (?, ?, ?)").arg(header, L(f.key), L(f.date)),
                    {key, date, status});
            else
                db().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(header, L(f.key), L(f.date)),
                          {key, date});
            if (!tableExists(db(), L(f.lines))) return;
            for (int i = 0; i < lines; ++i)
                db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(L(f.lines), L(f.lineKey)), {key});
        };
        const QString done = withStatus ? L(f.doneStatus) : QString();
        add(QStringLiteral("OLD"), QStringLiteral("2024-12-31"), done, 2);
        add(QStringLiteral("NEW"), QStringLiteral("2025-01-01"), done, 1);
        if (withStatus) add(QStringLiteral("OPEN"), QStringLiteral("2023-12-31"), QStringLiteral("b"), 1);
    }
    void addAll() {
        for (const Family& f : kFamilies) addFamily(f);
    }
};

TEST_F(PurgeTest, EachStepRemovesItsFamilyUpToTheCutOffAndKeepsOpenItems) {
    addAll();
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.header);
        const bool lines = tableExists(db(), L(f.lines));
        const PurgeResult r = test::whenAgreed([&] { return purgeStep(db(), f.step, kCutOff); });
        EXPECT_EQ(r.headers, 1);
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
            if (&g == &f) {
                later = true;
                continue;
            }
            if (later) {
                EXPECT_EQ(count(db(), L(g.header), L(g.key), QStringLiteral("OLD")), 1) << g.header;
            }
        }
        EXPECT_TRUE(test::whenAgreed([&] { return purgeStep(db(), f.step, kCutOff); }).nothing())
            << "a second run finds nothing";
        EXPECT_TRUE(saveLockFree(db()));
    }
}

// A purchase whose crediting month is still to be confirmed goes with its
// entry on that list: a new purchase given the number later is on no list.
TEST_F(PurgeTest, APurgedPurchaseTakesItsCreditingMonthToConfirm) {
    addFamily(kFamilies[5]);
    for (const char* nomor : {"OLD", "NEW"})
        db().exec(QStringLiteral("INSERT INTO masa_kredit_periksa (nomor, masa_lama, masa_faktur, dipindah) "
                                 "VALUES (?, '2024-11-01', '2024-12-01', 0)"),
                  {L(nomor)});
    test::whenAgreed([&] { return purgeStep(db(), PurgeStep::Purchases, kCutOff); });
    EXPECT_EQ(count(db(), QStringLiteral("masa_kredit_periksa"), QStringLiteral("nomor"), QStringLiteral("OLD")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("masa_kredit_periksa"), QStringLiteral("nomor"), QStringLiteral("NEW")), 1);
}

TEST_F(PurgeTest, CashierSalesNotYetImportedStay) {
    auto sale = [&](const QString& kd, const QString& date, const QString& status, const QString& lineStatus) {
        db().exec(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, status) VALUES (?, ?, ?)"),
                  {kd, date, status});
        db().exec(QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, status) VALUES (?, 'B1', ?)"),
                  {kd, lineStatus});
    };
    sale(QStringLiteral("K000000001"), QStringLiteral("2024-12-31"), QStringLiteral("s"), QStringLiteral("s"));
    sale(QStringLiteral("K000000002"), QStringLiteral("2024-06-01"), QStringLiteral("b"), QStringLiteral("b"));
    sale(QStringLiteral("K000000003"), QStringLiteral("2024-06-01"), QStringLiteral("s"), QStringLiteral("b"));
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
    EXPECT_EQ(rowCount(db(), QStringLiteral("TDL_DETAILTRANSAKSI")), 3);
}

TEST_F(PurgeTest, StockCardAndCashBankGoByTheirOwnDates) {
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
    EXPECT_EQ(test::whenAgreed([&] { return purgeStep(db(), PurgeStep::StockCard, kCutOff); }).headers, 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 3) << "the stock card step leaves the books";

    std::vector<QString> captions;
    const PurgeResult r = test::whenAgreed([&] {
        return purgeStep(db(), PurgeStep::CashBank, kCutOff, [&](const PurgeProgress& p) {
            captions.push_back(p.caption);
            return true;
        });
    });
    EXPECT_EQ(r.headers, 6);
    for (const char* table : {"hkasbank", "hbank", "dkasbank"}) {
        EXPECT_EQ(rowCount(db(), L(table)), 1) << table;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM %1").arg(L(table))).toString(),
                  QStringLiteral("2025-01-01"));
    }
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
    const Case cases[] = {
        {"error", [](const PurgeProgress&) -> bool { throw StorageError(QStringLiteral("disk penuh"), {}); },
         QStringLiteral("disk penuh")},
        {"cancel", [](const PurgeProgress&) { return false; }, QStringLiteral("Proses dibatalkan.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            test::whenAgreed([&] { return purgeStep(db(), PurgeStep::Sales, kCutOff, c.progress); });
            ADD_FAILURE() << "the step went through";
        } catch (const RuleError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral(" Proses Hapus tidak sukses ..... ")))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.reason)) << e.text().toStdString();
        }
        EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 2);
        EXPECT_EQ(rowCount(db(), QStringLiteral("dpenjualan")), 3);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

TEST_F(PurgeTest, AStepWaitsForNoOtherWorkstation) {
    addAll();
    auto other = m_db.openSecond();
    SaveLock held(*other);
    EXPECT_THROW(test::whenAgreed([&] { return purgeStep(db(), PurgeStep::SettledPayables, kCutOff); }), RuleError);
    EXPECT_EQ(count(db(), QStringLiteral("hutang"), QStringLiteral("nomor"), QStringLiteral("OLD")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("dtrhutang"), QStringLiteral("nomor"), QStringLiteral("OLD")), 2);
}

TEST(PurgeTexts, StepTwoIsWordedLikeStepSeven) {
    EXPECT_EQ(purgeStepTexts(PurgeStep::CustomerReceipts).done,
              QStringLiteral("Data pembayaran piutang sampai dengan tanggal tersebut sudah dihapus!"));
    EXPECT_EQ(purgeStepTexts(PurgeStep::SupplierPayments).done,
              QStringLiteral("Data pembayaran hutang sampai dengan tanggal tersebut sudah dihapus!"));
}

}  // namespace
