// The input VAT by crediting month, on purchases saved through the services
// (supplier S01, VAT on 01.1501 "PPN Masukan"; today 15 March 2024, so the
// invoices are in the old 16-digit form):
//
// - a whole return and an adjustment made from a purchase with the
//   supplier's invoice carry its number and date;
// - a purchase's VAT is credited in its "Masa Kredit": the invoice's month
//   by default, up to three periods after it by choice, a fourth refused
//   naming the last month allowed, an earlier one refused too;
// - a purchase return's VAT is taken off the month it is made, without a
//   number too;
// - an invoice put on a stored purchase, corrected and cleared, with the
//   month figures following it;
// - one number on documents of two suppliers refused on every writer;
// - a database of version 50 migrated, its rows kept, the crediting month
//   the invoice's month.
// Every figure below is worked by hand in the comment above its test.
#include "core/login_state.h"
#include "core/migrations.h"
#include "platform/errors.h"
#include "purchases/purchase_list.h"
#include "purchases/purchase_return_fixture.h"
#include "purchases/supplier_tax_invoice.h"
#include "tax/coretax_input_match.h"
#include "tax/input_vat.h"
#include "tax/vat_month.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

const QString kN1 = QStringLiteral("0100002400000001");
const QString kN2 = QStringLiteral("0100002400000002");

class InputVatCrediting : public PurchaseReturnTest {
protected:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        // The output side's account, so that the month summary reads.
        addAccount(db(), QStringLiteral("02.1299"), QStringLiteral("PPN Keluaran"), QStringLiteral("PASIVA"),
                   QStringLiteral("K"));
        db().exec(
            QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES "
                           "('pj', '02.1299', 'PPN Keluaran')"));
        db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama, alamat, kota, perkiraan, deskripsi) VALUES "
                                 "('S02', 'CV Lain Jaya', 'Jl. Raya 2', 'Bandung', ?, 'Hutang Dagang')"),
                  {kHutang});
    }
    // A purchase of `pcs` PCS of tea at 1,000 with VAT 11 %, on credit.
    PurchaseDocument purchase(const QDate& day, double pcs, const QString& number = {}, const QString& date = {},
                              const QString& month = {}, const QString& supplier = QStringLiteral("S01")) {
        PurchaseDocument doc = purchaseOf({purchaseLine("B02", "Teh Celup", pcs, "PCS", 1000)}, 0, pcs * 110, 0);
        doc.tanggal = day;
        doc.jatuhTempo = day.addDays(30);
        doc.kodePemasok = supplier;
        doc.namaPemasok =
            supplier == QLatin1String("S01") ? QStringLiteral("PT Sumber Makmur") : QStringLiteral("CV Lain Jaya");
        doc.noFakturPajak = number;
        doc.tglFakturPajak = date;
        doc.masaKredit = month;
        return doc;
    }
    QString save(const PurchaseDocument& doc) { return savePurchase(db(), doc).nomor; }
    // A return of `pcs` PCS of R01 at 1,000 with VAT 11 %, typed freely.
    PurchaseReturnDocument freeReturn(const QDate& day, double pcs) {
        PurchaseReturnDocument doc =
            returnOf({returnLine("R01", "Rokok Filter", pcs, "PCS", 1000)}, 0, QStringLiteral("t"), 0, pcs * 110);
        doc.tanggal = day;
        return doc;
    }
    // The return the frame makes of the purchase picked whole.
    PurchaseReturnDocument wholeReturn(const QString& purchase, const QDate& day) {
        const std::optional<ReturnPick> pick = returnPick(db(), purchase);
        EXPECT_TRUE(pick);
        std::vector<PurchaseReturnLine> lines;
        for (const ReturnPickLine& l : pick->lines)
            lines.push_back(returnLine(l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.lineId));
        PurchaseReturnDocument doc = returnOf(lines, 0, QStringLiteral("t"), pick->biayaKirim, pick->ppn);
        doc.tanggal = day;
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        return doc;
    }
    QString stored(const char* table, const QString& nomor) {
        return db()
            .scalar(QStringLiteral("SELECT coalesce(no_faktur_pajak, '') || '|' || "
                                   "coalesce(tgl_faktur_pajak, '') FROM %1 WHERE nomor = ?")
                        .arg(QLatin1String(table)),
                    {nomor})
            .toString();
    }
    QString month(const QString& nomor) {
        return db()
            .scalar(QStringLiteral("SELECT coalesce(masa_kredit, '') FROM hpembelian WHERE nomor = ?"), {nomor})
            .toString();
    }
    // The month's credited input VAT as both screens give it, checked equal,
    // and both ledger explanations closing.
    double credited(int year, int m) {
        const InputVat in = inputVat(db(), year, m);
        const VatMonth v = vatMonth(db(), year, m);
        EXPECT_EQ(formatStandard(in.credited()), formatStandard(v.credited)) << year << "-" << m;
        EXPECT_TRUE(moneyIsZero(in.unexplained)) << year << "-" << m << " " << in.unexplained;
        EXPECT_TRUE(moneyIsZero(v.inputUnexplained)) << year << "-" << m << " " << v.inputUnexplained;
        return v.credited;
    }
};

