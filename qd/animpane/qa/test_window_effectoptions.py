"""The effect options dialog as a person meets it on an X display of the test's own: a click
marks the slide's rectangle, Slide Show > Custom Animation opens the pane, Insert and Return add
an entrance effect, Space opens the effect's context menu and "e" its Effect Options; on the
effect tab the after-effect list goes to "Dim with colour", on the timing tab the speed to
"Fast"; OK, Ctrl+S, and python3-odf reads the one second and the dim colour on the rectangle's
effect. Random input aimed at the open dialog leaves the office alive. A motion path effect's
path is drawn on the slide; a click on its handle selects it, the cursor keys move it, and the
saved path has moved; a double click on it shows its points, and a point dragged with the
mouse changes the saved path. In the animation schemes pane a click on a scheme animates the slide,
and python3-odf finds its effects. Screenshots go to test-output/ of the build."""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "qa",
                                "window"))
from officewindow import OfficeWindow, wait_until  # noqa: E402
from test_window_panes import SLIDES, near, write_presentation  # noqa: E402
from test_window_animpanes import CUSTOM_ANIMATION_KEYS, HINT_BAND, HINT_GREY, SELECTED  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools"))
import monkey  # noqa: E402

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
DIALOG = "^Effect Options$"
# Random input aimed at the dialog: bounded by the number of actions, not by time.
DIALOG_ACTIONS = 250
# the first colour of the dim colour list
BLACK = "#000000"

# the task pane's panel titles
TITLE_BLUE = (203, 223, 248)
# the view's handles
HANDLE_GREEN = (0, 255, 0)
# the motion path effects' drawn path: grey, half transparent over the white slide
PATH_GREY = (191, 191, 191)
# the class list of the create dialog: entrance, emphasis, exit, motion paths; then back in the
# effect list past the paths a person draws (curve, polygon, freeform line) and the first
# category's heading to its first preset
MOTION_PATH_CLASS = ["Tab", "Down", "Down", "Down", "shift+Tab", "Down", "Down", "Down", "Down"]
RIGHT_STEPS = 5
# how far a point of the path is dragged down, in pixels
POINT_DRAG = 40

# Any animation element of the file: a line each.
READ_ANIMATIONS = r"""
import sys
from odf.opendocument import load
from odf.namespaces import ANIMNS
doc = load(sys.argv[1])
def walk(node):
    if node.nodeType == node.ELEMENT_NODE and node.qname[0] == ANIMNS:
        print(node.qname[1])
    for child in node.childNodes:
        walk(child)
walk(doc.topnode)
"""
# The task pane's title of the animation schemes panel and the schemes list's first rows: the
# no-scheme heading and entry, then a category's heading and its first scheme.
SCHEMES_TITLE = "Animation Schemes"
FIRST_SCHEME_ROW = 3

READ_PATHS = r"""
import sys
from odf.opendocument import load
from odf.namespaces import ANIMNS, SVGNS
doc = load(sys.argv[1])
def walk(node):
    if node.nodeType == node.ELEMENT_NODE and node.qname == (ANIMNS, 'animateMotion'):
        print(node.attributes.get((SVGNS, 'path')))
    for child in node.childNodes:
        walk(child)
walk(doc.topnode)
"""

# Every animation element on the rectangle, with its timing and attribute: a line each.
READ_FILE = r"""
import sys
from odf.opendocument import load
from odf.namespaces import ANIMNS, SMILNS, DRAWNS
from odf import draw
doc = load(sys.argv[1])
rects = set()
for node in doc.getElementsByType(draw.Rect):
    for attr in ((DRAWNS, 'id'), ('http://www.w3.org/XML/1998/namespace', 'id')):
        if node.attributes.get(attr):
            rects.add(node.attributes.get(attr))
def walk(node):
    if node.nodeType == node.ELEMENT_NODE and node.qname[0] == ANIMNS:
        target = node.attributes.get((SMILNS, 'targetElement'))
        if target in rects:
            print(node.qname[1], 'dur=%s' % node.attributes.get((SMILNS, 'dur')),
                  'attribute=%s' % node.attributes.get((SMILNS, 'attributeName')),
                  'to=%s' % node.attributes.get((SMILNS, 'to')))
    for child in node.childNodes:
        walk(child)
walk(doc.topnode)
"""


