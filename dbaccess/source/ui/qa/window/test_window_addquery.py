"""A stored query added to a new design as a person does it, on an X display of the test's own:
the query designer opened from the office on a database document (SQLite through ODBC) that
keeps a query, its add-table dialog opened from the Insert menu and switched to the queries by the radio button, the query
chosen and added, two of its fields put into the grid by double clicks, the statement run (its
rows below the design) and saved. The saved statement selects from the query; with the query's
statement in its place sqlite3 gives the query's rows. The screenshots are kept in the build's
Testing/window-shots."""

import os
import shutil
import tempfile
import unittest
import zipfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

from dbdocument import register_database, SQLITE_ODBC, run_sqlite, sqlite_odbc_source
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
DB_NS = "urn:oasis:names:tc:opendocument:xmlns:database:1.0"
QUERY = 'SELECT "name", "amount" FROM "cust", "orders" WHERE "cust"."id" = "orders"."custid" ' \
        'AND "amount" > 8'
# The join view places the first table window 17 pixels in; its fields start below its title,
# "*" first, one list line each.
TABWIN_X = 17
FIELD0_Y = 58
LINE = 16
# The add-table dialog: the radio buttons on top, the list below them, the buttons at the foot.
QUERIES_RADIO = (150, 15)
FIRST_QUERY = (50, 32)
BUTTON_Y = 222
ADD_X = 67
CLOSE_X = 143


class WindowAddQuery(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        self.assertTrue(shutil.which("sqlite3"), "sqlite3 is missing: apt-get install sqlite3")
        self.dir = tempfile.TemporaryDirectory(prefix="windowaddquery-")
        root = self.dir.name
        self.db = os.path.join(root, "shop.db")
        run_sqlite(self.db,
                   "CREATE TABLE cust (id INTEGER PRIMARY KEY, name VARCHAR(20));"
                   "CREATE TABLE orders (id INTEGER PRIMARY KEY, custid INTEGER, amount INTEGER);"
                   "INSERT INTO cust VALUES (1, 'Ann'), (2, 'Bob');"
                   "INSERT INTO orders VALUES (1, 1, 10), (2, 1, 20), (3, 2, 5);")
        odbc = sqlite_odbc_source(root, "shop", self.db)
        self.user = register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)
        self.odb = os.path.join(root, "shop.odb")
        self.keep_query("big", QUERY)
        self.env = dict(odbc, QUOR_USER_DIR=self.user)

    def tearDown(self):
        self.dir.cleanup()

    def keep_query(self, name, command):
        """Writes the document again with the query among its definitions."""
        with zipfile.ZipFile(self.odb) as z:
            parts = {i.filename: z.read(i.filename) for i in z.infolist()}
        content = parts["content.xml"].decode("utf-8").replace(
            "</db:data-source>",
            "</db:data-source><db:queries><db:query db:name=%s db:command=%s/></db:queries>"
            % (quoteattr(name), quoteattr(command)))
        with zipfile.ZipFile(self.odb, "w") as z:
            z.writestr(zipfile.ZipInfo("mimetype"), parts["mimetype"])
            z.writestr("content.xml", content, zipfile.ZIP_DEFLATED)
            z.writestr("META-INF/manifest.xml", parts["META-INF/manifest.xml"],
                       zipfile.ZIP_DEFLATED)

    def stored_queries(self):
        with zipfile.ZipFile(self.odb) as z:
            root = ET.fromstring(z.read("content.xml"))
        return {q.get("{%s}name" % DB_NS): q.get("{%s}command" % DB_NS)
                for q in root.iter("{%s}query" % DB_NS)}

    def shot(self, window, name, target):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def open_designer(self, window):
        ctx = window.bridge()
        from com.tav.quor.beans import NamedValue, PropertyValue
        creator = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.TaskCreator", ctx)
        frame = creator.createInstanceWithArguments((NamedValue("TopWindow", True),))
        props = (PropertyValue("DataSourceName", 0, "Shop", 0),
                 PropertyValue("GraphicalDesign", 0, True, 0))
        loaded = frame.loadComponentFromURL(".component:DB/QueryDesign", "_self", 0, props)
        self.assertIsNotNone(loaded, "the query designer did not open")
        designer = window.wait_for_window(r"^shop\.odb : ")
        window.focus(designer)
        window.sync(designer)
        area = frame.getController().getComponentWindow().getPosSize()
        return designer, (area.X, area.Y, area.Width, area.Height)

    def test_a_stored_query_is_added_as_a_table_and_runs(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, (ax, ay, aw, ah) = self.open_designer(window)
            # A new design opens the dialog by itself: closed, then opened from the menu
            # (Insert, Add Table or Query). SQLite takes subqueries in FROM: it offers queries.
            dialog = window.wait_for_window("^Add Table or Query$")
            window.focus(dialog)
            window.sync(dialog)
            window.click(CLOSE_X, BUTTON_Y, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.focus(designer)
            window.sync(designer)
            window.key("alt+i")
            window.sync(designer)
            window.key("a")
            dialog = window.wait_for_window("^Add Table or Query$")
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "addquery-tables.png", dialog)
            window.click(*QUERIES_RADIO, window=dialog)
            window.sync(dialog)
            self.shot(window, "addquery-queries.png", dialog)
            window.click(*FIRST_QUERY, window=dialog)
            window.sync(dialog)
            window.click(ADD_X, BUTTON_Y, window=dialog)
            window.sync(dialog)
            window.click(CLOSE_X, BUTTON_Y, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.focus(designer)
            window.sync(designer)
            self.shot(window, "addquery-window.png", designer)

            # The query's columns "name" and "amount" follow "*" in its window.
            for n in (1, 2):
                window.click(ax + TABWIN_X + 40, ay + FIELD0_Y + LINE * n, repeat=2,
                             window=designer)
                window.sync(designer)
            window.key("F5")
            window.sync(designer)
            ran = self.shot(window, "addquery-run.png", designer)
            preview = "%dx%d+%d+%d" % (aw - 20, ah // 3 - 40, ax + 10, ay + ah - ah // 3 + 30)
            self.assertGreater(window.colour_count(ran, preview), 1, "no rows below the design")

            window.key("ctrl+s")
            save = window.wait_for_window("^Save As")
            window.focus(save)
            window.sync(save)
            window.key("ctrl+a")
            window.type("fromquery")
            window.key("Return")
            wait_until(lambda: "fromquery" in self.stored_queries(), what="the saved query")
            statement = self.stored_queries()["fromquery"]
            self.assertIn('FROM "big"', statement)
            derived = statement.replace('FROM "big"', 'FROM (%s) AS "big"' % QUERY)
            self.assertEqual(run_sqlite(self.db, derived + " ORDER BY 2"), "Ann|10\nAnn|20\n")
            window.focus(designer)
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
