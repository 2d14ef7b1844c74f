/*
 * Lays out and fills the reminder list of open items due on one day. reminderPrint pairs the
 * ctkreminder layout with a row set filled from dueItemsOn. It then sets the day and the company's
 * name, address and telephone on the labels the layout placed.
 */
#include "receivables/reminder_print.h"

#include "core/company.h"
#include "core/database.h"
#include "platform/format.h"
#include "receivables/open_item_lists.h"

namespace bx {

report::Layout ctkreminder() {
    using report::Col;
    report::LayoutBuilder b(QStringLiteral("ctkreminder"));
    b.paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label20"),
                              .addressLabel = QStringLiteral("Label21"),
                              .title = QStringLiteral("Daftar Tagihan"),
                              .phoneLabel = QStringLiteral("Label56")});
    b.row()
        .text(QStringLiteral("Tanggal :"), {0, 20})
        .label(QStringLiteral("Label4"), QString(), {21, 40})
        .bold()
        .row(3);
    const Col sisa = report::amountColEndingAt(190);
    // Bayar ends two before Sisa begins, and the remark ends one before Bayar.
    const Col bayar = report::amountColEndingAt(sisa.x - 2);
    const Col tanggal{0, 20}, nomor{21, 28}, nama{50, 33}, ket{84, bayar.x - 85};
    report::lineTable(b, {{QStringLiteral("Tanggal"), QStringLiteral("tanggal"), tanggal, report::Format::Date},
                          {QStringLiteral("Nomor"), QStringLiteral("nomor"), nomor},
                          {QStringLiteral("Nama"), QStringLiteral("nama"), nama},
                          {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), ket},
                          {QStringLiteral("Bayar"), QStringLiteral("bayar"), bayar, report::Format::Standard},
                          {QStringLiteral("Sisa"), QStringLiteral("sisa"), sisa, report::Format::Standard}});
    // The caption stands in the Bayar column and only the rests are summed, so the paid amounts
    // get no total.
    b.row().text(QStringLiteral("Total :"), {bayar.x, bayar.w}).bold().sum(QStringLiteral("sisa"), sisa).bold();
    return b.build();
}

report::DocumentPrint reminderPrint(Database& db, OpenItemSide side, const QDate& day) {
    report::DocumentPrint out{
        ctkreminder(),
        report::RowSet({QStringLiteral("tanggal"), QStringLiteral("nomor"), QStringLiteral("nama"),
                        QStringLiteral("keterangan"), QStringLiteral("bayar"), QStringLiteral("sisa"),
                        QStringLiteral("jatuh_tempo")}),
        QStringLiteral("Reminder Tagihan")};
    // Rows keep dueItemsOn's order, each item's fields copied in the row set's column order.
    for (const DueItem& d : dueItemsOn(db, side, day))
        out.rows.addRow({d.tanggal, d.nomor, d.nama, d.keterangan, d.paid, d.sisa, d.jatuhTempo});
    // A missing company record leaves the name, address and telephone captions empty.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    out.layout.setCaption(QStringLiteral("Label4"), showDate(day));
    out.layout.setCaption(QStringLiteral("Label20"), company.nama);
    out.layout.setCaption(QStringLiteral("Label21"), company.alamat);
    out.layout.setCaption(QStringLiteral("Label56"), company.telepon);
    return out;
}

}  // namespace bx
