/*
 * Keeps the keys the clerk agreed to, and the chooser answers picked, for the action running now
 * on this thread. agreed(), agreedKeys() and chosenAnswer() read them. AgreementScope adds to them
 * while it lives and restores what it changed when it ends, so nested scopes must end in the
 * reverse order they began.
 */
#include "platform/agreement.h"

namespace bx {
namespace {

// thread_local: keys held on one thread are never seen by another.
QStringList& heldKeys() {
    static thread_local QStringList keys;
    return keys;
}

QMap<QString, AgreementAnswer>& heldAnswers() {
    static thread_local QMap<QString, AgreementAnswer> answers;
    return answers;
}

}  // namespace

AgreementNeeded::AgreementNeeded(QString key, QString question, QString refusal, QString questionTitle)
    : RuleError(std::move(refusal)),
      m_key(std::move(key)),
      m_question(std::move(question)),
      m_questionTitle(std::move(questionTitle)) {}

AgreementNeeded& AgreementNeeded::withChoices(std::vector<Choice> choices, std::vector<Choice> fields,
                                              QString proposed) {
    m_choices = std::move(choices);
    m_fields = std::move(fields);
    m_proposed = std::move(proposed);
    return *this;
}

// A key held only as a chooser's answer counts as agreed too.
bool agreed(const QString& key) { return heldKeys().contains(key) || heldAnswers().contains(key); }

QStringList agreedKeys() { return heldKeys(); }

std::optional<AgreementAnswer> chosenAnswer(const QString& key) {
    const auto it = heldAnswers().constFind(key);
    if (it == heldAnswers().cend()) return std::nullopt;
    return it.value();
}

AgreementScope::AgreementScope(QStringList keys, QMap<QString, AgreementAnswer> answers) : m_before(heldKeys().size()) {
    heldKeys() += keys;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        // An answer already held under the same key is remembered so the destructor can put it
        // back; a new key is remembered so it can be removed.
        if (const auto held = heldAnswers().constFind(it.key()); held != heldAnswers().cend())
            m_replaced.insert(it.key(), held.value());
        else
            m_added << it.key();
        heldAnswers().insert(it.key(), it.value());
    }
}

AgreementScope::~AgreementScope() {
    // Truncating to the size seen at construction drops exactly this scope's keys, duplicates
    // included; e.g. 2 held and 3 added gives 5, then back to 2.
    heldKeys().resize(m_before);
    for (const QString& k : m_added) heldAnswers().remove(k);
    for (auto it = m_replaced.cbegin(); it != m_replaced.cend(); ++it) heldAnswers().insert(it.key(), it.value());
}

}  // namespace bx
