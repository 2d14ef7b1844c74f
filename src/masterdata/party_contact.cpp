/*
 * Looks up the address, city, telephone and fax of a customer or supplier by code, choosing the
 * table by kind; when no row is found, it returns a PartyContact of empty strings.
 */
#include "masterdata/party_contact.h"

#include "core/database.h"

namespace bx {

PartyContact partyContact(Database& db, PartyKind kind, const QString& code) {
    const QVariantList row =
        db.firstRow(kind == PartyKind::Customer ? QStringLiteral("SELECT alamat, kota, telepon, fax FROM pelanggan "
                                                                 "WHERE kode = ?")
                                                : QStringLiteral("SELECT alamat, kota, telepon, fax FROM pemasok "
                                                                 "WHERE kode = ?"),
                    {code});
    if (row.isEmpty()) return {};
    return {row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()};
}

}  // namespace bx
