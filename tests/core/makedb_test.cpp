// bx-makedb never overwrites a company's books by mistake: a file that
// exists and is not empty, and a server database that holds a company, are
// refused and left exactly as they were; an empty file is built, and a
// non-empty one only when --replace asks for it.
#include "core/database.h"
#include "core/migrations.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

using namespace bx;

namespace {

// The tool beside the program, as the build lays them out.
QString makedbProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/bx-makedb"); }

struct MakeDbRun {
    int exitCode = -1;
    QString errors;
};

MakeDbRun makedb(const QStringList& args) {
    QProcess p;
    p.start(makedbProgram(), args);
    if (!p.waitForFinished(120000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class MakeDb : public test::DbTest {
protected:
    void SetUp() override {
        if (!QFile::exists(makedbProgram())) GTEST_SKIP() << "bx-makedb is not built beside the tests";
    }
};

}  // namespace

// The test's own database (a file on SQLite, a server database on
// PostgreSQL), holding a company: refused, every row as before.
TEST_F(MakeDb, ADatabaseHoldingACompanyIsRefusedAndLeftAsItWas) {
    db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('TK', 'Toko Lama')"));
    const std::vector<QString> before = test::databaseContents(db());
    const QByteArray hash = db().engine() == Engine::Sqlite ? fileHash(db().location()) : QByteArray();
    const MakeDbRun run = makedb({db().location()});
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.isEmpty());
    EXPECT_EQ(test::databaseContents(db()), before);
    if (db().engine() == Engine::Sqlite) {
        EXPECT_EQ(fileHash(db().location()), hash);
    }
}

// Files: what exists and is not empty is refused unless --replace; an empty
// file and a new name are built.
TEST_F(MakeDb, AFileIsBuiltOnlyWhereNothingWouldBeLost) {
    if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "files are SQLite's";
    const QString folder = m_db.folder();
    const struct {
        const char* name;
        QByteArray content;  // written first; null: no file
        bool replace;
        int exitCode;
    } cases[] = {
        {"books.db", QByteArray("not a database, but not nothing either"), false, 1},
        {"empty.db", QByteArray(""), false, 0},
        {"new.db", QByteArray(), false, 0},
        {"replaced.db", QByteArray("old books"), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + QLatin1Char('/') + QLatin1String(c.name);
        if (!c.content.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const QByteArray hash = fileHash(path);
        QStringList args;
        if (c.replace) args << QStringLiteral("--replace");
        args << path;
        const MakeDbRun run = makedb(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        if (c.exitCode != 0) {
            EXPECT_EQ(fileHash(path), hash);  // the file as it was, byte for byte
            EXPECT_TRUE(run.errors.contains(QLatin1String("--replace"))) << run.errors.toStdString();
            continue;
        }
        auto built = Database::open(path);
        EXPECT_GT(schemaVersion(*built), 0);
    }
}
