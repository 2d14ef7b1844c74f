#include "core/lokasi.h"
#include "core/database.h"
#include "core/migrations.h"
#include "platform/program_log.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

using namespace bx;

TEST(LokasiField, QuotedKeepsCommasUnquotedStopsAtComma) {
    const struct {
        const char* content;
        const char* field;
    } cases[] = {
        {"\"C:\\Data\\Toko, Pusat\\data.db\"\r\n", "C:\\Data\\Toko, Pusat\\data.db"},
        {"C:\\Data\\Toko, Pusat\\data.db\r\n", "C:\\Data\\Toko"},
        {"/srv/data/toko.db\nsecond line", "/srv/data/toko.db"},
        {"", ""},
        {"\"unclosed path\nnext", "unclosed path"},
        {"postgresql://kasir@db.lan:5432/toko", "postgresql://kasir@db.lan:5432/toko"},
    };
    for (const auto& c : cases) EXPECT_EQ(firstField(c.content), QString::fromUtf8(c.field)) << c.content;
}

// A program folder with an optional sample database and Lokasi.txt.
class StartupDatabase : public ::testing::Test {
protected:
    void SetUp() override { resetShared(); }
    void TearDown() override { resetShared(); }
    static void resetShared() { setSharedDatabase(nullptr); }

