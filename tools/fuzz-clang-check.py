#!/usr/bin/python3
"""Compiles the fuzz targets' own sources and the platform libraries' public headers with
clang, as the fuzz preset does, syntax only.

The fuzz preset builds with clang, which CI does not run; code clang refuses (g++ accepts a
lambda capturing a structured binding, clang 14 does not; clang 14 with this standard library
has no std::source_location) would go unseen until someone fuzzes. This takes each fuzz
target's compile command from the default build's compile_commands.json and runs it through
clang++ with -fsyntax-only; then it compiles every header under platform/*/include (which
every library a fuzz target links includes) in batches, with the include paths of the whole
build. A header clang refuses alone that g++ accepts alone is reported.

tools/fuzz-clang-check.py BUILD_DIR [CLANG]
"""

import concurrent.futures
import glob
import json
import os
import shlex
import subprocess
import sys
import tempfile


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
        # GCC's own tuning (its garbage collector's) is no option of clang's.
        if arg in ("-c",) or arg.startswith("--param="):
            continue
        out.append(arg)
    return out


HEADER_BATCH = 24


def header_flags(entries):
    """The include paths of every compile command, and the standard and defines of the first."""
    includes, seen, rest = [], set(), []
    for entry in entries:
        args = shlex.split(entry["command"])
        for i, arg in enumerate(args):
            path = None
            if arg.startswith("-I") and len(arg) > 2:
                path = arg[2:]
            elif arg in ("-I", "-isystem") and i + 1 < len(args):
                path = args[i + 1]
            if path is not None:
                path = os.path.normpath(os.path.join(entry["directory"], path))
                if path not in seen:
                    seen.add(path)
                    includes.append("-I" + path)
    for arg in shlex.split(entries[0]["command"]):
        if arg.startswith("-D") or arg.startswith("-std="):
            rest.append(arg)
    return includes + rest


def compiles(compiler, headers, flags, scratch):
    """Whether one translation unit including the headers compiles, and the errors."""
    fd, path = tempfile.mkstemp(suffix=".cxx", dir=scratch)
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        for header in headers:
            f.write(f'#include "{header}"\n')
    args = [compiler, "-fsyntax-only", "-x", "c++", "-Wno-unknown-warning-option", "-w"]
    result = subprocess.run(args + flags + [path], capture_output=True, text=True)
    os.remove(path)
    return result.returncode == 0, result.stderr


def check_headers(root, entries, clang):
    """The public headers clang refuses that g++ accepts, each with clang's errors."""
    headers = sorted(glob.glob(os.path.join(root, "platform", "*", "include", "**", "*.hxx"),
                               recursive=True))
    flags = header_flags(entries)
    batches = [headers[i:i + HEADER_BATCH] for i in range(0, len(headers), HEADER_BATCH)]
    refused = []
    with tempfile.TemporaryDirectory(prefix="quor-clang-headers.") as scratch:

        def batch(headers_of_batch):
            ok, _ = compiles(clang, headers_of_batch, flags, scratch)
            if ok:
                return []
            found = []
            for header in headers_of_batch:
                alone, errors = compiles(clang, [header], flags, scratch)
                if not alone and compiles("g++", [header], flags, scratch)[0]:
                    found.append((header, errors))
            return found

        with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 2)) as pool:
            for found in pool.map(batch, batches):
                refused.extend(found)
    return len(headers), refused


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
        all_entries = json.load(f)
    entries = [e for e in all_entries if "_fuzzer_replay.dir/" in e["command"]]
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
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    count, refused = check_headers(root, all_entries, clang)
    for header, errors in refused:
        print(f"clang refuses the header {os.path.relpath(header, root)} (g++ takes it):\n{errors}")
    print(f"{count} platform headers checked with {clang}, {len(refused)} refused")
    return 1 if failures or refused else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
