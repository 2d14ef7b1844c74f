/*
 * Holds the run's single LoginState, which resetLoginState returns to defaults and applyRightBoxes
 * fills from a rights string.
 */
#include "core/login_state.h"

#include "core/rights.h"

namespace bx {
namespace {
LoginState g_state;
}

LoginState& loginState() { return g_state; }

void resetLoginState() { g_state = LoginState(); }

void applyRightBoxes(LoginState& state, const QString& flag) {
    state.flag = flag;
    // Only inserts, never clears: denials from an earlier call remain until resetLoginState.
    for (const RightPosition& r : accountingRights())
        if (r.rightBox && rightDenied(flag, r.pos)) state.deniedBoxes.insert(QString::fromLatin1(r.rightBox));
}

}  // namespace bx
