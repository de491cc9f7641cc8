#!/usr/bin/env bash
# Configures (once) and builds a preset: tools/build.sh [default|asan|fuzz]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-default}"
source "$root/tools/ccache-env.sh"
source "$root/tools/hugepages.sh"
quor_hugepages
cd "$root"
bindir=build
[ "$preset" != default ] && bindir="build-$preset"
if [ ! -f "$bindir/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
fi
# One compiler per core: more add no throughput on these virtual machines, only contention
# (ninja's default of two more than the cores took a quarter more wall time and a quarter more
# CPU time over the same 40 compile commands). QUOR_JOBS overrides it.
cmake --build --preset "$preset" -j "${QUOR_JOBS:-$(nproc)}"
