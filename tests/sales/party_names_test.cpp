// Every sales document stores the customer's and the bank's names as their
// records hold them, read by the save itself: a document sent with another
// name beside the code (a screen showing a stale one, or an order stored
// before the customer was renamed) stores the record's, and a code that
// names no customer is refused with a message naming it, writing nothing.
#include "sales_order_fixture.h"
#include "sales_return_fixture.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// A stored name as read back, and the name its record holds.
using NameChecks = std::vector<std::pair<QString, QString>>;

class SalesPartyNames : public SalesReturnTest {
public:
    void SetUp() override {
        SalesReturnTest::SetUp();
        addOrderSetup(db());
    }
    using SalesReturnTest::db;

    // A new order for 10 PCS of B01 at 2,000.00, 5,000.00 paid in cash.
    static SalesOrderDocument orderOf(const QString& kode, const QString& nama) {
        SalesOrderDocument d;
        d.nomor = QStringLiteral("SO0324A10001");
        d.tanggal = QDate(2024, 3, 14);
        d.kodePelanggan = kode;
        d.namaPelanggan = nama;
        d.noRef = QStringLiteral("PO-77");
        d.keterangan = QStringLiteral("Pesanan Maret");
        d.tglKirim = QDate(2024, 3, 20);
        d.masa = 7;
        d.lines = {{QStringLiteral("B01"), QStringLiteral("Sabun Mandi"), 10, QStringLiteral("PCS"), 2000, 20000}};
        d.total = 20000;
        d.totals = 20000;
        d.uangMuka = 5000;
        d.payment = OrderPayment::Cash;
        return d;
    }
    static SalesOrderCorrection correctionOf(const QString& noSo, const QString& kode, const QString& nama) {
        SalesOrderCorrection k;
        k.noSo = noSo;
        k.tanggal = QDate(2024, 3, 15);
        k.kodePelanggan = kode;
        k.namaPelanggan = nama;
        k.noRef = QStringLiteral("PO-78");
        k.keterangan = QStringLiteral("Pesanan dikoreksi");
        k.tglKirim = QDate(2024, 3, 22);
        k.masa = 10;
        k.lines = {{QStringLiteral("B01"), QStringLiteral("Sabun Mandi"), 5, QStringLiteral("PCS"), 2000, 10000}};
        return k;
    }
    // 3,000.00 more paid by BG on the stored order.
    OrderDownPayment furtherPayment() const {
        OrderDownPayment p;
        p.chosenNoSo = orderNomor;
        p.nomor = QStringLiteral("SO0324A10002");
        p.tanggal = QDate(2024, 3, 16);
        p.keterangan = QStringLiteral("Tambahan uang muka");
        p.uangMuka = 3000;
        p.payment = OrderPayment::Bg;
        p.bg.confirmed = true;
        p.bg.noBg = QStringLiteral("BG-1001");
        p.bg.bank = QStringLiteral("BRI");
        p.bg.tglCair = QDate(2024, 4, 15);
        p.bg.jumlahBayar = 3000;
        p.bg.nilaiBg = 3000;
        p.bg.restPerkiraan = kKas;
        p.bg.restDeskripsi = QStringLiteral("Kas");
        return p;
    }
    static SaleDocument saleOf(const QString& kode, const QString& nama) {
        SaleDocument d = sale({line(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 2000)});
        d.kodePelanggan = kode;
        d.namaPelanggan = nama;
        return d;
    }
    static SalesReturnDocument returnOf(const QString& kode, const QString& nama) {
        SalesReturnDocument d = freeReturn({returnLine(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 2000)});
        d.kodePelanggan = kode;
        d.namaPelanggan = nama;
        d.refund = SalesReturnRefund::Bank;
        d.bank = {QStringLiteral("MDR"), QStringLiteral("Bank Lain"), kMandiri, QStringLiteral("Bank Mandiri")};
        return d;
    }
    QString name(const char* sql, const QString& nomor) {
        return db().scalar(QString::fromLatin1(sql), {nomor}).toString();
    }

    QString orderNomor;  // the stored order a correction or a further payment takes
};

struct NameCase {
    const char* name;
    // What the document needs stored first: `kode` and `nama` the party the
    // document sends (a further payment takes them from the stored order).
    std::function<void(SalesPartyNames&, const QString& kode, const QString& nama)> prepare;
    // Saves the document and reads back the names it stored.
    std::function<NameChecks(SalesPartyNames&, const QString& kode, const QString& nama)> save;
};

const QString kMakmur = QStringLiteral("Toko Makmur");

