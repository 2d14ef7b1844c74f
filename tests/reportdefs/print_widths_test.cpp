// Every print and report laid out with the largest amounts: detail amounts of
// 99,999,999,999.99 and totals of ten of them (999,999,999,999.90, as wide as
// 999,999,999,999.99). No amount may need a size below the smallest the
// renderer sets (kSmallestPoints), where it would no longer fit its column,
// and every amount column is as wide as the standard amount column in its
// font (amountWidth: the bold width for a bold total).
// Quantities, counts and unit conversions are not amounts: their columns
// (named per print below) are filled with 1,000 and left out of the check.
#include "cashbank/voucher_print.h"
#include "inventory/restock_print.h"
#include "inventory/stock_card_view.h"
#include "inventory/stocktake.h"
#include "inventory/stocktake_posting.h"
#include "inventory/transfer.h"
#include "ledger/journal_entry.h"
#include "ledger/ledger_checks.h"
#include "platform/report_pages.h"
#include "production/assembling_print.h"
#include "production/costing_print.h"
#include "production/job_prints.h"
#include "production/job_reports.h"
#include "purchases/purchase_list.h"
#include "purchases/purchase_order_print.h"
#include "purchases/purchase_print.h"
#include "purchases/purchase_return_print.h"
#include "receivables/bulk_settlement.h"
#include "receivables/receipt_print.h"
#include "receivables/reminder_print.h"
#include "receivables/voucher_print.h"
#include "reportdefs/ageing.h"
#include "reportdefs/inventory_reports.h"
#include "reportdefs/item_rankings.h"
#include "reportdefs/ledger_reports.h"
#include "reportdefs/open_positions.h"
#include "reportdefs/receivables_reports.h"
#include "reportdefs/report_families.h"
#include "reportdefs/sales_reports.h"
#include "reportdefs/statement_reports.h"
#include "reports/report_registry.h"
#include "sales/sale_invoice.h"
#include "sales/sales_order_print.h"
#include "sales/sales_return_print.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>

using namespace bx;
using namespace bx::report;

