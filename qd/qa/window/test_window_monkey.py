"""Random input as a test: tools/monkey.py sends a fixed sequence of random keys, typed text,
clicks, drags and wheel turns (its seed fixes it) to a presentation, a drawing and a formula,
each in its own office on an X display of the test's own, and the office must answer after
every action. The run is bounded by the number of actions, not by time."""

import io
import os
import sys
import tempfile
import unittest

from windowdocs import ROOT, write_sample

sys.path.insert(0, os.path.join(ROOT, "tools"))
import monkey  # noqa: E402

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
ACTIONS = 500
# (document kind, file name, seeds)
RUNS = [
    ("presentation", "talk.odp", [11, 2027]),
    ("drawing", "sketch.odg", [5, 404]),
    ("formula", "pythagoras.odf", [7, 1999]),
]


class WindowMonkey(unittest.TestCase):
    def test_random_input_leaves_the_office_running(self):
        for kind, name, seeds in RUNS:
            for seed in seeds:
                with self.subTest(document=kind, seed=seed), \
                        tempfile.TemporaryDirectory(prefix="windowmonkey-") as work:
                    doc = write_sample(kind, os.path.join(work, name))
                    out = io.StringIO()
                    status = monkey.run(PROGRAM, doc, seed, count=ACTIONS, out=out)
                    self.assertEqual(status, 0, out.getvalue())


if __name__ == "__main__":
    unittest.main()