    QString makeDatabase(const QString& name) {
        QString path = QDir(dir.path()).filePath(name);
        auto db = Database::open(path, true);
        migrate(*db);
        db->exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('X', ?)"), {name});
        return path;
    }
    void putLokasi(const QByteArray& content) {
        QFile f(lokasiPath(dir.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString openedCompany() {
        return sharedDatabase().scalar(QStringLiteral("SELECT nama FROM perusahaan")).toString();
    }

    QTemporaryDir dir;
    MessageRecorder messages;
};

TEST_F(StartupDatabase, QuotedPathWithCommaOpensThatDatabase) {
    makeDatabase(QStringLiteral("brantolex.db"));
    QString real = makeDatabase(QStringLiteral("toko, pusat.db"));
    putLokasi("\"" + real.toUtf8() + "\"\r\n");
    auto r = openStartupDatabase(dir.path());
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->isSample);
    EXPECT_EQ(openedCompany(), QStringLiteral("toko, pusat.db"));
    EXPECT_TRUE(messages.messages().empty());
}

// The database opens on a thread of its own while the caller's work runs;
// whatever was opened, the caller's thread then owns and uses the
// connection: it reads, writes in a transaction and is asked again. The work
// for a database ready for use runs once, before the caller has it: on the
// opening thread for the database Lokasi.txt names, on the caller's for the
// sample and for a company made there.
TEST_F(StartupDatabase, TheCallersWorkRunsOnceOnItsThreadAndTheConnectionIsItsThen) {
    makeDatabase(QStringLiteral("brantolex.db"));
    const QString company = makeDatabase(QStringLiteral("toko.db"));
    const QString notOurs = QDir(dir.path()).filePath(QStringLiteral("catatan.db"));
    migrate(*Database::open(notOurs, true));
    const QString empty = QDir(dir.path()).filePath(QStringLiteral("kosong.db"));
    QFile(empty).open(QIODevice::WriteOnly);
    const struct {
        const char* what;
        QString lokasi;  // empty: no Lokasi.txt
        Answer answer;
        QString opened;
        bool readyBeside;  // the ready work ran on the opening thread
    } cases[] = {
        {"a company database", company, Answer::No, company, true},
        {"no Lokasi.txt", {}, Answer::No, samplePath(dir.path()), false},
        {"a database of no company yet, answered Ya", empty, Answer::Yes, empty, false},
        {"a database of no company yet, answered Tidak", empty, Answer::No, samplePath(dir.path()), false},
        {"a file of another kind", notOurs, Answer::No, samplePath(dir.path()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lokasiPath(dir.path()));
        if (!c.lokasi.isEmpty()) ASSERT_TRUE(writeLokasi(dir.path(), c.lokasi));
        messages.clear();
        messages.answerNext(c.answer);
        std::vector<QThread*> ranOn;
        std::vector<std::pair<QThread*, int>> readyOn;  // thread, and the schema's version it saw
        auto r = openStartupDatabase(
            dir.path(), [&ranOn] { ranOn.push_back(QThread::currentThread()); },
            [&readyOn](Database& ready) { readyOn.emplace_back(QThread::currentThread(), schemaVersion(ready)); });
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->location, c.opened);
        ASSERT_EQ(ranOn.size(), 1u);
        EXPECT_EQ(ranOn[0], QThread::currentThread());
        ASSERT_EQ(readyOn.size(), 1u);
        EXPECT_EQ(readyOn[0].first != QThread::currentThread(), c.readyBeside);
        // Up to date when the work ran.
        EXPECT_EQ(readyOn[0].second, builtInMigrations().back().number);
        Database& db = sharedDatabase();
        ASSERT_TRUE(db.handle().isValid()) << "the connection is not this thread's";
        EXPECT_EQ(db.handle().driver()->thread(), QThread::currentThread());
        db.begin();
        db.run(QStringLiteral("CREATE TABLE dicoba (n INTEGER)"));
        db.run(QStringLiteral("INSERT INTO dicoba (n) VALUES (?)"), {7});
        db.commit();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT n FROM dicoba")).toInt(), 7);
        db.run(QStringLiteral("DROP TABLE dicoba"));
        resetShared();
    }
}

const QString kFallback = QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh");
// The database Lokasi.txt names is there, but cannot be used.
const QString kUnusable = QStringLiteral("Database pada Lokasi.txt tidak dapat dipakai, Anda memakai data contoh");

TEST_F(StartupDatabase, UnusableLokasiFallsBackToTheSampleWithItsMessageAndTheCause) {
    makeDatabase(QStringLiteral("brantolex.db"));
    QString real = makeDatabase(QStringLiteral("toko, pusat.db"));
    const struct {
        QByteArray content;
        QString cause;
    } cases[] = {
        {real.toUtf8(), QStringLiteral("Database tidak ditemukan: ") + real.left(real.indexOf(QLatin1Char(',')))},
        {QByteArray(), QStringLiteral("File Lokasi.txt tidak berisi lokasi database.")},
        {QByteArray("/no/such/file.db"), QStringLiteral("Database tidak ditemukan: /no/such/file.db")},
    };
    for (const auto& c : cases) {
        messages.clear();
        putLokasi(c.content);
        auto r = openStartupDatabase(dir.path());
        ASSERT_TRUE(r.has_value()) << c.content.constData();
        EXPECT_TRUE(r->isSample);
        EXPECT_EQ(openedCompany(), QStringLiteral("brantolex.db"));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.lastText(), kFallback + QStringLiteral("\n\n") + c.cause);
    }
    // A missing file is never created by the attempt to open it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/no/such/file.db")));
}

// An address with a password (against the advice to keep it in ~/.pgpass)
// that cannot be opened: the start-up message names it with the password
// masked.
// A password typed as it is may hold "/", "#", "?", "@" and "%": masked all
// the same.
TEST_F(StartupDatabase, AnAddressWithAPasswordIsShownMasked) {
    makeDatabase(QStringLiteral("brantolex.db"));
    for (const char* address : {"postgresql://toko:Rahasia-Toko-77@127.0.0.1:1/buku",
                                "postgresql://toko:Rahasia/7#7?T@o%ko@127.0.0.1:1/buku"}) {
        SCOPED_TRACE(address);
        messages.clear();
        putLokasi(address);
        auto r = openStartupDatabase(dir.path());
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(r->isSample);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_TRUE(messages.lastText().contains(QStringLiteral("postgresql://toko:****@127.0.0.1:1/buku")))
            << messages.lastText().toStdString();
        for (const char* piece : {"Rahasia", "7#7", "o%ko"})
            EXPECT_FALSE(messages.lastText().contains(QLatin1String(piece))) << messages.lastText().toStdString();
    }
}

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

// Files that are not this program's company database: Lokasi.txt pointing at
// them falls back to the sample, says why, and leaves them byte for byte.
TEST_F(StartupDatabase, AFileThatIsNoCompanyDatabaseIsNeverChanged) {
    makeDatabase(QStringLiteral("brantolex.db"));
    const auto sqliteFile = [&](const QString& name, const QStringList& statements) {
        const QString path = QDir(dir.path()).filePath(name);
        auto db = Database::open(path, true);
        for (const QString& sql : statements) db->exec(sql);
        return path;
    };
    const auto plainFile = [&](const QString& name, const QByteArray& bytes) {
        const QString path = QDir(dir.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const struct {
        QString path;
        QString cause;
    } cases[] = {
        {sqliteFile(QStringLiteral("lain.db"),
                    {QStringLiteral("CREATE TABLE foo (x TEXT)"), QStringLiteral("INSERT INTO foo VALUES ('a')")}),
         QStringLiteral("bukan database perusahaan Brantolex.")},
        {[&] {
             // This program's empty tables, another program's rows beside them.
             const QString path = sqliteFile(QStringLiteral("berbagi.db"), {});
             auto db = Database::open(path);
             migrate(*db);
             db->exec(QStringLiteral("CREATE TABLE faktur (nomor TEXT PRIMARY KEY, total NUMERIC)"));
             db->exec(QStringLiteral("INSERT INTO faktur VALUES ('F-1', 125000)"));
             return path;
         }(),
         QStringLiteral("berbagi.db bukan database perusahaan Brantolex: di samping tabel kosong program ini ada "
                        "tabel faktur milik program lain.")},
        // Another program's views, and no table at all.
        {sqliteFile(QStringLiteral("tampilan.db"), {QStringLiteral("CREATE VIEW ringkasan AS SELECT 1 AS x")}),
         QStringLiteral("tampilan.db bukan database perusahaan Brantolex. Isinya view ringkasan milik program lain.")},
        {sqliteFile(QStringLiteral("bentrok.db"),
                    {QStringLiteral("CREATE TABLE user1 (a TEXT)"), QStringLiteral("INSERT INTO user1 VALUES ('b')")}),
         QStringLiteral("bukan database perusahaan Brantolex.")},
        {plainFile(QStringLiteral("sampah.db"), QByteArray(4096, 'x')),
         QStringLiteral("sampah.db bukan database atau rusak.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = contentOf(c.path);
        messages.clear();
        ASSERT_TRUE(writeLokasi(dir.path(), c.path));
        auto r = openStartupDatabase(dir.path());
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(r->isSample);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_TRUE(messages.lastText().startsWith(kFallback + QStringLiteral("\n\n")))
            << messages.lastText().toStdString();
        EXPECT_TRUE(messages.lastText().contains(c.cause)) << messages.lastText().toStdString();
        resetShared();
        EXPECT_EQ(contentOf(c.path), before) << "the file was changed";
        EXPECT_FALSE(QFile::exists(c.path + QStringLiteral("-wal")));
    }
}

// A database that holds no company yet (an empty file; only this program's
// empty tables, as bx-makedb leaves them without scripts): nobody could log
// in there. The start-up says so and asks: "Tidak" takes the sample and
// leaves the file as it was; "Ya" gives it the tables and hands it back for
// the new-company screen.
TEST_F(StartupDatabase, ADatabaseHoldingNoCompanyYetIsNamedInAQuestion) {
    makeDatabase(QStringLiteral("brantolex.db"));
    const auto fresh = [&](const QString& name, bool tables) {
        const QString path = QDir(dir.path()).filePath(name);
        QFile::remove(path);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        if (tables) migrate(*Database::open(path));
        return path;
    };
    for (const bool tables : {false, true}) {
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(tables ? "only this program's empty tables" : "an empty file");
            const QString path = fresh(tables ? QStringLiteral("tabel.db") : QStringLiteral("kosong.db"), tables);
            const QByteArray before = contentOf(path);
            ASSERT_TRUE(writeLokasi(dir.path(), path));
            messages.clear();
            messages.answerNext(answer);
            auto r = openStartupDatabase(dir.path());
            ASSERT_TRUE(r.has_value());
            ASSERT_EQ(messages.questions().size(), 1u);
            EXPECT_EQ(bx::test::elementAt(messages.questions(), 0).text,
                      QStringLiteral("Database %1 belum berisi data perusahaan: belum ada user, perkiraan maupun "
                                     "transaksi, jadi belum ada yang bisa login.\n\n"
                                     "Buat data perusahaan baru di database ini?  (Ya: pilih jenis usaha dan user "
                                     "pertama.  Tidak: Anda memakai data contoh)")
                          .arg(path));
            EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
            if (answer == Answer::No) {
                EXPECT_TRUE(r->isSample);
                EXPECT_FALSE(r->noCompanyYet);
                resetShared();
                EXPECT_EQ(contentOf(path), before) << "the file was changed";
            } else {
                EXPECT_FALSE(r->isSample);
                EXPECT_TRUE(r->noCompanyYet);
                EXPECT_EQ(r->location, path);
                EXPECT_EQ(schemaVersion(sharedDatabase()), builtInMigrations().last().number);
                EXPECT_TRUE(holdsNoCompanyYet(sharedDatabase()));
                resetShared();
            }
        }
    }
}

// A company database of an older version that cannot be brought up to date:
// not a missing file. The user chooses; the database stays as it was.
TEST_F(StartupDatabase, AFailedMigrationAsksAndLeavesTheDatabaseAsItWas) {
    makeDatabase(QStringLiteral("brantolex.db"));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("lama.db"));
    {
        auto db = Database::open(path, true);
        migrate(*db, 4);
        db->exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('X', 'Toko Lama')"));
        // Something the next migration does not expect.
        db->exec(QStringLiteral("ALTER TABLE status ADD COLUMN holder TEXT"));
    }
    const QByteArray before = contentOf(path);
    ASSERT_TRUE(writeLokasi(dir.path(), path));
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        messages.clear();
        messages.answerNext(answer);
        auto r = openStartupDatabase(dir.path());
        ASSERT_EQ(messages.questions().size(), 1u);
        const QString question = bx::test::elementAt(messages.questions(), 0).text;
        EXPECT_TRUE(question.contains(QStringLiteral("0005"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("Pakai data contoh?"))) << question.toStdString();
        EXPECT_TRUE(messages.messages().empty()) << "not the message of a missing file";
        if (answer == Answer::No) {
            EXPECT_FALSE(r.has_value()) << "the program ends";
        } else {
            ASSERT_TRUE(r.has_value());
            EXPECT_TRUE(r->isSample);
        }
        resetShared();
        EXPECT_EQ(contentOf(path), before) << "the database was changed";
    }
}

TEST_F(StartupDatabase, ALocalFileGetsTheWriteAheadLogAFileOnANetworkShareKeepsItsJournalAndIsToldSo) {
    makeDatabase(QStringLiteral("brantolex.db"));
    const QString real = makeDatabase(QStringLiteral("toko.db"));
    ASSERT_TRUE(writeLokasi(dir.path(), real));
    ASSERT_TRUE(openStartupDatabase(dir.path()).has_value());
    EXPECT_TRUE(sharedDatabase().writeAheadLog());
    EXPECT_TRUE(messages.messages().empty());
    resetShared();

    const QString shared = makeDatabase(QStringLiteral("di-server.db"));
    ASSERT_TRUE(writeLokasi(dir.path(), shared));
    setNetworkShareProbe([](const QString&) { return true; });
    auto r = openStartupDatabase(dir.path());
    setNetworkShareProbe(nullptr);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->isSample);
    EXPECT_FALSE(sharedDatabase().writeAheadLog());
    EXPECT_EQ(sharedDatabase().scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower(),
              QStringLiteral("delete"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("PostgreSQL")));
}

TEST_F(StartupDatabase, NoLokasiAndNoSampleEndsTheProgram) {
    auto r = openStartupDatabase(dir.path());
    EXPECT_FALSE(r.has_value());
    EXPECT_FALSE(hasSharedDatabase());
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 1).text, QStringLiteral("Database contoh tidak ditemukan "));
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 1).icon, MessageIcon::Critical);
}

