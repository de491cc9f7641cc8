"""A damaged presentation opened from the command line, through the top-level window on an X
display of the test's own: the office asks whether to repair it; Repair shows what is intact of
it as a new document titled as the file, whose Save asks for a name, and the damaged file stays as it was; Cancel
says it could not be opened. The damaged copy is made by damagepackage.py, the saved one read
back by python3-odf."""

import os
import subprocess
import sys
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "qd", "qa", "window"))
from windowdocs import slide_shapes, write_sample  # noqa: E402 (found beside the window tests)

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
DAMAGE = os.path.join(ROOT, "tools", "testsupport", "damagepackage.py")
SAMPLE_SHAPES = [("frame", "Opening"), ("rect", "")]
QUESTION = "^Damaged Document$"


def read(path):
    with open(path, "rb") as f:
        return f.read()


class WindowRepair(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowrepair-")
        sample = write_sample("presentation", os.path.join(self.dir.name, "talk.odp"))
        self.broken = os.path.join(self.dir.name, "broken.odp")
        # Its styles are damaged, its slides intact.
        subprocess.run(["/usr/bin/python3", DAMAGE, sample, self.broken, "styles.xml"],
                       check=True)
        self.before = read(self.broken)

    def tearDown(self):
        self.dir.cleanup()

    def office(self):
        return OfficeWindow(PROGRAM, [self.broken],
                            env={"QUOR_USER_DIR": os.path.join(self.dir.name, "user")})

    def test_repair_shows_the_intact_slides_as_a_new_document(self):
        copy = os.path.join(self.dir.name, "repaired.odp")
        with self.office() as window:
            question = window.wait_for_window(QUESTION)
            window.focus(question)
            window.key("Return")  # Repair, the first button
            window.window = wait_until(
                lambda: [w for w in window.windows("^broken.odp$") if not window._helper(w)],
                what="the repaired document's window")[-1]
            self.assertEqual(window.title(), "broken.odp", "titled as the damaged file")
            window.focus()
            # No file: Save asks for a name.
            window.key("ctrl+s")
            dialog = window.wait_for_window("^Save As$")
            window.focus(dialog)
            window.type(copy)
            window.key("Return")
            wait_until(lambda: window.title() == "repaired.odp", what="the saved document's name")
            self.assertEqual(slide_shapes(copy), SAMPLE_SHAPES, "the intact slides are shown")
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        self.assertEqual(read(self.broken), self.before)

    def test_cancel_says_it_could_not_be_opened(self):
        with self.office() as window:
            question = window.wait_for_window(QUESTION)
            window.focus(question)
            window.key("Escape")
            failed = window.wait_for_window("^Could Not Open$")
            self.assertEqual(window.windows(QUESTION), [], "asked once, not told again")
            window.focus(failed)
            window.key("Return")
            self.assertEqual(window.wait_for_exit(), 1, window.why_dead())
            self.assertIn("damaged", window.output())
        self.assertEqual(read(self.broken), self.before)


if __name__ == "__main__":
    unittest.main()
