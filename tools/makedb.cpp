// bx-makedb [--replace] TARGET [SCRIPT.sql ...]
// Builds a database from the program's migrations, then runs the given data
// scripts in order and scrambles the plain passwords they wrote into user1.
// TARGET is an SQLite file or a PostgreSQL URI (a database that holds no
// company yet, which receives the tables and the rows). An SQLite file that exists and is not
// empty is refused and left as it is, unless --replace asks to build it anew
// (atomically: the old file stays until the new one is complete). Each run
// builds under a temporary name of its own beside the target, never touches
// another run's, and ends with status 0 only when the target holds what it
// built.
#include "core/database.h"
#include "core/migrations.h"
#include "core/scramble.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

using namespace bx;

static const QString kNotEmpty = QStringLiteral("The database is not empty (a company, or another program's data): ");

static void fill(Database& db, const QStringList& scripts) {
    // The tables and the rows in one unit, one maker at a time: a second
    // bx-makedb (or a workstation making its company) run at the same moment
    // finds the first one's company once it is done.
    StructureWork work(db);
    migrate(db);
    if (!holdsNoCompanyYet(db)) throw StorageError(kNotEmpty + shownLocation(db.location()), {});
    for (const QString& path : scripts) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw StorageError(QStringLiteral("Cannot read ") + path, {});
        db.execScript(QString::fromUtf8(f.readAll()));
    }
    QSqlQuery users = db.exec(QStringLiteral("SELECT user_id, Password FROM user1"));
    QList<std::pair<QString, QString>> rows;
    while (users.next()) rows.append({users.value(0).toString(), users.value(1).toString()});
    for (const auto& [id, plain] : rows)
        db.exec(QStringLiteral("UPDATE user1 SET Password = ? WHERE user_id = ?"), {MixChars(plain), id});
    work.commit();
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool replace = !args.isEmpty() && args.front() == QLatin1String("--replace");
    if (replace) args.removeFirst();
    // An option is never a database name: "--help" must not create a file of that name.
    const bool asksHelp =
        !args.isEmpty() && (args.front() == QLatin1String("--help") || args.front() == QLatin1String("-h"));
    if (args.isEmpty() || args.front().startsWith(QLatin1Char('-'))) {
        std::fputs(
            "usage: bx-makedb [--replace] TARGET [SCRIPT.sql ...]\n"
            "  an existing, non-empty TARGET file is replaced only with --replace\n",
            asksHelp ? stdout : stderr);
        return asksHelp ? 0 : 2;
    }
    const QString target = args.takeFirst();
    try {
        if (Database::isPostgresUri(target)) {
            auto db = Database::open(target);
            // Loading the scripts twice would double every row (and scramble
            // the passwords twice): only a database that holds no company yet
            // (nothing, or only this program's empty tables) is filled.
            if (!holdsNoCompanyYet(*db)) throw StorageError(kNotEmpty + target, {});
            fill(*db, args);
        } else {
            // A company's books are never overwritten by mistake.
            const QFileInfo existing(target);
            if (existing.exists() && (!existing.isFile() || existing.size() > 0) && !replace)
                throw StorageError(QStringLiteral("The file exists and is not empty: ") + target +
                                       QStringLiteral(" (give --replace to build it anew)"),
                                   {});
            // This run's own name: another run on the same target at the
            // same time builds beside it, and neither touches the other's.
            const QString temp = target + QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            // A write-ahead log or shared-memory file left beside a database
            // belongs to that database only: next to the new file it would
            // make it read as damaged.
            const auto removeWithCompanions = [](const QString& file) {
                for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(file + QLatin1String(suffix));
            };
            try {
                {
                    auto db = Database::open(temp, true);
                    fill(*db, args);
                }
                if (replace) {
                    removeWithCompanions(target);
                } else {
                    // Only an empty file is taken; a database another run
                    // finished meanwhile stays as that run made it.
                    const QFileInfo now(target);
                    if (now.exists() && now.isFile() && now.size() == 0) QFile::remove(target);
                    if (QFileInfo::exists(target))
                        throw StorageError(
                            QStringLiteral("Another run made the database meanwhile, left as it is: ") + target, {});
                }
                // The new file takes the name only where none is: a hard
                // link is made or refused at once, so a run that finished
                // meanwhile is never overwritten (a rename that fails may
                // fall back to copying over the name).
                if (replace) {
                    if (!QFile::rename(temp, target)) throw StorageError(QStringLiteral("Cannot write ") + target, {});
                } else if (::link(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
                    if (errno == EEXIST)
                        throw StorageError(
                            QStringLiteral("Another run made the database meanwhile, left as it is: ") + target, {});
                    throw StorageError(QStringLiteral("Cannot write ") + target, {});
                } else {
                    QFile::remove(temp);
                }
            } catch (...) {
                removeWithCompanions(temp);
                throw;
            }
        }
        // What the target now holds is what this run built: every migration,
        // and the company the scripts wrote.
        auto built = Database::open(target);
        const QList<Migration> all = builtInMigrations();
        if (all.isEmpty() || schemaVersion(*built) != all.last().number ||
            (!args.isEmpty() && holdsNoCompanyYet(*built)))
            throw StorageError(QStringLiteral("The database was not built whole: ") + shownLocation(target), {});
    } catch (const AppError& e) {
        std::fprintf(stderr, "bx-makedb: %s\n", e.what());
        return 1;
    }
    return 0;
}
