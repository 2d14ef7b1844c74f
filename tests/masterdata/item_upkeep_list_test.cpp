// Keeping items: the new-item save, the list's filters and searches, inactive
// items, the cost override and the selling prices by margin.
#include "item_upkeep_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

// --------------------------------------------------------------- new item

TEST_F(ItemUpkeepTest, NewItemUnitChecks) {
    // Each case sets only the conversion and the two units. A non-empty refusal is the exact text
    // saveNewItem must throw, trailing space included. The cases show that equal units pass when
    // konversi is 1 but are refused at 12, and that the units are compared without regard to case.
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
        // ++n gives each case its own code, NU-1 to NU-5, so an item saved by one case cannot make
        // a later case fail as a taken code.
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
            // A refused save must leave nothing behind, so the code is still free.
            EXPECT_FALSE(itemCodeTaken(db(), item.kode));
        } else {
            saveNewItem(db(), item);
            // The saved conversion is read back as stored: 1.5 stays 1.5 and is not rounded to a
            // whole number.
            EXPECT_DOUBLE_EQ(load(item.kode).konversi, *c.konversi);
        }
    }
}

TEST_F(ItemUpkeepTest, NewItemRecordAsSaved) {
    NewItem item;
    withAccounts(item);
    // The padded code checks that the save trims it. It is stored, and remembered in the "br"
    // setting, as BR-001.
    item.kode = QStringLiteral(" BR-001 ");
    item.nama = QStringLiteral("Beras Pak'De 5 kg");
    item.harga_beli = 2500;
    item.jumlah = 10;
    item.harga_jual = 123456789;
    item.harga_jualBig = 1234567.89;
    item.perkiraan_barang = QStringLiteral("1140");
    item.deskripsi_barang = QStringLiteral("Persediaan");
    saveNewItem(db(), item);

    // The columns are read by position, so the indexes below follow the order of this SELECT.
    // Adding or moving a column means renumbering them.
    const QVariantList r = db().firstRow(
        QStringLiteral("SELECT kode, jumlah_awal, jumlah_akhir, jumlah_beli, total_beli, harga_beli, hpp, harga_jual, "
                       "harga_jualBig, stok_min, Status, KD_GROUP, kd_dept, jumlah_etalase, manual, nunit, bunit "
                       "FROM barang"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[0].toString(), QStringLiteral("BR-001"));
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 10);
    EXPECT_DOUBLE_EQ(r[2].toDouble(), 10);
    // Worked from the inputs: 10 at a buying price of 2500 gives total_beli 10 × 2500 = 25000, and
    // hpp starts at the buying price.
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 10);
    EXPECT_DOUBLE_EQ(r[4].toDouble(), 25000);
    EXPECT_DOUBLE_EQ(r[5].toDouble(), 2500);
    EXPECT_DOUBLE_EQ(r[6].toDouble(), 2500);
    // EXPECT_EQ is used rather than EXPECT_DOUBLE_EQ because a nine-digit price and a price with
    // cents must come back bit for bit.
    EXPECT_EQ(r[7].toDouble(), 123456789.0);  // kept exactly, never narrowed
    EXPECT_EQ(r[8].toDouble(), 1234567.89);
    // Values the entry never set come back as the save's defaults: stok_min 1, Status Aktif, group
    // and department 999, no shop-window stock, manual 0 and unit PCS.
    EXPECT_DOUBLE_EQ(r[9].toDouble(), 1);
    EXPECT_EQ(r[10].toString(), QStringLiteral("Aktif"));
    EXPECT_EQ(r[11].toString(), QStringLiteral("999"));
    EXPECT_EQ(r[12].toString(), QStringLiteral("999"));
    EXPECT_DOUBLE_EQ(r[13].toDouble(), 0);
    EXPECT_DOUBLE_EQ(r[14].toDouble(), 0);
    EXPECT_EQ(r[15].toString(), QStringLiteral("PCS"));
    EXPECT_EQ(settingText(db(), QStringLiteral("br")).value_or(QString()), QStringLiteral("BR-001"));
    // After this first saved item, the "barang" row of ceksetup reads "s".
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
    // The taken code is matched after trimming and without regard to case, so both "  KP-01 " and
    // "kp-01" hit the existing KP-01. A blank code or a blank name is also refused after trimming.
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
    // Only KP-01 is left, and the "br" setting never takes KP-02. A refused save therefore writes
    // neither the item nor the remembered code.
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
    // With the barcode cleared, the shop-window step must be refused with the barcode message.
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
    // Only the typed text changes. The shown text stays at the loaded shop-window quantity, so 4
    // is taken as typed.
    d.jumlah.typed = QStringLiteral("4");
    d.keterangan1 = QStringLiteral("PT Manis");
    d.bkp = true;
    saveShopWindowNew(db(), d);
    const ItemRecord r = load(QStringLiteral("ET-1"));
    EXPECT_EQ(r.barcode, QStringLiteral("8990000000017"));
    EXPECT_EQ(r.kd_group, QStringLiteral("G1"));
    EXPECT_EQ(r.kd_dept, QStringLiteral("D1"));
    EXPECT_DOUBLE_EQ(r.harga_jual1, 1100);
    // The shop-window quantity is written on its own: jumlah_akhir keeps the 20 from the new-item
    // save.
    EXPECT_DOUBLE_EQ(r.jumlah_etalase, 4);
    EXPECT_DOUBLE_EQ(r.jumlah_akhir, 20);
    EXPECT_EQ(r.keterangan1, QStringLiteral("PT Manis"));
    // bkp set on the shop-window data is stored as ppn "y".
    EXPECT_EQ(r.ppn, QStringLiteral("y"));
}

