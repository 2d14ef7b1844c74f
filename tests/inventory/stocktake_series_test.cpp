// Stock takings among a random series of sales and purchases (a sale now and
// then between a recap and its posting): every journal balances, the running
// totals equal a replay of the lines, each item's stock is its opening stock
// plus its card's movements, and each card row's `sisa` is the previous one
// plus in minus out.
#include "inventory/restock.h"
#include "inventory/stocktake_posting.h"
#include "platform/format.h"
#include "purchases/purchase_save.h"
#include "sales/sale_save_fixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>

namespace bx::test {
namespace {

// Account that the 'pb' link in penghubung points to in SetUp.
const QString kPpnBeli = QStringLiteral("01.1501");
// Account that the 'bkb' link in penghubung points to in SetUp.
const QString kKirimBeli = QStringLiteral("06.1301");

// Extends SaleTest with what buy() uses: the two purchase accounts above, their penghubung links,
// and supplier S01 booked against kHutang.
class StocktakeSeries : public SaleTest {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the accounts and rows below go into the database it
        // prepared.
        SaleTest::SetUp();
        addAccount(db(), kPpnBeli, QStringLiteral("PPN Masukan"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
        addAccount(db(), kKirimBeli, QStringLiteral("Biaya Kirim Pembelian"), QStringLiteral("BIAYA"),
                   QStringLiteral("D"));
        db().exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES "
                                 "('bkb', ?, 'Biaya Kirim Pembelian'), ('pb', ?, 'PPN Masukan')"),
                  {kKirimBeli, kPpnBeli});
        db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama, alamat, kota, perkiraan, deskripsi) VALUES "
                                 "('S01', 'PT Sumber Makmur', 'Jl. Pasar 1', 'Bandung', ?, 'Hutang Dagang')"),
                  {kHutang});
    }
    // Sells one line at 7,000 each and pays it with the document's own totals.
    void sell(const QString& kode, double jumlah, const QString& satuan) {
        SaleDocument d = sale({line(kode, jumlah, satuan, 7000)});
        d.nomor.clear();
        pay(d, d.totals);
        saveSale(db(), d);
    }
    // Cash purchase from S01 dated 14 March 2024 with no PPN, shipping, advance or balance;
    // subtotal, totals and jumlahBayar are all jumlah × harga, e.g. 5 PCS at 2,000 gives 10,000 in
    // each.
    void buy(const QString& kode, double jumlah, const QString& satuan, double harga) {
        PurchaseDocument doc;
        doc.tanggal = QDate(2024, 3, 14);
        doc.jatuhTempo = QDate(2024, 4, 13);
        doc.kodePemasok = QStringLiteral("S01");
        doc.namaPemasok = QStringLiteral("PT Sumber Makmur");
        doc.keterangan = QStringLiteral("Belanja stok");
        doc.referensi = QStringLiteral("-");
        doc.payment = PurchasePayment::Kas;
        PurchaseLine l;
        l.kode = kode;
        l.nama = kode;
        l.jumlah = QString::number(jumlah);
        l.satuan = satuan;
        l.harga = formatStandard(harga);
        l.total = l.dpp = formatStandard(jumlah * harga);
        l.ppn = QStringLiteral("0");
        doc.lines = {l};
        doc.subtotal = doc.totals = doc.jumlahBayar = formatStandard(jumlah * harga);
        doc.biayaKirim = doc.ppn = doc.uangMuka = doc.sisa = QStringLiteral("0");
        savePurchase(db(), doc);
    }
    // The item's stock as barang holds it now, read fresh before each count.
    double stock(const QString& kode) {
        return db().scalar(QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = ?"), {kode}).toDouble();
    }
    // Each card row's sisa is the previous one plus in minus out, from the
    // item's opening stock.
    void expectCardsRun(const std::map<QString, double>& opening, const QStringList& codes) {
        for (const QString& kode : codes) {
            // opening.at throws std::out_of_range for a code missing from the opening stock.
            double previous = opening.at(kode);
            db().eachRow(
                QStringLiteral("SELECT id, masuk, keluar, sisa FROM keluar_masuk2 WHERE inv_code = ? ORDER BY id"),
                {kode}, [&](const QSqlQuery& q) {
                    // Example: previous sisa 50, masuk 10, keluar 3, so this row must show 57.
                    EXPECT_NEAR(q.value(3).toDouble(), previous + q.value(1).toDouble() - q.value(2).toDouble(), 1e-9)
                        << kode.toStdString() << " row " << q.value(0).toLongLong();
                    // Carries the row's own sisa forward, so one wrong row is reported once rather
                    // than on every row after it.
                    previous = q.value(3).toDouble();
                });
        }
    }
};

