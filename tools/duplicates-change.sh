#!/bin/bash
# Lists the code a change writes again. The tree holds more lines than `duplicates` reads in
# one call, so a single call over the root leaves files out; this runs it once per top-level
# folder the change touches (each is read whole, so a copy within a module is always found)
# and once over the root (copies across modules, as far as the root call reaches).
# Usage: tools/duplicates-change.sh [--base REV]
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"
base=HEAD
if [ "${1:-}" = "--base" ]; then
    base=$2
fi
command -v duplicates >/dev/null || {
    echo "duplicates-change: the duplicates command is not on PATH" >&2
    exit 2
}
changed=$({
    git diff --name-only "$base"
    git ls-files --others --exclude-standard
} | cut -d/ -f1 | sort -u)
for dir in $changed; do
    [ -d "$dir" ] || continue
    echo "== $dir"
    duplicates --change --base "$base" --repo "$dir" --seconds 300
done
echo "== (root)"
duplicates --change --base "$base" --seconds 300
