/*
 * Registers the handlers of the item-ranking and customer-summary codes. Each handler reads its
 * range and choices from the screen and shows the print it gets back. Long tallies go through
 * showTallied, which keeps the screen's progress bar up only while the tally runs, and
 * showRangeTally feeds it the Text1–Text2 range. d14, d20 and b19 first show the card-update
 * reminder, and d16 shows the shop-card one, before anything is computed.
 */
#include "reportdefs/ui/item_ranking_actions.h"

#include "core/login_state.h"
#include "platform/messages.h"
#include "reportdefs/item_rankings.h"
#include "reportdefs/ui/inventory_actions.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/show_report.h"

#include <QComboBox>
#include <QLineEdit>

namespace bx {
namespace {

void showRankingPrint(reportdefs::RankingPrint print) {
    reports::showReport(print.layout, std::move(print.rows), print.caption);
}

// A tally with the screen's progress bar shown, then its print shown.
template <typename Tally>
void showTallied(QWidget* screen, Tally tally) {
    // The bar lives only in the lambda's scope, so it is hidden before the report window opens,
    // even when the tally throws.
    reportdefs::RankingPrint print = [&] {
        inventory_ui::TallyProgressBar bar(screen);
        return tally(bar.callback());
    }();
    showRankingPrint(std::move(print));
}

// d14, d16, b81 and b19 on Flaporan2: the range of Text1 and Text2.
template <typename Report>
void showRangeTally(QWidget* screen, Report report) {
    // Both dates are read before the tally starts. The lambda captures them by reference, which is
    // sound because showTallied calls it within this call.
    const QDate from = inventory_ui::dateOf(screen, "Text1"), to = inventory_ui::dateOf(screen, "Text2");
    showTallied(screen, [&](const reports::TallyProgress& progress) { return report(from, to, progress); });
}

}  // namespace

void registerItemRankingActions(Database& db) {
    using namespace reportdefs;
    reports::registerReportAction(QStringLiteral("d14"), [&db](QWidget* screen) {
        showMessage(kCardUpdateReminder);
        showRangeTally(screen, [&](const QDate& from, const QDate& to, const reports::TallyProgress& progress) {
            return frequencyBestSellersPrint(db, loginState().userId, from, to, progress);
        });
    });
    reports::registerReportAction(QStringLiteral("d16"), [&db](QWidget* screen) {
        showMessage(kShopCardUpdateReminder);
        // The user filter is Combo3's shown text, read unchecked before the tally starts.
        const QString user = screen->findChild<QComboBox*>(QStringLiteral("Combo3"))->currentText();
        showRangeTally(screen, [&](const QDate& from, const QDate& to, const reports::TallyProgress& progress) {
            return userBestSellersPrint(db, loginState().userId, user, from, to, progress);
        });
    });
    reports::registerReportAction(QStringLiteral("d20"), [&db](QWidget* screen) {
        showMessage(kCardUpdateReminder);
        const InventoryRemark remark = inventory_ui::remarkOf(screen);
        // This one does not use showTallied, because its result also lists the codes that were not
        // found. The print is taken out once the bar is gone.
        RemarkRankingPrint print = [&] {
            inventory_ui::TallyProgressBar bar(screen);
            return remarkFrequencyBestSellersPrint(db, loginState().userId, remark,
                                                   inventory_ui::dateOf(screen, "Text4"),
                                                   inventory_ui::dateOf(screen, "Text5"), bar.callback());
        }();
        // One message per missing code, all shown before the report; there are none when every
        // code was found.
        for (const QString& kode : print.missing) showMessage(QStringLiteral(" gak ketemu : ") + kode);
        showRankingPrint(std::move(print.print));
    });
    reports::registerReportAction(QStringLiteral("b81"), [&db](QWidget* screen) {
        showRangeTally(screen, [&](const QDate& from, const QDate& to, const reports::TallyProgress& progress) {
            return valueBestSellersPrint(db, loginState().userId, from, to, progress);
        });
    });
    reports::registerReportAction(QStringLiteral("b19"), [&db](QWidget* screen) {
        showMessage(kCardUpdateReminder);
        showRangeTally(screen, [&](const QDate& from, const QDate& to, const reports::TallyProgress& progress) {
            return slowMoversPrint(db, loginState().userId, from, to, progress);
        });
    });
    reports::registerReportAction(QStringLiteral("d15"), [&db](QWidget* screen) {
        // Customer sales run without the progress bar and without a reminder.
        showRankingPrint(salesPerCustomerPrint(db, loginState().userId, inventory_ui::dateOf(screen, "Text1"),
                                               inventory_ui::dateOf(screen, "Text2")));
    });
    reports::registerReportAction(QStringLiteral("d18"), [&db](QWidget* screen) {
        auto* box = screen->findChild<QLineEdit*>(QStringLiteral("txtkode"));
        // A rewardAmount result that tests false stops here with a message and puts the cursor
        // back in txtkode, so nothing is tallied.
        if (!rewardAmount(box->text())) {
            showMessage(kRewardMissing);
            box->setFocus();
            return;
        }
        showRankingPrint(rewardDistributionPrint(db, loginState().userId, inventory_ui::dateOf(screen, "Text1"),
                                                 inventory_ui::dateOf(screen, "Text2"), box->text()));
    });
}

}  // namespace bx
