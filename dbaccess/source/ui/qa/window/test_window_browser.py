"""The data source browser as a person opens it (quoroffice .component:DB/DataSourceBrowser) on
an X display of the test's own: a window with the browser's tree and grid, which the window
manager's close ends, and the office with it; its File ▸ New ▸ Database runs the database
wizard, whose new database opens in a window of its own; one it registers joins the tree at
once, in the order of the office's locale. Over a SQLite database (through ODBC) the test
registers in a user folder of its own, the tree lists the source with its queries and tables,
and picking the query or the table shows its columns and rows in the grid, where Find Record
moves to the row holding the text searched and says when none does. The tree's menu registers
another database document, which the office's configuration then holds."""

import os
import shutil
import tempfile
import unittest
import zipfile

from dbdocument import SQLITE_ODBC, file_url, register_database, run_sqlite, sqlite_odbc_source
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
BROWSER = ".component:DB/DataSourceBrowser"
# The tree's first entry, below the menu bar and the tool bars, and its fourth (the tables with
# the queries open and holding one); the grid's first row, its first and second cell.
FIRST_ENTRY = (20, 57)
# In the database wizard, right of its roadmap: Next and Finish, and the last step's "do not
# register" choice and field of the document's location.
NEXT_X, FINISH_X, BUTTONS_Y = 400, 486, 417
NO_REGISTER_X, NO_REGISTER_Y = 185, 100
# The last step's box that opens the new database.
OPEN_X, OPEN_Y = 185, 152
# The tree's first two entries (collapsed data sources), their texts.
FIRST_ROOT, SECOND_ROOT = "100x12+30+51", "100x12+30+67"
LOCATION_X, LOCATION_Y = 410, 207
TABLES_ENTRY = (36, 105)
FIRST_HEADER, SECOND_HEADER = "80x12+232+54", "80x12+332+54"
FIRST_CELL, SECOND_CELL, BELOW_CELL = "80x12+232+72", "80x12+332+72", "80x12+232+126"
# A point of the NAME cell of each row, yellow in the current row; the record search's status
# line (in its own window).
CURRENT = [(300, 78), (300, 96), (300, 114)]
YELLOW = (255, 255, 0)
STATUS = "200x20+10+80"
QUERY = '<db:queries><db:query db:name="cheap" db:command="SELECT NAME FROM fruit"/></db:queries>'


def add_query(odb):
    """Rewrites the document's content with one query beside its data source."""
    with zipfile.ZipFile(odb) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    content = parts["content.xml"].decode().replace("</db:data-source>",
                                                   "</db:data-source>" + QUERY)
    with zipfile.ZipFile(odb, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), parts.pop("mimetype"))
        parts["content.xml"] = content.encode()
        for name, data in parts.items():
            z.writestr(name, data, zipfile.ZIP_DEFLATED)