namespace {

// Pairs a print's name with a factory that builds its layout anew on each call. The name labels
// each fault and is the key into quantityColumns, so it must match that table's keys exactly for a
// print's quantity columns to be left out of the check.
struct NamedLayout {
    QString name;
    std::function<Layout()> make;
};

// Returns the hand-listed prints first, then one entry per report the registry holds, named by its
// id; the test below walks them in this order.
std::vector<NamedLayout> everyLayout() {
    std::vector<NamedLayout> out = {
        {QStringLiteral("DataReport10"), [] { return bx::DataReport10(); }},
        {QStringLiteral("DataReport11"), [] { return bx::DataReport11(); }},
        {QStringLiteral("DataReport12"), [] { return bx::DataReport12(); }},
        {QStringLiteral("DataReport13"), [] { return bx::DataReport13(); }},
        {QStringLiteral("SlipTransKas"), [] { return bx::SlipTransKas(); }},
        {QStringLiteral("SlipTransBank"), [] { return bx::SlipTransBank(); }},
        {QStringLiteral("ojualreport"), [] { return bx::ojualreport(); }},
        {QStringLiteral("orderHistoryReport"), [] { return bx::orderHistoryReport(); }},
        {QStringLiteral("DataReport1"), [] { return bx::DataReport1(); }},
        {QStringLiteral("rjualreport"), [] { return bx::rjualreport(); }},
        {QStringLiteral("CekHarga"), [] { return bx::CekHarga(); }},
        {QStringLiteral("dbrlabel1"), [] { return bx::dbrlabel1(); }},
        {QStringLiteral("DataReport3"), [] { return bx::DataReport3(); }},
        {QStringLiteral("obelireport"), [] { return bx::obelireport(); }},
        {QStringLiteral("rbelireport"), [] { return bx::rbelireport(); }},
        {QStringLiteral("rdbbantu"), [] { return bx::reportdefs::rdbbantu(); }},
        {QStringLiteral("dbarangr"), [] { return bx::reportdefs::dbarangr(); }},
        {QStringLiteral("pbarangr"), [] { return bx::reportdefs::pbarangr(); }},
        {QStringLiteral("pbarangr2"), [] { return bx::reportdefs::pbarangr2(); }},
        {QStringLiteral("pBarangSM"), [] { return bx::reportdefs::pBarangSM(); }},
        {QStringLiteral("KMBarang2"), [] { return bx::reportdefs::KMBarang2(); }},
        {QStringLiteral("pbarangr3"), [] { return bx::reportdefs::pbarangr3(); }},
        {QStringLiteral("pbarangr4"), [] { return bx::reportdefs::pbarangr4(); }},
        {QStringLiteral("pMutasi"), [] { return bx::reportdefs::pMutasi(); }},
        {QStringLiteral("laprestock"), [] { return bx::reportdefs::laprestock(); }},
        {QStringLiteral("pBarangOpt"), [] { return bx::reportdefs::pBarangOpt(); }},
        {QStringLiteral("CetakAPAge"), [] { return bx::reportdefs::CetakAPAge(); }},
        {QStringLiteral("CetakARAge"), [] { return bx::reportdefs::CetakARAge(); }},
        {QStringLiteral("uhutang"), [] { return bx::reportdefs::uhutang(); }},
        {QStringLiteral("uhutangb"), [] { return bx::reportdefs::uhutangb(); }},
        {QStringLiteral("uhutangc"), [] { return bx::reportdefs::uhutangc(); }},
        {QStringLiteral("datareport7"), [] { return bx::reportdefs::datareport7(); }},
        {QStringLiteral("datareport71"), [] { return bx::reportdefs::datareport71(); }},
        {QStringLiteral("datareport72"), [] { return bx::reportdefs::datareport72(); }},
        {QStringLiteral("thutangr"), [] { return bx::reportdefs::thutangr(); }},
        {QStringLiteral("thutangr2"), [] { return bx::reportdefs::thutangr2(); }},
        {QStringLiteral("tpiutangr"), [] { return bx::reportdefs::tpiutangr(); }},
        {QStringLiteral("tpiutangr2"), [] { return bx::reportdefs::tpiutangr2(); }},
        {QStringLiteral("tpiutangR6"), [] { return bx::reportdefs::tpiutangR6(); }},
        {QStringLiteral("juallr"), [] { return bx::reportdefs::juallr(); }},
        {QStringLiteral("juallR2"), [] { return bx::reportdefs::juallR2(); }},
        {QStringLiteral("jualor"), [] { return bx::reportdefs::jualor(); }},
        {QStringLiteral("jualpr"), [] { return bx::reportdefs::jualpr(); }},
        {QStringLiteral("rjualr"), [] { return bx::reportdefs::rjualr(); }},
        {QStringLiteral("ojualr"), [] { return bx::reportdefs::ojualr(); }},
        {QStringLiteral("ojualr2"), [] { return bx::reportdefs::ojualr2(); }},
        {QStringLiteral("ojualrs"), [] { return bx::reportdefs::ojualrs(); }},
        {QStringLiteral("ojualrk"), [] { return bx::reportdefs::ojualrk(); }},
        {QStringLiteral("DataReport81"), [] { return bx::reportdefs::DataReport81(); }},
        {QStringLiteral("DataReport8"), [] { return bx::reportdefs::DataReport8(); }},
        {QStringLiteral("dbarangrg"), [] { return bx::reportdefs::dbarangrg(); }},
        {QStringLiteral("KMBarang4"), [] { return bx::reportdefs::KMBarang4(); }},
        {QStringLiteral("KMBarang3"), [] { return bx::reportdefs::KMBarang3(); }},
        {QStringLiteral("jualperpel"), [] { return bx::reportdefs::jualperpel(); }},
        {QStringLiteral("JualPerPel1"), [] { return bx::reportdefs::JualPerPel1(); }},
        {QStringLiteral("rpemasok"), [] { return bx::reportdefs::rpemasok(); }},
        {QStringLiteral("rpelanggan"), [] { return bx::reportdefs::rpelanggan(); }},
        {QStringLiteral("rhutang"), [] { return bx::reportdefs::rhutang(); }},
        {QStringLiteral("rpiutang"), [] { return bx::reportdefs::rpiutang(); }},
        {QStringLiteral("rbhutang"), [] { return bx::reportdefs::rbhutang(); }},
        {QStringLiteral("rbpiutang"), [] { return bx::reportdefs::rbpiutang(); }},
        {QStringLiteral("tHutangR4"), [] { return bx::reportdefs::tHutangR4(); }},
        {QStringLiteral("tPiutangR4"), [] { return bx::reportdefs::tPiutangR4(); }},
        {QStringLiteral("tPiutangR5"), [] { return bx::reportdefs::tPiutangR5(); }},
        {QStringLiteral("DataReport6"), [] { return bx::reportdefs::DataReport6(); }},
        {QStringLiteral("DataReport51"), [] { return bx::reportdefs::DataReport51(); }},
        {QStringLiteral("DataReport23"), [] { return bx::reportdefs::DataReport23(); }},
        {QStringLiteral("DataReport21"), [] { return bx::reportdefs::DataReport21(); }},
        {QStringLiteral("Report_NeracaLajur"), [] { return bx::reportdefs::Report_NeracaLajur(); }},
        {QStringLiteral("DataReport14"), [] { return bx::reportdefs::DataReport14(); }},
        {QStringLiteral("grupneraca"), [] { return bx::reportdefs::grupneraca(); }},
        {QStringLiteral("grupNeracaP"), [] { return bx::reportdefs::grupNeracaP(); }},
        {QStringLiteral("GrupRugiLaba"), [] { return bx::reportdefs::GrupRugiLaba(); }},
        {QStringLiteral("DataReport15"), [] { return bx::reportdefs::DataReport15(); }},
        {QStringLiteral("ctkreminder"), [] { return bx::ctkreminder(); }},
        {QStringLiteral("postVoucherLayout"), [] { return bx::postVoucherLayout(); }},
        {QStringLiteral("kartuvoucherLayout"), [] { return bx::kartuvoucherLayout(); }},
        {QStringLiteral("dataReport9"), [] { return bx::dataReport9(); }},
        {QStringLiteral("tPiutangR3"), [] { return bx::tPiutangR3(); }},
        {QStringLiteral("dataReport5"), [] { return bx::dataReport5(); }},
        {QStringLiteral("tHutangR3"), [] { return bx::tHutangR3(); }},
        {QStringLiteral("dataReport4"), [] { return bx::dataReport4(); }},
        {QStringLiteral("datareport2"), [] { return bx::datareport2(); }},
        {QStringLiteral("postingLunas"), [] { return bx::postingLunas(); }},
        {QStringLiteral("cetakJsalah"), [] { return bx::cetakJsalah(); }},
        {QStringLiteral("isijurnalr"), [] { return bx::isijurnalr(); }},
        {QStringLiteral("stockopname"), [] { return bx::stockopname(); }},
        {QStringLiteral("kmbarang"), [] { return bx::kmbarang(); }},
        {QStringLiteral("CtkMutasi"), [] { return bx::CtkMutasi(); }},
        {QStringLiteral("lStockOpname"), [] { return bx::lStockOpname(); }},
        {QStringLiteral("CtkReStock"), [] { return bx::CtkReStock(); }},
        {QStringLiteral("CtkCosting"), [] { return bx::CtkCosting(); }},
        {QStringLiteral("pCosting"), [] { return bx::pCosting(); }},
        {QStringLiteral("CtkSPKJob"), [] { return bx::CtkSPKJob(); }},
        {QStringLiteral("ctkJobList"), [] { return bx::ctkJobList(); }},
        {QStringLiteral("CtkProduksi"), [] { return bx::CtkProduksi(); }},
        {QStringLiteral("CtkDetailJob"), [] { return bx::CtkDetailJob(); }},
        {QStringLiteral("CtkTerpakaiJob"), [] { return bx::CtkTerpakaiJob(); }},
    };
    // The registry is local, but each definition's layout callable is copied into the
    // std::function, so the factories stay usable after this function returns.
    reports::ReportRegistry registry;
    reportdefs::registerAllReports(registry);
    // Every registered report is added whatever it is, so a newly registered report is checked
    // without editing the list above.
    for (const reports::ReportDefinition* def : registry.all()) out.push_back({def->id, def->layout});
    return out;
}

// The columns of quantities, counts and unit conversions, per print.
const QHash<QString, QStringList>& quantityColumns() {
    // A static local, built once on first use and shared by both tests. A print without an entry
    // gets an empty list through value(), so every amount-format column it has is checked as an
    // amount.
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("CetakAPAge"), {QStringLiteral("c1")}},
        {QStringLiteral("CetakARAge"), {QStringLiteral("c1")}},
        {QStringLiteral("KMBarang3"), {QStringLiteral("jual")}},
        {QStringLiteral("KMBarang4"),
         {QStringLiteral("BARCODE"), QStringLiteral("etalase"), QStringLiteral("jual"), QStringLiteral("total"),
          QStringLiteral("totals")}},
        {QStringLiteral("KMBarang2"), {QStringLiteral("beli"), QStringLiteral("jual")}},
        {QStringLiteral("dbarangr"), {QStringLiteral("konversi")}},
        {QStringLiteral("kmbarang"), {QStringLiteral("keluar"), QStringLiteral("masuk"), QStringLiteral("sisa")}},
        {QStringLiteral("lStockOpname"),
         {QStringLiteral("komputer"), QStringLiteral("manual"), QStringLiteral("selisih")}},
        {QStringLiteral("laprestock"), {QStringLiteral("jumlah")}},
        {QStringLiteral("pBarangOpt"), {QStringLiteral("jumlah_akhir"), QStringLiteral("jumlah_etalase")}},
        {QStringLiteral("pMutasi"), {QStringLiteral("jumlah")}},
        {QStringLiteral("pBarangSM"),
         {QStringLiteral("jumlah"), QStringLiteral("selisih"), QStringLiteral("stok_min")}},
        {QStringLiteral("pbarangr"), {QStringLiteral("jumlah_total")}},
        {QStringLiteral("pbarangr3"), {QStringLiteral("jumlah_akhir")}},
        {QStringLiteral("pbarangr4"), {QStringLiteral("jumlah_akhir")}},
        {QStringLiteral("pbarangr2"), {QStringLiteral("jumlah_total")}},
    };
    return columns;
}

