#pragma once
// Runs a service call as a clerk who answers every question of a write
// (platform/agreement.h) "Ya", as the screens' guarded() does, and says which
// questions were asked, in order.
#include "platform/agreement.h"

#include <QStringList>

namespace bx::test {

template <class F>
QStringList agreeingTo(F&& action) {
    QStringList keys, questions;
    for (;;) {
        try {
            const AgreementScope scope(keys);
            action();
            return questions;
        } catch (const AgreementNeeded& e) {
            if (keys.contains(e.key())) throw;
            keys << e.key();
            questions << e.question();
        }
    }
}

// The same, handing back what the call returns: a batch of the clerk's own
// that changes many records at once, agreed to as the screen would (the
// benchmarks run their batches through it too).
// `only`: the keys beginning so are agreed to, any other question is left
// to the caller (a test that answers it itself).
template <class F>
auto whenAgreed(F&& action, const QString& only = {}) -> decltype(action()) {
    QStringList keys;
    for (;;) {
        try {
            const AgreementScope scope(keys);
            return action();
        } catch (const AgreementNeeded& e) {
            if (keys.contains(e.key()) || !e.key().startsWith(only)) throw;
            keys << e.key();
        }
    }
}

}  // namespace bx::test