// 100 PCS at 1,000, VAT 11,000, invoice 0100002400000001 of 14/03/2024.
// The whole return of it on 16/03 and an adjustment of VAT 1,100 on 15/03,
// both left without an invoice, carry 0100002400000001 of 14/03/2024; the
// adjustment is credited in March, the invoice's month.
TEST_F(InputVatCrediting, AWholeReturnAndAnAdjustmentFromANumberedPurchaseCarryItsNumberAndDate) {
    const QString p = save(purchase(QDate(2024, 3, 14), 100, kN1, QStringLiteral("14/03/2024")));
    EXPECT_EQ(month(p), QStringLiteral("2024-03-01"));

    PurchaseDocument adjustment = purchase(QDate(2024, 3, 15), 10);
    adjustment.kind = PurchaseKind::Adjustment;
    adjustment.noPembelian = p;
    const QString a = save(adjustment);
    EXPECT_EQ(stored("hpembelian", a), kN1 + QStringLiteral("|2024-03-14"));
    EXPECT_EQ(month(a), QStringLiteral("2024-03-01"));

    const QString r = savePurchaseReturn(db(), wholeReturn(p, QDate(2024, 3, 16))).nomor;
    EXPECT_EQ(stored("hrbeli", r), kN1 + QStringLiteral("|2024-03-14"));
    // A number typed on the return is kept as typed.
    EXPECT_EQ(storedSupplierTaxInvoice(db(), r).number, kN1);
    EXPECT_TRUE(storedSupplierTaxInvoice(db(), r).month.isEmpty());
}

// P1 28/02/2024 VAT 11,000, invoice of 01/03/2024 (two days later): credited
// in March (03/2024), booked in February.
// P2 14/03/2024 VAT 22,000, invoice of 14/03/2024, "Masa Kredit" 06/2024
// (three periods late): credited in June, booked in March.
// R  16/03/2024 a return typed freely, VAT 1,100, no number.
// February: credited 0; ledger 11,000 = booked here, credited in March 11,000.
// March:    credited 11,000 - 1,100 = 9,900; ledger 22,000 - 1,100 = 20,900
//           = 9,900 - 11,000 (credited here, booked in February)
//             + 22,000 (booked here, credited in June).
// June:     credited 22,000; ledger 0 = 22,000 - 22,000 (booked in March).
TEST_F(InputVatCrediting, VatIsCreditedInTheCreditingMonthAndAReturnIsTakenOffWhereItIsMade) {
    const QString p1 = save(purchase(QDate(2024, 2, 28), 100, kN1, QStringLiteral("01/03/2024")));
    const QString p2 =
        save(purchase(QDate(2024, 3, 14), 200, kN2, QStringLiteral("14/03/2024"), QStringLiteral("06/2024")));
    const QString r = savePurchaseReturn(db(), freeReturn(QDate(2024, 3, 16), 10)).nomor;
    EXPECT_EQ(stored("hrbeli", r), QStringLiteral("|"));
    EXPECT_EQ(month(p1), QStringLiteral("2024-03-01"));
    EXPECT_EQ(month(p2), QStringLiteral("2024-06-01"));

    EXPECT_EQ(credited(2024, 2), 0.0);
    EXPECT_EQ(credited(2024, 3), 9900.0);
    EXPECT_EQ(credited(2024, 4), 0.0);
    EXPECT_EQ(credited(2024, 6), 22000.0);

    const InputVat feb = inputVat(db(), 2024, 2);
    EXPECT_EQ(feb.ledger, 11000.0);
    EXPECT_EQ(feb.creditedElsewhere, 11000.0);
    const InputVat march = inputVat(db(), 2024, 3);
    EXPECT_EQ(march.ledger, 20900.0);
    EXPECT_EQ(march.withNumber, 11000.0);
    EXPECT_EQ(march.returns, 1100.0);
    EXPECT_EQ(march.bookedElsewhere, 11000.0);
    EXPECT_EQ(march.creditedElsewhere, 22000.0);
    QStringList kinds;
    for (const InputVatLine& l : march.lines)
        kinds << QStringLiteral("%1 %2 %3").arg(int(l.kind)).arg(l.nomor, formatStandard(l.ppn));
    EXPECT_EQ(kinds,
              (QStringList{QStringLiteral("0 %1 11,000.00").arg(p1), QStringLiteral("1 %1 -1,100.00").arg(r),
                           QStringLiteral("6 %1 22,000.00").arg(p2), QStringLiteral("7 %1 -11,000.00").arg(p1)}));
    const VatMonth v = vatMonth(db(), 2024, 3);
    EXPECT_EQ(v.ledgerMasukan, 20900.0);
    EXPECT_EQ(v.inputBookedElsewhere, 11000.0);
    EXPECT_EQ(v.inputCreditedElsewhere, 22000.0);
    EXPECT_TRUE(v.ledgerAgrees());
}

