// A random series of purchases (at prices with or without VAT inside, with
// or without freight and VAT), purchase orders with down payments, and
// returns. Returns are typed freely or take part of what is left of an
// earlier purchase (its lines' rests at the value the purchase gave them, in
// either unit, with the freight and VAT proposed for that part), are
// refunded in cash, by bank or not at all, and leave their rest on a payable
// they cut or on a new negative payable. After each document: the purchase
// invariants (`expectPurchaseBooksAgree`: stock equals the stock card,
// journals balance and the running totals equal their lines, payables and
// orders agree with their documents), each item's cost equals the average
// worked out here from the card rows and the goods' values (a return keeps
// the cost when nothing is left or the result would fall below 0), each
// payable's rest is what was owed less what the returns cut, and each
// purchase line's rest and returned quantity add up to what was bought.
#include "purchase_order_fixture.h"
#include "purchase_return_fixture.h"

#include "platform/errors.h"
#include "purchases/purchase_list.h"

#include <map>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

struct Model {
    double stock;
    double hpp;
};

// The cost after each card row of the documents `nomor`, in card order:
// purchases by the purchase save's rule, taking each line's goods value from
// `values` (its tax base: the price on the card may hold VAT), returns by the
// return's.
void followCard(Database& db, const QString& nomor, std::map<QString, Model>& model,
                const std::vector<double>& values = {}) {
    size_t nextValue = 0;
    db.eachRow(QStringLiteral("SELECT inv_code, masuk, keluar, harga, sisa FROM keluar_masuk2 WHERE no_ref = ? "
                              "ORDER BY id"),
               {nomor}, [&](const QSqlQuery& q) {
                   Model& m = model[q.value(0).toString()];
                   const double in = q.value(1).toDouble();
                   const double out = q.value(2).toDouble();
                   const double price = q.value(3).toDouble();
                   const double on = m.stock;
                   m.stock += in - out;
                   EXPECT_NEAR(q.value(4).toDouble(), m.stock, 1e-6) << q.value(0).toString().toStdString();
                   if (in > 0) {
                       const double base = nextValue < values.size() ? values[nextValue++] : in * price;
                       if (on <= 0)
                           m.hpp = base / in;
                       else if (m.stock > 0 && (m.hpp * on + base) / m.stock >= 0)
                           m.hpp = (m.hpp * on + base) / m.stock;
                   } else if (out > 0 && m.stock > 0) {
                       const double next = ((m.stock + out) * m.hpp - out * price) / m.stock;
                       if (next >= 0) m.hpp = next;
                   }
               });
}

