"""The database window's whole story as a person lives it on an X display of the test's own:
quoroffice opens a database document over SQLite (through ODBC); File > New > Database runs the
wizard, which makes an embedded database and opens its window beside the first one (a first new
database only looked at closes without a question). There the tasks pane makes a table in the
table designer, which Ctrl+S saves, a double-click shows its rows in the browser, a query typed
in the SQL view and a report are made from the tasks pane, the query is renamed and the report
deleted after the question; the table dragged into the first window is copied into SQLite by
the copy-table wizard, whose Finish makes it at once; after a second table closing the new
window asks whether to save, and Yes keeps both tables in the document, the engine's checkpoint
in the package. sqlite3, unzip and python3-odf read the results. A URL no driver takes is said
with its reason and changes nothing; a document that does not open leaves no window. The
screenshots are kept in the build's Testing/window-shots."""

import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from dbdocument import (SQLITE_ODBC, file_url, register_database, run_sqlite,
                        sqlite_odbc_source)
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# In the wizard, right of its roadmap: Next and Finish, and the field of the document's
# location on its last step.
NEXT_X, FINISH_X, BUTTONS_Y = 400, 486, 417
LOCATION_X, LOCATION_Y = 410, 207
# A database window 630 wide: the categories' icons, the tasks pane's rows (16 high), the first
# entry of the object list.
CATEGORY_X = 60
CATEGORY_Y = {"tables": 112, "queries": 176, "reports": 304}
TASK_X, TASK_Y, TASK_ROW = 200, 109, 16
ENTRY_X, ENTRY_Y = 180, 234
# The table designer's first row: its name cell and its handle, below the menu bar and the
# standard bar (50 pixels).
NAME_X, HANDLE_X, ROW0_Y = 70, 12, 50 + 30
# The two windows side by side.
WIDTH, HEIGHT, SECOND_X = 630, 1000, 640


def odf_objects(odb):
    """The queries (name: statement) and the reports' names python3-odf reads in a document."""
    from odf.namespaces import DBNS
    from odf.opendocument import load
    queries, reports = {}, []

    def walk(node, in_reports):
        for child in node.childNodes:
            if child.nodeType != child.ELEMENT_NODE:
                continue
            if child.qname == (DBNS, "query"):
                queries[child.getAttrNS(DBNS, "name")] = child.getAttrNS(DBNS, "command")
            elif child.qname == (DBNS, "component") and in_reports:
                reports.append(child.getAttrNS(DBNS, "name"))
            walk(child, in_reports or child.qname == (DBNS, "reports"))

    walk(load(odb).body, False)
    return queries, reports


