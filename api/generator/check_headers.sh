#!/usr/bin/env bash
# Every generated header must compile on its own. A build step, in shards that run in parallel:
#   check_headers.sh CXX WORK_DIR SHARD SHARDS STAMP GENERATED_INCLUDE_DIR [MORE_INCLUDE_DIRS...]
# compiles one stub per header of shard SHARD (of SHARDS), through ccache when there is one, so
# unchanged headers cost nothing in the next build or another clone; STAMP is written on success.
# The shard "pch" precompiles headercheck_std.hxx, which every stub includes first.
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
i=0
while IFS= read -r -d '' h; do
    if [ $((i % shards)) -eq "$shard" ]; then
        stub="$work/$(echo "$h" | tr / _).cxx"
        [ -f "$stub" ] || echo "#include <$h>" > "$stub"
        "${launcher[@]}" "$cxx" "${flags[@]}" -c "$stub" -o "$stub.o" ||
            { echo "does not compile alone: $h" >&2; exit 1; }
    fi
    i=$((i + 1))
done < <(find . -name '*.hxx' -printf '%P\0' | sort -z)
touch "$stamp"