// The month chosen against the invoice of 14/03/2024: 03 to 06/2024 taken,
// 07/2024 refused naming 06/2024, 02/2024 refused naming 03/2024, a text
// that is no month refused, a month without an invoice refused.
TEST_F(InputVatCrediting, ACreditingMonthBeyondTheThirdPeriodOrBeforeTheInvoiceIsRefused) {
    struct Case {
        const char* month;
        const char* number;
        const char* date;
        const char* said;  // the refusal, or the month stored
    };
    const Case cases[] = {
        {"", "0100002400000011", "14/03/2024", "2024-03-01"},
        {"03/2024", "0100002400000012", "14/03/2024", "2024-03-01"},
        {"4/2024", "0100002400000013", "14/03/2024", "2024-04-01"},
        {"06/2024", "0100002400000014", "14/03/2024", "2024-06-01"},
        {"07/2024", "0100002400000015", "14/03/2024",
         "Masa Kredit 07/2024 terlambat: PPN Masukan Faktur Pajak tanggal 14/03/2024 dikreditkan paling lambat pada "
         "Masa 06/2024 !"},
        {"02/2024", "0100002400000016", "14/03/2024",
         "Masa Kredit 02/2024 sebelum masa Faktur Pajak tanggal 14/03/2024: PPN Masukan-nya dikreditkan paling awal "
         "pada Masa 03/2024 !"},
        {"13/2024", "0100002400000017", "14/03/2024", "Masa Kredit \"13/2024\" bukan masa"},
        {"03/2024", "", "", "Masa Kredit hanya diisi bersama No. Faktur Pajak dan Tgl. Faktur Pajak !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        const int before = rowCount(db(), QStringLiteral("hpembelian"));
        const PurchaseDocument doc =
            purchase(QDate(2024, 3, 14), 10, QLatin1String(c.number), QLatin1String(c.date), QLatin1String(c.month));
        if (QByteArray(c.said).startsWith("2024")) {
            EXPECT_EQ(month(save(doc)), QLatin1String(c.said));
            continue;
        }
        try {
            save(doc);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.box(), QStringLiteral("Masa Kredit"));
            EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(c.said))) << e.text().toStdString();
        }
        EXPECT_EQ(rowCount(db(), QStringLiteral("hpembelian")), before);
    }
    // The same rule on a stored purchase.
    const QString p = save(purchase(QDate(2024, 3, 14), 10));
    EXPECT_THROW(setSupplierTaxInvoice(db(), p, {kN1, QStringLiteral("14/03/2024"), QStringLiteral("07/2024")}),
                 ValidationError);
    EXPECT_EQ(stored("hpembelian", p), QStringLiteral("|"));
}

