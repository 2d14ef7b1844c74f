// What the sale and sales order saves are given is checked before anything is
// written, whatever the screen did: line totals, signs, bounds, decimals and
// dates. Also: a below-cost approval covers its quantity, an order paid on
// keeps its customer, a blank item status sells, and goods that cost nothing
// make no empty cost-of-sales journal.
#include "core/save_lock.h"
#include "platform/errors.h"
#include "platform/values.h"
#include "sale_delivery_fixture.h"
#include "sales/below_cost.h"

#include <algorithm>
#include <functional>

namespace bx::test {
namespace {

// Everything the saves may write, every row of it, in a fixed order.
QString books(Database& db) {
    QStringList parts;
    for (const char* table :
         {"hpenjualan", "dpenjualan", "hjurnal", "djurnal", "piutang", "dtrpiutang", "bg", "keluar_masuk2", "horjual",
          "dorjual", "jpiutang", "coa", "barang", "pelanggan", "hitung", "status", "jualrugi"}) {
        std::vector<QString> rows = queryLines(db, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        std::sort(rows.begin(), rows.end());
        parts << QLatin1String(table) + QLatin1Char('=') + QString::number(rows.size());
        for (const QString& row : rows) parts << row;
    }
    return parts.join(QLatin1Char('\n'));
}

class GivenChecks : public DeliveryTest {
protected:
    using OrderTest::orderLine;  // a line of a new order

    void SetUp() override {
        DeliveryTest::SetUp();
        // An order of 10 PCS of B01 at 2,000.00 = 20,000.00 with 5,000.00 paid
        // down, open and nothing delivered.
        m_order = addOrder({{QStringLiteral("B01"), 10, QStringLiteral("PCS"), 2000}}, 5000);
    }

    // 4 PCS of B01 at 2,000.00 = 8,000.00, nothing paid: owed 8,000.00 (the
    // delivery 8,000.00 - 5,000.00 advance = 3,000.00), due 13 April.
    SaleDocument saleOf(SaleType type) {
        if (type == SaleType::FromOrder) return delivery(m_order, {row(m_order, 0, 4, QStringLiteral("PCS"), 2000)});
        SaleDocument d = sale({line(QStringLiteral("B01"), 4, QStringLiteral("PCS"), 2000)});
        d.nomor.clear();
        if (type == SaleType::Adjustment) {
            d.type = SaleType::Adjustment;
            d.adjustedSale = QStringLiteral("ST0324A10009");
        }
        return d;
    }
    // The lines changed: the totals shown follow them, as the screen's would.
    static void resum(SaleDocument& d) {
        d.total = 0;
        for (const SaleLine& l : d.lines) d.total += l.total;
        d.totals = d.total + d.biayaKirim + d.ppn;
    }
    static void resum(SalesOrderDocument& d) {
        d.total = 0;
        for (const SalesOrderLine& l : d.lines) d.total += l.total;
        d.totals = d.total + d.biayaKirim;
    }
    SalesOrderDocument newOrder() {
        SalesOrderDocument d = order({orderLine(QStringLiteral("B02"), 3, QStringLiteral("BKS"), 6000.25)});
        d.nomor.clear();
        return d;
    }
    // The open order corrected: its customer, another line.
    SalesOrderCorrection correctionOf(const SalesOrderDocument& d) {
        SalesOrderCorrection k;
        k.noSo = m_order;
        k.tanggal = d.tanggal;
        k.kodePelanggan = d.kodePelanggan;
        k.namaPelanggan = d.namaPelanggan;
        k.noRef = d.noRef;
        k.keterangan = d.keterangan;
        k.tglKirim = d.tglKirim;
        k.masa = d.masa;
        k.biayaKirim = d.biayaKirim;
        k.lines = d.lines;
        return k;
    }

    // Runs `save`, which must be refused with a message containing
    // `expected`, leaving every row, counter and the lock as they were.
    void expectRefused(const std::function<void()>& save, const QString& expected) {
        const QString before = books(db());
        try {
            save();
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.text().contains(expected)) << e.text().toStdString();
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
        EXPECT_EQ(books(db()), before);
        EXPECT_TRUE(saveLockFree(db()));
    }

    QString m_order;
};

struct SaleCase {
    const char* name;
    std::function<void(SaleDocument&)> change;
    QString expected;
};

TEST_F(GivenChecks, BadSalesWriteNothingWhateverTheirType) {
    const std::vector<SaleCase> cases = {
        // 4 x 2,000.00 = 8,000.00, saved with a total of 1.00 (the header follows).
        {"line total not quantity x price",
         [](SaleDocument& d) {
             d.lines[0].total = 1;
             resum(d);
         },
         QStringLiteral("Total pada baris 1 (1.00) tidak sama dengan jumlah x harga (8,000.00)")},
        {"line total off by a sen",
         [](SaleDocument& d) {
             d.lines[0].total = 8000.01;
             resum(d);
         },
         QStringLiteral("Total pada baris 1")},
        {"zero quantity with an amount", [](SaleDocument& d) { d.lines[0].jumlah = 0; },
         QStringLiteral("Jumlah pada baris 1 harus lebih dari 0 !")},
        {"negative quantity",
         [](SaleDocument& d) {
             d.lines.push_back(line(QStringLiteral("B01"), -1, QStringLiteral("PCS"), 2000));
             d.lines.back().orderLineId = d.lines[0].orderLineId;
             resum(d);
         },
         QStringLiteral("Jumlah pada baris 2 tidak boleh negatif !")},
        {"negative price",
         [](SaleDocument& d) {
             d.lines.push_back(line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), -2000));
             d.lines.back().orderLineId = d.lines[0].orderLineId;
             resum(d);
         },
         QStringLiteral("Harga pada baris 2 tidak boleh negatif !")},
        {"negative freight",
         [](SaleDocument& d) {
             d.biayaKirim = -100;
             resum(d);
         },
         QStringLiteral("Biaya kirim tidak boleh negatif !")},
        {"negative VAT",
         [](SaleDocument& d) {
             d.ppn = -800;
             resum(d);
         },
         QStringLiteral("PPN tidak boleh negatif !")},
        {"negative payment", [](SaleDocument& d) { pay(d, -100); },
         QStringLiteral("Jumlah bayar tidak boleh negatif !")},
        {"negative down payment", [](SaleDocument& d) { d.uangMuka = -5000; },
         QStringLiteral("Uang muka tidak boleh negatif !")},
        {"price with three decimals",
         [](SaleDocument& d) {
             d.lines[0].harga = d.lines[0].hargaasli = 2000.005;
             d.lines[0].total = 8000.02;
             resum(d);
         },
         QStringLiteral("Harga pada baris 1 paling banyak dua angka di belakang titik !")},
        // 1,000 x 999,999,999,999.99 is far beyond what the books hold.
        {"line total beyond the books",
         [](SaleDocument& d) {
             d.lines[0] = line(d.lines[0].kode, 1000, QStringLiteral("PCS"), 999999999999.99);
             resum(d);
         },
         QStringLiteral("Total pada baris 1 terlalu besar, paling banyak 999,999,999,999.99 !")},
        // 2 x 600,000,000,000.00: each line fits, their sum does not.
        {"goods total beyond the books",
         [](SaleDocument& d) {
             d.lines = {line(d.lines[0].kode, 1, QStringLiteral("PCS"), 6e11),
                        line(d.lines[0].kode, 1, QStringLiteral("PCS"), 6e11)};
             resum(d);
         },
         QStringLiteral("Total terlalu besar, paling banyak 999,999,999,999.99 !")},
        // Paid in cash in full: the payment is as far beyond the books as the
        // total, which is what the message names.
        {"cash sale beyond the books",
         [](SaleDocument& d) {
             d.lines = {line(d.lines[0].kode, 1, QStringLiteral("PCS"), 6e11),
                        line(d.lines[0].kode, 1, QStringLiteral("PCS"), 6e11)};
             resum(d);
             pay(d, d.totals);
         },
         QStringLiteral("Total terlalu besar, paling banyak 999,999,999,999.99 !")},
        {"freight beyond the books",
         [](SaleDocument& d) {
             d.biayaKirim = 1e12;
             resum(d);
         },
         QStringLiteral("Biaya kirim terlalu besar")},
        {"quantity beyond 999,999,999",
         [](SaleDocument& d) {
             d.lines[0] = line(d.lines[0].kode, 1e9, QStringLiteral("PCS"), 1);
             resum(d);
         },
         QStringLiteral("Jumlah pada baris 1 terlalu besar, paling banyak 999,999,999 !")},
        {"quantity with five decimals",
         [](SaleDocument& d) {
             d.lines[0].jumlah = 4.00001;
             d.lines[0].total = 8000.02;
             resum(d);
         },
         QStringLiteral("Jumlah pada baris 1 paling banyak empat angka di belakang titik !")},
        {"sale date 31/02", [](SaleDocument& d) { d.tanggal = QDate(2024, 2, 31); },
         QStringLiteral("Tanggal transaksi tidak valid !")},
        // A due date left out falls due by the customer's terms (below); one
        // typed must be one the shop's years hold.
        {"due date beyond the shop's years with a rest owed", [](SaleDocument& d) { d.jatuhTempo = QDate(2100, 1, 1); },
         QStringLiteral("Tanggal jatuh tempo 01/01/2100 tidak bisa dipakai")},
        {"due date before the sale date", [](SaleDocument& d) { d.jatuhTempo = QDate(2024, 3, 13); },
         QStringLiteral("Tanggal jatuh tempo tidak boleh sebelum tanggal transaksi !")},
    };
    const std::pair<SaleType, const char*> types[] = {{SaleType::Direct, "Jual Langsung"},
                                                      {SaleType::FromOrder, "Dari Order"},
                                                      {SaleType::Adjustment, "Penyesuaian"}};
    for (const auto& [type, typeName] : types) {
        for (const SaleCase& c : cases) {
            SCOPED_TRACE(std::string(typeName) + ": " + c.name);
            SaleDocument d = saleOf(type);
            c.change(d);
            expectRefused([&] { saveSale(db(), d); }, c.expected);
        }
    }
    // Unchanged, each of them saves, and the books agree.
    const std::map<QString, double> opening = stockOf(db());
    for (const auto& [type, typeName] : types) {
        SCOPED_TRACE(typeName);
        EXPECT_NO_THROW(saveSale(db(), saleOf(type)));
    }
    expectSalesBooksAgree(db(), opening);
}

// A save handed no checked sale names the first box a sale needs, as the
// checks of an empty sale do; nothing is written.
TEST_F(GivenChecks, ASaveGivenNoCheckNamesTheFirstBoxItNeeds) {
    const std::vector<QString> before = databaseContents(db());
    try {
        saveSale(db(), SaleCheck());
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), emptyBoxText(QStringLiteral("Pelanggan/Sales")));
        EXPECT_EQ(e.box(), QStringLiteral("Pelanggan/Sales"));
    }
    EXPECT_TRUE(databaseContents(db()) == before);
}

