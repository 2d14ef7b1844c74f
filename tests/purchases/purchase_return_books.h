/*
 * Reads back what a purchase return left behind and compares it with what the tests expect.
 * Journal lines are compared in the order they were posted. The books check needs a `Books` taken
 * before the action, so it compares how much totals moved rather than their absolute values. The
 * snapshot turns row counts, numbering counters and column sums into one value, so a single
 * equality test shows that a refused save changed nothing. The whole-return fixture saves a
 * purchase first and keeps its number and line ids for later returns to refer to.
 */
#pragma once
// What the purchase return tests read back: a document's journal lines, the
// books (running totals against the lines posted, journals balanced, the
// stock card ending at the stock), a snapshot of everything a refused save
// must leave as it was, and a stored purchase of tea and sugar to return from.
#include "purchase_return_fixture.h"

#include "core/doc_number.h"
#include "ledger/journal.h"

#include <map>

namespace bx::test {

struct JournalLine {
    QString perkiraan;
    double debet;
    double kredit;
};

// Rows come back ordered by `id`, which is posting order; `purchaseReturnExpectJournal` relies on
// that because it compares the lines by position.
inline std::vector<JournalLine> journalOf(Database& db, const QString& nomor) {
    std::vector<JournalLine> out;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
               [&](const QSqlQuery& q) {
                   out.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
               });
    return out;
}

inline void purchaseReturnExpectJournal(Database& db, const QString& nomor, const std::vector<JournalLine>& expected) {
    const std::vector<JournalLine> actual = journalOf(db, nomor);
    // `ASSERT_EQ` ends the check when the counts differ, so the loop below never indexes past the
    // end of `actual`.
    ASSERT_EQ(actual.size(), expected.size()) << nomor.toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].perkiraan, expected[i].perkiraan) << "line " << i;
        EXPECT_DOUBLE_EQ(actual[i].debet, expected[i].debet) << "line " << i;
        EXPECT_DOUBLE_EQ(actual[i].kredit, expected[i].kredit) << "line " << i;
    }
}

// The books agree: every journal balances, each account's running debit and
// credit moved since `before` by exactly the lines posted since, and each
// item's last stock-card row holds its stock.
using Sums = std::map<QString, std::pair<double, double>>;
struct Books {
    Sums running;  // coa debet1, kredit1
    Sums lines;    // djurnal sums per account
};

// The `running` map covers every account in `coa`, while `lines` covers only accounts that have
// journal lines; `operator[]` starts each new account at {0, 0} before the sums are added.
inline Books purchaseReturnBooks(Database& db) {
    Books b;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet1, kredit1 FROM coa"), {}, [&](const QSqlQuery& q) {
        b.running[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble()};
    });
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal"), {}, [&](const QSqlQuery& q) {
        b.lines[q.value(0).toString()].first += q.value(1).toDouble();
        b.lines[q.value(0).toString()].second += q.value(2).toDouble();
    });
    return b;
}
using Running = Books;
// Another name for `purchaseReturnBooks`, under a shorter type alias.
inline Running running(Database& db) { return purchaseReturnBooks(db); }

// `before` must be read before the action under test. For example, if an account's `debet1` went
// from 100 to 150 while its summed journal debits went from 40 to 90, both moved by 50 and the
// check passes.
inline void expectBooksAgree(Database& db, const Books& before) {
    expectRunningTotalsMatchLines(db, kLaba);
    db.eachRow(QStringLiteral("SELECT nomor, sum(debet), sum(kredit) FROM djurnal GROUP BY nomor"), {},
               [](const QSqlQuery& q) {
                   // The tolerance of 0.005 allows for floating-point rounding in each document's
                   // debit and credit sums.
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(2).toDouble(), 0.005)
                       << q.value(0).toString().toStdString();
               });
    const Books after = purchaseReturnBooks(db);
    const auto at = [](const Sums& sums, const QString& account) {
        // An account missing from a map counts as zero, so an account that gets its first lines
        // after `before` is compared against nothing posted earlier.
        return sums.count(account) ? sums.at(account) : std::pair<double, double>{0, 0};
    };
    for (const auto& [account, now] : after.running) {
        if (account == kLaba) continue;  // "rl" also follows the result accounts
        const auto was = at(before.running, account);
        const auto posted = at(after.lines, account);
        const auto postedBefore = at(before.lines, account);
        EXPECT_NEAR(now.first - was.first, posted.first - postedBefore.first, 0.005) << account.toStdString();
        EXPECT_NEAR(now.second - was.second, posted.second - postedBefore.second, 0.005) << account.toStdString();
    }
    // Stock is the warehouse count plus the shop-window count. It must equal `sisa` on the item's
    // newest stock-card row; items without card rows are skipped.
    db.eachRow(QStringLiteral("SELECT kode, jumlah_akhir + jumlah_etalase FROM barang"), {}, [&](const QSqlQuery& q) {
        const QVariantList last = db.firstRow(
            QStringLiteral("SELECT sisa FROM keluar_masuk2 WHERE inv_code = ? ORDER BY id DESC"), {q.value(0)});
        if (!last.isEmpty()) {
            EXPECT_NEAR(last[0].toDouble(), q.value(1).toDouble(), 1e-9) << q.value(0).toString().toStdString();
        }
    });
}

