// A purchase of goods sent by another warehouse: the transfer it takes over
// is marked taken by the purchase save, in the save's own transaction, so a
// purchase refused or never saved leaves the transfer waiting.
#include "purchase_save_fixture.h"

#include "core/doc_number.h"
#include "platform/errors.h"
#include "sales/warehouse_transfer.h"

using namespace bx;
using namespace bx::test;

namespace {

// Two asal values that share the one transfer number kNomor, so a test can tell whether the save
// touched only the row with the matching asal or every row with that number.
const QString kGudang2 = QStringLiteral("9c1d2e3f4a5b6c7d8e9f0a1b2c3d4e02");
const QString kGudang3 = QStringLiteral("9c1d2e3f4a5b6c7d8e9f0a1b2c3d4e03");
const QString kNomor = QStringLiteral("ST0324AD0001");

// SetUp seeds each asal with the same waiting transfer. cek() and records() read that state back
// per asal, which lets each test compare before and after a save.
class PurchaseOfTransfer : public BgTest {
protected:
    void SetUp() override {
        BgTest::SetUp();
        addPurchaseSetup(db());
        // The same sale number from two warehouses waits here.
        for (const QString& asal : {kGudang2, kGudang3}) {
            // The header total 192000 is the sum of the two line totals below: 120000 + 72000.
            db().exec(
                "INSERT INTO hpenjualan2 (asal, nomor, tanggal, tipe, cek, total) "
                "VALUES (?, ?, '2024-03-14', 'jl', 'N', 192000)",
                {asal, kNomor});
            db().exec(
                "INSERT INTO dpenjualan2 (asal, nomor, kode, nama, jumlah, satuan, harga, total) VALUES "
                "(?, ?, 'B01', 'Gula Pasir', 2, 'KARUNG', 60000, 120000), "
                "(?, ?, 'B02', 'Teh Celup', 3, 'DUS', 24000, 72000)",
                {asal, kNomor, asal, kNomor});
            // Unit conversions for the transfer, KARUNG = 50 KG and DUS = 12 PCS. A purchase that
            // takes the transfer removes them, so records() drops from 2 to 0.
            db().exec(
                "INSERT INTO barangmulti (asal, nomor, kode, nama, nunit, bunit, konversi) VALUES "
                "(?, ?, 'B01', 'Gula Pasir', 'KG', 'KARUNG', 50), (?, ?, 'B02', 'Teh Celup', 'PCS', 'DUS', 12)",
                {asal, kNomor, asal, kNomor});
        }
    }
    // The purchase the screen makes of gudang 2's transfer.
    PurchaseDocument transferPurchase() {
        // Same quantities, units and prices as the gudang 2 transfer lines; only transferAsal and
        // transferNomor tie the purchase to that transfer.
        PurchaseDocument doc = purchaseOf(
            {purchaseLine("B01", "Gula Pasir", 2, "KARUNG", 60000), purchaseLine("B02", "Teh Celup", 3, "DUS", 24000)});
        doc.transferAsal = kGudang2;
        doc.transferNomor = kNomor;
        return doc;
    }
    QString cek(const QString& asal) {
        return db().scalar("SELECT cek FROM hpenjualan2 WHERE asal = ? AND nomor = ?", {asal, kNomor}).toString();
    }
    int records(const QString& asal) {
        return db().scalar("SELECT count(*) FROM barangmulti WHERE asal = ? AND nomor = ?", {asal, kNomor}).toInt();
    }
};

// A refused second save must leave both the header count and the PT counter unchanged, so a
// refusal uses up no document number.
TEST_F(PurchaseOfTransfer, SavedMarksItsTransferOnlyAndASecondPurchaseOfItIsRefused) {
    savePurchase(db(), transferPurchase());
    EXPECT_EQ(cek(kGudang2), "Y");
    EXPECT_EQ(records(kGudang2), 0);
    EXPECT_EQ(rowCount(db(), "hpembelian"), 1);
    // B01: 10 KG + 2 KARUNG x 50 KG = 110 KG; B02: 0 + 3 DUS x 12 PCS = 36 PCS.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT jumlah_akhir FROM barang WHERE kode = 'B01'").toDouble(), 110);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT jumlah_akhir FROM barang WHERE kode = 'B02'").toDouble(), 36);
    // The pairs are the stock on hand before the purchase, the 10 KG and 0 PCS in the sums above.
    expectPurchaseBooksAgree(db(), {{"B01", 10}, {"B02", 0}});
    // The other warehouse's transfer of the same number is untouched.
    EXPECT_EQ(cek(kGudang3), "N");
    EXPECT_EQ(records(kGudang3), 2);

    const int counterBefore = readCounter(db(), Counter::PT, QStringLiteral("A1"));
    try {
        savePurchase(db(), transferPurchase());
        ADD_FAILURE() << "one transfer received twice";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), " Transaksi ini sudah pernah di proses...");
    }
    EXPECT_EQ(rowCount(db(), "hpembelian"), 1);
    EXPECT_EQ(readCounter(db(), Counter::PT, QStringLiteral("A1")), counterBefore);
}

