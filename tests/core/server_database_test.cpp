// On a PostgreSQL server only a database of this program, or an empty one
// made by the administrator, is taken for a company's: a database holding
// anything of another program's (tables in a schema of their own, only an
// extension, only a sequence and a function) and the server's own
// maintenance database are refused at start-up and as a new database's
// target, and are left exactly as they were.
#include "core/database.h"
#include "core/login.h"
#include "core/lokasi.h"
#include "core/migrations.h"
#include "core/new_database.h"
#include "support/test_db.h"

#include <QDir>
#include <QTemporaryDir>

using namespace bx;
using namespace bx::test;

namespace {

class ServerTargets : public DbTest {
protected:
    void SetUp() override {
        if (db().engine() != Engine::Postgres) GTEST_SKIP() << "databases of a server";
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("rahasia"));
        setSharedDatabase(nullptr);
    }
    void TearDown() override { setSharedDatabase(nullptr); }

    // The program folder: the sample database and Lokasi.txt naming `location`.
    void pointLokasiAt(const QString& location) {
        const QString sample = samplePath(folder.path());
        if (!QFileInfo::exists(sample)) migrate(*Database::open(sample, true));
        ASSERT_TRUE(writeLokasi(folder.path(), location));
    }

    QTemporaryDir folder;
};

}  // namespace

TEST_F(ServerTargets, AnotherProgramsDatabaseAndTheMaintenanceDatabaseAreRefusedAndLeftAsTheyWere) {
    ServerDatabase otherApp;
    otherApp.db().exec(QStringLiteral("CREATE SCHEMA app"));
    otherApp.db().exec(QStringLiteral("CREATE TABLE app.invoices (nomor TEXT PRIMARY KEY, total NUMERIC)"));
    otherApp.db().exec(QStringLiteral("INSERT INTO app.invoices VALUES ('F-1', 125000)"));
    // Another program's that holds no table: only an extension, or only a
    // sequence and a function of its own.
    ServerDatabase onlyHstore;
    onlyHstore.db().exec(QStringLiteral("CREATE EXTENSION hstore"));
    ServerDatabase onlyTrigrams;
    onlyTrigrams.db().exec(QStringLiteral("CREATE EXTENSION pg_trgm"));
    ServerDatabase sequenceAndFunction;
    sequenceAndFunction.db().exec(QStringLiteral("CREATE SEQUENCE nomor_faktur START 1001"));
    sequenceAndFunction.db().exec(
        QStringLiteral("CREATE FUNCTION faktur_berikut() RETURNS bigint LANGUAGE sql AS "
                       "'SELECT nextval(''nomor_faktur'')'"));
    // Nothing but an empty schema, or a large object, of another program's.
    ServerDatabase onlySchema;
    onlySchema.db().exec(QStringLiteral("CREATE SCHEMA arsip"));
    ServerDatabase onlyLargeObject;
    onlyLargeObject.db().exec(QStringLiteral("SELECT lo_create(424242)"));
    const struct {
        const char* name;
        QString location;
        QString cause;
    } cases[] = {
        {"only an empty schema", onlySchema.location(),
         QStringLiteral("bukan database perusahaan Brantolex. Isinya skema arsip milik program lain.")},
        {"only a large object", onlyLargeObject.location(),
         QStringLiteral("bukan database perusahaan Brantolex. Isinya large object 424242 milik program lain.")},
        {"another program's tables in their own schema", otherApp.location(),
         QStringLiteral("bukan database perusahaan Brantolex.")},
        {"only the extension hstore", onlyHstore.location(), QStringLiteral("bukan database perusahaan Brantolex.")},
        {"only the extension pg_trgm", onlyTrigrams.location(), QStringLiteral("bukan database perusahaan Brantolex.")},
        {"only a sequence and a function", sequenceAndFunction.location(),
         QStringLiteral("bukan database perusahaan Brantolex.")},
        {"the server's maintenance database", serverDatabaseLocation(QStringLiteral("postgres")),
         QStringLiteral("adalah database milik server PostgreSQL, bukan database perusahaan.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto look = Database::open(c.location);
        const std::vector<QString> before = serverStructure(*look);

        // Named in Lokasi.txt: the sample is used, with the reason.
        messages.clear();
        pointLokasiAt(c.location);
        auto started = openStartupDatabase(folder.path());
        ASSERT_TRUE(started.has_value());
        EXPECT_TRUE(started->isSample);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_TRUE(messages.lastText().contains(c.cause)) << messages.lastText().toStdString();
        setSharedDatabase(nullptr);

        // Chosen as the target of a new company database.
        try {
            createDatabaseFromTemplate(db(), {c.location, kDefaultBusinessType, QStringLiteral("A1")});
            ADD_FAILURE() << "taken as a new database";
        } catch (const RuleError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Database baru tidak berhasil dibuat !")))
                << e.text().toStdString();
        }

        EXPECT_EQ(serverStructure(*look), before);
        EXPECT_EQ(schemaVersion(*look), 0);
    }
    EXPECT_EQ(otherApp.db().scalar(QStringLiteral("SELECT total FROM app.invoices WHERE nomor = 'F-1'")).toInt(),
              125000);
    EXPECT_EQ(sequenceAndFunction.db().scalar(QStringLiteral("SELECT faktur_berikut()")).toInt(), 1001);
}

TEST_F(ServerTargets, AnEmptyDatabaseIsStillTaken) {
    // Empty but for citext, the one extension this program installs itself
    // (an administrator may have made it ready).
    {
        ServerDatabase withCitext;
        withCitext.db().exec(QStringLiteral("CREATE EXTENSION citext"));
        auto made =
            createDatabaseFromTemplate(db(), {withCitext.location(), kDefaultBusinessType, QStringLiteral("A1")});
        ASSERT_TRUE(made);
        EXPECT_GT(schemaVersion(withCitext.db()), 0);
    }
    {
        ServerDatabase empty;
        auto made = createDatabaseFromTemplate(db(), {empty.location(), kDefaultBusinessType, QStringLiteral("A1")});
        ASSERT_TRUE(made);
        EXPECT_GT(schemaVersion(empty.db()), 0);
        EXPECT_EQ(checkLogin(*made, QStringLiteral("Andi"), QStringLiteral("rahasia")).outcome, LoginOutcome::Ok);
    }
    {
        // At start-up the user is asked whether to make the company there.
        ServerDatabase empty;
        pointLokasiAt(empty.location());
        messages.answerNext(Answer::Yes);
        auto started = openStartupDatabase(folder.path());
        ASSERT_TRUE(started.has_value());
        EXPECT_FALSE(started->isSample);
        EXPECT_TRUE(started->noCompanyYet);
        EXPECT_EQ(messages.questions().size(), 1u);
        EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
        EXPECT_GT(schemaVersion(sharedDatabase()), 0);
        setSharedDatabase(nullptr);
    }
}
