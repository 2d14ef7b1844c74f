// The report rows: grouping, ordering, the kinds of values a row set keeps
// through every operation, and the formats values print in.
#include "platform/report_pages.h"
#include "report_test_rows.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::report;
using bx::test::rowsOf;

TEST(ReportGrouping, ParentsAscendCaseInsensitiveNullFirstChildrenKeepQueryOrder) {
    RowSet rows = rowsOf({"kode", "tanggal", "urut"}, {
                                                          {"b-02", "2025-01-05", 1},
                                                          {"A-01", "2025-01-09", 2},
                                                          {"B-02", "2025-01-05", 3},  // same group as "b-02"
                                                          {QVariant(), "2025-01-01", 4},
                                                          {"a-01", "2025-01-02", 5},
                                                          {"A-01", "2025-01-09", 6},
                                                          {"b-02", "2025-01-05", 7},
                                                      });
    std::vector<GroupNode> groups = groupRows(rows, {{"kode"}, {"tanggal"}});
    ASSERT_EQ(groups.size(), 3u);  // null, A-01, B-02
    EXPECT_TRUE(rows.row(groups[0].begin).value(0).isNull());
    ASSERT_EQ(groups[1].children.size(), 2u);  // 2025-01-02 before 2025-01-09
    EXPECT_EQ(rows.value(groups[1].children[0].begin, "urut").toInt(), 5);
    EXPECT_EQ(rows.value(groups[1].children[1].begin, "urut").toInt(), 2);
    EXPECT_EQ(rows.value(groups[1].children[1].begin + 1, "urut").toInt(), 6);
    ASSERT_EQ(groups[2].children.size(), 1u);
    QList<int> order;
    for (int r = groups[2].begin; r < groups[2].end; ++r) order << rows.value(r, "urut").toInt();
    EXPECT_EQ(order, QList<int>({1, 3, 7}));
}

