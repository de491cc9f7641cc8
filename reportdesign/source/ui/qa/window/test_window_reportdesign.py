"""The report designer as a person meets it on an X display of the test's own: quoroffice opens
a report definition (a package the test writes) in the designer's window with its menus and
tool bars; the Label button of the report controls and a click into the detail section insert
a label there, a drag moves it, Ctrl+Z puts it back, an arrow key nudges it, Delete and Ctrl+Z
take it out and back, Ctrl+A, Ctrl+C and Ctrl+V paste a copy, a drag of the copy onto the
first shows the first in the warning colour and is refused, a rubber band marks both, the
property browser (in the designer's window, right of the design) changes a label's text
(drawn at once), Format > Bold draws it bold, and Ctrl+S in the browser saves the text typed,
with both labels marked a text typed there goes to both (one Ctrl+Z takes it back),
View > Page Header/Footer by the keyboard adds two sections (each with its ruler and end
marker), a drag of the detail's band makes it taller (Ctrl+Z back), the page header's button
collapses and expands it, Ctrl+S saves, and python3-odf
reads the saved report's labels. A second run fills a formatted field's
formula through the formula dialog and sets the page's left margin in the page dialog, and
python3-odf reads both from the saved report. A third run chooses a triangle in the tool box's
Basic Shapes palette, drags it into the detail (drawn as a triangle, not a box) and copies a
group in the Sorting and Grouping window with Ctrl+C and Ctrl+V; python3-odf reads the custom
shape and both groups with their headers. A fourth colours the detail and a label's
text through the format tool bar's lists, names the label's font in its font box, zooms to
200 % through View > Zoom, scrolls the view with the arrow keys and on by a rubber band
held past the view's edge, and python3-odf reads the colours and the font. A fifth places a label
on the grid, switches snapping off, drags the splitter between the design and the property
browser and finds both so after the report is saved and opened again. The chart, the walk of
every command, distribution, the browser's width kept for the next designer and the display's
end are in test_window_reportdesign_more.py.
The design view's screenshot is kept in the build's Testing/window-shots
(or the directory QUOR_WINDOW_SHOTS names)."""

import os
import shutil
import tempfile
import unittest
import zipfile
import xml.etree.ElementTree as ET

from menuwalk import MenuWalk, accelerator_keys, buttons_in, menu_items, toolbar_items
from officewindow import OfficeWindow, wait_until
from propertypane import properties_shown, wait_for_properties
from reportpackage import write_report

try:
    from PIL import Image
except ImportError:  # reported by setUp, with the package to install
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
ICONS = "/usr/share/icons/Adwaita/16x16"
MENU_HEIGHT = 22
# Where the sections begin across the view: the marker's width, then the page's left margin
# (2 cm, 75 px at 96 dpi); the label's colours as the section window paints them.
SECTION_LEFT = 120
SECTION_WHITE = (255, 255, 255)
HANDLE = (0x00, 0x50, 0xC8)
# The distribution dialog's Left button across and its OK (the dialog's pixels).
DISTRIBUTE_LEFT = (100, 42)
DISTRIBUTE_OK = (288, 126)
# A control a drag would cover.
IN_THE_WAY = (0xFF, 0x80, 0x80)
BORDER = (0x80, 0x80, 0x80)
# The vertical ruler at the right of each section's marker; the marker's colours, plain and
# marked; the middle of its collapse button, from the section's top-left.
RULER_WIDTH = 20
MARKER_COLOURS = ((0xDC, 0xE6, 0xF0), (0x9C, 0xB8, 0xD8))
COLLAPSE_BUTTON = (10, 12)
# A label is 3 cm by 0.5 cm: 113 by 18 px.
LABEL_SIZE = (113, 18)
RPT = "{urn:tav:names:quor:xmlns:report:1.0}"
# Inside the dialogs (their own top windows) and the property browser: the data field's
# formula button (second on the field's Data page), the function list's third entry (IF), the
# first argument, the Insert button, the page dialog's left margin, the formula dialog's
# formula.
DATA_FIELD_BUTTON = (361, 41)
FUNCTION_LIST_IF = (60, 125)
ARGUMENT_X, ARGUMENT_Y = 400, 95
INSERT_BUTTON = (270, 187)
LEFT_MARGIN_FIELD = (190, 111)
# The page dialog's page numbers and page layout lists, the character dialog's alignment and
# position lists (their top-left corners), each FIELD_SIZE.
PAGE_NUMBERS_FIELD = (130, 250)
PAGE_LAYOUT_FIELD = (130, 280)
CHARACTER_ALIGNMENT = (140, 160)
CHARACTER_POSITION = (490, 160)
CHARACTER_STRIKETHROUGH = (520, 51)
FIELD_SIZE = (120, 22)
FORMULA_EDIT = (400, 277)
# Inside the Sorting and Grouping window: its expression box and its first group row.
EXPRESSION_BOX = (60, 140)
FIRST_GROUP_ROW = (60, 46)
DRAW = "{urn:oasis:names:tc:opendocument:xmlns:drawing:1.0}"
# The zoom dialog's percentage field.
ZOOM_FIELD = (185, 105)
# The format tool bar's boxes show white fields; its colour buttons start with red and
# yellow in a picture 14 px wide whose left edge is 23 px left of the button's arrow. A colour
# palette's cells are 22 px square, six to a row below the row for no colour, inside a 1 px
# border; Red is its eighth colour.
FIELD_WHITE = (255, 255, 255)
RED = (0xFF, 0x00, 0x00)
YELLOW = (0xFF, 0xFF, 0x00)
COLOUR_PICTURE = 14
ARROW_FROM_COLOUR = 23
COLOUR_CELL = 22
COLOUR_COLUMNS = 6
RED_ENTRY = 8
LIGHT_YELLOW = (0xFF, 0xFF, 0xCC)
MARGIN_GREY = (0xE8, 0xE8, 0xE8)
# The shapes' fill in the view and on the tool box's shape buttons; a palette's cells (28 px
# square, six to a row, inside a 1 px border) and a button's arrow, 28 px right of the left
# edge of its picture.
SHAPE_FILL = (0x72, 0x9F, 0xCF)
PALETTE_CELL = 28
PALETTE_COLUMNS = 6
ARROW_FROM_PICTURE = 24
TRIANGLE = 7  # "isosceles-triangle" in the basic shapes
# A chart made by a click is 5 cm square: 189 px. In the property browser a line is 24 px
# high, the first one's editor 17 px down; a chart's Data page lists
# its master fields first, its detail fields second.
CHART_SIDE = 189
BROWSER_FIRST_LINE_Y = 17
BROWSER_EDITOR_X = 220
BROWSER_LINE_STEP = 24
CHART_LINE_X = 280
CHART_MASTER_LINE = 0
CHART_DETAIL_LINE = 1
# The browser's page tabs sit above its status line at the bottom: the Data tab follows
# General's.
BROWSER_DATA_TAB_X = 90
# The status bar's zoom field, from the designer window's bottom left corner.
ZOOM_STATUS_FIELD = (40, -12)
BROWSER_TABS_ABOVE_BOTTOM = 40


