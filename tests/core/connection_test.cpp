// Several workstations on PostgreSQL: a connection the server ends, a server
// that stops and starts again, and a workstation whose network freezes in the
// middle of a save. The save in flight fails whole with a message of its own,
// the next action works on a reopened connection, and a dark workstation
// holds the others only within the connection limits.
#include "core/doc_number.h"
#include "core/migrations.h"
#include "core/save_lock.h"
#include "core/save_runner.h"
#include "core/unit_of_work.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/program_log.h"
#include "support/lock_checks.h"
#include "support/test_db.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace bx;

namespace {

const QString kLost = QStringLiteral("Hubungan ke server database terputus. Dokumen tidak tersimpan.");
const QString kNoAnswer = QStringLiteral("Server database tidak menjawab. Dokumen tidak tersimpan.");
const QString kBusy = QStringLiteral("Database sedang dipakai workstation lain. Coba lagi sebentar lagi.");

bool onPostgres() { return qEnvironmentVariable("BX_TEST_ENGINE") == QLatin1String("postgres"); }

int backendPid(Database& db) { return db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt(); }

// The save every case runs: the program's runner under the save lock, a
// document number from the user's counter (its row stays locked until the
// save ends) and the document's row; `midway` runs between the two writes,
// `beforeCommit` after them.
void saveDocument(Database& db, const QString& mark, const SaveFailure& how, const std::function<void()>& midway = {},
                  const std::function<void()>& beforeCommit = {}) {
    runLockedSave(db, how, [&](Database& work) {
        const DocumentNumber number = numberDocument(work, QStringLiteral("GL"), QStringLiteral("reset_log"),
                                                     QStringLiteral("alasan"), QString(), QStringLiteral("AD"));
        if (midway) midway();
        work.run(QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) VALUES ('2024-03-15', ?, ?, "
                                "'DOC')"),
                 {mark, number.nomor});
        if (beforeCommit) beforeCommit();
    });
}

const SaveFailure kSales = refusalsPassFailure(QStringLiteral("Pesan"), QString());
const SaveFailure kPurchase = leadBeforeEveryCause(QStringLiteral("Data pembelian gagal disimpan."));

int documents(Database& db, const QString& mark) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM reset_log WHERE modul = 'DOC' AND oleh = ?"), {mark}).toInt();
}
int counter(Database& db) { return db.scalar(QStringLiteral("SELECT GL FROM hitung WHERE user_id = 'AD'")).toInt(); }
int automaticFrees(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM reset_log WHERE alasan LIKE 'Dilepas otomatis%'")).toInt();
}

// The text a failure reaches the screen with.
template <class F>
QString failureOf(F&& action) {
    try {
        action();
    } catch (const AppError& e) {
        return e.text();
    }
    return QStringLiteral("(no failure)");
}

// ---------------------------------------------------------------------------
// On the test run's server.

class ConnectionLoss : public test::DbTest {
protected:
    void SetUp() override {
        if (db().engine() != Engine::Postgres) GTEST_SKIP() << "server connections are PostgreSQL's";
        m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
        admin = m_db.openSecond();
    }
    // Ends `db`'s server connection from the server, as an administrator or a
    // restarting server does, and waits until it is gone.
    void endFromServer(Database& db) {
        const int pid = backendPid(db);
        ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).toBool());
    }
    clock::FixedClock day{QDate(2024, 3, 15)};
    std::unique_ptr<Database> admin;
};

TEST_F(ConnectionLoss, EveryConnectionCarriesTheLimitsAlsoAfterResetAndReopen) {
    const auto expectLimits = [](Database& db) {
        const auto show = [&db](const char* name) {
            return db.scalar(QStringLiteral("SELECT current_setting(?)"), {QLatin1String(name)}).toString();
        };
        EXPECT_EQ(show("lock_timeout"), QStringLiteral("5s"));
        EXPECT_EQ(show("idle_in_transaction_session_timeout"), QStringLiteral("30s"));
        EXPECT_EQ(show("client_min_messages"), QStringLiteral("warning"));
    };
    expectLimits(db());
    expectLimits(*admin);
    db().exec(QStringLiteral("RESET ALL"));
    expectLimits(db());
    const QString before = db().connectionId();
    endFromServer(db());
    expectLimits(db());  // reopened with the same settings
    EXPECT_NE(db().connectionId(), before);
}

