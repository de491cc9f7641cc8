#!/usr/bin/env bash
# Fails when the suite left a process behind: a server, display or office a test started and
# did not stop. Servers' guards finish their work just after their test ends: a short grace.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pattern="$root/|/tmp/odbc-|/tmp/slapd-|mariadbd|postgres|slapd|Xvfb|cupsd|quoroffice"
leftovers() {
    # Processes of this check and its callers name the same folder: only other ones count.
    ps -eo pid=,ppid=,args= | awk -v me=$$ -v pat="$pattern" \
        '$1 != me && $2 != me && $0 ~ pat && $0 !~ /leftover-check|\.ci\/run|tools\/test\.sh|ctest/'
}
for _ in $(seq 1 30); do
    [ -z "$(leftovers)" ] && exit 0
    sleep 1
done
echo "the suite left these processes running:"
leftovers
exit 1