// Standard, Whole and Bracketed are the only formats counted as amounts; Date and any other format
// are not.
bool isAmountFormat(Format f) { return f == Format::Standard || f == Format::Whole || f == Format::Bracketed; }

// A Sum item counts as an amount whatever its format; a Field only when its format is one of the
// three above. widestRows applies the same rule to choose which columns get the largest amount.
bool isAmountItem(const Item& it) {
    return it.kind == ItemKind::Sum || (it.kind == ItemKind::Field && isAmountFormat(it.format));
}

// The width of the standard amount column for the item's font: the widest
// amount the books hold, in whole rupiah where the item prints whole ones.
double widestAmountWidth(const Item& it) {
    // For Whole, the text "-999,999,999,999" is measured in the item's font, rounded up and given
    // 1 mm more: a text measuring 30.2 mm wants 31 + 1 = 32 mm.
    if (it.format != Format::Whole) return amountWidth(it.font);
    return std::ceil(textWidth(QStringLiteral("-999,999,999,999"), it.font)) + 1;
}

// Ten rows: every column an amount field, a sum or a running balance reads
// holds 99,999,999,999.99, a date field's column a date, any other a long text.
RowSet widestRows(const QString& name, const Layout& layout) {
    // Empty for prints that have no entry in the quantity table.
    const QStringList quantities = quantityColumns().value(name);
    // computed holds the output columns of running balances, which are left out of the data;
    // amounts, dates and texts decide each remaining column's value.
    QSet<QString> amounts, dates, texts, computed;
    // A running balance's own column is computed, so it is never supplied. The columns it adds or
    // subtracts are filled as amounts so that the balance reaches its largest value.
    for (const RunningColumn& r : layout.running) {
        computed.insert(r.column);
        for (const QString& c : r.add + r.subtract) amounts.insert(c);
    }
    // Columns carried from page to page are read as amounts.
    if (layout.carried)
        for (const QString& c : layout.carried->columns) amounts.insert(c);
    // The document field and the group keys get the long text. All ten rows hold the same text, so
    // each group key forms a single group over the whole set.
    if (!layout.documentField.isEmpty()) texts.insert(layout.documentField);
    for (const Group& g : layout.groups)
        for (const QString& k : g.keys) texts.insert(k);
    for (const Band* band : layout.bands())
        for (const Item& it : band->items) {
            // Items without a column, such as labels, add nothing.
            if (it.column.isEmpty()) continue;
            // A Field in Date format gets a date, and any other Field gets text. Items of other
            // kinds that name a column are not placed in any set here.
            if (it.kind == ItemKind::Sum || (it.kind == ItemKind::Field && isAmountFormat(it.format)))
                amounts.insert(it.column);
            else if (it.kind == ItemKind::Field && it.format == Format::Date)
                dates.insert(it.column);
            else if (it.kind == ItemKind::Field)
                texts.insert(it.column);
        }
    // Columns are taken from amounts, then dates, then texts, skipping computed ones and any
    // already taken. QSet order is not defined, so column order can vary between runs; only each
    // column's value matters here.
    QStringList columns;
    for (const QSet<QString>* set : {&amounts, &dates, &texts})
        for (const QString& c : *set)
            if (!computed.contains(c) && !columns.contains(c)) columns << c;
    RowSet rows(columns);
    // Ten identical rows: a Sum over all of them is 10 × 99,999,999,999.99 = 999,999,999,999.90,
    // the widest total.
    for (int r = 0; r < 10; ++r) {
        QVariantList values;
        for (const QString& c : columns) {
            // The order of these checks sets precedence. A quantity column gets 1,000 even when a
            // Sum reads it, and a column in both amounts and texts gets the amount.
            if (quantities.contains(c))
                values << 1000.0;
            else if (amounts.contains(c))
                values << 99999999999.99;
            else if (dates.contains(c))
                values << QDate(2026, 12, 31);
            else
                values << QStringLiteral("Nama yang panjang sekali untuk kolom ini");
        }
        // Each row lists its values in the same order as columns.
        rows.addRow(values);
    }
    return rows;
}

}  // namespace