// The save in flight when its connection is ended fails whole, under either
// failure policy, with the lost-connection message (no driver text); the
// next save on the same connection object reopens, frees the save lock the
// dead connection left (logged as freed automatically) and saves.
TEST_F(ConnectionLoss, TheSaveInFlightFailsWholeAndTheNextSaveReopensAndSaves) {
    const struct {
        const char* name;
        const SaveFailure& how;
        QString lead;
    } policies[] = {{"sales", kSales, QString()},
                    {"purchase", kPurchase, QStringLiteral("Data pembelian gagal disimpan.\n")}};
    int saved = 0;
    for (const auto& p : policies) {
        SCOPED_TRACE(p.name);
        const QString before = db().connectionId();
        const int freedBefore = automaticFrees(*admin);
        const QString text =
            failureOf([&] { saveDocument(db(), QStringLiteral("lost"), p.how, [&] { endFromServer(db()); }); });
        // The message stands alone: no lead of the save's own blaming the
        // typing or asking for a restart.
        EXPECT_TRUE(text.startsWith(kLost)) << text.toStdString();
        EXPECT_EQ(text.count(kLost), 1) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("connection"))) << "the driver's text is shown";
        EXPECT_TRUE(db().connectionLost());
        // Nothing of it is in the database: no document, the counter as before;
        // the lock row still names the dead connection.
        EXPECT_EQ(documents(*admin, QStringLiteral("lost")), 0);
        EXPECT_EQ(counter(*admin), saved);
        EXPECT_FALSE(saveLockFree(*admin));

        saveDocument(db(), QStringLiteral("next"), p.how);
        ++saved;
        EXPECT_NE(db().connectionId(), before);
        EXPECT_EQ(documents(*admin, QStringLiteral("next")), saved);
        EXPECT_EQ(counter(*admin), saved);
        EXPECT_EQ(automaticFrees(*admin), freedBefore + 1);
        EXPECT_TRUE(saveLockFree(*admin));
    }
}

// A connection ended while the workstation was idle costs no action: the
// next save, or read, finds it closed before it sends anything and works on
// a new one.
TEST_F(ConnectionLoss, AConnectionEndedBetweenActionsCostsNoAction) {
    saveDocument(db(), QStringLiteral("first"), kSales);
    endFromServer(db());
    saveDocument(db(), QStringLiteral("second"), kSales);
    EXPECT_EQ(documents(*admin, QStringLiteral("second")), 1);
    EXPECT_EQ(automaticFrees(*admin), 0);  // the lock was free: nothing to free

    endFromServer(db());
    EXPECT_EQ(counter(db()), 2);
    EXPECT_TRUE(saveLockFree(db()));
}

// A reconnection is one note in the program log, whether the connection was
// found closed before a save or lost under one: never a note per statement
// the old connection had prepared ("Unable to free statement").
TEST_F(ConnectionLoss, AReconnectionIsOneNoteInTheLog) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brantolex.log"));
    startProgramLog(path);
    const auto notes = [&] {
        QFile f(path);
        QStringList lines;
        if (f.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QFile::remove(path);
        return lines;
    };
    saveDocument(db(), QStringLiteral("first"), kSales);
    for (int i = 0; i < 20; ++i) counter(db());
    notes();
    endFromServer(db());
    saveDocument(db(), QStringLiteral("second"), kSales);
    const QStringList idle = notes();
    EXPECT_EQ(idle.size(), 1) << idle.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(idle.join(QString()).contains(QLatin1String("reopened")));

    // Lost under a save: the loss, then the reopening.
    failureOf([&] { saveDocument(db(), QStringLiteral("lost"), kSales, [&] { endFromServer(db()); }); });
    saveDocument(db(), QStringLiteral("third"), kSales);
    const QStringList lost = notes();
    stopProgramLog();
    // The loss as the save met it, and the reopening.
    EXPECT_EQ(lost.size(), 2) << lost.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lost.filter(QStringLiteral("reopened")).size(), 1) << lost.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lost.filter(QStringLiteral("Unable to free")).isEmpty()) << lost.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(documents(*admin, QStringLiteral("third")), 1);
}

