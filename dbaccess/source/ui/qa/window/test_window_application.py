"""The database window as a person uses it on an X display of the test's own: quoroffice opens a
database document whose SQLite database is reached through ODBC and shows its forms first; the
categories are chosen by clicks, each showing its own tool bar, and by Alt and their icons'
letters (the menus still open by theirs); a double-click opens a table's rows in a window of its
own, Delete asks and drops the table, F2 renames one; sqlite3 then lists the tables. Ctrl+C
copies a table's rows (read by xclip); a data view still open closes with the window. Reports
are made from the Insert menu, dragged into a folder and renamed, one is made at the top through
the folder and name chooser and cut and pasted into the folder; copied, it is pasted under a
name asked for where its own is taken and under its own elsewhere; python3-odf reads the saved
document. A report dragged into a folder while its designer is open keeps its storage: the
designer's save goes into the moved report, which opens from the folder after the window is
opened again (zipfile reads it). A form is copied and pasted under a new name, a table pasted as HTML through Edit >
Paste Special. The splitter between the tasks and the list is dragged, and the preview (the
selected table's rows) chosen in the View menu or in its tool box is kept by Ctrl+S for the
next opening; Tab walks from the icons over the tasks and the tool box to the list. The same
database reached through the ADO driver opens a table's rows, takes a row, drops and renames
tables. The screenshots are kept in the build's Testing/window-shots."""

import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import zipfile
import zlib
from xml.sax.saxutils import quoteattr
from html.parser import HTMLParser

from dbdocument import register_database, SQLITE_ODBC, run_sqlite, sqlite_odbc_source
from menuwalk import MenuWalk, hidden_commands, menu_items, walk_menu_bar
from officewindow import OfficeWindow, wait_until

try:
    from PIL import Image
except ImportError:  # reported by the test that looks at the bars, with the package to install
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The colours the window paints: the title bands of its panes and the chosen category.
BAND = (0xD8, 0xE0, 0xEC)
CHOSEN = (0xC8, 0xDA, 0xF8)
WHITE = (0xFF, 0xFF, 0xFF)
RED = (0xFF, 0, 0)
# A grid's current cell, which a preview does not mark.
YELLOW = (0xFF, 0xFF, 0)
# The layout, in dialog units of the application font (1.5 pixels across, 2 down): a category
# 64 high; each pane's title band as high as its text and 3 units above and below (30 pixels),
# its content 6 units and a pixel below the band; the splitter 80 units (120 pixels) down and
# 3 units (5 pixels) high, the object list pane below it.
CATEGORY_X = 60
LIST_X = 200
ENTRY_HEIGHT = 64
TITLE = 30
CONTENT = 10
SPLIT = 125
ICONS = "/usr/share/icons/Adwaita/16x16/actions"
# The icon only the tool bar of each category shows (Tables, Queries, Forms, Reports): New Table
# Design, Open Query, New Form, Open Report.
BAR_ICONS = ("insert-object", "system-run", "insert-text", "document-print-preview")
# The preview's tool box at the top right of the object list pane: 24 pixels high, the
# preview 4 pixels below it; its drop-down arrow is drawn dark in the item's right part.
TOOLBOX = 28
# The middle of the first cell of a data view's grid: below the menu and tool bars (50 pixels),
# past the row handles (16 pixels) and the column headers (20 pixels), in a row 18 high.
GRID_FIRST_CELL = (40, 79)
# The arrow of the standard bar's New button (its icon is 16 pixels left of it).
NEW_ARROW = (87, 35)


# The office offers its own clipboard formats by number: 51 is the rows as HTML, 116 the
# description of a table, 117 that of a query.
HTML_TARGET = "application/x-quor-format-51"
DESCRIPTOR_TARGET = "application/x-quor-format-116"
# A query's description.
QUERY_TARGET = "application/x-quor-format-117"
# A form's description.
FORM_TARGET = "application/x-quor-format-119"


