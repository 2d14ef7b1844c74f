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

// The accounts the Kas-Bank screen books to (cashbank/voucher.cpp): the
// cash account (linking role "kas", its cash book) and every own bank's
// account ("Daftar Bank", `bank.perkiraan`, its bank books), detail accounts
// only. Upper case as the chart keeps them. Whether an account holds money is
// not read from these: see isMoneyAccount.
QSet<QString> cashAndBankAccounts(Database& db);

// Money: a cash or bank account. The one reading of every road that asks
// whether an account is money paid out or in: "Bayar PPN" and the PPh Final
// payment, a hand journal read as a VAT payment, "Setor PPN"'s stop, the
// ledger check of a VAT month, and "Daftar Bank", which lists no other.
//
// A detail account of the group AKTIVA that no document of the program posts
// to in another way (no linking role but "kas", no till role but "kas" and
// "dbt", no customer's, supplier's, item's or job's account; the last four
// aside where a linking role names it money: a walk-in customer kept on the
// cash account leaves the cash money), and that is
// - named as money: the cash account (linking role "kas"), the till's cash
//   and card bank (`penghubung1` "kas", "dbt"), an own bank of "Daftar Bank";
// - or a cash or bank account of the chart: in the sub-group (`grup3`) of
//   one of those named accounts where that sub-group's heading names cash or
//   bank (the word KAS or BANK: "KAS DAN BANK" holds Kas Kecil and Bank BCA
//   whether "Daftar Bank" lists them or not). A coarse sub-group ("AKTIVA
//   LANCAR") that holds stock or receivables beside the cash lends its
//   accounts nothing.
// Never a HUTANG account, an advance, a receivable or stock, listed in
// "Daftar Bank" or not.
//
// Empty where `perkiraan` (trimmed, any case) is money; else why not, naming
// the account: "Perkiraan 01.1401 Uang Muka Pembelian bukan perkiraan kas
// atau bank: perkiraan penghubung Piutang Uang Muka (umb), dibukukan oleh
// dokumen program" (no closing mark: the caller ends or extends it).
QString moneyAccountRefusal(Database& db, const QString& perkiraan);
bool isMoneyAccount(Database& db, const QString& perkiraan);
// Every money account of the chart, upper case.
QSet<QString> moneyAccounts(Database& db);
// Why `perkiraan` may not be the account of an own bank of "Daftar Bank"
// (empty: it may): the rule of money with the listing as its naming, so an
// account documents post to otherwise, a heading or an account outside the
// group AKTIVA is refused. Worded as moneyAccountRefusal.
QString bankAccountRefusal(Database& db, const QString& perkiraan);

// The detail account `perkiraan` as money to pay from (isMoneyAccount);
// ValidationError ("Pesan") naming what it is for (`what`) when it is
// missing, a heading, or no money, saying why: "Perkiraan Kas/Bank (01.1401
// Uang Muka Pembelian) bukan perkiraan kas atau bank: perkiraan penghubung
// ... !".
LinkedAccount requireCashOrBankAccount(Database& db, const QString& perkiraan, const QString& what);

// What the program's own documents post to the account `perkiraan` as
// (empty: nothing): a linking role ("perkiraan penghubung Kas (kas)"), the
// till's linking, an own bank of "Daftar Bank", a customer's, a supplier's,
// an item's or a job's account. A VAT payable or the account a tax is paid
// from by hand is none of these.
QString documentAccountUse(Database& db, const QString& perkiraan);

// The repair of journal lines without a date: each takes its header's date.
// Lines whose header is missing stay as they are. Returns the lines repaired.
int repairJournalLineDates(Database& db);

}  // namespace bx