TEST_F(GivenChecks, EveryKindOfSaleWithoutADueDateFallsDueByTheCustomersTerms) {
    // Each sale of 14 March 2024 leaves something owing; C001 pays in 10 days.
    db().exec(QStringLiteral("UPDATE pelanggan SET termin = 10 WHERE kode = 'C001'"));
    writeSetting(db(), QStringLiteral("jatuhtempo"), QStringLiteral("n"));
    const std::pair<SaleType, const char*> types[] = {{SaleType::Direct, "Jual Langsung"},
                                                      {SaleType::FromOrder, "Dari Order"},
                                                      {SaleType::Adjustment, "Penyesuaian"}};
    for (const auto& [type, typeName] : types) {
        SCOPED_TRACE(typeName);
        SaleDocument d = saleOf(type);
        d.jatuhTempo = QDate();
        SavedSale saved;
        ASSERT_NO_THROW(saved = saveSale(db(), d));
        ASSERT_FALSE(saved.piutangNomor.isEmpty());
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT jatuh_tempo FROM piutang WHERE nomor = ?"), {saved.piutangNomor})
                      .toString()
                      .left(10),
                  QStringLiteral("2024-03-24"));
    }
}

TEST_F(GivenChecks, ARestPaidInFullNeedsNoDueDate) {
    SaleDocument d = saleOf(SaleType::Direct);
    d.jatuhTempo = QDate(2024, 2, 31);  // never used: nothing is owed
    pay(d, d.totals);
    EXPECT_NO_THROW(saveSale(db(), d));
}

