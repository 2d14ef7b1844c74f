/*
 * Services for the users in `user1`, their document counters in `hitung` and the customers'
 * cashier passwords in `pelanggan`. addUser, changePassword, saveRights and setCashierPassword
 * each call requireRight first. Each then writes inside one UnitOfWork that commits only on
 * success, so an early outcome or a throw leaves nothing behind. Adding a user is split into
 * checkNewUser, which checks the boxes, and writeNewUser, which writes inside the caller's unit of
 * work. A rights string holds one "1" or "0" per position, and rightsTicks and rightsFlag convert
 * between such a string and the rights editor's ticks.
 */
#include "core/users.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/login.h"
#include "core/rights.h"
#include "core/scramble.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

namespace bx {

QString groupCode(UserGroup group) {
    // Any group other than Accounting stores "r".
    return group == UserGroup::Accounting ? QStringLiteral("a") : QStringLiteral("r");
}

int groupRights(UserGroup group) { return group == UserGroup::Accounting ? kAccountingRights : kCashierRights; }

// The comparison is exact and case-sensitive, so "ex" is not reserved; checkNewUser applies it
// only to the accounting group.
bool reservedUserId(const QString& id) { return id == QLatin1String("EX"); }

QString userIdTooLongText() { return QStringLiteral("User ID paling banyak %1 karakter !").arg(kUserIdMax); }

QString passwordCodePageText() {
    return QStringLiteral(
        "Password berisi huruf atau tanda yang tidak dapat disimpan (misalnya aksara non-Latin "
        "atau emoji).\r\nGunakan huruf, angka dan tanda baca biasa !");
}

namespace {

// The password itself never appears in the refusal.
void requireCodePage(const QString& password) {
    // Callers pass the trimmed password, the same text that is then stored.
    if (!inScrambleCodePage(password)) throw ValidationError(passwordCodePageText(), QStringLiteral("Pesan"));
}

// The rights string `user1` holds now for the user of the group with this name.
QString storedFlagOf(Database& db, UserGroup group, const QString& name) {
    return db
        .scalar(QStringLiteral("SELECT Flag FROM user1 WHERE kelompok = ? AND \"User\" = ?"),
                {groupCode(group), name.trimmed()})
        .toString();
}

}  // namespace

namespace {

// The rights string stored for a new user: one position per right of the group.
QString newUserFlag(const NewUser& user) {
    // The flag is cut or padded but not trimmed. For example, an accounting flag "101" becomes
    // "101" followed by zeros up to the group's length, and a flag longer than the group's length
    // loses its tail.
    return user.flag.left(groupRights(user.group)).leftJustified(groupRights(user.group), QLatin1Char('0'));
}

}  // namespace

NewUserOutcome checkNewUser(const NewUser& user) {
    const QString id = user.id.trimmed();
    const QString password = user.password.trimmed();
    // Every box is judged after trimming, so a box holding only blanks counts as empty.
    if (user.name.trimmed().isEmpty() || id.isEmpty() || password.isEmpty() || user.repeat.trimmed().isEmpty())
        return NewUserOutcome::Incomplete;
    if (password != user.repeat.trimmed()) return NewUserOutcome::RepeatDiffers;
    // The id stands in every document number of the user, which holds one or
    // two characters of it (ST1226AD0001): a longer one would make numbers no
    // column, print or per-user report is made for.
    if (id.size() > kUserIdMax) throw ValidationError(userIdTooLongText(), QStringLiteral("Pesan"));
    // A cashier user may use the reserved id.
    if (user.group == UserGroup::Accounting && reservedUserId(id)) return NewUserOutcome::ReservedId;
    requireCodePage(password);
    return NewUserOutcome::Ok;
}

NewUserOutcome writeNewUser(Database& db, const NewUser& user) {
    const QString name = user.name.trimmed();
    const QString id = user.id.trimmed();
    // Checked inside the unit of work: another workstation may have added the
    // same name or id since the screen was opened (the unique indexes hold too).
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE \"User\" = ?"), {name}).toInt() > 0)
        return NewUserOutcome::NameTaken;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE user_id = ?"), {id}).toInt() > 0)
        return NewUserOutcome::IdTaken;
    // The user row is inserted before the counter check below. If that check throws, the caller's
    // unit of work rolls this insert back.
    db.exec(QStringLiteral("INSERT INTO user1 (user_id, \"User\", Password, Flag, kelompok) VALUES (?, ?, ?, ?, ?)"),
            {id, name, MixChars(user.password.trimmed()), newUserFlag(user), groupCode(user.group)});
    // A deleted user's counters stay (his numbers stay in the books): the id
    // is not given to a new user, whose numbers would continue them.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM hitung WHERE user_id = ?"), {id}).toInt() > 0)
        throw ValidationError(
            QStringLiteral("Nomor urut dokumen User ID %1 masih tersimpan dari user yang sudah dihapus.\n"
                           "Gunakan User ID yang lain !")
                .arg(id),
            QStringLiteral("Pesan"));
    // The new counter row names only user_id; its other columns take the table's defaults.
    db.exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES (?)"), {id});
    return NewUserOutcome::Ok;
}

