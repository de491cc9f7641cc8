"""The navigator of the presentation window as a person meets it on an X display of the test's
own: Ctrl+Shift+F5 (and View > Navigator) opens it at the window's right edge listing the
slides by their titles, the arrow keys and Return in it show the third slide, a double click
on an entry shows that slide, the key closes it again, the second slide's entry dragged into
the slide view inserts a copy of that slide after the one shown (python3-odf reads the saved
slides), and random input with the navigator open
leaves the office running. Each slide carries a rectangle of a colour of its own, so that the
pixels tell which slide the view shows. Screenshots go to QUOR_WINDOW_SHOTS when it names a
directory, else to test-output/ of the build."""

import os
import random
import shutil
import sys
import tempfile
import unittest

from officewindow import OfficeWindow, WindowError
from test_window_panes import SLIDES, count_colour, write_presentation
from windowdocs import ROOT

sys.path.insert(0, os.path.join(ROOT, "tools"))
import monkey  # noqa: E402

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The tree's highlight of the selected entry (the toolkit's look), and a side pane's title bar.
HIGHLIGHT = (0x33, 0x99, 0xFF)
TITLE_FILL = (0xC6, 0xDB, 0xFF)
NAVIGATOR_WIDTH = 270
# the outline of the page icons' sheets
SHEET_OUTLINE = (0x50, 0x50, 0x50)
# Random actions with the navigator open: about a minute on an idle machine, bounded by count.
MONKEY_ACTIONS = 400
MONKEY_SEED = 57


def highlighted_rows(image, box):
    """The rows of the box the highlight colour spans (the tree's selected entry spans the
    navigator's width)."""
    x0, y0, x1, y1 = box
    px = image.load()
    rows = []
    for y in range(y0, y1):
        line = [px[x, y] for x in range(x0 + 10, x1 - 10)]
        if sum(1 for p in line if p == HIGHLIGHT) > len(line) * 9 // 10:
            rows.append(y)
    return rows


