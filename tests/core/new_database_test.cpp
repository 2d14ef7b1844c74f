// A new company database from a business type's template: the chosen
// template's rows, zero totals, the creator can log in there, and a failure
// leaves nothing behind and never touches the database in use.
#include "core/new_database.h"
#include "core/login.h"
#include "core/migrations.h"
#include "support/filled_disk.h"
#include "support/test_db.h"
#include "wal_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

using namespace bx;
using namespace bx::test;

namespace {

// An empty database to build in: a new SQLite file, or a new database on the
// PostgreSQL test server (dropped afterwards).
class EmptyDb {
public:
    // `m_dir` is declared before `m_db`, so the folder exists when the file is opened. Members are
    // destroyed in reverse order, so the database closes before the temporary folder is removed.
    EmptyDb() {
        // On a server: a database of its own, as an administrator makes one
        // (an empty schema of a shared database is not empty).
        if (qEnvironmentVariable("BX_TEST_ENGINE") == QLatin1String("postgres"))
            m_server = std::make_unique<ServerDatabase>();
        else
            m_db = Database::open(m_dir.filePath(QStringLiteral("baru.db")), true);
    }
    // Exactly one of the two members is set by the constructor, and this returns whichever it is.
    Database& db() { return m_server ? m_server->db() : *m_db; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
    std::unique_ptr<Database> m_db;
};

// A query with no row yields an invalid value, which `toString` turns into an empty string.
QString text(Database& db, const QString& sql, const QVariantList& values = {}) {
    return db.scalar(sql, values).toString();
}

class NewDatabaseTest : public DbTest {
protected:
    // Account 99.9999 has nonzero `debet1` and `saldo1`. It marks the database in use: a build
    // must never copy it, and `currentSnapshot` notices if the build touches it.
    void SetUp() override {
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("rahasia"));
        db().exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat, debet1, saldo1) "
                           "VALUES ('99.9999', 'Akun Lama', 'AKTIVA', 'D', 500, 500)"));
    }
    // Joins the row counts of the five tables a build fills, each followed by '|', and appends the
    // marker account's `saldo1`. Any added or removed row, or a changed balance, changes the
    // string.
    QString currentSnapshot() {
        QString s;
        for (const char* table : {"coa", "user1", "hitung", "penghubung", "TBL_DEPT"})
            s += QString::number(rowCount(db(), QLatin1String(table))) + QLatin1Char('|');
        return s + text(db(), QStringLiteral("SELECT saldo1 FROM coa WHERE perkiraan = '99.9999'"));
    }
};

// Only an exact, case-sensitive ".db" ending is kept. So "TOKO.DB" becomes "TOKO.DB.db", and
// "toko.db2" becomes "toko.db2.db".
TEST(NewDatabaseFileName, AddsDbUnlessTheNameEndsExactlyInIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"Brantolex", "Brantolex.db"}, {"toko.db", "toko.db"}, {"TOKO.DB", "TOKO.DB.db"}, {"toko.db2", "toko.db2.db"}};
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(newDatabaseFileName(QLatin1String(typed)), QLatin1String(expected)) << typed;
}

// The types are read from the database in use, and the test relies on 0000 and 0001 being the
// first two rows.
TEST_F(NewDatabaseTest, TheBusinessTypesComeWithTheDatabase) {
    const std::vector<BusinessType> types = businessTypes(db());
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(types[0].kode, QStringLiteral("0000"));
    EXPECT_EQ(types[0].jenis, QStringLiteral("DAGANG-UMUM"));
    EXPECT_EQ(types[1].kode, QStringLiteral("0001"));
    EXPECT_EQ(types[1].jenis, QStringLiteral("JASA"));
}

