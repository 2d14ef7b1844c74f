// The month's VAT reports print every NPWP and tax invoice number whole, in
// columns of their own, however long the party's name beside them is.
#include "core/database.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "reportdefs/report_families.h"
#include "reports/report_definition.h"
#include "reports/report_registry.h"
#include "support/test_db.h"
#include "tax/ppn_tax_numbers.h"
#include "tax/vat_report_parts.h"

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

// The summary's last lines print whole however long they run: the status of
// a month paid and amended (its journals, its payment with billing code and
// NTPN, the surplus carried on), a check naming a surplus the ledger does not
// hold and the amendment's result go on over more lines, none cut at the
// column's edge, all above the bottom margin.
TEST_F(VatPrints, TheStatusTheCheckAndTheAmendmentPrintWhole) {
    const reports::ReportDefinition* def = registry.find(QStringLiteral("rppnbulan"));
    ASSERT_NE(def, nullptr);
    reports::ReportRun run =
        reports::runReport(db(), *def, {{QStringLiteral("bulan"), 11}, {QStringLiteral("tahun"), 2026}});
    const std::pair<const char*, QString> texts[] = {
        {"status",
         QStringLiteral("Disetor dengan jurnal GL1226AD0210, GL1226AD0213, GL1226AD0217; dibayar 642,344.00 "
                        "(GL1226AD0214: kode billing 123456789012345, NTPN A1B2C3D4E5F6G7H8); sisa 0.00; lebih "
                        "bayar karena pembetulan 642,344.00 dikompensasikan ke masa 12/2026")},
        {"pemeriksaan",
         QStringLiteral("TIDAK COCOK: lebih bayar awal 1,098,928.00 tidak ada di saldo PPN Masukan 01.1402 awal "
                        "masa 10/2026 (yang ada 11,595,062.00; catat selisihnya dengan jurnal bertanggal sebelum "
                        "masa 10/2026 pada PPN Masukan 01.1402)")},
        {"pembetulan",
         QStringLiteral("Pembetulan: dibayar 2,750,483.00 atas SPT yang dibetulkan; lebih bayar 3,243,889.00 "
                        "dikompensasikan ke masa 11/2026 (Setor PPN membukukannya) dan dilaporkan dengan "
                        "pembetulan SPT Masa PPN")},
    };
    for (const auto& [figure, text] : texts) run.figures[QLatin1String(figure)] = text;
    // A month with an amendment to show (November itself, never filed, has none).
    run.figures[reportdefs::kVatAmendmentShown] = true;
    const report::Layout layout = reports::reportLayoutFor(run, QStringLiteral("PT Sample"));
    const report::PageModel pages = report::paginate(layout, run.rows.copy());
    QStringList printed;
    for (const report::Page& page : pages.pages)
        for (const report::PageItem& it : page.items) {
            printed << it.text;
            EXPECT_LE(it.y + it.h, layout.pageHeight() - layout.margins.bottom + 0.001) << it.text.toStdString();
        }
    const QString all = printed.join(QLatin1Char(' '));
    for (const auto& [figure, text] : texts) EXPECT_TRUE(all.contains(text)) << figure;
    for (const QString& cut : report::overflowingTexts(pages))
        for (const auto& [figure, text] : texts) EXPECT_FALSE(text.contains(cut)) << cut.toStdString();
}

// A month filed outside the program prints what the shop's journals did and
// says what it does not know: the sample's October (before November, the
// first month the program settles), set off by GL1126KT4475 and paid
// 2,750,483 by GL1126KT4476, carried in from September what only its filed
// return knows: no surplus carried in and no payable worked out of it (the
// 3,849,411 a carry of 0 would give is printed nowhere).
TEST_F(VatPrints, AMonthFiledOutsidePrintsNoPayableItCannotKnow) {
    const clock::FixedClock today(QDate(2026, 12, 17));
    const reports::ReportDefinition* def = registry.find(QStringLiteral("rppnbulan"));
    ASSERT_NE(def, nullptr);
    const reports::ReportRun run =
        reports::runReport(db(), *def, {{QStringLiteral("bulan"), 10}, {QStringLiteral("tahun"), 2026}});
    EXPECT_EQ(run.figures.value(QStringLiteral("lebih_bayar_lalu")).toString(), QStringLiteral("tidak diketahui"));
    for (const char* figure : {"kurang_bayar", "lebih_bayar", "kelebihan_bayar"})
        EXPECT_EQ(run.figures.value(QLatin1String(figure)).toString(), QStringLiteral("tidak dihitung")) << figure;
    EXPECT_EQ(formatStandard(run.figures.value(QStringLiteral("dibayar")).toDouble()), QStringLiteral("2,750,483.00"));
    const QString status = run.figures.value(QStringLiteral("status")).toString();
    EXPECT_TRUE(
        status.startsWith(QStringLiteral("Dilaporkan di luar program (program menyetor mulai masa 11/2026); "
                                         "disetor manual dengan jurnal GL1126KT4475")))
        << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("lebih bayar masa sebelumnya tidak diketahui program")));
    const report::PageModel pages =
        report::paginate(reports::reportLayoutFor(run, QStringLiteral("PT Sample")), run.rows.copy());
    const QString text = report::dumpText(pages);
    EXPECT_FALSE(text.contains(QStringLiteral("3,849,411.00")));
    // Each summary line prints its words where its amount would stand.
    static const QRegularExpression carried(QStringLiteral("Dikurangi lebih bayar masa sebelumnya\\s+tidak diketahui"));
    static const QRegularExpression payable(QStringLiteral("PPN kurang bayar \\(harus disetor\\)\\s+tidak dihitung"));
    EXPECT_TRUE(text.contains(carried)) << text.toStdString();
    EXPECT_TRUE(text.contains(payable));
}
