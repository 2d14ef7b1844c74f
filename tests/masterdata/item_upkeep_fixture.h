#pragma once
// What the item upkeep tests share: the user who saves, the card of an item
// over all time and its invariant (the last balance is the item's stock), the
// correction and the shop-window data as the screens fill them from a loaded
// item, and a database on 14 March 2026 where quantities may be corrected by
// hand.
#include "core/save_lock.h"
#include "core/settings.h"
#include "masterdata/item_upkeep.h"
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

namespace bx::test {

inline const QString kUser = QStringLiteral("Budi");

inline std::vector<StockCardRow> cardOf(Database& db, const QString& kode) {
    return readStockCard(db, kode, QDate(2000, 1, 1), QDate(2100, 1, 1)).rows;
}

// The invariant of every hand correction: the card's last balance is the
// item's total stock.
inline void expectCardEndsAtStock(Database& db, const QString& kode) {
    const auto rows = cardOf(db, kode);
    ASSERT_FALSE(rows.empty());
    EXPECT_DOUBLE_EQ(rows.back().sisa, stockOf(db, kode).total());
}

inline ItemCorrection correctionOf(const ItemRecord& r) {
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

inline ShopWindowData shopWindowOf(const ItemRecord& r) {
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

}  // namespace bx::test
