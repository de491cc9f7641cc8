"""Paging through a table in the data source browser as a person does, on an X display of the
test's own: a dBASE table of 200 rows (written by python3-dbf) in a database registered in the
office's user configuration, picked in the tree, then Page Down to its end, Ctrl+End, Page Up
and Ctrl+Home in the grid. The browser's controller listens to the row set's properties while
the grid moves it, so each page is read as the controller hears of the moves. The grid's area
is compared as pictures: every Page Down shows new rows until the last page, Ctrl+End puts the
last row at the grid's foot, a Page Up and a Page Down come back to it, and Ctrl+Home gives
the first page back as it was first shown."""

import os
import tempfile
import unittest

from dbdocument import file_url, register_database
from officewindow import OfficeWindow

try:
    import dbf
except ImportError:  # reported by setUp, with the package to install
    dbf = None
try:
    from PIL import Image
except ImportError:
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
BROWSER = ".component:DB/DataSourceBrowser"
ROWS = 200
# The tree's first entry below the menu and tool bars, the grid's first NAME cell, and the
# grid's area (window pixels: left, top, right, bottom).
FIRST_ENTRY = (20, 57)
NAME_CELL = (250, 78)
GRID_AREA = (205, 48, 425, 760)
# More presses than the table has pages: Page Down stops changing the grid at the last one.
MOST_PAGES = 12


class WindowBrowserPaging(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(dbf, "python3-dbf is missing: apt-get install python3-dbf "
                             "(and run the test with /usr/bin/python3)")
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowpaging-")
        root = self.dir.name
        tables = os.path.join(root, "dbase")
        os.makedirs(tables)
        t = dbf.Table(os.path.join(tables, "fruit.dbf"), "NAME C(20); QTY N(5,0)",
                      dbf_type="db3")
        t.open(dbf.READ_WRITE)
        for i in range(1, ROWS + 1):
            t.append(("n%03d" % i, i))
        t.close()
        self.user = register_database(root, "Fruit", "qdbc:dbase:" + file_url(tables), PROGRAM)
        self.shots = 0

    def tearDown(self):
        self.dir.cleanup()

    def grid(self, window):
        """The grid's area as it is shown now, as the bytes of its picture."""
        self.shots += 1
        path = window.screenshot(os.path.join(self.dir.name, "grid%d.png" % self.shots))
        x, y, _, _ = window.geometry()
        left, top, right, bottom = GRID_AREA
        return Image.open(path).convert("RGB").crop(
            (x + left, y + top, x + right, y + bottom)).tobytes()

    def press(self, window, key):
        window.key(key)
        window.sync()
        return self.grid(window)

    def test_pages_to_the_end_and_back(self):
        with OfficeWindow(PROGRAM, [BROWSER], env={"QUOR_USER_DIR": self.user}) as window:
            window.sync()
            # The data source, its tables, the table, by keys from the tree's first entry; then
            # the grid's first cell.
            window.click(*FIRST_ENTRY)
            for key in ["Right", "Down", "Down", "Right", "Down"]:
                window.key(key)
                window.sync()
            window.click(*NAME_CELL)
            window.sync()
            first = self.grid(window)

            pages = [first]
            for _ in range(MOST_PAGES):
                shown = self.press(window, "Page_Down")
                if shown == pages[-1]:
                    break
                self.assertNotIn(shown, pages, "a Page Down shows rows not shown before")
                pages.append(shown)
            else:
                self.fail("Page Down did not reach the last page")
            # 200 rows in pages of a few dozen rows: several pages, the first and the last.
            self.assertGreaterEqual(len(pages), 4)

            self.assertEqual(self.press(window, "ctrl+Home"), first)
            # The last row at the grid's foot: a page of its own, which a Page Up leaves and
            # a Page Down comes back to.
            last = self.press(window, "ctrl+End")
            self.assertNotIn(last, pages[:-1])
            before_last = self.press(window, "Page_Up")
            self.assertNotIn(before_last, [first, last])
            self.assertEqual(self.press(window, "Page_Down"), last)
            self.assertEqual(self.press(window, "ctrl+Home"), first)
            self.assertTrue(window.alive(), window.why_dead())
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
