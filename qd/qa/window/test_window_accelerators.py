"""The presentation module's keys, pressed through the top-level window on an X display of the
test's own, without a click into the slide first: every key of the module's accelerator table
leaves the office running, and the keys whose commands change the document do so, as the file
saved with Ctrl+S and read back by python3-odf shows."""

import hashlib
import os
import tempfile
import unittest

from officewindow import OfficeWindow, SharedOffice, menu_keys, wait_until
from windowdocs import accelerators, slide_shapes, write_sample, xdotool_chord

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
SCREEN = (1280, 1024)
MENUBARS = {kind: os.path.join(PROGRAM, "uiconfig", kind, "menubar", "menubar.ui")
            for kind in ("qbrevant", "qdraw")}

# The slide the sample's first page holds: a title frame and a rectangle.
SAMPLE_SHAPES = [("frame", "Opening"), ("rect", "")]

# Keys whose command opens something of its own (or changes the window's own size, as full
# screen does) are pressed by tests of their own; the rest are pressed in this order, each
# followed by Escape.
OWN_TESTS = {"Ctrl+Shift+S", "Ctrl+O", "Ctrl+N", "Ctrl+W", "Ctrl+Q", "Ctrl+Shift+J"}


class WindowAccelerators(unittest.TestCase):
    """The tests that close the office or open windows of their own start an office of their
    own; the others show their documents in one office."""

    @classmethod
    def setUpClass(cls):
        cls.office = SharedOffice(PROGRAM)
        cls.addClassCleanup(cls.office.stop)

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowkeys-")
        self.doc = write_sample("presentation", os.path.join(self.dir.name, "talk.odp"))

    def tearDown(self):
        self.dir.cleanup()

    def press(self, window, *chords):
        for chord in chords:
            window.key(chord)
            window.sync()
            self.assertTrue(window.alive(), "after %s: %s" % (chord, window.why_dead()))

    def saved_shapes(self, window):
        self.press(window, "ctrl+s")
        return slide_shapes(self.doc)

    def test_the_table_binds_the_keys_a_person_expects(self):
        table = accelerators()
        expected = {
            "Ctrl+S": ".orv:Save", "Ctrl+Shift+S": ".orv:SaveAs", "Ctrl+Z": ".orv:Undo",
            "Ctrl+Y": ".orv:Redo", "Ctrl+X": ".orv:Cut", "Ctrl+C": ".orv:Copy",
            "Ctrl+V": ".orv:Paste", "Ctrl+A": ".orv:SelectAll", "Delete": ".orv:Delete",
            "F2": ".orv:Text", "F5": ".orv:PresentationFirst", "Shift+F5": ".orv:Presentation",
            "Ctrl+N": ".orv:NewDoc", "Ctrl+O": ".orv:Open", "Ctrl+P": ".orv:Print",
            "Ctrl+W": ".orv:CloseWin", "Ctrl+Q": ".orv:Quit", "Ctrl+Plus": ".orv:ZoomPlus",
            "Ctrl+Minus": ".orv:ZoomMinus", "Ctrl+Shift+J": ".orv:FullScreen"}
        for key, command in expected.items():
            self.assertEqual(table.get(key), command, key)

    def test_every_key_of_the_table_leaves_the_office_running(self):
        with self.office.window([self.doc]) as window:
            for key in accelerators():
                if key not in OWN_TESTS:
                    self.press(window, xdotool_chord(key), "Escape", "Escape")
            self.assertTrue(window.alive(), window.why_dead())

    def test_editing_keys_change_the_document_without_a_click_first(self):
        # (keys, what the first slide holds after them and Ctrl+S)
        cases = [
            (["ctrl+a", "Delete"], []),
            (["ctrl+z"], SAMPLE_SHAPES),
            (["ctrl+y"], []),
            (["ctrl+z", "ctrl+a", "ctrl+x"], []),
            (["ctrl+v"], SAMPLE_SHAPES),
            (["ctrl+a", "ctrl+c", "ctrl+v"], SAMPLE_SHAPES + SAMPLE_SHAPES),
        ]
        with self.office.window([self.doc]) as window:
            self.assertEqual(self.saved_shapes(window), SAMPLE_SHAPES)
            for keys, shapes in cases:
                self.press(window, *keys)
                self.assertEqual(self.saved_shapes(window), shapes, "after %s" % keys)

    def test_zoom_keys_change_what_the_window_shows(self):
        with self.office.window([self.doc]) as window:
            before = window.screenshot(os.path.join(self.dir.name, "before.png"), window.window)
            self.press(window, "ctrl+plus")
            larger = window.screenshot(os.path.join(self.dir.name, "larger.png"), window.window)
            self.press(window, "ctrl+minus", "ctrl+minus")
            smaller = window.screenshot(os.path.join(self.dir.name, "smaller.png"), window.window)
            pictures = []
            for path in (before, larger, smaller):
                with open(path, "rb") as f:
                    pictures.append(hashlib.sha1(f.read()).hexdigest())
            self.assertNotEqual(pictures[0], pictures[1], "Ctrl+Plus did not zoom")
            self.assertNotEqual(pictures[1], pictures[2], "Ctrl+Minus did not zoom")

    def test_save_as_asks_for_a_name_in_a_window_of_its_own(self):
        copy = os.path.join(self.dir.name, "copy.odp")
        with self.office.window([self.doc]) as window:
            self.press(window, "ctrl+a", "Delete")
            window.key("ctrl+shift+s")
            dialog = window.wait_for_window("^Save As$")
            window.focus(dialog)
            window.type(copy)
            self.press(window, "Return")
            self.assertEqual(window.title(), "copy.odp")
        self.assertEqual(slide_shapes(copy), [])
        self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)

    def test_the_drawing_and_the_formula_take_their_keys(self):
        drawing = write_sample("drawing", os.path.join(self.dir.name, "sketch.odg"))
        with OfficeWindow(PROGRAM, [drawing]) as window:
            self.press(window, "ctrl+a", "Delete", "ctrl+s")
            self.assertEqual(slide_shapes(drawing), [])
            self.press(window, "ctrl+z", "ctrl+w")
            question = window.wait_for_window("^Save Changes$")
            window.focus(question)
            window.key("Tab", "Return")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        self.assertEqual(slide_shapes(drawing), [])
        # The formula's view shows no window yet: the frame still takes the keys.
        formula = write_sample("formula", os.path.join(self.dir.name, "pythagoras.odf"))
        with OfficeWindow(PROGRAM, [formula]) as window:
            self.press(window, "ctrl+plus", "ctrl+minus", "F3")
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_full_screen_by_the_menu_and_back_by_its_key(self):
        """View > Full Screen puts the window over the whole screen; Ctrl+Shift+J (the same
        command) brings it back where it was, in the presentation and in the drawing. It stays
        the one window all the while."""
        drawing = write_sample("drawing", os.path.join(self.dir.name, "sketch.odg"))
        for kind, doc in (("qbrevant", self.doc), ("qdraw", drawing)):
            with self.subTest(kind), self.office.window([doc]) as window:
                before = window.geometry()
                self.assertNotEqual(before[2:], SCREEN, "the window starts full screen")

                first = window.window

                def shown(size):
                    def found():
                        self.assertEqual(window.windows(), [first], "one window, the same")
                        return window.geometry()[2:] == size
                    return found
                keys = menu_keys(MENUBARS[kind], ".orv:FullScreen")
                window.key(keys[0])
                window.sync()
                window.key(*keys[1:])
                wait_until(shown(SCREEN), what="the window over the whole screen")
                self.assertEqual(window.geometry()[:2], (0, 0))
                window.focus()
                window.key("ctrl+shift+j")
                wait_until(shown(before[2:]), what="the window back at its size")
                window.sync()
                self.assertTrue(window.alive(), window.why_dead())

    def test_the_drawings_page_and_master_commands_by_its_menus(self):
        """View > Master Page shows the (empty) master instead of the page's shapes, View >
        Normal the page again; Insert > Page and Duplicate Page make pages (the saved file read
        back by python3-odf shows them, the copy with its page's shapes)."""
        drawing = write_sample("drawing", os.path.join(self.dir.name, "sketch.odg"))
        menubar = MENUBARS["qdraw"]

        def choose(window, command):
            keys = menu_keys(menubar, command)
            self.press(window, keys[0])
            self.press(window, *keys[1:])

        def picture(window, name):
            """The page's area as drawn (the bars around it show states that may change)."""
            from PIL import Image
            path = window.screenshot(os.path.join(self.dir.name, name), window.window)
            shot = Image.open(path).convert("RGB")
            width, height = shot.size
            area = shot.crop((width // 5, height // 10, width * 3 // 4, height // 2))
            return hashlib.sha1(area.tobytes()).hexdigest()
        # A drawing's pages have no layouts: its window offers none to choose.
        with self.assertRaises(AssertionError):
            menu_keys(menubar, ".orv:ModifyPage")
        with self.office.window([drawing]) as window:
            window.sync()
            page = picture(window, "page.png")
            choose(window, ".orv:MasterPage")
            self.assertNotEqual(picture(window, "master.png"), page, "no master shown")
            choose(window, ".orv:PageMode")
            self.assertEqual(picture(window, "page-again.png"), page, "the page did not return")

            first = slide_shapes(drawing)
            choose(window, ".orv:drawDuplicatePage")
            choose(window, ".orv:drawInsertPage")
            self.press(window, "ctrl+s")
            self.assertEqual([slide_shapes(drawing, n) for n in range(3)], [first, first, []])

    def test_new_and_open_show_windows_of_their_own(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            first = window.windows()
            window.key("ctrl+n")
            window.sync()
            new = window.wait_for_window("^private:factory/qbrevant$|^qbrevant$")
            self.assertNotIn(new, first)
            window.focus(window.window)
            window.key("ctrl+o")
            dialog = window.wait_for_window("^Open$")
            window.focus(dialog)
            window.type(self.doc)
            self.press(window, "Return")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
