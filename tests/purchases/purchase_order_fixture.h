/*
 * Test helpers for purchase orders. addPurchaseOrderSetup adds the advance account and links it
 * under the 'umb' key in penghubung. orderLine and orderOf then build a document whose fields are
 * text, as the frame holds them, and fillOrderTotals derives every total box from the line totals.
 * PurchaseOrderTest runs this setup after PurchaseSaveTest's own, so the chart and supplier S01
 * already exist when an order is saved.
 */
#pragma once
// Purchase orders on the purchase chart: the advance account "umb"
// (Uang Muka Pembelian, an asset) and helpers that build an order document
// the way the order frame fills it.
#include "purchase_save_fixture.h"
#include "purchases/purchase_order.h"

namespace bx::test {

// Code of the advance account that the 'umb' penghubung row points at.
inline const QString kUangMukaBeli = QStringLiteral("01.1601");

inline void addPurchaseOrderSetup(Database& db) {
    // Added as an AKTIVA account with side D.
    addAccount(db, kUangMukaBeli, QStringLiteral("Uang Muka Pembelian"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
    db.exec(
        QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('umb', ?, 'Uang Muka Pembelian')"),
        {kUangMukaBeli});
}

inline PurchaseOrderLine orderLine(const QString& kode, const QString& nama, double jumlah, const QString& satuan,
                                   double harga) {
    // Quantity as fixed two decimals (3 becomes "3.00"); price and line total go through
    // formatStandard, as the frame shows them.
    return {kode, nama, QString::number(jumlah, 'f', 2), satuan, formatStandard(harga), formatStandard(jumlah * harga)};
}

// Fills the totals boxes the way the frame computes them.
inline void fillOrderTotals(PurchaseOrderDocument& doc, double biayaKirim, double uangMuka) {
    double subtotal = 0;
    // Subtotal is summed from the formatted line totals parsed back, so it matches what the texts
    // show.
    for (const PurchaseOrderLine& line : doc.lines) subtotal += *parseStandard(line.total);
    doc.subtotal = formatStandard(subtotal);
    doc.biayaKirim = formatStandard(biayaKirim);
    doc.totals = formatStandard(subtotal + biayaKirim);
    doc.uangMuka = formatStandard(uangMuka);
    // Example: subtotal 1,100,000, freight 5,000 and down payment 250,000 give totals 1,105,000
    // and sisa 855,000.
    doc.sisa = formatStandard(subtotal + biayaKirim - uangMuka);
}

inline PurchaseOrderDocument orderOf(std::vector<PurchaseOrderLine> lines, double biayaKirim = 0, double uangMuka = 0,
                                     PurchasePayment payment = PurchasePayment::Kas) {
    PurchaseOrderDocument doc;
    // Fixed header values: ordered 14 March and delivered 18 March, so print tests can expect
    // these dates.
    doc.nomor = QStringLiteral("PO0324A10001");
    doc.tanggal = QDate(2024, 3, 14);
    doc.kodePemasok = QStringLiteral("S01");
    doc.namaPemasok = QStringLiteral("PT Sumber Makmur");
    doc.referensi = QStringLiteral("-");
    doc.keterangan = QStringLiteral("Stok lebaran");
    doc.masa = QStringLiteral("7");
    doc.tglKirim = QDate(2024, 3, 18);
    doc.payment = payment;
    doc.lines = std::move(lines);
    fillOrderTotals(doc, biayaKirim, uangMuka);
    return doc;
}

class PurchaseOrderTest : public PurchaseSaveTest {
protected:
    void SetUp() override {
        PurchaseSaveTest::SetUp();
        addPurchaseOrderSetup(db());
    }
};

}  // namespace bx::test
