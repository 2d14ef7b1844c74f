/*
 * Handles the below-cost requests kept in table `cekhpp`: belowCostRequestFor fills a request from
 * the item, submitBelowCostRequest inserts it into the single slot, and the clerk and supervisor
 * then read it back by id or as the oldest waiting one. answerBelowCostRequest moves it out of "k"
 * and, when allowed, logs the loss in `jualrugi`. The withdraw and clear functions delete rows.
 * Every writing function first calls requireRight and runs inside a UnitOfWork that it commits
 * itself. Every read goes through kRequestColumns and requestFrom.
 */
#include "sales/below_cost.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <cmath>

namespace bx {
namespace {

// requestFrom reads these columns by position, so a column added or moved here must be matched by
// the indices there.
const QString kRequestColumns = QStringLiteral(
    "SELECT id, kode, nama, satuan, hpp, harga_jual, jumlah, kode_pelanggan, pelanggan, jumlah_gudang, beli, "
    "satuan_gudang, Status, user_id, penyetuju FROM cekhpp ");

std::optional<BelowCostRequest> requestFrom(const QVariantList& row) {
    // firstRow gives an empty list when no row matched, which becomes nullopt: the request is gone
    // or none waits.
    if (row.isEmpty()) return std::nullopt;
    BelowCostRequest r;
    r.id = row[0].toLongLong();
    r.kode = row[1].toString();
    r.nama = row[2].toString();
    r.satuan = row[3].toString();
    r.hpp = row[4].toDouble();
    r.hargaJual = row[5].toDouble();
    r.jumlah = row[6].toDouble();
    r.kodePelanggan = row[7].toString();
    r.pelanggan = row[8].toString();
    r.jumlahGudang = row[9].toDouble();
    r.beli = row[10].toDouble();
    r.satuanGudang = row[11].toString();
    r.status = row[12].toString();
    r.userId = row[13].toString();
    r.penyetuju = row[14].toString();
    return r;
}

}  // namespace

BelowCostRequest belowCostRequestFor(const SaleItem& item, const QString& unit, double price, double quantity,
                                     const QString& kodePelanggan, const QString& pelanggan) {
    BelowCostRequest r;
    r.kode = item.kode;
    r.nama = item.nama;
    r.satuan = unit;
    // The cost of the line's own unit; when unitCost has no value for that unit, the item's hpp is
    // used.
    r.hpp = unitCost(item, unit).value_or(item.hpp);
    r.hargaJual = price;
    r.jumlah = quantity;
    r.kodePelanggan = kodePelanggan;
    r.pelanggan = pelanggan;
    // Warehouse quantity, purchase price and unit are the item's as read now, in its small unit.
    r.jumlahGudang = item.jumlah_akhir;
    r.beli = item.harga_beli;
    r.satuanGudang = item.nunit;
    // The id stays 0 here; only submitBelowCostRequest's returned id identifies the stored row.
    r.status = QStringLiteral("k");
    return r;
}

std::optional<qint64> submitBelowCostRequest(Database& db, const BelowCostRequest& r, const QString& userId) {
    // The stored status is always the literal 'k' and user_id is `userId`, whatever r.status and
    // r.userId hold; slot is always 1, so the unique slot refuses any second row.
    requireRight(db, Action::SubmitBelowCostRequest, userId);
    UnitOfWork work(db);
    // The unique slot lets only one request in; a second one adds nothing.
    const QVariantList row = db.firstRow(
        QStringLiteral(
            "INSERT INTO cekhpp (kode, nama, satuan, hpp, harga_jual, jumlah, kode_pelanggan, pelanggan, "
            "jumlah_gudang, beli, satuan_gudang, Status, user_id, slot) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'k', ?, 1) ON CONFLICT (slot) DO NOTHING RETURNING id"),
        {r.kode, r.nama, r.satuan, r.hpp, r.hargaJual, r.jumlah, r.kodePelanggan, r.pelanggan, r.jumlahGudang, r.beli,
         r.satuanGudang, userId});
    // Committed even when the conflict inserted nothing; RETURNING then gives no row, hence
    // nullopt.
    work.commit();
    if (row.isEmpty()) return std::nullopt;
    return row[0].toLongLong();
}

// Counts rows in every status: an answered request still holds slot 1 until it is withdrawn.
bool belowCostSlotTaken(Database& db) { return db.scalar(QStringLiteral("SELECT count(*) FROM cekhpp")).toInt() > 0; }

std::optional<BelowCostRequest> readBelowCostRequest(Database& db, qint64 id) {
    return requestFrom(db.firstRow(kRequestColumns + QStringLiteral("WHERE id = ?"), {id}));
}

std::optional<BelowCostRequest> waitingBelowCostRequest(Database& db) {
    return requestFrom(db.firstRow(kRequestColumns + QStringLiteral("WHERE Status = 'k' ORDER BY id"), {}));
}

BelowCostLoss belowCostLoss(double price, double cost, double quantity) {
    // The total uses the unrounded difference, so it can differ from perUnit × quantity by
    // rounding. Example: price 9,000, cost 10,000, quantity 3 gives -1,000 and -3,000.
    const double perUnit = roundMoney(price - cost);
    return {perUnit, roundMoney(quantity * (price - cost))};
}

bool answerBelowCostRequest(Database& db, qint64 id, bool allow, const QDate& day, const QString& approver) {
    requireRight(db, Action::AnswerBelowCostRequest);
    UnitOfWork work(db);
    // The "Status = 'k'" condition makes each request answerable once: a second answer, or an
    // answer to a withdrawn request, changes no row.
    const int changed =
        db.execAffected(QStringLiteral("UPDATE cekhpp SET Status = ?, penyetuju = ? WHERE id = ? AND Status = 'k'"),
                        {allow ? QStringLiteral("y") : QStringLiteral("n"), approver, id});
    if (changed == 0) return false;
    if (allow) {
        const auto r = readBelowCostRequest(db, id);
        // Re-read after the update so that `jualrugi` logs the values stored in the request; if
        // the row has vanished, it returns before the commit.
        if (!r) return false;
        const BelowCostLoss loss = belowCostLoss(r->hargaJual, r->hpp, r->jumlah);
        db.run(QStringLiteral("INSERT INTO jualrugi (tanggal, kode, nama, jumlah, harga, stock, hpp, hargabeli, "
                              "rugibarang, rugisemua, kodep, namaP, penyetuju) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {isoDate(day), r->kode, r->nama, r->jumlah, r->hargaJual, r->jumlahGudang, r->hpp, r->beli, loss.perUnit,
                loss.all, r->kodePelanggan, r->pelanggan, approver});
    }
    work.commit();
    return true;
}

bool withdrawBelowCostRequest(Database& db, qint64 id) {
    requireRight(db, Action::WithdrawBelowCostRequest);
    UnitOfWork work(db);
    // Deletes the row whatever its status.
    const int removed = db.execAffected(QStringLiteral("DELETE FROM cekhpp WHERE id = ?"), {id});
    work.commit();
    return removed > 0;
}

int clearBelowCostRequests(Database& db, const QString& userId) {
    requireRight(db, Action::ClearBelowCostRequests, userId);
    UnitOfWork work(db);
    const int removed = db.execAffected(QStringLiteral("DELETE FROM cekhpp"), {});
    work.commit();
    return removed;
}

bool LineApproval::covers(const QString& k, const QString& s, double h, double q) const {
    // A zero requestId never covers anything. Code and unit are compared trimmed and
    // case-insensitively, the price with moneyEquals, and the quantity within 0.00005.
    return requestId != 0 && kode.trimmed().compare(k.trimmed(), Qt::CaseInsensitive) == 0 &&
           satuan.trimmed().compare(s.trimmed(), Qt::CaseInsensitive) == 0 && moneyEquals(harga, h) &&
           std::fabs(jumlah - q) < 0.00005;
}

}  // namespace bx
