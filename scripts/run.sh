#!/usr/bin/env bash
# Sets up, builds, makes the sample database and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Brantolex Accounting needs a graphical desktop, and this session has no display (run it on a desktop, or under xvfb-run)."
  exit 1
fi
exec "${BUILD_DIR:-build}/bin/brantolex"
