// A random series of sales and returns keeps the books, the stock and the
// stock card agreeing after every document.
#include "core/migrations.h"
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "platform/format.h"
#include "sales_return_save_fixture.h"
#include "support/agreements.h"
#include "support/checked.h"
#include "tax/ppn_export.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>

using namespace bx;
using namespace bx::test;

namespace {

TEST_F(SalesReturnSave, InvariantsHoldAfterARandomSeriesOfSalesAndReturns) {
    writeJumlahAkhir(db(), QStringLiteral("y"));
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, status2) VALUES ('C002', 'CV Sentosa', ?, "
                             "'a')"),
              {kPiutang});
    const std::map<QString, double> opening = stockOf(db());

    std::mt19937 random(20240320);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<QString> sales;
    int returned = 0, refused = 0, returnedInSmall = 0;
    for (int i = 0; i < 60; ++i) {
        const QString customer = pick(2) == 0 ? QStringLiteral("C001") : QStringLiteral("C002");
        if (sales.empty() || pick(3) == 0) {
            // A sale of one to three lines, part paid.
            std::vector<SaleLine> lines;
            for (int k = 0, n = 1 + pick(3); k < n; ++k) {
                const bool b01 = pick(2) == 0;
                const bool big = pick(3) == 0;
                const double price = (b01 ? (big ? 24000 : 2000) : (big ? 140000 : 6000)) + pick(100) / 100.0;
                lines.push_back(line(b01 ? QStringLiteral("B01") : QStringLiteral("B02"), 1 + pick(12),
                                     b01 ? (big ? QStringLiteral("DUS") : QStringLiteral("PCS"))
                                         : (big ? QStringLiteral("KTN") : QStringLiteral("BKS")),
                                     price));
            }
            SaleDocument d = sale(lines);
            d.nomor.clear();
            d.kodePelanggan = customer;
            d.biayaKirim = pick(3) == 0 ? 1500.5 : 0;
            d.ppn = pick(2) == 0 ? roundMoney(d.total * 0.11) : 0;
            d.totals = d.total + d.biayaKirim + d.ppn;
            pay(d, pick(2) == 0 ? d.totals : roundMoney(d.totals / 3));
            sales.push_back(saveSale(db(), d).nomor);
            continue;
        }
        // A return: of a named sale (part of what is left, sometimes more
        // than is left) or free, refunded in one of the ways.
        SalesReturnDocument r;
        std::set<qint64> inSmall;  // sale lines that come back in the small unit
        if (pick(3) != 0) {
            const QString from = sales[static_cast<size_t>(pick(static_cast<int>(sales.size())))];
            r = namedReturn(from);
            if (r.lines.empty()) continue;
            std::map<qint64, double> smallPrice;  // the price as sold per small unit
            const std::optional<SaleReturnPick> offered = saleReturnPick(db(), from);
            for (const SaleReturnPickLine& l : bx::test::valueOf(offered).lines)
                smallPrice[l.saleLineId] = l.hargaSmall;
            for (SalesReturnLine& l : r.lines) {
                const int way = pick(4);
                l.jumlah = way == 0 ? l.jumlah + 1 : way == 1 ? l.jumlah : std::max(1.0, std::floor(l.jumlah / 2));
                // Sometimes a line left in the big unit comes back in the small one.
                const bool b01 = l.kode == QLatin1String("B01");
                if (way != 0 && pick(2) == 0 && l.satuan == (b01 ? QLatin1String("DUS") : QLatin1String("KTN"))) {
                    l.jumlah *= b01 ? 12 : 24;
                    l.satuan = b01 ? QStringLiteral("PCS") : QStringLiteral("BKS");
                    l.harga = smallPrice[l.saleLineId];
                    inSmall.insert(l.saleLineId);
                }
                l.total = roundMoney(l.jumlah * l.harga);
            }
            if (pick(2) == 0) r.lines.pop_back();
            if (r.lines.empty()) continue;
            // Freight and VAT follow the goods returned, as the frame proposes
            // them; now and then the clerk keeps all that is left of them and
            // agrees to the question the save then asks about the VAT.
            if (pick(4) != 0) {
                double goods = 0;
                for (const SalesReturnLine& l : r.lines) goods += l.total;
                const ReturnCharges charges = proposedReturnCharges(valueOf(offered), roundMoney(goods));
                r.biayaKirim = charges.biayaKirim;
                r.ppn = charges.ppn;
            } else {
                r.biayaKirim = valueOf(offered).biayaKirimLeft;
                r.ppn = valueOf(offered).ppnLeft;
            }
        } else {
            r = freeReturn({returnLine(QStringLiteral("B02"), 1 + pick(5), QStringLiteral("BKS"), 6000),
                            returnLine(QStringLiteral("B01"), 1 + pick(2), QStringLiteral("DUS"), 24000)});
            r.kodePelanggan = customer;
        }
        r.nomor.clear();
        const double value = returnGrandTotal(r);
        switch (pick(5)) {
            case 0: refundCash(r, value); break;
            case 1:
                r.refund = SalesReturnRefund::Bank;
                r.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), kBca, QStringLiteral("Bank BCA")};
                r.tjumlah = roundMoney(value / 2);
                r.rest = ReturnRest::Negative;
                break;
            case 2: {
                refundCash(r, roundMoney(value / 4));
                r.rest = ReturnRest::Negative;
                const QVariant open = db().scalar(
                    QStringLiteral("SELECT nomor FROM piutang WHERE kode_pelanggan = ? AND Status = 'b' AND sisa >= ? "
                                   "ORDER BY id LIMIT 1"),
                    {r.kodePelanggan, returnRest(r)});
                if (open.isValid() && !open.isNull()) {
                    r.rest = ReturnRest::Cut;
                    r.piutangNomor = open.toString();
                }
                break;
            }
            case 3:
                r.refund = SalesReturnRefund::Bg;
                r.tjumlah = value;
                r.bg.confirmed = true;
                r.bg.noBg = QStringLiteral("CK-%1").arg(i);
                r.bg.bank = QStringLiteral("BCA");
                r.bg.tglCair = QDate(2024, 4, 30);
                r.bg.jumlahBayar = value;
                r.bg.nilaiBg = pick(2) == 0 ? value : roundMoney(value - 100);
                r.bg.restPerkiraan = kKas;
                break;
            default:
                refundCash(r, 0);
                r.rest = ReturnRest::Negative;
                break;
        }
        try {
            whenAgreed([&] { return saveSalesReturn(db(), r); }, QStringLiteral("ppn-retur|"));
            ++returned;
            if (std::any_of(r.lines.begin(), r.lines.end(),
                            [&inSmall](const SalesReturnLine& l) { return inSmall.count(l.saleLineId) > 0; }))
                ++returnedInSmall;
        } catch (const ValidationError&) {
            ++refused;  // more than is left on a sale line
        }
    }
    ASSERT_GT(returned, 10);
    ASSERT_GT(refused, 0);
    ASSERT_GT(returnedInSmall, 0);

    expectSalesBooksAgree(db(), opening);
    // Each return's totals are the sums of its lines, and its value is paid
    // back or set off in full.
    db().eachRow(QStringLiteral("SELECT h.nomor, h.total, h.totals, h.biaya_kirim, h.ppn, "
                                "(SELECT sum(d.total) FROM drjual d WHERE d.nomor = h.nomor) FROM hrjual h"),
                 {}, [](const QSqlQuery& q) {
                     EXPECT_NEAR(q.value(1).toDouble(), q.value(5).toDouble(), 1e-6)
                         << q.value(0).toString().toStdString();
                     EXPECT_NEAR(q.value(2).toDouble(),
                                 q.value(1).toDouble() + q.value(3).toDouble() + q.value(4).toDouble(), 1e-6);
                 });
    // No sale line gives back more than it sold: returned plus left is what
    // was sold, in small units, and nothing is left below zero.
    db().eachRow(QStringLiteral("SELECT d.jumlah, d.satuan, d.jml_kembali, d.satuan2, d.sisa, d.satuan3, b.bunit, "
                                "b.konversi FROM dpenjualan d JOIN barang b ON b.kode = d.kode"),
                 {}, [](const QSqlQuery& q) {
                     const QString big = q.value(6).toString();
                     const double k = q.value(7).toDouble();
                     auto small = [&](int qty, int unit) {
                         return q.value(qty).toDouble() * (q.value(unit).toString() == big ? k : 1.0);
                     };
                     EXPECT_NEAR(small(0, 1), small(2, 3) + small(4, 5), 1e-9);
                     EXPECT_GE(q.value(4).toDouble(), -1e-9);
                 });
    // Every sale line still reads as sold: quantity x price = total.
    db().eachRow(QStringLiteral("SELECT nomor, jumlah, harga, total FROM dpenjualan"), {}, [](const QSqlQuery& q) {
        EXPECT_NEAR(roundMoney(q.value(1).toDouble() * q.value(2).toDouble()), q.value(3).toDouble(), 0.005)
            << q.value(0).toString().toStdString();
    });
    // Freight and VAT of each sale come back at most once.
    db().eachRow(
        QStringLiteral("SELECT h.nomor, h.biaya_kirim, h.ppn, "
                       "(SELECT COALESCE(sum(r.biaya_kirim), 0) FROM hrjual r WHERE r.no_trans = h.nomor), "
                       "(SELECT COALESCE(sum(r.ppn), 0) FROM hrjual r WHERE r.no_trans = h.nomor) "
                       "FROM hpenjualan h"),
        {}, [](const QSqlQuery& q) {
            EXPECT_LE(q.value(3).toDouble(), q.value(1).toDouble() + 0.005) << q.value(0).toString().toStdString();
            EXPECT_LE(q.value(4).toDouble(), q.value(2).toDouble() + 0.005) << q.value(0).toString().toStdString();
        });
    // Each item's quantity in is its card's.
    for (const auto& [kode, before] : opening)
        EXPECT_NEAR(
            itemValue(kode, QStringLiteral("masuk")),
            sumOf(QStringLiteral("SELECT COALESCE(sum(masuk), 0) FROM keluar_masuk2 WHERE inv_code = ?"), {kode}),
            1e-9);
    // Every refund voucher pays out what its return's journal credits to cash or the bank.
    db().eachRow(QStringLiteral("SELECT nomor, no_ref, kredit, perkiraan FROM hkasbank UNION ALL "
                                "SELECT nomor, no_ref, kredit, perkiraan FROM hbank"),
                 {}, [this](const QSqlQuery& q) {
                     const QString journal =
                         db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE no_ref = ? AND kode = 'pj'"),
                                     {q.value(1)})
                             .toString();
                     EXPECT_NEAR(linesOf(journal)[q.value(3).toString()].second, q.value(2).toDouble(), 1e-6);
                 });
    EXPECT_TRUE(saveLockFree(db()));
}

}  // namespace
