#!/usr/bin/env bash
# The German-literal check on a small tree: each case writes one source file and states whether the
# check must pass it or refuse it.
set -euo pipefail

check="$(cd "$(dirname "$0")/../../scripts" && pwd)/check-german-literals.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# A clean tree: one file per layer with plain literals, and German texts where no code is checked.
make_tree() {
  rm -rf "${tree:?}"/*
  mkdir -p "$tree"/{geometry,analysis,database,output,ui,resources,tests/ui}
  for layer in geometry analysis database output ui; do
    printf '#pragma once\nconstexpr const char* kName = "tarvel";\n' >"$tree/$layer/Clean.h"
  done
  echo '{2340, "Öffnen"},' >"$tree/resources/StringTable.inc"
  echo 'const char* kExpected = "Länge";' >"$tree/tests/ui/ReadoutTest.cpp"
  echo '// "Länge" in a note' >"$tree/ui/notes.txt"
}

failures=0
# file, source text (printf format: \n is a line break, %% a percent sign), expected result
cases=(
  'ui/Probe.cpp|const char* s = "Laenge [m]";|pass'
  'ui/Probe.cpp|const char* s = "Länge [m]";|refuse'
  'geometry/Probe.h|auto s = "Maß";|refuse'
  'analysis/Probe.cpp|auto s = "Übersicht";|refuse'
  'database/Probe.cpp|auto s = "Ändern";|refuse'
  'output/Probe.cpp|auto s = QStringLiteral("Größe");|refuse'
  'ui/Probe.cpp|char c = '"'"'ß'"'"';|refuse'
  'ui/Probe.cpp|auto s = u8"Ö";|refuse'
  'ui/Probe.cpp|auto s = L"Ü";|refuse'
  'ui/Probe.cpp|// Die Wandlänge in "m"\nint n = 0;|pass'
  'ui/Probe.cpp|int n = 0; /* "Höhe" */ int m = 1;|pass'
  'ui/Probe.cpp|/* Die Höhe\n   über "Grund" */\nint n = 0;|pass'
  'ui/Probe.cpp|/* ein Kommentar */ auto s = "Höhe";|refuse'
  'ui/Probe.cpp|auto s = "http://x"; // Höhe|pass'
  'ui/Probe.cpp|auto s = "/* kein Kommentar */ Höhe";|refuse'
  'ui/Probe.cpp|auto s = "ein \\"Zitat\\" und Höhe";|refuse'
  'ui/Probe.cpp|auto s = "H\\u00f6he";|refuse'
  'ui/Probe.cpp|auto s = "H\\u00D6HE";|refuse'
  'ui/Probe.cpp|auto s = "Ma\\U000000df";|refuse'
  'ui/Probe.cpp|auto s = "H\\xc3\\xb6he";|refuse'
  'ui/Probe.cpp|auto s = "H\\303\\266he";|refuse'
  'ui/Probe.cpp|auto s = "H\\xf6he";|refuse'
  'ui/Probe.cpp|auto s = "H\\366he";|refuse'
  'ui/Probe.cpp|auto s = "\\\\u00f6 is a path";|pass'
  'ui/Probe.cpp|auto s = "\\xf6a";|pass'
  'ui/Probe.cpp|auto s = "\\x41\\u0041\\101";|pass'
  'ui/Probe.cpp|auto s = R"(Größe)";|refuse'
  'ui/Probe.cpp|auto s = R"x(a )" b)x" + "c"; auto t = R"(ü)";|refuse'
  'ui/Probe.cpp|auto s = R"(\\u00f6)";|pass'
  'ui/Probe.cpp|auto s = R"tag(eine Zeile\nHöhe\n)tag";|refuse'
  'ui/Probe.cpp|auto s = R"tag(a // b\n)" c\n)tag"; auto t = "Höhe";|refuse'
  'ui/Probe.cpp|auto s = R"(a /* b)"; // */ "Höhe"|pass'
  'ui/Probe.cpp|int n = 1'"'"'000; // Höhe'"'"'s|pass'
  'ui/Probe.cpp|int n = 1'"'"'000'"'"'000; auto s = "Höhe";|refuse'
  'ui/Probe.cpp|auto c = u'"'"'.'"'"'; // Höhe|pass'
  'ui/Probe.txt|auto s = "Höhe";|pass'
  'resources/Probe.cpp|auto s = "Höhe";|pass'
  'tests/Probe.cpp|auto s = "Höhe";|pass'
)
for c in "${cases[@]}"; do
  file=${c%%|*}
  rest=${c#*|}
  text=${rest%|*}
  expected=${rest##*|}
  make_tree
  mkdir -p "$(dirname "$tree/$file")"
  # shellcheck disable=SC2059
  printf "$text\n" >"$tree/$file"
  if bash "$check" "$tree" >/dev/null 2>&1; then result=pass; else result=refuse; fi
  if [ "$result" != "$expected" ]; then
    echo "FAILED: $file '$text' gave $result, expected $expected" >&2
    failures=$((failures + 1))
  fi
done

# A refusal names the file and the line of the literal, also after a raw string over several lines.
make_tree
printf 'auto a = R"(eins\nzwei)";\n\nauto b = "Höhe";\n' >"$tree/output/Probe.cpp"
if bash "$check" "$tree" 2>"$tree/out" >/dev/null || ! grep -q '^output/Probe.cpp:4: "Höhe"$' "$tree/out"; then
  echo "FAILED: the refusal does not name output/Probe.cpp:4" >&2
  failures=$((failures + 1))
fi

if ((failures > 0)); then
  exit 1
fi
echo "check-german-literals-test: ${#cases[@]} cases as expected"
