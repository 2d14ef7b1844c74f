// Counts of past days on the sample, as the shop counts them: every card row
// of the sample keeps the average cost the program keeps; a row that keeps
// none is valued at what its own document tells; the re-stock of the shop
// window stands on the shop window's card; and an item that had no stock on
// the day counts 0 without being asked for a cost, by a typed count and by
// every reset of its group.
#include "core/login_state.h"
#include "inventory/stocktake_posting.h"
#include "inventory_fixture.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "purchases/purchase_save.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

// 12 PCS of Minyak Goreng Filma 2 L bought on 11 January 2027 at 36,500.
void buyMinyak(Database& db) {
    PurchaseDocument doc;
    doc.tanggal = QDate(2027, 1, 11);
    doc.jatuhTempo = doc.tanggal.addDays(30);
    doc.kodePemasok = QStringLiteral("S001");
    doc.namaPemasok = QStringLiteral("PT Indo Sukses Makmur");
    doc.keterangan = QStringLiteral("Minyak baru");
    doc.referensi = QStringLiteral("INV/S001/270111");
    PurchaseLine line;
    line.kode = QStringLiteral("MYK-003");
    line.nama = QStringLiteral("Minyak Goreng Filma 2 L");
    line.jumlah = QStringLiteral("12");
    line.satuan = QStringLiteral("PCS");
    line.harga = formatStandard(36500);
    line.total = formatStandard(438000);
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
}

// TPG-001 (Tepung Terigu) on the sample: 120 PCS bought on 12/12
// (PT1226SR0003) bring its cost to 11,550; 3 PCS issued to an expense on
// 14/12 (CT1226DW0001) at 11,550; 10 PCS bought on 14/12 (PA1226PB0002) at
// 11,700 move it on. It holds 487 in the warehouse now, so 487 + 3 - 10 =
// 480 at the end of 13/12, valued at 11,550: counted 478, 2 short, 23,100.
// SBN-001 (Sabun) was found 3 over in the shop window on 14/12 (the
// re-stock RS1226SR0002): 1,416 in the warehouse and 23 in the shop window
// now, 1,416 and 20 at the end of 13/12.
// MYK-003 (Minyak Filma) was never on the card before its purchase of
// 11/01/2027: counted 0 for 31/12/2026 it leaves no difference and needs no
// cost; counted 5 it would need one, and no row tells it.
TEST(StocktakeSampleDay, PastDaysCountedOnTheSample) {
    TestDb sample;
    MessageRecorder messages;
    runSampleSignedInAsAdmin(sample.db());
    Database& db = sample.db();
    const clock::FixedClock typedOn(QDate(2027, 1, 11));

    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2 WHERE hpp IS NULL")).toInt(), 0)
        << "every card row of the sample keeps its cost";

    const QString sbn = QStringLiteral("SBN-001");
    const struct {
        QDate day;
        double gudang, etalase;
    } sabun[] = {{QDate(2026, 12, 13), 1416, 20}, {QDate(2026, 12, 14), 1416, 23}};
    for (const auto& s : sabun) {
        SCOPED_TRACE(s.day.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(quantityAtDayEnd(db, sbn, CountPlace::Gudang, s.day), s.gudang);
        EXPECT_DOUBLE_EQ(quantityAtDayEnd(db, sbn, CountPlace::Etalase, s.day), s.etalase);
    }

    // The day's cost whether the rows keep their costs or, as a book written
    // before the card kept them, keep none: the document tells it.
    const QString tpg = QStringLiteral("TPG-001");
    const QDate thirteenth(2026, 12, 13);
    EXPECT_NEAR(costAtDayEnd(db, tpg, thirteenth), 11550, 0.005);
    db.run(
        QStringLiteral("UPDATE keluar_masuk2 SET hpp = NULL WHERE inv_code = 'TPG-001' AND no_ref IN "
                       "('PT1226SR0003', 'CT1226DW0001', 'PA1226PB0002')"));
    EXPECT_NEAR(costAtDayEnd(db, tpg, thirteenth), 11550, 0.005);
    EXPECT_DOUBLE_EQ(quantityAtDayEnd(db, tpg, CountPlace::Gudang, thirteenth), 480);
    EXPECT_DOUBLE_EQ(storeCount(db, tpg, CountPlace::Gudang, QStringLiteral("478"), thirteenth).beda, -2);
    const CountGroup dagang{0, QStringLiteral("Persediaan Barang Dagang")};
    StockRecap recap = recapStockTaking(db, dagang, CountPlace::Gudang, QStringLiteral("AD"), QStringLiteral("t"));
    std::erase_if(recap.rows, [&](const RecapRow& r) { return r.kode != tpg; });
    ASSERT_EQ(recap.rows.size(), 1u);
    EXPECT_NEAR(recap.rows[0].hpp, 11550, 0.005);
    EXPECT_NEAR(recap.rows[0].kredit, 23100, 0.005);

    const QString myk = QStringLiteral("MYK-003");
    buyMinyak(db);
    const QDate lastOfYear(2026, 12, 31);
    for (const CountPlace place : {CountPlace::Gudang, CountPlace::Etalase}) {
        SCOPED_TRACE(countBoxCaption(place).toStdString());
        EXPECT_DOUBLE_EQ(storeCount(db, myk, place, QStringLiteral("0"), lastOfYear).beda, 0);
        for (const CountReset reset : {CountReset::Zero, CountReset::Quantity, CountReset::Mobile}) {
            SCOPED_TRACE(int(reset));
            EXPECT_NO_THROW(resetCounts(db, dagang, place, reset, {}, lastOfYear));
            const QVariantList counted =
                rowOf(db,
                      QStringLiteral("SELECT %1, %2 FROM barang WHERE kode = ?")
                          .arg(QLatin1String(countColumns(place).manual), QLatin1String(countColumns(place).beda)),
                      {myk});
            EXPECT_EQ(counted, (QVariantList{0.0, 0.0}));
        }
    }
    try {
        storeCount(db, myk, CountPlace::Gudang, QStringLiteral("5"), lastOfYear);
        ADD_FAILURE() << "a difference valued at no cost";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(
            e.text().contains(QStringLiteral("Tidak ada baris kartu stock sebelumnya yang mencatat harga "
                                             "pokoknya.")))
            << e.text().toStdString();
    }
    resetLoginState();
}

}  // namespace
}  // namespace bx::test
