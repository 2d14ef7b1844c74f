#!/usr/bin/env bash
# Installs what the build needs (only what is missing) and builds everything,
# the sample database included. Debian 12, as root (or with sudo available).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  # clang compiles the tests' Debug build in about two thirds of g++'s time;
  # its sanitizer runtimes serve the JSON reader's sanitizer tests
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  qt6-tools-dev qt6-l10n-tools
  # Qt Charts: the sales chart (its CMake package needs Qt OpenGL's)
  qt6-charts-dev libqt6opengl6-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  # libpq under Qt's PostgreSQL driver: a lost server connection is told apart
  libpq-dev
  libxlsxwriter-dev zlib1g-dev poppler-utils unzip
  # minizip: a filled-in workbook read back (the opening balance's template)
  libminizip-dev
  nlohmann-json3-dev
  postgresql postgresql-contrib
  # pg_dump and psql: the backup of a company kept on a PostgreSQL server
  postgresql-client
  eatmydata
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# BUILD_DIR (build), BUILD_TYPE (Debug) and BX_JOBS (every core) choose the
# folder, the build type and the compiler jobs run at once; BX_TARGETS names
# what to build (everything, the tests included, when empty).
BUILD_DIR="${BUILD_DIR:-build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths inside the checkout count relative to it, so another clone of the
# same sources (CI's) finds the compiled objects in the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# The targets compile with precompiled headers, which ccache caches only
# when it may ignore the macros and time stamps they hold.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# The Debug build (the tests') compiles with clang, unless CXX names
# another compiler; the optimised program stays with g++, which its
# benchmarks measure. A build folder keeps the compiler it was made with.
if [ -z "${CXX:-}" ] && [ "${BUILD_TYPE:-Debug}" = Debug ] && command -v clang++ >/dev/null; then export CXX=clang++; fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" ${BX_CMAKE_ARGS:-} >/dev/null
targets=()
for t in ${BX_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j "${BX_JOBS:-$(nproc)}" "${targets[@]}"
