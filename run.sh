#!/usr/bin/env bash
# Builds and starts the game: in a window when a display exists, headless otherwise.
# Usage: ./run.sh [game options]   (see ./run.sh --help)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
bulwark_install_deps
cmake --preset release >/dev/null
cmake --build --preset release
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]-} " != *" --headless "* ]]; then
  echo "No display found: running headless (pass --frames N to choose the length)."
  args=(--headless "${args[@]}")
fi
exec ./build/release/app/bulwark "${args[@]}"
