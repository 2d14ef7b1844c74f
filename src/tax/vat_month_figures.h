#pragma once
// The figures a settled VAT month is compared on, worked out for the check
// every write that may move one holds under the save lock
// (`SettledVatMonthsCheck`, ledger/vat_periods.h): the ledger library sits
// below the documents and cannot work them out itself, so the program
// registers this reader at its start (the tests' mains too).
#include "ledger/vat_periods.h"

#include <QDate>

namespace bx {

class Database;

// The month of `month` (any day of it) as "Setor PPN" compares it
// (tax/vat_settlement.h): output VAT, input VAT credited, the surplus
// carried in and out, what is set off and the payable, with the VAT of its
// sales not exported yet, and what the month then reads. Not known (`known`
// false) where the month cannot be worked out (a link role naming no
// account).
VatMonthFigures vatMonthFigures(Database& db, const QDate& month);

// Installs vatMonthFigures as the reader of the settled months' check.
void registerVatMonthFigures();

}  // namespace bx
