// The amendment block of "Ringkasan PPN Bulanan" ("Pembetulan SPT Masa PPN")
// as the accountant copies it into the pembetulan: figure by figure as
// filed, now and the difference, what was paid on the return being amended
// and the amendment's result; none for a month never filed or not moved;
// printed whole on one page under its own heads.
#include "core/login_state.h"
#include "core/settings.h"
#include "platform/report_pages.h"
#include "purchases/supplier_tax_invoice.h"
#include "reportdefs/report_families.h"
#include "reports/report_definition.h"
#include "reports/report_registry.h"
#include "support/agreements.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/vat_report_parts.h"
#include "tax/vat_settlement_fixture.h"

#include <QTemporaryDir>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

const reports::ReportDefinition& monthReport(reports::ReportRegistry& registry) {
    if (registry.all().empty()) reportdefs::registerAllReports(registry);
    const reports::ReportDefinition* def = registry.find(QStringLiteral("rppnbulan"));
    if (!def) throw std::runtime_error("rppnbulan is not registered");
    return *def;
}

reports::ReportRun runMonth(Database& db, reports::ReportRegistry& registry, int year, int month) {
    return reports::runReport(db, monthReport(registry),
                              {{QStringLiteral("bulan"), month}, {QStringLiteral("tahun"), year}});
}

// The block as printed: a row per figure, "filed | now | difference".
struct BlockFigures {
    QStringList rows;
    QString result;
};
BlockFigures blockOf(const reports::ReportRun& run) {
    BlockFigures out;
    for (const char* name : {"keluaran", "dikreditkan", "kompensasi", "hasil"}) {
        QStringList cells;
        for (const char* column : {"lapor", "kini", "selisih"})
            cells << run.figures.value(QStringLiteral("pb_%1_%2").arg(QLatin1String(name), QLatin1String(column)))
                         .toString();
        out.rows << cells.join(QStringLiteral(" | "));
    }
    out.result = run.figures.value(QStringLiteral("pembetulan")).toString();
    return out;
}

// The sheet's head: "label|value" per note.
QStringList sheetNotes(const reports::ReportRun& run) {
    QStringList out;
    for (const auto& [label, value] : reports::reportSheet(run, false).notes)
        out << label + QLatin1Char('|') + value.toString();
    return out;
}

report::PageModel printOf(const reports::ReportRun& run) {
    return report::paginate(reports::reportLayoutFor(run, QStringLiteral("PT Sample")), run.rows.copy());
}

class VatAmendmentBlock : public VatSettlementTest {
protected:
    reports::ReportRegistry registry;
};

}  // namespace

