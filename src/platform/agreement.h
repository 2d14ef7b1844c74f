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
//
// A question may offer choices instead of "Ya"/"Tidak" (which month a
// payment pays) and boxes to type in beside them (its billing code): the
// screen shows a chooser, and the action runs again with the answer held
// under the question's key; the service reads it with chosenAnswer(key).
// Closing the chooser without a choice refuses, as "Tidak" does.
#include "platform/errors.h"
#include "platform/messages.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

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

    // The choices offered (label shown, key handed back), in the order
    // shown, and the boxes typed in beside them (label shown, key of its
    // text); no choices: a yes/no question.
    AgreementNeeded& withChoices(std::vector<Choice> choices, std::vector<Choice> fields = {}, QString proposed = {});
    const std::vector<Choice>& choices() const { return m_choices; }
    const std::vector<Choice>& fields() const { return m_fields; }
    // The choice the question proposes (a key of choices(); empty: none).
    // Shown first; the clerk still picks it herself.
    const QString& proposed() const { return m_proposed; }

private:
    QString m_key;
    QString m_question;
    QString m_questionTitle;
    std::vector<Choice> m_choices;
    std::vector<Choice> m_fields;
    QString m_proposed;
};

// The clerk's answer to a chooser: the key of the choice picked and what
// she typed in each box (by the box's key, trimmed).
using AgreementAnswer = ChosenAnswer;

// Whether the clerk agreed to `key` in the action running now.
bool agreed(const QString& key);
// The keys agreed to in the action running now: a check that hands its
// result to a later write keeps them for it (an AgreementScope there), so
// the clerk is asked once.
QStringList agreedKeys();

// The answer chosen to the chooser `key` in the action running now; nullopt
// where it was not asked or not answered.
std::optional<AgreementAnswer> chosenAnswer(const QString& key);

// Holds the keys agreed to while it lives (on this thread), on top of those
// held already, and the answers chosen to choosers (each agreed too).
class AgreementScope {
public:
    explicit AgreementScope(QStringList keys, QMap<QString, AgreementAnswer> answers = {});
    ~AgreementScope();
    AgreementScope(const AgreementScope&) = delete;
    AgreementScope& operator=(const AgreementScope&) = delete;

private:
    qsizetype m_before = 0;
    QMap<QString, AgreementAnswer> m_replaced;  // the answers held before under the same keys
    QStringList m_added;                        // the answers' keys held by this scope alone
};

}  // namespace bx
