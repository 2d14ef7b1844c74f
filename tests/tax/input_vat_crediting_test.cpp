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

#include "core/save_lock.h"
#include "support/checked.h"
#include "support/lock_checks.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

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
        for (const ReturnPickLine& l : bx::test::valueOf(pick).lines)
            lines.push_back(returnLine(l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.lineId));
        PurchaseReturnDocument doc = returnOf(lines, 0, QStringLiteral("t"), pick->biayaKirim, pick->ppn);
        doc.tanggal = day;
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        return doc;
    }
    // The return the frame makes of `pcs` PCS of the purchase picked whole,
    // its VAT proposed (11 %).
    PurchaseReturnDocument partReturn(const QString& purchase, const QDate& day, double pcs) {
        const std::optional<ReturnPick> pick = returnPick(db(), purchase);
        EXPECT_TRUE(pick);
        const ReturnPickLine& l = bx::test::firstOf(bx::test::valueOf(pick).lines);
        PurchaseReturnDocument doc = returnOf({returnLine(l.kode, l.nama, pcs, l.satuan, l.harga, l.lineId)}, 0,
                                              QStringLiteral("t"), 0, pcs * 110);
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

// P 14/03/2024 100 PCS, VAT 11,000, invoice 0100002400000001 of 14/03/2024,
// credited in March. On 05/04 10 PCS of it are returned (VAT 1,100); on
// 10/04 an adjustment takes 5 PCS off (VAT -550): it carries P's number and
// date and is credited in April, its own month.
// March: credited 11,000 (unchanged), ledger 11,000.
// April: credited -1,100 - 550 = -1,650, ledger -1,650.
// An adjustment's month other than its own is refused naming April.
TEST_F(InputVatCrediting, AReturnAndAnAdjustmentOfACreditedPurchaseAreTakenOffTheirOwnMonth) {
    const QString p = save(purchase(QDate(2024, 3, 14), 100, kN1, QStringLiteral("14/03/2024")));
    EXPECT_EQ(credited(2024, 3), 11000.0);
    savePurchaseReturn(db(), partReturn(p, QDate(2024, 4, 5), 10));
    PurchaseDocument adjustment = purchase(QDate(2024, 4, 10), -5);
    adjustment.kind = PurchaseKind::Adjustment;
    adjustment.noPembelian = p;
    const QString a = save(adjustment);
    EXPECT_EQ(stored("hpembelian", a), kN1 + QStringLiteral("|2024-03-14"));
    EXPECT_EQ(month(a), QStringLiteral("2024-04-01"));

    EXPECT_EQ(credited(2024, 3), 11000.0);
    EXPECT_EQ(inputVat(db(), 2024, 3).ledger, 11000.0);
    EXPECT_EQ(credited(2024, 4), -1650.0);
    const InputVat april = inputVat(db(), 2024, 4);
    EXPECT_EQ(april.ledger, -1650.0);
    EXPECT_EQ(april.withNumber, -550.0);
    EXPECT_EQ(april.returns, 1100.0);
    EXPECT_EQ(april.uncredited(), 0.0);

    // Another month on an adjustment is refused, naming its own.
    PurchaseDocument late =
        purchase(QDate(2024, 4, 11), -1, kN1, QStringLiteral("14/03/2024"), QStringLiteral("03/2024"));
    late.kind = PurchaseKind::Adjustment;
    late.noPembelian = p;
    try {
        save(late);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.box(), QStringLiteral("Masa Kredit"));
        EXPECT_EQ(e.text(), QStringLiteral("Masa Kredit 03/2024 tidak untuk penyesuaian: PPN Masukan penyesuaian "
                                           "dikreditkan pada masanya sendiri, Masa 04/2024 !"));
    }
    // An adjustment of a purchase without a number has none.
    const QString bare = save(purchase(QDate(2024, 3, 20), 10));
    PurchaseDocument ofBare = purchase(QDate(2024, 4, 12), -2);
    ofBare.kind = PurchaseKind::Adjustment;
    ofBare.noPembelian = bare;
    const QString b = save(ofBare);
    EXPECT_EQ(stored("hpembelian", b), QStringLiteral("|"));
    EXPECT_EQ(month(b), QString());
    EXPECT_EQ(credited(2024, 4), -1650.0);
    EXPECT_EQ(inputVat(db(), 2024, 4).uncredited(), -220.0);
}

