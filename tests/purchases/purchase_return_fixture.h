#pragma once
// What the return tests add to the purchase fixture: a boxed item K12 (PCS,
// DUS of 12; 100 in the warehouse and 20 in the shop window at a cost of
// 1,000), an item R01 with plenty of stock (PCS, BOX of 10; 1,000 at a cost
// of 1,000) on the same inventory account as B01, open payables of S01, and
// the return document built the way the return frame fills its boxes.
#include "purchase_save_fixture.h"
#include "purchases/purchase_return.h"

namespace bx::test {

inline void addReturnItems(Database& db) {
    const char* insert =
        "INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase, hpp, ppn, "
        "perkiraan_barang, deskripsi_barang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'n', ?, ?)";
    db.exec(QLatin1String(insert),
            {"K12", "Kopi Sachet", "PCS", "DUS", 12.0, 100.0, 20.0, 1000.0, kPersediaan, "Persediaan Barang Dagang"});
    db.exec(QLatin1String(insert),
            {"R01", "Rokok Filter", "PCS", "BOX", 10.0, 1000.0, 0.0, 1000.0, kPersediaan, "Persediaan Barang Dagang"});
}

inline void addPayable(Database& db, const QString& nomor, double sisa, const QString& noRef = QStringLiteral("PT01")) {
    db.exec(QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, "
                           "kredit, debet, sisa, jatuh_tempo, Status) VALUES (?, '2024-03-01', 'S01', "
                           "'PT Sumber Makmur', ?, 'Pembelian', ?, 0, ?, '2024-04-01', 'b')"),
            {nomor, noRef, sisa, sisa});
}

inline PurchaseReturnLine returnLine(const QString& kode, const QString& nama, double jumlah, const QString& satuan,
                                     double harga, qint64 purchaseLine = 0) {
    PurchaseReturnLine line;
    line.kode = kode;
    line.nama = nama;
    line.jumlah = formatQuantity(jumlah);
    line.satuan = satuan;
    line.harga = formatStandard(harga);
    line.total = formatStandard(jumlah * harga);
    line.purchaseLine = purchaseLine;
    return line;
}

// The totals boxes as the frame's totals routine fills them.
inline void fillReturnTotals(PurchaseReturnDocument& doc, double biayaKirim, double ppn, double refund) {
    double subtotal = 0;
    for (const PurchaseReturnLine& line : doc.lines) subtotal += *parseStandard(line.total);
    doc.subtotal = formatStandard(subtotal);
    doc.biayaKirim = formatStandard(biayaKirim);
    doc.ppn = formatStandard(ppn);
    doc.totals = formatStandard(subtotal + biayaKirim + ppn);
    doc.jumlahBayar = formatStandard(refund);
    doc.sisa = formatStandard(subtotal + biayaKirim + ppn - refund);
}

// A return typed freely, refunded in cash as far as `refund` goes; the rest
// becomes a negative payable unless `hutang` names one to cut.
inline PurchaseReturnDocument returnOf(std::vector<PurchaseReturnLine> lines, double refund,
                                       const QString& hutang = QStringLiteral("t"), double biayaKirim = 0,
                                       double ppn = 0) {
    PurchaseReturnDocument doc;
    doc.nomor = QStringLiteral("PR0324A10001");
    doc.tanggal = QDate(2024, 3, 16);
    doc.kodePemasok = QStringLiteral("S01");
    doc.namaPemasok = QStringLiteral("PT Sumber Makmur");
    doc.keterangan = QStringLiteral("Barang rusak");
    doc.caraBayar = QStringLiteral("Kas");
    doc.refund = ReturnRefund::Kas;
    doc.hutang = hutang;
    doc.lines = std::move(lines);
    fillReturnTotals(doc, biayaKirim, ppn, refund);
    return doc;
}

class PurchaseReturnTest : public PurchaseSaveTest {
protected:
    void SetUp() override {
        PurchaseSaveTest::SetUp();
        addReturnItems(db());
    }
    QVariantList row(const QString& sql, const QVariantList& params = {}) { return rowOf(db(), sql, params); }
};

}  // namespace bx::test
