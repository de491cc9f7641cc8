"""Calls of a C++ component's methods from Python: a table of argument kinds, where values that
are exactly of their parameter's type take the bridge's short way and the others the
invocation's conversions. The table gives the same results, exceptions and refusals in this
process as in one whose calls are logged (a logged call always goes the invocation's way).
Calls with keyword arguments, which a component method has no names for, are refused. Then calls
back into Python, from the callee's thread and from one it waits for, and calls from several
Python threads at once."""

import glob
import json
import os
import subprocess
import sys
import tempfile
import threading
import unittest

from bridgefixture import context, manager, orv

from com.tav.quor.beans import NamedValue
from com.tav.quor.lang import IllegalArgumentException, XEventListener
from com.tav.quor.orv import RuntimeException


def makeCallee():
    library = os.environ.get("PYORV_TEST_CALLEE")
    if not library or not os.path.exists(library):
        raise RuntimeError("PYORV_TEST_CALLEE must name the test component library "
                           "(libpyorvtestcallee.so); run the tests through ctest")
    registration = manager.createInstanceWithContext(
        "com.tav.quor.registry.ImplementationRegistration", context)
    registration.registerImplementation("", orv.systemPathToFileUrl(library), None)
    callee = manager.createInstanceWithContext("com.tav.quor.pyorvtest.Callee", context)
    if callee is None:
        raise RuntimeError("the test component " + library + " gives no Callee")
    return callee


callee = makeCallee()
converter = manager.createInstanceWithContext("com.tav.quor.script.Converter", context)

CANNOT = "com.tav.quor.script.CannotConvertException"
ILLEGAL = "com.tav.quor.lang.IllegalArgumentException"

# (method, arguments, expected outcome as outcome() writes it)
CASES = [
    # integers in range: exactly their types
    ("integers", (1, 2, 3, 4), ["str", "'1 2 3 4'"]),
    ("integers", (-128, -32768, -2 ** 31, -2 ** 63),
     ["str", "'-128 -32768 -2147483648 -9223372036854775808'"]),
    ("integers", (127, 32767, 2 ** 31 - 1, 2 ** 63 - 1),
     ["str", "'127 32767 2147483647 9223372036854775807'"]),
    # beyond a parameter's range, other kinds, too few arguments: the invocation decides
    ("integers", (128, 0, 0, 0), ["raised", CANNOT, "128 is out of the range of byte", 0]),
    ("integers", (0, 0, 2 ** 31, 0),
     ["raised", CANNOT, "2147483648 is out of the range of long", 2]),
    ("integers", (0, 0, 0, 2 ** 63),
     ["raised", CANNOT, "9223372036854775808 is out of the range of hyper", 3]),
    ("integers", (True, 2, 3, 4), ["str", "'1 2 3 4'"]),
    ("integers", (1.0, 2, 3, 4), ["str", "'1 2 3 4'"]),
    ("integers", ("1", 2, 3, 4), ["str", "'1 2 3 4'"]),
    ("integers", (None, 2, 3, 4), ["raised", CANNOT, "the value is void", 0]),
    ("integers", (1, 2, 3), ["raised", ILLEGAL,
                             "wrong number of arguments for integers: expected 4, got 3", 0]),
    ("unsigneds", (1, 2, 3), ["str", "'1 2 3'"]),
    ("unsigneds", (32767, 2 ** 31 - 1, 2 ** 63 - 1),
     ["str", "'32767 2147483647 9223372036854775807'"]),
    ("unsigneds", (65535, 2 ** 32 - 1, 2 ** 64 - 1),
     ["str", "'65535 4294967295 18446744073709551615'"]),
    ("unsigneds", (-1, 0, 0), ["raised", CANNOT, "-1 is out of the range of unsigned short", 0]),
    ("unsigneds", (0, -1, 0), ["raised", CANNOT, "-1 is out of the range of unsigned long", 1]),
    ("unsigneds", (0, 0, -1), ["raised", CANNOT, "-1 is out of the range of unsigned hyper", 2]),
    ("unsigneds", (0, 2 ** 32, 0),
     ["raised", CANNOT, "4294967296 is out of the range of unsigned long", 1]),
    ("reals", (1.5, 2.5), ["float", "4.0"]),
    ("reals", (1, 2), ["float", "3.0"]),
    ("reals", (float("inf"), 0.0), ["float", "inf"]),
    ("negate", (True,), ["bool", "False"]),
    ("negate", (False,), ["bool", "True"]),
    ("negate", (1,), ["bool", "False"]),
    ("join", ("a", "b"), ["str", "'ab'"]),
    ("join", ("\u20ac", "\U0001F600"), ["str", repr("\u20ac\U0001F600")]),
    ("join", ("", ""), ["str", "''"]),
    ("join", ("a", 1), ["str", "'a1'"]),
    ("join", ("a", "\ud800"), ["str", repr("a\ud800")]),
    ("length", ("\U0001F600",), ["int", "2"]),
    ("same", (callee,), ["object", "callee"]),
    ("same", (None,), ["NoneType", "None"]),
    ("same", (converter,),
     ["raised", CANNOT, "the object does not offer com.tav.quor.pyorvtest.XCallee", 0]),
    ("identity", (callee,), ["object", "callee"]),
    ("next", (orv.Char("a"),), ["Char", "b"]),
    ("next", ("a",), ["raised", CANNOT, '"a" is not a number', 0]),
    ("echo", (5,), ["int", "5"]),
    ("echo", ("x",), ["str", "'x'"]),
    ("twice", ((1, 2),), ["tuple", [["int", "2"], ["int", "4"]]]),
    ("nameOf", (NamedValue("n", 1),), ["str", "'n'"]),
    ("modes", (1, None), ["tuple", [["int", "1"], ["int", "2"]]]),
    ("none", (), ["int", "7"]),
    ("none", (1,), ["raised", ILLEGAL, "wrong number of arguments for none: expected 0, got 1", 0]),
    ("fail", ("bad", 3), ["raised", ILLEGAL, "bad", 3]),
    ("fail", ("gone", -1), ["raised", "com.tav.quor.orv.RuntimeException", "gone", None]),
    ("fail", ("bad", 2 ** 15), ["raised", CANNOT, "32768 is out of the range of short", 1]),
]


