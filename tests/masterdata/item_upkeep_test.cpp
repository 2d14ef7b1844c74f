// Keeping items: hand corrections move the stock as stored inside the save
// and leave a stock card that ends at the item's stock; guards refuse without
// writing.
#include "item_upkeep_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

// ------------------------------------------------------------ corrections

TEST_F(ItemUpkeepTest, ASaleSavedAfterTheCorrectionOpenedIsKept) {
    // typed is what the user enters over the loaded 10. stored is the stock expected in the place
    // at hand after the save. keluar is the out quantity of the card row, and row says whether a
    // card row is written at all.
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
        // The first four letters of the name plus the typed number give each case its own code,
        // such as SB-ware7 and SB-ware10.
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
        // The sale goes through moveStock, so its card row exists before the correction. before is
        // counted only after the sale.
        moveStock(db(), m, c.place);
        const size_t before = cardOf(db(), kode).size();

        if (warehouse) {
            ItemCorrection k = correctionOf(loaded);
            k.nama = QStringLiteral("Sabun Mandi Wangi");
            // Worked: typing 7 over the loaded 10 moves 10 − 7 = 3 out. Taken from the stored 8,
            // that leaves 5. Typing 10 moves nothing, so the stored 8 is kept and the sale is not
            // undone.
            k.jumlah.typed = QString::number(c.typed);
            correctItem(db(), k, kUser);
            EXPECT_DOUBLE_EQ(stockOf(db(), kode).gudang, c.stored);
        } else {
            ShopWindowData d = shopWindowOf(loaded);
            d.jumlah.typed = QString::number(c.typed);
            // The loaded shop-window quantity is passed as the base the typed one is measured
            // from, not the quantity stored after the sale.
            updateShopWindow(db(), d, loaded.jumlah_etalase, kUser);
            EXPECT_DOUBLE_EQ(stockOf(db(), kode).etalase, c.stored);
        }
        const auto rows = cardOf(db(), kode);
        ASSERT_EQ(rows.size(), before + (c.row ? 1 : 0));
        if (c.row) {
            EXPECT_DOUBLE_EQ(rows.back().keluar, c.keluar);
            EXPECT_DOUBLE_EQ(rows.back().masuk, 0);
            // sisa is the total stock after the row. The other place holds 0, so sisa equals the
            // stored stock of the place at hand.
            EXPECT_DOUBLE_EQ(rows.back().sisa, c.stored);
            EXPECT_DOUBLE_EQ(rows.back().harga, 2500);
            // The correction row is priced at the item's hpp of 2500 and carries no_ref 000000.
            EXPECT_EQ(rows.back().no_ref, QStringLiteral("000000"));
        }
        expectCardEndsAtStock(db(), kode);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

TEST_F(ItemUpkeepTest, CorrectionsWriteOneRowOfTheChangeWithTheTotalStockAfterIt) {
    // Each item starts with 10 in the warehouse and 5 in the shop window, 15 in all.
    struct Case {
        StockPlace place;
        double typed;
        double masuk, keluar, sisa;
        const char* namaP;
    };
    // Worked: typing 12 over 10 in the warehouse is in 2 and leaves 12 + 5 = 17. Typing 7 is out 3
    // and leaves 7 + 5 = 12. Typing 8 over 5 in the shop window is in 3 and leaves 10 + 8 = 18.
    // namaP names the place and the user passed as kUser.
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
        // One correction writes exactly one card row for a fresh item.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0].masuk, c.masuk);
        EXPECT_DOUBLE_EQ(rows[0].keluar, c.keluar);
        EXPECT_DOUBLE_EQ(rows[0].sisa, c.sisa);
        EXPECT_EQ(rows[0].namaP, QString::fromUtf8(c.namaP));
        EXPECT_EQ(rows[0].satuan, QStringLiteral("PCS"));
        // The date and time come from the fixed clock set in SetUp.
        EXPECT_EQ(rows[0].tanggal, QDate(2026, 3, 14));
        EXPECT_EQ(rows[0].waktu, QStringLiteral("09:30:00"));
        expectCardEndsAtStock(db(), kode);
    }
}

// While "ubahharga" is on, quantities change only through documents: every
// save that takes a quantity refuses one typed by hand, as the screens grey
// the box, and writes nothing; a save that moves no quantity goes through.
TEST_F(ItemUpkeepTest, QuantitiesTypedByHandAreRefusedWhileOnlyDocumentsMayChangeThem) {
    // The setting is turned on for this test only; SetUp sets it to "n".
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
        // For the new item's shop-window step the box shows 0, and the typed text is what gets
        // checked.
        d.jumlah = {QStringLiteral("0"), QString::fromLatin1(typed)};
        saveShopWindowNew(db(), d);
    };
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"new item with 5", [&] { newItem(5); }},
        {"correction 12 over 10", [&] { correction("12"); }},
        {"shop window 7 over 4", [&] { shopWindow("7"); }},
        {"new shop window 3", [&] { shopWindowNew("3"); }},
    };
    // Each refused save is checked against the state left by the earlier ones: no UH-NEW, stock of
    // 10 and 4, and no card row for UH-1.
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
    // 10 in the warehouse plus 4 in the shop window makes 14, and UH-1 still has no card row.
    EXPECT_DOUBLE_EQ(stockOf(db(), QStringLiteral("UH-1")).total(), 14);
    EXPECT_TRUE(cardOf(db(), QStringLiteral("UH-1")).empty());
}

