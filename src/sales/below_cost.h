#pragma once
// The below-cost approval: a clerk's sale line priced below the cost of its
// unit waits until a supervisor, on any workstation, allows or refuses it.
// The request travels through the table `cekhpp`, which holds at most one
// request at a time for all workstations (taking the slot is one statement,
// so two clerks asking at once cannot both get it). Each request has an id:
// the clerk reads back his own request and the supervisor answers the one he
// saw, by id. A request that is gone when someone acts is left alone: nothing
// is written and the caller says so.
#include "sales/sale_lines.h"

#include <QDate>
#include <QString>
#include <optional>

namespace bx {

class Database;

struct BelowCostRequest {
    qint64 id = 0;
    QString kode;
    QString nama;
    QString satuan;        // the line's unit
    double hpp = 0;        // cost of that unit
    double hargaJual = 0;  // the price asked, per the line's unit
    double jumlah = 0;     // quantity in the line's unit
    QString kodePelanggan;
    QString pelanggan;
    double jumlahGudang = 0;  // warehouse quantity, small units
    double beli = 0;          // last purchase price
    QString satuanGudang;     // small unit
    QString status;           // "k" waiting, "y" allowed, "n" refused
    QString userId;           // the clerk who asked
    QString penyetuju;        // the supervisor who answered
};

// The request for a line from the item as read now.
BelowCostRequest belowCostRequestFor(const SaleItem& item, const QString& unit, double price, double quantity,
                                     const QString& kodePelanggan, const QString& pelanggan);

// Writes the request ("k") for `userId` and gives its id; nullopt, with
// nothing written, when another request holds the slot.
std::optional<qint64> submitBelowCostRequest(Database& db, const BelowCostRequest& request, const QString& userId);
// Whether a request (of anyone, in any state) holds the slot.
bool belowCostSlotTaken(Database& db);
// The request of this id as stored now; nullopt when it is gone.
std::optional<BelowCostRequest> readBelowCostRequest(Database& db, qint64 id);
// The request waiting for an answer ("k"), nullopt when none waits.
std::optional<BelowCostRequest> waitingBelowCostRequest(Database& db);

// The loss of an approved price: per unit and for the whole quantity
// (negative for a loss).
struct BelowCostLoss {
    double perUnit = 0;
    double all = 0;
};
BelowCostLoss belowCostLoss(double price, double cost, double quantity);

// The supervisor's answer to the request `id` he saw. "Boleh" sets it "y" and
// logs it in `jualrugi` with the values stored in the request, the date and
// the approving user's name; "Tidak Boleh" sets it "n" and logs nothing.
// False, with nothing written, when that request no longer waits.
bool answerBelowCostRequest(Database& db, qint64 id, bool allow, const QDate& day, const QString& approver);
// The clerk's end of his request (answer read, or the waiting window closed):
// the row is removed. False when it was already gone.
bool withdrawBelowCostRequest(Database& db, qint64 id);
// "Hapus Data konfirmasi yang lain": removes every request. Refused, with
// nothing removed, unless `userId` (empty: the logged-in user) holds the
// approval right as stored now.
int clearBelowCostRequests(Database& db, const QString& userId = {});

// What the approval of a line covers: the save checks that a price below the
// cost was approved for exactly this item, unit, price and quantity.
struct LineApproval {
    qint64 requestId = 0;
    QString kode;
    QString satuan;
    double harga = 0;
    QString approvedBy;
    double jumlah = 0;  // in `satuan`
    bool covers(const QString& kode, const QString& satuan, double harga, double jumlah) const;
};

}  // namespace bx
