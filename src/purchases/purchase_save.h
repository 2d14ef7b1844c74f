#pragma once
// The purchase save: one purchase invoice from the purchase frame, written
// whole or not at all. The frame reads its boxes and grid into a
// PurchaseDocument (texts as shown, "standard" format or plain numbers) and
// calls savePurchase; the save checks everything before it takes the save
// lock, then in one locked transaction allocates the "PT"/"PA" number, marks
// the supplier used, posts the purchase journal "pb" (goods per inventory
// account, freight, VAT; the payment, the payable and the supplier), writes
// the BG step, the payable, the document, the stock-card rows and each
// item's quantities, last price and moving-average cost; a purchase of goods
// from another warehouse marks that transfer taken in the same transaction.
//
//   PurchaseDocument doc = frame.purchaseDocument();
//   SavedPurchase saved = savePurchase(db, doc);   // throws AppError subclasses
//   // show saved.nomor; "Data sudah disimpan !"
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

// `Optbeli` "Beli Langsung" ("bl", number "PT"), `Optorder` "Dari Order"
// ("do", "PT"), `Option1` "Penyesuaian" ("p", number "PA").
enum class PurchaseKind { Direct, FromOrder, Adjustment };

// `optkas`, `optbank`, `optbg`; None when no option is chosen.
enum class PurchasePayment { None, Kas, Bank, BG };

// One grid row (columns 1 to 8), texts as the grid shows them.
struct PurchaseLine {
    QString kode;    // column 1
    QString nama;    // column 2
    QString jumlah;  // column 3: quantity in `satuan`
    QString satuan;  // column 4: the item's `nunit` or `bunit`
    QString harga;   // column 5: price per `satuan`
    QString total;   // column 6: line total (VAT included in the VAT-inclusive mode)
    QString dpp;     // column 7: tax base; empty means the line total
    QString ppn;     // column 8: the line's VAT (shown only; the save takes `txtppn`)
    // "Dari Order": the order line (`dorbeli.ID`) the row was taken from.
    qint64 orderLineId = 0;
};

struct PurchaseDocument {
    PurchaseKind kind = PurchaseKind::Direct;
    QString nomor;        // `txtnomor`: the number the frame shows (a proposal)
    QDate tanggal;        // `Text2`
    QDate jatuhTempo;     // `Text3`: the payable's due date; none: by the supplier's terms
    QString kodePemasok;  // `txtkode`
    QString namaPemasok;  // `txtnama`
    QString keterangan;   // `txtket`
    QString referensi;    // `txtref` ("Referensi Beli Langsung"; "-" by default)
    QString noPembelian;  // `Text4`: the purchase a "Penyesuaian" adjusts
    QString noOrder;      // `Text5`: the purchase order of "Dari Order"
    // The supplier's tax invoice of the VAT, as typed ("No. Faktur Pajak",
    // "Tgl. Faktur Pajak" as dd/MM/yyyy, "Masa Kredit" as MM/yyyy, empty: the
    // invoice's month); all empty until it is in hand
    // (purchases/supplier_tax_invoice.h). An adjustment with VAT left
    // without one carries the number and date of the purchase it adjusts.
    QString noFakturPajak;
    QString tglFakturPajak;
    QString masaKredit;

    // The totals boxes as shown. The save takes freight, VAT and the amount
    // paid from them and works the subtotal, grand total and rest out of the
    // lines itself (the figures it stores come back in SavedPurchase).
    QString subtotal;     // `txttotal`
    QString biayaKirim;   // `txtbiaya`
    QString ppn;          // `txtppn`
    QString totals;       // `totals`
    QString uangMuka;     // `txtuangmuka`: down payment held on the order
    QString jumlahBayar;  // `tjumlah`: paid now
    QString sisa;         // `txtsisa`

    PurchasePayment payment = PurchasePayment::None;
    ChosenBank bank;  // the frame's own bank choice (`optbank`)
    BgDraft bg;       // the frame's own BG dialog data (`optbg`)

    std::vector<PurchaseLine> lines;  // grid rows 1..n in order, filled rows only

    // Goods of another warehouse: the fetched transfer whose lines these are,
    // marked taken by this save (empty `transferNomor`: none).
    QString transferAsal;
    QString transferNomor;

    QString userId;  // whose counters number it; empty: the logged-in user
};

struct SavedPurchase {
    QString nomor;            // the number stored ("PT..." / "PA...")
    bool renumbered = false;  // differs from the number the frame showed
    QString journal;          // the "GL" number of the purchase journal
    QString hutang;           // the "PN" payable, empty when none was written
    QString bg;               // the BG register row written or passed on, else empty
    double subtotal = 0;      // sum of the lines' tax bases
    double biayaKirim = 0;
    double ppn = 0;
    double totals = 0;
    double jumlahBayar = 0;
    double sisa = 0;  // the payable's amount (negative for an overpayment)
    // "Dari Order": what the receipt left on the order.
    QString orderStatus;   // "b" still open, "s" received in full
    QString orderHutang;   // the payable "Dari Order" of the uncovered part, else empty
    QString orderJournal;  // its journal "Hutang dari Order", else empty
};

// The refusals the save makes before it takes the lock, in order; each is a
// ValidationError with the message the frame shows, and nothing is written.
// Exposed so that the frame's preview can use the same reading of the
// document.
void checkPurchaseDocument(Database& db, const PurchaseDocument& doc);

// Saves the purchase. Refusals: ValidationError (nothing written, lock
// untouched); the lock held elsewhere: RuleError with the lock warning. Any
// failure after the lock is taken rolls everything back (counters included),
// frees the lock and is rethrown as RuleError carrying
// "Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart
// program Anda!!" followed by its cause.
SavedPurchase savePurchase(Database& db, const PurchaseDocument& doc);

}  // namespace bx
