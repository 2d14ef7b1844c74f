#pragma once
// The daily books of the catalogue's "Kas-Bank" group, each over a date range
// (both days included):
//
//   g1 kmasukr   "Laporan Harian Transaksi Kas Masuk"   cash receipts and their contra lines (credit)
//   g2 kkeluarr  "Laporan Harian Transaksi Kas Keluar"  cash payments and their contra lines (debit)
//   g3 bmasukr   "Laporan Harian Transaksi Bank Masuk"  one bank's receipts, by the bank's name
//   g4 bkeluarr  "Laporan Harian Transaksi Bank Keluar" one bank's payments
//   g5 bgmasukr  "Laporan Harian Transaksi BG Masuk"    BGs received and not cleared ("mb"), by `tgl_terima`
//   g6 bgkeluarr "Laporan Harian Transaksi BG Keluar"   own BGs issued ("kb"), by `tgl_terima`
//   g7 bgcairr   "Laporan Harian Pencairan BG Masuk"    BGs received and cleared ("ms"), by `tgl_cair`
//
// Every value is bound (a bank named "Bank Rakyat 'Maju'" finds its
// vouchers); no bank name lists nothing. Nothing is written.
#include "reports/report_registry.h"

#include <QDate>

namespace bx::reportdefs {

// Adds the seven books to `registry`.
void registerCashBankReports(reports::ReportRegistry& registry);

// The definition of a book by its layout's name (kmasukr ... bgcairr).
const reports::ReportDefinition& cashBankReport(const QString& id);

// The arguments of a run: the range and, for the bank books, the bank's name.
reports::ReportArgs cashBankArgs(const QDate& from, const QDate& to, const QString& namaBank = {});

}  // namespace bx::reportdefs
