#include "core/new_database.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "core/users.h"
#include "platform/durable_files.h"
#include "platform/file_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>

namespace bx {

namespace {

// The tables a new database takes from the template, in the order they are
// refilled: the target, its template, the columns copied and their order.
struct TemplateTable {
    const char* target;
    const char* source;
    const char* columns;
    const char* order;
};

const TemplateTable kTemplates[] = {
    {"coa", "coa_template", "perkiraan, deskripsi, tingkat, grup, grup2, grup3, saldo, kode, kode2, tahun, Link, sak",
     "perkiraan"},
    {"penghubung", "penghubung_template", "kode, perkiraan, deskripsi", "kode"},
    {"penghubung1", "penghubung1_template", "kode, nomor, deskripsi", "kode"},
    {"TBL_DEPT", "TBL_DEPT_template", "CODE_DEPT, CODE_GROUP, NAMA_DEPT, JUMLAH_BARANG", "CODE_DEPT"},
    {"TBL_GROUP", "TBL_GROUP_template", "KD_GROUP, NM_GROUP, JUMLAH_DEPT, JUMLAH_BARANG", "KD_GROUP"},
};

QString failedText(const QString& reason) {
    return QStringLiteral("Database baru tidak berhasil dibuat !\r\n%1").arg(reason);
}

void copyCreator(Database& current, Database& fresh, const QString& userId) {
    const QVariantList user = current.firstRow(
        QStringLiteral("SELECT user_id, \"User\", Password, Flag, kelompok FROM user1 WHERE user_id = ?"), {userId});
    if (user.isEmpty())
        throw RuleError(failedText(QStringLiteral("User %1 tidak ditemukan pada database yang dipakai.").arg(userId)));
    fresh.run(QStringLiteral("DELETE FROM hitung WHERE user_id = ?"), {user[0]});
    fresh.run(QStringLiteral("DELETE FROM user1 WHERE user_id = ? OR \"User\" = ?"), {user[0], user[1]});
    fresh.run(QStringLiteral("INSERT INTO user1 (user_id, \"User\", Password, Flag, kelompok) VALUES (?, ?, ?, ?, ?)"),
              user);
    fresh.run(QStringLiteral("INSERT INTO hitung (user_id) VALUES (?)"), {user[0]});
}

void refill(Database& fresh, const QString& businessType) {
    for (const TemplateTable& t : kTemplates) {
        const QString target = QString::fromLatin1(t.target);
        const QString source = QString::fromLatin1(t.source);
        const QString columns = QString::fromLatin1(t.columns);
        const int rows =
            fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kodecoa = ?").arg(source), {businessType})
                .toInt();
        if (rows == 0) continue;  // this type has no rows here: the table stays as it is
        fresh.run(QStringLiteral("DELETE FROM %1").arg(target));
        // The running totals, previous periods and budgets are not copied: they start at 0.
        fresh.run(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE kodecoa = ? ORDER BY %4")
                      .arg(target, columns, source, QString::fromLatin1(t.order)),
                  {businessType});
    }
}

// The checks of a finished new database: its tables are sound, it is at this
// program's version, the creator can log in and the chart came from the template.
void checkNewDatabase(Database& fresh, const QString& businessType, const QString& userId) {
    QString reason;
    if (fresh.engine() == Engine::Sqlite) {
        const QString integrity = fresh.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok")) reason = QStringLiteral("Pemeriksaan database gagal (%1)").arg(integrity);
    }
    const QList<Migration> all = builtInMigrations();
    if (reason.isEmpty() && !all.isEmpty() && schemaVersion(fresh) != all.last().number)
        reason = QStringLiteral("Versi database baru tidak lengkap");
    if (reason.isEmpty() &&
        fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE user_id = ?"), {userId}).toInt() != 1)
        reason = QStringLiteral("User %1 tidak ada pada database baru").arg(userId);
    if (reason.isEmpty()) {
        const int templ =
            fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM coa_template WHERE kodecoa = ?"), {businessType}).toInt();
        if (templ > 0 && fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM coa")).toInt() != templ)
            reason = QStringLiteral("Daftar perkiraan database baru tidak sama dengan contohnya");
    }
    if (!reason.isEmpty()) throw RuleError(failedText(reason));
}

QString failedCompanyText(const QString& reason) {
    return QStringLiteral("Data perusahaan tidak berhasil dibuat !\r\n%1").arg(reason);
}

// The tables, the business type's template and the company's first user
// (`addUser`, run inside the unit of work; false rolls it all back), all in
// one unit of work on `fresh`, one workstation at a time. `requireNoCompany`
// reads again, once the others' structure work is done, that nobody has made
// a company there meanwhile (it throws when somebody has).
void buildCompany(Database& fresh, const QString& businessType, const std::function<void()>& requireNoCompany,
                  const std::function<bool()>& addUser, const NewDatabaseOptions& options) {
    StructureWork work(fresh);
    migrate(fresh);
    requireNoCompany();
    if (!fresh.scalar(QStringLiteral("SELECT 1 FROM jenisusaha WHERE kode = ?"), {businessType}).isValid())
        throw ValidationError(QStringLiteral("Jenis usaha %1 tidak ditemukan !").arg(businessType),
                              QStringLiteral("Pesan"));
    if (!addUser()) return;
    refill(fresh, businessType);
    if (options.afterRefill) options.afterRefill(fresh);
    work.commit();
}

struct NewDatabasePartialFile {
    QString path;
    bool keep = false;
    ~NewDatabasePartialFile() {
        if (keep || path.isEmpty()) return;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    }
};

std::unique_ptr<Database> createSqlite(Database& current, const NewDatabaseRequest& request,
                                       const NewDatabaseOptions& options) {
    const QFileInfo info(request.target);
    if (info.fileName().isEmpty() || info.fileName() == QLatin1String(".db"))
        throw ValidationError(QStringLiteral("Nama file data belum diisi !"), QStringLiteral("Pesan"));
    if (!info.absoluteDir().exists())
        throw RuleError(failedText(QStringLiteral("Folder %1 tidak ditemukan").arg(info.absolutePath())));
    if (info.isDir()) throw RuleError(failedText(QStringLiteral("%1 adalah sebuah folder").arg(request.target)));
    if (current.engine() == Engine::Sqlite && info.exists() && sameFile(request.target, current.location()))
        throw ValidationError(QStringLiteral("Database baru tidak boleh sama dengan database yang sedang dipakai !"),
                              QStringLiteral("Pesan"));
    // A file that holds no company yet (empty, or only this program's empty
    // tables) is taken as it is; any other is replaced only when asked.
    if (info.exists() && !request.overwrite && !fileHoldsNoCompanyYet(request.target))
        throw ValidationError(QStringLiteral("File %1 sudah ada.").arg(request.target), QStringLiteral("Pesan"));

    NewDatabasePartialFile partial{
        QStringLiteral("%1.%2.tmp").arg(request.target, QUuid::createUuid().toString(QUuid::Id128).left(12))};
    try {
        std::unique_ptr<Database> fresh;
        try {
            fresh = Database::open(partial.path, true);
        } catch (const DiskError&) {
            throw;
        } catch (const StorageError& e) {
            throw RuleError(failedText(e.sqlError()));
        }
        buildFromTemplate(current, *fresh, request.businessType, request.userId, options);
        checkNewDatabase(*fresh, request.businessType, request.userId);
    } catch (const DiskError& e) {
        // The new file's disk is full or read-only (the books in use are only
        // read): told as every file the clerk asks for. A disk that failed
        // may be either's, and tells its own text.
        if (e.kind() == DiskError::Kind::Failed) throw;
        throw RuleError(
            failedText(fileNotWrittenText(request.target, fileWriteFailure(QFile(request.target), e.systemError()))));
    }  // closed before it is renamed
    // A file made under this name meanwhile (another workstation's new
    // database) stays as it is, and its journals with it.
    const auto madeMeanwhile = [&] {
        return ValidationError(QStringLiteral("File %1 sudah ada.").arg(request.target), QStringLiteral("Pesan"));
    };
    if (!info.exists() && QFileInfo::exists(request.target)) throw madeMeanwhile();
    // An old database's -wal or hot -journal left beside the target would be
    // laid over the new file when it is opened: they go first.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        QFile journal(request.target + QLatin1String(suffix));
        if (journal.exists() && !journal.remove())
            throw RuleError(failedText(
                QStringLiteral("File %1 tidak bisa dihapus (%2)").arg(journal.fileName(), journal.errorString())));
    }
    // The new file's bytes on the disk before it takes its name.
    {
        QFile built(partial.path);
        if (!built.open(QIODevice::ReadOnly) || !syncFile(built))
            throw RuleError(failedText(
                QStringLiteral("File database baru tidak bisa disimpan ke disk (%1)").arg(built.errorString())));
    }
    if (!info.exists()) {
        // Never over a file another workstation put there meanwhile.
        QFile built(partial.path);
        if (!built.rename(request.target)) {
            if (QFileInfo::exists(request.target)) throw madeMeanwhile();
            throw RuleError(failedText(QStringLiteral("File database baru tidak bisa diberi nama %1 (%2)")
                                           .arg(request.target, built.errorString())));
        }
    } else {
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(partial.path.toStdString()),
                                std::filesystem::path(request.target.toStdString()), error);
        if (error)
            throw RuleError(failedText(QStringLiteral("File database baru tidak bisa diberi nama %1 (%2)")
                                           .arg(request.target, QString::fromLocal8Bit(error.message()))));
    }
    partial.keep = true;
    syncFolder(QFileInfo(request.target).absolutePath());
    // The file under its own name is what the program goes on with: checked
    // there, and removed when it does not pass.
    NewDatabasePartialFile placed{request.target};
    std::unique_ptr<Database> opened;
    try {
        opened = Database::open(request.target);
    } catch (const StorageError& e) {
        throw RuleError(failedText(e.sqlError().isEmpty() ? e.text() : e.sqlError()));
    }
    checkNewDatabase(*opened, request.businessType, request.userId);
    opened->chooseJournalMode();
    placed.keep = true;
    return opened;
}

std::unique_ptr<Database> createPostgres(Database& current, const NewDatabaseRequest& request,
                                         const NewDatabaseOptions& options) {
    if (current.engine() == Engine::Postgres && request.target.trimmed() == current.location())
        throw ValidationError(QStringLiteral("Database baru tidak boleh sama dengan database yang sedang dipakai !"),
                              QStringLiteral("Pesan"));
    std::unique_ptr<Database> fresh;
    try {
        fresh = Database::open(request.target.trimmed());
    } catch (const StorageError& e) {
        throw RuleError(failedText(e.sqlError()));
    }
    requireEmptyDatabase(*fresh);
    buildFromTemplate(current, *fresh, request.businessType, request.userId, options);
    checkNewDatabase(*fresh, request.businessType, request.userId);
    return fresh;
}

}  // namespace

void requireEmptyDatabase(Database& db) {
    // A database that holds no company yet (nothing at all, or only this
    // program's empty tables) is a company database still to be made;
    // anything else there (a company, another program's) is refused.
    if (holdsNoCompanyYet(db)) return;
    const QString why = whyNotCompanyDatabase(db);
    if (schemaVersion(db) > 0 && why.isEmpty())
        throw RuleError(failedText(QStringLiteral(
            "Database tersebut sudah berisi data. Mintalah administrator server membuat database kosong.")));
    throw RuleError(failedText(why.isEmpty() ? QStringLiteral("Database tersebut sudah berisi data.") : why));
}

bool fileHoldsNoCompanyYet(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    try {
        return holdsNoCompanyYet(*Database::open(path));
    } catch (const AppError&) {
        return false;
    }
}

QString newDatabaseFileName(const QString& name) {
    return name.endsWith(QLatin1String(".db")) ? name : name + QStringLiteral(".db");
}

std::vector<BusinessType> businessTypes(Database& db) {
    std::vector<BusinessType> out;
    db.eachRow(QStringLiteral("SELECT kode, file, jenis, id, keterangan FROM jenisusaha ORDER BY kode"), {},
               [&](const QSqlQuery& q) {
                   out.push_back({q.value(0).toString(), q.value(2).toString(), q.value(1).toString(),
                                  q.value(3).toString(), q.value(4).toString()});
               });
    return out;
}

void buildFromTemplate(Database& current, Database& fresh, const QString& businessType, const QString& userId,
                       const NewDatabaseOptions& options) {
    requireRight(current, Action::BuildFromTemplate, userId);
    // The creator is the new company's only user: without the rights editor
    // nobody there could ever give a right, or add a user.
    if (!hasRight(current, RightUsers, userId))
        throw ValidationError(
            QStringLiteral("Database baru hanya bisa dibuat oleh user yang memiliki hak akses \"%1\": "
                           "di database baru hanya user ini yang ada !")
                .arg(QString::fromLatin1(accountingRight(RightUsers).caption)),
            QStringLiteral("Pesan"));
    buildCompany(
        fresh, businessType, [&fresh] { requireEmptyDatabase(fresh); },
        [&] {
            copyCreator(current, fresh, userId);
            return true;
        },
        options);
}

NewUserOutcome makeCompanyHere(Database& db, const QString& businessType, const NewUser& firstUser,
                               const NewDatabaseOptions& options) {
    NewUser user = firstUser;
    user.group = UserGroup::Accounting;
    user.flag = QString(kAccountingRights, QLatin1Char('1'));
    const NewUserOutcome checked = checkNewUser(user);
    if (checked != NewUserOutcome::Ok) return checked;
    if (db.inTransaction())
        throw RuleError(failedCompanyText(QStringLiteral("Masih ada proses penyimpanan yang berjalan")));
    const auto requireNoCompany = [&db] {
        if (!holdsNoCompanyYet(db))
            throw RuleError(
                failedCompanyText(QStringLiteral("Database %1 sudah berisi data.").arg(shownLocation(db.location()))));
    };
    requireNoCompany();  // before anything is written
    NewUserOutcome written = NewUserOutcome::Ok;
    buildCompany(
        db, businessType, requireNoCompany,
        [&] {
            written = writeNewUser(db, user);
            return written == NewUserOutcome::Ok;
        },
        options);
    return written;
}

std::unique_ptr<Database> createDatabaseFromTemplate(Database& current, const NewDatabaseRequest& request,
                                                     const NewDatabaseOptions& options) {
    if (request.target.trimmed().isEmpty())
        throw ValidationError(QStringLiteral("Nama file data belum diisi !"), QStringLiteral("Pesan"));
    if (current.inTransaction())
        throw RuleError(failedText(QStringLiteral("Masih ada proses penyimpanan yang berjalan")));
    return Database::isPostgresUri(request.target.trimmed()) ? createPostgres(current, request, options)
                                                             : createSqlite(current, request, options);
}

}  // namespace bx