# Hundredths of a millimetre a pixel at 100 %.
HMM_PER_PIXEL = 2540 / 96

MENUBAR = os.path.join(PROGRAM, "uiconfig", "dbreport", "menubar", "menubar.ui")
# The two labels of the menu walk: one placed by a click (3 cm by 0.5 cm), one drawn by a drag
# to another size, both in the detail (offsets from the section's left and top, in px).
WALK_FIRST = (200, 20)
WALK_SECOND = (400, 45, 560, 85)
# Aligned to each other or made alike, they need two marked; they and every edit of the report
# are taken back after, the view switches are chosen again, so the next item finds the labels
# where they were.
WALK_BOTH = {".orv:" + c for c in (
    "ObjectAlignLeft AlignCenter ObjectAlignRight AlignUp AlignMiddle AlignDown SmallestWidth "
    "SmallestHeight GreatestWidth GreatestHeight").split()}
WALK_UNDONE = WALK_BOTH | {".orv:" + c for c in (
    "Redo Cut Paste Delete PageHeaderFooter ReportHeaderFooter Bold Italic Underline "
    "SectionAlignLeft SectionAlignCenter SectionAlignRight SectionAlignTop SectionAlignMiddle "
    "SectionAlignBottom").split()}
WALK_AGAIN = {".orv:ShowRuler", ".orv:GridVisible", ".orv:GridUse"}
WALK_SKIPPED = {".orv:CloseDoc"}  # closes the window: its own test is in the floaters' file
# The section's context menu (a right click on a label), its items in order.
WALK_CONTEXT_MENU = [".orv:" + c for c in (
    "Cut Copy Paste Delete SelectAllInSection PageHeaderFooter ReportHeaderFooter BackColor "
    "ControlProperties").split()]
ACCELERATORS = os.path.join(PROGRAM, "..", "share", "uiconfig", "dbreport", "accelerator.tsv")
# The tool bars as the designer lays them out: its own bar, the report controls and the format
# bar in the first row (walked by their buttons' icons: their other buttons have palettes or
# are boxes, driven by tests of their own), the alignment bars in the second, the sizes in the
# third (every button by its picture or text, the middle of the row at these heights).
TOOLBAR_DIR = os.path.join(PROGRAM, "uiconfig", "dbreport", "toolbar")
ICON_BARS = [os.path.join(TOOLBAR_DIR, n + ".ui") for n in ("toolbar", "reportcontrols",
                                                             "Formatting")]
TEXT_BARS = [os.path.join(TOOLBAR_DIR, n + ".ui") for n in ("alignmentbar", "sectionalignmentbar",
                                                             "resizebar")]
TEXT_BAR_ROWS = (MENU_HEIGHT + 41, MENU_HEIGHT + 69)


