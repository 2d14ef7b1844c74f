#include "core/lokasi.h"

#include "core/database.h"
#include "core/database_identity.h"
#include "core/migrations.h"
#include "platform/errors.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <future>

namespace bx {

QString firstField(const QByteArray& content) {
    QString text = QString::fromUtf8(content);
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    if (i < text.size() && text[i] == QLatin1Char('"')) {
        qsizetype end = text.indexOf(QLatin1Char('"'), i + 1);
        // An unclosed quote runs to the end of the line.
        if (end < 0) {
            end = text.indexOf(QLatin1Char('\n'), i + 1);
            if (end < 0) end = text.size();
        }
        return text.mid(i + 1, end - i - 1).remove(QLatin1Char('\r'));
    }
    qsizetype end = i;
    while (end < text.size() && text[end] != QLatin1Char(',') && text[end] != QLatin1Char('\n') &&
           text[end] != QLatin1Char('\r'))
        ++end;
    return text.mid(i, end - i).trimmed();
}

QString lokasiPath(const QString& programDir) { return QDir(programDir).filePath(QStringLiteral("Lokasi.txt")); }

namespace {
QString& programFolderSet() {
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder() {
    return programFolderSet().isEmpty() ? QCoreApplication::applicationDirPath() : programFolderSet();
}

void setProgramFolder(const QString& folder) { programFolderSet() = folder; }

QString lokasiLocation(const QString& programDir, const QString& location) {
    if (location.isEmpty() || Database::isPostgresUri(location) || !QFileInfo(location).isRelative()) return location;
    return QDir::cleanPath(QFileInfo(lokasiPath(programDir)).absoluteDir().absoluteFilePath(location));
}

QString samplePath(const QString& programDir) { return QDir(programDir).filePath(QStringLiteral("brantolex.db")); }

namespace {

using Ready = std::function<void(Database&)>;

struct Attempt {
    std::unique_ptr<Database> db;
    bool noCompanyYet = false;     // opened, neither checked further nor brought up to date
    QString problem;               // why the database cannot be used, in the user's words
    bool migrationFailed = false;  // it is a company database, but could not be brought up to date
};

Attempt bringUpToDate(std::unique_ptr<Database> db, const Ready& ready);

// Opens a company database and brings it up to date; a database holding no
// company yet is handed back opened and untouched. Nothing is written to a
// file that is not one: the checks read only, and the migrations run in one
// transaction that a failure rolls back.
Attempt tryOpen(const QString& location, const Ready& ready) {
    Attempt a;
    std::unique_ptr<Database> db;
    try {
        db = Database::open(location);
        if (holdsNoCompanyYet(*db)) {
            a.db = std::move(db);
            a.noCompanyYet = true;
            return a;
        }
        a.problem = whyNotCompanyDatabase(*db);
    } catch (const AppError& e) {
        a.problem = e.text();
    }
    if (!a.problem.isEmpty()) return a;
    return bringUpToDate(std::move(db), ready);
}

// Brings an opened database up to date and ready for use, then runs `ready`.
Attempt bringUpToDate(std::unique_ptr<Database> db, const Ready& ready) {
    Attempt a;
    try {
        migrate(*db);
        db->chooseJournalMode();
        // A database opened for the first time gets its identity. A file that
        // cannot be written still opens; its identity is written by the
        // first warehouse transfer that needs it.
        try {
            databaseIdentity(*db);
        } catch (const AppError&) {
        }
    } catch (const AppError& e) {
        a.problem = e.text();
        a.migrationFailed = true;
        return a;
    }
    a.db = std::move(db);
    if (ready) ready(*a.db);
    return a;
}

// tryOpen on a thread of its own, the connection handed to the calling
// thread once it is done; `meanwhile` runs on the calling thread.
Attempt tryOpenBeside(const QString& location, const std::function<void()>& meanwhile, const Ready& ready) {
    QThread* caller = QThread::currentThread();
    std::future<Attempt> opening = std::async(std::launch::async, [&location, &ready, caller] {
        Attempt a = tryOpen(location, ready);
        if (a.db) a.db->handTo(caller);
        return a;
    });
    // Should `meanwhile` throw, the future's destructor still waits for the
    // thread, and the connection, handed over by then, closes on this one.
    if (meanwhile) meanwhile();
    return opening.get();
}

void takeIntoUse(std::unique_ptr<Database> db) {
    if (db->onNetworkShare())
        showMessage(QStringLiteral("Database %1 berada di folder jaringan. File "
                                   "database di folder jaringan "
                                   "hanya aman dipakai satu workstation; untuk "
                                   "beberapa workstation pakailah "
                                   "database PostgreSQL di server.")
                        .arg(shownLocation(db->location())),
                    {}, MessageIcon::Information);
    setSharedDatabase(std::move(db));
}

}  // namespace

std::optional<ResolvedDatabase> openStartupDatabase(const QString& programDir, const std::function<void()>& meanwhile,
                                                    const std::function<void(Database&)>& ready) {
    QFile file(lokasiPath(programDir));
    QString location;
    QString problem;
    // Whether Lokasi.txt named a database that is there but cannot be used
    // (a wrong password, a server that refuses, a file of another program):
    // the log then says so, never that Lokasi.txt was not found; the message
    // keeps its one caption and says why below it.
    bool foundButUnusable = false;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("File Lokasi.txt tidak ada.");
    } else {
        location = lokasiLocation(programDir, firstField(file.readAll()));
        if (location.isEmpty()) problem = QStringLiteral("File Lokasi.txt tidak berisi lokasi database.");
    }
    file.close();

    if (location.isEmpty() && meanwhile) meanwhile();
    if (!location.isEmpty()) {
        Attempt a = tryOpenBeside(location, meanwhile, ready);
        if (a.noCompanyYet) {
            // Nobody could log in there: the user is told, and either the
            // company is made there (the tables now, the rest on the
            // new-company screen) or the sample is used, the database untouched.
            const Answer answer =
                ask(QStringLiteral("Database %1 belum berisi data perusahaan: belum ada user, perkiraan maupun "
                                   "transaksi, jadi belum ada yang bisa login.\n\n"
                                   "Buat data perusahaan baru di database ini?  "
                                   "(Ya: pilih jenis usaha dan user pertama.  Tidak: Anda memakai data contoh)")
                        .arg(shownLocation(location)),
                    QStringLiteral("Pesan"), AskButtons::YesNo, MessageIcon::Question);
            if (answer == Answer::Yes) {
                a = bringUpToDate(std::move(a.db), ready);
                if (a.db) {
                    takeIntoUse(std::move(a.db));
                    return ResolvedDatabase{location, false, true};
                }
            } else {
                a.db.reset();
                a.problem.clear();
            }
        }
        if (a.db) {
            takeIntoUse(std::move(a.db));
            return ResolvedDatabase{location, false};
        }
        if (a.migrationFailed) {
            // The company's own books, which this version cannot bring up to
            // date: not a missing file. The user chooses, nothing was changed.
            const Answer answer = ask(QStringLiteral("Database %1 tidak dapat diperbarui untuk versi program ini "
                                                     "(database tidak diubah):\n%2\n\n"
                                                     "Pakai data contoh?  (Tidak: program ditutup)")
                                          .arg(shownLocation(location), a.problem),
                                      QStringLiteral("Pesan"), AskButtons::YesNo, MessageIcon::Critical);
            if (answer != Answer::Yes) return std::nullopt;
            problem.clear();
        } else {
            problem = a.problem;
            foundButUnusable = Database::isPostgresUri(location) || QFileInfo::exists(location);
        }
    }
    if (!problem.isEmpty()) {
        const QString caption = QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh");
        const QString lead =
            foundButUnusable ? QStringLiteral("Database pada Lokasi.txt tidak dapat dipakai, Anda memakai data contoh")
                             : caption;
        qInfo().noquote() << "start-up:" << lead << "-" << problem.section(QLatin1Char('\n'), 0, 0);
        showMessage(caption + QStringLiteral("\n\n") + problem, {}, MessageIcon::Information);
    }
    const QString sample = samplePath(programDir);
    if (QFileInfo::exists(sample)) {
        Attempt a = tryOpen(sample, ready);
        if (a.db) {
            takeIntoUse(std::move(a.db));
            return ResolvedDatabase{sample, true};
        }
        showMessage(QStringLiteral("Database contoh tidak ditemukan \n\n") + a.problem, {}, MessageIcon::Critical);
        return std::nullopt;
    }
    showMessage(QStringLiteral("Database contoh tidak ditemukan "), {}, MessageIcon::Critical);
    return std::nullopt;
}

bool writeLokasi(const QString& programDir, const QString& location) {
    QSaveFile file(lokasiPath(programDir));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("\"" + location.toUtf8() + "\"\r\n");
    return file.commit();
}

}  // namespace bx