// April of vat_settlement_fixture.h settled to Hutang PPN (output 5,500,
// credited 1,100, carried in 2,200: payable 2,200) and paid 2,200, then
// amended twice and paid again, the block read after each step against
// the accountant's sums:
//
// 1. Lowered: PT0426A0009's invoice (VAT 1,500) credited late in April.
//    Credited 1,100 + 1,500 = 2,600; result 5,500 - 2,600 - 2,200 = 700,
//    1,500 less than the 2,200 filed. The 2,200 paid is 1,500 above the
//    700: a surplus of 1,500 carried into May.
// 2. "Setor PPN" books it (the set-off up 1,500 and the overpaid 1,500 back
//    on PPN Masukan cancel: no journal). The block stays: the return filed
//    first against the amendment, 2,200 paid on it.
// 3. Raised: ST0426A0002 (VAT 4,000) exported late into April. Output
//    5,500 + 4,000 = 9,500; result 9,500 - 2,600 - 2,200 = 4,700, 4,000
//    more than the 700 of the return being amended (the second); 2,200
//    paid on it: 4,700 - 2,200 = 2,500 to pay.
// 4. "Setor PPN" books the difference with a journal; 2,500 still to pay.
// 5. "Bayar PPN" pays the 2,500: 4,700 paid in all, but on the return
//    being amended only the 2,200 paid before the amendment was booked.
TEST_F(VatAmendmentBlock, TwoAmendmentsAndASecondPaymentFigureByFigure) {
    const clock::FixedClock may(QDate(2026, 5, 5));
    settleVatMonth(db(), 2026, 3);
    settleVatMonth(db(), 2026, 4, kUtangPpn);
    payVatMonth(db(), 2026, 4, kVatPaymentRefs);
    QString journal;  // the journal "Setor PPN" booked last
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList rows;  // filed | now | difference: PPN Keluaran, PPN Masukan, carried in, result
        QString result;    // "%1": the journal booked last
    };
    const QStringList lowered = {
        QStringLiteral("5,500.00 | 5,500.00 | 0.00"), QStringLiteral("1,100.00 | 2,600.00 | 1,500.00"),
        QStringLiteral("2,200.00 | 2,200.00 | 0.00"), QStringLiteral("2,200.00 | 700.00 | -1,500.00")};
    const QStringList raised = {
        QStringLiteral("5,500.00 | 9,500.00 | 4,000.00"), QStringLiteral("2,600.00 | 2,600.00 | 0.00"),
        QStringLiteral("2,200.00 | 2,200.00 | 0.00"), QStringLiteral("700.00 | 4,700.00 | 4,000.00")};
    const Step steps[] = {
        {"lowered by a late invoice", [&] { purchase("PT0426A0009", "2026-04-20", "04002600000000999", 15000, 1500); },
         lowered,
         QStringLiteral("Pembetulan: dibayar 2,200.00 atas SPT yang dibetulkan; lebih bayar 1,500.00 "
                        "dikompensasikan ke masa 05/2026 (Setor PPN membukukannya)")},
        {"the first amendment booked", [&] { journal = settleVatMonth(db(), 2026, 4).nomor; }, lowered,
         QStringLiteral("Pembetulan dibukukan: dibayar 2,200.00 atas SPT yang dibetulkan; lebih bayar 1,500.00 "
                        "dikompensasikan ke masa 05/2026")},
        {"raised by a late sale exported", [&] { sale("ST0426A0002", "2026-04-25", 40000, 4000, true); }, raised,
         QStringLiteral("Pembetulan: dibayar 2,200.00 atas SPT yang dibetulkan; kurang bayar 2,500.00 harus "
                        "disetor (Setor PPN, lalu Bayar PPN)")},
        {"the second amendment booked", [&] { journal = settleVatMonth(db(), 2026, 4).nomor; }, raised,
         QStringLiteral("Pembetulan dibukukan dengan jurnal %1: dibayar 2,200.00 atas SPT yang dibetulkan; "
                        "kurang bayar 2,500.00, sisa 2,500.00 (Bayar PPN)")},
        {"paid again",
         [&] {
             payVatMonth(db(), 2026, 4, {QStringLiteral("123456789012346"), QStringLiteral("ABCD1234EFGH5679")});
         },
         raised,
         QStringLiteral("Pembetulan dibukukan dengan jurnal %1: dibayar 2,200.00 atas SPT yang dibetulkan; "
                        "kurang bayar 2,500.00, sisa 0.00 (Bayar PPN)")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const reports::ReportRun run = runMonth(db(), registry, 2026, 4);
        EXPECT_TRUE(run.figures.value(reportdefs::kVatAmendmentShown).toBool());
        const BlockFigures block = blockOf(run);
        EXPECT_EQ(block.rows, step.rows);
        const QString result = step.result.contains(QLatin1String("%1")) ? step.result.arg(journal) : step.result;
        EXPECT_EQ(block.result, result);
        // Printed and in the sheet's head as worked out.
        const QString printed = report::dumpText(printOf(run));
        EXPECT_TRUE(printed.contains(QStringLiteral("Pembetulan SPT Masa PPN")));
        const QStringList notes = sheetNotes(run);
        EXPECT_TRUE(notes.contains(QStringLiteral("Pembetulan: PPN kurang / (lebih) bayar (selisih)|%1")
                                       .arg(step.rows[3].section(QStringLiteral(" | "), 2))))
            << notes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(notes.contains(QStringLiteral("Pembetulan|") + result));
    }
    // 2,200 + 2,500 paid in all; the status names both payments.
    const VatSettlement s = vatSettlementOf(db(), 2026, 4);
    EXPECT_EQ(formatStandard(s.paid), QStringLiteral("4,700.00"));
    EXPECT_EQ(s.payments.size(), 2);
    EXPECT_FALSE(blockOf(runMonth(db(), registry, 2026, 4)).result.contains(QStringLiteral("4,700.00")));
}

