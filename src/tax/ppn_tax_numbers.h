#pragma once
// The tax office's number of a sale's tax invoice (`hpenjualan.no_faktur_pajak`,
// 17 digits): Coretax gives it when the invoice is uploaded and signed. It is
// typed for one sale on the export screen, or read for many from the list of
// output tax invoices the clerk downloads from Coretax (.xlsx or .csv), each
// row matched to its sale by the reference the export file carried (the
// sale's number, `RefDesc`). No two sales carry one number (a unique index
// backs the check). The sale's printed invoice shows it.
#include "platform/sheet_header.h"
#include "platform/xlsx_import.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

// Stores `typed` as the tax invoice number of the sale `nomor`; an empty text
// clears it. The punctuation a number is typed with ("." "-" "/" blanks) is
// dropped. Refused (ValidationError, nothing written) without the right of
// the output-VAT export, for a sale that does not exist or carries no VAT,
// for a number of other than 17 digits, for a number another sale carries
// (named) and for a number Coretax cancelled (recorded in `batal_coretax`:
// it is void and never put on a sale again). Returns the number stored (its
// 17 digits; empty: cleared).
QString setSaleTaxNumber(Database& db, const QString& nomor, const QString& typed);

// A number Coretax cancelled or replaced, as `batal_coretax` records it:
// void, never put on a sale again, whichever list or box offers it.
struct VoidTaxNumber {
    QString number;
    QString nomor;          // the sale it was cancelled for
    QString waktu;          // when the cancellation was read, "yyyy-MM-dd HH:mm:ss"
    bool replaced = false;  // replaced ("ganti"), not cancelled
    QString pengganti{};    // the number that replaced it, when known
};
// The void ones among `numbers`, by number (the first record of each).
QHash<QString, VoidTaxNumber> voidTaxNumbers(Database& db, const QStringList& numbers);
// "nomor 04002600000001210 dibatalkan di Coretax pada 05/12/2026 10:15,
// tidak dipasang lagi"; a replaced one "nomor ... diganti 04102600000001299
// di Coretax (dicatat 05/12/2026 10:15), tidak dipasang lagi".
QString voidTaxNumberText(const VoidTaxNumber& v);
// What happened to it, without the number: "dibatalkan di Coretax pada
// 05/12/2026 10:15" or "diganti 0410... di Coretax (dicatat 05/12/2026 10:15)".
QString voidTaxNumberHappened(const VoidTaxNumber& v);
// When it was recorded, as the export screen shows times ("05/12/2026 10:15").
QString voidTaxNumberWhen(const VoidTaxNumber& v);

// The export marks of the sale `nomor` follow the number it carries, moved
// from `before` to `number` (either may be empty): the marks of the faktur
// that carried `before` (or, where none did, of a faktur replaced in Coretax)
// now carry `number`; a number no mark carries yet goes to the first faktur
// sent whose number was not known; an empty `number` leaves those marks
// without one. Inside the caller's transaction.
void moveTaxNumberMarks(Database& db, const QString& nomor, const QString& before, const QString& number);

// The numbers the sales `nomors` carry now, by the sale's number in upper
// case; a sale without one is not in it.
QHash<QString, QString> saleTaxNumbers(Database& db, const QStringList& nomors);

// A column of the downloaded list: the header the program looks for first
// and the other headers it takes for it. Headers compare without regard to
// case, blanks and punctuation ("NOMOR_FAKTUR_PAJAK", "No. Faktur Pajak").
using CoretaxListColumn = SheetHeaderColumn;
// The columns read: "Nomor Faktur Pajak" and "Referensi" (needed); "Status
// Faktur", "NPWP Penjual", "NPWP Pembeli" and "PPN" when the list carries
// them. Other columns are passed over.
const std::vector<CoretaxListColumn>& coretaxListColumns();

