#pragma once
// What the program knows about who is working, filled once by the login and
// read by every screen. The entry-grid cursor is not here: each entry screen
// keeps its own current row and count of filled lines.
#include <QSet>
#include <QString>

namespace bx {

struct LoginState {
    QString userId;            // part of every document number
    QString userName;          // the name as typed at login, blanks included
    bool cashierMode = false;  // the companion cashier program works on this database
    bool setupWizard = false;  // the first-run wizard is running
    QString flag;              // the user's rights string as stored

    // Right boxes (CEditHpp, CEtalase, CTrJual, ... EditJual): all ticked
    // until the login unticks the denied ones.
    bool allowed(const QString& rightBox) const { return !deniedBoxes.contains(rightBox); }
    QSet<QString> deniedBoxes;
};

LoginState& loginState();
// Back to the state before any login (tests, and a new login in the same run).
void resetLoginState();

// Unticks the right boxes that `flag` denies.
void applyRightBoxes(LoginState& state, const QString& flag);

}  // namespace bx