// A month never filed, or filed and not moved since, has no amendment: the
// block is left out of the print (no heads, no empty rows) and of the
// sheet's head. April before "Setor PPN", then settled and unchanged.
TEST_F(VatAmendmentBlock, AMonthNeverFiledOrNotMovedPrintsNone) {
    const clock::FixedClock may(QDate(2026, 5, 5));
    settleVatMonth(db(), 2026, 3);
    for (const char* state : {"never filed", "filed, not moved"}) {
        SCOPED_TRACE(state);
        if (QLatin1String(state) == QLatin1String("filed, not moved")) settleVatMonth(db(), 2026, 4);
        const reports::ReportRun run = runMonth(db(), registry, 2026, 4);
        EXPECT_FALSE(run.figures.value(reportdefs::kVatAmendmentShown).toBool());
        const QString dump = report::dumpText(printOf(run));
        EXPECT_FALSE(dump.contains(QStringLiteral("Pembetulan"))) << dump.toStdString();
        EXPECT_FALSE(dump.contains(QStringLiteral("PPN kurang / (lebih) bayar")));
        EXPECT_TRUE(dump.contains(QStringLiteral("Status :")));
        EXPECT_FALSE(sheetNotes(run).join(QLatin1Char('\n')).contains(QStringLiteral("Pembetulan")));
        // Left out, the block takes no room: "Status" follows the summary's
        // last line two rows below it, as it does in a report without one.
        const report::PageModel pages = printOf(run);
        double lastLine = -1, status = -1;
        for (const report::PageItem& it : pages.pages.back().items) {
            if (it.text.contains(QLatin1String("Selisih tidak terjelaskan")))
                lastLine = std::max<double>(lastLine, it.y);
            if (it.text == QLatin1String("Status :")) status = it.y;
        }
        ASSERT_GE(lastLine, 0);
        ASSERT_GE(status, 0);
        EXPECT_NEAR(status - lastLine, 5 + 2, 0.001);
    }
}

