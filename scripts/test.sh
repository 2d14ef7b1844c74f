#!/usr/bin/env bash
# Sets up, builds and runs every test: the services tests on SQLite and again on
# a throw-away PostgreSQL cluster, the screens tests on SQLite. CI runs exactly this.
set -euo pipefail
cd "$(dirname "$0")/.."
# The benchmarks are built too and each runs once on a tiny size (bench/CMakeLists.txt).
BX_CMAKE_ARGS="-DBX_TEST_POSTGRES=ON -DBX_BENCHMARKS=ON" bash scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"

pgdir=$(mktemp -d /tmp/bx-pg.XXXXXX)
chmod 755 "$pgdir"
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
BX_TEST_PG=$(bash scripts/pg-cluster.sh start "$pgdir")
export BX_TEST_PG
# The test binaries of this run share one migrated template database on the
# server (each would otherwise migrate its own).
export BX_TEST_RUN="run$$"

# One entry per test binary and engine, one more at once than BX_JOBS (every
# core by default): an entry spends part of its time waiting on the server,
# on a lock it tests or on a screen's timer, and the one more keeps the cores
# busy then (on 2 cores the entries took 284 s at 3 at once against 343 s at 2).
# Each test's SQLite file is thrown away afterwards, so nothing is gained by
# waiting for the disk at every commit: eatmydata turns the flushes into no-ops
# (the program's own flushing is the same; the throw-away server runs with
# fsync off for the same reason).
nosync=()
command -v eatmydata >/dev/null && nosync=(eatmydata)
"${nosync[@]}" ctest --test-dir "$BUILD_DIR" -j "$(( ${BX_JOBS:-$(nproc)} + 1 ))" --output-on-failure