class ReportDesignWindowCase(unittest.TestCase):
    """What the designer's window tests share: a report of their own and ways to look at the
    window. No tests of its own."""

    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil "
                             "(and run the test with /usr/bin/python3)")
        self.dir = tempfile.TemporaryDirectory(prefix="windowreport-")
        self.report = write_report(os.path.join(self.dir.name, "fruit.lrp"))

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, keep=False):
        path = window.screenshot(os.path.join(self.dir.name, name))
        every = os.environ.get("QUOR_WINDOW_SHOTS")
        if every and os.path.isdir(every):
            shutil.copy(path, every)
        elif keep and os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return Image.open(path).convert("RGB")

    def pixel(self, window, picture, x, y):
        # A picture holds still: the window's place in it is asked for once.
        places = picture.__dict__.setdefault("window_places", {})
        if window.window not in places:
            places[window.window] = window.geometry()[:2]
        wx, wy = places[window.window]
        return picture.getpixel((wx + x, wy + y))

    def in_section(self, window, picture, y):
        """Whether the row shows a section: its white beside the grey of the page's left
        margin (the tool bars' white fields have no margin beside them)."""
        return (self.pixel(window, picture, SECTION_LEFT + 200, y) == SECTION_WHITE and
                self.pixel(window, picture, SECTION_LEFT + 20, y) == MARGIN_GREY)

    def detail_top(self, window, picture):
        """The first row of the detail section: the section's white below the bars, one
        pixel right of the grid's dots."""
        _, _, _, h = window.geometry()
        for y in range(MENU_HEIGHT, h):
            if self.in_section(window, picture, y):
                return y
        self.fail("no section is shown")

    def section_runs(self, window, picture):
        """The sections shown: the first and last rows of each run of section white down a
        column of the view."""
        _, _, _, h = window.geometry()
        runs, start = [], None
        for y in range(MENU_HEIGHT, h):
            white = self.in_section(window, picture, y)
            if white and start is None:
                start = y
            elif not white and start is not None:
                runs.append((start, y - 1))
                start = None
        if start is not None:
            runs.append((start, h - 1))
        return runs

    def section_count(self, window, picture):
        return len(self.section_runs(window, picture))

    def find_icon(self, window, picture, name, context="actions"):
        """Where the tool bars show the theme's icon (window pixels)."""
        icon = Image.open(os.path.join(ICONS, context, name + "-symbolic.symbolic.png"))
        icon = icon.convert("RGBA")
        opaque = [(ix, iy, icon.getpixel((ix, iy))[:3]) for iy in range(icon.height)
                  for ix in range(icon.width) if icon.getpixel((ix, iy))[3] == 255]
        x, y, w, _ = window.geometry()
        bars = picture.crop((x, y + MENU_HEIGHT, x + w, y + MENU_HEIGHT + 30))

        def near(a, b):
            return all(abs(p - q) <= 24 for p, q in zip(a, b))
        for top in range(bars.height - icon.height + 1):
            for left in range(bars.width - icon.width + 1):
                if all(near(bars.getpixel((left + ix, top + iy)), c) for ix, iy, c in opaque):
                    return left + icon.width // 2, MENU_HEIGHT + top + icon.height // 2
        self.fail("no tool bar button shows the icon " + name)

    def shape_button_arrow(self, window, picture):
        """The arrow of the first shape family's button (Basic Shapes, showing a diamond): right
        of the first picture in the shapes' fill along the tool bars (window pixels)."""
        x0, y0, w, _ = window.geometry()
        found = [(x, y) for y in range(MENU_HEIGHT, MENU_HEIGHT + 90) for x in range(w)
                 if picture.getpixel((x0 + x, y0 + y)) == SHAPE_FILL]
        self.assertTrue(found, "no tool bar button shows a shape")
        left = min(x for x, _ in found)
        first = [(x, y) for x, y in found if x < left + 20]
        middle = (min(y for _, y in first) + max(y for _, y in first)) // 2
        return left + ARROW_FROM_PICTURE, middle

    def saved_labels_when_whole(self):
        """The saved labels' texts, none while the package is being written."""
        try:
            return self.saved_labels()[0]
        except (zipfile.BadZipFile, KeyError, ET.ParseError):
            return []

    def dark_count(self, window, picture, left, top, right, bottom):
        """How many pixels of the rectangle (window pixels) are dark: drawn text."""
        return sum(sum(self.pixel(window, picture, px, py)) < 300
                   for px in range(left, right) for py in range(top, bottom))

    def text_columns(self, window, picture, dialog, left, top):
        """How many columns of a dialog's field (its top-left in the dialog's pixels, a field
        of FIELD_SIZE) show text: a field drawing only its value's last character has few."""
        x0, y0, _, _ = window.geometry(dialog)
        width, height = FIELD_SIZE
        return sum(any(sum(picture.getpixel((x0 + x, y0 + y))) < 300
                       for y in range(top + 3, top + height - 3))
                   for x in range(left + 3, left + width - 24))

    def dark_in(self, window, picture, left, top, right, bottom):
        """Whether text is drawn in the rectangle (window pixels): a dark pixel there."""
        return self.dark_count(window, picture, left, top, right, bottom) > 0

    def label_at(self, window, x, y, name):
        """Waits until the marked label's top-left handle is drawn at the point."""
        return wait_until(lambda: self.pixel(window, self.shot(window, name), x, y) == HANDLE,
                          what="the marked label's handle at (%d, %d)" % (x, y))

    def saved_labels(self):
        """The labels of the saved report's detail, as python3-odf reads their texts, and the
        report components the package's detail holds."""
        try:
            from odf.opendocument import load
            from odf import text, teletype
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf "
                      "(and run the test with /usr/bin/python3)")
        doc = load(self.report)
        texts = [teletype.extractText(p) for p in doc.body.getElementsByType(text.P)]
        with zipfile.ZipFile(self.report) as z:
            root = ET.fromstring(z.read("content.xml"))
        components = root.findall(".//%sdetail//%sreport-component" % (RPT, RPT))
        return [t for t in texts if t], len(components)

    def format_bar_fields(self, window, picture):
        """The format tool bar's font name box and the arrows of its font colour and
        background colour buttons (window pixels): the buttons found by the colours they
        start with, red under the font colour's letter and a yellow box, the name box as the
        first white field left of them in the row of the yellow box."""
        x0, y0, w, _ = window.geometry()

        def pixels(colour):
            found = [(x, y) for y in range(MENU_HEIGHT, MENU_HEIGHT + 90) for x in range(w)
                     if picture.getpixel((x0 + x, y0 + y)) == colour]
            self.assertTrue(found, "no tool bar button shows the colour %r" % (colour,))
            return found

        def arrow(found):
            left = min(x for x, _ in found)
            first = [(x, y) for x, y in found if x < left + COLOUR_PICTURE]
            middle = (min(y for _, y in first) + max(y for _, y in first)) // 2
            return left + ARROW_FROM_COLOUR, middle
        font_colour, background = arrow(pixels(RED)), arrow(pixels(YELLOW))
        y = background[1]
        start = None
        for x in range(font_colour[0]):
            white = self.pixel(window, picture, x, y) == FIELD_WHITE
            if white and start is None:
                start = x
            elif not white and start is not None:
                if x - start >= 30:
                    return ((start + x) // 2, y), font_colour, background
                start = None
        self.fail("no font name box left of the colour buttons in row %d" % y)

    def colour_cell(self, index):
        """The centre of a colour palette's entry (its own window's pixels): entry 0 the row
        above the grid, the others six to a row below it."""
        if index == 0:
            return 1 + COLOUR_COLUMNS * COLOUR_CELL // 2, 1 + COLOUR_CELL // 2
        i = index - 1
        return (1 + (i % COLOUR_COLUMNS) * COLOUR_CELL + COLOUR_CELL // 2,
                1 + (i // COLOUR_COLUMNS + 1) * COLOUR_CELL + COLOUR_CELL // 2)

    def chart_drawn_at(self, window, picture, x, y):
        """Whether a chart's picture (a white frame with three bars) has its top-left at the
        point: its middle bar filled, the gap left of it white."""
        side = CHART_SIDE
        return (self.pixel(window, picture, x + side // 2, y + side * 13 // 20) == SHAPE_FILL and
                self.pixel(window, picture, x + side * 5 // 14, y + side * 13 // 20) ==
                SECTION_WHITE)

    def toolbar_buttons(self, window):
        """(command, x, y, half width) of the tool bar buttons walked, in window pixels."""
        picture = self.shot(window, "toolbars.png")
        buttons = []
        for path in ICON_BARS:
            with open(path, encoding="utf-8") as f:
                for fields in (line.split("\t") for line in f.read().splitlines()):
                    # A third field "*" names no icon (a controller follows).
                    if len(fields) > 2 and fields[2] not in ("", "*") and \
                            not fields[0].startswith("#"):
                        try:
                            x, y = self.find_icon(window, picture, fields[2])
                        except AssertionError:
                            continue  # disabled, so drawn faded: its menu item is walked
                        buttons.append((fields[0], x, y, None))
        x, y, w, h = window.geometry()
        found = buttons_in(picture.crop((x, y, x + w, y + h)), TEXT_BAR_ROWS)
        commands = toolbar_items(TEXT_BARS)
        self.assertEqual(len(found), len(commands), "the alignment and size bars' buttons")
        buttons += [(c, (left + right) // 2, row, (right - left) // 2)
                    for c, (left, right, row, _) in zip(commands, found)]
        return buttons

    def report_of(self, window):
        """The report definition the designer's frame shows, over the bridge."""
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        frames = desktop.getFrames()
        for i in range(frames.getCount()):
            controller = frames.getByIndex(i).getController()
            model = controller.getModel() if controller is not None else None
            if model is not None and model.supportsService(
                    "com.tav.quor.report.ReportDefinition"):
                return model
        self.fail("no frame shows the report")

    def view_settings(self):
        """The saved report's view settings as {name: text}."""
        with zipfile.ZipFile(self.report) as z:
            root = ET.fromstring(z.read("settings.xml"))
        config = "{urn:oasis:names:tc:opendocument:xmlns:config:1.0}"
        return {item.get(config + "name"): item.text for item in root.iter(config + "config-item")}

    def designer_beside_properties(self, window):
        """For a report saved with the property browser shown: the browser, in the
        designer's window right of the design."""
        browser = wait_for_properties(window)
        bx, by, bw, bh = browser.geometry()
        wx, wy, ww, wh = window.geometry()
        self.assertTrue(wx + SECTION_LEFT < bx and bx + bw <= wx + ww and
                        wy <= by and by + bh <= wy + wh, (browser.geometry(), window.geometry()))
        return browser

    def show_data_page(self, window, browser):
        """The property browser's Data page, by a click on its tab."""
        height = browser.geometry()[3]
        browser.click(BROWSER_DATA_TAB_X, height - BROWSER_TABS_ABOVE_BOTTOM)
        window.sync()

    def menu(self, window, opener, entry):
        """A menu entry by the keyboard: the menu's key, then the entry's."""
        window.key(opener)
        window.sync()
        wait_until(lambda: [w for w in window.windows() if w != window.window],
                   what="the menu of " + opener)
        window.key(entry)
        window.sync()


class WindowReportDesign(ReportDesignWindowCase):
    def test_a_label_inserted_moved_undone_and_saved(self):
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:
            window.sync()
            picture = self.shot(window, "opened.png")
            self.assertEqual(self.section_count(window, picture), 1)
            top = self.detail_top(window, picture)
            label_button = self.find_icon(window, picture, "insert-text")
            # The pixels looked at are where the mouse went: snapping off.
            self.menu(window, "alt+v", "a")

            window.click(*label_button)
            window.sync()
            x, y = SECTION_LEFT + 200, top + 20
            window.click(x, y)
            window.sync()
            self.label_at(window, x, y, "inserted.png")
            picture = self.shot(window, "inserted.png", keep=True)
            # The label's frame runs along its top edge.
            self.assertEqual(self.pixel(window, picture, x + 50, y), BORDER)

            window.drag(x + 10, y + 5, x + 50, y + 15)
            window.sync()
            self.label_at(window, x + 40, y + 10, "moved.png")

            window.key("ctrl+z")
            window.sync()
            # Back where it was inserted, no longer marked: its frame, no handle.
            wait_until(lambda: self.pixel(window, self.shot(window, "undone.png"),
                                          x + 50, y) == BORDER, what="the label moved back")
            picture = self.shot(window, "undone.png")
            self.assertEqual(self.pixel(window, picture, x + 40 + 50, y + 10), SECTION_WHITE)

            # Marked by a click, an arrow key moves it 1 mm (4 px); Delete takes it out and
            # Ctrl+Z brings it back.
            window.click(x + 50, y + 9)
            window.sync()
            self.label_at(window, x, y, "marked.png")
            window.key("Right")
            window.sync()
            self.label_at(window, x + 4, y, "nudged.png")
            window.key("Delete")
            window.sync()
            wait_until(lambda: self.pixel(window, self.shot(window, "deleted.png"),
                                          x + 54, y) == SECTION_WHITE, what="the label deleted")
            window.key("ctrl+z")
            window.sync()
            wait_until(lambda: self.pixel(window, self.shot(window, "restored.png"),
                                          x + 54, y) == BORDER, what="the label restored")

            # Ctrl+A, Ctrl+C and Ctrl+V: a second label, marked, right below the first, which
            # it would cover (0.5 cm, 19 px).
            for chord in ["ctrl+a", "ctrl+c", "ctrl+v"]:
                window.key(chord)
                window.sync()
            self.label_at(window, x + 4, y + 19, "pasted.png")

            # Dragged 10 px up onto the first label, the pasted one shows the first in the
            # warning colour while the button is down; let go there, it stays where it was.
            window.press(x + 50, y + 28)
            window.move(x + 50, y + 23)
            window.move(x + 50, y + 18)
            window.sync()
            wait_until(lambda: self.pixel(window, self.shot(window, "in-the-way.png"),
                                          x + 100, y + 3) == IN_THE_WAY,
                       what="the covered label in the warning colour")
            window.release()
            window.sync()
            wait_until(lambda: self.pixel(window, self.shot(window, "refused.png"),
                                          x + 100, y + 3) == SECTION_WHITE,
                       what="the warning colour gone")
            self.label_at(window, x + 4, y + 19, "refused.png")

            # A click on empty space unmarks both; a rubber band dragged over them from empty
            # space marks both again.
            window.click(x + 400, y + 60)
            window.sync()
            wait_until(lambda: self.pixel(window, self.shot(window, "unmarked.png"),
                                          x + 4, y + 19) != HANDLE, what="the labels unmarked")
            window.drag(x - 10, y - 8, x + 130, y + 45)
            window.sync()
            self.label_at(window, x + 4, y, "banded.png")
            self.label_at(window, x + 4, y + 19, "banded.png")

            # The first label alone: View > Properties edits its text, which the design shows
            # at once; Ctrl+S typed in the property browser saves what is typed there.
            window.click(x + 400, y + 60)
            window.click(x + 50, y + 9)
            window.sync()
            self.menu(window, "alt+v", "o")
            browser = wait_for_properties(window, "^Properties: Label$")
            window.sync()
            browser.click(BROWSER_EDITOR_X, BROWSER_FIRST_LINE_Y)
            window.key("ctrl+a")
            window.type("MMMMMMMMMM")
            window.key("Return")
            window.sync()
            window.sync()
            wait_until(lambda: self.dark_in(window, self.shot(window, "relabelled.png"),
                                            x + 62, y + 5, x + 105, y + 13),
                       what="the new text drawn in the label")
            # Format > Bold draws the label's text bold: more of it is dark.
            window.focus()
            light = self.dark_count(window, self.shot(window, "regular.png"), x + 4, y + 4,
                                    x + 110, y + 15)
            self.menu(window, "alt+o", "b")
            wait_until(lambda: self.dark_count(window, self.shot(window, "bold.png"), x + 4,
                                               y + 4, x + 110, y + 15) > light * 1.2,
                       what="the label's text drawn bold")
            browser.click(BROWSER_EDITOR_X, BROWSER_FIRST_LINE_Y)
            window.key("ctrl+a")
            window.type("Fruit")
            window.key("ctrl+s")
            window.sync()
            wait_until(lambda: "Fruit" in self.saved_labels_when_whole(),
                       what="the typed text saved by Ctrl+S in the property browser")
            window.focus()
            self.menu(window, "alt+v", "o")
            wait_until(lambda: not properties_shown(window), what="the property browser hidden")

            # Both labels marked (Ctrl+A), the property browser shows what they have in
            # common; a text typed there goes to both, and one Ctrl+Z takes it from both.
            window.key("ctrl+a")
            window.sync()
            self.menu(window, "alt+v", "o")
            browser = wait_for_properties(window, "^Properties: Multiselection$")
            window.sync()
            browser.click(BROWSER_EDITOR_X, BROWSER_FIRST_LINE_Y)
            window.key("ctrl+a")
            window.type("WWWWWWWWWW")
            window.key("Return")
            window.sync()
            window.sync()

            def drawn_in_both(name):
                picture = self.shot(window, name)
                return [self.dark_in(window, picture, x + 62, top + 5, x + 105, top + 13)
                        for top in (y, y + 19)]
            wait_until(lambda: drawn_in_both("both.png") == [True, True],
                       what="the text typed drawn in both labels")
            self.shot(window, "both.png", keep=True)
            window.focus()
            self.menu(window, "alt+v", "o")
            wait_until(lambda: not properties_shown(window), what="the property browser hidden")
            window.key("ctrl+z")
            window.sync()
            wait_until(lambda: drawn_in_both("bothundone.png") == [False, False],
                       what="both labels' texts back by one undo")

            # View > Page Header/Footer by the keyboard: two more sections, the detail lower.
            window.key("alt+v")
            window.sync()
            wait_until(lambda: [w for w in window.windows() if w != window.window],
                       what="the View menu")
            window.key("p")
            window.sync()
            wait_until(lambda: self.section_count(window, self.shot(window, "sections.png")) == 3,
                       what="the page header and footer around the detail")
            picture = self.shot(window, "sections.png", keep=True)
            runs = self.section_runs(window, picture)
            (header, _), (detail, detail_end), (footer, footer_end) = runs
            # Beside each section its ruler's centimetres, right of the marker's title; at the
            # report's right edge the end marker in the marker's colours.
            self.assertTrue(self.dark_in(window, picture, SECTION_LEFT - RULER_WIDTH + 2,
                                         detail + 20, SECTION_LEFT - 2, detail_end),
                            "no ruler beside the detail")
            _, _, w, _ = window.geometry()
            self.assertTrue([x for x in range(SECTION_LEFT + 600, w) if
                             self.pixel(window, picture, x, detail + 10) in MARKER_COLOURS],
                            "no end marker right of the detail")
            # The band below the detail, dragged 40 px down, makes the detail taller and moves
            # the page footer down; Ctrl+Z takes the height back.
            window.drag(SECTION_LEFT + 300, detail_end + 3, SECTION_LEFT + 300, detail_end + 43)
            window.sync()
            taller = [runs[0], (detail, detail_end + 40), (footer + 40, footer_end + 40)]
            wait_until(lambda: self.section_runs(window, self.shot(window, "taller.png")) ==
                       taller, what="the detail 40 px taller")
            self.shot(window, "taller.png", keep=True)
            window.key("ctrl+z")
            window.sync()
            wait_until(lambda: self.section_runs(window, self.shot(window, "height.png")) == runs,
                       what="the detail's height back")
            # The page header's button collapses it to its bar, the sections below move up;
            # pressed again it shows the header again.
            window.click(COLLAPSE_BUTTON[0], header + COLLAPSE_BUTTON[1])
            window.sync()
            wait_until(lambda: len(self.section_runs(window, self.shot(window, "collapsed.png")))
                       == 2, what="the page header collapsed")
            collapsed = self.section_runs(window, self.shot(window, "collapsed.png", keep=True))
            self.assertLess(collapsed[0][0], detail)
            window.click(COLLAPSE_BUTTON[0], header + COLLAPSE_BUTTON[1])
            window.sync()
            wait_until(lambda: self.section_runs(window, self.shot(window, "expanded.png")) == runs,
                       what="the page header shown again")

            window.key("ctrl+s")
            window.sync()
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        texts, components = self.saved_labels()
        # The label's paragraph, and the one python3-odf sees around it in its cell.
        self.assertEqual(set(texts), {"Label", "Fruit"})
        self.assertEqual(components, 2)

    def test_a_formula_and_the_page_margins_from_their_dialogs(self):
        """Insert > Text Box and a click make a formatted field; View > Properties and the
        formula button of its data field open the formula dialog, where IF is chosen from the
        function list, its arguments typed and inserted; " +" typed at the end keeps the dialog
        open on Return, and taken away the formula is confirmed with Return; Format > Page
        sets the left margin to 3.5 cm; Ctrl+S saves, and python3-odf reads the field's
        formula and the page layout's margin. The page dialog's page numbers and page layout
        and the character dialog's fields show their whole values; the field struck through
        there is saved with its cell style's line-through."""
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:
            window.sync()
            picture = self.shot(window, "opened.png")
            top = self.detail_top(window, picture)
            self.menu(window, "alt+i", "t")
            window.click(SECTION_LEFT + 200, top + 20)
            window.sync()
            self.menu(window, "alt+v", "o")
            browser = wait_for_properties(window, "^Properties: Formatted Field$")
            window.sync()
            self.shot(window, "fieldproperties.png", keep=True)
            self.show_data_page(window, browser)
            browser.click(*DATA_FIELD_BUTTON)
            formula = window.wait_for_window("^Formula$")
            window.sync(formula)
            window.click(*FUNCTION_LIST_IF, window=formula)
            window.sync(formula)
            for row, text in enumerate(["[QTY] > 3", '"many"', '"few"']):
                window.click(ARGUMENT_X, ARGUMENT_Y + 30 * row, window=formula)
                window.type(text)
            window.click(*INSERT_BUTTON, window=formula)
            window.sync(formula)
            # A formula that does not parse keeps the dialog open, with the reason shown.
            window.click(*FORMULA_EDIT, window=formula)
            window.key("End")
            window.type(" +")
            window.key("Return")
            window.sync(formula)
            self.shot(window, "formulaerror.png", keep=True)
            self.assertIn(formula, window.windows(), "the dialog took a formula that does not parse")
            window.click(*FORMULA_EDIT, window=formula)
            window.key("End")
            window.key("BackSpace")
            window.key("BackSpace")
            self.shot(window, "formula.png", keep=True)
            window.key("Return")
            wait_until(lambda: formula not in window.windows(), what="the formula dialog closed")
            window.sync()
            self.shot(window, "formulaset.png")

            window.focus()
            self.menu(window, "alt+o", "p")
            page = window.wait_for_window("^Page Setup$")
            window.sync(page)
            window.click(*LEFT_MARGIN_FIELD, window=page)
            # Ctrl+A selects the field's text: the designer's own Ctrl+A stays out of dialogs.
            window.key("ctrl+a")
            window.type("3.50 cm")
            picture = self.shot(window, "page.png", keep=True)
            # The page numbers' and the layout's lists show their whole entries.
            for field, least in ((PAGE_NUMBERS_FIELD, 12), (PAGE_LAYOUT_FIELD, 20)):
                self.assertGreater(self.text_columns(window, picture, page, *field), least)
            window.key("Return")
            wait_until(lambda: page not in window.windows(), what="the page dialog closed")
            window.focus()
            window.sync()
            # The page's white begins 3.5 cm (132 px) right of the section's start.
            margin = SECTION_LEFT + 132
            wait_until(lambda: self.pixel(window, self.shot(window, "margins.png"), margin, top + 60)
                       == SECTION_WHITE, what="the design view on the new margin")
            self.assertNotEqual(self.pixel(window, self.shot(window, "margins.png", keep=True),
                                           margin - 2, top + 60), SECTION_WHITE)
            # Format > Character for the marked field: its fields and lists show whole values.
            window.click(SECTION_LEFT + 250, top + 28)
            window.sync()
            self.menu(window, "alt+o", "h")
            character = window.wait_for_window("^Character$")
            window.sync(character)
            picture = self.shot(window, "character.png", keep=True)
            for field, least in ((CHARACTER_ALIGNMENT, 8), (CHARACTER_POSITION, 12)):
                self.assertGreater(self.text_columns(window, picture, character, *field), least)
            # Strikethrough: a click into its list, then Down from "None" to "Single"; Return
            # is OK.
            window.click(*CHARACTER_STRIKETHROUGH, window=character)
            window.key("Home")
            window.key("Down")
            window.sync(character)
            self.shot(window, "strikethrough.png", keep=True)
            window.key("Return")
            wait_until(lambda: character not in window.windows(),
                       what="the character dialog closed")
            window.focus()
            # Back in the design view (a click beside the field), Ctrl+S saves.
            window.click(SECTION_LEFT + 400, top + 60)
            window.sync()
            window.key("ctrl+s")
            window.sync()
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        try:
            from odf.opendocument import load
            from odf import style, table
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf "
                      "(and run the test with /usr/bin/python3)")
        doc = load(self.report)
        formulas = []

        def walk(node):
            for value in getattr(node, "attributes", {}).values():
                if value.startswith("rpt:IF("):
                    formulas.append(value)
            for child in getattr(node, "childNodes", []):
                walk(child)
        walk(doc.body)
        self.assertEqual(formulas, ['rpt:IF([QTY] > 3;"many";"few")'])
        margins = [p.getAttribute("marginleft") for layout in
                   doc.getElementsByType(style.PageLayout) if layout.getAttribute("name") == "pm1"
                   for p in layout.getElementsByType(style.PageLayoutProperties)]
        self.assertEqual(margins, ["3.5cm"])
        # The field's cell (the one with the formula) carries the line-through.
        struck = {}
        for s in doc.automaticstyles.getElementsByType(style.Style):
            for t in s.getElementsByType(style.TextProperties):
                a = {k[1]: v for k, v in t.attributes.items()}
                struck[s.getAttribute("name")] = (a.get("text-line-through-style"),
                                                  a.get("text-line-through-type"))

        def holds_formula(node):
            return (any(v.startswith("rpt:IF(") for v in getattr(node, "attributes", {}).values())
                    or any(holds_formula(c) for c in getattr(node, "childNodes", [])))
        cells = [struck.get(c.getAttribute("stylename"))
                 for c in doc.body.getElementsByType(table.TableCell) if holds_formula(c)]
        self.assertEqual(cells, [("solid", "single")])

    def test_a_custom_shape_and_a_pasted_group(self):
        """The Basic Shapes button's arrow opens its palette, a click there chooses the
        triangle and a drag in the detail inserts it, drawn as a triangle; View > Sorting and
        Grouping takes NAME as a group; a click on its row, Ctrl+C, Down to the empty row and
        Ctrl+V paste a copy of it with its header; Ctrl+S saves, and python3-odf reads the
        custom shape of the detail and two groups with headers."""
        with OfficeWindow(PROGRAM, [self.report]) as window:
            window.sync()
            picture = self.shot(window, "opened.png", keep=True)
            top = self.detail_top(window, picture)
            window.click(*self.shape_button_arrow(window, picture))
            palette = window.wait_for_window("^Shapes$")
            window.sync(palette)
            self.shot(window, "palette.png", keep=True)
            window.click(1 + (TRIANGLE % PALETTE_COLUMNS) * PALETTE_CELL + PALETTE_CELL // 2,
                         1 + (TRIANGLE // PALETTE_COLUMNS) * PALETTE_CELL + PALETTE_CELL // 2,
                         window=palette)
            wait_until(lambda: palette not in window.windows(), what="the palette closed")
            window.sync()
            left, upper = SECTION_LEFT + 200, top + 10
            window.drag(left, upper, left + 60, upper + 60)
            window.sync()
            # The triangle: filled in its middle, its frame's top corners left empty.
            wait_until(lambda: self.pixel(window, self.shot(window, "shape.png"), left + 30,
                                          upper + 42) == SHAPE_FILL, what="the triangle drawn")
            shape = self.shot(window, "shape.png", keep=True)
            for corner in ((left + 6, upper + 6), (left + 54, upper + 6)):
                self.assertNotEqual(self.pixel(window, shape, *corner), SHAPE_FILL, corner)

            self.menu(window, "alt+v", "s")
            groups = window.wait_for_window("^Sorting and Grouping$")
            window.sync(groups)
            window.click(*EXPRESSION_BOX, window=groups)
            window.sync(groups)
            window.type("NAME")
            window.key("Return")
            window.sync(groups)
            window.click(*FIRST_GROUP_ROW, window=groups)
            window.sync(groups)
            window.key("ctrl+c")
            window.key("Down")
            window.key("ctrl+v")
            window.sync(groups)
            window.sync()
            self.shot(window, "groupspasted.png", keep=True)

            window.focus()
            window.click(SECTION_LEFT + 400, top + 60)
            window.sync()
            window.key("ctrl+s")
            window.sync()
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        try:
            from odf.opendocument import load
            from odf import draw
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf "
                      "(and run the test with /usr/bin/python3)")
        doc = load(self.report)
        shapes = [g.getAttribute("type") for s in doc.body.getElementsByType(draw.CustomShape)
                  for g in s.getElementsByType(draw.EnhancedGeometry)]
        self.assertEqual(shapes, ["isosceles-triangle"])
        with zipfile.ZipFile(self.report) as z:
            root = ET.fromstring(z.read("content.xml"))
        self.assertEqual(len(root.findall(".//%sdetail//%scustom-shape" % (RPT, DRAW))), 1)
        found = root.findall(".//%sgroup" % RPT)
        self.assertEqual(len(found), 2)
        self.assertTrue(all(g.find(RPT + "group-header") is not None for g in found))

    def test_colours_and_a_font_through_the_format_bar_zoomed_and_scrolled(self):
        """The background button's palette, driven by its keys, colours the detail (nothing
        marked), a right click opens the section's context menu and its Section Background
        item the background dialog, a label is inserted and a click in its font colour
        palette and the font box set red and DejaVu Serif; View > Zoom sets 200 %, the
        arrows scroll the view with nothing marked; Ctrl+S saves and python3-odf reads the
        detail's background, the label's colour and its font."""
        with OfficeWindow(PROGRAM, [self.report]) as window:
            window.sync()
            picture = self.shot(window, "opened.png")
            top = self.detail_top(window, picture)
            name_box, font_colour, background = self.format_bar_fields(window, picture)
            # The pixels looked at are where the mouse went: snapping off.
            self.menu(window, "alt+v", "a")
            # The arrow opens the palette; from No Fill down to White and right to Light
            # yellow (the fifth colour); Return chooses it.
            window.click(*background)
            palette = window.wait_for_window("^Colors$")
            window.sync(palette)
            self.shot(window, "colours.png", keep=True)
            window.key("Home", "Down", "Right", "Right", "Right", "Right", "Return")
            wait_until(lambda: palette not in window.windows(), what="the palette closed")
            window.sync()
            wait_until(lambda: self.pixel(window, self.shot(window, "background.png"),
                                          SECTION_LEFT + 200, top + 60) == LIGHT_YELLOW,
                       what="the detail in light yellow")
            # A right click opens the section's context menu; its Section Background item,
            # by its mnemonic, the section's background dialog, which Escape closes.
            window.click(SECTION_LEFT + 400, top + 60, button=3)
            window.sync()
            wait_until(lambda: [w for w in window.windows() if w != window.window],
                       what="the section's context menu")
            self.shot(window, "contextmenu.png", keep=True)
            window.key("b")
            area = window.wait_for_window("^Section Background$")
            window.sync(area)
            window.key("Escape")
            wait_until(lambda: area not in window.windows(), what="the background dialog closed")
            window.focus()
            window.sync()

            window.click(*self.find_icon(window, picture, "insert-text"))
            window.sync()
            x, y = SECTION_LEFT + 200, top + 20
            window.click(x, y)
            window.sync()
            self.label_at(window, x, y, "label.png")
            # A label without a background of its own shows the section's through it.
            self.assertEqual(self.pixel(window, self.shot(window, "label.png", keep=True),
                                        x + 100, y + 5), LIGHT_YELLOW)
            # A click on the arrow, then on Red (the eighth colour).
            window.click(*font_colour)
            palette = window.wait_for_window("^Colors$")
            window.sync(palette)
            window.click(*self.colour_cell(RED_ENTRY), window=palette)
            wait_until(lambda: palette not in window.windows(), what="the palette closed")
            window.sync()
            window.click(*name_box)
            window.key("ctrl+a")
            window.type("DejaVu Serif")
            window.key("Return")
            window.sync()

            self.menu(window, "alt+v", "z")
            zoom = window.wait_for_window("^Zoom$")
            window.sync(zoom)
            window.click(*ZOOM_FIELD, window=zoom)
            window.key("ctrl+a")
            window.type("200")
            window.key("Return")
            wait_until(lambda: zoom not in window.windows(), what="the zoom dialog closed")
            # A double click on the status bar's zoom field opens the dialog too; Escape
            # leaves the zoom as it is.
            window.focus()
            window.click(ZOOM_STATUS_FIELD[0], window.geometry()[3] + ZOOM_STATUS_FIELD[1],
                         repeat=2)
            zoom = window.wait_for_window("^Zoom$")
            window.sync(zoom)
            window.key("Escape")
            wait_until(lambda: zoom not in window.windows(), what="the zoom dialog closed again")
            window.focus()
            window.sync()
            # At 200 % the marked label's handle is twice as far from the section's start.
            self.label_at(window, SECTION_LEFT + 400, top + 40, "zoomed.png")
            picture = self.shot(window, "zoomed.png", keep=True)
            # A click where nothing is unmarks; the arrows then scroll: 5 lines of 10 px.
            window.click(SECTION_LEFT + 700, top + 200)
            window.sync()
            marker = (SECTION_LEFT - 30, top + 100)
            self.assertNotEqual(self.pixel(window, picture, *marker), MARGIN_GREY)
            for _ in range(5):
                window.key("Right")
            window.sync()
            wait_until(lambda: self.pixel(window, self.shot(window, "scrolled.png"), *marker)
                       == MARGIN_GREY, what="the view scrolled past the section markers")
            picture = self.shot(window, "scrolled.png", keep=True)
            # A rubber band from empty space, dragged past the view's right edge (out of the
            # window) and held there, scrolls the view on: the label's top edge leaves the
            # place it was at, and the view stays so after the release.
            label_edge = (SECTION_LEFT + 400, top + 40)
            self.assertEqual(self.pixel(window, picture, *label_edge), BORDER)
            window.press(SECTION_LEFT + 700, top + 200)
            window.move(window.geometry()[2] + 80, top + 200)
            window.sync()
            wait_until(lambda: self.pixel(window, self.shot(window, "edge.png"), *label_edge)
                       != BORDER, what="the view scrolled on while the pointer stayed out")
            window.release()
            window.sync()
            self.assertNotEqual(self.pixel(window, self.shot(window, "edge.png", keep=True),
                                           *label_edge), BORDER)
            window.key("ctrl+s")
            window.sync()
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        try:
            from odf.opendocument import load
            from odf import style
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf "
                      "(and run the test with /usr/bin/python3)")
        doc = load(self.report)
        backgrounds, texts = set(), set()
        for s in doc.automaticstyles.getElementsByType(style.Style):
            for e in s.childNodes:
                a = {k[1]: v for k, v in e.attributes.items()}
                if "background-color" in a:
                    backgrounds.add((s.getAttribute("family"), a["background-color"]))
                if "color" in a:
                    texts.add((a["color"], a.get("font-name")))
        self.assertIn("#ffffcc", {colour for _, colour in backgrounds}, backgrounds)
        self.assertIn(("#ff0000", "DejaVu Serif"), texts)

    def test_snapping_and_the_properties_place_are_kept_in_the_report(self):
        """A label put in by a click lands on the grid (2.5 mm steps across from the 2 cm
        margin, down from the section's top); View > Snap to Grid switched off, a drag moves it
        by what the mouse went. View > Properties shows the property browser right of the
        design; a drag of the splitter between them widens it by what the mouse went. The
        report saved and opened again: snapping is still off and the browser is as wide as it
        was left."""
        step, margin = 250, 2000
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            self.menu(window, "alt+i", "l")
            window.click(SECTION_LEFT + 203, top + 21)
            window.sync()
            label = self.report_of(window).Detail.getByIndex(0)
            x, y = label.PositionX, label.PositionY
            self.assertEqual(((x - margin) % step, y % step), (0, 0), (x, y))
            self.assertLess(abs(x - 203 * HMM_PER_PIXEL), step)

            self.menu(window, "alt+v", "a")
            start = window.geometry()
            grab = (SECTION_LEFT + round(x / HMM_PER_PIXEL) + 20,
                    top + round(y / HMM_PER_PIXEL) + 9)
            window.drag(grab[0], grab[1], grab[0] + 13, grab[1] + 7)
            window.sync()
            moved = (label.PositionX - x, label.PositionY - y)
            self.assertLess(abs(moved[0] - 13 * HMM_PER_PIXEL), 30, moved)
            self.assertLess(abs(moved[1] - 7 * HMM_PER_PIXEL), 30, moved)
            self.assertNotEqual(label.PositionY % step, 0)

            before = set(window.windows())
            self.menu(window, "alt+v", "o")
            browser = self.designer_beside_properties(window)
            window.sync()
            self.assertEqual(set(window.windows()), before, "a window of its own")
            bx, by, width, _ = browser.geometry()
            # The splitter is the bar just left of the browser.
            bar = (bx - start[0] - 2, by - start[1] + 100)
            window.drag(bar[0], bar[1], bar[0] - 150, bar[1])
            window.sync()
            wait_until(lambda: browser.geometry()[2] != width, what="the browser's new width")
            self.assertLess(abs(browser.geometry()[2] - width - 150), 4,
                            (width, browser.geometry()))
            left = browser.geometry()[0] - start[0]
            window.focus()
            window.key("ctrl+s")
            window.sync()
            wait_until(lambda: self.view_settings().get("GridUse") == "false",
                       what="the saved view settings")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        settings = self.view_settings()
        self.assertEqual(settings.get("ControlProperties"), "true")
        self.assertIsNotNone(settings.get("SplitPosition"))

        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:
            window.sync()
            browser = self.designer_beside_properties(window)
            self.assertEqual(browser.geometry()[0] - window.geometry()[0], left)
            top = self.detail_top(window, self.shot(window, "reopened.png"))
            label = self.report_of(window).Detail.getByIndex(0)
            x, y = label.PositionX, label.PositionY
            grab = (SECTION_LEFT + round(x / HMM_PER_PIXEL) + 20,
                    top + round(y / HMM_PER_PIXEL) + 9)
            window.focus()
            window.drag(grab[0], grab[1], grab[0] + 13, grab[1] + 7)
            window.sync()
            self.assertLess(abs(label.PositionX - x - 13 * HMM_PER_PIXEL), 30, "still off")
            self.assertTrue(window.alive(), window.why_dead())



if __name__ == "__main__":
    unittest.main()
