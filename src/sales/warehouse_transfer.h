#pragma once
// Moving goods between two warehouses that each keep their own database.
//
// The sending warehouse saves a sale and "Transfer" writes it into the
// transfer tables of the other database (`hpenjualan2`, `dpenjualan2`, one
// `barangmulti` item record per line), replacing that database's price list
// `barangsync` with this database's active items. Every warehouse numbers its
// sales alike, so a transfer is known by the identity of the database that
// sent it (`asal`, core/database_identity.h) together with the sale number.
//
// "Ambil" moves the transfers still waiting in another database (not taken
// there, and not sent by this database: those wait for the other warehouse)
// into this one: it copies and commits here, then deletes there only
// what has arrived here. Two databases share no transaction that survives a
// crash, so the move is made safe to repeat instead: a transfer already here
// under the same key is not copied again, only removed there.
//
// The take-over checks a fetched transfer, creates the items this database
// lacks and hands its lines to the purchase screen; the transfer is marked
// taken ("Y") by the purchase save, in the purchase's own transaction, so a
// purchase never saved leaves the transfer waiting.
//
// Every action checks first and writes nothing when a check fails.
#include "sales/sales_list.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace bx {

class Database;

// A transfer as an inbox knows it: the identity of the sending database and
// the sender's sale number. Rows that arrived before identities were kept
// have an empty `asal`.
struct TransferKey {
    QString asal;
    QString nomor;
    bool operator==(const TransferKey&) const = default;
};

// Opens the database named by a file path or a "postgresql://" address on a
// connection of its own. Refuses an empty choice ("Database harus di pilih!"),
// the database in use, and one that cannot be opened, is not a database of
// this program. Brings an older database of this program up to date.
std::unique_ptr<Database> openTransferDatabase(Database& here, const QString& location);

// Writes the sale `nomor` of `here` into the transfer tables of `there`, keyed
// by here's identity, and replaces there's price list. `progress(done, total)`
// follows the price list. Throws RuleError when the sale or an item of its
// lines is not found here, there holds this sale already, or there carries
// here's identity (a copy of this file); nothing is written then.
void transferSale(Database& here, Database& there, const QString& nomor,
                  const std::function<void(int done, int total)>& progress = {});

// Number of transfers waiting in `there` for `here`: not taken over there,
// not sent by `here`.
int waitingTransfers(Database& here, Database& there);

struct FetchResult {
    QStringList copied;       // numbers moved into this database
    QStringList alreadyHere;  // arrived by an earlier, interrupted run: only removed there
    QStringList skipped;      // of no known sender and a number this database holds: left there
};
// The points of a fetch at which `step` is called (a test seam for failures).
enum class FetchStep {
    Copied,     // the copy written here, not yet committed
    Committed,  // the copy committed here, nothing deleted there yet
};
// Moves the transfers waiting in `there` into `here` (`cek` "N"), leaving
// those taken over there and those `here` sent where they are. Asks first
// (AgreementNeeded, platform/agreement.h) naming how many it moves; nothing
// is written until the clerk agreed. Nothing waiting: nothing asked.
FetchResult fetchTransfers(Database& here, Database& there, const std::function<void(FetchStep)>& step = {});

struct PriceSyncResult {
    int updated = 0;
    int failed = 0;
};
// Sets `nama`, `BARCODE` and the three selling prices of every item of `here`
// (inactive ones too) whose code is in there's price list. An item that
// cannot be written is counted and the rest go on.
PriceSyncResult syncSellingPrices(Database& here, Database& there);

// One line of a fetched transfer as the purchase screen takes it over: a
// line of the sale it was sent as.
using TransferLine = SaleDetailLine;

struct TakeOverResult {
    TransferKey key;
    std::vector<TransferLine> lines;
    QStringList createdItems;  // codes added to `barang`
    double total = 0;
};

// One row of the transfer inbox as the sales list shows it in transfer mode.
struct TransferListRow {
    QString asal;
    QString nomor;
    QString tanggal;  // as stored (ISO date)
    QString noSo;
    QString kodePelanggan;
    QString pelanggan;
    QString keterangan;
    QString caraBayar;
    double total = 0;
    bool taken = false;  // `cek` "Y"
};
// The fetched transfers dated `from` to `to` (ISO dates, both included), by
// date, then number.
std::vector<TransferListRow> listTransfers(Database& db, const QString& from, const QString& to);

// The money and lines of one fetched transfer (`totals` as stored: empty
// transfers show 0); nullopt when it is not here.
std::optional<SaleDetail> transferDetail(Database& db, const TransferKey& key);

// The lines of one fetched transfer, in entry order.
std::vector<TransferLine> transferLines(Database& db, const TransferKey& key);

// Takes the fetched transfer `key` over for a purchase: refuses one already
// taken (" Transaksi ini sudah pernah di proses..."), checks every line (item
// table not empty, unit of the item, item record of a missing item) before
// writing, then in one transaction creates the missing items with cost and
// quantities 0. The transfer itself stays waiting until the purchase is
// saved (markTransferTaken). `newItem(kode, nama)` is told of each item it is
// about to create.
TakeOverResult takeOverTransfer(Database& db, const TransferKey& key,
                                const std::function<void(const QString& kode, const QString& nama)>& newItem = {});

// Refuses (RuleError " Transaksi ini sudah pernah di proses...") a transfer
// that is no longer waiting here: taken over, or gone; and one this database
// sent itself ("Transfer nomor '..' dikirim dari database ini sendiri ...").
void checkTransferWaiting(Database& db, const TransferKey& key);

// Within the purchase save's transaction: marks the transfer taken ("Y",
// only where it is not yet, so of two purchases one wins) and deletes its
// item records. Throws RuleError " Transaksi ini sudah pernah di proses..."
// when it is not waiting any more, and refuses one this database sent.
void markTransferTaken(Database& db, const TransferKey& key);

}  // namespace bx
