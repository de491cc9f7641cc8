"""The direct SQL dialog as a person uses it from the database window on an X display of the
test's own: Tools ▸ SQL opens it over a SQLite database reached through ODBC; a typed statement
is run by the Execute button and sqlite3 sees the table it made; a failing statement leaves the
database as it was; a history entry chosen by a click comes back into the editor, changed
there it runs as a new statement;
Close ends the dialog. The screenshots are kept in the build's Testing/window-shots."""

import os
import shutil
import tempfile
import unittest

from dbdocument import register_database, SQLITE_ODBC, run_sqlite, sqlite_odbc_source
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The dialog's layout: the statement editor, the Execute button, the history list, the status
# output and the Close button (pixels from the dialog's top left).
EDITOR = (60, 60)
EXECUTE = (388, 150)
HISTORY = (100, 197)
STATUS_AREA = "410x66+15+235"
HISTORY_FIELD = "360x16+16+189"
CLOSE = (388, 336)
# The height of a menu's row.
MENU_ROW = 22


class WindowDirectSql(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        self.assertTrue(shutil.which("sqlite3"), "sqlite3 is missing: apt-get install sqlite3")
        self.assertTrue(shutil.which("xdotool"), "xdotool is missing: apt-get install xdotool")
        self.dir = tempfile.TemporaryDirectory(prefix="windowdirectsql-")
        root = self.dir.name
        self.db = os.path.join(root, "shop.db")
        run_sqlite(self.db, "CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME TEXT);")
        odbc = sqlite_odbc_source(root, "shop", self.db)
        self.user = register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)
        self.odb = os.path.join(root, "shop.odb")
        self.env = dict(odbc, QUOR_USER_DIR=self.user)

    def tearDown(self):
        self.dir.cleanup()

    def tables(self):
        return run_sqlite(self.db, "SELECT name FROM sqlite_master WHERE type = 'table' "
                          "ORDER BY name;")

    def shot(self, window, name, of=None):
        path = window.screenshot(os.path.join(self.dir.name, name), of)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def execute(self, window, dialog):
        window.click(*EXECUTE, window=dialog)
        window.sync(dialog)

    def test_tools_sql_runs_statements_on_the_database(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            self.assertEqual(window.title(), "shop.odb")
            window.key("alt+t")
            window.sync()
            window.key("s")
            dialog = window.wait_for_window("^Execute SQL Statement$")
            window.focus(dialog)
            window.sync(dialog)
            path = self.shot(window, "directsql-empty.png", dialog)
            # Nothing is logged or kept before the first statement: both areas are blank.
            self.assertLessEqual(window.colour_count(path, STATUS_AREA), 2)
            self.assertLessEqual(window.colour_count(path, HISTORY_FIELD), 2)

            # The editor has the focus: the statement is typed and run.
            window.type("CREATE TABLE made (ID INTEGER)")
            self.execute(window, dialog)
            wait_until(lambda: "made" in self.tables(), what="the table made in sqlite")
            self.assertEqual(self.tables(), "fruit\nmade\n")
            path = self.shot(window, "directsql-executed.png", dialog)
            self.assertGreater(window.colour_count(path, STATUS_AREA), 2,
                               "the outcome is logged in the status area")
            self.assertGreater(window.colour_count(path, HISTORY_FIELD), 2,
                               "the statement run shows in the history field")

            # A failing statement changes nothing; the dialog stays.
            window.click(*EDITOR, window=dialog)
            window.key("ctrl+a")
            window.type("DROP TABLE nowhere")
            self.execute(window, dialog)
            self.shot(window, "directsql-failed.png", dialog)
            self.assertIn(dialog, window.windows())
            self.assertEqual(self.tables(), "fruit\nmade\n")

            # A click on the history list picks its first entry: it comes back into the
            # editor with the caret at its end, is changed there and runs as a new statement.
            window.click(*HISTORY, window=dialog)
            window.sync(dialog)
            window.key(*["BackSpace"] * len(" (ID INTEGER)"))
            window.type("_again (ID INTEGER)")
            self.execute(window, dialog)
            wait_until(lambda: "made_again" in self.tables(), what="the recalled statement run")
            self.assertEqual(self.tables(), "fruit\nmade\nmade_again\n")
            self.shot(window, "directsql-recalled.png", dialog)

            window.click(*CLOSE, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.focus()
            window.sync()
            window.close()

    def test_tools_menu_leaves_out_the_macro_migration(self):
        # The migration reports itself invisible: its row is left out, so End reaches SQL and
        # its letter chooses nothing.
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            window.key("alt+t")
            window.sync()
            menus = [i for i in window.windows() if i != window.window
                     and not window._helper(i)]
            self.assertEqual(len(menus), 1, "the Tools menu opened")
            height = window.geometry(menus[0])[3]
            self.assertEqual(height, 2 + 4 * MENU_ROW,
                             "four rows: Relationships, User Administration, Table Filter, SQL")
            window.key("m")
            window.sync()
            self.assertIn(menus[0], window.windows(), "the hidden item's letter chose nothing")
            window.key("End", "Return")
            dialog = window.wait_for_window("^Execute SQL Statement$")
            window.focus(dialog)
            window.sync(dialog)
            window.click(*CLOSE, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.focus()
            window.sync()
            window.close()


if __name__ == "__main__":
    unittest.main()
