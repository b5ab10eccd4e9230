#!/usr/bin/env bash
# Builds and runs every check: the layers of the includes, the German texts kept out of the code,
# the tests, the tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and the short
# fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== layers"
bash scripts/check-layers.sh

echo "== texts"
bash scripts/check-german-literals.sh

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
# The leak check does not follow the dynamic thread-local storage of libraries that the print
# support loads and unloads (its tracer faults on a stale entry), so that storage is not tracked.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz runs"
  bash scripts/fuzz.sh
fi