// P 14/03/2024 VAT 11,000 without an invoice, returned whole on 16/03
// (VAT 11,000 taken off in March).
// - no number: March credited 0 - 11,000 = -11,000, not creditable 11,000;
// - 0100002400000001 of 14/03/2024: March credited 11,000 - 11,000 = 0; the
//   return follows its purchase's number;
// - corrected to 0100002400000002 of 02/04/2024: March credited -11,000 (its
//   VAT moved to April), April 11,000; the return follows again;
// - cleared: as at the start, the return cleared with it.
TEST_F(InputVatCrediting, AnInvoicePutOnAStoredPurchaseCorrectedAndClearedMovesTheMonthsFigures) {
    const QString p = save(purchase(QDate(2024, 3, 14), 100));
    const QString r = savePurchaseReturn(db(), wholeReturn(p, QDate(2024, 3, 16))).nomor;
    EXPECT_EQ(stored("hrbeli", r), QStringLiteral("|"));
    EXPECT_EQ(credited(2024, 3), -11000.0);
    EXPECT_EQ(vatMonth(db(), 2024, 3).notCreditable, 11000.0);

    setSupplierTaxInvoice(db(), p, {QStringLiteral("010.000-24.00000001"), QStringLiteral("14/03/2024"), {}});
    EXPECT_EQ(stored("hpembelian", p), kN1 + QStringLiteral("|2024-03-14"));
    EXPECT_EQ(stored("hrbeli", r), kN1 + QStringLiteral("|2024-03-14"));
    EXPECT_EQ(storedSupplierTaxInvoice(db(), p).month, QStringLiteral("03/2024"));
    EXPECT_EQ(credited(2024, 3), 0.0);
    EXPECT_EQ(vatMonth(db(), 2024, 3).notCreditable, 0.0);

    setSupplierTaxInvoice(db(), p, {kN2, QStringLiteral("02/04/2024"), {}});
    EXPECT_EQ(stored("hrbeli", r), kN2 + QStringLiteral("|2024-04-02"));
    EXPECT_EQ(month(p), QStringLiteral("2024-04-01"));
    EXPECT_EQ(credited(2024, 3), -11000.0);
    EXPECT_EQ(credited(2024, 4), 11000.0);

    setSupplierTaxInvoice(db(), p, {});
    EXPECT_EQ(stored("hpembelian", p), QStringLiteral("|"));
    EXPECT_EQ(month(p), QString());
    EXPECT_EQ(stored("hrbeli", r), QStringLiteral("|"));
    EXPECT_EQ(credited(2024, 3), -11000.0);
    EXPECT_EQ(credited(2024, 4), 0.0);

    // A return keeps no crediting month; an unknown document is named.
    EXPECT_THROW(setSupplierTaxInvoice(db(), r, {kN1, QStringLiteral("14/03/2024"), QStringLiteral("03/2024")}),
                 ValidationError);
    EXPECT_THROW(setSupplierTaxInvoice(db(), QStringLiteral("PT9999X0001"), {}), ValidationError);
}