class WindowEffectOptions(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windoweffectoptions-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        write_presentation(self.doc)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, which=None):
        path = window.screenshot(os.path.join(self.dir.name, name), which or window.window)
        keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
        os.makedirs(keep, exist_ok=True)
        shutil.copy(path, keep)
        return Image.open(path).convert("RGB")

    def points(self, image, colour, box, step=3):
        x0, y0, x1, y1 = box
        px = image.load()
        return [(x, y) for y in range(y0, y1, step) for x in range(x0, x1, step)
                if near(px[x, y], colour, 10)]

    def add_effect(self, window, class_keys=()):
        """Marks the rectangle and adds the first effect of a class in the pane (or the one the
        keys reach in the list): the new effect's row is selected. Returns the first
        screenshot's size."""
        image = self.shot(window, "effectoptions-start.png")
        width, height = image.size
        red = [p for p in self.points(image, SLIDES[0][1], (0, 0, width, height))
               if p[0] > width // 4]
        self.assertTrue(red, "no red rectangle in the center")
        window.click(*red[len(red) // 2])
        window.sync()
        window.key("alt+s")
        window.sync()
        window.key(*CUSTOM_ANIMATION_KEYS)
        window.sync()
        hint = self.points(self.shot(window, "effectoptions-pane.png"), HINT_GREY,
                           HINT_BAND(width, height), 2)
        self.assertTrue(hint, "the custom animation pane's empty list shows no hint")
        window.click(*hint[len(hint) // 2])
        window.sync()
        window.key("Insert")
        create = wait_until(lambda: window.windows("^Custom Animation$") or None,
                            what="the create dialog")[-1]
        window.focus(create)
        if class_keys:
            window.key(*class_keys)
            window.sync(create)
        window.key("Return")
        wait_until(lambda: not window.windows("^Custom Animation$"),
                   what="the create dialog closed")
        window.focus()
        window.sync()
        # the pane previews the new effect over the view, black around the slide, until its end
        band = (width // 4, height // 7, width * 3 // 4, height // 7 + 6)
        wait_until(lambda: not self.points(self.shot(window, "effectoptions-previewed.png"),
                                           (0, 0, 0), band, 2),
                   what="the new effect's preview's end")
        return width, height

    def open_dialog(self, window):
        """Marks the rectangle, adds an entrance effect in the pane and opens its options: the
        list's sixteenth preset by name, Dissolve In, which takes time (the first, Appear,
        happens at once and has no speed) and has no properties of its own."""
        width, height = self.add_effect(window, ("Down",) * 15)
        # a click on the new effect's selected row gives the list the focus: its context menu
        row = self.points(self.shot(window, "effectoptions-added.png"), SELECTED,
                          (width * 3 // 4, 0, width, height), 2)
        self.assertTrue(row, "the new effect's row is not selected")
        window.click(*row[len(row) // 2])
        window.sync()
        window.key("space")
        window.sync()
        window.key("e")
        return wait_until(lambda: window.windows(DIALOG) or None, what="the options dialog")[-1]

    def saved(self, window, before):
        window.key("ctrl+s")
        wait_until(lambda: os.path.getmtime(self.doc) != before, what="the saved file")
        window.sync()
        done = subprocess.run(["/usr/bin/python3", "-c", READ_FILE, self.doc],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not read the saved file "
                         "(apt-get install python3-odf): " + done.stderr)
        return done.stdout

    def test_duration_and_after_effect_reach_the_file(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            before = os.path.getmtime(self.doc)
            dialog = self.open_dialog(window)
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "effectoptions-effect-tab.png", dialog)
            # the tab control has the focus: the sound list, the after-effect list
            window.key("Tab", "Tab", "Down")
            window.sync(dialog)
            self.shot(window, "effectoptions-dimmed.png", dialog)
            # back to the tabs and on to the timing tab, whose page then has the focus; the
            # tabs again, the start list, the delay and the speed: from very fast to fast
            window.key("shift+Tab", "shift+Tab", "Right")
            window.sync(dialog)
            window.key("Tab", "Tab", "Tab", "Tab", "Up")
            window.sync(dialog)
            self.shot(window, "effectoptions-timing-tab.png", dialog)
            window.key("Return")
            wait_until(lambda: not window.windows(DIALOG), what="the options dialog closed")
            window.focus()
            window.sync()
            self.shot(window, "effectoptions-applied.png")
            text = self.saved(window, before)
            self.assertTrue(window.alive(), window.why_dead())
        lines = text.splitlines()
        self.assertTrue(any("dur=1s" in l for l in lines),
                        "no one-second effect on the rectangle:\n" + text)
        self.assertTrue(any("attribute=dimcolor" in l.lower() and ("to=" + BLACK) in l.lower()
                            for l in lines),
                        "the rectangle is not dimmed to black after its effect:\n" + text)

    def test_the_keys_move_a_drawn_motion_path(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            before = os.path.getmtime(self.doc)
            width, height = self.add_effect(window, MOTION_PATH_CLASS)
            image = self.shot(window, "effectoptions-motion-path.png")
            self.assertTrue(self.points(image, PATH_GREY, (0, 0, width * 3 // 4, height), 1),
                            "the motion path is not drawn")
            # the path's handle is the one green square inside the marked rectangle
            red = self.points(image, SLIDES[0][1], (width // 4, 0, width * 3 // 4, height))
            x0, x1 = min(p[0] for p in red), max(p[0] for p in red)
            y0, y1 = min(p[1] for p in red), max(p[1] for p in red)
            inside = self.points(image, HANDLE_GREEN, (x0 + 8, y0 + 8, x1 - 8, y1 - 8), 1)
            self.assertTrue(inside, "no handle of the motion path")
            window.click(*inside[len(inside) // 2])
            window.sync()
            window.key(*(["Right"] * RIGHT_STEPS))
            window.sync()
            self.shot(window, "effectoptions-motion-path-moved.png")
            text = self.saved(window, before)
            done = subprocess.run(["/usr/bin/python3", "-c", READ_PATHS, self.doc],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertTrue(window.alive(), window.why_dead())
        paths = done.stdout.split()
        self.assertTrue(paths, "no motion path in the saved file:\n" + text)
        # the preset's circle starts at the shape's centre: moved, it starts to its right
        self.assertEqual(paths[0].lower(), "m", done.stdout)
        self.assertGreater(float(paths[1]), 0.0, "the saved path did not move: " + done.stdout)

    def saved_paths(self, window, before):
        window.key("ctrl+s")
        wait_until(lambda: os.path.getmtime(self.doc) != before, what="the saved file")
        window.sync()
        done = subprocess.run(["/usr/bin/python3", "-c", READ_PATHS, self.doc],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not read the saved file "
                         "(apt-get install python3-odf): " + done.stderr)
        paths = done.stdout.splitlines()
        self.assertTrue(paths, "no motion path in the saved file")
        return paths[0]

    def handles(self, image, box):
        """The middles of the green handles inside the box."""
        found = []
        for (x, y) in self.points(image, HANDLE_GREEN, box, 1):
            for group in found:
                if abs(group[0][0] - x) <= 6 and abs(group[0][1] - y) <= 6:
                    group.append((x, y))
                    break
            else:
                found.append([(x, y)])
        return [(sum(p[0] for p in g) // len(g), sum(p[1] for p in g) // len(g)) for g in found]

    def test_a_point_of_a_motion_path_dragged_with_the_mouse(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            width, height = self.add_effect(window, MOTION_PATH_CLASS)
            image = self.shot(window, "motionpath-points-start.png")
            slide = (width // 4, 0, width * 3 // 4, height)
            red = self.points(image, SLIDES[0][1], slide)
            x0, x1 = min(p[0] for p in red), max(p[0] for p in red)
            y0, y1 = min(p[1] for p in red), max(p[1] for p in red)
            own = self.handles(image, (x0 + 8, y0 + 8, x1 - 8, y1 - 8))
            self.assertEqual(len(own), 1, "not one handle of the motion path: %s" % own)
            window.click(*own[0])
            window.sync()
            start = self.saved_paths(window, os.path.getmtime(self.doc))
            # a double click on the selected path asks for point editing: its points show
            window.click(*own[0], repeat=2)
            window.sync()
            window.sync()
            image = self.shot(window, "motionpath-points-shown.png")
            points = [p for p in self.handles(image, slide)
                      if abs(p[0] - own[0][0]) > 4 or abs(p[1] - own[0][1]) > 4]
            self.assertGreaterEqual(len(points), 3, "the path's points are not shown: %s"
                                    % points)
            lowest = max(points, key=lambda p: p[1])
            window.drag(lowest[0], lowest[1], lowest[0], lowest[1] + POINT_DRAG)
            window.sync()
            image = self.shot(window, "motionpath-point-dragged.png")
            moved = self.handles(image, slide)
            self.assertTrue(any(abs(p[0] - lowest[0]) <= 3 and
                                abs(p[1] - lowest[1] - POINT_DRAG) <= 3 for p in moved),
                            "no point where the drag ended: %s" % moved)
            changed = self.saved_paths(window, os.path.getmtime(self.doc))
            self.assertTrue(window.alive(), window.why_dead())
        self.assertNotEqual(start, changed, "the dragged point did not reach the file")
        # the path still starts at the shape's centre: only the dragged point moved
        self.assertEqual(start.split()[:3], changed.split()[:3], changed)
        # and it reaches further down than before
        self.assertGreater(max_y(changed), max_y(start) + 0.01, changed)

    def title_rows(self, image):
        """The tops of the task pane's panel titles: bands of blue at its right edge, in the
        order Master Pages, Layouts, Table Design, Animation Schemes ..."""
        width, height = image.size
        blue = [y for (_, y) in self.points(image, TITLE_BLUE, (width - 10, 0, width - 9, height),
                                            1)]
        rows = [y for i, y in enumerate(blue) if i == 0 or y - blue[i - 1] > 1]
        self.assertGreaterEqual(len(rows), 5, "fewer than five panel titles: %s" % rows)
        return rows

    def test_a_picked_animation_scheme_animates_the_slide(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            before = os.path.getmtime(self.doc)
            image = self.shot(window, "schemes-start.png")
            width, height = image.size
            window.click(width - 100, self.title_rows(image)[3] + 4)
            window.sync()

            def schemes_list():
                """The list's text rows between the schemes' title and the next title, once
                the pane's timer filled it."""
                image = self.shot(window, "schemes-pane.png")
                top, bottom = self.title_rows(image)[3:5]
                dark = sorted({y for (_, y) in self.points(image, (0, 0, 0),
                                                           (width - 190, top + 40, width - 20,
                                                            min(bottom, top + 200)), 1)})
                lines = [y for i, y in enumerate(dark) if i == 0 or y - dark[i - 1] > 3]
                return lines if len(lines) > FIRST_SCHEME_ROW else None
            lines = wait_until(schemes_list, what="the schemes listed")
            window.click(width - 150, lines[FIRST_SCHEME_ROW] + 3)
            window.sync()
            self.shot(window, "schemes-picked.png")
            window.key("ctrl+s")
            wait_until(lambda: os.path.getmtime(self.doc) != before, what="the saved file")
            window.sync()
            done = subprocess.run(["/usr/bin/python3", "-c", READ_ANIMATIONS, self.doc],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertTrue(window.alive(), window.why_dead())
        self.assertIn("par", done.stdout.split(), "no effects in the saved file")

    def test_random_input_on_the_dialog_leaves_the_office_alive(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            dialog = self.open_dialog(window)
            _, _, width, height = window.geometry(dialog)
            done = []
            for what, act in monkey.actions(random.Random(57), width, height):
                if len(done) >= DIALOG_ACTIONS:
                    break
                done.append(what)
                shown = window.windows(DIALOG)
                act(DialogInput(window, shown[-1]) if shown else window)
                window.sync()
                self.assertTrue(window.alive(), "%s after %s" % (window.why_dead(), done[-5:]))


def max_y(path):
    """The lowest point a relative path of lines and curves reaches (only m, l, c)."""
    words = path.replace(",", " ").split()
    y = lowest = 0.0
    command, numbers = None, []
    for word in words + ["end"]:
        if word.isalpha():
            if command in ("m", "l"):
                for i in range(1, len(numbers), 2):
                    y += numbers[i]
                    lowest = max(lowest, y)
            elif command == "c":
                for i in range(5, len(numbers), 6):
                    lowest = max(lowest, y + numbers[i - 4], y + numbers[i - 2])
                    y += numbers[i]
                    lowest = max(lowest, y)
            command, numbers = word, []
        else:
            numbers.append(float(word))
    return lowest


class DialogInput:
    """The monkey's input sent to the dialog's window while it is open."""

    def __init__(self, window, dialog):
        self.window, self.dialog = window, dialog

    def key(self, *chords):
        self.window.focus(self.dialog)
        self.window.key(*chords)

    def type(self, text):
        self.window.focus(self.dialog)
        self.window.type(text)

    def click(self, x, y, **kw):
        self.window.click(x, y, window=self.dialog, **kw)

    def drag(self, x0, y0, x1, y1, **kw):
        self.window.drag(x0, y0, x1, y1, window=self.dialog, **kw)


if __name__ == "__main__":
    unittest.main()