// Each type's own rows; a type without departments keeps the table as it was.
TEST_F(NewDatabaseTest, TheChosenTemplateFillsTheFiveTables) {
    struct Case {
        const char* type;
        const char* account01_1301;  // stock in a trading chart, supplies in a service chart
        const char* incomeAccount;
        const char* incomeName;
        const char* cashierCash;  // penghubung1 "kas"
        int groups;
        int departments;
    };
    const Case cases[] = {
        {"0000", "Persediaan Barang Dagang", "04.1101", "Penjualan", "01.1103", 3, 12},
        {"0001", "Perlengkapan Kerja", "04.1101", "Pendapatan Jasa", "01.1101", 1, 0},
    };
    // Each case builds into its own fresh empty database, taking the template rows from the
    // database in use.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EmptyDb fresh;
        buildFromTemplate(db(), fresh.db(), QLatin1String(c.type), QStringLiteral("A1"));
        Database& n = fresh.db();
        EXPECT_EQ(text(n, QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = '01.1301'")),
                  QLatin1String(c.account01_1301));
        EXPECT_EQ(
            text(n, QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {QLatin1String(c.incomeAccount)}),
            QLatin1String(c.incomeName));
        // Both templates link `rl` to 03.1202 and mark that account with `kode2` 'd'.
        EXPECT_EQ(text(n, QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'rl'")),
                  QStringLiteral("03.1202"));
        EXPECT_EQ(text(n, QStringLiteral("SELECT kode2 FROM coa WHERE perkiraan = '03.1202'")), QStringLiteral("d"));
        EXPECT_EQ(text(n, QStringLiteral("SELECT nomor FROM penghubung1 WHERE kode = 'kas'")),
                  QLatin1String(c.cashierCash));
        // Both templates give `penghubung1` eight rows, while the group and department counts
        // differ per type.
        EXPECT_EQ(rowCount(n, QStringLiteral("penghubung1")), 8);
        EXPECT_EQ(rowCount(n, QStringLiteral("TBL_GROUP")), c.groups);
        EXPECT_EQ(rowCount(n, QStringLiteral("TBL_DEPT")), c.departments);
        // Every linking account names an account of the new chart.
        EXPECT_EQ(n.scalar(QStringLiteral("SELECT count(*) FROM penghubung p WHERE NOT EXISTS "
                                          "(SELECT 1 FROM coa c WHERE c.perkiraan = p.perkiraan AND c.tingkat = 'D')"))
                      .toInt(),
                  0);
        EXPECT_EQ(n.scalar(QStringLiteral("SELECT count(*) FROM penghubung1 p WHERE NOT EXISTS "
                                          "(SELECT 1 FROM coa c WHERE c.perkiraan = p.nomor AND c.tingkat = 'D')"))
                      .toInt(),
                  0);
        // All running totals, both previous-period columns and all twelve budget months start at 0.
        QString sum = QStringLiteral(
            "debet1 + kredit1 + saldo1 + debet + kredit + debet2 + kredit2 + saldo2 + saldo3 "
            "+ debet3 + kredit3");
        // Appends b1 to b12, giving 23 columns in all. ABS keeps a positive and a negative value
        // from cancelling to zero.
        for (int m = 1; m <= 12; ++m) sum += QStringLiteral(" + b%1").arg(m);
        EXPECT_DOUBLE_EQ(n.scalar(QStringLiteral("SELECT SUM(ABS(%1)) FROM coa").arg(sum)).toDouble(), 0);
        EXPECT_EQ(rowCount(n, QStringLiteral("hjurnal")), 0);
        // The account of the database in use did not come along.
        EXPECT_EQ(n.scalar(QStringLiteral("SELECT count(*) FROM coa WHERE perkiraan = '99.9999'")).toInt(), 0);
    }
}

// The empty database is migrated first so that a department row and a template type with only one
// `coa_template` row can be put in before the build. The build then copies that one account with
// its opening saldo, leaves `TBL_DEPT` as it was and leaves `penghubung` empty.
TEST_F(NewDatabaseTest, ATypeWithoutRowsInATemplateLeavesThatTable) {
    EmptyDb fresh;
    Database& n = fresh.db();
    migrate(n);
    n.exec(
        QStringLiteral("INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT) VALUES ('D99', 'G99', 'Lain-lain')"));
    n.exec(QStringLiteral("INSERT INTO jenisusaha (kode, jenis) VALUES ('T1', 'PERCOBAAN')"));
    n.exec(
        QStringLiteral("INSERT INTO coa_template (kodecoa, perkiraan, deskripsi, grup, tingkat, saldo) "
                       "VALUES ('T1', '01.1101', 'Kas', 'AKTIVA', 'D', 250000)"));
    buildFromTemplate(db(), n, QStringLiteral("T1"), QStringLiteral("A1"));
    EXPECT_EQ(rowCount(n, QStringLiteral("coa")), 1);
    EXPECT_DOUBLE_EQ(n.scalar(QStringLiteral("SELECT saldo FROM coa")).toDouble(), 250000)
        << "the opening saldo is copied";
    EXPECT_EQ(text(n, QStringLiteral("SELECT NAMA_DEPT FROM TBL_DEPT")), QStringLiteral("Lain-lain"));
    EXPECT_EQ(rowCount(n, QStringLiteral("TBL_DEPT")), 1);
    EXPECT_EQ(rowCount(n, QStringLiteral("penghubung")), 0);
}

// Uses the default business type and checks that the creator's login succeeds in the new database.
// The creator gets exactly one `hitung` row, whose five counters sum to 0, and `ceksetup` starts
// at 'b' for the wizard.
TEST_F(NewDatabaseTest, TheCreatorLogsInWithAZeroCounterRow) {
    EmptyDb fresh;
    buildFromTemplate(db(), fresh.db(), kDefaultBusinessType, QStringLiteral("A1"));
    const LoginAttempt attempt = checkLogin(fresh.db(), QStringLiteral("Andi"), QStringLiteral("rahasia"));
    EXPECT_EQ(attempt.outcome, LoginOutcome::Ok);
    EXPECT_EQ(attempt.userId, QStringLiteral("A1"));
    EXPECT_EQ(rowCount(fresh.db(), QStringLiteral("user1")), 1);
    EXPECT_EQ(
        fresh.db().scalar(QStringLiteral("SELECT GL + ST + PT + KM + BM FROM hitung WHERE user_id = 'A1'")).toInt(), 0);
    EXPECT_EQ(rowCount(fresh.db(), QStringLiteral("hitung")), 1);
    // The wizard starts on the new database.
    EXPECT_EQ(text(fresh.db(), QStringLiteral("SELECT Status FROM ceksetup WHERE nama = 'setup'")),
              QStringLiteral("b"));
}

TEST_F(NewDatabaseTest, AFailingBuildLeavesTheEmptyDatabaseEmptyAndTheCurrentOneAsItWas) {
    // B1 may make a new database (36) but not administer users (32): there
    // he would be the only user, and nobody could ever give a right.
    QString noRightsEditor(59, QLatin1Char('1'));
    // Rights are numbered from 1, so right 32 is index 31 of the 59-character string.
    noRightsEditor[32 - 1] = QLatin1Char('0');
    m_db.addUser(QStringLiteral("B1"), QStringLiteral("Budi"), QStringLiteral("rahasia"), noRightsEditor);
    const QString before = currentSnapshot();
    struct Case {
        const char* name;
        QString type;
        QString user;
        NewDatabaseOptions options;
    };
    // The hook throws after the refill, so the failure comes late in the build, once the rows are
    // in. It must still leave schema version 0 behind.
    NewDatabaseOptions failing;
    failing.afterRefill = [](Database&) { throw StorageError(QStringLiteral("disk penuh"), {}); };
    const Case cases[] = {
        {"failing refill", kDefaultBusinessType, QStringLiteral("A1"), failing},
        {"unknown type", QStringLiteral("9999"), QStringLiteral("A1"), {}},
        {"unknown creator", kDefaultBusinessType, QStringLiteral("ZZ"), {}},
        {"creator without the rights editor", kDefaultBusinessType, QStringLiteral("B1"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyDb fresh;
        // Every refusal or failure must leave the fresh database at schema version 0 and the
        // database in use matching the snapshot.
        EXPECT_THROW(buildFromTemplate(db(), fresh.db(), c.type, c.user, c.options), AppError);
        EXPECT_EQ(schemaVersion(fresh.db()), 0);
        EXPECT_EQ(currentSnapshot(), before);
    }
    // The creator without the rights editor is tried once more to check the exact text of the
    // `ValidationError`.
    EmptyDb fresh;
    try {
        buildFromTemplate(db(), fresh.db(), kDefaultBusinessType, QStringLiteral("B1"));
        ADD_FAILURE() << "built for a creator without the rights editor";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Database baru hanya bisa dibuat oleh user yang memiliki hak akses \"Bisa "
                                           "melakukan Pengaturan Password dan membuat user baru\": di database baru "
                                           "hanya user ini yang ada !"));
    }
}

// The database in use holds a company, so `RuleError` is thrown; a freshly made empty one passes.
TEST_F(NewDatabaseTest, ADatabaseHoldingACompanyIsNeverRefilled) {
    EXPECT_THROW(requireEmptyDatabase(db()), RuleError);
    EmptyDb fresh;
    EXPECT_NO_THROW(requireEmptyDatabase(fresh.db()));
}

// The whole creation of a file: checked, then renamed into place.
class NewDatabaseFile : public NewDatabaseTest {
protected:
    // The skip comes before the base `SetUp`, so nothing is added to the test database on other
    // engines.
    void SetUp() override {
        if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "a new file is an SQLite database";
        NewDatabaseTest::SetUp();
    }
    // Hidden files are included, so leftover temporary or journal files also count.
    QStringList filesIn() { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir folder;
};

// The request fields are path, business type and creator. Once `made` is reset and the connection
// closed, the folder must hold only `Bengkel.db`, with nothing left from the build or the rename.
TEST_F(NewDatabaseFile, ANewFileOfTheChosenType) {
    const QString target = folder.filePath(newDatabaseFileName(QStringLiteral("Bengkel")));
    auto made = createDatabaseFromTemplate(db(), {target, QStringLiteral("0001"), QStringLiteral("A1")});
    ASSERT_TRUE(made);
    EXPECT_EQ(QFileInfo(made->location()).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
    EXPECT_EQ(text(*made, QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = '04.1101'")),
              QStringLiteral("Pendapatan Jasa"));
    EXPECT_EQ(checkLogin(*made, QStringLiteral("Andi"), QStringLiteral("rahasia")).outcome, LoginOutcome::Ok);
    made.reset();
    EXPECT_EQ(filesIn(), QStringList{QStringLiteral("Bengkel.db")});
}

// Covers a late failure, an unknown type, a name that is only ".db", a missing folder and the path
// of the database in use. The last is refused even with the replace flag set as the fourth field.
// None may leave a file or change the database in use.
TEST_F(NewDatabaseFile, RefusalsAndFailuresLeaveNoFile) {
    const QString before = currentSnapshot();
    NewDatabaseOptions failing;
    failing.afterRefill = [](Database&) { throw StorageError(QStringLiteral("disk penuh"), {}); };
    struct Case {
        const char* name;
        NewDatabaseRequest request;
        NewDatabaseOptions options;
    };
    const Case cases[] = {
        {"failing refill",
         {folder.filePath(QStringLiteral("a.db")), kDefaultBusinessType, QStringLiteral("A1")},
         failing},
        {"unknown type", {folder.filePath(QStringLiteral("a.db")), QStringLiteral("9999"), QStringLiteral("A1")}, {}},
        {"no name", {folder.filePath(QStringLiteral(".db")), kDefaultBusinessType, QStringLiteral("A1")}, {}},
        {"missing folder", {folder.filePath(QStringLiteral("x/a.db")), kDefaultBusinessType, QStringLiteral("A1")}, {}},
        {"the database in use", {db().location(), kDefaultBusinessType, QStringLiteral("A1"), true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(createDatabaseFromTemplate(db(), c.request, c.options), AppError);
        EXPECT_TRUE(filesIn().isEmpty()) << filesIn().join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(currentSnapshot(), before);
    }
}

// A new database file onto a real full disk (a small tmpfs filled to its
// last byte): refused naming the file, the full disk and its folder, as
// every file the clerk asks for; nothing left there, the books in use as
// they were.
TEST_F(NewDatabaseFile, ANewFileOntoAFullDiskIsRefusedNamingTheDisk) {
    // Without a filled tmpfs the test skips and reports why. The expected message names the file,
    // then uses the folder for both `%2` places.
    FilledDisk disk;
    if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
    const QString before = currentSnapshot();
    const QString target = disk.filePath(QStringLiteral("Bengkel.db"));
    try {
        createDatabaseFromTemplate(db(), {target, kDefaultBusinessType, QStringLiteral("A1")});
        ADD_FAILURE() << "a database onto a full disk passed for made";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text().toStdString(),
                  QStringLiteral("Database baru tidak berhasil dibuat !\r\nFile \"%1\" tidak dapat ditulis: disk "
                                 "penuh, tidak ada ruang tersisa di disk tujuan\nFolder tujuan: %2 (disk %2).")
                      .arg(target, disk.folder())
                      .toStdString());
    }
    EXPECT_EQ(disk.leftOver(), QStringList{});
    EXPECT_EQ(currentSnapshot(), before);
}

// Without the replace flag an existing file is refused, and it keeps its 8 bytes ("isi lama").
// With the flag set to true, the file is replaced by a full database.
TEST_F(NewDatabaseFile, AnExistingFileIsReplacedOnlyWhenAsked) {
    const QString target = folder.filePath(QStringLiteral("ada.db"));
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("isi lama");
    existing.close();
    EXPECT_THROW(createDatabaseFromTemplate(db(), {target, kDefaultBusinessType, QStringLiteral("A1")}),
                 ValidationError);
    EXPECT_EQ(QFileInfo(target).size(), 8);
    auto made = createDatabaseFromTemplate(db(), {target, kDefaultBusinessType, QStringLiteral("A1"), true});
    ASSERT_TRUE(made);
    EXPECT_GT(rowCount(*made, QStringLiteral("coa")), 0);
}

// Another workstation makes a file under the same new name while this one
// builds its own: the file that got there first stays, with its journal, and
// this workstation is told the name is taken.
TEST_F(NewDatabaseFile, AFileMadeUnderTheNameMeanwhileStays) {
    // The hook writes the target and its `-wal` while the build is still running, as another
    // workstation would. The final rename must then refuse rather than overwrite. A failed
    // `ASSERT` inside the lambda returns only from the lambda.
    const QString target = folder.filePath(QStringLiteral("toko.db"));
    NewDatabaseOptions meanwhile;
    meanwhile.afterRefill = [&](Database&) {
        for (const QString& name : {target, target + QStringLiteral("-wal")}) {
            QFile other(name);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("buku toko lain");
        }
    };
    try {
        createDatabaseFromTemplate(db(), {target, kDefaultBusinessType, QStringLiteral("A1")}, meanwhile);
        ADD_FAILURE() << "made over the other file";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("File %1 sudah ada.").arg(target));
    }
    // Both of the other workstation's files must keep their bytes unchanged.
    for (const QString& name : {target, target + QStringLiteral("-wal")}) {
        QFile other(name);
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        EXPECT_EQ(other.readAll(), QByteArray("buku toko lain")) << name.toStdString();
    }
    EXPECT_EQ(filesIn(), (QStringList{QStringLiteral("toko.db"), QStringLiteral("toko.db-wal")}));
}

// The old file is replaced with the flag set, and the new one is closed and reopened. It must pass
// `integrity_check` and let the creator log in, so the old `-wal` was not applied to it.
TEST_F(NewDatabaseFile, WrittenOverAnOldDatabaseWithItsWalTheNewFileOpensWhole) {
    const QString target = folder.filePath(QStringLiteral("lama.db"));
    makeDatabaseWithWal(target);
    ASSERT_TRUE(QFile::exists(target + QStringLiteral("-wal")));
    auto made = createDatabaseFromTemplate(db(), {target, kDefaultBusinessType, QStringLiteral("A1"), true});
    ASSERT_TRUE(made);
    made.reset();
    auto reopened = Database::open(target);
    EXPECT_EQ(text(*reopened, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_GT(rowCount(*reopened, QStringLiteral("coa")), 0);
    EXPECT_EQ(checkLogin(*reopened, QStringLiteral("Andi"), QStringLiteral("rahasia")).outcome, LoginOutcome::Ok);
    // `scalar` gives an invalid value when no row matches, so this checks that `sqlite_master` has
    // no object named lama in the new file.
    EXPECT_FALSE(reopened->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'lama'")).isValid());
}

}  // namespace
