"""A table on a slide as a person meets it on an X display of the test's own: a click in a cell
selects the table and the table object bar shows; the bar's Insert Rows adds a row below the
cell, a shift click in the next cell and the bar's Merge Cells join the two, Ctrl+S saves, and
python3-odf reads the saved table's rows, spans and a cell's vertical alignment. The bar's
Borders frames the selected cell, Format > Table > Fit Rows fits the rows to their texts, and
python3-odf reads the borders and row heights saved. A second click in a cell edits its text,
Tab goes on to the next cell, its row grows with a second paragraph, a row grown by a line and
shrunk again by deleting it is back at its height, and python3-odf reads both texts and the
taller row saved. Format > Table > Sort orders the rows by the clicked cell's column, its Sum
adds a row holding the column's sum, and Ctrl+Z takes the sum back. Its Table Properties
frames the clicked cell by the dialog's first check box, and python3-odf reads the lines saved;
its Table Tool Bar hides the table's bar and shows it again. Screenshots go to
QUOR_WINDOW_SHOTS when
it names a directory, else to test-output/ of the build. Needs python3-pil (run by
/usr/bin/python3)."""

import os
import shutil
import tempfile
import unittest

from officewindow import OfficeWindow
from textprobe import Slide, commands_of, tool_bar_items

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
TABLEBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "toolbar", "tableobjectbar.ui")
# The table's frame on the 28 x 21 cm slide: x, y, width, height in cm; 3 columns, 2 rows.
TABLE_CM = (4.0, 6.0, 15.0, 4.0)
COLUMNS, ROWS = 3, 2


def odf():
    try:
        from odf import draw, opendocument, style, table, text
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    return draw, opendocument, style, table, text


