#include "platform/agreement.h"

namespace bx {
namespace {

QStringList& heldKeys() {
    static thread_local QStringList keys;
    return keys;
}

}  // namespace

AgreementNeeded::AgreementNeeded(QString key, QString question, QString refusal, QString title)
    : RuleError(std::move(refusal), std::move(title), MessageIcon::Question),
      m_key(std::move(key)),
      m_question(std::move(question)) {}

bool agreed(const QString& key) { return heldKeys().contains(key); }

AgreementScope::AgreementScope(QStringList keys) : m_before(heldKeys().size()) { heldKeys() += keys; }

AgreementScope::~AgreementScope() { heldKeys().resize(m_before); }

}  // namespace bx
