// Purchase returns that take part of a purchase, through the services
// (supplier S01, tea B02 in PCS at 1,000 with VAT 11 %, VAT on 01.1501
// "PPN Masukan"; the invoices in the old 16-digit form): each return names
// the purchase its goods come from, by a line taken from it or by its number
// typed on a return typed by hand, and its VAT comes off that purchase's VAT
// where it stands; a return naming no purchase comes off the credited VAT.
// The rests of the purchase's lines are checked under the save lock, also
// against a second workstation. Every figure is worked by hand in the
// comment above its test.
#include "core/login_state.h"
#include "platform/errors.h"
#include "purchases/purchase_list.h"
#include "purchases/purchase_return_fixture.h"
#include "purchases/supplier_tax_invoice.h"
#include "tax/input_vat.h"
#include "tax/vat_month.h"

#include "core/save_lock.h"
#include "support/agreements.h"
#include "support/checked.h"
#include "support/lock_checks.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace bx;
using namespace bx::test;

namespace {

const QString kInvoice = QStringLiteral("0100002400000021");

// How the return names its purchase.
enum class Named { ByLine, ByNumber };

class PartialReturn : public PurchaseReturnTest {
protected:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        // The output side's account, so that the month summary reads.
        addAccount(db(), QStringLiteral("02.1299"), QStringLiteral("PPN Keluaran"), QStringLiteral("PASIVA"),
                   QStringLiteral("K"));
        db().exec(QStringLiteral(
            "INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pj', '02.1299', 'PPN Keluaran')"));
        db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama, alamat, kota, perkiraan, deskripsi) VALUES "
                                 "('S02', 'CV Lain Jaya', 'Jl. Raya 2', 'Bandung', ?, 'Hutang Dagang')"),
                  {kHutang});
        loginState().userId = "A1";
    }
    void TearDown() override {
        resetLoginState();
        PurchaseReturnTest::TearDown();
    }
    // 100 PCS of tea at 1,000, VAT 11,000, on credit.
    QString purchase(const QDate& day, const QString& number = {}, const QString& date = {}) {
        PurchaseDocument doc = purchaseOf({purchaseLine("B02", "Teh Celup", 100, "PCS", 1000)}, 0, 11000, 0);
        doc.tanggal = day;
        doc.jatuhTempo = day.addDays(30);
        doc.noFakturPajak = number;
        doc.tglFakturPajak = date;
        return savePurchase(db(), doc).nomor;
    }
    // `pcs` PCS of the purchase's tea back, VAT 11 %: the line taken from the
    // purchase (as the frame takes it from the list) or typed with the
    // purchase's number.
    PurchaseReturnDocument partReturn(const QString& purchase, const QDate& day, double pcs,
                                      Named how = Named::ByLine) {
        const qint64 line =
            db().scalar(QStringLiteral("SELECT min(id) FROM dpembelian WHERE nomor = ?"), {purchase}).toLongLong();
        PurchaseReturnDocument doc =
            returnOf({returnLine("B02", "Teh Celup", pcs, "PCS", 1000, how == Named::ByLine ? line : 0)}, 0,
                     QStringLiteral("t"), 0, pcs * 110);
        doc.tanggal = day;
        doc.wholePurchase = how == Named::ByLine;
        doc.noPembelian = purchase;
        return doc;
    }
    double rest(const QString& purchase) {
        return db().scalar(QStringLiteral("SELECT sisa FROM dpembelian WHERE nomor = ?"), {purchase}).toDouble();
    }
    // The month's credited and not yet creditable input VAT, "PPN Masukan"
    // and "Ringkasan PPN Bulanan" agreeing, both explaining the ledger.
    std::pair<double, double> month(int m, int year = 2024) {
        const InputVat in = inputVat(db(), year, m);
        const VatMonth v = vatMonth(db(), year, m);
        EXPECT_EQ(formatStandard(in.credited()), formatStandard(v.credited)) << m;
        EXPECT_TRUE(moneyIsZero(in.unexplained)) << m << " " << in.unexplained;
        EXPECT_TRUE(moneyIsZero(v.inputUnexplained)) << m << " " << v.inputUnexplained;
        return {v.credited, in.uncredited()};
    }
};

