"""The data source browser's menu bar and tool bars as a person meets them on an X display of the
test's own: the browser opens on a dBASE table (written by python3-dbf) of a database the test
registers in the office's user configuration; the menus open by a click and by Alt and a title's
letter, their commands sort and refresh the grid (read back through the X clipboard: Ctrl+C
copies the current cell), a tool bar button runs its command, the record's commands are enabled
only once a row is edited, and closing with an edited row asks whether to save it (the answer is
read back from the file). Screenshots of an open menu are kept in the build's
Testing/window-shots (or the directory QUOR_WINDOW_SHOTS names)."""

import os
import shutil
import tempfile
import unittest

from dbdocument import file_url, register_database
from officewindow import OfficeWindow, wait_until

try:
    import dbf
except ImportError:  # reported by setUp, with the package to install
    dbf = None
try:
    from PIL import Image, ImageChops
except ImportError:
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
BROWSER = ".component:DB/DataSourceBrowser"
MENUBAR = os.path.join(PROGRAM, "uiconfig", "dbbrowser", "menubar", "menubar.ui")
TOOLBAR = os.path.join(PROGRAM, "uiconfig", "dbbrowser", "toolbar", "toolbar.ui")
STANDARDBAR = os.path.join(PROGRAM, "uiconfig", "dbbrowser", "toolbar", "standardbar.ui")
FRUIT = [("Banana", 3), ("Apple", 7), ("Cherry", 5)]
# The menu bar along the window's top, the tool bars below it, then the tree (its first entry
# at the top) and the grid.
FILE_TITLE = (24, 11)
MENU_HEIGHT = 22
BARS_BOTTOM = 48
FIRST_ENTRY = (20, BARS_BOTTOM + 9)
# The grid's first data row starts below its header; rows of 18 pixels with their lines, the
# NAME column first, QTY second.
NAME_CELL = (250, 78)
ROW_TOPS = (71, 89, 107)
ROW_HEIGHT = 15
QTY_COLUMN = (325, 421)
NAME_COLUMN = (225, 321)
ICONS = "/usr/share/icons/Adwaita/16x16/actions"




def commands_of(path):
    """The commands a configuration file lists, in order."""
    with open(path, encoding="utf-8") as f:
        return [line.split("\t")[0] for line in f if line.startswith(".orv:")]


