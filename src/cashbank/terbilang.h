#pragma once
// The amount in words of the receipts: "SERIBU LIMA RATUS RUPIAH".
#include <QString>

namespace bx {

// The words of one group of three digits ("001".."999") at `position`
// (1 billions, 2 millions, 3 thousands, 4 units), each word followed by one
// blank; a thousands group of value 1 gives "SE", so that with "RIBU " it reads
// SERIBU. Text that is not three digits gives an empty text.
QString terbilang_ratusan(const QString& digits, int position);

// The amount rounded to whole rupiah (a half away from zero), spelled in groups
// of billions, millions, thousands and units, then "RUPIAH"; from
// 999,999,999,999.50 it rounds to "SATU TRILIUN RUPIAH". Amounts of one
// thousand billion and more give "Melebihi batas maksimum !RUPIAH"; a negative
// amount is spelled "MINUS " and the words of its size.
QString terbilang(double amount);

}  // namespace bx
