"""Cold start: from starting the office host to its first answer over the bridge (connected,
the service manager asked for), against starting `python3 -c pass`, each the median of RUNS.

Run by tools/bench.sh as build/bench/coldstart_bench (the build writes that launcher).
"""

import os
import statistics
import subprocess
import sys
import time

PROGRAM_DIR = os.environ["QUOR_PROGRAM_DIR"]
sys.path[:0] = [PROGRAM_DIR, os.environ["QUOR_TOOLS_DIR"]]

import orv  # noqa: E402
from officeprocess import OfficeProcess  # noqa: E402

RUNS = 5
TARGET = 10.0  # the office's first answer within ten interpreter starts


def first_answer_ms():
    start = time.perf_counter()
    with OfficeProcess(PROGRAM_DIR) as office:
        context = orv.connect(office.url)
        if context.getServiceManager() is None:
            raise SystemExit("the office answered without a service manager")
        elapsed = (time.perf_counter() - start) * 1000
        del context
    return elapsed


def python_ms():
    start = time.perf_counter()
    subprocess.run(["/usr/bin/python3", "-c", "pass"], check=True)
    return (time.perf_counter() - start) * 1000


def main():
    first_answer_ms()  # the program's files into the page cache: not counted
    ours = statistics.median(first_answer_ms() for _ in range(RUNS))
    peer = statistics.median(python_ms() for _ in range(RUNS))
    print("cold start to the first answer over the bridge, median of %d: %.1f ms" % (RUNS, ours))
    print("python3 -c pass, median of %d: %.1f ms" % (RUNS, peer))
    print("ratio office/python %.2f (target <= %.1f)" % (ours / peer, TARGET))


if __name__ == "__main__":
    main()
