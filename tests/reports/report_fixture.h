/*
 * Builds the sales-per-customer report that the report tests run: a layout grouped by customer and
 * then by date and invoice, twenty sample rows, and the query that reads them back. The rows and a
 * company record are written to the database first, by addCompany and a scratch-table replace. The
 * query then returns the rows of one user and period to be paginated against the layout. The frame
 * captions, company name included, are filled from that company record. The text dumped from the
 * pages is compared with a golden file under tests/reports/golden.
 */
#pragma once
// A small two-level report over temp_report: sales per customer (t1 code,
// t2 name), per invoice (t3 number, t4 date), lines of items (t5 item,
// n1 quantity, n2 amount). Half-sheet paper so that the rows fill three pages.
#include "core/database.h"
#include "platform/clock.h"
#include "reports/report_frame.h"
#include "reports/report_query.h"
#include "reports/scratch.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>
#include <QDir>

namespace bx::test {

inline reports::Layout salesPerCustomer() {
    using namespace reports;
    // The quantity and amount columns are shared by the heading, detail and sum rows, so every sum
    // is right-aligned under the values it adds.
    const Col code{0, 28}, qty{120, 25, Align::Right}, amount{150, 40, Align::Right};
    // Customer footers total only the amount, while invoice footers total quantity and amount. The
    // report footer adds a row count named JumlahBaris and a named amount total TotalNilai, which
    // callers can find by name, as setVisible does with JumlahBaris.
    return reportLayout(QStringLiteral("rjualpelanggan"),
                        {QStringLiteral("Laporan Penjualan per Pelanggan"), true, QStringLiteral("Nama Perusahaan :"),
                         report::Paper::custom(210, 148)})
        .row()
        .text(QStringLiteral("Barang"), code)
        .text(QStringLiteral("Jumlah"), qty)
        .text(QStringLiteral("Nilai"), amount)
        .row(2)
        .line()
        .groupHeader(1, {QStringLiteral("t1")})
        .row()
        .text(QStringLiteral("Pelanggan :"), {0, 22})
        .field(QStringLiteral("t1"), {22, 20})
        .field(QStringLiteral("t2"), {44, 80})
        .bold()
        .groupHeader(2, {QStringLiteral("t4"), QStringLiteral("t3")})
        .row()
        .text(QStringLiteral("Faktur"), {4, 14})
        .field(QStringLiteral("t3"), {18, 30})
        .date(QStringLiteral("t4"), {50, 25})
        .detail()
        .row()
        .field(QStringLiteral("t5"), {8, 100})
        .field(QStringLiteral("n1"), qty, Format::Whole)
        .money(QStringLiteral("n2"), amount)
        .groupFooter(2)
        .row()
        .text(QStringLiteral("Total Faktur"), {90, 28})
        .sum(QStringLiteral("n1"), qty, Format::Whole)
        .sum(QStringLiteral("n2"), amount)
        .groupFooter(1)
        .row()
        .text(QStringLiteral("Total Pelanggan"), {86, 32})
        .sum(QStringLiteral("n2"), amount)
        .row(3)
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total Penjualan"), {86, 32})
        .count({60, 20})
        .named(QStringLiteral("JumlahBaris"))
        .sum(QStringLiteral("n1"), qty, Format::Whole)
        .sum(QStringLiteral("n2"), amount)
        .named(QStringLiteral("TotalNilai"))
        .apply(signatures)
        .build();
}

// Rows added out of order on purpose: customers, invoices and dates must come
// out ascending, items in the order they were added; "plg-02" joins "PLG-02".
inline std::vector<QVariantMap> salesRows() {
    // One invoice line as raw C strings and numbers; each becomes one QVariantMap row keyed by the
    // query's column names.
    struct Line {
        const char* cust;
        const char* name;
        const char* inv;
        const char* date;
        const char* item;
        double qty;
        double amount;
    };
    // There are twenty lines, three customers with three invoices each, all dated within January
    // 2025. The amounts add up to 13,195,000.5, and the .5 on "Paku Genteng" makes money
    // formatting show a fraction.
    const Line lines[] = {
        {"PLG-03", "Toko Sumber Rejeki", "ST0125AD0007", "2025-01-20", "Semen Gresik 40 kg", 10, 620000},
        {"PLG-03", "Toko Sumber Rejeki", "ST0125AD0007", "2025-01-20", "Paku 5 cm", 4, 72000},
        {"PLG-03", "Toko Sumber Rejeki", "ST0125AD0007", "2025-01-20", "Kawat Bendrat", 2, 46000},
        {"PLG-01", "CV Abadi Jaya", "ST0125AD0002", "2025-01-06", "Cat Tembok Putih 5 kg", 6, 1050000},
        {"PLG-01", "CV Abadi Jaya", "ST0125AD0002", "2025-01-06", "Kuas 3 inci", 6, 90000},
        {"PLG-01", "CV Abadi Jaya", "ST0125AD0001", "2025-01-03", "Semen Gresik 40 kg", 20, 1240000},
        {"PLG-01", "CV Abadi Jaya", "ST0125AD0001", "2025-01-03", "Pasir Beton (m3)", 2, 700000},
        {"PLG-01", "CV Abadi Jaya", "ST0125AD0001", "2025-01-03", "Bata Merah", 500, 400000},
        {"PLG-02", "Bangunan Makmur", "ST0125AD0004", "2025-01-10", "Pipa PVC 3/4", 12, 336000},
        {"plg-02", "Bangunan Makmur", "ST0125AD0004", "2025-01-10", "Lem PVC", 3, 45000},
        {"PLG-02", "Bangunan Makmur", "ST0125AD0003", "2025-01-08", "Keramik 40x40", 15, 975000},
        {"PLG-02", "Bangunan Makmur", "ST0125AD0003", "2025-01-08", "Semen Instan", 8, 432000},
        {"PLG-02", "Bangunan Makmur", "ST0125AD0005", "2025-01-15", "Genteng Beton", 120, 1560000},
        {"PLG-02", "Bangunan Makmur", "ST0125AD0005", "2025-01-15", "Paku Genteng", 2, 38000.5},
        {"PLG-03", "Toko Sumber Rejeki", "ST0125AD0006", "2025-01-17", "Besi Beton 10 mm", 25, 2125000},
        {"PLG-03", "Toko Sumber Rejeki", "ST0125AD0006", "2025-01-17", "Besi Beton 8 mm", 30, 1650000},
        {"PLG-03", "Toko Sumber Rejeki", "ST0125AD0006", "2025-01-17", "Kawat Bendrat", 5, 115000},
        {"PLG-03", "Toko Sumber Rejeki", "ST0125AD0008", "2025-01-28", "Triplek 9 mm", 10, 1350000},
        {"PLG-03", "Toko Sumber Rejeki", "ST0125AD0008", "2025-01-28", "Lem Kayu", 4, 96000},
        {"PLG-01", "CV Abadi Jaya", "ST0125AD0009", "2025-01-30", "Cat Kayu Coklat", 3, 255000},
    };
    std::vector<QVariantMap> out;
    // Text fields are converted from UTF-8, and quantity and amount go in as doubles, so the n1
    // and n2 sums add floating-point values.
    for (const Line& l : lines)
        out.push_back({{QStringLiteral("t1"), QString::fromUtf8(l.cust)},
                       {QStringLiteral("t2"), QString::fromUtf8(l.name)},
                       {QStringLiteral("t3"), QString::fromUtf8(l.inv)},
                       {QStringLiteral("t4"), QString::fromUtf8(l.date)},
                       {QStringLiteral("t5"), QString::fromUtf8(l.item)},
                       {QStringLiteral("n1"), l.qty},
                       {QStringLiteral("n2"), l.amount}});
    return out;
}

// The report's query: this user's rows of a period, in the order they were added.
inline const QString kSalesQuery = QStringLiteral(
    "SELECT t1, t2, t3, t4, t5, n1, n2 FROM temp_report WHERE user_id = ? AND t4 BETWEEN ? AND ? ORDER BY id");

// setFrameCaptions reads the company name from this record for the frame's company label.
inline void addCompany(Database& db) {
    db.exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('SMS', 'PT Sinar Maju Sentosa')"));
}

// Resolves the golden file against the source tree given by BX_SOURCE_DIR, not the build
// directory.
inline QString goldenPath(const QString& name) {
    return QDir(QStringLiteral(BX_SOURCE_DIR)).filePath(QStringLiteral("tests/reports/golden/") + name);
}

// Compares `actual` with a golden file; BX_UPDATE_GOLDEN=1 rewrites the file.
inline void expectGolden(const QString& name, const QString& actual) {
    expectGoldenText(QStringLiteral("tests/reports/golden/") + name, actual);
}

}  // namespace bx::test
