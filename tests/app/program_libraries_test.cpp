// The program on a shop's SQLite books, started to its login window, loads
// nothing such a shop does not use there: not the PostgreSQL client (libpq,
// and Kerberos, LDAP and TLS under it), not Qt's print support, not Qt Charts,
// not Qt Network (the Marivolta import's, with the proxy and Kerberos
// libraries under it), nor the program's modules that carry them (lib*.so
// beside the program, loaded when something is first printed, charted or
// asked of Marivolta), nor the spreadsheet libraries (libxlsxwriter with
// libcrypto under it, minizip), loaded with the first workbook. The dynamic
// loader itself names every library it loads (LD_DEBUG=files) until the
// first window has painted itself (BX_QUIT_AT_LOGIN). On books kept on a
// server (the PostgreSQL run) the same start loads Qt's PostgreSQL driver and
// libpq, and still none of the rest.
#include "support/test_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

QString builtFile(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/") + name);
}

// The libraries the program loaded, by file name, from the loader's report.
QStringList loadedLibraries(const QString& report) {
    static const QRegularExpression file(
        QStringLiteral("file=(\\S+)\\s+\\[\\d+\\];\\s+(needed by|dynamically loaded by)"));
    QStringList names;
    for (auto it = file.globalMatch(report); it.hasNext();) {
        const QString name = QFileInfo(it.next().captured(1)).fileName();
        if (!names.contains(name)) names << name;
    }
    return names;
}

}  // namespace

TEST(ProgramLibraries, TheFirstWindowLoadsTheServerClientOnlyForAServerAndNeverPrintingOrCharts) {
    const bool onServer = qEnvironmentVariable("BX_TEST_ENGINE") == QLatin1String("postgres");
    const QString program = builtFile(QStringLiteral("brantolex"));
    const QString sample = builtFile(QStringLiteral("brantolex.db"));
    ASSERT_TRUE(QFile::exists(program) && QFile::exists(sample))
        << "the program and its sample are built beside the tests";

    // The program in a folder of its own, its Lokasi.txt naming a copy of the sample.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString started = dir.filePath(QStringLiteral("brantolex"));
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(started).constData()) != 0)
        ASSERT_TRUE(QFile::copy(program, started));
    // The sample's copy, or on the server a database holding the sample.
    std::unique_ptr<bx::test::TestDb> server;
    QFile lokasi(dir.filePath(QStringLiteral("Lokasi.txt")));
    ASSERT_TRUE(lokasi.open(QIODevice::WriteOnly));
    if (onServer) {
        server = std::make_unique<bx::test::TestDb>();
        bx::test::runEverySampleScript(server->db());
        lokasi.write('"' + server->db().location().toUtf8() + "\"\n");
    } else {
        ASSERT_TRUE(QFile::copy(sample, dir.filePath(QStringLiteral("toko.db"))));
        lokasi.write("toko.db\n");
    }
    lokasi.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BX_QUIT_AT_LOGIN"), QStringLiteral("1"));
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    env.remove(QStringLiteral("LD_PRELOAD"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(dir.path());
    run.start(started, {});
    ASSERT_TRUE(run.waitForFinished(120000)) << "the program did not reach its login window";
    const QString report = QString::fromLocal8Bit(run.readAllStandardError());
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(run.exitCode(), 0) << report.right(2000).toStdString();

    const QStringList loaded = loadedLibraries(report);
    // The report is real: Qt's widgets and the driver of the books are in it.
    ASSERT_FALSE(loaded.filter(QStringLiteral("libQt6Widgets.so")).isEmpty()) << report.left(2000).toStdString();
    const QStringList serverClient{QStringLiteral("libpq.so"), QStringLiteral("libqsqlpsql.so")};
    if (onServer) {
        for (const QString& used : serverClient)
            EXPECT_FALSE(loaded.filter(used).isEmpty()) << used.toStdString() << " not loaded for books on a server";
    } else {
        ASSERT_FALSE(loaded.filter(QStringLiteral("libqsqlite.so")).isEmpty()) << loaded.join(' ').toStdString();
        const QStringList unused =
            serverClient + QStringList{QStringLiteral("libgssapi_krb5.so"), QStringLiteral("libldap"),
                                       QStringLiteral("libgnutls.so"), QStringLiteral("libcrypto.so")};
        for (const QString& name : unused)
            EXPECT_TRUE(loaded.filter(name).isEmpty())
                << name.toStdString() << " loaded on SQLite books: " << loaded.join(' ').toStdString();
    }
    for (const char* unused :
         {"libQt6PrintSupport.so", "libQt6Charts.so", "libQt6Network.so", "libproxy.so", "libbx_print.so",
          "libbx_charts.so", "libbx_network.so", "libxlsxwriter.so", "libminizip.so"})
        EXPECT_TRUE(loaded.filter(QLatin1String(unused)).isEmpty())
            << unused << " loaded at the first window: " << loaded.join(' ').toStdString();
}
