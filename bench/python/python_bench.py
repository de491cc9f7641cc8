"""The cost of the Python bridge: a call from Python into a C++ component with three small
arguments (add3), in-process against a plain Python function call and a ctypes call of the
same C function, and over the remote bridge against the same round trip made from C++.

Run by tools/bench.sh as build/bench/python_bench (the build writes that launcher); the
figures are medians of REPEATS runs of CALLS calls each, all in one run of this program.
"""

import ctypes
import os
import statistics
import subprocess
import sys
import time

BENCH_DIR = os.environ["QUOR_BENCH_DIR"]
PROGRAM_DIR = os.environ["QUOR_PROGRAM_DIR"]
sys.path[:0] = [PROGRAM_DIR, os.environ["QUOR_TOOLS_DIR"]]

import orv  # noqa: E402
from officeprocess import OfficeProcess  # noqa: E402

CALLS = 200000
REMOTE_CALLS = 20000
REPEATS = 5
TARGET = os.path.join(BENCH_DIR, "libpybenchtarget.so")


def per_call_ns(function, calls):
    """Median over REPEATS of the mean time of one call of function()."""
    runs = []
    for _ in range(REPEATS):
        start = time.perf_counter_ns()
        function(calls)
        runs.append((time.perf_counter_ns() - start) / calls)
    return statistics.median(runs)


def loop_of(call):
    def run(calls):
        for _ in range(calls):
            call(1, 2, 3)
    return run


def adder_in(context):
    registration = context.ServiceManager.createInstanceWithContext(
        "com.tav.quor.registry.ImplementationRegistration", context)
    registration.registerImplementation("", orv.systemPathToFileUrl(TARGET), None)
    return context.ServiceManager.createInstanceWithContext("com.tav.quor.pybench.Adder", context)


class Plain:
    def one(self, a):
        return a


def main():
    local = orv.getComponentContext()
    adder = adder_in(local)
    assert adder.add3(1, 2, 3) == 6

    def add3(a, b, c):
        return a + b + c

    c_add3 = ctypes.CDLL(TARGET).pybench_add3
    c_add3.argtypes = (ctypes.c_int, ctypes.c_int, ctypes.c_int)
    c_add3.restype = ctypes.c_int
    plain = Plain()

    bridge = per_call_ns(loop_of(adder.add3), CALLS)
    python = per_call_ns(loop_of(add3), CALLS)
    ctypes_ns = per_call_ns(loop_of(c_add3), CALLS)
    empty = per_call_ns(loop_of(lambda a, b, c: None), CALLS)

    def lookup_and_call(calls):
        for _ in range(calls):
            plain.one(1)
    lookup_call = per_call_ns(lookup_and_call, CALLS) - per_call_ns(lambda calls: [
        None for _ in range(calls)], CALLS)

    # An interface as the result against a number: the bridge wraps the object it is handed.
    assert adder.same().one() == 1
    def results(method):
        def run(calls):
            for _ in range(calls):
                method()
        return run
    number_result = per_call_ns(results(adder.one), CALLS)
    interface_result = per_call_ns(results(adder.same), CALLS)

    with OfficeProcess(PROGRAM_DIR) as office:
        remote = orv.connect(office.url)
        remote_adder = adder_in(remote)
        remote_python = per_call_ns(loop_of(remote_adder.add3), REMOTE_CALLS)
        cpp = subprocess.run([os.path.join(BENCH_DIR, "remoteroundtrip_bench"), office.url,
                              str(REMOTE_CALLS * REPEATS)],
                             capture_output=True, text=True, check=True)
        remote_cpp = float(cpp.stdout)
        del remote_adder, remote

    conversions = 4  # three arguments in, one result out
    overhead = (bridge - python) / conversions
    print("in-process add3(1, 2, 3), %d calls, median of %d runs:" % (CALLS, REPEATS))
    print("  through the bridge   %8.1f ns" % bridge)
    print("  plain Python call    %8.1f ns   bridge/plain  = %5.2f" % (python, bridge / python))
    print("  ctypes call          %8.1f ns   bridge/ctypes = %5.2f" % (ctypes_ns, bridge / ctypes_ns))
    print("  (loop and call of an empty lambda: %.1f ns)" % empty)
    print("  bridge cost per conversion (bridge - plain) / %d: %.1f ns; one attribute lookup"
          " and call in Python: %.1f ns; ratio %.2f (target <= 1)"
          % (conversions, overhead, lookup_call, overhead / lookup_call))
    print("in-process results, %d calls: a number %.1f ns, an interface %.1f ns (its"
          " conversion %.1f ns)" % (CALLS, number_result, interface_result,
                                    interface_result - number_result))
    print("remote add3(1, 2, 3), %d calls:" % REMOTE_CALLS)
    print("  from Python          %8.1f ns" % remote_python)
    print("  from C++             %8.1f ns   python/c++ = %5.2f" % (remote_cpp,
                                                                  remote_python / remote_cpp))
    print("  Python's share of a remote call: %.1f ns" % (remote_python - remote_cpp))


if __name__ == "__main__":
    main()
