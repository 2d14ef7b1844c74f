// The purchase return save: stock, cost and the purchase lines' return
// tracking; the journal with its refund (cash voucher, bank voucher, BG) and
// the rest cut from a chosen payable or kept as a negative payable; every
// refusal before the lock and the roll-back of a failure after it; the
// warehouse stock checks of returns and adjustments. Expected figures are
// worked out by hand in the comments.
#include "purchase_return_fixture.h"

#include "purchases/purchase_list.h"

#include "core/doc_number.h"
#include "ledger/journal.h"
#include "platform/errors.h"

#include <map>

using namespace bx;
using namespace bx::test;

namespace {

struct JournalLine {
    QString perkiraan;
    double debet;
    double kredit;
};

std::vector<JournalLine> journalOf(Database& db, const QString& nomor) {
    std::vector<JournalLine> out;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
               [&](const QSqlQuery& q) {
                   out.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
               });
    return out;
}

void purchaseReturnExpectJournal(Database& db, const QString& nomor, const std::vector<JournalLine>& expected) {
    const std::vector<JournalLine> actual = journalOf(db, nomor);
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

Books purchaseReturnBooks(Database& db) {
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
Running running(Database& db) { return purchaseReturnBooks(db); }

void expectBooksAgree(Database& db, const Books& before) {
    expectRunningTotalsMatchLines(db, kLaba);
    db.eachRow(QStringLiteral("SELECT nomor, sum(debet), sum(kredit) FROM djurnal GROUP BY nomor"), {},
               [](const QSqlQuery& q) {
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(2).toDouble(), 0.005)
                       << q.value(0).toString().toStdString();
               });
    const Books after = purchaseReturnBooks(db);
    const auto at = [](const Sums& sums, const QString& account) {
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
    db.eachRow(QStringLiteral("SELECT kode, jumlah_akhir + jumlah_etalase FROM barang"), {}, [&](const QSqlQuery& q) {
        const QVariantList last = db.firstRow(
            QStringLiteral("SELECT sisa FROM keluar_masuk2 WHERE inv_code = ? ORDER BY id DESC"), {q.value(0)});
        if (!last.isEmpty()) {
            EXPECT_NEAR(last[0].toDouble(), q.value(1).toDouble(), 1e-9) << q.value(0).toString().toStdString();
        }
    });
}

struct PurchaseReturnSnapshot {
    std::map<QString, int> rows;
    int pr = 0, gl = 0, pn = 0, py = 0, km = 0, gm = 0;
    double stock = 0, hpp = 0, coa = 0, payables = 0, returned = 0, prices = 0;
    QString supplier;
    bool operator==(const PurchaseReturnSnapshot&) const = default;
};

PurchaseReturnSnapshot purchaseReturnSnapshot(Database& db) {
    PurchaseReturnSnapshot s;
    for (const char* t : {"hrbeli", "drbeli", "hjurnal", "djurnal", "hutang", "bhutang", "dbhutang", "hkasbank",
                          "hbank", "dkasbank", "keluar_masuk2", "bg"})
        s.rows[QLatin1String(t)] = rowCount(db, QLatin1String(t));
    s.pr = readCounter(db, Counter::PR, QStringLiteral("A1"));
    s.gl = readCounter(db, Counter::GL, QStringLiteral("A1"));
    s.pn = readCounter(db, Counter::PN, QStringLiteral("A1"));
    s.py = readCounter(db, Counter::PY, QStringLiteral("A1"));
    s.km = readCounter(db, Counter::KM, QStringLiteral("A1"));
    s.gm = readCounter(db, Counter::GM, QStringLiteral("A1"));
    s.stock = db.scalar(QStringLiteral("SELECT sum(jumlah_akhir + jumlah_etalase + keluar) FROM barang")).toDouble();
    s.hpp = db.scalar(QStringLiteral("SELECT sum(hpp) FROM barang")).toDouble();
    s.coa = db.scalar(QStringLiteral("SELECT sum(abs(saldo1) + debet1 + kredit1) FROM coa")).toDouble();
    s.payables = db.scalar(QStringLiteral("SELECT sum(sisa + debet) FROM hutang")).toDouble();
    s.returned = db.scalar(QStringLiteral("SELECT sum(jml_kembali + sisa) FROM dpembelian")).toDouble();
    s.prices = db.scalar(QStringLiteral("SELECT sum(harga) FROM dpembelian")).toDouble();
    s.supplier = db.scalar(QStringLiteral("SELECT Status FROM pemasok WHERE kode = 'S01'")).toString();
    return s;
}

QString lockStatus(Database& db) {
    return db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")).toString();
}

}  // namespace

// ------------------------------------------------------------ stock and cost

// 2 boxes of 12 at 13,200 a box (26,400) out of 100 + 20: the card row takes
// 24 pieces at 1,100 leaving 96; the warehouse falls to 76; the cost becomes
// ((96 + 24) x 1,000 - 26,400) / 96 = 975.
TEST_F(PurchaseReturnTest, BoxesReturnedLeaveTheCardTheStockAndTheAverageCost) {
    const Running before = running(db());
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), returnOf({returnLine("K12", "Kopi Sachet", 2, "DUS", 13200)}, 26400));
    const QVariantList card =
        row(QStringLiteral("SELECT keluar, harga, sisa, satuan, no_ref, namaP FROM keluar_masuk2 "
                           "WHERE inv_code = 'K12'"));
    ASSERT_FALSE(card.isEmpty());
    EXPECT_DOUBLE_EQ(card[0].toDouble(), 24);
    EXPECT_DOUBLE_EQ(card[1].toDouble(), 1100);
    EXPECT_DOUBLE_EQ(card[2].toDouble(), 96);
    EXPECT_EQ(card[3].toString(), "DUS");
    EXPECT_EQ(card[4].toString(), saved.nomor);
    EXPECT_EQ(card[5].toString(), "PT Sumber Makmur");
    const QVariantList item =
        row(QStringLiteral("SELECT jumlah_akhir, jumlah_etalase, hpp, keluar FROM barang "
                           "WHERE kode = 'K12'"));
    EXPECT_DOUBLE_EQ(item[0].toDouble(), 76);
    EXPECT_DOUBLE_EQ(item[1].toDouble(), 20);
    EXPECT_DOUBLE_EQ(item[2].toDouble(), 975);
    EXPECT_DOUBLE_EQ(item[3].toDouble(), 24);
    expectBooksAgree(db(), before);
}

TEST(ReturnCost, FollowsTheFormulaAndKeepsTheCostWhereItCannotHold) {
    struct Case {
        const char* what;
        double hpp, stockAfter, base, total, expected;
    };
    const Case cases[] = {
        {"boxes of 12", 1000, 96, 24, 26400, 975},
        {"at the cost itself", 1000, 50, 10, 10000, 1000},
        {"the last units", 2000, 0, 5, 12500, 2000},
        {"below zero stock", 2000, -3, 5, 12500, 2000},
        // ((5 + 5) x 100 - 5,000) / 5 = -800: kept
        {"would go negative", 100, 5, 5, 5000, 100},
        // ((5 + 5) x 100 - 1,000) / 5 = 0: allowed
        {"exactly zero", 100, 5, 5, 1000, 0},
        {"a free line of nothing", 750, 40, 0, 0, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(costAfterReturn(c.hpp, c.stockAfter, c.base, c.total), c.expected);
    }
}

TEST_F(PurchaseReturnTest, TheLastUnitsKeepTheCost) {
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 5, jumlah_etalase = 0, hpp = 2000 WHERE kode = 'K12'"));
    savePurchaseReturn(db(), returnOf({returnLine("K12", "Kopi Sachet", 5, "PCS", 2500)}, 12500));
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT hpp FROM barang WHERE kode = 'K12'"))[0].toDouble(), 2000);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = 'K12'"))[0].toDouble(), 0);
}