void expectReturnBooksAgree(Database& db, const std::map<QString, double>& stockBefore,
                            const std::map<QString, Model>& model) {
    for (const auto& [kode, before] : stockBefore) {
        const double moved =
            db.scalar(QStringLiteral("SELECT COALESCE(sum(masuk - keluar), 0) FROM keluar_masuk2 WHERE inv_code = ?"),
                      {kode})
                .toDouble();
        const QVariantList item =
            rowOf(db, QStringLiteral("SELECT jumlah_akhir + jumlah_etalase, hpp FROM barang WHERE kode = ?"), {kode});
        EXPECT_NEAR(item[0].toDouble(), before + moved, 1e-6) << kode.toStdString();
        EXPECT_NEAR(item[1].toDouble(), model.at(kode).hpp, 1e-6 * std::max(1.0, model.at(kode).hpp))
            << kode.toStdString();
    }
    expectRunningTotalsMatchLines(db, kLaba);

    // A purchase's payable: what was owed, less the cuts paid against it.
    db.eachRow(QStringLiteral("SELECT h.nomor, h.kredit, h.debet, h.sisa, h.Status, p.hutang, "
                              "(SELECT COALESCE(sum(d.jumlah), 0) FROM dbhutang d WHERE d.no_ref = h.no_ref) "
                              "FROM hutang h JOIN hpembelian p ON p.nomor = h.no_ref"),
               {}, [](const QSqlQuery& q) {
                   const std::string n = q.value(0).toString().toStdString();
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(5).toDouble(), 1e-9) << n;
                   EXPECT_NEAR(q.value(2).toDouble(), q.value(6).toDouble(), 0.005) << n;
                   EXPECT_NEAR(q.value(3).toDouble(), q.value(1).toDouble() - q.value(2).toDouble(), 0.005) << n;
                   EXPECT_GE(q.value(3).toDouble(), 0.0) << n;
                   EXPECT_EQ(q.value(4).toString() == QLatin1String("l"), q.value(3).toDouble() == 0) << n;
               });
    // A return's negative payable: its rest, never cut.
    db.eachRow(QStringLiteral("SELECT h.nomor, h.kredit, h.sisa, r.totals, "
                              "(SELECT COALESCE(sum(j.debet), 0) FROM djurnal j JOIN hjurnal hj ON hj.nomor = j.nomor "
                              " WHERE hj.no_ref = r.nomor) FROM hutang h JOIN hrbeli r ON r.nomor = h.no_ref"),
               {}, [](const QSqlQuery& q) {
                   EXPECT_LT(q.value(1).toDouble(), 0) << q.value(0).toString().toStdString();
                   EXPECT_DOUBLE_EQ(q.value(1).toDouble(), q.value(2).toDouble());
                   EXPECT_LE(-q.value(1).toDouble(), q.value(3).toDouble() + 0.005);
               });
    // Every return's journal carries its grand total on each side.
    db.eachRow(QStringLiteral("SELECT r.nomor, r.totals, r.total + r.biaya_kirim + r.ppn, "
                              "(SELECT COALESCE(sum(j.kredit), 0) FROM djurnal j JOIN hjurnal hj ON hj.nomor = j.nomor "
                              " WHERE hj.no_ref = r.nomor), "
                              "(SELECT COALESCE(sum(d.total), 0) FROM drbeli d WHERE d.nomor = r.nomor), r.total "
                              "FROM hrbeli r"),
               {}, [](const QSqlQuery& q) {
                   const std::string n = q.value(0).toString().toStdString();
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(2).toDouble(), 0.005) << n;
                   EXPECT_NEAR(q.value(3).toDouble(), q.value(1).toDouble(), 0.005) << n;
                   EXPECT_NEAR(q.value(4).toDouble(), q.value(5).toDouble(), 0.005) << n;
               });
    // Each purchase line: rest and returned add up to what was bought, in the
    // unit they are counted in, and the rest never goes below 0.
    db.eachRow(QStringLiteral("SELECT d.id, d.jumlah, d.satuan, d.jml_kembali, d.sisa, d.satuan3, b.bunit, "
                              "b.konversi FROM dpembelian d JOIN barang b ON b.kode = d.kode"),
               {}, [](const QSqlQuery& q) {
                   const bool boughtBig = q.value(2).toString() == q.value(6).toString();
                   const bool countedSmall = q.value(5).toString() != q.value(6).toString();
                   const double bought =
                       q.value(1).toDouble() * (boughtBig && countedSmall ? q.value(7).toDouble() : 1.0);
                   EXPECT_NEAR(q.value(3).toDouble() + q.value(4).toDouble(), bought, 1e-9) << q.value(0).toLongLong();
                   EXPECT_GE(q.value(4).toDouble(), -1e-9) << q.value(0).toLongLong();
               });
}

class PurchaseReturnSeries : public PurchaseReturnTest {
protected:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        addPurchaseOrderSetup(db());
        // Coffee and tea are taxable: their VAT-inclusive prices hold 11 % VAT.
        db().exec(QStringLiteral("UPDATE barang SET ppn = 'y' WHERE kode IN ('K12', 'B02')"));
    }
};

}  // namespace

