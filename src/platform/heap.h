#pragma once
// How the program's heap behaves between one report and the next, set once
// at the start of the process (main() and the report benchmark's fresh run).

namespace bx {

// Keeps the memory a report frees inside the process for the next one: a
// block up to 32 MiB comes from the heap (not from a mapping of its own that
// the system takes back on free and faults in again on the next use), and
// the heap gives back only what lies free beyond 128 MiB at its top. A year's
// listing then costs its page faults once, on the first press, not on every
// press. The price: after a long report closes, the program keeps up to
// that much of its memory until it ends or needs it again (bench/history.md,
// "report_layout_bench"). Does nothing on a C library other than glibc's.
void keepHeapBetweenReports();

}  // namespace bx