def value(result):
    """A result as [kind, text], bridge objects named by what they are."""
    if isinstance(result, tuple):
        return ["tuple", [value(item) for item in result]]
    if type(result).__name__ == "pyorv":
        return ["object", "callee" if result == callee else str(result)]
    if isinstance(result, orv.Char):
        return ["Char", result.value]
    return [type(result).__name__, repr(result)]


def outcome(method, args):
    """What a call gives: its result, or the exception it raises with its message and, for a
    refusal, the argument it names."""
    try:
        return value(getattr(callee, method)(*args))
    except Exception as e:
        where = getattr(e, "ArgumentPosition", getattr(e, "ArgumentIndex", None))
        return ["raised", type(e).__name__, getattr(e, "Message", str(e)), where]


def outcomes():
    return [outcome(method, args) for method, args, _ in CASES]


def normal(data):
    return json.loads(json.dumps(data))


class TableOfArgumentKinds(unittest.TestCase):
    def test_each_case_gives_its_outcome(self):
        for (method, args, expected), got in zip(CASES, outcomes()):
            with self.subTest(method=method, args=args):
                self.assertEqual(normal(got), expected)

    def test_a_second_call_of_a_bound_method_gives_the_first_ones_outcome(self):
        for method, args, _ in CASES:
            with self.subTest(method=method, args=args):
                bound = getattr(callee, method)

                def once():
                    try:
                        return value(bound(*args))
                    except Exception as e:
                        return ["raised", type(e).__name__, getattr(e, "Message", str(e))]
                self.assertEqual(once(), once())

    def test_a_call_with_a_tuple_gives_what_a_call_without_one_gives(self):
        def through_tuple(method, args):
            try:
                return value(getattr(callee, method).__call__(*args))
            except Exception as e:
                where = getattr(e, "ArgumentPosition", getattr(e, "ArgumentIndex", None))
                return ["raised", type(e).__name__, getattr(e, "Message", str(e)), where]
        for method, args, _ in CASES:
            with self.subTest(method=method, args=args):
                self.assertEqual(through_tuple(method, args), outcome(method, args))

    def test_the_invocations_way_gives_the_same_outcomes(self):
        with tempfile.TemporaryDirectory(prefix="pyorvcalls") as directory:
            log = os.path.join(directory, "calls.log")
            env = dict(os.environ, PYORV_LOGLEVEL="CALL",
                       PYORV_LOGTARGET=orv.systemPathToFileUrl(log))
            done = subprocess.run([sys.executable, os.path.abspath(__file__), "--outcomes"],
                                  env=env, capture_output=True, text=True, timeout=300)
            self.assertEqual(done.returncode, 0, done.stderr)
            logged = json.loads(done.stdout)
            files = glob.glob(log + ".*")
            self.assertEqual(len(files), 1, files)
            with open(files[0]) as f:
                text = f.read()
        here = normal(outcomes())
        for (method, args, _), mine, theirs in zip(CASES, here, logged):
            with self.subTest(method=method, args=args):
                self.assertEqual(mine, theirs)
                self.assertIn("py->orv", text)
                self.assertIn("." + method + "(", text)


