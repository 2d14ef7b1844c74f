#include "masterdata/contains_filter.h"

#include "ledger/account_list.h"

namespace bx {

void addContainsFilter(QString& sql, QVariantList& params, const QString& column, const QString& text) {
    sql += QStringLiteral(" AND lower(COALESCE(%1, '')) LIKE ? ESCAPE '\\'").arg(column);
    params << QLatin1Char('%') + escapeLike(text.trimmed().toLower()) + QLatin1Char('%');
}

}  // namespace bx
