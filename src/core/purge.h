#pragma once
// The purge of old periods: family by family, every document dated on or
// before a cut-off goes with its lines, together with settled open items,
// delivered or received orders, the cashier tables, the stock card and the
// cash and bank books. No quantity, cost or account balance moves.
//
// Each step is one unit of work under the save lock, with set-based deletes:
// a step is done whole or not at all, and the lock is free afterwards either
// way. Cashier sales not yet imported (`status` "b", or a line not yet on the
// stock card) stay whatever their date, and the step says how many. A
// document goes only together with the documents read against it: a sale
// or a purchase with a return dated after the cut-off stays, and with it
// its earlier returns (a return is read against its document: the sale's
// faktur, what a faktur issued again left out, the purchase's crediting
// month, the VAT its earlier returns left), so that no faktur of a kept sale
// carries goods given back; the deliveries of an order stay while the order
// is open or one of them stays (a delivery bills what is left of the order's
// freight and down payment over every delivery of it), and the order with
// them.
// A table another part of the program has not created yet counts as empty.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace bx {

class Database;

// The fourteen purge steps, in the order of the chain (the journal
// compaction follows as the fifteenth).
enum class PurgeStep {
    Sales = 1,
    CustomerReceipts,
    DeliveredSalesOrders,
    SalesReturns,
    SettledReceivables,
    Purchases,
    SupplierPayments,
    ReceivedPurchaseOrders,
    PurchaseReturns,
    SettledPayables,
    CashierSales,
    CashierHistory,
    StockCard,
    CashBank,
};
inline constexpr int kPurgeSteps = 14;

struct PurgeStepTexts {
    QString progress;  // the caption while the step runs
    QString done;      // the message when it ends
    QString failed;    // the message when it fails
    QString what;      // what it deletes, as its question names it
};
PurgeStepTexts purgeStepTexts(PurgeStep step);
// What a step that finds nothing says.
QString purgeNothingText();

// Progress between the tables of a step: the caption of the table being
// emptied, how many of the step's rows are gone and how many there are, the
// last header and line value deleted. Returning false cancels the step
// (everything of it is rolled back).
struct PurgeProgress {
    QString caption;
    int done = 0;
    int total = 0;
    QString header;
    QString line;
};
using PurgeProgressFn = std::function<bool(const PurgeProgress&)>;

struct PurgeResult {
    int headers = 0;  // rows of the step's header tables deleted (all rows for the stock card and cash and bank)
    int lines = 0;
    int keptNotImported = 0;  // cashier sales not yet imported, kept
    // Documents up to the cut-off kept together with documents that stay
    // (purgeKeptText says which).
    int keptTogether = 0;
    bool nothing() const { return headers == 0 && lines == 0; }
};

// What a step says of the documents it kept together with a later one of
// theirs (PurgeResult::keptTogether); empty for a step that keeps none so.
QString purgeKeptText(PurgeStep step, int kept);

// The question over the VAT months a purge step moves (a settled month's
// figures are read from the documents it deletes), asked in the step's
// transaction before anything is deleted, with the days of the documents
// with VAT it deletes: AgreementNeeded naming each settled month it reaches
// stops the step with nothing deleted, and the run agreed to deletes once.
// The ledger library installs it at the program's start; without one
// nothing is asked.
using PurgeVatQuestion = std::function<void(Database& db, const std::vector<QDate>& days, const QString& what)>;
void setPurgeVatQuestion(PurgeVatQuestion question);

// Runs one step up to and including `cutOff`. Throws RuleError with the
// step's failure text and the reason (also when the progress asked to stop);
// nothing of the step is written then. Until the clerk agreed to the
// cut-off ("purge:<yyyy-MM-dd>", platform/agreement.h) it asks first:
// AgreementNeeded naming what goes, nothing written; a step that would move
// a settled VAT month asks again naming it, before it deletes anything
// (PurgeVatQuestion).
PurgeResult purgeStep(Database& db, PurgeStep step, const QDate& cutOff, const PurgeProgressFn& progress = {});

}  // namespace bx