// The block prints whole under its own heads: April amended (step 3 above)
// with its result running over 1 to 10 lines (as a long one does), so that
// the block meets the foot of the page somewhere in the sweep. Each time
// its heads, its four figures' rows and its result's first and last lines
// are on one page, and at least one print moved it whole to the next page.
TEST_F(VatAmendmentBlock, TheBlockNeverSplitsAcrossAPage) {
    const clock::FixedClock may(QDate(2026, 5, 5));
    settleVatMonth(db(), 2026, 3);
    settleVatMonth(db(), 2026, 4, kUtangPpn);
    payVatMonth(db(), 2026, 4, kVatPaymentRefs);
    sale("ST0426A0002", "2026-04-25", 40000, 4000, true);
    reports::ReportRun run = runMonth(db(), registry, 2026, 4);
    ASSERT_TRUE(run.figures.value(reportdefs::kVatAmendmentShown).toBool());
    const QString result = run.figures.value(QStringLiteral("pembetulan")).toString();
    ASSERT_TRUE(result.startsWith(QStringLiteral("Pembetulan: dibayar 2,200.00")));
    const QStringList blockTexts = {QStringLiteral("Pembetulan SPT Masa PPN"),
                                    QStringLiteral("Dilaporkan"),
                                    QStringLiteral("PPN Keluaran"),
                                    QStringLiteral("PPN Masukan yang dapat dikreditkan"),
                                    QStringLiteral("Lebih bayar masa sebelumnya dikompensasikan"),
                                    QStringLiteral("PPN kurang / (lebih) bayar"),
                                    QStringLiteral("Pembetulan: dibayar 2,200.00"),
                                    QStringLiteral("(akhir)")};
    int moved = 0;
    for (int lines = 1; lines <= 10; ++lines) {
        SCOPED_TRACE(lines);
        run.figures[QStringLiteral("pembetulan")] =
            result + QStringLiteral(" dan dilaporkan dengan pembetulan SPT Masa PPN").repeated(3 * (lines - 1)) +
            QStringLiteral(" (akhir)");
        const report::Layout layout = reports::reportLayoutFor(run, QStringLiteral("PT Sample"));
        const report::PageModel pages = report::paginate(layout, run.rows.copy());
        std::vector<int> pageOf;
        for (const QString& text : blockTexts) {
            int found = -1;
            for (int p = 0; p < pages.pageCount(); ++p)
                for (const report::PageItem& it : pages.pages[size_t(p)].items)
                    if (it.text == text || it.text.startsWith(text) || it.text.endsWith(text)) found = p;
            ASSERT_GE(found, 0) << text.toStdString();
            pageOf.push_back(found);
        }
        for (size_t i = 1; i < pageOf.size(); ++i)
            EXPECT_EQ(pageOf[i], pageOf[0]) << blockTexts[qsizetype(i)].toStdString();
        // Moved: the summary's last line stands on the page before the block.
        bool withSummary = false;
        for (const report::PageItem& it : pages.pages[size_t(pageOf[0])].items)
            withSummary = withSummary || it.text.contains(QLatin1String("Selisih tidak terjelaskan"));
        if (!withSummary) ++moved;
        for (const report::Page& page : pages.pages)
            for (const report::PageItem& it : page.items)
                EXPECT_LE(it.y + it.h, layout.pageHeight() - layout.margins.bottom + 0.001) << it.text.toStdString();
    }
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 10);
}

namespace {

class SampleAmendmentBlock : public DbTest {
protected:
    void SetUp() override { runSampleSignedInAsAdmin(db()); }
    void TearDown() override { resetLoginState(); }
    reports::ReportRegistry registry;
};

}  // namespace

// November 2026 of the sample, never filed: no block, and the print has the
// four pages its lines need (three of listing, tests/reportdefs/golden/
// rppnbulan.txt, and one of summary, its signatures included).
TEST_F(SampleAmendmentBlock, NovemberNeverFiledPrintsNoBlockOnFourPages) {
    const reports::ReportRun run = runMonth(db(), registry, 2026, 11);
    EXPECT_FALSE(run.figures.value(reportdefs::kVatAmendmentShown).toBool());
    const report::PageModel pages = printOf(run);
    EXPECT_EQ(pages.pageCount(), 4);
    const QString text = report::dumpText(pages);
    EXPECT_TRUE(text.contains(QStringLiteral("Halaman : 4 dari 4")));
    EXPECT_FALSE(text.contains(QStringLiteral("Pembetulan")));
    EXPECT_TRUE(text.section(QStringLiteral("==== Halaman 4 ===="), 1).contains(QStringLiteral("Disetujui,")));
    // The ledger's two parts side by side print whole.
    for (const QString& cut : report::overflowingTexts(pages))
        EXPECT_FALSE(cut.contains(QLatin1String("buku besar")) || cut.contains(QLatin1String("dikreditkan dan")) ||
                     cut.contains(QLatin1String(", dikreditkan masa")) ||
                     cut.contains(QLatin1String(", dibukukan bulan")))
            << cut.toStdString();
}