// 0100002400000001 stands on a purchase of S01 (PT Sumber Makmur). Every
// writer refuses it on a document of S02 (CV Lain Jaya), naming S01's
// purchase, and writes nothing; S01's own adjustment may carry it.
TEST_F(InputVatCrediting, OneNumberOnDocumentsOfTwoSuppliersIsRefusedByEveryWriter) {
    loginState().userId = "A1";
    const QString p = save(purchase(QDate(2024, 3, 14), 100, kN1, QStringLiteral("14/03/2024")));
    const QString other = save(purchase(QDate(2024, 3, 14), 50, {}, {}, {}, QStringLiteral("S02")));
    const QString said = QStringLiteral(
                             "Nomor Faktur Pajak %1 sudah dipakai pembelian %2 dari pemasok PT Sumber "
                             "Makmur (S01).")
                             .arg(kN1, p);
    CoretaxInputProposal proposal;
    proposal.purchase.nomor = other;
    proposal.coretax.nomor = kN1;
    proposal.coretax.tanggal = QDate(2024, 3, 14);
    const std::pair<const char*, std::function<void()>> writers[] = {
        {"the purchase save",
         [&] { save(purchase(QDate(2024, 3, 14), 10, kN1, QStringLiteral("14/03/2024"), {}, QStringLiteral("S02"))); }},
        {"the return save",
         [&] {
             PurchaseReturnDocument doc = freeReturn(QDate(2024, 3, 16), 10);
             doc.kodePemasok = QStringLiteral("S02");
             doc.namaPemasok = QStringLiteral("CV Lain Jaya");
             doc.noFakturPajak = kN1;
             doc.tglFakturPajak = QStringLiteral("14/03/2024");
             savePurchaseReturn(db(), doc);
         }},
        {"the typing on a stored purchase",
         [&] {
             setSupplierTaxInvoice(db(), other, {kN1, QStringLiteral("14/03/2024"), {}});
         }},
        {"Cocokkan dengan Coretax", [&] { writeInputTaxNumbers(db(), {proposal}); }},
    };
    const auto books = [this] {
        return queryLines(db(), QStringLiteral("SELECT nomor || '|' || coalesce(no_faktur_pajak, '') FROM hpembelian "
                                               "UNION ALL SELECT nomor || '|' || coalesce(no_faktur_pajak, '') FROM "
                                               "hrbeli ORDER BY 1"));
    };
    const auto before = books();
    for (const auto& [what, write] : writers) {
        SCOPED_TRACE(what);
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().startsWith(said)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("CV Lain Jaya (S02)"))) << e.text().toStdString();
        }
        EXPECT_EQ(books(), before);
    }
    // The supplier's own documents share it.
    PurchaseDocument adjustment = purchase(QDate(2024, 3, 15), 10, kN1, QStringLiteral("14/03/2024"));
    adjustment.kind = PurchaseKind::Adjustment;
    adjustment.noPembelian = p;
    EXPECT_EQ(stored("hpembelian", save(adjustment)), kN1 + QStringLiteral("|2024-03-14"));
    resetLoginState();
}

// A database of version 50 with a purchase carrying an invoice of
// 02/12/2026 (booked 28/11/2026), one without, and a return with a number:
// after the migration every row is kept, the first credited in 12/2026, the
// second and the return with no crediting month.
TEST(InputVatMigration, ADatabaseOfVersion50KeepsItsRowsAndTakesTheInvoicesMonth) {
    TestDb old(50);
    Database& db = old.db();
    ASSERT_EQ(schemaVersion(db), 50);
    db.exec(
        QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                       "biaya_kirim, ppn, totals, no_faktur_pajak, tgl_faktur_pajak) VALUES "
                       "('PT1126A0001', '2026-11-28', 'Beli', 'S01', 'CV Sumber', 1000, 0, 110, 1110, "
                       "'04002600000000101', '2026-12-02'), "
                       "('PT1126A0002', '2026-11-29', 'Beli', 'S01', 'CV Sumber', 500, 0, 55, 555, NULL, NULL)"));
    db.exec(
        QStringLiteral("INSERT INTO hrbeli (nomor, tanggal, no_trans, keterangan, kode_pemasok, pemasok, total, "
                       "biaya_kirim, ppn, totals, no_faktur_pajak, tgl_faktur_pajak) VALUES ('PR1226A0001', "
                       "'2026-12-03', 'PT1126A0001', 'Retur', 'S01', 'CV Sumber', 100, 0, 11, 111, "
                       "'04002600000000101', '2026-12-02')"));
    migrate(db);
    EXPECT_GE(schemaVersion(db), 51);
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor || '|' || coalesce(no_faktur_pajak, '') || '|' || "
                                            "coalesce(tgl_faktur_pajak, '') || '|' || coalesce(masa_kredit, '') "
                                            "FROM hpembelian ORDER BY nomor")),
              (std::vector<QString>{QStringLiteral("PT1126A0001|04002600000000101|2026-12-02|2026-12-01"),
                                    QStringLiteral("PT1126A0002|||")}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT sum(ppn) FROM hpembelian")).toDouble(), 165.0);
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor || '|' || no_faktur_pajak FROM hrbeli")),
              (std::vector<QString>{QStringLiteral("PR1226A0001|04002600000000101")}));
    // Credited in December, the invoice's month, not in November.
    const std::vector<InputVatLine> dec = inputVatDocuments(db, QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(dec.size(), 2u);
    EXPECT_EQ(dec[0].nomor, QStringLiteral("PT1126A0001"));
    EXPECT_EQ(dec[0].kind, InputVatKind::WithNumber);
    EXPECT_EQ(creditedInputVatSen(dec), 11000 - 1100);
    const std::vector<InputVatLine> nov = inputVatDocuments(db, QDate(2026, 11, 1), QDate(2026, 11, 30));
    EXPECT_EQ(creditedInputVatSen(nov), 0);
}

}  // namespace