// ------------------------------------------------------------------- list

TEST_F(ItemUpkeepTest, ShadingOfTheList) {
    const std::vector<int> none;
    // In these cases only even rows below the row count are shaded, so 3 rows and 4 rows both
    // shade row 2 alone.
    EXPECT_EQ(shadedRows(2), none);
    EXPECT_EQ(shadedRows(3), std::vector<int>{2});
    EXPECT_EQ(shadedRows(4), std::vector<int>{2});
    const auto many = shadedRows(600);
    // For 600 rows the shading stops at 498. The even numbers from 2 to 498 make 498 / 2 = 249
    // rows.
    ASSERT_EQ(many.size(), 249u);  // 2, 4, ..., 498
    EXPECT_EQ(many.front(), 2);
    EXPECT_EQ(many.back(), 498);
    // Both values are exact in binary, so these are true ties. 2.125 goes down to 2.12 and 2.375
    // goes up to 2.38, the even last digit each time.
    EXPECT_EQ(formatQuantity(2.125), QStringLiteral("2.12"));
    EXPECT_EQ(formatQuantity(2.375), QStringLiteral("2.38"));
}

TEST_F(ItemUpkeepTest, ListPagesAndCountsAgreeWithTheWholeListing) {
    // Codes in mixed case: the list orders them without regard to case, and
    // reading on from the last code shown must follow the same order.
    const char* codes[] = {"a4", "C3", "A2", "b1", "B5", "c6", "A7"};
    for (const char* kode : codes) {
        const QString k = QString::fromLatin1(kode);
        // A2, B5 and c6 are named Kopi and the rest Teh. The name-search case relies on this.
        addItem(db(), {.kode = k, .nama = (k == "A2" || k == "B5" || k == "c6" ? "Kopi " : "Teh ") + k});
    }
    // B0 is inactive, yet it is in department D1 and named Kopi. Its absence from every expected
    // list shows that each listing leaves inactive items out.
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
        // For each listing, the count must agree with the rows the pages yield.
        EXPECT_EQ(countItems(db(), c.listing), c.expected.size());
        // Pages of two, read on from the last code, and read by offset.
        QStringList onward, byOffset;
        std::optional<QString> after;
        // Five pages of two hold up to ten codes. With seven active items the fourth page has one
        // code and the fifth must be empty, or codes would repeat. Paging on from the last code
        // and paging by offset must both give the whole ordered listing.
        for (int page = 0; page < 5; ++page) {
            for (const ItemListRow& r : itemListPage(db(), c.listing, after, 0, 2)) onward << r.kode;
            // When a page comes back empty, after keeps the last code, and the next call must
            // again return nothing.
            if (!onward.isEmpty()) after = onward.last();
            for (const ItemListRow& r : itemListPage(db(), c.listing, std::nullopt, page * 2, 2)) byOffset << r.kode;
        }
        EXPECT_EQ(onward, c.expected);
        EXPECT_EQ(byOffset, c.expected);
    }
}

