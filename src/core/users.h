#pragma once
// Users of this program (group "a") and of the companion cashier program
// (group "r"): adding a user with its counter row, changing a password, the
// rights strings kept by the rights editors, the customers' cashier passwords
// and the count of items due today for the reminder.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace bx {

class Database;

inline constexpr int kCashierPasswordMax = 15;  // the customer's cashier password
inline constexpr int kUserIdMax = 2;

enum class UserGroup { Accounting, Cashier };

// The stored group letter: "a" or "r".
QString groupCode(UserGroup group);
// Number of rights positions of the group: 59 or 23.
int groupRights(UserGroup group);

// A password is kept in the code page the cashier program reads: one with a
// character outside it is refused with this text (ValidationError, title
// "Pesan") and nothing is written.
QString passwordCodePageText();

enum class NewUserOutcome { Ok, Incomplete, RepeatDiffers, NameTaken, IdTaken, ReservedId };

struct NewUser {
    QString name;
    QString id;
    QString password;
    QString repeat;
    QString flag;  // one "1"/"0" per position of the group
    UserGroup group = UserGroup::Accounting;
};

// Whether `id` is the id this program keeps for itself (exactly "EX").
bool reservedUserId(const QString& id);

// An id longer than kUserIdMax characters is refused with this text
// (ValidationError, title "Pesan"): document numbers hold one or two.
QString userIdTooLongText();

// Adds the user and its `hitung` row (every counter 0) in one unit of work.
// Name, id and password are stored without surrounding blanks; a name or id
// used by a user of either group is refused, and so is an id of more than
// kUserIdMax characters (userIdTooLongText) and an id whose counter row a
// deleted user left (ValidationError, in Indonesian). A storage failure
// throws and leaves neither row behind.
NewUserOutcome addUser(Database& db, const NewUser& user);
// The steps of addUser that every new user passes, whoever makes him: the
// boxes (Incomplete, RepeatDiffers, ReservedId; an id too long or a password
// outside the code page throws ValidationError), then, inside the caller's
// unit of work, the name and id still free (NameTaken, IdTaken) and the rows
// written: the user with the rights string `flag` cut or padded with "0" to
// the group's length, and his counter row.
NewUserOutcome checkNewUser(const NewUser& user);
NewUserOutcome writeNewUser(Database& db, const NewUser& user);
QString newUserMessage(NewUserOutcome outcome);
// The same, naming the boxes of `user` left empty for Incomplete.
QString newUserMessage(NewUserOutcome outcome, const NewUser& user);
// The caption of the first box of a new user left empty (the keys go there).
QString firstEmptyUserBox(const NewUser& user);

enum class PasswordChangeOutcome { Ok, Incomplete, RepeatDiffers, UnknownUser, WrongPassword };

// Changes the password of the user of either group with this name, after
// comparing the old password as the login does (both sides trimmed).
PasswordChangeOutcome changePassword(Database& db, const QString& name, const QString& oldPassword,
                                     const QString& newPassword, const QString& repeat);
QString passwordChangeMessage(PasswordChangeOutcome outcome);

struct UserRights {
    QString name;
    QString flag;
};

// The users of the group in stored order, name and rights string only.
QVector<UserRights> groupUsers(Database& db, UserGroup group);

// The ticks the rights editor shows for a stored rights string. An accounting
// string is read position by position as the login reads it, so a short one
// ticks what the login grants. A cashier string shorter than 23 gives nullopt.
std::optional<QVector<bool>> rightsTicks(const QString& flag, UserGroup group);
// The rights string written for these ticks.
QString rightsFlag(const QVector<bool>& ticks);

// Writes only `Flag` of the user of the group with this (trimmed) name.
// False when no user of the group has that name; nothing is written then.
bool saveRights(Database& db, UserGroup group, const QString& name, const QString& flag);

// The customer's stored cashier password; nullopt when there is no such customer.
std::optional<QString> cashierPassword(Database& db, const QString& customerCode);
// Whether the typed old password matches the stored one (both trimmed).
bool cashierPasswordMatches(const QString& stored, const QString& typed);
// Stores the new cashier password trimmed; an empty one clears it.
// False when there is no such customer.
bool setCashierPassword(Database& db, const QString& customerCode, const QString& newPassword);

struct DueToday {
    int receivables = 0;  // open `piutang` due exactly on the day
    int payables = 0;     // open `hutang` due exactly on the day
};
DueToday dueOn(Database& db, const QDate& day);

}  // namespace bx
