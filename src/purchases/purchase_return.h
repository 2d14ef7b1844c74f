#pragma once
// The purchase return: goods sent back to a supplier from the return frame,
// written whole or not at all. The frame reads its boxes and grid into a
// PurchaseReturnDocument and calls savePurchaseReturn; every check runs before
// the save lock, then in one locked transaction the save allocates the "PR"
// number, marks the supplier used, posts the journal "pb" (the refund by
// cash, bank or BG and the supplier's debit for the rest, against the goods
// per inventory account, freight and VAT), writes the refund's cash or bank
// voucher or BG register row, cuts the chosen payable (a "PY" payment) or
// adds a negative payable, writes the return, tracks what was returned on the
// lines of the purchase the return names, and takes the goods out of the
// warehouse with a stock-card row per line and the item's new average cost.
// A return naming its purchase (taken from it whole or in part, or typed and
// named) carries its link and tax invoice, so its VAT comes off that
// purchase's VAT where it stands (credited or not yet). Its VAT is held to
// the share of its goods (core/return_vat.h, purchaseReturnVatRule): off it
// beyond a nota retur's rounding the save asks once (AgreementNeeded).
//
//   if (purchaseReturnAsks(db, doc)) { if (!askDestructive(...)) return; doc.hutang = "t"; }
//   SavedPurchaseReturn saved = savePurchaseReturn(db, doc);
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "core/return_vat.h"
#include "sales/sales_list.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

// `optkas1`, `optbank1`, `Optbg1`; None when no option is chosen.
enum class ReturnRefund { None, Kas, Bank, BG };

// One grid row (columns 1 to 6) as the grid shows it.
struct PurchaseReturnLine {
    QString kode;
    QString nama;
    QString jumlah;  // quantity in `satuan`
    QString satuan;  // the item's `nunit` or `bunit`
    QString harga;   // price per `satuan`
    QString total;   // line total
    // A return naming its purchase: the `dpembelian` line (its `id`) the row
    // came from; 0 for a row typed by hand (tied to the purchase's first line
    // of its item with something left to return).
    qint64 purchaseLine = 0;
};

struct PurchaseReturnDocument {
    QString nomor;               // `txtnomor1`: the number the frame shows (a proposal)
    QDate tanggal;               // `Text21`
    QString kodePemasok;         // `txtkode1`
    QString namaPemasok;         // `txtnama1`
    QString keterangan;          // `txtket1`
    bool wholePurchase = false;  // `Check1`: the lines were taken from the purchase (needs `noPembelian`)
    // `Text51`: the purchase the goods come from, picked or typed; empty for
    // a return that names none (its VAT comes off credited input VAT).
    QString noPembelian;
    // The supplier's tax invoice that corrects the VAT (the purchase's own or
    // a credit note's number), as typed; both empty until known
    // (purchases/supplier_tax_invoice.h).
    QString noFakturPajak;
    QString tglFakturPajak;

    // The totals boxes as shown; the save works them out of the lines again.
    QString subtotal;     // `txttotal1`
    QString biayaKirim;   // `txtbiaya1`
    QString ppn;          // `txtppn1`
    QString totals;       // `totals1`
    QString jumlahBayar;  // `tjumlahR`: refunded now
    QString sisa;         // `txtsisaR`: the rest

    // `txthutangR`: empty (nothing decided), "t" (the rest becomes a new
    // negative payable) or the number of the payable chosen to be cut.
    QString hutang;

    QString caraBayar;  // `Combo2` as shown
    ReturnRefund refund = ReturnRefund::None;
    ChosenBank bank;  // the frame's own bank (`optbank1`)
    BgDraft bg;       // the frame's own BG dialog data (`Optbg1`)

    std::vector<PurchaseReturnLine> lines;  // filled rows in order
    QString userId;                         // empty: the logged-in user
};

struct SavedPurchaseReturn {
    QString nomor;            // "PR..." as stored
    bool renumbered = false;  // differs from the number the frame showed
    QString journal;          // the "GL" number of the journal
    QString voucher;          // "KM"/"BM" voucher of a cash or bank refund
    QString bg;               // the "GM" register row of a BG refund
    QString pembayaran;       // the "PY" payment that cut the chosen payable
    QString hutang;           // the payable cut, or the new negative "PN"
    double subtotal = 0;
    double biayaKirim = 0;
    double ppn = 0;
    double totals = 0;
    double jumlahBayar = 0;
    double sisa = 0;
};

// The question the frame asks before it saves, when the rest is not 0 and no
// payable was chosen: "       Jika sisa pembayaran tidak digabungkan dengan"
// and " hutang yang lain, maka akan disimpan dalam jumlah negatif ! " (title
// "PESAN"). Yes sets `hutang` to "t"; No saves nothing.
QString purchaseReturnQuestion();

// The refusals that come before that question (the right to returns, the
// data the frame must hold): ValidationError, nothing written. True when the
// frame must ask the question.
bool purchaseReturnAsks(Database& db, const PurchaseReturnDocument& doc);

// Every refusal before the lock, in order; ValidationError with the message
// the frame shows, nothing written.
void checkPurchaseReturn(Database& db, const PurchaseReturnDocument& doc);