// ------------------------------------------------------------ the purchase lines

TEST(ReturnTracking, FollowsTheUnitsOfTheLineAndOfTheReturn) {
    struct Case {
        const char* what;
        ReturnTracking before;
        double q;
        bool big;
        bool changed;
        ReturnTracking after;
    };
    // K = 12; prices per box 24,000, per piece 2,000.
    const Case cases[] = {
        {"pieces of pieces",
         {30, "PCS", 2, "PCS", 28, "PCS", 2000},
         3,
         false,
         true,
         {30, "PCS", 5, "PCS", 25, "PCS", 2000}},
        {"first pieces of boxes",
         {10, "DUS", 0, "DUS", 10, "DUS", 24000},
         3,
         false,
         true,
         {10, "DUS", 3, "PCS", 117, "PCS", 2000}},
        {"pieces after boxes",
         {10, "DUS", 1, "DUS", 9, "DUS", 24000},
         3,
         false,
         true,
         {10, "DUS", 15, "PCS", 105, "PCS", 2000}},
        {"pieces after pieces of boxes",
         {10, "DUS", 15, "PCS", 105, "PCS", 2000},
         5,
         false,
         true,
         {10, "DUS", 20, "PCS", 100, "PCS", 2000}},
        {"first boxes of boxes",
         {10, "DUS", 0, "DUS", 10, "DUS", 24000},
         1,
         true,
         true,
         {10, "DUS", 1, "DUS", 9, "DUS", 24000}},
        {"boxes after boxes",
         {10, "DUS", 1, "DUS", 9, "DUS", 24000},
         2,
         true,
         true,
         {10, "DUS", 3, "DUS", 7, "DUS", 24000}},
        {"boxes after pieces of boxes",
         {10, "DUS", 15, "PCS", 105, "PCS", 2000},
         2,
         true,
         true,
         {10, "DUS", 39, "PCS", 81, "PCS", 2000}},
        {"boxes of pieces",
         {30, "PCS", 2, "PCS", 28, "PCS", 2000},
         1,
         true,
         true,
         {30, "PCS", 14, "PCS", 16, "PCS", 2000}},
        {"a line in another unit",
         {30, "KG", 0, "KG", 30, "KG", 500},
         1,
         false,
         false,
         {30, "KG", 0, "KG", 30, "KG", 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReturnTracking t = c.before;
        EXPECT_EQ(trackReturn(t, c.q, c.big, "PCS", "DUS", 12), c.changed);
        EXPECT_DOUBLE_EQ(t.jmlKembali, c.after.jmlKembali);
        EXPECT_EQ(t.satuan2, c.after.satuan2);
        EXPECT_DOUBLE_EQ(t.sisa, c.after.sisa);
        EXPECT_EQ(t.satuan3, c.after.satuan3);
        EXPECT_DOUBLE_EQ(t.harga, c.after.harga);
    }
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
        purchase = savePurchase(db(), doc).nomor;
        db().eachRow(QStringLiteral("SELECT id FROM dpembelian WHERE nomor = ? ORDER BY id"), {purchase},
                     [this](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
    }
    PurchaseReturnDocument whole(std::vector<PurchaseReturnLine> lines, double refund) {
        PurchaseReturnDocument doc = returnOf(std::move(lines), refund);
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        doc.keterangan = QStringLiteral("Pengembalian barang");
        return doc;
    }
    QVariantList line(qint64 id) {
        return row(QStringLiteral("SELECT jml_kembali, satuan2, sisa, satuan3, harga FROM dpembelian WHERE id = ?"),
                   {id});
    }
    QString purchase;
    std::vector<qint64> ids;
};

// 10 boxes returned as 1 box and then 3 pieces: 15 pieces returned, 105 left
// at a twelfth of the box price; a further 106 pieces are refused.
TEST_F(WholePurchaseReturnTest, BoxesThenPiecesAreTrackedOnThePurchaseLine) {
    const Running before = running(db());
    savePurchaseReturn(db(), whole({returnLine("B02", "Teh Celup", 1, "DUS", 24000, ids[0])}, 24000));
    QVariantList l = line(ids[0]);
    EXPECT_DOUBLE_EQ(l[0].toDouble(), 1);
    EXPECT_DOUBLE_EQ(l[2].toDouble(), 9);
    const SavedPurchaseReturn second =
        savePurchaseReturn(db(), whole({returnLine("B02", "Teh Celup", 3, "PCS", 2000, ids[0])}, 6000));
    l = line(ids[0]);
    EXPECT_DOUBLE_EQ(l[0].toDouble(), 15);
    EXPECT_EQ(l[1].toString(), "PCS");
    EXPECT_DOUBLE_EQ(l[2].toDouble(), 105);
    EXPECT_EQ(l[3].toString(), "PCS");
    EXPECT_DOUBLE_EQ(l[4].toDouble(), 2000);
    EXPECT_EQ(row(QStringLiteral("SELECT no_trans FROM hrbeli WHERE nomor = ?"), {second.nomor})[0].toString(),
              purchase);

    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    try {
        savePurchaseReturn(db(), whole({returnLine("B02", "Teh Celup", 106, "PCS", 2000, ids[0])}, 212000));
        FAIL() << "a return above the line's rest was saved";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("melebihi sisa pembelian")) << e.text().toStdString();
    }
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    // Exactly the rest is fine: the line is then returned in full.
    savePurchaseReturn(db(), whole({returnLine("B02", "Teh Celup", 105, "PCS", 2000, ids[0])}, 210000));
    EXPECT_DOUBLE_EQ(line(ids[0])[2].toDouble(), 0);
    expectBooksAgree(db(), before);
}

// Two lines of one item: the row carries its own line, and only that line
// records the return.
TEST_F(WholePurchaseReturnTest, EachRowUpdatesExactlyItsOwnLine) {
    savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 2, "KARUNG", 500000, ids[2])}, 1000000));
    EXPECT_DOUBLE_EQ(line(ids[1])[2].toDouble(), 1);
    EXPECT_DOUBLE_EQ(line(ids[2])[0].toDouble(), 2);
    EXPECT_DOUBLE_EQ(line(ids[2])[2].toDouble(), 1);
    // Two rows on the one line left with 1 sack: together above its rest.
    try {
        savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 1, "KARUNG", 500000, ids[2]),
                                        returnLine("B01", "Gula Pasir", 1, "KARUNG", 500000, ids[2])},
                                       1000000));
        FAIL() << "two rows above the line's rest were saved";
    } catch (const ValidationError&) {
    }
    // A row naming a line of another item, or an item the purchase lacks.
    for (const PurchaseReturnLine& bad : {returnLine("B01", "Gula Pasir", 1, "KARUNG", 500000, ids[0]),
                                          returnLine("B03", "Kertas HVS", 1, "RIM", 30000)}) {
        try {
            savePurchaseReturn(db(), whole({bad}, bad.total == "500,000.00" ? 500000 : 30000));
            FAIL() << "a row without its line was saved";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().contains("tidak ada pada pembelian")) << e.text().toStdString();
        }
    }
}

