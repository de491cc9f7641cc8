#!/usr/bin/env bash
# Every generated header must compile on its own. A build step, in shards that run in parallel:
#   check_headers.sh CXX WORK_DIR SHARD SHARDS STAMP GENERATED_INCLUDE_DIR [MORE_INCLUDE_DIRS...]
# compiles one stub per header of shard SHARD (of SHARDS), through ccache when there is one, so
# unchanged headers cost nothing in the next build or another clone; STAMP is written on success.
# The shard "pch" precompiles headercheck_std.hxx, which every stub includes first.
# The shard "fwd" checks the forward headers of the common form (their one include is
# <orv/Type.hxx>) together, in two stubs that include them all, in sorted and in reverse order:
# a name one of them used without including it could only come from another of them, and that
# one stands after it in one of the two orders. A compiler run costs more than the header, so
# this saves five hundred runs. Every other header compiles alone in the numbered shards.
set -euo pipefail
cxx="$1"; work="$2"; shard="$3"; shards="$4"; stamp="$5"; shift 5
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$work"
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
flags=(-std=c++20 -Wall -Wextra -Werror)
pch="$work/headercheck_std.hxx"
if [ "$shard" = pch ]; then
    cp "$here/headercheck_std.hxx" "$pch"
    "${launcher[@]}" "$cxx" "${flags[@]}" -x c++-header "$pch" -o "$pch.gch"
    touch "$stamp"
    exit 0
fi
gen="$1"
flags+=(-Winvalid-pch -include "$pch")
for d in "$@"; do flags+=("-I$d"); done
# Stubs name headers relative to the include directory, so that ccache finds them again from
# another clone of the tree.
cd "$gen"
# "f HEADER" for a forward header of the common form, "a HEADER" for the others.
classify() {
    find . -name '*.hxx' -printf '%P\n' | sort | tr '\n' '\0' |
        xargs -0 awk 'function out() { print (n == 1 && t && f ~ /\.fwd\.hxx$/ ? "f" : "a"), f }
            FNR == 1 { if (f != "") out(); f = FILENAME; n = 0; t = 0 }
            /^#include/ { n++; if ($0 == "#include <orv/Type.hxx>") t = 1 }
            END { out() }'
}
compile() {
    "${launcher[@]}" "$cxx" "${flags[@]}" -c "$1" -o "$1.o" || { echo "$2" >&2; exit 1; }
}
# A stub is rewritten only when its text changes, so that ccache and ninja see it unchanged.
write_stub() {
    local text
    text="$(cat)"
    [ -f "$1" ] && [ "$(cat "$1")" = "$text" ] || printf '%s\n' "$text" >"$1"
}
if [ "$shard" = fwd ]; then
    classify | awk '$1 == "f" { print "#include <" $2 ">" }' | write_stub "$work/fwd_sorted.cxx"
    classify | awk '$1 == "f" { print "#include <" $2 ">" }' | tac | write_stub "$work/fwd_reverse.cxx"
    compile "$work/fwd_sorted.cxx" "forward headers do not compile together, in sorted order"
    compile "$work/fwd_reverse.cxx" "forward headers do not compile together, in reverse order"
    touch "$stamp"
    exit 0
fi
i=0
while read -r kind h; do
    [ "$kind" = a ] || continue
    if [ $((i % shards)) -eq "$shard" ]; then
        stub="$work/$(echo "$h" | tr / _).cxx"
        [ -f "$stub" ] || echo "#include <$h>" > "$stub"
        compile "$stub" "does not compile alone: $h"
    fi
    i=$((i + 1))
done < <(classify)
touch "$stamp"
