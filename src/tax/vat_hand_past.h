#pragma once
// The hand VAT past of a book an earlier version kept, made records once.
//
// Earlier versions read a month closed by hand journals, and a month's VAT
// paid by a hand journal, from the shape of the journals of the month after
// it: a journal no document made that set PPN Keluaran off against PPN
// Masukan, moved it to a VAT payable or paid it straight from cash or bank
// closed the month before its own (where the program did not settle that
// month), and one that paid PPN Keluaran or a payable from cash or bank paid
// it. This version reads records alone (ledger/vat_periods.h): migration
// 0080's step writes what those shapes said, once, as a clerk answers at the
// save today, so no month's figure, standing or payment moves. Each closing
// journal is kept as closing its month (`ppn_tutup_manual`), each payment
// as a payment of its month (`ppn_bayar`, no billing code).
namespace bx {

class Database;

// Writes the records of every hand closing and hand payment earlier versions
// read from journal shapes and no record holds yet, in the caller's
// transaction. Reads every month first, then writes.
void keepVatHandPast(Database& db);

// Registers keepVatHandPast as the step of migration 0080
// (core/migrations.h): the program's main does it before it opens a book,
// and so do the tests' mains.
void registerVatHandPastStep();

}  // namespace bx
