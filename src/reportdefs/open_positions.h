#pragma once
// What is still owed, on open payables and receivables (status "b"):
//
//   e4..e6  Flaporan4 uhutang1..3    payables by days past due     uhutang, uhutangb, uhutangc
//   f4..f6  Flaporan4 upiutang1..3   receivables by days past due  datareport7, datareport71, datareport72
//   e7, f7  pilihurut Command1, 2    open items per party          thutangr, tpiutangr
//   e8, f8  pilihurut Command3, 4    open totals per party         thutangr2, tpiutangr2
//   e9, f9  Flaporan7 LHutang, LPiutang  one party's open items    tHutangR3, tPiutangR3
//           Flaporan2 BantuPiutang   a customer's items of a range, open or settled   tPiutangR3
//   f11     FLaporan10 Piutsales     open receivables of a salesman per customer      tpiutangR6
//
// Days past due are those of the ageing (reportdefs/ageing.h), on the
// reference date chosen; an item without due date is in no band. Nothing is
// written.
#include "platform/report_blocks.h"

#include <QDate>
#include <QString>

namespace bx {
class Database;
}

namespace bx::reportdefs {

enum class OpenSide { Payables, Receivables };

// The three bands of days past due d: 0 <= d < 30, 30 <= d <= 60, d > 60.
enum class DueBand { UpTo29 = 1, From30To60 = 2, Over60 = 3 };
bool inDueBand(DueBand band, qint64 daysPastDue);

report::Layout uhutang();
report::Layout uhutangb();
report::Layout uhutangc();
report::Layout datareport7();
report::Layout datareport71();
report::Layout datareport72();
report::Layout thutangr();
report::Layout thutangr2();
report::Layout tpiutangr();
report::Layout tpiutangr2();
report::Layout tpiutangR6();

// e4..e6, f4..f6: the open items of `band` on `reference` (its text as the
// date box shows it), grouped by party.
report::DocumentPrint openItemsInBand(Database& db, OpenSide side, DueBand band, const QDate& reference,
                                      const QString& referenceText);

// e7, f7 (`withDetail`) and e8, f8: every open item grouped by party code
// then name (`byCode`) or by name then code; dated `today`.
report::DocumentPrint openTotals(Database& db, OpenSide side, bool withDetail, bool byCode, const QDate& today);

// e9, f9: the party's open items, whatever their date. An empty code is
// refused ("Pilih pemasok dulu !", "Pilih pelanggan dulu !").
report::DocumentPrint partyCard(Database& db, OpenSide side, const QString& code);

// BantuPiutang: every receivable of the customer dated in the range, open or
// settled. An empty code is refused with " Nama Pelanggan Belum dipilih...".
report::DocumentPrint customerCardOfRange(Database& db, const QString& code, const QDate& from, const QDate& to);

// f11: the open receivables recorded under `salesman`, one line per customer
// with the customer's salesman now; dated `today`.
report::DocumentPrint salesmanOpenReceivables(Database& db, const QString& salesman, const QDate& today);

}  // namespace bx::reportdefs
