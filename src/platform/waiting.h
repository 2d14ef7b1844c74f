#pragma once
// A service that waits for another workstation (a save waiting for the save
// lock another workstation holds) says so here, and shows nothing itself:
// the program installs a hook that shows the wait cursor meanwhile
// (installWaitCursor, platform/ui/wait_cursor.h); tests may install their own.
#include <functional>

namespace bx {

// Called with true when a wait begins and with false when it ends. Installed
// once at start-up (an empty function: waits show nothing).
using WaitHook = std::function<void(bool waiting)>;
void setWaitHook(WaitHook hook);

// One wait of a service: shown() from the first pause on, ended with the
// scope (only when it was shown).
class WaitShown {
public:
    WaitShown() = default;
    ~WaitShown();
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;
    void show();

private:
    bool m_shown = false;
};

}  // namespace bx
