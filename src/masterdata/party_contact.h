#pragma once
// How a printed document reaches its customer or supplier: the address, city,
// telephone and fax of the party's record.
#include "masterdata/parties.h"

namespace bx {

struct PartyContact {
    QString alamat, kota, telepon, fax;
};

// The contact of the customer or supplier `code`; all empty when the record
// was removed since, so that a document of a former party still prints.
PartyContact partyContact(Database& db, PartyKind kind, const QString& code);

}  // namespace bx
