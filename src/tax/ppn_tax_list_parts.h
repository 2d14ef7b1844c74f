#pragma once
// Inside the tax library only: what the reader of the list of output tax
// invoices downloaded from Coretax (ppn_tax_list.cpp) shares with the
// judging of each row against its sale (ppn_tax_list_sales.cpp): the list's
// columns and rows as read, the books read for them inside the list's
// transaction, and the readings of the list's NPWP and VAT cells.
#include "platform/sheet_rows.h"
#include "platform/xlsx_import.h"
#include "sales/sale_export_mark.h"
#include "tax/ppn_faktur_state.h"
#include "tax/ppn_tax_numbers.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace bx {

enum TaxListColumn { TaxListNumber, TaxListReference, TaxListStatus, TaxListSeller, TaxListBuyer, TaxListVat };

// A list's VAT agrees with its sale's when the two differ by less than this,
// in sen: the export lets Coretax's VAT differ from the VAT booked by up to a
// rupiah (coretaxVatAgrees), and the list may show it without its sen.
constexpr qint64 kTaxListVatGap = 200;

// The header row found and the column of each header (0: the list has none).
struct TaxListLayout {
    const WorkbookSheet* sheet = nullptr;
    int headerRow = 0;
    std::vector<int> columns;

    int col(TaxListColumn c) const { return columns[size_t(c)]; }
    bool has(TaxListColumn c) const { return col(c) > 0; }
    static QString caption(TaxListColumn c) { return coretaxListColumns()[size_t(c)].header; }
    // "Sheet Faktur baris 4 kolom D (Nomor Faktur Pajak)"
    QString cell(int row, TaxListColumn c) const {
        return QStringLiteral("Sheet %1 baris %2 kolom %3 (%4)")
            .arg(sheet->name)
            .arg(row)
            .arg(columnLetters(col(c)), caption(c));
    }
};

// A cell as read: its value and its text as the spreadsheet shows it.
struct TaxListCell {
    QVariant value;
    QString text;
};

// One row of the list that passed its own checks.
struct TaxListRow {
    int row = 0;
    QString reference;
    QString number;
    QString status;          // as the list has it
    bool cancels = false;    // Coretax cancelled the invoice
    bool replaced = false;   // Coretax replaced the invoice by another
    QString notStanding;     // a cancelling row: what is said when it cancels nothing
    TaxListCell buyer, vat;  // empty where the list has no such column
};

struct TaxListRows {
    std::vector<TaxListRow> standing;
    std::vector<TaxListRow> cancelling;                // with a number of 17 digits
    std::vector<TaxListRow> replaced;                  // with a number of 17 digits
    std::vector<std::pair<int, TaxListCell>> sellers;  // every row read, by its row
};

// What is said of the rows not taken, by row.
using TaxListNotes = std::vector<std::pair<int, QString>>;

// A sale as stored, found by its number without regard to case.
struct TaxListSale {
    QString nomor;
    double ppn = 0;
    QString number;  // carried now
    QString kodePelanggan;
};

struct TaxListCustomer {
    QString npwp, nik;  // as typed
};

// What the books hold for the list's rows, read inside the transaction.
struct TaxListBooks {
    QHash<QString, TaxListSale> sales;          // by textKey(nomor), locked
    QHash<QString, TaxListCustomer> customers;  // by textKey(kode)
    QHash<QString, QString> ownerOf;            // number -> the sale carrying it now
    QHash<QString, VoidTaxNumber> voided;       // numbers Coretax cancelled, as recorded
    // The fakturs of each sale that stand, with what each carried, and what
    // a faktur issued now would carry (after a cancellation, the goods
    // kept), by the sale's number in upper case.
    QHash<QString, std::vector<FakturSent>> sent;
    QHash<QString, SaleFaktur> states;
    // The sales whose faktur the list itself cancels (by the sale's number in
    // upper case, with the numbers cancelled), and their states once that is
    // written: a row of the same list giving such a sale a number is judged
    // against what the sale is then (after a cancellation, the goods kept).
    QHash<QString, ListCancelling> cancelledByList;
    QHash<QString, SaleFaktur> afterList;
    // Rows of a cancelled sale whose VAT fits neither the whole sale nor the
    // goods kept ("sale,number,VAT sen" and its line in the question).
    mutable std::vector<std::pair<QString, QString>> askedVat;
};

// An NPWP or NIK cell as 16 digits: 15 get their leading 0, a cell the
// spreadsheet kept as a number gets back the zeros it dropped in front. An
// empty text for an empty cell; nullopt for another character or count.
std::optional<QString> taxListTin(const TaxListCell& cell);

// A VAT cell's readings in sen: a number cell as it is; a text in either way
// of writing decimals ("30,272.00" or "30.272,00"), both where it reads two
// ways ("1.500"). None for a text that is no number.
std::vector<qint64> taxListVatReadings(const TaxListCell& cell);

// The rows that are their sales' invoices; the others named in `notTaken`
// with why: the sale not found or without VAT, a number that stands
// recorded void, the buyer not the sale's, the VAT not that of the faktur
// the row names. A row that stands is judged against what the list's own
// cancellations leave of its sale (`books.afterList`); a VAT of other goods
// than the program knows after a cancellation is asked (`books.askedVat`).
std::vector<TaxListRow> taxListRowsOfSales(const TaxListLayout& layout, const std::vector<TaxListRow>& rows,
                                           const TaxListBooks& books, TaxListNotes& notTaken);

}  // namespace bx
