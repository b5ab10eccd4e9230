#!/usr/bin/env bash
# Refuses a name in backticks in a document that the sources do not have, so that a map of the
# code cannot quietly drift away from it.
#
#   bash scripts/check-doc-names.sh [ROOT [DOC]]   # ROOT: the checkout (default: this script's
#                                                  # one); DOC: default ROOT/docs/ARCHITECTURE.md
#
# Every span `...` of one line is looked at; fenced code blocks are skipped. By its form a span is
#   - a text of the program when it starts with a double quote: not checked;
#   - not a name when it holds a space (a command, an expression): not checked;
#   - a path when it holds '/' or ends in .h, .cpp, .sh, .inc, .txt or .md: it must exist below
#     ROOT; a trailing '/' names a folder, '*' stands for any characters within one name and must
#     match a file, and a name without '/' must be a file somewhere in the tree;
#   - Class::Member (also A::B::C, each pair checked; a trailing "(...)" is ignored): the member
#     must occur in the body of a declaration of the class (class, struct, enum, union or
#     namespace), or Class::Member must occur in code; any other span with "::" (an operator,
#     say) is refused, so that no name escapes the check by its form;
#   - a type name (C, Stc or E, then a capital, then letters and digits with a lower-case one,
#     such as CQuerschnitt, StcGridLayout, ECellKind): a class, struct, enum, union or alias of
#     that name must be declared; a forward declaration does not count;
#   - any other identifier (a trailing "(...)" is ignored): it must occur in code;
#   - anything else (a number, an operator): not checked.
# The sources are the .h and .cpp files below ROOT, leaving out build folders (build*) and
# hidden folders. "Code" is their text without comments and without the contents of string and
# character literals.
#
# Prints every refused span as "DOC:line: `span`: reason" and exits 1 when there is one.
set -euo pipefail

root=${1:-"$(dirname "$0")/.."}
cd "$root"
doc=${2:-docs/ARCHITECTURE.md}
if [ ! -f "$doc" ]; then
  echo "check-doc-names: no document $doc" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find . \( -name 'build*' -o -name '.?*' \) -prune -o -type f -print | sed 's|^\./||' | sort >"$work/files"
grep -E '\.(h|cpp)$' "$work/files" >"$work/sources" || true