def write_presentation(path, texts="abcdef"):
    """One slide holding a table of three columns and two rows, a text in each cell."""
    draw, opendocument, style, table, text = odf()
    doc = opendocument.OpenDocumentPresentation()
    layout = style.PageLayout(name="PM1")
    layout.addElement(style.PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    master = style.MasterPage(name="Plain", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    # the last cell stands in the middle of its height
    middle = style.Style(name="ceM", family="table-cell")
    middle.addElement(style.TableCellProperties(verticalalign="middle"))
    doc.automaticstyles.addElement(middle)
    page = draw.Page(name="Cells", masterpagename=master)
    x, y, w, h = TABLE_CM
    frame = draw.Frame(x="%gcm" % x, y="%gcm" % y, width="%gcm" % w, height="%gcm" % h)
    grid = table.Table()
    for _ in range(COLUMNS):
        grid.addElement(table.TableColumn())
    for r in range(ROWS):
        row = table.TableRow()
        for c in range(COLUMNS):
            cell = table.TableCell()
            if r * COLUMNS + c == 5:
                cell.setAttribute("stylename", middle)
            cell.addElement(text.P(text=texts[r * COLUMNS + c]))
            row.addElement(cell)
        grid.addElement(row)
    frame.addElement(grid)
    page.addElement(frame)
    doc.presentation.addElement(page)
    doc.save(path)


def vertical_aligns(doc, row):
    """The vertical alignment of each cell of the row by its automatic style; None for none."""
    _, _, style, _, _ = odf()
    aligns = {}
    for s in doc.automaticstyles.getElementsByType(style.Style):
        for p in s.getElementsByType(style.TableCellProperties):
            aligns[s.getAttribute("name")] = p.getAttribute("verticalalign")
    return [aligns.get(c.getAttribute("stylename")) for c in row.childNodes
            if c.qname[1] == "table-cell"]


def format_item(label):
    """Where the Format menu's item of that label stands among its items (separators left
    out), as Down keys from its first item reach it."""
    menubar = os.path.join(PROGRAM, "uiconfig", "qbrevant", "menubar", "menubar.ui")
    items, depth, in_format = [], 0, False
    for line in open(menubar, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if fields[0] == "Menu":
            depth += 1
            if depth == 2 and in_format:
                items.append(fields[1])
            if depth == 1:
                in_format = fields[1] == "F~ormat"
        elif fields[0] == "End":
            depth -= 1
        elif depth == 1 and in_format and fields[0] not in ("-", "") and \
                not fields[0].startswith("#"):
            items.append(fields[1])
    return items.index(label)


def table_items():
    """The labels of Format > Table's items."""
    menubar = os.path.join(PROGRAM, "uiconfig", "qbrevant", "menubar", "menubar.ui")
    items, inside = [], False
    with open(menubar, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "Menu":
                inside = fields[1] == "Tabl~e"
            elif fields[0] == "End":
                inside = False
            elif inside and fields[0] not in ("-", "") and not fields[0].startswith("#"):
                items.append(fields[1])
    return items


def saved_cell_borders(path):
    """{(column, row): {side: fo:border-side}} of the sides with a line of the first table's
    cells, and the rows' style:row-height (None where a row names none)."""
    _, opendocument, style, table, _ = odf()
    doc = opendocument.load(path)
    props, heights = {}, {}
    for s in doc.automaticstyles.getElementsByType(style.Style):
        for p in s.getElementsByType(style.TableCellProperties):
            props[s.getAttribute("name")] = p
        for p in s.getElementsByType(style.TableRowProperties):
            heights[s.getAttribute("name")] = p.getAttribute("rowheight")
    grid = doc.getElementsByType(table.Table)[0]
    borders, rows = {}, []
    for r, row in enumerate(grid.getElementsByType(table.TableRow)):
        rows.append(heights.get(row.getAttribute("stylename")))
        for c, cell in enumerate(row.getElementsByType(table.TableCell)):
            p = props.get(cell.getAttribute("stylename"))
            sides = {side: p.getAttribute("border" + side) for side in
                     ("top", "bottom", "left", "right")} if p else {}
            sides = {k: v for k, v in sides.items() if v and v != "none"}
            if sides:
                borders[(c, r)] = sides
    return borders, rows


def saved_table(path):
    """[[(text, columns spanned, rows spanned) or "covered" per cell] per row] of the first
    table of the saved file, and each row's cells' vertical alignments."""
    _, opendocument, _, table, _ = odf()
    from odf import teletype
    doc = opendocument.load(path)
    grids = doc.getElementsByType(table.Table)
    if not grids:
        raise AssertionError("no table in the saved file")
    rows, aligns = [], []
    for row in grids[0].getElementsByType(table.TableRow):
        aligns.append(vertical_aligns(doc, row))
        cells = []
        for cell in row.childNodes:
            if cell.qname[1] == "covered-table-cell":
                cells.append("covered")
            elif cell.qname[1] == "table-cell":
                cells.append((teletype.extractText(cell),
                              int(cell.getAttribute("numbercolumnsspanned") or 1),
                              int(cell.getAttribute("numberrowsspanned") or 1)))
        rows.append(cells)
    return rows, aligns


class WindowTables(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowtables-")
        self.doc = os.path.join(self.dir.name, "cells.odp")
        write_presentation(self.doc)

    def tearDown(self):
        self.dir.cleanup()

    def keep(self, path, name):
        """A copy of the file among the screenshots, for looking at it (or opening it) later."""
        keep = os.environ.get("QUOR_WINDOW_SHOTS")
        if not keep or not os.path.isdir(keep):
            keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
            os.makedirs(keep, exist_ok=True)
        shutil.copy(path, os.path.join(keep, "tables-" + name))

    def shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name), window.window)
        self.keep(path, name)
        return path

    def cell_centre(self, slide, column, row):
        x, y, w, h = TABLE_CM
        return slide.centre((x + w * column / COLUMNS, y + h * row / ROWS, w / COLUMNS,
                             h / ROWS))

    def table_bar(self, before, after):
        """The table bar's items as drawn: the items of the bars with the table selected that
        were not drawn before, as many as the bar has commands, in their order."""
        old = {(top, item) for top, row in before for item in row}
        new = [((left + right) // 2, top + 14) for top, row in after for left, right in row
               if (top, (left, right)) not in old]
        return new

    def shift_click(self, window, x, y):
        window.run(["xdotool"] + window.moves(window._at(x, y, window.window)) +
                   ["keydown", "shift", "click", "1", "keyup", "shift"])

    def test_a_selected_table_shows_its_bar_which_inserts_a_row_and_merges_cells(self):
        from PIL import Image
        commands = commands_of(TABLEBAR)
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            slide = Slide(self.shot(window, "start.png"))
            before = tool_bar_items(slide.image)
            window.click(*self.cell_centre(slide, 0, 0))
            window.sync()
            window.sync()
            selected = Image.open(self.shot(window, "selected.png")).convert("RGB")
            items = self.table_bar(before, tool_bar_items(selected))
            row = [item for item in items if items and item[1] == items[0][1]]
            # The checked alignment's frame may touch its neighbour: one item fewer is drawn.
            self.assertGreaterEqual(len(row), len(commands) - 1,
                                    "the table bar did not show: %s" % items)
            # The commands up to Split Cells are labels apart from each other.
            plain = commands.index(".orv:SplitCell") + 1
            bar = dict(zip(commands[:plain], row[:plain]))
            window.click(*bar[".orv:InsertRows"])
            window.sync()
            window.sync()
            # The bars stay; the slide is found again as the view shows it now.
            slide = Slide(self.shot(window, "row-inserted.png"))
            self.assertTrue(window.alive(), window.why_dead())
            global ROWS
            rows, ROWS = ROWS, ROWS + 1
            try:
                x, y, w, h = TABLE_CM
                # the frame grew by a row: its cells keep their height
                window.click(*slide.centre((x + w / 6, y + h / rows / 2, 0, 0)))
                window.sync()
                self.shift_click(window, *slide.centre((x + w / 2, y + h / rows / 2, 0, 0)))
                window.sync()
                window.sync()
                cells = Slide(self.shot(window, "two-cells.png"))
                # the two cells are shaded, the third of their row is not
                shades = [cells.image.getpixel(cells.centre(
                    (x + w * c / COLUMNS + 0.5, y + 0.5, 0, 0))) for c in range(COLUMNS)]
                self.assertEqual(shades[0], shades[1])
                self.assertNotEqual(shades[1], shades[2], "no selected cells shown: %s" % shades)
                window.click(*bar[".orv:MergeCells"])
                window.sync()
                window.sync()
            finally:
                ROWS = rows
            self.shot(window, "merged.png")
            self.assertTrue(window.alive(), window.why_dead())
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
        rows, aligns = saved_table(self.doc)
        self.assertEqual(rows, [
            [("ab", 2, 1), "covered", ("c", 1, 1)],
            [("", 1, 1), ("", 1, 1), ("", 1, 1)],
            [("d", 1, 1), ("e", 1, 1), ("f", 1, 1)],
        ])
        # the cell that stood in the middle still does
        self.assertEqual(aligns[2], [None, None, "middle"])

    def test_the_bar_frames_a_cell_and_fits_the_rows_to_their_texts(self):
        from PIL import Image
        commands = commands_of(TABLEBAR)
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            slide = Slide(self.shot(window, "borders-start.png"))
            before = tool_bar_items(slide.image)
            window.click(*self.cell_centre(slide, 1, 0))
            window.sync()
            window.sync()
            selected = Image.open(self.shot(window, "borders-selected.png")).convert("RGB")
            items = self.table_bar(before, tool_bar_items(selected))
            row = [item for item in items if items and item[1] == items[0][1]]
            plain = commands.index(".orv:OptimizeTable") + 1
            self.assertGreaterEqual(len(row), plain, "the table bar did not show: %s" % items)
            bar = dict(zip(commands[:plain], row[:plain]))
            window.click(*bar[".orv:SetBorderStyle"])
            window.sync()
            window.sync()
            framed = Slide(self.shot(window, "borders-framed.png"))
            self.assertTrue(window.alive(), window.why_dead())
            # the frame's lines are drawn dark on the selected cell's edges
            x, y, w, h = TABLE_CM
            left = framed.centre((x + w / COLUMNS, y + h / ROWS / 2, 0, 0))
            self.assertLess(sum(framed.image.getpixel(left)), 3 * 100,
                            "no border on the cell's left edge: %s" % (framed.image.getpixel(left),))
            # Format > Table > Fit Rows, by keys
            window.focus(window.window)
            window.key("alt+o")
            window.sync()
            window.key(*["Down"] * format_item("Tabl~e"), "Right")
            window.sync()
            window.key("Return")
            window.sync()
            window.sync()
            self.shot(window, "borders-fitted.png")
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
        self.keep(self.doc, "borders.odp")
        borders, heights = saved_cell_borders(self.doc)
        line = "0.026cm solid #000000"
        every = {side: line for side in ("top", "bottom", "left", "right")}
        # the cell and its neighbours' sides across its edges
        self.assertEqual(borders, {(1, 0): every, (0, 0): {"right": line},
                                   (2, 0): {"left": line}, (1, 1): {"top": line}})
        # the single lines of text need less than the rows' even share of the 4 cm frame
        self.assertEqual(len(heights), ROWS)
        self.assertEqual(heights[0], heights[1], heights)
        self.assertTrue(heights[0] and heights[0].endswith("cm") and
                        0.3 < float(heights[0][:-2]) < 1.5, heights)

    def table_menu(self, window, label):
        """Runs the item of that label of Format > Table by the underlined letters."""
        self.assertIn(label, table_items())
        window.focus(window.window)
        window.key("alt+o")
        window.sync()
        window.key("e")
        window.sync()
        window.key(label[label.index("~") + 1].lower())
        window.sync()
        window.sync()

    def test_the_menu_sorts_the_rows_and_sums_a_column(self):
        write_presentation(self.doc, ["30", "b", "x", "12", "a", "y"])
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            slide = Slide(self.shot(window, "sort-start.png"))
            window.click(*self.cell_centre(slide, 0, 0))
            window.sync()
            window.sync()
            self.table_menu(window, "~Sort")
            self.shot(window, "sorted.png")
            self.table_menu(window, "S~um")
            self.shot(window, "summed.png")
            self.assertTrue(window.alive(), window.why_dead())
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
            summed = os.path.join(self.dir.name, "summed.odp")
            shutil.copy(self.doc, summed)
            window.key("ctrl+z")
            window.sync()
            window.key("ctrl+s")
            window.sync()
            window.sync()
        self.keep(summed, "summed.odp")
        rows, _ = saved_table(summed)
        self.assertEqual(rows, [
            [("12", 1, 1), ("a", 1, 1), ("y", 1, 1)],
            [("30", 1, 1), ("b", 1, 1), ("x", 1, 1)],
            [("42", 1, 1), ("", 1, 1), ("", 1, 1)],
        ])
        rows, _ = saved_table(self.doc)
        self.assertEqual(rows, [
            [("12", 1, 1), ("a", 1, 1), ("y", 1, 1)],
            [("30", 1, 1), ("b", 1, 1), ("x", 1, 1)],
        ], "one undo takes the sum's row back")

    def test_the_table_dialog_frames_the_cells_and_the_bar_hides_and_comes_back(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            slide = Slide(self.shot(window, "dialog-start.png"))
            before = tool_bar_items(slide.image)
            window.click(*self.cell_centre(slide, 1, 0))
            window.sync()
            window.sync()
            self.table_menu(window, "Table ~Properties...")
            dialog = window.wait_for_window("^Table Properties$")
            self.shot(window, "dialog-open.png")
            window.focus(dialog)
            # the first row: lines around the cells
            window.key("space", "Return")
            window.sync()
            window.sync()
            self.assertEqual(window.windows("^Table Properties$"), [], "the dialog stayed")
            # the table's bar is a row of its own above the text's bar
            def bar_rows(name):
                shot = Slide(self.shot(window, name))
                return sorted({y for _, y in self.table_bar(before, tool_bar_items(shot.image))
                               if y < shot.image.height // 4})
            shown = bar_rows("dialog-framed.png")
            self.assertEqual(len(shown), 2, "the table and text bars: %s" % shown)
            self.table_menu(window, "Table Tool ~Bar")
            self.assertEqual(len(bar_rows("dialog-bar-hidden.png")), 1, "the table bar stayed")
            self.table_menu(window, "Table Tool ~Bar")
            self.assertEqual(bar_rows("dialog-bar-back.png"), shown,
                             "the table bar did not come back")
            self.assertTrue(window.alive(), window.why_dead())
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
        self.keep(self.doc, "dialog.odp")
        borders, _ = saved_cell_borders(self.doc)
        line = "0.026cm solid #000000"
        every = {side: line for side in ("top", "bottom", "left", "right")}
        self.assertEqual(borders, {(1, 0): every, (0, 0): {"right": line},
                                   (2, 0): {"left": line}, (1, 1): {"top": line}})

    def test_a_click_in_a_cell_types_into_it_and_tab_goes_on(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            slide = Slide(self.shot(window, "typing-start.png"))
            first = self.cell_centre(slide, 0, 1)
            window.click(*first)
            window.sync()
            window.sync()
            # the table is marked; a second click opens the cell's text
            window.click(*first)
            window.sync()
            window.sync()
            window.focus(window.window)
            window.type("Xy")
            window.key("Tab")
            window.sync()
            window.type("Zw")
            # a second paragraph: the row grows so that it shows
            window.key("Return")
            window.type("v")
            window.sync()
            window.sync()
            self.shot(window, "typing-typed.png")
            # a click into "b" above: a second line grows its row, deleting it shrinks it back
            window.click(*self.cell_centre(slide, 1, 0))
            window.sync()
            window.key("End")
            window.key("Return")
            window.type("w")
            window.sync()
            self.shot(window, "typing-grown.png")
            window.key("BackSpace", "BackSpace")
            window.sync()
            window.sync()
            self.shot(window, "typing-shrunk.png")
            self.assertTrue(window.alive(), window.why_dead())
            window.key("ctrl+s")
            window.sync()
            window.sync()
        self.keep(self.doc, "typed.odp")
        rows, _ = saved_table(self.doc)
        self.assertEqual(rows, [
            [("a", 1, 1), ("b", 1, 1), ("c", 1, 1)],
            [("dXy", 1, 1), ("eZwv", 1, 1), ("f", 1, 1)],
        ])
        _, heights = saved_cell_borders(self.doc)
        self.assertTrue(all(h and h.endswith("cm") for h in heights), heights)
        # the first row is back at one line's height, the second keeps its two
        self.assertGreater(float(heights[1][:-2]), float(heights[0][:-2]), heights)