// Collects every fault across all prints instead of stopping at the first, so that a single run
// reports each print that is too narrow.
TEST(PrintWidths, EveryPrintHoldsTheLargestAmountsAtReadingSize) {
    QStringList faults;
    const std::vector<NamedLayout> layouts = everyLayout();
    // Guards against an empty or shrunken list passing with nothing checked; ASSERT ends the test
    // here if it fails.
    ASSERT_GT(layouts.size(), 100u);
    for (const NamedLayout& named : layouts) {
        try {
            const Layout layout = named.make();
            // Paginating with the widest rows yields the pages that amountsBelowSmallest examines
            // below.
            const PageModel pages = paginate(layout, widestRows(named.name, layout));
            // Static check of the layout: every amount item outside the quantity list must be at
            // least widestAmountWidth wide. The 0.01 mm slack absorbs rounding, so 31.995 mm
            // against a wanted 32 passes while 31.98 fails.
            for (const Band* band : layout.bands())
                for (const Item& it : band->items)
                    if (isAmountItem(it) && !quantityColumns().value(named.name).contains(it.column) &&
                        it.w < widestAmountWidth(it) - 0.01)
                        faults << QStringLiteral("%1: %2 in %3 mm, %4 mm wanted")
                                      .arg(named.name, it.column)
                                      .arg(it.w)
                                      .arg(widestAmountWidth(it));
            // For each amount text that would need a size below the smallest, the narrowest page
            // item printing exactly that text is found and its width reported. A w of 0 means none
            // was found yet, and it stays 0 when no item matches.
            for (const QString& text : amountsBelowSmallest(pages)) {
                double w = 0;
                for (const Page& page : pages.pages)
                    for (const PageItem& it : page.items)
                        if (it.text == text && (w == 0 || it.w < w)) w = it.w;
                faults << QStringLiteral("%1: %2 in %3 mm").arg(named.name, text).arg(w);
            }
        } catch (const AppError& e) {
            faults << QStringLiteral("%1: %2").arg(named.name, e.text());
        }
    }
    // All faults are joined one per line into a single failure message.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The receivables and payables books with the largest amounts: every amount
// whole in its column, the long remarks going on over further lines.
TEST(PrintWidths, TheReceivablesBooksWithTheLargestAmountsMatchTheirGoldenText) {
    // Only the two books are checked here, each given as a name and a layout already built, so the
    // name drives the quantity lookup; neither has an entry in the table.
    for (const auto& [name, layout] :
         {std::pair{QStringLiteral("tPiutangR3"), tPiutangR3()}, std::pair{QStringLiteral("tHutangR3"), tHutangR3()}}) {
        // Uses the same widest rows as the first test, so the golden text shows exactly the pages
        // that test checked for these two prints.
        const PageModel pages = paginate(layout, widestRows(name, layout));
        // The amounts must first all fit at or above the smallest size; the whole page dump is
        // then compared with widest_<name>.txt.
        EXPECT_TRUE(amountsBelowSmallest(pages).empty()) << name.toStdString();
        bx::test::expectGoldenText(QStringLiteral("tests/reportdefs/golden/widest_%1.txt").arg(name), dumpText(pages));
    }
}
