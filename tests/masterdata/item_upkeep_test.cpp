// Keeping items: hand corrections move the stock as stored inside the save
// and leave a stock card that ends at the item's stock; guards refuse without
// writing; the new-item save, the list's filters and searches, inactive items,
// the cost override and the selling prices by margin.
#include "masterdata/item_upkeep.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "masterdata/stock_card.h"
#include "masterdata_fixture.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"
#include "support/xlsx_readback.h"

#include <QMap>
#include <QStandardPaths>
#include <functional>
#include <tuple>

using namespace bx;
using namespace bx::test;

namespace {

const QString kUser = QStringLiteral("Budi");

std::vector<StockCardRow> cardOf(Database& db, const QString& kode) {
    return readStockCard(db, kode, QDate(2000, 1, 1), QDate(2100, 1, 1)).rows;
}

// The invariant of every hand correction: the card's last balance is the
// item's total stock.
void expectCardEndsAtStock(Database& db, const QString& kode) {
    const auto rows = cardOf(db, kode);
    ASSERT_FALSE(rows.empty());
    EXPECT_DOUBLE_EQ(rows.back().sisa, stockOf(db, kode).total());
}

ItemCorrection correctionOf(const ItemRecord& r) {
    ItemCorrection c;
    c.kode = r.kode;
    c.nama = r.nama;
    c.harga_jual = r.harga_jual;
    c.harga_jualBig = r.harga_jualBig;
    c.nunit = r.nunit;
    c.bunit = r.bunit;
    c.konversi = r.konversi;
    c.stok_min = r.stok_min;
    c.jumlahLoaded = r.jumlah_akhir;
    c.jumlah = {formatQuantity(r.jumlah_akhir), formatQuantity(r.jumlah_akhir)};  // shown, left alone
    c.inactive = !r.active();
    return c;
}

ShopWindowData shopWindowOf(const ItemRecord& r) {
    ShopWindowData d;
    d.kode = r.kode;
    d.barcode = QStringLiteral("8991234567890");
    d.groupCode = QStringLiteral("999");
    d.deptCode = QStringLiteral("999");
    d.harga_jual1 = r.harga_jual1;
    d.harga_jual2 = r.harga_jual2;
    d.harga_jualBig2 = r.harga_jualBig2;
    d.harga_jualBig3 = r.harga_jualBig3;
    d.jumlah = {formatQuantity(r.jumlah_etalase), formatQuantity(r.jumlah_etalase)};
    d.discount = r.discount;
    return d;
}

class ItemUpkeepTest : public DbTest {
protected:
    void SetUp() override {
        clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0)));
        // Quantities may be corrected by hand unless a case says otherwise.
        writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("n"));
        // The chart's three accounts an item posts to.
        for (const auto& [number, name, group] :
             {std::tuple{"1140", "Persediaan Barang", "AKTIVA"}, std::tuple{"4100", "Penjualan", "PENDAPATAN"},
              std::tuple{"5100", "Harga Pokok Penjualan", "HPP"}})
            db().exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, ?, ?, 'D')"),
                      {QString::fromLatin1(number), QString::fromLatin1(name), QString::fromLatin1(group)});
    }
    void TearDown() override { clock::clearFixed(); }
    // A new item's three accounts, as the entry's boxes hold them when chosen.
    static void withAccounts(NewItem& item) {
        item.perkiraan_barang = QStringLiteral("1140");
        item.perkiraan_pendapatan = QStringLiteral("4100");
        item.perkiraan_hpp = QStringLiteral("5100");
    }
    ItemRecord load(const QString& kode) {
        auto r = readItemRecord(db(), kode);
        EXPECT_TRUE(r.has_value());
        return r.value_or(ItemRecord{});
    }
};

// ------------------------------------------------------------ corrections

