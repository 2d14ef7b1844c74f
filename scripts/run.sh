#!/usr/bin/env bash
# Sets up, builds an optimised program (Release, in its own folder beside the
# tests' Debug build), makes the sample database and starts the program on it.
# BUILD_DIR (build-release), BUILD_TYPE (Release) and BX_JOBS (every core)
# choose otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build-release}"
export BUILD_TYPE="${BUILD_TYPE:-Release}"
BX_TARGETS="brantolex sample_database bx-makedb bx-mvt-fake" bash scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Brantolex Accounting needs a graphical desktop, and this session has no display (run it on a desktop, or under xvfb-run)."
  exit 1
fi
exec "$BUILD_DIR/bin/brantolex"
