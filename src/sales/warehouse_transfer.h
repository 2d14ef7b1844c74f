#pragma once
// Moving goods between two warehouses that each keep their own database.
//
// The sending warehouse saves a sale and "Transfer" writes it into the
// transfer tables of the other database (`hpenjualan2`, `dpenjualan2`, one
// `barangmulti` item record per line), replacing that database's price list
// `barangsync` with this database's active items. "Ambil" moves the waiting
// transfers of another database into this one and deletes there exactly the
// transfers it copied; a number already present here is skipped and stays
// there, so a repeat never duplicates. The take-over marks a fetched transfer
// taken ("Y", only where it is not yet) and creates the items this database
// lacks from their item records, in one transaction, and hands its lines to
// the purchase screen.
//
// Every action checks first and writes nothing when a check fails. Between
// two SQLite files "Ambil" attaches the other file, so the copy and the
// delete are one transaction; otherwise the copy is committed first and the
// copied keys are deleted after it.
#include "sales/sales_list.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace bx {

class Database;

// Opens the database named by a file path or a "postgresql://" address on a
// connection of its own. Refuses an empty choice ("Database harus di pilih!"),
// the database in use, and one that cannot be opened, is not a database of
// this program or lacks the transfer tables. Writes nothing.
std::unique_ptr<Database> openTransferDatabase(Database& here, const QString& location);

// Writes the sale `nomor` of `here` into the transfer tables of `there` and
// replaces there's price list. `progress(done, total)` follows the price list.
// Throws RuleError when the sale or an item of its lines is not found here;
// nothing is written then.
void transferSale(Database& here, Database& there, const QString& nomor,
                  const std::function<void(int done, int total)>& progress = {});

// Number of transfers waiting in `there`.
int waitingTransfers(Database& there);

struct FetchResult {
    QStringList copied;   // numbers moved into this database
    QStringList skipped;  // numbers this database already holds: left there
};
// Moves the waiting transfers of `there` into `here` (`cek` "N").
// `beforeDelete` runs after the copy, before the delete (a test seam).
FetchResult fetchTransfers(Database& here, Database& there, const std::function<void()>& beforeDelete = {});

struct PriceSyncResult {
    int updated = 0;
    int failed = 0;
};
// Sets `nama`, `BARCODE` and the three selling prices of every item of `here`
// (inactive ones too) whose code is in there's price list. An item that
// cannot be written is counted and the rest go on.
PriceSyncResult syncSellingPrices(Database& here, Database& there);

// One line of a fetched transfer as the purchase screen takes it over.
struct TransferLine {
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan;
    double harga = 0;
    double total = 0;
};

struct TakeOverResult {
    QString nomor;
    std::vector<TransferLine> lines;
    QStringList createdItems;  // codes added to `barang`
    double total = 0;
};

// One row of the transfer inbox as the sales list shows it in transfer mode.
struct TransferListRow {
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
std::optional<SaleDetail> transferDetail(Database& db, const QString& nomor);

// The lines of one fetched transfer, in entry order.
std::vector<TransferLine> transferLines(Database& db, const QString& nomor);

// Takes the fetched transfer `nomor` over: refuses one already taken
// (" Transaksi ini sudah pernah di proses..."), checks every line (item
// table not empty, unit of the item, item record of a missing item) before
// writing, then in one transaction creates the missing items with cost and
// quantities 0, marks the transfer "Y" and deletes its item records.
// `newItem(kode, nama)` is told of each item it is about to create.
TakeOverResult takeOverTransfer(Database& db, const QString& nomor,
                                const std::function<void(const QString& kode, const QString& nama)>& newItem = {});

}  // namespace bx