TEST_F(ItemUpkeepTest, CorrectionRewritesTheRecordAndResetsTheCount) {
    addItem(db(), {.kode = QStringLiteral("GL-01"), .nama = QStringLiteral("Gula"), .jumlah_akhir = 4});
    // manual is set to 9 so the test can see the correction reset it to 0.
    db().run(QStringLiteral("UPDATE barang SET manual = 9 WHERE kode = 'GL-01'"));
    ItemCorrection k = correctionOf(load(QStringLiteral("GL-01")));
    // The padded code must be trimmed for the correction to find GL-01.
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
    // The quantity box was left at the shown 4, so no card row is written.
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
            // With a null typed, the box keeps the text correctionOf filled in, which equals the
            // shown text.
            if (c.typed) k.jumlah.typed = QString::fromLatin1(c.typed);
            correctItem(db(), k, kUser);
            EXPECT_EQ(load(kode).nama, QStringLiteral("Terigu Protein Tinggi"));
        } else {
            ShopWindowData d = shopWindowOf(loaded);
            if (c.typed) d.jumlah.typed = QString::fromLatin1(c.typed);
            updateShopWindow(db(), d, loaded.jumlah_etalase, kUser);
        }
        const auto rows = cardOf(db(), kode);
        // When no movement is expected, there must be no card row at all.
        if (c.masuk == 0 && c.keluar == 0) {
            EXPECT_TRUE(rows.empty());
        } else {
            ASSERT_EQ(rows.size(), 1u);
            // EXPECT_NEAR is used because differences such as 10.125 − 10.1 are not exact in
            // binary.
            EXPECT_NEAR(rows[0].masuk, c.masuk, 1e-9);
            EXPECT_NEAR(rows[0].keluar, c.keluar, 1e-9);
            EXPECT_NEAR(rows[0].sisa, c.gudangAfter + c.etalaseAfter, 1e-9);
        }
        // EXPECT_DOUBLE_EQ is used here because a box left as shown must keep the stored value to
        // its last decimal: 10.125, not 10.12.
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
    // formatStandard shows the cost rounded to two decimals with thousands separators, so the
    // shown text differs from the stored value.
    const QString hppShown = formatStandard(12809.5238095);
    ASSERT_EQ(hppShown, QStringLiteral("12,809.52"));
    // The buying price is shown as 12,500.13 but typed as 13,000.00, so it is written. The cost
    // box is typed as shown, so 12809.5238095 stays.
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
    // The cost was typed with spaces around it. Trimmed, it matches the shown text, so hpp keeps
    // all its decimals.
    r = load(QStringLiteral("HP-1"));
    EXPECT_EQ(r.nama, QStringLiteral("Kopi Arabika"));
    EXPECT_DOUBLE_EQ(r.hpp, 12809.5238095);
    // A changed box that holds no number is refused by its name, nothing written.
    try {
        // "12.809,52" differs from the shown text and is not a number in this format. It is
        // refused, naming HPP, and nothing is written, so the name stays Kopi Arabika.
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
    // IN-1 holds no stock. Typing 5 while making it inactive would leave it with 5, so the check
    // must look at the stock after the correction.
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
    // The refusal wrote nothing: the item is still active, holds 0 and has no card row.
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
    // No barcode and no department, as on an item that was never given shop-window data.
    d.barcode.clear();
    d.groupCode = QStringLiteral("999");
    d.deptCode.clear();
    d.harga_jual1 = 2500;
    // The base 0 matches EM-1's shop-window quantity and the box is left as shown, so nothing
    // moves.
    updateShopWindow(db(), d, 0, kUser);
    const ItemRecord r = load(QStringLiteral("EM-1"));
    EXPECT_TRUE(r.barcode.isEmpty());
    EXPECT_EQ(r.kd_group, QStringLiteral("999"));
    // The cleared department is stored as 999, while the barcode stays empty.
    EXPECT_EQ(r.kd_dept, QStringLiteral("999"));
    EXPECT_DOUBLE_EQ(r.harga_jual1, 2500);
    EXPECT_TRUE(cardOf(db(), QStringLiteral("EM-1")).empty());
    // A price box that holds no number is named.
    d.harga_jual2 = std::nullopt;
    try {
        // The refusal names the box Harga Jual 2, and the lock must be free afterwards.
        updateShopWindow(db(), d, 0, kUser);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Harga Jual 2 harus diisi dengan angka !"));
    }
    EXPECT_TRUE(saveLockFree(db()));
}

