#pragma once
// The purge's question over the settled VAT months (core/purge.h,
// PurgeVatQuestion): a purge step that deletes documents a settled month's
// figures are read from asks first naming the month, as every other write
// into it does (ledger/vat_periods.h, SettledVatMonthsCheck), before it
// deletes anything. Installed at the program's start.

namespace bx {

void registerPurgeVatWatch();

}  // namespace bx
