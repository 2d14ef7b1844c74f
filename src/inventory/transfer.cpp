/*
 * Saves, numbers, lists and prints transfers of stock between the warehouse and the shop window.
 * saveTransfer first checks the document on its own, then runs transferRows on items read before
 * the lock, only for its refusals, and again inside runLockedSave on items read under the lock;
 * only that second result is handed to writeStockTransfer. The direction alone picks both the
 * number prefix and the source place. shopTransferList, shopTransferLines and transferNotePrint
 * read back the stored hmutasi heads and dmutasi lines.
 */
#include "inventory/transfer.h"

#include "core/action_rights.h"
#include "core/company.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_transfer.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

namespace bx {
namespace {

// Passed to requireLineUnit for each line; its text takes the typed unit, the row, and the item
// with its two units.
UnitRefusal transferUnitRefusal() {
    return {QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 atau %5) !"), true};
}

// Checks needing no database, in a fixed order so the first thing missing is the one named:
// reference, remark, any line, any line with a quantity above 0, the date, then each line's code,
// unit and quantity.
void checkTransferAsGiven(const ShopTransfer& doc) {
    bool anyQuantity = false;
    for (const ShopTransferLine& line : doc.lines) anyQuantity = anyQuantity || line.jumlah > 0;
    if (doc.noRef.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("No. Ref."));
    if (doc.ket.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
    if (doc.lines.empty()) refuseNoLines();
    // No line moves anything: the first line's quantity is named, the keys go there.
    if (!anyQuantity) refuseEmptyCell(QStringLiteral("Jumlah"), 1);
    checkDocumentDates(doc.tanggal, QDate(), false);
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const ShopTransferLine& line = doc.lines[i];
        // Rows are counted from 1 in every refusal.
        const int row = int(i) + 1;
        if (line.kode.trimmed().isEmpty()) refuseEmptyCell(QStringLiteral("Kode"), row);
        if (line.satuan.trimmed().isEmpty()) refuseEmptyCell(QStringLiteral("Satuan"), row);
        checkQuantity(line.jumlah, QStringLiteral("Jumlah pada ") + lineLabel(row));
    }
}

// Every line's code in line order, repeats included; this is the set PostingItems reads.
QStringList shopTransferCodes(const ShopTransfer& doc) {
    QStringList codes;
    for (const ShopTransferLine& line : doc.lines) codes << line.kode;
    return codes;
}

// The lines as they are stored and moved, their items read from `items`;
// each item's lines together checked against the source place as stored.
std::vector<StockTransferLine> transferRows(Database& db, const ShopTransfer& doc, const PostingItems& items) {
    std::vector<StockTransferLine> rows;
    // `wanted` sums small units per item key across all its lines, and `order` keeps each key's
    // first appearance, so stock is checked once per item in line order. Example: 2 big units with
    // a factor of 12 plus a second line of 5 small units give 29 small units checked against the
    // source place.
    QHash<QString, double> wanted;
    QStringList order;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const int row = int(i) + 1;
        const ShopTransferLine& line = doc.lines[i];
        const PostingItem& item = requireActiveItem(items, line.kode, row, unknownItemText());
        const LineUnit unit = requireLineUnit(item, line.satuan, row, transferUnitRefusal());
        StockTransferLine stored;
        stored.kode = item.kode;
        // A line with an empty name takes the item's stored name.
        stored.nama = line.nama.trimmed().isEmpty() ? item.nama : line.nama;
        stored.jumlah = line.jumlah;
        // The item's own spelling of its big or small unit is stored, not the text typed on the
        // line.
        stored.satuan = unit.big ? item.bunit : item.nunit;
        stored.smallUnits = line.jumlah * unit.factor;
        rows.push_back(stored);
        // Lines are grouped by textKey of the item's code, so codes giving the same key count as
        // one item.
        const QString key = textKey(item.kode);
        if (!wanted.contains(key)) order << key;
        wanted[key] += stored.smallUnits;
    }
    // ToShopWindow takes from the warehouse (jumlah_akhir, column 0); ToWarehouse takes from the
    // shop window (jumlah_etalase, column 1).
    const bool fromWarehouse = doc.direction == ShopTransferDirection::ToShopWindow;
    QHash<QString, QString> barcodes;
    for (const QString& key : order) {
        const PostingItem& item = *items.find(key);
        const QVariantList stock = db.firstRow(
            QStringLiteral("SELECT jumlah_akhir, jumlah_etalase, BARCODE FROM barang WHERE kode = ?"), {item.kode});
        const double available = stock.value(fromWarehouse ? 0 : 1).toDouble();
        // The 1e-9 margin lets a need equal to the stock pass despite rounding in the summed small
        // units.
        if (wanted[key] > available + 1e-9)
            refuse(QStringLiteral("Stok %1 (%2) di %3 tidak mencukupi: tersedia %4, diperlukan %5 %6 !")
                       .arg(item.nama, item.kode, fromWarehouse ? QStringLiteral("gudang") : QStringLiteral("etalase"),
                            formatQuantity(available), formatQuantity(wanted[key]), item.nunit));
        const QString barcode = stock.value(2).toString().trimmed();
        // An empty or blank barcode is stored as "-".
        barcodes[key] = barcode.isEmpty() ? QStringLiteral("-") : barcode;
    }
    // Every line of one item gets the same barcode read above.
    for (StockTransferLine& row : rows) row.barcode = barcodes.value(textKey(row.kode));
    return rows;
}

}  // namespace