class WindowBrowser(unittest.TestCase):
    def test_the_browser_opens_by_its_url_and_closes(self):
        with OfficeWindow(PROGRAM, [BROWSER]) as window:
            window.sync()
            self.assertEqual(window.title(), "DataSourceBrowser")
            self.assertEqual(window.geometry()[2:], (1024, 768))
            path = window.screenshot(os.path.join(window.work, "browser.png"))
            # The tree (white) on the left, the grid's area (grey) beside it.
            tree, grid = window.pixel(path, 100, 400), window.pixel(path, 600, 400)
            self.assertEqual(tree, (255, 255, 255))
            self.assertNotEqual(grid, tree)
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_file_new_database_makes_a_database_and_opens_its_window(self):
        folder = tempfile.TemporaryDirectory(prefix="windowbrowsernew-")
        self.addCleanup(folder.cleanup)
        made = os.path.join(folder.name, "made here.odb")
        with OfficeWindow(PROGRAM, [BROWSER]) as window:
            window.sync()
            # File, its first entry New, its Database... item.
            for keys in (["alt+f"], ["n"], ["d"]):
                window.key(*keys)
                window.sync()
            wizard = window.wait_for_window("^Database Wizard$")
            window.focus(wizard)
            window.sync(wizard)
            # A new database is what the wizard offers first: Next goes to the last step, whose
            # "open the database" box is ticked. Not registered: the office's configuration
            # here is the one beside the program.
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            window.click(NO_REGISTER_X, NO_REGISTER_Y, window=wizard)
            window.click(LOCATION_X, LOCATION_Y, window=wizard)
            window.key("ctrl+a")
            window.type(made)
            window.sync(wizard)
            before = window.windows()
            window.click(FINISH_X, BUTTONS_Y, window=wizard)
            opened = wait_until(lambda: window.windows("^made here.odb$"),
                                what="the new database's window")[-1]
            self.assertNotIn(opened, before)
            self.assertTrue(os.path.isfile(made))
            window.close(opened)
            wait_until(lambda: opened not in window.windows(), what="its window closing")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_database_the_wizard_registers_joins_the_tree_in_the_locales_order(self):
        folder = tempfile.TemporaryDirectory(prefix="windowbrowserjoin-")
        self.addCleanup(folder.cleanup)
        root = folder.name
        env = {"QUOR_USER_DIR": register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)}
        made = os.path.join(root, "apples.odb")
        registrations = os.path.join(env["QUOR_USER_DIR"], "config", "user",
                                     "org.lumivex.Office.DataAccess.qcu")
        with OfficeWindow(PROGRAM, [BROWSER], env=env) as window:
            window.sync()
            before = window.screenshot(os.path.join(root, "before.png"))
            self.assertGreater(window.colour_count(before, FIRST_ROOT), 1, "Shop is listed")
            self.assertEqual(window.colour_count(before, SECOND_ROOT), 1, "nothing else is")
            for keys in (["alt+f"], ["n"], ["d"]):
                window.key(*keys)
                window.sync()
            wizard = window.wait_for_window("^Database Wizard$")
            window.focus(wizard)
            window.sync(wizard)
            # A new database, registered (the last step's default), not opened.
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            window.click(OPEN_X, OPEN_Y, window=wizard)
            window.click(LOCATION_X, LOCATION_Y, window=wizard)
            window.key("ctrl+a")
            window.type(made)
            window.sync(wizard)
            window.click(FINISH_X, BUTTONS_Y, window=wizard)
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            wait_until(lambda: "apples" in open(registrations).read(), what="the registration")
            self.assertTrue(os.path.isfile(made))
            window.sync()
            # Two sources now; the new one first: "apples" sorts before "Shop" in the office's
            # locale (by the characters' codes every capital would come first).
            after = window.screenshot(os.path.join(root, "after.png"))
            self.assertGreater(window.colour_count(after, SECOND_ROOT), 1, "the new source")
            self.assertNotEqual(window.run(["convert", after, "-crop", FIRST_ROOT, "rgb:-"]),
                                window.run(["convert", before, "-crop", FIRST_ROOT, "rgb:-"]),
                                "the new source comes first")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_the_tree_lists_a_registered_source_and_shows_its_table(self):
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        self.assertTrue(shutil.which("sqlite3"), "sqlite3 is missing: apt-get install sqlite3")
        folder = tempfile.TemporaryDirectory(prefix="windowbrowsertree-")
        self.addCleanup(folder.cleanup)
        root = folder.name
        db = os.path.join(root, "shop.db")
        run_sqlite(db, "CREATE TABLE fruit (NAME TEXT, QTY INTEGER);"
                       "INSERT INTO fruit VALUES ('Quince', 4), ('Medlar', 2), ('Sloe', 7);")
        env = sqlite_odbc_source(root, "shop", db)
        env["QUOR_USER_DIR"] = register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)
        add_query(os.path.join(root, "shop.odb"))
        with OfficeWindow(PROGRAM, [BROWSER], env=env) as window:
            window.sync()
            # The source, its queries (the first container), the query: its one column shown,
            # the grid's grey where a second would be.
            window.click(*FIRST_ENTRY)
            window.key("Right", "Down")
            window.sync()
            window.key("Right", "Down")
            window.sync()
            shot = window.screenshot(os.path.join(root, "query.png"))
            self.assertGreater(window.colour_count(shot, FIRST_HEADER), 1, "the query's column")
            self.assertEqual(window.colour_count(shot, SECOND_HEADER), 1,
                             "the query has one column")
            # The tables below the queries: the table shows its rows with both columns.
            window.click(*TABLES_ENTRY)
            window.key("Right", "Down")
            window.sync()
            shot = window.screenshot(os.path.join(root, "table.png"))
            self.assertGreater(window.colour_count(shot, SECOND_HEADER), 1, "the table's QTY")
            # Its three rows: text in both cells, none in the row below.
            self.assertGreater(window.colour_count(shot, FIRST_CELL), 1, "Quince")
            self.assertGreater(window.colour_count(shot, SECOND_CELL), 1, "4")
            self.assertEqual(window.colour_count(shot, BELOW_CELL), 1, "three rows")
            self.assertEqual(window.pixel(shot, *CURRENT[0]), YELLOW, "the first row is current")
            # Edit ▸ Find Record: a name found makes its row current; one not there is told.
            window.key("alt+e")
            window.sync()
            window.key("f")
            search = window.wait_for_window("^Record Search$")
            window.focus(search)
            window.sync(search)
            for text in ("Sloe", "Zzz"):
                window.key("ctrl+a")
                window.type(text)
                window.key("Return")
                window.sync(search)
                told = window.screenshot(os.path.join(root, text + ".png"), search)
                self.assertEqual(window.colour_count(told, STATUS) > 1, text == "Zzz", text)
            window.key("Escape")
            window.sync()
            shot = window.screenshot(os.path.join(root, "found.png"))
            self.assertEqual(window.pixel(shot, *CURRENT[2]), YELLOW, "Sloe's row is current")
            self.assertNotEqual(window.pixel(shot, *CURRENT[0]), YELLOW)
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_a_database_is_registered_from_the_trees_menu(self):
        folder = tempfile.TemporaryDirectory(prefix="windowbrowserregister-")
        self.addCleanup(folder.cleanup)
        root = folder.name
        env = {"QUOR_USER_DIR": register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)}
        other = os.path.join(root, "other.odb")
        shutil.copy(os.path.join(root, "shop.odb"), other)
        registrations = os.path.join(env["QUOR_USER_DIR"], "config", "user",
                                     "org.lumivex.Office.DataAccess.qcu")
        with OfficeWindow(PROGRAM, [BROWSER], env=env) as window:
            window.sync()
            # A right click below the entries: the menu offers the registered databases.
            window.click(100, 400, button=3)
            window.sync()
            window.key("r")
            listing = window.wait_for_window("^Registered Databases$")
            window.focus(listing)
            window.sync(listing)
            # From the list to its New... button.
            window.key("Tab", "space")
            one = window.wait_for_window("^Database Registration$", bound=10)
            window.focus(one)
            window.sync(one)
            window.type("Elsewhere")
            window.key("Tab")
            window.type(other)
            window.key("Return")
            wait_until(lambda: one not in window.windows(), what="the registration closing")
            wait_until(lambda: "Elsewhere" in open(registrations).read(),
                       what="the registration written")
            window.focus(listing)
            window.key("Escape")
            wait_until(lambda: listing not in window.windows(), what="the list closing")
            self.assertIn(file_url(other), open(registrations).read())
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
