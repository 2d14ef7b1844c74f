#pragma once
// Sales orders (the order frame of Tpenjualan and the order list Hopenjualan).
//
// An order is a chain of versions, rows of `horjual` with their lines in
// `dorjual`: the first save writes the first version, each further down
// payment writes a new version under a new number and marks the version it
// replaces "p". Every version of a chain carries the first version's number
// (`kd_order`) and date (`tgl_order`); only the newest is open ("b"). The
// down payment received on the chain is the sum of `uang_muka2` over it.
//
// An order moves no stock and makes no receivable. A down payment is posted
// as a journal without a kind whose `jumlah` is the down payment: debit cash,
// the frame's own bank or the BG step, credit the sales-advances account
// "umj"; and a `jpiutang` row (no_ref = the version's number, kredit = the
// payment, sisa = debet - kredit).
//
// Every save below checks the whole document before it takes the save lock,
// then writes everything in one transaction under it. The checks take nothing
// the frame says on trust: real dates, amounts of at most 999,999,999,999.99
// with two decimals and never negative, quantities above 0, each line total
// quantity x price to the sen, and totals (the lines' sums, as the save
// computes them, never the frame's figures) within the same bounds. A
// refusal or failure throws (ValidationError / RuleError / StorageError) with
// the message the screen shows, and the database, the counters and the lock
// are as before.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace bx {

class Database;

// How the down payment is paid (`optkas1`, `Optbank1`, `optbg1`; None when no
// option is on).
enum class OrderPayment { None, Cash, Bank, Bg };

// One grid row of the order frame, columns 1 to 6.
struct SalesOrderLine {
    QString kode;       // 1 item code
    QString nama;       // 2 item name
    double jumlah = 0;  // 3 quantity, in `satuan`
    QString satuan;     // 4 unit
    double harga = 0;   // 5 unit price per `satuan`
    double total = 0;   // 6 line total
};

// A new order ("Simpan" `cmdsimpan1`).
struct SalesOrderDocument {
    QString nomor;            // the number the frame shows (`txtnomor1`): a proposal
    QDate tanggal;            // `Text21`, the order date
    QString kodePelanggan;    // `txtkode1`
    QString namaPelanggan;    // `txtnama1`
    QString noRef;            // `txtref1` (default "-")
    QString keterangan;       // `txtket1` (default "-")
    QDate tglKirim;           // `txtkirim1`, the delivery date
    std::optional<int> masa;  // `Text61`, validity in days; empty box: none
    double total = 0;         // `txttotal1` as shown (recomputed from the lines)
    double biayaKirim = 0;    // `txtbiaya1`
    double totals = 0;        // `totals1` as shown (recomputed)
    double uangMuka = 0;      // `txtuangmuka1`, the down payment paid now
    OrderPayment payment = OrderPayment::Cash;
    ChosenBank bank;                    // the frame's own chosen bank (payment Bank)
    BgDraft bg;                         // the frame's own BG data (payment Bg)
    std::vector<SalesOrderLine> lines;  // the frame's own grid rows, in order
    QString userId;                     // empty: the logged-in user
};

struct SavedSalesOrder {
    QString nomor;            // the number stored
    bool renumbered = false;  // differs from the number the frame showed
    QString journalNomor;     // the down-payment journal (empty without one)
    QString bgNomor;          // the BG register row "GM..." (BG down payment)
    double total = 0;
    double totals = 0;
    double uangMuka = 0;  // this version's down payment
    double sisa2 = 0;     // what remains open on the order
    QDate kadaluwarsa;
};

// A further down payment on an open order ("Update" `cmdUpdateUM`). The
// chosen version is read again inside the save: its customer, reference,
// validity, delivery date, amounts, chain and lines are copied from the
// database, not from the frame.
struct OrderDownPayment {
    QString chosenNoSo;   // `Text10`: the version the payment is made on
    QString nomor;        // `txtnomor1`: the proposal for the new version's number
    QDate tanggal;        // `Text21`: date of the new version and its journal
    QString keterangan;   // `txtket1`
    double uangMuka = 0;  // `txtuangmuka1`, must not be 0
    OrderPayment payment = OrderPayment::Cash;
    ChosenBank bank;
    BgDraft bg;
    QString userId;
};

