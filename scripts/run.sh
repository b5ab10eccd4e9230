#!/usr/bin/env bash
# Builds the program and starts it; arguments are handed on (a project file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ ! -x build/ui/tarvel ]; then
  echo "The program itself is not built yet: only the libraries and their tests exist so far."
  exit 0
fi
exec build/ui/tarvel "$@"
