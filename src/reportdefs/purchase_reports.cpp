/*
 * Builds the purchase-side reports. purchaseListing turns a code from c1 to c8 into a
 * DocumentListing through listingOf, then picks one of three queries with its parameters and
 * renders the rows through listingPrint; only c1 then gets caption overrides and per-document
 * totals. purchasesPerSupplier and goodsReceived add up query rows in C++ by supplier or item
 * code, write the results into a ScratchTable, and print what they read back with a layout built
 * by a LayoutBuilder. priceComparison reads items directly, derives a margin per row and may sort
 * by it. Every report with a period calls checkPeriod before any query.
 */
#include "reportdefs/purchase_reports.h"

#include "core/database.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "reportdefs/document_listing.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

#include <QHash>
#include <algorithm>

namespace bx::reportdefs {

using report::Align;
using report::Col;
using report::Format;

namespace purchase_listing {

// The header amounts of a purchase, under the names the listings print.
const QString kPurchaseHead = QStringLiteral(
    "h.nomor, h.tanggal, h.no_ref, h.no_po, h.pemasok, h.total AS htotal, h.biaya_kirim, h.ppn, h.totals, "
    "h.uang_muka, h.uang_muka2, h.hutang");
// Only line columns are unprefixed. The header total is aliased htotal so that it does not clash
// with d.total.
const QString kPurchaseLines = QStringLiteral("d.kode, d.nama, d.jumlah, d.satuan, d.harga, d.total");

// The placeholders are the kind, then the two dates, which is why callers bind QVariantList{kind}
// + range.
QString purchasesOfKind() {
    return QStringLiteral(
               "SELECT %1, %2 FROM dpembelian d JOIN hpembelian h ON h.nomor = d.nomor "
               "WHERE h.tipe = ? AND h.tanggal >= ? AND h.tanggal <= ? ORDER BY h.nomor, d.id")
        .arg(kPurchaseLines, kPurchaseHead);
}

// Order lines with their header; `dated` limits them to a range.
QString ordersOfState(bool dated) {
    // The order-line columns are aliased to kode, nama, jumlah and satuan so that the shared goods
    // columns can read them. They are also selected under their own names for the detailed c4
    // columns. The status placeholder comes before the dates. For example, with dated set, the
    // WHERE clause ends "h.status = ? AND h.tanggal >= ? AND h.tanggal <= ? ORDER BY".
    return QStringLiteral(
               "SELECT d.kode_barang AS kode, d.nama_barang AS nama, d.jumlah_order AS jumlah, d.satuan1 AS satuan, "
               "d.harga, d.total, d.jumlah_order, d.satuan1, d.jumlah_terima, d.satuan2, d.sisa, d.satuan3, "
               "h.no_po, h.tanggal, h.nama_pemasok AS pemasok, h.masa, h.total AS htotal, h.biaya_kirim, h.totals, "
               "h.uang_muka2, h.sisa2 FROM dorbeli d JOIN horbeli h ON h.no_po = d.no_po WHERE h.status = ? %1"
               "ORDER BY h.tanggal, h.no_po, d.id")
        .arg(dated ? QStringLiteral("AND h.tanggal >= ? AND h.tanggal <= ? ") : QString());
}

// This query binds just the two dates, so c7 passes only the range.
const QString kReturns = QStringLiteral(
    "SELECT d.kode, d.nama, d.jumlah, d.satuan, d.harga, d.total, h.nomor, h.tanggal, h.no_trans, h.pemasok, "
    "h.total AS htotal, h.biaya_kirim, h.totals FROM drbeli d JOIN hrbeli h ON h.nomor = d.nomor "
    "WHERE h.tanggal >= ? AND h.tanggal <= ? ORDER BY h.nomor, d.id");

// "No. Trans." and the date on the first row, a reference (or none) and the
// supplier on the second.
std::vector<std::vector<ListingCell>> documentHead(const QString& number, const QString& dateCaption,
                                                   const QString& reference) {
    // The first row holds the document number column and the date under the given caption.
    std::vector<std::vector<ListingCell>> head = {
        {{QStringLiteral("No. Trans."), number, 40}, {dateCaption, QStringLiteral("tanggal"), 24, Format::Date, 16}}};
    // Without a reference, the supplier cell gets the whole second row at width 120. With one, it
    // shrinks to 100 beside a 40-wide reference. c5 and c6 pass an empty reference.
    if (reference.isEmpty())
        head.push_back({{QStringLiteral("Pemasok"), QStringLiteral("pemasok"), 120}});
    else
        head.push_back({{QStringLiteral("No. Ref."), reference, 40},
                        {QStringLiteral("Pemasok"), QStringLiteral("pemasok"), 100, Format::Text, 16}});
    return head;
}

// An order's head: its number and date, the supplier and the validity.
std::vector<std::vector<ListingCell>> orderHead() {
    // The validity cell reads masa. The last cell has a caption but no column.
    return {{{QStringLiteral("No. Trans."), QStringLiteral("no_po"), 40},
             {QStringLiteral("Tanggal"), QStringLiteral("tanggal"), 24, Format::Date, 16}},
            {{QStringLiteral("Pemasok"), QStringLiteral("pemasok"), 80},
             {QStringLiteral("Masa Berlaku"), QStringLiteral("masa"), 10, Format::Text, 22},
             {QStringLiteral("hari"), QString(), 0, Format::Text, 10}}};
}

// Each amount pairs a footer caption with the header column it prints. The same values are shared
// by several codes below.
const ListingAmount kTotalPurchase{QStringLiteral("Total Pembelian"), QStringLiteral("htotal")};
const ListingAmount kFreight{QStringLiteral("Biaya Kirim"), QStringLiteral("biaya_kirim")};
const ListingAmount kGrandTotal{QStringLiteral("Total Seluruhnya"), QStringLiteral("totals")};
const ListingAmount kPaid{QStringLiteral("Jumlah Bayar"), QStringLiteral("uang_muka")};
const ListingAmount kOwed{QStringLiteral("Sisa"), QStringLiteral("hutang")};
const ListingAmount kAdvance{QStringLiteral("Uang Muka"), QStringLiteral("uang_muka2")};

// c1's amounts, whose freight and VAT captions come from the settings.
const QStringList kDirectAmounts = {QStringLiteral("htotal"), QStringLiteral("biaya_kirim"), QStringLiteral("ppn"),
                                    QStringLiteral("totals"), QStringLiteral("uang_muka"),   QStringLiteral("hutang")};
// These pair by index with kDirectAmounts: the sum of kDirectAmounts[i] is written into the
// caption named kDirectSums[i]. Both lists hold six entries, and listingOf and purchaseListing
// rely on that.
const QStringList kDirectSums = {QStringLiteral("SumTotal"),  QStringLiteral("SumKirim"), QStringLiteral("SumPPN"),
                                 QStringLiteral("SumTotals"), QStringLiteral("SumBayar"), QStringLiteral("SumSisa")};

// Every code starts from the goods columns grouped by nomor. The branches below override the name,
// title, head, footer and, for the order codes, the grouping and columns.
DocumentListing listingOf(const QString& code) {
    DocumentListing l;
    l.columns = goodsListingColumns();
    l.groupKeys = {QStringLiteral("nomor")};
    if (code == QLatin1String("c1")) {
        l.name = QStringLiteral("belilr");
        l.title = QStringLiteral("Laporan Harian Transaksi Pembelian Langsung");
        l.head = documentHead(QStringLiteral("nomor"), QStringLiteral("Tgl"), QStringLiteral("no_ref"));
        l.footer = {kTotalPurchase,
                    {QStringLiteral("Biaya Kirim"), QStringLiteral("biaya_kirim"), QStringLiteral("LabelKirim")},
                    {QStringLiteral("PPN"), QStringLiteral("ppn"), QStringLiteral("LabelPPN")},
                    kGrandTotal,
                    kPaid,
                    kOwed};
        // The totals copy the footer and then take the Sum captions as their columns. This needs
        // at least six footer entries, in this order, with freight at index 1 and VAT at index 2,
        // because those two labels are renamed to their second versions.
        l.totals = l.footer;
        for (qsizetype i = 0; i < kDirectSums.size(); ++i) l.totals[size_t(i)].column = kDirectSums[i];
        l.totals[1].label = QStringLiteral("LabelKirim2");
        l.totals[2].label = QStringLiteral("LabelPPN2");
    } else if (code == QLatin1String("c2")) {
        l.name = QStringLiteral("belior");
        l.title = QStringLiteral("Laporan Harian Transaksi Pembelian (Dari Order)");
        l.head = documentHead(QStringLiteral("nomor"), QStringLiteral("Tgl"), QStringLiteral("no_po"));
        l.footer = {kTotalPurchase, kFreight, kGrandTotal, kAdvance, kPaid, kOwed};
    } else if (code == QLatin1String("c3") || code == QLatin1String("c4")) {
        const bool detailed = code == QLatin1String("c4");
        l.name = detailed ? QStringLiteral("obelir2") : QStringLiteral("obelir");
        l.title = detailed ? QStringLiteral("Laporan Harian Detail Order Pembelian")
                           : QStringLiteral("Laporan Harian Order Pembelian");
        // Grouping by date and then order number matches ordersOfState's ORDER BY h.tanggal,
        // h.no_po.
        l.groupKeys = {QStringLiteral("tanggal"), QStringLiteral("no_po")};
        l.head = orderHead();
        if (detailed) {
            // The detailed listing shows ordered, received and remaining quantities, each followed
            // by its own unit column, and has no footer.
            l.columns = {{QStringLiteral("Kode Barang"), QStringLiteral("kode"), 26},
                         {QStringLiteral("Nama Barang"), QStringLiteral("nama"), 0},
                         {QStringLiteral("Jumlah Order"), QStringLiteral("jumlah_order"), 22, Align::Right},
                         {QStringLiteral("Satuan"), QStringLiteral("satuan1"), 16},
                         {QStringLiteral("Jumlah Kirim"), QStringLiteral("jumlah_terima"), 22, Align::Right},
                         {QStringLiteral("Satuan"), QStringLiteral("satuan2"), 16},
                         {QStringLiteral("Sisa"), QStringLiteral("sisa"), 22, Align::Right},
                         {QStringLiteral("Satuan"), QStringLiteral("satuan3"), 16}};
        } else {
            l.footer = {
                kTotalPurchase, kFreight, kGrandTotal, kAdvance, {QStringLiteral("Sisa"), QStringLiteral("sisa2")}};
        }
    } else if (code == QLatin1String("c5") || code == QLatin1String("c6")) {
        const bool delivered = code == QLatin1String("c5");
        l.name = delivered ? QStringLiteral("obelirs") : QStringLiteral("obelirk");
        l.title = delivered ? QStringLiteral("Laporan Harian Order Pembelian ( Status : Sudah Dikirim )")
                            : QStringLiteral("Laporan Harian Order Pembelian ( Status : Kadaluwarsa )");
        // These codes read orders by status alone (ordersOfState(false)), so the listing prints no
        // period.
        l.period = false;
        l.groupKeys = {QStringLiteral("tanggal"), QStringLiteral("no_po")};
        l.head = documentHead(QStringLiteral("no_po"), QStringLiteral("Tanggal"), QString());
        l.footer = {kTotalPurchase, kFreight, kGrandTotal};
    } else if (code == QLatin1String("c7")) {
        l.name = QStringLiteral("rbelir");
        l.title = QStringLiteral("Laporan Harian Retur Pembelian");
        l.head = documentHead(QStringLiteral("nomor"), QStringLiteral("Tgl"), QStringLiteral("no_trans"));
        l.footer = {{QStringLiteral("Total"), QStringLiteral("htotal")}, kFreight, kGrandTotal};
    } else if (code == QLatin1String("c8")) {
        l.name = QStringLiteral("belipr");
        l.title = QStringLiteral("Laporan Penyesuaian Transaksi Pembelian");
        l.head = documentHead(QStringLiteral("nomor"), QStringLiteral("Tgl"), QStringLiteral("no_ref"));
        l.footer = {kTotalPurchase, kFreight, kGrandTotal, kPaid, kOwed};
    } else {
        // purchaseListing calls this before any query, so an unknown code throws here and never
        // reaches a query.
        throw report::ReportError(QStringLiteral("Laporan pembelian tidak dikenal: ") + code);
    }
    return l;
}

void setCaptionIfGiven(report::Layout& layout, const QString& label, const QString& caption) {
    // A blank or whitespace-only caption leaves the layout's own text in place.
    if (!caption.trimmed().isEmpty()) layout.setCaption(label, caption);
}

}  // namespace purchase_listing

report::DocumentPrint purchaseListing(Database& db, const QString& code, const QDate& from, const QDate& to,
                                      const PurchaseCaptions& captions) {
    reports::checkPeriod(from, to);
    using namespace purchase_listing;
    // Because listingOf throws on any other code, the final else below can only be c7.
    const DocumentListing listing = listingOf(code);
    const QVariantList range{reports::dateParam(from), reports::dateParam(to)};
    report::RowSet rows;
    // c1, c2 and c8 read the same purchase tables and differ only in the tipe value bound first.
    if (code == QLatin1String("c1") || code == QLatin1String("c2") || code == QLatin1String("c8")) {
        const QString kind = code == QLatin1String("c1")   ? QStringLiteral("bl")
                             : code == QLatin1String("c2") ? QStringLiteral("do")
                                                           : QStringLiteral("p");
        // A purchase from an order is listed also when its order was deleted
        // since: the listing reads nothing of the order but its number.
        rows = listingRows(db, purchasesOfKind(), QVariantList{kind} + range, {QStringLiteral("jumlah")});
    } else if (code == QLatin1String("c3") || code == QLatin1String("c4")) {
        // The dated order codes bind status "b" and then the range, in ordersOfState(true)'s
        // placeholder order.
        rows = listingRows(db, ordersOfState(true), QVariantList{QStringLiteral("b")} + range,
                           {QStringLiteral("jumlah"), QStringLiteral("jumlah_order"), QStringLiteral("jumlah_terima"),
                            QStringLiteral("sisa")});
    } else if (code == QLatin1String("c5") || code == QLatin1String("c6")) {
        // Only the status is bound, because the undated query has no date placeholders.
        rows = listingRows(db, ordersOfState(false),
                           {code == QLatin1String("c5") ? QStringLiteral("s") : QStringLiteral("k")},
                           {QStringLiteral("jumlah")});
    } else {
        // The returns query takes just the two dates.
        rows = listingRows(db, kReturns, range, {QStringLiteral("jumlah")});
    }
    report::DocumentPrint print = listingPrint(db, listing, std::move(rows), from, to);
    if (code == QLatin1String("c1")) {
        report::Layout& l = print.layout;
        // Each caption is set twice, once for the per-document footer label and once for its
        // second version in the report totals.
        for (const char* label : {"LabelKirim", "LabelKirim2"})
            setCaptionIfGiven(l, QString::fromLatin1(label), captions.freight);
        for (const char* label : {"LabelPPN", "LabelPPN2"})
            setCaptionIfGiven(l, QString::fromLatin1(label), captions.vat);
        // The header amounts repeat on every line row of a purchase, so they are summed per nomor.
        // sums[i] is then written as formatted text into the caption kDirectSums[i].
        const std::vector<double> sums = perDocumentSums(print.rows, QStringLiteral("nomor"), kDirectAmounts);
        for (qsizetype i = 0; i < kDirectSums.size(); ++i)
            l.setCaption(kDirectSums[i], formatStandard(sums[size_t(i)]));
    }
    return print;
}

// ---------------------------------------------------------------- c10

namespace purchase_supplier {

// Column names are the scratch table's: c2 is the running number, t2 and t3 the supplier code and
// name, n1 to n5 the money amounts, and c1 the VAT.
report::Layout beliperpem() {
    reports::LayoutBuilder b =
        reports::reportLayout(QStringLiteral("beliperpem"),
                              {.title = QStringLiteral("Laporan Transaksi Pembelian Per Pemasok"), .landscape = true});
    const double amount = report::amountWidth();
    auto money = [amount](const char* heading, const char* column) {
        return ListingColumn{QString::fromLatin1(heading), QString::fromLatin1(column), amount, Align::Right,
                             Format::Standard};
    };
    const std::vector<ListingColumn> columns = {
        {QStringLiteral("No"), QStringLiteral("c2"), 10, Align::Right, Format::Whole},
        {QStringLiteral("Kode"), QStringLiteral("t2"), 18},
        {QStringLiteral("Nama"), QStringLiteral("t3"), 0, Align::Left, Format::Text, true},
        money("Pembelian", "n1"),
        money("PPN", "c1"),
        money("By Kirim", "n2"),
        money("Total", "n3"),
        money("Bayar", "n4"),
        money("Hutang", "n5")};
    const std::vector<Col> cols = listingHeadings(b, columns);
    listingDetail(b, columns, cols);
    // "Total" sits under the name column, and the six money columns from index 3 onward each get a
    // bold sum.
    b.reportFooter().row(2).line().row().text(QStringLiteral("Total"), cols[2]);
    for (size_t i = 3; i < columns.size(); ++i) b.sum(columns[i].column, cols[i]).bold();
    reports::signatures(b);
    return b.build();
}

}  // namespace purchase_supplier

std::optional<report::DocumentPrint> purchasesPerSupplier(Database& db, const QString& userId, const QDate& from,
                                                          const QDate& to, const QString& session) {
    reports::checkPeriod(from, to);
    // Read in supplier-code order; within one code the earliest purchase
    // first, whose name the supplier's row keeps.
    const report::RowSet purchases = reports::queryRows(
        db,
        QStringLiteral("SELECT kode_pemasok, pemasok, total, biaya_kirim, totals, uang_muka, hutang, ppn "
                       "FROM hpembelian WHERE tanggal >= ? AND tanggal <= ? ORDER BY kode_pemasok, tanggal, nomor"),
        {reports::dateParam(from), reports::dateParam(to)});
    // With no purchase in the range there is no document, and the scratch table is not touched.
    if (purchases.empty()) return std::nullopt;

    // scratch column <- purchase column
    const std::pair<const char*, const char*> sums[] = {{"n1", "total"},  {"c1", "ppn"},       {"n2", "biaya_kirim"},
                                                        {"n3", "totals"}, {"n4", "uang_muka"}, {"n5", "hutang"}};
    std::vector<QVariantMap> rows;
    QHash<QString, size_t> rowOfCode;
    // Rows arrive sorted by supplier code, so the first row of a code creates that supplier's row.
    // Its name is taken from that row, and c2 is its position plus one. Purchases for codes S1,
    // S1, S2 give S1 numbered 1 and S2 numbered 2. The hash maps each code to its index in rows,
    // and an empty code is grouped as one supplier of its own.
    for (int r = 0; r < purchases.size(); ++r) {
        const QString code = purchases.value(r, QStringLiteral("kode_pemasok")).toString();
        auto found = rowOfCode.constFind(code);
        if (found == rowOfCode.constEnd()) {
            QVariantMap row{{QStringLiteral("t2"), code},
                            {QStringLiteral("t3"), purchases.value(r, QStringLiteral("pemasok"))},
                            {QStringLiteral("c2"), double(rows.size() + 1)}};
            // Every sum starts at zero, so a supplier whose purchases all hold null amounts still
            // prints 0.
            for (const auto& [column, source] : sums) row[QString::fromLatin1(column)] = 0.0;
            found = rowOfCode.insert(code, rows.size());
            rows.push_back(row);
        }
        QVariantMap& row = rows[found.value()];
        for (const auto& [column, source] : sums) {
            const QString name = QString::fromLatin1(column);
            // Each purchase amount goes through amountValue before it is added to the running
            // total.
            row[name] =
                row.value(name).toDouble() + report::amountValue(purchases.value(r, QString::fromLatin1(source)));
        }
    }
    // The scratch rows are replaced wholesale and read back ordered by c2. That reproduces the
    // first-seen order, which is supplier-code order.
    reports::ScratchTable scratch = reports::ScratchTable::tempReport(db, userId, session);
    scratch.replace(rows);

    report::DocumentPrint print{purchase_supplier::beliperpem(), scratch.select({QStringLiteral("c2")}),
                                QStringLiteral("Laporan Transaksi Pembelian Per Pemasok")};
    // The period captions receive the two dates as formatted text.
    reports::setFrameCaptions(print.layout, db, showDate(from), showDate(to));
    return print;
}

// ---------------------------------------------------------------- c11

namespace goods_received {

report::Layout KMBarang5() {
    reports::LayoutBuilder b =
        reports::reportLayout(QStringLiteral("KMBarang5"), {.title = QStringLiteral("Laporan Barang Masuk")});
    const std::vector<ListingColumn> columns = {
        {QStringLiteral("Frekwensi"), QStringLiteral("frekwensi"), 18, Align::Right},
        {QStringLiteral("Kode Barang"), QStringLiteral("kode"), 26},
        {QStringLiteral("Nama Barang"), QStringLiteral("nama"), 0},
        {QStringLiteral("Jumlah Beli"), QStringLiteral("beli"), 20, Align::Right},
        {QStringLiteral("Satuan"), QStringLiteral("satuan"), 16},
        {QStringLiteral("Total Nilai"), QStringLiteral("Nilai"), report::amountWidth(), Align::Right,
         Format::Standard}};
    const std::vector<Col> cols = listingHeadings(b, columns);
    listingDetail(b, columns, cols);
    // The "Total" caption is right-aligned in a 45-wide box that ends one unit left of the value
    // column (x = cols[5].x - 46).
    b.reportFooter().row(2).line().row().text(QStringLiteral("Total"), {cols[5].x - 46, 45, Align::Right});
    b.sum(QStringLiteral("Nilai"), cols[5]).bold();
    reports::signatures(b);
    return b.build();
}

}  // namespace goods_received

std::optional<report::DocumentPrint> goodsReceived(Database& db, const QString& userId, const QDate& from,
                                                   const QDate& to, const PurchaseReportProgress& progress,
                                                   const QString& session) {
    // Only card rows whose no_ref starts with the two characters bound as the third parameter are
    // read. The LEFT JOIN keeps rows whose item is missing from barang; those have an empty nunit,
    // and the row's own unit is used instead.
    reports::checkPeriod(from, to);
    // The purchase rows of the card, item by item. Quantities and prices are
    // per small unit, so the item's small unit names what `beli` counts
    // (a row's own unit may be the big one the purchase was entered in).
    const report::RowSet card =
        reports::queryRows(db,
                           QStringLiteral("SELECT k.inv_code, k.nama, k.satuan, k.masuk, k.keluar, k.harga, b.nunit "
                                          "FROM keluar_masuk2 k LEFT JOIN barang b ON b.kode = k.inv_code "
                                          "WHERE k.tanggal >= ? AND k.tanggal <= ? AND SUBSTR(k.no_ref, 1, 2) = ? "
                                          "ORDER BY k.inv_code, k.tanggal, k.waktu, k.id"),
                           {reports::dateParam(from), reports::dateParam(to), QStringLiteral("PT")});
    // An empty card gives no document, and no scratch table is written.
    if (card.empty()) return std::nullopt;

    // Sums per item, in the order each code first appears on the card. value accumulates as Money
    // rather than as a double.
    struct ItemSum {
        QString kode, nama, satuan;
        double beli = 0, jual = 0, frequency = 0;
        Money value{};
    };
    std::vector<ItemSum> items;
    QHash<QString, size_t> itemOfCode;
    for (int r = 0; r < card.size(); ++r) {
        const QString code = card.value(r, QStringLiteral("inv_code")).toString();
        auto found = itemOfCode.constFind(code);
        if (found == itemOfCode.constEnd()) {
            const QString smallUnit = card.value(r, QStringLiteral("nunit")).toString();
            found = itemOfCode.insert(code, items.size());
            // The unit is fixed from the item's first row, and later rows do not change it.
            items.push_back({code, card.value(r, QStringLiteral("nama")).toString(),
                             smallUnit.isEmpty() ? card.value(r, QStringLiteral("satuan")).toString() : smallUnit});
        }
        ItemSum& item = items[found.value()];
        const double in = report::amountValue(card.value(r, QStringLiteral("masuk")));
        item.beli += in;
        item.jual += report::amountValue(card.value(r, QStringLiteral("keluar")));
        // Every row by one test: a row that brought nothing in is no purchase
        // of the item, the first one included.
        if (in > 0) {
            item.frequency += 1;
            // The purchase value is price times quantity. For example, 3 in at 2000 adds 6000.
            item.value += report::amountValue(card.value(r, QStringLiteral("harga"))) * in;
        }
        // The callback, when one is given, receives the rows done and the total, such as (1, 40)
        // after the first of 40 rows.
        if (progress) progress(r + 1, card.size());
    }
    // The most frequent first; equal frequencies keep the code order.
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemSum& a, const ItemSum& b) { return a.frequency > b.frequency; });

    std::vector<QVariantMap> rows;
    for (const ItemSum& i : items)
        rows.push_back({{QStringLiteral("kode"), i.kode},
                        {QStringLiteral("nama"), i.nama},
                        {QStringLiteral("satuan"), i.satuan},
                        {QStringLiteral("beli"), i.beli},
                        {QStringLiteral("jual"), i.jual},
                        {QStringLiteral("total"), i.frequency},
                        {QStringLiteral("Nilai"), i.value.amount()}});
    reports::ScratchTable scratch = reports::ScratchTable::penjualan(db, userId, session);
    scratch.replace(rows);

    // Rows are read back ordered by id.
    report::RowSet printed = scratch.select({QStringLiteral("id")});
    const int total = printed.require(QStringLiteral("total"));
    const int frequency = printed.ensureColumn(QStringLiteral("frekwensi"));
    for (int r = 0; r < printed.size(); ++r)
        printed.setValue(r, frequency, formatWhole(printed.row(r).at(total).toDouble()) + QStringLiteral(" X"));
    quantitiesAsText(printed, {QStringLiteral("beli")});
    report::DocumentPrint print{goods_received::KMBarang5(), std::move(printed),
                                QStringLiteral("Laporan Barang Masuk")};
    reports::setFrameCaptions(print.layout, db, showDate(from), showDate(to));
    return print;
}

