#pragma once
// Makes openWithDesktop() (platform/launch.h) open files with the desktop's
// default program. The program calls this once at start-up.
namespace bx {
void installDesktopLauncher();
}