struct OrderCase {
    const char* name;
    std::function<void(SalesOrderDocument&)> change;
    QString expected;
    bool newOrderOnly = false;  // the correction carries no totals or down payment
};

TEST_F(GivenChecks, BadOrdersAndCorrectionsWriteNothing) {
    const std::vector<OrderCase> cases = {
        // 3 x 6,000.25 = 18,000.75, saved with a total of 1.00.
        {"line total not quantity x price",
         [](SalesOrderDocument& d) {
             d.lines[0].total = 1;
             resum(d);
         },
         QStringLiteral("Total pada baris 1 (1.00) tidak sama dengan jumlah x harga (18,000.75)")},
        {"zero quantity with an amount", [](SalesOrderDocument& d) { d.lines[0].jumlah = 0; },
         QStringLiteral("Jumlah pada baris 1 harus lebih dari 0 !")},
        {"negative quantity",
         [](SalesOrderDocument& d) {
             d.lines.push_back(orderLine(QStringLiteral("B01"), -2, QStringLiteral("PCS"), 2000));
             resum(d);
         },
         QStringLiteral("Jumlah pada baris 2 tidak boleh negatif !")},
        {"negative price",
         [](SalesOrderDocument& d) {
             d.lines.push_back(orderLine(QStringLiteral("B01"), 2, QStringLiteral("PCS"), -2000));
             resum(d);
         },
         QStringLiteral("Harga pada baris 2 tidak boleh negatif !")},
        {"negative freight",
         [](SalesOrderDocument& d) {
             d.biayaKirim = -100;
             resum(d);
         },
         QStringLiteral("Biaya kirim tidak boleh negatif !")},
        {"negative down payment", [](SalesOrderDocument& d) { d.uangMuka = -100; },
         QStringLiteral("Uang muka tidak boleh negatif !"), true},
        {"down payment with three decimals", [](SalesOrderDocument& d) { d.uangMuka = 100.005; },
         QStringLiteral("Uang muka paling banyak dua angka di belakang titik !"), true},
        {"line total beyond the books",
         [](SalesOrderDocument& d) {
             d.lines[0] = orderLine(QStringLiteral("B02"), 1000, QStringLiteral("BKS"), 999999999999.99);
             resum(d);
         },
         QStringLiteral("Total pada baris 1 terlalu besar")},
        {"goods total beyond the books",
         [](SalesOrderDocument& d) {
             d.lines = {orderLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 6e11),
                        orderLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 6e11)};
             resum(d);
         },
         QStringLiteral("Total terlalu besar, paling banyak 999,999,999,999.99 !")},
        {"quantity with five decimals",
         [](SalesOrderDocument& d) {
             d.lines[0].jumlah = 3.00001;
             resum(d);
         },
         QStringLiteral("Jumlah pada baris 1 paling banyak empat angka di belakang titik !")},
        {"order date 31/02", [](SalesOrderDocument& d) { d.tanggal = QDate(2024, 2, 31); },
         QStringLiteral("Tanggal transaksi tidak valid !")},
    };
    for (const OrderCase& c : cases) {
        SalesOrderDocument d = newOrder();
        c.change(d);
        {
            SCOPED_TRACE(std::string("new order: ") + c.name);
            expectRefused([&] { saveSalesOrder(db(), d); }, c.expected);
        }
        if (!c.newOrderOnly) {
            SCOPED_TRACE(std::string("correction: ") + c.name);
            const SalesOrderCorrection k = correctionOf(d);
            expectRefused([&] { updateSalesOrder(db(), k); }, c.expected);
        }
    }
    // A further down payment: its amount and its date.
    const std::pair<double, QDate> payments[] = {{-100, QDate(2024, 3, 15)},
                                                 {100.005, QDate(2024, 3, 15)},
                                                 {1e12, QDate(2024, 3, 15)},
                                                 {100, QDate(2024, 2, 31)}};
    const QString paymentMessages[] = {
        QStringLiteral("Uang muka tidak boleh negatif !"), QStringLiteral("Uang muka paling banyak dua angka"),
        QStringLiteral("Uang muka terlalu besar"), QStringLiteral("Tanggal transaksi tidak valid !")};
    for (size_t i = 0; i < std::size(payments); ++i) {
        SCOPED_TRACE(paymentMessages[i].toStdString());
        OrderDownPayment p;
        p.chosenNoSo = m_order;
        p.uangMuka = payments[i].first;
        p.tanggal = payments[i].second;
        p.keterangan = QStringLiteral("Tambahan uang muka");
        expectRefused([&] { saveOrderDownPayment(db(), p); }, paymentMessages[i]);
    }
    // Unchanged, the new order and the correction save, and the books agree.
    EXPECT_NO_THROW(saveSalesOrder(db(), newOrder()));
    EXPECT_NO_THROW(updateSalesOrder(db(), correctionOf(newOrder())));
    expectOrderBooksAgree(db());
}

