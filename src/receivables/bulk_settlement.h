#pragma once
// The bulk settlement of receivables "Posting Pelunasan Piutang": open items
// narrowed by a filter into this user's working rows (`temp_report`, this
// run's rows only), the ticked ones kept as the recap's selection with the
// rest each showed, printed as `PostingLunas`, then settled in full in one
// locked save: per item a receipt "RY" ("Kas", "Auto Posting") with one
// allocation line and the item settled, and one "pt" journal debiting the
// chosen account and crediting the customers' receivable accounts.
//
// The selection lives in the working rows only: no mark is written on the
// shared items, so another user's run or an abandoned one never changes what
// is posted. The posting reads every item again under the lock and refuses
// the whole run when one was paid or changed since the recap.
//
//   fillSettlementList(db, user, filter);             // "Tampilkan"
//   const SettlementSelection s = recapSettlement(db, user, ticked, today);
//   const SettledReceivables r = settleReceivables(db, s, account);
#include "ledger/account_list.h"
#include "platform/report_blocks.h"
#include "platform/xlsx_export.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace bx {

class Database;

namespace settlement_message {
inline const QString NoData = QStringLiteral(" Tidak ada data....");
inline const QString Confirm = QStringLiteral(" Apakah yakin ingin melakukan pelunasan data ini ? ");
inline const QString Done = QStringLiteral("Posting Selesai !");
inline const QString NotFound = QStringLiteral("Data tidak ditemukan");
inline const QString PartPayments = QStringLiteral(
    "Untuk pembayaran secara parsial (sebagian), lakukan pembayaran piutangnya di modul pembayaran "
    "yang ada di  TRANSAKSI PIUTANG");
}  // namespace settlement_message

// The filter of the list: "Semua ", one customer, one salesman, or a range
// of dates (both days included).
struct SettlementFilter {
    enum class Kind { All, Customer, Salesman, Dates };
    Kind kind = Kind::All;
    QString customer;  // Combo1
    QString salesman;  // Combo2
    QDate from, to;    // DTPicker2, DTPicker3
};

// What `Text2` keeps of the filter (the recap's "Pelanggan :"): "Semua", the
// customer code, the salesman's name, or the from-date as dd/MM/yyyy.
QString settlementFilterText(const SettlementFilter& filter);

// The distinct customer codes and salesmen of the open items, sorted.
QStringList customersWithOpenReceivables(Database& db);
QStringList salesmenOfOpenReceivables(Database& db);

// The customer's name as its record holds it (empty when there is none).
QString settlementCustomerName(Database& db, const QString& kode);

// Copies each customer's salesman onto all its items, settled or open, where
// they differ: one update per customer, all in one unit of work (a failure
// writes nothing). When any item would change it asks first
// (AgreementNeeded, platform/agreement.h) naming how many items of how many
// customers; nothing is written until the clerk agreed. `progress` is told
// (done, total) after each customer.
void refreshReceivableSalesmen(Database& db, const std::function<void(int, int)>& progress = {});

// One working row of the list.
struct SettlementRow {
    int id = 0;             // the working row's number (column 1)
    QString tanggal;        // t1, ISO date
    QString nomor;          // t2
    QString noRef;          // t3
    QString kode;           // t4
    QString nama;           // t5
    QString keterangan;     // t6
    QString jatuhTempo;     // T7, ISO date
    double debet = 0;       // n1
    double kredit = 0;      // n2
    double sisa = 0;        // n3
    bool selected = false;  // c1 = 1: in the recap's selection
};

// Replaces this user's working rows with the filter's open items ordered by
// customer, then date, in one unit of work; returns the rows as the list
// shows them (by date, then number).
std::vector<SettlementRow> fillSettlementList(Database& db, const QString& userId, const SettlementFilter& filter);
// This user's working rows, by date then number.
std::vector<SettlementRow> settlementRows(Database& db, const QString& userId);

// The recap's selection: the ticked rows with the rest each showed, in the
// order they are printed and posted (customer, then date, then number).
struct SettlementItem {
    QString nomor;
    QString kode;
    QString nama;
    QString tanggal;  // ISO date
    QString noRef;
    QString keterangan;
    double sisa = 0;
};
struct SettlementSelection {
    QDate tanggal;       // the posting date (the day the screen opened)
    QString filterText;  // Text2
    QString userId;      // empty: the logged-in user
    std::vector<SettlementItem> items;
    double total() const;
};

// "Cetak Rekap": keeps exactly the working rows whose item number is in
// `ticked` as the selection (marked in the working rows) and returns it.
// An empty list is refused with " Tidak ada data....".
SettlementSelection recapSettlement(Database& db, const QString& userId, const QSet<QString>& ticked,
                                    const QDate& tanggal, const QString& filterText);

// The recap `PostingLunas` of a selection.
report::Layout postingLunas();
report::DocumentPrint settlementRecap(Database& db, const SettlementSelection& selection, const QDate& today);

struct SettledReceivables {
    QStringList receipts;  // the "RY" numbers, in the selection's order
    QString journal;       // the "GL" number; empty for a zero total
    double total = 0;
};

// "Posting": every check before the save lock (an account chosen, a detail
// account; every customer's receivable account), then one locked save. An
// item settled or owing another rest than the recap's refuses the whole
// posting, naming the items; nothing is written.
SettledReceivables settleReceivables(Database& db, const SettlementSelection& selection, const PickAccount& account);

// "Export Ke Excel": "DAFTAR PIUTANG" over the ten headings and one row per
// list row, in the list's order.
SheetExport settlementSheet(const std::vector<SettlementRow>& rows, bool autoFormat);

}  // namespace bx
