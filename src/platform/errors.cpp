/*
 * Builds the typed errors: AppError keeps a UTF-8 copy of its text for what(), and StorageError
 * appends the database's text on a new line unless that text is empty. A noted connection failure
 * waits, one per thread, until it is taken, which empties it.
 */
#include "platform/errors.h"

#include <utility>

namespace bx {

AppError::AppError(QString text, QString title, MessageIcon icon)
    : m_text(std::move(text)), m_title(std::move(title)), m_icon(icon), m_utf8(m_text.toUtf8()) {}

StorageError::StorageError(QString text, QString sqlError)
    : AppError(sqlError.isEmpty() ? text : text + QStringLiteral("\n") + sqlError, QStringLiteral("Pesan"),
               MessageIcon::Critical),
      m_sqlError(std::move(sqlError)) {}

namespace {
thread_local QString t_connectionFailure;
}

void noteConnectionFailure(const QString& text) { t_connectionFailure = text; }

QString takeConnectionFailure() { return std::exchange(t_connectionFailure, QString()); }

// Here the message itself is the cause, and nothing is appended to it.
StorageError::StorageError(OwnCause, QString text)
    : AppError(text, QStringLiteral("Pesan"), MessageIcon::Critical), m_sqlError(std::move(text)), m_ownCause(true) {}

}  // namespace bx
