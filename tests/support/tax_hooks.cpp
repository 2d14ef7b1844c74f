// Linked into every test program that links the tax library: the program's
// main registers the tax library's reader of a settled VAT month's figures
// at its start, and so do these, before any test runs (the purge's watch over
// the settled months too, and the steps of the migrations the tax library
// writes).
#include "ledger/purge_vat_watch.h"
#include "tax/vat_hand_past.h"
#include "tax/vat_month_figures.h"

namespace {

const bool kVatMonthFiguresRegistered = (bx::registerVatMonthFigures(), true);
// A purge step that moves a settled month asks, as in the program.
const bool kPurgeVatWatchRegistered = (bx::registerPurgeVatWatch(), true);
// A book an earlier version wrote is brought up to date as the program does.
const bool kVatHandPastStepRegistered = (bx::registerVatHandPastStep(), true);

}  // namespace
