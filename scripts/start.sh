#!/usr/bin/env bash
# Builds Mivaro (release) in build/ and starts it; extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIVARO_BUILD_TESTS=OFF
cmake --build build

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: start it under a virtual X server with 'xvfb-run -a build/bin/mivaro' (Debian package xvfb)."
  exit 0
fi
exec build/bin/mivaro "$@"
