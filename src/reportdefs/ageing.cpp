/*
 * Prints the ageing of open payables or receivables. wordingOf picks each side's names, title and
 * query; ageingLayout builds a landscape page of eight columns with bold totals. ageingReport
 * reads every active party with its open items in one query, groups consecutive rows by code into
 * parties, and adds one zero row per party. A second pass sums each party's open amounts into five
 * buckets chosen by daysPastDue and ageingBucket. Progress is reported over both passes, and the
 * layout's captions are set last.
 */
#include "reportdefs/ageing.h"

#include "core/database.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/report_frame.h"

#include <QSqlQuery>
#include <cmath>

namespace bx::reportdefs {

namespace arap_ageing {

using report::Align;
using report::Col;
using report::Format;
using report::Layout;
using report::LayoutBuilder;

// The position in this list is the index into the per-party bucket array in ageingReport, and
// ageingBucket always returns one of these names.
const QStringList kBucketColumns = {QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3"),
                                    QStringLiteral("n4"), QStringLiteral("n5")};

struct AgeingWording {
    QString name;
    QString title;
    QString partyHeading;
    QString caption;  // the preview's
    const char* sql;  // active parties by name with their open items (none: one row of NULLs)
};

// Both wordings are function-local statics built on the first call; any side other than Payables
// gets the receivables wording.
const AgeingWording& wordingOf(AgeingSide side) {
    static const AgeingWording payables{QStringLiteral("CetakAPAge"), QStringLiteral("Umur Hutang (AP Aging)"),
                                        QStringLiteral("Nama Pemasok"),
                                        QStringLiteral("Laporan Umur Hutang (AP Aging)"),
                                        "SELECT p.kode, p.nama, i.sisa, i.jatuh_tempo FROM pemasok p "
                                        "LEFT JOIN hutang i ON i.kode_pemasok = p.kode AND i.Status = 'b' "
                                        "WHERE p.status2 = 'a' ORDER BY p.nama, p.kode, i.id"};
    static const AgeingWording receivables{QStringLiteral("CetakARAge"), QStringLiteral("Umur Piutang (AR Aging)"),
                                           QStringLiteral("Nama Pelanggan"),
                                           QStringLiteral("Laporan Umur Piutang (AR Aging)"),
                                           "SELECT p.kode, p.nama, i.sisa, i.jatuh_tempo FROM pelanggan p "
                                           "LEFT JOIN piutang i ON i.kode_pelanggan = p.kode AND i.Status = 'b' "
                                           "WHERE p.status2 = 'a' ORDER BY p.nama, p.kode, i.id"};
    return side == AgeingSide::Payables ? payables : receivables;
}

Layout ageingLayout(const AgeingWording& w) {
    reports::FrameOptions frame{w.title, false};
    frame.landscape = true;
    LayoutBuilder b = reports::reportLayout(w.name, frame);
    const double width = b.layout().printWidth();
    // No, the name (the rest), five buckets and the total, each wide enough
    // for the widest whole amount the books hold in bold (the footer's sums).
    report::Font bold;
    bold.bold = true;
    // Every amount column shares this width: the bold sample's measured width, rounded up, plus
    // one.
    const Col amount{0, std::ceil(report::textWidth(QStringLiteral("-999,999,999,999"), bold)) + 1, Align::Right};
    const std::vector<Col> cols =
        report::columnsAcross(width, {{0, 12, Align::Right}, {}, amount, amount, amount, amount, amount, amount});
    const QString headings[] = {QStringLiteral("No"),   w.partyHeading,          QStringLiteral("Belum Tempo"),
                                QStringLiteral("0-30"), QStringLiteral("30-60"), QStringLiteral("60-90"),
                                QStringLiteral(">90"),  QStringLiteral("Total")};
    const QString columns[] = {QStringLiteral("c1"), QStringLiteral("t2"), QStringLiteral("n1"), QStringLiteral("n2"),
                               QStringLiteral("n3"), QStringLiteral("n4"), QStringLiteral("n5"), QStringLiteral("c2")};
    b.row()
        .text(QStringLiteral("Cetak Per Tanggal :"), {0, 35})
        .label(QStringLiteral("Label9"), QString(), {36, 30})
        .row(2)
        .line()
        .row();
    // Headings from the third column on are right-aligned to sit over their figures; "No" and the
    // name keep their column's own alignment.
    for (size_t i = 0; i < cols.size(); ++i) {
        Col heading = cols[i];
        if (i >= 2) heading.align = Align::Right;
        b.text(headings[i], heading);
    }
    b.row(2).line().detail().row();
    // Printed in order: c1 the number, t2 the name, n1..n5, then c2 the total; the code t1 is in
    // the rows but not printed.
    b.field(columns[0], cols[0], Format::Whole).field(columns[1], cols[1]);
    for (size_t i = 2; i < cols.size(); ++i) b.field(columns[i], cols[i], Format::Whole);
    b.reportFooter().row(2).line().row().text(QStringLiteral("Total"), cols[1]).bold();
    for (size_t i = 2; i < cols.size(); ++i) b.sum(columns[i], cols[i], Format::Whole).bold();
    b.apply(reports::signatures);
    return b.build();
}

// One open item as read.
struct AgeingItem {
    QString kode;
    QString nama;
    QVariant sisa;  // NULL: the party has nothing open
    QVariant jatuhTempo;
};

}  // namespace arap_ageing

using namespace arap_ageing;

std::optional<qint64> daysPastDue(const QVariant& dueDate, const QDate& reference) {
    if (dueDate.isNull()) return std::nullopt;
    // A stored date is used as is; text keeps only its first ten characters after trimming, so a
    // timestamp's time part is dropped before the ISO parse, and an unparsable value gives none.
    const QDate due =
        dueDate.typeId() == QMetaType::QDate ? dueDate.toDate() : fromIsoDate(dueDate.toString().trimmed().left(10));
    if (!due.isValid() || !reference.isValid()) return std::nullopt;
    return due.daysTo(reference);
}

// Worked cases: 0 days or fewer gives n1, 1 gives n2, 29 gives n2, 30 gives n3, 89 gives n4, 90
// gives n5, and none also gives n5.
QString ageingBucket(std::optional<qint64> days) {
    if (!days) return kBucketColumns[4];
    const qint64 d = *days;
    if (d < 1) return kBucketColumns[0];
    if (d < 30) return kBucketColumns[1];
    if (d < 60) return kBucketColumns[2];
    if (d < 90) return kBucketColumns[3];
    return kBucketColumns[4];
}

report::Layout CetakAPAge() { return ageingLayout(wordingOf(AgeingSide::Payables)); }
report::Layout CetakARAge() { return ageingLayout(wordingOf(AgeingSide::Receivables)); }

report::DocumentPrint ageingReport(Database& db, AgeingSide side, const QDate& today, const AgeingProgress& progress) {
    const AgeingWording& w = wordingOf(side);
    std::vector<AgeingItem> items;
    // The LEFT JOIN yields one row with NULL sisa and due date for a party with nothing open, so
    // every active party appears at least once.
    db.eachRow(QString::fromLatin1(w.sql), {}, [&items](const QSqlQuery& q) {
        items.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2), q.value(3)});
    });
    // Only reached when no active party exists, since each one brings at least one row.
    if (items.empty()) throw ValidationError(QStringLiteral(" Tidak ada data"));

    // The parties come in name order, each with its items one after another.
    report::RowSet rows({QStringLiteral("c1"), QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("c2"),
                         QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3"), QStringLiteral("n4"),
                         QStringLiteral("n5")});
    std::vector<size_t> firstItem;  // per party, its first item
    for (size_t i = 0; i < items.size(); ++i)
        if (i == 0 || items[i].kode != items[i - 1].kode) firstItem.push_back(i);
    const int parties = static_cast<int>(firstItem.size());
    // Example: 200 parties give maximum 400, so progress updates whenever done has moved on by 4
    // or more since the last update, plus the first step and the last.
    const int maximum = parties * 2;  // each party's row added, then each party aged
    int done = 0;
    int shown = -1;
    auto step = [&] {
        ++done;
        if (!progress) return;
        // At most about a hundred updates, and the last one.
        if (done == maximum || shown < 0 || (done - shown) * 100 >= maximum) {
            progress(done, maximum);
            shown = done;
        }
    };
    qint64 number = 0;  // the running number, never a 16-bit counter
    for (size_t p = 0; p < firstItem.size(); ++p) {
        const AgeingItem& first = items[firstItem[p]];
        // Rows are added in firstItem order, so row p belongs to party p; the second pass relies
        // on that.
        rows.addRow({++number, first.kode, first.nama, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
        step();
    }
    const int total = rows.require(QStringLiteral("c2"));
    for (size_t p = 0; p < firstItem.size(); ++p) {
        const int row = static_cast<int>(p);
        const size_t end = p + 1 < firstItem.size() ? firstItem[p + 1] : items.size();
        Money sum;
        Money buckets[5];
        // Items run from the party's first item up to the next party's first item, or to the end
        // for the last party.
        for (size_t i = firstItem[p]; i < end; ++i) {
            if (items[i].sisa.isNull()) continue;  // nothing open
            const Money sisa = Money::of(items[i].sisa.toDouble());
            const QString bucket = ageingBucket(daysPastDue(items[i].jatuhTempo, today));
            // Each open amount goes to exactly one bucket and also to the party's total, so the
            // five buckets add up to c2.
            buckets[kBucketColumns.indexOf(bucket)] += sisa;
            sum += sisa;
        }
        rows.setValue(row, total, sum.amount());
        for (int b = 0; b < 5; ++b) rows.setValue(row, rows.require(kBucketColumns[b]), buckets[b].amount());
        step();
    }

    // The layout is built again here, and the frame captions are set before the date label, which
    // shows `today`.
    report::DocumentPrint out{ageingLayout(w), std::move(rows), w.caption};
    reports::setFrameCaptions(out.layout, db);
    out.layout.setCaption(QStringLiteral("Label9"), showDate(today));
    return out;
}

}  // namespace bx::reportdefs
