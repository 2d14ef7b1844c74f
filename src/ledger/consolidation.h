#pragma once
// Consolidation: one month's account movements of the database in use (the
// source) become one journal in another company database (the target), so a
// group of companies builds one balance sheet and profit and loss there.
//
// Each source account names its target account in `coa.Link`. The month is
// summed per detail account in memory (the shared work columns `debet2`,
// `kredit2`, `saldo2` are not written), every time it is needed, so nothing
// run in between changes what is sent. An account takes part when its debits
// and credits of the month differ; it sends its gross debits and gross
// credits as two lines.
//
// Nothing is sent unless every account that moved links to an existing
// detail account of the target and the journal balances. The target journal
// (status "ko", reference "Konsolidasi") is posted through the posting rule
// on the target, so the target's running totals move with its lines, in one
// target transaction under both save locks. Its "GL" number comes from the
// source user's counter, raised again while the target already has it.
#include <QDate>
#include <QString>
#include <memory>
#include <vector>

namespace bx {

class Database;

// One detail account's movement in the month.
struct AccountMutation {
    QString perkiraan;
    QString deskripsi;
    QString grup;
    QString link;  // the target account's number; empty: takes no part
    double debet = 0;
    double kredit = 0;
    double saldo = 0;    // by the account's group: AKTIVA, HPP, BIAYA debit side, else credit side
    bool moved() const;  // debits and credits differ
};

// Every detail account of the source with its movement in `month` of `year`
// (every line dated in the month, whatever its journal), by account number.
std::vector<AccountMutation> monthMutation(Database& source, int month, int year);

// Opens the target named by a file path or a "postgresql://" address on a
// connection of its own. Refuses an empty choice ("Pilih dulu database tujuan
// !"), the database in use, and a target that cannot be opened or is not a
// company database of this program ("Database tujuan tidak ditemukan !").
std::unique_ptr<Database> openConsolidationTarget(Database& source, const QString& location);

// The link check: every account that moved links to an existing detail
// account of the target. Throws RuleError with the first account that fails
// (names in upper case); returns the number of accounts that will be sent.
int checkConsolidationLinks(Database& source, Database& target, int month, int year);

struct ConsolidationRequest {
    QDate tanggal;       // the target journal's date
    QString keterangan;  // its remark
    int month = 0;
    int year = 0;
};

struct ConsolidationResult {
    QString nomor;
    int lines = 0;
    double debit = 0;
    double credit = 0;
};

// Computes the month again, checks the links and the balance, and writes the
// target journal. Throws ValidationError / RuleError; nothing is written in
// either database then, and both save locks are free again.
ConsolidationResult consolidate(Database& source, Database& target, const ConsolidationRequest& request);

}  // namespace bx
