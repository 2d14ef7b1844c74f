#pragma once
// Costing: goods taken out of the warehouse and charged at their average cost
// to one account: an expense account, or the work-in-progress account of an
// active job. The save writes the costing (`hcosting` and its lines
// `dcosting`), one "hpp" journal (debit the charged account, credit each
// inventory account the lines come from, merged by account in the order the
// accounts first come), one stock-card row per line, the items' issued and
// warehouse quantities and, for a job, a "CT" cost entry in `jobcosting` and
// the job's collected material cost `realbahan`.
//
// Everything is computed under the save lock from the items as stored then:
// the lines are priced at the current average cost (per big unit: cost x
// konversi) and the totals added up again, whatever the screen showed.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

struct CostingLine {
    QString kode, nama;
    double jumlah = 0;  // in the line's unit
    QString satuan;     // the item's small or big unit
    double harga = 0;   // as the screen showed it; the save prices again
    double total = 0;
    QString barcode;  // "-" for an item without one; empty for lines from a purchase
};

struct Costing {
    QString nomor;  // the "CT" proposal the screen showed; the save forms the number
    QDate tanggal;
    QString noRef = QStringLiteral("-");
    QString keterangan;
    // The expense account (number and name), when the costing is not for a job.
    QString kodePerkiraan, perkiraan;
    // The job's code when the costing is allocated to a job (empty: none).
    QString job;
    QString jobNomor;  // the "JC" proposal the screen showed
    std::vector<CostingLine> lines;
    double total = 0;  // the screen's total (`txttotal`)
    QString userId;    // empty: the logged-in user
};

struct SavedCosting {
    QString nomor;
    bool renumbered = false;
    QString jobNomor;                  // the "JC" number of a job costing
    QString journal;                   // the "GL" number
    QString kodePerkiraan, perkiraan;  // the account charged
    double total = 0;
    std::vector<CostingLine> lines;  // as stored (priced by the save)
};

// "Simpan". Refused before anything is written (ValidationError): no remark,
// no reference, no account on a costing not for a job, no line, each named
// by its box; a zero total or one beyond a number, named by the first line's
// cell that makes it (refuseZeroTotal, refuseUnreadableTotal); a quantity of 0 or below; an
// item not on file; a unit that is not the item's; a job no longer active.
// Any failure under the lock rolls everything back and frees the lock; it is
// shown under "Tulis pesan dibawah ini !!".
SavedCosting saveCosting(Database& db, const Costing& doc);

// The next "CT" and "JC" proposals of the user (empty: the logged-in user).
QString nextCostingNumber(Database& db, const QString& userId = {});
QString nextJobCostNumber(Database& db, const QString& userId = {});

// The codes of the active jobs, in code order (read afresh at each call).
QStringList openJobCodes(Database& db);

// A stored costing's header.
struct CostingHeader {
    QString nomor;
    QDate tanggal;
    QString kodePerkiraan, perkiraan, noRef, keterangan;
    double totals = 0;
};
// The costings dated `from` to `to` (both included), by date then number.
std::vector<CostingHeader> listCostings(Database& db, const QDate& from, const QDate& to);
// The lines of the stored costing `nomor`, in entry order.
std::vector<CostingLine> costingLines(Database& db, const QString& nomor);

}  // namespace bx
