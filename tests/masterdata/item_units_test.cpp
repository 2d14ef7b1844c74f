// An item's units read one way everywhere: which unit a text names, and the
// small units in it, in C++ and in the SQL the quantity readers run, on
// either engine, for every way a unit may be written.
#include "masterdata/item_units.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;

namespace {

struct UnitCase {
    const char* unit;
    const char* nunit;
    const char* bunit;
    double konversi;
    double small;  // small units in one `unit`, by hand
};

// PCS and DUS of 12 written in every case and with blanks; an item whose
// two units are one; a big unit kept with no factor; a unit the item lacks.
const UnitCase kCases[] = {
    {"PCS", "PCS", "DUS", 12, 1},    {"DUS", "PCS", "DUS", 12, 12},  {"dus", "PCS", "DUS", 12, 12},
    {" Dus ", "PCS", "DUS", 12, 12}, {"pcs", "PCS", "DUS", 12, 1},   {"DUS", "pcs", " dus", 12, 12},
    {"PCS", "PCS", "PCS", 12, 1},    {"pcs", "PCS", "Pcs", 12, 1},   {"DUS", "PCS", "DUS", 0, 1},
    {"DUS", "PCS", "DUS", -3, 1},    {"LUSIN", "PCS", "DUS", 12, 1}, {"KARUNG", "KG", "KARUNG", 50, 50},
};

TEST(ItemUnits, EveryReaderTakesAUnitOneWay) {
    TestDb book;
    Database& db = book.db();
    for (const UnitCase& c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2/%3 x %4")
                         .arg(QLatin1String(c.unit), QLatin1String(c.nunit), QLatin1String(c.bunit))
                         .arg(c.konversi)
                         .toStdString());
        const QString unit = QLatin1String(c.unit), nunit = QLatin1String(c.nunit), bunit = QLatin1String(c.bunit);
        EXPECT_DOUBLE_EQ(smallUnitsPer(unit, nunit, bunit, c.konversi), c.small);
        EXPECT_EQ(isBigUnit(unit, nunit, bunit) && c.konversi > 0, c.small != 1);
        EXPECT_FALSE(isBigUnit(unit, nunit, bunit) && isSmallUnit(unit, nunit));
        db.run(QStringLiteral("DELETE FROM barang"));
        db.run(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi) VALUES ('U1', 'Unit', ?, ?, ?)"),
               {nunit, bunit, c.konversi});
        const QVariant sql = db.scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = 'U1'")
                                           .arg(smallUnitsPerSql(QStringLiteral("CAST(? AS TEXT)"))),
                                       {unit, unit});
        EXPECT_DOUBLE_EQ(sql.toDouble(), c.small);
    }
}

}  // namespace
