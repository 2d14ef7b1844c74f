/*
 * Registers the print actions of the purchase and production report codes. Each action reads what
 * it needs from the parameter screen whose button was pressed, looking widgets up by object name:
 * the two dates Text1 and Text2, hidden caption boxes, lists and options. It then has a reportdefs
 * builder make a DocumentPrint and opens it with showReport. c10 and c11 get an optional print
 * back, and an empty one shows a message instead of a report. c11 also shows a reminder first and
 * builds its rows under a progress bar that lives only while they are built.
 */
#include "reportdefs/ui/purchase_report_actions.h"

#include "core/login_state.h"
#include "platform/messages.h"
#include "production/costing_print.h"
#include "reportdefs/production_reports.h"
#include "reportdefs/purchase_reports.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reportdefs/ui/report_progress_bar.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/show_report.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace bx {
namespace {

// Shown by c10 and c11 when their builder returns no print, in place of an empty report.
const QString kPurchaseNoData = QStringLiteral("Belum ada data !");

// Takes the print by value so its rows can be moved into showReport rather than copied.
void showPurchasePrint(report::DocumentPrint print) {
    reports::showReport(print.layout, std::move(print.rows), print.caption);
}

struct PurchaseRange {
    QDate from, to;
};

// Both dates come through ReportScreen::dateOf, which gives a null QDate for a name without a date
// box, so a screen lacking one of the boxes passes a null bound.
PurchaseRange purchaseRangeOf(QWidget* screen) {
    auto* form = qobject_cast<ReportScreen*>(screen);
    return {form->dateOf(QStringLiteral("Text1")), form->dateOf(QStringLiteral("Text2"))};
}

// An empty string when the screen has no line edit of that name, so a missing caption box becomes
// an empty caption rather than a failure.
QString purchaseBoxText(QWidget* screen, const QString& name) {
    auto* box = screen->findChild<QLineEdit*>(name);
    return box ? box->text() : QString();
}

// The list's shown text, or empty when the screen has no such combo box.
QString purchaseListText(QWidget* screen, const QString& name) {
    auto* list = screen->findChild<QComboBox*>(name);
    return list ? list->currentText() : QString();
}

}  // namespace

// Every action captures db by reference, so the Database must outlive the action registry.
void registerPurchaseReportActions(Database& db) {
    // The listings over the screen's date range.
    for (const char* code : {"c1", "c2", "c3", "c4", "c7", "c8"}) {
        // The code is copied into a QString that each lambda holds by value, so each registered
        // action knows its own listing code after the loop moves on.
        const QString listing = QString::fromLatin1(code);
        reports::registerReportAction(listing, [&db, listing](QWidget* screen) {
            const PurchaseRange range = purchaseRangeOf(screen);
            // The freight and VAT captions the screen loaded from "p1" and "p5".
            const reportdefs::PurchaseCaptions captions{purchaseBoxText(screen, QStringLiteral("Text5")),
                                                        purchaseBoxText(screen, QStringLiteral("Text6"))};
            showPurchasePrint(reportdefs::purchaseListing(db, listing, range.from, range.to, captions));
        });
    }
    // Every delivered or expired order, straight from the catalogue.
    for (const char* code : {"c5", "c6"}) {
        // These two ignore the screen and pass two null QDates and no captions, so the builder
        // gets no range to filter on.
        const QString listing = QString::fromLatin1(code);
        reports::registerReportAction(
            listing, [&db, listing](QWidget*) { showPurchasePrint(reportdefs::purchaseListing(db, listing, {}, {})); });
    }
    // Built for the logged-in user's id. An empty optional stops here with the no-data message,
    // and nothing is shown.
    reports::registerReportAction(QStringLiteral("c10"), [&db](QWidget* screen) {
        const PurchaseRange range = purchaseRangeOf(screen);
        auto print = reportdefs::purchasesPerSupplier(db, loginState().userId, range.from, range.to);
        if (!print) {
            showMessage(kPurchaseNoData);
            return;
        }
        showPurchasePrint(std::move(*print));
    });
    reports::registerReportAction(QStringLiteral("c11"), [&db](QWidget* screen) {
        // The reminder comes before the build, so it appears whether or not any data turns up.
        showMessage(reportdefs::kStockCardReminder);
        const PurchaseRange range = purchaseRangeOf(screen);
        // The immediately invoked lambda bounds the progress bar's lifetime to the build. It ends
        // before the no-data message or the report appears.
        auto print = [&] {
            const ReportProgressBar bar(screen);
            return reportdefs::goodsReceived(db, loginState().userId, range.from, range.to, bar.callback());
        }();
        if (!print) {
            showMessage(kPurchaseNoData);
            return;
        }
        showPurchasePrint(std::move(*print));
    });
    // Option2 is the button Flaporan8 relabels "Margin" under SortByMargin. If it is missing or
    // unchecked, byMargin is false and Combo1's group is compared the other way.
    reports::registerReportAction(QStringLiteral("a11"), [&db](QWidget* screen) {
        const auto* byMargin = screen->findChild<QRadioButton*>(QStringLiteral("Option2"));
        showPurchasePrint(reportdefs::priceComparison(db, purchaseListText(screen, QStringLiteral("Combo1")),
                                                      byMargin && byMargin->isChecked()));
    });

    reports::registerReportAction(QStringLiteral("b11"), [&db](QWidget* screen) {
        const PurchaseRange range = purchaseRangeOf(screen);
        showPurchasePrint(reportdefs::assemblingListing(db, range.from, range.to));
    });
    // Combo4 is the list inside Flaporan2's FrameGroup, which only shows under the AssemblingGroup
    // setting.
    reports::registerReportAction(QStringLiteral("b21"), [&db](QWidget* screen) {
        const PurchaseRange range = purchaseRangeOf(screen);
        showPurchasePrint(reportdefs::assemblingGroupListing(db, range.from, range.to,
                                                             purchaseListText(screen, QStringLiteral("Combo4"))));
    });
    // Same date range as b11, printed through the production costing list.
    reports::registerReportAction(QStringLiteral("b12"), [&db](QWidget* screen) {
        const PurchaseRange range = purchaseRangeOf(screen);
        showPurchasePrint(costingListPrint(db, range.from, range.to, false));
    });
}

}  // namespace bx
