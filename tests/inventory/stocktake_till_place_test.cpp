// A count of a past day of an item the till sold after it: the till lowers
// the shop window when it rings a sale up, and "Update Kartu" writes the
// sale's card row as the shop window's, so each place is compared with what
// it held at the end of the day whether the card was updated before the
// count or between the count and its posting.
#include "core/login_state.h"
#include "inventory/cashier_card.h"
#include "inventory/stocktake_posting.h"
#include "inventory_fixture.h"
#include "ledger/ledger_fixture.h"
#include "masterdata/stock_card.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "purchases/purchase_save.h"
#include "support/agreements.h"
#include "support/cashier_simulator.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

const QString kGelasAccount = QStringLiteral("1-Per");

// Gelas: 50 in the warehouse and 20 in the shop window at 1,000 a PCS
// (70,000). On 10 December the till sells 5 from the shop window (it
// holds 15 then); the counts are of 9 December, typed on 12 December.
class StocktakeTillPlace : public LedgerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        addAccount(db(), kGelasAccount, QStringLiteral("Persediaan Alat"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        addStockItem(db(),
                     {.kode = QStringLiteral("G1"), .nama = QStringLiteral("Gelas"), .gudang = 50, .etalase = 20});
        ringUp(db(), {.kode = QStringLiteral("K1-1210-01"),
                      .tanggal = QStringLiteral("2026-12-10"),
                      .items = {{.kode = QStringLiteral("G1"), .jumlah = 5, .harga = 1500}}});
    }
    double v(const char* column) { return itemValue(db(), QStringLiteral("G1"), QString::fromLatin1(column)); }
    double atDayEnd(CountPlace place) { return quantityAtDayEnd(db(), QStringLiteral("G1"), place, countDay); }
    void updateKartu() {
        const CashierCardRun run = whenAgreed([&] { return cardCashierLines(db()); });
        EXPECT_EQ(run.carded, 1);
    }
    StockRecap recap(CountPlace place, const char* session) {
        return recapStockTaking(db(), alat, place, QStringLiteral("A1"), QString::fromLatin1(session));
    }
    PostedStockTaking post(const StockRecap& r) {
        return postStockTaking(db(), r, {kPenjualan, QStringLiteral("Penjualan"), {}},
                               {kListrik, QStringLiteral("Biaya Listrik"), {}});
    }
    // What the journals moved the inventory account by up to the end of `day`.
    double inventoryMovedBy(QDate day) {
        return db()
            .scalar(QStringLiteral("SELECT coalesce(sum(debet - kredit), 0) FROM djurnal WHERE perkiraan = ? AND "
                                   "tanggal <= ?"),
                    {kGelasAccount, isoDate(day)})
            .toDouble();
    }
    const clock::FixedClock typedOn{QDate(2026, 12, 12)};
    const CountGroup alat{0, QStringLiteral("Persediaan Alat")};
    const QDate countDay{2026, 12, 9};
};

