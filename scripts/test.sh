#!/usr/bin/env bash
# Sets up, builds and runs every test. This is the command CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
ctest --test-dir "$BUILD_DIR" -j "$(nproc)" --output-on-failure --timeout 120