TEST_F(StartupDatabase, WrittenLokasiReadsBack) {
    ASSERT_TRUE(writeLokasi(dir.path(), QStringLiteral("/data/a, b.db")));
    QFile f(lokasiPath(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstField(f.readAll()), QStringLiteral("/data/a, b.db"));
}

// A relative path in Lokasi.txt names a file beside Lokasi.txt: the program
// started from another folder, holding a database of the same name, opens
// the one beside Lokasi.txt, without a message.
TEST_F(StartupDatabase, ARelativePathIsReadBesideLokasi) {
    makeDatabase(QStringLiteral("brantolex.db"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data")));
    const QString beside = makeDatabase(QStringLiteral("data/toko.db"));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(elsewhere.path()).mkdir(QStringLiteral("data")));
    Database::open(QDir(elsewhere.path()).filePath(QStringLiteral("data/toko.db")), true)
        ->exec(QStringLiteral("CREATE TABLE lain (isi TEXT)"));
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    for (const QByteArray& content : {QByteArray("\"data/toko.db\"\r\n"), QByteArray("./data/toko.db")}) {
        messages.clear();
        putLokasi(content);
        auto r = openStartupDatabase(dir.path());
        ASSERT_TRUE(r.has_value()) << content.constData();
        EXPECT_FALSE(r->isSample);
        EXPECT_EQ(r->location, beside);
        EXPECT_EQ(openedCompany(), QStringLiteral("data/toko.db"));
        EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
        resetShared();
    }
    QDir::setCurrent(startedIn);
}

namespace {

QStringList g_logged;
void recordLog(QtMsgType, const QMessageLogContext& context, const QString& text) {
    g_logged.append(QString::fromLatin1(context.category) + QLatin1Char(' ') + text);
}

}  // namespace

// A server that cannot be reached at start-up: the message is the program's
// own Indonesian; the driver's English goes to the log.
TEST_F(StartupDatabase, AServerThatRefusesIsToldInIndonesianWithTheDriversTextInTheLog) {
    makeDatabase(QStringLiteral("brantolex.db"));
    putLokasi("postgresql://toko@127.0.0.1:1/buku");
    g_logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(recordLog);
    auto r = openStartupDatabase(dir.path());
    qInstallMessageHandler(before);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->isSample);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), kFallback + QStringLiteral("\n\nDatabase tidak dapat dibuka: "
                                                              "postgresql://toko@127.0.0.1:1/buku\n"
                                                              "Server PostgreSQL tidak dapat dihubungi. Periksa alamat "
                                                              "server dan apakah server sedang berjalan. Keterangan "
                                                              "lengkap dicatat di log program."));
    const QStringList logged = g_logged.filter(QStringLiteral("bx.database connection to postgresql://toko@"));
    ASSERT_EQ(logged.size(), 1) << g_logged.join('\n').toStdString();
    EXPECT_TRUE(logged[0].contains(QStringLiteral("127.0.0.1"))) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(QStringLiteral("refused"), Qt::CaseInsensitive)) << logged[0].toStdString();
}