// ---------------------------------------------------------------- a11

namespace price_comparison {

// The two label rows above the columns are empty here and filled by priceComparison with the group
// and the print time.
report::Layout Perbandinganharga() {
    reports::LayoutBuilder b = reports::reportLayout(
        QStringLiteral("Perbandinganharga"),
        {.title = QStringLiteral("Laporan Perbandingan Harga"), .period = false, .landscape = true});
    b.row()
        .text(QStringLiteral("Group"), {0, 35})
        .label(QStringLiteral("LabelGroup"), QString(), {36, 150})
        .row()
        .text(QStringLiteral("Cetak Per Tanggal :"), {0, 35})
        .label(QStringLiteral("LabelCetak"), QString(), {36, 60});
    const double amount = report::amountWidth();
    const std::vector<ListingColumn> columns = {
        {QStringLiteral("Kode Barang"), QStringLiteral("kode"), 26},
        {QStringLiteral("Nama Barang"), QStringLiteral("nama"), 0},
        {QStringLiteral("Harga Beli"), QStringLiteral("harga_beli"), amount, Align::Right, Format::Standard},
        {QStringLiteral("Harga Pokok"), QStringLiteral("hpp"), amount, Align::Right, Format::Standard},
        {QStringLiteral("Harga Jual"), QStringLiteral("harga_jual"), amount, Align::Right, Format::Standard},
        {QStringLiteral("Margin (%)"), QStringLiteral("margin_cetak"), 22, Align::Right},
        {QStringLiteral("Qty"), QStringLiteral("qty"), 18, Align::Right},
        {QStringLiteral("Tgl Beli"), QStringLiteral("tgl_beli"), 24, Align::Center, Format::Date}};
    listingDetail(b, columns, listingHeadings(b, columns));
    reports::signatures(b);
    return b.build();
}

}  // namespace price_comparison

