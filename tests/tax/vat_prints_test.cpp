// The month's VAT reports print every NPWP and tax invoice number whole, in
// columns of their own, however long the party's name beside them is.
#include "core/database.h"
#include "core/login_state.h"
#include "platform/report_pages.h"
#include "reportdefs/report_families.h"
#include "reports/report_definition.h"
#include "reports/report_registry.h"
#include "support/test_db.h"
#include "tax/ppn_tax_numbers.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

using namespace bx;
using namespace bx::test;

namespace {

class VatPrints : public DbTest {
protected:
    void SetUp() override {
        runSampleSignedInAsAdmin(db());
        reportdefs::registerAllReports(registry);
    }
    void TearDown() override { resetLoginState(); }
    reports::ReportRegistry registry;
};

}  // namespace

// November 2026 of the sample: the purchases carry their suppliers' 17-digit
// invoice numbers; a sale to the customer with the longest name is given
// one too, and its buyer's name is made longer than its column.
TEST_F(VatPrints, EveryTaxNumberPrintsWholeInItsOwnColumn) {
    const QString sale = QStringLiteral("ST1126KT1427");
    db().exec(QStringLiteral("UPDATE hpenjualan SET pelanggan = ? WHERE nomor = ?"),
              {QStringLiteral("Koperasi Karyawan Sejahtera & Mandiri Cabang Surabaya Timur Raya"), sale});
    ASSERT_EQ(setSaleTaxNumber(db(), sale, QStringLiteral("04002600000012345")), QStringLiteral("04002600000012345"));
    const reports::ReportArgs args{{QStringLiteral("bulan"), 11}, {QStringLiteral("tahun"), 2026}};
    static const QRegularExpression longNumber(QStringLiteral("\\d{15,}"));
    for (const char* id : {"rppnbulan", "rppnrekon", "rppnmasukan"}) {
        SCOPED_TRACE(id);
        const reports::ReportDefinition* def = registry.find(QLatin1String(id));
        ASSERT_NE(def, nullptr);
        const reports::ReportRun run = reports::runReport(db(), *def, args);
        const report::PageModel pages =
            report::paginate(reports::reportLayoutFor(run, QStringLiteral("PT Sample")), run.rows.copy());
        const QString text = report::dumpText(pages);
        QStringList numbers;
        for (int i = 0; i < run.rows.size(); ++i)
            for (const char* column : {"npwp", "no_faktur"}) {
                const QString n = run.rows.value(i, QLatin1String(column)).toString();
                if (n.size() >= 15) numbers << n;
            }
        ASSERT_FALSE(numbers.isEmpty());
        if (QLatin1String(id) != QLatin1String("rppnmasukan")) {
            EXPECT_TRUE(numbers.contains(QStringLiteral("04002600000012345")));
        }
        for (const QString& n : numbers) EXPECT_TRUE(text.contains(n)) << n.toStdString();
        for (const QString& cut : report::overflowingTexts(pages))
            EXPECT_FALSE(cut.contains(longNumber)) << cut.toStdString();
    }
}
