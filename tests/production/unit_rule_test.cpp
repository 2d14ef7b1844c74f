// One unit rule for every reader of a line's unit (masterdata/item_units.h):
// the big unit read as the item holds it (blanks and case aside), its factor
// from `konversi`; a unit that is not the item's gives nothing, and a big
// unit whose factor nobody set (0, empty) is never priced or counted as one
// piece: the readers give no price for it and every document refuses it,
// naming the item and where to mend it, until the item is mended.
#include "costing_fixture.h"
#include "masterdata/item_lines.h"
#include "masterdata/item_units.h"
#include "purchases/purchase_entry.h"
#include "purchases/purchase_list.h"
#include "sales/sale_lines.h"
#include "support/refusals.h"

#include <functional>
#include <optional>

using namespace bx;
using namespace bx::test;

namespace {

class UnitRule : public CostingTest {
protected:
    // M2 "Biskuit": PCS, DUS of `konversi`, cost 500, bought at 450. A
    // purchase P1 holds one line of 2 in `unit` for the costing's pick.
    void itemWith(const QVariant& konversi) {
        db().exec(QStringLiteral("UPDATE barang SET konversi = ?, harga_beli = 450 WHERE kode = 'M2'"), {konversi});
    }
    void purchaseIn(const QString& unit) {
        db().exec(QStringLiteral("DELETE FROM dpembelian"));
        db().exec(QStringLiteral("DELETE FROM hpembelian"));
        db().exec(
            QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                           "biaya_kirim, ppn, totals, uang_muka, tipe, no_po, cara_bayar, Status) VALUES "
                           "('P1', '2024-03-01', 'Belanja', 'S01', 'PT Sumber', 0, 0, 0, 0, 0, 'bl', '-', "
                           "'Kas', 'g')"));
        db().exec(
            QStringLiteral("INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, jml_kembali, "
                           "sisa, satuan2, satuan3) VALUES ('P1', 'M2', 'Biskuit', 2, ?, 0, 0, 0, 2, ?, ?)"),
            {unit, unit, unit});
    }
};

// Each reader of a unit, over the units a clerk types: the unit's cost or
// price, or nothing. By hand, with 12 PCS a DUS: the cost of a DUS is
// 12 x 500 = 6,000, its purchase price 12 x 450 = 5,400, a DUS asked is 12
// PCS; a PCS costs 500, is bought at 450, counts 1.
TEST_F(UnitRule, EveryReaderTakesTheOneRule) {
    using Reader = std::function<std::optional<double>(const QString& unit)>;
    const struct {
        const char* reader;
        Reader read;
    } readers[] = {
        {"purchase entry price",
         [&](const QString& unit) -> std::optional<double> {
             const double shown = -1;  // a unit without a price keeps the price shown
             const double p = unitPrice(*readPurchaseItem(db(), QStringLiteral("M2")), unit, shown);
             return p == shown ? std::nullopt : std::optional<double>(p);
         }},
        {"sale line cost",
         [&](const QString& unit) { return unitCost(*readSaleItem(db(), QStringLiteral("M2")), unit); }},
        {"sale price at cost",
         [&](const QString& unit) {
             return unitPrice(*readSaleItem(db(), QStringLiteral("M2")), PriceOption::Hpp, unit);
         }},
        {"item line price (transfers, assembling)",
         [&](const QString& unit) {
             return lineItemPrice(*lookUpLineItem(db(), QStringLiteral("M2"), 13), unit, LinePrice::Hpp);
         }},
        {"item line quantity of 1",
         [&](const QString& unit) {
             return askedQuantity(*lookUpLineItem(db(), QStringLiteral("M2"), 13), 1, unit, StockRounding::Whole);
         }},
        {"costing's purchase pick",
         [&](const QString& unit) -> std::optional<double> {
             purchaseIn(unit);
             const std::optional<CostingPick> pick = costingPick(db(), QStringLiteral("P1"));
             if (!pick || pick->lines.size() != 1 || pick->lines[0].harga == 0) return std::nullopt;
             return pick->lines[0].harga;
         }},
    };
    const struct {
        QVariant konversi;
        const char* unit;
        std::optional<double> expected[6];
    } cases[] = {
        {12, "DUS", {5400, 6000, 6000, 6000, 12, 6000}},
        {12, " dus ", {5400, 6000, 6000, 6000, 12, 6000}},
        {12, "PCS", {450, 500, 500, 500, 1, 500}},
        {12, "BOX", {}},                           // not the item's unit
        {0, "DUS", {}},                            // a big unit nobody gave its factor
        {QStringLiteral(""), "DUS", {}},           // empty, as an older book's SQLite file may hold it
        {0, "pcs", {450, 500, 500, 500, 1, 500}},  // its small unit still counts
    };
    for (const auto& c : cases) {
        // PostgreSQL holds a number in the column, never an empty text.
        if (c.konversi.typeId() == QMetaType::QString && db().engine() == Engine::Postgres) continue;
        itemWith(c.konversi);
        for (size_t r = 0; r < std::size(readers); ++r) {
            SCOPED_TRACE(std::string(readers[r].reader) + " in " + c.unit + ", konversi " +
                         c.konversi.toString().toStdString());
            EXPECT_EQ(readers[r].read(QString::fromLatin1(c.unit)), c.expected[r]);
        }
    }
}

