#!/usr/bin/env bash
# Builds the JSON reader's tests alone with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them (scripts/test.sh calls this last).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}-json-sanitizers"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
cmake -S tests/imports/sanitizers -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$dir" -j "${BX_JOBS:-$(nproc)}"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$dir/json_sanitizer_test"