TEST_F(ItemUpkeepTest, ASaleSavedAfterTheCorrectionOpenedIsKept) {
    struct Case {
        const char* name;
        StockPlace place;
        double typed;  // loaded 10, stored 8 after the sale
        double stored;
        double keluar;
        bool row;
    };
    const Case cases[] = {
        {"warehouse typed 7", StockPlace::Warehouse, 7, 5, 3, true},
        {"warehouse name only", StockPlace::Warehouse, 10, 8, 0, false},
        {"shop window typed 7", StockPlace::ShopWindow, 7, 5, 3, true},
        {"shop window name only", StockPlace::ShopWindow, 10, 8, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kode =
            QStringLiteral("SB-%1").arg(QString::fromLatin1(c.name).left(4) + QString::number(int(c.typed)));
        const bool warehouse = c.place == StockPlace::Warehouse;
        addItem(db(), {.kode = kode,
                       .nama = QStringLiteral("Sabun Mandi"),
                       .jumlah_akhir = warehouse ? 10.0 : 0.0,
                       .jumlah_etalase = warehouse ? 0.0 : 10.0,
                       .hpp = 2500});
        const ItemRecord loaded = load(kode);
        // Another workstation sells 2 from the place being corrected.
        StockMovement m;
        m.kode = kode;
        m.tanggal = clock::today();
        m.noRef = QStringLiteral("JL0326AD0001");
        m.quantity = 2;
        m.direction = StockDirection::Out;
        moveStock(db(), m, c.place);
        const size_t before = cardOf(db(), kode).size();

        if (warehouse) {
            ItemCorrection k = correctionOf(loaded);
            k.nama = QStringLiteral("Sabun Mandi Wangi");
            k.jumlah.typed = QString::number(c.typed);
            correctItem(db(), k, kUser);
            EXPECT_DOUBLE_EQ(stockOf(db(), kode).gudang, c.stored);
        } else {
            ShopWindowData d = shopWindowOf(loaded);
            d.jumlah.typed = QString::number(c.typed);
            updateShopWindow(db(), d, loaded.jumlah_etalase, kUser);
            EXPECT_DOUBLE_EQ(stockOf(db(), kode).etalase, c.stored);
        }
        const auto rows = cardOf(db(), kode);
        ASSERT_EQ(rows.size(), before + (c.row ? 1 : 0));
        if (c.row) {
            EXPECT_DOUBLE_EQ(rows.back().keluar, c.keluar);
            EXPECT_DOUBLE_EQ(rows.back().masuk, 0);
            EXPECT_DOUBLE_EQ(rows.back().sisa, c.stored);
            EXPECT_DOUBLE_EQ(rows.back().harga, 2500);
            EXPECT_EQ(rows.back().no_ref, QStringLiteral("000000"));
        }
        expectCardEndsAtStock(db(), kode);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

TEST_F(ItemUpkeepTest, CorrectionsWriteOneRowOfTheChangeWithTheTotalStockAfterIt) {
    struct Case {
        StockPlace place;
        double typed;
        double masuk, keluar, sisa;
        const char* namaP;
    };
    const Case cases[] = {
        {StockPlace::Warehouse, 12, 2, 0, 17, "Edit (Gd) by: Budi"},
        {StockPlace::Warehouse, 7, 0, 3, 12, "Edit (Gd) by: Budi"},
        {StockPlace::ShopWindow, 8, 3, 0, 18, "Edit (Et) by: Budi"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString kode = QStringLiteral("KR-%1").arg(++n);
        addItem(db(), {.kode = kode,
                       .nama = QStringLiteral("Kopi Bubuk"),
                       .jumlah_akhir = 10,
                       .jumlah_etalase = 5,
                       .hpp = 12000});
        const ItemRecord loaded = load(kode);
        if (c.place == StockPlace::Warehouse) {
            ItemCorrection k = correctionOf(loaded);
            k.jumlah.typed = QString::number(c.typed);
            correctItem(db(), k, kUser);
        } else {
            ShopWindowData d = shopWindowOf(loaded);
            d.jumlah.typed = QString::number(c.typed);
            updateShopWindow(db(), d, loaded.jumlah_etalase, kUser);
        }
        const auto rows = cardOf(db(), kode);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0].masuk, c.masuk);
        EXPECT_DOUBLE_EQ(rows[0].keluar, c.keluar);
        EXPECT_DOUBLE_EQ(rows[0].sisa, c.sisa);
        EXPECT_EQ(rows[0].namaP, QString::fromUtf8(c.namaP));
        EXPECT_EQ(rows[0].satuan, QStringLiteral("PCS"));
        EXPECT_EQ(rows[0].tanggal, QDate(2026, 3, 14));
        EXPECT_EQ(rows[0].waktu, QStringLiteral("09:30:00"));
        expectCardEndsAtStock(db(), kode);
    }
}

// While "ubahharga" is on, quantities change only through documents: every
// save that takes a quantity refuses one typed by hand, as the screens grey
// the box, and writes nothing; a save that moves no quantity goes through.
TEST_F(ItemUpkeepTest, QuantitiesTypedByHandAreRefusedWhileOnlyDocumentsMayChangeThem) {
    writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("y"));
    addItem(db(),
            {.kode = QStringLiteral("UH-1"), .nama = QStringLiteral("Teh"), .jumlah_akhir = 10, .jumlah_etalase = 4});
    const ItemRecord loaded = load(QStringLiteral("UH-1"));
    const auto newItem = [&](double jumlah) {
        NewItem i;
        withAccounts(i);
        i.kode = QStringLiteral("UH-NEW");
        i.nama = QStringLiteral("Teh Baru");
        i.jumlah = jumlah;
        saveNewItem(db(), i);
    };
    const auto correction = [&](const char* typed) {
        ItemCorrection k = correctionOf(loaded);
        k.jumlah.typed = QString::fromLatin1(typed);
        correctItem(db(), k, kUser);
    };
    const auto shopWindow = [&](const char* typed) {
        ShopWindowData d = shopWindowOf(loaded);
        d.jumlah.typed = QString::fromLatin1(typed);
        updateShopWindow(db(), d, loaded.jumlah_etalase, kUser);
    };
    const auto shopWindowNew = [&](const char* typed) {
        ShopWindowData d = shopWindowOf(loaded);
        d.kode = QStringLiteral("UH-NEW");  // the shop-window step of the new item
        d.jumlah = {QStringLiteral("0"), QString::fromLatin1(typed)};
        saveShopWindowNew(db(), d);
    };
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"new item with 5", [&] { newItem(5); }},
        {"correction 12 over 10", [&] { correction("12"); }},
        {"shop window 7 over 4", [&] { shopWindow("7"); }},
        {"new shop window 3", [&] { shopWindowNew("3"); }},
    };
    for (const auto& [name, save] : refused) {
        SCOPED_TRACE(name);
        try {
            save();
            ADD_FAILURE() << "taken";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Jumlah barang tidak boleh diedit secara manual !"));
        }
        EXPECT_FALSE(itemCodeTaken(db(), QStringLiteral("UH-NEW")));
        EXPECT_DOUBLE_EQ(stockOf(db(), QStringLiteral("UH-1")).gudang, 10);
        EXPECT_DOUBLE_EQ(stockOf(db(), QStringLiteral("UH-1")).etalase, 4);
        EXPECT_TRUE(cardOf(db(), QStringLiteral("UH-1")).empty());
    }
    // Quantities left as they stand are taken.
    newItem(0);
    correction("10");
    shopWindow("4");
    shopWindowNew("0");
    EXPECT_DOUBLE_EQ(stockOf(db(), QStringLiteral("UH-NEW")).total(), 0);
    EXPECT_DOUBLE_EQ(stockOf(db(), QStringLiteral("UH-1")).total(), 14);
    EXPECT_TRUE(cardOf(db(), QStringLiteral("UH-1")).empty());
}

TEST_F(ItemUpkeepTest, CorrectionRewritesTheRecordAndResetsTheCount) {
    addItem(db(), {.kode = QStringLiteral("GL-01"), .nama = QStringLiteral("Gula"), .jumlah_akhir = 4});
    db().run(QStringLiteral("UPDATE barang SET manual = 9 WHERE kode = 'GL-01'"));
    ItemCorrection k = correctionOf(load(QStringLiteral("GL-01")));
    k.kode = QStringLiteral("  GL-01 ");
    k.nama = QStringLiteral("Gula Pasir");
    k.harga_jual = 15000;
    k.harga_jualBig = 700000;
    k.bunit = QStringLiteral("KARUNG");
    k.konversi = 50;
    k.stok_min = 5;
    k.perkiraan_barang = QStringLiteral("1140");
    k.deskripsi_barang = QStringLiteral("Persediaan Barang");
    correctItem(db(), k, kUser);
    const ItemRecord r = load(QStringLiteral("GL-01"));
    EXPECT_EQ(r.nama, QStringLiteral("Gula Pasir"));
    EXPECT_DOUBLE_EQ(r.harga_jual, 15000);
    EXPECT_DOUBLE_EQ(r.harga_jualBig, 700000);
    EXPECT_EQ(r.bunit, QStringLiteral("KARUNG"));
    EXPECT_DOUBLE_EQ(r.konversi, 50);
    EXPECT_DOUBLE_EQ(r.stok_min, 5);
    EXPECT_EQ(r.deskripsi_barang, QStringLiteral("Persediaan Barang"));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT manual FROM barang WHERE kode = 'GL-01'")).toDouble(), 0);
    EXPECT_TRUE(cardOf(db(), QStringLiteral("GL-01")).empty());
}

