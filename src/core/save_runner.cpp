#include "core/save_runner.h"

#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/values.h"

namespace bx {

namespace {

QString withLead(const SaveFailure& how, const QString& cause) {
    return how.lead.isEmpty() ? cause : how.lead + QLatin1Char('\n') + cause;
}

}  // namespace

void checkGivenLine(double jumlah, double harga, double total, int row) {
    const QString at = QStringLiteral(" pada ") + lineLabel(row);
    checkQuantity(jumlah, QStringLiteral("Jumlah") + at);
    checkAmount(harga, QStringLiteral("Harga") + at);
    checkAmount(total, QStringLiteral("Total") + at);
    checkLineTotal(jumlah, harga, total, row);
}

DocumentNumber numberDocument(Database& db, const QString& prefix, const QString& table, const QString& column,
                              const QString& shown, const QString& userId) {
    DocumentNumber number;
    number.nomor = allocateDocNumberIn(db, prefix, table, column, userId);
    number.renumbered = !shown.trimmed().isEmpty() && !sameText(shown, number.nomor);
    return number;
}

void rethrowSaveFailure(const SaveFailure& how) {
    try {
        throw;
    } catch (const StorageError& e) {
        // A cause the program names itself (a lost connection, a server that
        // does not answer, a wait that ran out) stands alone: a lead asking
        // to check the typing or to restart would mislead.
        if (e.ownCause()) throw;
        if (how.storageStays) throw StorageError(how.lead, e.sqlError());
        throw RuleError(
            withLead(how,
                     e.sqlError().isEmpty() || e.ownCause() ? e.text() : e.text() + QLatin1Char('\n') + e.sqlError()),
            how.title, MessageIcon::Warning);
    } catch (const AgreementNeeded&) {
        // A question for the clerk: the screen asks it and runs the save again.
        throw;
    } catch (const AppError& e) {
        if (how.refusalsPass && dynamic_cast<const ValidationError*>(&e)) throw;
        if (how.rulesPass && dynamic_cast<const RuleError*>(&e)) throw;
        throw RuleError(withLead(how, e.text()), how.title, MessageIcon::Warning);
    }
}

}  // namespace bx
