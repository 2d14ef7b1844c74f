#include "tax/vat_month_figures.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "tax/vat_settlement.h"

#include <algorithm>
#include <cmath>

namespace bx {
namespace {

qint64 figureSen(double v) { return std::llround(v * 100.0); }

// The differences the month would read "BERUBAH sejak disetor" with, each
// that is not nil.
QString differencesOf(const VatSettlement& s) {
    const std::pair<const char*, double> differences[] = {
        {"PPN Keluaran", s.outputDifference()},    {"dikompensasikan", s.setOffDifference()},
        {"kurang bayar", s.payableDifference()},   {"dibayar melebihi kurang bayar", s.overpaidDifference()},
        {"lebih bayar", s.carriedOutDifference()}, {"pembulatan", s.fractionDifference()},
    };
    QStringList out;
    for (const auto& [name, amount] : differences)
        if (figureSen(amount) != 0)
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(name), formatStandard(amount));
    return out.isEmpty() ? QStringLiteral("-") : out.join(QStringLiteral(", "));
}

// The month as it reads once its sales not exported yet are exported: their
// VAT joins the output VAT, and the result follows (vatMonthResult: what was
// paid above the payable is carried with the rest).
VatSettlement onceExported(VatSettlement s) {
    VatMonth& v = s.month;
    const qint64 output = figureSen(v.output) + figureSen(v.notExported);
    const VatMonthResult r =
        vatMonthResult(output, figureSen(v.credited), figureSen(v.carriedIn), figureSen(v.paid), v.inSen);
    v.output = double(output) / 100.0;
    v.payable = double(r.payable) / 100.0;
    v.overpaid = double(r.overpaid) / 100.0;
    v.carriedOut = double(r.carriedOut) / 100.0;
    v.fraction = double(r.fraction) / 100.0;
    s.overpaid = v.overpaid;
    v.notExported = 0;
    v.notExportedCount = 0;
    s.payable = v.payable;
    s.fraction = v.fraction;
    s.setOff = double(output - r.payable - r.fraction) / 100.0;
    return s;
}

// What the month reads with its figures now, as the question says it.
QString readsText(const VatSettlement& s) {
    const QString changed = QStringLiteral("\"BERUBAH sejak disetor\": selisih %1 belum dibukukan");
    if (!s.month.exportedWhole()) {
        const VatSettlement exported = onceExported(s);
        return QStringLiteral(
                   "terbaca \"BELUM FINAL\" sampai %1 penjualan ber-PPN (PPN %2) diekspor ke Coretax, lalu %3")
            .arg(s.month.notExportedCount)
            .arg(formatStandard(s.month.notExported), exported.changedSinceSettled()
                                                          ? changed.arg(differencesOf(exported))
                                                          : QStringLiteral("sama dengan yang disetor"));
    }
    if (s.changedSinceSettled()) return QStringLiteral("terbaca ") + changed.arg(differencesOf(s));
    return QStringLiteral("terbaca sama dengan yang disetor");
}

}  // namespace

VatMonthFigures vatMonthFigures(Database& db, const QDate& month) {
    VatMonthFigures f;
    VatSettlement s;
    try {
        s = vatSettlementOf(db, month.year(), month.month());
    } catch (const RuleError&) {
        return f;  // not known: the write asks for the month as one it reaches
    }
    f.known = true;
    f.output = figureSen(s.month.output);
    f.credited = figureSen(s.month.credited);
    f.carriedIn = figureSen(s.month.carriedIn);
    f.carriedOut = figureSen(s.month.carriedOut);
    f.setOff = figureSen(s.setOff);
    f.payable = figureSen(s.payable);
    f.overpaid = figureSen(s.overpaid);
    f.notExported = figureSen(s.month.notExported);
    f.notExportedCount = s.month.notExportedCount;
    f.reads = readsText(s);
    return f;
}

void registerVatMonthFigures() { setVatMonthFiguresReader(&vatMonthFigures); }

}  // namespace bx