// The row set's storage over many blocks: values kept through a sort, added
// columns and a copy; rows given back in order read null while the rest
// keep theirs; a row longer than the columns is refused.
TEST(ReportRows, ValuesSurviveSortingWideningCopyingAndGivingBack) {
    constexpr int kRows = 3000;  // past the growing blocks into the large ones
    RowSet rows({"kode", "nama", "jumlah"});
    for (int i = 0; i < kRows; ++i)
        rows.addRow({QString("K%1").arg(kRows - i, 5, 10, QChar('0')),
                     i % 3 ? QVariant(QString("Nama %1").arg(i)) : QVariant(), double(i) / 4});
    rows.addRow({QString("K00000")});  // short: the rest null
    ASSERT_EQ(rows.size(), kRows + 1);
    EXPECT_TRUE(rows.row(kRows).at(1).isNull());
    EXPECT_FALSE(rows.row(kRows).at(2).isValid());
    EXPECT_THROW(rows.addRow({1, 2, 3, 4}), std::logic_error);

    rows.sortBy({0});  // ascending codes: the rows reversed, the short one first
    EXPECT_EQ(rows.value(0, "kode").toString(), "K00000");
    const std::vector<int> added = rows.ensureColumns({"tanda", "JUMLAH", "sisa"});
    EXPECT_EQ(added, (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(rows.columns(), (QStringList{"kode", "nama", "jumlah", "tanda", "sisa"}));
    for (int r = 1; r <= kRows; ++r) {
        const int i = kRows - r;  // the row as added
        const RowValues row = rows.row(r);
        ASSERT_EQ(row.size(), 5);
        EXPECT_EQ(row[0].toString(), QString("K%1").arg(r, 5, 10, QChar('0')));
        EXPECT_EQ(row[1].toString(), i % 3 ? QString("Nama %1").arg(i) : QString()) << r;
        EXPECT_DOUBLE_EQ(row[2].toDouble(), double(i) / 4);
        EXPECT_FALSE(row[3].isValid());
        EXPECT_FALSE(cell(row, 9).isValid());  // past the row: null
    }

    RowSet copy = rows.copy();
    copy.setValue(5, 2, 99.0);
    EXPECT_DOUBLE_EQ(rows.row(5)[2].toDouble(), double(kRows - 5) / 4);
    RowSet moved = std::move(copy);
    EXPECT_EQ(copy.size(), 0);  // NOLINT(bugprone-use-after-move): what a moved set reads
    EXPECT_DOUBLE_EQ(moved.row(5)[2].toDouble(), 99.0);

    for (int r = 0; r < 2000; ++r) rows.releaseRow(r);
    EXPECT_FALSE(rows.row(10)[0].isValid());
    EXPECT_FALSE(rows.value(1999, "kode").isValid());
    EXPECT_EQ(rows.value(2000, "kode").toString(), QString("K%1").arg(2000, 5, 10, QChar('0')));
    rows.releaseRow(2500);  // out of order: that row alone
    EXPECT_FALSE(rows.value(2500, "kode").isValid());
    EXPECT_EQ(rows.value(2501, "kode").toString(), QString("K%1").arg(2501, 5, 10, QChar('0')));
    EXPECT_EQ(rows.value(kRows, "kode").toString(), QString("K%1").arg(kRows, 5, 10, QChar('0')));
}

// Rows of documents entered by two workstations in turn (their numbers
// interleaved) come out grouped by number, each document's lines in their
// order, every value with its row: the rows move in long cycles, in place.
TEST(ReportRows, InterleavedDocumentsSortIntoTheirGroupsWithEveryValueKept) {
    constexpr int kDocs = 1500;  // two lines each: past the growing blocks
    RowSet rows({"nomor", "baris", "nama"});
    for (int d = 0; d < kDocs; ++d)
        for (int line = 1; line <= 2; ++line) {
            const QString nomor = QString("%1%2").arg(d % 2 ? "DW" : "AD").arg(d / 2, 5, 10, QChar('0'));
            rows.addRow({nomor, line, QString("%1 baris %2").arg(nomor).arg(line)});
        }
    rows.sortBy({0});
    ASSERT_EQ(rows.size(), 2 * kDocs);
    for (int r = 0; r < rows.size(); ++r) {
        const int d = r / 2 < kDocs / 2 ? 2 * (r / 2) : 2 * (r / 2 - kDocs / 2) + 1;  // AD first, then DW
        const QString nomor = QString("%1%2").arg(d % 2 ? "DW" : "AD").arg(d / 2, 5, 10, QChar('0'));
        const int line = r % 2 + 1;
        ASSERT_EQ(rows.value(r, "nomor").toString(), nomor) << r;
        ASSERT_EQ(rows.value(r, "baris").toInt(), line) << r;
        ASSERT_EQ(rows.value(r, "nama").toString(), QString("%1 baris %2").arg(nomor).arg(line)) << r;
    }
}

// Every kind of value a report's rows hold reads back as it was put, its
// kind and nullness too, through a sort, added columns, a copy and a value
// copied between columns; as an amount and as a key it reads as the value
// itself does.
TEST(ReportRows, EveryKindOfValueReadsBackAsPutThroughEveryOperation) {
    const struct {
        QVariant value;
        double amount;
    } cases[] = {
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<QString>()), 0},  // NULL as the drivers read it
        {QString(""), 0},                               // empty, not NULL
        {QString("Kopi Bubuk 250 gr"), 0},
        {QString("1,234.50"), 1234.5},  // an amount in the standard format
        {qlonglong(-9007199254740993LL), -9007199254740993.0},
        {3500000000.75, 3500000000.75},
        {-0.0, 0},
        {42, 42},
        {true, 1},
        {QDate(2026, 2, 28), 0},
        {QVariant(QMetaType::fromType<double>()), 0},  // a null number
        {QByteArray("\x00\x01", 2), 0},
    };
    const int n = int(std::size(cases));
    RowSet rows({"urut", "nilai"});
    for (int i = 0; i < n; ++i) {
        if (i % 2) {
            rows.addRow({n - i, cases[i].value});
        } else {
            const int r = rows.appendRow();
            rows.setValue(r, 0, n - i);
            rows.setValue(r, 1, cases[i].value);
        }
    }
    const auto expectAsPut = [&](const RowSet& set, int row, int column, int i) {
        const QVariant got = set.valueAt(row, column);
        const QVariant& put = cases[i].value;
        EXPECT_EQ(got.isValid(), put.isValid()) << i;
        EXPECT_EQ(got.typeId(), put.typeId()) << i;
        EXPECT_EQ(got.isNull(), put.isNull()) << i;
        EXPECT_EQ(got, put) << i;
        EXPECT_EQ(set.amountAt(row, column), cases[i].amount) << i;
        EXPECT_EQ(set.amountAt(row, column), amountValue(put)) << i;
    };
    for (int i = 0; i < n; ++i) expectAsPut(rows, i, 1, i);

    rows.sortBy({0});  // by "urut": the rows reversed
    const std::vector<int> added = rows.ensureColumns({"salin"});
    for (int r = 0; r < n; ++r) rows.copyValue(r, 1, added[0]);
    const RowSet copy = rows.copy();
    for (int r = 0; r < n; ++r) {
        const int i = n - 1 - r;
        expectAsPut(rows, r, 1, i);
        expectAsPut(rows, r, 2, i);
        expectAsPut(copy, r, 1, i);
        EXPECT_EQ(rows.row(r).toList(), (QVariantList{n - i, cases[i].value, cases[i].value})) << i;
        for (int other = 0; other < n; ++other)
            EXPECT_EQ(rows.compareAt(r, n - 1 - other, 1), keyCompare(cases[i].value, cases[other].value))
                << i << " vs " << other;
    }
    EXPECT_FALSE(rows.valueAt(n, 1).isValid());  // past the rows
    EXPECT_FALSE(rows.valueAt(0, 3).isValid());  // past the columns
    EXPECT_EQ(rows.amountAt(-1, 1), 0);
    EXPECT_THROW(rows.setValue(0, 3, 1.0), std::logic_error);
    EXPECT_THROW(rows.copyValue(0, 3, 1), std::logic_error);
}