// P on the 14th of a month, 100 PCS, VAT 11,000, no invoice yet. On the
// 20th 30 PCS of it go back (VAT 3,300), the line taken from P or the
// return typed naming P. That month: credited 0; not creditable yet
// 11,000 - 3,300 = 7,700. P's invoice of the 5th of the next month is then
// typed: P is credited there for 11,000 - 3,300 = 7,700 (not its whole
// 11,000); the first month still credits 0, the return's 3,300 now off P's
// VAT booked there and credited in the next (not creditable -3,300); the
// return carries P's invoice. March and April by the line taken, May and
// June by the number typed.
TEST_F(PartialReturn, APartOfAnUncreditedPurchaseComesOffItsVatAndItsLaterCredit) {
    const std::pair<Named, int> ways[] = {{Named::ByLine, 3}, {Named::ByNumber, 5}};
    for (const auto& [how, m] : ways) {
        SCOPED_TRACE(how == Named::ByLine ? "the line taken" : "the number typed");
        const QString p = purchase(QDate(2024, m, 14));
        const QString r = savePurchaseReturn(db(), partReturn(p, QDate(2024, m, 20), 30, how)).nomor;
        EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT no_trans, ppn FROM hrbeli WHERE nomor = ?"), {r}),
                  (QVariantList{p, 3300.0}));
        EXPECT_EQ(rest(p), 70.0);
        EXPECT_EQ(month(m), (std::pair{0.0, 7700.0}));

        const QString invoice = QStringLiteral("01000024000001%1").arg(m, 2, 10, QLatin1Char('0'));
        setSupplierTaxInvoice(db(), p, {invoice, QStringLiteral("05/%1/2024").arg(m + 1, 2, 10, QLatin1Char('0')), {}});
        EXPECT_EQ(month(m), (std::pair{0.0, -3300.0}));
        EXPECT_EQ(month(m + 1), (std::pair{7700.0, 0.0}));
        EXPECT_EQ(storedSupplierTaxInvoice(db(), r).number, invoice);
    }
}

// P 14/03/2024 with invoice 0100002400000021 of 14/03/2024: March credits
// 11,000. On 10/04 20 PCS go back (VAT 2,200), the return carrying P's
// invoice: April credits -2,200, March stays 11,000.
TEST_F(PartialReturn, APartOfACreditedPurchaseComesOffTheCreditedVatOfItsMonth) {
    const QString p = purchase(QDate(2024, 3, 14), kInvoice, QStringLiteral("14/03/2024"));
    EXPECT_EQ(month(3), (std::pair{11000.0, 0.0}));
    const QString r = savePurchaseReturn(db(), partReturn(p, QDate(2024, 4, 10), 20, Named::ByNumber)).nomor;
    EXPECT_EQ(rest(p), 80.0);
    EXPECT_EQ(storedSupplierTaxInvoice(db(), r).number, kInvoice);
    EXPECT_EQ(month(3), (std::pair{11000.0, 0.0}));
    EXPECT_EQ(month(4), (std::pair{-2200.0, 0.0}));
}

// 100 PCS bought; 40 and 50 go back (VAT 4,400 and 5,500), 10 are left.
// A return of 11 is refused naming what is left, by the line taken and by
// the number typed, and so is one of 10 with VAT 1,100.01 (1,100 left);
// nothing is written. 10 with VAT 1,100 then go back: nothing is left.
TEST_F(PartialReturn, TwoPartsThenMoreThanIsLeftIsRefused) {
    const QString p = purchase(QDate(2024, 3, 14));
    savePurchaseReturn(db(), partReturn(p, QDate(2024, 3, 15), 40));
    savePurchaseReturn(db(), partReturn(p, QDate(2024, 3, 16), 50, Named::ByNumber));
    EXPECT_EQ(rest(p), 10.0);
    // What is left of the VAT (1,100) on each: the quantity is what is refused.
    const auto withVat = [](PurchaseReturnDocument doc, double vat) {
        fillReturnTotals(doc, 0, vat, 0);
        return doc;
    };
    const struct {
        const char* what;
        PurchaseReturnDocument doc;
        QString said;
    } cases[] = {
        {"11 by the line", withVat(partReturn(p, QDate(2024, 3, 17), 11), 1100),
         QStringLiteral("Jumlah retur B02 pada baris 1 melebihi sisa pembelian %1 (10 PCS) !").arg(p)},
        {"11 by the number", withVat(partReturn(p, QDate(2024, 3, 17), 11, Named::ByNumber), 1100),
         QStringLiteral("Jumlah retur B02 pada baris 1 melebihi sisa pembelian %1 (10 PCS) !").arg(p)},
        {"VAT above", withVat(partReturn(p, QDate(2024, 3, 17), 10), 1100.01),
         QStringLiteral("PPN retur (1,100.01) melebihi PPN pembelian %1 yang belum diretur (1,100.00) !").arg(p)},
    };
    const std::vector<QString> before = databaseContents(db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            savePurchaseReturn(db(), c.doc);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.said);
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
    savePurchaseReturn(db(), partReturn(p, QDate(2024, 3, 17), 10));
    EXPECT_EQ(rest(p), 0.0);
    // 11,000 - 4,400 - 5,500 - 1,100: nothing of P's VAT is left uncredited.
    EXPECT_EQ(month(3), (std::pair{0.0, 0.0}));
}

