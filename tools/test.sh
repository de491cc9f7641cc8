#!/usr/bin/env bash
# Builds if needed and runs the whole test suite: tools/test.sh [default|asan] [CTEST ARGUMENTS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-default}"
if [ $# -gt 0 ]; then shift; fi
bash "$root/tools/setup-deps.sh"
bash "$root/tools/build.sh" "$preset"
source "$root/tools/ccache-env.sh"
cd "$root"
ctest --preset "$preset" "$@"
