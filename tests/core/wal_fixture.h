#pragma once
// An old SQLite database left with committed pages in its -wal file beside
// it, as a program that was still running (or died) leaves it: whatever file
// is later put under that name is opened with those pages laid over it
// unless the -wal goes first.
#include "core/database.h"

#include <QFile>
#include <QString>

namespace bx::test {

inline void makeDatabaseWithWal(const QString& path) {
    auto old = Database::open(path, true);
    old->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    old->exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    old->exec(QStringLiteral("CREATE TABLE lama (isi TEXT)"));
    for (int i = 0; i < 40; ++i)
        old->exec(QStringLiteral("INSERT INTO lama (isi) VALUES (?)"), {QString(800, QLatin1Char('a' + i % 26))});
    // Closing checkpoints the -wal into the file and removes it: keep a copy
    // taken while it was open and put it back.
    for (const char* suffix : {"-wal", "-shm"}) {
        QFile::remove(path + QLatin1String(suffix) + QStringLiteral(".simpan"));
        QFile::copy(path + QLatin1String(suffix), path + QLatin1String(suffix) + QStringLiteral(".simpan"));
    }
    old.reset();
    for (const char* suffix : {"-wal", "-shm"}) {
        QFile::remove(path + QLatin1String(suffix));
        QFile::rename(path + QLatin1String(suffix) + QStringLiteral(".simpan"), path + QLatin1String(suffix));
    }
}

}  // namespace bx::test