// A line returned in full earlier comes back with 0: no return line, no
// credit, a card row of 0, the item as it was.
TEST_F(WholePurchaseReturnTest, ALineReturnedInFullComesWithNothing) {
    savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 1, "KARUNG", 500000, ids[1])}, 500000));
    const QVariantList itemBefore =
        row(QStringLiteral("SELECT jumlah_akhir, hpp, keluar, total_beli FROM barang WHERE kode = 'B01'"));
    const int cardBefore = rowCount(db(), QStringLiteral("keluar_masuk2"));
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 0, "KARUNG", 500000, ids[1]),
                                        returnLine("B02", "Teh Celup", 1, "DUS", 24000, ids[0])},
                                       24000));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM drbeli WHERE nomor = ?"), {saved.nomor}).toInt(), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), cardBefore + 2);
    EXPECT_DOUBLE_EQ(
        row(QStringLiteral("SELECT keluar FROM keluar_masuk2 WHERE no_ref = ? AND inv_code = 'B01'"), {saved.nomor})[0]
            .toDouble(),
        0);
    EXPECT_EQ(row(QStringLiteral("SELECT jumlah_akhir, hpp, keluar, total_beli FROM barang WHERE kode = 'B01'")),
              itemBefore);
    purchaseReturnExpectJournal(db(), saved.journal, {{kKas, 24000, 0}, {kPersediaan, 0, 24000}});
}

TEST_F(PurchaseReturnTest, AFreeReturnNamesNoPurchaseAndChangesNoLine) {
    savePurchase(db(), purchaseOf({purchaseLine("B02", "Teh Celup", 10, "DUS", 24000)}, 0, 0, 0));
    const double lines = db().scalar(QStringLiteral("SELECT sum(jml_kembali + sisa) FROM dpembelian")).toDouble();
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), returnOf({returnLine("B02", "Teh Celup", 1, "DUS", 24000)}, 24000));
    EXPECT_EQ(row(QStringLiteral("SELECT no_trans, cara_bayar FROM hrbeli WHERE nomor = ?"), {saved.nomor}),
              (QVariantList{"-", "Kas"}));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(jml_kembali + sisa) FROM dpembelian")).toDouble(), lines);
}

// ------------------------------------------------------------ journal, refund, payable

// 500 pieces of R01 at 1,000 refunded in cash: kas debit 500,000; the cash
// voucher 500,000 with one line crediting the supplier; no payable.
TEST_F(PurchaseReturnTest, ACashRefundWritesTheVoucherOfTheRefund) {
    const Running before = running(db());
    const Totals kas = totalsOf(db(), kKas);
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 500000));
    EXPECT_TRUE(saved.nomor.startsWith("PR0324A1"));
    purchaseReturnExpectJournal(db(), saved.journal, {{kKas, 500000, 0}, {kPersediaan, 0, 500000}});
    EXPECT_EQ(row(QStringLiteral("SELECT kode, no_ref, jumlah FROM hjurnal WHERE nomor = ?"), {saved.journal}),
              (QVariantList{"pb", saved.nomor, 500000.0}));
    EXPECT_TRUE(saved.voucher.startsWith("KM"));
    EXPECT_EQ(
        row(QStringLiteral("SELECT debet, tipe, perkiraan, no_ref FROM hkasbank WHERE nomor = ?"), {saved.voucher}),
        (QVariantList{500000.0, "i", kKas, saved.nomor}));
    EXPECT_EQ(row(QStringLiteral("SELECT perkiraan, kredit, count(*) FROM dkasbank WHERE nomor = ? "
                                 "GROUP BY perkiraan, kredit"),
                  {saved.voucher}),
              (QVariantList{kHutang, 500000.0, 1}));
    // The voucher posts no journal of its own: only the return's.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hutang")), 0);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1 - kas.saldo1, 500000);
    expectBooksAgree(db(), before);
}

// 200,000 in cash and 300,000 cut from a payable of 1,000,000: the voucher is
// the 200,000 refunded, the payment the 300,000 cut, the payable keeps 700,000.
TEST_F(PurchaseReturnTest, PartRefundedAndTheRestCutFromAPayable) {
    addPayable(db(), QStringLiteral("PN0324A10001"), 1000000, QStringLiteral("PT0224A10009"));
    const Running before = running(db());
    const Totals hutang = totalsOf(db(), kHutang);
    const SavedPurchaseReturn saved = savePurchaseReturn(
        db(), returnOf({returnLine("R01", "Rokok Filter", 50, "BOX", 10000)}, 200000, QStringLiteral("PN0324A10001")));
    purchaseReturnExpectJournal(db(), saved.journal,
                                {{kKas, 200000, 0}, {kHutang, 300000, 0}, {kPersediaan, 0, 500000}});
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT debet FROM hkasbank WHERE nomor = ?"), {saved.voucher})[0].toDouble(),
                     200000);
    EXPECT_TRUE(saved.pembayaran.startsWith("PY0324A1"));
    EXPECT_EQ(row(QStringLiteral("SELECT jumlah, cara_bayar, keterangan, kode_pemasok FROM bhutang WHERE nomor = ?"),
                  {saved.pembayaran}),
              (QVariantList{300000.0, "Kas", "retur- " + saved.nomor, "S01"}));
    EXPECT_EQ(row(QStringLiteral("SELECT no_ref, jumlah, sebelumnya, sisa FROM dbhutang WHERE nomor = ?"),
                  {saved.pembayaran}),
              (QVariantList{"PT0224A10009", 300000.0, 1000000.0, 700000.0}));
    EXPECT_EQ(row(QStringLiteral("SELECT debet, sisa, Status FROM hutang WHERE nomor = 'PN0324A10001'")),
              (QVariantList{300000.0, 700000.0, "b"}));
    // The supplier's payable account falls with the debit.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kHutang).saldo1 - hutang.saldo1, -300000);
    expectBooksAgree(db(), before);
}

TEST_F(PurchaseReturnTest, AnExactCutClosesThePayable) {
    addPayable(db(), QStringLiteral("PN0324A10001"), 300000.004);
    savePurchaseReturn(
        db(), returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000, QStringLiteral("PN0324A10001")));
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = 'PN0324A10001'")),
              (QVariantList{0.0, "l"}));
}

// Yes to the question with a rest of 300,000: a payable of -300,000, open,
// without a due date or a history line.
TEST_F(PurchaseReturnTest, TheRestWithoutAChosenPayableBecomesANegativePayable) {
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000));
    EXPECT_TRUE(saved.hutang.startsWith("PN0324A1"));
    EXPECT_EQ(
        row(QStringLiteral("SELECT kredit, debet, sisa, Status, no_ref, kode_pemasok FROM hutang WHERE nomor = ?"),
            {saved.hutang}),
        (QVariantList{-300000.0, 0.0, -300000.0, "b", saved.nomor, "S01"}));
    EXPECT_TRUE(row(QStringLiteral("SELECT jatuh_tempo FROM hutang WHERE nomor = ?"), {saved.hutang})[0].isNull());
    EXPECT_EQ(rowCount(db(), QStringLiteral("dtrhutang")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("bhutang")), 0);
}

