#pragma once
// Purchase orders: the order frame of the purchase screen saves a new order
// (`cmdsimpan0`) or rewrites one loaded for editing from the order list
// (`cmdupdate`); the order list reads and deletes orders. An order moves no
// stock and posts no purchase journal; only its down payment is booked.
//
// The save checks everything before it takes the save lock, then in one
// locked transaction allocates the "PO" number, marks the supplier used and,
// with a down payment D, posts a journal without kind (debit "umb", credit
// cash, the frame's bank or the BG step) and the advance row `jhutang`
// (`debet` D, `kredit` 0, `sisa` = `kredit` - `debet`), then writes the
// header `horbeli` (status "b") and the lines `dorbeli`.
//
//   PurchaseOrderDocument doc = frame.orderDocument();
//   SavedPurchaseOrder saved = savePurchaseOrder(db, doc);  // throws AppError subclasses
//   // show saved.nomor; "Data sudah disimpan !"
//
// Every successful save, update or deletion of an order (and the receipt of
// goods against one) tells purchaseOrderNotifier(), so an open order list
// refreshes itself.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "purchases/purchase_save.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

// One grid row of `flexgrid0` (columns 1 to 6), texts as the grid shows them.
struct PurchaseOrderLine {
    QString kode;    // column 1
    QString nama;    // column 2
    QString jumlah;  // column 3: quantity in `satuan`
    QString satuan;  // column 4: the item's `nunit` or `bunit`
    QString harga;   // column 5: price per `satuan`
    QString total;   // column 6: line total
};

// The order frame as the save reads it: boxes as shown ("standard" format or
// plain numbers), the frame's own bank and BG draft.
struct PurchaseOrderDocument {
    QString nomor;        // `txtnomor0`: the number shown (a proposal for a new order)
    QDate tanggal;        // `Text20`: order date
    QString kodePemasok;  // `txtkode0`
    QString namaPemasok;  // `txtnama0`
    QString referensi;    // `txtref0` ("-" by default)
    QString keterangan;   // `txtket0` ("-" by default)
    QString masa;         // `Text60`: validity in days, a whole number
    QDate tglKirim;       // `txtkirim0`: expected delivery date

    QString subtotal;    // `txttotal0`
    QString biayaKirim;  // `txtbiaya0`
    QString totals;      // `totals0`
    QString uangMuka;    // `txtuangmuka0`: the down payment
    QString sisa;        // `txtsisa0`

    PurchasePayment payment = PurchasePayment::None;  // `optkas0`, `optbank0`, `optbg0`
    ChosenBank bank;                                  // the frame's own bank choice
    BgDraft bg;                                       // the frame's own BG dialog data

    std::vector<PurchaseOrderLine> lines;  // grid rows 1..n in order, filled rows only

    QString userId;  // whose counters number it; empty: the logged-in user
};

struct SavedPurchaseOrder {
    QString nomor;            // the order number stored
    bool renumbered = false;  // differs from the number the frame showed
    QString journal;          // the down payment's "GL" journal, empty without one
    QString bg;               // the BG register row written or passed on, else empty
    double total = 0;         // sum of the line totals
    double biayaKirim = 0;
    double totals = 0;
    double uangMuka = 0;  // the down payment (on an update: the one stored)
    double sisa2 = 0;     // totals - down payment
    QDate kadaluwarsa;    // order date + validity days
};

// An order as stored, for the list, "Edit", "Pilih" and the print.
struct StoredPurchaseOrderLine {
    qint64 id = 0;
    QString kodeBarang;
    QString namaBarang;
    double jumlahOrder = 0;
    QString satuan1;
    double jumlahTerima = 0;
    QString satuan2;
    double sisa = 0;
    QString satuan3;
    double harga = 0;
    double total = 0;
};

struct StoredPurchaseOrder {
    QString noPo;
    QDate tanggal;
    QString kodePemasok;
    QString namaPemasok;
    QString noRef;
    QString keterangan;
    double total = 0;
    double biayaKirim = 0;
    double biayaKirimDitagih = 0;  // the freight the purchases taken from the order carried
    double totals = 0;
    QDate tglKirim;
    int masa = 0;
    QDate kadaluwarsa;
    double uangMuka = 0;   // still to offset against purchases
    double uangMuka2 = 0;  // paid with the order
    double sisa2 = 0;
    double sisa = 0;
    QString status;                              // "b" open, "s" received, "k" expired
    std::vector<StoredPurchaseOrderLine> lines;  // in entry order
};

// The refusals the save makes before it takes the lock, in order; each is a
// ValidationError with the message the frame shows, and nothing is written.
void checkPurchaseOrderDocument(Database& db, const PurchaseOrderDocument& doc);

// Saves a new order. Refusals: ValidationError (nothing written, lock
// untouched); the lock held elsewhere: RuleError with the lock warning. Any
// failure after the lock is taken rolls everything back (counters included),
// frees the lock and is rethrown as RuleError carrying "Ada masalah dalam
// proses , coba periksa transaksi Anda dan Anda restart program Anda!!"
// followed by its cause.
SavedPurchaseOrder savePurchaseOrder(Database& db, const PurchaseOrderDocument& doc);

// Rewrites the order `doc.nomor` loaded for editing: header and lines as the
// save writes them, the down payment as stored (its journal and advance row
// stay as they are). Under the lock it refuses an order that is gone, no
// longer open ("b") or of which anything has been received.
SavedPurchaseOrder updatePurchaseOrder(Database& db, const PurchaseOrderDocument& doc);

// Deletes a received or expired order, header and lines in one transaction;
// the down payment's journal, its advance row and any BG stay as they are.
// RuleError when the order is gone or still open.
void deletePurchaseOrder(Database& db, const QString& noPo);

// The order with its lines, or nullopt when there is none by that number.
std::optional<StoredPurchaseOrder> readPurchaseOrder(Database& db, const QString& noPo);

// One row of the order list: an order of one state whose delivery date lies
// in the range (both ends included).
struct PurchaseOrderListRow {
    QString noPo;
    QDate tanggal;
    QString namaPemasok;
    double totals = 0;
    double uangMuka2 = 0;
    QDate tglKirim;
    QString keterangan;
};

// The orders of `status` ("b", "s" or "k") to be delivered from `from` to
// `to`, by delivery date, then order date and number.
std::vector<PurchaseOrderListRow> listPurchaseOrders(Database& db, const QString& status, const QDate& from,
                                                     const QDate& to);

// Told after every committed change of orders: an order saved, updated or
// deleted, goods received against an order. Lives in the program's main
// thread; notifyPurchaseOrdersChanged() may be called from the saving thread.
class PurchaseOrderNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void purchaseOrdersChanged();
};

PurchaseOrderNotifier& purchaseOrderNotifier();
void notifyPurchaseOrdersChanged();

}  // namespace bx
