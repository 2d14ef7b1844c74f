#pragma once
// Carding the cashier program's sale lines: every line of
// `TDL_DETAILTRANSAKSI` still "b" gets its stock-card row and adds its
// quantity to the item's `keluar`. A return at the till (a line of negative
// quantity) is goods coming back: an incoming row of its size (`masuk`),
// added to the item's `masuk`. The cashier program keeps the stock
// itself: the row's `sisa` is the stock the line carries, and neither
// `jumlah_akhir` nor `jumlah_etalase` moves.
//
// A line is put on the card once, even when two workstations run this at the
// same moment: inside the line's own savepoint the line is first claimed
// (its status from "b" to "s" by one conditional update) and only the run
// whose claim changed the row writes the card row and `keluar`, in the same
// transaction. Items and sale headers are read afresh for each line. Lines
// go in batches, one transaction per batch and a savepoint per line, so a
// line that fails leaves nothing of itself and the others go through. The
// run takes no save lock.
//
//   const CashierCardRun run = cardCashierLines(db, [&](int done, int total) { bar->setValue(done); });
//   for (const QString& m : run.deletedItems) showMessage(m, pesan());
#include <QString>
#include <QStringList>
#include <functional>

namespace bx {

class Database;

struct CashierCardRun {
    int pending = 0;           // lines "b" when the run started
    int carded = 0;            // lines this run put on the card
    QStringList deletedItems;  // one message per item code gone (its lines now "x")
    QStringList notCarded;     // lines left "b", each named with its reason in Indonesian
    bool nothingPending() const { return pending == 0; }
    bool complete() const { return notCarded.isEmpty(); }
};

// Cards every pending line. `progress` (may be empty) hears (done, total)
// after each line.
CashierCardRun cardCashierLines(Database& db, const std::function<void(int, int)>& progress = {});
// The same; `step` hears, before each line, the code of its sale
// (`KD_TRANSAKSI`) and (lines done, total).
CashierCardRun cardCashierLines(Database& db, const std::function<void(const QString&, int, int)>& step);

// The texts of the run's end: "Semua data sudah di-Update!", "Proses Update
// Selesai !" or the list of the lines left.
QString cashierCardEndText(const CashierCardRun& run);

}  // namespace bx
