// Every purchase document stores the supplier's and the bank's names as
// their records hold them, read by the save itself: a document sent with
// another name beside the code stores the record's, and a code that names no
// supplier is refused with a message naming it, writing nothing.
#include "purchase_order_fixture.h"
#include "purchase_return_fixture.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// A stored name as read back, and the name its record holds.
using NameChecks = std::vector<std::pair<QString, QString>>;

const QString kSumber = QStringLiteral("PT Sumber Makmur");

class PurchasePartyNames : public PurchaseReturnTest {
public:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        addPurchaseOrderSetup(db());
    }
    using PurchaseReturnTest::db;

    QString name(const char* sql, const QString& nomor) {
        return db().scalar(QString::fromLatin1(sql), {nomor}).toString();
    }
    // 10 KG of B01 at 1,200.00, nothing paid.
    static PurchaseDocument purchaseFrom(const QString& kode, const QString& nama) {
        PurchaseDocument d = purchaseOf({purchaseLine("B01", "Gula Pasir", 10, "KG", 1200)});
        d.kodePemasok = kode;
        d.namaPemasok = nama;
        return d;
    }
    static PurchaseOrderDocument orderFrom(const QString& kode, const QString& nama) {
        PurchaseOrderDocument d = orderOf({orderLine("B01", "Gula Pasir", 10, "KG", 1200)});
        d.kodePemasok = kode;
        d.namaPemasok = nama;
        return d;
    }
    // 100 PCS of R01 at 1,000.00 refunded in full into BCA.
    static PurchaseReturnDocument returnFrom(const QString& kode, const QString& nama) {
        PurchaseReturnDocument d = returnOf({returnLine("R01", "Rokok Filter", 100, "PCS", 1000)}, 100000);
        d.kodePemasok = kode;
        d.namaPemasok = nama;
        d.refund = ReturnRefund::Bank;
        d.caraBayar = QStringLiteral("Bank");
        d.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Lain"), kBca, QStringLiteral("Bank BCA")};
        return d;
    }

    QString orderNomor;  // the stored order a correction takes
};

struct NameCase {
    const char* name;
    std::function<void(PurchasePartyNames&)> prepare;  // what the document needs stored first
    // Saves the document of supplier `kode` named `nama` and reads back the
    // names it stored.
    std::function<NameChecks(PurchasePartyNames&, const QString& kode, const QString& nama)> save;
};

std::vector<NameCase> purchaseNameCases() {
    const auto nothing = [](PurchasePartyNames&) {};
    return {
        {"purchase", nothing,
         [](PurchasePartyNames& t, const QString& kode, const QString& nama) -> NameChecks {
             const SavedPurchase s = savePurchase(t.db(), PurchasePartyNames::purchaseFrom(kode, nama));
             EXPECT_FALSE(s.hutang.isEmpty());
             return {{t.name("SELECT pemasok FROM hpembelian WHERE nomor = ?", s.nomor), kSumber},
                     {t.name("SELECT nama_pemasok FROM hutang WHERE nomor = ?", s.hutang), kSumber}};
         }},
        {"purchase order", nothing,
         [](PurchasePartyNames& t, const QString& kode, const QString& nama) -> NameChecks {
             const SavedPurchaseOrder s = savePurchaseOrder(t.db(), PurchasePartyNames::orderFrom(kode, nama));
             return {{t.name("SELECT nama_pemasok FROM horbeli WHERE no_po = ?", s.nomor), kSumber}};
         }},
        {"purchase order corrected",
         [](PurchasePartyNames& t) {
             t.orderNomor =
                 savePurchaseOrder(t.db(), PurchasePartyNames::orderFrom(QStringLiteral("S01"), kSumber)).nomor;
         },
         [](PurchasePartyNames& t, const QString& kode, const QString& nama) -> NameChecks {
             PurchaseOrderDocument d = PurchasePartyNames::orderFrom(kode, nama);
             d.nomor = t.orderNomor;
             d.keterangan = QStringLiteral("Stok lebaran dikoreksi");
             updatePurchaseOrder(t.db(), d);
             return {{t.name("SELECT nama_pemasok FROM horbeli WHERE no_po = ?", t.orderNomor), kSumber}};
         }},
        {"purchase return refunded by bank", nothing,
         [](PurchasePartyNames& t, const QString& kode, const QString& nama) -> NameChecks {
             const SavedPurchaseReturn s = savePurchaseReturn(t.db(), PurchasePartyNames::returnFrom(kode, nama));
             EXPECT_FALSE(s.voucher.isEmpty());
             return {{t.name("SELECT pemasok FROM hrbeli WHERE nomor = ?", s.nomor), kSumber},
                     {t.name("SELECT nama_bank FROM hbank WHERE nomor = ?", s.voucher),
                      QStringLiteral("Bank Central Asia")}};
         }},
    };
}

class PurchaseNameCases : public PurchasePartyNames, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PurchaseNameCases, AWrongNameStoresTheRecordsOwn) {
    const NameCase& c = GetParam();
    c.prepare(*this);
    for (const auto& [stored, expected] : c.save(*this, QStringLiteral("S01"), QStringLiteral("Nama Lain")))
        EXPECT_EQ(stored.toStdString(), expected.toStdString());
}

TEST_P(PurchaseNameCases, AnUnknownSupplierIsRefusedAndNothingIsWritten) {
    const NameCase& c = GetParam();
    c.prepare(*this);
    const std::vector<QString> before = databaseContents(db());
    try {
        c.save(*this, QStringLiteral("X99"), QStringLiteral("Nama Lain"));
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text().toStdString(), "Pemasok dengan kode X99 tidak ditemukan !");
    }
    EXPECT_EQ(databaseContents(db()), before);
}

INSTANTIATE_TEST_SUITE_P(Documents, PurchaseNameCases, ::testing::ValuesIn(purchaseNameCases()),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return testCaseName(info.param.name); });

}  // namespace
