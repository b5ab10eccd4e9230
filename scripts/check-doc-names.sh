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
# A name given with its file must be found in that file: a name followed by " (" and a span that
# names a source file, on the same line or with the parenthesis opening the next line ("`Name`
# (`ui/File.cpp`)"), and every name of a table row whose table has a column "file", with the
# source files of that cell of the row (found in one of them). There a type must be declared, a
# Class::Member pair must occur or the member must be in the body of the class there, and any
# other identifier must occur in its code. A file without '/' is the one source file of that name.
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
function take_words(path, text, opened,    rest, token, parts, k, n, s) {
    rest = text
    while (match(rest, /[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*/)) {
        token = substr(rest, RSTART, RLENGTH)
        rest = substr(rest, RSTART + RLENGTH)
        n = split(token, parts, "::")
        for (k = 1; k <= n; ++k) {
            word[parts[k]] = 1
            fileWord[path, parts[k]] = 1
            if (k < n) {
                qualified[parts[k] "::" parts[k + 1]] = 1
                fileQualified[path, parts[k] "::" parts[k + 1]] = 1
            }
            for (s = 1; s <= opened; ++s) {
                member[openName[s], parts[k]] = 1
                fileMember[path, openName[s], parts[k]] = 1
            }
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
            fileType[path, alias] = 1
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
                    fileType[path, pending] = 1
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
        take_words(path, text, opened)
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
# The span without blanks around it; "" for a text of the program or a span that holds a blank.
function name_span(span) {
    gsub(/^[ \t]+|[ \t]+$/, "", span)
    return (span ~ /^"/ || span ~ /[ \t]/) ? "" : span
}
function is_path(span) {
    return span ~ /\// || span ~ /\.(h|cpp|sh|inc|txt|md)$/
}
# The source file a path span names, or "" when it names none (a folder, a pattern, a document).
function source_of(span) {
    if (span in isSource)
        return span
    return (span !~ /\// && (span in uniqueSource)) ? uniqueSource[span] : ""
}
# "" when the name is found in the source file, else why not: a type must be declared there, a
# Class::Member pair must occur there or be a member of the body of the class there, any other
# identifier must occur in its code.
function check_in_file(span, path,    parts, n, k, a, b, name) {
    sub(/\(.*\)$/, "", span)
    if (span ~ /::/) {
        n = split(span, parts, "::")
        for (k = 1; k < n; ++k) {
            a = parts[k]
            b = parts[k + 1]
            if (!((path, a "::" b) in fileQualified) && !((path, a, b) in fileMember))
                return a "::" b " is not in " path
        }
        return ""
    }
    if (span ~ /^(C|Stc|E)[A-Z][A-Za-z0-9]*$/ && span ~ /[a-z]/)
        return ((path, span) in fileType) ? "" : "is not declared in " path
    return ((path, span) in fileWord) ? "" : "is not in " path
}
# Checks a name against the files given with it (count paths in files[1..count]): found in one.
function check_placed(lineNo, span, files, count,    k, reason, first) {
    span = name_span(span)
    if (span == "" || is_path(span) || span !~ /^[A-Za-z_]/ || count == 0)
        return
    first = ""
    for (k = 1; k <= count; ++k) {
        reason = check_in_file(span, files[k])
        if (reason == "")
            return
        if (first == "")
            first = reason
    }
    fail(lineNo, span, count == 1 ? first : "is in none of the files of its row")
}
# Names given with their files: "`Name` (`file`" on one line or across a line break, and in a
# table with a column "file", every name of a row with the source files in the file cell of the row.
function check_line_placements(line, lineNo,    n, k, path, cells, cellCount, c, spans, m, j, files, count) {
    n = split(line, piece, "`")
    if (pendingName != "" && line ~ /^[ \t]*\(`/ && n >= 3) {
        path = source_of(name_span(piece[2]))
        if (path != "") {
            files[1] = path
            check_placed(lineNo - 1, pendingName, files, 1)
        }
    }
    pendingName = ""
    for (k = 2; k < n; k += 2) {
        if (k + 2 < n && piece[k + 1] ~ /^[ \t]*\($/) {
            path = source_of(name_span(piece[k + 2]))
            if (path != "") {
                files[1] = path
                check_placed(lineNo, piece[k], files, 1)
            }
        } else if (k + 1 == n && piece[n] ~ /^[ \t]*$/) {
            pendingName = piece[k]
        }
    }

    if (line !~ /^[ \t]*\|/) {
        tableState = 0
        return
    }
    cellCount = split(line, cells, "|")
    if (tableState == 0) {
        # The header: which column holds the files.
        fileColumn = 0
        for (c = 2; c < cellCount; ++c) {
            gsub(/^[ \t]+|[ \t]+$/, "", cells[c])
            if (cells[c] == "file")
                fileColumn = c
        }
        tableState = 1
        return
    }
    if (fileColumn == 0 || line ~ /^[ \t]*\|[-: \t|]+\|[ \t]*$/)
        return
    count = 0
    m = split(cells[fileColumn], spans, "`")
    for (j = 2; j < m; j += 2) {
        path = source_of(name_span(spans[j]))
        if (path != "")
            files[++count] = path
    }
    for (c = 2; c < cellCount; ++c) {
        if (c == fileColumn)
            continue
        m = split(cells[c], spans, "`")
        for (j = 2; j < m; j += 2)
            check_placed(lineNo, spans[j], files, count)
    }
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
    while ((getline path < sources) > 0) {
        read_source(path)
        isSource[path] = 1
        base = path
        sub(/.*\//, "", base)
        ++sourcesNamed[base]
        uniqueSource[base] = path
    }
    for (base in sourcesNamed)
        if (sourcesNamed[base] > 1)
            delete uniqueSource[base]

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
        check_line_placements(line, lineNo)
    }
    if (faults > 0) {
        printf "check-doc-names: %d name(s) of %s not found in the sources\n", faults, doc > "/dev/stderr"
        exit 1
    }
    print "check-doc-names: every name of " doc " is in the sources"
}
'
