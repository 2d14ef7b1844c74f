// Every amount a posting computes (quantity x cost, a sum of lines) is held
// to the limit a typed amount is held to, 999,999,999,999.99: on the sample
// company, each posting given what would make such an amount is refused with
// a message naming the item, line or account, and the database is as it was.
#include "core/login_state.h"
#include "imports/cashier_import.h"
#include "inventory/restock.h"
#include "inventory/stocktake.h"
#include "inventory/stocktake_posting.h"
#include "ledger/journal.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "production/assembling.h"
#include "production/costing.h"
#include "sales/sale_save.h"
#include "sales/sales_return.h"
#include "support/agreements.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// Susu Kental Manis (SUS-001): 576 PCS in the warehouse at 11,200.00 a PCS, on
// Persediaan Barang Dagang (01.1301). 99,999,999 PCS of it are worth
// 99,999,999 x 11,200 = 1,119,999,988,800.00, above the limit.
const QString kSusu = QStringLiteral("SUS-001");
constexpr double kMany = 99999999;

const QString kInventory = QStringLiteral("01.1301");
const QString kDifference = QStringLiteral("05.1103");  // Selisih Persediaan

// The tables any of these postings writes.
std::vector<QString> touched(Database& db) {
    std::vector<QString> out;
    for (const char* table : {"hjurnal",
                              "djurnal",
                              "coa",
                              "barang",
                              "keluar_masuk2",
                              "hitung",
                              "status",
                              "penyesuaian",
                              "hstock",
                              "dstock",
                              "hcosting",
                              "dcosting",
                              "hproduksi",
                              "dproduksi",
                              "hpenjualan",
                              "dpenjualan",
                              "hrjual",
                              "drjual",
                              "piutang",
                              "hkasbank",
                              "dkasbank",
                              "TBL_TRANSAKSI",
                              "TDL_DETAILTRANSAKSI",
                              "TBL_TRANSAKSIHIS",
                              "tambahan"}) {
        const std::vector<QString> rows = queryLines(db, QStringLiteral("SELECT * FROM %1").arg(table));
        for (const QString& r : rows) out.push_back(QString::fromLatin1(table) + QLatin1Char('|') + r);
    }
    std::sort(out.begin(), out.end());
    return out;
}

JournalLine line(const QString& account, double debet, double kredit) { return {account, QString(), debet, kredit}; }

}  // namespace