// P1 14/03/2024 100 PCS, VAT 11,000, no invoice yet; P2 14/03/2024 50 PCS,
// VAT 5,500, invoice 0100002400000001 of 14/03/2024. On 20/03 20 PCS of P1
// are returned (VAT 2,200), and a return typed freely without a number
// (VAT 550): its purchase is unknown, so it is taken off the credited VAT.
// March: credited 5,500 - 550 = 4,950; uncredited 11,000 - 2,200 = 8,800;
//        ledger 11,000 + 5,500 - 2,200 - 550 = 13,750 = 4,950 + 8,800.
// P1 then gets 0100002400000002 of 02/04/2024 (credited in April) and 10 PCS
// more of it are returned on 10/04 (VAT 1,100).
// March: credited 4,950; uncredited -2,200 (the return of P1, whose 11,000
//        is booked here and credited in April); ledger 13,750
//        = 4,950 - 2,200 + 11,000.
// April: credited 11,000 - 2,200 (returned before April) - 1,100 = 7,700;
//        ledger -1,100 = 7,700 - (11,000 - 2,200) booked in March.
// "Cocokkan dengan Coretax" takes April's purchase with its number, P1 at
// its whole VAT, as "PPN Masukan" does.
TEST_F(InputVatCrediting, AReturnOfAnUncreditedPurchaseLowersItsUncreditedVatAndItsLaterCredit) {
    loginState().userId = "A1";
    const QString p1 = save(purchase(QDate(2024, 3, 14), 100));
    save(purchase(QDate(2024, 3, 14), 50, kN1, QStringLiteral("14/03/2024")));
    const QString r1 = savePurchaseReturn(db(), partReturn(p1, QDate(2024, 3, 20), 20)).nomor;
    savePurchaseReturn(db(), freeReturn(QDate(2024, 3, 20), 5));
    EXPECT_EQ(credited(2024, 3), 4950.0);
    {
        const InputVat march = inputVat(db(), 2024, 3);
        EXPECT_EQ(march.uncredited(), 8800.0);
        EXPECT_EQ(march.returnsUncredited, 2200.0);
        EXPECT_EQ(march.returns, 550.0);
        EXPECT_EQ(march.ledger, 13750.0);
        EXPECT_EQ(vatMonth(db(), 2024, 3).notCreditable, 8800.0);
    }

    setSupplierTaxInvoice(db(), p1, {kN2, QStringLiteral("02/04/2024"), {}});
    const QString r2 = savePurchaseReturn(db(), partReturn(p1, QDate(2024, 4, 10), 10)).nomor;
    EXPECT_EQ(credited(2024, 3), 4950.0);
    EXPECT_EQ(vatMonth(db(), 2024, 3).notCreditable, -2200.0);
    EXPECT_EQ(inputVat(db(), 2024, 3).creditedElsewhere, 11000.0);
    EXPECT_EQ(credited(2024, 4), 7700.0);
    const InputVat april = inputVat(db(), 2024, 4);
    EXPECT_EQ(april.ledger, -1100.0);
    EXPECT_EQ(april.withNumber, 11000.0);
    EXPECT_EQ(april.returnsBeforeCrediting, 2200.0);
    EXPECT_EQ(april.returns, 1100.0);
    EXPECT_EQ(april.bookedElsewhere, 8800.0);
    QStringList kinds;
    for (const InputVatLine& l : april.lines)
        kinds << QStringLiteral("%1 %2 %3").arg(int(l.kind)).arg(l.nomor, formatStandard(l.ppn));
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("0 %1 11,000.00").arg(p1), QStringLiteral("1 %1 -1,100.00").arg(r2),
                                  QStringLiteral("7 %1 -11,000.00").arg(p1), QStringLiteral("7 %1 2,200.00").arg(r1),
                                  QStringLiteral("9 %1 -2,200.00").arg(r1)}));
    const VatMonth v = vatMonth(db(), 2024, 4);
    EXPECT_EQ(v.inputBookedElsewhere, 8800.0);
    EXPECT_TRUE(v.ledgerAgrees());

    // Coretax's reading counts the same purchases.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("masukan.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("NPWP Penjual,Nomor Faktur Pajak,Tanggal Faktur Pajak,Harga Jual,PPN\n");
    f.close();
    const CoretaxInputMatching m = readCoretaxInput(db(), 2024, 4, path);
    ASSERT_EQ(m.booksOnly.size(), 1u);
    EXPECT_EQ(m.booksOnly[0].nomor, p1);
    EXPECT_EQ(m.booksOnly[0].noFaktur, kN2);
    EXPECT_EQ(m.booksOnly[0].ppn, april.withNumber);
    resetLoginState();
}

