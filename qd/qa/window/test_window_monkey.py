"""Random input as a test: tools/monkey.py sends a fixed sequence of random keys, typed text,
clicks, drags and wheel turns (its seed fixes it) to a presentation, a drawing and a formula,
each in its own office on an X display of the test's own, and the office must answer after
every action. The run is bounded by the number of actions, not by time."""

import io
import os
import sys
import tempfile
import unittest

from officewindow import OfficeWindow
from windowdocs import ROOT, write_sample

sys.path.insert(0, os.path.join(ROOT, "tools"))
import monkey  # noqa: E402

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# About ten seconds of input per document on an idle machine: the suite's share of random
# input stays small (what it found stands in FINDINGS); longer runs are the shared monkey tool's.
ACTIONS = 100
# (document kind, file name, seeds)
RUNS = [
    ("presentation", "talk.odp", [11]),
    ("drawing", "sketch.odg", [5]),
    ("formula", "pythagoras.odf", [7]),
]


# What made the office die or stop answering under random input, as the monkey logs actions.
FINDINGS = [
    # A right click in the show ran the context menu's headless script on a display: SIGABRT
    # (seed 12, after 133 actions).
    ("presentation", ["key F5", "right at 500,400", "key Escape"]),
    ("presentation", ["key shift+F5", "right at 500,400", "key Escape"]),
    # After a drag over typed text the loop slept over events the connection had already read,
    # so the next ping was never answered (seeds 11 and 13; it shows only now and then).
    ("presentation", ["click at 116,613", "key ctrl+i", "type 'azzy'",
                      "drag 819,294 -> 164,568", "key Menu", "key shift+F10"]),
    # F10 in an open context menu opened the File menu inside it; its Exit (the letter x) then
    # tore the window down under the context menu's loop: heap corruption (seed 1999). The
    # right click, logged at 828,405, goes onto the slide, left of the task pane that now stands
    # there.
    ("presentation", ["key alt+t", "key alt+t", "wheel up x3 at 351,612", "right at 600,405",
                      "key F10", "key ctrl+shift+l", "type '1'", "type 'xa1zx'"]),
    # Context menus asked for in the other kinds of document.
    ("drawing", ["right at 400,300", "key Menu", "drag 300,300 -> 500,400", "right at 500,400"]),
    ("formula", ["right at 400,300", "key Menu", "key shift+F10", "type 'x'"]),
]
NAMES = {"presentation": "talk.odp", "drawing": "sketch.odg", "formula": "pythagoras.odf"}


class WindowMonkey(unittest.TestCase):
    def test_what_the_monkey_found_is_fixed(self):
        for kind, lines in FINDINGS:
            with self.subTest(document=kind, actions=lines), \
                    tempfile.TemporaryDirectory(prefix="windowmonkey-") as work:
                doc = write_sample(kind, os.path.join(work, NAMES[kind]))
                with OfficeWindow(PROGRAM, [doc]) as window:
                    monkey.replay(window, lines)
                    self.assertTrue(window.alive(), window.why_dead())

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