TEST_F(PurchaseOfTransfer, ARefusedOrFailedPurchaseLeavesTheTransferWaiting) {
    // Each refusal writes nothing, so the cases follow one another; the last
    // one leaves the transfer taken elsewhere.
    struct Case {
        // Shown by SCOPED_TRACE, so a failing expectation names its case.
        const char* name;
        // Set for a case that needs SQLite trigger syntax (RAISE(ABORT)); the loop skips it on
        // other engines.
        bool sqliteOnly;
        std::function<void(Database&, PurchaseDocument&)> arrange;
        // Runs before the checks. The trigger must be dropped here, or the third case's UPDATE of
        // hpenjualan2 would be aborted by it too.
        std::function<void(Database&)> undo;
    } cases[] = {
        {"refused before the lock: no supplier", false,
         [](Database&, PurchaseDocument& doc) { doc.kodePemasok.clear(); }, [](Database&) {}},
        {"the mark fails inside the save", true,
         [](Database& d, PurchaseDocument&) {
             // Aborts every update of hpenjualan2, so the save fails just as it marks the
             // transfer. Because the mark is in the save's transaction, the checks below then
             // require the header, stock movement, journal, stock and counter to be rolled back as
             // well.
             d.exec(
                 "CREATE TRIGGER refuse_mark BEFORE UPDATE ON hpenjualan2 "
                 "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END");
         },
         [](Database& d) { d.exec("DROP TRIGGER refuse_mark"); }},
        {"taken over by another purchase meanwhile", false,
         [](Database& d, PurchaseDocument&) {
             // Leaves the same state a successful save leaves (cek 'Y', no barangmulti rows), so
             // the save must refuse the transfer as already taken.
             d.exec("UPDATE hpenjualan2 SET cek = 'Y' WHERE asal = ?", {kGudang2});
             d.exec("DELETE FROM barangmulti WHERE asal = ?", {kGudang2});
         },
         [](Database&) {}},
    };
    for (const Case& c : cases) {
        if (c.sqliteOnly && db().engine() != Engine::Sqlite) continue;
        SCOPED_TRACE(c.name);
        PurchaseDocument doc = transferPurchase();
        c.arrange(db(), doc);
        // Snapshots are taken after arrange, so for the third case "unchanged" means still taken
        // ('Y', 0 records).
        const QString cekBefore = cek(kGudang2);
        const int recordsBefore = records(kGudang2);
        const int counterBefore = readCounter(db(), Counter::PT, QStringLiteral("A1"));
        EXPECT_THROW(savePurchase(db(), doc), AppError);
        c.undo(db());
        EXPECT_EQ(cek(kGudang2), cekBefore);
        EXPECT_EQ(records(kGudang2), recordsBefore);
        // All cases share one database in sequence, so a row written by an earlier case would also
        // fail these checks.
        EXPECT_EQ(rowCount(db(), "hpembelian"), 0);
        EXPECT_EQ(rowCount(db(), "keluar_masuk2"), 0);
        EXPECT_EQ(rowCount(db(), "hjurnal"), 0);
        // Still the starting 10 KG: none of the 2 KARUNG x 50 KG was added.
        EXPECT_DOUBLE_EQ(db().scalar("SELECT jumlah_akhir FROM barang WHERE kode = 'B01'").toDouble(), 10);
        EXPECT_EQ(readCounter(db(), Counter::PT, QStringLiteral("A1")), counterBefore);
        EXPECT_EQ(cek(kGudang3), "N");
        EXPECT_EQ(records(kGudang3), 2);
    }
}

}  // namespace
