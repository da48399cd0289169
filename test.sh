#!/usr/bin/env bash
# Builds everything and runs every test with CTest, then the sanitizer build's tests.
# Usage: ./test.sh [-R regex]   (extra arguments go to ctest)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
bulwark_install_deps
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
# The windowed tests need a display: give them a virtual one when none exists.
run_ctest() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest "$@"
  else
    ctest "$@"
  fi
}
echo "== tests (release)"
run_ctest --preset release -j "$jobs" "$@"
echo "== tests (asan+ubsan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
run_ctest --preset asan -j "$jobs" "$@"