// A correction moves only what was typed. The boxes show the stock rounded to
// two decimals; a box whose text the user left as shown moves nothing, so
// the stored value stays to its last decimal.
TEST_F(ItemUpkeepTest, ACorrectionMovesOnlyWhatWasTyped) {
    const double sum = 0.1 + 0.2;  // 0.30000000000000004, shown "0.3"
    struct Case {
        const char* name;
        double gudang, etalase;  // stored
        StockPlace place;        // the box at hand
        const char* typed;       // nullptr: left as shown
        double masuk, keluar;    // the stock-card row; both 0: no row
        double gudangAfter, etalaseAfter;
    };
    const Case cases[] = {
        // Name only, stock 10.125 shown "10.12": no row, the stock kept whole.
        {"name only", 10.125, 0, StockPlace::Warehouse, nullptr, 0, 0, 10.125, 0},
        // 12 typed over "10.12": in 12 - 10.125 = 1.875, stock 12.
        {"quantity typed", 10.125, 0, StockPlace::Warehouse, "12", 1.875, 0, 12, 0},
        // 10.1 typed over "10.12": out 10.125 - 10.1 = 0.025; the card ends at
        // 10.1 + 4 in the shop window = 14.1.
        {"three decimals typed down", 10.125, 4, StockPlace::Warehouse, "10.1", 0, 0.025, 10.1, 4},
        // The box locked by "ubahharga" keeps its text: nothing moves.
        {"box locked", sum, 0, StockPlace::Warehouse, nullptr, 0, 0, sum, 0},
        // The shop window left as shown ("2.12" for 2.125) on an update.
        {"shop window unchanged", 3, 2.125, StockPlace::ShopWindow, nullptr, 0, 0, 3, 2.125},
        // 5 typed over "2.12": in 5 - 2.125 = 2.875, the card ends at 3 + 5 = 8.
        {"shop window typed", 3, 2.125, StockPlace::ShopWindow, "5", 2.875, 0, 3, 5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kode = QStringLiteral("TK-%1").arg(++n);
        addItem(db(), {.kode = kode,
                       .nama = QStringLiteral("Terigu"),
                       .jumlah_akhir = c.gudang,
                       .jumlah_etalase = c.etalase,
                       .hpp = 9000});
        const ItemRecord loaded = load(kode);
        if (c.place == StockPlace::Warehouse) {
            ItemCorrection k = correctionOf(loaded);
            k.nama = QStringLiteral("Terigu Protein Tinggi");
            if (c.typed) k.jumlah.typed = QString::fromLatin1(c.typed);
            correctItem(db(), k, kUser);
            EXPECT_EQ(load(kode).nama, QStringLiteral("Terigu Protein Tinggi"));
        } else {
            ShopWindowData d = shopWindowOf(loaded);
            if (c.typed) d.jumlah.typed = QString::fromLatin1(c.typed);
            updateShopWindow(db(), d, loaded.jumlah_etalase, kUser);
        }
        const auto rows = cardOf(db(), kode);
        if (c.masuk == 0 && c.keluar == 0) {
            EXPECT_TRUE(rows.empty());
        } else {
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_NEAR(rows[0].masuk, c.masuk, 1e-9);
            EXPECT_NEAR(rows[0].keluar, c.keluar, 1e-9);
            EXPECT_NEAR(rows[0].sisa, c.gudangAfter + c.etalaseAfter, 1e-9);
        }
        EXPECT_DOUBLE_EQ(stockOf(db(), kode).gudang, c.gudangAfter);
        EXPECT_DOUBLE_EQ(stockOf(db(), kode).etalase, c.etalaseAfter);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

// "Cek HPP": a cost box left as shown keeps the stored cost to its last
// decimal; a box the user changed is written.
TEST_F(ItemUpkeepTest, TheCostOverrideKeepsABoxLeftAsShown) {
    addItem(db(), {.kode = QStringLiteral("HP-1"),
                   .nama = QStringLiteral("Kopi"),
                   .hpp = 12809.5238095,
                   .harga_beli = 12500.125});
    const QString hppShown = formatStandard(12809.5238095);
    ASSERT_EQ(hppShown, QStringLiteral("12,809.52"));
    overrideCost(db(), QStringLiteral("HP-1"), QStringLiteral("Kopi Robusta"),
                 {QStringLiteral("12,500.13"), QStringLiteral("13,000.00")}, {hppShown, hppShown}, kUser);
    ItemRecord r = load(QStringLiteral("HP-1"));
    EXPECT_EQ(r.nama, QStringLiteral("Kopi Robusta"));
    EXPECT_DOUBLE_EQ(r.harga_beli, 13000);
    EXPECT_DOUBLE_EQ(r.hpp, 12809.5238095);
    // Both left as shown: the name alone changes.
    overrideCost(db(), QStringLiteral("HP-1"), QStringLiteral("Kopi Arabika"),
                 {QStringLiteral("13,000.00"), QStringLiteral("13,000.00")}, {hppShown, QStringLiteral(" 12,809.52 ")},
                 kUser);
    r = load(QStringLiteral("HP-1"));
    EXPECT_EQ(r.nama, QStringLiteral("Kopi Arabika"));
    EXPECT_DOUBLE_EQ(r.hpp, 12809.5238095);
    // A changed box that holds no number is refused by its name, nothing written.
    try {
        overrideCost(db(), QStringLiteral("HP-1"), QStringLiteral("X"),
                     {QStringLiteral("13,000.00"), QStringLiteral("13,000.00")},
                     {hppShown, QStringLiteral("12.809,52")}, kUser);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("HPP harus diisi dengan angka !"));
    }
    EXPECT_EQ(load(QStringLiteral("HP-1")).nama, QStringLiteral("Kopi Arabika"));
    EXPECT_TRUE(saveLockFree(db()));
}

// An item made inactive holds no stock: the stock after the correction counts,
// not only the stock stored before it.
TEST_F(ItemUpkeepTest, AnItemMadeInactiveWithTheQuantityRaisedIsRefused) {
    addItem(db(), {.kode = QStringLiteral("IN-1"), .nama = QStringLiteral("Sirup")});
    ItemCorrection k = correctionOf(load(QStringLiteral("IN-1")));
    k.inactive = true;
    k.jumlah.typed = QStringLiteral("5");
    try {
        correctItem(db(), k, kUser);
        ADD_FAILURE() << "an inactive item got stock";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("Tidak bisa dinon-aktifkan. Persediaan barang di gudang / etalase masih ada !"));
    }
    const ItemRecord r = load(QStringLiteral("IN-1"));
    EXPECT_TRUE(r.active());
    EXPECT_DOUBLE_EQ(r.jumlah_akhir, 0);
    EXPECT_TRUE(cardOf(db(), QStringLiteral("IN-1")).empty());
    EXPECT_TRUE(saveLockFree(db()));
    // Without stock, before and after, it goes inactive.
    k.jumlah.typed = k.jumlah.shown;
    correctItem(db(), k, kUser);
    EXPECT_FALSE(load(QStringLiteral("IN-1")).active());
}

// The update from the list takes an item that never had shop-window data:
// no barcode, no group, no department.
TEST_F(ItemUpkeepTest, TheShopWindowUpdateTakesEmptyBarcodeAndDepartment) {
    addItem(db(), {.kode = QStringLiteral("EM-1"), .nama = QStringLiteral("Garam"), .jumlah_akhir = 2});
    ShopWindowData d = shopWindowOf(load(QStringLiteral("EM-1")));
    d.barcode.clear();
    d.groupCode = QStringLiteral("999");
    d.deptCode.clear();
    d.harga_jual1 = 2500;
    updateShopWindow(db(), d, 0, kUser);
    const ItemRecord r = load(QStringLiteral("EM-1"));
    EXPECT_TRUE(r.barcode.isEmpty());
    EXPECT_EQ(r.kd_group, QStringLiteral("999"));
    EXPECT_EQ(r.kd_dept, QStringLiteral("999"));
    EXPECT_DOUBLE_EQ(r.harga_jual1, 2500);
    EXPECT_TRUE(cardOf(db(), QStringLiteral("EM-1")).empty());
    // A price box that holds no number is named.
    d.harga_jual2 = std::nullopt;
    try {
        updateShopWindow(db(), d, 0, kUser);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Harga Jual 2 harus diisi dengan angka !"));
    }
    EXPECT_TRUE(saveLockFree(db()));
}

// ----------------------------------------------------------------- guards

TEST_F(ItemUpkeepTest, GuardsRefuseDeletionAndDeactivationWithoutWritingAnything) {
    struct Case {
        const char* name;
        double gudang, etalase, typed;
        const char* line;    // status of a cashier line of the item, "" for none
        const char* header;  // status of that line's sale
        const char* cause;   // message after "Tidak bisa dihapus. " / "Tidak bisa dinon-aktifkan. "
    };
    const Case cases[] = {
        {"stock in the shop window", 0, 2, 0, "", "", "Persediaan barang di gudang / etalase masih ada !"},
        {"stored stock while 0 is typed", 5, 0, 0, "", "", "Persediaan barang di gudang / etalase masih ada !"},
        {"stock before cashier lines", 1, 0, 1, "b", "b", "Persediaan barang di gudang / etalase masih ada !"},
        {"cashier line not posted", 0, 0, 0, "b", "s", "Data jumlah barang masih belum di-Update ! "},
        {"sale not imported", 0, 0, 0, "s", "b", "Masih ada transaksi barang yang belum di-Import !"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kode = QStringLiteral("GD-%1").arg(++n);
        addItem(
            db(),
            {.kode = kode, .nama = QStringLiteral("Teh Celup"), .jumlah_akhir = c.gudang, .jumlah_etalase = c.etalase});
        if (*c.line) {
            const QString sale = QStringLiteral("KS%1").arg(n, 8, 10, QLatin1Char('0'));
            db().run(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, status) VALUES (?, ?)"),
                     {sale, QString::fromLatin1(c.header)});
            db().run(QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, jumlah_barang, status) "
                                    "VALUES (?, ?, 1, ?)"),
                     {sale, kode.toLower(), QString::fromLatin1(c.line)});
        }
        const ItemRecord before = load(kode);

        try {
            deleteItem(db(), kode);
            ADD_FAILURE() << "deleted";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Tidak bisa dihapus. ") + QString::fromUtf8(c.cause));
            EXPECT_TRUE(e.title().isEmpty());
        }
        ItemCorrection k = correctionOf(before);
        k.inactive = true;
        k.nama = QStringLiteral("Teh Celup Baru");
        k.jumlah.typed = QString::number(c.typed);
        try {
            correctItem(db(), k, kUser);
            ADD_FAILURE() << "deactivated";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Tidak bisa dinon-aktifkan. ") + QString::fromUtf8(c.cause));
        }
        const ItemRecord after = load(kode);
        EXPECT_EQ(after.nama, QStringLiteral("Teh Celup"));
        EXPECT_TRUE(after.active());
        EXPECT_DOUBLE_EQ(after.jumlah_akhir, c.gudang);
        EXPECT_TRUE(cardOf(db(), kode).empty());
        EXPECT_TRUE(saveLockFree(db()));
    }
}

