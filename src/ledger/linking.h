#pragma once
// The linking accounts `penghubung`: one row per role key naming the account
// that role posts to, edited tab by tab on the screen `Hubung` together with
// the captions and rates of the freight and VAT lines (settings "p1"-"p8").
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

struct LinkRow {
    QString kode;
    QString perkiraan;
    QString deskripsi;
};

// The six tabs of the linking screen, in tab order.
enum class LinkTab { BiayaKirim, Kas, UangMuka, RugiLaba, Pajak, BG };

// The role keys a tab edits, in the order the tab saves them.
std::vector<QString> linkKeys(LinkTab tab);
// The settings rows a tab edits ("p1"-"p4" or "p5"-"p8"), empty for the others;
// the rate rows among them are "p2", "p4", "p6", "p8".
std::vector<QString> linkSettingKeys(LinkTab tab);
bool isRateSetting(const QString& key);

// The caption of a role's row as the screen shows it, shortest first: the
// side it stands under ("Transaksi Pembelian", "Transaksi Penjualan" of its
// tab) or the words of its note that name it ("Kas", "Piutang Uang Muka",
// ...); the role's number box carries it as its tip. A refusal of an empty
// role names it so, and the keys go to that box.
QString linkRoleCaption(const QString& kode);

struct LinkTabValues {
    std::vector<LinkRow> links;                         // linkKeys(tab) order
    std::vector<std::pair<QString, QString>> settings;  // key, value
};

// What the tab shows: each role's stored account (empty texts for a missing
// row) and each setting's stored value (its default when the row is missing).
LinkTabValues readLinkTab(Database& db, LinkTab tab);

// The account of the chart a role's number box names (trimmed, compared
// without regard to case): its number as stored and its name; `tingkat` gets
// its level. nullopt when the chart has no such account.
std::optional<LinkRow> linkAccount(Database& db, const QString& typed, QString* tingkat = nullptr);

// "Simpan" of a tab, one transaction. Refuses (ValidationError, nothing
// written) an empty account number or name ("Masih ada data yang belum
// diisi: <linkRoleCaption> !"), a number the chart does not hold or that is no detail account
// (every later posting through the role would fail), a rate that is not a
// number (an empty rate is stored as "0"), and on "Rugi / Laba" an account
// that is not a detail MODAL account. Then each role's row gets its account
// (its number as the chart writes it), the settings their values, and on
// "Rugi / Laba" the chosen account becomes the one MODAL detail account with
// `kode2` "d" (the others "1"). A missing role row or a storage failure:
// RuleError "Proses penyimpanan gagal!" and nothing written.
void saveLinkTab(Database& db, LinkTab tab, const LinkTabValues& values);

// The completeness check "Apakah ada yang belum di isi ?": the message for the
// first linking row whose account is missing from the chart, or the all-clear.
struct LinkCheck {
    bool ok = false;
    QString text;
};
LinkCheck checkLinks(Database& db);

// The account a save posts to: its number and name as the chart holds them.
struct LinkedAccount {
    QString perkiraan;
    QString deskripsi;
};

// The account the linking role `kode` ("bg", "hg", "ag", "kas") names, with
// its name from the chart. RuleError "Perkiraan penghubung <name> (<kode>)
// belum diisi !" when the role or its account is missing.
LinkedAccount linkedAccount(Database& db, const QString& kode, const QString& name);
// The chart's detail account `perkiraan`; a ValidationError ("Pesan") naming
// what it is for (`what`) when it is missing or a heading.
LinkedAccount requireDetailAccount(Database& db, const QString& perkiraan, const QString& what);
// The account of linking role `kode`, which must be a detail account.
LinkedAccount requireLinkedDetail(Database& db, const QString& kode, const QString& name);
// The chart's detail account `perkiraan` (trimmed); nullopt when it is empty,
// missing or a heading. For the saves whose refusal names the document's box.
std::optional<LinkedAccount> detailAccountOf(Database& db, const QString& perkiraan);
// The detail account of linking role `kode`; one refusal (ValidationError)
// "Perkiraan penghubung <name> (<kode>) belum diisi !" for a missing role, a
// missing account and a heading alike.
LinkedAccount linkedDetailOrRefuse(Database& db, const QString& kode, const QString& name);

// The accounts money is paid from, as the shop marked them: the cash
// account (linking role "kas", the cash book of the Kas-Bank screen) and
// every own bank's account ("Daftar Bank", `bank.perkiraan`, the bank books
// of that screen; petty cash or a till's cash the shop pays from is marked
// there, as a book of its own), detail accounts only. The same two the
// Kas-Bank screen books to (cashbank/voucher.cpp), never an account that
// merely shares their sub-group. Upper case as the chart keeps them.
QSet<QString> cashAndBankAccounts(Database& db);
// The detail account `perkiraan` as a cash or bank account to pay from;
// ValidationError ("Pesan") naming what it is for (`what`) when it is
// missing, a heading or no cash or bank account.
LinkedAccount requireCashOrBankAccount(Database& db, const QString& perkiraan, const QString& what);

// What the program's own documents post to the account `perkiraan` as
// (empty: nothing): a linking role ("perkiraan penghubung Kas (kas)"), the
// till's linking, an own bank of "Daftar Bank", a customer's, a supplier's
// or an item's account. A VAT payable or the account a tax is paid from by
// hand is none of these.
QString documentAccountUse(Database& db, const QString& perkiraan);

// The repair of journal lines without a date: each takes its header's date.
// Lines whose header is missing stay as they are. Returns the lines repaired.
int repairJournalLineDates(Database& db);

}  // namespace bx