namespace {

// The sample's December 2026: PT1226SR0001, 0002 and 0003 credited in their
// own month, VAT 145,420 + 108,900 + 154,440 = 408,760; taken off, the two
// returns of PT1226SR0002, PR1226SR0001 (carrying its invoice) and
// PR1226SR0002 (kept without one), 19,800 each: 408,760 - 39,600 =
// 369,160. "PPN Masukan" and "Ringkasan PPN Bulanan" give the same, and
// both explain the ledger.
TEST(InputVatSample, DecemberTakesBothReturnsOffAndBothScreensAgree) {
    TestDb sample;
    runEverySampleScript(sample.db());
    const VatMonth v = vatMonth(sample.db(), 2026, 12);
    EXPECT_EQ(formatStandard(v.credited), QStringLiteral("369,160.00"));
    EXPECT_EQ(formatStandard(inputVat(sample.db(), 2026, 12).credited()), QStringLiteral("369,160.00"));
    QStringList credited;
    for (const VatMonthLine& l : v.lines)
        if (l.kind == VatMonthKind::Credited) credited << QStringLiteral("%1 %2").arg(l.nomor, formatStandard(l.ppn));
    EXPECT_EQ(credited, (QStringList{"PT1226SR0001 145,420.00", "PT1226SR0002 108,900.00", "PT1226SR0003 154,440.00",
                                     "PR1226SR0001 -19,800.00", "PR1226SR0002 -19,800.00"}));
    EXPECT_TRUE(moneyIsZero(v.inputUnexplained)) << v.inputUnexplained;
    EXPECT_TRUE(moneyIsZero(inputVat(sample.db(), 2026, 12).unexplained));
}

}  // namespace

namespace {

// "Cocokkan dengan Coretax" by crediting month: PT1125A0001 of 28/11/2025
// with invoice 04002500000000501 of 28/11/2025 credited in 12/2025. The list
// of December carries it with "Masa Pajak" 12: matched in December; the list
// of November does not count it among November's purchases (its invoice is
// in Coretax only there). An invoice of October listed for December is three
// periods back at most: 30/08/2025 is not taken.
TEST(InputVatCoretax, AnInvoiceCreditedLateIsMatchedInItsCreditingMonth) {
    TestDb t;
    Database& db = t.db();
    loginState().userId = "AD";
    db.exec(QStringLiteral("INSERT INTO pemasok (kode, nama, npwp) VALUES ('S01', 'CV Sumber', '0012345678901000')"));
    db.exec(
        QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                       "biaya_kirim, ppn, totals, tipe, no_faktur_pajak, tgl_faktur_pajak, masa_kredit) VALUES "
                       "('PT1125A0001', '2025-11-28', 'Beli', 'S01', 'CV Sumber', 1000, 0, 110, 1110, 'bl', "
                       "'04002500000000501', '2025-11-28', '2025-12-01')"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("masukan.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "NPWP Penjual,Nomor Faktur Pajak,Tanggal Faktur Pajak,Masa Pajak,Harga Jual,PPN\n"
        "0012345678901000,04002500000000501,28/11/2025,12,1000.00,110.00\n"
        "0012345678901000,04002500000000502,30/08/2025,12,500.00,55.00\n");
    f.close();
    const CoretaxInputMatching dec = readCoretaxInput(db, 2025, 12, path);
    ASSERT_EQ(dec.matched.size(), 1u);
    EXPECT_EQ(dec.matched[0].purchase.nomor, QStringLiteral("PT1125A0001"));
    EXPECT_FALSE(dec.matched[0].differs());
    ASSERT_EQ(dec.notTaken.size(), 1);
    EXPECT_TRUE(dec.notTaken[0].contains(QStringLiteral("30/08/2025 di luar masa 12/2025")))
        << dec.notTaken[0].toStdString();
    const CoretaxInputMatching nov = readCoretaxInput(db, 2025, 11, path);
    EXPECT_TRUE(nov.matched.empty());
    EXPECT_TRUE(nov.booksOnly.empty());
    ASSERT_EQ(nov.coretaxOnly.size(), 1u);
    EXPECT_EQ(nov.coretaxOnly[0].nomor, QStringLiteral("04002500000000501"));
    resetLoginState();
}

}  // namespace