TEST_F(GivenChecks, AnOrderPaidOnKeepsItsCustomer) {
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, status2) VALUES ('C002', 'CV Sentosa', ?, "
                             "'a')"),
              {kPiutang});
    SalesOrderDocument other = newOrder();
    other.kodePelanggan = QStringLiteral("C002");
    other.namaPelanggan = QStringLiteral("CV Sentosa");
    // C001 paid 5,000.00 down on the order: its delivery would credit C002
    // with C001's money.
    expectRefused(
        [&] { updateSalesOrder(db(), correctionOf(other)); },
        QStringLiteral("Pelanggan order %1 tidak dapat diganti: uang muka sudah dibayar oleh pelanggan C001 !")
            .arg(m_order));
    // Also after a further down payment, on the new version.
    const QString v2 = addDownPayment(m_order, 1000);
    SalesOrderCorrection k = correctionOf(other);
    k.noSo = v2;
    expectRefused([&] { updateSalesOrder(db(), k); }, QStringLiteral("uang muka sudah dibayar oleh pelanggan C001"));
    // The same customer corrects as before; an order nobody paid on may
    // change its customer.
    k.kodePelanggan = QStringLiteral("C001");
    EXPECT_NO_THROW(updateSalesOrder(db(), k));
    const QString unpaid = addOrder({{QStringLiteral("B01"), 2, QStringLiteral("PCS"), 2000}}, 0);
    k = correctionOf(other);
    k.noSo = unpaid;
    EXPECT_NO_THROW(updateSalesOrder(db(), k));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kode_pelanggan FROM horjual WHERE no_so = ?"), {unpaid}).toString(),
              QStringLiteral("C002"));
    expectOrderBooksAgree(db());
}

