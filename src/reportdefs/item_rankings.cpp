/*
 * Builds the item rankings and customer summaries. The item reports tally stock-card outflows
 * through tally_item_movements, turn each tallied item into a row map, write the rows as this
 * user's `penjualan` scratch rows, and read them back sorted for a layout whose frame captions
 * carry the period. The customer reports sum `hpenjualan` per customer code and go through this
 * user's `temp_report` rows the same way. Every print checks the period first and, when there is
 * nothing to show, stops with noData before its scratch table is replaced. The slow-mover report
 * also marks `barang.slow` and reads its listing inside one unit of work.
 */
#include "reportdefs/item_rankings.h"

#include "core/database.h"
#include "core/report_scratch.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"
#include "reports/report_catalogue.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

#include <QHash>
#include <map>

namespace bx::reportdefs {

using report::Align;
using report::Col;
using report::Format;
using report::Layout;
using report::LayoutBuilder;

namespace itemrank {

// Sales invoices and cashier sales (a cashier sale's code is ten characters).
const QString kSalesRows = QStringLiteral("substr(k.no_ref, 1, 2) = 'ST' OR length(k.no_ref) = 10");

// Throws, so no statement after a call to it runs; callers use it before they replace their
// scratch rows, which leaves the previous run's rows in place.
[[noreturn]] void noData() { throw ValidationError(QStringLiteral("Belum ada data !"), QString()); }

// Packs the period and an optional extra condition on the stock-card alias `k`; the values fill
// the condition's `?` placeholders in order, as userBestSellersPrint's single bound user id shows.
reports::ItemMovementFilter rangeFilter(const QDate& from, const QDate& to, const QString& condition = {},
                                        const QVariantList& values = {}) {
    reports::ItemMovementFilter f;
    f.from = from;
    f.to = to;
    f.condition = condition;
    f.values = values;
    return f;
}

// The tally's common columns of one item.
QVariantMap tallyRow(const reports::ItemMovement& m) {
    // The keys are the scratch table's column names, and the layouts read the same names.
    return {{QStringLiteral("kode"), m.kode},
            {QStringLiteral("nama"), m.nama},
            {QStringLiteral("satuan"), m.satuan},
            {QStringLiteral("beli"), m.beli},
            {QStringLiteral("jual"), m.jual}};
}

// The frequency reports' row: frequency in `total`, value in `Nilai`.
QVariantMap frequencyRow(const reports::ItemMovement& m) {
    // The frequency goes into `total` because that is the column frequencyPrint sorts on,
    // descending.
    QVariantMap row = tallyRow(m);
    row[QStringLiteral("total")] = static_cast<double>(m.frequency);
    row[QStringLiteral("Nilai")] = m.nilai;
    return row;
}

// One item's warehouse stock (`jumlah_akhir`), shop-window stock (`jumlah_etalase`) and
// keterangan1..3 at index 0..2. A default instance, with both stocks 0 and empty remarks, is what
// QHash::value returns for a code not on file.
struct ItemStock {
    double gudang = 0;
    double etalase = 0;
    QString remarks[3];
};

// The stock and remarks of every item on file, by code (compared as the
// database compares codes, without regard to case).
QHash<QString, ItemStock> itemStocks(Database& db) {
    // Keys are upper-cased, and every lookup upper-cases its code too; two codes that differ only
    // in case share one key, and the later row read replaces the earlier one.
    QHash<QString, ItemStock> out;
    const report::RowSet rows = reports::queryRows(
        db, QStringLiteral("SELECT kode, jumlah_akhir, jumlah_etalase, keterangan1, keterangan2, keterangan3 "
                           "FROM barang"));
    for (int i = 0; i < rows.size(); ++i) {
        const report::RowValues r = rows.row(i);
        out.insert(r[0].toString().toUpper(),
                   {r[1].toDouble(), r[2].toDouble(), {r[3].toString(), r[4].toString(), r[5].toString()}});
    }
    return out;
}

// Takes the layout by value, so the caller's fresh copy receives the captions of the two shown
// dates and is returned.
Layout periodLayout(Layout layout, Database& db, const QDate& from, const QDate& to) {
    reports::setFrameCaptions(layout, db, showDate(from), showDate(to));
    return layout;
}

// Moves the layout and rows into the print; the caption is the title the print is shown under.
RankingPrint printOf(Layout layout, report::RowSet rows, const QString& caption) {
    RankingPrint p;
    p.layout = std::move(layout);
    p.rows = std::move(rows);
    p.caption = caption;
    return p;
}

// d16 and d20 write no stock of the items: their three columns print empty.
void hideStockColumns(Layout& layout) {
    // These names are the ones KMBarang4 gives its three stock fields with named(); hiding them
    // leaves the columns blank, and the rows keep their other values.
    for (const char* field : {"txtGudang", "txtEtalase", "txtStok"})
        layout.setVisible(QString::fromLatin1(field), false);
}

const QString kFrequencyTitle = QStringLiteral("Laporan Frekwensi Barang Keluar - Best Buy");

// d14 and d16: the tally as this user's rows, highest frequency first,
// equal frequencies by code.
RankingPrint frequencyPrint(Database& db, const QString& userId, const std::vector<QVariantMap>& rows,
                            const QDate& from, const QDate& to) {
    // replace swaps this user's scratch rows for this run's rows. The `id` key only separates rows
    // whose code ties, so frequencies 5 (code B), 5 (code A) and 2 come back as A, B, then the 2.
    reports::ScratchTable scratch = reports::ScratchTable::penjualan(db, userId);
    scratch.replace(rows);
    return printOf(periodLayout(KMBarang4(), db, from, to),
                   scratch.select({QStringLiteral("total desc"), QStringLiteral("kode"), QStringLiteral("id")}),
                   kFrequencyTitle);
}

// Sales of the range per customer code, in code order: t1 the running
// number, t2 the code, t3 the name of the customer's first sale.
struct CustomerSums {
    // Money sums of one customer; `bayar` is the sum of `uang_muka`, and `totals` the sum of the
    // invoices' `totals`.
    QString kode;
    QString nama;
    Money total{}, ppn{}, kirim{}, totals{}, bayar{}, piutang{};
};

// The rows come sorted by customer code, so a customer's sales are consecutive and one pass groups
// them. For example, C01 (id 3, total 100) followed by C01 (id 7, total 50) gives one entry with
// total 150 and the name from id 3. A range without sales gives an empty vector.
std::vector<CustomerSums> salesPerCustomer(Database& db, const QDate& from, const QDate& to) {
    const report::RowSet rows = reports::queryRows(
        db,
        QStringLiteral("SELECT kode_pelanggan, pelanggan, total, ppn, biaya_kirim, totals, uang_muka, piutang "
                       "FROM hpenjualan WHERE tanggal >= ? AND tanggal <= ? ORDER BY kode_pelanggan, id"),
        {reports::dateParam(from), reports::dateParam(to)});
    std::vector<CustomerSums> out;
    for (int i = 0; i < rows.size(); ++i) {
        const report::RowValues r = rows.row(i);
        const QString kode = r[0].toString();
        // A new customer starts when the code differs, ignoring case, from the previous row's
        // code, so "c01" directly after "C01" is added to the same customer.
        if (out.empty() || out.back().kode.compare(kode, Qt::CaseInsensitive) != 0)
            out.push_back({kode, r[1].toString()});
        CustomerSums& c = out.back();
        c.total += r[2].toDouble();
        c.ppn += r[3].toDouble();
        c.kirim += r[4].toDouble();
        c.totals += r[5].toDouble();
        c.bayar += r[6].toDouble();
        c.piutang += r[7].toDouble();
    }
    return out;
}

// One `temp_report` row per customer of this user and run, numbered from 1
// in `t1`, with the code, name, sales and payment, and what `more` adds;
// read back in the order written.
report::RowSet customerRows(Database& db, const QString& userId, const std::vector<CustomerSums>& customers,
                            const std::function<QVariantMap(const CustomerSums&)>& more) {
    // The rows are built first so the scratch table is replaced once, with every customer.
    std::vector<QVariantMap> rows;
    rows.reserve(customers.size());
    int number = 0;
    for (const CustomerSums& c : customers) {
        // The running number is kept as text in `t1`, so the first customer is "1".
        QVariantMap row{{QStringLiteral("t1"), QString::number(++number)},
                        {QStringLiteral("t2"), c.kode},
                        {QStringLiteral("t3"), c.nama},
                        {QStringLiteral("n1"), c.total.amount()},
                        {QStringLiteral("n4"), c.bayar.amount()}};
        // QVariantMap::insert of a whole map overwrites equal keys, so a key from `more` replaces
        // the base column of the same name.
        row.insert(more(c));
        rows.push_back(row);
    }
    reports::ScratchTable scratch = reports::ScratchTable::tempReport(db, userId);
    scratch.replace(rows);
    // Read back unsorted: the order relied on is the order written, which is code order.
    return scratch.select();
}

}  // namespace itemrank

// ------------------------------------------------------------------ layouts

Layout KMBarang4() {
    // Label26 and Label27 start hidden; only the remark ranking shows them, holding the remark's
    // caption and value.
    LayoutBuilder b =
        reports::reportLayout(QStringLiteral("KMBarang4"), {.title = itemrank::kFrequencyTitle, .landscape = true});
    b.row()
        .label(QStringLiteral("Label26"), QString(), {0, 35})
        .hidden()
        .label(QStringLiteral("Label27"), QString(), {36, 100})
        .hidden();
    const Col whole{0, 22, Align::Right};
    const std::vector<Col> c = report::columnsAcross(
        b.layout().printWidth(),
        {{0, 14, Align::Right}, {0, 4}, {0, 26}, {}, whole, whole, whole, whole, {0, 14}, report::amountCol()});
    b.row(2).line().row();
    // Each heading pairs with the column of the same index; the empty heading over the "X" column
    // is skipped by the test below.
    const char* heads[] = {"Frekwensi", "",       "Kode Barang", "Nama Barang", "Terjual",
                           "Jml GD",    "Jml ET", "Jml Stok",    "Satuan",      "Nilai"};
    for (size_t i = 0; i < c.size(); ++i)
        if (*heads[i]) b.text(QString::fromLatin1(heads[i]), c[i]);
    b.row(2).line();
    // `totals`, `etalase` and `BARCODE` are the keys under which frequencyBestSellersPrint stores
    // the warehouse, shop-window and total stock; they print as whole numbers.
    b.detail()
        .row()
        .field(QStringLiteral("total"), c[0], Format::Whole)
        .text(QStringLiteral("X"), c[1])
        .field(QStringLiteral("kode"), c[2])
        .field(QStringLiteral("nama"), c[3])
        .field(QStringLiteral("jual"), c[4], Format::Whole)
        .field(QStringLiteral("totals"), c[5], Format::Whole)
        .named(QStringLiteral("txtGudang"))
        .field(QStringLiteral("etalase"), c[6], Format::Whole)
        .named(QStringLiteral("txtEtalase"))
        .field(QStringLiteral("BARCODE"), c[7], Format::Whole)
        .named(QStringLiteral("txtStok"))
        .field(QStringLiteral("satuan"), c[8])
        .field(QStringLiteral("Nilai"), c[9], Format::Whole);
    // The only footer sum is `Nilai`, with its caption set in the unit column just to its left.
    b.reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total :"), {c[8].x, c[8].w})
        .sum(QStringLiteral("Nilai"), report::amountColEndingAt(c[9].x + c[9].w, true), Format::Whole)
        .bold()
        .row(3);
    reports::signatures(b);
    return b.build();
}

// The value ranking's design: `total` holds each item's sales value and is summed in the footer,
// while `jual` is printed in the standard number format.
Layout KMBarang3() {
    LayoutBuilder b = reports::reportLayout(
        QStringLiteral("KMBarang3"), {.title = QStringLiteral("Laporan Penjualan Terbanyak Berdasarkan (Nominal)")});
    const std::vector<Col> c = report::columnsAcross(
        b.layout().printWidth(), {{0, 26}, {}, {0, 24, Align::Right}, {0, 14}, report::amountCol()});
    b.row(2).line().row();
    b.text(QStringLiteral("Kode Barang"), c[0])
        .text(QStringLiteral("Nama Barang"), c[1])
        .text(QStringLiteral("Jumlah Jual"), c[2])
        .text(QStringLiteral("Satuan"), c[3])
        .text(QStringLiteral("Total Penjualan"), c[4]);
    b.row(2).line();
    b.detail()
        .row()
        .field(QStringLiteral("kode"), c[0])
        .field(QStringLiteral("nama"), c[1])
        .field(QStringLiteral("jual"), c[2], Format::Standard)
        .field(QStringLiteral("satuan"), c[3])
        .money(QStringLiteral("total"), c[4]);
    b.reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total :"), {c[3].x, c[3].w})
        .sum(QStringLiteral("total"), report::amountColEndingAt(c[4].x + c[4].w, true))
        .bold()
        .row(3);
    reports::signatures(b);
    return b.build();
}

// The column keys match customerRows and salesPerCustomerPrint: n1 sales, c1 tax, n2 shipping, n3
// invoice totals, n4 payment, n5 receivables.
Layout jualperpel() {
    LayoutBuilder b = reports::reportLayout(
        QStringLiteral("jualperpel"),
        {.title = QStringLiteral("Laporan Transaksi Penjualan Per Pelanggan"), .landscape = true});
    const Col whole{0, 30, Align::Right};
    const std::vector<Col> c = report::columnsAcross(
        b.layout().printWidth(), {{0, 8, Align::Right}, {0, 22}, {}, whole, whole, whole, whole, whole, whole});
    const char* heads[] = {"No", "Kode", "Nama", "Penjualan", "PPN", "Biaya Kirim", "Total", "Bayar", "Piutang"};
    const char* columns[] = {"t1", "t2", "t3", "n1", "c1", "n2", "n3", "n4", "n5"};
    b.row(2).line().row();
    for (size_t i = 0; i < c.size(); ++i) b.text(QString::fromLatin1(heads[i]), c[i]);
    b.row(2).line();
    b.detail().row();
    // The first three columns (number, code, name) print as text; every other column prints as a
    // whole number and gets a footer sum.
    for (size_t i = 0; i < c.size(); ++i)
        b.field(QString::fromLatin1(columns[i]), c[i], i < 3 ? Format::Text : Format::Whole);
    b.reportFooter().row(2).line().row().text(QStringLiteral("Total :"), {c[2].x, c[2].w, Align::Right});
    for (size_t i = 3; i < c.size(); ++i) b.sum(QString::fromLatin1(columns[i]), c[i], Format::Whole).bold();
    b.row(3);
    reports::signatures(b);
    return b.build();
}

// Label20 carries "0.00" until rewardDistributionPrint writes the typed reward into it.
Layout JualPerPel1() {
    LayoutBuilder b = reports::reportLayout(QStringLiteral("JualPerPel1"),
                                            {.title = QStringLiteral("Laporan Distribusi Reward ke Pelanggan")});
    b.row()
        .text(QStringLiteral("Rewards               :"), {0, 35})
        .text(QStringLiteral("Rp."), {36, 8})
        .label(QStringLiteral("Label20"), QStringLiteral("0.00"), {44, 50});
    const Col whole{0, 30, Align::Right};
    const std::vector<Col> c =
        report::columnsAcross(b.layout().printWidth(), {{0, 8, Align::Right}, {0, 22}, {}, whole, whole, {0, 36}});
    b.row(2).line().row();
    const char* heads[] = {"No", "Kode", "Nama", "Penjualan", "Rewards", "Tanda Terima"};
    for (size_t i = 0; i < c.size(); ++i) b.text(QString::fromLatin1(heads[i]), c[i]);
    b.row(2).line();
    // Two lines high: room for the customer's signature of receipt.
    b.detail()
        .row(10)
        .field(QStringLiteral("t1"), c[0])
        .field(QStringLiteral("t2"), c[1])
        .field(QStringLiteral("t3"), c[2])
        .field(QStringLiteral("n1"), c[3], Format::Whole)
        .field(QStringLiteral("n5"), c[4], Format::Whole)
        .line({c[5].x, c[5].w});
    // The footer totals sales and shares; the shares add up to the reward, apart from rounding.
    b.reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total :"), {c[2].x, c[2].w, Align::Right})
        .sum(QStringLiteral("n1"), c[3], Format::Whole)
        .bold()
        .sum(QStringLiteral("n5"), c[4], Format::Whole)
        .bold()
        .row(3);
    reports::signatures(b);
    return b.build();
}

// ------------------------------------------------------------------ prints

RankingPrint frequencyBestSellersPrint(Database& db, const QString& userId, const QDate& from, const QDate& to,
                                       const reports::TallyProgress& progress) {
    // The period is checked before any query is run.
    reports::checkPeriod(from, to);
    reports::ItemMovementFilter filter = itemrank::rangeFilter(from, to, itemrank::kSalesRows);
    // Only items still on file are tallied, so every tallied code normally has a stock entry; a
    // code found in neither place gets 0 stock from the default ItemStock.
    filter.itemsOnFile = true;
    const std::vector<reports::ItemMovement> items = reports::tally_item_movements(db, filter, progress);
    // An empty tally stops here, before the stocks are read and before the scratch table is
    // replaced.
    if (items.empty()) itemrank::noData();
    const QHash<QString, itemrank::ItemStock> stocks = itemrank::itemStocks(db);
    std::vector<QVariantMap> rows;
    rows.reserve(items.size());
    for (const reports::ItemMovement& m : items) {
        QVariantMap row = itemrank::frequencyRow(m);
        const itemrank::ItemStock s = stocks.value(m.kode.toUpper());
        row[QStringLiteral("totals")] = s.gudang;
        row[QStringLiteral("etalase")] = s.etalase;
        // `BARCODE` and `sisa` both get the total stock of the two places; the layout prints
        // `BARCODE`.
        row[QStringLiteral("BARCODE")] = s.gudang + s.etalase;
        row[QStringLiteral("sisa")] = s.gudang + s.etalase;
        rows.push_back(row);
    }
    return itemrank::frequencyPrint(db, userId, rows, from, to);
}

RankingPrint userBestSellersPrint(Database& db, const QString& userId, const QString& userName, const QDate& from,
                                  const QDate& to, const reports::TallyProgress& progress) {
    reports::checkPeriod(from, to);
    // The login name is looked up for the user id; an unknown name, or an id that is blank after
    // trimming, ends the report with noData.
    const QString chosen =
        db.scalar(QStringLiteral("SELECT user_id FROM user1 WHERE \"User\" = ?"), {userName}).toString().trimmed();
    if (chosen.isEmpty()) itemrank::noData();
    // A system number is the prefix (2), "MMYY" (4), the user id and four
    // digits: the user is what lies between position 7 and the last four.
    const std::vector<reports::ItemMovement> items = reports::tally_item_movements(
        db,
        itemrank::rangeFilter(from, to,
                              QStringLiteral("substr(k.no_ref, 1, 2) = 'ST' AND length(k.no_ref) > 10 AND "
                                             "substr(k.no_ref, 7, length(k.no_ref) - 10) = ?"),
                              {chosen}),
        progress);
    if (items.empty()) itemrank::noData();
    std::vector<QVariantMap> rows;
    rows.reserve(items.size());
    for (const reports::ItemMovement& m : items) rows.push_back(itemrank::frequencyRow(m));
    // These rows carry no stock keys, which is why the three stock columns are hidden.
    RankingPrint print = itemrank::frequencyPrint(db, userId, rows, from, to);
    itemrank::hideStockColumns(print.layout);
    return print;
}

RemarkRankingPrint remarkFrequencyBestSellersPrint(Database& db, const QString& userId, const InventoryRemark& remark,
                                                   const QDate& from, const QDate& to,
                                                   const reports::TallyProgress& progress) {
    reports::checkPeriod(from, to);
    // Unlike d14, this tally has no on-file restriction, so items no longer in `barang` are
    // tallied and their codes collected in `missing`.
    const std::vector<reports::ItemMovement> items =
        reports::tally_item_movements(db, itemrank::rangeFilter(from, to, itemrank::kSalesRows), progress);
    if (items.empty()) itemrank::noData();
    // remarkField maps the settings code to the remark column; its last digit gives the index into
    // ItemStock::remarks, so "keterangan2" gives 1.
    const QString field = reports::remarkField(remark.code);
    const int fieldIndex = field.right(1).toInt() - 1;
    const QHash<QString, itemrank::ItemStock> stocks = itemrank::itemStocks(db);
    RemarkRankingPrint out;
    std::vector<QVariantMap> rows;
    rows.reserve(items.size());
    for (const reports::ItemMovement& m : items) {
        QVariantMap row = itemrank::frequencyRow(m);
        const auto found = stocks.constFind(m.kode.toUpper());
        if (found == stocks.constEnd()) {
            // A missing item's row is still written, but without stock or remark keys.
            out.missing << m.kode;
        } else {
            row[QStringLiteral("sisa")] = found->gudang + found->etalase;
            // All three remarks are written, and only the chosen one is compared below.
            for (int i = 0; i < 3; ++i) row[QStringLiteral("keterangan%1").arg(i + 1)] = found->remarks[i];
        }
        rows.push_back(row);
    }
    reports::ScratchTable scratch = reports::ScratchTable::penjualan(db, userId);
    scratch.replace(rows);
    // Shown: the rows whose remark holds the value, both trimmed.
    const report::RowSet all =
        scratch.select({QStringLiteral("total desc"), QStringLiteral("kode"), QStringLiteral("id")});
    // Uses the same columns as the sorted scratch rows and is filled in their order, so the
    // frequency order survives the filter.
    report::RowSet shown(all.columns());
    const int column = all.indexOf(QStringLiteral("keterangan%1").arg(fieldIndex + 1));
    for (int i = 0; i < all.size(); ++i)
        if (all.row(i).at(column).toString().trimmed() == remark.value.trimmed()) shown.addRow(all.row(i));
    // The stock columns are hidden although `sisa` was written; the two labels show which remark
    // and value were chosen.
    Layout layout = itemrank::periodLayout(KMBarang4(), db, from, to);
    itemrank::hideStockColumns(layout);
    layout.setVisible(QStringLiteral("Label26"), true);
    layout.setVisible(QStringLiteral("Label27"), true);
    layout.setCaption(QStringLiteral("Label26"), remark.caption);
    layout.setCaption(QStringLiteral("Label27"), remark.value);
    out.print = itemrank::printOf(std::move(layout), std::move(shown), itemrank::kFrequencyTitle);
    return out;
}

RankingPrint valueBestSellersPrint(Database& db, const QString& userId, const QDate& from, const QDate& to,
                                   const reports::TallyProgress& progress) {
    reports::checkPeriod(from, to);
    // Every outflow counts, whatever its document.
    const std::vector<reports::ItemMovement> items =
        reports::tally_item_movements(db, itemrank::rangeFilter(from, to), progress);
    if (items.empty()) itemrank::noData();
    std::vector<QVariantMap> rows;
    rows.reserve(items.size());
    for (const reports::ItemMovement& m : items) {
        QVariantMap row = itemrank::tallyRow(m);
        // The value goes into `total`, the column KMBarang3 prints and this print sorts
        // descending.
        row[QStringLiteral("total")] = m.nilai;
        rows.push_back(row);
    }
    reports::ScratchTable scratch = reports::ScratchTable::penjualan(db, userId);
    scratch.replace(rows);
    return itemrank::printOf(
        itemrank::periodLayout(KMBarang3(), db, from, to),
        scratch.select({QStringLiteral("total desc"), QStringLiteral("kode"), QStringLiteral("id")}),
        QStringLiteral("Laporan Penjualan Terbanyak Berdasarkan (Nominal)"));
}

RankingPrint slowMoversPrint(Database& db, const QString& userId, const QDate& from, const QDate& to,
                             const reports::TallyProgress& progress) {
    reports::checkPeriod(from, to);
    // An empty item file ends the report here, before any tally is made or any mark is set.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM barang")).toLongLong() == 0) itemrank::noData();
    // Besides the sales and cashier rows, purchases ("PT") also count as movement, so a purchased
    // item is not slow.
    const QString moved = QStringLiteral("substr(k.no_ref, 1, 2) IN ('ST', 'PT') OR length(k.no_ref) = 10");
    const std::vector<reports::ItemMovement> items =
        reports::tally_item_movements(db, itemrank::rangeFilter(from, to, moved), progress);
    std::vector<QVariantMap> tallied;
    tallied.reserve(items.size());
    for (const reports::ItemMovement& m : items) tallied.push_back(itemrank::frequencyRow(m));
    // The tally is written as this user's scratch rows, but the listing below reads `barang` and
    // not these rows.
    reports::ScratchTable::penjualan(db, userId).replace(tallied);

    // The marks and the listing in one unit: what is listed is this run's
    // marks, whatever another workstation's run writes after it.
    report::RowSet rows;
    {
        UnitOfWork work(db);
        // Marking every item "Y" first means an item keeps "Y" only when the next statement finds
        // no moving stock-card row for it in the range.
        db.run(QStringLiteral("UPDATE barang SET slow = 'Y'"));
        db.run(QStringLiteral("UPDATE barang SET slow = 'N' WHERE kode IN (SELECT k.inv_code FROM keluar_masuk2 k "
                              "WHERE k.tanggal >= ? AND k.tanggal <= ? AND (") +
                   moved + QStringLiteral("))"),
               {reports::dateParam(from), reports::dateParam(to)});
        // Only marked items with a total stock above 0 are listed, by name and then code; `total`
        // is that stock times `hpp`.
        rows = reports::queryRows(
            db, QStringLiteral("SELECT kode, nama, (jumlah_akhir + jumlah_etalase) AS jumlah_total, nunit, hpp, "
                               "perkiraan_barang, deskripsi_barang, (jumlah_akhir + jumlah_etalase) * hpp AS total "
                               "FROM barang WHERE slow = 'Y' AND (jumlah_akhir + jumlah_etalase) > 0 "
                               "ORDER BY nama, kode"));
        // The listing is read before the commit, inside the same unit of work as the marks.
        work.commit();
    }
    // The stock-value design is reused: its title is replaced, and its hidden date labels are
    // shown, with the two dates placed in Label24 and Label25.
    Layout layout = pbarangr2();
    reports::setFrameCaptions(layout, db);
    layout.setCaption(reports::kTitleLabel, QStringLiteral("Slow Moving Inventory"));
    for (const char* label : {"Label18", "Label24", "Label19", "Label25"})
        layout.setVisible(QString::fromLatin1(label), true);
    layout.setCaption(QStringLiteral("Label24"), showDate(from));
    layout.setCaption(QStringLiteral("Label25"), showDate(to));
    return itemrank::printOf(std::move(layout), std::move(rows), QStringLiteral("Slow Moving Inventory"));
}

RankingPrint salesPerCustomerPrint(Database& db, const QString& userId, const QDate& from, const QDate& to) {
    reports::checkPeriod(from, to);
    const std::vector<itemrank::CustomerSums> customers = itemrank::salesPerCustomer(db, from, to);
    // A range without sales stops here, before the `temp_report` rows are replaced.
    if (customers.empty()) itemrank::noData();
    // The rest of jualperpel's columns: shipping, invoice totals, receivables and tax.
    report::RowSet rows = itemrank::customerRows(db, userId, customers, [](const itemrank::CustomerSums& c) {
        return QVariantMap{{QStringLiteral("n2"), c.kirim.amount()},
                           {QStringLiteral("n3"), c.totals.amount()},
                           {QStringLiteral("n5"), c.piutang.amount()},
                           {QStringLiteral("c1"), c.ppn.amount()}};
    });
    return itemrank::printOf(itemrank::periodLayout(jualperpel(), db, from, to), std::move(rows),
                             QStringLiteral("Laporan Transaksi Penjualan Per Pelanggan"));
}

// Text that is no number, or that is 0, gives no amount; for example "0" gives nullopt and
// "500000" gives 500000.
std::optional<double> rewardAmount(const QString& typed) {
    const std::optional<double> amount = typedNumber(typed);
    if (!amount || *amount == 0) return std::nullopt;
    return amount;
}

RankingPrint rewardDistributionPrint(Database& db, const QString& userId, const QDate& from, const QDate& to,
                                     const QString& rewardText) {
    reports::checkPeriod(from, to);
    const std::optional<double> reward = rewardAmount(rewardText);
    // A missing reward is refused before any sales are read.
    if (!reward) throw ValidationError(kRewardMissing, QString());
    const std::vector<itemrank::CustomerSums> customers = itemrank::salesPerCustomer(db, from, to);
    // The range's sales total is the denominator of every share.
    Money sales;
    for (const itemrank::CustomerSums& c : customers) sales += c.total;
    // No sales, or sales that total 0: there is nothing to share by.
    if (customers.empty() || sales == Money()) itemrank::noData();
    report::RowSet rows = itemrank::customerRows(db, userId, customers, [&](const itemrank::CustomerSums& c) {
        // Each share is the reward times the customer's sales over all sales: a reward of 1000
        // over sales of 3000 and 1000 gives 750 and 250.
        return QVariantMap{{QStringLiteral("n5"), *reward * c.total.amount() / sales.amount()}};
    });
    Layout layout = itemrank::periodLayout(JualPerPel1(), db, from, to);
    // The label shows the text as typed, trimmed, and not the parsed number.
    layout.setCaption(QStringLiteral("Label20"), rewardText.trimmed());
    return itemrank::printOf(std::move(layout), std::move(rows),
                             QStringLiteral("Laporan Distribusi Reward ke Pelanggan"));
}

}  // namespace bx::reportdefs
