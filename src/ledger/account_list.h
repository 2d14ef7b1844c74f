#pragma once
// The account lists of the account picker: detail ("D") accounts only, by the
// group filter a caller asks for, and the two searches (by name, by number).
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

struct PickAccount {
    QString perkiraan;
    QString deskripsi;
    QString grup;
};

// The picker's list operations. Each lists detail accounts ordered by number.
enum class AccountFilter {
    AllButProfit,  // isi_data: every group, except the current-year profit account (kode2 "d")
    Aktiva,        // isi_data1
    Hutang,        // isi_data2
    Modal,         // isi_data3 (the profit account included)
    Pendapatan,    // isi_data4
    Hpp,           // isi_data5
    BiayaOrHpp,    // isi_data7
    AktivaJob,     // isi_data9 (the same list as isi_data1)
    // The stock adjustments' gain side: PENDAPATAN or HPP.
    PendapatanOrHpp,
    // The opening's other balances: the balance sheet's accounts (AKTIVA,
    // HUTANG, MODAL) but the current year's profit and the control accounts
    // (ledger/control_accounts.h), which come in through their own lists.
    OtherBalances,
};

std::vector<PickAccount> filterAccounts(Database& db, AccountFilter filter);

// The account numbered `number` (blanks around it removed) when the list of
// `filter` holds it, as an account box takes a typed number; nullopt for a
// number of another group, a heading or no account at all.
std::optional<PickAccount> accountOfFilter(Database& db, AccountFilter filter, const QString& number);

enum class AccountSearch { ByName, ByNumber };

// Detail accounts of every group (the profit account too) whose name or number
// contains `text` (blanks around it removed), without regard to case. The
// text is matched literally: "%", "_" and "\" in it are no wildcards.
std::vector<PickAccount> searchAccounts(Database& db, const QString& text, AccountSearch by);
// The same within the list of `filter` when that list leaves accounts out by
// a rule a search must not undo (OtherBalances); every group otherwise.
std::vector<PickAccount> searchAccounts(Database& db, const QString& text, AccountSearch by, AccountFilter filter);

// `text` made safe for LIKE ... ESCAPE '\': every "\", "%" and "_" escaped.
QString escapeLike(const QString& text);
// `text` as a LIKE pattern "%text%" for `LIKE ? ESCAPE '\'`.
QString containsPattern(const QString& text);

}  // namespace bx