TEST_F(GivenChecks, ABelowCostApprovalCoversItsQuantityOnly) {
    writeSetting(db(), QStringLiteral("cekharga"), QStringLiteral("y"));
    // Approved: 2 PCS of B01 at 1,200.00 (cost 1,500.00); the line sells 5.
    SaleLine cheap = line(QStringLiteral("B01"), 5, QStringLiteral("PCS"), 1200);
    cheap.approval = PriceApproval{QStringLiteral("B01"), QStringLiteral("PCS"), 1200, QStringLiteral("Sari"), 2};
    SaleDocument d = sale({cheap});
    d.nomor.clear();
    expectRefused([&] { saveSale(db(), d); }, QStringLiteral("pada baris 1 dibawah harga rata-rata (1,500.00)"));
    // The line as approved saves: 2 x 1,200.00 = 2,400.00.
    d = sale({line(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 1200)});
    d.nomor.clear();
    d.lines[0].approval = cheap.approval;
    EXPECT_DOUBLE_EQ(saveSale(db(), d).totals, 2400.0);

    // What the screen keeps of an answer covers the same.
    const LineApproval a{7, QStringLiteral("B01"), QStringLiteral("PCS"), 1200, QStringLiteral("Sari"), 2};
    EXPECT_TRUE(a.covers(QStringLiteral("b01"), QStringLiteral("pcs"), 1200, 2));
    EXPECT_FALSE(a.covers(QStringLiteral("B01"), QStringLiteral("PCS"), 1200, 3));
}

