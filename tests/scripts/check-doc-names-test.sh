#!/usr/bin/env bash
# The document-name check on a small tree: each case writes lines into a document over a clean
# tree and states whether the check must pass it or refuse it.
#
#   bash check-doc-names-test.sh [missing|placement]   # the names that must exist, or the names
#                                                      # that must be in the file given with them
#                                                      # (default: both)
set -euo pipefail

group=${1:-all}

check="$(cd "$(dirname "$0")/../../scripts" && pwd)/check-doc-names.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# A clean tree: classes with members declared in their bodies and defined in a .cpp, an alias, a
# class known only by a forward declaration, a template parameter, names only in comments and
# strings, and a class that only a build folder holds.
mkdir -p "$tree"/{geometry,ui,docs,build/ui}
cat >"$tree/geometry/CVkPunkt.h" <<'EOF'
#pragma once

class CVkPunkt
{
public:
    double Distance(const CVkPunkt& other) const;
    double x = 0.0;
};
EOF
cat >"$tree/geometry/CVkPunkt.cpp" <<'EOF'
#include "CVkPunkt.h"

double CVkPunkt::Distance(const CVkPunkt& /*other*/) const { return x; }
EOF
cat >"$tree/ui/CMainFrame.h" <<'EOF'
#pragma once

class CDataBase; // see CDataBase::Load

template <class TItem>
struct StcTab
{
    int table = 0;
};

class CMainFrame final : public QMainWindow
{
public:
    void CalculateAll(bool force);
    enum EUpdateViews : int { UpdateTables = 2 };
};

void PrintProtocol(int copies);

using CTabs = std::vector<StcTab<int>>;

template <class CRow>
inline void ClearRow(CRow& row) { row = CRow(); }
EOF
cat >"$tree/ui/CMainFrame.cpp" <<'EOF'
#include "CMainFrame.h"

// CMainFrame::Vanished went with the old menus.
void CMainFrame::CalculateAll(bool /*forceAll*/)
{
    const char* text = "CMainFrame::InString { CLiteral";
}
EOF
echo 'class CGhost {};' >"$tree/build/ui/moc_CGhost.cpp"

