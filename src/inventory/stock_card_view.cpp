/*
 * Builds the stock card screen's data and its print for one item. `cardItemHead` reads the item's
 * head from `barang` and the last stock closing from the "op" setting. Each of the three card
 * builders reads its rows, then `addCardTotals` fills the opening quantity, the in and out totals
 * and the entry-number span. `stockCardPrint` fills the `kmbarang` layout's labels from a
 * `CardDisplay`, including its opening and closing quantities, and copies its rows into the
 * print's row set.
 */
#include "inventory/stock_card_view.h"

#include "core/database.h"
#include "core/settings.h"
#include "inventory/stocktake.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"

#include <algorithm>

namespace bx {
namespace {

// Totals, "Jml awal" and the entry span of rows already in order.
void addCardTotals(CardDisplay& card) {
    // With no rows, `before` stays empty and the totals and span stay 0, so the screen and the
    // print show "-" for both quantities.
    if (card.rows.empty()) return;
    const StockCardRow& first = card.rows.front();
    // The opening quantity is taken back from the first row: the balance after it minus its net
    // movement. For example, sisa 12, masuk 5 and keluar 0 give 7.
    card.before = first.sisa + first.keluar - first.masuk;
    // The span is seeded from the first row and widened by min/max, because rows in card order
    // need not come in entry order.
    card.firstId = card.rows.front().id;
    card.lastId = card.rows.front().id;
    for (const StockCardRow& row : card.rows) {
        card.masuk += row.masuk;
        card.keluar += row.keluar;
        card.firstId = std::min(card.firstId, row.id);
        card.lastId = std::max(card.lastId, row.id);
    }
}

}  // namespace

CardItemHead cardItemHead(Database& db, const QString& kode) {
    const QVariantList row = db.firstRow(QStringLiteral("SELECT kode, nama, nunit, jumlah_awal, jumlah_akhir, "
                                                        "jumlah_etalase FROM barang WHERE kode = ?"),
                                         {kode.trimmed()});
    if (row.isEmpty()) throw RuleError(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(kode.trimmed()));
    CardItemHead head;
    head.kode = row[0].toString();
    head.nama = row[1].toString();
    head.nunit = row[2].toString();
    head.jumlahAwal = row[3].toDouble();
    // The current stock is the warehouse quantity plus the shop window quantity.
    head.stockNow = row[4].toDouble() + row[5].toDouble();
    // When the "op" setting is missing or does not parse, `closedOn` stays empty.
    const std::optional<QDate> closed = parseClosingDate(settingText(db, QStringLiteral("op")).value_or(QString()));
    if (closed) head.closedOn = closed->toString(QStringLiteral("dd-MMM-yyyy"));
    return head;
}

std::optional<double> CardDisplay::after() const {
    if (rows.empty()) return std::nullopt;
    return rows.back().sisa;
}

CardDisplay cardByDate(Database& db, const QString& kode, const QDate& from, const QDate& to) {
    reports::checkPeriod(from, to);
    CardDisplay card;
    card.order = CardOrder::ByDate;
    StockCard read = readStockCard(db, kode, from, to);
    card.rows = std::move(read.rows);
    addCardTotals(card);
    // By date, the opening comes from the reader's own `before` rather than from the first row. It
    // is set only when there are rows, so an empty card still shows "-".
    if (!card.rows.empty()) card.before = read.before;
    return card;
}

CardDisplay cardByEntry(Database& db, const QString& kode, qint64 firstId, qint64 lastId) {
    CardDisplay card;
    card.order = CardOrder::ByEntry;
    // Rows are chosen by entry number, so a row dated outside the period shown by date still
    // appears when it lies in the span.
    card.rows = readStockCardEntries(db, kode, firstId, lastId);
    addCardTotals(card);
    // The span stays the one asked for, as the display by date found it.
    card.firstId = firstId;
    card.lastId = lastId;
    return card;
}

CardDisplay cardByEntryInRange(Database& db, const QString& kode, const QDate& from, const QDate& to) {
    reports::checkPeriod(from, to);
    CardDisplay card;
    card.order = CardOrder::ByEntry;
    card.rows = readStockCardAsEntered(db, kode, from, to);
    // Here the opening is the one `addCardTotals` derived from the first row as entered.
    addCardTotals(card);
    return card;
}

QString cardQuantityText(const std::optional<double>& quantity) {
    // `formatStandard` renders a known quantity; a missing one prints as "-".
    return quantity ? formatStandard(*quantity) : QStringLiteral("-");
}

report::Layout kmbarang() {
    using report::Align;
    using report::Col;
    reports::LayoutBuilder b =
        reports::reportLayout(QStringLiteral("kmbarang"), {.title = QStringLiteral("Laporan Keluar Masuk Barang")});
    // Each column is given as x and width. The money columns are right-aligned so their totals
    // line up under them in the footer.
    const Col tanggal{0, 20}, nomor{21, 28}, masuk{50, 18, Align::Right}, keluar{69, 18, Align::Right}, satuan{89, 14},
        ket{104, 46}, sisa{151, 18, Align::Right}, waktu{171, 18};
    b.row()
        .text(QStringLiteral("Kode Barang :"), {0, 28})
        .label(QStringLiteral("Label10"), QString(), {29, 40})
        .row()
        .text(QStringLiteral("Nama Barang :"), {0, 28})
        .label(QStringLiteral("Label11"), QString(), {29, 120})
        .row()
        .text(QStringLiteral("Jumlah Awal : "), {0, 28})
        .label(QStringLiteral("Label12"), QString(), {29, 40})
        .row()
        .line()
        .row()
        .text(QStringLiteral("Tanggal"), tanggal)
        .text(QStringLiteral("Nomor Transaksi"), nomor)
        .text(QStringLiteral(" Masuk"), masuk)
        .text(QStringLiteral(" Keluar"), keluar)
        .text(QStringLiteral("Satuan"), satuan)
        .text(QStringLiteral("Keterangan"), ket)
        .text(QStringLiteral("Sisa"), sisa)
        .text(QStringLiteral("Waktu"), waktu)
        .row()
        .line();
    b.detail()
        .row()
        .date(QStringLiteral("tanggal"), tanggal)
        .field(QStringLiteral("no_ref"), nomor)
        .money(QStringLiteral("masuk"), masuk)
        .money(QStringLiteral("keluar"), keluar)
        .field(QStringLiteral("nunit"), satuan)
        .field(QStringLiteral("namaP"), ket)
        .money(QStringLiteral("sisa"), sisa)
        .field(QStringLiteral("waktu"), waktu);
    // The footer's sums total the `masuk` and `keluar` fields over every detail row printed.
    b.reportFooter()
        .row()
        .line()
        .row()
        .text(QStringLiteral("Total :"), nomor)
        .sum(QStringLiteral("masuk"), masuk)
        .sum(QStringLiteral("keluar"), keluar)
        .row()
        .text(QStringLiteral("Jumlah Akhir : "), {0, 28})
        .label(QStringLiteral("Label13"), QString(), {29, 40});
    report::signatureRow(b, {.signatures = {{QStringLiteral("Disiapkan,")}}, .width = 60});
    return b.build();
}

report::DocumentPrint stockCardPrint(Database& db, const CardPrintHead& head, const CardDisplay& shown) {
    reports::checkPeriod(head.from, head.to);
    report::DocumentPrint print;
    print.layout = kmbarang();
    print.caption = QStringLiteral("Laporan Keluar Masuk Barang");
    reports::setFrameCaptions(print.layout, db, showDate(head.from), showDate(head.to));
    print.layout.setCaption(QStringLiteral("Label10"), head.kode);
    print.layout.setCaption(QStringLiteral("Label11"), head.nama);
    // `before` and `after()` are both empty on a card without rows, so both labels then read "-".
    print.layout.setCaption(QStringLiteral("Label12"), cardQuantityText(shown.before));
    print.layout.setCaption(QStringLiteral("Label13"), cardQuantityText(shown.after()));
    print.rows = report::RowSet({QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("masuk"),
                                 QStringLiteral("keluar"), QStringLiteral("nunit"), QStringLiteral("namaP"),
                                 QStringLiteral("sisa"), QStringLiteral("waktu")});
    for (const StockCardRow& row : shown.rows)
        print.rows.addRow(
            {isoDate(row.tanggal), row.no_ref, row.masuk, row.keluar, head.nunit, row.namaP, row.sisa, row.waktu});
    return print;
}

}  // namespace bx