def red_png(width, height):
    """A PNG of the size, every pixel pure red."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\x00" + b"\xff\x00\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class TableCells(HTMLParser):
    """The text of every row's cells, and the table's caption."""

    def __init__(self):
        super().__init__()
        self.rows, self.cell, self.caption, self.in_caption = [], None, "", False

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "caption":
            self.in_caption = True

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.rows[-1].append(self.cell.strip())
            self.cell = None
        elif tag == "caption":
            self.in_caption = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        elif self.in_caption:
            self.caption += data


class WindowApplication(unittest.TestCase):
    def setUp(self):
        self.shop("windowapplication-", "qdbc:odbc:shop")

    def shop(self, prefix, url):
        """Three SQLite tables behind the ODBC source "shop", a database document "Shop" over
        them at url, and the environment its office runs in."""
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        self.assertTrue(shutil.which("sqlite3"), "sqlite3 is missing: apt-get install sqlite3")
        self.dir = tempfile.TemporaryDirectory(prefix=prefix)
        root = self.dir.name
        self.db = os.path.join(root, "shop.db")
        self.sqlite("CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME TEXT);"
                    "INSERT INTO fruit VALUES (1, 'apple');"
                    "CREATE TABLE nuts (ID INTEGER PRIMARY KEY, NAME TEXT);"
                    "CREATE TABLE veg (ID INTEGER);")
        odbc = sqlite_odbc_source(root, "shop", self.db)
        self.user = register_database(root, "Shop", url, PROGRAM)
        self.odb = os.path.join(root, "shop.odb")
        self.env = dict(odbc, QUOR_USER_DIR=self.user)

    def tearDown(self):
        self.dir.cleanup()

    def sqlite(self, sql):
        return run_sqlite(self.db, sql)

    def tables(self):
        return self.sqlite("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;")

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def bands(self, window, path):
        """The top rows of the title bands at the list's x: the tasks pane's, the list's."""
        _, _, _, height = window.geometry()
        raw = window.run(["convert", path, "-crop", "1x%d+%d+0" % (height, LIST_X), "-depth",
                          "8", "rgb:-"])
        column = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
        tops = [y for y in range(1, len(column))
                if column[y] == BAND and column[y - 1] != BAND and
                column[y:y + TITLE - 4].count(BAND) == TITLE - 4]
        self.assertEqual(len(tops), 2, "the window shows no panes: %s" % tops)
        return tops

    def read_with_odf(self, script):
        """What the python3-odf script prints of the saved document (its first argument)."""
        done = subprocess.run(["/usr/bin/python3", "-c", script, self.odb], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 0, "install python3-odf: " + done.stderr)
        return done.stdout

    def choose(self, window, chooser_top, category):
        window.click(CATEGORY_X, chooser_top + category * ENTRY_HEIGHT + 30)
        window.sync()

    def shows_icon(self, window, path, bottom, name):
        """Whether a tool bar of the window above the given row of the screenshot shows the
        theme's icon, enabled or greyed: the icon's opaque pixels are all of one colour, and
        its clear pixels almost all of others."""
        icon = Image.open(os.path.join(ICONS, name + "-symbolic.symbolic.png")).convert("RGBA")
        opaque = [(ix, iy) for iy in range(icon.height) for ix in range(icon.width)
                  if icon.getpixel((ix, iy))[3] == 255]
        clear = [(ix, iy) for iy in range(icon.height) for ix in range(icon.width)
                 if icon.getpixel((ix, iy))[3] == 0]
        self.assertTrue(opaque and clear, name)
        x, y, width, _ = window.geometry()
        bars = Image.open(path).convert("RGB").crop((x, y, x + width, bottom))
        pixels = bars.load()

        def near(a, b):
            return all(abs(p - q) <= 24 for p, q in zip(a, b))
        for top in range(bars.height - icon.height + 1):
            for left in range(bars.width - icon.width + 1):
                colour = pixels[left + opaque[0][0], top + opaque[0][1]]
                if not all(near(pixels[left + ix, top + iy], colour) for ix, iy in opaque):
                    continue
                others = sum(not near(pixels[left + ix, top + iy], colour) for ix, iy in clear)
                if others >= 0.9 * len(clear):
                    return True
        return False

    def document_preview(self, window):
        """View > Preview > Document, by keys."""
        window.key("alt+v")
        wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                   what="the View menu")
        window.key("p")
        window.sync()
        window.key("d")
        window.sync()

    def new_window(self, window, before):
        return wait_until(lambda: [w for w in window.windows() if w not in before],
                          what="a new window")[-1]

    def type_row(self, window, *cells):
        """Types the cells of a grid's row from the current one, Tab between them."""
        for i, text in enumerate(cells):
            if i:
                window.key("Tab")
            window.type(text)

    def close_rows(self, window, rows):
        """Ctrl+W (File > Close) closes a rows' window; the database window takes the keys."""
        window.focus(rows)
        window.sync(rows)
        window.key("ctrl+w")
        wait_until(lambda: rows not in window.windows(), what="the rows' window closing")
        window.focus()
        window.sync()

    def test_the_window_shows_opens_deletes_and_renames_tables(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            self.assertEqual(window.title(), "shop.odb")
            path = self.shot(window, "application-tables.png")
            tasks_top, list_top = self.bands(window, path)
            self.assertEqual(list_top - tasks_top, SPLIT)
            first_row = list_top + TITLE + CONTENT + 9
            # Forms is chosen when the window opens; the tables are a click away.
            chooser_top = tasks_top + TITLE + CONTENT
            self.assertEqual(window.pixel(path, CATEGORY_X, chooser_top + 2 * ENTRY_HEIGHT + 4),
                             CHOSEN)
            self.assertEqual(window.pixel(path, CATEGORY_X, chooser_top + 4), WHITE)
            self.choose(window, chooser_top, 0)
            path = self.shot(window, "application-tables-chosen.png")
            self.assertEqual(window.pixel(path, CATEGORY_X, chooser_top + 4), CHOSEN)

            # The categories by click: Queries is chosen, Tables no more; back to Tables.
            self.choose(window, chooser_top, 1)
            path = self.shot(window, "application-queries.png")
            self.assertEqual(window.pixel(path, CATEGORY_X, chooser_top + ENTRY_HEIGHT + 4),
                             CHOSEN)
            self.assertEqual(window.pixel(path, CATEGORY_X, chooser_top + 4), WHITE)
            self.choose(window, chooser_top, 0)

            # A double-click on the first table (fruit) opens its rows in a window of its own.
            before = window.windows()
            window.click(LIST_X, first_row, repeat=2)
            rows = self.new_window(window, before)
            window.sync(rows)
            self.assertEqual(window.title(rows), "fruit - shop")
            path = self.shot(window, "application-rows.png")
            # The grid's header and its one row at the top left; an empty view is flat grey.
            self.assertGreater(window.colour_count(path, "200x40+0+0"), 4)
            # The rows' window has the keys and takes a new row at once: Down from the first
            # row reaches the new-record row, Ctrl+S stores what was typed there.
            window.key("Down")
            self.type_row(window, "2", "pear")
            window.sync(rows)
            self.shot(window, "application-rows-typed.png")
            window.key("ctrl+s")
            wait_until(lambda: self.sqlite("SELECT NAME FROM fruit ORDER BY ID;") ==
                       "apple\npear\n", what="the new row in sqlite")
            # Ctrl+W (File > Close) closes the rows' window.
            self.close_rows(window, rows)

            # An empty table (nuts) shows only its new-record row: a click into it and typing
            # make the first row, Tab goes to the next cell, Ctrl+S inserts it; Down reaches the
            # next new-record row, whose row is inserted when Up leaves it.
            window.click(LIST_X + 20, first_row)
            window.key("Down")
            window.sync()
            before = window.windows()
            window.key("Return")
            rows = self.new_window(window, before)
            window.sync(rows)
            self.assertEqual(window.title(rows), "nuts - shop")
            window.click(GRID_FIRST_CELL[0], GRID_FIRST_CELL[1], window=rows)
            self.type_row(window, "5", "cashew")
            window.sync(rows)
            self.shot(window, "application-empty-typed.png", rows)
            window.key("ctrl+s")
            wait_until(lambda: self.sqlite("SELECT ID, NAME FROM nuts;") == "5|cashew\n",
                       what="the first row in sqlite")
            window.key("Down", "Home")
            self.type_row(window, "6", "pecan")
            window.key("Up")
            wait_until(lambda: self.sqlite("SELECT ID, NAME FROM nuts ORDER BY ID;") ==
                       "5|cashew\n6|pecan\n", what="the second row in sqlite")
            self.close_rows(window, rows)

            # The last table (veg): Delete asks; Yes (the button before the default No) drops.
            # Each click goes elsewhere: a pointer already in place is not moved again.
            window.click(LIST_X + 20, first_row)
            window.key("Down", "Down")
            window.sync()
            window.key("Delete")
            question = window.wait_for_window("^Delete$")
            window.focus(question)
            window.sync(question)
            self.shot(window, "application-delete.png")
            window.key("shift+Tab", "Return")
            wait_until(lambda: "veg" not in self.tables(), what="veg dropped")
            self.assertEqual(self.tables(), "fruit\nnuts\n")

            # F2 on the first table renames it.
            window.focus()
            window.sync()
            window.click(LIST_X + 40, first_row)
            window.sync()
            window.key("F2")
            dialog = window.wait_for_window("^Rename To$")
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "application-rename.png")
            window.key("ctrl+a")
            window.type("produce")
            window.key("Return")
            wait_until(lambda: "produce" in self.tables(), what="the table renamed in sqlite")
            self.assertEqual(self.tables(), "nuts\nproduce\n")
            window.focus()
            window.sync()
            self.shot(window, "application-renamed.png")

            # Ctrl+C puts the selected table on the clipboard: its description and its rows as
            # HTML under the table's name, which Python's HTML parser reads back.
            window.key("ctrl+c")
            window.sync()
            wait_until(lambda: HTML_TARGET in window.clipboard_targets(),
                       what="the table on the clipboard")
            cells = TableCells()
            cells.feed(window.clipboard(HTML_TARGET).decode("utf-8"))
            self.assertEqual(cells.rows, [["ID", "NAME"], ["1", "apple"], ["2", "pear"]])
            self.assertEqual(cells.caption, "produce")
            described = window.clipboard(DESCRIPTOR_TARGET).decode("utf-8").splitlines()
            self.assertIn("Command=produce", described)
            self.assertIn("CommandType=0", described)

            # A data view still open closes with the window, here by Ctrl+W (File > Close),
            # and the office ends.
            before = window.windows()
            window.click(LIST_X + 60, first_row, repeat=2)
            rows = self.new_window(window, before)
            window.sync(rows)
            window.run(["xdotool", "windowraise", str(window.window)])
            window.click(LIST_X + 40, first_row)
            window.sync()
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def stored_preview(self):
        """The "Preview" item python3-odf reads in the saved document's settings.xml."""
        script = ("import sys\n"
                  "from odf.opendocument import load\n"
                  "from odf.namespaces import CONFIGNS\n"
                  "def walk(n, path):\n"
                  "  for c in n.childNodes:\n"
                  "    if c.nodeType != c.ELEMENT_NODE: continue\n"
                  "    name = path + '/' + c.getAttrNS(CONFIGNS, 'name')\n"
                  "    if c.qname == (CONFIGNS, 'config-item'):\n"
                  "      if name.endswith('/layout-settings/Preview'):\n"
                  "        print(c.getAttrNS(CONFIGNS, 'type'), str(c))\n"
                  "    else: walk(c, name)\n"
                  "walk(load(sys.argv[1]).settings, '')\n")
        return self.read_with_odf(script)

    def preview_colours(self, window, path, first_row):
        """The colours in the right part of the object list pane, where the preview shows
        below its tool box, below the first row (whose selection spans the list)."""
        _, _, width, _ = window.geometry()
        return window.colour_count(path, "160x50+%d+%d" % (width - 250,
                                                           first_row + 9 + TOOLBOX))

    def preview_arrow(self, window, path, list_top):
        """Where the preview tool box's drop-down arrow is: the rightmost dark pixel of the
        rows through the tool box's middle."""
        _, _, width, _ = window.geometry()
        top = list_top + TITLE + CONTENT
        raw = window.run(["convert", path, "-crop", "%dx16+0+%d" % (width, top + 4), "-depth",
                          "8", "rgb:-"])
        dark = [(x, top + 4 + y) for y in range(16) for x in range(width)
                if max(raw[3 * (y * width + x):3 * (y * width + x) + 3]) < 0x60]
        self.assertTrue(dark, "no tool box arrow below %d" % top)
        x, y = max(dark)
        return x - 2, y

    def test_the_preview_is_chosen_in_its_tool_box_and_tab_reaches_the_list(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-toolbox.png")
            _, list_top = self.bands(window, path)
            chooser_top = list_top - SPLIT + TITLE + CONTENT
            first_row = list_top + TITLE + CONTENT + 9
            self.choose(window, chooser_top, 0)

            # The arrow opens the modes: Document shows the preview, the item says so.
            x, y = self.preview_arrow(window, path, list_top)
            window.click(x, y)
            wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                       what="the preview menu")
            window.key("d")
            wait_until(lambda: not [w for w in window.windows() if window.title(w) == ""],
                       what="the preview menu closing")
            window.sync()
            # Nothing is selected yet: the preview is empty.
            path = self.shot(window, "application-toolbox-document.png")
            self.assertEqual(self.preview_colours(window, path, first_row), 1)

            # From the icons Tab goes to the tasks, the tool box and the list, where Down
            # selects fruit, whose rows the preview shows.
            self.choose(window, chooser_top, 0)
            window.key("Tab", "Tab", "Tab")
            window.sync()
            window.key("Down")
            window.sync()
            path = self.shot(window, "application-toolbox-keys.png")
            self.assertGreater(self.preview_colours(window, path, first_row), 2)

            # None turns it off again.
            x, y = self.preview_arrow(window, path, list_top)
            window.click(x, y)
            wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                       what="the preview menu")
            window.key("n")
            wait_until(lambda: not [w for w in window.windows() if window.title(w) == ""],
                       what="the preview menu closing")
            window.sync()
            path = self.shot(window, "application-toolbox-none.png")
            self.assertEqual(self.preview_colours(window, path, first_row), 1)
            # The mode chosen there is kept with the document as the View menu's is.
            window.key("ctrl+s")
            wait_until(lambda: self.stored_preview() == "int 0\n",
                       what="the preview mode in settings.xml")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def close_query_design(self, window, before):
        """A new query design opened (with its Add Table dialog, which Escape closes) and
        closed again."""
        def opened(title):
            return wait_until(lambda: [w for w in window.windows()
                                       if w not in before and window.title(w).startswith(title)],
                              what=title)[0]
        design = opened("shop.odb : Query")
        dialog = opened("Add Table or Query")
        window.focus(dialog)
        window.sync(dialog)
        window.key("Escape")
        wait_until(lambda: dialog not in window.windows(), what="the Add Table dialog closing")
        self.shot(window, "application-new-design.png", design)
        window.close(design)
        wait_until(lambda: design not in window.windows(), what="the query design closing")
        window.focus()
        window.sync()

    def test_the_new_button_offers_the_objects_to_make(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            # The standard bar's New button has an arrow, right of its icon: the menu of the
            # objects to make opens below it; Q (Query in Design View) opens a query design.
            before = window.windows()
            window.click(NEW_ARROW[0], NEW_ARROW[1])
            wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                       what="the New menu")
            window.key("q")
            self.close_query_design(window, before)
            # The button now makes what was chosen last: a click opens another query design.
            before = window.windows()
            window.click(NEW_ARROW[0] - 16, NEW_ARROW[1])
            self.close_query_design(window, before)
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_a_status_field_double_clicked_opens_the_properties(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            # The status bar runs along the window's bottom (22 pixels); its first field, the
            # database's type, opens the database's properties, which set it.
            _, _, _, height = window.geometry()
            before = window.windows()
            window.click(60, height - 11, repeat=2)
            dialog = self.new_window(window, before)
            self.assertIn("Properties", window.title(dialog))
            window.focus(dialog)
            window.key("Escape")
            wait_until(lambda: dialog not in window.windows(), what="the properties closing")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def dark_in_preview_row(self, window, path, first_row, row):
        """The dark (text) pixels of a row of the preview's grid: its column headers (row 0)
        lie 30 pixels below the middle of the list's first entry, each row of cells 18 below
        the one before it."""
        _, _, width, _ = window.geometry()
        top = first_row + 29 + 18 * row
        raw = window.run(["convert", path, "-crop", "210x12+%d+%d" % (width - 240, top),
                          "-depth", "8", "rgb:-"])
        return sum(1 for i in range(0, len(raw), 3) if max(raw[i:i + 3]) < 0x60)

    def test_the_preview_shows_the_rows_of_the_selected_table(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-rows.png")
            tasks_top, list_top = self.bands(window, path)
            self.choose(window, tasks_top + TITLE + CONTENT, 0)
            first_row = list_top + TITLE + CONTENT + 9
            self.document_preview(window)
            # fruit's one row shows under its column headers.
            window.click(LIST_X, first_row)
            window.sync()
            path = self.shot(window, "application-rows-fruit.png")
            self.assertGreater(self.dark_in_preview_row(window, path, first_row, 0), 10)
            self.assertGreater(self.dark_in_preview_row(window, path, first_row, 1), 10)
            self.assertEqual(self.preview_pixels(window, path, YELLOW), 0,
                             "the preview marks a current cell")
            # nuts has its headers and no row: nothing is written below them.
            window.click(LIST_X, first_row + 16)
            window.sync()
            path = self.shot(window, "application-rows-nuts.png")
            self.assertGreater(self.dark_in_preview_row(window, path, first_row, 0), 10)
            self.assertEqual(self.dark_in_preview_row(window, path, first_row, 1), 0)
            # The rows are only looked at: a click into them starts no new row.
            _, _, width, _ = window.geometry()
            window.click(width - 200, first_row + 47)
            window.sync()
            path = self.shot(window, "application-rows-clicked.png")
            self.assertEqual(self.dark_in_preview_row(window, path, first_row, 1), 0)
            # The mode is a setting of the document: kept, the window closes without asking.
            window.key("ctrl+s")
            wait_until(lambda: self.stored_preview() == "int 1\n",
                       what="the preview mode in settings.xml")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_the_splitter_is_dragged_and_the_preview_mode_is_kept(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-layout.png")
            tasks_top, list_top = self.bands(window, path)
            self.choose(window, tasks_top + TITLE + CONTENT, 0)
            # The splitter lies between the tasks pane and the list's band (its 5 pixels end a
            # pixel above the band): taken at its top and dragged 80 pixels down, the list pane
            # follows it and the tasks pane grows.
            bar = list_top - 6
            window.drag(LIST_X, bar, LIST_X, bar + 80)
            window.sync()
            path = self.shot(window, "application-split.png")
            self.assertEqual(self.bands(window, path), [tasks_top, list_top + 80])
            list_top += 80
            first_row = list_top + TITLE + CONTENT + 9

            # fruit selected without a preview: the right of the list is empty.
            window.click(LIST_X, first_row)
            window.sync()
            path = self.shot(window, "application-nopreview.png")
            self.assertEqual(self.preview_colours(window, path, first_row), 1)

            # View > Preview > Document shows fruit's rows beside the list; Ctrl+S keeps
            # the mode in the document.
            self.document_preview(window)
            window.click(LIST_X, first_row)
            window.sync()
            path = self.shot(window, "application-preview.png")
            self.assertGreater(self.preview_colours(window, path, first_row), 2)
            window.key("ctrl+s")
            wait_until(lambda: self.stored_preview() == "int 1\n",
                       what="the preview mode in settings.xml")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

        # Opened again, the window shows the preview at once.
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-reopened.png")
            tasks_top, list_top = self.bands(window, path)
            self.choose(window, tasks_top + TITLE + CONTENT, 0)
            first_row = list_top + TITLE + CONTENT + 9
            window.click(LIST_X, first_row)
            window.sync()
            path = self.shot(window, "application-reopened-preview.png")
            self.assertGreater(self.preview_colours(window, path, first_row), 2)
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


    def bars_shown(self, window, path, bottom):
        """The categories whose own tool bar shows, told by the icon only that bar has."""
        return [category for category, icon in enumerate(BAR_ICONS)
                if self.shows_icon(window, path, bottom, icon)]

    def test_each_category_shows_its_own_bar(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-forms-bar.png")
            tasks_top, list_top = self.bands(window, path)
            chooser_top = tasks_top + TITLE + CONTENT
            self.assertEqual(self.bars_shown(window, path, tasks_top), [2])
            # A click on Queries: their bar in place of the forms'.
            self.choose(window, chooser_top, 1)
            path = self.shot(window, "application-queries-bar.png")
            self.assertEqual(window.pixel(path, CATEGORY_X, chooser_top + ENTRY_HEIGHT + 4),
                             CHOSEN)
            self.assertEqual(self.bars_shown(window, path, tasks_top), [1])
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def reports_of_file(self):
        """The reports python3-odf reads in the saved document: folders end in "/"."""
        script = ("import sys\n"
                  "from odf.opendocument import load\n"
                  "from odf.namespaces import DBNS, XLINKNS\n"
                  "def walk(n, path):\n"
                  "  for c in n.childNodes:\n"
                  "    if c.nodeType != c.ELEMENT_NODE: continue\n"
                  "    if c.qname == (DBNS, 'component-collection'):\n"
                  "      print(path + c.getAttrNS(DBNS, 'name') + '/')\n"
                  "      walk(c, path + c.getAttrNS(DBNS, 'name') + '/')\n"
                  "    elif c.qname == (DBNS, 'component'):\n"
                  "      print(path + c.getAttrNS(DBNS, 'name'), c.getAttrNS(XLINKNS, 'href'))\n"
                  "    elif c.qname[0] != DBNS or c.qname[1] == 'reports': walk(c, path)\n"
                  "walk(load(sys.argv[1]).body, '')\n")
        return self.read_with_odf(script)

    def name_dialog(self, window, title, name):
        """Answers the name dialog with that name; None takes the name it proposes."""
        dialog = window.wait_for_window(title)
        window.focus(dialog)
        window.sync(dialog)
        if name is not None:
            window.key("ctrl+a")
            window.type(name)
        window.key("Return")
        wait_until(lambda: dialog not in window.windows(), what="the name dialog closing")

    def paste_on(self, window, row):
        """Ctrl+V with that row of the list selected."""
        window.focus()
        window.sync()
        window.click(LIST_X + 30, row)
        window.sync()
        window.key("ctrl+v")

    def insert(self, window, letter):
        window.key("alt+i")
        wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                   what="the Insert menu")
        window.key(letter)

    def show_reports(self, window):
        """Chooses the reports; the top of the category chooser, the middle of the list's
        first row and the rows' height."""
        window.sync()
        path = self.shot(window, "application-start.png")
        _, list_top = self.bands(window, path)
        chooser_top = list_top - SPLIT + TITLE + CONTENT
        self.choose(window, chooser_top, 3)
        return chooser_top, list_top + TITLE + CONTENT + 9, 16

    def new_report(self, window, name):
        """Insert > Report under that name; the designer's window it opens."""
        before = window.windows()
        self.insert(window, "r")
        self.name_dialog(window, "^Save As$", name)
        designer = self.new_window(window, before)
        window.sync(designer)
        return designer

    def edit_report_at(self, window, row):
        """Edit in the context menu of the report at that row; the designer's window."""
        window.click(LIST_X + 30, row)
        window.sync()
        before = window.windows()
        window.click(LIST_X + 30, row, button=3)
        wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                   what="the context menu")
        window.key("e")
        designer = self.new_window(window, before)
        window.sync(designer)
        return designer

    def close_designer(self, window, designer):
        window.close(designer)
        wait_until(lambda: designer not in window.windows(), what="the designer closing")

    def test_reports_are_made_moved_into_folders_renamed_and_saved(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            chooser_top, first_row, row_height = self.show_reports(window)

            # Insert > Report asks for the folder and name and opens the report designer on the
            # new report; the file has it at once.
            before = window.windows()
            self.insert(window, "r")
            self.name_dialog(window, "^Save As$", "Monthly")
            designer = self.new_window(window, before)
            window.sync(designer)
            self.shot(window, "application-report-designer.png")
            self.assertEqual(self.reports_of_file(), "Monthly reports/Obj11\n")
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")

            # Edit in the report's context menu opens the stored report in the designer again.
            window.focus()
            window.sync()
            designer = self.edit_report_at(window, first_row)
            self.assertIn("Monthly", window.title(designer))
            self.close_designer(window, designer)

            # Insert > Folder beside it, named in the "Insert as" dialog.
            window.focus()
            window.sync()
            self.insert(window, "f")
            self.name_dialog(window, "^Insert as$", "Sales")
            wait_until(lambda: "Sales/" in self.reports_of_file(), what="the folder saved")

            # The report dragged onto the folder moves into it.
            window.focus()
            window.sync()
            window.drag(LIST_X, first_row, LIST_X, first_row + row_height)
            wait_until(lambda: "Sales/Monthly" in self.reports_of_file(),
                       what="the report moved into the folder")

            # F2 on the report renames it; the file has the new name at once.
            window.focus()
            window.sync()
            window.click(LIST_X + 30, first_row + row_height)
            window.sync()
            window.key("F2")
            self.name_dialog(window, "^Rename To$", "By month")
            wait_until(lambda: "By month" in self.reports_of_file(), what="the report renamed")

            # The folder and name chooser opens in the selected report's folder; a name that
            # starts with a slash puts the new report at the top.
            window.focus()
            window.sync()
            before = window.windows()
            self.insert(window, "r")
            chooser = window.wait_for_window("^Save As$")
            window.focus(chooser)
            window.sync(chooser)
            window.type("/Weekly")
            self.shot(window, "application-report-chooser.png", chooser)
            window.key("Return")
            wait_until(lambda: chooser not in window.windows(), what="the chooser closing")
            designer = self.new_window(window, before)
            window.sync(designer)
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")
            wait_until(lambda: "\nWeekly reports/Obj12" in self.reports_of_file(),
                       what="the new report at the top")

            # Ctrl+X on it and Ctrl+V on the folder move it there.
            window.focus()
            window.sync()
            window.click(LIST_X + 30, first_row + 2 * row_height)
            window.sync()
            window.key("ctrl+x")
            window.sync()
            window.click(LIST_X + 30, first_row)
            window.sync()
            window.key("ctrl+v")
            wait_until(lambda: "Sales/Weekly" in self.reports_of_file(),
                       what="the cut report pasted into the folder")
            window.focus()
            window.sync()
            self.shot(window, "application-reports.png")

            # Ctrl+C on it and Ctrl+V on the folder, where its name is taken: "Insert as" asks,
            # proposing a free name, which is taken.
            window.key("ctrl+c")
            self.paste_on(window, first_row)
            self.name_dialog(window, "^Insert as$", None)
            wait_until(lambda: "Sales/Weekly1 " in self.reports_of_file(),
                       what="the copy under the name proposed")

            # Ctrl+V on a report in the folder pastes at the top, where the name is free: under
            # that name, asking nothing.
            self.paste_on(window, first_row + row_height)
            wait_until(lambda: "\nWeekly " in self.reports_of_file(),
                       what="the copy pasted at the top")
            self.assertFalse([w for w in window.windows() if window.title(w) == "Insert as"])
            window.key("ctrl+s")
            window.sync()
            self.assertEqual(self.reports_of_file(),
                             "Sales/\nSales/By month reports/Obj11\nSales/Weekly reports/Obj12\n"
                             "Sales/Weekly1 reports/Obj13\nWeekly reports/Obj14\n")
            done = subprocess.run(["unzip", "-tq", self.odb], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def report_content(self, storage):
        """The content.xml the saved document holds of a report's storage ("reports/Obj11")."""
        with zipfile.ZipFile(self.odb) as z:
            names = z.namelist()
            return z.read(storage + "/content.xml") if storage + "/content.xml" in names else b""

    def saved_without_page_header(self, storage):
        content = self.report_content(storage)
        return b"<rpt:detail>" in content and b"page-header" not in content

    def reports_listed(self):
        """The saved document's reports, as reports_of_file gives them, in the list's order."""
        return sorted(self.reports_of_file().splitlines())

    def test_a_report_dragged_with_its_designer_open_is_saved_where_it_went(self):
        MOVED = ["Archive/", "Archive/Monthly sales reports/Obj12",
                 "Archive/Weekly reports/Obj11"]
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            chooser_top, first_row, row_height = self.show_reports(window)

            # Two reports made from the Insert menu, the designer of the second left open, and
            # a folder beside them: listed Archive, Monthly, Weekly.
            self.close_designer(window, self.new_report(window, "Weekly"))
            window.focus()
            window.sync()
            designer = self.new_report(window, "Monthly")
            window.focus()
            window.sync()
            self.insert(window, "f")
            self.name_dialog(window, "^Insert as$", "Archive")
            wait_until(lambda: self.reports_listed() ==
                       ["Archive/", "Monthly reports/Obj12", "Weekly reports/Obj11"],
                       what="the reports and the folder saved")
            # A new report has a page header and footer.
            self.assertIn(b"page-header", self.report_content("reports/Obj12"))
            # F2 renames the open report: its designer's window names it anew at once.
            window.run(["xdotool", "windowraise", str(window.window)])
            window.focus()
            window.sync()
            window.click(LIST_X + 30, first_row + row_height)
            window.sync()
            window.key("F2")
            self.name_dialog(window, "^Rename To$", "Monthly sales")
            wait_until(lambda: "Monthly sales reports/Obj12" in self.reports_listed(),
                       what="the open report renamed")
            wait_until(lambda: window.title(designer).endswith(" : Monthly sales"),
                       what="the designer's title naming the report's new name")

            # Each dragged onto the folder moves into it with its own storage: the closed one,
            # then the one whose designer is open (the database window brought up over it).
            window.run(["xdotool", "windowraise", str(window.window)])
            window.focus()
            window.sync()
            window.drag(LIST_X, first_row + 2 * row_height, LIST_X, first_row)
            wait_until(lambda: "Archive/Weekly reports/Obj11" in self.reports_of_file(),
                       what="the closed report moved into the folder")
            window.sync()
            window.drag(LIST_X, first_row + 2 * row_height, LIST_X, first_row)
            wait_until(lambda: self.reports_listed() == MOVED,
                       what="the open report moved into the folder")
            # The designer's window names the report where it went, at once.
            wait_until(lambda: window.title(designer).endswith(" : Archive/Monthly sales"),
                       what="the designer's title naming the report's folder")

            # The designer goes on: View > Page Header/Footer takes them out and File > Save
            # saves that into the moved report, which the file has at once.
            window.run(["xdotool", "windowraise", str(designer)])
            window.focus(designer)
            window.sync(designer)
            window.key("alt+v")
            wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                       what="the designer's View menu")
            window.key("p")
            window.sync(designer)
            window.key("alt+f")
            wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                       what="the designer's File menu")
            window.key("s")
            window.sync(designer)
            wait_until(lambda: self.saved_without_page_header("reports/Obj12"),
                       what="the designer's save in the moved report")
            self.close_designer(window, designer)
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

        # Opened again, the moved report opens in its designer from its folder.
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            self.choose(window, chooser_top, 3)
            designer = self.edit_report_at(window, first_row + row_height)
            self.assertIn("Archive/Monthly", window.title(designer))
            self.close_designer(window, designer)
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        self.assertEqual(self.reports_listed(), MOVED)
        self.assertTrue(self.saved_without_page_header("reports/Obj12"))
        self.assertIn(b"page-header", self.report_content("reports/Obj11"))
        done = subprocess.run(["unzip", "-tq", self.odb], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def queries_of_file(self):
        """The queries python3-odf reads in the saved document: name and statement."""
        script = ("import sys\n"
                  "from odf.opendocument import load\n"
                  "from odf.namespaces import DBNS\n"
                  "def walk(n):\n"
                  "  for c in n.childNodes:\n"
                  "    if c.nodeType != c.ELEMENT_NODE: continue\n"
                  "    if c.qname == (DBNS, 'query'):\n"
                  "      print(c.getAttrNS(DBNS, 'name'), c.getAttrNS(DBNS, 'command'))\n"
                  "    walk(c)\n"
                  "walk(load(sys.argv[1]).body)\n")
        return self.read_with_odf(script)

    def test_a_table_is_pasted_as_a_query_and_a_query_as_a_table(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-paste-start.png")
            _, list_top = self.bands(window, path)
            chooser_top = list_top - SPLIT + TITLE + CONTENT
            first_row = list_top + TITLE + CONTENT + 9

            # The first table (fruit) copied, pasted on the queries: a query selecting it.
            self.choose(window, chooser_top, 0)
            window.click(LIST_X, first_row)
            window.sync()
            window.key("ctrl+c")
            wait_until(lambda: DESCRIPTOR_TARGET in window.clipboard_targets(),
                       what="the table on the clipboard")
            self.choose(window, chooser_top, 1)
            window.key("ctrl+v")
            wait_until(lambda: "fruit" in self.queries_of_file(), what="the pasted query saved")
            self.assertEqual(self.queries_of_file(), 'fruit SELECT * FROM "fruit"\n')

            # The query copied: X sees the query's own exchange format and its description.
            window.click(LIST_X + 10, first_row)
            window.sync()
            window.key("ctrl+c")
            wait_until(lambda: QUERY_TARGET in window.clipboard_targets(),
                       what="the query on the clipboard")
            described = window.clipboard(QUERY_TARGET).decode("utf-8").splitlines()
            self.assertIn("Command=fruit", described)
            self.assertIn("CommandType=1", described)

            # Pasted on the tables it goes through the copy-table wizard into a new table.
            self.choose(window, chooser_top, 0)
            window.key("ctrl+v")
            wizard = window.wait_for_window("^Copy table")
            window.focus(wizard)
            window.sync(wizard)
            self.shot(window, "application-paste-wizard.png")
            window.key("ctrl+a")
            window.type("basket")
            window.key("Return")
            # The query's rows have no key: No (after the default Yes) makes the table without.
            # The question stands in the middle of the wizard, as message boxes do, not over
            # its first controls.
            question = window.wait_for_window("^Quor Base$")
            window.sync(question)
            self.shot(window, "application-paste-key.png")
            wx, wy, ww, wh = window.geometry(wizard)
            qx, qy, qw, qh = window.geometry(question)
            self.assertLessEqual(abs((qx + qw // 2) - (wx + ww // 2)), 2, (wx, ww, qx, qw))
            self.assertLessEqual(abs((qy + qh // 2) - (wy + wh // 2)), 2, (wy, wh, qy, qh))
            window.key("Tab", "Return")
            wait_until(lambda: "basket" in self.tables(), what="the table in sqlite")
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            self.assertEqual(self.sqlite("SELECT * FROM basket;"), "1|apple\n")
            window.focus()
            window.sync()
            self.shot(window, "application-pasted.png")
            window.close()
            # The new table's columns took the descriptions of the query's: the document holds
            # them unsaved, and closing asks; Yes saves them.
            window.answer_question("^QueryBox$", ["Return"], lambda: not window.alive())
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_alt_and_a_letter_chooses_a_category_or_opens_a_menu(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-mnemonics.png")
            _, list_top = self.bands(window, path)
            chooser_top = list_top - SPLIT + TITLE + CONTENT

            def chosen(name):
                path = self.shot(window, name)
                return [c for c in range(4) if window.pixel(
                    path, CATEGORY_X, chooser_top + c * ENTRY_HEIGHT + 4) == CHOSEN]

            def popups():
                return [w for w in window.windows() if window.title(w) == ""]

            # The window opens on its forms.
            self.assertEqual(chosen("application-mnemonics-forms.png"), [2])
            # The icons' labels leave the menu bar's letters (File, Edit, View, Insert, Tools)
            # alone: T~ables, ~Queries, F~orms, ~Reports. Ctrl or Shift besides Alt is no
            # mnemonic.
            for chord, wanted in (("alt+q", 1), ("ctrl+alt+r", 1), ("shift+alt+r", 1),
                                  ("alt+r", 3), ("alt+o", 2), ("alt+a", 0)):
                window.key(chord)
                window.sync()
                self.assertEqual(chosen("application-mnemonics-%s.png" % chord), [wanted],
                                 chord)
            self.assertEqual(popups(), [])

            # The menu bar's letters still open its menus: View > Reports by Alt+V and R,
            # Tools by Alt+T (closed by Escape) leaves the category as it was.
            window.key("alt+v")
            wait_until(popups, what="the View menu")
            window.key("r")
            wait_until(lambda: not popups(), what="the View menu closing")
            window.sync()
            self.assertEqual(chosen("application-mnemonics-view-reports.png"), [3])
            window.key("alt+t")
            wait_until(popups, what="the Tools menu")
            self.shot(window, "application-mnemonics-tools.png")
            window.key("Escape")
            wait_until(lambda: not popups(), what="the Tools menu closing")
            window.sync()
            self.assertEqual(chosen("application-mnemonics-after-tools.png"), [3])

            # Tools > Relationships on a database that keeps no relations (SQLite through
            # ODBC) says so; its OK leaves no empty designer window behind.
            before = window.windows()
            window.key("alt+t")
            wait_until(popups, what="the Tools menu")
            window.key("r")
            message = wait_until(lambda: [w for w in window.windows() if w not in before
                                          and window.title(w) != ""], what="the message")[-1]
            window.focus(message)
            window.sync(message)
            self.shot(window, "application-no-relations.png", message)
            window.key("Return")
            wait_until(lambda: message not in window.windows(), what="the message closing")
            window.sync()
            self.assertEqual([window.title(w) for w in window.windows() if w not in before], [])

    def test_every_item_the_tools_menu_shows_opens_what_it_names(self):
        menubar = os.path.join(PROGRAM, "uiconfig", "dbapp", "menubar", "menubar.ui")
        tools = [c for letter, _, c, _ in menu_items(menubar) if letter == "t"]
        with OfficeWindow(PROGRAM, [self.odb], env=self.env, accept=True) as window:
            window.sync()
            walk = MenuWalk(window, self.dir.name, window.bridge(), self.odb)
            # A document without macros in its forms and reports has none to migrate: the
            # window leaves the item out, and the items below it are reached a row higher.
            self.assertEqual(hidden_commands(walk.ctx, tools), {".orv:DBMigrateScripts"})
            disabled, hollow = walk_menu_bar(
                self, walk, menubar, lambda command: None,
                skipped=[c for _, _, c, _ in menu_items(menubar) if c not in tools])
            self.assertEqual((disabled, hollow), ([], []))
            # Nothing was saved: closing asks nothing.
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_every_item_of_the_other_menus_changes_what_it_names(self):
        menubar = os.path.join(PROGRAM, "uiconfig", "dbapp", "menubar", "menubar.ui")
        every = menu_items(menubar)
        # Tools is walked above; closing the window is the frame's, tested with the rows'
        # windows.
        skipped = [c for letter, _, c, _ in every if letter == "t"] + [".orv:CloseDoc"]
        self.add_form("Entry", "<form-of-entry/>")
        with OfficeWindow(PROGRAM, [self.odb], env=self.env, accept=True) as window:
            window.sync()
            path = self.shot(window, "application-walk.png")
            tasks_top, list_top = self.bands(window, path)
            chooser_top = tasks_top + TITLE + CONTENT
            first_row = list_top + TITLE + CONTENT + 9
            walk = MenuWalk(window, self.dir.name, window.bridge(), self.odb)
            made = []

            def category(c, select=True):
                self.choose(window, chooser_top, c)
                if select:
                    window.click(LIST_X, first_row)
                    window.sync()

            def copied():
                category(0)
                window.key("ctrl+c")
                window.sync()

            def foreign_clipboard():
                # Another program's text on the clipboard, so that a copy shows as its change.
                window.offer_clipboard(b"other")
                category(0)

            def table_made_elsewhere():
                # A table the window has not listed yet: refreshing lists it.
                category(0)
                made.append("made%d" % len(made))
                self.sqlite("CREATE TABLE %s (ID INTEGER);" % made[-1])


            def form_chosen():
                foreign_clipboard()
                category(2)

            prepare = {
                # The document keeps the preview's mode.
                ".orv:Save": lambda: self.document_preview(window),
                # Tables are never cut; a form is.
                ".orv:Cut": form_chosen,
                ".orv:Copy": foreign_clipboard,
                ".orv:Paste": copied,
                ".orv:PasteSpecial": copied,
                # Each category is chosen from another one.
                ".orv:DBViewTables": lambda: category(1, False),
                ".orv:DBViewQueries": lambda: category(0, False),
                ".orv:DBViewForms": lambda: category(0, False),
                ".orv:DBViewReports": lambda: category(0, False),
                ".orv:DBRefreshTables": table_made_elsewhere,
                # Folders are made among forms and reports.
                ".orv:DBNewFolder": lambda: category(2, False),
            }
            disabled, hollow = walk_menu_bar(
                self, walk, menubar,
                lambda command: (prepare.get(command, lambda: category(0))(), window.sync()),
                skipped=skipped,
                # Descending first: ascending is how the list opened.
                last=[".orv:SortDown", ".orv:Sortup"])
            self.shot(window, "application-walked.png")
            # Items that change nothing a person sees, by nature: a form cut is only marked to
            # be moved where it is pasted (a report is cut and pasted into a folder above).
            self.assertEqual((hollow, disabled), (["Cu~t"], []),
                             "enabled items that changed nothing, items disabled in the state "
                             "they apply to")
            # Neither Delete's question nor the copies' wizard, left by Escape, took a table.
            self.assertEqual(self.tables(), "\n".join(sorted(["fruit", "nuts", "veg"] + made)) +
                             "\n")

    def test_every_item_of_the_lists_context_menus_changes_what_it_names(self):
        # The items of the list's menu by category, separators left out.
        menus = {0: ["Open", "Edit", "Delete", "Rename", "New Table Design"],
                 2: ["Open", "Edit", "Delete", "Rename", "New Folder"]}
        self.add_form("Entry", "<form-of-entry/>")
        with OfficeWindow(PROGRAM, [self.odb], env=self.env, accept=True) as window:
            window.sync()
            path = self.shot(window, "application-context.png")
            tasks_top, list_top = self.bands(window, path)
            first_row = list_top + TITLE + CONTENT + 9
            walk = MenuWalk(window, self.dir.name, window.bridge(), self.odb)
            hollow, disabled = [], []
            for category, labels in menus.items():
                for index, label in enumerate(labels):
                    with self.subTest(category=category, item=label):
                        self.choose(window, tasks_top + TITLE + CONTENT, category)
                        window.click(LIST_X, first_row)
                        window.sync()
                        effects = walk.choose(
                            lambda: window.click(LIST_X, first_row, button=3), index)
                        self.assertTrue(window.alive(), window.why_dead())
                        if effects is None:
                            disabled.append((category, label))
                        elif not effects:
                            hollow.append((category, label))
            self.assertEqual((hollow, disabled), ([], []),
                             "enabled items that changed nothing, items disabled on an object")
            # Delete's question left by Escape took nothing.
            self.assertEqual(self.tables(), "fruit\nnuts\nveg\n")

    def test_the_other_rows_stay_drawn_while_a_new_row_is_typed(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.sqlite("INSERT INTO fruit VALUES (2, 'pear'); INSERT INTO fruit VALUES (3, 'plum');")
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-typing.png")
            tasks_top, list_top = self.bands(window, path)
            self.choose(window, tasks_top + TITLE + CONTENT, 0)
            before = window.windows()
            window.click(LIST_X, list_top + TITLE + CONTENT + 9, repeat=2)
            rows = self.new_window(window, before)
            window.sync(rows)
            self.assertEqual(window.title(rows), "fruit - shop")

            def stored_rows(name):
                """The three stored rows' cells as the grid draws them, right of the handles:
                the cells are the runs of white or yellow (current) down the first column's
                left margin, between the lines."""
                picture = Image.open(self.shot(window, name, rows)).convert("RGB")
                x = GRID_FIRST_CELL[0] - 22
                cells, top = [], None
                for y in range(picture.size[1]):
                    inside = picture.getpixel((x, y)) in (WHITE, YELLOW)
                    if inside and top is None:
                        top = y
                    elif not inside and top is not None:
                        cells.append((top, y))
                        top = None
                self.assertGreaterEqual(len(cells), 4, "the stored rows and the new one")
                return [picture.crop((x, a, x + 260, b)) for a, b in cells[:3]]

            def drawn(cells):
                """Whether the row shows text: dark pixels on the cells' face."""
                return min(sum(p) // 3 for p in cells.getdata()) < 100

            shown = stored_rows("application-typing-opened.png")
            self.assertEqual([drawn(r) for r in shown], [True] * 3, "the rows as opened")
            # The new-record row below them, its two cells typed and not yet stored: the
            # stored rows stay as they were drawn, the first one (current when the window
            # opened) still shows its text.
            window.key("Down", "Down", "Down")
            self.type_row(window, "4", "fig")
            window.sync(rows)
            typing = stored_rows("application-typing-new-row.png")
            self.assertEqual([drawn(r) for r in typing], [True] * 3, "the rows while typing")
            self.assertEqual([r.tobytes() for r in typing[1:]], [r.tobytes() for r in shown[1:]])
            window.key("ctrl+s")
            wait_until(lambda: self.sqlite("SELECT NAME FROM fruit ORDER BY ID;") ==
                       "apple\npear\nplum\nfig\n", what="the new row in sqlite")
            typed = stored_rows("application-typing-stored.png")
            self.assertEqual([drawn(r) for r in typed], [True] * 3, "the rows once stored")
            self.close_rows(window, rows)

    def add_form(self, name, content, files=None):
        """The document gets the form NAME, whose storage forms/Obj11 holds content.xml (and
        the files given, by their names in the storage)."""
        with zipfile.ZipFile(self.odb) as z:
            entries = {n: z.read(n) for n in z.namelist()}
        xml = entries["content.xml"].decode("utf-8").replace(
            "</db:data-source>",
            "</db:data-source><db:forms><db:component db:name=%s xlink:href=\"forms/Obj11\" "
            "xlink:type=\"simple\" db:as-template=\"false\"/></db:forms>" % quoteattr(name))
        entries["content.xml"] = xml.encode("utf-8")
        entries["forms/Obj11/content.xml"] = content.encode("utf-8")
        for entry, data in (files or {}).items():
            entries["forms/Obj11/" + entry] = data
        with zipfile.ZipFile(self.odb, "w") as z:
            z.writestr(zipfile.ZipInfo("mimetype"), entries.pop("mimetype"))
            for entry, data in entries.items():
                z.writestr(entry, data, zipfile.ZIP_DEFLATED)

    def preview_pixels(self, window, path, colour):
        """The pixels of the colour in the window's right half, where the preview is."""
        x, y, width, height = window.geometry()
        raw = window.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width // 2, height, x +
                          width // 2, y), "-depth", "8", "rgb:-"])
        return sum(1 for i in range(0, len(raw), 3)
                   if all(abs(raw[i + k] - colour[k]) < 40 for k in range(3)))

    def test_the_preview_shows_a_forms_picture_and_its_properties(self):
        meta = ('<?xml version="1.0" encoding="UTF-8"?><office:document-meta '
                'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                'xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.2"><office:meta>'
                '<dc:title>Order entry</dc:title><dc:creator>Ann</dc:creator>'
                '</office:meta></office:document-meta>')
        self.add_form("Entry", "<form-of-entry/>",
                      {"meta.xml": meta.encode("utf-8"),
                       "Thumbnails/thumbnail.png": red_png(40, 20)})
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-form-preview-start.png")
            _, list_top = self.bands(window, path)
            chooser_top = list_top - SPLIT + TITLE + CONTENT
            first_row = list_top + TITLE + CONTENT + 9
            self.choose(window, chooser_top, 2)

            def preview_mode(key):
                window.key("alt+v")
                wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                           what="the View menu")
                window.key("p")
                window.sync()
                window.key(key)
                window.sync()
            # Document: the form's picture, scaled up to the preview's width.
            preview_mode("d")
            window.click(LIST_X + 10, first_row)
            window.sync()
            path = self.shot(window, "application-form-picture.png")
            self.assertGreater(self.preview_pixels(window, path, RED), 40 * 20 * 4)
            # Document Information: the form's title and author, in place of the picture.
            preview_mode("i")
            path = self.shot(window, "application-form-information.png")
            self.assertEqual(self.preview_pixels(window, path, RED), 0)
            self.assertGreater(self.dark_in_preview_row(window, path, first_row, 0), 10)
            # The mode is the document's: kept, the window closes without asking.
            window.key("ctrl+s")
            wait_until(lambda: self.stored_preview() == "int 2\n",
                       what="the preview mode in settings.xml")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def forms_of_file(self):
        """The forms python3-odf reads in the saved document, each with its storage."""
        script = ("import sys\n"
                  "from odf.opendocument import load\n"
                  "from odf.namespaces import DBNS, XLINKNS\n"
                  "def walk(n):\n"
                  "  for c in n.childNodes:\n"
                  "    if c.nodeType != c.ELEMENT_NODE: continue\n"
                  "    if c.qname == (DBNS, 'component'):\n"
                  "      print(c.getAttrNS(DBNS, 'name'), c.getAttrNS(XLINKNS, 'href'))\n"
                  "    elif c.qname[0] != DBNS or c.qname[1] == 'forms': walk(c)\n"
                  "walk(load(sys.argv[1]).body)\n")
        return self.read_with_odf(script)

    def test_a_form_is_copied_and_a_table_pasted_in_a_chosen_format(self):
        self.add_form("Entry", "<form-of-entry/>")
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-copy-start.png")
            _, list_top = self.bands(window, path)
            chooser_top = list_top - SPLIT + TITLE + CONTENT
            first_row = list_top + TITLE + CONTENT + 9

            # Ctrl+C on the form, Ctrl+V: the copy is named in the "Insert as" dialog, and the
            # saved document has it with its own copy of the form's files.
            self.choose(window, chooser_top, 2)
            window.click(LIST_X + 10, first_row)
            window.sync()
            window.key("ctrl+c")
            wait_until(lambda: FORM_TARGET in window.clipboard_targets(),
                       what="the form on the clipboard")
            window.key("ctrl+v")
            dialog = window.wait_for_window("^Insert as$")
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "application-form-insert-as.png", dialog)
            window.key("ctrl+a")
            window.type("Entry copy")
            window.key("Return")
            wait_until(lambda: dialog not in window.windows(), what="the name dialog closing")
            wait_until(lambda: "Entry copy" in self.forms_of_file(), what="the copy saved")
            self.assertEqual(self.forms_of_file(), "Entry forms/Obj11\nEntry copy forms/Obj12\n")
            done = subprocess.run(["unzip", "-p", self.odb, "forms/Obj12/content.xml"],
                                  capture_output=True, text=True)
            self.assertEqual(done.stdout, "<form-of-entry/>", "install unzip: " + done.stderr)
            window.focus()
            window.sync()
            self.shot(window, "application-form-copied.png")

            # A table copied; Edit > Paste Special offers its formats, HTML is chosen and the
            # copy-table wizard makes a new table of its rows.
            self.choose(window, chooser_top, 0)
            window.click(LIST_X, first_row)
            window.sync()
            window.key("ctrl+c")
            wait_until(lambda: DESCRIPTOR_TARGET in window.clipboard_targets(),
                       what="the table on the clipboard")
            window.key("alt+e")
            wait_until(lambda: [w for w in window.windows() if window.title(w) == ""],
                       what="the Edit menu")
            window.key("s")
            chooser = window.wait_for_window("^Paste Special$")
            window.focus(chooser)
            window.sync(chooser)
            self.shot(window, "application-paste-special.png", chooser)
            window.key("Down", "Down")
            window.sync(chooser)
            self.shot(window, "application-paste-special-html.png", chooser)
            window.key("Return")
            wizard = window.wait_for_window("^Copy table")
            window.focus(wizard)
            window.sync(wizard)
            self.shot(window, "application-paste-special-wizard.png")
            window.key("ctrl+a")
            window.type("fromhtml")
            window.key("Return")
            # Rows without a key: No makes the table without one.
            found = wait_until(
                lambda: "fromhtml" in self.tables() or
                [w for w in window.windows() if window.title(w) == "Quor Base"],
                what="the table or the key question")
            if found is not True:
                window.focus(found[0])
                window.sync(found[0])
                self.shot(window, "application-paste-special-key.png")
                window.key("Tab", "Return")
            wait_until(lambda: "fromhtml" in self.tables(), what="the table in sqlite")
            self.assertEqual(self.sqlite("SELECT * FROM fromhtml;"), "1|apple\n")
            window.focus()
            window.sync()
            self.shot(window, "application-paste-special-done.png")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


class WindowApplicationAdo(unittest.TestCase):
    """The same SQLite database reached through the ADO driver (its provider over the same ODBC
    source): its tables are listed, a table's rows open and take a new row, a table is
    dropped and one renamed, each as sqlite3 then reads the database."""
    tearDown = WindowApplication.tearDown
    sqlite = WindowApplication.sqlite
    tables = WindowApplication.tables
    shot = WindowApplication.shot
    bands = WindowApplication.bands
    choose = WindowApplication.choose
    new_window = WindowApplication.new_window
    type_row = WindowApplication.type_row
    close_rows = WindowApplication.close_rows
    shop = WindowApplication.shop

    def setUp(self):
        self.shop("windowapplicationado-", "qdbc:ado:Provider=MSDASQL;DSN=shop")

    def test_the_tables_of_an_ado_source_open_take_rows_and_are_dropped_and_renamed(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            path = self.shot(window, "application-ado.png")
            tasks_top, list_top = self.bands(window, path)
            first_row = list_top + TITLE + CONTENT + 9
            self.choose(window, tasks_top + TITLE + CONTENT, 0)

            before = window.windows()
            window.click(LIST_X, first_row, repeat=2)
            rows = self.new_window(window, before)
            window.sync(rows)
            self.assertEqual(window.title(rows), "fruit - shop")
            self.shot(window, "application-ado-rows.png")
            window.key("Down")
            self.type_row(window, "2", "pear")
            window.sync(rows)
            window.key("ctrl+s")
            wait_until(lambda: self.sqlite("SELECT NAME FROM fruit ORDER BY ID;") ==
                       "apple\npear\n", what="the new row in sqlite")
            self.close_rows(window, rows)

            window.click(LIST_X + 20, first_row)
            window.key("Down", "Down")
            window.sync()
            window.key("Delete")
            question = window.wait_for_window("^Delete$")
            window.focus(question)
            window.sync(question)
            window.key("shift+Tab", "Return")
            wait_until(lambda: "veg" not in self.tables(), what="veg dropped")
            self.assertEqual(self.tables(), "fruit\nnuts\n")

            window.focus()
            window.sync()
            window.click(LIST_X + 40, first_row)
            window.sync()
            window.key("F2")
            dialog = window.wait_for_window("^Rename To$")
            window.focus(dialog)
            window.sync(dialog)
            window.key("ctrl+a")
            window.type("produce")
            window.key("Return")
            wait_until(lambda: "produce" in self.tables(), what="the table renamed in sqlite")
            self.assertEqual(self.tables(), "nuts\nproduce\n")
            self.assertEqual(self.sqlite("SELECT NAME FROM produce ORDER BY ID;"), "apple\npear\n")
            window.focus()
            window.sync()
            self.shot(window, "application-ado-renamed.png")


if __name__ == "__main__":
    unittest.main()
