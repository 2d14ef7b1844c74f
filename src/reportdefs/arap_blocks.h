#pragma once
// Blocks the payables and receivables layouts share (receivables_reports,
// open_positions): the frame's rows in a report header, and the reports that
// print one line per party in the party's group footer.
#include "platform/report_layout.h"
#include "reports/report_frame.h"

#include <vector>

namespace bx::reportdefs::arap_blocks {

// The company with the page count, and the title, in the report header
// (the first page only); the report header stays selected.
inline report::LayoutBuilder& reportHeaderFrame(report::LayoutBuilder& b, const QString& title) {
    const double width = b.layout().printWidth();
    const report::Col caption{0, 35}, value{36, width - 36 - 55};
    return b.reportHeader()
        .row()
        .label(QStringLiteral("Label1"), QStringLiteral("Nama Perusahaan :"), caption)
        .label(reports::kCompanyLabel, QString(), value)
        .bold()
        .label(reports::kPageLabel, QStringLiteral("Halaman : %p dari %P"), {width - 55, 55, report::Align::Right})
        .row()
        .label(QStringLiteral("Label3"), QStringLiteral("Nama Laporan       :"), caption)
        .label(reports::kTitleLabel, title, value)
        .bold();
}

// A column of a party's line: a field of its last row, a sum over its rows
// (right-aligned, in the report footer too) or a fixed text.
struct PartyLineColumn {
    enum Kind { Field, Sum, Fixed };
    QString heading;  // over the column, none when empty
    QString column;   // Fixed: the text printed
    report::Col col;
    Kind kind = Field;
};

// Headings in the current band, then one line per group of `keys` in the
// group's footer, and the report footer's `totalCaption` with the sums.
inline void partyLines(report::LayoutBuilder& b, const QStringList& keys, const std::vector<PartyLineColumn>& cols,
                       const QString& totalCaption, report::Col captionCol) {
    b.row();
    for (const PartyLineColumn& c : cols)
        if (!c.heading.isEmpty())
            b.text(c.heading, c.col).align(c.kind == PartyLineColumn::Sum ? report::Align::Right : c.col.align);
    b.row(2).line().groupHeader(1, keys).detail().groupFooter(1).row();
    for (const PartyLineColumn& c : cols) {
        if (c.kind == PartyLineColumn::Field) b.field(c.column, c.col);
        if (c.kind == PartyLineColumn::Sum) b.sum(c.column, c.col);
        if (c.kind == PartyLineColumn::Fixed) b.text(c.column, c.col);
    }
    b.reportFooter().row(2).line().row().text(totalCaption, captionCol).bold();
    for (const PartyLineColumn& c : cols)
        if (c.kind == PartyLineColumn::Sum) b.sum(c.column, c.col).bold();
}

}  // namespace bx::reportdefs::arap_blocks
