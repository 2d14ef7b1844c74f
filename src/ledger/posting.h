#pragma once
// The journal steps every document save takes: the header of a document's
// journal, a signed line, and the amounts summed per account before they
// become lines.
#include "ledger/journal.h"
#include "ledger/linking.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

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
