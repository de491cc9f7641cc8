"""A presentation protected by a password opened from the command line, through the top-level
window on an X display of the test's own: the office asks for the password, asks again after a
wrong one, and shows the slides once it fits (saved under another name, still protected:
decrypted by encryptpackage.py and read back by python3-odf); Cancel says it could not be
opened. The protected copy is encrypted by
encryptpackage.py."""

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
ENCRYPT = os.path.join(ROOT, "tools", "testsupport", "encryptpackage.py")
SAMPLE_SHAPES = [("frame", "Opening"), ("rect", "")]
ASKED = "^Enter Password: locked.odp$"


class WindowPassword(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowpassword-")
        sample = write_sample("presentation", os.path.join(self.dir.name, "talk.odp"))
        self.locked = os.path.join(self.dir.name, "locked.odp")
        subprocess.run(["/usr/bin/python3", ENCRYPT, sample, self.locked, "sesame"], check=True)

    def tearDown(self):
        self.dir.cleanup()

    def office(self):
        return OfficeWindow(PROGRAM, [self.locked],
                            env={"QUOR_USER_DIR": os.path.join(self.dir.name, "user")})

    def answer(self, window, password):
        dialog = window.wait_for_window(ASKED)
        window.focus(dialog)
        window.type(password)
        window.key("Return")
        wait_until(lambda: dialog not in window.windows(ASKED), what="the password dialog to close")

    def test_the_password_opens_the_slides_after_a_wrong_one(self):
        copy = os.path.join(self.dir.name, "copy.odp")
        with self.office() as window:
            self.answer(window, "open")
            self.answer(window, "sesame")
            window.window = wait_until(
                lambda: [w for w in window.windows("^locked.odp$") if not window._helper(w)],
                what="the document's window")[-1]
            window.focus()
            window.key("ctrl+shift+s")
            dialog = window.wait_for_window("^Save As$")
            window.focus(dialog)
            window.type(copy)
            window.key("Return")
            wait_until(lambda: window.title() == "copy.odp", what="the saved document's name")
            plain = os.path.join(self.dir.name, "plain.odp")
            subprocess.run(["/usr/bin/python3", ENCRYPT, "--decrypt", copy, plain, "sesame"],
                           check=True)
            self.assertEqual(slide_shapes(plain), SAMPLE_SHAPES, "the slides of the file are shown")
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_cancel_says_it_could_not_be_opened(self):
        with self.office() as window:
            dialog = window.wait_for_window(ASKED)
            window.focus(dialog)
            window.key("Escape")
            failed = window.wait_for_window("^Could Not Open$")
            self.assertEqual(window.windows(ASKED), [], "asked once")
            window.focus(failed)
            window.key("Return")
            self.assertEqual(window.wait_for_exit(), 1, window.why_dead())


if __name__ == "__main__":
    unittest.main()
