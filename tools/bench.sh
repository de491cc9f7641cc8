#!/usr/bin/env bash
# Builds and runs every benchmark program in build/bench, one after the other: tools/bench.sh [name...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/build.sh" default
# The benchmarks are no part of the default build.
source "$root/tools/ccache-env.sh"
cmake --build "$root/build" -j "${QUOR_JOBS:-$(nproc)}" --target benches
cd "$root/build/bench" 2>/dev/null || { echo "no benchmarks built"; exit 0; }
names=("$@")
# Only the bench programs: the folder also holds libraries the benches load.
[ ${#names[@]} -eq 0 ] && mapfile -t names < <(find . -maxdepth 1 -type f -executable -name '*_bench' -printf '%f\n' | sort)
for b in "${names[@]}"; do
    echo "== $b"
    "./$b"
done