class WindowApplicationStory(unittest.TestCase):
    def setUp(self):
        try:
            import odf  # noqa: F401
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf")
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        for tool, package in (("sqlite3", "sqlite3"), ("unzip", "unzip")):
            self.assertTrue(shutil.which(tool), "%s is missing: apt-get install %s"
                            % (tool, package))
        self.dir = tempfile.TemporaryDirectory(prefix="windowstory-")
        self.addCleanup(self.dir.cleanup)
        root = self.dir.name
        self.db = os.path.join(root, "shop.db")
        run_sqlite(self.db, "CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME TEXT);"
                            "INSERT INTO fruit VALUES (1, 'apple');")
        odbc = sqlite_odbc_source(root, "shop", self.db)
        self.user = register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)
        self.odb = os.path.join(root, "shop.odb")
        self.env = dict(odbc, QUOR_USER_DIR=self.user)

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def new_window(self, window, before):
        made = wait_until(lambda: [w for w in window.windows() if w not in before],
                          what="a new window")[-1]
        window.focus(made)
        window.sync(made)
        return made

    def closed(self, window, gone, back):
        wait_until(lambda: gone not in window.windows(), what="a window closing")
        window.focus(back)
        window.sync(back)

    def dialog(self, window, title, text=None, keys=("Return",), shot=None):
        """Answers the dialog of that title: the text typed over what it shows, then the keys."""
        dialog = window.wait_for_window(title)
        window.focus(dialog)
        window.sync(dialog)
        if text is not None:
            window.key("ctrl+a")
            window.type(text)
        if shot:
            self.shot(window, shot, dialog)
        window.key(*keys)
        wait_until(lambda: dialog not in window.windows(), what="the dialog %s closing" % title)

    def place(self, window, target, x):
        window.run(["xdotool", "windowsize", "--sync", str(target), str(WIDTH), str(HEIGHT),
                    "windowmove", "--sync", str(target), str(x), "0"])
        window.sync(target)

    def make_database(self, window, new):
        window.key("alt+f")
        wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                   what="the File menu")
        window.key("n")
        window.sync()
        window.key("d")
        wizard = window.wait_for_window("^Database Wizard$")
        window.focus(wizard)
        window.sync(wizard)
        # A new embedded database is the first choice: Next goes to the last step.
        window.click(NEXT_X, BUTTONS_Y, window=wizard)
        window.sync(wizard)
        window.click(LOCATION_X, LOCATION_Y, window=wizard)
        window.key("ctrl+a")
        window.type(new)
        window.sync(wizard)
        self.shot(window, "story-wizard.png", wizard)
        before = window.windows()
        window.click(FINISH_X, BUTTONS_Y, window=wizard)
        wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
        return self.new_window(window, before)

    def design_table(self, window, made, name):
        before = window.windows()
        window.click(TASK_X, TASK_Y, window=made)  # Create Table in Design View
        designer = self.new_window(window, before)
        # Every designer's window names the document, then its object.
        self.assertEqual(window.title(designer), "story.odb : Table 1")
        window.click(NAME_X, ROW0_Y, window=designer)
        window.sync(designer)
        window.type("LABEL")
        window.key("Tab")
        window.sync(designer)
        # The row handle's menu makes the field the key.
        before = window.windows()
        window.click(HANDLE_X, ROW0_Y, button=3, window=designer)
        menu = wait_until(lambda: [w for w in window.windows() if w not in before],
                          what="the row's menu")[-1]
        window.focus(menu)
        window.key("k")
        wait_until(lambda: menu not in window.windows(), what="the menu closing")
        window.focus(designer)
        window.sync(designer)
        self.shot(window, "story-table-design.png")
        window.key("ctrl+s")
        self.dialog(window, "^Save As", name)
        window.focus(designer)
        window.sync(designer)
        wait_until(lambda: window.title(designer) == "story.odb : " + name,
                   what="the saved table's name in the title")
        window.close(designer)
        self.closed(window, designer, made)

    def category(self, window, made, name):
        window.click(CATEGORY_X, CATEGORY_Y[name], window=made)
        window.sync(made)

    def engine(self, odb, name):
        """One of the embedded engine's files in the package."""
        return subprocess.run(["unzip", "-p", odb, "database/" + name], capture_output=True,
                              text=True, errors="replace").stdout

    def test_a_new_database_is_filled_copied_from_and_saved_on_closing(self):
        new = os.path.join(self.dir.name, "story.odb")
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            # A new database only looked at closes without a question: nothing changed.
            viewed = self.make_database(window, os.path.join(self.dir.name, "viewed.odb"))
            self.category(window, viewed, "tables")
            window.close(viewed)
            wait_until(lambda: viewed not in window.windows(), what="the viewed one closing")
            self.assertEqual(window.windows("^QueryBox$"), [], "asked to save after viewing")
            window.focus()
            window.sync()
            made = self.make_database(window, new)
            self.assertEqual(window.title(made), "story.odb")
            self.place(window, window.window, 0)
            self.place(window, made, SECOND_X)
            window.focus(made)
            window.sync(made)

            # A table designed from the tasks pane, listed in the window; the window shows its
            # forms first.
            self.category(window, made, "tables")
            self.design_table(window, made, "basket")
            self.shot(window, "story-table.png")
            # The table made is the document's change: Save is offered and Ctrl+S writes it.
            window.click(ENTRY_X, ENTRY_Y, window=made)
            window.sync(made)
            window.key("ctrl+s")
            wait_until(lambda: '"basket"' in self.engine(new, "script"),
                       what="the saved table in the package")

            # Its rows, none yet, in the browser.
            before = window.windows()
            window.click(ENTRY_X, ENTRY_Y, repeat=2, window=made)
            rows = self.new_window(window, before)
            self.assertEqual(window.title(rows), "basket - story")
            self.shot(window, "story-rows.png")
            window.close(rows)
            self.closed(window, rows, made)

            # A query typed in the SQL view from the tasks pane; the file has it at once.
            self.category(window, made, "queries")
            before = window.windows()
            window.click(TASK_X, TASK_Y + 2 * TASK_ROW, window=made)  # Create Query in SQL View
            query = self.new_window(window, before)
            self.assertEqual(window.title(query), "story.odb : Query1")
            window.click(300, 300, window=query)
            window.type('SELECT * FROM "basket"')
            window.sync(query)
            self.shot(window, "story-query.png")
            window.key("ctrl+s")
            self.dialog(window, "^Save As", "all baskets")
            wait_until(lambda: window.title(query) == "story.odb : all baskets",
                       what="the saved query's name in the title")
            window.close(query)
            self.closed(window, query, made)
            self.assertEqual(odf_objects(new)[0], {"all baskets": 'SELECT * FROM "basket"'})

            # F2 renames it.
            window.click(ENTRY_X, ENTRY_Y - 3, window=made)
            window.sync(made)
            window.key("F2")
            self.dialog(window, "^Rename To$", "baskets", shot="story-rename.png")
            window.focus(made)
            window.sync(made)
            self.assertEqual(odf_objects(new)[0], {"baskets": 'SELECT * FROM "basket"'})

            # A report from the tasks pane: its name asked for, its designer opened.
            self.category(window, made, "reports")
            before = window.windows()
            window.click(TASK_X, TASK_Y - 3, window=made)  # Create Report in Design View
            self.dialog(window, "^Save As$", "Summary")
            designer = self.new_window(window, before)
            self.assertEqual(window.title(designer), "story.odb : Summary")
            window.close(designer)
            self.closed(window, designer, made)
            self.assertEqual(odf_objects(new)[1], ["Summary"])

            # Delete asks; Yes (before the default No) deletes it.
            window.click(ENTRY_X, ENTRY_Y - 3, window=made)
            window.sync(made)
            window.key("Delete")
            self.dialog(window, "^Delete$", keys=("shift+Tab", "Return"),
                        shot="story-delete.png")
            window.focus(made)
            window.sync(made)
            self.assertEqual(odf_objects(new)[1], [])

            # The table dragged into the first window, its tables chosen, goes through its
            # copy-table wizard into SQLite. The pointer's first motion after the press already
            # lies in that window: a quick hand's drag starts all the same.
            self.category(window, window.window, "tables")
            self.category(window, made, "tables")
            x, y, _, _ = window.geometry(made)
            entry = (x + ENTRY_X, y + ENTRY_Y)
            window.run(["xdotool"] + window.moves(entry) + ["mousedown", "1"] +
                       window.moves((300, 400), start=entry) + ["mouseup", "1"])
            wizard = window.wait_for_window("^Copy table$")
            window.focus(wizard)
            window.sync(wizard)
            self.shot(window, "story-copy.png", wizard)
            # Return is Finish. SQLite's varchar is shorter at most than the embedded one but
            # holds the field's length: the table is made at once, with no word on its types.
            window.key("Return")
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            wait_until(lambda: "basket" in run_sqlite(self.db, ".tables"),
                       what="the table in sqlite")
            self.assertEqual(run_sqlite(self.db, "SELECT name, type, pk FROM pragma_table_info("
                                                 "'basket');"), "LABEL|varchar(50)|1\n")
            window.focus()
            window.sync()
            self.shot(window, "story-copied.png")

            # A second table, not saved yet: Ctrl+W (File > Close) closes the new window and
            # asks whether to save it.
            self.design_table(window, made, "crate")
            window.click(ENTRY_X, ENTRY_Y, window=made)
            window.sync(made)
            window.key("ctrl+w")
            self.dialog(window, "^QueryBox$", shot="story-save.png")
            wait_until(lambda: made not in window.windows(), what="the window closing")
            self.assertTrue(window.alive(), window.why_dead())
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        done = subprocess.run(["unzip", "-tq", new], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        # The engine's files in the package: the save wrote its checkpoint, the tables'
        # statements in its script and none in its log.
        script = self.engine(new, "script")
        for table in ("basket", "crate"):
            self.assertRegex(script, r'CREATE (CACHED |MEMORY )?TABLE (PUBLIC\.)?"%s"' % table)
            self.assertNotIn(table, self.engine(new, "log"))
        self.assertEqual(odf_objects(new), ({"baskets": 'SELECT * FROM "basket"'}, []))
        self.assertEqual(run_sqlite(self.db, "SELECT * FROM fruit;"), "1|apple\n")

    def test_a_url_no_driver_takes_is_said_with_its_reason_and_changes_nothing(self):
        root = os.path.join(self.dir.name, "broken")
        os.makedirs(root)
        user = register_database(root, "Broken", "qdbc:nosuch:thing", PROGRAM)
        odb = os.path.join(root, "broken.odb")
        with open(odb, "rb") as f:
            before = f.read()
        with OfficeWindow(PROGRAM, [odb], env={"QUOR_USER_DIR": user}) as window:
            # The window opens on its forms without connecting; its tables ask for the
            # connection: the error box shows what failed, the driver manager's reason and its
            # state (the shot; the texts are checked by the controller's own test). OK leaves
            # the window on its forms, and it closes as ever.
            shown = window.wait_for_window("^broken.odb$")
            window.focus(shown)
            window.sync(shown)
            self.assertEqual(window.windows("^Database Error$"), [], "asked on opening")
            self.category(window, shown, "tables")
            box = window.wait_for_window("^Database Error$")
            window.focus(box)
            window.sync(box)
            path = self.shot(window, "story-refused-url.png", box)
            self.assertGreater(window.colour_count(path), 2, "the box shows no text")
            window.key("Return")
            wait_until(lambda: box not in window.windows(), what="the error closing")
            shown = window.wait_for_window("^broken.odb$")
            window.focus(shown)
            window.sync(shown)
            self.shot(window, "story-refused-window.png", shown)
            window.close(shown)
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        with open(odb, "rb") as f:
            self.assertEqual(f.read(), before, "the document was changed")


    def test_a_document_that_does_not_open_leaves_no_window(self):
        # Random bytes and a file that is not there: the box says why; once it is read, no
        # empty window stays and the office, with nothing left to show, ends. SIGTERM ends an
        # office whose box is still up.
        damaged = os.path.join(self.dir.name, "damaged.odb")
        with open(damaged, "wb") as f:
            f.write(bytes((i * 7919) % 251 for i in range(3000)))
        missing = os.path.join(self.dir.name, "missing.odb")
        for what, odb in (("random bytes", damaged), ("a missing file", missing)):
            with self.subTest(what), OfficeWindow(PROGRAM, [odb], env=self.env) as window:
                box = window.wait_for_window("^Database Error$")
                window.focus(box)
                window.sync(box)
                path = self.shot(window, "story-unopened-%s.png" % what.split()[-1], box)
                self.assertGreater(window.colour_count(path), 2, "the box shows no text")
                window.key("Return")
                # Ended, not killed: the status of an office whose documents did not open.
                self.assertEqual(window.wait_for_exit(), 1, window.why_dead())
                self.assertFalse(os.path.exists(missing), "a missing document was made")
        with OfficeWindow(PROGRAM, [damaged], env=self.env) as window:
            window.wait_for_window("^Database Error$")
            window.process.send_signal(signal.SIGTERM)
            window.wait_for_exit()
            self.assertFalse(window.alive(), "SIGTERM did not end the office")


    def test_the_desktop_loads_a_database_document_as_every_kind(self):
        # Through the bridge, as a macro or another program loads any document: the database
        # document comes with its data source; a damaged one is said to be damaged.
        other = os.path.join(self.dir.name, "other.odb")
        shutil.copy(self.odb, other)
        damaged = os.path.join(self.dir.name, "damaged.odb")
        with open(damaged, "wb") as f:
            f.write(b"PK\x03\x04 not really a package")
        with OfficeWindow(PROGRAM, [self.odb], env=self.env, accept=True) as window:
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            doc = desktop.loadComponentFromURL(file_url(other), "_blank", 0, ())
            self.assertEqual(doc.getDataSource().getPropertyValue("URL"), "qdbc:odbc:shop")
            self.assertEqual(doc.getLocation(), file_url(other))
            doc.dispose()
            with self.assertRaises(Exception) as raised:
                desktop.loadComponentFromURL(file_url(damaged), "_blank", 0, ())
            self.assertIn("damaged or not a database", str(raised.exception))
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
