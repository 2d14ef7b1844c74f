#pragma once
// Typed errors that services throw and screens show through guarded().
// Each carries the message text exactly as the user is to read it.
#include "platform/messages.h"

#include <QString>
#include <exception>

namespace bx {

class AppError : public std::exception {
public:
    AppError(QString text, QString title, MessageIcon icon);
    const char* what() const noexcept override { return m_utf8.constData(); }
    const QString& text() const { return m_text; }
    const QString& title() const { return m_title; }
    MessageIcon icon() const { return m_icon; }
    // The caption of the box the refusal is about, where it names one: the
    // screen puts the keys there once the message is read (empty: none).
    const QString& box() const { return m_box; }

protected:
    void setBox(QString box) { m_box = std::move(box); }

private:
    QString m_text;
    QString m_title;
    MessageIcon m_icon;
    QByteArray m_utf8;
    QString m_box;
};

// The caption of the box a refusal is about, as the screen shows it.
struct RefusedBox {
    QString caption;
};

// The user's input or choice is refused; nothing was written.
class ValidationError : public AppError {
public:
    explicit ValidationError(QString text, QString title = QStringLiteral("Pesan"),
                             MessageIcon icon = MessageIcon::Information)
        : AppError(std::move(text), std::move(title), icon) {}
    // A refusal of what one box holds.
    ValidationError(QString text, QString title, RefusedBox box, MessageIcon icon = MessageIcon::Information)
        : AppError(std::move(text), std::move(title), icon) {
        setBox(std::move(box.caption));
    }
};

// A rule of the books stops the action (lock taken, unbalanced journal, ...).
class RuleError : public AppError {
public:
    explicit RuleError(QString text, QString title = QStringLiteral("Pesan"), MessageIcon icon = MessageIcon::Warning)
        : AppError(std::move(text), std::move(title), icon) {}
};

// The database refused a statement; the save was rolled back.
class StorageError : public AppError {
public:
    StorageError(QString text, QString sqlError);
    // The cause as the user reads it: the database's own text, or, where the
    // program names the cause itself (a lost connection, a server that does
    // not answer, a lock wait that ran out), that message; the database's
    // text is then in the log only.
    const QString& sqlError() const { return m_sqlError; }
    bool ownCause() const { return m_ownCause; }

protected:
    // `text` is both the message and the cause.
    struct OwnCause {};
    StorageError(OwnCause, QString text);

private:
    QString m_sqlError;
    bool m_ownCause = false;
};

// The connection to the database server was lost, the server did not
// answer, or a wait for another workstation's write ran out during the
// action running now: its message, so that the screen shows it also where a
// save turned the failure into its own text. guarded() clears it when an
// action starts and reads it when one fails; a wait answered otherwise (the
// save lock's warning) takes it back.
void noteConnectionFailure(const QString& text);
QString takeConnectionFailure();

}  // namespace bx
