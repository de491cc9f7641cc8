#!/usr/bin/env bash
# Fails when the suite left a process behind: a server, display or office a test started and
# did not stop. Servers' guards finish their work just after their test ends: a short grace.
#   tools/leftover-check.sh --snapshot FILE   before the suite: what runs already
#   tools/leftover-check.sh [FILE]            after it: what runs now and did not before
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pattern="$root/|/tmp/odbc-|/tmp/slapd-|mariadbd|postgres|slapd|Xvfb|cupsd|quoroffice"
matching() {
    # Processes of this check and its callers name the same folder: only other ones count.
    ps -eo pid=,ppid=,args= | awk -v me=$$ -v pat="$pattern" \
        '$1 != me && $2 != me && $0 ~ pat && $0 !~ /leftover-check|\.ci\/run|tools\/test\.sh|ctest/'
}
if [ "${1:-}" = "--snapshot" ]; then
    matching | awk '{print $1}' > "$2"
    exit 0
fi
before="${1:-/dev/null}"
leftovers() { matching | awk 'NR == FNR { seen[$1] = 1; next } !($1 in seen)' "$before" -; }
for _ in $(seq 1 30); do
    [ -z "$(leftovers)" ] && exit 0
    sleep 1
done
echo "the suite left these processes running:"
leftovers
exit 1
