#pragma once
// Customer vouchers: the balance `pelanggan.voucher`, one `voucher` movement
// per change of it, and the voucher journal "um"/"VC" that books vouchers
// given as an expense ("bvc" of `penghubung1`) against the account where they
// wait until spent ("vch").
//
// The three runs (a top-up of one customer, the collective posting, the reset
// of balances) check what they are given first, then write everything in one
// transaction under the save lock: the "GL" number is formed there and put on
// the journal and on every movement; each balance moves by its movement
// inside the transaction (`voucher = voucher + amount`) and the movement's
// `sisa` is the balance read back, so a change made meanwhile by another
// workstation or the cashier side is kept. Running totals move by each
// account's group (an expense account also moves "rl").
#include "ledger/linking.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

// What a voucher run missing its links says; a customer not on file is
// named instead ("Pelanggan <kode> tidak ditemukan !").
inline const QString kVoucherFailure = QStringLiteral("Proses tidak berhasil, coba cek link perkiraan");

// Movement kinds (`voucher.ket`).
namespace voucher_kind {
inline const QString TopUp = QStringLiteral("Topup Voucher");
inline const QString Posting = QStringLiteral("Posting Voucher");
inline const QString Reset = QStringLiteral("Reset Voucher");
}  // namespace voucher_kind

// The `penghubung1` row `kode` as stored (empty texts when it is missing):
// what the posting screen shows in its read-only boxes.
LinkedAccount voucherLink(Database& db, const QString& kode);

struct VoucherCustomer {
    QString kode;
    QString nama;
};

struct VoucherRun {
    QString nomor;                 // the "GL" number of the movements (and of the journal)
    bool journal = false;          // false when the amounts summed to 0
    double total = 0;              // the journal's amount: the size of the movements' sum
    std::vector<double> balances;  // each customer's balance after its movement, in the order given
};

// "Tambah": `amount` (0 and negative accepted) added to the customer's balance.
VoucherRun topUpVoucher(Database& db, const VoucherCustomer& customer, double amount, const QDate& tanggal,
                        const QString& userId = {});
// "Posting": `nominal` given to each customer; the journal carries their sum.
VoucherRun postVouchers(Database& db, const std::vector<VoucherCustomer>& customers, double nominal,
                        const QDate& tanggal, const QString& userId = {});
// " Reset Saldo": each customer's balance as stored now goes to 0 with a
// movement of minus that balance; the journal takes back their sum.
VoucherRun resetVouchers(Database& db, const std::vector<VoucherCustomer>& customers, const QDate& tanggal,
                         const QString& userId = {});

// The list of the collective posting.
struct VoucherListRow {
    int id = 0;  // the working row
    QString kode;
    QString nama;
    QString sales;
    double saldo = 0;  // balance as stored (0 without one)
    double tambah = 0;
    double akhir = 0;
};

// The distinct salesmen of active customers, sorted.
QStringList voucherSalesmen(Database& db);
// "Tampilkan": the active customers (of `salesman` unless it is empty) with
// their balance and `nominal`, written as the user's working rows of
// `temp_report` (replacing the user's earlier ones) and read back by code and
// name.
std::vector<VoucherListRow> fillVoucherList(Database& db, const QString& userId, const QString& salesman,
                                            double nominal);

// One movement of the voucher card.
struct VoucherMovement {
    qint64 id = 0;
    QDate tanggal;
    QString nomor;
    QString ket;
    double mutasi = 0;
    double sisa = 0;
};
struct VoucherCard {
    std::vector<VoucherMovement> rows;  // by `tanggal`, `id`
    double awal = 0;                    // the first row's sisa - mutasi
    double mutasi = 0;
    double akhir = 0;
};
// The customer's movements from `dari` to `sampai`, both days included.
VoucherCard voucherCard(Database& db, const QString& kode, const QDate& dari, const QDate& sampai);

}  // namespace bx
