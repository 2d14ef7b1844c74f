/*
 * Reads an order's freight and what the documents taken from it already billed, and guards a save
 * against billing more than is left. readOrderFreight reads the order's own freight, then calls
 * orderFreightBilled, which for a sales order first resolves its version chain through
 * salesOrderChainOf. The resulting OrderFreight feeds orderFreightShare, for a proposed figure,
 * and checkOrderFreight, for the save. The check returns at or below the rest, and otherwise
 * throws AgreementNeeded unless the same key was already agreed to.
 */
#include "core/order_freight.h"

#include "core/database.h"
#include "platform/agreement.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <algorithm>

namespace bx {
namespace {

// The words of each side's question.
struct OrderFreightWords {
    const char* key;         // the agreement's key
    const char* billedBy;    // "sudah ditagih <billedBy> sebelumnya"
    const char* keepAnyway;  // "<keepAnyway> biaya kirim ... ?"
};

// Any side but Sales gets the purchase words and key.
OrderFreightWords wordsOf(OrderSide side) {
    if (side == OrderSide::Sales) return {"ongkir-order", "pengiriman", "Tetap tagih"};
    return {"ongkir-order-beli", "pembelian", "Tetap catat"};
}

}  // namespace

QString salesOrderChainOf(Database& db, const QString& noSo) {
    const QVariantList r = db.firstRow(QStringLiteral("SELECT no_so, kd_order FROM horjual WHERE no_so = ?"), {noSo});
    // A version that is not found is its own chain, so its deliveries are still looked up by that
    // number.
    if (r.isEmpty()) return noSo;
    const QString chain = r[1].toString().trimmed();
    return chain.isEmpty() ? r[0].toString() : chain;
}

// Example: a freight of 100000 with 120000 billed gives -20000, which is clamped to 0.
double OrderFreight::left() const { return std::max(0.0, roundMoney(order - billed)); }

double orderFreightBilled(Database& db, OrderSide side, const QString& noOrder) {
    const QString no = noOrder.trimmed();
    // Summed here one row at a time, so both engines give the same figure.
    double sum = 0;
    const auto add = [&sum](const QSqlQuery& q) { sum += q.value(0).toDouble(); };
    if (side == OrderSide::Sales) {
        const QString chain = salesOrderChainOf(db, no);
        // The chain value is either a kd_order or a version's own no_so, so both columns are
        // matched to catch every version of the chain.
        db.eachRow(QStringLiteral("SELECT biaya_kirim FROM hpenjualan WHERE tipe = 'do' AND no_so IN "
                                  "(SELECT no_so FROM horjual WHERE kd_order = ? OR no_so = ?)"),
                   {chain, chain}, add);
    } else {
        db.eachRow(QStringLiteral("SELECT biaya_kirim FROM hpembelian WHERE tipe = 'do' AND no_po = ?"), {no}, add);
    }
    return roundMoney(sum);
}

OrderFreight readOrderFreight(Database& db, OrderSide side, const QString& noOrder) {
    OrderFreight f;
    f.noOrder = noOrder.trimmed();
    const QString sql = side == OrderSide::Sales ? QStringLiteral("SELECT biaya_kirim FROM horjual WHERE no_so = ?")
                                                 : QStringLiteral("SELECT biaya_kirim FROM horbeli WHERE no_po = ?");
    f.order = roundMoney(db.scalar(sql, {f.noOrder}).toDouble());
    f.billed = orderFreightBilled(db, side, f.noOrder);
    return f;
}

double orderFreightShare(const OrderFreight& f, double value, double goods, bool completes) {
    const double left = f.left();
    if (completes) return left;
    // This guard also keeps the division below from dividing by zero.
    if (goods <= 0 || value <= 0) return 0;
    // The share is taken of the whole order freight, not of the rest. Example: freight 50000 with
    // 40000 left, value 300000 of goods 1000000 gives 15000, which stays below 40000.
    return std::min(left, roundMoney(f.order * value / goods));
}

void checkOrderFreight(const OrderFreight& f, OrderSide side, double biayaKirim) {
    const double left = f.left();
    // moneyEquals lets through a figure that only differs from the rest by rounding.
    if (biayaKirim <= left || moneyEquals(biayaKirim, left)) return;
    const OrderFreightWords words = wordsOf(side);
    // The key holds what was agreed to: another figure, or a document saved
    // meanwhile that leaves another rest, asks again.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(QLatin1String(words.key), f.noOrder, formatStandard(biayaKirim), formatStandard(left));
    if (agreed(key)) return;
    const QString figures = QStringLiteral(
                                "Biaya kirim %1 melebihi sisa biaya kirim order %2 (%3):\n"
                                "biaya kirim order %4, sudah ditagih %5 sebelumnya %6.")
                                .arg(formatStandard(biayaKirim), f.noOrder, formatStandard(left),
                                     formatStandard(f.order), QLatin1String(words.billedBy), formatStandard(f.billed));
    throw AgreementNeeded(
        key,
        figures +
            QStringLiteral("\n%1 biaya kirim %2 ?").arg(QLatin1String(words.keepAnyway), formatStandard(biayaKirim)),
        figures + QStringLiteral("\nTidak disimpan."));
}

void checkOrderFreight(Database& db, OrderSide side, const QString& noOrder, double biayaKirim) {
    checkOrderFreight(readOrderFreight(db, side, noOrder), side, biayaKirim);
}

}  // namespace bx
