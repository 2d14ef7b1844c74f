#pragma once
// What the sales documents' prints (the invoice, the order, the return)
// share: the document's rows in two pairs of caption and value, the
// customer's address over the whole width and the telephone and fax.
#include "platform/report_blocks.h"

namespace bx::sales_print {

inline const report::HeadColumns kHead{{0, 30}, {32, 70}, {110, 30}, {140, 50}};

// `caption` and the label `label` from the value's place to the print's right.
inline std::vector<report::Cell> wideRow(const QString& caption, const QString& label) {
    return {{caption, kHead.caption}, {{}, {32, 158}, label}};
}

// `caption` and two labels side by side (the telephone and the fax).
inline std::vector<report::Cell> pairOfValues(const QString& caption, const QString& first, const QString& second) {
    return {{caption, kHead.caption}, {{}, {32, 40}, first}, {{}, {74, 40}, second}};
}

}  // namespace bx::sales_print
