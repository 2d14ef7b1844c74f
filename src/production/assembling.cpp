/*
 * Saves an assembling document, in which materials taken from the warehouse make a finished good,
 * and reads such documents back. The save checks the document as given, then reads the items,
 * prices the material lines at their current cost and checks stock, once before the lock and again
 * inside runLockedSave. Only after those checks pass again inside the lock does it number the
 * document "PP", write its header to hproduksi and its lines to dproduksi, post the journal, and
 * move stock. The finished good comes in at the materials' total over its quantity, and its hpp is
 * averaged; each material goes out.
 */
#include "production/assembling.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_card.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"
#include "production/line_pricing.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

namespace bx {

void checkAssemblingBoxes(const Assembling& doc) {
    if (doc.noRef.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("No. Ref."));
    if (doc.ket.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
    // Kode counts as empty when either the code or the name is blank.
    if (doc.kode.trimmed().isEmpty() || doc.nama.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Kode"));
    if (doc.satuan.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Satuan"));
    if (doc.lines.empty()) refuseEmptyBox(QStringLiteral("Detail Bahan Baku"));
}

namespace {

// What can be checked of the document as given, before any reading.
void checkAssemblingAsGiven(const Assembling& doc) {
    checkAssemblingBoxes(doc);
    checkDocumentDates(doc.tanggal, QDate(), false);
    // A NaN, infinite, zero or negative quantity is refused here, before checkQuantity sees it;
    // e.g. 0 or -1 gives "Maaf Jumlah salah!".
    if (!std::isfinite(doc.jumlah) || doc.jumlah <= 0) refuse(QStringLiteral("Maaf Jumlah salah! "));
    checkQuantity(doc.jumlah, QStringLiteral("Jumlah barang jadi"));
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const AssemblingLine& line = doc.lines[i];
        // Lines are named from 1 in messages, so the first line is row 1.
        const int row = int(i) + 1;
        if (line.kode.trimmed().isEmpty()) refuseEmptyCell(QStringLiteral("Kode"), row);
        if (line.satuan.trimmed().isEmpty()) refuseEmptyCell(QStringLiteral("Satuan"), row);
        // A line carrying the finished good's own code is refused.
        if (sameText(line.kode, doc.kode))
            refuse(QStringLiteral("Barang jadi %1 tidak boleh menjadi bahan baku (%2) !")
                       .arg(doc.kode.trimmed(), lineLabel(row)));
        checkQuantity(line.jumlah, QStringLiteral("Jumlah pada ") + lineLabel(row));
    }
}

// The lines priced at the items' average cost as read now, their quantities
// read in single precision as stored, each line named as its item is now.
using PricedLines = PricedItemLines<AssemblingLine>;

PricedLines priceLines(const Assembling& doc, const PostingItems& items) {
    PricedLines priced = priceItemLines(doc.lines, items, QuantityPrecision::Single);
    // Each line takes the name its item has now, so a renamed item is saved under its new name.
    for (AssemblingLine& line : priced.lines) line.nama = items.find(line.kode)->nama;
    return priced;
}

QStringList codesOf(const Assembling& doc) {
    // The finished good comes first, then every line's code in order; a repeated code is listed
    // again.
    QStringList codes{doc.kode};
    for (const AssemblingLine& line : doc.lines) codes << line.kode;
    return codes;
}

const PostingItem& requireFinishedGood(const PostingItems& items, const Assembling& doc) {
    const PostingItem* good = items.find(doc.kode);
    if (!good) refuse(QStringLiteral("Kode barang %1 tidak ditemukan !").arg(doc.kode.trimmed()));
    if (!isActiveItem(*good)) refuse(QStringLiteral("Barang %1 sudah tidak aktif !").arg(doc.kode.trimmed()));
    // Refused when the good's stock plus the quantity made is zero (e.g. stock -5 and jumlah 5),
    // because the cost average in the save divides by that sum.
    if (moneyIsZero(doc.jumlah + good->stock))
        refuse(QStringLiteral(" Assembling menghasilkan barang jadi dengan jumlah akhir = 0, silahkan ulangi... "),
               QString());
    return *good;
}

// Each material's lines together, in small units, against its warehouse stock.
void checkMaterialStock(const PricedLines& priced, const PostingItems& items) {
    // The quantities are summed per material in small units, because one material may sit on
    // several lines in different units. E.g. 2 boxes of factor 12 plus 5 pieces of factor 1 gives
    // 29, which is checked against jumlahAkhir.
    QHash<QString, double> wanted;
    // First-seen order, so the refusal names the first short material in line order.
    QStringList order;
    for (std::size_t i = 0; i < priced.lines.size(); ++i) {
        const QString key = textKey(priced.lines[i].kode);
        if (!wanted.contains(key)) order << key;
        wanted[key] += quantityIn(priced.lines[i].jumlah, QuantityPrecision::Single) * priced.units[i].factor;
    }
    for (const QString& key : order) {
        const PostingItem& item = *items.find(key);
        // The 1e-9 margin lets a sum that matches the stock up to rounding pass.
        if (wanted[key] > item.jumlahAkhir + 1e-9)
            refuse(QStringLiteral("Stok %1 (%2) di gudang tidak mencukupi: tersedia %3, diperlukan %4 %5 !")
                       .arg(item.nama, item.kode, formatStandard(item.jumlahAkhir), formatStandard(wanted[key]),
                            item.nunit));
    }
}

}  // namespace

QString nextAssemblingNumber(Database& db, const QString& userId) {
    return docNumber(db, QStringLiteral("PP"), userId);
}

QStringList activeAssemblingGroups(Database& db) {
    QStringList names;
    // Active groups only, in id order.
    db.eachRow(QStringLiteral("SELECT nama FROM gassembling WHERE status = 'a' ORDER BY id"), {},
               [&](const QSqlQuery& q) { names << q.value(0).toString(); });
    return names;
}

std::vector<AssemblingLine> assemblingLinesIn(Database& db, const QString& table, const QString& nomor) {
    std::vector<AssemblingLine> lines;
    // The lines come back in id order, the order insertRows wrote them.
    db.eachRow(
        QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total, barcode FROM %1 WHERE nomor = ? "
                       "ORDER BY id")
            .arg(table),
        {nomor.trimmed()}, [&](const QSqlQuery& q) {
            // Columns in AssemblingLine's field order: kode, nama, jumlah, satuan, harga, total,
            // barcode.
            lines.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toString(),
                             q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toString()});
        });
    return lines;
}

