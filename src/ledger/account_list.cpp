/*
 * Reads the detail accounts of the chart (`tingkat` 'D') as number, name and group triples for the
 * pick lists, always in account number order. Every query goes through readAccounts with an extra
 * condition that starts with AND and is added after the base select. filterAccounts says which
 * accounts each list takes. accountOfFilter checks a typed number against that same list, and the
 * searches match part of a number or a name with escaped LIKE patterns.
 */
#include "ledger/account_list.h"

#include "core/database.h"
#include "ledger/control_accounts.h"
#include "ledger/journal.h"
#include "platform/values.h"

#include <QSet>

namespace bx {
namespace {

// The trailing space lets each condition be added directly after the base select.
const QString kSelect = QStringLiteral("SELECT perkiraan, deskripsi, grup FROM coa WHERE tingkat = 'D' ");

std::vector<PickAccount> readAccounts(Database& db, const QString& where, const QVariantList& params) {
    QSqlQuery q = db.exec(kSelect + where + QStringLiteral(" ORDER BY perkiraan"), params);
    std::vector<PickAccount> out;
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

}  // namespace

// Each backslash, percent sign and underscore gets a backslash before it, to match ESCAPE '\\' in
// the search query. Example: "10%_a" becomes "10\%\_a", so those characters are matched literally.
QString escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString containsPattern(const QString& text) { return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%'); }

std::vector<PickAccount> filterAccounts(Database& db, AccountFilter filter) {
    switch (filter) {
        // Aktiva and AktivaJob give the same list.
        case AccountFilter::AllButProfit:
            // kode2 may be empty on old rows: they are not the profit account.
            return readAccounts(db, QStringLiteral("AND (kode2 IS NULL OR kode2 <> 'd')"), {});
        case AccountFilter::Aktiva:
        case AccountFilter::AktivaJob:
            return readAccounts(db, QStringLiteral("AND grup = ?"), {QStringLiteral("AKTIVA")});
        case AccountFilter::Hutang: return readAccounts(db, QStringLiteral("AND grup = ?"), {QStringLiteral("HUTANG")});
        case AccountFilter::Modal: return readAccounts(db, QStringLiteral("AND grup = ?"), {QStringLiteral("MODAL")});
        case AccountFilter::Pendapatan:
            return readAccounts(db, QStringLiteral("AND grup = ?"), {QStringLiteral("PENDAPATAN")});
        case AccountFilter::Hpp: return readAccounts(db, QStringLiteral("AND grup = ?"), {QStringLiteral("HPP")});
        case AccountFilter::BiayaOrHpp:
            return readAccounts(db, QStringLiteral("AND (grup = ? OR grup = ?)"),
                                {QStringLiteral("BIAYA"), QStringLiteral("HPP")});
        case AccountFilter::PendapatanOrHpp:
            return readAccounts(db, QStringLiteral("AND (grup = ? OR grup = ?)"),
                                {QStringLiteral("PENDAPATAN"), QStringLiteral("HPP")});
        // This list takes asset, liability and equity accounts, then drops every control account
        // and the current year's profit account; that account is compared with sameText.
        case AccountFilter::OtherBalances: {
            const ControlAccounts control(db);
            const QString profit = currentYearProfitAccount(db);
            std::vector<PickAccount> out;
            for (PickAccount& a : readAccounts(
                     db, QStringLiteral("AND (grup = ? OR grup = ? OR grup = ?) AND (kode2 IS NULL OR kode2 <> 'd')"),
                     {QStringLiteral("AKTIVA"), QStringLiteral("HUTANG"), QStringLiteral("MODAL")}))
                if (!control.find(a.perkiraan) && !sameText(a.perkiraan, profit)) out.push_back(std::move(a));
            return out;
        }
    }
    // Reached only for a value the switch does not list; it returns an empty list.
    return {};
}

std::optional<PickAccount> accountOfFilter(Database& db, AccountFilter filter, const QString& number) {
    const QString wanted = number.trimmed();
    if (wanted.isEmpty()) return std::nullopt;
    // The filter's own list: which accounts a box takes is said once.
    for (PickAccount& a : filterAccounts(db, filter))
        if (a.perkiraan.trimmed() == wanted) return std::move(a);
    return std::nullopt;
}

std::vector<PickAccount> searchAccounts(Database& db, const QString& text, AccountSearch by) {
    // The text and the column are both lower-cased, so the match ignores case. Empty text gives
    // "%%", which matches every detail account; COALESCE lets that include accounts with a NULL
    // name.
    const QString pattern = containsPattern(text.trimmed().toLower());
    const QString column = by == AccountSearch::ByName ? QStringLiteral("deskripsi") : QStringLiteral("perkiraan");
    return readAccounts(db, QStringLiteral("AND lower(COALESCE(%1, '')) LIKE ? ESCAPE '\\'").arg(column), {pattern});
}

std::vector<PickAccount> searchAccounts(Database& db, const QString& text, AccountSearch by, AccountFilter filter) {
    std::vector<PickAccount> found = searchAccounts(db, text, by);
    // Only OtherBalances narrows the search; for any other filter every match is returned.
    if (filter != AccountFilter::OtherBalances) return found;
    QSet<QString> listed;
    // The accounts are matched by textKey, so the filter's list and the search results pair up the
    // same way the rest of the code compares account numbers.
    for (const PickAccount& a : filterAccounts(db, filter)) listed.insert(textKey(a.perkiraan));
    std::erase_if(found, [&listed](const PickAccount& a) { return !listed.contains(textKey(a.perkiraan)); });
    return found;
}

}  // namespace bx