// A return naming no purchase (typed freely, no invoice), 5 PCS of R01 with
// VAT 550 on 20/03: it comes off March's credited VAT, 11,000 - 550 =
// 10,450, and stores no purchase ("-"). The frame's note says so.
TEST_F(PartialReturn, AReturnNamingNoPurchaseComesOffTheCreditedVat) {
    purchase(QDate(2024, 3, 14), kInvoice, QStringLiteral("14/03/2024"));
    PurchaseReturnDocument doc =
        returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 0, QStringLiteral("t"), 0, 550);
    doc.tanggal = QDate(2024, 3, 20);
    const QString r = savePurchaseReturn(db(), doc).nomor;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_trans FROM hrbeli WHERE nomor = ?"), {r}).toString(),
              QStringLiteral("-"));
    EXPECT_EQ(month(3), (std::pair{10450.0, 0.0}));
    EXPECT_TRUE(unnamedReturnVatNote().contains(QStringLiteral("PPN Masukan yang sudah dikreditkan")));
}

// A purchase named that is not there, or is another supplier's, is refused
// by name; nothing is written.
TEST_F(PartialReturn, ANamedPurchaseMustBeTheSuppliersOwn) {
    const QString p = purchase(QDate(2024, 3, 14));
    PurchaseReturnDocument other = partReturn(p, QDate(2024, 3, 20), 5, Named::ByNumber);
    other.kodePemasok = QStringLiteral("S02");
    other.namaPemasok = QStringLiteral("CV Lain Jaya");
    PurchaseReturnDocument gone = partReturn(p, QDate(2024, 3, 20), 5, Named::ByNumber);
    gone.noPembelian = QStringLiteral("PT0324XX9999");
    const std::pair<PurchaseReturnDocument, QString> cases[] = {
        {other, QStringLiteral("Pembelian %1 dari pemasok S01, bukan dari pemasok S02 !").arg(p)},
        {gone, QStringLiteral("Pembelian PT0324XX9999 tidak ditemukan !")},
    };
    const std::vector<QString> before = databaseContents(db());
    for (const auto& [doc, said] : cases) {
        try {
            savePurchaseReturn(db(), doc);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), said);
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
    EXPECT_THROW(namedReturnPurchase(db(), p, QStringLiteral("S02")), ValidationError);
    EXPECT_EQ(namedReturnPurchase(db(), p, {}).kodePemasok, QStringLiteral("S01"));
}

// Two workstations return 60 of the 100 PCS of one line at the same moment,
// round after round: each sees 100 PCS and 11,000 of VAT left before its
// lock, so only the checks under the lock keep them from returning 120 PCS
// and 13,200 of VAT. Exactly one lands each round; the other is refused
// naming what was left: the 40 PCS, or, returning VAT, the 4,400 of VAT
// (checked first under the lock; before it the first return may land
// between the two reads, and the 40 PCS are named), and the line's returned
// quantity and rest add up to what was bought. A round returning without
// VAT (its share is 60 x 1,000 x 11 % = 6,600) saves once the clerk agreed
// to the question about it.
TEST_F(PartialReturn, TwoWorkstationsReturningOneLineCannotReturnMoreThanWasBought) {
    const LockWait wait;
    const struct {
        Named how;
        double vat;
    } rounds[] = {{Named::ByLine, 6600}, {Named::ByNumber, 6600}, {Named::ByLine, 0},
                  {Named::ByNumber, 0},  {Named::ByLine, 0},      {Named::ByNumber, 6600}};
    const QString quantityLeft = QStringLiteral("Jumlah retur B02 pada baris 1 melebihi sisa pembelian %1 (40 PCS) !");
    const QString vatLeft =
        QStringLiteral("PPN retur (6,600.00) melebihi PPN pembelian %1 yang belum diretur (4,400.00) !");
    int round = 0;
    for (const auto& r : rounds) {
        SCOPED_TRACE(round++);
        const QString p = purchase(QDate(2024, 3, 14));
        PurchaseReturnDocument doc = partReturn(p, QDate(2024, 3, 20), 60, r.how);
        fillReturnTotals(doc, 0, r.vat, 0);
        std::atomic<int> landed{0}, refused{0};
        std::mutex guard;
        QStringList said;
        auto workstation = [&] {
            auto second = m_db.openSecond();
            try {
                whenAgreed([&] { return savePurchaseReturn(*second, doc); }, QStringLiteral("ppn-retur|"));
                ++landed;
            } catch (const AppError& e) {
                ++refused;
                const std::lock_guard<std::mutex> hold(guard);
                said << e.text();
            }
        };
        std::thread a(workstation);
        std::thread b(workstation);
        a.join();
        b.join();
        EXPECT_EQ(landed, 1);
        EXPECT_EQ(refused, 1);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].endsWith(quantityLeft.arg(p)) || (r.vat > 0 && said[0].endsWith(vatLeft.arg(p))))
            << said[0].toStdString();
        EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT jml_kembali, sisa FROM dpembelian WHERE nomor = ?"), {p}),
                  (QVariantList{60.0, 40.0}));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hrbeli WHERE no_trans = ?"), {p}).toInt(), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT sum(ppn) FROM hrbeli WHERE no_trans = ?"), {p}).toDouble(), r.vat);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

}  // namespace
