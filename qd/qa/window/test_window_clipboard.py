"""The X clipboard both ways, through the top-level window on an X display of the test's own:
what the office copies other programs read (xclip: text in its targets, the shapes as PNG and
in the module's drawing format; large text in pieces), and what other programs offer the office
pastes (text into the open text or as a new text frame, a PNG as a picture, the primary
selection by a middle click). The tool bar's Paste follows what other programs do with the
clipboard, with no key pressed in the office; text selected in a shape is the primary selection
other programs paste, the clipboard untouched. A clipboard holder that never answers, 50 MB of
text and a broken PNG leave the office answering and the slide as it was; what the office
cannot paste it says so in a message, and the text it had stays."""

import io
import os
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from textprobe import FACE, RECT_CM, TOOLBAR_ROW, Slide, commands_of, shown_slide, tool_bar_items

try:
    from PIL import Image
except ImportError:  # reported by the tests that need it
    Image = None
try:
    from Xlib import X, display as xdisplay
except ImportError:
    xdisplay = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
STANDARDBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "toolbar", "standardbar.ui")
# The message box of a paste the office refuses (a person answers it on the display).
REFUSAL = "^InfoBox$"
# The menu bar's Edit title, and the height of a menu item.
EDIT_TITLE = (72, 11)
ITEM_HEIGHT = 22
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
TEXT = "Hello brave world"
RED = (200, 30, 40)
# Two-byte characters in lines: more bytes than one X request carries, fewer characters than a
# paste takes.
LONG_TEXT = "\n".join(["Grüße aus Köln " * 60] * 250)


def png(colour, size=(240, 120)):
    out = io.BytesIO()
    Image.new("RGB", size, colour).save(out, "PNG")
    return out.getvalue()