TEST_F(ItemUpkeepTest, LockTakenElsewhereRefusesTheLockingSavesWithoutWriting) {
    addItem(db(), {.kode = QStringLiteral("LK-1"),
                   .nama = QStringLiteral("Lilin"),
                   .jumlah_akhir = 10,
                   .jumlah_etalase = 5,
                   .hpp = 1000,
                   .harga_beli = 900});
    const ItemRecord loaded = load(QStringLiteral("LK-1"));
    auto other = m_db.openSecond();
    SaveLock held(*other);

    const std::vector<std::pair<const char*, std::function<void()>>> saves = {
        {"correction",
         [&] {
             ItemCorrection k = correctionOf(loaded);
             k.jumlah.typed = QStringLiteral("3");
             k.nama = QStringLiteral("X");
             correctItem(db(), k, kUser);
         }},
        {"shop window",
         [&] {
             ShopWindowData d = shopWindowOf(loaded);
             d.jumlah.typed = QStringLiteral("1");
             updateShopWindow(db(), d, 5, kUser);
         }},
        {"cost override",
         [&] {
             overrideCost(db(), QStringLiteral("LK-1"), QStringLiteral("X"), {{}, QStringLiteral("1")},
                          {{}, QStringLiteral("2")}, kUser);
         }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        try {
            save();
            ADD_FAILURE() << "saved under a taken lock";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), saveLockBusyText());
        }
    }
    const ItemRecord after = load(QStringLiteral("LK-1"));
    EXPECT_EQ(after.nama, QStringLiteral("Lilin"));
    EXPECT_DOUBLE_EQ(after.jumlah_akhir, 10);
    EXPECT_DOUBLE_EQ(after.jumlah_etalase, 5);
    EXPECT_DOUBLE_EQ(after.hpp, 1000);
    EXPECT_TRUE(cardOf(db(), QStringLiteral("LK-1")).empty());
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpp_override_log")), 0);
}

TEST_F(ItemUpkeepTest, AnItemGoneMeanwhileFailsTheSaveAndFreesTheLock) {
    ItemRecord ghost;
    ghost.kode = QStringLiteral("HILANG");
    ghost.nunit = ghost.bunit = QStringLiteral("PCS");
    ItemCorrection k = correctionOf(ghost);
    k.jumlah.typed = QStringLiteral("4");
    EXPECT_THROW(correctItem(db(), k, kUser), RuleError);
    EXPECT_THROW(updateShopWindow(db(), shopWindowOf(ghost), 1, kUser), RuleError);
    EXPECT_THROW(overrideCost(db(), QStringLiteral("HILANG"), QStringLiteral("X"), {{}, QStringLiteral("1")},
                              {{}, QStringLiteral("1")}, kUser),
                 RuleError);
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpp_override_log")), 0);
}

TEST_F(ItemUpkeepTest, DeletionRemovesTheItemAndCountsWhatIsLeft) {
    addItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Satu")});
    addItem(db(), {.kode = QStringLiteral("A2"), .nama = QStringLiteral("Dua")});
    EXPECT_EQ(deleteItem(db(), QStringLiteral("A1")), 1);
    EXPECT_EQ(deleteItem(db(), QStringLiteral(" A2 ")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("barang")), 0);
    EXPECT_THROW(deleteItem(db(), QStringLiteral("A2")), RuleError);
}

// --------------------------------------------------------------- new item