// The connection that took the save lock is ended before the save's
// transaction begins: the transaction runs on a new connection, which does
// not hold the lock, so the save never commits there; the next save frees
// the lock the dead connection left.
TEST_F(ConnectionLoss, ASaveWhoseLockWentWithItsConnectionNeverCommits) {
    {
        SaveLock lock(db());
        endFromServer(db());
        UnitOfWork work(db());
        db().run(
            QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) VALUES ('2024-03-15', "
                           "'unlocked', 'x', 'DOC')"));
        EXPECT_TRUE(failureOf([&] { lock.releaseInTransaction(); }).startsWith(kLost));
    }
    EXPECT_EQ(documents(*admin, QStringLiteral("unlocked")), 0);
    EXPECT_FALSE(saveLockFree(*admin));
    saveDocument(db(), QStringLiteral("next"), kSales);
    EXPECT_EQ(automaticFrees(*admin), 1);
    EXPECT_TRUE(saveLockFree(*admin));
}

// ---------------------------------------------------------------------------
// On a server of the test's own (it is stopped, and its network frozen),
// listening on a loopback TCP port.

int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

class OwnServer {
public:
    // Starts a new cluster with a migrated database `bx_own`; empty, or why not.
    QString start() {
        const QStringList bins =
            QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& v : bins)
            if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(v)))
                m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(v);
        if (m_bin.isEmpty()) return QStringLiteral("the PostgreSQL server programs are not installed");
        m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/bx-own-XXXXXX"));
        if (!m_dir->isValid()) return QStringLiteral("no temporary folder");
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        if (::geteuid() == 0) {  // the server refuses to run as root
            const passwd* pg = ::getpwnam("postgres");
            if (!pg || ::chown(m_dir->path().toLocal8Bit().constData(), pg->pw_uid, pg->pw_gid) != 0)
                return QStringLiteral("running as root without a postgres user");
        }
        m_port = freeLoopbackPort();
        if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data(), QStringLiteral("-U"), QStringLiteral("bx"),
                                            QStringLiteral("--auth=trust"), QStringLiteral("-E"),
                                            QStringLiteral("UTF8"), QStringLiteral("--no-sync")}))
            return QStringLiteral("initdb failed");
        if (!startAgain()) return QStringLiteral("the server did not start");
        if (!run(QStringLiteral("createdb"),
                 {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_port),
                  QStringLiteral("-U"), QStringLiteral("bx"), QStringLiteral("bx_own")}))
            return QStringLiteral("createdb failed");
        auto db = Database::open(uri(QStringLiteral("bx_own")));
        db->exec(QStringLiteral("CREATE EXTENSION citext"));
        migrate(*db, 0);
        return {};
    }
    ~OwnServer() {
        if (!m_bin.isEmpty() && m_dir)
            run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"),
                                           QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    bool stop() {
        return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"),
                                              QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    }
    bool startAgain() {
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), data(), QStringLiteral("-l"), m_dir->filePath(QStringLiteral("server.log")),
                    QStringLiteral("-w"), QStringLiteral("-o"),
                    QStringLiteral("-k %1 -p %2 -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=40")
                        .arg(m_dir->path())
                        .arg(m_port),
                    QStringLiteral("start")});
    }
    int port() const { return m_port; }
    QString uri(const QString& database, int port = 0) const {
        return QStringLiteral("postgresql://bx@127.0.0.1:%1/%2").arg(port ? port : m_port).arg(database);
    }

private:
    QString data() const { return m_dir->filePath(QStringLiteral("data")); }
    bool run(const QString& program, QStringList args) const {
        QProcess p;
        QString exe = m_bin + program;
        if (::geteuid() == 0) {
            args.prepend(exe);
            args.prepend(QStringLiteral("--"));
            args.prepend(QStringLiteral("postgres"));
            args.prepend(QStringLiteral("-u"));
            exe = QStringLiteral("runuser");
        }
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(exe, args);
        if (!p.waitForFinished(60000)) return false;
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString m_bin;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_port = 0;
};