class Clipboard(unittest.TestCase):
    def setUp(self):
        if Image is None or xdisplay is None:
            self.fail("python3-pil and python3-xlib are needed: apt-get install python3-pil "
                      "python3-xlib (and run the test with /usr/bin/python3)")
        self.dir = tempfile.TemporaryDirectory(prefix="windowclipboard-")
        self.addCleanup(self.dir.cleanup)
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc, TEXT],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)
        self.window = OfficeWindow(PROGRAM, [self.doc]).start()
        self.addCleanup(self.window.stop)
        self.holders = []
        self.addCleanup(self.end_holders)
        self.slide = shown_slide(self.window, os.path.join(self.dir.name, "start.png"))

    # -- helpers -------------------------------------------------------------------------------
    def end_holders(self):
        for holder in self.holders:
            holder.kill()
            holder.wait()

    def shot(self, name):
        return Slide(self.window.screenshot(os.path.join(self.dir.name, name + ".png"),
                                            self.window.window))

    def settle(self, bound=30):
        # Twice: a command the first event queued runs before the second answer.
        self.window.sync(bound=bound)
        self.window.sync(bound=bound)
        self.assertTrue(self.window.alive(), self.window.why_dead())

    def offer(self, data, target="UTF8_STRING", selection="clipboard"):
        self.holders.append(self.window.offer_clipboard(data, target, selection))

    def empty_place(self):
        """A point of the slide below the shapes, where nothing lies."""
        x0, _, _, y1 = self.slide.box(RECT_CM)
        return x0 + 10, y1 + 40

    def deselect(self):
        self.window.click(*self.empty_place())
        self.settle()

    def enter_text(self, where="end"):
        words, y = self.slide.words()
        self.window.click(words[0][0] + 3, y, repeat=2)
        self.settle()
        self.window.key("ctrl+End" if where == "end" else "ctrl+Home")
        self.settle()

    def copied_text(self):
        """The open text (or the one Return opens on the marked shape), copied whole."""
        self.window.key("ctrl+a", "ctrl+c")
        self.settle()
        return self.window.clipboard().decode()

    def paste_item_contrast(self, name):
        """How far the standard bar's Paste item stands out of the bars' face (a disabled item
        is veiled in the face colour): its pixels' mean distance from the face."""
        picture = Image.open(self.window.screenshot(os.path.join(self.dir.name, name + ".png"),
                                                    self.window.window)).convert("RGB")
        top, row = tool_bar_items(picture)[0]
        left, right = row[commands_of(STANDARDBAR).index(".orv:Paste")]
        pixels = list(picture.crop((left, top + 4, right + 1, top + TOOLBAR_ROW - 4)).getdata())
        return sum(sum(abs(a - b) for a, b in zip(p, FACE)) for p in pixels) / len(pixels)

    def edit_menu(self, name):
        """The Edit menu as drawn when it opens by a click (no item highlighted)."""
        self.window.click(*EDIT_TITLE)
        self.settle()
        menu = wait_until(lambda: [w for w in self.window.windows() if w != self.window.window],
                          what="the Edit menu")[-1]
        picture = Image.open(self.window.screenshot(os.path.join(self.dir.name, name + ".png"),
                                                    menu)).convert("RGB")
        self.window.key("Escape")
        self.settle()
        wait_until(lambda: self.window.windows() == [self.window.window], what="the menu closing")
        return picture

    def answer_refusal(self, name):
        """The refused paste's message: shown over the window, kept as a picture, answered by
        Return as a person would."""
        box = self.window.wait_for_window(REFUSAL)
        self.window.screenshot(os.path.join(self.dir.name, name + "-message.png"))
        self.window.focus(box)
        self.window.key("Return")
        wait_until(lambda: not self.window.windows(REFUSAL), what="the message closing")
        self.window.focus()
        self.settle()

    def assert_slide_unchanged(self, name):
        # The slide's area: the paste button rightly turns on for what another program offers.
        after = self.shot(name)
        changed = [(x, y) for x in range(self.slide.left, self.slide.right + 1, 7)
                   for y in range(self.slide.top, self.slide.bottom + 1, 7)
                   if after.pixel(x, y) != self.slide.pixel(x, y)]
        self.assertEqual([], changed[:5], "the slide looks as it did before")

    # -- the office's copies, read by another program --------------------------------------------
    def test_copied_text_in_every_text_target(self):
        self.enter_text()
        self.window.key("ctrl+shift+Left")
        self.window.key("ctrl+c")
        self.settle()
        targets = self.window.clipboard_targets()
        for target in ["UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT"]:
            self.assertIn(target, targets)
            self.assertEqual(b"world", self.window.clipboard(target), target)

    def test_copied_shapes_as_png_and_drawing(self):
        self.window.click(*self.slide.centre(RECT_CM))
        self.settle()
        self.window.key("ctrl+c")
        self.settle()
        targets = self.window.clipboard_targets()
        self.assertIn("image/png", targets)
        self.assertIn("application/x-quor-drawing", targets)
        picture = Image.open(io.BytesIO(self.window.clipboard("image/png"))).convert("RGB")
        width, height = picture.size
        self.assertAlmostEqual(RECT_CM[2] / RECT_CM[3], width / height, delta=0.05)
        fill = self.slide.pixel(*self.slide.centre(RECT_CM))
        self.assertEqual(fill, picture.getpixel((width // 2, height // 2)))
        # The drawing format is a zip package.
        self.assertEqual(b"PK", self.window.clipboard("application/x-quor-drawing")[:2])
        # Cut: the rectangle leaves the slide for the clipboard.
        self.window.key("ctrl+x")
        self.settle()
        centre = self.slide.centre(RECT_CM)
        self.assertNotEqual(fill, self.shot("cut").pixel(*centre))
        self.assertIn("image/png", self.window.clipboard_targets())

    def test_cut_text_reaches_other_programs(self):
        self.enter_text()
        self.window.key("ctrl+shift+Left", "ctrl+x")
        self.settle()
        self.assertEqual(b"world", self.window.clipboard())
        self.assertEqual("Hello brave ", self.copied_text())

    def test_long_text_goes_both_ways_in_pieces(self):
        self.offer(LONG_TEXT.encode())
        self.enter_text()
        self.window.key("ctrl+a", "ctrl+v")
        self.settle()
        self.assertEqual(LONG_TEXT, self.copied_text())

    # -- another program's offers, pasted ----------------------------------------------------------
    def test_text_pastes_into_the_open_text_and_as_a_new_frame(self):
        self.offer(" und Grüße".encode())
        self.enter_text()
        self.window.key("ctrl+v")
        self.settle()
        self.assertEqual(TEXT + " und Grüße", self.copied_text())
        self.window.key("Escape", "Escape")
        self.deselect()
        self.offer(b"A frame of its own")
        self.window.key("ctrl+v")
        self.settle()
        # The new frame is marked: Return opens its text.
        self.window.key("Return")
        self.settle()
        self.assertEqual("A frame of its own", self.copied_text())

    def test_png_pastes_as_a_picture(self):
        self.deselect()
        self.offer(png(RED), "image/png")
        self.window.key("ctrl+v")
        self.settle()
        after = self.shot("picture")
        # Pasted at the middle of the view, where the slide's middle is.
        x, y = after.middle()
        self.assertEqual(RED, after.pixel(x - 10, y - 10))

    def test_middle_click_pastes_the_primary_selection(self):
        self.deselect()
        self.offer(b"From the middle button", selection="primary")
        self.window.click(*self.empty_place(), button=2)
        self.settle()
        self.window.key("Return")
        self.settle()
        self.assertEqual("From the middle button", self.copied_text())

    # -- the clipboard's state and the primary selection -------------------------------------------
    def test_paste_follows_another_programs_clipboard_without_a_key(self):
        empty = self.paste_item_contrast("empty")
        empty_menu = self.edit_menu("menu-empty")
        self.offer(b"From another program")
        self.settle()
        offered = self.paste_item_contrast("offered")
        self.assertGreater(offered, empty * 1.5, "Paste is enabled for another program's text")
        # In the Edit menu one item (Paste) turns from grey to the text's colour.
        offered_menu = self.edit_menu("menu-offered")
        width, height = empty_menu.size
        self.assertEqual(offered_menu.size, empty_menu.size)
        changed = [y for y in range(height)
                   if any(empty_menu.getpixel((x, y)) != offered_menu.getpixel((x, y))
                          for x in range(width))]
        self.assertTrue(changed, "the Edit menu shows Paste as it was")
        self.assertLess(changed[-1] - changed[0], ITEM_HEIGHT, "more than one item changed")
        # The label, right of the icon: grey while disabled, in the text's colour once enabled.
        label = [(x, y) for x in range(26, width) for y in changed]

        def dark(picture):
            return sum(1 for p in label if max(picture.getpixel(p)) < 0x50)
        self.assertEqual(0, dark(empty_menu), "Paste is offered for an empty clipboard")
        self.assertGreater(dark(offered_menu), 0, "Paste stays disabled in the Edit menu")
        # That program ends: nothing is left to paste.
        self.end_holders()
        self.holders = []
        self.settle()
        self.assertEqual(empty, self.paste_item_contrast("gone"), "Paste is disabled again")
        # And a new holder turns it on again, still without a key into the office.
        self.offer(png(RED), "image/png")
        self.settle()
        self.assertEqual(offered, self.paste_item_contrast("picture"))

    def test_selected_text_is_the_primary_selection_and_the_clipboard_stays(self):
        self.offer(b"kept")
        words, y = self.slide.words()

        def middle(word):
            return (word[0] + word[1]) // 2
        # Each row's input after the last row's, and what another program's middle click gets.
        steps = [
            (lambda: self.window.key("ctrl+End", "ctrl+shift+Left"), "world"),
            (lambda: self.window.key("shift+Home"), TEXT),
            (lambda: self.window.drag(words[1][0] - 1, y, words[2][1] + 4, y), "brave world"),
            (lambda: self.window.click(middle(words[1]), y, repeat=2), "brave"),
            (lambda: self.window.click(middle(words[2]), y, repeat=3), TEXT),
        ]
        self.window.click(words[0][0] + 3, y, repeat=2)
        self.settle()
        for act, expected in steps:
            act()
            self.settle()
            self.assertEqual(expected.encode(), self.window.clipboard(selection="primary"))
        self.assertEqual(b"kept", self.window.clipboard())

    # -- bad input ---------------------------------------------------------------------------------
    def test_a_holder_that_never_answers(self):
        d = xdisplay.Display(self.window.display)
        self.addCleanup(d.close)
        mute = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        mute.set_selection_owner(d.intern_atom("CLIPBOARD"), X.CurrentTime)
        d.sync()
        self.deselect()
        self.window.key("ctrl+v")
        self.settle()
        self.assert_slide_unchanged("mute")
        # Still answering the keys: the text takes what is typed.
        self.enter_text()
        self.window.type("!")
        self.assertEqual(TEXT + "!", self.copied_text())

    def test_fifty_megabytes_of_text_are_refused(self):
        line = ("lorem ipsum dolor sit amet " * 4)[:99] + "\n"
        self.offer((line * (50 * 1024 * 1024 // len(line))).encode())
        self.deselect()
        self.window.key("ctrl+v")
        self.settle(bound=120)
        self.answer_refusal("big")
        self.assert_slide_unchanged("big")
        self.enter_text()
        self.window.key("ctrl+v")
        self.settle(bound=120)
        self.answer_refusal("big-in-text")
        self.assertEqual(TEXT, self.copied_text())

    def test_a_broken_png_is_refused(self):
        whole = png(RED)
        self.offer(whole[:len(whole) // 2], "image/png")
        self.deselect()
        self.window.key("ctrl+v")
        self.settle()
        self.answer_refusal("broken")
        self.assert_slide_unchanged("broken")
        # A good one pastes afterwards.
        self.offer(png(RED), "image/png")
        self.window.key("ctrl+v")
        self.settle()
        self.assertEqual([], self.window.windows(REFUSAL), "a paste taken says nothing")
        good = self.shot("good")
        x, y = good.middle()
        self.assertEqual(RED, good.pixel(x - 10, y - 10))


if __name__ == "__main__":
    unittest.main()
