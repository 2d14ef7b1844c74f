/*
 * Checks a typed login against the user1 rows of group 'a' and, after success, fills the shared
 * login state. checkLogin reports one outcome and, only for Ok, the user id and rights flag;
 * loginMessage turns each failure into its text. startSession resets the state and fills it from
 * the attempt and two settings rows, so it belongs after an Ok check.
 */
#include "core/login.h"

#include "core/database.h"
#include "core/login_state.h"
#include "core/scramble.h"
#include "core/settings.h"

namespace bx {

LoginAttempt checkLogin(Database& db, const QString& typedUser, const QString& typedPassword) {
    LoginAttempt a;
    // Emptiness is tested before trimming: a name of blanks passes here and is looked up as an
    // empty name.
    if (typedUser.isEmpty() || typedPassword.isEmpty()) {
        a.outcome = LoginOutcome::MissingInput;
        return a;
    }
    const QString name = typedUser.trimmed();
    QSqlQuery q = db.exec(QStringLiteral("SELECT user_id, Password, Flag FROM user1 "
                                         "WHERE kelompok = 'a' AND \"User\" = ?"),
                          {name});
    if (!q.next()) {
        a.outcome = LoginOutcome::UnknownUser;
        return a;
    }
    // Stored and typed passwords are both compared without surrounding blanks,
    // so a password saved with a trailing blank can still be typed.
    if (UnmixChars(q.value(1).toString()).trimmed() != typedPassword.trimmed()) {
        a.outcome = LoginOutcome::WrongPassword;
        return a;
    }
    a.outcome = LoginOutcome::Ok;
    a.userId = q.value(0).toString();
    a.flag = q.value(2).toString();
    return a;
}

QString loginMessage(LoginOutcome outcome) {
    switch (outcome) {
    case LoginOutcome::MissingInput: return QStringLiteral("User dan Password harus diisi !");
    case LoginOutcome::UnknownUser: return QStringLiteral("User tidak terdaftar ! ");
    case LoginOutcome::WrongPassword: return QStringLiteral("Password salah ! ");
    case LoginOutcome::Ok: break;
    }
    // Ok has no message and yields an empty string.
    return {};
}

void startSession(Database& db, const LoginAttempt& attempt, const QString& typedUser) {
    resetLoginState();
    LoginState& s = loginState();
    // The name is kept as typed, untrimmed, though the lookup used the trimmed one.
    s.userName = typedUser;
    s.userId = attempt.userId;
    QSqlQuery setup = db.exec(QStringLiteral("SELECT Status FROM ceksetup WHERE nama = 'setup'"));
    // A missing setup row leaves the wizard flag false.
    s.setupWizard = setup.next() && setup.value(0).toString() == QLatin1String("b");
    // A missing retail setting reads as empty and leaves cashier mode off.
    s.cashierMode = settingFlag(db, QStringLiteral("retail")).value_or(QString()) == QLatin1String("y");
    applyRightBoxes(s, attempt.flag);
}

}  // namespace bx