// A correction of an open order of which nothing is delivered ("Update"
// `cmdupdate` after the list's "Edit"): the header is rewritten and the lines
// replaced; number, chain and down payment stay, no journal is written. Once
// a down payment is paid on the order's chain its customer cannot change.
struct SalesOrderCorrection {
    QString noSo;  // `txtnomor1`
    QDate tanggal;
    QString kodePelanggan;
    QString namaPelanggan;
    QString noRef;
    QString keterangan;
    QDate tglKirim;
    std::optional<int> masa;
    double biayaKirim = 0;
    std::vector<SalesOrderLine> lines;
};

// One order version as stored (the list, the picks, the printouts).
struct SalesOrderHeader {
    QString noSo;
    QDate tanggal;
    QString kodePelanggan;
    QString namaPelanggan;
    QString noRef;
    QString keterangan;
    double total = 0;
    double biayaKirim = 0;
    double totals = 0;
    QDate tglKirim;
    int masa = 0;
    QDate kadaluwarsa;
    double uangMuka = 0;
    double uangMuka2 = 0;
    double sisa2 = 0;
    QString kdOrder;
    QDate tglOrder;
    QString status;
    double biayaKirimDitagih = 0;  // the freight the chain's deliveries billed (readSalesOrder)
};

struct SalesOrderLineRow {
    qint64 id = 0;
    QString kodeBarang;
    QString namaBarang;
    double jumlahOrder = 0;
    QString satuan1;
    double harga = 0;
    double total = 0;
    double jumlahKirim = 0;
    QString satuan2;
    double sisa = 0;
    QString satuan3;
};

// The messages of the order saves (title "Pesan" unless said otherwise).
namespace order_message {
inline const QString NoPaymentWay = QStringLiteral("Pilih Cara Pembayaran");  // no title
inline const QString Saved = QStringLiteral("Data sudah disimpan !");
inline const QString Failure =
    QStringLiteral("Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart program Anda!!");
}  // namespace order_message

// Checks a new order (nothing written). Throws ValidationError or RuleError.
void checkSalesOrder(Database& db, const SalesOrderDocument& doc);

// Checks, then writes the order (first version) under the save lock.
SavedSalesOrder saveSalesOrder(Database& db, const SalesOrderDocument& doc);

// Checks, then writes the further down payment and the new version; the
// chosen version must still be open ("b") when the save runs.
SavedSalesOrder saveOrderDownPayment(Database& db, const OrderDownPayment& payment);

// Rewrites the order's header and replaces its lines; refused when the order
// is not found, no longer open, or anything of it was delivered.
void updateSalesOrder(Database& db, const SalesOrderCorrection& correction);

// Deletes a delivered ("s") or expired ("k") order version, header and lines
// together. Its journal, advance row and BG record stay, as do the other
// versions of its chain.
void deleteSalesOrder(Database& db, const QString& noSo);

// Reading orders.
std::optional<SalesOrderHeader> readSalesOrder(Database& db, const QString& noSo);
std::vector<SalesOrderLineRow> readSalesOrderLines(Database& db, const QString& noSo);
// The down payment received on the chain `kdOrder`: the sum of `uang_muka2`.
double chainDownPayment(Database& db, const QString& kdOrder);
// The versions of state `status` ("b", "s", "k") whose delivery date lies
// from `from` to `to`, both included, by delivery date and number.
std::vector<SalesOrderHeader> listSalesOrders(Database& db, const QString& status, const QDate& from, const QDate& to);

// Screens that show orders listen here; every save above (and the delivery of
// an order) calls notifySalesOrdersChanged() after its commit.
using SalesOrdersListener = std::function<void()>;
int addSalesOrdersListener(SalesOrdersListener listener);
void removeSalesOrdersListener(int id);
void notifySalesOrdersChanged();

}  // namespace bx
