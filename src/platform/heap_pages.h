#pragma once
// The program's heap in huge pages. A long listing reads its rows and lays
// out its pages in a heap that is still growing on the first report after
// start, and on 4 KB pages every 4 KB of it costs the first touch a page
// fault: most of what the first press waited for beyond the next one. The C
// library puts its heap in huge pages when told so by its environment
// (GLIBC_TUNABLES glibc.malloc.hugetlb=1), read only when a program starts.
namespace bx {

// Starts this program again, once, with that setting added to the
// environment; returns when it does not (the environment already names the
// setting, or the restart was refused: the program then goes on as it is).
// Call it first thing in main(), before any thread or file is opened.
void restartWithHugePageHeap(char** argv);

}  // namespace bx
