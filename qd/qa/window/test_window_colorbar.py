"""The colour bar as a person meets it on an X display of the test's own: a click marks the
slide's red rectangle, View > Color Bar opens the bar along the bottom of the window, a click
on a swatch fills the rectangle with the swatch's colour, Ctrl+Z brings the red back, and View >
Color Bar again closes it; a swatch dragged onto the rectangle, marked or not, fills it, and the
saved file (read by python3-odf) has the fill. Screenshots go to test-output/ of the build."""

import os
import shutil
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, menu_keys, wait_until
from test_window_panes import SLIDES, near, write_presentation

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
MENUBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "menubar", "menubar.ui")
# the bar's look: light grey, swatches of 16 pixels 2 apart, 4 in from its edges, grey frames
BAR_GREY = (192, 192, 192)
SWATCH_FRAME = (128, 128, 128)
MARGIN = 4
SWATCH = 16
STEP = 18
RED = SLIDES[0][1]
# The fill colours of the first slide's shapes in the saved file, one a line.
READ_FILLS = """
import sys
from odf.opendocument import load
from odf.draw import Page
from odf.style import Style, GraphicProperties
doc = load(sys.argv[1])
fills = {}
for style in doc.automaticstyles.getElementsByType(Style):
    for props in style.getElementsByType(GraphicProperties):
        fills[style.getAttribute('name')] = props.getAttribute('fillcolor')
page = doc.presentation.getElementsByType(Page)[0]
for shape in page.childNodes:
    name = shape.getAttribute('stylename') if shape.getAttribute('stylename') else None
    print(fills.get(name))
"""


class WindowColorBar(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowcolorbar-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        write_presentation(self.doc)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name), window.window)
        keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
        os.makedirs(keep, exist_ok=True)
        shutil.copy(path, keep)
        return Image.open(path).convert("RGB")

    def red_points(self, image):
        width, height = image.size
        px = image.load()
        return [(x, y) for y in range(0, height, 3) for x in range(width // 4, width, 3)
                if near(px[x, y], RED, 10)]

    def swatches(self, image):
        """The bar's swatches as (centre, colour), left to right: the first row, from the
        window's middle down, of framed squares on a light grey row."""
        width, height = image.size
        px = image.load()
        for top in range(height // 2, height - SWATCH):
            if not near(px[MARGIN - 2, top], BAR_GREY, 4):
                continue
            found = []
            x = MARGIN
            while x + SWATCH < width and near(px[x, top], SWATCH_FRAME, 8) and \
                    near(px[x + SWATCH - 1, top], SWATCH_FRAME, 8) and \
                    near(px[x + STEP - 1, top + SWATCH // 2], BAR_GREY, 4):
                centre = (x + SWATCH // 2, top + SWATCH // 2)
                found.append((centre, px[centre]))
                x += STEP
            if len(found) >= 3:
                return found
        return None

    def test_a_swatch_fills_the_marked_rectangle_and_undo_takes_it_back(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            red = self.red_points(self.shot(window, "colorbar-start.png"))
            self.assertTrue(red, "no red rectangle on the slide")
            window.click(*red[len(red) // 2])
            window.sync()
            self.assertIsNone(self.swatches(self.shot(window, "colorbar-closed.png")),
                              "a colour bar before it was opened")
            window.key(*menu_keys(MENUBAR, ".orv:ColorControl"))
            window.sync()
            swatches = wait_until(lambda: self.swatches(self.shot(window, "colorbar-open.png")),
                                  what="the colour bar's swatches")
            # a swatch of a colour clearly not the rectangle's red
            centre, colour = next((s for s in swatches if not near(s[1], RED, 60)))
            window.click(*centre)
            window.sync()
            image = self.shot(window, "colorbar-filled.png")
            self.assertFalse(bool(self.red_points(image)), "the rectangle is still red")
            filled = image.load()
            inside = [p for p in red if near(filled[p], colour, 10)]
            self.assertGreater(len(inside), len(red) // 2,
                               "the rectangle is not filled with the swatch's colour")
            window.focus()
            window.key("ctrl+z")
            window.sync()
            self.assertTrue(
                wait_until(lambda: self.red_points(self.shot(window, "colorbar-undone.png")),
                           what="the red rectangle back after Ctrl+Z"))
            window.key(*menu_keys(MENUBAR, ".orv:ColorControl"))
            window.sync()
            self.assertIsNone(self.swatches(self.shot(window, "colorbar-closed-again.png")),
                              "the colour bar is still there")
            self.assertTrue(window.alive())

    def test_a_swatch_dragged_onto_the_rectangle_fills_it_in_the_saved_file(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            red = self.red_points(self.shot(window, "colordrag-start.png"))
            self.assertTrue(red, "no red rectangle on the slide")
            window.key(*menu_keys(MENUBAR, ".orv:ColorControl"))
            window.sync()
            swatches = wait_until(lambda: self.swatches(self.shot(window, "colordrag-open.png")),
                                  what="the colour bar's swatches")
            centre, colour = next((s for s in swatches if not near(s[1], RED, 60)))
            target = red[len(red) // 2]
            window.drag(centre[0], centre[1], target[0], target[1])
            window.sync()
            image = wait_until(
                lambda: (lambda i: None if self.red_points(i) else i)(
                    self.shot(window, "colordrag-dropped.png")),
                what="the rectangle no longer red")
            filled = image.load()
            self.assertGreater(len([p for p in red if near(filled[p], colour, 10)]),
                               len(red) // 2, "the rectangle is not filled with the swatch's colour")
            before = os.path.getmtime(self.doc)
            window.focus()
            window.key("ctrl+s")
            wait_until(lambda: os.path.getmtime(self.doc) != before, what="the saved file")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        done = subprocess.run(["/usr/bin/python3", "-c", READ_FILLS, self.doc],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not read the saved file "
                         "(apt-get install python3-odf): " + done.stderr)
        saved = [tuple(int(line[i:i + 2], 16) for i in (1, 3, 5))
                 for line in done.stdout.split() if line.startswith("#")]
        self.assertTrue(any(near(c, colour, 2) for c in saved),
                        "no shape has the swatch's fill %s in the file: %s" % (colour, saved))
        self.assertFalse(any(near(c, RED, 2) for c in saved), "the red fill is still saved")


if __name__ == "__main__":
    unittest.main()