NewUserOutcome addUser(Database& db, const NewUser& user) {
    // The right is checked before anything else, so a user without it gets the refusal even for an
    // incomplete form.
    requireRight(db, user.group == UserGroup::Cashier ? Action::AddCashierUser : Action::AddUser);
    const NewUserOutcome checked = checkNewUser(user);
    if (checked != NewUserOutcome::Ok) return checked;
    if (user.group == UserGroup::Accounting)
        requireGrantable(db, QString(kAccountingRights, QLatin1Char('0')), newUserFlag(user));
    UnitOfWork work(db);
    const NewUserOutcome written = writeNewUser(db, user);
    // Returning without commit lets the UnitOfWork destructor roll back.
    if (written != NewUserOutcome::Ok) return written;
    work.commit();
    return NewUserOutcome::Ok;
}

QString newUserMessage(NewUserOutcome outcome) {
    switch (outcome) {
        case NewUserOutcome::Incomplete: return incompleteDataText({});
        case NewUserOutcome::RepeatDiffers: return QStringLiteral("Ulangi pengisian password !");
        case NewUserOutcome::NameTaken: return QStringLiteral("User tersebut sudah terdaftar. Cari yang lain ! ");
        case NewUserOutcome::IdTaken: return QStringLiteral("User ID sudah dipakai. Cari yang lain ! ");
        case NewUserOutcome::ReservedId: return QStringLiteral(" Gunakan Kde yang lain...");
        case NewUserOutcome::Ok: break;
    }
    // Ok, and any value outside the switch, gives an empty string.
    return {};
}

namespace {
QStringList emptyUserBoxes(const NewUser& user) {
    // The captions are collected in form order: name, id, password, repeat.
    QStringList empty;
    if (user.name.trimmed().isEmpty()) empty << QStringLiteral("Nama User");
    if (user.id.trimmed().isEmpty()) empty << QStringLiteral("User ID");
    if (user.password.trimmed().isEmpty()) empty << QStringLiteral("Password");
    if (user.repeat.trimmed().isEmpty()) empty << QStringLiteral("Ulangi Password");
    return empty;
}
}  // namespace

QString newUserMessage(NewUserOutcome outcome, const NewUser& user) {
    if (outcome != NewUserOutcome::Incomplete) return newUserMessage(outcome);
    return incompleteDataText(emptyUserBoxes(user));
}

QString firstEmptyUserBox(const NewUser& user) {
    const QStringList empty = emptyUserBoxes(user);
    // With no empty box, the name box is returned.
    return empty.isEmpty() ? QStringLiteral("Nama User") : empty.first();
}

PasswordChangeOutcome changePassword(Database& db, const QString& name, const QString& oldPassword,
                                     const QString& newPassword, const QString& repeat) {
    requireRight(db, Action::ChangePassword);
    if (name.trimmed().isEmpty() || oldPassword.trimmed().isEmpty() || newPassword.trimmed().isEmpty() ||
        repeat.trimmed().isEmpty())
        return PasswordChangeOutcome::Incomplete;
    if (newPassword.trimmed() != repeat.trimmed()) return PasswordChangeOutcome::RepeatDiffers;
    requireCodePage(newPassword.trimmed());
    UnitOfWork work(db);
    // The name is looked up in both groups, and only the first row returned is used.
    QSqlQuery q = db.exec(QStringLiteral("SELECT user_id, Password FROM user1 WHERE \"User\" = ?"), {name.trimmed()});
    // This early return, and the wrong-password one below, leave the unit of work uncommitted;
    // nothing has been written by then.
    if (!q.next()) return PasswordChangeOutcome::UnknownUser;
    const QString userId = q.value(0).toString();
    // The stored password is unmixed and trimmed, then compared with the trimmed old password.
    if (UnmixChars(q.value(1).toString()).trimmed() != oldPassword.trimmed())
        return PasswordChangeOutcome::WrongPassword;
    // The update goes by the user_id just read, not by the name.
    db.exec(QStringLiteral("UPDATE user1 SET Password = ? WHERE user_id = ?"),
            {MixChars(newPassword.trimmed()), userId});
    work.commit();
    return PasswordChangeOutcome::Ok;
}

