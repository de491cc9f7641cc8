"""The parameter input dialog as a person uses it on an X display of the test's own: the data
source browser asks for the values of a query with two parameters over a dBASE table (written
by python3-dbf) when the query is picked in its tree: the "Parameter Input" dialog opens with
the first parameter chosen and the focus in the value field; a value typed, Return (Next is the
default button while not every parameter was seen) goes on to the second, whose value is typed,
and OK runs the statement: the grid then shows the one row that the values select. The same
holds for a query whose parameters are named. The screenshots are kept in the build's
Testing/window-shots."""

import os
import shutil
import tempfile
import unittest
import zipfile
from xml.sax.saxutils import quoteattr

from dbdocument import file_url, register_database
from officewindow import OfficeWindow, wait_until

try:
    import dbf
except ImportError:  # reported by setUp, with the package to install
    dbf = None
try:
    from PIL import Image
except ImportError:
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
STATEMENT = "SELECT NAME FROM fruit WHERE NAME >= ? AND NAME <> ?"
# The tree's first entry below the menu and tool bars; the grid's first two rows and a point
# beside the grid (window pixels).
FIRST_ENTRY = (20, 57)
ROW_CELLS = [(300, 78), (300, 96)]
OUTSIDE_GRID = (600, 96)
# The dialog's layout (pixels from its top left): the list's first two entries and OK.
ENTRY = [(60, 26), (60, 42)]
OK = (123, 178)


class WindowParameterDialog(unittest.TestCase):
    STATEMENT = STATEMENT
    SHOTS = "paramdialog"

    def setUp(self):
        self.assertIsNotNone(dbf, "python3-dbf is missing: apt-get install python3-dbf "
                             "(and run the test with /usr/bin/python3)")
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.assertTrue(shutil.which("xdotool"), "xdotool is missing: apt-get install xdotool")
        self.dir = tempfile.TemporaryDirectory(prefix="windowparamdialog-")
        root = self.dir.name
        tables = os.path.join(root, "dbase")
        os.makedirs(tables)
        t = dbf.Table(os.path.join(tables, "fruit.dbf"), "NAME C(20)", dbf_type="db3")
        t.open(dbf.READ_WRITE)
        for name in ("apple", "pear", "plum"):
            t.append((name,))
        t.close()
        self.user = register_database(root, "Shop", "qdbc:dbase:" + file_url(tables), PROGRAM)
        self.env = {"QUOR_USER_DIR": self.user}
        # The document keeps the query beside its data source.
        odb = os.path.join(root, "shop.odb")
        with zipfile.ZipFile(odb) as z:
            parts = {n: z.read(n) for n in z.namelist()}
        parts["content.xml"] = parts["content.xml"].replace(
            b"</db:data-source>", b"</db:data-source><db:queries><db:query db:name=\"choice\" "
            b"db:command=" + quoteattr(self.STATEMENT).encode() + b"/></db:queries>")
        with zipfile.ZipFile(odb, "w") as z:
            for name, data in parts.items():
                z.writestr(name, data, zipfile.ZIP_STORED if name == "mimetype"
                           else zipfile.ZIP_DEFLATED)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def open_query(self, window):
        """Picks the query in the browser's tree by keys, as a person does: the data source,
        its queries, the query."""
        window.click(*FIRST_ENTRY)
        for key in ["Right", "Down", "Right", "Down"]:
            window.key(key)
            window.sync()

    def selected_entry(self, window, path):
        """Which of the list's two entries shows the selection's colour."""
        colours = [window.pixel(path, x, y) for x, y in ENTRY]
        differing = [i for i, c in enumerate(colours) if c != (255, 255, 255)]
        self.assertEqual(len(differing), 1, "one entry is selected: %s" % colours)
        return differing[0]

    def test_the_values_typed_select_the_rows(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            self.open_query(window)
            dialog = window.wait_for_window("^Parameter Input$")
            window.focus(dialog)
            window.sync(dialog)
            path = self.shot(window, self.SHOTS + "-first.png", dialog)
            self.assertEqual(self.selected_entry(window, path), 0)

            # The value field has the focus; Return is Next's until every parameter was seen.
            window.type("b")
            window.key("Return")
            window.sync(dialog)
            path = self.shot(window, self.SHOTS + "-second.png", dialog)
            self.assertEqual(self.selected_entry(window, path), 1)
            window.type("pear")
            window.sync(dialog)
            window.click(*OK, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.sync()

            path = self.shot(window, self.SHOTS + "-rows.png")
            # "plum" alone: the grid has its first row and no second one.
            background = window.pixel(path, *OUTSIDE_GRID)
            self.assertNotEqual(window.pixel(path, *ROW_CELLS[0]), background)
            self.assertEqual(window.pixel(path, *ROW_CELLS[1]), background,
                             "the values did not reach the statement: more rows are shown")

            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


class WindowNamedParameterDialog(WindowParameterDialog):
    """Named parameters reach the driver as the values typed for their names."""
    STATEMENT = "SELECT NAME FROM fruit WHERE NAME >= :lo AND NAME <> :not"
    SHOTS = "paramdialog-named"


if __name__ == "__main__":
    unittest.main()
