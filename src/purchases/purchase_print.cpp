/*
 * Builds the purchase note on the DataReport3 layout and fills it in one of two ways. purchaseNote
 * reads a saved purchase from hpembelian/dpembelian. storeAndPreviewPurchase parses the frame's
 * texts, rewrites this user's rows in hpembelian1/dpembelian1 inside one UnitOfWork, and then
 * reads the lines back from that copy. Both paths gather a NoteHead and a RowSet and hand them to
 * buildNote, which sets DataReport3's labels by name, so label names here and in DataReport3 must
 * change together. lastPurchasePreviewLines reads the same preview rows back as grid lines.
 */
#include "purchases/purchase_print.h"

#include "core/database.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_blocks.h"
#include "platform/values.h"
#include "purchases/purchase_print_style.h"

#include <cmath>

namespace bx {
namespace {

using report::Align;
using report::Col;

// An amount box or cell: empty counts as 0; anything else must be a number
// read one way (a text that reads two ways is refused with both readings).
double noteAmountOf(const QString& text, const QString& what) {
    // Blank or whitespace-only text gives 0 before any parsing, so an empty optional box never
    // raises.
    if (text.trimmed().isEmpty()) return 0;
    const std::optional<double> value = typedNumber(text);
    // Text that typedNumber cannot read, or that reads as infinity or NaN, raises a
    // ValidationError naming `what`; for example, "abc" in the PPN box gives "Nilai PPN bukan
    // angka !".
    if (!value || !std::isfinite(*value))
        throw ValidationError(QStringLiteral("Nilai %1 bukan angka !").arg(what), QStringLiteral("Pesan"));
    return *value;
}

// The short code stored in the preview header's tipe column; the empty return after the switch
// covers a value outside the three listed kinds.
QString tipeOf(PurchaseKind kind) {
    switch (kind) {
        case PurchaseKind::Direct: return QStringLiteral("bl");
        case PurchaseKind::FromOrder: return QStringLiteral("do");
        case PurchaseKind::Adjustment: return QStringLiteral("p");
    }
    return {};
}

// The text stored in cara_bayar. None breaks out to an empty string, which the insert passes
// through textOrNull.
QString caraBayarOf(PurchasePayment payment) {
    switch (payment) {
        case PurchasePayment::Kas: return QStringLiteral("Kas");
        case PurchasePayment::Bank: return QStringLiteral("Bank");
        case PurchasePayment::BG: return QStringLiteral("BG");
        case PurchasePayment::None: break;
    }
    return {};
}

// The header values a note prints, from the purchase or from the preview copy.
struct NoteHead {
    QString nomor;
    QString tanggal;  // ISO
    QString pemasok;
    QString kodePemasok;
    QString keterangan;
    // The lines subtotal, printed at Label17.
    double total = 0;
    double biayaKirim = 0;
    double ppn = 0;
    // The grand total, printed at Label27 under "Total Seluruhnya".
    double totals = 0;
    // Printed summed with uangMuka2 at Label30 under "Jumlah Bayar".
    double uangMuka = 0;
    double uangMuka2 = 0;
    // The rest, printed at Label32 under "Sisa".
    double hutang = 0;
};

// Starts from a fresh DataReport3 and overwrites its captions. A null companyTitle keeps the
// company's own name (purchaseNote passes QString()), while the preview passes "Preview".
PurchaseNote buildNote(Database& db, const NoteHead& head, report::RowSet rows, const QString& companyTitle,
                       const PurchaseNoteCaptions& captions) {
    PurchaseNote note;
    note.layout = DataReport3();
    report::Layout& l = note.layout;
    purchase_print::setCompanyAndSupplier(
        l, db, head.kodePemasok,
        {QStringLiteral("Label20"), QStringLiteral("Label21"), QStringLiteral("Label23"), QStringLiteral("Label10"),
         QStringLiteral("Label19")},
        companyTitle);
    l.setCaption(QStringLiteral("Label2"), head.nomor);
    l.setCaption(QStringLiteral("Label4"), showDate(fromIsoDate(head.tanggal)));
    l.setCaption(QStringLiteral("Label6"), head.pemasok);
    l.setCaption(QStringLiteral("Label36"), head.keterangan);
    l.setCaption(QStringLiteral("Label17"), formatStandard(head.total));
    l.setCaption(QStringLiteral("Label25"), captions.biayaKirim);
    l.setCaption(QStringLiteral("Label26"), formatStandard(head.biayaKirim));
    l.setCaption(QStringLiteral("Label27"), formatStandard(head.totals));
    // The two payments print as one figure: a from-order preview paying 100 on a down payment of
    // 400 shows 500.
    l.setCaption(QStringLiteral("Label30"), formatStandard(head.uangMuka + head.uangMuka2));
    l.setCaption(QStringLiteral("Label32"), formatStandard(head.hutang));
    l.setCaption(QStringLiteral("Label33"), captions.ppn);
    l.setCaption(QStringLiteral("Label34"), formatStandard(head.ppn));
    // The line count, printed between "Total :" and "baris"; it is read before `rows` is moved
    // into the note below.
    l.setCaption(QStringLiteral("Label46"), QString::number(rows.size()));
    // The "Nomor Order" pair is declared hidden in DataReport3 and is shown only for a non-blank
    // order number. The preview clears that number for kinds other than FromOrder.
    if (!captions.noOrder.trimmed().isEmpty()) {
        l.setVisible(QStringLiteral("Label43"), true);
        l.setVisible(QStringLiteral("Label44"), true);
        l.setCaption(QStringLiteral("Label44"), captions.noOrder.trimmed());
    }
    note.rows = std::move(rows);
    return note;
}

// The document column is "nomor", the same name DataReport3 gives layoutWithHeader as its document
// field.
report::RowSet goodsLineRows() { return purchase_print::goodsRows(QStringLiteral("nomor")); }

// A column that may be NULL in an older file counts as 0.
double amount(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

// Declares the layout whose labels buildNote fills: the header rows carry Label2, 4, 6, 23 and 36
// and the phone/fax pair Label10/Label19, and the footer carries Label17 to Label34 and the hidden
// Label43/Label44.
report::Layout DataReport3() {
    using namespace purchase_print;
    report::LayoutBuilder b =
        layoutWithHeader(QStringLiteral("DataReport3"), QStringLiteral("nomor"), QStringLiteral("Label20"),
                         QStringLiteral("Label21"), QStringLiteral("Faktur Pembelian"), QStringLiteral("Label9"));
    report::cellRows(
        b, {entryRow(QStringLiteral("Nomor Trans.      :"), QStringLiteral("Label2"),
                     QStringLiteral("Nama Pemasok     :"), QStringLiteral("Label6")),
            withPhoneAndFax(entryRow(QStringLiteral("Tanggal               :"), QStringLiteral("Label4")),
                            QStringLiteral("Label10"), QStringLiteral("Label19")),
            entryRow(QStringLiteral("Diterima Oleh       :"), {}, QStringLiteral("Alamat                   :"),
                     QStringLiteral("Label23")),
            {{QStringLiteral("Keterangan         :"), kCaption}, {{}, {34, 0}, QStringLiteral("Label36")}}});
    // Footer rows from top to bottom: Total, with the line count before it; freight and PPN, whose
    // captions come from Label25 and Label33; the bold grand total, preceded by the hidden order
    // number; the amount paid; the rest.
    goodsAndTotals(b,
                   {{.caption = QStringLiteral("Total"),
                     .value = QStringLiteral("Label17"),
                     .before = {{QStringLiteral("Total :"), {0, 12}},
                                {{}, {12, 10, Align::Right}, QStringLiteral("Label46")},
                                {QStringLiteral("baris"), {23, 12}}}},
                    {QStringLiteral("Biaya Kirim"), QStringLiteral("Label26"), QStringLiteral("Label25")},
                    {QStringLiteral("PPN"), QStringLiteral("Label34"), QStringLiteral("Label33")},
                    {.caption = QStringLiteral("Total Seluruhnya"),
                     .value = QStringLiteral("Label27"),
                     .bold = true,
                     .before = {{.caption = QStringLiteral("Nomor Order  :"),
                                 .col = {0, 30},
                                 .label = QStringLiteral("Label43"),
                                 .hidden = true},
                                {.caption = {}, .col = {30, 40}, .label = QStringLiteral("Label44"), .hidden = true}}},
                    {QStringLiteral("Jumlah Bayar"), QStringLiteral("Label30")},
                    {QStringLiteral("Sisa"), QStringLiteral("Label32")}});
    signatures(b, QStringLiteral("Diterima Oleh,"), QStringLiteral("Diperiksa Oleh,"), QStringLiteral("Mengetahui,"));
    return b.build();
}

// The number is trimmed before lookup, and a missing header raises ReportError. The lines are then
// read under the number as stored, in id order, so they keep entry order.
PurchaseNote purchaseNote(Database& db, const QString& nomor, const PurchaseNoteCaptions& captions) {
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT nomor, tanggal, pemasok, kode_pemasok, keterangan, total, biaya_kirim, ppn, totals, "
                       "uang_muka, uang_muka2, hutang FROM hpembelian WHERE nomor = ?"),
        {nomor.trimmed()});
    if (h.isEmpty())
        throw report::ReportError(
            QStringLiteral("Pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain.")
                .arg(nomor.trimmed()));
    // Positional, so the order must follow the SELECT's columns; NULL amounts count as 0 through
    // amount.
    NoteHead head{h[0].toString(), h[1].toString(), h[2].toString(), h[3].toString(), h[4].toString(), amount(h[5]),
                  amount(h[6]),    amount(h[7]),    amount(h[8]),    amount(h[9]),    amount(h[10]),   amount(h[11])};
    report::RowSet rows = goodsLineRows();
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM dpembelian WHERE nomor = ? "
                              "ORDER BY id"),
               {head.nomor}, [&](const QSqlQuery& q) {
                   rows.addRow({head.nomor, q.value(0), q.value(1), formatQuantity(q.value(2).toDouble()), q.value(3),
                                amount(q.value(4)), amount(q.value(5))});
               });
    // A null title makes setCompanyAndSupplier print the company's name.
    return buildNote(db, head, std::move(rows), QString(), captions);
}

