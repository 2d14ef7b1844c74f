// Sales on the bulk path, and what one sale costs in statements.
#include "core/save_lock.h"
#include "core/settings.h"
#include "sale_save_fixture.h"
#include "support/bulk_failure.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

using SaleStatements = SaleTest;

// Three sales to C001, the middle one of the inactive item B03:
//   1. 10 PCS B01 at 2,000 = 20,000, nothing paid: receivable 20,000,
//      cost 10 x 1,500 = 15,000;
//   2. 1 PCS B03 at 1,000: refused by the checks run inside the bulk save;
//   3. 2 KTN B02 (of 24 BKS) at 100,000 = 200,000, 50,000 paid in cash:
//      receivable 150,000, 48 BKS out, cost 48 x 5,000 = 240,000.
class SaleBulkFailure : public SaleTest, public ::testing::WithParamInterface<BulkFailureCase> {
protected:
    static std::vector<SaleDocument> threeSales();
};

std::vector<SaleDocument> SaleBulkFailure::threeSales() {
    const auto line = [](const QString& kode, double jumlah, const QString& satuan, double harga) {
        return SaleTest::line(kode, jumlah, satuan, harga, kode);
    };
    const auto sale = [](SaleLine l, double paid) {
        SaleDocument d;
        d.tanggal = QDate(2024, 3, 14);
        d.jatuhTempo = QDate(2024, 4, 13);
        d.kodePelanggan = QStringLiteral("C001");
        d.namaPelanggan = QStringLiteral("Toko Makmur");
        d.keterangan = QStringLiteral("Impor kasir");
        d.noRef = QStringLiteral("-");
        d.total = d.totals = l.total;
        d.lines = {l};
        d.payment = SalePayment::Cash;
        d.tjumlah = paid;
        d.sisa = d.totals - paid;
        return d;
    };
    return {sale(line(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 2000), 0),
            sale(line(QStringLiteral("B03"), 1, QStringLiteral("PCS"), 1000), 0),
            sale(line(QStringLiteral("B02"), 2, QStringLiteral("KTN"), 100000), 50000)};
}

TEST_P(SaleBulkFailure, IsSkippedOrItsBatchRolledBackAndTheBooksAgree) {
    const BulkFailureCase& c = GetParam();
    const QString refusal =
        QStringLiteral("Barang dengan kode B03 pada baris 1 tidak ditemukan atau sudah tidak aktif !");
    const std::map<QString, double> opening = stockOf(db());
    saveThroughBulk(
        db(), c, threeSales(), [](BulkSave& bulk, const SaleDocument& d) { return saveSale(bulk, d); }, refusal);
    EXPECT_TRUE(saveLockFree(db()));
    const int kept = int(c.firstKept) + int(c.thirdKept);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hpenjualan")).toInt(), kept);
    // Each kept sale took one number from A1's counter; the refused one none.
    EXPECT_EQ(counter(Counter::ST), kept);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), c.firstKept ? 990 : 1000);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B02"), QStringLiteral("jumlah_akhir")), c.thirdKept ? 452 : 500);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B03"), QStringLiteral("jumlah_akhir")), 40);
    // Open receivables: 20,000 and 150,000 as kept.
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT COALESCE(sum(sisa), 0) FROM piutang WHERE Status = 'b'")).toDouble(),
                (c.firstKept ? 20000 : 0) + (c.thirdKept ? 150000 : 0), 1e-6);
    // Cost of sales: 15,000 and 240,000 as kept.
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT COALESCE(sum(hpp), 0) FROM hpenjualan")).toDouble(),
                (c.firstKept ? 15000 : 0) + (c.thirdKept ? 240000 : 0), 1e-6);
    expectSalesBooksAgree(db(), opening);
}

INSTANTIATE_TEST_SUITE_P(Modes, SaleBulkFailure, ::testing::ValuesIn(bulkFailureCases()), bulkFailureName);

// The sale of the sales screen with its receivable, the overdue check on and
// five lines of two items: every check, the lock, both journals, the invoice
// and the stock, in at most 60 statements (each counted once, whatever it
// is: a read, a write, the transaction's begin and commit).
TEST_F(SaleStatements, APlainSaleRunsAtMostSixtyStatements) {
    writeSetting(db(), QStringLiteral("jatuhtempo"), QStringLiteral("y"));
    const std::map<QString, double> opening = stockOf(db());
    SaleDocument d = sale({line(QStringLiteral("B01"), 3, QStringLiteral("PCS"), 2000),
                           line(QStringLiteral("B01"), 1, QStringLiteral("DUS"), 24000),
                           line(QStringLiteral("B02"), 4, QStringLiteral("BKS"), 6000),
                           line(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 144000),
                           line(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 2000)});
    pay(d, 50000);
    const quint64 before = db().statementsRun();
    const SavedSale saved = saveSale(db(), d);
    EXPECT_LE(db().statementsRun() - before, 60u);

    // 6,000 + 24,000 + 24,000 + 144,000 + 4,000 = 202,000; 152,000 owed.
    EXPECT_NEAR(saved.sisa, 152000, 1e-6);
    // B01: 3 + 12 + 2 = 17 PCS out; B02: 4 + 24 = 28 BKS out.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 983);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B02"), QStringLiteral("jumlah_akhir")), 472);
    // Cost: 17 x 1,500 + 28 x 5,000 = 25,500 + 140,000 = 165,500.
    EXPECT_NEAR(saved.hpp, 165500, 1e-6);
    // The card runs line by line: B01 997, 985, 983; B02 496, 472.
    std::vector<double> rests;
    db().eachRow(QStringLiteral("SELECT sisa FROM keluar_masuk2 ORDER BY id"), {},
                 [&rests](const QSqlQuery& q) { rests.push_back(q.value(0).toDouble()); });
    EXPECT_EQ(rests, (std::vector<double>{997, 985, 496, 472, 983}));
    expectSalesBooksAgree(db(), opening);
}

}  // namespace
}  // namespace bx::test
