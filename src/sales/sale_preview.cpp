/*
 * Keeps one scratch copy of a sale per user and reads it back. storeSalePreview checks the
 * document, recomputes its totals from the lines, turns the sale type and payment way into the
 * stored codes, then replaces the user's header and lines. storeUnmergedSaleLines replaces only
 * the lines. lastPreviewLines reads those lines back. Every row is keyed by effectiveUser(userId),
 * and both writers go through insertPreviewLines, so lines are stored the same way whichever call
 * wrote them.
 */
#include "sales/sale_preview.h"

#include "core/database.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"
#include "sales/sale_lines.h"

namespace bx {

namespace {

// The line's unit goes into all three unit columns. jml_kembali starts at 0 and sisa at the full
// quantity. hargaasli holds priceBeforeDiscounts, so a line with no discount chain stores its own
// net price there.
void insertPreviewLines(Database& db, const QString& user, const QString& nomor, const std::vector<SaleLine>& lines) {
    for (const SaleLine& l : lines)
        db.run(QStringLiteral("INSERT INTO dpenjualan1 (user_id, nomor, kode, nama, jumlah, satuan, satuan2, satuan3, "
                              "harga, total, Disc, hargaasli, jml_kembali, sisa) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
               {user, nomor, l.kode, l.nama, l.jumlah, l.satuan, l.satuan, l.satuan, l.harga, l.total,
                textOrNull(l.disc), priceBeforeDiscounts(l.disc, l.harga, l.hargaasli), l.jumlah});
}

}  // namespace

void checkSalePreview(const SaleDocument& doc) {
    // Only the customer code and name are trimmed before the test; a remark or reference made only
    // of blanks passes here.
    if (doc.kodePelanggan.trimmed().isEmpty() || doc.namaPelanggan.trimmed().isEmpty() || doc.keterangan.isEmpty() ||
        doc.noRef.isEmpty())
        throw ValidationError(sale_preview_message::Incomplete, QStringLiteral("Pesan"));
    // A payment way is required only when the amount paid now is not zero by moneyIsZero.
    if (!moneyIsZero(doc.tjumlah) && doc.payment == SalePayment::None)
        throw ValidationError(sale_message::NoPaymentWay, QStringLiteral("Pesan"));
}

void storeSalePreview(Database& db, const SaleDocument& doc, const QString& userId) {
    checkSalePreview(doc);
    const QString user = effectiveUser(userId);
    // Totals come from the lines, not the screen. Example: line totals 100 and 50, freight 10, VAT
    // 16 give totals 176; with no down payment and 76 paid, sisa is 100.
    double total = 0;
    for (const SaleLine& line : doc.lines) total += line.total;
    const double totals = total + doc.biayaKirim + doc.ppn;
    double sisa = totals - doc.uangMuka - doc.tjumlah;
    // A rest that is zero by moneyIsZero is stored as exactly 0.
    if (moneyIsZero(sisa)) sisa = 0;

    QString tipe, noRef, noSo;
    double uangMuka2 = 0;
    // Only an order-based sale stores its down payment, as uang_muka2, and its order number. A
    // direct sale keeps its typed reference; an adjustment stores the adjusted sale as its
    // reference.
    switch (doc.type) {
        case SaleType::Direct:
            tipe = QStringLiteral("jl");
            noRef = doc.noRef;
            break;
        case SaleType::FromOrder:
            tipe = QStringLiteral("do");
            noSo = doc.noSo;
            uangMuka2 = doc.uangMuka;
            break;
        case SaleType::Adjustment:
            tipe = QStringLiteral("p");
            noRef = doc.adjustedSale;
            break;
    }
    QString caraBayar;
    switch (doc.payment) {
        // Cash is stored as "Kas" even when nothing is paid now, unlike the save, which stores
        // "Hutang" then; None leaves the way empty.
        case SalePayment::Cash: caraBayar = QStringLiteral("Kas"); break;
        case SalePayment::Bank: caraBayar = QStringLiteral("Bank"); break;
        case SalePayment::Bg: caraBayar = QStringLiteral("BG"); break;
        case SalePayment::None: break;
    }

    UnitOfWork work(db);
    // The deletes and inserts share one unit of work, so the old preview is gone only if the new
    // one commits.
    db.run(QStringLiteral("DELETE FROM hpenjualan1 WHERE user_id = ?"), {user});
    db.run(QStringLiteral("DELETE FROM dpenjualan1 WHERE user_id = ?"), {user});
    db.run(QStringLiteral("INSERT INTO hpenjualan1 (user_id, nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                          "biaya_kirim, ppn, totals, total, uang_muka, uang_muka2, tipe, no_ref, no_so, cara_bayar, "
                          "piutang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {user, doc.nomor, doc.tanggal.isValid() ? QVariant(isoDate(doc.tanggal)) : textOrNull(QString()),
            doc.keterangan, doc.kodePelanggan.trimmed(), doc.namaPelanggan, doc.biayaKirim, doc.ppn, totals, total,
            doc.tjumlah, uangMuka2, tipe, textOrNull(noRef), textOrNull(noSo), textOrNull(caraBayar), sisa});
    insertPreviewLines(db, user, doc.nomor, doc.lines);
    work.commit();
}

void storeUnmergedSaleLines(Database& db, const QString& nomor, const std::vector<SaleLine>& lines,
                            const QString& userId) {
    const QString user = effectiveUser(userId);
    UnitOfWork work(db);
    // Only the lines are replaced; the header from the last preview stays as it was.
    db.run(QStringLiteral("DELETE FROM dpenjualan1 WHERE user_id = ?"), {user});
    insertPreviewLines(db, user, nomor, lines);
    work.commit();
}

std::vector<SaleLine> lastPreviewLines(Database& db, const QString& userId) {
    std::vector<SaleLine> lines;
    // ORDER BY ID returns the lines in the order they were inserted.
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, Disc, hargaasli FROM dpenjualan1 "
                              "WHERE user_id = ? ORDER BY ID"),
               {effectiveUser(userId)}, [&lines](const QSqlQuery& q) {
                   SaleLine l;
                   l.kode = q.value(0).toString();
                   l.nama = q.value(1).toString();
                   l.jumlah = q.value(2).toDouble();
                   l.satuan = q.value(3).toString();
                   l.harga = q.value(4).toDouble();
                   l.disc = q.value(5).toString();
                   l.hargaasli = q.value(6).toDouble();
                   // The total is rebuilt as quantity × price rather than read from the stored
                   // total column.
                   l.total = l.jumlah * l.harga;
                   lines.push_back(l);
               });
    return lines;
}

}  // namespace bx