// Before or after "Update Kartu", the warehouse held 50 and the shop window
// 15 + 5 = 20 at the end of 9 December.
//   Counted at those figures: no difference, nothing to post.
//   Counted 52 in the warehouse and 17 in the shop window: a gain of 2 x
//   1,000 = 2,000 and a loss of 3 x 1,000 = 3,000, both booked on 9/12 (the
//   account moves by 2,000 - 3,000 = -1,000). The warehouse ends at 50 + 2 =
//   52 and the shop window at 20 - 5 - 3 = 12 (64 in all); at the end of
//   9/12 they held 52 and 17, the card 70 - 1 = 69 (69,000 = 70,000 -
//   1,000).
TEST_P(StocktakeTillPlace, EachPlaceIsComparedWithWhatItHeldAtTheDaysEnd) {
    const bool cardedFirst = GetParam();
    ASSERT_DOUBLE_EQ(v("jumlah_etalase"), 15);
    EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Gudang), 50);
    EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Etalase), 20);
    if (cardedFirst) {
        updateKartu();
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT tempat FROM keluar_masuk2 WHERE no_ref = 'K1-1210-01'")).toString(),
            QStringLiteral("E"));
        EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Gudang), 50);
        EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Etalase), 20);
    }

    // At the true figures: nothing to post at either place.
    EXPECT_DOUBLE_EQ(storeCount(db(), QStringLiteral("G1"), CountPlace::Gudang, QStringLiteral("50"), countDay).beda,
                     0);
    EXPECT_DOUBLE_EQ(storeCount(db(), QStringLiteral("G1"), CountPlace::Etalase, QStringLiteral("20"), countDay).beda,
                     0);
    EXPECT_TRUE(recap(CountPlace::Gudang, "run-1").empty());
    EXPECT_TRUE(recap(CountPlace::Etalase, "run-1").empty());

    // 2 over in the warehouse, 3 short in the shop window.
    EXPECT_DOUBLE_EQ(storeCount(db(), QStringLiteral("G1"), CountPlace::Gudang, QStringLiteral("52"), countDay).beda,
                     2);
    EXPECT_DOUBLE_EQ(storeCount(db(), QStringLiteral("G1"), CountPlace::Etalase, QStringLiteral("17"), countDay).beda,
                     -3);
    if (!cardedFirst) {
        updateKartu();
        EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Gudang), 50);
        EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Etalase), 20);
    }
    const StockRecap gudang = recap(CountPlace::Gudang, "run-2");
    ASSERT_EQ(gudang.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(gudang.rows[0].debet, 2000);
    const PostedStockTaking gain = post(gudang);
    const StockRecap etalase = recap(CountPlace::Etalase, "run-3");
    ASSERT_EQ(etalase.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(etalase.rows[0].kredit, 3000);
    const PostedStockTaking loss = post(etalase);

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {gain.nomor}).toString(),
              QStringLiteral("2026-12-09"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {loss.nomor}).toString(),
              QStringLiteral("2026-12-09"));
    EXPECT_DOUBLE_EQ(v("jumlah_akhir"), 52);
    EXPECT_DOUBLE_EQ(v("jumlah_etalase"), 12);
    EXPECT_DOUBLE_EQ(inventoryMovedBy(countDay), -1000);
    EXPECT_DOUBLE_EQ(inventoryMovedBy(QDate(2026, 12, 12)), -1000);
    EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Gudang), 52);
    EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Etalase), 17);
    const StockCard card = readStockCard(db(), QStringLiteral("G1"), QDate(2026, 12, 1), countDay);
    ASSERT_FALSE(card.rows.empty());
    EXPECT_DOUBLE_EQ(card.rows.back().sisa * 1000, 70000 + inventoryMovedBy(countDay));
    // Counted again at what they held then: nothing more to post.
    EXPECT_DOUBLE_EQ(storeCount(db(), QStringLiteral("G1"), CountPlace::Gudang, QStringLiteral("52"), countDay).beda,
                     0);
    EXPECT_DOUBLE_EQ(storeCount(db(), QStringLiteral("G1"), CountPlace::Etalase, QStringLiteral("17"), countDay).beda,
                     0);
    expectRunningTotalsMatchLines(db(), kLaba);
}

INSTANTIATE_TEST_SUITE_P(UpdateKartu, StocktakeTillPlace, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("BeforeTheCount") : std::string("AfterTheCount");
                         });

// A return at the till (a line of negative quantity) raised the shop window:
// a count of the day before takes it back from there, before and after the
// card has it. Gelas: 15 after the sale, 2 given back on 11/12: 17; at the
// end of 10/12 the shop window held 15, at the end of 9/12 20.
TEST_F(StocktakeTillPlace, AReturnAtTheTillIsTheShopWindowsToo) {
    db().run(QStringLiteral("UPDATE barang SET jumlah_etalase = jumlah_etalase + 2 WHERE kode = 'G1'"));
    addCashierSale(db(), QStringLiteral("K1-1211-02"), QStringLiteral("2026-12-11"), QStringLiteral("Umum"));
    addCashierLine(db(), {"K1-1211-02", "G1", "Gelas", -2, "PCS", 1500, 67});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "waiting" : "carded");
        EXPECT_DOUBLE_EQ(quantityAtDayEnd(db(), QStringLiteral("G1"), CountPlace::Etalase, QDate(2026, 12, 10)), 15);
        EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Etalase), 20);
        EXPECT_DOUBLE_EQ(atDayEnd(CountPlace::Gudang), 50);
        if (pass == 0) {
            const CashierCardRun run = whenAgreed([&] { return cardCashierLines(db()); });
            EXPECT_EQ(run.carded, 2);
        }
    }
}

}  // namespace
}  // namespace bx::test