std::vector<NameCase> salesNameCases() {
    const auto nothing = [](SalesPartyNames&, const QString&, const QString&) {};
    // Nothing paid on it: a correction may name another customer.
    const auto storedOrder = [](SalesPartyNames& t, const QString&, const QString&) {
        SalesOrderDocument d = SalesPartyNames::orderOf(QStringLiteral("C001"), kMakmur);
        d.uangMuka = 0;
        t.orderNomor = saveSalesOrder(t.db(), d).nomor;
    };
    return {
        {"sale", nothing,
         [](SalesPartyNames& t, const QString& kode, const QString& nama) -> NameChecks {
             const SavedSale s = saveSale(t.db(), SalesPartyNames::saleOf(kode, nama));
             return {{t.name("SELECT pelanggan FROM hpenjualan WHERE nomor = ?", s.nomor), kMakmur},
                     {t.name("SELECT nama_pelanggan FROM piutang WHERE nomor = ?", s.piutangNomor), kMakmur}};
         }},
        {"sales order", nothing,
         [](SalesPartyNames& t, const QString& kode, const QString& nama) -> NameChecks {
             const SavedSalesOrder s = saveSalesOrder(t.db(), SalesPartyNames::orderOf(kode, nama));
             return {{t.name("SELECT nama_pelanggan FROM horjual WHERE no_so = ?", s.nomor), kMakmur}};
         }},
        {"sales order corrected", storedOrder,
         [](SalesPartyNames& t, const QString& kode, const QString& nama) -> NameChecks {
             updateSalesOrder(t.db(), SalesPartyNames::correctionOf(t.orderNomor, kode, nama));
             return {{t.name("SELECT nama_pelanggan FROM horjual WHERE no_so = ?", t.orderNomor), kMakmur}};
         }},
        {"further down payment on an order",
         [](SalesPartyNames& t, const QString& kode, const QString& nama) {
             t.orderNomor = saveSalesOrder(t.db(), SalesPartyNames::orderOf(QStringLiteral("C001"), kMakmur)).nomor;
             // The order as it was stored: the customer since renamed, or no
             // longer on file.
             t.db().exec(QStringLiteral("UPDATE horjual SET kode_pelanggan = ?, nama_pelanggan = ? WHERE no_so = ?"),
                         {kode, nama, t.orderNomor});
         },
         [](SalesPartyNames& t, const QString&, const QString&) -> NameChecks {
             const SavedSalesOrder s = saveOrderDownPayment(t.db(), t.furtherPayment());
             return {{t.name("SELECT nama_pelanggan FROM horjual WHERE no_so = ?", s.nomor), kMakmur},
                     {t.name("SELECT pelanggan FROM bg WHERE nomor = ?", s.bgNomor), kMakmur}};
         }},
        {"sales return refunded by bank", nothing,
         [](SalesPartyNames& t, const QString& kode, const QString& nama) -> NameChecks {
             const SavedSalesReturn s = saveSalesReturn(t.db(), SalesPartyNames::returnOf(kode, nama));
             return {{t.name("SELECT pelanggan FROM hrjual WHERE nomor = ?", s.nomor), kMakmur},
                     {t.name("SELECT nama_bank FROM hbank WHERE nomor = ?", s.voucherNomor),
                      QStringLiteral("Bank Mandiri")}};
         }},
    };
}

class SalesNameCases : public SalesPartyNames, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SalesNameCases, AWrongNameStoresTheRecordsOwn) {
    const NameCase& c = GetParam();
    c.prepare(*this, QStringLiteral("C001"), QStringLiteral("Nama Lain"));
    for (const auto& [stored, expected] : c.save(*this, QStringLiteral("C001"), QStringLiteral("Nama Lain")))
        EXPECT_EQ(stored.toStdString(), expected.toStdString());
}

TEST_P(SalesNameCases, AnUnknownCustomerIsRefusedAndNothingIsWritten) {
    const NameCase& c = GetParam();
    c.prepare(*this, QStringLiteral("X99"), QStringLiteral("Nama Lain"));
    const std::vector<QString> before = databaseContents(db());
    try {
        c.save(*this, QStringLiteral("X99"), QStringLiteral("Nama Lain"));
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        // A customer gone while the save waited for its lock: the message
        // follows the order saves' failure text.
        EXPECT_TRUE(e.text().endsWith(QStringLiteral("Pelanggan dengan kode X99 tidak ditemukan !")))
            << e.text().toStdString();
    }
    EXPECT_EQ(databaseContents(db()), before);
}

INSTANTIATE_TEST_SUITE_P(Documents, SalesNameCases, ::testing::ValuesIn(salesNameCases()),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return testCaseName(info.param.name); });

}  // namespace
