#pragma once
// The lists' and pickers' search: a column that contains a typed text
// anywhere, matched literally ("%", "_" and "\" are no wildcards), without
// regard to case, the text's surrounding blanks removed.
#include <QString>
#include <QVariantList>

namespace bx {

// Appends " AND lower(COALESCE(<column>, '')) LIKE ? ESCAPE '\'" to `sql` and
// the text's pattern to `params`. `column` is the caller's own column name,
// never typed text.
void addContainsFilter(QString& sql, QVariantList& params, const QString& column, const QString& text);

}  // namespace bx
