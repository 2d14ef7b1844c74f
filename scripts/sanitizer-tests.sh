#!/usr/bin/env bash
# Builds one sanitizer test project of tests/ alone with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs its binary:
#   scripts/sanitizer-tests.sh <project folder> <build folder suffix> <binary>
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$1"
dir="${BUILD_DIR:-build}-$2"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
cmake -S "$source_dir" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$dir" -j "${BX_JOBS:-$(nproc)}"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$dir/$3"