TEST_F(GivenChecks, AnItemWithABlankStatusSellsAndIsOrdered) {
    const std::map<QString, double> opening = stockOf(db());
    db().exec(QStringLiteral("UPDATE barang SET Status = '' WHERE kode = 'B01'"));
    db().exec(QStringLiteral("UPDATE barang SET Status = NULL WHERE kode = 'B02'"));
    EXPECT_NO_THROW(saveSale(db(), saleOf(SaleType::Direct)));
    SaleDocument d = sale({line(QStringLiteral("B02"), 2, QStringLiteral("BKS"), 6000)});
    d.nomor.clear();
    EXPECT_NO_THROW(saveSale(db(), d));
    EXPECT_NO_THROW(saveSalesOrder(db(), newOrder()));
    // "Tidak Aktif" still stops it.
    db().exec(QStringLiteral("UPDATE barang SET Status = 'Tidak Aktif' WHERE kode = 'B01'"));
    expectRefused([&] { saveSale(db(), saleOf(SaleType::Direct)); }, QStringLiteral("sudah tidak aktif"));
    expectSalesBooksAgree(db(), opening);
}

TEST_F(GivenChecks, GoodsThatCostNothingMakeNoCostJournal) {
    const std::map<QString, double> opening = stockOf(db());
    db().exec(QStringLiteral("UPDATE barang SET hpp = 0 WHERE kode = 'B01'"));
    const int journalsBefore = counter(Counter::GL);
    // A direct sale: only the sales journal (one number).
    const SavedSale direct = saveSale(db(), saleOf(SaleType::Direct));
    EXPECT_TRUE(direct.costJournalNomor.isEmpty());
    EXPECT_DOUBLE_EQ(direct.hpp, 0.0);
    EXPECT_EQ(counter(Counter::GL), journalsBefore + 1);
    // A delivery leaving 3,000.00 owed: the sales journal and the
    // receivable's journal, no cost journal.
    const SavedSale delivered = saveSale(db(), saleOf(SaleType::FromOrder));
    EXPECT_TRUE(delivered.costJournalNomor.isEmpty());
    EXPECT_EQ(counter(Counter::GL), journalsBefore + 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'hpp'")).toInt(), 0);
    // No journal header is without lines.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal h WHERE NOT EXISTS "
                                         "(SELECT 1 FROM djurnal d WHERE d.nomor = h.nomor)"))
                  .toInt(),
              0);
    // A sale mixing it with an item of cost: the cost journal holds B02 only,
    // 2 BKS x 5,000.00 = 10,000.00.
    SaleDocument mixed = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000),
                               line(QStringLiteral("B02"), 2, QStringLiteral("BKS"), 6000)});
    mixed.nomor.clear();
    const SavedSale both = saveSale(db(), mixed);
    EXPECT_DOUBLE_EQ(both.hpp, 10000.0);
    EXPECT_EQ(linesOf(both.costJournalNomor)[kHpp], std::make_pair(10000.0, 0.0));
    expectSalesBooksAgree(db(), opening);
}

}  // namespace
}  // namespace bx::test