TEST_F(PurchaseReturnSeries, RandomPurchasesAndReturnsKeepTheBooksStockCostAndPayables) {
    const std::vector<QString> codes = {"K12", "R01", "B02", "B03"};
    const std::map<QString, std::pair<QString, QString>> units = {
        {"K12", {"PCS", "DUS"}}, {"R01", {"PCS", "BOX"}}, {"B02", {"PCS", "DUS"}}, {"B03", {"RIM", "BOX"}}};
    std::map<QString, Model> model = {
        {"K12", {120, 1000}}, {"R01", {1000, 1000}}, {"B02", {0, 0}}, {"B03", {2, 30000}}};
    std::map<QString, double> stockBefore;
    for (const auto& [kode, m] : model) stockBefore[kode] = m.stock;
    const double prices[] = {1000, 2500.5, 99.99, 24000, 123456.75};

    std::mt19937 random(20240316);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    std::vector<QString> purchases;
    int returns = 0, inclusive = 0, orders = 0;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        QString nomor;
        std::vector<double> values;  // the purchase lines' goods values
        if (pick(6) == 0) {
            // A purchase order with a down payment in cash: no goods move.
            const QString kode = codes[static_cast<size_t>(pick(4))];
            PurchaseOrderDocument order = orderOf(
                {orderLine(kode, kode, 1 + pick(20), units.at(kode).first, prices[pick(5)])}, pick(2) ? 2500 : 0, 0);
            const double down = roundMoney(*parseStandard(order.totals) * pick(3) / 4.0);
            fillOrderTotals(order, *parseStandard(order.biayaKirim), down);
            if (down == 0) order.payment = PurchasePayment::None;
            savePurchaseOrder(db(), order);
            ++orders;
            expectPurchaseBooksAgree(db(), stockBefore);
            continue;
        }
        if (purchases.empty() || pick(5) < 2) {
            // Prices with 11 % VAT inside (split on the taxable items' lines),
            // or without VAT and now and then VAT on top.
            const bool vatInside = pick(2) == 1;
            inclusive += vatInside ? 1 : 0;
            std::vector<PurchaseLine> lines;
            double vat = 0;
            for (int k = 0, n = 1 + pick(3); k < n; ++k) {
                const QString kode = codes[static_cast<size_t>(pick(4))];
                const double jumlah = 1 + pick(12);
                const double harga = prices[pick(5)];
                const double total = roundMoney(jumlah * harga);
                const bool taxable = kode == QLatin1String("K12") || kode == QLatin1String("B02");
                const double dpp = vatInside && taxable ? roundMoney(total * 100 / 111) : total;
                vat += total - dpp;
                values.push_back(dpp);
                lines.push_back(purchaseLine(kode, kode, jumlah, pick(2) ? units.at(kode).second : units.at(kode).first,
                                             harga, total, dpp));
            }
            PurchaseDocument doc = purchaseOf(lines, pick(3) == 0 ? 5000 : 0, 0, 0);
            if (!vatInside && pick(2) == 0) vat = roundMoney(*parseStandard(doc.subtotal) * 0.11);
            fillTotals(doc, *parseStandard(doc.biayaKirim), roundMoney(vat), 0);
            const double totals = *parseStandard(doc.totals);
            fillTotals(doc, *parseStandard(doc.biayaKirim), roundMoney(vat), roundMoney(totals * pick(3) / 4.0));
            nomor = savePurchase(db(), doc).nomor;
            purchases.push_back(nomor);
        } else {
            PurchaseReturnDocument doc;
            if (pick(2)) {
                // Part of what is left of an earlier purchase, at the value
                // the purchase gave the goods, with the freight and VAT
                // proposed for that part.
                const QString purchase = purchases[static_cast<size_t>(pick(int(purchases.size())))];
                const std::optional<ReturnPick> left = returnPick(db(), purchase);
                ASSERT_TRUE(left);
                std::vector<PurchaseReturnLine> lines;
                for (const ReturnPickLine& l : left->lines) {
                    const double take = std::floor(l.jumlah * pick(3) / 2.0);
                    lines.push_back(returnLine(l.kode, l.kode, take, l.satuan, l.harga, l.lineId));
                }
                doc = returnOf(lines, 0);
                doc.wholePurchase = true;
                doc.noPembelian = purchase;
                const double subtotal = *parseStandard(doc.subtotal);
                if (moneyIsZero(subtotal)) continue;  // nothing left to return
                const ReturnCharges charges = proposeReturnCharges(*readPurchaseReturnBasis(db(), purchase), subtotal);
                fillReturnTotals(doc, charges.biayaKirim, charges.ppn, 0);
            } else {
                const QString kode = codes[static_cast<size_t>(pick(4))];
                doc = returnOf({returnLine(kode, kode, 1 + pick(6),
                                           pick(2) ? units.at(kode).second : units.at(kode).first, prices[pick(5)])},
                               0);
                fillReturnTotals(doc, pick(4) == 0 ? 1500 : 0, 0, 0);
            }
            const double totals = *parseStandard(doc.totals);
            const double refund = roundMoney(totals * pick(3) / 2.0);
            fillReturnTotals(doc, *parseStandard(doc.biayaKirim), *parseStandard(doc.ppn), refund);
            doc.refund = pick(2) ? ReturnRefund::Kas : ReturnRefund::Bank;
            doc.caraBayar = doc.refund == ReturnRefund::Kas ? QStringLiteral("Kas") : QStringLiteral("Bank");
            if (doc.refund == ReturnRefund::Bank)
                doc.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), kBca,
                            QStringLiteral("Bank BCA")};
            // The rest cuts an open payable that can take it, or becomes a
            // negative payable.
            const double rest = *parseStandard(doc.sisa);
            doc.hutang = QStringLiteral("t");
            if (pick(3) > 0) {
                db().eachRow(
                    QStringLiteral("SELECT nomor, sisa FROM hutang WHERE Status = 'b' AND sisa > 0 ORDER BY id"), {},
                    [&](const QSqlQuery& q) {
                        if (doc.hutang == QLatin1String("t") && q.value(1).toDouble() >= rest)
                            doc.hutang = q.value(0).toString();
                    });
            }
            nomor = savePurchaseReturn(db(), doc).nomor;
            ++returns;
        }
        followCard(db(), nomor, model, values);
        expectReturnBooksAgree(db(), stockBefore, model);
        expectPurchaseBooksAgree(db(), stockBefore);
        if (HasFailure()) break;
    }
    EXPECT_GT(returns, 10);
    EXPECT_GT(inclusive, 3);
    EXPECT_GT(orders, 2);
}
