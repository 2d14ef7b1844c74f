#pragma once
// Job completion: an active job becomes a finished one. One save under the
// save lock copies the job into `jobhis` and its cost entries into
// `jobcostinghis`, posts the collected material cost from the job's
// work-in-progress account to the finished good's inventory account (an
// "hpp" journal dated today), receives the good into the warehouse at that
// cost (one stock-card row, a new moving average) and deletes the job and
// its cost entries. The estimate lines stay. The other collected costs go into
// the history row only.
#include <QDate>
#include <QString>

namespace bx {

class Database;

struct JobCompletion {
    QString job;     // the active job's code
    QString barang;  // the finished good's code
    QString jumlah;  // the quantity as typed
    QString satuan;  // the good's small or big unit
    QDate tgltrans;  // the screen's transaction date and note, for the history row
    QString catatan = QStringLiteral("-");
    QString userId;  // whose "GL" counter numbers the journal; empty: the logged-in user
};

struct CompletedJob {
    QString journal;          // the "GL" number; empty when the job collected no material cost
    double materialCost = 0;  // the job's `realbahan` as completed
    double quantity = 0;      // received, in small units
    double unitCost = 0;      // per small unit, unrounded
    double hpp = 0;           // the good's new average cost
};

// The quantity typed in the "Qty" box: a plain number above 0; a
// ValidationError naming the box otherwise.
double completionQuantity(const QString& text);

// The completion save. Refused before anything is written (ValidationError):
// no good chosen ("Pilih hasil barang terlebih dahulu"), a quantity that is
// empty, not a number or 0 or below, a unit that is not the good's, a good
// not on file, a total stock the receipt would leave at 0, a job that is no
// longer active, an account missing from the chart. Under the lock the job is
// read again, so two workstations completing one job complete it once. Any
// failure writes nothing and frees the lock.
CompletedJob completeJob(Database& db, const JobCompletion& doc);

}  // namespace bx
