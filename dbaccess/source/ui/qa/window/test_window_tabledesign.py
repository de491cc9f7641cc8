"""The table designer as a person uses it on an X display of the test's own: opened from the
office (over its bridge) on a database document whose SQLite database is reached through ODBC,
a field name typed into the grid, a type chosen in the type cell by keys, the key set from the
row handle's menu, a column widened from its title's menu, Ctrl+S with a name typed into the
save-as dialog; sqlite3 then lists the table
with that column as its key. File > Save As of a stored table makes a new one of the name typed. Opened again on the saved table, every enabled item of its menu bar
and of its row handles' menu is chosen in a state it applies to and changes what it names. On a stored table with rows a
column is renamed and its length changed, and sqlite3 shows what each answer to the offer to
drop and add the column did; a name erased and typed again renames the column. A number
format chosen in a field's Format dialog shows in its format example, goes to the database
document (python3-odf reads its number style) and shows again when the table is designed
anew. The screenshots are kept in the
build's Testing/window-shots."""

import os
import shutil
import subprocess
import tempfile
import unittest

from dbdocument import register_database, SQLITE_ODBC, run_sqlite, sqlite_odbc_source
from menuwalk import MenuWalk, walk_menu_bar
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The grid, in the pixels of the designer's component (below its menu and tool bars): a title
# row of 20 pixels, rows of 20, the handle column 24 wide, then the name (100) and type (150)
# columns.
TITLE_HEIGHT = 20
ROW_HEIGHT = 20
HANDLE_X = 12
NAME_X = 70
TYPE_X = 200
DESCR_X = 400
# The field page's Default value of a key column, in the designer's window (the pane below the
# grid).
DEFAULT_FIELD = (308, 603)
# The Length of a text column that is no key: the second row of its page.
LENGTH_FIELD = (233, 603)
# A question's answers by keys: Yes has the focus.
YES = ("Return",)
NO = ("Tab", "Return")
# The field page of a key column below its Default value: the button of its Format example and
# the example itself (x, y, width, height), in the designer's window.
FORMAT_BUTTON = (423, 631)
FORMAT_EXAMPLE = (186, 624, 220, 16)
# The Format code of the Field Format dialog, in the dialog.
FORMAT_CODE = (130, 54)
# The integer type in the type cell's list (SQLite's types by type code).
INTEGER_ENTRY = 8
ODB_DISPLAY = os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "..", "tools",
                           "testsupport", "odbdisplay.py")
MENUBAR = os.path.join(PROGRAM, "uiconfig", "dbtdesign", "menubar", "menubar.ui")
# A stored table with rows.
STOCK = ("CREATE TABLE stock (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), QTY INTEGER);"
         "INSERT INTO stock VALUES (1, 'apple', 3), (2, 'pear', 5);")
# Closing is tested above; the walk keeps its window.
WALK_SKIPPED = {".orv:CloseDoc"}


def row_y(row):
    return TITLE_HEIGHT + ROW_HEIGHT * row + ROW_HEIGHT // 2