// A network between one workstation and the server: passes bytes both ways
// until frozen; then it passes nothing more, while both ends' sockets stay
// open (packets that no longer arrive). Its end closes every connection.
class Relay {
public:
    explicit Relay(int serverPort) : m_serverPort(serverPort) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 8) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("relay cannot listen");
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~Relay() {
        m_stop = true;
        m_thread.join();
        for (const auto& [a, b] : m_pairs) {
            ::close(a);
            ::close(b);
        }
        ::close(m_listen);
    }
    int port() const { return m_port; }
    // Returns once the relay passes nothing more: its loop has started a
    // round after the freeze, however long the last one took.
    void freeze() {
        m_frozen = true;
        std::unique_lock lock(m_roundMutex);
        const quint64 seen = m_rounds;
        m_roundDone.wait(lock, [&] { return m_rounds >= seen + 2; });
    }
    // Freezes once a statement holding `text` has passed to the server.
    void freezeAfter(const char* text) {
        std::lock_guard lock(m_markerMutex);
        m_marker = text;
    }

private:
    void run() {
        char buffer[16384];
        while (!m_stop) {
            {
                std::lock_guard lock(m_roundMutex);
                ++m_rounds;
            }
            m_roundDone.notify_all();
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            if (!m_frozen)
                for (const auto& [a, b] : m_pairs) {
                    fds.push_back({a, POLLIN, 0});
                    fds.push_back({b, POLLIN, 0});
                }
            if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                const int client = ::accept(m_listen, nullptr, nullptr);
                const int server = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(quint16(m_serverPort));
                if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                    m_pairs.emplace_back(client, server);
                } else {
                    ::close(client);
                    ::close(server);
                }
                continue;  // the list of sockets changed
            }
            if (m_frozen) continue;
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const auto& pair = m_pairs[(i - 1) / 2];
                const int to = fds[i].fd == pair.first ? pair.second : pair.first;
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n <= 0) {
                    ::shutdown(to, SHUT_WR);
                    continue;
                }
                for (ssize_t done = 0; done < n;) {
                    const ssize_t w = ::write(to, buffer + done, size_t(n - done));
                    if (w <= 0) break;
                    done += w;
                }
                if (fds[i].fd == pair.first) {
                    std::lock_guard lock(m_markerMutex);
                    if (!m_marker.isEmpty() && QByteArray(buffer, int(n)).contains(m_marker)) {
                        m_frozen = true;
                        break;
                    }
                }
            }
        }
    }
    int m_serverPort;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_frozen{false};
    std::mutex m_roundMutex;
    std::condition_variable m_roundDone;
    quint64 m_rounds = 0;
    std::mutex m_markerMutex;
    QByteArray m_marker;
    std::vector<std::pair<int, int>> m_pairs;
    std::thread m_thread;
};

// The limits lowered for a test, the program's own back afterwards.
struct LimitsFor {
    explicit LimitsFor(const ConnectionLimits& l) : saved(connectionLimits()) { setConnectionLimits(l); }
    ~LimitsFor() { setConnectionLimits(saved); }
    ConnectionLimits saved;
};

ConnectionLimits testLimits() {
    ConnectionLimits l;
    l.connectTimeoutS = 2;
    l.keepaliveIdleS = 1;
    l.keepaliveIntervalS = 1;
    l.keepaliveCount = 2;
    l.tcpUserTimeoutMs = 2000;
    l.idleInTransactionMs = 1500;
    l.lockTimeoutMs = 700;
    return l;
}

class OwnServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!onPostgres()) return;
        server = new OwnServer;
        why = new QString(server->start());
    }
    static void TearDownTestSuite() {
        delete server;
        delete why;
        server = nullptr;
        why = nullptr;
    }
    void SetUp() override {
        if (!onPostgres()) GTEST_SKIP() << "runs with the PostgreSQL tests";
        if (!why->isEmpty()) GTEST_SKIP() << why->toStdString();
        // A database of this test's own, copied from the migrated one.
        name = QStringLiteral("t%1").arg(++copies);
        {
            auto admin = Database::open(server->uri(QStringLiteral("postgres")));
            admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE bx_own").arg(name));
        }
        auto db = Database::open(server->uri(name));
        db->exec(
            QStringLiteral("INSERT INTO user1 (user_id, \"User\", Password, Flag, kelompok) "
                           "VALUES ('AD', 'Admin', 'x', '1', 'a')"));
        db->exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES ('AD')"));
    }
    static inline OwnServer* server = nullptr;
    static inline QString* why = nullptr;
    static inline int copies = 0;
    QString name;
    clock::FixedClock day{QDate(2024, 3, 15)};
};