// Sugar and coffee share an inventory account, paper has its own: two
// credits, the shared one the sum; freight and VAT credit "bkb" and "pb" and
// the running totals move by each account's group.
TEST_F(PurchaseReturnTest, GoodsMergePerInventoryAccountWithFreightAndVat) {
    const Running before = running(db());
    const Totals vat = totalsOf(db(), kPpnMasukan);
    const Totals freight = totalsOf(db(), kBiayaKirimBeli);
    const Totals profit = totalsOf(db(), kLaba);
    const SavedPurchaseReturn saved = savePurchaseReturn(
        db(),
        returnOf({returnLine("B01", "Gula Pasir", 2, "KG", 12000), returnLine("B03", "Kertas HVS", 1, "RIM", 31000),
                  returnLine("K12", "Kopi Sachet", 3, "PCS", 1000)},
                 57600, QStringLiteral("t"), 1000, 5600));
    // 24,000 + 31,000 + 3,000 = 58,000 lines; + 1,000 + 5,600 = 64,600; 7,000 rest.
    purchaseReturnExpectJournal(db(), saved.journal,
                                {{kKas, 57600, 0},
                                 {kHutang, 7000, 0},
                                 {kPersediaan, 0, 27000},
                                 {kPersediaanBahan, 0, 31000},
                                 {kBiayaKirimBeli, 0, 1000},
                                 {kPpnMasukan, 0, 5600}});
    EXPECT_EQ(row(QStringLiteral("SELECT total, biaya_kirim, ppn, totals FROM hrbeli WHERE nomor = ?"), {saved.nomor}),
              (QVariantList{58000.0, 1000.0, 5600.0, 64600.0}));
    // Input VAT is an asset: a credit lowers it, and current-year profit
    // does not move with it; freight is an expense: profit rises by it.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPpnMasukan).saldo1 - vat.saldo1, -5600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBiayaKirimBeli).saldo1 - freight.saldo1, -1000);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1 - profit.saldo1, 1000);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM drbeli WHERE nomor = ?"), {saved.nomor}).toInt(), 3);
    expectBooksAgree(db(), before);
}

TEST_F(PurchaseReturnTest, ALargeRefundStaysExactToTheSen) {
    PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 1, "PCS", 123456789.25)}, 123456789.25);
    const SavedPurchaseReturn saved = savePurchaseReturn(db(), doc);
    purchaseReturnExpectJournal(db(), saved.journal, {{kKas, 123456789.25, 0}, {kPersediaan, 0, 123456789.25}});
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT debet FROM hkasbank WHERE nomor = ?"), {saved.voucher})[0].toDouble(),
                     123456789.25);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {saved.journal})[0].toDouble(),
                     123456789.25);
}

// A bank refund debits the chosen bank and lands in the bank book as a "BM".
TEST_F(PurchaseReturnTest, ABankRefundWritesABankVoucher) {
    PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 100, "PCS", 1000)}, 100000);
    doc.refund = ReturnRefund::Bank;
    doc.caraBayar = QStringLiteral("Bank");
    doc.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), kBca, QStringLiteral("Bank BCA")};
    const SavedPurchaseReturn saved = savePurchaseReturn(db(), doc);
    purchaseReturnExpectJournal(db(), saved.journal, {{kBca, 100000, 0}, {kPersediaan, 0, 100000}});
    EXPECT_TRUE(saved.voucher.startsWith("BM"));
    EXPECT_EQ(
        row(QStringLiteral("SELECT debet, tipe, kode_bank, perkiraan FROM hbank WHERE nomor = ?"), {saved.voucher}),
        (QVariantList{100000.0, "i", "BCA", kBca}));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 0);
}

TEST_F(PurchaseReturnTest, ABgRefundIsAReceivedBgOfTheSupplier) {
    PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 100, "PCS", 1000)}, 100000);
    doc.refund = ReturnRefund::BG;
    doc.caraBayar = QStringLiteral("BG");
    doc.bg.confirmed = true;
    doc.bg.noBg = QStringLiteral("CK-77");
    doc.bg.bank = QStringLiteral("BRI");
    doc.bg.tglCair = QDate(2024, 4, 1);
    doc.bg.nilaiBg = 100000;
    doc.bg.jumlahBayar = 100000;
    PurchaseReturnDocument wrong = doc;
    wrong.bg.jumlahBayar = wrong.bg.nilaiBg = 90000;
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    EXPECT_THROW(savePurchaseReturn(db(), wrong), ValidationError);
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);

    const SavedPurchaseReturn saved = savePurchaseReturn(db(), doc);
    EXPECT_TRUE(saved.bg.startsWith("GM"));
    purchaseReturnExpectJournal(db(), saved.journal, {{kBg, 100000, 0}, {kPersediaan, 0, 100000}});
    EXPECT_EQ(row(QStringLiteral("SELECT Status, jumlah, no_ref, kode_pemasok, kode_pelanggan, no_bg FROM bg "
                                 "WHERE nomor = ?"),
                  {saved.bg}),
              (QVariantList{"mb", 100000.0, saved.nomor, "S01", "S01", "CK-77"}));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 0);
}

// ------------------------------------------------------------ refusals and failures

TEST_F(PurchaseReturnTest, RefusalsWriteNothing) {
    addPayable(db(), QStringLiteral("PN0324A10001"), 1000000);
    addPayable(db(), QStringLiteral("PN0324A10002"), 100000);
    db().exec(QStringLiteral("UPDATE hutang SET Status = 'l', sisa = 0 WHERE nomor = 'PN0324A10001'"));
    struct Case {
        const char* what;
        std::function<void(PurchaseReturnDocument&)> change;
        QString text;
    };
    const Case cases[] = {
        {"no remark", [](auto& d) { d.keterangan = " "; }, "Masih ada data yang belum diisi!"},
        {"no supplier", [](auto& d) { d.kodePemasok.clear(); }, "Masih ada data yang belum diisi!"},
        {"no lines", [](auto& d) { d.lines.clear(); }, "Masih ada data yang belum diisi!"},
        {"the question unanswered", [](auto& d) { d.hutang.clear(); }, purchaseReturnQuestion()},
        {"no refund way", [](auto& d) { d.refund = ReturnRefund::None; }, "Pilih Cara Pembayaran"},
        {"no bank", [](auto& d) { d.refund = ReturnRefund::Bank; }, "Bank belum dipilih !"},
        {"no BG", [](auto& d) { d.refund = ReturnRefund::BG; }, "Data BG belum diisi !"},
        {"a unit of no item", [](auto& d) { d.lines[0].satuan = "KRAT"; }, "bukan satuan barang"},
        {"an unknown item", [](auto& d) { d.lines[0].kode = "ZZZ"; }, "tidak ditemukan"},
        {"a quantity of no number", [](auto& d) { d.lines[0].jumlah = "dua"; }, "bukan angka"},
        {"a negative quantity", [](auto& d) { d.lines[0].jumlah = "-5"; }, "tidak boleh negatif"},
        {"stale totals", [](auto& d) { d.totals = "600,000.00"; }, "Total retur tidak sama"},
        {"a refund above the total", [](auto& d) { fillReturnTotals(d, 0, 0, 600000); }, "Sisa tidak boleh negatif !"},
        {"a payable settled meanwhile", [](auto& d) { d.hutang = "PN0324A10001"; }, "sudah tidak terbuka"},
        {"a payable smaller than the rest", [](auto& d) { d.hutang = "PN0324A10002"; },
         "Jumlah hutang yang dipilih tidak boleh lebih kecil"},
        {"a payable of no one", [](auto& d) { d.hutang = "PN9999"; }, "sudah tidak terbuka"},
    };
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000);
        c.change(doc);
        try {
            savePurchaseReturn(db(), doc);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().contains(c.text)) << e.text().toStdString();
        }
        EXPECT_EQ(purchaseReturnSnapshot(db()), s);
        EXPECT_EQ(lockStatus(db()), "y");
    }
}