// ----------------------------------------------------------------- guards

TEST_F(ItemUpkeepTest, GuardsRefuseDeletionAndDeactivationWithoutWritingAnything) {
    // Each case sets the stored stock, the quantity typed when deactivating and an optional
    // cashier line with the status of its sale. The same cause must stop both deleteItem and the
    // deactivating correction, each with its own prefix.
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
    // Worked: 5 stored with 0 typed is still refused, so stored stock counts. With 1 in stock and
    // both cashier statuses 'b', the message given is the stock one.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kode = QStringLiteral("GD-%1").arg(++n);
        addItem(
            db(),
            {.kode = kode, .nama = QStringLiteral("Teh Celup"), .jumlah_akhir = c.gudang, .jumlah_etalase = c.etalase});
        if (*c.line) {
            // Sale codes run KS00000001 and up, the number padded to eight digits.
            const QString sale = QStringLiteral("KS%1").arg(n, 8, 10, QLatin1Char('0'));
            db().run(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, status) VALUES (?, ?)"),
                     {sale, QString::fromLatin1(c.header)});
            // The line's code is written in lower case, so the checks must find it without regard
            // to case.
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
            // A refused deletion carries no title.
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
        // Neither refusal writes anything: the name, status, stock and card are as before.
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
    // A second connection takes the save lock and holds it until the test ends.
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
             // Each box is passed as a shown and typed pair. The shown texts are empty and the
             // typed ones are 1 and 2, so both boxes count as changed.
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
            // Every locking save reports the busy text from saveLockBusyText.
            EXPECT_EQ(e.text(), saveLockBusyText());
        }
    }
    const ItemRecord after = load(QStringLiteral("LK-1"));
    EXPECT_EQ(after.nama, QStringLiteral("Lilin"));
    EXPECT_DOUBLE_EQ(after.jumlah_akhir, 10);
    EXPECT_DOUBLE_EQ(after.jumlah_etalase, 5);
    EXPECT_DOUBLE_EQ(after.hpp, 1000);
    EXPECT_TRUE(cardOf(db(), QStringLiteral("LK-1")).empty());
    // There is no override log row either: the cost override stops before logging.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpp_override_log")), 0);
}

TEST_F(ItemUpkeepTest, AnItemGoneMeanwhileFailsTheSaveAndFreesTheLock) {
    // The item is built here and never saved, as if it had been deleted after it was loaded.
    ItemRecord ghost;
    ghost.kode = QStringLiteral("HILANG");
    ghost.nunit = ghost.bunit = QStringLiteral("PCS");
    ItemCorrection k = correctionOf(ghost);
    k.jumlah.typed = QStringLiteral("4");
    // All three saves throw, and afterwards the lock must be free and nothing written.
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
    // deleteItem returns how many items are left: 1 after deleting A1, 0 after A2.
    EXPECT_EQ(deleteItem(db(), QStringLiteral("A1")), 1);
    // The padded code is trimmed before the item is found.
    EXPECT_EQ(deleteItem(db(), QStringLiteral(" A2 ")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("barang")), 0);
    // A2 is gone, so deleting it again is refused.
    EXPECT_THROW(deleteItem(db(), QStringLiteral("A2")), RuleError);
}

}  // namespace

// An item is stored only with its three accounts: each one missing or not of
// its list refuses the save naming its box, and nothing is written; chosen,
// they are stored with the accounts' own names.
TEST_F(ItemUpkeepTest, ANewItemIsRefusedWithoutEachOfItsThreeAccounts) {
    // Each case breaks one thing in an otherwise full entry. box is the box the error must point
    // to, and text is the exact message.
    struct Case {
        const char* what;
        std::function<void(NewItem&)> change;
        const char* box;
        const char* text;
    };
    // With all three accounts missing, the first box, Persediaan, is named and the text lists all
    // three in order. 4100 is in the chart, yet as the inventory account it is reported not found,
    // so each account is checked against its own list.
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
        // The whole database is snapshotted before the save; an equal snapshot afterwards shows
        // that a refusal writes nothing.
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
    // The typed description is replaced by the chart's own name for 1140.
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
    // KJU1 is first saved with all three accounts, so each correction starts from a complete item.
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
        // correctionOf copies no accounts, so the three stored ones are set by hand before one of
        // them is changed.
        k.perkiraan_barang = stored.perkiraan_barang;
        k.perkiraan_pendapatan = stored.perkiraan_pendapatan;
        k.perkiraan_hpp = stored.perkiraan_hpp;
        change(k);
        const auto before = databaseContents(db());
        try {
            correctItem(db(), k, QStringLiteral("Admin"));
            ADD_FAILURE() << "corrected";
        } catch (const ValidationError& e) {
            // The error names the box of the account taken away or unknown to the chart, and the
            // whole database must be unchanged after it.
            EXPECT_EQ(e.box(), QString::fromLatin1(box));
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
}
