"""The animation window as a person meets it on an X display of the test's own: a click marks
the slide's red rectangle, Insert > Animated Image opens the window at the frame's right edge,
Apply Object twice makes two frames of it (the display shows the rectangle), Create puts a group
of both on the slide; Ctrl+S saves it and python3-odf reads a group of two shapes on the first
slide. Random input on the open window leaves the office alive. Screenshots go to test-output/
of the build."""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from test_window_panes import SLIDES, near, write_presentation

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools"))
import monkey  # noqa: E402

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# Insert menu (menubar.ui): Alt+I opens it; Animated I~mage is chosen by its underlined letter,
# wherever the menu puts it.
ANIMATED_IMAGE_KEYS = ["m"]
# the window's display: a grey frame at its top left, 4 pixels in
DISPLAY_GREY = (128, 128, 128)
GAP = 4
DISPLAY_HEIGHT = 120
ROW = 26
# the rows of controls under the display
ROW_APPLY_OBJECT = 2
ROW_CREATE = 7
# Random input aimed at the window: bounded by the number of actions, not by time.
WINDOW_ACTIONS = 200

READ_GROUPS = r"""
import sys
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
first = doc.getElementsByType(draw.Page)[0]
for group in first.getElementsByType(draw.G):
    shapes = [n for n in group.childNodes if n.nodeType == n.ELEMENT_NODE]
    print('group', len(shapes), ' '.join(n.qname[1] for n in shapes))
"""


class WindowAnimationWindow(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowanimation-")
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

    def points(self, image, colour, box, step=3):
        x0, y0, x1, y1 = box
        px = image.load()
        return [(x, y) for y in range(y0, y1, step) for x in range(x0, x1, step)
                if near(px[x, y], colour, 10)]

    def open_window(self, window):
        """Marks the red rectangle and opens the animation window; its display's top left
        corner and width."""
        image = self.shot(window, "animationwindow-start.png")
        width, height = image.size
        red = [p for p in self.points(image, SLIDES[0][1], (0, 0, width, height))
               if p[0] > width // 4]
        self.assertTrue(red, "no red rectangle in the center")
        window.click(*red[len(red) // 2])
        window.sync()
        window.key("alt+i")
        window.sync()
        window.key(*ANIMATED_IMAGE_KEYS)
        window.sync()
        window.sync()

        def display():
            """The display's top edge: the longest grey run in the window's right half."""
            px = self.shot(window, "animationwindow-open.png").load()
            for y in range(height // 8, height // 2):
                run = 0
                for x in range(width // 2, width):
                    run = run + 1 if near(px[x, y], DISPLAY_GREY, 4) else 0
                    if run >= 200:
                        left = x - run + 1
                        right = left
                        while right + 1 < width and near(px[right + 1, y], DISPLAY_GREY, 4):
                            right += 1
                        return left, y, right - left + 1
            return None
        return wait_until(display, what="the animation window's display")

    def row(self, display, index):
        left, top, _ = display
        return top - GAP + DISPLAY_HEIGHT + GAP + index * (ROW + GAP) + ROW // 2

    def test_two_frames_make_a_group_on_the_slide(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            display = self.open_window(window)
            left, top, wide = display
            # the view shrank to make room for the window: the rectangle is found again
            image = self.shot(window, "animationwindow-open.png")
            red = self.points(image, SLIDES[0][1], (image.size[0] // 4, 0, left - GAP,
                                                    image.size[1]))
            self.assertTrue(red, "no red rectangle beside the window")
            for _ in range(2):
                window.click(*red[len(red) // 2])
                window.sync()
                window.click(left + wide // 2, self.row(display, ROW_APPLY_OBJECT))
                window.sync()
            image = self.shot(window, "animationwindow-frames.png")
            # the display shows the frame: the rectangle's red inside the grey frame
            self.assertTrue(self.points(image, SLIDES[0][1],
                                        (left + 1, top + 1, left + wide - 1,
                                         top + DISPLAY_HEIGHT - GAP - 1), 2),
                            "the display shows no frame")
            half = (wide + 2 * GAP - 3 * GAP) // 2
            window.click(left + GAP + half + half // 2, self.row(display, ROW_CREATE))
            window.sync()
            self.shot(window, "animationwindow-created.png")
            before = os.path.getmtime(self.doc)
            window.focus()
            window.key("ctrl+s")
            wait_until(lambda: os.path.getmtime(self.doc) != before, what="the saved file")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        done = subprocess.run(["/usr/bin/python3", "-c", READ_GROUPS, self.doc],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not read the saved file "
                         "(apt-get install python3-odf): " + done.stderr)
        self.assertIn("group 2 rect rect", done.stdout.splitlines(),
                      "no group of the two frames on the slide:\n" + done.stdout)

    def test_random_input_on_the_window_leaves_the_office_alive(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            left, top, wide = self.open_window(window)
            box = WindowInput(window, left - GAP, top - GAP)
            done = []
            for what, act in monkey.actions(random.Random(108), wide + 2 * GAP,
                                            DISPLAY_HEIGHT + 9 * (ROW + GAP)):
                if len(done) >= WINDOW_ACTIONS:
                    break
                done.append(what)
                act(window if what.startswith(("key", "type")) else box)
                window.sync()
                self.assertTrue(window.alive(), "%s after %s" % (window.why_dead(),
                                                                 done[-5:]))


class WindowInput:
    """Clicks and drags of the monkey moved onto the animation window."""

    def __init__(self, window, dx, dy):
        self.window, self.dx, self.dy = window, dx, dy

    def click(self, x, y, **kw):
        self.window.click(x + self.dx, y + self.dy, **kw)

    def drag(self, x0, y0, x1, y1, **kw):
        self.window.drag(x0 + self.dx, y0 + self.dy, x1 + self.dx, y1 + self.dy, **kw)


if __name__ == "__main__":
    unittest.main()