TEST_F(ItemUpkeepTest, NewItemUnitChecks) {
    struct Case {
        std::optional<double> konversi;
        const char* nunit;
        const char* bunit;
        const char* refusal;  // "" when saved
    };
    const Case cases[] = {
        {0.5, "PCS", "DUS", "Konversi Minimal 1 "},
        {std::nullopt, "PCS", "DUS", "Konversi Minimal 1 "},
        {12, "pcs", "PCS", "Satuan Normal Unit dan Big Unit tidak boleh sama "},
        {1.5, "PCS", "DUS", ""},
        {1, "PCS", "PCS", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        NewItem item;
        withAccounts(item);
        item.kode = QStringLiteral("NU-%1").arg(++n);
        item.nama = QStringLiteral("Barang Baru");
        item.konversi = c.konversi;
        item.nunit = QString::fromLatin1(c.nunit);
        item.bunit = QString::fromLatin1(c.bunit);
        if (*c.refusal) {
            try {
                saveNewItem(db(), item);
                ADD_FAILURE() << "saved";
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.text(), QString::fromLatin1(c.refusal));
                EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
            }
            EXPECT_FALSE(itemCodeTaken(db(), item.kode));
        } else {
            saveNewItem(db(), item);
            EXPECT_DOUBLE_EQ(load(item.kode).konversi, *c.konversi);
        }
    }
}

TEST_F(ItemUpkeepTest, NewItemRecordAsSaved) {
    NewItem item;
    withAccounts(item);
    item.kode = QStringLiteral(" BR-001 ");
    item.nama = QStringLiteral("Beras Pak'De 5 kg");
    item.harga_beli = 2500;
    item.jumlah = 10;
    item.harga_jual = 123456789;
    item.harga_jualBig = 1234567.89;
    item.perkiraan_barang = QStringLiteral("1140");
    item.deskripsi_barang = QStringLiteral("Persediaan");
    saveNewItem(db(), item);

    const QVariantList r = db().firstRow(
        QStringLiteral("SELECT kode, jumlah_awal, jumlah_akhir, jumlah_beli, total_beli, harga_beli, hpp, harga_jual, "
                       "harga_jualBig, stok_min, Status, KD_GROUP, kd_dept, jumlah_etalase, manual, nunit, bunit "
                       "FROM barang"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[0].toString(), QStringLiteral("BR-001"));
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 10);
    EXPECT_DOUBLE_EQ(r[2].toDouble(), 10);
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 10);
    EXPECT_DOUBLE_EQ(r[4].toDouble(), 25000);
    EXPECT_DOUBLE_EQ(r[5].toDouble(), 2500);
    EXPECT_DOUBLE_EQ(r[6].toDouble(), 2500);
    EXPECT_EQ(r[7].toDouble(), 123456789.0);  // kept exactly, never narrowed
    EXPECT_EQ(r[8].toDouble(), 1234567.89);
    EXPECT_DOUBLE_EQ(r[9].toDouble(), 1);
    EXPECT_EQ(r[10].toString(), QStringLiteral("Aktif"));
    EXPECT_EQ(r[11].toString(), QStringLiteral("999"));
    EXPECT_EQ(r[12].toString(), QStringLiteral("999"));
    EXPECT_DOUBLE_EQ(r[13].toDouble(), 0);
    EXPECT_DOUBLE_EQ(r[14].toDouble(), 0);
    EXPECT_EQ(r[15].toString(), QStringLiteral("PCS"));
    EXPECT_EQ(settingText(db(), QStringLiteral("br")).value_or(QString()), QStringLiteral("BR-001"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM ceksetup WHERE nama = 'barang'")).toString(),
              QStringLiteral("s"));
    // The opening quantity is the starting stock: no card row, no journal.
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
}

TEST_F(ItemUpkeepTest, NewItemRefusesATakenOrEmptyCodeInsideTheSave) {
    addItem(db(), {.kode = QStringLiteral("KP-01"), .nama = QStringLiteral("Kapur")});
    struct Case {
        const char* kode;
        const char* nama;
        const char* refusal;
    };
    const Case cases[] = {
        {"  KP-01 ", "Kapur Tulis", "Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "},
        {"kp-01", "Kapur Tulis", "Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "},
        {"   ", "Kapur Tulis", "Data harus dilengkapi !\nKode Barang belum diisi."},
        {"KP-02", "  ", "Data harus dilengkapi !\nNama Barang belum diisi."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kode);
        NewItem item;
        withAccounts(item);
        item.kode = QString::fromLatin1(c.kode);
        item.nama = QString::fromLatin1(c.nama);
        try {
            saveNewItem(db(), item);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(c.refusal));
        }
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("barang")), 1);
    EXPECT_NE(settingText(db(), QStringLiteral("br")).value_or(QString()), QStringLiteral("KP-02"));
}

TEST_F(ItemUpkeepTest, ShopWindowDataAfterANewItem) {
    NewItem item;
    withAccounts(item);
    item.kode = QStringLiteral("ET-1");
    item.nama = QStringLiteral("Permen");
    item.jumlah = 20;
    saveNewItem(db(), item);
    ShopWindowData d = shopWindowOf(load(QStringLiteral("ET-1")));
    d.barcode = QString();
    try {
        saveShopWindowNew(db(), d);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Data harus dilengkapi !\nBarcode belum diisi."));
    }
    d.barcode = QStringLiteral("8990000000017");
    d.groupCode = QStringLiteral("G1");
    d.deptCode = QStringLiteral("D1");
    d.harga_jual1 = 1100;
    d.jumlah.typed = QStringLiteral("4");
    d.keterangan1 = QStringLiteral("PT Manis");
    d.bkp = true;
    saveShopWindowNew(db(), d);
    const ItemRecord r = load(QStringLiteral("ET-1"));
    EXPECT_EQ(r.barcode, QStringLiteral("8990000000017"));
    EXPECT_EQ(r.kd_group, QStringLiteral("G1"));
    EXPECT_EQ(r.kd_dept, QStringLiteral("D1"));
    EXPECT_DOUBLE_EQ(r.harga_jual1, 1100);
    EXPECT_DOUBLE_EQ(r.jumlah_etalase, 4);
    EXPECT_DOUBLE_EQ(r.jumlah_akhir, 20);
    EXPECT_EQ(r.keterangan1, QStringLiteral("PT Manis"));
    EXPECT_EQ(r.ppn, QStringLiteral("y"));
}

// ------------------------------------------------------------------- list

TEST_F(ItemUpkeepTest, ShadingOfTheList) {
    const std::vector<int> none;
    EXPECT_EQ(shadedRows(2), none);
    EXPECT_EQ(shadedRows(3), std::vector<int>{2});
    EXPECT_EQ(shadedRows(4), std::vector<int>{2});
    const auto many = shadedRows(600);
    ASSERT_EQ(many.size(), 249u);  // 2, 4, ..., 498
    EXPECT_EQ(many.front(), 2);
    EXPECT_EQ(many.back(), 498);
    EXPECT_EQ(formatQuantity(2.125), QStringLiteral("2.12"));
    EXPECT_EQ(formatQuantity(2.375), QStringLiteral("2.38"));
}

