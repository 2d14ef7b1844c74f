#pragma once
// The journal steps every document save takes: the header of a document's
// journal, a signed line, and the amounts summed per account before they
// become lines.
#include "ledger/journal.h"
#include "ledger/linking.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bx {

class Database;

// The accounts one save names, each read once: `prefetch` reads the linking
// roles with their accounts in one statement and the accounts known in
// advance in one statement per eight; an account or role asked for later is
// read then. The look-ups refuse and answer as their namesakes in
// ledger/linking.h: `requireDetail` as requireDetailAccount, `requireLinked`
// as requireLinkedDetail, `detailOf` as detailAccountOf and `linkedOrRefuse`
// as linkedDetailOrRefuse. One per save: it does not see a later change.
class SaveAccounts {
public:
    explicit SaveAccounts(Database& db) : m_db(db) {}
    void prefetch(const QStringList& roles, const QStringList& accounts);

    LinkedAccount requireDetail(const QString& perkiraan, const QString& what);
    LinkedAccount requireLinked(const QString& kode, const QString& name);
    std::optional<LinkedAccount> detailOf(const QString& perkiraan);
    LinkedAccount linkedOrRefuse(const QString& kode, const QString& name);

private:
    struct Row {
        QString perkiraan;
        QString deskripsi;
        QString tingkat;
        bool isDetail() const { return tingkat.trimmed().compare(QLatin1String("d"), Qt::CaseInsensitive) == 0; }
    };
    struct Role {
        QString perkiraan;        // as the role names it; empty when the role is missing
        std::optional<Row> link;  // its account, when the chart holds it under that number
    };
    void readRoles(const QStringList& roles);
    const Role& role(const QString& kode);
    const std::optional<Row>& row(const QString& perkiraan);

    Database& m_db;
    QHash<QString, Role> m_roles;               // by lower-case role
    QHash<QString, std::optional<Row>> m_rows;  // by lower-case number; nullopt when missing
};

// Amounts per account, in the order the accounts first appear; an account
// number matches as typed (blanks around it and case aside). The first
// name given for an account stays.
class AccountSums {
public:
    struct Entry {
        QString perkiraan;
        QString deskripsi;
        double amount = 0;
    };
    void add(const QString& perkiraan, const QString& deskripsi, double amount);
    const std::vector<Entry>& entries() const { return m_entries; }
    // Whether every sum is within half a sen of 0 (also with no entries).
    bool nothing() const;

private:
    std::vector<Entry> m_entries;
};

// The header of a document's journal: dated and referenced as the document,
// `jumlah` its total.
JournalHeader documentJournal(const QDate& tanggal, const QString& noRef, const QString& keterangan, double jumlah,
                              const QString& kode, const QString& userId);

// A line of `debit` on `account`: on the debit side when positive, its size
// on the credit side when negative; nothing for 0.
void addSigned(JournalWriter& journal, const LinkedAccount& account, double debit);

}  // namespace bx
