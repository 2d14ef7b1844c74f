/*
 * Carries out the save steps declared in ledger/posting.h. SaveAccounts caches linking roles and
 * chart rows in two hashes so that each is read at most once, and its four look-ups share the lazy
 * readers role and row. AccountSums gathers amounts per account before they become lines, and
 * documentJournal and addSigned build a JournalWriter's header and signed lines. An account found
 * through a role is also put in the row cache, and misses are cached too, so asking again never
 * costs a statement.
 */
#include "ledger/posting.h"

#include "core/database.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <QSqlQuery>
#include <algorithm>

namespace bx {

// Reads only the roles not yet cached, each once whatever its case, four per statement.
void SaveAccounts::readRoles(const QStringList& roles) {
    QStringList wanted;
    for (const QString& kode : roles)
        if (!m_roles.contains(kode.toLower()) && !wanted.contains(kode, Qt::CaseInsensitive)) wanted << kode;
    constexpr int kChunk = 4;
    for (qsizetype from = 0; from < wanted.size(); from += kChunk) {
        QVariantList keys;
        for (qsizetype i = from; i < from + kChunk; ++i) {
            // A short last chunk repeats its first key to fill the four placeholders: for roles a
            // to e, the second statement binds e, e, e, e.
            keys << (i < wanted.size() ? wanted[i] : wanted[from]);
            // Each asked role is cached as missing before the read, so a role absent from
            // penghubung answers with an empty number and no link without being read again.
            if (i < wanted.size()) m_roles.insert(wanted[i].toLower(), Role{});
        }
        m_db.eachRow(QStringLiteral("SELECT p.kode, p.perkiraan, c.perkiraan, c.deskripsi, c.tingkat FROM penghubung p "
                                    "LEFT JOIN coa c ON c.perkiraan = p.perkiraan WHERE p.kode IN (?, ?, ?, ?)"),
                     keys, [this](const QSqlQuery& q) {
                         Role& role = m_roles[q.value(0).toString().toLower()];
                         role.perkiraan = q.value(1).toString();
                         // A NULL from the LEFT JOIN means the chart has no such account: the role
                         // keeps its number but gets no link.
                         if (q.value(2).isNull()) return;
                         role.link = Row{q.value(2).toString(), q.value(3).toString(), q.value(4).toString()};
                         // Stored under the chart's own number, so a later row() on that number
                         // needs no statement.
                         m_rows.insert(textKey(role.link->perkiraan), role.link);
                     });
    }
}

void SaveAccounts::prefetch(const QStringList& roles, const QStringList& accounts) {
    // Roles come first, so their accounts are already in m_rows and are skipped below, along with
    // blank and duplicate numbers.
    readRoles(roles);
    QStringList wanted;
    for (const QString& a : accounts)
        if (!a.trimmed().isEmpty() && !m_rows.contains(textKey(a)) &&
            !wanted.contains(a.trimmed(), Qt::CaseInsensitive))
            wanted << a.trimmed();
    constexpr int kChunk = 8;
    for (qsizetype from = 0; from < wanted.size(); from += kChunk) {
        QVariantList values;
        for (qsizetype i = from; i < from + kChunk; ++i) {
            values << (i < wanted.size() ? wanted[i] : wanted[from]);
            // Every asked number is marked missing first, eight per statement padded as in
            // readRoles; a found row then replaces its mark.
            if (i < wanted.size()) m_rows.insert(textKey(wanted[i]), std::nullopt);
        }
        m_db.eachRow(QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa "
                                    "WHERE perkiraan IN (?, ?, ?, ?, ?, ?, ?, ?)"),
                     values, [this](const QSqlQuery& q) {
                         m_rows.insert(textKey(q.value(0).toString()),
                                       Row{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
                     });
    }
}

const SaveAccounts::Role& SaveAccounts::role(const QString& kode) {
    // readRoles always inserts the asked role, so the find below cannot miss.
    if (!m_roles.contains(kode.toLower())) readRoles({kode});
    return *m_roles.constFind(kode.toLower());
}

const std::optional<SaveAccounts::Row>& SaveAccounts::row(const QString& perkiraan) {
    const QString key = textKey(perkiraan);
    auto it = m_rows.find(key);
    if (it == m_rows.end()) {
        const QVariantList r = m_db.firstRow(
            QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE perkiraan = ?"), {perkiraan.trimmed()});
        // A miss is cached as nullopt, so a number the chart lacks is asked for only once.
        it = m_rows.insert(key, r.isEmpty()
                                    ? std::nullopt
                                    : std::optional<Row>(Row{r[0].toString(), r[1].toString(), r[2].toString()}));
    }
    return *it;
}

LinkedAccount SaveAccounts::requireDetail(const QString& perkiraan, const QString& what) {
    // A blank number is refused as not found without a query.
    const std::optional<Row> r = perkiraan.trimmed().isEmpty() ? std::nullopt : row(perkiraan);
    if (!r)
        throw ValidationError(QStringLiteral("Perkiraan %1 (%2) tidak ditemukan !").arg(what, perkiraan.trimmed()),
                              QStringLiteral("Pesan"));
    if (!r->isDetail())
        throw ValidationError(QStringLiteral("Perkiraan %1 (%2) bukan perkiraan detail !").arg(what, r->perkiraan),
                              QStringLiteral("Pesan"));
    return {r->perkiraan, r->deskripsi};
}

LinkedAccount SaveAccounts::requireLinked(const QString& kode, const QString& name) {
    const Role& r = role(kode);
    // A missing role and a number the chart lacks both end here as a RuleError; a heading goes on
    // to requireDetail's ValidationError instead.
    if (!r.link) throw RuleError(QStringLiteral("Perkiraan penghubung %1 (%2) belum diisi !").arg(name, kode));
    return requireDetail(r.link->perkiraan, name);
}

std::optional<LinkedAccount> SaveAccounts::detailOf(const QString& perkiraan) {
    if (perkiraan.trimmed().isEmpty()) return std::nullopt;
    const std::optional<Row>& r = row(perkiraan);
    if (!r || !r->isDetail()) return std::nullopt;
    return LinkedAccount{r->perkiraan, r->deskripsi};
}

LinkedAccount SaveAccounts::linkedOrRefuse(const QString& kode, const QString& name) {
    // Works from the number the role names rather than its link, so a missing role, a missing
    // account and a heading all get the one refusal.
    const std::optional<LinkedAccount> account = detailOf(role(kode).perkiraan);
    if (!account)
        throw ValidationError(QStringLiteral("Perkiraan penghubung %1 (%2) belum diisi !").arg(name, kode),
                              QStringLiteral("Pesan"));
    return *account;
}

void AccountSums::add(const QString& perkiraan, const QString& deskripsi, double amount) {
    // For example, add("01.1101", "Kas", 100) then add(" 01.1101 ", "X", -40) leaves one entry,
    // Kas 60.
    for (Entry& e : m_entries)
        if (sameText(e.perkiraan, perkiraan)) {
            e.amount += amount;
            return;
        }
    m_entries.push_back({perkiraan, deskripsi, amount});
}

bool AccountSums::nothing() const {
    return std::all_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return moneyIsZero(e.amount); });
}

JournalHeader documentJournal(const QDate& tanggal, const QString& noRef, const QString& keterangan, double jumlah,
                              const QString& kode, const QString& userId) {
    JournalHeader header;
    header.tanggal = tanggal;
    header.noRef = noRef;
    header.keterangan = keterangan;
    header.jumlah = jumlah;
    header.kode = kode;
    header.userId = userId;
    return header;
}

void addSigned(JournalWriter& journal, const LinkedAccount& account, double debit) {
    // A zero amount writes no line; -250 becomes a credit of 250.
    if (moneyIsZero(debit)) return;
    if (debit > 0)
        journal.add({account.perkiraan, account.deskripsi, debit, 0});
    else
        journal.add({account.perkiraan, account.deskripsi, 0, -debit});
}

}  // namespace bx
