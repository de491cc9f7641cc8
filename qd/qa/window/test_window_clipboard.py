"""The X clipboard both ways, through the top-level window on an X display of the test's own:
what the office copies other programs read (xclip: text in its targets, the shapes as PNG and
in the module's drawing format; large text in pieces), and what other programs offer the office
pastes (text into the open text or as a new text frame, a PNG as a picture, the primary
selection by a middle click). A clipboard holder that never answers, 50 MB of text and a broken
PNG leave the office answering and the slide as it was."""

import io
import os
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow
from textprobe import RECT_CM, Slide, shown_slide

try:
    from PIL import Image
except ImportError:  # reported by the tests that need it
    Image = None
try:
    from Xlib import X, display as xdisplay
except ImportError:
    xdisplay = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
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
        self.assert_slide_unchanged("big")
        self.enter_text()
        self.window.key("ctrl+v")
        self.settle(bound=120)
        self.assertEqual(TEXT, self.copied_text())

    def test_a_broken_png_is_refused(self):
        whole = png(RED)
        self.offer(whole[:len(whole) // 2], "image/png")
        self.deselect()
        self.window.key("ctrl+v")
        self.settle()
        self.assert_slide_unchanged("broken")
        # A good one pastes afterwards.
        self.offer(png(RED), "image/png")
        self.window.key("ctrl+v")
        self.settle()
        good = self.shot("good")
        x, y = good.middle()
        self.assertEqual(RED, good.pixel(x - 10, y - 10))


if __name__ == "__main__":
    unittest.main()
