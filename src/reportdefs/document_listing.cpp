/*
 * Turns a DocumentListing description into a layout and prepares its data. listingHeadings places
 * the columns and prints their headings in the frame's band. documentListingLayout then adds group
 * header rows from `head`, the detail row, a group footer of the document's own amounts, and a
 * report footer with totals and signatures. listingRows runs the query and turns quantity columns
 * into text. perDocumentSums gives the run its report-footer totals, and listingPrint checks the
 * period and fills the frame's captions.
 */
#include "reportdefs/document_listing.h"

#include "platform/format.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

#include <QSet>

namespace bx::reportdefs {

using report::Align;
using report::Col;
using report::Format;

// Price and total share the standard amount width; "Nama Barang" has width 0 and takes what
// remains.
std::vector<ListingColumn> goodsListingColumns() {
    const double amount = report::amountWidth();
    return {{QStringLiteral("Kode Barang"), QStringLiteral("kode"), 26},
            {QStringLiteral("Nama Barang"), QStringLiteral("nama"), 0},
            {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 16, Align::Right},
            {QStringLiteral("Satuan"), QStringLiteral("satuan"), 16},
            {QStringLiteral("Harga Satuan"), QStringLiteral("harga"), amount, Align::Right, Format::Standard},
            {QStringLiteral("Total"), QStringLiteral("total"), amount, Align::Right, Format::Standard}};
}

// Only width and alignment go in; columnsAcross assigns each x. The returned places are indexed
// like `columns`.
std::vector<Col> listingHeadings(report::LayoutBuilder& b, const std::vector<ListingColumn>& columns) {
    std::vector<Col> widths;
    for (const ListingColumn& c : columns) widths.push_back({0, c.width, c.align});
    const std::vector<Col> cols = report::columnsAcross(b.layout().printWidth(), widths);
    b.row(2).line().row();
    for (size_t i = 0; i < columns.size(); ++i) b.text(columns[i].heading, cols[i]);
    b.row(2).line();
    return cols;
}

// `places` must be parallel to `columns`: index i of one belongs with index i of the other.
void listingDetail(report::LayoutBuilder& b, const std::vector<ListingColumn>& columns,
                   const std::vector<Col>& places) {
    b.detail().row();
    for (size_t i = 0; i < columns.size(); ++i) {
        b.field(columns[i].column, places[i], columns[i].format);
        // The wrap applies to the field just added.
        if (columns[i].wrap) b.wrap();
    }
}

// Each cell advances x by captionWidth + 1 when it has a caption, and by width + 2 when it has a
// field. With {"No. Trans.", nomor, 40} then {"Tgl", tanggal, 24}, the captions sit at 0 and 67
// and the fields at 25 (40 wide) and 92 (24 wide).
report::Layout documentListingLayout(const DocumentListing& listing) {
    report::Paper paper = report::Paper::a4();
    report::LayoutBuilder b = reports::reportLayout(
        listing.name,
        {.title = listing.title, .period = listing.period, .paper = paper, .landscape = listing.landscape});
    const std::vector<Col> cols = listingHeadings(b, listing.columns);

    b.groupHeader(1, listing.groupKeys);
    for (const std::vector<ListingCell>& cells : listing.head) {
        b.row();
        double x = 0;
        for (const ListingCell& cell : cells) {
            if (!cell.caption.isEmpty()) b.text(cell.caption, {x, cell.captionWidth});
            x += cell.caption.isEmpty() ? 0 : cell.captionWidth + 1;
            if (!cell.column.isEmpty()) {
                // Standard-format fields are right-aligned; every other format is left-aligned.
                const bool amount = cell.format == Format::Standard;
                b.field(cell.column, {x, cell.width, amount ? Align::Right : Align::Left}, cell.format);
                x += cell.width + 2;
            }
        }
    }

    listingDetail(b, listing.columns, cols);

    // The amounts sit under the detail's last column, their captions before it.
    const Col amountCol = cols.back();
    // The caption is 45 wide and ends one mm before the amount column. With the amount starting at
    // 160, the caption spans 114..159.
    const Col captionCol{amountCol.x - 46, 45, Align::Right};
    // Uses a named label when `label` is set so a run can change the caption; otherwise prints
    // plain text.
    auto amountCaption = [&b, captionCol](const ListingAmount& a) {
        if (a.label.isEmpty())
            b.text(a.caption, captionCol);
        else
            b.label(a.label, a.caption, captionCol);
    };
    // Footer amounts are fields of the group's row, the header's own amounts. With none, the group
    // footer is just a gap of height 2.
    if (!listing.footer.empty()) {
        b.groupFooter(1).row(1);
        for (const ListingAmount& a : listing.footer) {
            b.row();
            amountCaption(a);
            b.field(a.column, amountCol, Format::Standard);
        }
        b.row(3);
    } else {
        b.groupFooter(1).row(2);
    }

    b.reportFooter();
    // Totals are labels named by a.column and stay empty until the run fills them, for example
    // from perDocumentSums, because the layout sums nothing itself.
    if (!listing.totals.empty()) {
        b.row(2).line();
        for (const ListingAmount& a : listing.totals) {
            b.row();
            amountCaption(a);
            b.label(a.column, QString(), amountCol).bold();
        }
    }
    reports::signatures(b);
    return b.build();
}

// Each value is rewritten in place as formatQuantity's text; null cells are left untouched.
void quantitiesAsText(report::RowSet& rows, const QStringList& quantityColumns) {
    for (const QString& name : quantityColumns) {
        const int c = rows.require(name);
        for (int r = 0; r < rows.size(); ++r) {
            const QVariant v = rows.row(r).at(c);
            if (!v.isNull()) rows.setValue(r, c, formatQuantity(v.toDouble()));
        }
    }
}

report::RowSet listingRows(Database& db, const QString& sql, const QVariantList& params,
                           const QStringList& quantityColumns) {
    report::RowSet rows = reports::queryRows(db, sql, params);
    quantitiesAsText(rows, quantityColumns);
    return rows;
}

// On empty rows the zeros return before any column is required. Only the first row of each
// document is read: a document with three lines all carrying htotal 100 adds 100 once, not 300.
std::vector<double> perDocumentSums(const report::RowSet& rows, const QString& documentColumn,
                                    const QStringList& amountColumns) {
    std::vector<double> sums(static_cast<size_t>(amountColumns.size()), 0.0);
    if (rows.empty()) return sums;
    const int key = rows.require(documentColumn);
    std::vector<int> cols;
    for (const QString& name : amountColumns) cols.push_back(rows.require(name));
    QSet<QString> counted;
    for (int r = 0; r < rows.size(); ++r) {
        const QString document = rows.row(r).at(key).toString();
        if (counted.contains(document)) continue;
        counted.insert(document);
        for (size_t i = 0; i < cols.size(); ++i) sums[i] += report::amountValue(rows.row(r).at(cols[i]));
    }
    return sums;
}

// The rows are moved into the print. The frame gets the shown dates only when the listing prints a
// period row.
report::DocumentPrint listingPrint(Database& db, const DocumentListing& listing, report::RowSet rows, const QDate& from,
                                   const QDate& to) {
    reports::checkPeriod(from, to);
    report::DocumentPrint print{documentListingLayout(listing), std::move(rows), listing.title};
    if (listing.period)
        reports::setFrameCaptions(print.layout, db, showDate(from), showDate(to));
    else
        reports::setFrameCaptions(print.layout, db);
    return print;
}

}  // namespace bx::reportdefs
