"""Keys a person presses in the presentation's window, sent through the top-level window on an X
display of the test's own: none of them may end the office. Each key is followed by a ping that
the office answers only after handling it, so a key that kills it is named."""

import os
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")

# Keys the view itself does not take, first with the focus where the window puts it, then after
# a click into the slide; "Escape" after the keys that may open something of their own.
KEYS = ["ctrl+z", "ctrl+y", "ctrl+c", "ctrl+x", "ctrl+v", "F1", "F2", "Escape", "F6", "F9",
        "F10", "F11", "Insert", "Menu", "Escape", "shift+F10", "Escape", "Return", "space", "a",
        "ctrl+a", "Delete", "ctrl+z", "Tab", "shift+Tab", "ctrl+alt+F12", "super+x", "Pause",
        "ctrl+shift+alt+q"]


class WindowKeys(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowkeys-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc, "Opening",
                               "Closing"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)

    def tearDown(self):
        self.dir.cleanup()

    def press_all(self, window):
        for key in KEYS:
            window.key(key)
            window.sync()
            self.assertTrue(window.alive(), "after %s: %s" % (key, window.why_dead()))

    def test_keys_nobody_takes_leave_the_office_running(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            self.press_all(window)
            _, _, width, height = window.geometry()
            window.click(width // 2, height // 2)
            window.sync()
            self.press_all(window)


if __name__ == "__main__":
    unittest.main()