QString transferPrefix(ShopTransferDirection direction) {
    return direction == ShopTransferDirection::ToShopWindow ? QStringLiteral("GE") : QStringLiteral("EG");
}

QString nextTransferNumber(Database& db, ShopTransferDirection direction, const QString& userId) {
    // The proposal is only what the screen shows; the save forms its own number and reports when
    // it differs.
    return docNumber(db, transferPrefix(direction), userId);
}

SavedShopTransfer saveTransfer(Database& db, const ShopTransfer& doc) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    requireRight(db, Action::SaveTransfer);
    checkTransferAsGiven(doc);
    const QString userId = effectiveUser(doc.userId);
    {
        // What the items refuse is refused before the lock too.
        const PostingItems items(db, shopTransferCodes(doc), false);
        // The rows are thrown away: this call runs for its refusals only, so a wrong unit or short
        // stock is refused before the lock is taken.
        transferRows(db, doc, items);
    }
    SavedShopTransfer saved;
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Tulis pesan dibawah ini !!"), QString()), [&](Database& d) {
        // Items and stock are read again under the lock, so a transfer saved elsewhere since the
        // first check is counted against the source place.
        const PostingItems items(d, shopTransferCodes(doc), true);
        StockTransfer transfer;
        transfer.prefix = transferPrefix(doc.direction);
        // The number the screen showed; writeStockTransfer forms the stored number and says
        // whether it had to renumber.
        transfer.shown = doc.nomor;
        transfer.tanggal = doc.tanggal;
        transfer.noRef = doc.noRef;
        transfer.ket = doc.ket;
        transfer.userId = userId;
        transfer.from =
            doc.direction == ShopTransferDirection::ToShopWindow ? StockPlace::Warehouse : StockPlace::ShopWindow;
        transfer.lines = transferRows(d, doc, items);
        const WrittenStockTransfer written = writeStockTransfer(d, transfer);
        saved.nomor = written.nomor;
        saved.renumbered = written.renumbered;
    });
    // `saved` is filled inside the locked save and stays empty only if that save throws.
    return saved;
}