class KeywordArguments(unittest.TestCase):
    def test_a_call_with_keywords_is_refused_naming_the_method_and_the_keywords(self):
        cases = [
            ("join", ("a",), {"b": "c"}, ["'b'"]),
            ("join", (), {"a": "x", "b": "y"}, ["'a'", "'b'"]),
            ("integers", (1, 2, 3), {"d": 4}, ["'d'"]),
            ("none", (), {"x": 1}, ["'x'"]),
        ]
        for method, args, keywords, names in cases:
            for how in ("call", "__call__"):
                with self.subTest(method=method, keywords=keywords, how=how):
                    bound = getattr(callee, method)
                    with self.assertRaises(TypeError) as caught:
                        if how == "call":
                            bound(*args, **keywords)
                        else:
                            bound.__call__(*args, **keywords)
                    text = str(caught.exception)
                    self.assertIn(method + "() takes no keyword arguments", text)
                    for name in names:
                        self.assertIn(name, text)

    def test_a_refused_call_is_not_made(self):
        listener_calls = []

        class Listener(orv.Base, XEventListener):
            def disposing(self, event):
                listener_calls.append(event)
        callee.setListener(Listener())
        self.addCleanup(callee.setListener, None)
        with self.assertRaises(TypeError):
            callee.notify(nTimes=2)
        with self.assertRaises(TypeError):
            callee.notify(1, nTimes=2)
        self.assertEqual(listener_calls, [])
        self.assertEqual(callee.notify(1), 1)
        self.assertEqual(len(listener_calls), 1)

    def test_no_keywords_at_all_is_an_ordinary_call(self):
        self.assertEqual(callee.join("a", "b", **{}), "ab")
        self.assertEqual(callee.join.__call__(*("a", "b"), **{}), "ab")


class TheRuntimeInMain(unittest.TestCase):
    def test_each_call_answers_for_the_runtime_main_holds_then(self):
        import __main__
        bound = callee.join
        self.assertEqual(bound("a", "b"), "ab")
        runtime = __main__.pyorv_runtime
        del __main__.pyorv_runtime
        try:
            with self.assertRaises(SystemError) as caught:
                bound("a", "b")
            self.assertIn("not initialized", str(caught.exception))
            # Another entry beside it changes nothing about its absence.
            __main__.pyorv_other = 1
            with self.assertRaises(SystemError):
                bound("c", "d")
        finally:
            __main__.pyorv_runtime = runtime
            vars(__main__).pop("pyorv_other", None)
        self.assertEqual(bound("c", "d"), "cd")


class Listener(orv.Base, XEventListener):
    def __init__(self):
        self.threads = []
        self.sources = []

    def disposing(self, event):
        self.threads.append(threading.get_ident())
        self.sources.append(event.Source)


class CallsBackIntoPython(unittest.TestCase):
    def setUp(self):
        self.listener = Listener()
        callee.setListener(self.listener)
        self.addCleanup(callee.setListener, None)

    def test_on_the_callees_thread(self):
        self.assertEqual(callee.notify(3), 3)
        self.assertEqual(self.listener.threads, [threading.get_ident()] * 3)
        self.assertTrue(all(source == callee for source in self.listener.sources))

    def test_from_a_thread_the_call_waits_for(self):
        self.assertEqual(callee.notifyFromThread(2), 2)
        self.assertEqual(len(self.listener.threads), 2)
        self.assertNotIn(threading.get_ident(), self.listener.threads)

    def test_a_listener_that_raises_fails_the_call(self):
        class Failing(orv.Base, XEventListener):
            def disposing(self, event):
                raise IllegalArgumentException("no", None, 1)
        callee.setListener(Failing())
        for method in ("notify", "notifyFromThread"):
            with self.subTest(method=method):
                with self.assertRaises(IllegalArgumentException) as caught:
                    getattr(callee, method)(1)
                self.assertEqual(caught.exception.Message, "no")


class CallsFromPythonThreads(unittest.TestCase):
    def test_threads_calling_one_bound_method_and_back_into_python(self):
        listener = Listener()
        callee.setListener(listener)
        self.addCleanup(callee.setListener, None)
        join = callee.join
        results = {}
        start = threading.Barrier(4)

        def work(n):
            start.wait()
            got = []
            for i in range(200):
                got.append(join(str(n), str(i)))
                got.append(callee.integers(n, i, -i, n * i))
            got.append(callee.notifyFromThread(5))
            got.append(callee.notify(5))
            results[n] = got

        threads = [threading.Thread(target=work, args=(n,)) for n in range(4)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        for n in range(4):
            expected = []
            for i in range(200):
                expected.append(str(n) + str(i))
                expected.append("%d %d %d %d" % (n, i, -i, n * i))
            self.assertEqual(results[n], expected + [5, 5])
        self.assertEqual(len(listener.threads), 40)


if __name__ == "__main__" and sys.argv[1:] == ["--outcomes"]:
    print(json.dumps(outcomes()))
