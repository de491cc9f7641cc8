#!/usr/bin/python3
"""Compiles the fuzz targets' own sources with clang, as the fuzz preset does, syntax only.

The fuzz preset builds with clang, which CI does not run; code clang refuses (g++ accepts a
lambda capturing a structured binding, clang 14 does not) would go unseen until someone
fuzzes. This takes each fuzz target's compile command from the default build's
compile_commands.json and runs it through clang++ with -fsyntax-only.

tools/fuzz-clang-check.py BUILD_DIR [CLANG]
"""

import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def clang_command(command, clang):
    """The gcc command of one source as a clang syntax check."""
    args = shlex.split(command)
    out = [clang, "-fsyntax-only", "-Wno-unknown-warning-option", "-Wno-error"]
    skip = False
    for arg in args[1:]:
        if skip:
            skip = False
            continue
        if arg == "-o":
            skip = True
            continue
        if arg in ("-c",):
            continue
        out.append(arg)
    return out


def main(argv):
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    build_dir = argv[0]
    clang = argv[1] if len(argv) > 1 else "clang++-14"
    try:
        subprocess.run([clang, "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        print(f"{clang} is missing: install clang-14 (tools/packages.txt)", file=sys.stderr)
        return 1
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = [e for e in json.load(f) if "_fuzzer_replay.dir/" in e["command"]]
    if not entries:
        print("no fuzz target in compile_commands.json: configure the default preset first",
              file=sys.stderr)
        return 1

    def check(entry):
        result = subprocess.run(clang_command(entry["command"], clang), cwd=entry["directory"],
                                capture_output=True, text=True)
        return entry["file"], result.returncode, result.stderr

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 2)) as pool:
        for path, code, errors in pool.map(check, entries):
            if code != 0:
                failures += 1
                print(f"clang refuses {path}:\n{errors}")
    print(f"{len(entries)} fuzz sources checked with {clang}, {failures} refused")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