std::vector<ShopTransferRow> shopTransferList(Database& db, const QDate& from, const QDate& to) {
    std::vector<ShopTransferRow> rows;
    db.eachRow(
        QStringLiteral("SELECT nomor, tanggal, no_ref, ket FROM hmutasi WHERE tanggal BETWEEN ? AND ? "
                       "ORDER BY tanggal, nomor"),
        {isoDate(from), isoDate(to)}, [&](const QSqlQuery& q) {
            // Only the first ten characters of the stored date are read, so any time part is
            // dropped.
            rows.push_back({q.value(0).toString(), QDate::fromString(q.value(1).toString().left(10), Qt::ISODate),
                            q.value(2).toString(), q.value(3).toString()});
        });
    return rows;
}

std::vector<ShopTransferLine> shopTransferLines(Database& db, const QString& nomor) {
    std::vector<ShopTransferLine> lines;
    // The number is trimmed before the lookup; lines come back in ID order, the order they were
    // stored.
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan FROM dmutasi WHERE nomor = ? ORDER BY ID"),
               {nomor.trimmed()}, [&](const QSqlQuery& q) {
                   lines.push_back(
                       {q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toString()});
               });
    return lines;
}

// ------------------------------------------------------------------ the note

namespace {

// Captions and values of the note's head rows: left pair, right pair.
const report::HeadColumns kTransferHead{{0, 28}, {28, 70}, {105, 28}, {133, 57}};

}  // namespace

report::Layout CtkMutasi() {
    // An A4 note with a page header, the head rows, a spacing row, the five-column line table and
    // three signature boxes.
    report::LayoutBuilder b(QStringLiteral("CtkMutasi"));
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    report::noteHead(b, kTransferHead, QStringLiteral("Nota Mutasi"), QStringLiteral("No Reff"));
    b.row(3);
    report::lineTable(
        b,
        {{QStringLiteral("Kode Barang"),
          QStringLiteral("kode"),
          {0, 28},
          report::Format::Text,
          QStringLiteral("Text1")},
         {QStringLiteral("Nama Barang"),
          QStringLiteral("nama"),
          {30, 82},
          report::Format::Text,
          QStringLiteral("Text2")},
         {QStringLiteral("Jumlah"),
          QStringLiteral("jumlah"),
          {114, 20, report::Align::Right},
          report::Format::Text,
          QStringLiteral("Text3")},
         {QStringLiteral("Satuan"), QStringLiteral("satuan"), {137, 20}, report::Format::Text, QStringLiteral("Text4")},
         {QStringLiteral("Barcode"),
          QStringLiteral("barcode"),
          {159, 31},
          report::Format::Text,
          QStringLiteral("Text5")}});
    report::signatureRow(
        b, {.signatures = {
                {QStringLiteral("Disiapkan,")}, {QStringLiteral("Disetujui,")}, {QStringLiteral("Diperiksa,")}}});
    return b.build();
}

report::DocumentPrint transferNotePrint(Database& db, const QString& nomor) {
    const QString wanted = nomor.trimmed();
    const QVariantList h =
        db.firstRow(QStringLiteral("SELECT nomor, tanggal, no_ref, ket FROM hmutasi WHERE nomor = ?"), {wanted});
    // A number with no stored head refuses the print instead of showing an empty note.
    if (h.isEmpty()) throw report::ReportError(QStringLiteral("Mutasi %1 belum disimpan").arg(wanted));
    report::DocumentPrint print;
    print.layout = CtkMutasi();
    print.caption = QStringLiteral("Cetak Mutasi");
    print.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                                 QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("barcode")});
    // Lines are looked up by the stored number from the head, and every printed row repeats it in
    // its "nomor" column.
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, BARCODE FROM dmutasi WHERE nomor = ? ORDER BY ID"),
               {h[0]}, [&](const QSqlQuery& q) {
                   print.rows.addRow(
                       {h[0], q.value(0), q.value(1), formatQuantity(q.value(2).toDouble()), q.value(3), q.value(4)});
               });
    // A missing company record leaves the company captions empty rather than failing the print.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    // Captions in order: company name, address and phone, then the transfer's number, date,
    // reference and remark.
    report::noteHeadCaptions(print.layout, {company.nama, company.alamat, company.telepon, h[0], h[1], h[2], h[3]});
    return print;
}

}  // namespace bx
