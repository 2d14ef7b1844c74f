/*
 * Passes each wait's start and end to the installed hook: a WaitShown reports true on its first
 * show() only, and false at its end only if it showed.
 */
#include "platform/waiting.h"

#include <mutex>

namespace bx {

namespace {

std::mutex g_hookMutex;
WaitHook& hook() {
    static auto* installed = new WaitHook;  // outlives every wait
    return *installed;
}

void tell(bool waiting) {
    WaitHook current;
    {
        const std::lock_guard lock(g_hookMutex);
        // The hook is copied under the lock and called outside it, so a hook may itself call
        // setWaitHook.
        current = hook();
    }
    if (current) current(waiting);
}

}  // namespace

void setWaitHook(WaitHook h) {
    const std::lock_guard lock(g_hookMutex);
    hook() = std::move(h);
}

WaitShown::~WaitShown() {
    if (m_shown) tell(false);
}

void WaitShown::show() {
    if (m_shown) return;
    m_shown = true;
    tell(true);
}

}  // namespace bx