// The server stops in the middle of a save and starts again: the save fails
// whole with the lost-connection message, a save while it is down says the
// server does not answer, and the first save once it is up again saves, on
// the same connection object, without the program starting again.
TEST_F(OwnServerTest, AServerStoppedMidSaveAndStartedAgain) {
    LimitsFor limits(testLimits());
    auto db = Database::open(server->uri(name));
    saveDocument(*db, QStringLiteral("before"), kSales);

    EXPECT_TRUE(failureOf([&] {
                    saveDocument(*db, QStringLiteral("lost"), kPurchase, [&] { ASSERT_TRUE(server->stop()); });
                }).startsWith(kLost));
    QElapsedTimer down;
    down.start();
    EXPECT_TRUE(failureOf([&] { saveDocument(*db, QStringLiteral("down"), kSales); }).startsWith(kNoAnswer));
    EXPECT_LT(down.elapsed(), 2000 + 3000);  // within the connect limit
    // A read while it is down (the next number "Transaksi Baru" proposes)
    // lost no document: it says the data could not be read.
    const QString read = failureOf([&] { docNumber(*db, QStringLiteral("GL"), QStringLiteral("AD")); });
    EXPECT_TRUE(read.startsWith(QStringLiteral("Server database tidak menjawab. Data tidak dapat dibaca.")))
        << read.toStdString();
    EXPECT_FALSE(read.contains(QLatin1String("Dokumen tidak tersimpan")));

    ASSERT_TRUE(server->startAgain());
    saveDocument(*db, QStringLiteral("after"), kSales);
    EXPECT_EQ(documents(*db, QStringLiteral("before")), 1);
    EXPECT_EQ(documents(*db, QStringLiteral("lost")), 0);
    EXPECT_EQ(documents(*db, QStringLiteral("down")), 0);
    EXPECT_EQ(documents(*db, QStringLiteral("after")), 1);
    EXPECT_EQ(counter(*db), 2);
    EXPECT_EQ(automaticFrees(*db), 1);  // the lock the stopped save held
    EXPECT_TRUE(saveLockFree(*db));
}