TEST(ReportGrouping, KeyOrderOfMixedValues) {
    const struct {
        QVariant a, b;
        int expected;
    } cases[] = {
        {QVariant(), QVariant(), 0},
        {QVariant(), 0, -1},
        {9, 10, -1},  // numbers by value, not as text
        {2.5, 2.5, 0},
        {"abc", "ABC", 0},
        {"Abc", "abd", -1},
        {QDate(2025, 1, 31), QDate(2025, 2, 1), -1},
        {"2025-01-31", "2025-02-01", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyCompare(c.a, c.b), c.expected)
            << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
        EXPECT_EQ(keyCompare(c.b, c.a), -c.expected);
    }
}

TEST(ReportFormat, ValuesPrintInTheirFormat) {
    const struct {
        QVariant value;
        Format format;
        const char* text;
    } cases[] = {
        {QVariant(), Format::Standard, ""},
        {1234567.005, Format::Standard, "1,234,567.01"},
        {"1,250.5", Format::Standard, "1,250.50"},  // text written as "standard" reads back
        {-0.001, Format::Standard, "0.00"},
        {1234.5, Format::Whole, "1,235"},
        {"2025-02-28", Format::Date, "28/02/2025"},
        {QDate(2024, 2, 29), Format::Date, "29/02/2024"},
        {"bukan tanggal", Format::Date, "bukan tanggal"},
        {"01.100", Format::Text, "01.100"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatValue(c.value, c.format), QString::fromUtf8(c.text)) << c.text;
}
