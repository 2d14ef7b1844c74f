#include "ledger/vat_account.h"

#include "core/database.h"
#include "ledger/journal.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace bx {

bool isVatSettlementKind(const QString& kode) {
    return kode.compare(journal_kind::VatSettlement, Qt::CaseInsensitive) == 0 ||
           kode.compare(journal_kind::VatPayment, Qt::CaseInsensitive) == 0;
}

VatAccountMonth readVatAccountMonth(Database& db, const QString& perkiraan, const QDate& from, const QDate& to,
                                    VatSide side, const QString& documentOf) {
    VatAccountMonth m;
    const QString signedAmount = side == VatSide::Credit
                                     ? QStringLiteral("round(d.kredit * 100) - round(d.debet * 100)")
                                     : QStringLiteral("round(d.debet * 100) - round(d.kredit * 100)");
    const QString start = isoDate(from), next = isoDate(to.addDays(1));
    // What the account held at the month's start is needed only for a line
    // against its side that no document explains: read then, once (a sum of
    // every earlier line, which grows with the book's history), and carried
    // through the month's settlements met before it.
    std::optional<qint64> owed;
    std::vector<qint64> settledBefore;  // the settlements' amounts met while `owed` was not read
    auto owedNow = [&]() -> qint64& {
        if (!owed) {
            m.balanceBefore = std::llround(
                db.scalar(QStringLiteral(
                              "SELECT coalesce(sum(%1), 0) FROM djurnal d WHERE d.perkiraan = ? AND d.tanggal < ?")
                              .arg(signedAmount),
                          {perkiraan, start})
                    .toDouble());
            owed = std::max<qint64>(0, m.balanceBefore);
            for (const qint64 amount : settledBefore) *owed = std::max<qint64>(0, *owed + amount);
        }
        return *owed;
    };
    db.eachRow(QStringLiteral("SELECT d.nomor, d.tanggal, %1, h.keterangan, %2, h.kode "
                              "FROM djurnal d LEFT JOIN hjurnal h ON h.nomor = d.nomor "
                              "WHERE d.perkiraan = ? AND d.tanggal >= ? AND d.tanggal < ? ORDER BY d.tanggal, d.id")
                   .arg(signedAmount, documentOf),
               {perkiraan, start, next}, [&](const QSqlQuery& q) {
                   const qint64 amount = std::llround(q.value(2).toDouble());
                   m.movement += amount;
                   if (!q.value(4).isNull()) {
                       m.byDocument[q.value(4).toString()] += amount;
                       return;
                   }
                   if (amount == 0) return;
                   VatAccountLine l{q.value(0).toString(), fromIsoDate(q.value(1).toString().left(10)),
                                    q.value(3).toString(), amount, q.value(5).toString()};
                   if (isVatSettlementKind(l.kode)) {
                       if (owed)
                           *owed = std::max<qint64>(0, *owed + amount);
                       else
                           settledBefore.push_back(amount);
                       m.settlements.push_back(l);
                   } else if (amount < 0 && -amount <= owedNow()) {
                       owedNow() += amount;
                       m.settlements.push_back(l);
                   } else {
                       m.hand.push_back(l);
                   }
               });
    return m;
}

QString outputVatDocumentOf() {
    return QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM hpenjualan p WHERE p.nomor = h.no_ref) "
        "OR EXISTS (SELECT 1 FROM hrjual s WHERE s.nomor = h.no_ref) "
        "OR (h.no_ref = 'Import' AND h.kode = 'pj') THEN h.no_ref END");
}

QString inputVatDocumentOf() {
    return QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM hpembelian p WHERE p.nomor = h.no_ref) "
        "OR EXISTS (SELECT 1 FROM hrbeli s WHERE s.nomor = h.no_ref) THEN h.no_ref END");
}

}  // namespace bx
