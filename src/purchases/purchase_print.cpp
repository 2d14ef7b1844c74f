#include "purchases/purchase_print.h"

#include "core/company.h"
#include "core/database.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <cmath>

namespace bx {
namespace {

using report::Align;
using report::Col;

QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// An amount box or cell: empty counts as 0; anything else must be a number.
double amountOf(const QString& text, const QString& what) {
    if (text.trimmed().isEmpty()) return 0;
    const std::optional<double> value = parseStandard(text);
    if (!value || !std::isfinite(*value))
        throw ValidationError(QStringLiteral("Nilai %1 bukan angka !").arg(what), QStringLiteral("Pesan"));
    return *value;
}

QString tipeOf(PurchaseKind kind) {
    switch (kind) {
        case PurchaseKind::Direct: return QStringLiteral("bl");
        case PurchaseKind::FromOrder: return QStringLiteral("do");
        case PurchaseKind::Adjustment: return QStringLiteral("p");
    }
    return {};
}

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
    double total = 0;
    double biayaKirim = 0;
    double ppn = 0;
    double totals = 0;
    double uangMuka = 0;
    double uangMuka2 = 0;
    double hutang = 0;
};

PurchaseNote buildNote(Database& db, const NoteHead& head, report::RowSet rows, const QString& companyTitle,
                       const PurchaseNoteCaptions& captions) {
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    QString alamat, telepon, fax;
    const QVariantList supplier =
        db.firstRow(QStringLiteral("SELECT alamat, telepon, fax FROM pemasok WHERE kode = ?"), {head.kodePemasok});
    if (!supplier.isEmpty()) {
        alamat = supplier[0].toString();
        telepon = supplier[1].toString();
        fax = supplier[2].toString();
    }
    PurchaseNote note;
    note.layout = DataReport3();
    report::Layout& l = note.layout;
    l.setCaption(QStringLiteral("Label2"), head.nomor);
    l.setCaption(QStringLiteral("Label4"), showDate(fromIsoDate(head.tanggal)));
    l.setCaption(QStringLiteral("Label6"), head.pemasok);
    l.setCaption(QStringLiteral("Label20"), companyTitle.isNull() ? company.nama : companyTitle);
    l.setCaption(QStringLiteral("Label10"), telepon);
    l.setCaption(QStringLiteral("Label19"), fax);
    l.setCaption(QStringLiteral("Label21"), company.alamat);
    l.setCaption(QStringLiteral("Label23"), alamat);
    l.setCaption(QStringLiteral("Label36"), head.keterangan);
    l.setCaption(QStringLiteral("Label17"), formatStandard(head.total));
    l.setCaption(QStringLiteral("Label25"), captions.biayaKirim);
    l.setCaption(QStringLiteral("Label26"), formatStandard(head.biayaKirim));
    l.setCaption(QStringLiteral("Label27"), formatStandard(head.totals));
    l.setCaption(QStringLiteral("Label30"), formatStandard(head.uangMuka + head.uangMuka2));
    l.setCaption(QStringLiteral("Label32"), formatStandard(head.hutang));
    l.setCaption(QStringLiteral("Label33"), captions.ppn);
    l.setCaption(QStringLiteral("Label34"), formatStandard(head.ppn));
    l.setCaption(QStringLiteral("Label46"), QString::number(rows.size()));
    if (!captions.noOrder.trimmed().isEmpty()) {
        l.setVisible(QStringLiteral("Label43"), true);
        l.setVisible(QStringLiteral("Label44"), true);
        l.setCaption(QStringLiteral("Label44"), captions.noOrder.trimmed());
    }
    note.rows = std::move(rows);
    return note;
}

report::RowSet lineRows() {
    return report::RowSet({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                           QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                           QStringLiteral("total")});
}

// A column that may be NULL in an older file counts as 0.
double amount(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

report::Layout DataReport3() {
    // Kode Barang, Nama Barang (the rest of the width), Jumlah, Satuan, Hrg Satuan, Total.
    const std::vector<Col> cols = report::columnsAcross(
        185, {{0, 28}, {}, {0, 18, Align::Right}, {0, 18}, report::amountCol(), report::amountCol()});
    const Col kode = cols[0], nama = cols[1], jumlah = cols[2], satuan = cols[3], harga = cols[4], total = cols[5];
    const Col leftCaption{0, 34}, leftValue{34, 56}, rightCaption{95, 34}, rightValue{129, 0};
    const Col footCaption{105, 40}, footValue = report::amountColEndingAt(185, true);
    const double third = 185.0 / 3;
    report::LayoutBuilder b(QStringLiteral("DataReport3"));
    b.documentField(QStringLiteral("nomor"))
        .paper(report::Paper::a4())
        .pageHeader()
        .row(6)
        .label(QStringLiteral("Label20"), QString(), {0, 0})
        .bold()
        .row()
        .label(QStringLiteral("Label21"), QString(), {0, 0})
        .row(7)
        .label(QStringLiteral("Label9"), QStringLiteral("Faktur Pembelian"), {0, 0, Align::Center})
        .bold()
        .row()
        .text(QStringLiteral("Nomor Trans.      :"), leftCaption)
        .label(QStringLiteral("Label2"), QString(), leftValue)
        .text(QStringLiteral("Nama Pemasok     :"), rightCaption)
        .label(QStringLiteral("Label6"), QString(), rightValue)
        .row()
        .text(QStringLiteral("Tanggal               :"), leftCaption)
        .label(QStringLiteral("Label4"), QString(), leftValue)
        .text(QStringLiteral("Telepon / Fax        :"), rightCaption)
        .label(QStringLiteral("Label10"), QString(), {129, 26})
        .text(QStringLiteral("/"), {155, 3})
        .label(QStringLiteral("Label19"), QString(), {158, 0})
        .row()
        .text(QStringLiteral("Diterima Oleh       :"), leftCaption)
        .text(QStringLiteral("Alamat                   :"), rightCaption)
        .label(QStringLiteral("Label23"), QString(), rightValue)
        .row()
        .text(QStringLiteral("Keterangan         :"), leftCaption)
        .label(QStringLiteral("Label36"), QString(), {34, 0})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Kode Barang"), kode)
        .text(QStringLiteral("Nama Barang"), nama)
        .text(QStringLiteral("Jumlah"), jumlah)
        .text(QStringLiteral("Satuan"), satuan)
        .text(QStringLiteral("Hrg Satuan"), harga)
        .text(QStringLiteral("Total"), total)
        .row(3)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("kode"), kode)
        .named(QStringLiteral("Text1"))
        .field(QStringLiteral("nama"), nama)
        .named(QStringLiteral("Text2"))
        .field(QStringLiteral("jumlah"), jumlah)
        .named(QStringLiteral("Text3"))
        .field(QStringLiteral("satuan"), satuan)
        .named(QStringLiteral("Text4"))
        .money(QStringLiteral("harga"), harga)
        .named(QStringLiteral("Text5"))
        .money(QStringLiteral("total"), total)
        .named(QStringLiteral("Text6"))
        .reportFooter()
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Total :"), {0, 12})
        .label(QStringLiteral("Label46"), QString(), {12, 10, Align::Right})
        .text(QStringLiteral("baris"), {23, 12})
        .text(QStringLiteral("Total"), footCaption)
        .label(QStringLiteral("Label17"), QString(), footValue)
        .row()
        .label(QStringLiteral("Label25"), QStringLiteral("Biaya Kirim"), footCaption)
        .label(QStringLiteral("Label26"), QString(), footValue)
        .row()
        .label(QStringLiteral("Label33"), QStringLiteral("PPN"), footCaption)
        .label(QStringLiteral("Label34"), QString(), footValue)
        .row()
        .label(QStringLiteral("Label43"), QStringLiteral("Nomor Order  :"), {0, 30})
        .hidden()
        .label(QStringLiteral("Label44"), QString(), {30, 40})
        .hidden()
        .text(QStringLiteral("Total Seluruhnya"), footCaption)
        .label(QStringLiteral("Label27"), QString(), footValue)
        .bold()
        .row()
        .text(QStringLiteral("Jumlah Bayar"), footCaption)
        .label(QStringLiteral("Label30"), QString(), footValue)
        .row()
        .text(QStringLiteral("Sisa"), footCaption)
        .label(QStringLiteral("Label32"), QString(), footValue)
        .gap(6)
        .row()
        .text(QStringLiteral("Diterima Oleh,"), {0, third, Align::Center})
        .text(QStringLiteral("Diperiksa Oleh,"), {third, third, Align::Center})
        .text(QStringLiteral("Mengetahui,"), {2 * third, third, Align::Center})
        .gap(15)
        .row()
        .text(QStringLiteral("(                              )"), {0, third, Align::Center})
        .text(QStringLiteral("(                              )"), {third, third, Align::Center})
        .text(QStringLiteral("(                              )"), {2 * third, third, Align::Center});
    return b.build();
}

PurchaseNote purchaseNote(Database& db, const QString& nomor, const PurchaseNoteCaptions& captions) {
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT nomor, tanggal, pemasok, kode_pemasok, keterangan, total, biaya_kirim, ppn, totals, "
                       "uang_muka, uang_muka2, hutang FROM hpembelian WHERE nomor = ?"),
        {nomor.trimmed()});
    if (h.isEmpty())
        throw report::ReportError(
            QStringLiteral("Pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain.")
                .arg(nomor.trimmed()));
    NoteHead head{h[0].toString(), h[1].toString(), h[2].toString(), h[3].toString(), h[4].toString(), amount(h[5]),
                  amount(h[6]),    amount(h[7]),    amount(h[8]),    amount(h[9]),    amount(h[10]),   amount(h[11])};
    report::RowSet rows = lineRows();
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM dpembelian WHERE nomor = ? "
                              "ORDER BY id"),
               {head.nomor}, [&](const QSqlQuery& q) {
                   rows.addRow({head.nomor, q.value(0), q.value(1), formatQuantity(q.value(2).toDouble()), q.value(3),
                                amount(q.value(4)), amount(q.value(5))});
               });
    return buildNote(db, head, std::move(rows), QString(), captions);
}