// Workstations saving while the server restarts under them: the saves in
// flight fail whole, the locks their ended sessions held are freed by the
// next takers, every save finds only its own take holding the lock, and
// once the server is back every workstation saves again.
TEST_F(OwnServerTest, SavesAcrossAServerRestartHoldTheLockOneTakeAtATime) {
    LimitsFor limits(testLimits());
    const test::LockWait programsWait;
    constexpr int kStations = 3;
    std::atomic<bool> restarted{false}, stop{false};
    std::atomic<int> savedAfter[kStations] = {};
    std::atomic<int> lost{0};
    std::mutex totalsMutex;
    test::CheckedSaves totals;
    std::vector<std::thread> stations;
    for (int w = 0; w < kStations; ++w)
        stations.emplace_back([&, w] {
            test::CheckedSaves out;
            try {
                auto db = Database::open(server->uri(name));
                while (!stop) {
                    try {
                        const int before = out.saved;
                        test::saveChecked(*db, QStringLiteral("S%1").arg(w), out);
                        if (restarted && out.saved > before) ++savedAfter[w];
                    } catch (const StorageError&) {
                        ++lost;  // the server went away under this save
                    }
                    QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            const std::lock_guard lock(totalsMutex);
            totals.add(out);
        });
    QThread::msleep(400);
    ASSERT_TRUE(server->stop());
    QThread::msleep(200);
    ASSERT_TRUE(server->startAgain());
    restarted = true;
    QElapsedTimer t;
    t.start();
    const auto everyStationSaved = [&] {
        return std::all_of(std::begin(savedAfter), std::end(savedAfter), [](const auto& n) { return n >= 10; });
    };
    while (!everyStationSaved() && t.elapsed() < 30000) QThread::msleep(20);
    stop = true;
    for (std::thread& th : stations) th.join();
    EXPECT_TRUE(everyStationSaved()) << "a workstation did not save again after the restart";
    EXPECT_GT(lost.load(), 0) << "no save met the restart";
    EXPECT_EQ(totals.violations, 0) << "a save found another take holding the lock";
    EXPECT_EQ(totals.busy + totals.reset, 0) << "a save was refused for the lock";
    auto db = Database::open(server->uri(name));
    EXPECT_TRUE(saveLockFree(*db));
    std::printf("%d saves checked across the restart, %d failed with it\n", totals.saved, lost.load());
}

// One workstation, connected through the relay, is in the middle of a save
// (the save lock taken, its counter row written) when its network freezes.
// Its thread stays blocked on the server's answer until the relay closes.
class DarkWorkstation {
public:
    // `relay`: the network it works through, closed when it goes.
    DarkWorkstation(std::optional<Relay>& relay, const QString& uri) : m_relay(relay) {
        m_thread = std::thread([this, uri] {
            try {
                auto db = Database::open(uri);
                m_pid = backendPid(*db);
                const std::function<void()> freezeHere = [&] {
                    std::unique_lock lock(m_mutex);
                    m_midSave = true;
                    m_changed.notify_all();
                    m_changed.wait(lock, [&] { return m_frozen; });
                };
                saveDocument(*db, QStringLiteral("dark"), kSales, freezeHere);
                m_outcome = QStringLiteral("(saved)");
            } catch (const AppError& e) {
                m_outcome = e.text();
            }
        });
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_midSave; });
    }
    // Goes on with the save once the relay is frozen.
    void goOn() {
        std::lock_guard lock(m_mutex);
        m_frozen = true;
        m_changed.notify_all();
    }
    // After the relay closed.
    QString outcome() {
        if (m_thread.joinable()) m_thread.join();
        return m_outcome;
    }
    ~DarkWorkstation() {
        goOn();
        m_relay.reset();  // (a test ended early: its thread learns it so)
        if (m_thread.joinable()) m_thread.join();
    }
    int pid() const { return m_pid; }

private:
    std::optional<Relay>& m_relay;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_midSave = false;
    bool m_frozen = false;
    std::atomic<int> m_pid{0};
    QString m_outcome;
};

bool serverConnectionOpen(Database& db, int pid) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() > 0;
}

// Tries `save` every 100 ms until it saves; how long it took.
qint64 msUntilSaved(const std::function<void()>& save, qint64 giveUpMs) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        try {
            save();
            return t.elapsed();
        } catch (const AppError&) {
            if (t.elapsed() > giveUpMs) return -1;
            QThread::msleep(100);
        }
    }
}

// The frozen workstation holds the save lock: its server connection is
// alive and its take recent, so the others get the busy answer after the
// lock's wait (never the reset); within the idle limit the server ends the dark transaction
// (nothing of it stays), and the next save frees the lock its dead holder
// left and saves.
void frozenThenTheLockIsFreed(OwnServer& server, const QString& name, const ConnectionLimits& limits) {
    LimitsFor set(limits);
    auto other = Database::open(server.uri(name));
    std::optional<Relay> relay(std::in_place, server.port());
    DarkWorkstation dark(relay, server.uri(name, relay->port()));
    relay->freeze();
    dark.goOn();
    QElapsedTimer frozen;
    frozen.start();

    QElapsedTimer t;
    t.start();
    EXPECT_EQ(failureOf([&] { saveDocument(*other, QStringLiteral("other"), kSales); }), saveLockBusyText());
    EXPECT_LT(t.elapsed(), 1000);

    const qint64 savedAfter = msUntilSaved([&] { saveDocument(*other, QStringLiteral("other"), kSales); },
                                           limits.idleInTransactionMs + 20000);
    ASSERT_GE(savedAfter, 0) << "the others never saved again";
    const qint64 total = frozen.elapsed();
    std::printf("frozen workstation: the others saved again after %.1f s (idle limit %.1f s)\n", total / 1000.0,
                limits.idleInTransactionMs / 1000.0);
    EXPECT_LT(total, limits.idleInTransactionMs + 3000);
    EXPECT_FALSE(serverConnectionOpen(*other, dark.pid()));
    EXPECT_EQ(documents(*other, QStringLiteral("dark")), 0);
    EXPECT_EQ(documents(*other, QStringLiteral("other")), 1);
    EXPECT_EQ(counter(*other), 1);  // the dark save's number went with it
    EXPECT_EQ(automaticFrees(*other), 1);
    EXPECT_TRUE(saveLockFree(*other));

    relay.reset();  // the network closes: the dark workstation learns it
    EXPECT_TRUE(dark.outcome().startsWith(kLost)) << dark.outcome().toStdString();
}