TEST(ComputedAmountLimits, EveryPostingRefusesAnAmountBeyondTheLimitAndWritesNothing) {
    MessageRecorder messages;
    TestDb sample;
    Database& db = sample.db();
    runSampleSignedInAsAdmin(db);
    clock::FixedClock now(QDateTime(QDate(2026, 12, 20), QTime(10, 0, 0)));
    const QDate day(2026, 12, 20);

    StockRecap recap;
    struct Case {
        const char* name;
        std::function<void()> before;  // what the case needs stored first (not compared)
        std::function<void()> post;
        QString expected;  // the whole message
    };
    const QString tooLarge = QStringLiteral(" terlalu besar, paling banyak 999,999,999,999.99 !");
    const std::vector<Case> cases = {
        {"stock taking: a count of 99,999,999",
         [&] {
             storeCount(db, kSusu, CountPlace::Gudang, QStringLiteral("99999999"));
             recap = recapStockTaking(db, {0, QStringLiteral("Persediaan Barang Dagang")}, CountPlace::Gudang,
                                      QStringLiteral("AD"), QStringLiteral("run-1"));
         },
         [&] {
             postStockTaking(db, recap, {kDifference, QStringLiteral("Selisih Persediaan"), {}},
                             {kDifference, QStringLiteral("Selisih Persediaan"), {}});
         },
         QStringLiteral("Nilai selisih barang SUS-001") + tooLarge},
        // The mobile app's count is a count: above 999,999,999 it is refused
        // as a typed one is, before any count of the group is taken.
        {"stock taking: \"= Mobile\" with a count no count may be",
         [&] { db.run(QStringLiteral("UPDATE barang SET stock_mobile = 1000000000 WHERE kode = ?"), {kSusu}); },
         [&] {
             resetCounts(db, {0, QStringLiteral("Persediaan Barang Dagang")}, CountPlace::Gudang, CountReset::Mobile);
         },
         QStringLiteral("Jumlah hitung Mobile barang SUS-001 terlalu besar, paling banyak 999,999,999 !")},
        {"re-stock",
         {},
         [&] {
             RestockDocument doc;
             doc.tanggal = day;
             doc.keterangan = QStringLiteral("Re-Stock: SUS-001");
             doc.account = {kDifference, QStringLiteral("Selisih Persediaan"), {}};
             doc.side = RestockSide::Gain;
             doc.kode = kSusu;
             doc.jumlah = kMany;
             doc.harga = 11200;
             doc.total = 1119999988800.0;
             doc.counted = kMany + 576;
             postRestock(db, doc);
         },
         QStringLiteral("Total pada baris 1") + tooLarge},
        {"costing",
         {},
         [&] {
             Costing c;
             c.tanggal = day;
             c.keterangan = QStringLiteral("Pemakaian");
             c.kodePerkiraan = QStringLiteral("06.1105");
             c.perkiraan = QStringLiteral("Biaya Perlengkapan Kantor");
             c.lines = {{kSusu, QStringLiteral("Susu"), kMany, QStringLiteral("PCS"), 11200, 0, {}}};
             c.total = 1119999988800.0;  // as a screen would have shown it
             saveCosting(db, c);
         },
         QStringLiteral("Total pada baris 1") + tooLarge},
        {"assembling",
         {},
         [&] {
             Assembling a;
             a.tanggal = day;
             a.group = QStringLiteral("-");
             a.kode = QStringLiteral("TEH-001");
             a.nama = QStringLiteral("Teh");
             a.jumlah = 1;
             a.satuan = QStringLiteral("PCS");
             a.lines = {{kSusu, QStringLiteral("Susu"), kMany, QStringLiteral("PCS"), 11200, 0, {}}};
             saveAssembling(db, a);
         },
         QStringLiteral("Total pada baris 1") + tooLarge},
        // Sold at 1 a PCS the sale is worth 99,999,999.00; its goods at cost
        // are not.
        {"sale: its cost of sales",
         {},
         [&] {
             SaleDocument d;
             d.tanggal = day;
             d.kodePelanggan = QStringLiteral("P001");
             d.namaPelanggan = QStringLiteral("Toko Sumber Rejeki");
             d.keterangan = QStringLiteral("Penjualan");
             d.noRef = QStringLiteral("-");
             SaleLine l;
             l.kode = kSusu;
             l.nama = QStringLiteral("Susu");
             l.jumlah = kMany;
             l.satuan = QStringLiteral("PCS");
             l.harga = l.hargaasli = 1;
             l.total = kMany;
             d.lines = {l};
             d.total = d.totals = d.tjumlah = kMany;
             saveSale(db, d);
         },
         QStringLiteral("Harga pokok barang SUS-001 pada baris 1") + tooLarge},
        {"sales return: its cost of goods back",
         {},
         [&] {
             SalesReturnDocument d;
             d.tanggal = day;
             d.kodePelanggan = QStringLiteral("P001");
             d.namaPelanggan = QStringLiteral("Toko Sumber Rejeki");
             d.keterangan = QStringLiteral("Retur");
             d.lines = {{kSusu, QStringLiteral("Susu"), kMany, QStringLiteral("PCS"), 1, kMany, 0}};
             d.totals = d.tjumlah = kMany;
             saveSalesReturn(db, d);
         },
         QStringLiteral("Harga pokok barang SUS-001 pada baris 1") + tooLarge},
        // A till day whose line carries a cost the books cannot hold.
        {"cashier import: a line's cost",
         [&] {
             db.run(QStringLiteral(
                 "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, kd_pelanggan, pelanggan, total, "
                 "cara_bayar, pembayaran, Dibayar, KEMBALI, nilaidiscglobal, voucher, ppn, hpp, status, status2, "
                 "closing) VALUES ('K1-1220-01', '2026-12-20', 'KS01', '', 'Umum', 11300, 'Kas', 11300, 11300, 0, 0, "
                 "0, 0, 1000000000000, 'b', 'a', 's')"));
             db.run(
                 QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, "
                                "harga_barang, ppn, hpp, status) VALUES ('K1-1220-01', 'SUS-001', 'Susu', 1, "
                                "'PCS', 11300, 0, 1000000000000, 's')"));
         },
         [&] {
             test::whenAgreed([&] {
                 return importCashierDay(db,
                                         {day, day, QStringLiteral("Penjualan kasir"), false, QStringLiteral("AD")});
             });
         },
         QStringLiteral("Harga pokok barang SUS-001 pada penjualan kasir K1-1220-01") + tooLarge},
        // The journal's own last word: a line, a merged line, a total.
        {"journal: a line",
         {},
         [&] {
             post_journal(db, {{}, day, QStringLiteral("-"), QStringLiteral("Uji"), {}, {}, {}, QStringLiteral("AD")},
                          {line(kInventory, 1e12, 0), line(kDifference, 0, 1e12)});
         },
         QStringLiteral("Debet perkiraan 01.1301") + tooLarge},
        {"journal: two lines merged into one",
         {},
         [&] {
             post_journal(db, {{}, day, QStringLiteral("-"), QStringLiteral("Uji"), {}, {}, {}, QStringLiteral("AD")},
                          {line(kInventory, 6e11, 0), line(kInventory, 6e11, 0), line(kDifference, 0, 6e11),
                           line(QStringLiteral("05.1102"), 0, 6e11)},
                          LineMerge::ByAccount);
         },
         QStringLiteral("Debet perkiraan 01.1301") + tooLarge},
        {"journal: its total",
         {},
         [&] {
             post_journal(db, {{}, day, QStringLiteral("-"), QStringLiteral("Uji"), {}, {}, {}, QStringLiteral("AD")},
                          {line(kInventory, 6e11, 0), line(QStringLiteral("01.1302"), 6e11, 0),
                           line(kDifference, 0, 6e11), line(QStringLiteral("05.1102"), 0, 6e11)});
         },
         QStringLiteral("Total debet jurnal") + tooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before();
        const std::vector<QString> before = touched(db);
        try {
            c.post();
            ADD_FAILURE() << "posted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text().toStdString(), c.expected.toStdString());
        }
        EXPECT_EQ(touched(db), before);
    }
    resetLoginState();
}