TEST_F(PurchaseReturnTest, WithoutTheRightToReturnsNothingIsSaved) {
    QString flag(59, QLatin1Char('1'));
    flag[55] = QLatin1Char('0');  // "Membuat Retur Pembelian"
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {flag});
    try {
        savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 5000));
        FAIL() << "saved without the right";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), "Pembatasan hak akses");
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hrbeli")), 0);
}

TEST_F(PurchaseReturnTest, TheQuestionComesOnlyForARestWithoutAChosenPayable) {
    PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 2000, QString());
    EXPECT_TRUE(purchaseReturnAsks(db(), doc));
    doc.hutang = QStringLiteral("t");
    EXPECT_FALSE(purchaseReturnAsks(db(), doc));
    PurchaseReturnDocument paid = returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 5000, QString());
    EXPECT_FALSE(purchaseReturnAsks(db(), paid));
    savePurchaseReturn(db(), paid);  // nothing left over: no payable at all
    EXPECT_EQ(rowCount(db(), QStringLiteral("hutang")), 0);
    // The refusals before the question come first.
    paid.keterangan.clear();
    EXPECT_THROW(purchaseReturnAsks(db(), paid), ValidationError);
    EXPECT_EQ(purchaseReturnQuestion(),
              "       Jika sisa pembayaran tidak digabungkan dengan\n"
              " hutang yang lain, maka akan disimpan dalam jumlah negatif ! ");
}

// A failure after the lock (freight moves current-year profit, whose linking
// row went missing) leaves everything as it was and frees the lock.
TEST_F(PurchaseReturnTest, AFailureAfterTheLockRollsEverythingBack) {
    addPayable(db(), QStringLiteral("PN0324A10001"), 1000000);
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    PurchaseReturnDocument doc =
        returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000, QStringLiteral("PN0324A10001"), 5000);
    try {
        savePurchaseReturn(db(), doc);
        FAIL() << "saved";
    } catch (const RuleError& e) {
        EXPECT_TRUE(e.text().startsWith("Ada masalah dalam proses")) << e.text().toStdString();
    }
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    EXPECT_EQ(lockStatus(db()), "y");
}

TEST_F(PurchaseReturnTest, ALockHeldElsewhereWritesNothing) {
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    EXPECT_THROW(savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 5000)),
                 RuleError);
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);
}

// ------------------------------------------------------------ stock checks

TEST_F(PurchaseReturnTest, StockChecksAddUpAnItemsLinesInSmallUnits) {
    db().exec(
        QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase) "
                       "VALUES ('T10', 'Tisu', 'PCS', 'PAK', 10, 25, 50)"));
    struct Case {
        const char* what;
        StockCheckKind kind;
        double warehouse;
        std::vector<StockCheckLine> lines;
        std::vector<bool> shortage;
    };
    const Case cases[] = {
        // The shop window does not count: only the warehouse's 25.
        {"3 packs out of 25 pieces", StockCheckKind::Return, 25, {{"T10", "Tisu", 3, "PAK"}}, {true}},
        {"25 pieces out of 25", StockCheckKind::Return, 25, {{"T10", "Tisu", 25, "PCS"}}, {false}},
        {"two lines short only together",
         StockCheckKind::Return,
         25,
         {{"T10", "Tisu", 16, "PCS"}, {"R01", "Rokok", 1, "PCS"}, {"T10", "Tisu", 1, "PAK"}},
         {true, false}},
        {"two lines covered together",
         StockCheckKind::Return,
         25,
         {{"T10", "Tisu", 15, "PCS"}, {"T10", "Tisu", 1, "PAK"}},
         {false}},
        {"a unit of neither kind passes", StockCheckKind::Return, 25, {{"T10", "Tisu", 99, "DUS"}}, {}},
        {"-5 pieces out of 3", StockCheckKind::Adjustment, 3, {{"T10", "Tisu", -5, "PCS"}}, {true}},
        {"-2 packs of 10 out of 30", StockCheckKind::Adjustment, 30, {{"T10", "Tisu", -2, "PAK"}}, {false}},
        {"-2 packs of 10 out of 19", StockCheckKind::Adjustment, 19, {{"T10", "Tisu", -2, "PAK"}}, {true}},
        {"+5 pieces on -4", StockCheckKind::Adjustment, -4, {{"T10", "Tisu", 5, "PCS"}}, {false}},
        {"+5 pieces on -6", StockCheckKind::Adjustment, -6, {{"T10", "Tisu", 5, "PCS"}}, {true}},
        {"-3 and -3 out of 5",
         StockCheckKind::Adjustment,
         5,
         {{"T10", "Tisu", -3, "PCS"}, {"T10", "Tisu", -3, "PCS"}},
         {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = ? WHERE kode = 'T10'"), {c.warehouse});
        const std::vector<StockCheckResult> results = checkWarehouseStock(db(), c.lines, c.kind);
        ASSERT_EQ(results.size(), c.shortage.size());
        for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i].shortage, c.shortage[i]) << i;
    }
}

// Another workstation settles the chosen payable between the checks and the
// save (here: as the journal header is written). The save reads it again,
// refuses, and leaves everything as it was with the lock free.
TEST_F(PurchaseReturnTest, APayableSettledDuringTheSaveRollsItBack) {
    addPayable(db(), QStringLiteral("PN0324A10001"), 1000000);
    if (db().engine() == Engine::Postgres) {
        db().exec(
            QStringLiteral("CREATE FUNCTION settle_pn() RETURNS trigger AS $$ BEGIN "
                           "UPDATE hutang SET Status = 'l', sisa = 0, debet = kredit "
                           "WHERE nomor = 'PN0324A10001'; RETURN NEW; END $$ LANGUAGE plpgsql;"));
        db().exec(QStringLiteral(
            "CREATE TRIGGER settle_pn AFTER INSERT ON hjurnal FOR EACH ROW EXECUTE FUNCTION settle_pn()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER settle_pn AFTER INSERT ON hjurnal BEGIN UPDATE hutang SET "
                           "Status = 'l', sisa = 0, debet = kredit WHERE nomor = 'PN0324A10001'; END"));
    }
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    try {
        savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000,
                                          QStringLiteral("PN0324A10001")));
        FAIL() << "saved";
    } catch (const RuleError& e) {
        EXPECT_TRUE(e.text().contains("sudah dibayar")) << e.text().toStdString();
    }
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = 'PN0324A10001'")),
              (QVariantList{1000000.0, "b"}));
    EXPECT_EQ(lockStatus(db()), "y");
}

// ------------------------------------------------------------ what the save is given

