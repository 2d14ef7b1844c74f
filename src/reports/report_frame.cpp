/*
 * Builds the shared page-header frame that every report layout starts from, supplies the footer
 * signatures and an item group level, and fills the frame's run-time captions. reportLayout
 * creates labels under the fixed k*Label names. setFrameCaptions later finds those labels by the
 * same names, so the two must keep the same constants.
 */
#include "reports/report_frame.h"

#include "core/settings.h"
#include "platform/report_blocks.h"

namespace bx::reports {

LayoutBuilder reportLayout(const QString& name, const FrameOptions& options) {
    LayoutBuilder b(name);
    b.paper(options.paper);
    if (options.landscape) b.landscape();
    const double width = b.layout().printWidth();
    const Col caption{0, 35};
    // The value column fills whatever the caption and page columns leave. On a print width of 190
    // it starts at 36 and is 190 − 36 − 55 = 99 wide.
    const Col value{36, width - 36 - 55};
    const Col page{width - 55, 55, Align::Right};

    b.pageHeader()
        .row()
        .label(QStringLiteral("Label1"), options.companyCaption, caption)
        .label(kCompanyLabel, QString(), value)
        .bold()
        .label(kPageLabel, QStringLiteral("Halaman : %p dari %P"), page)
        .row()
        .label(QStringLiteral("Label3"), QStringLiteral("Nama Laporan       :"), caption)
        .label(kTitleLabel, options.title, value)
        .bold();
    // A layout built without the period row has no kFromLabel or kToLabel, which is why
    // setFrameCaptions checks for each before setting it.
    if (options.period) {
        b.row()
            .label(QStringLiteral("Label5"), QStringLiteral("Periode                  :"), caption)
            .label(kFromLabel, QString(), {36, 24})
            .label(QStringLiteral("Label7"), QStringLiteral("Sampai"), {62, 14})
            .label(kToLabel, QString(), {78, 24});
    }
    b.gap(2);
    return b;
}

void signatures(LayoutBuilder& b) {
    report::threeSignatures(b, QStringLiteral("Disiapkan,"), QStringLiteral("Diperiksa,"),
                            QStringLiteral("Disetujui,"));
}

void itemGroupHeader(LayoutBuilder& b) {
    b.groupHeader(1, {QStringLiteral("perkiraan_barang"), QStringLiteral("deskripsi_barang")})
        .row()
        .text(QStringLiteral("GRUP :"), {0, 14})
        .bold()
        .field(QStringLiteral("deskripsi_barang"), {15, 0})
        .bold();
}

void setFrameCaptions(Layout& layout, Database& db, const QString& fromText, const QString& toText) {
    layout.setCaption(kCompanyLabel, companyName(db));
    if (layout.hasItem(kFromLabel)) layout.setCaption(kFromLabel, fromText);
    if (layout.hasItem(kToLabel)) layout.setCaption(kToLabel, toText);
}

}  // namespace bx::reports
