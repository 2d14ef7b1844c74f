#pragma once
// The sale save ("Simpan" of the sale frame of Tpenjualan). The screen reads
// its controls into a SaleDocument and hands it to saveSale, which checks the
// whole document first (nothing is written on a refusal) and then writes the
// sale under the save lock in one transaction:
//   - the customer marked used, the invoice number formed from the user's
//     "ST" counter (prefix "ST", "SA" for an adjustment);
//   - the sales journal "pj": the amount paid now (cash, the frame's bank, or
//     the BG step), the receivable of the rest with its first line, freight,
//     VAT, and the revenue of the lines merged per revenue account;
//   - the invoice header and lines, one stock-card row per line, the item's
//     quantity out and warehouse stock;
//   - the cost-of-sales journal "hpp" at each item's average cost, merged per
//     account, its total stored as the invoice's cost.
// Every amount is recomputed from the lines; the screen's totals are only
// compared. Before anything is read the save
// checks what it is given: real dates (a due date, not before the sale date,
// when a rest is owed; none typed falls due by the customer's terms,
// dueDateByTerms), amounts of at most 999,999,999,999.99 with two
// decimals and never negative, quantities above 0 (a line of nothing may
// stand only without an amount), and each line total quantity x price to the
// sen. A refusal or failure throws (ValidationError / RuleError /
// StorageError) with the message the screen shows; the database, the counters and
// the lock are then exactly as before.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace bx {

class Database;

// The kind of sale, chosen with the type options of the frame.
enum class SaleType {
    Direct,     // "Jual Langsung": `tipe` "jl", reference `txtref`
    FromOrder,  // "Dari Order": `tipe` "do", the order `Text5` (sale_delivery.h)
    Adjustment  // "Penyesuaian": `tipe` "p", number "SA", the adjusted sale `Text4`
};

// How the amount paid now is paid (`optkas`, `optbank`, `optbg`; None when no
// option is on).
enum class SalePayment { None, Cash, Bank, Bg };

// A below-cost approval granted for one line (the request travels through
// `cekhpp`). It holds for exactly this item, unit, price after discounts
// (column 5) and quantity: a line changed after the approval is no longer
// approved.
struct PriceApproval {
    QString kode;
    QString satuan;
    double harga = 0;
    QString approvedBy;  // the approving user's name, as logged
    double jumlah = 0;   // the quantity approved, in `satuan`
};

// One grid row, columns 1 to 8.
struct SaleLine {
    QString kode;          // 1 item code
    QString nama;          // 2 item name
    double jumlah = 0;     // 3 quantity, in `satuan`
    QString satuan;        // 4 the item's small unit `nunit` or big unit `bunit`
    double harga = 0;      // 5 unit price after discounts
    double total = 0;      // 6 line total as shown
    QString disc;          // 7 discount chain as typed, e.g. "10:5"
    double hargaasli = 0;  // 8 unit price before discounts
    std::optional<PriceApproval> approval;
    qint64 orderLineId = 0;  // "Dari Order": the `dorjual` line this row delivers on
};

struct SaleDocument {
    QString nomor;  // the number the screen shows (`txtnomor`): a proposal
    SaleType type = SaleType::Direct;
    QDate tanggal;          // `Text2`
    QDate jatuhTempo;       // `Text3`, due date of a rest; none: by the customer's terms
    QString kodePelanggan;  // `txtkode`
    QString namaPelanggan;  // `txtnama`
    QString sales;          // `TxtSales`
    QString keterangan;     // `txtket`
    QString noRef;          // `txtref` (Direct; default "-")
    QString noSo;           // `Text5` (FromOrder)
    QString adjustedSale;   // `Text4` (Adjustment)

    std::vector<SaleLine> lines;  // the frame's own grid rows, in order

    // Totals as the screen shows them; the save recomputes them from the lines.
    double total = 0;       // `txttotal`
    double biayaKirim = 0;  // `txtbiaya`
    double ppn = 0;         // `txtppn`
    double totals = 0;      // `totals`
    double uangMuka = 0;    // `txtuangmuka` (FromOrder): the order chain's unused advance
    double tjumlah = 0;     // amount paid now
    double sisa = 0;        // `txtsisa`
    // The goods total a charge was typed by hand against (SaleTotals): a
    // typed charge the goods have moved away from its rate is asked about.
    std::optional<double> biayaTypedOn;
    std::optional<double> ppnTypedOn;

    SalePayment payment = SalePayment::Cash;
    ChosenBank bank;  // the frame's own chosen bank (payment Bank)
    BgDraft bg;       // the frame's own BG data (payment Bg)

    bool toOtherWarehouse = false;  // `Check3` "Pengiriman ke gudang lain"
    QString userId;                 // empty: the logged-in user
};

struct SavedSale {
    QString nomor;             // the number stored
    bool renumbered = false;   // differs from the number the screen showed
    QString journalNomor;      // the "pj" journal
    QString costJournalNomor;  // the "hpp" journal
    QString piutangNomor;      // the receivable "RN..." (empty when nothing is owed)
    QString bgNomor;           // the BG register row "GM..." (BG payment)
    double totals = 0;         // grand total as stored
    double sisa = 0;           // rest owed as stored
    double hpp = 0;            // cost of the goods sold
    QString caraBayar;         // "Kas", "Hutang", "Bank", "BG"
};

// The messages of the save's refusals, as the screen shows them (title "Pesan").
namespace sale_message {
inline const QString NoPaymentWay = QStringLiteral("Pilih Cara Pembayaran");
// %1 the oldest overdue invoice, %2 its due date.
inline const QString Overdue = QStringLiteral(
    "Maaf penyimpanan gagal , Pelanggan tersebut masih memiliki piutang yang sudah jatuh tempo, faktur %1 tgl %2 !");
inline const QString Saved = QStringLiteral("Data sudah disimpan !");
inline const QString FailureTitle = QStringLiteral("Tulis pesan dibawah ini !!kemudian periksa transaksi Anda");
}  // namespace sale_message

// A sale that passed every check made before the save lock, with what the
// checks read (customer, items, accounts, settings, the user's right). The
// screen checks before anything on it changes and then saves what it
// checked, so those reads are made once; the save reads again, under the
// lock, what another workstation may change meanwhile (items, stock,
// overdue receivables, the order delivered from).
class SaleCheck {
public:
    SaleCheck();
    ~SaleCheck();
    SaleCheck(const SaleCheck&);
    SaleCheck& operator=(const SaleCheck&);
    // The document as checked (an empty one before any check).
    const SaleDocument& document() const;

    struct State;

private:
    std::shared_ptr<const State> m_state;
    friend SaleCheck checkSale(Database& db, const SaleDocument& doc);
    friend SavedSale saveSale(Database& db, const SaleCheck& check);
};

// Checks the document (nothing written). Throws ValidationError or RuleError
// with the refusal's message.
SaleCheck checkSale(Database& db, const SaleDocument& doc);

// Writes the checked sale in one transaction under the save lock.
SavedSale saveSale(Database& db, const SaleCheck& check);
// Checks, then writes the whole sale (both steps above).
SavedSale saveSale(Database& db, const SaleDocument& doc);

}  // namespace bx