std::vector<AssemblingLine> assemblingLines(Database& db, const QString& nomor) {
    return assemblingLinesIn(db, QStringLiteral("dproduksi"), nomor);
}

SavedAssembling saveAssembling(Database& db, const Assembling& doc) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    requireRight(db, Action::SaveAssembling);
    checkAssemblingAsGiven(doc);
    const QString userId = effectiveUser(doc.userId);
    {
        // What the items refuse is refused before the lock too.
        const PostingItems items(db, codesOf(doc), false);
        requireFinishedGood(items, doc);
        const PricedLines priced = priceLines(doc, items);
        checkMaterialStock(priced, items);
        // The finished good's cost per unit, as its header and card row hold it.
        checkAmountSize(priced.total / quantityIn(doc.jumlah, QuantityPrecision::Single),
                        QStringLiteral("Harga pokok per satuan barang jadi"));
    }

    SavedAssembling saved;
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Tulis pesan dibawah ini !!"), QString()), [&](Database& d) {
        const PostingItems items(d, codesOf(doc), true);
        const PostingItem& good = requireFinishedGood(items, doc);
        const PricedLines priced = priceLines(doc, items);
        checkMaterialStock(priced, items);
        // The quantity is taken in single precision, the same precision that is written to the
        // header, the stock card and barang.
        const double quantity = quantityIn(doc.jumlah, QuantityPrecision::Single);
        const double unitCost = priced.total / quantity;

        // The number given may be replaced; saved.renumbered tells the caller that it was.
        const DocumentNumber number = numberDocument(d, QStringLiteral("PP"), QStringLiteral("hproduksi"),
                                                     QStringLiteral("nomor"), doc.nomor, userId);
        saved.nomor = number.nomor;
        saved.renumbered = number.renumbered;
        saved.total = priced.total;
        saved.unitCost = unitCost;
        saved.lines = priced.lines;

        // The header stores the good's current code, name and unit, not what the document typed.
        d.run(QStringLiteral("INSERT INTO hproduksi (nomor, tanggal, no_ref, ket, kode, nama, jumlah, satuan, hpp, "
                             "\"group\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {saved.nomor, isoDate(doc.tanggal), doc.noRef, doc.ket, good.kode, good.nama, quantity, good.nunit,
               unitCost, doc.group});
        std::vector<QVariantList> rows;
        for (const AssemblingLine& line : priced.lines)
            rows.push_back({saved.nomor, line.kode, line.nama, quantityIn(line.jumlah, QuantityPrecision::Single),
                            line.satuan, line.harga, line.total, line.barcode});
        d.insertRows(QStringLiteral("dproduksi"),
                     QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, total, barcode"), rows);

        // Debit the finished good's inventory account, credit each material's;
        // a material on the finished good's account is credited on that row.
        JournalHeader header;
        header.tanggal = doc.tanggal;
        header.noRef = saved.nomor;
        header.keterangan = doc.ket;
        header.userId = userId;
        std::vector<GoodsCost> costs;
        // Each line credits its material's inventory account with its total and debits the
        // finished good's account.
        for (std::size_t i = 0; i < priced.lines.size(); ++i)
            costs.push_back({good.inventory, items.find(priced.lines[i].kode)->inventory, priced.lines[i].total});
        // The journal's reference is the saved document number.
        saved.journal = postGoodsCost(d, header, costs, {GoodsSide::Out, LineMerge::ByAccount, false, nullptr});

        // The finished good: into the warehouse at its unit cost, its average
        // over both places as they stood.
        const StockCardRow row = moveStock(d,
                                           documentMovement(good.kode, doc.tanggal, saved.nomor, doc.ket.left(40),
                                                            quantity, false, unitCost, StockDirection::In),
                                           StockPlace::Warehouse);
        // The new average over the old stock and the made quantity; e.g. stock 10 at hpp 5 plus 2
        // made at 8 gives (50+16)/12 = 5.5.
        const double averaged = (good.stock * good.hpp + quantity * unitCost) / (good.stock + quantity);
        d.run(QStringLiteral("UPDATE barang SET masuk = masuk + ?, hpp = ? WHERE kode = ?"),
              {quantity, averaged, good.kode});
        // The card row keeps the new average, not the unit cost it was moved at.
        keepStockCardCost(d, row.id, averaged);

        for (std::size_t i = 0; i < priced.lines.size(); ++i) {
            const AssemblingLine& line = priced.lines[i];
            const LineUnit& unit = priced.units[i];
            const double lineQuantity = quantityIn(line.jumlah, QuantityPrecision::Single);
            // Each material goes out in its line's unit at its line price, described as the good's
            // code followed by "(Produksi)".
            moveStock(d,
                      documentMovement(line.kode, doc.tanggal, saved.nomor, good.kode + QStringLiteral("(Produksi)"),
                                       lineQuantity, unit.big, line.harga, StockDirection::Out),
                      StockPlace::Warehouse);
            // keluar counts small units: 2 boxes of factor 12 add 24.
            d.run(QStringLiteral("UPDATE barang SET keluar = keluar + ? WHERE kode = ?"),
                  {lineQuantity * unit.factor, line.kode});
        }
    });
    return saved;
}

}  // namespace bx
