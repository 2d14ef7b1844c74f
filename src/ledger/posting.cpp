#include "ledger/posting.h"

#include "platform/format.h"
#include "platform/values.h"

#include <algorithm>

namespace bx {

void AccountSums::add(const QString& perkiraan, const QString& deskripsi, double amount) {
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
    if (moneyIsZero(debit)) return;
    if (debit > 0)
        journal.add({account.perkiraan, account.deskripsi, debit, 0});
    else
        journal.add({account.perkiraan, account.deskripsi, 0, -debit});
}

}  // namespace bx
