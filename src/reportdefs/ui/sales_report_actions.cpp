/*
 * Binds the sales report codes to what their buttons print, reading each code's inputs from the
 * parameter screen's widgets by object name. Most listings go through registerListing, which shows
 * a first batch of documents at once and hands the preview callbacks that read the remaining rows
 * later. The cost and profit listings compute all their rows in one call and go through
 * showSalesPrint. Command12 rewrites the salesman on the sales after a rights check and a
 * confirmation, with the screen's progress bar shown while it runs.
 */
#include "reportdefs/ui/sales_report_actions.h"

#include "core/action_rights.h"
#include "core/login_state.h"
#include "core/user_checks.h"
#include "platform/messages.h"
#include "reportdefs/sales_reports.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/show_report.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace bx {
namespace {

using reportdefs::SalesListing;

// A missing box reads as an empty string rather than failing, so one reader serves screens that
// lack some of the boxes.
QString salesBoxText(QWidget* screen, const char* name) {
    const auto* box = screen->findChild<QLineEdit*>(QLatin1String(name));
    return box ? box->text() : QString();
}

reportdefs::SalesPeriod salesPeriodOf(QWidget* screen) {
    // The cast is used without a null check, so the screen must be a ReportScreen; each date pairs
    // the value from dateOf with the raw text of the same box.
    auto* form = qobject_cast<ReportScreen*>(screen);
    return {form->dateOf(QStringLiteral("Text1")), form->dateOf(QStringLiteral("Text2")), salesBoxText(screen, "Text1"),
            salesBoxText(screen, "Text2")};
}

bool salesWithCostChosen(QWidget* screen) {
    const auto* ya = screen->findChild<QRadioButton*>(QStringLiteral("Option1"));
    // With no Option1 on the screen the cost is included; otherwise it follows whether Option1 is
    // checked.
    return !ya || ya->isChecked();
}

QString salesListText(QWidget* screen, const char* name) {
    const auto* list = screen->findChild<QComboBox*>(QLatin1String(name));
    return list ? list->currentText() : QString();
}

// The preview is given the rows themselves (a year's listing is tens of megabytes).
void showSalesPrint(reportdefs::SalesPrint print) {
    reports::showReport(print.layout, std::move(print.rows), print.caption);
}

void registerListing(Database& db, const char* code, SalesListing listing) {
    reports::registerReportAction(QLatin1String(code), [&db, listing](QWidget* screen) {
        reportdefs::SalesListingInput in;
        // A null screen leaves every input field at its default.
        if (screen) {
            in.period = salesPeriodOf(screen);
            in.partyCode = salesBoxText(screen, "txtkode");
            in.partyName = salesBoxText(screen, "txtnama");
            in.freightCaption = salesBoxText(screen, "Text3");
            in.vatCaption = salesBoxText(screen, "Text4");
        }
        // The first documents show while the rest is read.
        reportdefs::SalesListingStart start = reportdefs::salesListingStart(db, listing, in);
        // RowsInSteps gets the first rows, whether they already hold every document, a reader for
        // the full listing and a reader for a given number of documents that reports through all
        // whether it reached the end. Both readers copy the input, so it stays valid after this
        // action returns.
        reports::RowsInSteps rows{std::move(start.print.rows), start.every,
                                  [&db, listing, in] { return reportdefs::salesListing(db, listing, in).rows; },
                                  [&db, listing, in](int documents, bool& all) {
                                      reportdefs::SalesListingStart more =
                                          reportdefs::salesListingStart(db, listing, in, documents);
                                      all = more.every;
                                      return std::move(more.print.rows);
                                  },
                                  reportdefs::kFirstDocuments};
        reports::showReport(start.print.layout, std::move(rows), start.print.caption);
    });
}

// The screen's progress bar P1, shown while the sales are re-stamped.
class RestampBar {
public:
    explicit RestampBar(QWidget* screen) : m_bar(screen->findChild<QProgressBar*>(QStringLiteral("P1"))) {
        if (!m_bar) return;
        m_bar->setValue(0);
        m_bar->show();
    }
    ~RestampBar() {
        if (m_bar) m_bar->hide();
    }
    RestampBar(const RestampBar&) = delete;
    RestampBar& operator=(const RestampBar&) = delete;
    // The maximum is kept at least 1: a zero total would give the range 0 to 0, which a
    // QProgressBar draws as a busy indicator.
    void set(int done, int total) {
        if (!m_bar) return;
        m_bar->setMaximum(std::max(total, 1));
        m_bar->setValue(done);
        // Pending events are processed so the bar repaints during the rewrite, while user input is
        // left for later.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressBar* m_bar;
};

// "..." of Flaporan2: for an administrator, after the question, every sale
// takes its customer's salesman of today; the button hides itself after.
void restampFromScreen(Database& db, QWidget* screen) {
    const QString user = loginState().userId;
    // The right is checked for the logged-in user before anything is asked or written.
    requireRight(db, Action::RestampSalesmen, user);
    // No takes Enter: every sale's salesman is rewritten.
    if (!askDestructive(QStringLiteral("Nama salesman pada semua transaksi penjualan akan diganti dengan salesman "
                                       "pelanggan saat ini. Lanjutkan ?"),
                        QStringLiteral("Konfirmasi")))
        return;
    {
        // The bar lives in its own block, so its destructor hides P1 before the completion message
        // appears, also when restampSalesmen leaves by an exception.
        RestampBar bar(screen);
        reportdefs::restampSalesmen(db, user, [&bar](int done, int total) { bar.set(done, total); });
    }
    showMessage(QStringLiteral(" update selesai "));
    // Hiding Command12 keeps this screen from offering the re-stamp a second time.
    if (auto* button = screen->findChild<QPushButton*>(QStringLiteral("Command12"))) button->hide();
}

}  // namespace

// Each listing code is bound to one SalesListing kind, which decides the rows that
// salesListingStart and salesListing read.
void registerSalesReportActions(Database& db) {
    registerListing(db, "d1", SalesListing::Direct);
    registerListing(db, "d17", SalesListing::DirectOfCustomer);
    registerListing(db, "d11", SalesListing::OfCustomer);
    registerListing(db, "d19", SalesListing::OfSalesman);
    registerListing(db, "d2", SalesListing::FromOrders);
    registerListing(db, "d9", SalesListing::Adjustments);
    registerListing(db, "d7", SalesListing::Returns);
    registerListing(db, "d3", SalesListing::OpenOrders);
    registerListing(db, "d4", SalesListing::OpenOrderQuantities);
    registerListing(db, "d5", SalesListing::DeliveredOrders);
    registerListing(db, "d6", SalesListing::ExpiredOrders);
    // These four compute their rows in one call and show them whole, without reading in steps.
    reports::registerReportAction(QStringLiteral("d12"), [&db](QWidget* screen) {
        showSalesPrint(reportdefs::salesWithCost(db, salesPeriodOf(screen), salesWithCostChosen(screen)));
    });
    reports::registerReportAction(QStringLiteral("d8"), [&db](QWidget* screen) {
        showSalesPrint(reportdefs::salesOfSalesman(db, salesPeriodOf(screen), salesListText(screen, "Combo1"),
                                                   salesWithCostChosen(screen)));
    });
    reports::registerReportAction(QStringLiteral("d13"), [&db](QWidget* screen) {
        showSalesPrint(reportdefs::salesOfUser(db, salesPeriodOf(screen), salesListText(screen, "Combo3"),
                                               salesWithCostChosen(screen)));
    });
    reports::registerReportAction(QStringLiteral("b16"), [&db](QWidget* screen) {
        showSalesPrint(reportdefs::belowCostSales(db, salesPeriodOf(screen)));
    });
    reports::registerReportAction(QStringLiteral("Command12"),
                                  [&db](QWidget* screen) { restampFromScreen(db, screen); });
}

}  // namespace bx