TEST_F(ItemUpkeepTest, FilterBoxesOfferEachValueOnceInOrder) {
    // Items K0 to K4 get these account names in turn: one is repeated, one is empty and one is
    // NULL.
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
    // keterangan1 is never set here, so remark 1 offers nothing.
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
    // The items were inserted as C3, A1, B2 but come back in code order. Z9 is left out because it
    // is inactive.
    EXPECT_EQ(codes(listItems(db(), {})), (QStringList{"A1", "B2", "C3"}));
    auto filter = [](ItemFilter::Kind kind, const QString& value, int remark = 1) {
        ItemFilter f;
        f.kind = kind;
        (kind == ItemFilter::Kind::Department ? f.deptCode : f.value) = value;
        f.remark = remark;
        return f;
    };
    // D1 and D2 share the name Umum, so the department filter must match the code: D1 gives B2 and
    // C3 only.
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Department, "D1"))), (QStringList{"B2", "C3"}));
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Department, "D2"))), QStringList{"A1"});
    // The remark number picks the column. 'Des 2026' was written to keterangan3, so remark 3 finds
    // A1 and remark 1 finds nothing.
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Remark, "Des 2026", 3))), QStringList{"A1"});
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Remark, "Des 2026", 1))), QStringList{});
    EXPECT_EQ(codes(listItems(db(), filter(ItemFilter::Kind::Account, "Persediaan"))), QStringList{"A1"});
    // The two departments of G2 come back in code order, D2 before D3.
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
    // The search texts hold a quote, a percent sign and an underscore, and each must match as a
    // plain character. "50%" must not also find "Diskon 50 Sabun", and "n_5" must find nothing,
    // though "n 5" would fit if _ stood for any character. An empty code search lists all four
    // items, with 899123456789 first.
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
    // inactiveItems orders by code, so T1 comes first although it was added after T2.
    EXPECT_EQ(inactiveItems(db())[0].kode, QStringLiteral("T1"));
    const auto found = searchInactiveItems(db(), ItemSearchBy::Name, QStringLiteral("te"));
    ASSERT_EQ(found.size(), 2u);  // Telur is active
    reactivateItem(db(), QStringLiteral("T1"));
    EXPECT_EQ(inactiveItems(db()).size(), 1u);
    // After reactivation T1 joins the list beside T3.
    EXPECT_EQ(listItems(db(), {}).size(), 2u);
    try {
        // An empty code is refused with a RuleError; it is not ignored.
        reactivateItem(db(), QString());
        ADD_FAILURE() << "reactivated nothing";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Tidak ada data !"));
    }
}

TEST_F(ItemUpkeepTest, ExportReadBackWithAndWithoutTheRightToSeeCosts) {
    // readSheet needs unzip. Without it the test is skipped rather than failed.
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
    // The rows are read once and written four times: with and without the shop-window column, and
    // with and without the two cost columns.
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
        // ++n names the files barang1 to barang4 in the test database folder.
        const QString path = m_db.folder() + QStringLiteral("/barang%1.xlsx").arg(++n);
        writeXlsx(path, itemListSheet(rows, c.shopWindow, c.withCosts));
        const auto cells = test::readSheet(path);
        EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("DAFTAR BARANG"));
        // Columns A to J are checked in every case. QStringList::value returns an empty string
        // past the end, so every cell after the last heading must be empty.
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
    // The code search "br-" finds the three BR items without regard to case and leaves GL-01 out.
    const auto rows = searchItems(db(), ItemSearchBy::Code, QStringLiteral("br-"));
    ASSERT_EQ(rows.size(), 3u);
    QString dump;
    // Both layouts, without and then with the shop-window column, go into one dump separated by
    // "----" lines. The dump is compared as a whole against the golden file. The 2.125 of BR-02
    // and the 18000.5 of BR-03 test how printed numbers are formatted.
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
    // The code is padded and must be trimmed. Each box is passed as shown text and then typed
    // text: the buying price goes from 9,500.00 to 11000 and the cost from 10,000.00 to 12,000.00,
    // so thousands separators must be parsed.
    overrideCost(db(), QStringLiteral(" OV-1 "), QStringLiteral("Oli Mesin"),
                 {QStringLiteral("9,500.00"), QStringLiteral("11000")},
                 {QStringLiteral("10,000.00"), QStringLiteral("12,000.00")}, kUser);
    const ItemRecord r = load(QStringLiteral("OV-1"));
    EXPECT_EQ(r.nama, QStringLiteral("Oli Mesin"));
    EXPECT_DOUBLE_EQ(r.harga_beli, 11000);
    EXPECT_DOUBLE_EQ(r.hpp, 12000);
    // The selling price and the stock are left as they were; only the name, buying price and cost
    // change.
    EXPECT_DOUBLE_EQ(r.harga_jual, 15000);
    EXPECT_DOUBLE_EQ(r.jumlah_akhir, 6);
    const QVariantList log = db().firstRow(QStringLiteral(
        "SELECT waktu, user_name, kode, harga_beli_lama, harga_beli_baru, hpp_lama, hpp_baru FROM hpp_override_log"));
    ASSERT_FALSE(log.isEmpty());
    // The log time comes from the fixed clock set in SetUp.
    EXPECT_EQ(log[0].toString(), QStringLiteral("2026-03-14 09:30:00"));
    EXPECT_EQ(log[1].toString(), kUser);
    EXPECT_EQ(log[2].toString(), QStringLiteral("OV-1"));
    EXPECT_DOUBLE_EQ(log[3].toDouble(), 9500);
    EXPECT_DOUBLE_EQ(log[4].toDouble(), 11000);
    EXPECT_DOUBLE_EQ(log[5].toDouble(), 10000);
    EXPECT_DOUBLE_EQ(log[6].toDouble(), 12000);
    // There is no stock-card row and no journal line: the override moves neither the stock nor the
    // books.
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
    // The lock must be released once the save is done.
    EXPECT_TRUE(saveLockFree(db()));
}

