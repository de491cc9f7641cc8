"""The copy-table wizard as a person reaches it on an X display of the test's own: in the data
source browser over a SQLite database (through ODBC) a table is copied with Ctrl+C and pasted
with Ctrl+V on the tables, the wizard's window opens, a new name is typed and Return creates the
table; sqlite3 then lists it with the source's columns, key and rows, and the tree lists it
among the tables. Through the wizard's pages a column's length and entry required are set in
the types page's property editor, and sqlite3 lists the table made with them. The screenshots
are kept in the build's Testing/window-shots."""

import os
import shutil
import subprocess
import tempfile
import unittest

from dbdocument import register_database, SQLITE_ODBC, run_sqlite, sqlite_odbc_source
from officewindow import OfficeWindow, wait_until
from PIL import Image

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The tree below the menu and tool bars: its first row (the data source).
TREE_X = 30
ROW0_Y = 58
ROW_HEIGHT = 16
# The grid's NAME cell in the first row: left, top, right, bottom.
FIRST_NAME_CELL = (325, 72, 420, 86)
# The wizard's Next button, the column page's button that moves every column over, and the
# types page's entry of the NAME column (window coordinates).
NEXT_BUTTON = (380, 359)
ALL_RIGHT_BUTTON = (276, 125)
TYPE_LIST_NAME = (60, 32)
# The property editor's drop-down button of the entry required, its length field, and the
# Create button.
REQUIRED_LIST = (492, 113)
LENGTH_FIELD = (450, 141)
CREATE_BUTTON = (488, 359)


class WindowCopyTable(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        self.assertTrue(shutil.which("sqlite3"), "sqlite3 is missing: apt-get install sqlite3")
        self.dir = tempfile.TemporaryDirectory(prefix="windowcopytable-")
        root = self.dir.name
        self.db = os.path.join(root, "shop.db")
        self.sqlite("CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));"
                    "INSERT INTO fruit VALUES (1, 'apple'); INSERT INTO fruit VALUES (2, 'pear');")
        odbc = sqlite_odbc_source(root, "shop", self.db)
        self.user = register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)
        self.env = dict(odbc, QUOR_USER_DIR=self.user)

    def tearDown(self):
        self.dir.cleanup()

    def sqlite(self, sql):
        return run_sqlite(self.db, sql)

    def name_cell(self, window, name):
        """The grid's NAME cell of the first row, as a picture."""
        window.sync()
        picture = Image.open(self.shot(window, name)).convert("RGB")
        x, y, _, _ = window.geometry()
        return picture.crop((x + FIRST_NAME_CELL[0], y + FIRST_NAME_CELL[1],
                             x + FIRST_NAME_CELL[2], y + FIRST_NAME_CELL[3])).tobytes()

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def test_a_pasted_table_is_created_by_the_wizard(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env) as window:
            window.sync()
            browser = window.windows()[0]
            wizard = self.paste_fruit(window)
            self.shot(window, "copytable-wizard.png", wizard)
            # The name field has the focus and a free name proposed.
            window.key("ctrl+a")
            window.type("basket")
            window.sync(wizard)
            self.shot(window, "copytable-named.png", wizard)
            window.key("Return")
            wait_until(lambda: "basket" in self.sqlite(".tables"), what="the table in sqlite")
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            self.assertEqual(self.sqlite("SELECT name, type, pk FROM pragma_table_info('basket');"),
                             "ID|INTEGER|1\nNAME|varchar(20)|0\n")
            self.assertEqual(self.sqlite("SELECT * FROM basket ORDER BY ID;"),
                             "1|apple\n2|pear\n")
            window.focus(browser)
            window.sync(browser)
            # The open tables list the new table first, below them: a click there shows its
            # rows, as changed meanwhile (the table after it, shown now, keeps its apple).
            apple = self.name_cell(window, "copytable-fruit.png")
            self.sqlite("UPDATE basket SET NAME = 'plum' WHERE ID = 1;")
            window.click(TREE_X + 20, ROW0_Y + 3 * ROW_HEIGHT)
            wait_until(lambda: self.name_cell(window, "copytable-done.png") != apple,
                       what="the new table's rows")
            self.assertTrue(window.alive(), window.why_dead())

    def paste_fruit(self, window):
        """Copies the fruit table in the browser and pastes it on the tables: the wizard."""
        window.sync()
        # The data source, its queries and its tables; the tables open to the table.
        window.click(TREE_X, ROW0_Y)
        window.key("Home")
        window.key("Right")
        window.sync()
        window.key("Down", "Down", "Right")
        window.sync()
        window.key("Down")
        window.sync()
        window.key("ctrl+c")
        window.sync()
        wait_until(lambda: window.clipboard_targets(), what="the copied table")
        window.key("Up")
        window.sync()
        window.key("ctrl+v")
        wizard = window.wait_for_window("^Copy table")
        window.focus(wizard)
        window.sync(wizard)
        return wizard

    def test_the_types_page_edits_a_column_by_its_property_editor(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env) as window:
            wizard = self.paste_fruit(window)
            window.key("ctrl+a")
            window.type("crate")
            window.click(*NEXT_BUTTON, window=wizard)
            window.sync(wizard)
            window.click(*ALL_RIGHT_BUTTON, window=wizard)
            window.sync(wizard)
            window.click(*NEXT_BUTTON, window=wizard)
            window.sync(wizard)
            window.click(*TYPE_LIST_NAME, window=wizard)
            window.sync(wizard)
            self.shot(window, "copytable-types.png", wizard)
            # A longer text, and an entry required of every row.
            window.click(*LENGTH_FIELD, window=wizard)
            window.key("ctrl+a")
            window.type("40")
            # The list drops down in a window of its own; Home and Return take "Yes".
            before = window.windows()
            window.click(*REQUIRED_LIST, window=wizard)
            drop_down = wait_until(lambda: [w for w in window.windows() if w not in before],
                                   what="the list dropping down")[-1]
            window.focus(drop_down)
            window.sync(drop_down)
            window.key("Home", "Return")
            wait_until(lambda: drop_down not in window.windows(), what="the list closing")
            window.focus(wizard)
            window.sync(wizard)
            self.shot(window, "copytable-types-edited.png", wizard)
            window.click(*CREATE_BUTTON, window=wizard)
            wait_until(lambda: "crate" in self.sqlite(".tables"), what="the table in sqlite")
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            self.assertEqual(self.sqlite("SELECT name, type, \"notnull\", pk FROM "
                                         "pragma_table_info('crate');"),
                             "ID|INTEGER|1|1\nNAME|varchar(40)|1|0\n")
            self.assertEqual(self.sqlite("SELECT * FROM crate ORDER BY ID;"), "1|apple\n2|pear\n")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
