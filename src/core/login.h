#pragma once
// The login check and the start of a session.
#include <QString>

namespace bx {

class Database;

inline constexpr int kUserNameMax = 20;
inline constexpr int kPasswordMax = 12;  // the same limit wherever a password is typed

enum class LoginOutcome { Ok, MissingInput, UnknownUser, WrongPassword };

struct LoginAttempt {
    LoginOutcome outcome = LoginOutcome::MissingInput;
    QString userId;
    QString flag;
};

// Checks the typed name and password against the accounting users (group "a").
// Both are compared without surrounding blanks; the password exactly, case included.
LoginAttempt checkLogin(Database& db, const QString& typedUser, const QString& typedPassword);

// The message the login screen shows for a failed check (title "Pesan").
QString loginMessage(LoginOutcome outcome);

// Fills the login state after a successful check: user id, the name as typed,
// the wizard flag (setup row "b"), the cashier flag (settings row "retail" = "y")
// and the right boxes of the user's rights string.
void startSession(Database& db, const LoginAttempt& attempt, const QString& typedUser);

}  // namespace bx