TEST_F(ItemUpkeepTest, ListPagesAndCountsAgreeWithTheWholeListing) {
    // Codes in mixed case: the list orders them without regard to case, and
    // reading on from the last code shown must follow the same order.
    const char* codes[] = {"a4", "C3", "A2", "b1", "B5", "c6", "A7"};
    for (const char* kode : codes) {
        const QString k = QString::fromLatin1(kode);
        addItem(db(), {.kode = k, .nama = (k == "A2" || k == "B5" || k == "c6" ? "Kopi " : "Teh ") + k});
    }
    addItem(
        db(),
        {.kode = QStringLiteral("B0"), .nama = QStringLiteral("Kopi lama"), .status = QStringLiteral("Tidak Aktif")});
    db().run(QStringLiteral("UPDATE barang SET kd_dept = 'D1' WHERE kode IN ('a4', 'b1', 'c6', 'B0')"));

    ItemFilter dept;
    dept.kind = ItemFilter::Kind::Department;
    dept.deptCode = QStringLiteral("D1");
    struct Case {
        const char* what;
        ItemListing listing;
        QStringList expected;  // the active items of the listing, "a" < "B" < "c" whatever the case
    };
    const Case cases[] = {
        {"all", {}, {"A2", "a4", "A7", "b1", "B5", "C3", "c6"}},
        {"department", {dept, std::nullopt, {}}, {"a4", "b1", "c6"}},
        {"name search", {{}, ItemSearchBy::Name, QStringLiteral(" kopi ")}, {"A2", "B5", "c6"}},
        {"code search", {{}, ItemSearchBy::Code, QStringLiteral("B")}, {"b1", "B5"}},
        {"nothing found", {{}, ItemSearchBy::Name, QStringLiteral("susu")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(countItems(db(), c.listing), c.expected.size());
        // Pages of two, read on from the last code, and read by offset.
        QStringList onward, byOffset;
        std::optional<QString> after;
        for (int page = 0; page < 5; ++page) {
            for (const ItemListRow& r : itemListPage(db(), c.listing, after, 0, 2)) onward << r.kode;
            if (!onward.isEmpty()) after = onward.last();
            for (const ItemListRow& r : itemListPage(db(), c.listing, std::nullopt, page * 2, 2)) byOffset << r.kode;
        }
        EXPECT_EQ(onward, c.expected);
        EXPECT_EQ(byOffset, c.expected);
    }
}

TEST_F(ItemUpkeepTest, FilterBoxesOfferEachValueOnceInOrder) {
    const char* accounts[] = {"Persediaan", "Barang Dagang", "Persediaan", "", nullptr};
    for (int i = 0; i < 5; ++i) {
        addItem(db(), {.kode = QStringLiteral("K%1").arg(i), .nama = QStringLiteral("Barang")});
        db().run(QStringLiteral("UPDATE barang SET deskripsi_barang = ?, keterangan2 = ? WHERE kode = ?"),
                 {accounts[i] ? QVariant(QString::fromLatin1(accounts[i])) : QVariant(QMetaType(QMetaType::QString)),
                  QStringLiteral("Rak %1").arg(2 - i / 2), QStringLiteral("K%1").arg(i)});
    }
    // An empty value is offered, an item without any value is not.
    EXPECT_EQ(itemAccountNames(db()), (QStringList{"", "Barang Dagang", "Persediaan"}));
    // Rak 2 (K0, K1), Rak 1 (K2, K3), Rak 0 (K4).
    EXPECT_EQ(itemRemarkValues(db(), 2), (QStringList{"Rak 0", "Rak 1", "Rak 2"}));
    EXPECT_EQ(itemRemarkValues(db(), 1), QStringList{});
}

TEST_F(ItemUpkeepTest, ListFiltersShowActiveItemsInCodeOrder) {
    db().run(QStringLiteral("INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G1', 'Makanan'), ('G2', 'Minuman')"));
    // One department name in two groups: the filter goes by the code chosen.
    db().run(
        QStringLiteral("INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT) VALUES "
                       "('D1', 'G1', 'Umum'), ('D2', 'G2', 'Umum'), ('D3', 'G2', 'Dingin')"));
    addItem(db(), {.kode = QStringLiteral("C3"), .nama = QStringLiteral("Cokelat")});
    addItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Air")});
    addItem(db(), {.kode = QStringLiteral("B2"), .nama = QStringLiteral("Biskuit")});
    addItem(db(),
            {.kode = QStringLiteral("Z9"), .nama = QStringLiteral("Zaitun"), .status = QStringLiteral("Tidak Aktif")});
    db().run(
        QStringLiteral("UPDATE barang SET kd_dept = 'D2', keterangan3 = 'Des 2026', deskripsi_barang = 'Persediaan' "
                       "WHERE kode IN ('A1', 'Z9')"));
    db().run(QStringLiteral("UPDATE barang SET kd_dept = 'D1' WHERE kode IN ('B2', 'C3')"));

    auto codes = [](const std::vector<ItemListRow>& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.kode;
        return out;
    };
    EXPECT_EQ(codes(listItems(db(), {})), (QStringList{"A1", "B2", "C3"}));
    auto filter = [](ItemFilter::Kind kind, const QString& value, int remark = 1) {
        ItemFilter f;
        f.kind = kind;
        (kind == ItemFilter::Kind::Department ? f.deptCode : f.value) = value;
        f.remark = remark;
        return f;
    };
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Department, "D1"))), (QStringList{"B2", "C3"}));
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Department, "D2"))), QStringList{"A1"});
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Remark, "Des 2026", 3))), QStringList{"A1"});
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Remark, "Des 2026", 1))), QStringList{});
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Account, "Persediaan"))), QStringList{"A1"});
    const auto depts = groupDepartments(db(), QStringLiteral("G2"));
    ASSERT_EQ(depts.size(), 2u);
    EXPECT_EQ(depts[0].code, QStringLiteral("D2"));
    EXPECT_EQ(depts[1].name, QStringLiteral("Dingin"));
}

