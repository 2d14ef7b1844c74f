#pragma once
// The hand VAT past of a book an earlier version kept, made records once.
//
// Earlier versions read a month settled by hand journals, and a month's VAT
// paid by a hand journal, from the shape of the journals of the month after
// it (ledger/vat_periods.h, vatHandSettlements). From migration 0080 on each
// is a record: the settlement a row of `ppn_setor` naming its journals
// (`jurnal_manual`, with the figures the month was read with), each payment
// a row of `ppn_bayar` for the month it was read as paying. No month's
// figure, standing or payment moves: the records say what the shapes said.
// A book made by this version keeps its hand journals as records at their
// save (ledger/vat_hand_payment.h).
namespace bx {

class Database;

// Writes the records of every hand settlement and hand payment the months
// read from journal shapes and no record holds yet, in the caller's
// transaction. Reads every month first, then writes.
void keepVatHandPast(Database& db);

// Registers keepVatHandPast as the step of migration 0080
// (core/migrations.h): the program's main does it before it opens a book,
// and so do the tests' mains.
void registerVatHandPastStep();

}  // namespace bx