class WindowBrowserBars(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(dbf, "python3-dbf is missing: apt-get install python3-dbf "
                             "(and run the test with /usr/bin/python3)")
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowbrowser-")
        root = self.dir.name
        tables = os.path.join(root, "dbase")
        os.makedirs(tables)
        self.table = os.path.join(tables, "fruit.dbf")
        self.write_table()
        # The office's configuration with the database registered as "Fruit".
        self.user = register_database(root, "Fruit", "qdbc:dbase:" + file_url(tables), PROGRAM)

    def tearDown(self):
        self.dir.cleanup()

    def write_table(self):
        t = dbf.Table(self.table, "NAME C(20); QTY N(5,0)", dbf_type="db3")
        t.open(dbf.READ_WRITE)
        for row in FRUIT:
            t.append(row)
        t.close()

    def office(self):
        return OfficeWindow(PROGRAM, [BROWSER], env={"QUOR_USER_DIR": self.user})

    def shot(self, window, name, keep=False):
        path = window.screenshot(os.path.join(self.dir.name, name))
        every = os.environ.get("QUOR_WINDOW_SHOTS")
        if every and os.path.isdir(every):
            shutil.copy(path, every)
        elif keep and os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def popups(self, window):
        return [w for w in window.windows() if w != window.window]

    def wait_popup(self, window):
        return wait_until(lambda: self.popups(window), what="a menu window")[-1]

    def wait_closed(self, window):
        wait_until(lambda: not self.popups(window), what="the menus closing")

    def bars(self, window, name):
        """The window's menu bar and tool bars as a picture."""
        x, y, w, _ = window.geometry()
        return Image.open(self.shot(window, name)).convert("RGB").crop(
            (x, y, x + w, y + BARS_BOTTOM))

    def open_table(self, window):
        """Picks the table in the tree as a person does, by keys from the tree's first entry:
        the data source, its tables, the first table."""
        window.sync()
        window.click(*FIRST_ENTRY)
        for key in ["Right", "Down", "Down", "Right", "Down"]:
            window.key(key)
            window.sync()

    def column(self, window, name, columns=QTY_COLUMN):
        """The grid's cells of a column, row by row, as pictures."""
        picture = Image.open(self.shot(window, name)).convert("RGB")
        x, y, _, _ = window.geometry()
        return [picture.crop((x + columns[0], y + top, x + columns[1], y + top + ROW_HEIGHT))
                .tobytes() for top in ROW_TOPS]

    def choose(self, window, chord, letter):
        """Opens a menu by Alt and its title's letter and chooses an item by its letter."""
        window.key(chord)
        window.sync()
        self.wait_popup(window)
        window.key(letter)
        window.sync()
        self.wait_closed(window)
        window.sync()

    def start_editing(self, window):
        """Edit ▸ Edit Data makes the grid editable; the first row's name is the current cell."""
        self.choose(window, "alt+e", "e")
        window.click(*NAME_CELL)
        window.sync()

    def find_icon(self, window, name):
        """Where the tool bars show the theme's icon: the centre of the place whose pixels are
        the icon's opaque ones (window pixels)."""
        icon = Image.open(os.path.join(ICONS, name + "-symbolic.symbolic.png")).convert("RGBA")
        opaque = [(ix, iy, icon.getpixel((ix, iy))[:3]) for iy in range(icon.height)
                  for ix in range(icon.width) if icon.getpixel((ix, iy))[3] == 255]
        self.assertTrue(opaque, name)
        x, y, w, _ = window.geometry()
        bars = Image.open(self.shot(window, name + ".png")).convert("RGB").crop(
            (x, y + MENU_HEIGHT, x + w, y + BARS_BOTTOM))

        def near(a, b):
            return all(abs(p - q) <= 24 for p, q in zip(a, b))
        for top in range(bars.height - icon.height + 1):
            for left in range(bars.width - icon.width + 1):
                if all(near(bars.getpixel((left + ix, top + iy)), c) for ix, iy, c in opaque):
                    return left + icon.width // 2, MENU_HEIGHT + top + icon.height // 2
        self.fail("no tool bar button shows the icon " + name)

    def test_configuration_lists_only_served_commands(self):
        served = {".orv:DBNewDatabase", ".orv:RecSave", ".orv:RecUndo", ".orv:Cut", ".orv:Copy", ".orv:Paste",
                  ".orv:DSBEditDoc", ".orv:FormSlots/insertRecord", ".orv:FormSlots/deleteRecord",
                  ".orv:RecSearch", ".orv:DSBrowserExplorer", ".orv:Refresh",
                  ".orv:DBRebuildData", ".orv:Sortup", ".orv:SortDown", ".orv:OrderCrit",
                  ".orv:AutoFilter", ".orv:FilterCrit", ".orv:FormFiltered",
                  ".orv:RemoveFilterSort", ".orv:CloseDoc",
                  # the document's commands, handed to the document that takes them
                  ".orv:DataSourceBrowser/InsertColumns", ".orv:DataSourceBrowser/InsertContent",
                  ".orv:DataSourceBrowser/FormLetter",
                  ".orv:DataSourceBrowser/DocumentDataSource"}
        for path in (MENUBAR, TOOLBAR, STANDARDBAR):
            listed = commands_of(path)
            self.assertTrue(listed, path)
            self.assertEqual(set(listed) - served, set(), path)

    def test_menus_open_and_sort_the_grid(self):
        with self.office() as window:
            self.open_table(window)
            # The quantities in the table's order: Banana 3, Apple 7, Cherry 5.
            three, seven, five = self.column(window, "loaded.png")
            self.assertEqual(len({three, seven, five}), 3, "three rows with their quantities")

            # By a click on the first title, as a window of its own below it.
            window.click(*FILE_TITLE)
            window.sync()
            menu = self.wait_popup(window)
            wx, wy, _, _ = window.geometry()
            mx, my, _, _ = window.geometry(menu)
            self.assertLess(my - wy, 2 * MENU_HEIGHT, "the menu opens below its title")
            window.key("Escape")
            window.sync()
            self.wait_closed(window)

            # Alt+D opens Data; its Descending item sorts by the current column (the names).
            window.key("alt+d")
            window.sync()
            self.wait_popup(window)
            self.shot(window, "browser-data-menu.png", keep=True)
            window.key("d")
            window.sync()
            self.wait_closed(window)
            window.sync()
            self.assertEqual(self.column(window, "descending.png"), [five, three, seven],
                             "Cherry, Banana, Apple")
            # Ascending, chosen by the mouse: the first item, right below the title.
            window.key("alt+d")
            window.sync()
            menu = self.wait_popup(window)
            mx, my, _, _ = window.geometry(menu)
            window.click(mx - wx + 30, my - wy + 12)
            window.sync()
            self.wait_closed(window)
            window.sync()
            self.assertEqual(self.column(window, "ascending.png"), [seven, three, five],
                             "Apple, Banana, Cherry")
            # View ▸ Refresh reads the rows again, in the order the browser keeps.
            self.choose(window, "alt+v", "r")
            self.assertEqual(self.column(window, "refreshed.png"), [seven, three, five])
            # Sorted, Data ▸ Reset Filter/Sort is enabled and gives the table's own order back.
            self.choose(window, "alt+d", "r")
            self.assertEqual(self.column(window, "reset.png"), [three, seven, five])
            self.assertTrue(window.alive(), window.why_dead())

    def test_tool_bar_button_sorts(self):
        with self.office() as window:
            self.open_table(window)
            three, seven, five = self.column(window, "loaded.png")
            window.click(*self.find_icon(window, "view-sort-descending"))
            window.sync()
            window.sync()
            self.assertEqual(self.column(window, "descending.png"), [five, three, seven])
            self.shot(window, "browser.png", keep=True)

    def test_refresh_button_offers_the_rebuild(self):
        with self.office() as window:
            self.open_table(window)
            three, seven, five = self.column(window, "loaded.png")
            # Another program gives Banana 7 where it had 3.
            t = dbf.Table(self.table)
            t.open(dbf.READ_WRITE)
            with t[0] as record:
                record.qty = 7
            t.close()
            # The Refresh button's arrow, right of its icon, offers Rebuild, which reads the
            # rows anew.
            x, y = self.find_icon(window, "view-refresh")
            window.click(x + 14, y)
            window.sync()
            self.wait_popup(window)
            self.shot(window, "browser-refresh-menu.png", keep=True)
            window.key("b")
            window.sync()
            self.wait_closed(window)
            window.sync()
            self.assertEqual(self.column(window, "rebuilt.png"), [seven, seven, five])
            self.assertTrue(window.alive(), window.why_dead())

    def test_record_commands_follow_the_edited_row(self):
        with self.office() as window:
            self.open_table(window)
            self.start_editing(window)
            names = self.column(window, "names.png", NAME_COLUMN)
            before = self.bars(window, "bars-before.png")
            # Typing into the cell changes the row: save and undo become enabled.
            window.type("Kiwi")
            window.sync()
            self.assertIsNotNone(ImageChops.difference(
                before, self.bars(window, "bars-edited.png")).getbbox(),
                "the record's commands are enabled once the row is edited")
            # Edit ▸ Undo: Data Input takes the edit back and disables them again.
            self.choose(window, "alt+e", "u")
            self.assertIsNone(ImageChops.difference(
                before, self.bars(window, "bars-undone.png")).getbbox(),
                "the record's commands are disabled again")
            self.assertEqual(self.column(window, "undone.png", NAME_COLUMN), names)

    def edited_and_closed(self, answers):
        """Edits the first name to Kiwi, asks the window to close and answers each question
        with its keys (None: the question is not answered and the window stays); the names in
        the file afterwards."""
        self.write_table()
        with self.office() as window:
            self.open_table(window)
            self.start_editing(window)
            window.type("Kiwi")
            window.sync()
            for close, keys in answers:
                if close == "ctrl+w":
                    window.focus()
                    window.key("ctrl+w")
                else:
                    window.close()
                window.sync()
                question = self.wait_popup(window)
                self.shot(window, "question.png")
                window.focus(question)
                window.key(*keys)
                if keys == ("Escape",):
                    window.sync()
                    self.wait_closed(window)
                    self.assertTrue(window.alive(), window.why_dead())
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        t = dbf.Table(self.table)
        t.open(dbf.READ_ONLY)
        names = sorted(r.name.strip() for r in t)
        t.close()
        return names

    def test_close_with_an_edited_row_asks(self):
        cases = [
            # Cancel keeps the window and the edit; Ctrl+W asks again, Return saves (Yes).
            ([("close", ("Escape",)), ("ctrl+w", ("Return",))], ["Apple", "Cherry", "Kiwi"]),
            # No gives the edit up and closes.
            ([("close", ("Tab", "Return"))], ["Apple", "Banana", "Cherry"]),
        ]
        for answers, names in cases:
            with self.subTest(answers=answers):
                self.assertEqual(self.edited_and_closed(answers), names)


if __name__ == "__main__":
    unittest.main()
