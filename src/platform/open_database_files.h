#pragma once
// The database files open now. The save question (askSaveFile, messages.h)
// refuses them and their journals and asks again: a PDF or an export written
// over one would destroy the books. Each connection holds its file while it
// is open and releases it by the name the hold gave.
#include <QString>

namespace bx {

QString holdOpenDatabaseFile(const QString& path);
void releaseOpenDatabaseFile(const QString& held);
// Whether `path` names a database file open now or one of its journals
// (-wal, -shm, -journal).
bool isOpenDatabaseFile(const QString& path);

}  // namespace bx
