/*
 * Builds the two assembling listings from the production tables. assemblingListingOf describes the
 * printed document: the goods columns plus a barcode, one group per assembling number, and three
 * head rows for the assembling itself. assemblingRowsSql reads each material line joined to its
 * assembling's header, and assemblingPrint passes those rows to listingPrint. Both public entry
 * points check the period first and bind the two dates as the first parameters; the group variant
 * binds the group name as a third.
 */
#include "reportdefs/production_reports.h"

#include "core/database.h"
#include "reportdefs/document_listing.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

namespace bx::reportdefs {

namespace assembling_listing {

const QString kAssemblingTitle = QStringLiteral("Laporan Harian Assembling");
// The group's name is appended to this text, so group "A" gives a title ending in "Pergroup - A".
const QString kGroupTitle = QStringLiteral("Laporan Harian Assembling Pergroup - ");

// The head has three rows: the number and reference, the description, and the assembled item's
// code, name, quantity, unit and hpp, which come from the query's kode_jadi to hpp columns.
DocumentListing assemblingListingOf(const QString& name, const QString& title) {
    using report::Format;
    DocumentListing l;
    l.name = name;
    l.title = title;
    l.landscape = true;  // the barcode beside the six columns of the goods
    l.columns = goodsListingColumns();
    l.columns.push_back({QStringLiteral("Barcode"), QStringLiteral("barcode"), 30});
    l.groupKeys = {QStringLiteral("nomor")};
    l.head = {{{QStringLiteral("No Trans :"), QStringLiteral("nomor"), 40},
               {QStringLiteral("No Reff :"), QStringLiteral("no_ref"), 60, Format::Text, 18}},
              {{QStringLiteral("Keterangan : "), QStringLiteral("ket"), 150}},
              {{QStringLiteral("Barang yang di Assembling :"), QStringLiteral("kode_jadi"), 26, Format::Text, 45},
               {QString(), QStringLiteral("nama_jadi"), 60},
               {QString(), QStringLiteral("jumlah_jadi"), 14},
               {QString(), QStringLiteral("satuan_jadi"), 14},
               {QStringLiteral("HPP :"), QStringLiteral("hpp"), 30, Format::Standard, 10}}};
    return l;
}

// The material lines first, then their assembling's header fields.
QString assemblingRowsSql(bool oneGroup) {
    // Header columns whose names clash with line columns are aliased (h.kode as kode_jadi and so
    // on), so both survive in one row. With oneGroup, the group filter is inserted just before
    // ORDER BY. Its own trailing space separates it from ORDER BY, and when it is empty the space
    // before %1 does that job. The group column goes through quotedName because GROUP is a
    // reserved SQL word. Ordering by nomor and then d.id keeps each assembling's lines together
    // and in entry order, which the grouping on nomor needs.
    return QStringLiteral(
               "SELECT d.kode, d.nama, d.jumlah, d.satuan, d.harga, d.total, d.barcode, h.nomor, h.tanggal, "
               "h.no_ref, h.ket, h.kode AS kode_jadi, h.nama AS nama_jadi, h.jumlah AS jumlah_jadi, "
               "h.satuan AS satuan_jadi, h.hpp FROM dproduksi d JOIN hproduksi h ON h.nomor = d.nomor "
               "WHERE h.tanggal >= ? AND h.tanggal <= ? %1ORDER BY h.nomor, d.id")
        .arg(oneGroup ? QStringLiteral("AND h.%1 = ? ").arg(quotedName(QStringLiteral("group"))) : QString());
}

report::DocumentPrint assemblingPrint(Database& db, const DocumentListing& listing, const QString& sql,
                                      const QVariantList& params, const QDate& from, const QDate& to) {
    // The last argument names both quantity columns: the material line's and the assembled item's.
    report::RowSet rows = listingRows(db, sql, params, {QStringLiteral("jumlah"), QStringLiteral("jumlah_jadi")});
    return listingPrint(db, listing, std::move(rows), from, to);
}

}  // namespace assembling_listing

report::DocumentPrint assemblingListing(Database& db, const QDate& from, const QDate& to) {
    reports::checkPeriod(from, to);
    using namespace assembling_listing;
    return assemblingPrint(db, assemblingListingOf(QStringLiteral("PAssembling"), kAssemblingTitle),
                           assemblingRowsSql(false), {reports::dateParam(from), reports::dateParam(to)}, from, to);
}

report::DocumentPrint assemblingGroupListing(Database& db, const QDate& from, const QDate& to, const QString& group) {
    reports::checkPeriod(from, to);
    using namespace assembling_listing;
    const DocumentListing listing = assemblingListingOf(QStringLiteral("PAssemblingOpt"), kGroupTitle + group);
    // The query still runs, capped by LIMIT 0. The SQL keeps its three placeholders, so the empty
    // group is still bound as the third value.
    if (group.isEmpty()) {
        // No group chosen: an empty report, never the assemblings saved without one.
        return listingPrint(db, listing,
                            listingRows(db, assemblingRowsSql(true) + QStringLiteral(" LIMIT 0"),
                                        {reports::dateParam(from), reports::dateParam(to), group}, {}),
                            from, to);
    }
    return assemblingPrint(db, listing, assemblingRowsSql(true),
                           {reports::dateParam(from), reports::dateParam(to), group}, from, to);
}

}  // namespace bx::reportdefs