QString purchasePreviewRefusal(const PurchaseDocument& doc) {
    if (doc.kodePemasok.trimmed().isEmpty() || doc.namaPemasok.trimmed().isEmpty() ||
        doc.keterangan.trimmed().isEmpty() || doc.referensi.trimmed().isEmpty())
        return QStringLiteral("Pilih dulu nama pemasok dan isi kolom keterangan !");
    const std::optional<double> paid = doc.jumlahBayar.trimmed().isEmpty() ? 0.0 : parseStandard(doc.jumlahBayar);
    if (paid && !moneyIsZero(*paid) && doc.payment == PurchasePayment::None)
        return QStringLiteral("Pilih Cara Pembayaran");
    return {};
}

double purchaseLinesTotal(const PurchaseDocument& doc) { return parseStandardOr(doc.subtotal, 0.0); }

PurchaseNote storeAndPreviewPurchase(Database& db, const PurchaseDocument& doc, const QString& userId,
                                     const PurchaseNoteCaptions& captions) {
    NoteHead head;
    head.nomor = doc.nomor.trimmed();
    head.tanggal = isoDate(doc.tanggal);
    head.pemasok = doc.namaPemasok;
    head.kodePemasok = doc.kodePemasok.trimmed();
    head.keterangan = doc.keterangan;
    head.total = amountOf(doc.subtotal, QStringLiteral("Total"));
    head.biayaKirim = amountOf(doc.biayaKirim, QStringLiteral("Biaya Kirim"));
    head.ppn = amountOf(doc.ppn, QStringLiteral("PPN"));
    head.totals = amountOf(doc.totals, QStringLiteral("Total Seluruhnya"));
    head.uangMuka = amountOf(doc.jumlahBayar, QStringLiteral("Jumlah"));
    head.uangMuka2 = doc.kind == PurchaseKind::FromOrder ? amountOf(doc.uangMuka, QStringLiteral("Uang Muka")) : 0.0;
    head.hutang = amountOf(doc.sisa, QStringLiteral("Sisa"));
    struct Row {
        QString kode, nama, satuan;
        double jumlah, harga, total;
    };
    std::vector<Row> lines;
    int n = 0;
    for (const PurchaseLine& line : doc.lines) {
        ++n;
        const QString where = QStringLiteral("baris %1").arg(n);
        lines.push_back({line.kode.trimmed(), line.nama, line.satuan.trimmed(), amountOf(line.jumlah, where),
                         amountOf(line.harga, where), amountOf(line.total, where)});
    }
    const QString reference = doc.kind == PurchaseKind::Direct       ? doc.referensi
                              : doc.kind == PurchaseKind::Adjustment ? doc.noPembelian.trimmed()
                                                                     : QString();

    {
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
        for (const Row& r : lines)
            db.run(QStringLiteral("INSERT INTO dpembelian1 (user_id, nomor, kode, nama, jumlah, satuan, satuan2, "
                                  "satuan3, harga, total, jml_kembali, sisa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                                  "?)"),
                   {userId, head.nomor, r.kode, r.nama, r.jumlah, r.satuan, r.satuan, r.satuan, r.harga, r.total,
                    r.jumlah});
        work.commit();
    }

    report::RowSet rows = lineRows();
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM dpembelian1 WHERE user_id = ? "
                              "ORDER BY ID"),
               {userId}, [&](const QSqlQuery& q) {
                   rows.addRow({head.nomor, q.value(0), q.value(1), formatQuantity(q.value(2).toDouble()), q.value(3),
                                amount(q.value(4)), amount(q.value(5))});
               });
    PurchaseNoteCaptions shown = captions;
    if (doc.kind != PurchaseKind::FromOrder) shown.noOrder.clear();
    return buildNote(db, head, std::move(rows), QStringLiteral("Preview"), shown);
}

std::vector<PurchaseLine> lastPurchasePreviewLines(Database& db, const QString& userId) {
    std::vector<PurchaseLine> out;
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga FROM dpembelian1 WHERE user_id = ? "
                              "ORDER BY ID"),
               {userId}, [&out](const QSqlQuery& q) {
                   PurchaseLine line;
                   line.kode = q.value(0).toString();
                   line.nama = q.value(1).toString();
                   const double jumlah = amount(q.value(2));
                   line.jumlah = QString::number(jumlah, 'g', 15);
                   line.satuan = q.value(3).toString();
                   line.harga = formatStandard(amount(q.value(4)));
                   // The total of the price as now shown, at double precision.
                   line.total = formatStandard(jumlah * *parseStandard(line.harga));
                   out.push_back(line);
               });
    return out;
}

}  // namespace bx
