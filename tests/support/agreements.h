#pragma once
// Runs a service call as a clerk who answers every question of a write
// (platform/agreement.h) "Ya", as the screens' guarded() does, and says which
// questions were asked, in order. A chooser is answered with the choice it
// proposes; one that proposes none stands refused (its refusal thrown).
#include "platform/agreement.h"

#include <QStringList>

namespace bx::test {

// The answer a clerk gives a chooser: `choice` (empty: the one proposed,
// else refused), with `fields` typed.
struct ChooserAnswer {
    QString choice;
    QMap<QString, QString> fields;
};

template <class F>
QStringList answeringChoosers(F&& action, const ChooserAnswer& answer) {
    QStringList keys, questions;
    QMap<QString, AgreementAnswer> chosen;
    for (;;) {
        try {
            const AgreementScope scope(keys, chosen);
            action();
            return questions;
        } catch (const AgreementNeeded& e) {
            if (keys.contains(e.key()) || chosen.contains(e.key())) throw;
            questions << e.question();
            if (e.choices().empty()) {
                keys << e.key();
                continue;
            }
            const QString pick = answer.choice.isEmpty() ? e.proposed() : answer.choice;
            if (pick.isEmpty()) throw;
            chosen.insert(e.key(), AgreementAnswer{pick, answer.fields});
        }
    }
}

template <class F>
QStringList agreeingTo(F&& action) {
    return answeringChoosers(std::forward<F>(action), {});
}

// Answers every chooser with `choice` (a choice's key, as the service
// offered it) and the boxes `fields`, every yes/no question "Ya"; the
// questions asked, in order.
template <class F>
QStringList choosing(const QString& choice, F&& action, const QMap<QString, QString>& fields = {}) {
    return answeringChoosers(std::forward<F>(action), ChooserAnswer{choice, fields});
}

// The same, handing back what the call returns: a batch of the clerk's own
// that changes many records at once, agreed to as the screen would (the
// benchmarks run their batches through it too).
// `only`: the keys beginning so are agreed to, any other question is left
// to the caller (a test that answers it itself).
template <class F>
auto whenAgreed(F&& action, const QString& only = {}) -> decltype(action()) {
    QStringList keys;
    QMap<QString, AgreementAnswer> chosen;
    for (;;) {
        try {
            const AgreementScope scope(keys, chosen);
            return action();
        } catch (const AgreementNeeded& e) {
            if (keys.contains(e.key()) || chosen.contains(e.key()) || !e.key().startsWith(only)) throw;
            if (e.choices().empty()) {
                keys << e.key();
            } else {
                if (e.proposed().isEmpty()) throw;
                chosen.insert(e.key(), AgreementAnswer{e.proposed(), {}});
            }
        }
    }
}

}  // namespace bx::test
