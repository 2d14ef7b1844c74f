// The supplier's tax invoice on a purchase and a purchase return, as every
// save path takes it with no screen in front: the number's form by its date
// (17 digits, 16 before 2025), the number and the date together, only on a
// document with VAT; a refusal names its box and writes nothing, a number
// taken is stored as its digits beside its date.
#include "platform/agreement.h"
#include "platform/errors.h"
#include "purchase_receipt_fixture.h"
#include "purchase_return_fixture.h"
#include "support/agreements.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// The document with `vat` added to its VAT, its grand total and its rest.
template <class Document>
void addVat(Document& doc, double vat) {
    // VAT is replaced rather than added to, while the grand total and the rest owed are each
    // parsed and raised by `vat`; with `vat` 0 only the VAT is set to zero and the other two keep
    // their values.
    doc.ppn = formatStandard(vat);
    doc.totals = formatStandard(*parseStandard(doc.totals) + vat);
    doc.sisa = formatStandard(*parseStandard(doc.sisa) + vat);
}

// Runs the receipt fixture's set-up first, then adds the return items to the same database, so the
// Return cases can build a line for R01.
class SupplierTaxInvoice : public PurchaseReceiptTest {
protected:
    void SetUp() override {
        PurchaseReceiptTest::SetUp();
        addReturnItems(db());
    }
};

