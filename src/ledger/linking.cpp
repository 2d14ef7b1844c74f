/*
 * Resolves linking-role accounts (`penghubung`) and requires accounts to be detail accounts of the
 * chart (`coa`). Decides which accounts count as cash or bank, and reads, saves and checks the
 * linking-role tabs. The money decision rests on readMoneyChart, which loads the chart, the
 * accounts named as money and the other posting uses of the candidates listed in kAccountUses.
 * whyNoMoney and moneyRefusalText then judge one account against that snapshot. saveLinkTab
 * validates and writes every role of a tab inside one UnitOfWork, and checkLinks walks the roles
 * in kRoleMessages order and stops at the first problem.
 */
#include "ledger/linking.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/vat_account.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace bx {
namespace {

// Role keys in the order the completeness check walks them, with their messages.
struct RoleMessage {
    const char* kode;
    const char* text;
};
const RoleMessage kRoleMessages[] = {
    {"bkb", "Ada masalah pada setup ONGKOS KIRIM PEMBELIAN !"},
    {"bkj", "Ada masalah pada setup ONGKOS KIRIM PENJUALAN !"},
    {"umb", "Ada masalah pada setup UANG MUKA PEMBELIAN !"},
    {"umj", "Ada masalah pada setup UANG MUKA PENJUALAN !"},
    {"kas", "Ada masalah pada setup KAS !"},
    {"rl", "Ada masalah pada setup RUGI LABA !"},
    {"bg", "Ada masalah pada setup BG !"},
    {"ag", "Ada masalah pada setup BIAYA ADMINISTRASI BG!"},
    {"pb", "Ada masalah pada setup PPN PEMBELIAN !"},
    {"pj", "Ada masalah pada setup PPN PENJUALAN !"},
    // The outgoing-cheque role has no text of its own elsewhere; it gets one in the same style.
    {"hg", "Ada masalah pada setup HUTANG BG !"},
};

// Gives the position of `kode` in kRoleMessages, ignoring case: "KAS" gives 4. An unknown code
// gives the table's length, 11, so it sorts after every known role.
int roleSequence(const QString& kode) {
    int i = 0;
    for (const RoleMessage& m : kRoleMessages) {
        if (kode.compare(QLatin1String(m.kode), Qt::CaseInsensitive) == 0) return i;
        ++i;
    }
    return i;
}

// An unknown role gets a generic text with its code in upper case: "xy" gives "Ada masalah pada
// setup XY !".
QString messageFor(const QString& kode) {
    for (const RoleMessage& m : kRoleMessages)
        if (kode.compare(QLatin1String(m.kode), Qt::CaseInsensitive) == 0) return QString::fromUtf8(m.text);
    return QStringLiteral("Ada masalah pada setup %1 !").arg(kode.toUpper());
}

}  // namespace

// The join to `coa` makes a role whose account is gone from the chart fail the same way as an
// unset role: both throw RuleError. Only the first matching row is used.
LinkedAccount linkedAccount(Database& db, const QString& kode, const QString& name) {
    const QVariantList row = db.firstRow(QStringLiteral("SELECT c.perkiraan, c.deskripsi FROM penghubung p "
                                                        "JOIN coa c ON c.perkiraan = p.perkiraan WHERE p.kode = ?"),
                                         {kode});
    if (row.isEmpty()) throw RuleError(QStringLiteral("Perkiraan penghubung %1 (%2) belum diisi !").arg(name, kode));
    return {row[0].toString(), row[1].toString()};
}

