#pragma once
// The daily listings of stored documents (purchases, orders, returns,
// adjustments, assemblings): one group per document whose header prints the
// document's own fields, its lines as the detail in entry order, a group
// footer of the header's own amounts and a report footer (signatures, and
// for some listings the amounts summed over the documents). A listing is
// described as data and built by one function:
//
//   DocumentListing l;
//   l.name = "rbelir"; l.title = "Laporan Harian Retur Pembelian";
//   l.columns = goodsListingColumns();                     // "Kode Barang" ... "Total"
//   l.groupKeys = {"nomor"};
//   l.head = {{{"No. Trans.", "nomor", 40}, {"Tgl", "tanggal", 24, Format::Date}}};
//   l.footer = {{"Total", "htotal"}, {"Biaya Kirim", "biaya_kirim"}};
//   Layout layout = documentListingLayout(l);
#include "platform/report_blocks.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace bx {
class Database;
}

namespace bx::reportdefs {

// A detail column: its heading, the row column it prints, its width in mm
// (0: the rest of the line) and how it prints.
struct ListingColumn {
    QString heading;
    QString column;
    double width = 0;
    report::Align align = report::Align::Left;
    report::Format format = report::Format::Text;
    bool wrap = false;  // a long text goes on over more lines
};

// A caption and the header field after it in a group header row; `label`
// names the caption so that a run can change it.
struct ListingCell {
    QString caption;
    QString column;  // empty: the caption alone
    double width = 40;
    report::Format format = report::Format::Text;
    double captionWidth = 24;
};

// One amount line of a footer: its caption (named `label` when a run sets
// it) and the header column it prints (group footer) or the label a run
// fills with the amount (report footer).
struct ListingAmount {
    QString caption;
    QString column;
    QString label = {};
};

struct DocumentListing {
    QString name;
    QString title;
    bool period = true;  // the frame's "Periode" row
    bool landscape = false;
    std::vector<ListingColumn> columns;
    QStringList groupKeys;
    std::vector<std::vector<ListingCell>> head;  // the group header's rows
    std::vector<ListingAmount> footer;           // the group footer's amounts
    std::vector<ListingAmount> totals;           // the report footer's amounts, filled by the run
};

// "Kode Barang", "Nama Barang", "Jumlah", "Satuan", "Harga Satuan", "Total"
// over the line columns `kode`, `nama`, `jumlah`, `satuan`, `harga`, `total`.
std::vector<ListingColumn> goodsListingColumns();

// Places `columns` across the print width, prints their headings between two
// rules in the current band and returns their places.
std::vector<report::Col> listingHeadings(report::LayoutBuilder& b, const std::vector<ListingColumn>& columns);
// Adds the detail row: each column's field in its place.
void listingDetail(report::LayoutBuilder& b, const std::vector<ListingColumn>& columns,
                   const std::vector<report::Col>& places);

report::Layout documentListingLayout(const DocumentListing& listing);

// The columns `quantityColumns` of `rows` as the lists show quantities
// (formatQuantity); nulls stay empty.
void quantitiesAsText(report::RowSet& rows, const QStringList& quantityColumns);

// The listing's rows: `sql` run with `params`, the quantity columns as text.
report::RowSet listingRows(Database& db, const QString& sql, const QVariantList& params,
                           const QStringList& quantityColumns);

// The sums of header amounts over the documents of `rows`, each document
// (by `documentColumn`) counted once however many lines it has.
std::vector<double> perDocumentSums(const report::RowSet& rows, const QString& documentColumn,
                                    const QStringList& amountColumns);

// A listing's print: the layout with the company and (when it has one) the
// period set, its rows and the preview's caption (the title).
report::DocumentPrint listingPrint(Database& db, const DocumentListing& listing, report::RowSet rows,
                                   const QDate& from = {}, const QDate& to = {});

}  // namespace bx::reportdefs