TEST_F(SupplierTaxInvoice, EverySaveChecksTheNumberAndDateAndStoresTheDigits) {
    enum class Doc { Direct, FromOrder, Adjustment, Return };
    struct Case {
        const char* what;
        Doc doc;
        double vat;
        const char* number;
        const char* date;
        const char* refusedBox;  // nullptr: saved
        const char* said;        // the refusal's start, or the stored "number|date"
    };
    // A saved case's `said` is the exact stored "number|date": separators are dropped
    // ("010.000-24.12345678" becomes "0100002412345678") and a day/month date becomes ISO
    // ("2/1/2025" becomes "2025-01-02"). A refused case's `said` is only the start of the message.
    const Case cases[] = {
        {"old form before 2025", Doc::Direct, 10000, "010.000-24.12345678", "14/03/2024", nullptr,
         "0100002412345678|2024-03-14"},
        {"Coretax form from 2025", Doc::Direct, 10000, "04002500000000123", "2/1/2025", nullptr,
         "04002500000000123|2025-01-02"},
        {"Coretax form dated before 2025", Doc::Direct, 10000, "04002400000000123", "14/03/2024", "No. Faktur Pajak",
         "No. Faktur Pajak bertanggal sebelum 1 Januari 2025 harus berisi 16 angka (bentuk lama); yang diisi berisi "
         "17 angka."},
        {"old form dated 2025", Doc::Direct, 10000, "010.000-25.12345678", "02/01/2025", "No. Faktur Pajak",
         "No. Faktur Pajak harus berisi 17 angka (bentuk Coretax, sejak 1 Januari 2025); yang diisi berisi 16 angka."},
        {"a letter in the number", Doc::Direct, 10000, "0400250000000012A", "02/01/2025", "No. Faktur Pajak",
         "No. Faktur Pajak hanya boleh berisi angka"},
        {"number without its date", Doc::Direct, 10000, "04002500000000123", "", "Tgl. Faktur Pajak",
         "Tgl. Faktur Pajak harus diisi bersama No. Faktur Pajak !"},
        {"date without its number", Doc::Direct, 10000, "", "02/01/2025", "No. Faktur Pajak",
         "No. Faktur Pajak harus diisi bersama Tgl. Faktur Pajak !"},
        {"a date that is none", Doc::Direct, 10000, "04002500000000123", "31/02/2025", "Tgl. Faktur Pajak",
         "Tgl. Faktur Pajak \"31/02/2025\" bukan tanggal"},
        {"a number on a purchase without VAT", Doc::Direct, 0, "04002500000000123", "02/01/2025", "No. Faktur Pajak",
         "No. Faktur Pajak hanya untuk pembelian dengan PPN: pembelian ini tanpa PPN"},
        {"neither: the invoice not in hand yet", Doc::Direct, 10000, "", "", nullptr, "|"},
        {"from an order", Doc::FromOrder, 24000, "040.025.0000000.0124", "03/01/2025", nullptr,
         "04002500000000124|2025-01-03"},
        {"from an order without VAT", Doc::FromOrder, 0, "04002500000000124", "03/01/2025", "No. Faktur Pajak",
         "No. Faktur Pajak hanya untuk pembelian dengan PPN"},
        {"an adjustment", Doc::Adjustment, 1000, "04002500000000125", "04/01/2025", nullptr,
         "04002500000000125|2025-01-04"},
        {"an adjustment with a short number", Doc::Adjustment, 1000, "0400250000000012", "04/01/2025",
         "No. Faktur Pajak", "No. Faktur Pajak harus berisi 17 angka"},
        {"a return with VAT", Doc::Return, 1000, "04002500000000126", "05/01/2025", nullptr,
         "04002500000000126|2025-01-05"},
        {"a return without VAT", Doc::Return, 0, "04002500000000126", "05/01/2025", "No. Faktur Pajak",
         "No. Faktur Pajak hanya untuk retur pembelian dengan PPN: retur pembelian ini tanpa PPN"},
        {"a return's number without its date", Doc::Return, 1000, "04002500000000126", "", "Tgl. Faktur Pajak",
         "Tgl. Faktur Pajak harus diisi bersama No. Faktur Pajak !"},
    };
    // Every case runs against the one database of this test, so the row counts are taken before
    // each save to show that a refusal wrote nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto count = [this](const char* table) {
            return db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
        };
        const int purchases = count("hpembelian");
        const int returns = count("hrbeli");
        std::function<QString()> save;
        // Chooses the table the final lookup reads; the refusal path checks both tables
        // regardless.
        const char* table = c.doc == Doc::Return ? "hrbeli" : "hpembelian";
        if (c.doc == Doc::Return) {
            PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 10, "PCS", 1000)}, 0);
            addVat(doc, c.vat);
            doc.noFakturPajak = QLatin1String(c.number);
            doc.tglFakturPajak = QLatin1String(c.date);
            // The lambda holds its own copy of `doc`, so `save` runs the document as built here
            // after this block ends.
            save = [this, doc] { return savePurchaseReturn(db(), doc).nomor; };
        } else {
            PurchaseDocument doc;
            if (c.doc == Doc::FromOrder) {
                // The order number is "PO0324A1" plus the order count plus one, padded to four
                // digits: with no order yet, the count is 0 and the number is "PO0324A10001".
                // After `addOrder` the count is 1, so the number built on the purchase names the
                // same order. `[0]` is the id of its single line.
                const qint64 line =
                    addOrder(db(), QStringLiteral("PO0324A1%1").arg(count("horbeli") + 1, 4, 10, QLatin1Char('0')),
                             {{"B02", "Teh Celup", 10, "DUS", 24000}})[0];
                doc = orderPurchase(QStringLiteral("PO0324A1%1").arg(count("horbeli"), 4, 10, QLatin1Char('0')),
                                    {{line, "B02", 10, "DUS", 24000}}, 0);
            } else {
                doc = purchaseOf({purchaseLine("B02", "Teh Celup", 100, "PCS", 1000)});
            }
            // The adjustment names purchase PT0324A10001 in `noPembelian`; the VAT and the invoice
            // are then set exactly as for a direct purchase.
            if (c.doc == Doc::Adjustment) {
                doc.kind = PurchaseKind::Adjustment;
                doc.noPembelian = QStringLiteral("PT0324A10001");
            }
            addVat(doc, c.vat);
            doc.noFakturPajak = QLatin1String(c.number);
            doc.tglFakturPajak = QLatin1String(c.date);
            save = [this, doc] { return savePurchase(db(), doc).nomor; };
        }
        // If `save` returns, the case fails. A `ValidationError` must name the expected box and
        // start with the expected text. Any other exception leaves the loop and fails the whole
        // test.
        if (c.refusedBox) {
            try {
                save();
                ADD_FAILURE() << "saved";
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.box(), QLatin1String(c.refusedBox));
                EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(c.said))) << e.text().toStdString();
            }
            EXPECT_EQ(count("hpembelian"), purchases);
            EXPECT_EQ(count("hrbeli"), returns);
            continue;
        }
        // COALESCE turns a NULL column into an empty string, so a purchase stored with no invoice
        // reads "|".
        const QString nomor = save();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COALESCE(no_faktur_pajak, '') || '|' || "
                                             "COALESCE(tgl_faktur_pajak, '') FROM %1 WHERE nomor = ?")
                                  .arg(QLatin1String(table)),
                              {nomor})
                      .toString(),
                  QString::fromUtf8(c.said));
    }
}

}  // namespace

