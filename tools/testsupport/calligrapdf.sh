#!/bin/bash
# Renders a presentation to PDF with Calligra Stage, headless: calligrapdf.sh IN.odp OUT.pdf.
# Calligra writes the PDF and then keeps running, so it is started in a session of its own and
# ended (that session only) once the PDF is whole. Exit 0 with the PDF, 2 when Calligra is not
# installed, 1 when it wrote no whole PDF within the limit.
set -u
in="$1" out="$2"
limit_seconds=${CALLIGRA_PDF_LIMIT:-180}
if ! command -v calligrastage >/dev/null || ! command -v dbus-run-session >/dev/null; then
    echo "calligrapdf: install calligrastage and dbus (tools/packages.txt)" >&2
    exit 2
fi
rm -f "$out"
log=$(mktemp)
QT_QPA_PLATFORM=offscreen setsid dbus-run-session -- \
    calligrastage --export-pdf --export-filename "$out" "$in" >"$log" 2>&1 </dev/null &
session=$!
whole=1
# A PDF is whole when it ends with its end-of-file marker; the wait is bounded, not timed.
for ((i = 0; i < limit_seconds * 10; i++)); do
    if [ -s "$out" ] && tail -c 32 "$out" | grep -q '%%EOF'; then
        whole=0
        break
    fi
    if ! kill -0 "$session" 2>/dev/null; then
        [ -s "$out" ] && tail -c 32 "$out" | grep -q '%%EOF' && whole=0
        break
    fi
    sleep 0.1
done
kill -TERM -- "-$session" 2>/dev/null
wait "$session" 2>/dev/null
if [ "$whole" != 0 ]; then
    echo "calligrapdf: Calligra Stage wrote no whole PDF of $in:" >&2
    tail -20 "$log" >&2
fi
rm -f "$log"
exit "$whole"