// Two workstations on one database give one number to purchases of two
// suppliers at the same moment, round after round: by the typing window on
// both, the typing window against "Cocokkan dengan Coretax", and the typing
// window against a purchase save. Exactly one lands each round; the other is
// refused naming the one that did.
TEST_F(InputVatCrediting, TwoWorkstationsGivingOneNumberToTwoSuppliersLandOneOnly) {
    const LockWait wait;
    loginState().userId = "A1";
    const QString mine = save(purchase(QDate(2024, 3, 14), 10));
    const QString theirs = save(purchase(QDate(2024, 3, 14), 10, {}, {}, {}, QStringLiteral("S02")));
    const QString date = QStringLiteral("14/03/2024");
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        const QString number = QStringLiteral("01000024%1").arg(round + 100, 8, 10, QLatin1Char('0'));
        std::atomic<int> landed{0}, refused{0};
        std::mutex guard;
        QStringList said;
        auto workstation = [&](const std::function<void(Database&)>& write) {
            auto second = m_db.openSecond();
            try {
                write(*second);
                ++landed;
            } catch (const ValidationError& e) {
                ++refused;
                const std::lock_guard<std::mutex> hold(guard);
                said << e.text();
            }
        };
        std::function<void(Database&)> other;
        switch (round % 3) {
            case 0: other = [&](Database& d) { setSupplierTaxInvoice(d, theirs, {number, date, {}}); }; break;
            case 1:
                other = [&](Database& d) {
                    CoretaxInputProposal proposal;
                    proposal.purchase.nomor = theirs;
                    proposal.coretax.nomor = number;
                    proposal.coretax.tanggal = QDate(2024, 3, 14);
                    writeInputTaxNumbers(d, {proposal});
                };
                break;
            default:
                other = [&](Database& d) {
                    savePurchase(d, purchase(QDate(2024, 3, 14), 1, number, date, {}, QStringLiteral("S02")));
                };
        }
        std::thread a(workstation, [&](Database& d) { setSupplierTaxInvoice(d, mine, {number, date, {}}); });
        std::thread b(workstation, other);
        a.join();
        b.join();
        EXPECT_EQ(landed, 1);
        EXPECT_EQ(refused, 1);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("Nomor Faktur Pajak %1 sudah dipakai ").arg(number)))
            << said[0].toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(DISTINCT kode_pemasok) FROM hpembelian "
                                             "WHERE no_faktur_pajak = ?"),
                              {number})
                      .toInt(),
                  1);
        EXPECT_TRUE(saveLockFree(db()));
        // Both purchases free for the next round.
        setSupplierTaxInvoice(db(), mine, {});
        setSupplierTaxInvoice(db(), theirs, {});
        db().exec(QStringLiteral("UPDATE hpembelian SET no_faktur_pajak = NULL, tgl_faktur_pajak = NULL, "
                                 "masa_kredit = NULL WHERE no_faktur_pajak = ?"),
                  {number});
    }
    resetLoginState();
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

