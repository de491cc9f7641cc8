"""The presentation window's menu bar, tool bars, status bar and context menus, as a person meets
them on an X display of the test's own: menus open by a click and by Alt and a title's letter as
windows of their own, show their commands' states, run the chosen command and leave the office
alive. The screenshots of an open menu and of the whole window are kept in the build's
Testing/window-shots (or the directory QUOR_WINDOW_SHOTS names, which gets every shot)."""

import os
import shutil
import subprocess
import tempfile
import unittest

from menuwalk import MenuWalk, menu_items
from officewindow import OfficeWindow, WindowError, menu_keys, wait_until
from textprobe import RECT_CM, commands_of, shown_slide, tool_bar_items
from windowdocs import write_sample

try:
    from PIL import Image
except ImportError:  # reported by the tests that read pixels
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
MENUBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "menubar", "menubar.ui")
DRAWING_MENUBAR = os.path.join(PROGRAM, "uiconfig", "qdraw", "menubar", "menubar.ui")
# The dialogs whose title is not their menu item's name: the title the dialog itself has.
DIALOG_TITLES = {
    ".orv:ManageLinks": "Edit Links",
    ".orv:HyperlinkDialog": "Hyperlink",
    ".orv:OutlineBullet": "Bullets and Numbering",
    ".orv:PresentationDialog": "Slide Show",
    ".orv:CustomShowDialog": "Custom Slide Shows",
    ".orv:InsertGraphic": "Insert Image",
    ".orv:InsertTable": "Insert Table",
    ".orv:PageSetup": "Page Setup",
    ".orv:DBNewDatabase": "Database Wizard",
}
# Items that open in the document's window, not a window of their own: the docked spelling
# window; and the thesaurus, which looks up the word at a text cursor and so has nothing to
# show over a selected shape. In the presentation also the task pane's panels and the docked
# animation window (the drawing's Page Design and Table Design are dialogs).
NOT_A_WINDOW = {".orv:SpellDialog", ".orv:Thesaurus"}
PRESENTATION_NOT_A_WINDOW = NOT_A_WINDOW | {
    ".orv:ModifyPage", ".orv:PresentationLayout", ".orv:TableDesign", ".orv:SlideChangeWindow",
    ".orv:CustomAnimation", ".orv:AnimationObjects"}
PRINT_PREVIEW = ".orv:PrintPreview"
# The menu bar's first titles ("File", "Edit") lie at its left end, the bar along the window's
# top.
FILE_TITLE = (24, 11)
EDIT_TITLE = (72, 11)
ITEM_HEIGHT = 22
# The status bar's fields from the window's right edge (statusbar.ui): (left, right) offsets.
ZOOM_FIELD = (330, 270)
SLIDE_FIELD = (270, 140)
STATUS_ROWS = 16
QUIT = ".orv:Quit"
CLOSE = ".orv:CloseDoc"  # closes the window: its own test is in test_window_close.py
RELOAD = ".orv:Reload"  # replaces the window: its own test is in test_window_reload.py
ABOUT = ".orv:About"
FULL_SCREEN = ".orv:FullScreen"  # chosen twice: over the whole screen and back
SCREEN = (1280, 1024)
STANDARDBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "toolbar", "standardbar.ui")
DRAWINGBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "toolbar", "toolbar.ui")
GLUEBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "toolbar", "gluepointsobjectbar.ui")
# The standard bar's Slide Show button in the default window.
SLIDE_SHOW_BUTTON = (328, 36)
# The view tabs' Slide Sorter above the slide.
SORTER_TAB = (490, 91)