namespace bx::test {
namespace {

// On a copy of the sample, typed on 2 January 2027. GLA-001: the till sold
// 2 DUS (40 PCS) on 10/12 from the shop window; the warehouse holds 528 and
// the shop window 20 now, and since 9/12 the warehouse moved by -12 (the
// card's rows) and the shop window by the till's -40. At the end of 9/12:
// the warehouse 528 + 12 = 540, the shop window 20 + 40 = 60, whether the
// till's line waits or is carded; counted at those figures, nothing to post.
// BRS-003 (975 KG at 12,200): 100 KG bought on 2/1 at 12,800 moves its cost
// to (975 x 12,200 + 100 x 12,800) / 1,075; counted 970 on 31/12 (it held
// 1,075 - 100 = 975 then) it is 5 short at 31/12's 12,200 (the issue to
// production of 14/12 keeps no cost and is stepped over): 61,000 on 31/12.
TEST(StocktakeTillSample, TheTillsSaleAndAYearEndCountOnTheSample) {
    TestDb sample;
    MessageRecorder messages;
    runSampleSignedInAsAdmin(sample.db());
    Database& db = sample.db();
    const clock::FixedClock typedOn(QDate(2027, 1, 2));
    const QString gla = QStringLiteral("GLA-001");
    const QDate ninth(2026, 12, 9);
    ASSERT_DOUBLE_EQ(itemValue(db, gla, QStringLiteral("jumlah_akhir")), 528);
    ASSERT_DOUBLE_EQ(itemValue(db, gla, QStringLiteral("jumlah_etalase")), 20);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "waiting" : "carded");
        EXPECT_DOUBLE_EQ(quantityAtDayEnd(db, gla, CountPlace::Gudang, ninth), 540);
        EXPECT_DOUBLE_EQ(quantityAtDayEnd(db, gla, CountPlace::Etalase, ninth), 60);
        EXPECT_DOUBLE_EQ(storeCount(db, gla, CountPlace::Gudang, QStringLiteral("540"), ninth).beda, 0);
        EXPECT_DOUBLE_EQ(storeCount(db, gla, CountPlace::Etalase, QStringLiteral("60"), ninth).beda, 0);
        if (pass == 0) whenAgreed([&] { return cardCashierLines(db); });
    }
    const QString group =
        db.scalar(QStringLiteral("SELECT deskripsi_barang FROM barang WHERE kode = ?"), {gla}).toString();
    for (CountPlace place : {CountPlace::Gudang, CountPlace::Etalase})
        for (const RecapRow& r :
             recapStockTaking(db, {0, group}, place, QStringLiteral("AD"), QStringLiteral("s")).rows)
            EXPECT_NE(r.kode, gla);

    const QString brs = QStringLiteral("BRS-003");
    PurchaseDocument doc;
    doc.tanggal = QDate(2027, 1, 2);
    doc.jatuhTempo = doc.tanggal.addDays(30);
    doc.kodePemasok = QStringLiteral("S003");
    doc.namaPemasok = QStringLiteral("PT Sumber Pangan Nusantara");
    doc.keterangan = QStringLiteral("Beras harga baru");
    doc.referensi = QStringLiteral("INV/S003/270102");
    PurchaseLine line;
    line.kode = brs;
    line.nama = QStringLiteral("Beras Setra Ramos");
    line.jumlah = QStringLiteral("100");
    line.satuan = QStringLiteral("KG");
    line.harga = formatStandard(12800);
    line.total = formatStandard(1280000);
    line.dpp = line.total;
    line.ppn = formatStandard(0);
    doc.lines.push_back(line);
    doc.subtotal = line.total;
    doc.biayaKirim = formatStandard(0);
    doc.ppn = formatStandard(0);
    doc.totals = line.total;
    doc.uangMuka = formatStandard(0);
    doc.jumlahBayar = formatStandard(0);
    doc.sisa = line.total;
    doc.payment = PurchasePayment::None;
    savePurchase(db, doc);
    ASSERT_NEAR(itemValue(db, brs, QStringLiteral("hpp")), (975 * 12200.0 + 100 * 12800.0) / 1075, 1e-6);

    const QDate lastOfYear(2026, 12, 31);
    EXPECT_DOUBLE_EQ(storeCount(db, brs, CountPlace::Gudang, QStringLiteral("970"), lastOfYear).beda, -5);
    const QString beras =
        db.scalar(QStringLiteral("SELECT deskripsi_barang FROM barang WHERE kode = ?"), {brs}).toString();
    StockRecap recap = recapStockTaking(db, {0, beras}, CountPlace::Gudang, QStringLiteral("AD"), QStringLiteral("y"));
    // Only this count is posted here.
    std::erase_if(recap.rows, [&](const RecapRow& r) { return r.kode != brs; });
    ASSERT_EQ(recap.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(recap.rows[0].hpp, 12200);
    EXPECT_DOUBLE_EQ(recap.rows[0].kredit, 61000);
    const QString loss =
        db.scalar(QStringLiteral("SELECT perkiraan FROM coa WHERE grup = 'BIAYA' AND tingkat = 'D' ORDER BY perkiraan"))
            .toString();
    const QString gain =
        db.scalar(QStringLiteral("SELECT perkiraan FROM coa WHERE grup = 'PENDAPATAN' AND tingkat = 'D' ORDER BY "
                                 "perkiraan"))
            .toString();
    const PostedStockTaking posted = postStockTaking(db, recap, {gain, {}, {}}, {loss, {}, {}});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {posted.nomor}).toString(),
              QStringLiteral("2026-12-31"));
    EXPECT_DOUBLE_EQ(posted.total, 61000);
    resetLoginState();
}

}  // namespace
}  // namespace bx::test
