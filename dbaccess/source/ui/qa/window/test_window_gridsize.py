"""The column width dialog of the data source browser's grid as a person uses it on an X display
of the test's own: the browser opens on a dBASE table (written by python3-dbf) of a database the
test registers; the column header's context menu opens the dialog, which shows a column of
the standard width with its Automatic box checked; unchecked, a width typed in centimetres
widens the column on the screen, and checking the box, which empties the field, gives the
column its standard width again. The screenshots are kept in the build's
Testing/window-shots."""

import os
import shutil
import tempfile
import unittest

from dbdocument import file_url, register_database
from officewindow import OfficeWindow, wait_until

try:
    import dbf
except ImportError:  # reported by setUp, with the package to install
    dbf = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
BROWSER = ".component:DB/DataSourceBrowser"
# The tree's first entry below the bars, the QTY column's header and its first cell, where the
# grid's columns start (window pixels); the dialog's Automatic box (dialog pixels).
FIRST_ENTRY = (20, 57)
QTY_HEADER = (373, 60)
FIRST_ROW_Y = 78
QTY_LEFT = 325
AUTOMATIC_BOX = (78, 41)
FIELD = (115, 16)
# The inside of the field, without its border (dialog pixels, as ImageMagick crops).
FIELD_INSIDE = "84x14+73+9"


class WindowGridSize(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(dbf, "python3-dbf is missing: apt-get install python3-dbf "
                             "(and run the test with /usr/bin/python3)")
        self.dir = tempfile.TemporaryDirectory(prefix="windowgridsize-")
        root = self.dir.name
        tables = os.path.join(root, "dbase")
        os.makedirs(tables)
        t = dbf.Table(os.path.join(tables, "fruit.dbf"), "NAME C(20); QTY N(5,0)",
                      dbf_type="db3")
        t.open(dbf.READ_WRITE)
        for row in [("Banana", 3), ("Apple", 7)]:
            t.append(row)
        t.close()
        self.user = register_database(root, "Fruit", "qdbc:dbase:" + file_url(tables), PROGRAM)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def qty_right(self, window, name):
        """The last pixel of the QTY column's first cell (white up to the grid's grey)."""
        path = self.shot(window, name)
        x0, y0, width, _ = window.geometry()
        raw = window.run(["convert", path, "-crop", "%dx1+%d+%d" % (width, x0, y0 + FIRST_ROW_Y),
                          "-depth", "8", "rgb:-"])
        row = [tuple(raw[3 * x:3 * x + 3]) for x in range(width)]
        right = QTY_LEFT
        while right + 1 < width and row[right + 1] != row[-1]:
            right += 1
        return right

    def open_width_dialog(self, window):
        window.focus()
        window.sync()
        window.click(*QTY_HEADER, button=3)
        wait_until(lambda: [w for w in window.windows() if w != window.window],
                   what="the header's menu")
        window.sync()
        window.key("w")
        dialog = window.wait_for_window("^Column Width$")
        window.focus(dialog)
        window.sync(dialog)
        return dialog

    def test_the_width_typed_or_automatic_sizes_the_column(self):
        with OfficeWindow(PROGRAM, [BROWSER], env={"QUOR_USER_DIR": self.user}) as window:
            window.sync()
            window.click(*FIRST_ENTRY)
            for key in ["Right", "Down", "Down", "Right", "Down"]:
                window.key(key)
                window.sync()
            standard = self.qty_right(window, "gridsize-table.png")
            self.assertGreater(standard, QTY_LEFT + 20, "the grid shows no QTY column")

            # A column of the standard width opens the dialog with Automatic checked and the
            # field empty; unchecking it shows the standard width in the field. 5 cm typed into it: the column
            # is that wide on the screen (96 pixels an inch) once OK is pressed.
            dialog = self.open_width_dialog(window)
            path = self.shot(window, "gridsize-dialog.png", dialog)
            self.assertEqual(window.colour_count(path, FIELD_INSIDE), 1, "the field is not empty")
            window.click(*AUTOMATIC_BOX, window=dialog)
            window.sync(dialog)
            path = self.shot(window, "gridsize-unchecked.png", dialog)
            self.assertGreater(window.colour_count(path, FIELD_INSIDE), 1, "the field shows no value")
            window.click(*FIELD, window=dialog)
            window.key("ctrl+a")
            window.type("5")
            window.key("Return")
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.focus()
            window.sync()
            wide = self.qty_right(window, "gridsize-wide.png")
            self.assertLessEqual(abs((wide - QTY_LEFT + 1) - round(5 / 2.54 * 96)), 3,
                                 (standard, wide))

            # Automatic empties the field again and gives back the standard width.
            dialog = self.open_width_dialog(window)
            path = self.shot(window, "gridsize-dialog-wide.png", dialog)
            self.assertGreater(window.colour_count(path, FIELD_INSIDE), 1, "the field shows no value")
            window.click(*AUTOMATIC_BOX, window=dialog)
            window.sync(dialog)
            path = self.shot(window, "gridsize-automatic.png", dialog)
            self.assertEqual(window.colour_count(path, FIELD_INSIDE), 1, "the field is not empty")
            window.key("Return")
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.focus()
            window.sync()
            self.assertEqual(self.qty_right(window, "gridsize-standard.png"), standard)
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