class WindowNavigator(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windownavigator-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        write_presentation(self.doc)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name), window.window)
        keep = os.environ.get("QUOR_WINDOW_SHOTS")
        if not keep or not os.path.isdir(keep):
            keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
            os.makedirs(keep, exist_ok=True)
        shutil.copy(path, keep)
        return Image.open(path).convert("RGB")

    def navigator_box(self, image):
        """The right part of the navigator's tree: below its tool box, above its document list
        (narrower than the navigator, so that what a pane over it failed to paint shows too)."""
        width, height = image.size
        return (width - NAVIGATOR_WIDTH + 70, 110, width, height * 3 // 4)

    def shown_slide(self, image):
        """The slide whose rectangle fills most of the window beside the navigator."""
        width, height = image.size
        box = (0, 0, width - NAVIGATOR_WIDTH, height)
        counts = [count_colour(image, colour, box) for _, colour in SLIDES]
        best = max(range(len(SLIDES)), key=lambda i: counts[i])
        others = [c for i, c in enumerate(counts) if i != best]
        self.assertGreater(counts[best], 2 * max(others), "no slide stands out: %s" % counts)
        return best

    def open_navigator(self, window):
        window.sync()
        window.key("ctrl+shift+F5")
        window.sync()
        window.sync()  # the tree is filled by a command the window posts
        return self.shot(window, "navigator-open.png")

    def test_return_and_double_click_in_the_tree_show_their_slide(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            image = self.open_navigator(window)
            self.assertEqual(self.shown_slide(image), 0)
            nav = self.navigator_box(image)
            rows = highlighted_rows(image, nav)
            self.assertTrue(rows, "the navigator shows no selected entry for the first slide")
            first_row = rows[0]

            # The tree has the keyboard: two entries down is the third slide.
            window.key("Down", "Down", "Return")
            window.sync()
            image = self.shot(window, "navigator-third-slide.png")
            self.assertEqual(self.shown_slide(image), 2, "Return did not show the third slide")
            rows = highlighted_rows(image, self.navigator_box(image))
            self.assertTrue(rows, "the third slide's entry is not selected")
            row_height = (rows[0] - first_row) // 2
            self.assertGreater(row_height, 8, "the entries are not one under the other")

            # A double click on the second entry shows the second slide.
            window.click(nav[0] + NAVIGATOR_WIDTH // 2, first_row + row_height + 2, repeat=2)
            window.sync()
            image = self.shot(window, "navigator-second-slide.png")
            self.assertEqual(self.shown_slide(image), 1, "a double click did not show the slide")

            # The key closes it: the view takes the window's width again.
            window.key("ctrl+shift+F5")
            window.sync()
            image = self.shot(window, "navigator-closed.png")
            self.assertEqual(highlighted_rows(image, self.navigator_box(image)), [],
                             "the navigator is still shown")

            # Opened again, the close button at the right of its title bar closes it.
            image = self.open_navigator(window)
            self.assertTrue(highlighted_rows(image, self.navigator_box(image)))
            window.click(*self.close_button(image))
            window.sync()
            window.sync()  # the close button's command is posted
            image = self.shot(window, "navigator-closed-by-button.png")
            self.assertEqual(highlighted_rows(image, self.navigator_box(image)), [],
                             "the close button left the navigator shown")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_slide_dragged_into_the_view_is_inserted_as_a_copy(self):
        from odf import draw, opendocument, style
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            image = self.open_navigator(window)
            nav = self.navigator_box(image)
            first_row = highlighted_rows(image, nav)[0]
            window.key("Down")
            window.sync()
            second_row = highlighted_rows(self.shot(window, "navigator-drag-second.png"), nav)[0]
            self.assertGreater(second_row, first_row + 8, "the entries are not one under another")
            window.key("Up")
            window.sync()
            width, height = image.size
            # the default drag mode inserts a copy
            window.drag(nav[0] + 40, second_row + 4, (width - NAVIGATOR_WIDTH) // 2, height // 2)
            window.sync()
            window.sync()
            self.shot(window, "navigator-dropped.png")
            self.assertTrue(window.alive(), window.why_dead())
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
        doc = opendocument.load(self.doc)
        pages = doc.presentation.getElementsByType(draw.Page)
        fills = []
        colours = {}
        for graphic in doc.automaticstyles.getElementsByType(style.Style):
            for props in graphic.getElementsByType(style.GraphicProperties):
                if props.getAttribute("fillcolor"):
                    colours[graphic.getAttribute("name")] = props.getAttribute("fillcolor").lower()
        for page in doc.presentation.getElementsByType(draw.Page):
            found = [colours.get(rect.getAttribute("stylename")) for rect in
                     page.getElementsByType(draw.Rect)]
            fills.append([colour for colour in found if colour])
        hexes = ["#%02x%02x%02x" % colour for _, colour in SLIDES]
        self.assertEqual(len(pages), len(SLIDES) + 1, "no slide was inserted: %s" % fills)
        self.assertEqual(fills, [[hexes[0]], [hexes[1]], [hexes[1]], [hexes[2]]])

    def close_button(self, image):
        """The centre of the close button: at the right end of the title bar of the pane at the
        window's right edge (found left of the button, right of the title's text)."""
        width, height = image.size
        px = image.load()
        x = width - 60
        top = next((y for y in range(height // 2) if px[x, y] == TITLE_FILL), None)
        self.assertIsNotNone(top, "no title bar at the window's right edge")
        bottom = top
        while px[x, bottom + 1] == TITLE_FILL:
            bottom += 1
        return width - 15, (top + bottom) // 2

    def test_each_slide_has_a_page_icon(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            image = self.open_navigator(window)
            width, height = image.size
            px = image.load()
            # the sheets' outline, left of the entries' texts at the tree's left edge
            x0 = width - NAVIGATOR_WIDTH
            rows = [y for y in range(110, height * 3 // 4)
                    if any(px[x, y] == SHEET_OUTLINE for x in range(x0, x0 + 40))]
            icons = [y for i, y in enumerate(rows) if i == 0 or y - rows[i - 1] > 1]
            self.assertEqual(len(icons), len(SLIDES), "not one page icon per slide: %s" % rows)

    def test_the_view_menu_opens_it(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            image = self.shot(window, "navigator-before-menu.png")
            self.assertEqual(highlighted_rows(image, self.navigator_box(image)), [])
            # Alt+V opens View; its entry's mnemonic is the v of "Navigator".
            window.key("alt+v")
            window.sync()
            window.key("v")
            window.sync()
            window.sync()
            image = self.shot(window, "navigator-from-menu.png")
            self.assertTrue(highlighted_rows(image, self.navigator_box(image)),
                            "View > Navigator showed no navigator")

    def test_random_input_with_the_navigator_open_leaves_the_office_running(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            self.open_navigator(window)
            _, _, width, height = window.geometry()
            rnd = random.Random(MONKEY_SEED)
            done = []
            for what, act in monkey.actions(rnd, width, height):
                if len(done) >= MONKEY_ACTIONS:
                    break
                done.append(what)
                try:
                    act(window)
                except WindowError:
                    pass  # a key the keymap lacks is no finding
                if not window.alive():
                    break
                try:
                    window.sync()
                except WindowError as e:
                    if window.exit_status() == 0:
                        return  # the monkey quit the office through its menu
                    self.fail("the office stopped answering after %s: %s" % (done[-5:], e))
            self.assertTrue(window.alive() or window.exit_status() == 0,
                            "%s\nafter: %s" % (window.why_dead(), "\n".join(done[-10:])))


if __name__ == "__main__":
    unittest.main()
