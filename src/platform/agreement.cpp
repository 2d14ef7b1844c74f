#include "platform/agreement.h"

namespace bx {
namespace {

QStringList& heldKeys() {
    static thread_local QStringList keys;
    return keys;
}

}  // namespace

AgreementNeeded::AgreementNeeded(QString key, QString question, QString refusal, QString questionTitle)
    : RuleError(std::move(refusal)),
      m_key(std::move(key)),
      m_question(std::move(question)),
      m_questionTitle(std::move(questionTitle)) {}

bool agreed(const QString& key) { return heldKeys().contains(key); }

QStringList agreedKeys() { return heldKeys(); }

AgreementScope::AgreementScope(QStringList keys) : m_before(heldKeys().size()) { heldKeys() += keys; }

AgreementScope::~AgreementScope() { heldKeys().resize(m_before); }

}  // namespace bx
