/*
 * Implements one unit rule twice, in C++ and as SQL: a unit matches nunit or bunit by sameText,
 * one matching both is the small unit, and konversi counts only when above 0. smallUnitsPer falls
 * back to 1 for a factor not above 0, the way stored figures are read, while unitFactor answers
 * nullopt for it and bigUnitWithoutFactor tells a caller when to show bigUnitWithoutFactorText.
 * smallUnitsPerSql repeats smallUnitsPer as a CASE expression.
 */
#include "masterdata/item_units.h"

#include "platform/values.h"

namespace bx {

bool isSmallUnit(const QString& unit, const QString& nunit) { return sameText(unit, nunit); }

bool isBigUnit(const QString& unit, const QString& nunit, const QString& bunit) {
    return !isSmallUnit(unit, nunit) && sameText(unit, bunit);
}

// konversi > 0 is false for NaN as well as for 0 and negatives, so all of these give 1.
double bigUnitFactor(double konversi) { return konversi > 0 ? konversi : 1.0; }

double smallUnitsPer(const QString& unit, const QString& nunit, const QString& bunit, double konversi) {
    // Any unit that is not the big one, including one the item does not have, counts 1 here.
    return isBigUnit(unit, nunit, bunit) ? bigUnitFactor(konversi) : 1.0;
}

bool bigUnitWithoutFactor(const QString& unit, const QString& nunit, const QString& bunit, double konversi) {
    return isBigUnit(unit, nunit, bunit) && !(konversi > 0);  // NaN has no factor either
}

std::optional<double> unitFactor(const QString& unit, const QString& nunit, const QString& bunit, double konversi) {
    // The small unit is tested first, so an item whose two units read the same gives 1 even when
    // konversi is 12.
    if (isSmallUnit(unit, nunit)) return 1.0;
    if (isBigUnit(unit, nunit, bunit) && konversi > 0) return konversi;
    return std::nullopt;
}

QString bigUnitWithoutFactorText(const QString& kode, const QString& nama, const QString& nunit, const QString& bunit) {
    // %1 is used twice, so the big unit is named in both places; every argument is trimmed first.
    return QStringLiteral(
               "Satuan %1 barang %2 (%3) belum punya konversi: berapa %4 dalam 1 %1 belum diisi.\n"
               "Isi Konversi barang itu di Persediaan Barang, tombol (E)dit (Koreksi Data Barang), lalu ulangi.")
        .arg(bunit.trimmed(), kode.trimmed(), nama.trimmed(), nunit.trimmed());
}

// Both arguments are spliced into the SQL text, not bound, so they must be column expressions such
// as d.satuan.
QString smallUnitsPerSql(const QString& unit, const QString& item) {
    // As sameText reads: blanks around and case aside (lower() of both engines
    // folds the letters units are written in).
    return QStringLiteral(
               "(CASE WHEN lower(trim(%1)) = lower(trim(coalesce(%2.bunit, ''))) AND "
               "lower(trim(%1)) <> lower(trim(coalesce(%2.nunit, ''))) AND %2.konversi > 0 THEN %2.konversi "
               "ELSE 1 END)")
        .arg(unit, item);
}

}  // namespace bx
