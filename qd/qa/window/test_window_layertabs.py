"""The layer tabs of a drawing's window as a person meets them on an X display of the test's
own: a drawing's view is always in layer mode, its layer tabs below the page; a click on another
layer's tab makes it the current one (drawn white, the others in the face colour), and a click
right of the last tab inserts a layer, whose dialog Return confirms: one tab more. Screenshots
go to QUOR_WINDOW_SHOTS when it names a directory, else to test-output/ of the build."""

import os
import shutil
import tempfile
import unittest

from officewindow import OfficeWindow
from windowdocs import write_sample

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The toolkit's tab bar: borders in the shadow colour, the current tab white, the others face.
TAB_BORDER = (160, 160, 160)
TAB_CURRENT = (255, 255, 255)
TAB_OTHER = (240, 240, 240)


def find_layer_tabs(image):
    """The tabs of the lowest row of the window's lower half with at least three runs of tab
    fill between border pixels, as (left, right, y, is current); None without such a row."""
    width, height = image.size
    px = image.load()
    for y in range(height - 1, height // 2, -1):
        tabs, start = [], None
        for x in range(1, width // 2):
            p, left = px[x, y], px[x - 1, y]
            if left == TAB_BORDER and p in (TAB_CURRENT, TAB_OTHER):
                start = x
            elif start is not None and p == TAB_BORDER:
                if x - start >= 20:
                    tabs.append((start, x, y, px[start + 2, y] == TAB_CURRENT))
                start = None
            elif start is not None and p not in (TAB_CURRENT, TAB_OTHER):
                start = None
        if len(tabs) >= 3 and sum(1 for t in tabs if t[3]) == 1:
            return tabs
    return None


class WindowLayerTabs(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowlayertabs-")
        self.doc = write_sample("drawing", os.path.join(self.dir.name, "sketch.odg"))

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

    def test_a_click_on_a_layer_tab_makes_its_layer_current(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            tabs = find_layer_tabs(self.shot(window, "layers-mode.png"))
            self.assertIsNotNone(tabs, "the drawing shows no layer tabs")
            current = [i for i, t in enumerate(tabs) if t[3]][0]
            other = 0 if current != 0 else 1
            left, right, y, _ = tabs[other]
            window.click((left + right) // 2, y)
            window.sync()
            window.sync()  # the layer switch is posted
            tabs = find_layer_tabs(self.shot(window, "layers-clicked.png"))
            self.assertIsNotNone(tabs, "the layer tabs went away on a click")
            self.assertEqual([i for i, t in enumerate(tabs) if t[3]], [other],
                             "the clicked layer's tab is not the current one")

            # Right of the last tab a click inserts a layer; its dialog takes Return.
            last = tabs[-1]
            window.click(last[1] + 30, last[2])
            window.sync()
            window.key("Return")
            window.sync()
            window.sync()
            after = find_layer_tabs(self.shot(window, "layers-inserted.png"))
            self.assertIsNotNone(after, "the layer tabs went away on inserting")
            self.assertEqual(len(after), len(tabs) + 1, "no tab for the inserted layer")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