TEST_F(ItemUpkeepTest, SearchesAreLiteralAndLongTextsSearchBarcodes) {
    addItem(db(), {.kode = QStringLiteral("BR-01"), .nama = QStringLiteral("Beras Pak'De")});
    addItem(db(), {.kode = QStringLiteral("BR-02"), .nama = QStringLiteral("Diskon 50% Sabun")});
    addItem(db(), {.kode = QStringLiteral("BR-03"), .nama = QStringLiteral("Diskon 50 Sabun")});
    addItem(db(), {.kode = QStringLiteral("899123456789"), .nama = QStringLiteral("Kode panjang")});
    db().run(QStringLiteral("UPDATE barang SET BARCODE = '8991234567890' WHERE kode = 'BR-03'"));
    struct Case {
        ItemSearchBy by;
        const char* text;
        QStringList codes;
    };
    const Case cases[] = {
        {ItemSearchBy::Name, "pak'de", {"BR-01"}},
        {ItemSearchBy::Name, "50%", {"BR-02"}},
        {ItemSearchBy::Name, "n_5", {}},
        {ItemSearchBy::Code, "br-", {"BR-01", "BR-02", "BR-03"}},
        {ItemSearchBy::Code, " 8991234567890 ", {"BR-03"}},      // 13 characters: the barcodes
        {ItemSearchBy::Code, "899123456789", {"899123456789"}},  // 12: the codes
        {ItemSearchBy::Code, "", {"899123456789", "BR-01", "BR-02", "BR-03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList got;
        for (const auto& r : searchItems(db(), c.by, QString::fromLatin1(c.text))) got << r.kode;
        EXPECT_EQ(got, c.codes);
    }
}

// --------------------------------------------------------- inactive items

TEST_F(ItemUpkeepTest, InactiveItemsAreListedSearchedAndReactivated) {
    addItem(db(), {.kode = QStringLiteral("T2"), .nama = QStringLiteral("Tepung"), .status = "Tidak Aktif"});
    addItem(db(), {.kode = QStringLiteral("T1"), .nama = QStringLiteral("Teh"), .status = "Tidak Aktif"});
    addItem(db(), {.kode = QStringLiteral("T3"), .nama = QStringLiteral("Telur")});
    ASSERT_EQ(inactiveItems(db()).size(), 2u);
    EXPECT_EQ(inactiveItems(db())[0].kode, QStringLiteral("T1"));
    const auto found = searchInactiveItems(db(), ItemSearchBy::Name, QStringLiteral("te"));
    ASSERT_EQ(found.size(), 2u);  // Telur is active
    reactivateItem(db(), QStringLiteral("T1"));
    EXPECT_EQ(inactiveItems(db()).size(), 1u);
    EXPECT_EQ(listItems(db(), {}).size(), 2u);
    try {
        reactivateItem(db(), QString());
        ADD_FAILURE() << "reactivated nothing";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Tidak ada data !"));
    }
}

TEST_F(ItemUpkeepTest, ExportReadBackWithAndWithoutTheRightToSeeCosts) {
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is needed to read the workbook back";
    addItem(db(), {.kode = QStringLiteral("007"),
                   .nama = QStringLiteral("Kecap Manis"),
                   .jumlah_akhir = 12.5,
                   .jumlah_etalase = 3,
                   .hpp = 8000,
                   .harga_beli = 7500,
                   .harga_jual = 10000});
    db().run(QStringLiteral("UPDATE barang SET BARCODE = '0899000000012' WHERE kode = '007'"));
    const auto rows = listItems(db(), {});
    struct Case {
        bool shopWindow, withCosts;
        QStringList headings;
        QStringList values;  // row 3, from column A on
    };
    const Case cases[] = {
        {false,
         true,
         {"KODE", "NAMA", "JUMLAH", "SATUAN", "HARGA JUAL", "HPP", "HARGA BELI", "BARCODE"},
         {"007", "Kecap Manis", "12.5", "PCS", "10000", "8000", "7500", "0899000000012"}},
        {false,
         false,
         {"KODE", "NAMA", "JUMLAH", "SATUAN", "HARGA JUAL", "BARCODE"},
         {"007", "Kecap Manis", "12.5", "PCS", "10000", "0899000000012"}},
        {true,
         true,
         {"KODE", "NAMA", "JUMLAH", "ETALASE", "SATUAN", "HARGA JUAL", "HPP", "HARGA BELI", "BARCODE"},
         {"007", "Kecap Manis", "12.5", "3", "PCS", "10000", "8000", "7500", "0899000000012"}},
        {true,
         false,
         {"KODE", "NAMA", "JUMLAH", "ETALASE", "SATUAN", "HARGA JUAL", "BARCODE"},
         {"007", "Kecap Manis", "12.5", "3", "PCS", "10000", "0899000000012"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString path = m_db.folder() + QStringLiteral("/barang%1.xlsx").arg(++n);
        writeXlsx(path, itemListSheet(rows, c.shopWindow, c.withCosts));
        const auto cells = test::readSheet(path);
        EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("DAFTAR BARANG"));
        for (int col = 0; col < 10; ++col) {
            const QString letter = QString(QChar(u'A' + col));
            EXPECT_EQ(cells.value(letter + QStringLiteral("2")).value, c.headings.value(col)) << letter.toStdString();
            EXPECT_EQ(cells.value(letter + QStringLiteral("3")).value, c.values.value(col)) << letter.toStdString();
        }
    }
}

TEST_F(ItemUpkeepTest, PrintedListOfASearchGolden) {
    addItem(db(), {.kode = QStringLiteral("BR-01"),
                   .nama = QStringLiteral("Beras Pak'De"),
                   .jumlah_akhir = 12.5,
                   .harga_jual = 65000});
    addItem(db(), {.kode = QStringLiteral("BR-02"),
                   .nama = QStringLiteral("Beras Merah"),
                   .jumlah_akhir = 3,
                   .jumlah_etalase = 2.125,
                   .harga_jual = 1250});
    addItem(db(), {.kode = QStringLiteral("BR-03"), .nama = QStringLiteral("Beras Ketan"), .harga_jual = 18000.5});
    addItem(db(), {.kode = QStringLiteral("GL-01"), .nama = QStringLiteral("Gula Pasir"), .jumlah_akhir = 9});
    const auto rows = searchItems(db(), ItemSearchBy::Code, QStringLiteral("br-"));
    ASSERT_EQ(rows.size(), 3u);
    QString dump;
    for (bool shopWindow : {false, true})
        dump += report::dumpText(report::paginate(
                    itemListLayout(shopWindow, QStringLiteral("PT Sumber Makmur"), QStringLiteral("Semua")),
                    itemListReportRows(rows))) +
                QStringLiteral("----\n");
    expectGoldenText(QStringLiteral("tests/masterdata/golden/barang.txt"), dump);
}

// ---------------------------------------------------------- cost override

TEST_F(ItemUpkeepTest, CostOverrideChangesOnlyNamePriceAndCostAndLogsIt) {
    addItem(db(), {.kode = QStringLiteral("OV-1"),
                   .nama = QStringLiteral("Oli"),
                   .jumlah_akhir = 6,
                   .hpp = 10000,
                   .harga_beli = 9500,
                   .harga_jual = 15000});
    overrideCost(db(), QStringLiteral(" OV-1 "), QStringLiteral("Oli Mesin"),
                 {QStringLiteral("9,500.00"), QStringLiteral("11000")},
                 {QStringLiteral("10,000.00"), QStringLiteral("12,000.00")}, kUser);
    const ItemRecord r = load(QStringLiteral("OV-1"));
    EXPECT_EQ(r.nama, QStringLiteral("Oli Mesin"));
    EXPECT_DOUBLE_EQ(r.harga_beli, 11000);
    EXPECT_DOUBLE_EQ(r.hpp, 12000);
    EXPECT_DOUBLE_EQ(r.harga_jual, 15000);
    EXPECT_DOUBLE_EQ(r.jumlah_akhir, 6);
    const QVariantList log = db().firstRow(QStringLiteral(
        "SELECT waktu, user_name, kode, harga_beli_lama, harga_beli_baru, hpp_lama, hpp_baru FROM hpp_override_log"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0].toString(), QStringLiteral("2026-03-14 09:30:00"));
    EXPECT_EQ(log[1].toString(), kUser);
    EXPECT_EQ(log[2].toString(), QStringLiteral("OV-1"));
    EXPECT_DOUBLE_EQ(log[3].toDouble(), 9500);
    EXPECT_DOUBLE_EQ(log[4].toDouble(), 11000);
    EXPECT_DOUBLE_EQ(log[5].toDouble(), 10000);
    EXPECT_DOUBLE_EQ(log[6].toDouble(), 12000);
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
    EXPECT_TRUE(saveLockFree(db()));
}

// --------------------------------------------------------- selling prices

TEST_F(ItemUpkeepTest, MarginsOverCost) {
    const double hpp = 10000;
    EXPECT_EQ(formatStandard(priceAtMargin(25, hpp)), QStringLiteral("12,500.00"));
    EXPECT_EQ(formatMargin(*marginOver(12500, hpp)), QStringLiteral("25."));
    EXPECT_EQ(formatMargin(*marginOver(13000, hpp)), QStringLiteral("30."));
    EXPECT_EQ(formatMargin(*marginOver(9000, hpp)), QStringLiteral("-10."));
    EXPECT_EQ(formatStandard(priceAtMargin(10, hpp * 12)), QStringLiteral("132,000.00"));
    EXPECT_EQ(formatMargin(*marginOver(10000, 9000)), QStringLiteral("11.11"));
    EXPECT_EQ(formatMargin(*marginOver(100000, 9000 * 10)), QStringLiteral("11.11"));
    EXPECT_EQ(formatMargin(*marginOver(9900, 9000)), QStringLiteral("10."));
    EXPECT_EQ(formatMargin(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(formatMargin(0), QStringLiteral("."));
    EXPECT_EQ(formatMargin(0.5), QStringLiteral(".5"));
    EXPECT_FALSE(marginOver(12500, 0).has_value());
}

TEST_F(ItemUpkeepTest, SellingPricesAreStoredForActiveItemsOnly) {
    addItem(db(), {.kode = QStringLiteral("HJ-1"), .nama = QStringLiteral("Susu"), .hpp = 10000});
    addItem(db(), {.kode = QStringLiteral("HJ-2"), .nama = QStringLiteral("Keju"), .status = "Tidak Aktif"});
    saveSellingPrices(db(), QStringLiteral("HJ-1"), {12500, 13000, 13500.004, 132000, 123456789, 0});
    const ItemRecord r = load(QStringLiteral("HJ-1"));
    EXPECT_DOUBLE_EQ(r.harga_jual, 12500);
    EXPECT_DOUBLE_EQ(r.harga_jual1, 13000);
    EXPECT_DOUBLE_EQ(r.harga_jual2, 13500);
    EXPECT_DOUBLE_EQ(r.harga_jualBig, 132000);
    EXPECT_EQ(r.harga_jualBig2, 123456789.0);
    EXPECT_DOUBLE_EQ(r.harga_jualBig3, 0);
    for (const char* kode : {"HJ-2", "HJ-9"}) {
        SCOPED_TRACE(kode);
        EXPECT_THROW(saveSellingPrices(db(), QString::fromLatin1(kode), {1, 1, 1, 1, 1, 1}), RuleError);
    }
    EXPECT_DOUBLE_EQ(load(QStringLiteral("HJ-2")).harga_jual, 0);
}

}  // namespace

// An item is stored only with its three accounts: each one missing or not of
// its list refuses the save naming its box, and nothing is written; chosen,
// they are stored with the accounts' own names.
TEST_F(ItemUpkeepTest, ANewItemIsRefusedWithoutEachOfItsThreeAccounts) {
    struct Case {
        const char* what;
        std::function<void(NewItem&)> change;
        const char* box;
        const char* text;
    };
    const Case cases[] = {
        {"no inventory account", [](NewItem& i) { i.perkiraan_barang.clear(); }, "Persediaan",
         "Data harus dilengkapi !\nPersediaan belum diisi."},
        {"no revenue account", [](NewItem& i) { i.perkiraan_pendapatan = QStringLiteral("  "); }, "Pendapatan",
         "Data harus dilengkapi !\nPendapatan belum diisi."},
        {"no cost account", [](NewItem& i) { i.perkiraan_hpp.clear(); }, "HPP",
         "Data harus dilengkapi !\nHPP belum diisi."},
        {"none of the three", [](NewItem& i) { i.perkiraan_barang = i.perkiraan_pendapatan = i.perkiraan_hpp = {}; },
         "Persediaan", "Data harus dilengkapi !\nPersediaan, Pendapatan, HPP belum diisi."},
        {"a revenue account as inventory", [](NewItem& i) { i.perkiraan_barang = QStringLiteral("4100"); },
         "Persediaan", "Perkiraan persediaan 4100 tidak ditemukan !"},
        {"an account the chart lacks", [](NewItem& i) { i.perkiraan_hpp = QStringLiteral("5999"); }, "HPP",
         "Perkiraan HPP 5999 tidak ditemukan !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewItem item;
        withAccounts(item);
        item.kode = QStringLiteral("KJU1");
        item.nama = QStringLiteral("Kaca Jendela");
        c.change(item);
        const auto before = databaseContents(db());
        try {
            saveNewItem(db(), item);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(c.text));
            EXPECT_EQ(e.box(), QString::fromLatin1(c.box));
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
    // All three chosen: stored, each with the chart's own name.
    NewItem item;
    withAccounts(item);
    item.kode = QStringLiteral("KJU1");
    item.nama = QStringLiteral("Kaca Jendela");
    item.deskripsi_barang = QStringLiteral("typed over");
    saveNewItem(db(), item);
    const ItemRecord r = load(QStringLiteral("KJU1"));
    EXPECT_EQ(r.perkiraan_barang, QStringLiteral("1140"));
    EXPECT_EQ(r.deskripsi_barang, QStringLiteral("Persediaan Barang"));
    EXPECT_EQ(r.perkiraan_pendapatan, QStringLiteral("4100"));
    EXPECT_EQ(r.deskripsi_pendapatan, QStringLiteral("Penjualan"));
    EXPECT_EQ(r.perkiraan_hpp, QStringLiteral("5100"));
    EXPECT_EQ(r.deskripsi_hpp, QStringLiteral("Harga Pokok Penjualan"));
}

// A correction may not take an account away from an item, nor give it one
// the chart does not have.
TEST_F(ItemUpkeepTest, ACorrectionKeepsTheItemsAccounts) {
    NewItem item;
    withAccounts(item);
    item.kode = QStringLiteral("KJU1");
    item.nama = QStringLiteral("Kaca Jendela");
    saveNewItem(db(), item);
    for (const auto& [change, box] :
         {std::pair<std::function<void(ItemCorrection&)>, const char*>{
              [](ItemCorrection& k) { k.perkiraan_pendapatan.clear(); }, "Pendapatan"},
          {[](ItemCorrection& k) { k.perkiraan_barang = QStringLiteral("9999"); }, "Persediaan"}}) {
        const ItemRecord stored = load(QStringLiteral("KJU1"));
        ItemCorrection k = correctionOf(stored);
        k.perkiraan_barang = stored.perkiraan_barang;
        k.perkiraan_pendapatan = stored.perkiraan_pendapatan;
        k.perkiraan_hpp = stored.perkiraan_hpp;
        change(k);
        const auto before = databaseContents(db());
        try {
            correctItem(db(), k, QStringLiteral("Admin"));
            ADD_FAILURE() << "corrected";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.box(), QString::fromLatin1(box));
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
}
