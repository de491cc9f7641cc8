"""One loop of calls, to count its instructions under callgrind (README.md, "Instructions per
call"): callgrind_loop.py PROGRAM_DIR KIND CALLS, KIND one of

  bridge   adder.add3(1, 2, 3), the bound method taken once
  plain    a Python function add3(a, b, c)
  lookup   plain.one(1), one attribute lookup and call
  loop     the bare loop
  one      adder.one() (a number as the result)
  same     adder.same() (an interface as the result)

The adder comes from libpybenchtarget.so beside this build's bench programs
(QUOR_BENCH_DIR). Run with PYTHONHASHSEED=0: string hashing otherwise moves Python's dictionary
lookups from run to run.
"""

import os
import sys

PROGRAM_DIR, KIND, CALLS = sys.argv[1], sys.argv[2], int(sys.argv[3])
sys.path.insert(0, PROGRAM_DIR)

import orv  # noqa: E402


def adder():
    context = orv.getComponentContext()
    registration = context.ServiceManager.createInstanceWithContext(
        "com.tav.quor.registry.ImplementationRegistration", context)
    target = os.path.join(os.environ["QUOR_BENCH_DIR"], "libpybenchtarget.so")
    registration.registerImplementation("", orv.systemPathToFileUrl(target), None)
    made = context.ServiceManager.createInstanceWithContext("com.tav.quor.pybench.Adder", context)
    assert made.add3(1, 2, 3) == 6
    return made


class Plain:
    def one(self, a):
        return a


def add3(a, b, c):
    return a + b + c


def main():
    if KIND == "bridge":
        call = adder().add3
        for _ in range(CALLS):
            call(1, 2, 3)
    elif KIND == "plain":
        call = add3
        for _ in range(CALLS):
            call(1, 2, 3)
    elif KIND == "lookup":
        plain = Plain()
        for _ in range(CALLS):
            plain.one(1)
    elif KIND == "loop":
        for _ in range(CALLS):
            pass
    elif KIND in ("one", "same"):
        call = getattr(adder(), KIND)
        for _ in range(CALLS):
            call()
    else:
        raise SystemExit("unknown kind " + KIND)


main()
