# Sourced by the build scripts. On kernels that give transparent huge pages only to memory that
# asks for them ("madvise"), a compiler faults its heap in 4 KB at a time; on the virtual
# machines this project is built on, a fault costs tens of microseconds, so a fifth of a
# compiler's user time went to them. A build must not change the machine's settings, so this is
# an opt-in: with QUOR_HUGEPAGES=1, and where the setting may be changed (as root), the build
# runs with "always" and puts the old value back when the script exits.
quor_hugepages() {
    local knob=/sys/kernel/mm/transparent_hugepage/enabled old
    [ "${QUOR_HUGEPAGES:-0}" = 1 ] && [ -w "$knob" ] || return 0
    old="$(sed -n 's/.*\[\(.*\)\].*/\1/p' "$knob")"
    [ "$old" = madvise ] || return 0
    echo always >"$knob" 2>/dev/null || return 0
    # Keeps what the caller already does on exit.
    local prev
    prev="$(trap -p EXIT | sed "s/^trap -- '\\(.*\\)' EXIT\$/\\1/")"
    # shellcheck disable=SC2064 # the values are fixed now, on purpose
    trap "${prev:+$prev; }echo $old >$knob" EXIT
}
