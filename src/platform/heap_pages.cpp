#include "platform/heap_pages.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace bx {

void restartWithHugePageHeap(char** argv) {
#if defined(__linux__) && defined(__GLIBC__)
    constexpr const char* kSetting = "glibc.malloc.hugetlb";
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, kSetting)) return;
    const std::string value = (tunables && *tunables ? std::string(tunables) + ":" : std::string()) + kSetting + "=1";
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Refused: the setting only saves time, so the program goes on without it.
#else
    (void)argv;
#endif
}

}  // namespace bx