// Saves the return. Refusals: ValidationError (nothing written, the lock
// untouched); the lock held elsewhere: RuleError with the lock's warning. A
// failure after the lock (the chosen payable settled meanwhile, a line
// returned meanwhile, an item or account gone) rolls everything back, frees
// the lock and is thrown as RuleError with the save's failure text and its
// cause.
SavedPurchaseReturn savePurchaseReturn(Database& db, const PurchaseReturnDocument& doc);

// How a purchase valued its goods, for the returns of it. A purchase entered
// at VAT-inclusive prices keeps those prices on its lines while its goods
// total (`hpembelian.total`) and the books hold the goods net of the VAT: the
// VAT inside the lines is their totals less the goods total, carried by the
// lines of taxable items (all lines when no item is marked taxable any more).
// A return values the goods as the purchase did: a line's price times
// `goodsShare`.
struct PurchaseReturnBasis {
    QString nomor;
    QString kodePemasok;         // the purchase's supplier
    double goodsTotal = 0;       // `hpembelian.total`
    double biayaKirim = 0;       // the purchase's freight
    double ppn = 0;              // the purchase's VAT
    double freightReturned = 0;  // freight taken back by earlier returns of it
    double vatReturned = 0;      // VAT taken back by earlier returns of it
    double vatInside = 0;        // VAT inside the lines' prices (0: prices without VAT)
    double taxedLines = 0;       // the totals of the lines that carry it
    std::vector<qint64> taxed;   // those lines (`dpembelian.id`)
    // The part of line `lineId`'s price that is the goods' value: 1, or
    // 1 - vatInside / taxedLines for a line that carries VAT.
    double goodsShare(qint64 lineId) const;
};
std::optional<PurchaseReturnBasis> readPurchaseReturnBasis(Database& db, const QString& nomor);

// The purchase a return names, as the return frame takes it when its number
// is typed: ValidationError when no purchase carries the number ("Pembelian
// ... tidak ditemukan !") or when it is another supplier's than
// `kodePemasok` (empty: any supplier's).
PurchaseReturnBasis namedReturnPurchase(Database& db, const QString& nomor, const QString& kodePemasok);

// What the return frame shows, before the save, on a return with VAT that
// names no purchase: its VAT comes off the input VAT credited in its month.
QString unnamedReturnVatNote();

// The freight and VAT proposed for returning goods worth `returnedValue` of
// the purchase: each in proportion to that value against the purchase's goods
// total, never above what remains of it after earlier returns of the purchase
// (ReturnCharges: the sales return's, sales/sales_list.h).
ReturnCharges proposeReturnCharges(const PurchaseReturnBasis& basis, double returnedValue);

// What the VAT of a return is held to (core/return_vat.h): the share of the
// purchase it names (`basis`), or, naming none, its goods at the purchase
// VAT rate `vatRate` (setting "p6", as stored; the second form reads it).
// The save asks when the VAT typed stands off it beyond a nota retur's
// rounding; the frame shows the share beside such a VAT.
ReturnVatRule purchaseReturnVatRule(const QString& vatRate, const std::optional<PurchaseReturnBasis>& basis);
ReturnVatRule purchaseReturnVatRule(Database& db, const std::optional<PurchaseReturnBasis>& basis);

// What one purchase line records of its returns (`dpembelian`): bought
// `jumlah` in `satuan`, returned so far `jmlKembali` in `satuan2`, still
// returnable `sisa` in `satuan3` at `harga` per `satuan3`.
struct ReturnTracking {
    double jumlah = 0;
    QString satuan;
    double jmlKembali = 0;
    QString satuan2;
    double sisa = 0;
    QString satuan3;
    double harga = 0;
};

// Records `q` returned in the item's big unit (`returnedBig`) or small unit
// on the line. A big-unit line returned in small units is counted in small
// units from then on, its price per small unit. Returns false (nothing
// changed) for a combination of units that has no rule.
bool trackReturn(ReturnTracking& line, double q, bool returnedBig, const QString& nunit, const QString& bunit,
                 double konversi);

// The moving-average cost after a return of `base` small units worth `total`
// when `stockAfter` small units are left: ((S + b) x hpp - T) / S. The cost
// stays when nothing is left (S <= 0) or the result would be below 0.
double costAfterReturn(double hpp, double stockAfter, double base, double total);

// The stock checks of the return (`Cekjumlah2`) and of a purchase adjustment
// (`cekjumlah`): one result per item, in the order its first line comes, the
// quantities of all its lines added up in small units (a line in a unit that
// is neither of the item's is passed over; an unknown item too). A return is
// short when it takes out more than the warehouse holds; an adjustment when
// the warehouse would go below 0.
enum class StockCheckKind { Adjustment, Return };
struct StockCheckLine {
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan;
};
struct StockCheckResult {
    QString kode;
    QString nama;       // the first line's name
    double needed = 0;  // small units the lines move (out for a return)
    double warehouse = 0;
    bool shortage = false;
};
std::vector<StockCheckResult> checkWarehouseStock(Database& db, const std::vector<StockCheckLine>& lines,
                                                  StockCheckKind kind);

}  // namespace bx
