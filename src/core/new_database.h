#pragma once
// A new company database from a business type's template.
//
// SQLite: a new file is built under a temporary name beside the chosen one
// by the migrations; the creating user's `user1` row and a zero `hitung` row
// are copied in (so that user can log in and number documents there); the
// chart of accounts, the two linking tables, the item groups and the
// departments are refilled from the chosen type's template rows. All of it is
// one unit of work; the new file is checked and only then renamed into
// place. Nothing is ever written to the database in use or to any other
// database: a failure leaves no new file behind.
//
// PostgreSQL: the administrator creates an empty database; the program
// builds the tables there and refills them the same way, in one transaction.
// A database that holds anything but this program's empty tables is refused.
//
// A database that holds no company yet (`holdsNoCompanyYet`: nothing at all,
// or only this program's tables without a user, an account or a document),
// found at start-up, gets its company in place: `makeCompanyHere`, the same
// build with a first user chosen there instead of the creator's copy.
#include "core/users.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace bx {

class Database;

// The name of a new database file: ".db" is added unless the name ends
// exactly in ".db" (letter case counts).
QString newDatabaseFileName(const QString& name);

struct BusinessType {
    QString kode;
    QString jenis;
    QString file;
    QString id;
    QString keterangan;
};

// The business types a new database can be made for, by code.
std::vector<BusinessType> businessTypes(Database& db);

// The type a user who never opens the picker gets.
inline const QString kDefaultBusinessType = QStringLiteral("0000");
inline const QString kDefaultBusinessName = QStringLiteral("DAGANG-UMUM");

struct NewDatabaseRequest {
    QString target;          // the new file's full path, or a postgresql:// address
    QString businessType;    // `jenisusaha.kode`
    QString userId;          // the creating user (copied from the database in use)
    bool overwrite = false;  // replace an existing file (the screen asks first)
};

struct NewDatabaseOptions {
    // Test seam: runs inside the refill's unit of work, after the refill.
    std::function<void(Database& fresh)> afterRefill;
};

// Builds the tables of an empty, open database and fills it from the
// template of `businessType` (see above), with `creator`'s login copied from
// `current`. One unit of work on `fresh`; `current` is only read.
void buildFromTemplate(Database& current, Database& fresh, const QString& businessType, const QString& userId,
                       const NewDatabaseOptions& options = {});

// Makes the company in `db`, which holds no company yet: the tables, the
// template of `businessType` and `firstUser` (name, id, password and its
// repeat, checked as a new user's) with every right, so he logs in and the
// first-run wizard starts at his login. No login is needed for it: the
// database has no user yet. One unit of work; a refusal (the outcome, or a
// ValidationError / RuleError: a company made meanwhile, anything of another
// program's) writes nothing.
NewUserOutcome makeCompanyHere(Database& db, const QString& businessType, const NewUser& firstUser,
                               const NewDatabaseOptions& options = {});

// Refuses (RuleError) a database that holds anything but this program's
// empty tables: a new company starts only in a database holding no company yet.
void requireEmptyDatabase(Database& db);

// Whether the SQLite file `path` exists and holds no company yet; false for
// a file that cannot be read as a database.
bool fileHoldsNoCompanyYet(const QString& path);

// Makes the new database and returns a connection to it. Throws
// ValidationError / RuleError with the reason; nothing is left behind then.
std::unique_ptr<Database> createDatabaseFromTemplate(Database& current, const NewDatabaseRequest& request,
                                                     const NewDatabaseOptions& options = {});

}  // namespace bx