// Every save checks what it is given as if no screen had checked it: each
// bad input is refused before the lock with a message naming the line or the
// box, and writes nothing (rows, counters, stock, cost, ledger, payables and
// the lock as they were).
TEST_F(PurchaseReturnTest, BadInputsAreRefusedBeforeTheLock) {
    // 500 pieces at 1,000 = 500,000, 200,000 refunded, the rest a new payable.
    const auto good = [] { return returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000); };
    const auto withLine = [](QString jumlah, QString harga, QString total) {
        PurchaseReturnDocument d = returnOf({returnLine("R01", "Rokok Filter", 1, "PCS", 1000)}, 0);
        d.lines[0].jumlah = jumlah;
        d.lines[0].harga = harga;
        d.lines[0].total = total;
        const std::optional<double> t = parseStandard(total);
        fillReturnTotals(d, 0, 0, 0);
        if (!t) d.subtotal = d.totals = d.sisa = QStringLiteral("1,000.00");
        return d;
    };
    struct Case {
        const char* what;
        std::function<PurchaseReturnDocument()> doc;
        QString text;
    };
    const Case cases[] = {
        // 2 x 3,000.00 with a total of 1.00
        {"a total that is not quantity x price", [&] { return withLine("2", "3,000.00", "1.00"); },
         "Total pada baris 1 (1.00) tidak sama dengan jumlah x harga (6,000.00) !"},
        {"a subtotal that is not the lines' sum",
         [&] {
             PurchaseReturnDocument d = good();
             d.subtotal = "400,000.00";
             return d;
         },
         "Total (400,000.00) tidak sama dengan jumlah baris-barisnya (500,000.00) !"},
        {"a rest that is not the total less the refund",
         [&] {
             PurchaseReturnDocument d = good();
             d.sisa = "250,000.00";
             return d;
         },
         "Total retur tidak sama"},
        {"a quantity of 0 with an amount", [&] { return withLine("0", "1,000.00", "1,000.00"); },
         "Jumlah pada baris 1 harus lebih dari 0 !"},
        {"a negative price", [&] { return withLine("1", "-1,000.00", "-1,000.00"); },
         "Harga pada baris 1 tidak boleh negatif !"},
        {"a negative total", [&] { return withLine("1", "1,000.00", "-1,000.00"); },
         "Total pada baris 1 tidak boleh negatif !"},
        {"negative freight",
         [&] {
             PurchaseReturnDocument d = good();
             fillReturnTotals(d, -5000, 0, 200000);
             return d;
         },
         "Biaya Kirim tidak boleh negatif !"},
        {"negative VAT",
         [&] {
             PurchaseReturnDocument d = good();
             fillReturnTotals(d, 0, -5000, 200000);
             return d;
         },
         "PPN tidak boleh negatif !"},
        {"a negative refund",
         [&] {
             PurchaseReturnDocument d = good();
             fillReturnTotals(d, 0, 0, -100);
             return d;
         },
         "tidak boleh negatif !"},
        {"a price beyond the books", [&] { return withLine("1", "1,000,000,000,000.00", "1,000,000,000,000.00"); },
         "Harga pada baris 1 terlalu besar"},
        {"a grand total beyond the books",
         [&] {
             PurchaseReturnDocument d =
                 returnOf({returnLine("R01", "Rokok Filter", 1, "PCS", 999999999999.99)}, 0, "t", 0, 0.02);
             return d;
         },
         "Total Seluruhnya terlalu besar"},
        {"a price of three decimals", [&] { return withLine("2", "1,000.005", "2,000.01"); },
         "Harga pada baris 1 paling banyak dua angka"},
        {"a quantity beyond the books", [&] { return withLine("1000000000", "0.01", "10,000,000.00"); },
         "Jumlah pada baris 1 terlalu besar, paling banyak 999,999,999 !"},
        // 1,000,000,000,000 x 1.00 is also a total above the amounts' limit:
        // the quantity typed is what is named, with its own limit.
        {"a quantity beyond the books making a total beyond them too",
         [&] { return withLine("1000000000000", "1.00", "1,000,000,000,000.00"); },
         "Jumlah pada baris 1 terlalu besar, paling banyak 999,999,999 !"},
        {"a quantity of five decimals", [&] { return withLine("1.00001", "1,000.00", "1,000.01"); },
         "Jumlah pada baris 1 paling banyak empat angka"},
        // Numbers read whole or not at all: never 1.2345, never a prefix.
        {"a quantity written the other way", [&] { return withLine("1.234,50", "1,000.00", "1,234,500.00"); },
         "bukan angka"},
        {"a price with letters", [&] { return withLine("1", "1000a", "1,000.00"); }, "bukan angka"},
        {"freight with a space",
         [&] {
             PurchaseReturnDocument d = good();
             d.biayaKirim = "5 000";
             return d;
         },
         "Nilai Biaya Kirim bukan angka !"},
        {"a refund with letters",
         [&] {
             PurchaseReturnDocument d = good();
             d.jumlahBayar = "12a";
             return d;
         },
         "Nilai Jumlah bukan angka !"},
        {"an impossible date",
         [&] {
             PurchaseReturnDocument d = good();
             d.tanggal = QDate(2024, 2, 31);
             return d;
         },
         "Tanggal transaksi tidak valid !"},
    };
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            savePurchaseReturn(db(), c.doc());
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().contains(c.text)) << e.text().toStdString();
        }
        EXPECT_EQ(purchaseReturnSnapshot(db()), s);
        EXPECT_EQ(lockStatus(db()), "y");
    }
    // The same document, well formed, is saved.
    savePurchaseReturn(db(), good());
}

// A return of a named purchase is never above the price of the line it
// returns, in the return's unit: tea was bought at 24,000 a box, 2,000 a
// piece; sugar at 500,000 a sack of 50 KG, 10,000 a KG.
TEST_F(WholePurchaseReturnTest, NoRowAboveThePriceOfItsLine) {
    struct Case {
        const char* what;
        PurchaseReturnLine line;
    };
    const Case cases[] = {
        {"a box at 24,000.01", returnLine("B02", "Teh Celup", 1, "DUS", 24000.01, ids[0])},
        {"a piece at 2,000.01", returnLine("B02", "Teh Celup", 3, "PCS", 2000.01, ids[0])},
        {"a KG at 10,000.01", returnLine("B01", "Gula Pasir", 1, "KG", 10000.01, ids[1])},
        {"a unit at any price", returnLine("B02", "Teh Celup", 1, "PCS", 999999999999.99, ids[0])},
    };
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            savePurchaseReturn(db(), whole({c.line}, 0));
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().contains("melebihi harga pembelian")) << e.text().toStdString();
        }
        EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    }
    // At or below the line's price is fine: a KG at 10,000, a piece at 1,500.
    savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 1, "KG", 10000, ids[1]),
                                    returnLine("B02", "Teh Celup", 2, "PCS", 1500, ids[0])},
                                   13000));
    // A free return keeps any price.
    savePurchaseReturn(db(), returnOf({returnLine("B02", "Teh Celup", 1, "PCS", 3000)}, 3000));
}

// ------------------------------------------------------------ returns valued as bought

