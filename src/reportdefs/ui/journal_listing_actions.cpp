/*
 * Registers the report codes of the journal and ledger listings. a4, a13 and a5 run their
 * definition over the screen's Text1–Text2 range; a12 and a15 also pass the account from txtkode
 * and txtnama. All of these go through runReport, reportLayoutFor and showReport. a6 is handled
 * apart: it asks whether to show per-line balances and, on Yes, recomputes the account's running
 * figures inside an agreement loop before it prints the account card.
 */
#include "reportdefs/ui/journal_listing_actions.h"

#include "core/login_state.h"
#include "core/save_lock.h"
#include "ledger/balance_replay.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "reportdefs/journal_listings.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/show_report.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>

namespace bx {
namespace {

// A missing box gives an empty string instead of failing.
QString journalListingBox(QWidget* screen, const char* name) {
    auto* box = screen->findChild<QLineEdit*>(QLatin1String(name));
    return box ? box->text() : QString();
}

// A definition run on the screen's range (and account, on Flaporan5), shown.
void showJournalListing(Database& db, const reports::ReportDefinition& def, QWidget* screen, bool withAccount) {
    // A widget that is not a ReportScreen is ignored without a message.
    auto* form = qobject_cast<ReportScreen*>(screen);
    if (!form) return;
    const QDate from = form->dateOf(QStringLiteral("Text1")), to = form->dateOf(QStringLiteral("Text2"));
    const reports::ReportArgs args =
        withAccount ? reportdefs::journalAccountArgs(journalListingBox(screen, "txtkode"),
                                                     journalListingBox(screen, "txtnama"), from, to)
                    : reportdefs::journalRangeArgs(from, to);
    reports::ReportRun run = reports::runReport(db, def, args);
    const report::Layout layout = reports::reportLayoutFor(db, run);
    reports::showReport(layout, std::move(run.rows));
}

// The screen's progress bar P1 during the recomputation.
class CardProgressBar {
public:
    // The screen is dereferenced here, so, unlike TallyProgressBar, this class needs a non-null
    // screen.
    explicit CardProgressBar(QWidget* screen) : m_bar(screen->findChild<QProgressBar*>(QStringLiteral("P1"))) {
        if (!m_bar) return;
        m_bar->setValue(0);
        m_bar->show();
    }
    ~CardProgressBar() {
        if (m_bar) m_bar->hide();
    }
    // Each step copies the step's maximum and value into the bar and repaints it. The callback
    // returns true in every case, with or without a bar.
    ReplayProgress callback() {
        return [bar = m_bar](const ReplayStep& step) {
            if (!bar) return true;
            bar->setMaximum(step.maximum);
            bar->setValue(step.value);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        };
    }

private:
    QProgressBar* m_bar;
};

// a6: the question first, then the account; on Yes the account's running
// figures are recomputed (for a user with the right) before the card is read.
void printAccountCardReport(Database& db, QWidget* screen) {
    auto* form = qobject_cast<ReportScreen*>(screen);
    if (!form) return;
    // The question comes before the account check, so it is asked even when no account is chosen.
    const bool withBalances = ask(QStringLiteral("Pilih Yes (Y) untuk menampilkan saldo perbaris juga\n"
                                                 "Pilih No  (No) tanpa menampilkan saldo per baris"),
                                  QStringLiteral("Konfirmasi")) == Answer::Yes;
    // Blanks around the code are trimmed, and a blank code stops here with nothing written.
    const QString perkiraan = journalListingBox(screen, "txtkode").trimmed();
    if (perkiraan.isEmpty()) {
        showMessage(QStringLiteral("Pilih perkiraan dulu !"), QStringLiteral("Pesan"));
        return;
    }
    try {
        if (withBalances) {
            // The recomputation rewrites every line of the account: its
            // question first, "Tidak" by default; "Tidak" writes and prints
            // nothing.
            for (QStringList agreedKeys;;) {
                try {
                    const AgreementScope agreement(agreedKeys);
                    // The bar sits inside the try, so it is hidden before any question appears.
                    CardProgressBar bar(screen);
                    recompute_account_card(db, perkiraan, loginState().userId, bar.callback());
                    break;
                } catch (const AgreementNeeded& e) {
                    if (agreedKeys.contains(e.key())) throw;
                    if (!askDestructive(e.question(), e.questionTitle())) return;
                    agreedKeys << e.key();
                }
            }
        }
        // The card prints with or without the per-line balance, as answered; on No nothing was
        // recomputed.
        reportdefs::JournalListingPrint print = reportdefs::accountCardPrint(
            db, perkiraan, form->dateOf(QStringLiteral("Text1")), form->dateOf(QStringLiteral("Text2")), withBalances);
        reports::showReport(print.layout, std::move(print.rows));
    } catch (const AppError& e) {
        // A busy save lock shows its own answer; the card is not printed.
        if (refusedForTheLock(e.text())) throw;
        showMessage(QStringLiteral(" Laporan tidak bisa di tampilkan\n") + e.text(), QString(), MessageIcon::Critical);
    }
}

}  // namespace

void registerJournalListingActions(Database& db) {
    // onRange and onAccount build handlers that differ only in whether the account boxes are read.
    const auto onRange = [&db](const reports::ReportDefinition& def) {
        return [&db, &def](QWidget* screen) { showJournalListing(db, def, screen, false); };
    };
    const auto onAccount = [&db](const reports::ReportDefinition& def) {
        return [&db, &def](QWidget* screen) { showJournalListing(db, def, screen, true); };
    };
    reports::registerReportAction(QStringLiteral("a4"), onRange(reportdefs::dailyJournalReport()));
    reports::registerReportAction(QStringLiteral("a13"), onRange(reportdefs::journalRecapReport()));
    reports::registerReportAction(QStringLiteral("a5"), onRange(reportdefs::subLedgerReport()));
    reports::registerReportAction(QStringLiteral("a12"), onAccount(reportdefs::generalLedgerReport()));
    reports::registerReportAction(QStringLiteral("a15"), onAccount(reportdefs::accountFlowReport()));
    // a6 goes to its own routine because of the question and the recomputation.
    reports::registerReportAction(QStringLiteral("a6"), [&db](QWidget* screen) { printAccountCardReport(db, screen); });
}

}  // namespace bx
