#include "masterdata/contains_filter.h"

#include "ledger/account_list.h"

namespace bx {

void addContainsFilter(QString& sql, QVariantList& params, const QString& column, const QString& text) {
    sql += QStringLiteral(" AND lower(COALESCE(%1, '')) LIKE ? ESCAPE '\\'").arg(column);
    params << containsPattern(text.trimmed().toLower());
}

}  // namespace bx