// The log the message points to is a file the shop can find: the message
// names it, and it holds the driver's text.
TEST_F(StartupDatabase, TheMessageNamesTheLogFileThatHoldsTheDriversText) {
    makeDatabase(QStringLiteral("brantolex.db"));
    putLokasi("postgresql://toko@127.0.0.1:1/buku");
    const QString log = QDir(dir.path()).filePath(QStringLiteral("brantolex.log"));
    startProgramLog(log);
    auto r = openStartupDatabase(dir.path());
    stopProgramLog();
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.lastText().endsWith(QStringLiteral("Keterangan lengkap dicatat di log program: ") + log))
        << messages.lastText().toStdString();
    const QString written = QString::fromUtf8(contentOf(log));
    EXPECT_TRUE(written.contains(QStringLiteral("bx.database: connection to postgresql://toko@127.0.0.1:1/buku")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("refused"), Qt::CaseInsensitive)) << written.toStdString();
    // Lokasi.txt was found: the message keeps its caption and says why below
    // it; the log never says it was not found.
    EXPECT_TRUE(messages.lastText().startsWith(kFallback)) << messages.lastText().toStdString();
    EXPECT_FALSE(written.contains(QLatin1String("tidak di temukan"))) << written.toStdString();
    EXPECT_TRUE(written.contains(kUnusable)) << written.toStdString();
}
