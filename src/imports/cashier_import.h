#pragma once
// "Import Jurnal" of the cashier import screen: a whole day of the cashier
// program's sales brought into the books in one save under the save lock. Each
// sale becomes a direct sale ("jl", `hpenjualan`/`dpenjualan`), and what it
// leaves owing an open receivable of its customer ("RN"); the day posts
// one sales journal ("pj": customers, payments, discount, vouchers, revenue,
// VAT), one cash voucher "KM" for the day's cash (no journal of its own) and
// one cost-of-sales journal ("hpp", none when no line carried a cost: the
// lines without cost are named, cashierNoCostText); the sales are marked "s",
// moved to history with the cost journal's number (none without), and the day
// becomes the last import date ("im"). Either all of it is written or nothing.
//
//   if (cashierDayHasUnbalanced(db, day)) request.balancedOnly = askYesNo(...);
//   const CashierImport done = importCashierDay(db, request);
#include <QDate>
#include <QString>
#include <QStringList>

namespace bx {

class Database;

struct CashierImportRequest {
    QDate day;                  // the transaction date (the sales' date)
    QDate journalDate;          // the journals' and the voucher's date
    QString remark;             // the journals' remark (cut to 49 characters)
    bool balancedOnly = false;  // the answer Yes to the unbalanced-sales question
    QString userId;             // whose counters number the documents; empty: the logged-in user
};

struct CashierImport {
    int sales = 0;
    QString salesJournal;  // "pj"
    QString costJournal;   // "hpp"; empty when no line of the day carried a cost
    // "<sale>: <item> <name>" of every line the till sent with cost 0.
    QStringList linesWithoutCost;
    QString cashVoucher;      // "KM", empty when the day took no cash
    QStringList receivables;  // "RN" open items of what the sales left owing, in sale order
    double cash = 0;
};

// Whether the day has a live sale marked "t" (without lines or not balanced):
// the screen then asks " Ditemukan data tanpa detail ... BENAR saja ?  ".
bool cashierDayHasUnbalanced(Database& db, const QDate& day);

// Customer amounts of one sale in the sales journal: the debit (what stays
// owing) and the credit (`Dibayar` - `total`, when it is not the change).
struct CashierCustomerAmounts {
    double debit = 0;
    double credit = 0;
};
CashierCustomerAmounts cashierCustomerAmounts(const QString& caraBayar, double total, double pembayaran, double dibayar,
                                              double kembali);

// The paid part of a sale as `hpenjualan` keeps it.
struct CashierPaidPart {
    double piutang = 0;
    double uangMuka = 0;
};
CashierPaidPart cashierPaidPart(double total, double pembayaran, double dibayar, double kembali);

// The import. Refusals (ValidationError, title "Pesan") write nothing and
// leave counters and the lock as they were: the stock card not yet updated, an
// amount beyond what the books hold (a line's value or cost, a sale's total,
// the day's sums; naming the sale and item), an empty remark, a setup problem
// (every one found, in one message; a sale left owing whose customer the books
// do not know is named), no sale left to take, a sale already
// among the sales, a journal that would not balance (naming the sales whose
// own lines do not balance).
CashierImport importCashierDay(Database& db, const CashierImportRequest& request);

// What the screen says after an import some of whose lines carried no cost:
// those lines, and that no cost journal was stored when none carried one;
// empty when every line carried its cost.
QString cashierNoCostText(const CashierImport& done);

}  // namespace bx
