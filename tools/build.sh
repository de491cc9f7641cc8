#!/usr/bin/env bash
# Configures (once) and builds a preset: tools/build.sh [default|asan|fuzz]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-default}"
# The compiler cache lives outside the clone so fresh clones build warm.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quor-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
mkdir -p "$CCACHE_DIR"
cd "$root"
bindir=build
[ "$preset" != default ] && bindir="build-$preset"
if [ ! -f "$bindir/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset"