// The defaulted `==` compares every field, so one equality check covers all the counts, counters
// and sums.
struct PurchaseReturnSnapshot {
    std::map<QString, int> rows;
    int pr = 0, gl = 0, pn = 0, py = 0, km = 0, gm = 0;
    double stock = 0, hpp = 0, coa = 0, payables = 0, returned = 0, prices = 0;
    QString supplier;
    bool operator==(const PurchaseReturnSnapshot&) const = default;
};

inline PurchaseReturnSnapshot purchaseReturnSnapshot(Database& db) {
    PurchaseReturnSnapshot s;
    // Row counts of every table a return may write. A refused save that inserted even one row
    // changes one of these counts.
    for (const char* t : {"hrbeli", "drbeli", "hjurnal", "djurnal", "hutang", "bhutang", "dbhutang", "hkasbank",
                          "hbank", "dkasbank", "keluar_masuk2", "bg"})
        s.rows[QLatin1String(t)] = rowCount(db, QLatin1String(t));
    // Counters are read for "A1", so a refused save that still used up a document number shows up
    // here.
    s.pr = readCounter(db, Counter::PR, QStringLiteral("A1"));
    s.gl = readCounter(db, Counter::GL, QStringLiteral("A1"));
    s.pn = readCounter(db, Counter::PN, QStringLiteral("A1"));
    s.py = readCounter(db, Counter::PY, QStringLiteral("A1"));
    s.km = readCounter(db, Counter::KM, QStringLiteral("A1"));
    s.gm = readCounter(db, Counter::GM, QStringLiteral("A1"));
    // `keluar` is included along with both stock columns, so a change to any of the three moves
    // the sum.
    s.stock = db.scalar(QStringLiteral("SELECT sum(jumlah_akhir + jumlah_etalase + keluar) FROM barang")).toDouble();
    s.hpp = db.scalar(QStringLiteral("SELECT sum(hpp) FROM barang")).toDouble();
    s.coa = db.scalar(QStringLiteral("SELECT sum(abs(saldo1) + debet1 + kredit1) FROM coa")).toDouble();
    s.payables = db.scalar(QStringLiteral("SELECT sum(sisa + debet) FROM hutang")).toDouble();
    s.returned = db.scalar(QStringLiteral("SELECT sum(jml_kembali + sisa) FROM dpembelian")).toDouble();
    s.prices = db.scalar(QStringLiteral("SELECT sum(harga) FROM dpembelian")).toDouble();
    s.supplier = db.scalar(QStringLiteral("SELECT Status FROM pemasok WHERE kode = 'S01'")).toString();
    return s;
}

// Reads the `Status` of the `simpan` row in the `status` table, so tests can check it after a
// save.
inline QString lockStatus(Database& db) {
    return db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")).toString();
}

class WholePurchaseReturnTest : public PurchaseReturnTest {
protected:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        // 10 boxes of tea at 24,000 a box and 4 sacks of sugar on two lines
        // (1 and 3 sacks at 500,000), bought on credit.
        PurchaseDocument doc = purchaseOf(
            {purchaseLine("B02", "Teh Celup", 10, "DUS", 24000), purchaseLine("B01", "Gula Pasir", 1, "KARUNG", 500000),
             purchaseLine("B01", "Gula Pasir", 3, "KARUNG", 500000)},
            0, 0, 0);
        // The purchase number is kept so that `whole` can link a return to this purchase.
        purchase = savePurchase(db(), doc).nomor;
        // Line ids are collected in `id` order so tests can pick a purchase line by its position.
        db().eachRow(QStringLiteral("SELECT id FROM dpembelian WHERE nomor = ? ORDER BY id"), {purchase},
                     [this](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
    }
    // Builds a free return with `returnOf`, then marks it as a return against the stored purchase
    // and replaces its description.
    PurchaseReturnDocument whole(std::vector<PurchaseReturnLine> lines, double refund) {
        PurchaseReturnDocument doc = returnOf(std::move(lines), refund);
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        doc.keterangan = QStringLiteral("Pengembalian barang");
        return doc;
    }
    // Reads one purchase line's returned quantity, remaining quantity, their units and its price,
    // so tests can see what a return did to that line.
    QVariantList line(qint64 id) {
        return row(QStringLiteral("SELECT jml_kembali, satuan2, sisa, satuan3, harga FROM dpembelian WHERE id = ?"),
                   {id});
    }
    QString purchase;
    std::vector<qint64> ids;
};

}  // namespace bx::test
