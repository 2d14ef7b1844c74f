#pragma once
// The chart of accounts `coa`, its six groups, their captions (`psak`) and the
// checks that keep a used account from being deleted.
#include <QString>
#include <vector>

namespace bx {

class Database;

// Normal side of an account group: which way `saldo1` moves.
enum class NormalSide { Debit, Credit, None };

struct AccountGroup {
    const char* grup;    // "AKTIVA" ... "BIAYA"
    const char* prefix;  // "01." ... "06."
    const char* tab;     // "01" ... "06"
    const char* kode;    // "n" balance sheet, "r" profit and loss
    const char* kode2;   // "1", "a", "b", "c"
    NormalSide side;
    bool result;  // PENDAPATAN, HPP, BIAYA: moves the current-year profit account
};

// The six groups in tab order.
const std::vector<AccountGroup>& accountGroups();
// The group of that name (compared without regard to case), nullptr when none.
const AccountGroup* findAccountGroup(const QString& grup);

struct AccountRow {
    QString perkiraan;
    QString deskripsi;
    QString tingkat;
};

// Accounts of one group, every level, ordered by number.
std::vector<AccountRow> accountsOfGroup(Database& db, const QString& grup);
// Caption of a group from `psak` (empty when the row is missing).
QString groupCaption(Database& db, const QString& grup);

// Deletes the account. Refuses (RuleError, nothing deleted) while it has
// journal lines or running totals, while a heading still has accounts under
// it, or while a linking row, an item, a customer, a supplier or a bank names it.
void deleteAccount(Database& db, const QString& perkiraan);

}  // namespace bx
