#!/bin/sh
# A stand-in for a program the component starts: writes its argument vector, one argument per
# record ending in a NUL byte, to the file named by RECORDER_OUT (appending one "\n" after
# the vector), and exits with RECORDER_EXIT (0 by default).
for a in "$@"; do
    printf '%s\0' "$a" >> "$RECORDER_OUT"
done
printf '\n' >> "$RECORDER_OUT"
exit "${RECORDER_EXIT:-0}"
