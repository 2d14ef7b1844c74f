#pragma once
// The control accounts: the accounts that stand for a list the program keeps
// document by document. Every customer's account stands for what customers
// owe ("Daftar Piutang"), every supplier's account for what the shop owes
// ("Daftar Hutang") and every item's inventory account for the stock (the
// items' quantities and costs, "Kartu Barang"). Such an account moves only
// with its list: the opening takes it only in its own part, never among the
// other balances, its picker and template do not offer it there, and a hand
// journal or a voucher line to it is saved only when the clerk agreed.
//
//   const ControlAccounts control(db);
//   if (const ControlAccount* a = control.find(line.perkiraan)) ...
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

enum class ControlList { Receivables, Payables, Stock };

// The list's part name as the opening names it: "Piutang", "Hutang", "Persediaan".
QString controlListName(ControlList list);

struct ControlAccount {
    QString perkiraan;  // as the chart writes it
    QString deskripsi;
    ControlList list = ControlList::Receivables;
};

// Every control account of the books, read once. An account named by a
// customer and by a supplier or an item counts for the first of them.
class ControlAccounts {
public:
    explicit ControlAccounts(Database& db);
    // The control account numbered `perkiraan` (trimmed, without regard to
    // case), nullptr for any other account.
    const ControlAccount* find(const QString& perkiraan) const;
    bool empty() const { return m_accounts.isEmpty(); }

private:
    QHash<QString, ControlAccount> m_accounts;
};

// The control accounts among `accounts` (a document's lines, in order), each
// once, in the order first met. Asks about these accounts only (one keyed
// look-up per list and account), never reads every party's and item's account.
std::vector<ControlAccount> controlAccountsAmong(Database& db, const QStringList& accounts);

// Whether the clerk agreed to exactly these accounts: `accepted` names every
// one of `found` (without regard to case or order).
bool controlAccountsAccepted(const std::vector<ControlAccount>& found, const QStringList& accepted);
// One journal line's account and amounts, as a change of the journal sees it.
struct AccountMove {
    QString perkiraan;
    double debet = 0;
    double kredit = 0;
};
// The control accounts a change of a journal's lines from `before` to `after`
// moves: those whose net (debits less credits) differs between the two, each
// once, in the order first met (`after`, then `before`). Lines whose amounts
// stay as they were move nothing.
std::vector<ControlAccount> controlAccountsMoved(Database& db, const std::vector<AccountMove>& before,
                                                 const std::vector<AccountMove>& after);
// The account numbers of `found`, as a save's `controlAccepted` takes them.
QStringList controlAccountNumbers(const std::vector<ControlAccount>& found);

// The documents that may move a control account by hand.
enum class ControlDocument { Journal, Voucher, Import };

// The question a hand journal, a voucher or an import asks before it moves control
// accounts, one line per account naming the list it will not reach, then
// "Tetap simpan ?" (asked with "Tidak" as the default); and the refusal of a
// save that moves them unasked.
QString controlAccountQuestion(const std::vector<ControlAccount>& found, ControlDocument document);
QString controlAccountRefusal(const std::vector<ControlAccount>& found, ControlDocument document);

// The screens' one road to that question: true without asking when `found`
// is empty; else asks controlAccountQuestion ("Tidak" the default) and on
// "Ya" sets `accepted` to the accounts agreed to, which the save takes.
bool agreeToControlAccounts(const std::vector<ControlAccount>& found, ControlDocument document, QStringList& accepted);

}  // namespace bx