// --------------------------------------------------------- selling prices

TEST_F(ItemUpkeepTest, MarginsOverCost) {
    const double hpp = 10000;
    // Worked: a 25% margin over a cost of 10000 is 10000 × 1.25 = 12500. The margin back from
    // 12500 is (12500 − 10000) / 10000 = 25%.
    EXPECT_EQ(formatStandard(priceAtMargin(25, hpp)), QStringLiteral("12,500.00"));
    EXPECT_EQ(formatMargin(*marginOver(12500, hpp)), QStringLiteral("25."));
    EXPECT_EQ(formatMargin(*marginOver(13000, hpp)), QStringLiteral("30."));
    EXPECT_EQ(formatMargin(*marginOver(9000, hpp)), QStringLiteral("-10."));
    // The big-unit price is worked from cost × 12: 120000 × 1.10 = 132000.
    EXPECT_EQ(formatStandard(priceAtMargin(10, hpp * 12)), QStringLiteral("132,000.00"));
    // (10000 − 9000) / 9000 gives 11.11%, and the result is the same when both amounts are ten
    // times larger. 9900 over 9000 gives exactly 10.
    EXPECT_EQ(formatMargin(*marginOver(10000, 9000)), QStringLiteral("11.11"));
    EXPECT_EQ(formatMargin(*marginOver(100000, 9000 * 10)), QStringLiteral("11.11"));
    EXPECT_EQ(formatMargin(*marginOver(9900, 9000)), QStringLiteral("10."));
    // formatMargin drops trailing zeros and the leading zero but keeps the point: 25 shows as
    // "25.", 0 as "." and 0.5 as ".5".
    EXPECT_EQ(formatMargin(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(formatMargin(0), QStringLiteral("."));
    EXPECT_EQ(formatMargin(0.5), QStringLiteral(".5"));
    // With a cost of 0 there is no margin, so the optional comes back empty.
    EXPECT_FALSE(marginOver(12500, 0).has_value());
}

TEST_F(ItemUpkeepTest, SellingPricesAreStoredForActiveItemsOnly) {
    addItem(db(), {.kode = QStringLiteral("HJ-1"), .nama = QStringLiteral("Susu"), .hpp = 10000});
    addItem(db(), {.kode = QStringLiteral("HJ-2"), .nama = QStringLiteral("Keju"), .status = "Tidak Aktif"});
    // The six prices fill harga_jual, harga_jual1, harga_jual2, harga_jualBig, harga_jualBig2 and
    // harga_jualBig3, in that order.
    saveSellingPrices(db(), QStringLiteral("HJ-1"), {12500, 13000, 13500.004, 132000, 123456789, 0});
    const ItemRecord r = load(QStringLiteral("HJ-1"));
    EXPECT_DOUBLE_EQ(r.harga_jual, 12500);
    EXPECT_DOUBLE_EQ(r.harga_jual1, 13000);
    // 13500.004 comes back as 13500, so the .004 is not kept.
    EXPECT_DOUBLE_EQ(r.harga_jual2, 13500);
    EXPECT_DOUBLE_EQ(r.harga_jualBig, 132000);
    // This nine-digit price is compared exactly, as it is for new items.
    EXPECT_EQ(r.harga_jualBig2, 123456789.0);
    EXPECT_DOUBLE_EQ(r.harga_jualBig3, 0);
    // An inactive item (HJ-2) and a code with no item (HJ-9) are both refused with a RuleError.
    for (const char* kode : {"HJ-2", "HJ-9"}) {
        SCOPED_TRACE(kode);
        EXPECT_THROW(saveSellingPrices(db(), QString::fromLatin1(kode), {1, 1, 1, 1, 1, 1}), RuleError);
    }
    // The refused call leaves HJ-2's price at 0.
    EXPECT_DOUBLE_EQ(load(QStringLiteral("HJ-2")).harga_jual, 0);
}

}  // namespace