// The number is trimmed before lookup. A blank or unknown number is refused first; then the level
// must be "D", ignoring case and blanks.
LinkedAccount requireDetailAccount(Database& db, const QString& perkiraan, const QString& what) {
    const QVariantList r = db.firstRow(
        QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE perkiraan = ?"), {perkiraan.trimmed()});
    if (perkiraan.trimmed().isEmpty() || r.isEmpty())
        throw ValidationError(QStringLiteral("Perkiraan %1 (%2) tidak ditemukan !").arg(what, perkiraan.trimmed()),
                              QStringLiteral("Pesan"));
    if (r[2].toString().trimmed().compare(QStringLiteral("D"), Qt::CaseInsensitive) != 0)
        throw ValidationError(QStringLiteral("Perkiraan %1 (%2) bukan perkiraan detail !").arg(what, r[0].toString()),
                              QStringLiteral("Pesan"));
    return {r[0].toString(), r[1].toString()};
}

// There are two ways to be refused. A missing or unmatched role throws RuleError, and an account
// that is not a detail account throws ValidationError.
LinkedAccount requireLinkedDetail(Database& db, const QString& kode, const QString& name) {
    const LinkedAccount linked = linkedAccount(db, kode, name);  // RuleError when the role is missing
    return requireDetailAccount(db, linked.perkiraan, name);
}

// This is the non-throwing counterpart of requireDetailAccount. A blank, unknown or non-detail
// number gives nullopt.
std::optional<LinkedAccount> detailAccountOf(Database& db, const QString& perkiraan) {
    if (perkiraan.trimmed().isEmpty()) return std::nullopt;
    const QVariantList row = db.firstRow(
        QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE perkiraan = ?"), {perkiraan.trimmed()});
    if (row.isEmpty() || row[2].toString().trimmed().compare(QLatin1String("d"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return LinkedAccount{row[0].toString(), row[1].toString()};
}

// Entries are trimmed and upper-cased, so callers must look up upper-case numbers. Here the level
// is matched only as exactly 'D'.
QSet<QString> cashAndBankAccounts(Database& db) {
    QSet<QString> out;
    // The accounts the Kas-Bank screen keeps books of, and no other.
    db.eachRow(QStringLiteral("SELECT c.perkiraan FROM coa c WHERE c.tingkat = 'D' AND ("
                              "c.perkiraan IN (SELECT perkiraan FROM penghubung WHERE kode = 'kas') "
                              "OR c.perkiraan IN (SELECT perkiraan FROM bank))"),
               {}, [&](const QSqlQuery& q) { out.insert(q.value(0).toString().trimmed().toUpper()); });
    return out;
}

namespace {

// How a list names the accounts it holds: as money (a linking role of the
// cash or the till's money, an own bank) or otherwise (another linking role;
// a customer's, supplier's, item's or job's account).
enum class AccountUseKind { MoneyRole, MoneyBank, OtherRole, OtherList };

// Each list through which the program's documents post to an account: the
// SQL of its accounts (`a`, upper case) with what names the use (`k`), what
// the use reads as ("%1": `k`; none: a linking role by its caption), and its
// kind.
struct AccountUseList {
    const char* sql;
    const char* what;
    AccountUseKind kind;
};
// The order of the table matters. usesOf keeps the first use by table position, so an account
// named by the cash role reads as that before any later list. `penghubung1` codes 'kas' and 'dbt'
// are the till's money roles.
const AccountUseList kAccountUses[] = {
    {"SELECT upper(trim(perkiraan)) AS a, kode AS k FROM penghubung WHERE kode = 'kas'", nullptr,
     AccountUseKind::MoneyRole},
    {"SELECT upper(trim(perkiraan)) AS a, kode AS k FROM penghubung WHERE kode <> 'kas'", nullptr,
     AccountUseKind::OtherRole},
    {"SELECT upper(trim(nomor)) AS a, kode AS k FROM penghubung1 WHERE kode IN ('kas', 'dbt')",
     "perkiraan penghubung kasir (%1)", AccountUseKind::MoneyRole},
    {"SELECT upper(trim(nomor)) AS a, kode AS k FROM penghubung1 WHERE kode NOT IN ('kas', 'dbt')",
     "perkiraan penghubung kasir (%1)", AccountUseKind::OtherRole},
    {"SELECT upper(trim(perkiraan)) AS a, trim(nama) AS k FROM bank", "perkiraan bank %1 di \"Daftar Bank\"",
     AccountUseKind::MoneyBank},
    {"SELECT upper(trim(perkiraan)) AS a, '' AS k FROM pelanggan", "perkiraan piutang pelanggan",
     AccountUseKind::OtherList},
    {"SELECT upper(trim(perkiraan)) AS a, '' AS k FROM pemasok", "perkiraan hutang pemasok", AccountUseKind::OtherList},
    {"SELECT upper(trim(perkiraan_barang)) AS a, '' AS k FROM barang", "perkiraan persediaan barang",
     AccountUseKind::OtherList},
    {"SELECT upper(trim(perkiraan_pendapatan)) AS a, '' AS k FROM barang", "perkiraan pendapatan barang",
     AccountUseKind::OtherList},
    {"SELECT upper(trim(perkiraan_hpp)) AS a, '' AS k FROM barang", "perkiraan HPP barang", AccountUseKind::OtherList},
    {"SELECT upper(trim(kdperkiraan)) AS a, kode AS k FROM job", "perkiraan barang dalam proses job %1",
     AccountUseKind::OtherList},
};

// With no `what`, the linking role's caption is used: key "kas" reads "perkiraan penghubung Kas
// (kas)". Otherwise the trimmed key fills "%1": job "J01" reads "perkiraan barang dalam proses job
// J01". A text without "%1" is used as it stands.
QString useText(const AccountUseList& list, const QString& key) {
    if (!list.what) return QStringLiteral("perkiraan penghubung %1 (%2)").arg(linkRoleCaption(key), key);
    const QString what = QString::fromUtf8(list.what);
    return what.contains(QLatin1String("%1")) ? what.arg(key.trimmed()) : what;
}

// How the documents post to each of `accounts` (upper case) through the
// lists of `kinds`: the first use by the lists' order, read in one statement
// a batch.
QHash<QString, QString> usesOf(Database& db, const QStringList& accounts, std::initializer_list<AccountUseKind> kinds) {
    // Builds one UNION ALL of the chosen lists, with each tagged by its index in `lists` so that a
    // result row maps back to its list and text.
    QHash<QString, QString> out;
    QStringList parts;
    std::vector<const AccountUseList*> lists;
    for (const AccountUseList& list : kAccountUses)
        if (std::find(kinds.begin(), kinds.end(), list.kind) != kinds.end()) {
            // The tag is taken before push_back, so it equals the list's position in `lists`.
            parts << QStringLiteral("SELECT x.a, x.k, %1 AS n FROM (%2) x")
                         .arg(lists.size())
                         .arg(QString::fromUtf8(list.sql));
            lists.push_back(&list);
        }
    const QString all = parts.join(QStringLiteral(" UNION ALL "));
    // Accounts are queried in batches of placeholders. Ordering by tag then key, together with the
    // contains check, keeps only the earliest list's use. For example, an account in both the
    // customer and supplier lists reads as the customer's.
    inListBatches(accounts, [&](const QString& marks, const QVariantList& values) {
        db.eachRow(
            QStringLiteral("SELECT u.a, u.k, u.n FROM (%1) u WHERE u.a IN (%2) ORDER BY u.n, u.k").arg(all, marks),
            values, [&](const QSqlQuery& q) {
                const QString a = q.value(0).toString();
                if (!out.contains(a))
                    out.insert(a, useText(*lists.at(size_t(q.value(2).toInt())), q.value(1).toString()));
            });
    });
    return out;
}

// A sub-group whose heading names cash or bank.
bool cashOrBankHeading(const QString& subGroup) {
    // Matches whole words only: "KAS KECIL" matches, but "KASIR" does not.
    static const QRegularExpression word(QStringLiteral("\\b(KAS|BANK)\\b"), QRegularExpression::CaseInsensitiveOption);
    return word.match(subGroup).hasMatch();
}

// What the chart says of the accounts that may be money.
struct MoneyChart {
    struct Account {
        QString nomor, nama, grup, tingkat, subGroup;  // as the chart writes them
    };
    // Keys are trimmed and in upper case. Account keeps the number, name and sub-group trimmed,
    // and `grup` and `tingkat` raw.
    QHash<QString, Account> accounts;  // the chart by upper-case number
    QSet<QString> named;               // named as money (the cash role, the till's, the own banks)
    QSet<QString> moneyRoles;          // among them, by a linking role (the cash, the till's)
    // Among `named` and the detail accounts of cash-or-bank sub-groups: how
    // documents post to them otherwise, by another linking role or by a list.
    QHash<QString, QString> otherRole, otherList;
    QSet<QString> subGroups;  // upper case: the chart's sub-groups of cash and bank
};

bool detailInChart(const MoneyChart::Account& a) {
    return a.tingkat.trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
}
bool assetInChart(const MoneyChart::Account& a) {
    return a.grup.trimmed().compare(QLatin1String("AKTIVA"), Qt::CaseInsensitive) == 0;
}

// Why `a` is no money whatever names it (empty: it may be money).
QString neverMoney(const MoneyChart& chart, const QString& key, const MoneyChart::Account& a) {
    // Reasons are tried in order: not a detail account, then another linking role, then a list
    // use, then a group other than AKTIVA. The first reason found is the one reported.
    if (!detailInChart(a)) return QStringLiteral("bukan perkiraan detail");
    // Another linking role always; a party's, item's or job's account
    // unless a linking role names it money (a walk-in customer kept on the
    // cash account leaves the cash money).
    if (const auto use = chart.otherRole.constFind(key); use != chart.otherRole.cend())
        return QStringLiteral("%1, dibukukan oleh dokumen program").arg(use.value());
    // A list use disqualifies only when no money role (the cash, the till's) names the same
    // account. A bank alone does not lift it.
    if (const auto use = chart.otherList.constFind(key);
        use != chart.otherList.cend() && !chart.moneyRoles.contains(key))
        return QStringLiteral("%1, dibukukan oleh dokumen program").arg(use.value());
    if (!assetInChart(a))
        return a.grup.trimmed().isEmpty()
                   ? QStringLiteral("perkiraan tanpa kelompok, bukan kelompok AKTIVA")
                   : QStringLiteral("perkiraan kelompok %1, bukan kelompok AKTIVA").arg(a.grup.trimmed().toUpper());
    return {};
}

// `only`, an upper-case number, is added to the accounts whose other uses are read. This lets a
// single-account check see that account's uses even when it is not otherwise a candidate.
MoneyChart readMoneyChart(Database& db, const QString& only = {}) {
    MoneyChart chart;
    db.eachRow(QStringLiteral("SELECT perkiraan, deskripsi, grup, tingkat, grup3 FROM coa"), {},
               [&](const QSqlQuery& q) {
                   chart.accounts.insert(
                       q.value(0).toString().trimmed().toUpper(),
                       {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString().trimmed().toUpper()});
               });
    QStringList money;
    for (const AccountUseList& list : kAccountUses)
        if (list.kind == AccountUseKind::MoneyRole || list.kind == AccountUseKind::MoneyBank)
            money << QStringLiteral("SELECT x.a, %1 AS r FROM (%2) x")
                         .arg(list.kind == AccountUseKind::MoneyRole ? 1 : 0)
                         .arg(QString::fromUtf8(list.sql));
    // UNION removes duplicate rows. An account named by both a money role (r = 1) and a bank (r =
    // 0) lands once in `named` and also in `moneyRoles`.
    db.eachRow(money.join(QStringLiteral(" UNION ")), {}, [&](const QSqlQuery& q) {
        chart.named.insert(q.value(0).toString());
        if (q.value(1).toInt() == 1) chart.moneyRoles.insert(q.value(0).toString());
    });
    // The accounts whose other uses matter: the named ones and every
    // detail account of a sub-group headed as cash or bank (or `only`).
    QStringList looked;
    // The candidates are every named account, `only`, and each detail asset account under a
    // cash-or-bank heading. These cover every account that whyNoMoney can accept without
    // `listedAsBank`.
    for (auto it = chart.accounts.cbegin(); it != chart.accounts.cend(); ++it)
        if (chart.named.contains(it.key()) || it.key() == only ||
            (detailInChart(it.value()) && assetInChart(it.value()) && cashOrBankHeading(it.value().subGroup)))
            looked << it.key();
    chart.otherRole = usesOf(db, looked, {AccountUseKind::OtherRole});
    chart.otherList = usesOf(db, looked, {AccountUseKind::OtherList});
    // A sub-group is one of cash and bank where an account named as money
    // stands in it and its heading says so.
    for (const QString& n : chart.named)
        if (const auto a = chart.accounts.constFind(n); a != chart.accounts.cend() &&
                                                        neverMoney(chart, n, a.value()).isEmpty() &&
                                                        cashOrBankHeading(a.value().subGroup))
            chart.subGroups.insert(a.value().subGroup);
    return chart;
}

// Why `key` is no money (empty: it is). `listedAsBank`: as an own bank of
// "Daftar Bank" would name it.
QString whyNoMoney(const MoneyChart& chart, const QString& key, bool listedAsBank) {
    // `key` must already be trimmed and in upper case, as the chart's keys are.
    const auto a = chart.accounts.constFind(key);
    if (a == chart.accounts.cend()) return QStringLiteral("tidak ada di daftar perkiraan");
    if (QString never = neverMoney(chart, key, a.value()); !never.isEmpty()) return never;
    // Once neverMoney passes, any of three things makes the account money: listing as a bank,
    // being named as money, or standing in a cash-and-bank sub-group.
    if (listedAsBank || chart.named.contains(key) || chart.subGroups.contains(a.value().subGroup)) return {};
    return a.value().subGroup.isEmpty()
               ? QStringLiteral("tidak berada di sub kelompok kas dan bank daftar perkiraan")
               : QStringLiteral("sub kelompok %1 bukan sub kelompok kas dan bank daftar perkiraan")
                     .arg(a.value().subGroup);
}

// A blank entry gets its own text. A refused account is named with the chart's own number and
// name, or as typed when it is not in the chart.
QString moneyRefusalText(const MoneyChart& chart, const QString& typed, bool listedAsBank) {
    const QString key = typed.trimmed().toUpper();
    if (key.isEmpty()) return QStringLiteral("Perkiraan kas atau bank belum diisi");
    const QString why = whyNoMoney(chart, key, listedAsBank);
    if (why.isEmpty()) return {};
    const auto a = chart.accounts.constFind(key);
    const QString named = a == chart.accounts.cend() ? typed.trimmed() : QStringLiteral("%1 %2").arg(a->nomor, a->nama);
    return QStringLiteral("Perkiraan %1 bukan perkiraan kas atau bank: %2").arg(named, why);
}

}  // namespace

// Reads the chart with this account as `only`, so its own uses are known even if it is no
// candidate.
QString moneyAccountRefusal(Database& db, const QString& perkiraan) {
    const QString key = perkiraan.trimmed().toUpper();
    return moneyRefusalText(readMoneyChart(db, key), perkiraan, false);
}

bool isMoneyAccount(Database& db, const QString& perkiraan) { return moneyAccountRefusal(db, perkiraan).isEmpty(); }

// Judges every account of the chart without `only`. Every account that can pass is among those
// whose uses were read. The set holds upper-case numbers.
QSet<QString> moneyAccounts(Database& db) {
    const MoneyChart chart = readMoneyChart(db);
    QSet<QString> out;
    for (auto it = chart.accounts.cbegin(); it != chart.accounts.cend(); ++it)
        if (whyNoMoney(chart, it.key(), false).isEmpty()) out.insert(it.key());
    return out;
}

// With `listedAsBank`, the sub-group requirement is dropped, but every reason of neverMoney still
// refuses.
QString bankAccountRefusal(Database& db, const QString& perkiraan) {
    const QString key = perkiraan.trimmed().toUpper();
    return moneyRefusalText(readMoneyChart(db, key), perkiraan, true);
}

// Two lookups ensure that a money use wins over any other. This holds even over earlier lists of
// the table: an account both on a bank and on another role reads as the bank's.
QString documentAccountUse(Database& db, const QString& perkiraan) {
    const QString account = perkiraan.trimmed().toUpper();
    if (account.isEmpty()) return {};
    // As money first (the cash, the till's, an own bank), then any other use.
    if (QString use = usesOf(db, {account}, {AccountUseKind::MoneyRole, AccountUseKind::MoneyBank}).value(account);
        !use.isEmpty())
        return use;
    return usesOf(db, {account}, {AccountUseKind::OtherRole, AccountUseKind::OtherList}).value(account);
}

// requireDetailAccount runs first, so a blank, unknown or non-detail number gets its own message
// before the money rule is applied.
LinkedAccount requireCashOrBankAccount(Database& db, const QString& perkiraan, const QString& what) {
    const LinkedAccount account = requireDetailAccount(db, perkiraan, what);
    const QString key = account.perkiraan.trimmed().toUpper();
    if (const QString why = whyNoMoney(readMoneyChart(db, key), key, false); !why.isEmpty())
        throw ValidationError(QStringLiteral("Perkiraan %1 (%2 %3) bukan perkiraan kas atau bank: %4 !")
                                  .arg(what, account.perkiraan, account.deskripsi, why),
                              QStringLiteral("Pesan"));
    return account;
}

// Unlike linkedAccount, this throws ValidationError. A role that is missing, that names no account
// in the chart, or that names a non-detail account all read as "belum diisi".
LinkedAccount linkedDetailOrRefuse(Database& db, const QString& kode, const QString& name) {
    const QVariant perkiraan = db.scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = ?"), {kode});
    const std::optional<LinkedAccount> account = detailAccountOf(db, perkiraan.toString());
    if (!account)
        throw ValidationError(QStringLiteral("Perkiraan penghubung %1 (%2) belum diisi !").arg(name, kode),
                              QStringLiteral("Pesan"));
    return *account;
}

// Matching is exact and case-sensitive, unlike roleSequence. An unknown code returns itself.
QString linkRoleCaption(const QString& kode) {
    static const std::pair<const char*, const char*> captions[] = {
        {"bkb", "Transaksi Pembelian"},
        {"bkj", "Transaksi Penjualan"},
        {"pb", "Transaksi Pembelian"},
        {"pj", "Transaksi Penjualan"},
        {"kas", "Kas"},
        {"umb", "Piutang Uang Muka"},
        {"umj", "Hutang Uang Muka"},
        {"rl", "Laba Tahun Berjalan"},
        {"bg", "Penerimaan Pembayaran menggunakan BG"},
        {"ag", "Administrasi Pencairan BG"},
        {"hg", "BG keluar yang belum di cairkan"},
    };
    for (const auto& [key, caption] : captions)
        if (kode == QLatin1String(key)) return QString::fromUtf8(caption);
    return kode;
}

// The roles a tab edits, in the order readLinkTab fills `links`. For RugiLaba, `accounts.front()`
// in saveLinkTab is therefore the "rl" account.
std::vector<QString> linkKeys(LinkTab tab) {
    switch (tab) {
        case LinkTab::BiayaKirim: return {QStringLiteral("bkb"), QStringLiteral("bkj")};
        case LinkTab::Kas: return {QStringLiteral("kas")};
        case LinkTab::UangMuka: return {QStringLiteral("umb"), QStringLiteral("umj")};
        case LinkTab::RugiLaba: return {QStringLiteral("rl")};
        case LinkTab::Pajak: return {QStringLiteral("pb"), QStringLiteral("pj")};
        case LinkTab::BG: return {QStringLiteral("bg"), QStringLiteral("ag"), QStringLiteral("hg")};
    }
    return {};
}

// The settings rows a tab edits. isRateSetting marks the even-numbered ones as percentages.
std::vector<QString> linkSettingKeys(LinkTab tab) {
    if (tab == LinkTab::BiayaKirim)
        return {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p4")};
    if (tab == LinkTab::Pajak)
        return {QStringLiteral("p5"), QStringLiteral("p6"), QStringLiteral("p7"), QStringLiteral("p8")};
    return {};
}

bool isRateSetting(const QString& key) {
    return key == QLatin1String("p2") || key == QLatin1String("p4") || key == QLatin1String("p6") ||
           key == QLatin1String("p8");
}

// A role missing from `penghubung` still yields a row with empty account and description, so the
// tab shows all its roles.
LinkTabValues readLinkTab(Database& db, LinkTab tab) {
    LinkTabValues out;
    for (const QString& kode : linkKeys(tab)) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT perkiraan, deskripsi FROM penghubung WHERE kode = ?"), {kode});
        LinkRow row{kode, {}, {}};
        if (q.next()) {
            row.perkiraan = q.value(0).toString();
            row.deskripsi = q.value(1).toString();
        }
        out.links.push_back(row);
    }
    for (const QString& key : linkSettingKeys(tab)) out.settings.emplace_back(key, settingValue(db, key));
    return out;
}

// `tingkat` is written only when the account is found. The returned row leaves `kode` empty.
std::optional<LinkRow> linkAccount(Database& db, const QString& typed, QString* tingkat) {
    const QString number = typed.trimmed();
    if (number.isEmpty()) return std::nullopt;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE perkiraan = ?"), {number});
    if (!q.next()) return std::nullopt;
    if (tingkat) *tingkat = q.value(2).toString();
    return LinkRow{{}, q.value(0).toString(), q.value(1).toString()};
}

// Checks that need no reads of the chart (the right, blank accounts, rate numbers) run before the
// unit of work. Every check against the chart runs inside it.
void saveLinkTab(Database& db, LinkTab tab, const LinkTabValues& values) {
    requireRight(db, Action::SaveLinkTab);
    for (const LinkRow& row : values.links)
        if (row.perkiraan.trimmed().isEmpty()) refuseEmptyBox(linkRoleCaption(row.kode), pesan());

    std::vector<std::pair<QString, QString>> settings;
    for (const auto& [key, value] : values.settings) {
        QString stored = value;
        if (isRateSetting(key)) {
            const QString text = value.trimmed();
            // A blank rate is stored as 0, and a text that is not a number is refused. The value
            // is stored with up to 15 significant digits: "12.5" stays "12.5".
            const std::optional<double> rate = text.isEmpty() ? std::optional<double>(0) : typedNumber(text);
            if (!rate) throw ValidationError(QStringLiteral("Nilai persen harus berupa angka !"), pesan());
            stored = QString::number(*rate, 'g', 15);
        }
        settings.emplace_back(key, stored);
    }

    try {
        UnitOfWork work(db);
        // Every role names a detail account of the chart, checked inside the
        // save: each document posting through the role relies on it.
        std::vector<QString> accounts;
        // `accounts` runs parallel to `values.links`, holding the chart's own spelling of each
        // number, and the updates below write from it.
        for (const LinkRow& row : values.links) {
            const QString typed = row.perkiraan.trimmed();
            QString tingkat;
            const std::optional<LinkRow> account = linkAccount(db, typed, &tingkat);
            if (!account)
                throw ValidationError(QStringLiteral("Nomor perkiraan %1 tidak ada di daftar perkiraan !").arg(typed),
                                      pesan());
            if (tingkat.compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
                throw ValidationError(QStringLiteral("Perkiraan %1 bukan perkiraan detail, tidak bisa menjadi "
                                                     "perkiraan penghubung !")
                                          .arg(account->perkiraan),
                                      pesan());
            // With no row, scalar gives an invalid QVariant. The "rl" account must be in group
            // MODAL, matched exactly.
            if (row.kode == QLatin1String("rl") &&
                !db.scalar(QStringLiteral("SELECT perkiraan FROM coa WHERE perkiraan = ? AND grup = 'MODAL'"),
                           {account->perkiraan})
                     .isValid())
                throw ValidationError(QStringLiteral("Perkiraan %1 bukan perkiraan detail MODAL, tidak bisa menjadi "
                                                     "perkiraan Laba Tahun Berjalan !")
                                          .arg(account->perkiraan),
                                      pesan());
            // A role moved onto a VAT payable: its documents' payments would
            // read as VAT paid (one kept there before stays until moved).
            if (db.scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = ?"), {row.kode})
                    .toString()
                    .trimmed()
                    .compare(account->perkiraan.trimmed(), Qt::CaseInsensitive) != 0)
                if (const QString refusal = declaredVatPayableRefusal(db, account->perkiraan, account->deskripsi);
                    !refusal.isEmpty())
                    throw ValidationError(refusal, pesan());
            accounts.push_back(account->perkiraan);
        }
        // Descriptions are checked only after every account, so an unknown or non-detail account
        // is reported first.
        for (const LinkRow& row : values.links)
            if (row.deskripsi.trimmed().isEmpty()) refuseEmptyBox(linkRoleCaption(row.kode), pesan());

        for (size_t i = 0; i < values.links.size(); ++i) {
            const LinkRow& row = values.links[i];
            const int changed =
                db.execAffected(QStringLiteral("UPDATE penghubung SET perkiraan = ?, deskripsi = ? WHERE kode = ?"),
                                {accounts[i], row.deskripsi.trimmed(), row.kode});
            // A role row that is missing or duplicated makes the count differ from 1. The
            // RuleError leaves the work uncommitted.
            if (changed != 1) throw RuleError(QStringLiteral("Proses penyimpanan gagal!"), pesan());
        }
        for (const auto& [key, value] : settings) writeSetting(db, key, value);
        // Every MODAL detail account gets kode2 '1', and then the chosen "rl" account gets 'd', so
        // it is the one marked 'd'.
        if (tab == LinkTab::RugiLaba) {
            db.exec(QStringLiteral("UPDATE coa SET kode2 = '1' WHERE grup = 'MODAL' AND tingkat = 'D'"));
            db.exec(QStringLiteral("UPDATE coa SET kode2 = 'd' WHERE perkiraan = ?"), {accounts.front()});
        }
        work.commit();
    } catch (const StorageError& e) {
        throw StorageError(QStringLiteral("Proses penyimpanan gagal!"), e.sqlError());
    }
}

LinkCheck checkLinks(Database& db) {
    struct Row {
        QString kode;
        QVariant perkiraan;
    };
    std::vector<Row> rows;
    // All rows are read and the query finished before the per-row lookups run on the same
    // database.
    QSqlQuery q = db.exec(QStringLiteral("SELECT kode, perkiraan FROM penghubung ORDER BY kode"));
    while (q.next()) rows.push_back({q.value(0).toString(), q.value(1)});
    q.finish();
    // A stable sort keeps the kode order of the query among roles unknown to kRoleMessages, which
    // all share sequence 11.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return roleSequence(a.kode) < roleSequence(b.kode); });
    for (const Row& row : rows) {
        // A NULL account stops the check with the general text. An empty but non-null account goes
        // on to the chart lookup and fails there with the role's message.
        if (row.perkiraan.isNull()) return {false, QStringLiteral("Masih ada yang kosong !")};
        const QVariant found =
            db.scalar(QStringLiteral("SELECT perkiraan FROM coa WHERE perkiraan = ?"), {row.perkiraan.toString()});
        if (!found.isValid()) return {false, messageFor(row.kode)};
    }
    return {true, QStringLiteral("Tidak ada masalah pada setup perkiraan penghubung !")};
}

int repairJournalLineDates(Database& db) {
    requireRight(db, Action::RepairJournalLineDates);
    // Only lines whose header exists are touched; lines without a header stay undated.
    const QString undated = QStringLiteral(
        "WHERE (tanggal IS NULL OR tanggal = '') AND EXISTS (SELECT 1 FROM hjurnal h WHERE h.nomor = djurnal.nomor)");
    // Every undated line at once: the clerk agrees first to that many.
    const int count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM djurnal ") + undated).toInt();
    // The count is part of the agreement key, so a different number of lines asks again: 3 lines
    // give "repair:djurnal:3". With none, no agreement is asked and the update changes 0 rows.
    const QString key = QStringLiteral("repair:djurnal:%1").arg(count);
    if (count > 0 && !agreed(key))
        throw AgreementNeeded(key,
                              QStringLiteral("%1 baris jurnal tanpa tanggal akan diisi dengan tanggal jurnalnya.\r\n"
                                             "Lanjutkan pembetulan ?")
                                  .arg(count),
                              QStringLiteral("Jurnal tidak diubah."));
    UnitOfWork work(db);
    const int changed = db.execAffected(
        QStringLiteral(
            "UPDATE djurnal SET tanggal = (SELECT h.tanggal FROM hjurnal h WHERE h.nomor = djurnal.nomor) ") +
        undated);
    work.commit();
    return changed;
}

}  // namespace bx
