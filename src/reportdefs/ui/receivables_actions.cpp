/*
 * Registers the print actions of the payables and receivables reports. Most go through
 * registerRangeAction. It builds an ArapPeriod from Flaporan2's Text1/Text2 (the picked dates and
 * the hidden texts kept beside them) and hands it, with the screen, to a reportdefs builder. The
 * other actions read Flaporan4's single date, pilihurut's sort option or a salesman list, or they
 * ignore the screen and use today's date. The receivables ageing f12 borrows the catalogue's
 * progress bar P1 through CatalogueProgress, a scoped guard that shows the bar when built and
 * hides it when destroyed.
 */
#include "reportdefs/ui/receivables_actions.h"

#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "reportdefs/ageing.h"
#include "reportdefs/open_positions.h"
#include "reportdefs/receivables_reports.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/show_report.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace bx {

namespace arap_actions {

// Moves the rows into showReport, as the purchase actions do.
void showPrint(report::DocumentPrint print) { reports::showReport(print.layout, std::move(print.rows), print.caption); }

// Missing box gives an empty string, so a screen without txtkode yields a party with an empty
// code.
QString boxText(QWidget* screen, const char* name) {
    auto* box = screen->findChild<QLineEdit*>(QLatin1String(name));
    return box ? box->text() : QString();
}

// Flaporan2's dates, with the texts its date boxes show.
reportdefs::ArapPeriod periodOf(QWidget* screen) {
    // The field order is from date, to date, from text, to text. The texts are the hidden boxes
    // addDate keeps beside each picker, for the reports that print the range as typed.
    auto* form = qobject_cast<ReportScreen*>(screen);
    return {form->dateOf(QStringLiteral("Text1")), form->dateOf(QStringLiteral("Text2")), boxText(screen, "Text1"),
            boxText(screen, "Text2")};
}

// On Flaporan2 these boxes hold what setParty or one of its pickers put there.
reportdefs::ArapParty partyOf(QWidget* screen) { return {boxText(screen, "txtkode"), boxText(screen, "txtnama")}; }

// The catalogue's progress bar P1 while the receivables ageing builds its
// rows: shown, moved on, hidden at the end (also when the run is refused).
class CatalogueProgress {
public:
    // When no catalogue instance comes back or it has no child named P1, m_bar stays null: the
    // constructor does nothing more, and every callback call returns at once.
    CatalogueProgress() {
        QWidget* catalogue = openInstance(QStringLiteral("Laporan"));
        m_bar = catalogue ? catalogue->findChild<QProgressBar*>(QStringLiteral("P1")) : nullptr;
        if (!m_bar) return;
        m_bar->setValue(0);
        m_bar->show();
    }
    // Runs however the build ends, returned or unwound, so the bar is not left showing.
    ~CatalogueProgress() {
        if (m_bar) m_bar->hide();
    }
    // Copying is deleted so exactly one guard owns the hide.
    CatalogueProgress(const CatalogueProgress&) = delete;
    CatalogueProgress& operator=(const CatalogueProgress&) = delete;
    // The callback holds the bar pointer by value. Each call sets the maximum before the value, so
    // the value is taken against the new range: (40, 200) shows a fifth of the bar. processEvents
    // lets the bar repaint while user input events stay queued.
    reportdefs::AgeingProgress callback() {
        return [bar = m_bar](int value, int maximum) {
            if (!bar) return;
            bar->setMaximum(maximum);
            bar->setValue(value);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

private:
    QProgressBar* m_bar = nullptr;
};

// A null screen makes the action do nothing. The builder is copied into the action and gets the
// period plus the screen, so it can read extra boxes such as txtkode.
template <typename Print>
void registerRangeAction(const char* code, Print print) {
    reports::registerReportAction(QString::fromLatin1(code), [print](QWidget* screen) {
        if (screen) showPrint(print(periodOf(screen), screen));
    });
}

// The open positions' buttons: the bands on Flaporan4 (its date), the totals
// on pilihurut (its sort choice), the cards on Flaporan7 and Flaporan2, the
// salesman's receivables on FLaporan10.
void registerOpenPositionActions(Database& db) {
    using reportdefs::DueBand;
    using reportdefs::OpenSide;
    // One action per row: e codes read the payables, f codes the receivables, each for its due
    // band.
    const struct {
        const char* code;
        OpenSide side;
        DueBand band;
    } bands[] = {{"e4", OpenSide::Payables, DueBand::UpTo29},        {"e5", OpenSide::Payables, DueBand::From30To60},
                 {"e6", OpenSide::Payables, DueBand::Over60},        {"f4", OpenSide::Receivables, DueBand::UpTo29},
                 {"f5", OpenSide::Receivables, DueBand::From30To60}, {"f6", OpenSide::Receivables, DueBand::Over60}};
    for (const auto& b : bands)
        reports::registerReportAction(
            QString::fromLatin1(b.code), [&db, side = b.side, band = b.band](QWidget* screen) {
                // Only a ReportScreen has date boxes. Any other widget makes this action a no-op.
                auto* form = qobject_cast<ReportScreen*>(screen);
                if (!form) return;
                // Text1 is Flaporan4's "Sampai Tanggal": the band is cut at that date, and its
                // text goes in for printing.
                showPrint(reportdefs::openItemsInBand(db, side, band, form->dateOf(QStringLiteral("Text1")),
                                                      boxText(screen, "Text1")));
            });
    // e7 and f7 print with detail, e8 and f8 without.
    const struct {
        const char* code;
        OpenSide side;
        bool withDetail;
    } totals[] = {{"e7", OpenSide::Payables, true},
                  {"e8", OpenSide::Payables, false},
                  {"f7", OpenSide::Receivables, true},
                  {"f8", OpenSide::Receivables, false}};
    for (const auto& t : totals)
        reports::registerReportAction(
            QString::fromLatin1(t.code), [&db, side = t.side, withDetail = t.withDetail](QWidget* screen) {
                // Option1 is pilihurut's "Kode " choice. When it is checked the totals are ordered
                // by code; when it is unchecked or missing, the flag is false.
                auto* byCode = screen->findChild<QRadioButton*>(QStringLiteral("Option1"));
                // The open totals take today's date, not a date from the screen.
                showPrint(reportdefs::openTotals(db, side, withDetail, byCode && byCode->isChecked(), clock::today()));
            });
    // The cards take only the code in txtkode: Flaporan7's box, filled by hand or by its pickers.
    reports::registerReportAction(QStringLiteral("e9"), [&db](QWidget* screen) {
        showPrint(reportdefs::partyCard(db, OpenSide::Payables, boxText(screen, "txtkode")));
    });
    reports::registerReportAction(QStringLiteral("f9"), [&db](QWidget* screen) {
        showPrint(reportdefs::partyCard(db, OpenSide::Receivables, boxText(screen, "txtkode")));
    });
    // The receipt screen's customer card: Flaporan2's range plus the customer code set through
    // setParty.
    registerRangeAction("BantuPiutang", [&db](const reportdefs::ArapPeriod& p, QWidget* screen) {
        return reportdefs::customerCardOfRange(db, boxText(screen, "txtkode"), p.from, p.to);
    });
    // Combo1 is FLaporan10's salesman list. Without it an empty name goes to the builder.
    reports::registerReportAction(QStringLiteral("f11"), [&db](QWidget* screen) {
        auto* salesmen = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
        showPrint(
            reportdefs::salesmanOpenReceivables(db, salesmen ? salesmen->currentText() : QString(), clock::today()));
    });
}

}  // namespace arap_actions

void registerReceivablesActions(Database& db) {
    using namespace arap_actions;
    // Directories ignore the screen entirely.
    reports::registerReportAction(QStringLiteral("e1"),
                                  [&db](QWidget*) { showPrint(reportdefs::supplierDirectory(db)); });
    reports::registerReportAction(QStringLiteral("f1"),
                                  [&db](QWidget*) { showPrint(reportdefs::customerDirectory(db)); });
    registerRangeAction(
        "e2", [&db](const reportdefs::ArapPeriod& p, QWidget*) { return reportdefs::payablesDaybook(db, p); });
    registerRangeAction(
        "f2", [&db](const reportdefs::ArapPeriod& p, QWidget*) { return reportdefs::receivablesDaybook(db, p); });
    registerRangeAction(
        "e3", [&db](const reportdefs::ArapPeriod& p, QWidget*) { return reportdefs::paymentsDaybook(db, p); });
    registerRangeAction(
        "f3", [&db](const reportdefs::ArapPeriod& p, QWidget*) { return reportdefs::receiptsDaybook(db, p); });
    registerRangeAction("e10", [&db](const reportdefs::ArapPeriod& p, QWidget* screen) {
        return reportdefs::supplierPaymentHistory(db, partyOf(screen), p);
    });
    // One builder registered under two codes, so the receipt screen's opener prints the same
    // history as f10 from the catalogue.
    const auto receiptHistory = [&db](const reportdefs::ArapPeriod& p, QWidget* screen) {
        return reportdefs::customerReceiptHistory(db, partyOf(screen), p);
    };
    registerRangeAction("f10", receiptHistory);
    registerRangeAction("byrpiutang1", receiptHistory);
    // Here Combo1 is Flaporan2's salesman list, shown by the SalesmanFrame setting.
    registerRangeAction("f11a", [&db](const reportdefs::ArapPeriod& p, QWidget* screen) {
        auto* salesmen = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
        return reportdefs::salesmanReceipts(db, salesmen ? salesmen->currentText() : QString(), p);
    });
    registerRangeAction("f13", [&db](const reportdefs::ArapPeriod& p, QWidget* screen) {
        return reportdefs::customerVoucherCard(db, partyOf(screen), p);
    });
    // The payables ageing runs with no progress bar.
    reports::registerReportAction(QStringLiteral("e11"), [&db](QWidget*) {
        showPrint(reportdefs::ageingReport(db, reportdefs::AgeingSide::Payables, clock::today()));
    });
    reports::registerReportAction(QStringLiteral("f12"), [&db](QWidget*) {
        // The lambda ends the guard, hiding P1, before showPrint opens the report.
        report::DocumentPrint print = [&] {
            CatalogueProgress bar;
            return reportdefs::ageingReport(db, reportdefs::AgeingSide::Receivables, clock::today(), bar.callback());
        }();
        showPrint(std::move(print));
    });
    // The open positions' actions go in after the listings'.
    registerOpenPositionActions(db);
}

}  // namespace bx