// The fixed seed makes the same 30-step series every run.
TEST_F(StocktakeSeries, PostingsAmongSalesAndPurchasesKeepTheBooksAndTheCard) {
    const std::map<QString, double> opening = stockOf(db());
    std::mt19937 random(51);
    const QStringList codes{"B01", "B02"};
    const CountGroup group{0, QStringLiteral("Persediaan Barang")};
    int postings = 0;
    for (int n = 0; n < 30; ++n) {
        const QString kode = codes[int(random() % 2)];
        // B01 is sold and bought in PCS and DUS, B02 in BKS and KTN.
        const QString small = kode == QLatin1String("B01") ? QStringLiteral("PCS") : QStringLiteral("BKS");
        const QString big = kode == QLatin1String("B01") ? QStringLiteral("DUS") : QStringLiteral("KTN");
        switch (random() % 3) {
            // Sells 1 to 9 units, in the big unit about one time in four.
            case 0: sell(kode, double(1 + random() % 9), random() % 4 == 0 ? big : small); break;
            // Buys 1 to 20 small units at 1,000 to 5,999 each.
            case 1: buy(kode, double(1 + random() % 20), small, double(1000 + random() % 5000)); break;
            default: {
                // Counted a little over or short; maybe a sale before posting.
                const double off = double(1 + random() % 3) * (random() % 2 ? 1 : -1);
                // Example: stock 40 and off −2 store a count of "38".
                storeCount(db(), kode, CountPlace::Gudang, QString::number(stock(kode) + off));
                const StockRecap recap =
                    recapStockTaking(db(), group, CountPlace::Gudang, QStringLiteral("A1"), QStringLiteral("run"));
                // The sale between the recap and its posting, so the posting meets stock that
                // moved after the recap.
                if (random() % 2) sell(kode, 2, small);
                // The gain side alternates between the sales and cost accounts; the loss side is
                // always kHpp.
                const QString gain = random() % 2 ? kPenjualan : kHpp;
                postStockTaking(db(), recap, {gain, QStringLiteral("Laba"), {}},
                                {kHpp, QStringLiteral("Harga Pokok Penjualan"), {}});
                ++postings;
            }
        }
    }
    // Makes sure the series took the counting branch often enough to test something.
    ASSERT_GT(postings, 3);
    // Each posting must leave exactly one journal header with kode 'py'.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'py'")).toInt(), postings);
    expectSalesBooksAgree(db(), opening);
    expectCardsRun(opening, codes);
}

// Per-item re-stocks in the same kind of series (a sale now and then between
// the search and the posting).
TEST_F(StocktakeSeries, ReStocksAmongSalesAndPurchasesKeepTheBooksAndTheCard) {
    const std::map<QString, double> opening = stockOf(db());
    std::mt19937 random(52);
    const QStringList codes{"B01", "B02"};
    int postings = 0;
    for (int n = 0; n < 30; ++n) {
        const QString kode = codes[int(random() % 2)];
        const QString small = kode == QLatin1String("B01") ? QStringLiteral("PCS") : QStringLiteral("BKS");
        switch (random() % 3) {
            case 0: sell(kode, double(1 + random() % 9), small); break;
            case 1: buy(kode, double(1 + random() % 20), small, double(1000 + random() % 5000)); break;
            default: {
                const double off = double(1 + random() % 3) * (random() % 2 ? 1 : -1);
                // Posts to kPenjualan only for a surplus that wins a coin toss; a shortage always
                // goes to kHpp.
                const QString account = off > 0 && random() % 2 ? kPenjualan : kHpp;
                // The item as the search finds it, counted `off` from its stock.
                const std::vector<RestockRow> found =
                    searchRestockItems(db(), RestockField::Code, kode, CountPlace::Gudang, 13);
                // A search by code must find exactly the one item.
                ASSERT_EQ(found.size(), 1u);
                RestockRow row = found[0];
                // Clamped at zero, so a stock of 1 with off −3 counts 0 while selisih stays −3.
                row.manual = std::max(0.0, row.komputer + off);
                row.selisih = off;
                RestockDocument doc =
                    restockDocument(db(), row, {account, QStringLiteral("Akun"), {}}, CountPlace::Gudang);
                // The date is set after the document is built, so every posting carries 15 March
                // 2024.
                doc.tanggal = QDate(2024, 3, 15);
                // The optional sale falls between building the document and posting it.
                if (random() % 2) sell(kode, 2, small);
                postRestock(db(), doc);
                ++postings;
            }
        }
    }
    ASSERT_GT(postings, 3);
    // Each re-stock posting must add exactly one hstock row.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hstock")), postings);
    expectSalesBooksAgree(db(), opening);
    expectCardsRun(opening, codes);
}

}  // namespace
}  // namespace bx::test
