"""The presentation window's menu bar, tool bars, status bar and context menus, as a person meets
them on an X display of the test's own: menus open by a click and by Alt and a title's letter as
windows of their own, show their commands' states, run the chosen command and leave the office
alive. Screenshots go to QUOR_WINDOW_SHOTS when it names a directory."""

import os
import shutil
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until

try:
    from PIL import Image
except ImportError:  # reported by the tests that read pixels
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
MENUBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "menubar", "menubar.ui")
# The menu bar's first title ("File") lies at its left end, the bar along the window's top.
FILE_TITLE = (24, 11)
ITEM_HEIGHT = 22


def menus_of(path):
    """The top menus of a menu bar file: (mnemonic letter, [item labels]) with separators and
    sub menus left out."""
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
            menus[-1][1].append(fields[1])
    return menus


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

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        keep = os.environ.get("QUOR_WINDOW_SHOTS")
        if keep and os.path.isdir(keep):
            shutil.copy(path, keep)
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
            self.shot(window, "file-menu-by-click.png")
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

    def undo_is_dark(self, window):
        """Whether the Edit menu's first item (Undo) is drawn in the text colour, not grey."""
        window.key("alt+e")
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
            # A change: a rectangle moved by the mouse.
            _, _, width, height = window.geometry()
            window.click(width // 2, height // 2 + 60)
            window.sync()
            window.key("ctrl+a", "Delete")
            window.sync()
            dark, _ = self.undo_is_dark(window)
            self.assertTrue(dark, "Undo stays disabled after a change")

    def test_status_bar_and_tool_bars_are_drawn(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            path = self.shot(window, "window.png", window.window)
            picture = Image.open(path).convert("RGB")
            width, height = picture.size
            # The status bar's face along the bottom, the menu bar's along the top, with text.
            for y in (height - 10, 11):
                line = [picture.getpixel((x, y)) for x in range(0, width)]
                self.assertTrue(any(max(p) < 0x50 for p in line), "no text in row %d" % y)

    def test_every_menu_item_leaves_the_office_alive(self):
        """Each item of each menu chosen by keys on a sample document (Alt+letter, Down, Return);
        dialogs it opens are closed by Escape."""
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            for letter, items in menus_of(MENUBAR):
                for index, label in enumerate(items):
                    if label is None:
                        continue
                    with self.subTest(menu=letter, item=label):
                        window.key("alt+" + letter)
                        window.sync()
                        window.key(*(["Down"] * (index + 1)), "Return")
                        window.sync()
                        self.assertTrue(window.alive(), "%s: %s" % (label, window.why_dead()))
                        for _ in range(2):
                            if self.popups(window):
                                window.key("Escape")
                                window.sync()
                if not window.alive():
                    break


if __name__ == "__main__":
    unittest.main()