// A book an earlier version kept: the sample's October, settled by hand
// (GL1126KT4475 set 8,558,881 off, GL1126KT4476 paid 2,750,483), its
// September surplus of 1,098,928 stated for October, PT1126KT0300's
// invoice (VAT 3,243,889) typed late for it, and "Setor PPN" having stored
// the hand settlement with the input the month had then and booked the
// difference (no journal: the lines cancel). As filed by hand: output
// 11,309,364; set off 8,558,881 against input and carry together, so input
// 8,558,881 - 1,098,928 = 7,459,953; payable 11,309,364 - 8,558,881 =
// 2,750,483. Now: input 7,459,953 + 3,243,889 = 10,703,842; result
// 11,309,364 - 10,703,842 - 1,098,928 = -493,406, a difference of
// -3,243,889. The block shows the hand settlement's own figures as filed,
// not the input the month had when it was stored.
TEST_F(SampleAmendmentBlock, AStoredHandSettlementIsShownAsItWasFiledOnceItsAmendmentIsBooked) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    std::vector<PpnListEntry> list;
    for (const PpnListRow& row : listPpnSales(db(), QDate(2026, 10, 1), QDate(2026, 10, 31)))
        list.push_back({row.nomor, true, std::nullopt});
    ASSERT_FALSE(list.empty());
    const CoretaxExport out = buildCoretaxExport(db(), list);
    ASSERT_TRUE(out.mismatches.empty());
    QTemporaryDir dir;
    writeCoretaxExport(db(), out, dir.filePath(QStringLiteral("faktur_pajak.xml")));
    // What the earlier version wrote (the sample's records of October's hand
    // closing and payment it had none of).
    db().exec(QStringLiteral("DELETE FROM ppn_tutup_manual WHERE masa = '2026-10-01'"));
    db().exec(QStringLiteral("DELETE FROM ppn_bayar WHERE tahun = 2026 AND bulan = 10"));
    writeSetting(db(), QStringLiteral("ppnlbmasa"), QStringLiteral("2026-10-01"));
    writeSetting(db(), QStringLiteral("ppnlbawal"), QStringLiteral("1098928.00"));
    db().exec(
        QStringLiteral("UPDATE hpembelian SET no_faktur_pajak = '04002600000077701', tgl_faktur_pajak = "
                       "'2026-10-30', masa_kredit = '2026-10-01' WHERE nomor = 'PT1126KT0300'"));
    db().exec(QStringLiteral(
        "INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, kompensasi, "
        "dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang, dibayar, kelebihan, jurnal_manual) VALUES "
        "(2026, 10, 1, '', '2026-12-16', 11309364, 10703842, 1098928, 8558881, 2750483, 0, '02.1201', 2750483, 0, "
        "'GL1126KT4475,GL1126KT4476'), "
        "(2026, 10, 2, '', '2026-12-16', 11309364, 10703842, 1098928, 11309364, 0, 3243889, '02.1201', 2750483, "
        "2750483, '')"));
    db().exec(
        QStringLiteral("INSERT INTO ppn_bayar (tahun, bulan, ke, nomor_jurnal, tanggal, jumlah, kode_billing, "
                       "ntpn, perkiraan) VALUES (2026, 10, 1, 'GL1126KT4476', '2026-11-10', 2750483, '', '', "
                       "'01.1104')"));
    const QStringList expected = {QStringLiteral("11,309,364.00 | 11,309,364.00 | 0.00"),
                                  QStringLiteral("7,459,953.00 | 10,703,842.00 | 3,243,889.00"),
                                  QStringLiteral("1,098,928.00 | 1,098,928.00 | 0.00"),
                                  QStringLiteral("2,750,483.00 | -493,406.00 | -3,243,889.00")};
    const BlockFigures booked = blockOf(runMonth(db(), registry, 2026, 10));
    EXPECT_EQ(booked.rows, expected);
    EXPECT_EQ(booked.result, QStringLiteral("Pembetulan dibukukan: dibayar 2,750,483.00 atas SPT yang dibetulkan; "
                                            "lebih bayar 3,243,889.00 dikompensasikan ke masa 11/2026"));
}
