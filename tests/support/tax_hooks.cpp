// Linked into every test program that links the tax library: the program's
// main registers the tax library's reader of a settled VAT month's figures
// at its start, and so do these, before any test runs.
#include "tax/vat_month_figures.h"

namespace {

const bool kVatMonthFiguresRegistered = (bx::registerVatMonthFigures(), true);

}  // namespace
