"""The query designer as a person uses it on an X display of the test's own: opened from the
office (over its bridge) on a database document whose SQLite database is reached through ODBC,
below its menu bar and tool bars,
two tables added in the add-table dialog, joined by dragging a field onto the other table's,
a field put into the grid by a double click and one by dragging it there, a criterion typed,
its sort chosen from the sort cell's list, the SQL view switched on by
its key, the query run (its rows below the design) and saved under a typed name. The document's
file then holds the statement, which sqlite3 runs with the rows expected; opened again the
design shows its table windows, and every enabled item of its menu bar, chosen in a state it
applies to, changes what it names. The screenshots are kept in the build's
Testing/window-shots."""

import os
import shutil
import subprocess
import tempfile
import unittest
import zipfile
import xml.etree.ElementTree as ET

from dbdocument import register_database, SQLITE_ODBC, run_sqlite, sqlite_odbc_source
from menuwalk import MenuWalk, walk_menu_bar
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
DB_NS = "urn:oasis:names:tc:opendocument:xmlns:database:1.0"
# The join view places new table windows 17 pixels apart, each 120 x 120; a window's fields
# start below its title, one list line each.
TABWIN_X = (17, 154)
TABWIN_Y = 17
FIELD0_Y = 58
LINE = 16
# The grid: a title row of 20 pixels, rows of 20, the handle column 70 wide, fields 100 wide;
# with the design's default rows the first criteria line is the seventh row.
GRID_TITLE = 20
GRID_ROW = 20
HANDLE_WIDTH = 70
FIELD_WIDTH = 100
CRITERIA_ROW = 6
SORT_ROW = 3
# The grid takes the height of its title and its eleven rows shown, and 40 pixels more, below
# a splitter of 5.
GRID_HEIGHT = GRID_TITLE + 11 * GRID_ROW + 40
SPLITTER = 5


def grid_top_of(top, height):
    """Where the grid of a fresh design view of that height starts."""
    split = height - SPLITTER - GRID_HEIGHT
    if split < 0:
        split = int(0.6 * height)
    if split <= 0:
        split = int(0.2 * height)
    return top + split + SPLITTER
SCROLLBAR = 16
# How far the second table window is dragged to the right before the query is saved, and the
# left edges the join view gives the first two windows of a design.
MOVED = 180
WINDOW_LEFT = (17, 153)
# The add-table dialog's buttons.
BUTTON_Y = 222
ADD_X = 67
CLOSE_X = 143
# The second table of the dialog's list, below the radio buttons of tables and queries.
ENTRY_X = 50
ORDERS_Y = 48
MENUBAR = os.path.join(PROGRAM, "uiconfig", "dbquery", "menubar", "menubar.ui")
# Closing is tested above; the walk keeps its window. Delete All goes last: it leaves nothing
# for the others to act on.
WALK_SKIPPED = {".orv:CloseDoc"}
WALK_LAST = [".orv:DBClearQuery"]