TEST_F(OwnServerTest, AFrozenWorkstationHoldsTheOthersOnlyUntilTheServerEndsItsTransaction) {
    frozenThenTheLockIsFreed(*server, name, testLimits());
}

// The network freezes just after the save's commit went out: the server
// commits, the answer never arrives. The workstation cannot tell whether
// the document was saved, and says so instead of "not saved".
TEST_F(OwnServerTest, AWorkstationWhoseNetworkFreezesAsItCommitsIsToldTheSaveMayHaveCounted) {
    LimitsFor set(testLimits());
    auto other = Database::open(server->uri(name));
    std::optional<Relay> relay(std::in_place, server->port());
    DarkWorkstation dark(relay, server->uri(name, relay->port()));
    relay->freezeAfter("COMMIT");
    dark.goOn();
    QElapsedTimer t;
    t.start();
    // The server commits in its own time: awaited, with a ceiling only for a server that never does.
    while (documents(*other, QStringLiteral("dark")) == 0 && t.elapsed() < 60000) QThread::msleep(20);
    EXPECT_EQ(documents(*other, QStringLiteral("dark")), 1);
    EXPECT_TRUE(saveLockFree(*other));  // freed in the same commit
    relay.reset();
    EXPECT_TRUE(
        dark.outcome().startsWith(QStringLiteral("Hubungan ke server database terputus saat penyimpanan diselesaikan.\n"
                                                 "Periksa apakah dokumen sudah tersimpan sebelum menyimpannya lagi.")))
        << dark.outcome().toStdString();
    saveDocument(*other, QStringLiteral("other"), kSales);
    EXPECT_EQ(counter(*other), 2);
}

// The same with the program's own limits, to measure the time from a frozen
// workstation to the others saving again (about half a minute): run by hand
// with --gtest_also_run_disabled_tests.
TEST_F(OwnServerTest, DISABLED_AFrozenWorkstationWithTheProgramsOwnLimits) {
    frozenThenTheLockIsFreed(*server, name, ConnectionLimits{});
}

// After the others reset the lock (as its warning says), the next saver
// waits for a row the dark transaction still holds: it gets the busy answer
// within the lock limit instead of hanging, its own lock is freed, and once
// the server ended the dark transaction it saves.
TEST_F(OwnServerTest, AfterAResetTheSaverWaitingOnTheDarkRowsGetsTheBusyAnswer) {
    const ConnectionLimits limits = testLimits();
    LimitsFor set(limits);
    auto other = Database::open(server->uri(name));
    std::optional<Relay> relay(std::in_place, server->port());
    DarkWorkstation dark(relay, server->uri(name, relay->port()));
    relay->freeze();
    dark.goOn();

    resetSaveLock(*other, QStringLiteral("AD"), QStringLiteral("workstation mati"));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(failureOf([&] { saveDocument(*other, QStringLiteral("other"), kSales); }), kBusy);
    EXPECT_GE(t.elapsed(), limits.lockTimeoutMs - 100);
    EXPECT_LT(t.elapsed(), limits.lockTimeoutMs + 2000);
    EXPECT_TRUE(saveLockFree(*other));

    ASSERT_GE(msUntilSaved([&] { saveDocument(*other, QStringLiteral("other"), kSales); },
                           limits.idleInTransactionMs + 20000),
              0);
    EXPECT_FALSE(serverConnectionOpen(*other, dark.pid()));
    EXPECT_EQ(documents(*other, QStringLiteral("dark")), 0);
    EXPECT_EQ(documents(*other, QStringLiteral("other")), 1);
    EXPECT_EQ(counter(*other), 1);
    EXPECT_TRUE(saveLockFree(*other));

    relay.reset();
    EXPECT_TRUE(dark.outcome().startsWith(kLost)) << dark.outcome().toStdString();
}

}  // namespace