// February 2024's VAT settled by "Setor PPN" (today 14 March 2024): an
// invoice of February on a new purchase, no month typed, is credited in
// March, the first month of its window not settled, without a question;
// February typed, and a return with VAT made in February, ask first naming
// the month and write nothing unasked.
TEST_F(SupplierTaxInvoice, AWriteIntoASettledVatMonthAsksFirst) {
    // Records February 2024's VAT as settled by journal GL0324A19999. Every write below is checked
    // against this row.
    db().exec(
        QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                       "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang) VALUES "
                       "(2024, 2, 1, 'GL0324A19999', '2024-03-10', 0, 0, 0, 0, 0, 0, '02.1201')"));
    const auto count = [this](const char* table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    PurchaseDocument proposed = purchaseOf({purchaseLine("B02", "Teh Celup", 100, "PCS", 1000)});
    addVat(proposed, 10000);
    proposed.noFakturPajak = QStringLiteral("010.000-24.12345601");
    proposed.tglFakturPajak = QStringLiteral("10/02/2024");
    // An empty result from `agreeingTo` means the save asked nothing. With no month typed, the
    // February invoice is credited to 2024-03-01, the first month after the settled one.
    EXPECT_TRUE(agreeingTo([&] { savePurchase(db(), proposed); }).isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT masa_kredit FROM hpembelian WHERE no_faktur_pajak = ?"),
                          {QStringLiteral("0100002412345601")})
                  .toString(),
              QStringLiteral("2024-03-01"));

    // The copy keeps the VAT and the February date but takes a new document number and invoice
    // number. Choosing "02/2024" by hand is what turns the save into a question.
    PurchaseDocument february = proposed;
    february.nomor = QStringLiteral("PT0324A10002");
    february.noFakturPajak = QStringLiteral("010.000-24.12345602");
    february.masaKredit = QStringLiteral("02/2024");
    // The return's own date, 20 February 2024, falls in the settled month; no invoice is set on
    // it.
    PurchaseReturnDocument back = returnOf({returnLine("R01", "Rokok Filter", 10, "PCS", 1000)}, 0);
    addVat(back, 1000);
    back.tanggal = QDate(2024, 2, 20);
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"Pembelian PT0324A10002", [&] { savePurchase(db(), february); }},
        {"Retur pembelian", [&] { savePurchaseReturn(db(), back); }}};
    // Each write must first throw `AgreementNeeded`, whose text starts with the document's name
    // and names the settled month and its journal. Nothing may be added to the purchases, the
    // returns or the journals before agreement is given.
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        const int purchases = count("hpembelian"), returns = count("hrbeli"), journals = count("hjurnal");
        try {
            write();
            ADD_FAILURE() << "not asked";
        } catch (const AgreementNeeded& e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromLatin1(what))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("PPN masa 02/2024 yang sudah disetor (jurnal GL0324A19999)")))
                << e.text().toStdString();
        }
        EXPECT_EQ(count("hpembelian"), purchases);
        EXPECT_EQ(count("hrbeli"), returns);
        EXPECT_EQ(count("hjurnal"), journals);
        // Run again with agreement, the write asks exactly once and then saves.
        EXPECT_EQ(agreeingTo(write).size(), 1);
        // Either kind of write adds exactly one document across the two tables: one purchase, or
        // one return.
        EXPECT_EQ(count("hpembelian") + count("hrbeli"), purchases + returns + 1);
    }
}
