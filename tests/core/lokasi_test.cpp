#include "core/database.h"
#include "core/lokasi.h"
#include "core/migrations.h"
#include "support/test_db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

TEST_F(StartupDatabase, UnusableLokasiFallsBackToTheSampleWithItsMessage) {
    makeDatabase(QStringLiteral("brantolex.db"));
    QString real = makeDatabase(QStringLiteral("toko, pusat.db"));
    for (const QByteArray& content : {real.toUtf8(), QByteArray(), QByteArray("/no/such/file.db")}) {
        messages.clear();
        putLokasi(content);
        auto r = openStartupDatabase(dir.path());
        ASSERT_TRUE(r.has_value()) << content.constData();
        EXPECT_TRUE(r->isSample);
        EXPECT_EQ(openedCompany(), QStringLiteral("brantolex.db"));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.lastText(),
                  QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh"));
    }
    // A missing file is never created by the attempt to open it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/no/such/file.db")));
}

TEST_F(StartupDatabase, NoLokasiAndNoSampleEndsTheProgram) {
    auto r = openStartupDatabase(dir.path());
    EXPECT_FALSE(r.has_value());
    EXPECT_FALSE(hasSharedDatabase());
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("Database contoh tidak ditemukan "));
    EXPECT_EQ(messages.messages()[1].icon, MessageIcon::Critical);
}

TEST_F(StartupDatabase, AFileThatIsNoDatabaseCountsAsUnusable) {
    makeDatabase(QStringLiteral("brantolex.db"));
    QString junk = QDir(dir.path()).filePath(QStringLiteral("junk.db"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    ASSERT_TRUE(writeLokasi(dir.path(), junk));
    auto r = openStartupDatabase(dir.path());
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->isSample);
}

TEST_F(StartupDatabase, WrittenLokasiReadsBack) {
    ASSERT_TRUE(writeLokasi(dir.path(), QStringLiteral("/data/a, b.db")));
    QFile f(lokasiPath(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstField(f.readAll()), QStringLiteral("/data/a, b.db"));
}
