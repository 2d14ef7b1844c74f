#pragma once
// The journal and ledger listings of the catalogue's "Buku besar" group and
// the account flow:
//
//   a4  rjurnal      "Laporan Jurnal Harian"   journals of a range, one group each
//   a13 rekapjurnal  "Laporan Rekap Jurnal"    one line per account (lines without a header too)
//   a5  rbbantu      "Laporan Buku Bantu"      per account its lines with the stored `saldo`
//   a12 rdbesar      "Laporan Buku Besar"      one account, one line per date
//   a15 ArusKas      "Laporan Arus Perkiraan"  one account's contra accounts
//   a6  rdbbantu     the account card (reportdefs/account_card.h), printed by
//                    accountCardPrint below
//
// Every listing reads only. The listings take the normal side by the number's
// prefix ("01", "05", "06" debit-normal); a5, a12 and a13 show `mutasi` as
// debit - credit, the card in the account's own direction.
#include "reports/report_registry.h"

#include <QDate>

namespace bx {
class Database;
}

namespace bx::reportdefs {

// Adds the five listings above to `registry`.
void registerJournalListings(reports::ReportRegistry& registry);

// The definitions (the registry holds copies).
const reports::ReportDefinition& dailyJournalReport();   // rjurnal
const reports::ReportDefinition& journalRecapReport();   // rekapjurnal
const reports::ReportDefinition& subLedgerReport();      // rbbantu
const reports::ReportDefinition& generalLedgerReport();  // rdbesar
const reports::ReportDefinition& accountFlowReport();    // ArusKas

// The arguments of a4, a5 and a13 (a date range) and of a12 and a15 (an
// account, its name as chosen, a date range).
reports::ReportArgs journalRangeArgs(const QDate& from, const QDate& to);
reports::ReportArgs journalAccountArgs(const QString& perkiraan, const QString& nama, const QDate& from,
                                       const QDate& to);

// The flow's rows (t1 date, t2 journal, t3 / t4 contra account, n1 debit,
// n2 credit, n3 credit - debit), in memory: for every journal with a header
// and a line of `perkiraan` dated from..to, each journal once, every line of
// another account, whatever its date; by contra account, then entry order.
// An empty account gives no rows.
report::RowSet accountFlowRows(Database& db, const QString& perkiraan, const QDate& from, const QDate& to);

// A print ready for the preview: the layout with its captions and the rows.
struct JournalListingPrint {
    report::Layout layout;
    report::RowSet rows;
};

// The account card's print of the Flaporan5 report: the lines with a header
// from..to by date then line order, the opening and closing balances and the
// balance after each line computed from the lines (shown only
// `withBalances`, its heading always), `mutasi` in the account's direction.
JournalListingPrint accountCardPrint(Database& db, const QString& perkiraan, const QDate& from, const QDate& to,
                                     bool withBalances);

}  // namespace bx::reportdefs
