#pragma once
// A day of the cashier program's sales as the import screen `JRetail` works
// it: the days waiting for the import, the day's sales and a sale's lines,
// the balance check of the day (`check_cashier_balance`) and the move of the
// imported sales into the history tables (`move_to_history`).
//
// The cashier program writes `TBL_TRANSAKSI` (one row per sale) and
// `TDL_DETAILTRANSAKSI` (one row per sold item); this program only marks their
// states and, at the end of an import, moves them. With the setting `closing`
// "y" only sales whose cashier has closed the day (`closing` "s") are offered;
// the others are named in one warning per date and cashier.
//
//   const CashierDays days = cashierDays(db);
//   for (const CashierNotClosed& n : days.notClosed) showMessage(showDate(n.tanggal), n.title(), Warning);
//   const CashierBalanceRun check = checkCashierBalance(db, days.days.front());
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace bx {

class Database;

struct CashierNotClosed {
    QDate tanggal;
    QString kasir;  // KD_KASIR
    // "Kasir : KS02 belum tutup penjualan"
    QString title() const;
};

struct CashierDays {
    std::vector<QDate> days;                  // ascending; each has a sale waiting ("b")
    std::vector<CashierNotClosed> notClosed;  // only with the setting `closing` "y"
};

// The days to offer and, with `closing` "y", the cashiers not yet closed.
CashierDays cashierDays(Database& db);

// One sale of the day view, in the columns of the transaction grid.
struct CashierSale {
    QString counter;  // KD_COUNTER
    QString kode;     // KD_TRANSAKSI
    QDate tanggal;
    QString kdPelanggan;
    QString pelanggan;
    double total = 0;
    QString caraBayar;
    QString status;
    QString status2;  // "t": without lines or not balanced
    double kembalidisc = 0;
    double voucher = 0;
};

// The day's sales still waiting ("b"), in code order; with `closing` "y" only
// those of cashiers who closed the day.
std::vector<CashierSale> cashierDaySales(Database& db, const QDate& day);

struct CashierSaleLine {
    qint64 id = 0;
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan;
    double harga = 0;
    // The line value: price times quantity (the line discount is not taken off).
    double value() const { return harga * jumlah; }
};

// Every line of a sale, in entry order.
std::vector<CashierSaleLine> cashierSaleLines(Database& db, const QString& kodeTransaksi);

// What the balance check found for the day.
struct CashierBalanceRun {
    int sales = 0;
    int unbalanced = 0;            // `status2` "t", those without lines included
    int withoutLines = 0;          // Label14
    double withoutLinesTotal = 0;  // Label15
};

// Marks every live sale of `day`, whatever its status, "a" (balanced) or "t"
// (without lines or not balanced), in one transaction without the save lock.
// Balanced: total + kembalidisc + voucher + D - ppn = L when VAT comes on top
// of the prices (`statusppn` "n" or `includeppn` "n"), otherwise
// total + kembalidisc + voucher + D = L; D the lines' discounts, L their
// values, every figure to the sen before it is added, both sides compared to
// the sen. `progress` (may be empty) hears (done, total) per sale.
CashierBalanceRun checkCashierBalance(Database& db, const QDate& day,
                                      const std::function<void(int, int)>& progress = {});

// Moves the live sales of `day` marked imported ("s") with all their lines,
// whatever the lines' status, into the history tables with the import's
// cost-of-sales journal number, and deletes them from the live tables. Runs
// inside the import's transaction (it opens none of its own). `progress` (may
// be empty) hears the code of the sale being moved and (done, total).
// Returns the number of sales moved.
int moveToHistory(Database& db, const QDate& day, const QString& costJournal,
                  const std::function<void(const QString&, int, int)>& progress = {});

// The balance counters as the screen shows them: the count with "###.###"
// (3 -> "3.", 0 -> "."), the sum with "Standard".
QString cashierCountText(int count);

}  // namespace bx
