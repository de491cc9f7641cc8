#!/usr/bin/env bash
# Every generated header must compile on its own:
#   check_headers.sh CXX WORK_DIR GENERATED_INCLUDE_DIR [MORE_INCLUDE_DIRS...]
# One stub per header is compiled (through ccache when there is one, so unchanged headers cost
# nothing on the next run).
set -euo pipefail
cxx="$1"; work="$2"; shift 2
gen="$1"
mkdir -p "$work"
launcher=""
command -v ccache >/dev/null && launcher=ccache
flags="-std=c++20 -Wall -Wextra -Werror"
for d in "$@"; do flags="$flags -I$d"; done
export cxx work launcher flags
# Stubs name headers relative to the include directory, so that ccache finds them again from
# another clone of the tree.
cd "$gen"
find . -name '*.hxx' -printf '%P\0' | sort -z | xargs -0 -P "$(nproc)" -n 16 sh -c '
    for h in "$@"; do
        stub="$work/$(echo "$h" | tr / _).cxx"
        [ -f "$stub" ] || echo "#include <$h>" > "$stub"
        $launcher "$cxx" $flags -c "$stub" -o "$stub.o" || { echo "does not compile alone: $h" >&2; exit 255; }
    done' sh
echo "all generated headers compile alone"
