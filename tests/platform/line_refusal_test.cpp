// A total of 0 over lines that are there names the cell the clerk left
// wanting: a line with a price and no quantity before a line at price 0,
// which may be a bonus.
#include "platform/line_refusal.h"

#include <gtest/gtest.h>

namespace bx {
namespace {

struct ZeroLine {
    double jumlah;
    double harga;
};

TEST(RefuseZeroTotal, NamesTheLineWantingACellABonusLineNotFirst) {
    struct Case {
        const char* name;
        std::vector<ZeroLine> lines;
        const char* column;
        int line;
    };
    const std::vector<Case> cases = {
        {"a bonus line, then a priced line without quantity", {{5, 0}, {0, 30000}}, "Jumlah", 2},
        {"one line without a price", {{5, 0}}, "Harga Satuan", 1},
        {"one line without quantity or price", {{0, 0}}, "Harga Satuan", 1},
        {"one priced line without quantity", {{0, 1500}}, "Jumlah", 1},
        {"two lines without a price", {{2, 0}, {3, 0}}, "Harga Satuan", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            refuseZeroTotal(c.lines, QStringLiteral("Harga Satuan"));
        } catch (const LineCellRefusal& e) {
            EXPECT_EQ(e.box(), QLatin1String(c.column));
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.text(), emptyBoxText(QLatin1String(c.column)));
        }
    }
}

}  // namespace
}  // namespace bx
