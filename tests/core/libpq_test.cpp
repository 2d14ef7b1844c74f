// libpq, the PostgreSQL client, is loaded only for books kept on a server:
// a test binary on SQLite has it nowhere in the process after opening its
// books, and on PostgreSQL the program's own calls (core/libpq.h) reach the
// library Qt's driver loaded for the connection.
#include "core/libpq.h"
#include "support/test_db.h"

#include <link.h>

#include <QFileInfo>
#include <QStringList>

using namespace bx;

namespace {

// The file names of every shared object loaded in this process now.
QStringList loadedObjects() {
    QStringList names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<QStringList*>(data)->append(QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).fileName());
            return 0;
        },
        &names);
    return names;
}

bool libpqLoaded() {
    for (const QString& name : loadedObjects())
        if (name.startsWith(QLatin1String("libpq.so"))) return true;
    return false;
}

}  // namespace

TEST(Libpq, LoadedOnlyForBooksOnAServer) {
    test::TestDb books;
    // A statement run, so that the connection is whole and in use.
    books.db().scalar(QStringLiteral("SELECT 1"));
    // The library the loader reports is a real list (Qt's own is in it).
    ASSERT_TRUE(loadedObjects().filter(QStringLiteral("libQt6Core")).size() == 1)
        << loadedObjects().join(' ').toStdString();
    PGconn* connection = libpq::connectionOf(books.db().handle());
    if (books.engine() == Engine::Sqlite) {
        EXPECT_EQ(connection, nullptr);
        EXPECT_FALSE(libpqLoaded()) << loadedObjects().join(' ').toStdString();
        return;
    }
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(libpqLoaded());
    EXPECT_EQ(libpq::status(connection), CONNECTION_OK);
    EXPECT_EQ(libpq::transactionStatus(connection), PQTRANS_IDLE);
    EXPECT_GE(libpq::socket(connection), 0);
    EXPECT_EQ(libpq::consumeInput(connection), 1);
    EXPECT_STREQ(libpq::errorMessage(connection), "");
}
