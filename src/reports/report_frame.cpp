#include "reports/report_frame.h"

#include "core/settings.h"

namespace bx::reports {

LayoutBuilder reportLayout(const QString& name, const FrameOptions& options) {
    LayoutBuilder b(name);
    b.paper(options.paper);
    if (options.landscape) b.landscape();
    const double width = b.layout().printWidth();
    const Col caption{0, 35};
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
    const double third = b.layout().printWidth() / 3;
    const QString blank = QStringLiteral("(                                      )");
    b.reportFooter().gap(8).row();
    const QString captions[] = {QStringLiteral("Disiapkan,"), QStringLiteral("Diperiksa,"),
                                QStringLiteral("Disetujui,")};
    for (int i = 0; i < 3; ++i)
        b.label(QStringLiteral("Ttd%1").arg(i + 1), captions[i], {third * i, third, Align::Center});
    b.gap(15).row();
    for (int i = 0; i < 3; ++i)
        b.label(QStringLiteral("Kurung%1").arg(i + 1), blank, {third * i, third, Align::Center});
}

void setFrameCaptions(Layout& layout, Database& db, const QString& fromText, const QString& toText) {
    layout.setCaption(kCompanyLabel, companyName(db));
    if (layout.hasItem(kFromLabel)) layout.setCaption(kFromLabel, fromText);
    if (layout.hasItem(kToLabel)) layout.setCaption(kToLabel, toText);
}

}  // namespace bx::reports