class ReturnValueTest : public PurchaseReturnTest {
protected:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        // Coffee (100 in the warehouse, 20 in the window, cost 1,000) is taxable.
        db().exec(QStringLiteral("UPDATE barang SET ppn = 'y' WHERE kode = 'K12'"));
    }
    // A purchase of coffee boxes on credit; `inclusive`: the price holds 11 % VAT.
    QString buy(double boxes, double price, double freight, bool inclusive) {
        const double total = boxes * price;
        const double dpp = inclusive ? roundMoney(total * 100 / 111) : total;
        const double vat = inclusive ? total - dpp : roundMoney(dpp * 0.11);
        return savePurchase(db(), purchaseOf({purchaseLine("K12", "Kopi Sachet", boxes, "DUS", price, total, dpp)},
                                             freight, vat, 0))
            .nomor;
    }
    qint64 lineOf(const QString& purchase) {
        return db().scalar(QStringLiteral("SELECT min(id) FROM dpembelian WHERE nomor = ?"), {purchase}).toLongLong();
    }
    QString payableOf(const QString& purchase) {
        return db().scalar(QStringLiteral("SELECT nomor FROM hutang WHERE no_ref = ?"), {purchase}).toString();
    }
    // The return the frame makes of the pick, the rest cutting the purchase's payable.
    PurchaseReturnDocument fromPick(const QString& purchase) {
        const std::optional<ReturnPick> pick = returnPick(db(), purchase);
        EXPECT_TRUE(pick);
        std::vector<PurchaseReturnLine> lines;
        for (const ReturnPickLine& l : pick->lines)
            lines.push_back(returnLine(l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.lineId));
        PurchaseReturnDocument doc = returnOf(lines, 0, payableOf(purchase), pick->biayaKirim, pick->ppn);
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        return doc;
    }
    PurchaseReturnDocument part(const QString& purchase, double jumlah, const QString& satuan, double harga,
                                double refund, const QString& hutang) {
        const double value = roundMoney(jumlah * harga);
        const ReturnCharges charges = proposeReturnCharges(*readPurchaseReturnBasis(db(), purchase), value);
        PurchaseReturnDocument doc =
            returnOf({returnLine("K12", "Kopi Sachet", jumlah, satuan, harga, lineOf(purchase))}, refund, hutang,
                     charges.biayaKirim, charges.ppn);
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        return doc;
    }
    double hpp() { return itemValue(QStringLiteral("K12"), QStringLiteral("hpp")); }
    double stock() { return itemValue(QStringLiteral("K12"), QStringLiteral("jumlah_akhir + jumlah_etalase")); }
};

// 5 boxes at 22,200 with the VAT inside: 111,000 = 100,000 + 11,000, on
// credit. Stock 120 + 60 = 180, cost (120 x 1,000 + 100,000) / 180.
// Returned whole: the pick takes the boxes at 22,200 x 100 / 111 = 20,000
// (not 22,200) and VAT 11,000 x 100,000 / 100,000 = 11,000: 111,000, not
// 122,000. The journal debits the supplier 111,000 and credits inventory
// 100,000 (what the purchase debited) and VAT 11,000; the payable of
// 111,000 is cut to 0; the cost goes back to ((120 + 60) x cost - 100,000) /
// 120 = (220,000 - 100,000) / 120 = 1,000 and the stock to 120.
TEST_F(ReturnValueTest, AVatInclusivePurchaseReturnedWholeInBoxes) {
    const QString purchase = buy(5, 22200, 0, true);
    EXPECT_NEAR(hpp(), 220000.0 / 180, 1e-9);
    const std::optional<ReturnPick> pick = returnPick(db(), purchase);
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(pick->lines[0].harga, 20000);
    EXPECT_DOUBLE_EQ(pick->lines[0].total, 100000);
    EXPECT_DOUBLE_EQ(pick->subtotal, 100000);
    EXPECT_DOUBLE_EQ(pick->ppn, 11000);
    EXPECT_DOUBLE_EQ(pick->biayaKirim, 0);
    EXPECT_DOUBLE_EQ(pick->totals, 111000);

    const Running before = running(db());
    const SavedPurchaseReturn saved = savePurchaseReturn(db(), fromPick(purchase));
    purchaseReturnExpectJournal(db(), saved.journal,
                                {{kHutang, 111000, 0}, {kPersediaan, 0, 100000}, {kPpnMasukan, 0, 11000}});
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE no_ref = ?"), {purchase}),
              (QVariantList{0.0, "l"}));
    EXPECT_DOUBLE_EQ(stock(), 120);
    EXPECT_NEAR(hpp(), 1000, 1e-9);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT sisa FROM dpembelian WHERE id = ?"), {lineOf(purchase)})[0].toDouble(),
                     0);
    expectBooksAgree(db(), before);
    expectPurchaseBooksAgree(db(), {{"K12", 120}}, {{"K12", 1000}});
}

// 5 boxes at 26,640 with the VAT inside: 133,200 = 120,000 + 13,200 (24,000
// a box, 2,000 a piece net), on credit. Stock 180, cost (120,000 + 120,000) /
// 180 = 1,333.33.
// First 18 pieces: at the gross 2,220 refused; at 2,000 = 36,000 with VAT
// 13,200 x 36,000 / 120,000 = 3,960, all of it cut from the payable (133,200
// -> 93,240). Cost ((162 + 18) x 1,333.33 - 36,000) / 162 = 204,000 / 162.
// Then the rest by the pick: 60 - 18 = 42 pieces at 2,220 x 100 / 111 =
// 2,000 = 84,000, VAT min(13,200 - 3,960, 13,200 x 84,000 / 120,000) =
// 9,240: 93,240, which closes the payable. Cost (204,000 - 84,000) / 120 =
// 1,000, stock 120, and the VAT account back where it was.
TEST_F(ReturnValueTest, AVatInclusivePurchaseReturnedInPiecesThenTheRest) {
    const QString purchase = buy(5, 26640, 0, true);
    const QString payable = payableOf(purchase);
    const Totals vatBefore = totalsOf(db(), kPpnMasukan);
    const Running before = running(db());
    EXPECT_NEAR(hpp(), 240000.0 / 180, 1e-9);

    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    try {
        savePurchaseReturn(db(), part(purchase, 18, "PCS", 2220, 0, payable));
        ADD_FAILURE() << "a return at the VAT-inclusive price was saved";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("melebihi harga pembelian")) << e.text().toStdString();
    }
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);

    const SavedPurchaseReturn first = savePurchaseReturn(db(), part(purchase, 18, "PCS", 2000, 0, payable));
    EXPECT_DOUBLE_EQ(first.ppn, 3960);
    EXPECT_DOUBLE_EQ(first.totals, 39960);
    purchaseReturnExpectJournal(db(), first.journal,
                                {{kHutang, 39960, 0}, {kPersediaan, 0, 36000}, {kPpnMasukan, 0, 3960}});
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = ?"), {payable}),
              (QVariantList{93240.0, "b"}));
    EXPECT_DOUBLE_EQ(stock(), 162);
    EXPECT_NEAR(hpp(), 204000.0 / 162, 1e-9);
    // The line now counts pieces: 42 left at 26,640 / 12 = 2,220 as bought.
    EXPECT_EQ(row(QStringLiteral("SELECT jml_kembali, sisa, satuan3, harga FROM dpembelian WHERE id = ?"),
                  {lineOf(purchase)}),
              (QVariantList{18.0, 42.0, "PCS", 2220.0}));

    const std::optional<ReturnPick> pick = returnPick(db(), purchase);
    ASSERT_TRUE(pick);
    EXPECT_DOUBLE_EQ(pick->lines[0].jumlah, 42);
    EXPECT_DOUBLE_EQ(pick->lines[0].harga, 2000);
    EXPECT_DOUBLE_EQ(pick->ppn, 9240);
    EXPECT_DOUBLE_EQ(pick->totals, 93240);
    const SavedPurchaseReturn rest = savePurchaseReturn(db(), fromPick(purchase));
    purchaseReturnExpectJournal(db(), rest.journal,
                                {{kHutang, 93240, 0}, {kPersediaan, 0, 84000}, {kPpnMasukan, 0, 9240}});
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = ?"), {payable}),
              (QVariantList{0.0, "l"}));
    EXPECT_DOUBLE_EQ(stock(), 120);
    EXPECT_NEAR(hpp(), 1000, 1e-9);
    // The purchase debited 13,200 VAT; the two returns credited 3,960 + 9,240 = 13,200.
    EXPECT_NEAR(totalsOf(db(), kPpnMasukan).saldo1, vatBefore.saldo1 - 13200, 0.005);
    expectBooksAgree(db(), before);
    expectPurchaseBooksAgree(db(), {{"K12", 120}}, {{"K12", 1000}});
}

