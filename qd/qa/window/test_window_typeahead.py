"""Keys typed ahead of the office, as a fast typist or a key macro sends them: Tab, F2 and End
reach a presentation's window within a millisecond of each other through XTEST on the test's
own connection, the moment the window is shown, and the text typed next still goes into the
title they opened for editing. Saved with Ctrl+S after Escape, the title holds the text."""

import os
import tempfile
import unittest

from officewindow import OfficeWindow
from windowdocs import slide_shapes, write_sample

try:
    from Xlib import X, XK
    from Xlib.ext import xtest
except ImportError:  # reported by setUp
    xtest = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]


def press_at_once(window, names):
    """Each key pressed and released, all in one burst on the test's connection: no pause
    between them, as no person could."""
    d = window._conn()
    for name in names:
        code = d.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            raise AssertionError("the keyboard map has no key %s" % name)
        xtest.fake_input(d, X.KeyPress, code)
        xtest.fake_input(d, X.KeyRelease, code)
    d.sync()


class WindowTypeAhead(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(xtest, "python3-xlib is missing: apt-get install python3-xlib")
        self.dir = tempfile.TemporaryDirectory(prefix="windowtypeahead-")
        self.doc = write_sample("presentation", os.path.join(self.dir.name, "talk.odp"))

    def tearDown(self):
        self.dir.cleanup()

    def test_keys_typed_ahead_open_the_title_for_the_text_that_follows(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            press_at_once(window, ["Tab", "F2", "End"])
            press_at_once(window, ["space", "m", "o", "r", "e"])
            window.type(" text")
            window.sync()
            press_at_once(window, ["Escape"])
            window.sync()
            window.key("ctrl+s")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual(slide_shapes(self.doc)[0], ("frame", "Opening more text"))


if __name__ == "__main__":
    unittest.main()
