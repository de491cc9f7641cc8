"""The drawing bar's tool groups as a person meets them on an X display of the test's own: each
group button's arrow drops its tools down below it, the tool chosen there is the one drawn, and
the button shows it afterwards (the office paints each command's picture in a colour of its
slot id), in the presentation's and in the drawing's window."""

import os
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from textprobe import commands_of, drop_down_arrows, shown_slide, tool_bar_items
from windowdocs import write_sample

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "..")
PRESENTATION_WRITER = os.path.join(ROOT, "tools", "testsupport", "odppresentation.py")
SLOT_TABLES = os.path.join(ROOT, "qd", "slots", "tables")
# The group buttons and the tool bars they drop down.
SUB_BARS = {
    ".orv:ZoomToolBox": "zoombar", ".orv:ObjectAlign": "alignmentbar",
    ".orv:TextToolbox": "textbar", ".orv:RectangleToolbox": "rectanglesbar",
    ".orv:EllipseToolbox": "ellipsesbar", ".orv:LineToolbox": "linesbar",
    ".orv:ObjectPosition": "positionbar", ".orv:ConnectorToolbox": "connectorsbar",
    ".orv:AdvancedMode": "choosemodebar", ".orv:ArrowsToolbox": "arrowsbar",
    ".orv:Objects3DToolbox": "3dobjectsbar", ".orv:InsertToolbox": "insertbar",
}
# The creation tool groups: their buttons show the tool in use. (The effects' tools work on
# marked shapes and are offered only with some marked.)
TOOL_GROUPS = [".orv:ArrowsToolbox", ".orv:RectangleToolbox", ".orv:EllipseToolbox",
               ".orv:LineToolbox", ".orv:TextToolbox", ".orv:ConnectorToolbox",
               ".orv:Objects3DToolbox"]
# Tools left out: the fontwork tools do nothing here and show disabled, vertical text needs the
# Asian language support switched on in the options; the callout tool does not become the
# current tool's picture on the button.
LEFT_OUT = {".orv:DrawFontwork", ".orv:DrawFontworkVertical", ".orv:DrawCaption"}
KINDS = [("presentation", "qbrevant"), ("drawing", "qdraw")]


def bar_file(module, name):
    return os.path.join(PROGRAM, "uiconfig", module, "toolbar", name + ".ui")


def slot_ids():
    """Command name to slot id, from the module's slot tables."""
    ids = {}
    for name in os.listdir(SLOT_TABLES):
        with open(os.path.join(SLOT_TABLES, name), encoding="utf-8") as table:
            for line in table:
                fields = line.split("\t")
                if len(fields) > 2 and fields[0].isdigit():
                    ids.setdefault(".orv:" + fields[1], int(fields[0]))
    return ids


def slot_colour(slot):
    spread = (slot * 2654435761) & 0xFFFFFFFF
    return ((spread >> 24) & 0xFF, (spread >> 16) & 0xFF, (spread >> 8) & 0xFF)


def rounded_rects_cm(path):
    """(width, height, corner radius) in cm of each rectangle of the first page with a corner
    radius, as python3-odf reads them."""
    from odf.draw import Page, Rect
    from odf.namespaces import DRAWNS
    from odf.opendocument import load

    def cm(length):
        return float(length.rstrip("cm")) if length.endswith("cm") else float(length[:-2]) / 10
    page = load(path).getElementsByType(Page)[0]
    return [(cm(r.getAttribute("width")), cm(r.getAttribute("height")),
             cm(r.getAttrNS(DRAWNS, "corner-radius")))
            for r in page.getElementsByType(Rect) if r.getAttrNS(DRAWNS, "corner-radius")]


