#!/usr/bin/env bash
# Refuses an #include that reaches a higher layer: geometry < analysis < database < output < ui.
# A layer may include its own headers and those of the layers below it, and of Qt only the
# modules it may use: none in geometry and analysis, QtCore and QtGui in database (for the
# pictures of records), QtPrintSupport and QtWidgets as well in output, any in ui.
#
#   bash scripts/check-layers.sh [ROOT]    # ROOT: the checkout (default: this script's one)
#
# Prints every refused include as "file:line: reason" and exits 1 when there is one.
set -euo pipefail

root=${1:-"$(dirname "$0")/.."}
cd "$root"

layers="geometry analysis database output ui"
# The Qt modules each layer may use, in the order of the layers; "*" allows every module.
allowedQt="-;-;QtCore QtGui;QtCore QtGui QtPrintSupport QtWidgets;*"

qtHeaders=/dev/null
for dir in /usr/include/*/qt6 /usr/include/qt6; do
  if [ -d "$dir/QtCore" ]; then
    qtHeaders=$dir
    break
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
present=()
for layer in $layers; do
  [ -d "$layer" ] && present+=("$layer")
done
# Every file of the layer folders, every Qt header as Module/Header, every include line.
find "${present[@]}" -type f >"$work/files"
if [ "$qtHeaders" != /dev/null ]; then
  (cd "$qtHeaders" && find . -mindepth 2 -maxdepth 2 -type f | sed 's|^\./||') >"$work/qt"
else
  : >"$work/qt"
fi
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${present[@]}" \
  >"$work/includes" || true

awk -v layers="$layers" -v allowedQt="$allowedQt" -v files="$work/files" -v qt="$work/qt" '
BEGIN {
    n = split(layers, names, " ")
    split(allowedQt, allowed, ";")
    for (i = 1; i <= n; ++i)
        rank[names[i]] = i
    while ((getline path < files) > 0)
        exists[path] = 1
    while ((getline path < qt) > 0) {
        split(path, part, "/")
        if (!(part[2] in module))
            module[part[2]] = part[1]
        module[path] = part[1]
    }
    faults = 0
}
# The layer of a project header seen from a file of layer in folder: a path that starts with a
# layer folder names it; any other is looked up beside the file, then in the layer folders,
# the lowest first. Empty for a header that is not the project'"'"'s.
function header_layer(layer, folder, header,    first, i) {
    first = header
    sub(/\/.*/, "", first)
    if (header ~ /\// && first in rank)
        return first
    if ((folder "/" header) in exists)
        return layer
    for (i = 1; i <= n; ++i)
        if ((names[i] "/" header) in exists)
            return names[i]
    return ""
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    directive = substr(rest, length(line) + 2)
    header = directive
    sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", header)
    sub(/[>"].*/, "", header)
    layer = file; sub(/\/.*/, "", layer)
    folder = file; sub(/\/[^\/]*$/, "", folder)
    own = rank[layer]
    if (directive ~ /include[[:space:]]*</ && (header in module || header ~ /^Q[A-Z][A-Za-z]*$/)) {
        m = (header in module) ? module[header] : "an unknown Qt module"
        if (allowed[own] != "*" && index(" " allowed[own] " ", " " m " ") == 0) {
            printf "%s:%s: %s may not use %s (<%s>)\n", file, line, layer, m, header > "/dev/stderr"
            ++faults
        }
        next
    }
    target = header_layer(layer, folder, header)
    if (target != "" && rank[target] > own) {
        printf "%s:%s: %s may not include %s of the higher layer %s\n", file, line, layer, header, target > "/dev/stderr"
        ++faults
    }
}
END {
    if (faults > 0) {
        printf "check-layers: %d include(s) reach above their layer\n", faults > "/dev/stderr"
        exit 1
    }
    print "check-layers: every include stays within its layer"
}
' "$work/includes"
