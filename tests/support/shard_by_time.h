#pragma once
// A test binary run as shards (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX) whose
// entry names a file of its cases' measured times (BX_TEST_CASE_TIMES, set
// by bx_test_entries, cmake/Brantolex.cmake) splits its cases by time
// instead of by count: the longest first, each to the shard with the least
// time so far, then the cases the file does not know (added since it was
// measured), each to the lightest shard at the file's middle time. Every
// shard works the split out alike from the same file and the same cases, so
// each case runs in exactly one shard. The shard's own cases are chosen by
// the filter (GoogleTest's own, given or not, keeps its say: the other
// shards' cases are taken off it), and GoogleTest's sharding by count is
// turned off. Without the file, or with one shard, nothing changes.
//
// The file: one case a line, "<milliseconds> <Suite.Case>" (a parameterised
// case by its full name); lines starting "#" are remarks.

namespace bx::test {

// Called once after InitGoogleTest and before RUN_ALL_TESTS.
void shardCasesByTime();

}  // namespace bx::test
