#include "ledger/control_accounts.h"

#include "core/database.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/values.h"

#include <QSet>
#include <QSqlQuery>

namespace bx {

namespace {

// What moving the account leaves out, for the question and the refusal.
QString missedList(ControlList list) {
    switch (list) {
        case ControlList::Receivables:
            return QStringLiteral("tidak masuk Daftar Piutang dan tidak dapat ditagih lewat Pembayaran Piutang");
        case ControlList::Payables:
            return QStringLiteral("tidak masuk Daftar Hutang dan tidak dapat dibayar lewat Pembayaran Hutang");
        case ControlList::Stock: return QStringLiteral("tidak mengubah stok barang dan tidak masuk Kartu Barang");
    }
    return {};
}

QString documentWord(ControlDocument document) {
    switch (document) {
        case ControlDocument::Journal: return QStringLiteral("jurnal ini");
        case ControlDocument::Voucher: return QStringLiteral("voucher ini");
        case ControlDocument::Import: return QStringLiteral("jurnal import ini");
    }
    return {};
}

QString explained(const std::vector<ControlAccount>& found, ControlDocument document) {
    QStringList lines;
    for (const ControlAccount& a : found)
        lines << QStringLiteral("Perkiraan %1 %2 adalah perkiraan %3: %4 %5.")
                     .arg(a.perkiraan, a.deskripsi.trimmed(), controlListName(a.list).toLower(), documentWord(document),
                          missedList(a.list));
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

QString controlListName(ControlList list) {
    switch (list) {
        case ControlList::Receivables: return QStringLiteral("Piutang");
        case ControlList::Payables: return QStringLiteral("Hutang");
        case ControlList::Stock: return QStringLiteral("Persediaan");
    }
    return {};
}

ControlAccounts::ControlAccounts(Database& db) {
    // The chart's own number and name; a party or item naming an account the
    // chart lacks moves nothing and is refused by its own save.
    const struct {
        const char* sql;
        ControlList list;
    } sources[] = {
        {"SELECT DISTINCT c.perkiraan, c.deskripsi FROM pelanggan p JOIN coa c ON c.perkiraan = p.perkiraan",
         ControlList::Receivables},
        {"SELECT DISTINCT c.perkiraan, c.deskripsi FROM pemasok p JOIN coa c ON c.perkiraan = p.perkiraan",
         ControlList::Payables},
        {"SELECT DISTINCT c.perkiraan, c.deskripsi FROM barang b JOIN coa c ON c.perkiraan = b.perkiraan_barang",
         ControlList::Stock},
    };
    for (const auto& source : sources)
        db.eachRow(QString::fromLatin1(source.sql), {}, [&](const QSqlQuery& q) {
            const QString number = q.value(0).toString();
            if (!m_accounts.contains(textKey(number)))
                m_accounts.insert(textKey(number), {number.trimmed(), q.value(1).toString(), source.list});
        });
}

const ControlAccount* ControlAccounts::find(const QString& perkiraan) const {
    const auto it = m_accounts.constFind(textKey(perkiraan));
    return it == m_accounts.cend() ? nullptr : &it.value();
}

std::vector<ControlAccount> controlAccountsAmong(Database& db, const QStringList& accounts) {
    // The document's own accounts, each once: the question is asked of them
    // only, never of every party's and item's account, so it costs the same
    // on a book of many items as on a small one. The chart finds an account
    // as a save does (its number trimmed, without regard to case). Each list
    // is asked for the first account it names from this one on, in the
    // order of its index on the account (one step of that index), and the
    // account is that list's when the answer is the account itself. Asked
    // so, the question has one plan on either engine and for any book size,
    // whatever the statistics say and whatever account is asked: a walk of
    // the list in its account's order is the only way to the first of them
    // that does not read the whole list. Asked with an equality instead, a
    // server that plans the question once for any account (a statement
    // prepared on the connection, or the account taken from the chart's row)
    // expects most items to name it when most name a few accounts, walks
    // the items for the first match and reads all of them for an account
    // no item names (the cash account, an expense). A number named by a
    // customer and by a supplier or an item counts for the first of them.
    QStringList wanted;
    QSet<QString> asked;
    for (const QString& account : accounts) {
        const QString key = textKey(account);
        if (key.isEmpty() || asked.contains(key)) continue;
        asked.insert(key);
        wanted << account.trimmed();
    }
    QHash<QString, ControlAccount> control;
    inListBatches(wanted, [&](const QString& marks, const QVariantList& values) {
        db.eachRow(QStringLiteral("SELECT c.perkiraan, c.deskripsi, CASE "
                                  "WHEN c.perkiraan = (SELECT p.perkiraan FROM pelanggan p WHERE p.perkiraan >= "
                                  "c.perkiraan ORDER BY p.perkiraan LIMIT 1) THEN 0 "
                                  "WHEN c.perkiraan = (SELECT s.perkiraan FROM pemasok s WHERE s.perkiraan >= "
                                  "c.perkiraan ORDER BY s.perkiraan LIMIT 1) THEN 1 "
                                  "WHEN c.perkiraan = (SELECT b.perkiraan_barang FROM barang b WHERE "
                                  "b.perkiraan_barang >= c.perkiraan ORDER BY b.perkiraan_barang LIMIT 1) THEN 2 "
                                  "ELSE -1 END FROM coa c WHERE c.perkiraan IN (%1)")
                       .arg(marks),
                   values, [&](const QSqlQuery& q) {
                       const int list = q.value(2).toInt();
                       if (list < 0) return;
                       const QString number = q.value(0).toString();
                       control.insert(textKey(number),
                                      {number.trimmed(), q.value(1).toString(), static_cast<ControlList>(list)});
                   });
    });
    std::vector<ControlAccount> found;
    QSet<QString> seen;
    for (const QString& number : wanted) {
        const auto it = control.constFind(textKey(number));
        if (it == control.cend() || seen.contains(textKey(it->perkiraan))) continue;
        seen.insert(textKey(it->perkiraan));
        found.push_back(it.value());
    }
    return found;
}

bool controlAccountsAccepted(const std::vector<ControlAccount>& found, const QStringList& accepted) {
    QSet<QString> agreed;
    for (const QString& a : accepted) agreed.insert(textKey(a));
    for (const ControlAccount& a : found)
        if (!agreed.contains(textKey(a.perkiraan))) return false;
    return true;
}

std::vector<ControlAccount> controlAccountsMoved(Database& db, const std::vector<AccountMove>& before,
                                                 const std::vector<AccountMove>& after) {
    // The change of each account's net (debit less credit).
    QHash<QString, double> change;
    QStringList order;
    const auto add = [&](const std::vector<AccountMove>& lines, double sign) {
        for (const AccountMove& line : lines) {
            const QString key = textKey(line.perkiraan);
            if (!change.contains(key)) order << line.perkiraan;
            change[key] += sign * (line.debet - line.kredit);
        }
    };
    add(after, 1);
    add(before, -1);
    QStringList moved;
    for (const QString& account : order)
        if (!moneyIsZero(change.value(textKey(account)))) moved << account;
    return controlAccountsAmong(db, moved);
}

QStringList controlAccountNumbers(const std::vector<ControlAccount>& found) {
    QStringList out;
    for (const ControlAccount& a : found) out << a.perkiraan;
    return out;
}

QString controlAccountQuestion(const std::vector<ControlAccount>& found, ControlDocument document) {
    return explained(found, document) + QStringLiteral("\r\nTetap simpan ?");
}

QString controlAccountRefusal(const std::vector<ControlAccount>& found, ControlDocument document) {
    QString what = documentWord(document);
    what[0] = what[0].toUpper();
    return explained(found, document) + QStringLiteral("\r\n%1 tidak disimpan !").arg(what);
}

bool agreeToControlAccounts(const std::vector<ControlAccount>& found, ControlDocument document, QStringList& accepted) {
    accepted.clear();
    if (found.empty()) return true;
    if (!askDestructive(controlAccountQuestion(found, document), QStringLiteral("Konfirmasi"))) return false;
    accepted = controlAccountNumbers(found);
    return true;
}

}  // namespace bx
