#!/usr/bin/env bash
# Refuses a string or character literal with a German letter in the program's code, so that every
# German text stays in resources/StringTable.inc and is read through its id.
#
#   bash scripts/check-german-literals.sh [ROOT]    # ROOT: the checkout (default: this script's one)
#
# The code is every .h and .cpp file below geometry/, analysis/, database/, output/ and ui/
# (resources/ and tests/ are not code of the program). A German letter is one of ä ö ü Ä Ö Ü ß,
# written as itself (UTF-8) or, outside raw strings, as an escape: \u00e4, \U000000e4, \xe4 or
# \344 (the Latin-1 code), \xc3\xa4 or \303\244 (the UTF-8 bytes). Comments are skipped; a
# literal is a "..." or '...' with or without an encoding prefix (u8, u, U, L), or a raw string
# R"delimiter(...)delimiter", which may run over several lines. A ' after a digit separates
# digits and starts no literal.
#
# Prints every refused literal as "file:line: literal" and exits 1 when there is one.
set -euo pipefail

root=${1:-"$(dirname "$0")/.."}
cd "$root"

folders=()
for folder in geometry analysis database output ui; do
  [ -d "$folder" ] && folders+=("$folder")
done
if ((${#folders[@]} == 0)); then
  echo "check-german-literals: every literal is free of German letters (no code)"
  exit 0
fi

find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort |
  LC_ALL=C awk '
# Whether the text of a literal holds a German letter; raw is 1 for a raw string, whose
# backslashes are plain characters.
function german(text, raw,    t) {
    if (text ~ /\303[\204\226\234\237\244\266\274]/)
        return 1
    if (raw)
        return 0
    t = tolower(text)
    # An escaped backslash escapes nothing after it.
    gsub(/\\\\/, "@@", t)
    if (t ~ /\\u(0000)?00(e4|f6|fc|c4|d6|dc|df)/)
        return 1
    if (t ~ /\\x0*c3\\x0*(a4|b6|bc|84|96|9c|9f)([^0-9a-f]|$)/ || t ~ /\\x0*(e4|f6|fc|c4|d6|dc|df)([^0-9a-f]|$)/)
        return 1
    if (t ~ /\\303\\(244|266|274|204|226|234|237)/ || t ~ /\\(344|366|374|304|326|334|337)/)
        return 1
    return 0
}
function refuse(path, lineNo, text) {
    printf "%s:%d: %s\n", path, lineNo, text > "/dev/stderr"
    ++faults
}
# The identifier characters that end at position i - 1 of line (an encoding prefix, a raw
# marker or the tail of a number).
function prefix_before(line, i,    k) {
    k = i
    while (k > 1 && substr(line, k - 1, 1) ~ /[A-Za-z0-9_]/)
        --k
    return substr(line, k, i - k)
}
# Reads one file, carrying block comments and raw strings over its lines.
function read_file(path,    line, lineNo, n, i, j, c, d, quote, prefix, start, text, found) {
    inBlock = 0
    inRaw = 0
    lineNo = 0
    while ((getline line < path) > 0) {
        ++lineNo
        n = length(line)
        i = 1
        if (inRaw) {
            found = index(line, rawEnd)
            if (found == 0) {
                rawText = rawText "\n" line
                continue
            }
            rawText = rawText "\n" substr(line, 1, found - 1)
            if (german(rawText, 1))
                refuse(path, rawLine, rawStart rawText rawEnd)
            inRaw = 0
            i = found + length(rawEnd)
        }
        while (i <= n) {
            c = substr(line, i, 1)
            d = substr(line, i + 1, 1)
            if (inBlock) {
                if (c == "*" && d == "/") {
                    inBlock = 0
                    ++i
                }
                ++i
                continue
            }
            if (c == "/" && d == "/")
                break
            if (c == "/" && d == "*") {
                inBlock = 1
                i += 2
                continue
            }
            if (c != "\"" && c != "'"'"'") {
                ++i
                continue
            }
            prefix = prefix_before(line, i)
            if (c == "\"" && prefix ~ /^(u8|u|U|L)?R$/) {
                # R"delimiter( ... )delimiter"
                start = i + 1
                j = index(substr(line, start), "(")
                rawStart = prefix "\"" substr(line, start, j)
                rawEnd = ")" substr(line, start, j - 1) "\""
                text = substr(line, start + j)
                found = index(text, rawEnd)
                if (found == 0) {
                    inRaw = 1
                    rawText = text
                    rawLine = lineNo
                    break
                }
                if (german(substr(text, 1, found - 1), 1))
                    refuse(path, lineNo, rawStart substr(text, 1, found - 1) rawEnd)
                i = start + j + found - 1 + length(rawEnd)
                continue
            }
            if (c == "'"'"'" && prefix != "" && prefix !~ /^(u8|u|U|L)$/) {
                ++i
                continue
            }
            quote = c
            for (j = i + 1; j <= n; ++j) {
                c = substr(line, j, 1)
                if (c == "\\")
                    ++j
                else if (c == quote)
                    break
            }
            text = substr(line, i + 1, j - i - 1)
            if (german(text, 0))
                refuse(path, lineNo, quote text quote)
            i = j + 1
        }
    }
    close(path)
}
BEGIN { faults = 0 }
{ read_file($0) }
END {
    if (faults > 0) {
        printf "check-german-literals: %d literal(s) with German letters; their texts belong in resources/StringTable.inc\n", faults > "/dev/stderr"
        exit 1
    }
    print "check-german-literals: every literal is free of German letters"
}
'
