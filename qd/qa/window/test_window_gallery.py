"""The gallery as a person meets it on an X display of the test's own: the user's gallery holds
a theme with one picture; Tools > Gallery opens the browser along the bottom of the window with
the theme and its picture listed, a click chooses the picture, Insert puts it on the slide, and
Tools > Gallery again closes the browser. Screenshots go to test-output/ of the build."""

import os
import shutil
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, menu_keys, wait_until
from test_window_panes import near, write_presentation

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
MENUBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "menubar", "menubar.ui")
BROWSER_GREY = (192, 192, 192)
# the browser's controls, from its top left corner (gallerybrowser.cxx)
MARGIN = 8
LIST_WIDTH = 160
LIST_HEIGHT = 150
BUTTON_HEIGHT = 24
PICTURE = (0, 128, 255)


class WindowGallery(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowgallery-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        write_presentation(self.doc)
        # The office's user gallery is $HOME/.quor/gallery.
        self.home = os.path.join(self.dir.name, "home")
        gallery = os.path.join(self.home, ".quor", "gallery")
        os.makedirs(gallery)
        picture = os.path.join(self.dir.name, "wide.png")
        Image.new("RGB", (240, 80), PICTURE).save(picture)
        with open(os.path.join(gallery, "shapes.thm"), "w", encoding="utf-8") as theme:
            theme.write("QuorGalleryTheme\nid 41\nname Shapes\nobject 16 file://%s\n" % picture)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name), window.window)
        keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
        os.makedirs(keep, exist_ok=True)
        shutil.copy(path, keep)
        return Image.open(path).convert("RGB")

    def browser_top(self, image):
        """The browser's top edge: the first row from the window's middle down that is light
        grey across the window's left quarter, above a list box's frame."""
        width, height = image.size
        px = image.load()
        for y in range(height // 2, height - LIST_HEIGHT):
            if all(near(px[x, y], BROWSER_GREY, 2) for x in range(0, width // 4, 4)) and \
                    not near(px[MARGIN + 4, y + MARGIN + 4], BROWSER_GREY, 2):
                return y
        return None

    def picture_points(self, image):
        width, height = image.size
        px = image.load()
        return [(x, y) for y in range(0, height, 2) for x in range(width // 4, width, 2)
                if near(px[x, y], PICTURE, 12)]

    def test_insert_puts_the_chosen_picture_on_the_slide(self):
        with OfficeWindow(PROGRAM, [self.doc], env={"HOME": self.home}) as window:
            window.sync()
            self.assertFalse(bool(self.picture_points(self.shot(window, "gallery-start.png"))))
            window.key(*menu_keys(MENUBAR, ".orv:Gallery"))
            window.sync()
            top = wait_until(lambda: self.browser_top(self.shot(window, "gallery-open.png")),
                             what="the gallery's browser")
            lists = top + MARGIN
            # the first entry of the object list, then Insert below it
            window.click(2 * MARGIN + LIST_WIDTH + 40, lists + 8)
            window.sync()
            window.click(2 * MARGIN + LIST_WIDTH + 45, lists + LIST_HEIGHT + MARGIN +
                         BUTTON_HEIGHT // 2)
            window.sync()
            wait_until(lambda: self.picture_points(self.shot(window, "gallery-inserted.png")),
                       what="the gallery's picture on the slide")
            window.key(*menu_keys(MENUBAR, ".orv:Gallery"))
            window.sync()
            self.assertIsNone(self.browser_top(self.shot(window, "gallery-closed.png")),
                              "the gallery's browser is still there")
            self.assertTrue(window.alive())


if __name__ == "__main__":
    unittest.main()