class WindowToolGroups(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowtoolgroups-")
        self.ids = slot_ids()

    def tearDown(self):
        self.dir.cleanup()

    def sample(self, kind):
        if kind == "drawing":
            return write_sample("drawing", os.path.join(self.dir.name, "sketch.odg"))
        path = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, path, "Opening",
                               "Closing"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)
        return path

    def popups(self, window):
        return [w for w in window.windows() if w != window.window]

    def drawing_bar(self, window, name="bars.png"):
        """The drawing bar's row top and its drawn picture: the lowest row of bars."""
        picture = Image.open(window.screenshot(os.path.join(self.dir.name, name), window.window))
        return tool_bar_items(picture)[-1][0], picture.convert("RGB")

    def painted(self, window, slot):
        """The x of the drawing bar's pixels in the colour of a command's picture."""
        top, picture = self.drawing_bar(window, "painted.png")
        colour = slot_colour(slot)
        return [x for x in range(picture.size[0]) if picture.getpixel((x, top + 14)) == colour]

    def choose(self, window, module, group, command):
        """Drops the group's tools down by its button's arrow and chooses the command by keys
        (Home, then Down past the items before it)."""
        bar = commands_of(bar_file(module, "toolbar"))
        groups = [c for c in bar if c in SUB_BARS]
        top, picture = self.drawing_bar(window)
        arrows = drop_down_arrows(picture, top)
        self.assertEqual(len(arrows), len(groups), "the drawing bar's arrows: %s" % arrows)
        window.click(arrows[groups.index(group)], top + 14)
        window.sync()
        menu = wait_until(lambda: self.popups(window), what="the drop-down of " + group)[-1]
        tools = commands_of(bar_file(module, SUB_BARS[group]))
        window.key("Home", *(["Down"] * tools.index(command)), "Return")
        window.sync()
        wait_until(lambda: menu not in self.popups(window), what="the drop-down closing")

    def test_a_rounded_rectangle_from_the_rectangles_drop_down_is_drawn_and_saved(self):
        """Rectangle, Rounded chosen from the rectangles' drop-down draws a rounded rectangle by
        a drag beside the sample's shapes; the button shows that tool, and the saved file holds
        a rectangle of the drag's size with a corner radius."""
        rounded = self.ids[".orv:Rect_Rounded"]
        for kind, module in KINDS:
            with self.subTest(kind=kind):
                path = self.sample(kind)
                with OfficeWindow(PROGRAM, [path]) as window:
                    window.sync()
                    self.assertFalse(self.painted(window, rounded), "no rounded one yet")
                    self.choose(window, module, ".orv:RectangleToolbox", ".orv:Rect_Rounded")
                    slide = shown_slide(window, os.path.join(self.dir.name, "slide.png"))
                    x0, y0 = slide.centre((4.0, 15.0, 2.0, 2.0))
                    x1, y1 = slide.centre((11.0, 18.0, 2.0, 2.0))
                    window.drag(x0, y0, x1, y1)
                    window.sync()
                    wait_until(lambda: self.painted(window, rounded),
                               what="the rounded rectangle's picture on the button")
                    window.key("ctrl+s")
                    window.sync()
                    self.assertTrue(window.alive(), window.why_dead())
                found = rounded_rects_cm(path)
                self.assertEqual(len(found), 1, found)
                width, height, radius = found[0]
                self.assertAlmostEqual(width, 7.0, delta=0.5)
                self.assertAlmostEqual(height, 3.0, delta=0.5)
                self.assertGreater(radius, 0.0)

    def test_each_tool_of_each_tool_group_is_chosen_and_shown_on_its_button(self):
        """Every tool the tool groups drop down, chosen with nothing marked, becomes the tool in
        use: its group's button shows it."""
        module = "qbrevant"
        with OfficeWindow(PROGRAM, [self.sample("presentation")]) as window:
            window.sync()
            for group in TOOL_GROUPS:
                for command in commands_of(bar_file(module, SUB_BARS[group])):
                    if command in LEFT_OUT:
                        continue
                    with self.subTest(group=group, tool=command):
                        self.choose(window, module, group, command)
                        # A question to make marked shapes curves first is answered yes.
                        for question in self.popups(window):
                            window.focus(question)
                            window.key("Return")
                            window.sync()
                        wait_until(lambda: not self.popups(window), what="the question going")
                        window.focus()
                        wait_until(lambda: self.painted(window, self.ids[command]),
                                   what="%s's picture on the button" % command)
                    self.assertTrue(window.alive(), window.why_dead())

    def test_every_group_lists_its_tools_in_both_modules(self):
        """Each sub bar of a group on the drawing bar exists in both modules and lists only
        commands the module serves, none twice."""
        for _, module in KINDS:
            for group in commands_of(bar_file(module, "toolbar")):
                if group not in SUB_BARS:
                    continue
                with self.subTest(module=module, group=group):
                    tools = commands_of(bar_file(module, SUB_BARS[group]))
                    self.assertTrue(tools, "no tools for " + group)
                    self.assertEqual(len(set(tools)), len(tools), tools)
                    self.assertEqual([t for t in tools if t not in self.ids], [])


if __name__ == "__main__":
    unittest.main()
