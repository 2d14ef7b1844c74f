#pragma once
// "Cocokkan dengan Coretax": the list of input tax invoices the clerk
// downloads from Coretax (.xlsx or .csv, columns found by their headers,
// docs/ppn-masukan.md) set against a month's purchases with VAT:
//
// - matched: the supplier's NPWP and the tax invoice number are those of a
//   purchase (its supplier's NPWP, `hpembelian.no_faktur_pajak`), with any
//   difference of DPP ("Harga Jual", the purchase's `total`) or VAT shown;
// - in Coretax only: an invoice of the month no purchase carries;
// - in the books only: a purchase with VAT of the month no invoice matched
//   (with a number Coretax does not list, or without a number).
//
// A purchase without a number whose supplier's NPWP, date and DPP are those
// of exactly one invoice in Coretax only, and that invoice's of no other such
// purchase, is proposed: the invoice's number and date can be written onto
// it (writeInputTaxNumbers, after the clerk's "Ya"). An invoice those match
// on two purchases (or a purchase on two invoices) is named and not written.
// Reading and matching write nothing.
#include "platform/sheet_header.h"
#include "platform/xlsx_import.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

// The columns read, in this order: "NPWP Penjual", "Nomor Faktur Pajak",
// "Tanggal Faktur Pajak", "Harga Jual", "PPN" (needed); "Nama Penjual",
// "DPP Nilai Lain", "Masa Pajak", "Status Faktur" (when the list has them).
const std::vector<SheetHeaderColumn>& coretaxInputColumns();

struct CoretaxInputInvoice {
    QString where;  // "Sheet Data baris 4"
    QString npwp;   // 16 digits
    QString nama;
    QString nomor;  // 17 digits
    QDate tanggal;
    QString masa;
    QString status;
    double dpp = 0;  // "Harga Jual"
    double dppNilaiLain = 0;
    double ppn = 0;
};

struct BookedInputPurchase {
    QString nomor;
    QDate tanggal;
    QString pemasok;
    QString npwp;      // 16 digits; empty: the supplier has none
    QString noFaktur;  // empty: none
    QDate tglFaktur;
    double dpp = 0;
    double ppn = 0;
};

struct CoretaxInputMatch {
    CoretaxInputInvoice coretax;
    BookedInputPurchase purchase;
    double dppDifference = 0;  // Coretax less the books
    double ppnDifference = 0;
    bool differs() const;
};

struct CoretaxInputProposal {
    BookedInputPurchase purchase;
    CoretaxInputInvoice coretax;
};

struct CoretaxInputMatching {
    QDate from, to;
    std::vector<CoretaxInputMatch> matched;
    std::vector<CoretaxInputInvoice> coretaxOnly;
    std::vector<BookedInputPurchase> booksOnly;
    std::vector<CoretaxInputProposal> proposals;
    QStringList ambiguous;  // matches by NPWP, date and DPP not proposed, each with why
    QStringList notTaken;   // rows of the list not taken, by sheet, row and column, and why
};

// Matches the list's rows against the purchases with VAT dated in `month`
// (1-12) of `year`. A row is not taken (named) when its NPWP or number is
// empty or of the wrong length, its number was kept as a number by the
// spreadsheet, its date, DPP or VAT cannot be read, its status says the
// invoice does not stand, its date lies outside the month, or its number
// stands on another row. Refused (ValidationError) without the right of the
// purchase reports or when a needed header is not found (named).
CoretaxInputMatching matchCoretaxInput(Database& db, int year, int month, const std::vector<WorkbookSheet>& sheets);
// The same from the file at `path` (readSheetFile): a file that cannot be
// read or is beyond the reader's limits is refused by the reader
// (StorageError).
CoretaxInputMatching readCoretaxInput(Database& db, int year, int month, const QString& path);

// The question before the proposals are written: each purchase with the
// number and date it would get.
QString proposalsQuestion(const CoretaxInputMatching& matching);

// Writes each proposal's number and date onto its purchase, in one
// transaction. A purchase that has a number by now, or a number another
// purchase carries by now, is refused (ValidationError, nothing written).
// Returns how many purchases were written.
int writeInputTaxNumbers(Database& db, const std::vector<CoretaxInputProposal>& proposals);

}  // namespace bx
