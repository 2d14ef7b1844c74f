#pragma once
// Whether two paths name one file: through links and other spellings where
// both exist, by their cleaned absolute paths otherwise.
#include <QString>

namespace bx {

bool sameFile(const QString& a, const QString& b);

}  // namespace bx
