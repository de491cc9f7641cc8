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
# The generated API headers are no declared outputs of the IDL compiler (their names come from
# the IDL's contents), so ninja would look at their old times when it plans the build: headers
# the IDL changed would rebuild their users only in the next build. Generating first settles them.
cmake --build --preset "$preset" -j "${QUOR_JOBS:-$(nproc)}" --target api_generate
cmake --build --preset "$preset" -j "${QUOR_JOBS:-$(nproc)}"