class WindowTableDesign(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        self.assertTrue(shutil.which("sqlite3"), "sqlite3 is missing: apt-get install sqlite3")
        self.dir = tempfile.TemporaryDirectory(prefix="windowtabledesign-")
        root = self.dir.name
        self.db = os.path.join(root, "design.db")
        self.sqlite("CREATE TABLE fruit (ID INTEGER PRIMARY KEY);")
        odbc = sqlite_odbc_source(root, "design", self.db)
        self.user = register_database(root, "Design", "qdbc:odbc:design", PROGRAM)
        self.env = dict(odbc, QUOR_USER_DIR=self.user)

    def tearDown(self):
        self.dir.cleanup()

    def sqlite(self, sql):
        return run_sqlite(self.db, sql)

    def shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name))
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def open_designer(self, window, table=None):
        """Opens the designer on the data source in a top frame of its own, as the launchers
        of the database windows do: a frame of the task creator loads its component URL.
        Answers the window and where its component (below the bars) lies in it."""
        ctx = window.bridge()
        from com.tav.quor.beans import NamedValue, PropertyValue
        creator = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.TaskCreator", ctx)
        frame = creator.createInstanceWithArguments((NamedValue("TopWindow", True),))
        args = [PropertyValue("DataSourceName", 0, "Design", 0)]
        if table:
            args.append(PropertyValue("CurrentTable", 0, table, 0))
        loaded = frame.loadComponentFromURL(".component:DB/TableDesign", "_self", 0, tuple(args))
        self.assertIsNotNone(loaded, "the table designer did not open")
        designer = window.wait_for_window(r"^design\.odb : ")
        window.focus(designer)
        window.sync(designer)
        area = frame.getController().getComponentWindow().getPosSize()
        return designer, (area.X, area.Y)

    def popup(self, window, owner):
        return wait_until(lambda: [w for w in window.windows() if w not in owner],
                          what="a menu window")[-1]

    def choose(self, window, designer, before, *keys):
        """Waits for the list (or menu) opened since ``before`` and presses the keys in it."""
        menu = self.popup(window, before)
        window.focus(menu)
        window.sync(menu)
        window.key(*keys)
        wait_until(lambda: menu not in window.windows(), what="the list closing")
        window.focus(designer)
        window.sync(designer)

    def test_a_designed_table_is_saved_where_sqlite_sees_it(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, (ax, ay) = self.open_designer(window)
            self.assertGreater(ay, 0, "no menu bar or tool bar above the grid")

            def at(x, row):
                return ax + x, ay + row_y(row)

            def name_row(row, name):
                """Types a column's name into the row; Tab goes on to its type cell."""
                window.click(*at(NAME_X, row), window=designer)
                window.sync(designer)
                window.type(name)
                window.key("Tab")
                window.sync(designer)

            def open_list(*keys, row=None):
                """Opens the type cell's list by a click on the row (or by keys in the cell)
                and presses the keys in it."""
                before = window.windows()
                if row is None:
                    window.key("alt+Down")
                else:
                    window.click(*at(TYPE_X, row), window=designer)
                self.choose(window, designer, before, *keys)

            name_row(0, "LABEL")
            # A click on the type cell opens its list; End and Return take the last type of
            # the connection's list (SQLite's types by type code: the timestamp last).
            open_list("End", "Return", row=0)
            self.shot(window, "tabledesign-typed.png")

            # The second column's type by keys and the wheel, the list closed: End, Up, a
            # notch down and one up leave the type before the last; Alt+Down opens the list
            # and Escape closes it, changing nothing.
            name_row(1, "CODE")
            window.key("End", "Up")
            window.sync(designer)
            # (Each click moves the pointer: xdotool waits for a move that does not come.)
            window.click(*at(TYPE_X, 1), button=5, window=designer)
            window.click(*at(TYPE_X + 10, 1), button=4, window=designer)
            window.sync(designer)
            open_list("Escape")

            # Both rows selected by their handles make the key together.
            window.click(*at(HANDLE_X, 0), window=designer)
            x, y = window._at(*at(HANDLE_X, 1), designer)
            window.run(["xdotool"] + window.moves((x, y)) +
                       ["keydown", "shift", "click", "1", "keyup", "shift"])
            window.sync(designer)
            before = window.windows()
            window.click(*at(HANDLE_X + 4, 1), button=3, window=designer)
            self.choose(window, designer, before, "k")
            self.shot(window, "tabledesign-key.png")

            # A type changed and undone comes back with its own length: the first type of the
            # list (an integer of a few digits) does not leave its length behind.
            name_row(2, "NOTE")
            open_list("Home", "Return", row=2)
            window.key("ctrl+z")
            window.sync(designer)
            self.shot(window, "tabledesign-undone.png")

            # A row typed and deleted by Edit > Delete of the menu bar leaves no column.
            name_row(3, "SPARE")
            window.click(*at(HANDLE_X, 3), window=designer)
            window.sync(designer)
            before = window.windows()
            window.key("alt+e")
            self.choose(window, designer, before, "d")

            # Ctrl+W (File > Close) on the changed design asks first; Escape keeps it open.
            before = window.windows()
            window.key("ctrl+w")
            self.choose(window, designer, before, "Escape")
            self.assertIn(designer, window.windows())

            window.key("ctrl+s")
            dialog = window.wait_for_window("^Save As")
            window.focus(dialog)
            window.sync(dialog)
            window.key("ctrl+a")
            window.type("basket")
            window.key("Return")
            wait_until(lambda: "basket" in self.sqlite(".tables"), what="the table in sqlite")
            columns = self.sqlite(
                "SELECT name, type, \"notnull\", pk FROM pragma_table_info('basket');")
            self.assertEqual(columns,
                             "LABEL|timestamp|1|1\nCODE|time|1|2\nNOTE|varchar(50)|0|0\n")
            window.focus(designer)
            window.sync(designer)
            narrow = self.shot(window, "tabledesign-saved.png")

            # The name column's title menu: Column Width, 6 cm typed into its dialog, widens the
            # column.
            before = window.windows()
            window.click(ax + NAME_X, ay + TITLE_HEIGHT // 2, button=3, window=designer)
            self.choose(window, designer, before, "w")
            self.fill_dialog(window, designer, "^Column Width$", "6 cm")
            wide = self.shot(window, "tabledesign-wide.png")
            # The grid's title row, on the screen.
            dx, dy = window.geometry(designer)[:2]
            area = "%dx%d+%d+%d" % (400, TITLE_HEIGHT, dx + ax, dy + ay)
            done = subprocess.run(["compare", "-metric", "AE", "%s[%s]" % (narrow, area),
                                   "%s[%s]" % (wide, area), "null:"], capture_output=True,
                                  text=True)
            self.assertGreater(int(float(done.stderr.split()[0])), 0, "the column kept its width")

            # Saved: Ctrl+W closes it, asking nothing.
            window.click(*at(NAME_X, 4), window=designer)
            window.sync(designer)
            window.key("ctrl+w")
            wait_until(lambda: designer not in window.windows(), what="the designer closing")
            self.assertTrue(window.alive(), window.why_dead())
            self.walk_menus(window)

    def test_save_as_makes_a_new_table_under_the_name_typed(self):
        """File > Save As on a stored table: the save-as dialog proposes a free name; the name
        typed instead is the new table's, with the stored one's columns, and the window's."""
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, _ = self.open_designer(window, "fruit")
            before = window.windows()
            window.key("alt+f")
            self.choose(window, designer, before, "a")
            dialog = window.wait_for_window("^Save As")
            window.focus(dialog)
            window.sync(dialog)
            window.key("ctrl+a", "ctrl+c")
            wait_until(lambda: window.clipboard() == b"Table1", what="the proposal copied")
            self.shot(window, "tabledesign-saveas.png")
            window.type("crates")
            window.key("Return")
            wait_until(lambda: "crates" in self.sqlite(".tables").split(),
                       what="the new table in sqlite")
            self.assertEqual(self.sqlite("SELECT name, type, pk FROM pragma_table_info('crates');"),
                             "ID|INTEGER|1\n")
            self.assertIn("fruit", self.sqlite(".tables").split())
            wait_until(lambda: window.title(designer) == "design.odb : crates",
                       what="the window titled by the new table")

    def test_a_description_and_default_are_shown_again(self):
        """A field's description (typed into the grid) and its default (typed into the field's
        page below) are saved with the table: the design opened again shows both."""
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, (ax, ay) = self.open_designer(window)

            def at(x, row):
                return ax + x, ay + row_y(row)

            window.click(*at(NAME_X, 0), window=designer)
            window.sync(designer)
            window.type("LABEL")
            window.key("Tab")
            window.key("Tab")
            window.sync(designer)
            window.type("What it is called")
            window.key("Tab")
            window.sync(designer)
            self.key_with_default(window, designer, (ax, ay), "unnamed")
            window.click(*at(NAME_X, 0), window=designer)
            window.sync(designer)
            typed = self.shot(window, "tabledesign-described.png")
            self.save_as(window, "labels")
            window.focus(designer)
            window.sync(designer)
            # Saved: Ctrl+W from an empty row closes it, asking nothing.
            window.click(*at(NAME_X, 4), window=designer)
            window.sync(designer)
            window.key("ctrl+w")
            wait_until(lambda: designer not in window.windows(), what="the designer closing")

            designer, (ax, ay) = self.open_designer(window, "labels")

            window.click(*at(NAME_X, 0), window=designer)
            window.sync(designer)
            again = self.shot(window, "tabledesign-described-again.png")
            # The description's cell and the default's field show what was typed, as before.
            dx, dy = window.geometry(designer)[:2]
            for x, y, width in ((ax + DESCR_X - 120, ay + row_y(0) - 8, 280),
                                (DEFAULT_FIELD[0] - 120, DEFAULT_FIELD[1] - 8, 240)):
                area = "%dx%d+%d+%d" % (width, 16, dx + x, dy + y)
                self.assertGreater(window.colour_count(typed, area), 1, "nothing typed at " + area)
                done = subprocess.run(["compare", "-metric", "AE", "%s[%s]" % (typed, area),
                                       "%s[%s]" % (again, area), "null:"],
                                      capture_output=True, text=True)
                self.assertEqual(done.stderr.split()[0], "0", "not shown again at " + area)
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_stored_column_is_renamed_and_its_length_changed(self):
        """On a stored table with rows: a column renamed and its length changed in the field's
        page; Ctrl+S; SQLite changes no length in place, so the table offers to drop and add
        the column: declined, the table and its rows stay as they were and the design shows
        them again (else the next save would ask again); the name alone is changed in place,
        the rows kept; the length then, agreed, makes the column again with the new length
        (its data lost, the other columns' kept)."""
        self.sqlite(STOCK)
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, (ax, ay) = self.open_designer(window, "stock")

            def at(x, row):
                return ax + x, ay + row_y(row)

            def rename(row, new):
                """Types the new name over the selected old one."""
                window.click(*at(NAME_X, row), window=designer)
                window.sync(designer)
                window.key("Home", "shift+End")
                window.type(new)
                window.key("Tab")
                window.sync(designer)

            def lengthen(row, length):
                window.click(*at(NAME_X, row), window=designer)
                window.sync(designer)
                window.click(*LENGTH_FIELD, window=designer)
                window.sync(designer)
                window.key("ctrl+a")
                window.type(length)
                window.key("Tab")
                window.sync(designer)

            def save(*answer):
                """Ctrl+S from an empty row; the question to drop and add, when asked, is
                answered with the keys."""
                window.click(*at(NAME_X, 4), window=designer)
                window.sync(designer)
                before = set(window.windows())
                window.key("ctrl+s")
                if answer:
                    question = wait_until(
                        lambda: [w for w in window.windows() if w not in before],
                        what="the question to drop and add")[-1]
                    window.focus(question)
                    window.sync(question)
                    self.shot(window, "tablealter-question.png")
                    window.key(*answer)
                    wait_until(lambda: question not in window.windows(),
                               what="the question closing")
                window.focus(designer)
                window.sync(designer)

            def stored():
                return self.sqlite("SELECT name, type FROM pragma_table_info('stock');")

            rows = "1|apple|3\n2|pear|5\n"
            rename(1, "LABEL")
            lengthen(1, "30")
            self.shot(window, "tablealter-changed.png")
            save(*NO)
            self.assertEqual(stored(), "ID|INTEGER\nNAME|VARCHAR(20)\nQTY|INTEGER\n")
            self.assertEqual(self.sqlite("SELECT * FROM stock ORDER BY ID;"), rows)

            rename(1, "LABEL")
            save()
            wait_until(lambda: "LABEL" in stored(), what="the column renamed in sqlite")
            self.assertEqual(stored(), "ID|INTEGER\nLABEL|VARCHAR(20)\nQTY|INTEGER\n")
            self.assertEqual(self.sqlite("SELECT * FROM stock ORDER BY ID;"), rows)

            lengthen(1, "30")
            save(*YES)
            wait_until(lambda: "varchar(30)" in stored(), what="the new length in sqlite")
            self.assertEqual(stored(), "ID|INTEGER\nQTY|INTEGER\nLABEL|varchar(30)\n")
            self.assertEqual(self.sqlite("SELECT ID, QTY FROM stock ORDER BY ID;"), "1|3\n2|5\n")
            self.shot(window, "tablealter-saved.png")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_number_format_is_shown_and_kept_with_the_document(self):
        odb = os.path.join(self.dir.name, "design.odb")
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, (ax, ay) = self.open_designer(window)
            dx, dy = window.geometry(designer)[:2]
            x, y, width, height = FORMAT_EXAMPLE
            example = "%dx%d+%d+%d" % (width, height, dx + x, dy + y)

            window.click(ax + NAME_X, ay + row_y(0), window=designer)
            window.sync(designer)
            window.type("PRICE")
            window.key("Tab")
            window.sync(designer)
            before = window.windows()
            window.click(ax + TYPE_X, ay + row_y(0), window=designer)
            self.choose(window, designer, before, "Home", *["Down"] * INTEGER_ENTRY, "Return")
            self.key_with_default(window, designer, (ax, ay), "1234")
            plain = self.shot(window, "tabledesign-format-plain.png")
            self.assertGreater(window.colour_count(plain, example), 1, "no format example")

            window.click(*FORMAT_BUTTON, window=designer)
            self.fill_dialog(window, designer, "^Field Format$", "#,##0.00", FORMAT_CODE)
            formatted = self.shot(window, "tabledesign-format-chosen.png")
            self.assertNotEqual(self.differing(plain, formatted, example), 0,
                                "the format example shows no other text")

            self.save_as(window, "prices")
            # The designer loaded the document itself, so it stores the column's format there.
            style = ("  column PRICE None default-cell-style-name=[('data-style', "
                     "'number-style[number(decimal-places=2,grouping=true,"
                     "min-integer-digits=1)]')]")
            wait_until(lambda: style in self.odb_display(odb).splitlines(),
                       what="the number style in the database document")
            window.focus(designer)
            window.sync(designer)
            window.click(ax + NAME_X, ay + row_y(3), window=designer)
            window.sync(designer)
            window.key("ctrl+w")
            wait_until(lambda: designer not in window.windows(), what="the designer closing")

            designer, (ax, ay) = self.open_designer(window, "prices")
            window.click(ax + NAME_X, ay + row_y(0), window=designer)
            window.sync(designer)
            again = self.shot(window, "tabledesign-format-again.png")
            self.assertEqual(self.differing(formatted, again, example), 0,
                             "the format example is not shown again")
            self.assertTrue(window.alive(), window.why_dead())

    def fill_dialog(self, window, designer, title, text, field=None):
        """Types the text into the dialog of the title (into its field at that place, else
        where its focus is) and takes it with Return; waits for the designer again."""
        dialog = window.wait_for_window(title)
        window.focus(dialog)
        window.sync(dialog)
        if field:
            window.click(*field, window=dialog)
        window.key("ctrl+a")
        window.type(text)
        window.key("Return")
        wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
        window.focus(designer)
        window.sync(designer)

    def key_with_default(self, window, designer, area, default):
        """Makes the first row the key and types its default into the field's page."""
        ax, ay = area
        # The key first: a key column takes no default its making would clear.
        window.click(ax + HANDLE_X, ay + row_y(0), window=designer)
        window.sync(designer)
        before = window.windows()
        window.click(ax + HANDLE_X + 4, ay + row_y(0), button=3, window=designer)
        self.choose(window, designer, before, "k")
        # The default, typed into the field's page; Tab takes it.
        window.click(*DEFAULT_FIELD, window=designer)
        window.sync(designer)
        window.type(default)
        window.key("Tab")
        window.sync(designer)

    def save_as(self, window, name):
        """Ctrl+S, the name typed into the name dialog; waits for sqlite to list the table."""
        window.key("ctrl+s")
        dialog = window.wait_for_window("^Save As")
        window.focus(dialog)
        window.sync(dialog)
        window.key("ctrl+a")
        window.type(name)
        window.key("Return")
        wait_until(lambda: name in self.sqlite(".tables"), what="the table in sqlite")

    def odb_display(self, odb):
        done = subprocess.run(["/usr/bin/python3", ODB_DISPLAY, odb], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 0, "python3-odf cannot read the document (apt-get "
                         "install python3-odf): " + done.stderr)
        return done.stdout

    def differing(self, one, other, area):
        """The number of pixels that differ between two screenshots in the area."""
        done = subprocess.run(["compare", "-metric", "AE", "%s[%s]" % (one, area),
                               "%s[%s]" % (other, area), "null:"], capture_output=True,
                              text=True)
        return int(float(done.stderr.split()[0]))

    def test_a_name_erased_and_typed_again_renames_the_column(self):
        """A stored column's name erased key by key and a new one typed is a rename: Ctrl+S
        changes the name in place, asking nothing; sqlite3 shows the column with its type and
        the rows kept. A name erased and left empty removes the column."""
        self.sqlite(STOCK)
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, (ax, ay) = self.open_designer(window, "stock")
            window.click(ax + NAME_X, ay + row_y(1), window=designer)
            window.sync(designer)
            window.key("End", *["BackSpace"] * len("NAME"))
            window.sync(designer)
            window.type("LABEL")
            window.key("Tab")
            window.sync(designer)
            self.shot(window, "tablerename-typed.png")
            window.click(ax + NAME_X, ay + row_y(4), window=designer)
            window.sync(designer)
            before = set(window.windows())
            window.key("ctrl+s")

            def stored():
                return self.sqlite("SELECT name, type FROM pragma_table_info('stock');")

            wait_until(lambda: "LABEL" in stored() or set(window.windows()) - before,
                       what="the column renamed in sqlite")
            self.assertEqual(set(window.windows()) - before, set(), "a question was asked")
            self.assertEqual(stored(), "ID|INTEGER\nLABEL|VARCHAR(20)\nQTY|INTEGER\n")
            self.assertEqual(self.sqlite("SELECT * FROM stock ORDER BY ID;"),
                             "1|apple|3\n2|pear|5\n")

            # A name erased and the cell left so: the column goes.
            window.click(ax + NAME_X, ay + row_y(2), window=designer)
            window.sync(designer)
            window.key("End", *["BackSpace"] * len("QTY"))
            window.key("Tab")
            window.sync(designer)
            window.click(ax + NAME_X, ay + row_y(4), window=designer)
            window.sync(designer)
            window.key("ctrl+s")
            wait_until(lambda: "QTY" not in stored(), what="the column dropped in sqlite")
            self.assertEqual(stored(), "ID|INTEGER\nLABEL|VARCHAR(20)\n")
            self.assertTrue(window.alive(), window.why_dead())

    def walk_menus(self, window):
        """Every enabled item of the menu bar, on the saved table, changes what it names."""
        designer, (ax, ay) = self.open_designer(window, "basket")
        walk = MenuWalk(window, self.dir.name, window.bridge(), self.db, target=designer)

        def click(x, row):
            window.focus(designer)
            window.click(ax + x, ay + row_y(row), window=designer)
            window.sync(designer)

        def typed(row, text):
            click(NAME_X, row)
            window.type(text)
            window.key("Tab")
            window.sync(designer)

        offered = []

        def foreign_clipboard():
            # Another program's text on the clipboard, so that a copy shows as its change.
            offered.append(window.offer_clipboard(b"other"))

        prepare = {
            # A new column to save: the database file changes.
            ".orv:Save": lambda: typed(3, "EXTRA"),
            ".orv:Undo": lambda: typed(4, "UNDONE"),
            ".orv:Redo": lambda: (typed(4, "REDONE"), window.key("ctrl+z")),
            ".orv:Cut": lambda: (foreign_clipboard(), click(HANDLE_X, 3)),
            ".orv:Copy": lambda: (foreign_clipboard(), click(HANDLE_X, 0)),
            ".orv:Paste": lambda: (click(HANDLE_X, 0), window.key("ctrl+c"), click(HANDLE_X, 5)),
            ".orv:Delete": lambda: click(HANDLE_X, 5),
        }
        try:
            disabled, hollow = walk_menu_bar(
                self, walk, MENUBAR,
                lambda command: (prepare.get(command, lambda: click(NAME_X, 1))(),
                                 window.sync(designer)),
                WALK_SKIPPED)
        finally:
            for proc in offered:
                proc.kill()
                proc.wait()
        self.shot(window, "tabledesign-walked.png")
        self.assertEqual(hollow, [], "enabled items that changed nothing")
        self.assertEqual(disabled, [], "items disabled in the state they apply to")
        self.assertIn("EXTRA", self.sqlite("SELECT name FROM pragma_table_info('basket');"))

        # The row handles' menu: each item on a row it applies to (a row copied for Paste, a
        # column that is no key for Primary Key).
        rows = [("Cut", 3, None), ("Copy", 0, None), ("Paste", 5, 0), ("Delete", 5, None),
                ("Insert Rows", 1, None), ("Primary Key", 2, None)]
        hollow, disabled = [], []
        for index, (label, row, copied) in enumerate(rows):
            with self.subTest(item=label):
                if copied is not None:
                    click(HANDLE_X, copied)
                    window.key("ctrl+c")
                foreign = None if copied is not None else window.offer_clipboard(b"other")
                click(HANDLE_X, row)
                effects = walk.choose(
                    lambda: window.click(ax + HANDLE_X, ay + row_y(row), button=3,
                                         window=designer), index)
                if foreign:
                    foreign.kill()
                    foreign.wait()
                self.assertTrue(window.alive(), window.why_dead())
                if effects is None:
                    disabled.append(label)
                elif not effects:
                    hollow.append(label)
        self.shot(window, "tabledesign-rows-walked.png")
        self.assertEqual((hollow, disabled), ([], []),
                         "enabled items that changed nothing, items disabled on a row")


if __name__ == "__main__":
    unittest.main()