// P 14/03/2024 VAT 11,000 without an invoice, returned whole on 16/03.
// - no number: the return is taken off P's uncredited VAT: March credited
//   0, not creditable 11,000 - 11,000 = 0;
// - 0100002400000001 of 14/03/2024: March credited 11,000 - 11,000 = 0; the
//   return follows its purchase's number;
// - corrected to 0100002400000002 of 02/04/2024: P is credited in April, so
//   the March return is taken off its uncredited VAT in March (credited 0,
//   not creditable -11,000 against P's 11,000 booked in March and credited
//   in April), and April credits P net of it: 11,000 - 11,000 = 0;
// - cleared: as at the start, the return cleared with it.
TEST_F(InputVatCrediting, AnInvoicePutOnAStoredPurchaseCorrectedAndClearedMovesTheMonthsFigures) {
    const QString p = save(purchase(QDate(2024, 3, 14), 100));
    const QString r = savePurchaseReturn(db(), wholeReturn(p, QDate(2024, 3, 16))).nomor;
    EXPECT_EQ(stored("hrbeli", r), QStringLiteral("|"));
    EXPECT_EQ(credited(2024, 3), 0.0);
    EXPECT_EQ(vatMonth(db(), 2024, 3).notCreditable, 0.0);

    setSupplierTaxInvoice(db(), p, {QStringLiteral("010.000-24.00000001"), QStringLiteral("14/03/2024"), {}});
    EXPECT_EQ(stored("hpembelian", p), kN1 + QStringLiteral("|2024-03-14"));
    EXPECT_EQ(stored("hrbeli", r), kN1 + QStringLiteral("|2024-03-14"));
    EXPECT_EQ(storedSupplierTaxInvoice(db(), p).month, QStringLiteral("03/2024"));
    EXPECT_EQ(credited(2024, 3), 0.0);
    EXPECT_EQ(vatMonth(db(), 2024, 3).notCreditable, 0.0);

    setSupplierTaxInvoice(db(), p, {kN2, QStringLiteral("02/04/2024"), {}});
    EXPECT_EQ(stored("hrbeli", r), kN2 + QStringLiteral("|2024-04-02"));
    EXPECT_EQ(month(p), QStringLiteral("2024-04-01"));
    EXPECT_EQ(credited(2024, 3), 0.0);
    EXPECT_EQ(vatMonth(db(), 2024, 3).notCreditable, -11000.0);
    EXPECT_EQ(credited(2024, 4), 0.0);

    setSupplierTaxInvoice(db(), p, {});
    EXPECT_EQ(stored("hpembelian", p), QStringLiteral("|"));
    EXPECT_EQ(month(p), QString());
    EXPECT_EQ(stored("hrbeli", r), QStringLiteral("|"));
    EXPECT_EQ(credited(2024, 3), 0.0);
    EXPECT_EQ(vatMonth(db(), 2024, 3).notCreditable, 0.0);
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
// PR1226SR0002 (kept without one), each the share of its box, 198,000 x
// 11 % = 21,780: 408,760 - 43,560 = 365,200. "PPN Masukan" and "Ringkasan PPN Bulanan" give the same, and
// both explain the ledger.
TEST(InputVatSample, DecemberTakesBothReturnsOffAndBothScreensAgree) {
    TestDb sample;
    runEverySampleScript(sample.db());
    const VatMonth v = vatMonth(sample.db(), 2026, 12);
    EXPECT_EQ(formatStandard(v.credited), QStringLiteral("365,200.00"));
    EXPECT_EQ(formatStandard(inputVat(sample.db(), 2026, 12).credited()), QStringLiteral("365,200.00"));
    QStringList credited;
    for (const VatMonthLine& l : v.lines)
        if (l.kind == VatMonthKind::Credited) credited << QStringLiteral("%1 %2").arg(l.nomor, formatStandard(l.ppn));
    EXPECT_EQ(credited, (QStringList{"PT1226SR0001 145,420.00", "PT1226SR0002 108,900.00", "PT1226SR0003 154,440.00",
                                     "PR1226SR0001 -21,780.00", "PR1226SR0002 -21,780.00"}));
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
