#pragma once
// A write that needs the clerk's word before it goes ahead: a question the
// service cannot ask itself (services show nothing), raised as an error the
// screens' guarded() answers. The service checks whether the clerk agreed
// (agreed), and otherwise throws AgreementNeeded carrying the question; the
// screens' one road (platform/ui/message_box, guarded) asks it, "Tidak" by
// default, and on "Ya" runs the same action again within an AgreementScope
// that holds its key, so the second run goes ahead. A caller that does not
// ask (a batch, an import) shows the refusal text and writes nothing.
//
//   if (!agreed(key)) throw AgreementNeeded(key, question, refusal);
//
// Keys name what was agreed to exactly (the periods and the document), so an
// answer given for one write never lets another through.
#include "platform/errors.h"

#include <QString>
#include <QStringList>

namespace bx {

class AgreementNeeded : public RuleError {
public:
    // `refusal` is what a caller that cannot ask shows; `question` what the
    // screen asks (its last line the question itself).
    // The refusal stands as any broken rule does ("Pesan", a warning); the
    // question is asked under `questionTitle`.
    AgreementNeeded(QString key, QString question, QString refusal,
                    QString questionTitle = QStringLiteral("Konfirmasi"));
    const QString& key() const { return m_key; }
    const QString& question() const { return m_question; }
    const QString& questionTitle() const { return m_questionTitle; }

private:
    QString m_key;
    QString m_question;
    QString m_questionTitle;
};

// Whether the clerk agreed to `key` in the action running now.
bool agreed(const QString& key);
// The keys agreed to in the action running now: a check that hands its
// result to a later write keeps them for it (an AgreementScope there), so
// the clerk is asked once.
QStringList agreedKeys();

// Holds the keys agreed to while it lives (on this thread), on top of those
// held already.
class AgreementScope {
public:
    explicit AgreementScope(QStringList keys);
    ~AgreementScope();
    AgreementScope(const AgreementScope&) = delete;
    AgreementScope& operator=(const AgreementScope&) = delete;

private:
    qsizetype m_before = 0;
};

}  // namespace bx
