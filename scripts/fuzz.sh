#!/usr/bin/env bash
# Builds the project-file fuzzer with clang and runs it for about a minute on a seed corpus of
# saved projects and the project files kept with the tests, with a dictionary of the edges of int
# and of the program's bounds; fails on any crash or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEL_FUZZ=ON -DTARVEL_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)" --target project_file_fuzz project_file_seeds

seeds="$build/fuzz-seeds"
corpus="$build/fuzz-corpus"
rm -rf "$seeds"
mkdir -p "$corpus"
QT_QPA_PLATFORM=offscreen "$build/tests/fuzz/project_file_seeds" "$seeds"
# The project files kept with the tests, damaged ones that once made the loader misbehave included.
cp tests/database/data/*.tvd "$seeds"/

log="$build/fuzz.log"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if ! QT_QPA_PLATFORM=offscreen "$build/tests/fuzz/project_file_fuzz" -max_total_time=60 -max_len=16384 \
    -timeout=30 -dict=tests/fuzz/project-file.dict -artifact_prefix="$build/" "$corpus" "$seeds" >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "fuzz: the project-file fuzzer found a fault (see $log)" >&2
  exit 1
fi
if grep -q -E "runtime error|ERROR: AddressSanitizer|ERROR: libFuzzer" "$log"; then
  tail -n 60 "$log"
  echo "fuzz: sanitizer report (see $log)" >&2
  exit 1
fi
tail -n 3 "$log"