awk -v doc="$doc" -v files="$work/files" -v sources="$work/sources" '
# The identifier at the start of text, or "".
function leading_ident(text) {
    return match(text, /^[A-Za-z_][A-Za-z0-9_]*/) ? substr(text, 1, RLENGTH) : ""
}
# The line without comments and with empty literals; inBlock carries a block comment over lines.
function strip(line,    out, i, n, c, d, quote) {
    out = ""
    n = length(line)
    quote = ""
    for (i = 1; i <= n; ++i) {
        c = substr(line, i, 1)
        d = substr(line, i + 1, 1)
        if (inBlock) {
            if (c == "*" && d == "/") {
                inBlock = 0
                ++i
            }
        } else if (quote != "") {
            if (c == "\\")
                ++i
            else if (c == quote) {
                out = out c
                quote = ""
            }
        } else if (c == "/" && d == "/") {
            break
        } else if (c == "/" && d == "*") {
            inBlock = 1
            ++i
        } else {
            if (c == "\"" || c == "'"'"'")
                quote = c
            out = out c
        }
    }
    return out
}
# Records the identifiers and qualified pairs of a line of code, and gives them to every open body.
function take_words(text, opened,    rest, token, parts, k, n, s) {
    rest = text
    while (match(rest, /[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*/)) {
        token = substr(rest, RSTART, RLENGTH)
        rest = substr(rest, RSTART + RLENGTH)
        n = split(token, parts, "::")
        for (k = 1; k <= n; ++k) {
            word[parts[k]] = 1
            if (k < n)
                qualified[parts[k] "::" parts[k + 1]] = 1
            for (s = 1; s <= opened; ++s)
                member[openName[s], parts[k]] = 1
        }
    }
}
# The name a line declares with a body to come (class, struct, enum, union, namespace), or "".
function declared_name(text,    rest, after, name, tail, found) {
    rest = text
    found = ""
    while (match(rest, /(^|[^A-Za-z0-9_])(class|struct|enum|union|namespace)[ \t]+/)) {
        after = substr(rest, RSTART + RLENGTH)
        sub(/^(class|struct)[ \t]+/, "", after)
        name = leading_ident(after)
        if (name == "") {
            rest = after
            continue
        }
        tail = substr(after, length(name) + 1)
        # An out-of-line definition of a nested class names it last.
        while (match(tail, /^::[A-Za-z_][A-Za-z0-9_]*/)) {
            name = substr(tail, 3, RLENGTH - 2)
            tail = substr(tail, RLENGTH + 1)
        }
        rest = tail
        sub(/^[ \t]+/, "", tail)
        # Template parameters, forward declarations and elaborated types declare no body.
        if (tail !~ /^[;>,=)*&]/)
            found = name
    }
    return found
}
# Reads one source file: its words and qualified pairs, the types it declares and the words of
# the body of each declaration, nested bodies giving theirs to every enclosing one.
function read_source(path,    line, text, i, n, c, pending, opened, name, alias) {
    inBlock = 0
    depth = 0
    stack = 0
    pending = ""
    while ((getline line < path) > 0) {
        text = strip(line)
        name = declared_name(text)
        if (name != "")
            pending = name
        if (match(text, /(^|[^A-Za-z0-9_])using[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=/)) {
            alias = substr(text, RSTART, RLENGTH)
            sub(/^.*using[ \t]+/, "", alias)
            sub(/[ \t]*=$/, "", alias)
            type[alias] = 1
        }
        # The bodies open during the line take its words as well as those open before it.
        opened = stack
        n = length(text)
        for (i = 1; i <= n; ++i) {
            c = substr(text, i, 1)
            if (c == "{") {
                if (pending != "") {
                    ++stack
                    stackName[stack] = pending
                    stackDepth[stack] = depth
                    type[pending] = 1
                    openName[++opened] = pending
                    pending = ""
                }
                ++depth
            } else if (c == "}") {
                --depth
                while (stack > 0 && stackDepth[stack] >= depth)
                    --stack
            } else if (c == ";") {
                pending = ""
            }
        }
        take_words(text, opened)
        for (i = 1; i <= stack; ++i)
            openName[i] = stackName[i]
    }
    close(path)
}
function glob_regex(glob,    out, i, c) {
    out = "^"
    for (i = 1; i <= length(glob); ++i) {
        c = substr(glob, i, 1)
        if (c == "*")
            out = out "[^/]*"
        else if (c ~ /[.+?()|{}^$\[\]\\]/)
            out = out "\\" c
        else
            out = out c
    }
    return out "$"
}
function check_path(span,    re, path, folder) {
    if (span ~ /\*/) {
        re = glob_regex(span)
        for (path in isFile)
            if (path ~ re)
                return ""
        return "matches no file"
    }
    if (span ~ /\/$/) {
        folder = substr(span, 1, length(span) - 1)
        return (folder in isFolder) ? "" : "no such folder"
    }
    if (span ~ /\//)
        return (span in isFile || span in isFolder) ? "" : "no such file"
    return (span in baseName) ? "" : "no such file in the tree"
}
function check_qualified(span,    parts, n, k, a, b) {
    sub(/\(.*\)$/, "", span)
    n = split(span, parts, "::")
    for (k = 1; k < n; ++k) {
        a = parts[k]
        b = parts[k + 1]
        if ((a "::" b) in qualified)
            continue
        if (!(a in type))
            return a " is not declared"
        if (!((a, b) in member))
            return b " is not a member of " a
    }
    return ""
}
function fail(line, span, reason) {
    printf "%s:%d: `%s`: %s\n", doc, line, span, reason > "/dev/stderr"
    ++faults
}
BEGIN {
    while ((getline path < files) > 0) {
        isFile[path] = 1
        base = path
        sub(/.*\//, "", base)
        baseName[base] = 1
        folder = path
        while (sub(/\/[^\/]*$/, "", folder) > 0)
            isFolder[folder] = 1
    }
    while ((getline path < sources) > 0)
        read_source(path)

    faults = 0
    fenced = 0
    lineNo = 0
    while ((getline line < doc) > 0) {
        ++lineNo
        if (line ~ /^[ \t]*```/) {
            fenced = !fenced
            continue
        }
        if (fenced)
            continue
        n = split(line, piece, "`")
        for (k = 2; k < n; k += 2) {
            span = piece[k]
            gsub(/^[ \t]+|[ \t]+$/, "", span)
            if (span ~ /^"/ || span ~ /[ \t]/ || span == "")
                continue
            if (span ~ /\// || span ~ /\.(h|cpp|sh|inc|txt|md)$/) {
                reason = check_path(span)
            } else if (span ~ /^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)+(\(.*\))?$/) {
                reason = check_qualified(span)
            } else if (span ~ /::/) {
                reason = "names a member in a form the check does not read"
            } else if (span ~ /^(C|Stc|E)[A-Z][A-Za-z0-9]*$/ && span ~ /[a-z]/) {
                reason = (span in type) ? "" : "no class, struct, enum or alias of that name"
            } else if (span ~ /^[A-Za-z_][A-Za-z0-9_]*(\(.*\))?$/) {
                name = span
                sub(/\(.*\)$/, "", name)
                reason = (name in word) ? "" : "occurs nowhere in the code"
            } else {
                continue
            }
            if (reason != "")
                fail(lineNo, span, reason)
        }
    }
    if (faults > 0) {
        printf "check-doc-names: %d name(s) of %s not found in the sources\n", faults, doc > "/dev/stderr"
        exit 1
    }
    print "check-doc-names: every name of " doc " is in the sources"
}
'