QString purchasePreviewRefusal(const PurchaseDocument& doc) {
    // All four fields must be non-blank, referensi included, even though the message names only
    // the supplier and the remark.
    if (doc.kodePemasok.trimmed().isEmpty() || doc.namaPemasok.trimmed().isEmpty() ||
        doc.keterangan.trimmed().isEmpty() || doc.referensi.trimmed().isEmpty())
        return QStringLiteral("Pilih dulu nama pemasok dan isi kolom keterangan !");
    // A blank paid box counts as 0. Text that parseStandard cannot read yields no value and passes
    // this check.
    const std::optional<double> paid = doc.jumlahBayar.trimmed().isEmpty() ? 0.0 : parseStandard(doc.jumlahBayar);
    if (paid && !moneyIsZero(*paid) && doc.payment == PurchasePayment::None)
        return QStringLiteral("Pilih Cara Pembayaran");
    return {};
}

// A subtotal that does not parse counts as 0 rather than refusing.
double purchaseLinesTotal(const PurchaseDocument& doc) { return parseStandardOr(doc.subtotal, 0.0); }

PurchaseNote storeAndPreviewPurchase(Database& db, const PurchaseDocument& doc, const QString& userId,
                                     const PurchaseNoteCaptions& captions) {
    // Every amount is parsed before the transaction, so a ValidationError leaves the preview copy
    // untouched.
    NoteHead head;
    head.nomor = doc.nomor.trimmed();
    head.tanggal = isoDate(doc.tanggal);
    head.pemasok = doc.namaPemasok;
    head.kodePemasok = doc.kodePemasok.trimmed();
    head.keterangan = doc.keterangan;
    head.total = noteAmountOf(doc.subtotal, QStringLiteral("Total"));
    head.biayaKirim = noteAmountOf(doc.biayaKirim, QStringLiteral("Biaya Kirim"));
    head.ppn = noteAmountOf(doc.ppn, QStringLiteral("PPN"));
    head.totals = noteAmountOf(doc.totals, QStringLiteral("Total Seluruhnya"));
    head.uangMuka = noteAmountOf(doc.jumlahBayar, QStringLiteral("Jumlah"));
    // Only FromOrder carries the second down payment; for other kinds it is 0 whatever the box
    // holds.
    head.uangMuka2 =
        doc.kind == PurchaseKind::FromOrder ? noteAmountOf(doc.uangMuka, QStringLiteral("Uang Muka")) : 0.0;
    head.hutang = noteAmountOf(doc.sisa, QStringLiteral("Sisa"));
    struct Row {
        QString kode, nama, satuan;
        double jumlah, harga, total;
    };
    std::vector<Row> lines;
    // Counts from 1, so a bad cell in the third line raises "Nilai baris 3 bukan angka !".
    int n = 0;
    for (const PurchaseLine& line : doc.lines) {
        ++n;
        const QString where = QStringLiteral("baris %1").arg(n);
        lines.push_back({line.kode.trimmed(), line.nama, line.satuan.trimmed(), noteAmountOf(line.jumlah, where),
                         noteAmountOf(line.harga, where), noteAmountOf(line.total, where)});
    }
    // Direct stores the typed reference and Adjustment the trimmed purchase number; FromOrder
    // stores none here and its order number goes to no_po instead.
    const QString reference = doc.kind == PurchaseKind::Direct       ? doc.referensi
                              : doc.kind == PurchaseKind::Adjustment ? doc.noPembelian.trimmed()
                                                                     : QString();

    {
        // The deletes and the inserts share one UnitOfWork, and commit is reached only after every
        // statement has run.
        UnitOfWork work(db);
        db.run(QStringLiteral("DELETE FROM hpembelian1 WHERE user_id = ?"), {userId});
        db.run(QStringLiteral("DELETE FROM dpembelian1 WHERE user_id = ?"), {userId});
        db.run(
            QStringLiteral("INSERT INTO hpembelian1 (user_id, nomor, tanggal, keterangan, kode_pemasok, pemasok, "
                           "biaya_kirim, ppn, totals, total, uang_muka, uang_muka2, tipe, no_ref, no_po, "
                           "cara_bayar, hutang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {userId, head.nomor, head.tanggal, head.keterangan, head.kodePemasok, head.pemasok, head.biayaKirim,
             head.ppn, head.totals, head.total, head.uangMuka, head.uangMuka2, tipeOf(doc.kind), textOrNull(reference),
             textOrNull(doc.kind == PurchaseKind::FromOrder ? doc.noOrder.trimmed() : QString()),
             textOrNull(caraBayarOf(doc.payment)), head.hutang});
        // Each line stores its unit as satuan, satuan2 and satuan3, with jml_kembali 0 and sisa
        // equal to its quantity.
        for (const Row& r : lines)
            db.run(QStringLiteral("INSERT INTO dpembelian1 (user_id, nomor, kode, nama, jumlah, satuan, satuan2, "
                                  "satuan3, harga, total, jml_kembali, sisa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                                  "?)"),
                   {userId, head.nomor, r.kode, r.nama, r.jumlah, r.satuan, r.satuan, r.satuan, r.harga, r.total,
                    r.jumlah});
        work.commit();
    }

    // The note's lines come from the copy just committed, in ID order, so the preview shows what
    // was stored.
    report::RowSet rows = goodsLineRows();
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM dpembelian1 WHERE user_id = ? "
                              "ORDER BY ID"),
               {userId}, [&](const QSqlQuery& q) {
                   rows.addRow({head.nomor, q.value(0), q.value(1), formatQuantity(q.value(2).toDouble()), q.value(3),
                                amount(q.value(4)), amount(q.value(5))});
               });
    // Works on a copy so the caller's captions are left unchanged.
    PurchaseNoteCaptions shown = captions;
    if (doc.kind != PurchaseKind::FromOrder) shown.noOrder.clear();
    return buildNote(db, head, std::move(rows), QStringLiteral("Preview"), shown);
}

// Reads this user's preview copy back for the grid; a user with no rows gets an empty vector.
std::vector<PurchaseLine> lastPurchasePreviewLines(Database& db, const QString& userId) {
    std::vector<PurchaseLine> out;
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga FROM dpembelian1 WHERE user_id = ? "
                              "ORDER BY ID"),
               {userId}, [&out](const QSqlQuery& q) {
                   PurchaseLine line;
                   line.kode = q.value(0).toString();
                   line.nama = q.value(1).toString();
                   const double jumlah = amount(q.value(2));
                   // 'g' with 15 significant digits: 3 gives "3" and 12.125 gives "12.125" before
                   // the check below.
                   line.jumlah = QString::number(jumlah, 'g', 15);
                   // Handed back as text that reads one way: 12.125 as "12.1250".
                   if (readsTwoWays(line.jumlah)) line.jumlah += QLatin1Char('0');
                   line.satuan = q.value(3).toString();
                   line.harga = formatStandard(amount(q.value(4)));
                   // The total of the price as now shown, at double precision.
                   line.total = formatStandard(jumlah * *parseStandard(line.harga));
                   out.push_back(line);
               });
    return out;
}

}  // namespace bx
