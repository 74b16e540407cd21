#!/usr/bin/env bash
# Builds Mivaro with AddressSanitizer and UndefinedBehaviorSanitizer in build-test/ and runs
# the whole test suite headless. Fails on any failing test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# ccache, when a developer has it, shares compiled objects between checkouts; CI runs without.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DMIVARO_SANITIZE=ON -DMIVARO_BUILD_TESTS=ON -DMIVARO_BUILD_BENCH=ON -DMIVARO_WARNINGS_AS_ERRORS=ON \
  "${launcher[@]}"
cmake --build build-test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
