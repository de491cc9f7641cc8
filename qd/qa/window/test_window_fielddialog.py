"""Edit ▸ Edit Field as a person uses it on an X display of the test's own: a date typed into a
new presentation's title from Insert ▸ Fields, the caret put before it, the dialog opened from
the menu by keys shows the field's type; the other type clicked and confirmed with OK is what
the dialog shows when it is opened on the field again (the field in the text was replaced)."""

import os
import unittest

from officewindow import OfficeWindow, menu_keys, wait_until
from test_window_text import mnemonic_keys

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
MENUBAR = os.path.join(os.path.dirname(__file__), "..", "..", "uiconfig", "qbrevant", "menubar",
                       "menubar.ui")
TITLE_PLACEHOLDER = (500, 355)
# Insert ▸ Fields ▸ its first date, by the underlined letters (the arrow keys pass over the
# items disabled while a text is edited, so counting rows would depend on them).
DATE_FIELD_KEYS = mnemonic_keys(MENUBAR, ".orv:InsertDateFieldFix")
# Within the dialog's window: the dots of the two radio buttons, OK and Cancel.
FIXED = (21, 45)
VARIABLE = (155, 45)
OK = (202, 132)
CANCEL = (278, 132)
DARK = 90


class WindowFieldDialog(unittest.TestCase):
    def open_dialog(self, window):
        keys = menu_keys(MENUBAR, ".orv:ModifyField")
        window.key(keys[0])
        window.sync()
        window.key(*keys[1:])
        dialog = wait_until(lambda: window.windows("^Edit Field$") or None,
                            what="the field dialog")[-1]
        window.sync(dialog)
        return dialog

    def shown_type(self, window, dialog, name):
        path = window.screenshot(os.path.join(window.work, name), dialog)
        fixed = window.pixel(path, *FIXED)[0] < DARK
        variable = window.pixel(path, *VARIABLE)[0] < DARK
        self.assertNotEqual(fixed, variable, "one of the two types is shown chosen")
        return "fixed" if fixed else "variable"

    def closed(self, window):
        wait_until(lambda: not window.windows("^Edit Field$"), what="the dialog closed")
        window.focus()
        window.sync()

    def test_the_type_chosen_in_the_dialog_replaces_the_fields(self):
        with OfficeWindow(PROGRAM, ["private:factory/qbrevant"], accept=True) as window:
            window.sync()
            window.click(*TITLE_PLACEHOLDER)
            window.sync()
            window.type("Day ")
            window.key(DATE_FIELD_KEYS[0])
            window.sync()
            window.key(*DATE_FIELD_KEYS[1:])
            window.sync()
            window.key("Left")
            window.sync()

            dialog = self.open_dialog(window)
            before = self.shown_type(window, dialog, "before.png")
            other = VARIABLE if before == "fixed" else FIXED
            window.click(*other, window=dialog)
            window.sync(dialog)
            window.click(*OK, window=dialog)
            self.closed(window)

            dialog = self.open_dialog(window)
            after = self.shown_type(window, dialog, "after.png")
            self.assertNotEqual(before, after, "the field took the other type")
            window.click(*CANCEL, window=dialog)
            self.closed(window)
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
