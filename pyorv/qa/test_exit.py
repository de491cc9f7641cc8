"""The interpreter ends cleanly while component objects release Python objects on threads of
their own: a release that would take the interpreter's lock after its end began must not end the
process with an abort."""

import os
import subprocess
import sys
import unittest

# Each Python listener handed to a C++ invocation object is held by an adapter; dropping the
# invocation objects just before the end starts one release thread per adapter, racing the
# interpreter's end.
SCRIPT = r'''
import orv
ctx = orv.getComponentContext()
from com.tav.quor.lang import XEventListener
invocations = ctx.ServiceManager.createInstanceWithContext("com.tav.quor.script.Invocation", ctx)

class Listener(orv.Base, XEventListener):
    def __init__(self):
        # Its own release then releases a component object, away from the interpreter's lock.
        self.held = ctx.ServiceManager.createInstanceWithContext("com.tav.quor.script.Converter", ctx)

    def disposing(self, source):
        pass

held = [invocations.createInstanceWithArguments((Listener(),)) for _ in range(400)]
del held
'''

RUNS = 25


class EndingWhileReleasesRun(unittest.TestCase):
    def test_the_process_ends_with_status_zero_and_no_abort(self):
        env = dict(os.environ)
        for run in range(RUNS):
            with self.subTest(run=run):
                done = subprocess.run([sys.executable, "-c", SCRIPT], env=env,
                                      capture_output=True, text=True, timeout=120)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertNotIn("terminate called", done.stderr)


if __name__ == "__main__":
    unittest.main()