QString passwordChangeMessage(PasswordChangeOutcome outcome) {
    switch (outcome) {
        case PasswordChangeOutcome::Incomplete: return QStringLiteral("User dan Password harus diisi !");
        case PasswordChangeOutcome::RepeatDiffers: return QStringLiteral("Ulangi pengisian password baru !");
        case PasswordChangeOutcome::UnknownUser: return QStringLiteral("User tidak terdaftar ! ");
        case PasswordChangeOutcome::WrongPassword: return QStringLiteral("Password salah ! ");
        case PasswordChangeOutcome::Ok: break;
    }
    return {};
}

QVector<UserRights> groupUsers(Database& db, UserGroup group) {
    QVector<UserRights> users;
    db.eachRow(QStringLiteral("SELECT \"User\", Flag FROM user1 WHERE kelompok = ? ORDER BY user_id"),
               {groupCode(group)}, [&](const QSqlQuery& q) {
                   users.push_back({q.value(0).toString(), q.value(1).toString()});
               });
    return users;
}

std::optional<QVector<bool>> rightsTicks(const QString& flag, UserGroup group) {
    const int n = groupRights(group);
    QVector<bool> ticks(n, false);
    if (group == UserGroup::Cashier) {
        // A longer cashier string is accepted, and its characters past the 23rd are ignored.
        if (flag.size() < n) return std::nullopt;
        for (int i = 0; i < n; ++i) ticks[i] = flag.at(i) == QLatin1Char('1');
        return ticks;
    }
    // Positions are 1-based while ticks are 0-based: position 1 sets ticks[0].
    for (int pos = 1; pos <= n; ++pos) ticks[pos - 1] = !rightDenied(flag, pos);
    return ticks;
}

QString rightsFlag(const QVector<bool>& ticks) {
    QString flag;
    flag.reserve(ticks.size());
    // For example, the ticks true, false, true give "101".
    for (bool t : ticks) flag += t ? QLatin1Char('1') : QLatin1Char('0');
    return flag;
}

bool saveRights(Database& db, UserGroup group, const QString& name, const QString& flag) {
    requireRight(db, group == UserGroup::Cashier ? Action::SaveCashierRights : Action::SaveRights);
    UnitOfWork work(db);
    if (group == UserGroup::Accounting) {
        // First, as it holds every accounting user's row until the save ends.
        requireNoRightLost(db, name, flag);
        // The "before" string is read inside the same unit of work, after the rows are held, so it
        // matches what the update replaces.
        requireGrantable(db, storedFlagOf(db, group, name), flag);
    }
    // Cashier rights strings skip both checks above and are written as given.
    const int changed = db.execAffected(QStringLiteral("UPDATE user1 SET Flag = ? WHERE kelompok = ? AND \"User\" = ?"),
                                        {flag, groupCode(group), name.trimmed()});
    // No matching row means the unit of work ends without commit and nothing is kept.
    if (changed == 0) return false;
    work.commit();
    return true;
}

std::optional<QString> cashierPassword(Database& db, const QString& customerCode) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT pass FROM pelanggan WHERE kode = ?"), {customerCode.trimmed()});
    if (!q.next()) return std::nullopt;
    // A customer whose pass column is NULL gets an empty string, which is distinct from nullopt
    // for an unknown customer.
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

bool cashierPasswordMatches(const QString& stored, const QString& typed) { return stored.trimmed() == typed.trimmed(); }

bool setCashierPassword(Database& db, const QString& customerCode, const QString& newPassword) {
    requireRight(db, Action::SetCashierPassword);
    // The code-page check runs on the same trimmed, 15-character text that is stored. A
    // 20-character entry keeps only its first 15, and the characters it drops are not checked.
    requireCodePage(newPassword.trimmed().left(kCashierPasswordMax));
    UnitOfWork work(db);
    const int changed = db.execAffected(QStringLiteral("UPDATE pelanggan SET pass = ? WHERE kode = ?"),
                                        {newPassword.trimmed().left(kCashierPasswordMax), customerCode.trimmed()});
    if (changed == 0) return false;
    work.commit();
    return true;
}

DueToday dueOn(Database& db, const QDate& day) {
    const QString iso = isoDate(day);
    DueToday due;
    // A row counts only when its stored jatuh_tempo equals the day's ISO string exactly and its
    // Status is 'b'.
    due.receivables =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM piutang WHERE jatuh_tempo = ? AND Status = 'b'"), {iso}).toInt();
    due.payables =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM hutang WHERE jatuh_tempo = ? AND Status = 'b'"), {iso}).toInt();
    return due;
}

}  // namespace bx
