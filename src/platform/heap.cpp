#include "platform/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bx {

void keepHeapBetweenReports() {
#if defined(__GLIBC__)
    // A fixed mapping threshold also ends glibc's own adjustment of it, which
    // let the first blocks of each report go to fresh mappings.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

}  // namespace bx
