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
cmake --build --preset "$preset"
