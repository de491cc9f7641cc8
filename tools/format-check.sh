#!/usr/bin/env bash
# Checks C++ layout against .clang-format: tools/format-check.sh [--changed [BASE]] [--fix]
#   no argument    every tracked C++ file
#   --changed      only the files changed against BASE (default: origin/main, else HEAD)
#   --fix          rewrite the files instead of reporting them
# Case tables included as fragments (*.inc) are data and keep their own layout.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
fmt="$(command -v clang-format-14 || true)"
if [ -z "$fmt" ]; then
    echo "format-check: clang-format-14 not found (install the Debian package clang-format-14)" >&2
    exit 2
fi
mode=all
fix=0
base=""
while [ $# -gt 0 ]; do
    case "$1" in
        --changed) mode=changed; if [ $# -gt 1 ] && [[ "$2" != --* ]]; then base="$2"; shift; fi ;;
        --fix) fix=1 ;;
        *) echo "format-check: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done
pattern='\.(cxx|hxx|h|c|cpp|hpp)$'
if [ "$mode" = changed ]; then
    if [ -z "$base" ]; then
        base=HEAD
        git rev-parse -q --verify origin/main >/dev/null && base=origin/main
    fi
    mapfile -t files < <( { git diff --name-only --diff-filter=d "$base"; git ls-files --others --exclude-standard; } \
                          | grep -E "$pattern" | sort -u)
else
    mapfile -t files < <(git ls-files | grep -E "$pattern")
fi
[ ${#files[@]} -eq 0 ] && exit 0
if [ "$fix" = 1 ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$fmt" -i --style=file
    exit 0
fi
bad=()
while IFS= read -r f; do bad+=("$f"); done < <(
    printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I{} sh -c \
        '"$0" --style=file --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' "$fmt" {})
if [ ${#bad[@]} -gt 0 ]; then
    echo "format-check: ${#bad[@]} file(s) not formatted (run: bash tools/format-check.sh --fix):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "format-check: ${#files[@]} file(s) formatted"
