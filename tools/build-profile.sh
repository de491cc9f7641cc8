#!/usr/bin/env bash
# What a cold build costs, and where the time goes:
#   tools/build-profile.sh              configures and builds the default preset from nothing in a
#                                       temporary directory, without the compiler cache, with as
#                                       many jobs as tools/build.sh runs, and prints its CPU time
#                                       and its 20 slowest steps
#   tools/build-profile.sh BUILD_DIR    prints the 20 slowest steps of an existing build's .ninja_log
# Steps run side by side, so a step's time is wall time on a loaded machine: compare profiles
# taken on the same machine with the same number of jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

slowest() {
    # .ninja_log v5: start, end (ms), mtime, output, hash; a rebuilt output keeps its last line.
    # A step with several outputs has a line for each: a step counts once, by its command hash.
    # The last awk reads all its input, so that no stage dies of a closed pipe.
    awk -F'\t' '!/^#/ { t[$4] = $2 - $1; h[$4] = $5 }
        END { for (o in t) { if (seen[h[o]]++) continue
                             printf "%9.1f s  %s\n", t[o] / 1000, o; sum += t[o] }
              printf "%9.1f s  (sum of all steps)\n", sum / 1000 > "/dev/stderr" }' "$1/.ninja_log" |
        sort -rn | awk 'NR <= 20'
}

if [ $# -ge 1 ]; then
    slowest "$1"
    exit 0
fi

dir="$(mktemp -d "${TMPDIR:-/tmp}/quor-profile.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
# The same machine setting as tools/build.sh, so that the figure is what a build costs.
source "$root/tools/hugepages.sh"
quor_hugepages
cd "$root"
export CCACHE_DISABLE=1
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_WERROR=ON >/dev/null
# CPU time of the build and everything it ran, from /usr/bin/time: `times` in a pipeline runs
# in a subshell, which has no children of its own and so reported 0.
start=$(date +%s)
jobs="${QUOR_JOBS:-$(nproc)}"
/usr/bin/time -f "%U %S" -o "$dir/cpu" cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1 ||
    { tail -40 "$dir/build.log"; exit 1; }
end=$(date +%s)
read -r user sys < <(awk '{ printf "%d %d\n", $1, $2 }' "$dir/cpu")
echo "cold build: $((user + sys)) CPU seconds ($user user + $sys system), $((end - start)) s wall, $jobs jobs"
slowest "$dir"
