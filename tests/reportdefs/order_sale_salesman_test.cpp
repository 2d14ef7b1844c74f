// A sale delivered from a sales order counts for a salesman: the one the
// clerk named, else the order's (an order keeps none of its own, so its
// customer's). The sale and its receivable carry him, so the sale is in his
// "Penjualan per Salesman" and the receivable among his open receivables.
#include "reportdefs/open_positions.h"
#include "reportdefs/sales_reports.h"
#include "sales/sale_delivery.h"
#include "sales/sale_save.h"
#include "support/test_db.h"

#include "core/login_state.h"
#include "platform/clock.h"

using namespace bx;
using namespace bx::test;

namespace {

// 12 PCS of UD Makmur Jaya's order of sugar SO1226SR0003 (24 PCS at
// 19,000.00, no down payment) on 13 December, nothing paid: 228,000.00,
// VAT 11 % 25,080.00, 253,080.00 owed.
SaleDocument delivery(Database& db, const QString& salesman) {
    const std::optional<OrderForDelivery> order = orderForDelivery(db, QStringLiteral("SO1226SR0003"));
    SaleDocument d;
    if (!order) return d;
    d.type = SaleType::FromOrder;
    d.tanggal = QDate(2026, 12, 13);
    d.jatuhTempo = QDate(2027, 1, 12);
    d.kodePelanggan = order->kodePelanggan;
    d.namaPelanggan = order->namaPelanggan;
    d.keterangan = order->keterangan;
    d.noRef = QStringLiteral("-");
    d.noSo = order->noSo;
    d.sales = salesman;
    SaleLine l;
    l.kode = order->lines.at(0).kode;
    l.nama = order->lines.at(0).nama;
    l.jumlah = 12;
    l.satuan = order->lines.at(0).satuan3;
    l.harga = l.hargaasli = order->lines.at(0).harga;
    l.total = 12 * l.harga;
    l.orderLineId = order->lines.at(0).id;
    d.lines = {l};
    d.total = l.total;
    d.ppn = 25080;
    d.totals = d.total + d.ppn;
    d.uangMuka = order->advance;
    d.sisa = d.totals;
    d.payment = SalePayment::Cash;
    d.userId = QStringLiteral("SR");
    return d;
}

QStringList column(const report::RowSet& rows, const char* name) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) out << rows.value(i, QString::fromLatin1(name)).toString().trimmed();
    return out;
}

}  // namespace

TEST(OrderSaleSalesman, ASaleFromAnOrderCountsForTheNamedSalesmanElseTheOrders) {
    TestDb t;
    runSampleScriptsBefore(t.db(), QStringLiteral("09_delivery.sql"));
    // The order names the customer P003, whose salesman is Budi Santoso.
    EXPECT_EQ(orderForDelivery(t.db(), QStringLiteral("SO1226SR0003"))->sales, QStringLiteral("Budi Santoso"));
    struct Case {
        const char* named;    // the salesman box as the save gets it
        const char* carried;  // the salesman on the sale and its receivable
    };
    // The order's 24 PCS go in two deliveries of 12.
    const Case cases[] = {{"", "Budi Santoso"}, {"Rina Wulandari", "Rina Wulandari"}};
    const reportdefs::SalesPeriod december{QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("01/12/2026"),
                                           QStringLiteral("31/12/2026")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const QString carried = QString::fromLatin1(c.carried);
        resetLoginState();
        loginState().userId = QStringLiteral("SR");
        clock::FixedClock now(QDateTime(QDate(2026, 12, 13), QTime(10, 15, 0)));
        const SavedSale saved = saveSale(t.db(), delivery(t.db(), QString::fromLatin1(c.named)));
        resetLoginState();
        ASSERT_FALSE(saved.nomor.isEmpty());
        EXPECT_EQ(
            t.db().scalar(QStringLiteral("SELECT sales FROM hpenjualan WHERE nomor = ?"), {saved.nomor}).toString(),
            carried);
        EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT sales FROM piutang WHERE no_ref = ?"), {saved.nomor}).toString(),
                  carried);

        // "Penjualan per Salesman": the sale at its goods total 228,000.00.
        const reportdefs::SalesPrint sales = reportdefs::salesOfSalesman(t.db(), december, carried, true);
        const QStringList numbers = column(sales.rows, "nomor");
        ASSERT_TRUE(numbers.contains(saved.nomor)) << numbers.join(QLatin1Char(' ')).toStdString();
        EXPECT_DOUBLE_EQ(
            sales.rows.value(static_cast<int>(numbers.indexOf(saved.nomor)), QStringLiteral("total")).toDouble(),
            228000);
        // His open receivables: the 253,080.00 owed.
        const report::DocumentPrint open = reportdefs::salesmanOpenReceivables(t.db(), carried, QDate(2026, 12, 31));
        const QStringList receivables = column(open.rows, "nomor");
        const QString piutang =
            t.db().scalar(QStringLiteral("SELECT nomor FROM piutang WHERE no_ref = ?"), {saved.nomor}).toString();
        const qsizetype at = receivables.indexOf(piutang);
        ASSERT_GE(at, 0) << receivables.join(QLatin1Char(' ')).toStdString();
        EXPECT_DOUBLE_EQ(open.rows.value(static_cast<int>(at), QStringLiteral("sisa")).toDouble(), 253080);
    }
}
