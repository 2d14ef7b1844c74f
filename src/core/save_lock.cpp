#include "core/save_lock.h"

#include "core/database.h"
#include "platform/clock.h"
#include "platform/errors.h"

#include <stdexcept>

namespace bx {

QString saveLockWarningText() {
    return QStringLiteral("User lain sedang melakukan penyimpanan.\r\n"
                          "Tunggu beberapa saat lagi !!\r\n"
                          "Jika tidak ada user lain yang sedang menyimpan,\r\n"
                          "Anda perlu melakukan proses RESET dari MENU LAIN-LAIN.");
}

namespace {

[[noreturn]] void refuse(LockWarning warning) {
    switch (warning) {
        case LockWarning::Pesan:
            throw RuleError(saveLockWarningText(), QStringLiteral("Pesan"), MessageIcon::Warning);
        case LockWarning::NoTitle:
            throw RuleError(saveLockWarningText(), QString(), MessageIcon::Warning);
        case LockWarning::Plain:
            throw RuleError(saveLockWarningText(), QString(), MessageIcon::None);
    }
    throw RuleError(saveLockWarningText());
}

}  // namespace

SaveLock::SaveLock(Database& db, LockWarning warning) : m_db(db) {
    if (db.inTransaction())
        throw std::logic_error("the save lock must be taken before the save's transaction begins");
    // A plain read first: while another workstation's save runs it holds the
    // database's write lock, and an update would wait for it instead of
    // refusing at once. Readers are not blocked by a running save.
    const QVariant state = db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'"));
    if (state.isValid() && state.toString().compare(QLatin1String("y"), Qt::CaseInsensitive) != 0)
        refuse(warning);
    // Then one statement: of two workstations reading "y" at the same moment
    // only one changes the row.
    const int changed = db.execAffected(
        QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan' AND Status = 'y'"));
    if (changed == 1) {
        m_held = true;
        return;
    }
    // A database without the lock row gets one, taken by this save; the
    // unique key lets only one workstation add it.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM status WHERE transaksi = 'simpan'")).toInt() == 0) {
        try {
            db.exec(QStringLiteral("INSERT INTO status (transaksi, Status) VALUES ('simpan', 'n')"));
            m_held = true;
            return;
        } catch (const StorageError&) {
            // Another workstation added it first and holds it.
        }
    }
    refuse(warning);
}

SaveLock::~SaveLock() { release(); }

void SaveLock::release() noexcept {
    if (!m_held) return;
    m_held = false;
    try {
        m_db.exec(QStringLiteral("UPDATE status SET Status = 'y' WHERE transaksi = 'simpan'"));
    } catch (...) {
        // The connection is gone; the reset screen frees the lock then.
    }
}

bool saveLockFree(Database& db) {
    return db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'"))
               .toString()
               .compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

void resetSaveLock(Database& db, const QString& userId, const QString& reason) {
    UnitOfWork work(db);
    const QString name =
        db.scalar(QStringLiteral("SELECT \"User\" FROM user1 WHERE user_id = ?"), {userId}).toString();
    db.exec(QStringLiteral("UPDATE status SET Status = 'y'"));
    const QString why = reason.trimmed().isEmpty() ? QStringLiteral("-") : reason;
    db.exec(QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) VALUES (?, ?, ?, 'ACC')"),
            {clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), name, why});
    work.commit();
}

}  // namespace bx
