// bx-makedb never overwrites a company's books by mistake: a file that
// exists and is not empty, and a server database that holds a company, are
// refused and left exactly as they were; an empty file is built, and a
// non-empty one only when --replace asks for it.
#include "core/database.h"
#include "core/migrations.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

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

// Two runs on one target: each builds under a name of its own. A file
// another run is still writing beside the target is never touched; of two
// runs at once one makes the company and ends with 0, the other is refused
// with what happened and leaves the first one's database as it made it.
TEST_F(MakeDb, RunsOnOneTargetKeepToTheirOwnFiles) {
    if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "files are SQLite's";
    const QString folder = m_db.folder();
    const QString target = folder + QStringLiteral("/toko.db");
    for (const char* name : {".new", ".new-1", ".tmp"}) {
        QFile other(target + QLatin1String(name));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another run's database, half written");
    }
    const QByteArray otherHash = fileHash(target + QStringLiteral(".new"));
    const MakeDbRun alone = makedb({target});
    EXPECT_EQ(alone.exitCode, 0) << alone.errors.toStdString();
    for (const char* name : {".new", ".new-1", ".tmp"})
        EXPECT_EQ(fileHash(target + QLatin1String(name)), otherHash) << name;
    for (const char* name : {".new", ".new-1", ".tmp"}) QFile::remove(target + QLatin1String(name));
    QFile::remove(target);

    QStringList scripts;
    for (const QFileInfo& f : QDir(QStringLiteral(BX_SOURCE_DIR "/data/sample"))
                                  .entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        scripts << f.filePath();
    ASSERT_FALSE(scripts.isEmpty());
    QProcess first, second;
    first.start(makedbProgram(), QStringList{target} + scripts);
    second.start(makedbProgram(), QStringList{target} + scripts);
    ASSERT_TRUE(first.waitForFinished(300000));
    ASSERT_TRUE(second.waitForFinished(300000));
    const int codes[] = {first.exitCode(), second.exitCode()};
    const QString errors[] = {QString::fromUtf8(first.readAllStandardError()),
                              QString::fromUtf8(second.readAllStandardError())};
    EXPECT_EQ(std::count(std::begin(codes), std::end(codes), 0), 1)
        << errors[0].toStdString() << errors[1].toStdString();
    for (int i = 0; i < 2; ++i) {
        if (codes[i] == 0) continue;
        EXPECT_EQ(codes[i], 1);
        EXPECT_TRUE(errors[i].contains(QLatin1String("not empty")) || errors[i].contains(QLatin1String("meanwhile")))
            << errors[i].toStdString();
    }
    auto built = Database::open(target);
    EXPECT_GT(test::rowCount(*built, QStringLiteral("user1")), 0);
    EXPECT_GT(test::rowCount(*built, QStringLiteral("hjurnal")), 0);
    // Nothing of either run is left beside the target.
    const QStringList left = QDir(folder).entryList({QStringLiteral("toko.db.*")}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}