failures=0
ran=0
# document line, expected result (pass or refuse)
missing=(
  "Open \`ui/CMainFrame.h\` first.|pass"
  "\`ui/CMissing.h\`|refuse"
  "\`ui/\` and \`geometry/\`|pass"
  "\`tools/\`|refuse"
  "\`ui/CMain*.cpp\`|pass"
  "\`ui/CGrf*.cpp\`|refuse"
  "\`CVkPunkt.cpp\`|pass"
  "\`CVkPunkt.inc\`|refuse"
  "\`CMainFrame::CalculateAll\` declared in the body|pass"
  "\`CVkPunkt::Distance()\` defined in the .cpp|pass"
  "\`CMainFrame::CalculateAll(true)\`|pass"
  "\`CMainFrame::UpdateTables\`|pass"
  "\`CMainFrame::operator==\`|refuse"
  "\`CMainFrame::EUpdateViews::UpdateTables\`|pass"
  "\`CMainFrame::Vanished\` is only in a comment|refuse"
  "\`CMainFrame::InString\` is only in a string|refuse"
  "\`forceAll\` is only in a block comment|refuse"
  "\`CVkPunkt::CalculateAll\` belongs to another class|refuse"
  "\`CDataBase::Load\` of a class only declared ahead|refuse"
  "\`CMainFrame\`|pass"
  "\`StcTab\`|pass"
  "\`CTabs\` is an alias|pass"
  "\`CDataBase\`|refuse"
  "\`CLiteral\`|refuse"
  "\`CGhost\` lives in a build folder|refuse"
  "\`StcTab::table\` after its template head|pass"
  "\`CRow\` is a template parameter|refuse"
  "\`PrintProtocol()\`|pass"
  "\`CalculateAll\` is no type, but in code|pass"
  "\`PrintReport()\`|refuse"
  "the table \`\"Tabelle Wandachsen\"\`|pass"
  "\`cmake --build build\`|pass"
  "\`x\`, \`2111\` and \`==\`|pass"
  "one good \`CMainFrame\`, one bad \`CNowhere\`|refuse"
)
# Writes the lines (printf %b: \n is a line break) as the map and compares the check's verdict.
run_cases() {
  local c lines expected result
  for c in "$@"; do
    lines=${c%|*}
    expected=${c##*|}
    printf '# Map\n\n%b\n' "$lines" >"$tree/docs/ARCHITECTURE.md"
    if bash "$check" "$tree" >/dev/null 2>&1; then result=pass; else result=refuse; fi
    if [ "$result" != "$expected" ]; then
      echo "FAILED: '$lines' gave $result, expected $expected" >&2
      failures=$((failures + 1))
    fi
    ran=$((ran + 1))
  done
}

# A name given with its file, in parentheses after it or in a table row with a column "file".
placement=(
  "\`CMainFrame\` (\`ui/CMainFrame.h\`)|pass"
  "\`CMainFrame\` (\`geometry/CVkPunkt.h\`)|refuse"
  "\`CMainFrame\` (\`CMainFrame.h\`: the frame)|pass"
  "\`CMainFrame\` (\`CVkPunkt.h\`)|refuse"
  "\`CMainFrame\` (\`ui/CMainFrame.cpp\`) is only defined there, not declared|refuse"
  "\`CVkPunkt::Distance\` (\`geometry/CVkPunkt.cpp\`)|pass"
  "\`CVkPunkt::Distance()\` (\`geometry/CVkPunkt.h\`) in the body|pass"
  "\`CVkPunkt::Distance\` (\`ui/CMainFrame.cpp\`)|refuse"
  "\`CMainFrame::CalculateAll\` (\`geometry/CVkPunkt.cpp\`)|refuse"
  "\`PrintProtocol()\` (\`ui/CMainFrame.h\`)|pass"
  "\`PrintProtocol()\` (\`geometry/CVkPunkt.h\`)|refuse"
  "\`CMainFrame::CalculateAll\` → \`CVkPunkt::Distance\` (\`geometry/CVkPunkt.cpp\`)|pass"
  "\`CMainFrame::CalculateAll\`, \`geometry/CVkPunkt.cpp\`|pass"
  "runs \`CVkPunkt::Distance\`\\n   (\`geometry/CVkPunkt.cpp\`) across the line|pass"
  "runs \`CMainFrame::CalculateAll\`\\n   (\`geometry/CVkPunkt.cpp\`) across the line|refuse"
  "\`CMainFrame\` (\`ui/\`)|pass"
  "| window | class | file |\\n|---|---|---|\\n| main | \`CMainFrame\` | \`ui/CMainFrame.h\` ||pass"
  "| window | class | file |\\n|---|---|---|\\n| main | \`CMainFrame\` | \`geometry/CVkPunkt.h\` ||refuse"
  "| window | class | file |\\n|---|---|---|\\n| both | \`CMainFrame\`, \`CVkPunkt\` | \`ui/CMainFrame.h\`, \`geometry/CVkPunkt.h\` ||pass"
  "| window | class | file |\\n|---|---|---|\\n| both | \`CMainFrame\`, \`StcTab\` | \`geometry/CVkPunkt.h\` |\\n| next | \`CVkPunkt\` | \`geometry/CVkPunkt.h\` |\\n|refuse"
  "| window | class | file |\\n|---|---|---|\\n| dialogs | see above | \`ui/CMainFrame.h\` |\\n| none | \`CVkPunkt\` | the platform |\\n|pass"
  "| window | class | where |\\n|---|---|---|\\n| main | \`CMainFrame\` | \`geometry/CVkPunkt.h\` |\\n|pass"
  "| window | class | file |\\n|---|---|---|\\n| main | \`CVkPunkt\` | \`geometry/CVkPunkt.h\` |\\n\\n| a | file |\\n|---|---|\\n| \`CMainFrame\` | \`ui/CMainFrame.h\` |\\n|pass"
)
case $group in
  missing) run_cases "${missing[@]}" ;;
  placement) run_cases "${placement[@]}" ;;
  *) run_cases "${missing[@]}" "${placement[@]}" ;;
esac

if [ "$group" = placement ]; then
  if ((failures > 0)); then
    exit 1
  fi
  echo "check-doc-names-test: $ran placement cases as expected"
  exit 0
fi

# Names inside a fenced block are an example, not a claim; the refusal names the line.
printf '# Map\n\n```\nCNowhere\n`CNowhere`\n```\n' >"$tree/docs/ARCHITECTURE.md"
if ! bash "$check" "$tree" >/dev/null 2>&1; then
  echo "FAILED: a name inside a fenced block was checked" >&2
  failures=$((failures + 1))
fi
printf '# Map\n\nfine\n`CNowhere`\n' >"$tree/docs/MAP.md"
if bash "$check" "$tree" docs/MAP.md 2>"$tree/out" >/dev/null ||
  ! grep -q '^docs/MAP.md:4: `CNowhere`: ' "$tree/out"; then
  echo "FAILED: the refusal of another document does not name its line" >&2
  failures=$((failures + 1))
fi

if ((failures > 0)); then
  exit 1
fi
echo "check-doc-names-test: $ran cases as expected"