report::DocumentPrint priceComparison(Database& db, const QString& group, bool byMargin) {
    // No period applies. Only items of the given group with status Aktif and a nonzero harga_beli
    // are listed, and qty is the sum of the two stock columns.
    report::RowSet rows = reports::queryRows(
        db,
        QStringLiteral("SELECT kode, nama, harga_beli, hpp, harga_jual, jumlah_akhir + jumlah_etalase AS qty, "
                       "tgl_beli FROM barang WHERE deskripsi_barang = ? AND status = ? AND harga_beli <> 0 "
                       "ORDER BY nama, kode"),
        {group, QStringLiteral("Aktif")});
    // The selling price's mark-up over average cost, in percent; none for an
    // item without an average cost (printed "-").
    const int margin = rows.ensureColumn(QStringLiteral("margin"));
    const int printed = rows.ensureColumn(QStringLiteral("margin_cetak"));
    for (int r = 0; r < rows.size(); ++r) {
        const double hpp = report::amountValue(rows.value(r, QStringLiteral("hpp")));
        // The margin column is left unset for such a row, and only "-" is printed.
        if (hpp == 0) {
            rows.setValue(r, printed, QStringLiteral("-"));
            continue;
        }
        // For example, hpp 8000 and harga_jual 10000 give 10000 / 8000 * 100 - 100 = 25.
        const double m = report::amountValue(rows.value(r, QStringLiteral("harga_jual"))) / hpp * 100 - 100;
        rows.setValue(r, margin, m);
        rows.setValue(r, printed, formatStandard(m));
    }
    // By margin (the rows are in name order already, and the sort keeps it
    // among equal margins); items without a margin come first.
    if (byMargin) rows.sortBy({margin});
    quantitiesAsText(rows, {QStringLiteral("qty")});

    report::DocumentPrint print{price_comparison::Perbandinganharga(), std::move(rows),
                                QStringLiteral("Laporan Perbandingan Harga")};
    // This call receives no dates, so the header shows no period, matching the layout's period
    // flag set to false.
    reports::setFrameCaptions(print.layout, db);
    print.layout.setCaption(QStringLiteral("LabelGroup"), group);
    // The print time comes from clock::now and is shown as the date followed by HH:mm:ss.
    const QDateTime now = clock::now();
    print.layout.setCaption(QStringLiteral("LabelCetak"),
                            showDate(now.date()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss")));
    return print;
}

}  // namespace bx::reportdefs