class WindowQueryDesign(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        self.assertTrue(shutil.which("sqlite3"), "sqlite3 is missing: apt-get install sqlite3")
        self.dir = tempfile.TemporaryDirectory(prefix="windowquerydesign-")
        root = self.dir.name
        self.db = os.path.join(root, "shop.db")
        self.sqlite("CREATE TABLE cust (id INTEGER PRIMARY KEY, name VARCHAR(20));"
                    "CREATE TABLE orders (id INTEGER PRIMARY KEY, custid INTEGER, amount INTEGER);"
                    "INSERT INTO cust VALUES (1, 'Ann'), (2, 'Bob');"
                    "INSERT INTO orders VALUES (1, 1, 10), (2, 1, 20), (3, 2, 5);")
        odbc = sqlite_odbc_source(root, "shop", self.db)
        self.user = register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)
        self.odb = os.path.join(root, "shop.odb")
        self.env = dict(odbc, QUOR_USER_DIR=self.user)

    def tearDown(self):
        self.dir.cleanup()

    def sqlite(self, sql):
        return run_sqlite(self.db, sql)

    def stored_queries(self):
        """The queries the document's file holds, name to statement."""
        with zipfile.ZipFile(self.odb) as z:
            root = ET.fromstring(z.read("content.xml"))
        return {q.get("{%s}name" % DB_NS): q.get("{%s}command" % DB_NS)
                for q in root.iter("{%s}query" % DB_NS)}

    def stored_windows(self, query):
        """The table windows' left edges the document's settings.xml keeps for the query."""
        config = "{urn:oasis:names:tc:opendocument:xmlns:config:1.0}"
        with zipfile.ZipFile(self.odb) as z:
            root = ET.fromstring(z.read("settings.xml"))

        def child(node, name):
            for c in node:
                if c.get(config + "name") == name:
                    return c
            self.fail("settings.xml has no %s" % name)
        settings = root.find("{urn:oasis:names:tc:opendocument:xmlns:office:1.0}settings")
        tables = child(child(child(child(settings, "ooo:view-settings"), "Queries"), query),
                       "Tables")
        windows = {}
        for table in tables:
            values = {c.get(config + "name"): c.text for c in table}
            windows[values["WindowName"]] = int(values["WindowLeft"])
        return windows

    def differing(self, a, b, area):
        """In how many pixels of the WxH+X+Y area two screenshots differ."""
        done = subprocess.run(["compare", "-metric", "AE", "%s[%s]" % (a, area),
                               "%s[%s]" % (b, area), "null:"], capture_output=True, text=True)
        return int(float(done.stderr.split()[0]))

    def shot(self, window, name, target):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def open_designer(self, window, args):
        """Opens the designer in a top frame of its own, as the database windows' launchers do;
        answers the window and where its component (below the bars) lies in it."""
        ctx = window.bridge()
        from com.tav.quor.beans import NamedValue, PropertyValue
        creator = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.TaskCreator", ctx)
        frame = creator.createInstanceWithArguments((NamedValue("TopWindow", True),))
        props = [PropertyValue("DataSourceName", 0, "Shop", 0)] + \
            [PropertyValue(k, 0, v, 0) for k, v in args]
        loaded = frame.loadComponentFromURL(".component:DB/QueryDesign", "_self", 0,
                                            tuple(props))
        self.assertIsNotNone(loaded, "the query designer did not open")
        designer = window.wait_for_window(r"^shop\.odb : ")
        window.focus(designer)
        window.sync(designer)
        area = frame.getController().getComponentWindow().getPosSize()
        return designer, frame, (area.X, area.Y, area.Width, area.Height)

    def open_with_first_table(self, window):
        """A new design with the first table of the add-table dialog added, the dialog closed."""
        window.sync()
        designer, frame, area = self.open_designer(window, [("GraphicalDesign", True)])
        dialog = window.wait_for_window("^Add Table")
        window.focus(dialog)
        window.sync(dialog)
        window.click(ADD_X, BUTTON_Y, window=dialog)
        window.sync(dialog)
        window.click(CLOSE_X, BUTTON_Y, window=dialog)
        wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
        window.focus(designer)
        window.sync(designer)
        return designer, frame, area

    def test_a_designed_query_runs_is_saved_and_comes_back(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, frame, (ax, ay, aw, ah) = self.open_designer(
                window, [("GraphicalDesign", True)])
            # The module's menu bar and tool bars stand above the design.
            self.assertGreater(ay, 0, "no menu bar or tool bar above the design")
            # Clicks are given in the pixels of the window they go to.
            ox, oy = ax, ay

            # A new design opens the add-table dialog: the first table (chosen already) is
            # added, then the next, then the dialog is closed.
            dialog = window.wait_for_window("^Add Table")
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "querydesign-addtable.png", dialog)
            window.click(ADD_X, BUTTON_Y, window=dialog)
            window.sync(dialog)
            window.click(ENTRY_X, ORDERS_Y, window=dialog)
            window.sync(dialog)
            window.click(ADD_X, BUTTON_Y, window=dialog)
            window.sync(dialog)
            window.click(CLOSE_X, BUTTON_Y, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.focus(designer)
            window.sync(designer)
            self.shot(window, "querydesign-tables.png", designer)

            # The fields: "*" first, then the columns in the table's order.
            def field(table, n):
                return (ox + TABWIN_X[table] + 40, oy + FIELD0_Y + LINE * n)
            # orders.custid dropped onto cust.id joins them.
            window.drag(*field(1, 2), *field(0, 1), window=designer)
            window.sync(designer)
            window.click(*field(0, 2), repeat=2, window=designer)
            window.sync(designer)
            grid_top = grid_top_of(oy, ah)
            column2 = ox + HANDLE_WIDTH + FIELD_WIDTH + FIELD_WIDTH // 2
            # orders.amount dragged into the grid's second column.
            window.drag(*field(1, 3), column2, grid_top + GRID_TITLE + GRID_ROW // 2,
                        window=designer)
            window.sync(designer)
            window.click(column2, grid_top + GRID_TITLE + CRITERIA_ROW * GRID_ROW + GRID_ROW // 2,
                         window=designer)
            window.sync(designer)
            window.type("> 8")
            window.key("Tab")
            window.sync(designer)
            # A click on the sort cell opens its list: End and Return take "descending".
            before = window.windows()
            window.click(column2, grid_top + GRID_TITLE + SORT_ROW * GRID_ROW + GRID_ROW // 2,
                         window=designer)
            sort_list = wait_until(lambda: [w for w in window.windows() if w not in before],
                                   what="the sort list opening")[-1]
            window.focus(sort_list)
            window.sync(sort_list)
            window.key("End", "Return")
            wait_until(lambda: sort_list not in window.windows(), what="the sort list closing")
            window.focus(designer)
            window.sync(designer)
            narrow = self.shot(window, "querydesign-grid.png", designer)

            # The second field's title menu: Column Width, 6 cm typed into its dialog, widens
            # its column; Ctrl+Z narrows it again.
            before = window.windows()
            window.click(column2, grid_top + GRID_TITLE // 2, button=3, window=designer)
            menu = wait_until(lambda: [w for w in window.windows() if w not in before],
                              what="the title menu opening")[-1]
            window.focus(menu)
            window.sync(menu)
            window.key("w")
            dialog = window.wait_for_window("^Column Width$")
            window.focus(dialog)
            window.sync(dialog)
            window.key("ctrl+a")
            window.type("6 cm")
            window.key("Return")
            wait_until(lambda: dialog not in window.windows(), what="the width dialog closing")
            window.focus(designer)
            window.sync(designer)
            wide = self.shot(window, "querydesign-wide.png", designer)
            titles = "%dx%d+%d+%d" % (aw - 20, GRID_TITLE, ox, grid_top)
            self.assertGreater(self.differing(narrow, wide, titles), 0, "the column kept its width")
            window.key("ctrl+z")
            window.sync(designer)
            undone = self.shot(window, "querydesign-narrow.png", designer)
            self.assertGreater(self.differing(wide, undone, titles), 0, "undo kept the width")

            # The orders window dragged by its title to the right: the query keeps it there.
            window.drag(ox + TABWIN_X[1] + 30, oy + TABWIN_Y + 10,
                        ox + TABWIN_X[1] + MOVED + 30, oy + TABWIN_Y + 10, window=designer)
            window.sync(designer)

            # The SQL view, then the run: the data browser shows the rows above the statement,
            # where the text alone stood before.
            window.key("ctrl+F7")
            window.sync(designer)
            sql = self.shot(window, "querydesign-sql.png", designer)
            window.key("F5")
            window.sync(designer)
            ran = self.shot(window, "querydesign-run.png", designer)
            preview = "%dx%d+%d+%d" % (aw - 20, ah // 3 - 40, ax + 10, ay + 20)
            self.assertGreater(window.colour_count(ran, preview), 1, "no rows above the text")
            self.assertGreater(self.differing(sql, ran, preview), 0, "the run showed nothing")
            # F4 closes the rows: the design takes its height back, and its splitter, which the
            # query keeps, stands where a fresh design's does.
            window.key("F4")
            window.sync(designer)

            window.key("ctrl+s")
            save = window.wait_for_window("^Save As")
            window.focus(save)
            window.sync(save)
            window.key("ctrl+a")
            window.type("bigorders")
            window.key("Return")
            wait_until(lambda: "bigorders" in self.stored_queries(), what="the saved query")
            statement = self.stored_queries()["bigorders"]
            # The join drawn is the statement's join condition.
            self.assertIn('"orders"."custid" = "cust"."id"', statement)
            self.assertIn("DESC", statement)
            self.assertEqual(self.sqlite(statement), "Ann|20\nAnn|10\n")
            window.focus(designer)
            window.sync(designer)
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")

            # The file keeps the layout beside the statement: the windows in the query's set of
            # the view settings, the moved one where it was let go.
            self.assertEqual(self.stored_windows("bigorders"),
                             {"cust": WINDOW_LEFT[0], "orders": WINDOW_LEFT[1] + MOVED})

            # Opened again, the design is back: its table windows are drawn where they were,
            # the orders window where it was moved to, not where new windows go.
            designer, frame, (ax, ay, aw, ah) = self.open_designer(
                window, [("CurrentQuery", "bigorders"), ("GraphicalDesign", True)])
            back = self.shot(window, "querydesign-back.png", designer)
            table = "%dx%d+%d+%d" % (120, 120, ax + TABWIN_X[0], ay + TABWIN_Y)
            self.assertGreater(window.colour_count(back, table), 2, "no table window")
            moved = "%dx%d+%d+%d" % (120, 120, ax + TABWIN_X[1] + MOVED, ay + TABWIN_Y)
            self.assertGreater(window.colour_count(back, moved), 2, "no moved table window")
            # Where new windows go only the join line passes, below the titles.
            title = "%dx%d+%d+%d" % (120, 20, ax + TABWIN_X[1], ay + TABWIN_Y)
            self.assertEqual(window.colour_count(back, title), 1, "a window where new ones go")
            # Ctrl+W (File > Close) closes the unchanged design.
            window.key("ctrl+w")
            wait_until(lambda: designer not in window.windows(), what="the designer closing")
            self.assertTrue(window.alive(), window.why_dead())
            self.walk_menus(window)

    def test_f6_reaches_the_rows_and_the_tables_keep_their_height(self):
        """A run's rows above the design: F6 goes to them and back to the design, and a query
        saved while they show opens again with its tables as high as before the run."""
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            designer, frame, (ax, ay, aw, ah) = self.open_with_first_table(window)
            # cust.name into the grid by a double click: the query has something to run.
            window.click(ax + TABWIN_X[0] + 40, ay + FIELD0_Y + LINE * 2, repeat=2,
                         window=designer)
            window.sync(designer)
            window.click(ax + aw // 2, ay + 150, window=designer)
            window.sync(designer)
            design = self.shot(window, "querydesign-design.png", designer)
            window.key("F5")
            window.sync(designer)
            rows = "%dx%d+%d+%d" % (aw - 20, ah // 3 - 40, ax + 10, ay + 20)
            below = "%dx%d+%d+%d" % (aw - 20, ah - ah // 3 - 40, ax + 10, ay + ah // 3 + 20)

            def f6_then_down(name):
                """Which of the rows and the design Down changed after F6."""
                window.key("F6")
                window.sync(designer)
                before = self.shot(window, "querydesign-%s.png" % name, designer)
                window.key("Down")
                window.sync(designer)
                after = self.shot(window, "querydesign-%s-down.png" % name, designer)
                return (self.differing(before, after, rows) > 0,
                        self.differing(before, after, below) > 0)
            # F6 takes the focus to the rows: Down moves their current row, not the design's.
            self.assertEqual(f6_then_down("f6"), (True, False), "F6 did not reach the rows")
            # F6 again goes back to the design: Down now moves there, not in the rows.
            self.assertEqual(f6_then_down("f6-back"), (False, True), "F6 did not come back")

            # Saved while the rows show, then opened again: the grid's titles stand where they
            # stood before the run, so the tables have their height.
            window.key("ctrl+s")
            save = window.wait_for_window("^Save As")
            window.focus(save)
            window.sync(save)
            window.key("ctrl+a")
            window.type("names")
            window.key("Return")
            wait_until(lambda: "names" in self.stored_queries(), what="the saved query")
            window.focus(designer)
            window.sync(designer)
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")
            designer, frame, _ = self.open_designer(
                window, [("CurrentQuery", "names"), ("GraphicalDesign", True)])
            window.click(ax + aw // 2, ay + 150, window=designer)
            window.sync(designer)
            again = self.shot(window, "querydesign-again.png", designer)
            titles = "%dx%d+%d+%d" % (aw - HANDLE_WIDTH - 40, GRID_TITLE + GRID_ROW,
                                      ax + HANDLE_WIDTH + 10, grid_top_of(ay, ah))
            self.assertGreater(window.colour_count(design, titles), 1, "no grid titles there")
            self.assertEqual(self.differing(design, again, titles), 0,
                             "the grid moved: the tables lost height to the rows")
            self.assertTrue(window.alive(), window.why_dead())

    def test_grid_columns_move_by_their_titles_and_the_tables_scroll(self):
        """Two fields put into the grid, the second's title dragged onto the first's, then the
        first title clicked and Delete pressed: each as the saved statement shows. The table
        view's scroll bar moves the table window."""
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            designer, frame, (ox, oy, aw, ah) = self.open_with_first_table(window)
            # cust: "*", id, name; name first, then id.
            for n in (2, 1):
                window.click(ox + TABWIN_X[0] + 40, oy + FIELD0_Y + LINE * n, repeat=2,
                             window=designer)
                window.sync(designer)
            grid_top = grid_top_of(oy, ah)
            title_y = grid_top + GRID_TITLE // 2

            def title_x(n):
                return ox + HANDLE_WIDTH + FIELD_WIDTH * (n - 1) + FIELD_WIDTH // 2

            window.drag(title_x(2), title_y, title_x(1), title_y, window=designer)
            window.sync(designer)
            window.key("ctrl+s")
            save = window.wait_for_window("^Save As")
            window.focus(save)
            window.sync(save)
            window.key("ctrl+a")
            window.type("moved")
            window.key("Return")
            wait_until(lambda: "moved" in self.stored_queries(), what="the saved query")
            self.assertEqual(self.stored_queries()["moved"],
                             'SELECT "id", "name" FROM "cust"')
            window.focus(designer)
            window.sync(designer)

            # The first title clicked selects its column; Delete deletes it.
            window.click(title_x(1), title_y, window=designer)
            window.sync(designer)
            window.key("Delete")
            window.sync(designer)
            window.key("ctrl+s")
            wait_until(lambda: self.stored_queries().get("moved") ==
                       'SELECT "name" FROM "cust"', what="the column deleted and saved")

            # The table window dragged to the right edge, then the window made narrower: the
            # table window lies beyond the view. A click on the horizontal bar right of its
            # thumb scrolls a page, and the table window comes into sight.
            window.drag(ox + TABWIN_X[0] + 40, oy + TABWIN_Y + 10, ox + aw - 5,
                        oy + TABWIN_Y + 10, window=designer)
            window.sync(designer)
            window.run(["xdotool", "windowsize", "--sync", str(designer), "600",
                        str(window.geometry(designer)[3])])
            window.sync(designer)
            area = frame.getController().getComponentWindow().getPosSize()
            ox, oy, aw, ah = area.X, area.Y, area.Width, area.Height
            bar_y = grid_top_of(oy, ah) - SPLITTER - SCROLLBAR // 2
            seen = "%dx%d+%d+%d" % (100, 100, ox + aw - SCROLLBAR - 110, oy + TABWIN_Y + 10)
            before = self.shot(window, "querydesign-unscrolled.png", designer)
            self.assertEqual(window.colour_count(before, seen), 1, "a table window in sight")
            window.click(ox + aw - 2 * SCROLLBAR - 10, bar_y, window=designer)
            window.sync(designer)
            after = self.shot(window, "querydesign-scrolled.png", designer)
            self.assertGreater(window.colour_count(after, seen), 1, "no table window scrolled in")
            # Moving the table window changed the design: saved, it closes without asking.
            window.key("ctrl+s")
            window.sync(designer)
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")

    def test_a_field_dropped_onto_the_grid_takes_its_first_free_column(self):
        """A criterion typed into the first column and, while it is still being edited, a
        field dragged from the table window onto the grid's fourth column: the criterion is
        kept and the field takes the second column. A field let go over the empty table view
        goes nowhere. The saved statement, run by sqlite3, shows both."""
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            designer, frame, (ox, oy, aw, ah) = self.open_with_first_table(window)

            def field(n):
                return (ox + TABWIN_X[0] + 40, oy + FIELD0_Y + LINE * n)

            def column(n):
                return ox + HANDLE_WIDTH + FIELD_WIDTH * (n - 1) + FIELD_WIDTH // 2
            grid_top = grid_top_of(oy, ah)
            # cust: "*", id, name.
            window.click(*field(2), repeat=2, window=designer)
            window.sync(designer)
            window.click(column(1), grid_top + GRID_TITLE + CRITERIA_ROW * GRID_ROW + GRID_ROW // 2,
                         window=designer)
            window.sync(designer)
            window.type("'Ann'")
            window.sync(designer)
            window.drag(*field(1), column(4), grid_top + GRID_TITLE + GRID_ROW // 2,
                        window=designer)
            window.sync(designer)
            window.drag(*field(1), ox + aw - 60, oy + 150, window=designer)
            window.sync(designer)
            self.shot(window, "querydesign-dropped.png", designer)
            window.key("ctrl+s")
            save = window.wait_for_window("^Save As")
            window.focus(save)
            window.sync(save)
            window.key("ctrl+a")
            window.type("dropped")
            window.key("Return")
            wait_until(lambda: "dropped" in self.stored_queries(), what="the saved query")
            statement = self.stored_queries()["dropped"]
            self.assertEqual(self.sqlite(statement), "Ann|1\n", statement)
            self.assertEqual(statement.count('"id"'), 1, statement)
            window.focus(designer)
            window.sync(designer)
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")

    def walk_menus(self, window):
        """Every enabled item of the menu bar, on the saved query, changes what it names."""
        designer, frame, (ax, ay, aw, ah) = self.open_designer(
            window, [("CurrentQuery", "bigorders"), ("GraphicalDesign", True)])
        walk = MenuWalk(window, self.dir.name, window.bridge(), self.odb, target=designer)
        grid_top = grid_top_of(ay, ah)
        # The first field's column: its second criteria line, empty so far.
        cell = (ax + HANDLE_WIDTH + FIELD_WIDTH // 2,
                grid_top + GRID_TITLE + (CRITERIA_ROW + 1) * GRID_ROW + GRID_ROW // 2)
        offered = []

        def typed(text, *keys):
            """The text typed over the cell's, then the keys."""
            window.focus(designer)
            window.click(*cell, window=designer)
            window.sync(designer)
            window.key("End", "shift+Home")
            window.type(text)
            window.key(*keys)
            window.sync(designer)

        def foreign_clipboard():
            # Another program's text on the clipboard, so that a copy shows as its change.
            offered.append(window.offer_clipboard(b"other"))

        prepare = {
            # A criterion to save: the document's file is written.
            ".orv:Save": lambda: typed("> 0", "Tab"),
            ".orv:Undo": lambda: typed("> 1", "Tab"),
            ".orv:Redo": lambda: typed("> 2", "Tab", "ctrl+z"),
            ".orv:Cut": lambda: (foreign_clipboard(), typed("> 3", "shift+Home")),
            ".orv:Copy": lambda: (foreign_clipboard(), typed("> 4", "shift+Home")),
            ".orv:Paste": lambda: typed("> 5", "shift+Home", "ctrl+c", "End"),
            # Back from the SQL text Switch Design View went to; Run SQL Command Directly is
            # the SQL text's, and Delete All is chosen there too.
            ".orv:DBViewFunctions": lambda: (window.key("ctrl+F7"), typed("", "Tab")),
            ".orv:QbaNativeSql": lambda: window.key("ctrl+F7"),
            # A criterion the rows shown do not meet yet: the run shows other rows.
            ".orv:QbaExecuteSql": lambda: typed("> 15", "Tab"),
        }

        def state(command):
            # Out of the cell, so that the grid's commands act on the design.
            prepare.get(command, lambda: typed("", "Tab"))()

        try:
            disabled, hollow = walk_menu_bar(self, walk, MENUBAR, state, WALK_SKIPPED,
                                             WALK_LAST)
        finally:
            for proc in offered:
                proc.kill()
                proc.wait()
        self.shot(window, "querydesign-walked.png", designer)
        self.assertEqual(hollow, [], "enabled items that changed nothing")
        self.assertEqual(disabled, [], "items disabled in the state they apply to: %s" % disabled)


if __name__ == "__main__":
    unittest.main()