// 5 boxes at 24,000 without VAT inside: 120,000, freight 6,000, VAT 13,200,
// on credit: a payable of 139,200. Stock 180, cost 240,000 / 180.
// First 1 box (24,000): freight 6,000 x 24,000 / 120,000 = 1,200 and VAT
// 13,200 x 24,000 / 120,000 = 2,640: 27,840 cut (139,200 -> 111,360); cost
// (240,000 - 24,000) / 168. Then the pick: 4 boxes = 96,000, freight
// min(6,000 - 1,200, 4,800) = 4,800, VAT min(13,200 - 2,640, 10,560) =
// 10,560: 111,360, which closes the payable; cost (216,000 - 96,000) / 120
// = 1,000.
TEST_F(ReturnValueTest, AVatExclusivePurchaseWithFreightReturnedInTwoParts) {
    const QString purchase = buy(5, 24000, 6000, false);
    const QString payable = payableOf(purchase);
    const Running before = running(db());
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT sisa FROM hutang WHERE nomor = ?"), {payable})[0].toDouble(), 139200);

    const SavedPurchaseReturn first = savePurchaseReturn(db(), part(purchase, 1, "DUS", 24000, 0, payable));
    purchaseReturnExpectJournal(
        db(), first.journal,
        {{kHutang, 27840, 0}, {kPersediaan, 0, 24000}, {kBiayaKirimBeli, 0, 1200}, {kPpnMasukan, 0, 2640}});
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT sisa FROM hutang WHERE nomor = ?"), {payable})[0].toDouble(), 111360);
    EXPECT_NEAR(hpp(), 216000.0 / 168, 1e-9);

    const std::optional<ReturnPick> pick = returnPick(db(), purchase);
    ASSERT_TRUE(pick);
    EXPECT_DOUBLE_EQ(pick->subtotal, 96000);
    EXPECT_DOUBLE_EQ(pick->biayaKirim, 4800);
    EXPECT_DOUBLE_EQ(pick->ppn, 10560);
    const SavedPurchaseReturn rest = savePurchaseReturn(db(), fromPick(purchase));
    purchaseReturnExpectJournal(
        db(), rest.journal,
        {{kHutang, 111360, 0}, {kPersediaan, 0, 96000}, {kBiayaKirimBeli, 0, 4800}, {kPpnMasukan, 0, 10560}});
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = ?"), {payable}),
              (QVariantList{0.0, "l"}));
    EXPECT_DOUBLE_EQ(stock(), 120);
    EXPECT_NEAR(hpp(), 1000, 1e-9);
    // Nothing of the freight or VAT is left to propose.
    const ReturnCharges none = proposeReturnCharges(*readPurchaseReturnBasis(db(), purchase), 24000);
    EXPECT_DOUBLE_EQ(none.biayaKirim, 0);
    EXPECT_DOUBLE_EQ(none.ppn, 0);
    expectBooksAgree(db(), before);
    expectPurchaseBooksAgree(db(), {{"K12", 120}}, {{"K12", 1000}});
}

// The same purchase (freight 6,000, VAT 13,200): after the first box took
// freight 1,200 and VAT 2,640, 4,800 and 10,560 are left. A return of the
// other 4 boxes asking 4,800.01 of freight or 10,560.01 of VAT is refused,
// writing nothing; asking exactly what is left is saved.
TEST_F(ReturnValueTest, ANamedReturnTakesNoMoreFreightOrVatThanIsLeft) {
    const QString purchase = buy(5, 24000, 6000, false);
    const QString payable = payableOf(purchase);
    savePurchaseReturn(db(), part(purchase, 1, "DUS", 24000, 0, payable));
    const auto rest = [&](double freight, double vat) {
        PurchaseReturnDocument doc =
            returnOf({returnLine("K12", "Kopi Sachet", 4, "DUS", 24000, lineOf(purchase))}, 0, payable, freight, vat);
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        return doc;
    };
    const struct {
        double freight, vat;
        const char* message;
    } cases[] = {
        {4800.01, 10560,
         "Biaya kirim retur (4,800.01) melebihi Biaya kirim pembelian %1 yang belum diretur (4,800.00) !"},
        {4800, 10560.01, "PPN retur (10,560.01) melebihi PPN pembelian %1 yang belum diretur (10,560.00) !"},
    };
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    for (const auto& c : cases) {
        try {
            savePurchaseReturn(db(), rest(c.freight, c.vat));
            ADD_FAILURE() << "saved " << c.message;
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.message).arg(purchase));
        }
        EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    }
    savePurchaseReturn(db(), rest(4800, 10560));
    EXPECT_EQ(row(QStringLiteral("SELECT sisa FROM hutang WHERE nomor = ?"), {payable})[0].toDouble(), 0.0);
}

// In a purchase of taxed and untaxed goods at VAT-inclusive prices only the
// taxed lines hold VAT: coffee 2 boxes at 22,200 = 44,400 (40,000 + 4,400)
// and cigarettes (untaxed) 10 pieces at 1,500 = 15,000. The pick values
// coffee at 20,000 a box and cigarettes at 1,500.
TEST_F(ReturnValueTest, OnlyTheTaxedLinesOfAnInclusivePurchaseLoseTheirVat) {
    const QString purchase =
        savePurchase(db(), purchaseOf({purchaseLine("K12", "Kopi Sachet", 2, "DUS", 22200, 44400, 40000),
                                       purchaseLine("R01", "Rokok Filter", 10, "PCS", 1500)},
                                      0, 4400, 0))
            .nomor;
    const std::optional<ReturnPick> pick = returnPick(db(), purchase);
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->lines.size(), 2u);
    EXPECT_DOUBLE_EQ(pick->lines[0].harga, 20000);
    EXPECT_DOUBLE_EQ(pick->lines[1].harga, 1500);
    EXPECT_DOUBLE_EQ(pick->subtotal, 55000);
    EXPECT_DOUBLE_EQ(pick->ppn, 4400);
    EXPECT_DOUBLE_EQ(pick->totals, 59400);
}
