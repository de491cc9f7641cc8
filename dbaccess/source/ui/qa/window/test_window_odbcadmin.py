"""The list of ODBC data sources as a person uses it on an X display of the test's own: Edit >
Database > Properties of a document over an ODBC data source (SQLite through unixODBC), the
connection page's Browse button opens the list; its Organize button starts the system's ODBC
configuration program (a stand-in on the office's PATH that ends when the test lets it); while
it runs the list, OK and Cancel are disabled and the window manager's close leaves the list
open; once it ended they are usable again and OK takes the chosen source. The screenshots are
kept in the build's Testing/window-shots."""

import os
import shutil
import tempfile
import unittest

from dbdocument import register_database, SQLITE_ODBC, run_sqlite, sqlite_odbc_source
from officewindow import OfficeWindow, wait_until

try:
    from PIL import Image
except ImportError:
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
ADMINISTRATOR = "ODBCManageDataSourcesQ4"
# The properties dialog's Browse button; the list's OK and Organize buttons (left, top, right,
# bottom of OK's face).
BROWSE = (355, 45)
OK_FACE = (218, 30, 284, 50)
OK = (251, 40)
ORGANIZE = (108, 208)


class WindowOdbcAdministrator(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        self.assertTrue(shutil.which("sqlite3"), "sqlite3 is missing: apt-get install sqlite3")
        self.assertTrue(shutil.which("xdotool"), "xdotool is missing: apt-get install xdotool")
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowodbcadmin-")
        root = self.dir.name
        db = os.path.join(root, "shop.db")
        run_sqlite(db, "CREATE TABLE fruit (ID INTEGER PRIMARY KEY);")
        odbc = sqlite_odbc_source(root, "shop", db)
        self.user = register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)
        self.odb = os.path.join(root, "shop.odb")
        # The configuration program: it tells that it started, then waits for the test.
        programs = os.path.join(root, "bin")
        os.makedirs(programs)
        self.pipe = os.path.join(root, "go")
        os.mkfifo(self.pipe)
        self.started = os.path.join(root, "started")
        program = os.path.join(programs, ADMINISTRATOR)
        with open(program, "w") as f:
            f.write("#!/bin/sh\necho started > '%s'\nread line < '%s'\n"
                    % (self.started, self.pipe))
        os.chmod(program, 0o700)
        self.env = dict(odbc, QUOR_USER_DIR=self.user,
                        PATH=programs + ":" + os.environ.get("PATH", ""))

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def ok_enabled(self, window, target, name):
        """Whether OK's label is drawn dark (enabled) rather than grey."""
        path = self.shot(window, name, target)
        face = Image.open(path).convert("L").crop(OK_FACE)
        return min(face.getdata()) < 80

    def test_organize_runs_the_configuration_program_and_the_list_comes_back(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            window.key("alt+e")
            window.sync()
            wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                       what="the Edit menu")
            window.key("b")
            window.sync()
            window.key("p")
            dialog = window.wait_for_window("^Database Properties$")
            window.focus(dialog)
            window.sync(dialog)
            window.click(*BROWSE, window=dialog)
            listing = window.wait_for_window("^Data Source$")
            window.focus(listing)
            window.sync(listing)
            self.assertTrue(self.ok_enabled(window, listing, "odbcadmin-list.png"))

            window.click(*ORGANIZE, window=listing)
            wait_until(lambda: os.path.exists(self.started), what="the program starting")
            window.sync(listing)
            self.assertFalse(self.ok_enabled(window, listing, "odbcadmin-running.png"))
            # The list stays while the program runs.
            window.close(listing)
            window.sync(listing)
            self.assertIn(listing, window.windows())

            with open(self.pipe, "w") as f:
                f.write("\n")
            wait_until(lambda: self.ok_enabled(window, listing, "odbcadmin-back.png"),
                       what="the list usable again")
            # OK takes the source still chosen.
            window.click(*OK, window=listing)
            wait_until(lambda: listing not in window.windows(), what="the list closing")
            window.focus(dialog)
            window.sync(dialog)
            self.assertTrue(window.alive(), window.why_dead())
            window.key("Escape")
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
