#pragma once
// The wait cursor over every window while a service waits for another
// workstation (platform/waiting.h). Waits on other threads show nothing.

namespace bx {

void installWaitCursor();

}  // namespace bx