// What a list's "Status Faktur" says of its invoice.
enum class CoretaxStatus {
    Stands,       // approved, created, anything else
    Replacement,  // a replacement invoice ("Pengganti", "Replacement", "Substitution"): it stands
    Replaced,     // replaced by another ("Diganti", "Amended", "Replaced")
    Cancelled,    // cancelled, refused or deleted ("Batal", "Dibatalkan", "Canceled", "Ditolak", "Rejected",
                  // "Dihapus", "Deleted")
};
CoretaxStatus coretaxStatus(const QString& status);
// Whether the invoice does not stand: replaced or cancelled.
bool coretaxStatusVoid(const QString& status);

// A list row that cancels the invoice of a sale: its number is the one the
// sale carries or the sale carries none, and the list gives the sale no
// number that stands.
struct CoretaxCancellation {
    QString nomor;      // the sale
    QString number;     // the number cancelled
    QString status;     // as the list has it
    QString follows{};  // what follows for the sale: "kembali \"Belum diekspor\"", ...
};
// "ST0323A0002: 04002600000000203 (Dibatalkan)".
QString coretaxCancellationText(const CoretaxCancellation& c);
// The same with what follows for the sale: "...: kembali \"Belum diekspor\"".
QString coretaxCancellationLine(const CoretaxCancellation& c);

// What a downloaded list did.
struct TaxNumbersRead {
    int stored = 0;                              // numbers written onto their sales
    int unchanged = 0;                           // the sale carried that number already
    QStringList replaced;                        // "ST1126SR0001: 04002600000000101 diganti 04002600000000102"
    std::vector<CoretaxCancellation> cancelled;  // numbers and export marks cleared
    QStringList voided;    // numbers cancelled or replaced, recorded void, the sale keeping one that stands
    QStringList notTaken;  // each row not taken, by sheet, row and column, and why
};

// Reads the list's rows from its sheets and stores every number matched, in
// one transaction. A list whose seller NPWP (when it has that column) is not
// the company's is refused whole (ValidationError naming both, nothing
// written). A row is not taken (and named) when its reference or number is
// empty, the number is not 17 digits (or was kept as a number by the
// spreadsheet, its last digits lost), its status says the invoice does not
// stand (replaced, or cancelled where that cancels nothing of the sale's), no
// sale has that number or it carries no VAT, its buyer's NPWP/NIK or its VAT
// is not the sale's (both named), its number was cancelled in Coretax before
// (void: never put back), the reference has another number on another row,
// the number stands on another row for another sale, or another sale carries
// it already. A replacement row ("Pengganti") puts its number on the sale
// like any row that stands.
//
// A row that cancels a sale's invoice (CoretaxCancellation) takes the
// sale's export marks off (the sale is again "Belum diekspor") and the
// number off the sale when it carries it, recorded in `batal_coretax`, only
// for the sales in `cancelAgreed` (the clerk's "Ya" to the question naming
// them, coretaxListCancellations). A cancellation not agreed to, also one
// that arose on another workstation since the question, refuses the whole
// list (ValidationError, nothing written). A cancelled row of a sale that
// carries another number that stands, or that the list gives one, cancels
// nothing of it and is named. Refused (ValidationError, nothing written)
// without the right of the output-VAT export or when a needed header is not
// found (named, with the headers looked for).
TaxNumbersRead storeCoretaxTaxNumbers(Database& db, const std::vector<WorkbookSheet>& sheets,
                                      const QStringList& cancelAgreed = {});
// The cancellations the list holds for the sales as they are now, to be
// asked about; nothing written.
std::vector<CoretaxCancellation> coretaxListCancellations(Database& db, const std::vector<WorkbookSheet>& sheets);
// The same from the file at `path` (.xlsx or .csv, readSheetFile): a file
// that cannot be read, or is beyond the reader's limits, is refused by the
// reader (StorageError), nothing written.
TaxNumbersRead readCoretaxTaxNumbers(Database& db, const QString& path, const QStringList& cancelAgreed = {});

// The outcome as the clerk reads it: how many numbers landed, then what was
// replaced, the invoices cancelled and each row not taken.
QString taxNumbersReadText(const TaxNumbersRead& read);

}  // namespace bx
