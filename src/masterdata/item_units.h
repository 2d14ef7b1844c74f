#pragma once
// An item's units, as every reader of a quantity or a price takes them: the
// small unit `nunit` and the big unit `bunit`, which holds `konversi` small
// ones. A unit is the item's when it reads the same as one of them (blanks
// around it and case aside); one that reads as both (an item whose two units
// are one) is the small unit; a `konversi` not above 0 counts 1 where the
// books are read, and is refused where a document is written or a line
// priced (unitFactor, bigUnitWithoutFactor). One rule, here, in C++ and as SQL.
//
//   const double small = q * smallUnitsPer(satuan, item.nunit, item.bunit, item.konversi);
//   "sum(d.jumlah * " + smallUnitsPerSql("d.satuan") + ") ... JOIN barang ..."
#include <QString>
#include <optional>

namespace bx {

// Whether `unit` is the item's small unit.
bool isSmallUnit(const QString& unit, const QString& nunit);
// Whether `unit` is the item's big unit (and not its small one).
bool isBigUnit(const QString& unit, const QString& nunit, const QString& bunit);
// Small units in the big unit: `konversi`, or 1 when it is not above 0.
double bigUnitFactor(double konversi);
// Small units in one `unit`: bigUnitFactor for the big unit, 1 for any other.
double smallUnitsPer(const QString& unit, const QString& nunit, const QString& bunit, double konversi);
// Small units in one `unit` of a line being entered or priced: 1 for the
// small unit, `konversi` for the big unit, none for a unit that is not the
// item's and none for a big unit whose factor nobody set (bigUnitWithoutFactor):
// such a carton is never priced or counted as one piece.
std::optional<double> unitFactor(const QString& unit, const QString& nunit, const QString& bunit, double konversi);
// Whether `unit` is the item's big unit and its factor was never set
// (`konversi` 0, empty or below): every document refuses such a line
// (bigUnitWithoutFactorText) until the item is mended. Stored documents are
// read as they were counted (smallUnitsPer).
bool bigUnitWithoutFactor(const QString& unit, const QString& nunit, const QString& bunit, double konversi);
// The refusal of a line in such a unit: names the item and where to mend it.
QString bigUnitWithoutFactorText(const QString& kode, const QString& nama, const QString& nunit, const QString& bunit);

// smallUnitsPer as an SQL expression over the unit column `unit` and the
// item's row of `barang` named `item`. The values compared are columns,
// never typed text.
QString smallUnitsPerSql(const QString& unit, const QString& item = QStringLiteral("barang"));

}  // namespace bx
