#!/usr/bin/env bash
# The layer check on small trees: each case adds one include to a clean tree and states whether
# the check must pass it or refuse it.
set -euo pipefail

check="$(cd "$(dirname "$0")/../../scripts" && pwd)/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# A clean tree: one header per layer, each including the one below it.
make_tree() {
  rm -rf "$tree"/*
  mkdir -p "$tree"/{geometry,analysis,database,output,ui/app}
  echo '#pragma once' >"$tree/geometry/CVkPunkt.h"
  printf '#pragma once\n#include "CVkPunkt.h"\n#include <vector>\n' >"$tree/analysis/CQuerschnitt.h"
  printf '#pragma once\n#include "analysis/CQuerschnitt.h"\n' >"$tree/database/CDataBase.h"
  printf '#pragma once\n#include "database/CDataBase.h"\n' >"$tree/output/CPrintDoc.h"
  printf '#pragma once\n#include "CPrintDoc.h"\n#include <QWidget>\n' >"$tree/ui/CMainFrame.h"
}

failures=0
# file, include line, expected result (pass or refuse)
cases=(
  "geometry/Probe.cpp|#include \"CVkPunkt.h\"|pass"
  "geometry/Probe.cpp|#include <string>|pass"
  "geometry/Probe.cpp|#include \"database/CDataBase.h\"|refuse"
  "geometry/Probe.cpp|#include \"CQuerschnitt.h\"|refuse"
  "geometry/Probe.cpp|#include <QString>|refuse"
  "analysis/Probe.cpp|  #  include <QtCore/QVector>|refuse"
  "analysis/Probe.cpp|#include \"geometry/CVkPunkt.h\"|pass"
  "database/Probe.cpp|#include <QImage>|pass"
  "database/Probe.cpp|#include <QWidget>|refuse"
  "database/Probe.h|#include \"output/CPrintDoc.h\"|refuse"
  "output/Probe.cpp|#include <QPrinter>|pass"
  "output/Probe.cpp|#include \"CMainFrame.h\"|refuse"
  "output/Probe.cpp|#include \"CQuerschnitt.h\"|pass"
  "ui/app/main.cpp|#include \"CMainFrame.h\"|pass"
  "ui/Probe.cpp|#include <QTreeWidget>|pass"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  make_tree
  echo "$line" >"$tree/$file"
  if bash "$check" "$tree" >/dev/null 2>&1; then result=pass; else result=refuse; fi
  if [ "$result" != "$expected" ]; then
    echo "FAILED: $file with '$line' gave $result, expected $expected" >&2
    failures=$((failures + 1))
  fi
done

make_tree
if ! bash "$check" "$tree" >/dev/null; then
  echo "FAILED: the clean tree was refused" >&2
  failures=$((failures + 1))
fi

if ((failures > 0)); then
  exit 1
fi
echo "check-layers-test: ${#cases[@]} cases as expected"