def menus_of(path):
    """The top menus of a menu bar file: (mnemonic letter, [(command, label)]) with separators
    left out and a sub menu as None (it is opened, not chosen)."""
    menus, depth = [], 0
    for line in open(path, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if not fields[0] or fields[0].startswith("#"):
            continue
        if fields[0] == "Menu":
            depth += 1
            if depth == 1:
                label = fields[1]
                menus.append((label[label.index("~") + 1].lower(), []))
            elif depth == 2:
                menus[-1][1].append(None)  # a sub menu: opened, not chosen
        elif fields[0] == "End":
            depth -= 1
        elif depth == 1 and fields[0] != "-":
            menus[-1][1].append((fields[0], fields[1]))
    return menus


def _cm(length):
    value = float(length.rstrip("cmin"))
    return value * 2.54 if length.endswith("in") else value * 0.1 if length.endswith("mm") \
        else value


def slide_size_cm(path):
    """The slides' width and height in cm, as python3-odf reads the page layout."""
    from odf.opendocument import load
    from odf.style import PageLayoutProperties
    props = load(path).getElementsByType(PageLayoutProperties)[0]
    return (_cm(props.getAttribute("pagewidth")), _cm(props.getAttribute("pageheight")))


def image_frames_cm(path):
    """(width, height) in cm of each frame holding a picture on the first slide."""
    from odf.draw import Frame, Image as OdfImage, Page
    from odf.opendocument import load
    page = load(path).getElementsByType(Page)[0]
    return [(_cm(f.getAttribute("width")), _cm(f.getAttribute("height")))
            for f in page.getElementsByType(Frame) if f.getElementsByType(OdfImage)]


def glue_points(path):
    """(id, escape direction) of each glue point of the first slide, read from the saved
    content by the XML parser (python3-odf takes the relative positions for lengths)."""
    import xml.etree.ElementTree as ElementTree
    import zipfile
    draw = "{urn:oasis:names:tc:opendocument:xmlns:drawing:1.0}"
    with zipfile.ZipFile(path) as package:
        root = ElementTree.fromstring(package.read("content.xml"))
    page = next(root.iter(draw + "page"))
    return [(g.get(draw + "id"), g.get(draw + "escape-direction"))
            for g in page.iter(draw + "glue-point")]


def connector_types(path):
    """The draw:type of each connector of the first slide, as python3-odf reads them."""
    from odf.draw import Connector, Page
    from odf.namespaces import DRAWNS
    from odf.opendocument import load
    page = load(path).getElementsByType(Page)[0]
    return [c.getAttrNS(DRAWNS, "type") for c in page.getElementsByType(Connector)]


def slot_colour(slot):
    """The colour the office paints a command's picture in (one per slot id)."""
    spread = (slot * 2654435761) & 0xFFFFFFFF
    return ((spread >> 24) & 0xFF, (spread >> 16) & 0xFF, (spread >> 8) & 0xFF)


def shape_lefts_cm(path):
    """The left edge in cm of each 8 cm wide shape of the first slide, from the saved content."""
    import xml.etree.ElementTree as ElementTree
    import zipfile
    svg = "{urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0}"
    with zipfile.ZipFile(path) as package:
        root = ElementTree.fromstring(package.read("content.xml"))
    page = next(root.iter("{urn:oasis:names:tc:opendocument:xmlns:drawing:1.0}page"))
    return [_cm(e.get(svg + "x")) for e in page.iter()
            if e.get(svg + "width") and abs(_cm(e.get(svg + "width")) - 8.0) < 0.01]


def fill_colours(path):
    """The fill colours of the first slide's shapes, as python3-odf reads their styles."""
    from odf.draw import Page
    from odf.namespaces import DRAWNS
    from odf.opendocument import load
    from odf.style import GraphicProperties, Style
    doc = load(path)
    styles = {}
    for style in doc.automaticstyles.getElementsByType(Style):
        for props in style.getElementsByType(GraphicProperties):
            styles[style.getAttribute("name")] = props.getAttrNS(DRAWNS, "fill-color")
    page = doc.getElementsByType(Page)[0]
    return [styles.get(child.getAttrNS(DRAWNS, "style-name")) for child in page.childNodes
            if getattr(child, "qname", (None,))[0] == DRAWNS]


class WindowMenus(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowmenus-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc, "Opening",
                               "Closing"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, target=None, keep=False):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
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

    def test_menu_opens_by_click_and_by_alt_letter(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.click(*FILE_TITLE)
            window.sync()
            menu = self.wait_popup(window)
            wx, wy, _, _ = window.geometry()
            mx, my, mw, mh = window.geometry(menu)
            self.assertLess(abs(mx - wx - 4), 8, "the menu opens below its title")
            self.assertLess(my - wy, 40)
            self.assertGreater(mh, 5 * ITEM_HEIGHT)
            self.shot(window, "file-menu-by-click.png", keep=True)
            window.key("Escape")
            window.sync()
            self.wait_closed(window)

            window.key("alt+e")
            window.sync()
            self.wait_popup(window)
            self.shot(window, "edit-menu-by-alt.png")
            # Right goes to the next title, Escape closes it.
            window.key("Right")
            window.sync()
            self.wait_popup(window)
            window.key("Escape")
            window.sync()
            self.wait_closed(window)
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_tool_bar_button_rested_on_names_its_command(self):
        # The pointer resting on the standard bar's Slide Show button shows a tip below it
        # with the command's label; the pointer moved onto the slide takes the tip away.
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            wx, wy, _, _ = window.geometry()
            window.run(["xdotool", "mousemove", str(wx + SLIDE_SHOW_BUTTON[0]),
                        str(wy + SLIDE_SHOW_BUTTON[1])])
            tip = wait_until(lambda: window.windows("^Slide Show$", tips=True), what="the tip")[-1]
            tx, ty, tw, th = window.geometry(tip)
            self.assertGreater(ty - wy, SLIDE_SHOW_BUTTON[1], "the tip lies below the button")
            self.assertLess(abs(tx - wx - SLIDE_SHOW_BUTTON[0]), 40)
            image = Image.open(self.shot(window, "tool-tip.png", tip, keep=True)).convert("L")
            self.assertGreater(sum(1 for p in image.getdata() if p < 90), 20, "the tip is blank")
            window.run(["xdotool", "mousemove", str(wx + 400), str(wy + 400)])
            wait_until(lambda: not window.windows("^Slide Show$", tips=True), what="the tip going")
            self.assertTrue(window.alive(), window.why_dead())

    def test_help_about_names_the_office_and_its_version(self):
        keys = menu_keys(MENUBAR, ABOUT)
        self.assertNotIn(".orv:HelpIndex", [item and item[0] for _, items in menus_of(MENUBAR)
                                            for item in items], "there is no help to offer")
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.key(keys[0])
            window.sync()
            window.key(*keys[1:])
            box = window.wait_for_window("^About Quor Office [0-9]+[.][0-9]+$")
            path = self.shot(window, "about.png", box)
            picture = Image.open(path).convert("RGB")
            width, height = picture.size
            self.assertTrue(any(max(picture.getpixel((x, y))) < 0x50 for x in range(width)
                                for y in range(height // 2)), "the box shows no text")
            window.focus(box)
            window.key("Return")
            window.sync()
            wait_until(lambda: not window.windows("^About "), what="the box closing")
            self.assertTrue(window.alive(), window.why_dead())

    def undo_is_dark(self, window):
        """Whether the Edit menu's first item (Undo) is drawn in the text colour, not grey. The
        menu opens by a click, so no item is highlighted."""
        window.click(*EDIT_TITLE)
        window.sync()
        menu = self.wait_popup(window)
        path = self.shot(window, "edit-menu.png", menu)
        window.key("Escape")
        window.sync()
        self.wait_closed(window)
        picture = Image.open(path).convert("RGB")
        row = [picture.getpixel((x, y)) for x in range(26, 120) for y in range(3, ITEM_HEIGHT)]
        return any(max(p) < 0x50 for p in row), any(0x60 < max(p) < 0xA0 for p in row)

    def test_undo_shows_disabled_until_a_change(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            dark, grey = self.undo_is_dark(window)
            self.assertFalse(dark, "Undo is offered on a fresh document")
            self.assertTrue(grey, "Undo is not drawn at all")
            # A change: every shape selected and deleted.
            window.key("ctrl+a", "Delete")
            window.sync()
            dark, _ = self.undo_is_dark(window)
            self.assertTrue(dark, "Undo stays disabled after a change")

    def status_fields(self, window):
        """The zoom and slide fields of the status bar as drawn: lists of pixels."""
        path = self.shot(window, "status.png", window.window)
        picture = Image.open(path).convert("RGB")
        width, height = picture.size

        def field(offsets):
            return [picture.getpixel((x, y)) for x in range(width - offsets[0], width - offsets[1])
                    for y in range(height - STATUS_ROWS, height - 2)]
        return field(ZOOM_FIELD), field(SLIDE_FIELD)

    def test_status_bar_shows_zoom_and_slide(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            path = self.shot(window, "window.png", window.window, keep=True)
            picture = Image.open(path).convert("RGB")
            width, _ = picture.size
            line = [picture.getpixel((x, 11)) for x in range(0, width)]
            self.assertTrue(any(max(p) < 0x50 for p in line), "no menu bar titles")
            zoom, slide = self.status_fields(window)
            self.assertTrue(any(max(p) < 0x50 for p in zoom), "no zoom in the status bar")
            self.assertTrue(any(max(p) < 0x50 for p in slide), "no slide in the status bar")
            # The next slide changes the slide field, not the zoom field.
            window.key("Next")
            window.sync()
            same_zoom, next_slide = self.status_fields(window)
            self.assertEqual(zoom, same_zoom)
            self.assertNotEqual(slide, next_slide, "the slide field did not follow the slide")

    def test_zoom_field_follows_the_zoom(self):
        """Ctrl+Plus zooms in two passes through the dispatcher's queue; the zoom field shows the
        new zoom once the office has handled the key."""
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            zoom, slide = self.status_fields(window)
            window.key("ctrl+plus")
            window.sync()
            zoomed, same_slide = self.status_fields(window)
            self.assertEqual(slide, same_slide)
            self.assertNotEqual(zoom, zoomed, "the zoom field did not follow the zoom")

    def close_what_opened(self, window):
        """Menus, dialogs and the show close by Escape, typed into them as a person who turned to
        them would (there is no window manager to give them the keyboard); other windows (a new
        document) are asked to close as the window manager does. The document's window has the
        keys again after."""
        for _ in range(3):
            others = self.popups(window)
            if not others:
                break
            window.focus(others[-1])
            window.key("Escape")
            window.sync()
        for other in self.popups(window):
            window.close(other)
            window.sync()
        window.focus()
        window.sync()

    def test_insert_image_takes_the_picture_the_file_picker_chooses(self):
        """Insert > Image opens the office's file picker (as File > Open does); the PNG named
        there comes on the slide at its size, a JPEG larger than the slide fitted to it, as the
        saved file read back by python3-odf shows. Nothing is marked before each insertion."""
        pictures = [("small.png", (192, 96)), ("large.jpg", (4000, 1000))]
        for name, size in pictures:
            Image.new("RGB", size, (220, 30, 30)).save(os.path.join(self.dir.name, name))
        keys = menu_keys(MENUBAR, ".orv:InsertGraphic")
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            for name, _ in pictures:
                window.key(keys[0])
                window.sync()
                window.key(*keys[1:])
                picker = wait_until(lambda: self.popups(window), what="the file picker")[-1]
                window.focus(picker)
                self.assertTrue(window.screenshot(os.path.join(self.dir.name, "picker.png"),
                                                  picker))
                self.assertGreater(window.geometry(picker)[3], 200,
                                   "a picker with its folder list, not a bare name box")
                window.type(os.path.join(self.dir.name, name))
                window.key("Return")
                self.wait_closed(window)
                window.focus()
                # Unmarked: a marked picture would take the next one's graphic instead.
                window.key("Escape")
                window.sync()
            window.key("ctrl+s")
            window.sync()
        width, height = slide_size_cm(self.doc)
        frames = image_frames_cm(self.doc)
        self.assertEqual(len(frames), 2, "two pictures on the first slide")
        self.assertAlmostEqual(frames[0][0], 192 * 2.54 / 96, delta=0.02, msg="its own width")
        self.assertAlmostEqual(frames[0][1], 96 * 2.54 / 96, delta=0.02, msg="its own height")
        self.assertAlmostEqual(frames[1][0], width, delta=0.02, msg="fitted to the slide")
        self.assertAlmostEqual(frames[1][1], width / 4, delta=0.02, msg="in proportion")
        self.assertLessEqual(frames[1][1], height)

    def open_dialog(self, window, command, title):
        keys = menu_keys(MENUBAR, command)
        window.key(keys[0])
        window.sync()
        window.key(*keys[1:])
        dialog = window.wait_for_window("^%s$" % title)
        window.focus(dialog)
        window.sync(dialog)
        return dialog

    def test_character_shows_points_and_area_picks_from_a_palette(self):
        """The rectangle (the second object, reached by Tab) in Format > Character shows its
        font size in points; Format > Area offers the palette's colours below its colour
        field, and Up there picks the one before the fill's own (purple): its colour goes into
        the field and, after OK, into the saved file as python3-odf reads it."""
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.key("Tab", "Tab")
            window.sync()
            dialog = self.open_dialog(window, ".orv:FontDialog", "Character")
            window.key("Tab", "ctrl+a", "ctrl+c")
            window.sync(dialog)
            self.assertRegex(window.clipboard().decode(), r"^[0-9]+[.][0-9] pt$")
            window.key("Escape")
            self.wait_closed(window)
            window.focus()
            dialog = self.open_dialog(window, ".orv:FormatArea", "Area")
            self.shot(window, "area.png", dialog, keep=True)
            window.key("Tab", "Tab", "Up", "shift+Tab", "ctrl+a", "ctrl+c")
            window.sync(dialog)
            self.assertEqual(window.clipboard().decode(), "#800080", "the palette's colour")
            window.click(384, 24, window=dialog)  # OK
            self.wait_closed(window)
            window.focus()
            window.key("ctrl+s")
            window.sync()
        self.assertIn("#800080", fill_colours(self.doc))

    def test_clone_formatting_on_the_standard_bar_paints_the_next_shape_clicked(self):
        """The rectangle made purple in Format > Area, Clone Formatting on the standard bar and
        a click on the text frame's word: the frame is purple too in the saved file."""
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            slide = shown_slide(window, os.path.join(self.dir.name, "clone-slide.png"))
            runs, word_y = slide.words()
            word_left, word_right = runs[0]
            window.key("Tab", "Tab")
            window.sync()
            dialog = self.open_dialog(window, ".orv:FormatArea", "Area")
            window.key("Tab", "Tab", "Up")
            window.sync(dialog)
            window.click(384, 24, window=dialog)  # OK
            self.wait_closed(window)
            window.focus()
            window.sync()
            top, row = tool_bar_items(Image.open(self.shot(window, "clone-bars.png",
                                                           window.window)))[0]
            left, right = row[commands_of(STANDARDBAR).index(".orv:FormatPaintbrush")]
            window.click((left + right) // 2, top + 14)
            window.sync()
            window.click((word_left + word_right) // 2, word_y)
            window.sync()
            window.key("ctrl+s")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual(fill_colours(self.doc).count("#800080"), 2, fill_colours(self.doc))

    def test_every_tool_bar_item_leaves_the_office_alive(self):
        """Each item of each tool bar shown is clicked on a sample document; what it opens is
        closed as after a menu item. The items are found in the drawn bars (the standard bar's
        count bounds the finding)."""
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            shown = tool_bar_items(Image.open(self.shot(window, "bars.png", window.window)))
            self.assertGreaterEqual(len(shown), 3, "fewer tool bars than the module shows")
            # The standard bar begins the first row (others may follow it there).
            self.assertGreaterEqual(len(shown[0][1]), len(commands_of(STANDARDBAR)),
                                    "the first row's items as drawn: %s" % shown[0][1])
            clicked = 0
            for index in range(sum(len(row) for _, row in shown)):
                # Found again before each click: an item may change the bars.
                now = tool_bar_items(Image.open(self.shot(window, "bars.png", window.window)))
                places = [((left + right) // 2, top + 14) for top, row in now
                          for left, right in row]
                if index >= len(places):
                    break
                with self.subTest(item=index, at=places[index]):
                    window.click(*places[index])
                    window.sync()
                    self.assertTrue(window.alive(), window.why_dead())
                    self.close_what_opened(window)
                    self.assertEqual(self.popups(window), [], "item %d left a window" % index)
                    clicked += 1
                if not window.alive():
                    break
            self.assertGreaterEqual(clicked, len(commands_of(STANDARDBAR)))

    def bar_rows(self, window, name):
        """The tool bar rows along the top and along the bottom, as drawn."""
        rows = tool_bar_items(Image.open(self.shot(window, name, window.window)))
        height = window.geometry()[3]
        return [r for r in rows if r[0] < height // 2], [r for r in rows if r[0] >= height // 2]

    def test_the_glue_points_tool_brings_its_bar_and_a_marked_glue_points_menu(self):
        """Glue Points on the drawing bar shows the glue points bar; a glue point inserted into
        the rectangle has its own context menu, whose Exit Left the saved file keeps; the tool
        chosen again takes the bar away. Align's arrow then drops its commands down: Right
        puts the rectangle at the slide's right."""
        commands = commands_of(DRAWINGBAR)
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            top_rows, bottom_rows = self.bar_rows(window, "glue-before.png")
            # The bar's labels right of Glue Points are one item each: counted from the end.
            drawing_top, drawing = bottom_rows[-1]
            left, right = drawing[commands.index(".orv:GlueEditMode") - len(commands)]
            glue_button = ((left + right) // 2, drawing_top + 14)
            window.click(*glue_button)
            window.sync()

            def bar_shown():
                rows = self.bar_rows(window, "glue-bar.png")[0]
                return rows[len(top_rows)] if len(rows) == len(top_rows) + 1 else None
            glue_top, glue_row = wait_until(bar_shown, what="the glue points bar")
            self.assertGreaterEqual(len(glue_row), len(commands_of(GLUEBAR)) - 2,
                                    "the glue points bar's items: %s" % glue_row)

            # The rectangle marked, then Insert Glue Point and a click into it.
            slide = shown_slide(window, os.path.join(self.dir.name, "glue-slide.png"))
            x, y = slide.centre(RECT_CM)
            window.click(x, y)
            window.sync()
            left, right = glue_row[0]
            window.click((left + right) // 2, glue_top + 14)
            window.sync()
            window.click(x, y)
            window.sync()

            # The exit list names the new point's direction ("Smart"): its ink shows.
            def list_named():
                picture = Image.open(self.shot(window, "glue-list.png", window.window))
                left, right = glue_row[1]
                return sum(1 for px in range(left, right) for py in range(glue_top + 6,
                           glue_top + 22) if max(picture.getpixel((px, py))[:3]) < 90) > 20
            wait_until(list_named, what="the exit list naming the direction")
            window.click(x, y, button=3)
            window.sync()
            self.wait_popup(window)
            self.shot(window, "glue-menu.png", keep=True)
            window.key("Down")
            window.key("Return")
            window.sync()
            self.wait_closed(window)

            window.click(*glue_button)
            window.sync()
            wait_until(lambda: len(self.bar_rows(window, "glue-after.png")[0]) == len(top_rows),
                       what="the glue points bar going")

            window.click(x, y)
            window.sync()
            # Align shows the picture of its last command (Align Left: the office paints each
            # command's picture in a colour of its slot id); its arrow lies right of it.
            picture = Image.open(self.shot(window, "align.png", window.window)).convert("RGB")
            painted = [px for px in range(picture.size[0])
                       if picture.getpixel((px, drawing_top + 14)) == slot_colour(10131)]
            self.assertTrue(painted, "Align's picture on the drawing bar")
            window.click(max(painted) + 7, drawing_top + 14)
            window.sync()
            self.wait_popup(window)
            self.shot(window, "align-menu.png", keep=True)
            window.key("Down", "Down", "Down", "Return")  # Left, Centered, Right
            window.sync()
            self.wait_closed(window)
            window.key("ctrl+s")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual([d for _, d in glue_points(self.doc)], ["left"])
        self.assertGreater(min(shape_lefts_cm(self.doc)), 15.0, "the rectangle at the right")

    def test_the_connectors_button_drops_its_tools_down_and_shows_the_one_chosen(self):
        """Connectors on the drawing bar (right of the text tool's picture and arrow, its label
        and arrow one item) drops the connector tools down: the curved one chosen draws a curved
        connector by a drag beside the rectangle, and the button shows that tool's picture
        (the office paints each command's picture in a colour of its slot id)."""
        def painted_in(colour, row_top):
            picture = Image.open(self.shot(window, "connectors.png", window.window))
            picture = picture.convert("RGB")
            return [px for px in range(picture.size[0])
                    if picture.getpixel((px, row_top + 14)) == colour]
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            drawing_top, drawing = self.bar_rows(window, "connectors-bars.png")[1][-1]
            text_tool = next(i for i, (left, right) in enumerate(drawing) if right - left < 16)
            self.assertFalse(painted_in(slot_colour(27132), drawing_top), "no curve yet")
            window.click(drawing[text_tool + 1][1] - 4, drawing_top + 14)
            window.sync()
            self.wait_popup(window)
            self.shot(window, "connectors-menu.png", keep=True)
            # Past the three plain, three straight and the curved one ending with an arrow (from
            # the first item: the list may open under the pointer).
            window.key("Home", *(["Down"] * 7), "Return")
            window.sync()
            self.wait_closed(window)
            slide = shown_slide(window, os.path.join(self.dir.name, "connectors-slide.png"))
            x0, y0 = slide.centre((15.0, 8.0, 2.0, 2.0))
            x1, y1 = slide.centre((22.0, 16.0, 2.0, 2.0))
            window.drag(x0, y0, x1, y1)
            window.sync()
            wait_until(lambda: painted_in(slot_colour(27132), drawing_top),
                       what="the curved connector's picture on the button")
            window.key("ctrl+s")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual(connector_types(self.doc), ["curve"])

    def test_slides_per_row_on_the_sorters_bar_arranges_the_slides(self):
        """The slide sorter's bar ends in the slides-per-row field: a 1 typed into it leaves one
        slide in each row of the sorter."""
        def most_slides_in_a_row(path):
            # Along each line of the sorter's area: the stretches between its background (as
            # left of the first column) that are mostly white, each a slide.
            picture = Image.open(path).convert("RGB")
            width, height = picture.size
            background = picture.getpixel((2, height - 40))
            most = 0
            for y in range(120, height - 60, 4):
                slides, white = 0, 0
                for x in range(0, width * 3 // 4):
                    pixel = picture.getpixel((x, y))
                    if pixel == background:
                        slides, white = slides + (white >= 40), 0
                    elif pixel == (255, 255, 255):
                        white += 1
                most = max(most, slides)
            return most
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.click(*SORTER_TAB)
            window.sync()
            wait_until(lambda: most_slides_in_a_row(self.shot(window, "sorter.png",
                                                               window.window)) == 2,
                       what="the sorter showing both slides in a row")
            top, row = self.bar_rows(window, "sorter-bars.png")[0][0]
            left, _ = row[-1]
            window.click(left + 10, top + 14)
            window.sync()
            window.key("End")
            window.key("shift+Home")
            window.type("1")
            window.key("Return")
            window.sync()
            wait_until(lambda: most_slides_in_a_row(self.shot(window, "sorter-one.png",
                                                               window.window)) == 1,
                       what="one slide in each row")
            self.assertTrue(window.alive(), window.why_dead())

    def full_screen_and_back(self, window, keys):
        """The window over the whole screen, and the same item brings it back; the later items
        run on the window at its own size."""
        def sized(full):
            def found():
                return (window.geometry()[2:] == SCREEN) == full
            return found
        wait_until(sized(True), what="the window over the whole screen")
        window.focus()
        window.key(keys[0])
        window.sync()
        window.key(*keys[1:])
        wait_until(sized(False), what="the window back at its size")
        window.focus()

    def dialog_titles(self, document, menubar, in_window):
        """Each item of the menu bar that opens a dialog ("...") but those in_window, chosen by
        keys with the document's last shape selected: {command: (label, the title of the window
        it opened)}; None for an item that shows disabled."""
        found = {}
        with OfficeWindow(PROGRAM, [document]) as window:
            window.sync()
            walk = MenuWalk(window, self.dir.name)
            for letter, index, command, label in menu_items(menubar):
                if not label.endswith("...") or command in in_window:
                    continue
                window.focus()
                window.key("Escape", "Tab", "Tab")  # the shapes' last: the rectangle
                window.sync()
                known = set(walk.popups())
                menu, _, row = walk.open_menu(letter, index)
                self.assertIsNotNone(row, "the menu %s did not open at %s" % (letter, label))
                if not row[2]:
                    window.key("Escape")
                    wait_until(lambda: menu not in window.windows(), what="the menu closing")
                    found[command] = (label, None)
                    continue
                window.key("Return")
                try:
                    dialog = wait_until(lambda: [w for w in walk.popups() if w not in known
                                                 and w != menu and window.title(w)], 6,
                                        "a window opened by %s" % label)[-1]
                    found[command] = (label, window.title(dialog))
                except WindowError:
                    found[command] = (label, "(no window)")
                walk.close_others(known)
                self.assertTrue(window.alive(), "%s: %s" % (label, window.why_dead()))
        return found

    def check_dialog_titles(self, found):
        for command, (label, title) in found.items():
            if title is None:
                continue
            with self.subTest(item=label):
                name = DIALOG_TITLES.get(command, label.replace("~", "").rstrip("."))
                self.assertEqual(title, name, "%s opens a window titled %r" % (label, title))

    def test_each_dialog_of_the_menus_has_its_items_title(self):
        """Every dialog the presentation's and the drawing's menus open is titled by its menu
        item (or its own name where the item says what it does); the drawing's own words are
        the drawing's: its Page Design is no Slide Design."""
        presentation = self.dialog_titles(self.doc, MENUBAR, PRESENTATION_NOT_A_WINDOW)
        self.check_dialog_titles(presentation)
        drawing = self.dialog_titles(
            write_sample("drawing", os.path.join(self.dir.name, "sketch.odg")), DRAWING_MENUBAR,
            NOT_A_WINDOW)
        self.check_dialog_titles(drawing)
        # The dialogs that need a selection were reached, not skipped as disabled.
        for found in (presentation, drawing):
            for command in (".orv:FontDialog", ".orv:FormatArea", ".orv:TransformDialog",
                            ".orv:PageSetup", ".orv:InsertGraphic"):
                self.assertIsNotNone(found[command][1], "%s shows disabled" % command)
        self.assertEqual(drawing[".orv:PresentationLayout"][1], "Page Design")

    def test_every_menu_item_leaves_the_office_alive(self):
        """Each item of each menu chosen by keys on a sample document (Alt+letter, Down, Return);
        dialogs and windows it opens are closed by Escape or as the window manager closes them.
        Exit is chosen last and ends the office cleanly."""
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            self.assertEqual(self.popups(window), [], "a window besides the document's")
            quit_keys = None
            for letter, items in menus_of(MENUBAR):
                for index, item in enumerate(items):
                    if item is None:
                        continue
                    command, label = item
                    keys = ["alt+" + letter] + ["Down"] * index + ["Return"]
                    if command == QUIT:
                        quit_keys = keys
                        continue
                    if command in (CLOSE, RELOAD):
                        continue
                    with self.subTest(menu=letter, item=label):
                        window.key(keys[0])
                        window.sync()
                        self.assertTrue(self.popups(window), "the menu did not open")
                        window.key(*keys[1:])
                        if command == FULL_SCREEN:
                            self.full_screen_and_back(window, keys)
                        window.sync()
                        self.assertTrue(window.alive(), "%s: %s" % (label, window.why_dead()))
                        if command == PRINT_PREVIEW:
                            # The preview shows in the document's window; Escape leaves it.
                            window.key("Escape")
                            window.sync()
                        self.close_what_opened(window)
                        self.assertEqual(self.popups(window), [], "%s left a window" % label)
                if not window.alive():
                    break
            self.assertIsNotNone(quit_keys, "the File menu has no Exit")
            if window.alive():
                window.key(*quit_keys)
                # What the items changed is not saved: the save question's focus goes from Save
                # to Don't Save.
                try:
                    window.sync()
                    if self.popups(window):
                        window.key("Tab", "Return")
                except WindowError:  # the office was gone before it could answer the ping
                    pass
                self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