// The rule itself: the factor of a unit, and whether a big unit has none.
TEST(UnitFactor, TheBigUnitsFactorOrNone) {
    EXPECT_EQ(unitFactor(QStringLiteral(" dus"), QStringLiteral("PCS"), QStringLiteral("DUS"), 12), 12.0);
    EXPECT_EQ(unitFactor(QStringLiteral("PCS"), QStringLiteral("PCS"), QStringLiteral("DUS"), 0), 1.0);
    EXPECT_EQ(unitFactor(QStringLiteral("DUS"), QStringLiteral("PCS"), QStringLiteral("DUS"), 0), std::nullopt);
    EXPECT_EQ(unitFactor(QStringLiteral("DUS"), QStringLiteral("PCS"), QStringLiteral("DUS"), -3), std::nullopt);
    // An item whose two units are one: the small unit, whatever its factor.
    EXPECT_EQ(unitFactor(QStringLiteral("KG"), QStringLiteral("KG"), QStringLiteral("KG"), 0), 1.0);
    EXPECT_FALSE(bigUnitWithoutFactor(QStringLiteral("KG"), QStringLiteral("KG"), QStringLiteral("KG"), 0));
    EXPECT_TRUE(bigUnitWithoutFactor(QStringLiteral("Dus"), QStringLiteral("PCS"), QStringLiteral("DUS"), 0));
}

// A costing of a DUS of M2 while its factor is not set is refused naming
// M2 and where to mend it, and writes nothing; once mended (12) it is
// taken at 12 x 500 = 6,000 a DUS.
TEST_F(UnitRule, ADocumentRefusesABigUnitWithoutFactorUntilTheItemIsMended) {
    itemWith(0);
    const std::vector<QString> before = databaseContents(db());
    EXPECT_EQ(refusalOf([&] {
                  saveCosting(db(), toExpense({issued(QStringLiteral("M2"), 1, QStringLiteral("DUS"))}));
              }).toStdString(),
              "Satuan DUS barang M2 (Biskuit) belum punya konversi: berapa PCS dalam 1 DUS belum diisi.\n"
              "Isi Konversi barang itu di Persediaan Barang, tombol (E)dit (Koreksi Data Barang), lalu ulangi.");
    EXPECT_EQ(databaseContents(db()), before);
    itemWith(12);
    const SavedCosting saved = saveCosting(db(), toExpense({issued(QStringLiteral("M2"), 1, QStringLiteral("DUS"))}));
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT harga FROM dcosting WHERE nomor = ?"), {saved.nomor}).toDouble(), 6000.0);
}

}  // namespace
