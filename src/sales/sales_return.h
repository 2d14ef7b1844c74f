#pragma once
// The sales return save ("Simpan" of the return frame of Tpenjualan). Goods a
// customer brings back: typed line by line (a free return), or taken from
// one earlier sale (a return of a named sale, each row tied to the sale line
// it comes from). The screen reads its controls into a SalesReturnDocument;
// saveSalesReturn checks the whole document first (nothing is written on a
// refusal) and then writes the return under the save lock in one transaction:
//   - the customer marked used, the return number "SR" formed in the save;
//   - `hrjual` and one `drjual` row per line, naming the sale line it takes
//     back (`id_dpenjualan`; none on a free return);
//   - per line: the sale line's returned and remaining quantity (named sale),
//     the stock-card row, the item's `masuk` and warehouse stock;
//   - the sales journal "pj": revenue debits merged per account, freight, VAT,
//     the refund credit (cash, the frame's bank, or the BG step paying out)
//     with its cash or bank voucher for the amount refunded, and the customer
//     credit for the rest;
//   - the rest either cuts the chosen open receivable (recorded as a receipt
//     "RY" of the amount cut) or is kept as a negative receivable "RN";
//   - the cost journal "hpp" at each item's average cost as it stands now.
// The grand total is always lines + freight + VAT, whatever the screen last
// showed. The VAT is held to the share of the goods (core/return_vat.h): off
// it beyond a nota retur's rounding the save asks once (AgreementNeeded). A
// refusal or failure throws (ValidationError / RuleError) with the message
// the screen shows; the database, the counters and the lock are then exactly
// as before.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

// The screen's "Cara Bayar" for the amount refunded now.
enum class SalesReturnRefund { Cash, Bank, Bg };

// One grid row of the return frame, columns 1 to 6.
struct SalesReturnLine {
    QString kode;       // 1 item code
    QString nama;       // 2 item name
    double jumlah = 0;  // 3 quantity, in `satuan`
    QString satuan;     // 4 the item's small unit `nunit` or big unit `bunit`
    double harga = 0;   // 5 unit price per `satuan`
    double total = 0;   // 6 line total
    // A return of a named sale: the `dpenjualan` row the line was picked
    // from (0 for a row typed on that return; it is then tied to the sale's
    // one line of the item, or of several to the one at its price in its
    // unit; where more than one could be meant the save refuses it: the
    // clerk picks the line from the sale).
    qint64 saleLineId = 0;
};

// What becomes of the rest (grand total less the refund), `txtpiutangR`.
enum class ReturnRest {
    Undecided,  // empty: the screen must ask before saving
    Negative,   // "t": kept as a negative receivable of the customer
    Cut         // a chosen open receivable is cut by the rest
};

struct SalesReturnDocument {
    QString nomor;  // the number the screen shows (`txtnomorR`): a proposal
    QDate tanggal;  // `Text2R`
    QString kodePelanggan;
    QString namaPelanggan;
    QString keterangan;      // `txtketR`
    bool namedSale = false;  // `Check1`
    QString noTrans;         // `Text5R`, the returned sale

    std::vector<SalesReturnLine> lines;  // the frame's own rows with a quantity

    double biayaKirim = 0;  // `txtbiayaR`
    double ppn = 0;         // `txtppnR`
    double totals = 0;      // `totalsR` as shown (recomputed by the save)
    double tjumlah = 0;     // amount refunded now

    SalesReturnRefund refund = SalesReturnRefund::Cash;
    ChosenBank bank;  // the frame's own chosen bank (refund Bank)
    BgDraft bg;       // the frame's own BG data (refund Bg)

    ReturnRest rest = ReturnRest::Undecided;
    QString piutangNomor;  // the chosen receivable (rest Cut)

    QString userId;  // empty: the logged-in user
};

struct SavedSalesReturn {
    QString nomor;             // the return number stored
    bool renumbered = false;   // differs from the number the screen showed
    QString journalNomor;      // the "pj" journal
    QString costJournalNomor;  // the "hpp" journal
    QString voucherNomor;      // the "KK"/"BK" refund voucher (cash or bank refund)
    QString bgNomor;           // the BG register row issued or passed on (BG refund)
    QString receiptNomor;      // the "RY" receipt of a receivable cut
    QString piutangNomor;      // the negative receivable "RN"
    double total = 0;          // lines
    double totals = 0;         // grand total as stored
    double sisa = 0;           // the rest
    double hpp = 0;            // cost of the goods taken back
    QString caraBayar;         // "Kas", "Bank", "BG", "Potong Piutang"
};

namespace return_message {
inline const QString NegativeRest = QStringLiteral("Sisa tidak boleh negatif !");
// The question asked when a rest remains and no receivable was chosen
// (title "PESAN", Yes keeps the rest as a negative receivable).
inline const QString RestQuestion = QStringLiteral(
    "       Jika sisa pembayaran tidak digabungkan dengan\n piutang yang lain, maka akan disimpan dalam jumlah negatif "
    "! ");
inline const QString Saved = QStringLiteral("Data sudah disimpan !");
inline const QString Failure =
    QStringLiteral("Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart program Anda!!");
}  // namespace return_message

// Grand total and rest as the save computes them: lines + freight + VAT, and
// that less the refund (within half a sen of 0 is 0).
double returnGrandTotal(const SalesReturnDocument& doc);
double returnRest(const SalesReturnDocument& doc);
// Whether the screen must ask the rest question before saving.
bool returnNeedsRestQuestion(const SalesReturnDocument& doc);

// `hrjual.cara_bayar`: "Kas" with something refunded in cash, "Potong
// Piutang" with nothing refunded under "Kas", else "Bank" or "BG".
QString returnCaraBayar(SalesReturnRefund refund, double tjumlah);

// The returned quantity and what is left of one sale line, in the units the
// line counts them in. The line stays as it was sold: `jumlah`, `satuan` and
// the price `harga` (per `satuan`) never change, so every print of the sale
// still shows quantity x price = total. Once a line sold in big units is
// returned in small units, its returned and remaining quantities are counted
// in small units from then on.
struct SaleLineReturn {
    double jumlah = 0;      // quantity sold, in the sale's unit
    bool soldBig = false;   // `satuan` is the big unit
    double jmlKembali = 0;  // returned so far, in `satuan2`
    bool kembaliBig = false;
    double sisa = 0;  // not yet returned, in `satuan3`
    bool sisaBig = false;
    double harga = 0;  // per `satuan`, as sold
};
// The line after returning `q` in the big (`big`) or small unit of an item
// of `konversi` small units per big unit.
SaleLineReturn applyReturn(const SaleLineReturn& line, bool big, double q, double konversi);
// What is left of the line in small units.
double remainingSmall(const SaleLineReturn& line, double konversi);
// The line's price per big (`big`) or small unit, unrounded: the price as
// sold, converted by `konversi` when the unit differs from the sale's.
double salePriceIn(const SaleLineReturn& line, bool big, double konversi);

// Freight and VAT of a sale that its returns have not taken back yet: the
// sale's own less what every stored return of it took (never below 0).
struct ReturnChargesLeft {
    double biayaKirim = 0;
    double ppn = 0;
};
ReturnChargesLeft returnChargesLeft(Database& db, const QString& noTrans);

// Checks the document (nothing written). Throws ValidationError or RuleError
// with the refusal's message.
void checkSalesReturn(Database& db, const SalesReturnDocument& doc);

// Checks, then writes the whole return in one transaction under the save lock.
SavedSalesReturn saveSalesReturn(Database& db, const SalesReturnDocument& doc);

}  // namespace bx
