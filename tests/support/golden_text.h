#pragma once
// Golden texts kept beside the tests: a print's text dump, a report's run.
#include <QString>

namespace bx::test {

// Compares `actual` with the file `path` (relative to the source tree's root,
// "tests/sales/golden/x.txt"). With BX_UPDATE_GOLDEN=1 in the environment the
// file is written anew instead, to be read before it is committed.
void expectGoldenText(const QString& path, const QString& actual);

}  // namespace bx::test
