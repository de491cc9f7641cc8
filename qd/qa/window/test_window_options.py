"""Tools ▸ Options as a person uses it on an X display of the test's own: the presentation's
section opens from the menu by keys, a switch clicked on its General page is confirmed with OK
and shows again when the dialog is opened anew (the module stored it); the drawing's section
offers its own pages without the presentation's wizard switch, and Cancel leaves it."""

import os
import unittest

from officewindow import OfficeWindow, menu_keys, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
UICONFIG = os.path.join(os.path.dirname(__file__), "..", "..", "uiconfig")
# Within the dialog's window: the check box of the page's row n, OK and Cancel (as the dialog
# and its pages place them).
ROW_BOX = lambda n: (20, 44 + 24 * n)
OK = (344, 412)
CANCEL = (416, 412)
# A ticked box is filled dark; an empty one keeps the page's light face.
DARK = 100


class WindowOptions(unittest.TestCase):
    def open_options(self, window, kind, title):
        keys = menu_keys(os.path.join(UICONFIG, kind, "menubar", "menubar.ui"),
                         ".orv:OptionsTreeDialog")
        window.key(keys[0])
        window.sync()
        window.key(*keys[1:])
        return wait_until(lambda: window.windows("^%s$" % title) or None,
                          what="the dialog %r" % title)[-1]

    def ticked(self, window, dialog, row):
        path = window.screenshot(os.path.join(window.work, "options-%d.png" % row), dialog)
        return window.pixel(path, *ROW_BOX(row))[0] < DARK

    def closed(self, window, title):
        wait_until(lambda: not window.windows("^%s$" % title), what="%r closed" % title)
        window.focus()
        window.sync()

    def test_a_switch_confirmed_in_the_presentations_section_stays(self):
        title = "Options"
        copy_when_moving = 3
        with OfficeWindow(PROGRAM, ["private:factory/qbrevant"], accept=True) as window:
            window.sync()
            dialog = self.open_options(window, "qbrevant", title)
            window.sync(dialog)
            self.assertFalse(self.ticked(window, dialog, copy_when_moving),
                             "copy when moving is off in a fresh office")
            window.click(*ROW_BOX(copy_when_moving), window=dialog)
            window.sync(dialog)
            self.assertTrue(self.ticked(window, dialog, copy_when_moving), "the click ticks it")
            window.click(*OK, window=dialog)
            self.closed(window, title)

            dialog = self.open_options(window, "qbrevant", title)
            window.sync(dialog)
            self.assertTrue(self.ticked(window, dialog, copy_when_moving),
                            "the confirmed switch shows again")
            window.click(*CANCEL, window=dialog)
            self.closed(window, title)
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_drawings_section_has_no_wizard_switch(self):
        title = "Options"
        with OfficeWindow(PROGRAM, ["private:factory/qdraw"], accept=True) as window:
            window.sync()
            dialog = self.open_options(window, "qdraw", title)
            window.sync(dialog)
            # Without the wizard's row the rows move up: the fourth is "Objects always
            # moveable" (on), where the presentation's page has "Copy when moving" (off).
            self.assertTrue(self.ticked(window, dialog, 3), "the rows below the wizard's move up")
            self.assertFalse(self.ticked(window, dialog, 2), "copy when moving is off")
            window.click(*CANCEL, window=dialog)
            self.closed(window, title)
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
