#pragma once
// A benchmark's run of a service that changes many records at once: the
// question it raises (platform/agreement.h) answered "Ya", as the screen's
// guarded() answers it for the clerk.
#include "platform/agreement.h"

#include <QStringList>

namespace bx::bench {

template <class F>
auto whenAgreed(F&& action) -> decltype(action()) {
    QStringList keys;
    for (;;) {
        try {
            const AgreementScope scope(keys);
            return action();
        } catch (const AgreementNeeded& e) {
            if (keys.contains(e.key())) throw;
            keys << e.key();
        }
    }
}

}  // namespace bx::bench
