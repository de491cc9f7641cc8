#!/usr/bin/python3
"""Checks that every fuzz replay program that loads libgsf carries the full unwinding of
allocations in its own sanitizer defaults (fuzz/fullunwind.cxx.in), and that some do.

A target without them stops on libgsf's known leak when run as fuzz/README.md says: the fast
unwinding ends inside the library, so the suppression that names it never matches.

fuzz/check_full_unwind.py BUILD_DIR
"""

import os
import subprocess
import sys

OPTION = b"fast_unwind_on_malloc=0"


def loads_gsf(program):
    out = subprocess.run(["ldd", program], capture_output=True, text=True, check=False).stdout
    return "libgsf-1.so" in out


def main():
    programs = os.path.join(sys.argv[1], "fuzz-replay")
    missing, carrying = [], []
    for name in sorted(os.listdir(programs)):
        program = os.path.join(programs, name)
        if not os.access(program, os.X_OK) or not loads_gsf(program):
            continue
        with open(program, "rb") as f:
            (carrying if OPTION in f.read() else missing).append(name)
    for name in missing:
        print(f"{name} loads libgsf but does not unwind its allocations in full")
    if not carrying and not missing:
        print(f"no fuzz replay program in {programs} loads libgsf: nothing was checked")
        return 1
    print(f"{len(carrying)} programs that load libgsf unwind in full: {' '.join(carrying)}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
