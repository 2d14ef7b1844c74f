#pragma once
// Adding and correcting one account of the chart, the six group captions,
// and the monthly budgets held on an account's row.
#include <QString>
#include <QStringList>
#include <array>

namespace bx {

class Database;
struct AccountGroup;

enum class AccountLevel { Group, SubGroup, Detail };

struct AccountEntry {
    const AccountGroup* group = nullptr;  // one of accountGroups()
    AccountLevel level = AccountLevel::Group;
    QString number;     // new account: the typed part after the group prefix; correction: the full number
    QString deskripsi;  // the name
    QString link;       // consolidation link; empty: none (a correction keeps the stored one)
    QString parent;     // sub-group: its group heading's name; detail: the group heading above
    QString subParent;  // detail: its sub-group heading's name
    QString sak;        // the group caption shown with the group option
};

// The full number of a new account: the group's prefix and the typed part,
// trimmed.
QString newAccountNumber(const AccountEntry& entry);

// The two-line message of a number already in use.
QString accountNumberTakenText();

// Whether an account has that number (trimmed).
bool accountNumberTaken(Database& db, const QString& perkiraan);

// Names of the group's headings of a level ("G" or "SG"), for the parent
// lists, in number order.
QStringList headingNames(Database& db, const AccountGroup& group, const QString& tingkat);

// Adds the account and returns its number. Refuses an empty number, name or
// parent naming its box ("Masih ada data yang belum diisi: <box> !"), and with the number-taken
// message a number already in use (checked again inside the save; the unique
// index is the last guard). A storage failure: "Proses penyimpanan gagal!".
QString saveNewAccount(Database& db, const AccountEntry& entry);

// Rewrites the account `entry.number`. A detail account that has journal
// lines or running totals stays a detail account whatever level is chosen.
// A storage failure or a missing account: "Proses update data tidak
// berhasil!".
void updateAccount(Database& db, const AccountEntry& entry);

// The six captions from `psak`, in group order (AKTIVA ... BIAYA).
std::array<QString, 6> readGroupCaptions(Database& db);
// The six groups as the caption screen names their boxes ("Aktiva" ... "Biaya").
const std::array<QString, 6>& groupCaptionBoxes();
// Writes the six captions into `psak`, `coa.sak` and `coakelompok.sak` in one
// unit of work. An empty caption is refused naming its group's box
// ("Masih ada data yang belum diisi: Modal !").
void saveGroupCaptions(Database& db, const std::array<QString, 6>& captions);

// The budget of `perkiraan` for `tahun`: twelve months, all 0 when the stored
// budget is for another year.
std::array<double, 12> readBudget(Database& db, const QString& perkiraan, const QString& tahun);
// Stores the twelve months and the year on the account's row. No account
// chosen, no such account or a storage failure: "Proses penyimpanan gagal!".
void saveBudget(Database& db, const QString& perkiraan, const QString& tahun, const std::array<double, 12>& months);

}  // namespace bx
