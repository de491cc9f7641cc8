"""The text object bar's font name box as a person meets it in the presentation's window, on an X
display of the test's own: with a word selected in the slide's text, the box's list is opened and
the keys move through it. Each font the highlight reaches shows on the word at once; Escape
puts the word back as it was and leaves the document unmodified; Return keeps the font, which
one Undo takes back. A size typed into the font size box beside it and Return sets the word's
size, which one Undo takes back, and so does the last size of its list, reached by End; the
drawing's text bar has the same box. The saved file (Ctrl+S) is read by python3-odf. The outline view shows
the fonts, a kept one and the one Undo puts back at once. At a cursor the box shows
the font of the script the keyboard types: the Asian font while the display's layout is
Japanese (setxkbmap), the western one again with a US layout."""

import os
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from textprobe import Slide, drop_down_buttons, shown_slide, tool_bar_items

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
TEXT = "Hello brave world"


def spans(path):
    """The texts of the runs with attributes of their own in the saved presentation."""
    from odf.opendocument import load
    from odf.text import Span
    from windowdocs import _text
    return [_text(span) for span in load(path).presentation.getElementsByType(Span)]


def span_sizes(path):
    """(text, fo:font-size) of each run with attributes of its own in the saved presentation or
    drawing."""
    from odf.namespaces import FONS
    from odf.opendocument import load
    from odf.style import Style, TextProperties
    from odf.text import Span
    from windowdocs import _text
    doc = load(path)
    sizes = {}
    for style in doc.automaticstyles.getElementsByType(Style):
        for props in style.getElementsByType(TextProperties):
            sizes[style.getAttribute("name")] = props.attributes.get((FONS, "font-size"))
    return [(_text(span), sizes.get(span.getAttribute("stylename")))
            for span in doc.body.getElementsByType(Span)]


# The sample's page and text frame in a drawing.
AS_DRAWING = r"""
import sys
from odf.opendocument import OpenDocumentDrawing, load
presentation = load(sys.argv[1])
doc = OpenDocumentDrawing()
for style in presentation.automaticstyles.childNodes[:]:
    doc.automaticstyles.addElement(style)
for master in presentation.masterstyles.childNodes[:]:
    doc.masterstyles.addElement(master)
for page in presentation.presentation.childNodes[:]:
    doc.drawing.addElement(page)
doc.save(sys.argv[2])
"""


# Gives the sample's text a western and an Asian font of its own.
SCRIPT_FONTS = r"""
import sys
from odf.opendocument import load
from odf.style import Style, TextProperties
from odf.text import P, Span
doc = load(sys.argv[1])
fonts = Style(name="T1", family="text")
fonts.addElement(TextProperties(fontfamily="Liberation Serif", fontfamilyasian="DejaVu Sans Mono"))
doc.automaticstyles.addElement(fonts)
paragraph = doc.presentation.getElementsByType(P)[0]
text = str(paragraph)
paragraph.childNodes[0].data = ""
paragraph.addElement(Span(stylename=fonts, text=text))
doc.save(sys.argv[1])
"""


def ink(picture, box):
    """The box (left, top, right, bottom) around the dark pixels inside the box."""
    region = picture.convert("L").crop(box).point(lambda v: 255 if v < 110 else 0)
    found = region.getbbox()
    if not found:
        raise AssertionError("no text in %s" % (box,))
    return found


def write_presentation(path, script=None):
    for args in [[PRESENTATION_WRITER, path, TEXT]] + ([["-c", script, path]] if script else []):
        done = subprocess.run(["/usr/bin/python3"] + args, capture_output=True, text=True)
        if done.returncode:
            raise AssertionError("python3-odf could not write the presentation (apt-get "
                                 "install python3-odf): " + done.stderr)


class WindowSteps:
    """What the window tests of the text bar do between their steps: the window's events
    handled, and its screenshots numbered in the test's folder."""

    def settle(self):
        self.window.sync()
        self.window.sync()
        self.assertTrue(self.window.alive(), self.window.why_dead())

    def shot(self):
        from PIL import Image
        self.shots += 1
        path = os.path.join(self.dir.name, "shot%d.png" % self.shots)
        return Image.open(self.window.screenshot(path, self.window.window)).convert("RGB")


class FontPreviewWindow(WindowSteps, unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowfontpreview-")
        self.addCleanup(self.dir.cleanup)
        self.doc = os.path.join(self.dir.name, "talk.odp")
        write_presentation(self.doc)
        self.shots = 0

    def word(self, picture):
        """The pixels of the selected word, short of its end where the caret blinks."""
        left, right = self.words[1][0], self.words[1][1] - 2
        return picture.crop((left, self.y - 12, right, self.y + 12)).tobytes()

    def modified(self):
        return self.model.isModified()

    def open_word(self):
        """The office on the sample, "brave" selected for editing; the font box's button."""
        self.window = OfficeWindow(PROGRAM, [self.doc], accept=True).start()
        self.addCleanup(self.window.stop)
        first = shown_slide(self.window, os.path.join(self.dir.name, "first.png"))
        before = tool_bar_items(first.image)
        self.words, self.y = first.words()
        self.assertEqual(3, len(self.words), "three words in %r" % TEXT)
        self.plain = self.word(first.image)
        ctx = self.window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        self.model = desktop.getFrames().getByIndex(0).getController().getModel()
        self.window.click(self.words[1][0] + 3, self.y, repeat=2)
        self.settle()
        edited = self.shot()
        # The text bar's first item is the font box, wider than any button of the bars above
        # the slide.
        old = {(top, item) for top, row in before for item in row}
        new = [(top, item) for top, row in tool_bar_items(edited) for item in row
               if (top, item) not in old and top < self.y]
        self.assertTrue(new, "no text bar appeared while the text is edited")
        top, (left, right) = max(new, key=lambda n: n[1][1] - n[1][0])
        self.assertGreater(right - left, 80, "the font box is not on the text bar: %s" % new)
        self.assertFalse(self.modified(), "a selection marks nothing")
        # The font size box abuts the font box: the first drop-down button is the font box's.
        buttons = drop_down_buttons(edited, top, left, right)
        self.assertEqual(2, len(buttons), "a font box and a size box: %s" % buttons)
        self.box = (left + 2, top + 6, buttons[0][0] - 2, top + 22)
        self.size_box = (buttons[0][1] + 3, top + 6, buttons[1][0] - 2, top + 22)
        self.size_button = ((buttons[1][0] + buttons[1][1]) // 2, top + 14)
        return edited, ((buttons[0][0] + buttons[0][1]) // 2, top + 14)

    def move_through_the_list(self, button, unchanged):
        """The list opened, its last font highlighted, then the one above it: the list's first
        fonts may look like the text's own."""
        self.window.click(*button)
        self.settle()
        self.window.key("End")
        self.settle()
        wait_until(lambda: self.word(self.shot()) != unchanged, what="the word in the font "
                   "the list's highlight reached")
        self.window.key("Up")
        self.settle()
        self.assertFalse(self.modified(), "the fonts shown on the way mark the document")

    def test_escape_in_the_font_list_puts_the_word_back_without_an_undo_step(self):
        edited, button = self.open_word()
        unchanged = self.word(edited)
        self.move_through_the_list(button, unchanged)
        self.window.key("Escape")
        self.settle()
        wait_until(lambda: self.word(self.shot()) == unchanged, what="the word as it was")
        self.assertFalse(self.modified(), "a cancelled preview marks the document")
        # The text's edit ends: it changed nothing, so Undo has nothing to take back.
        self.window.key("Escape")
        self.settle()
        self.assertFalse(self.modified())
        self.window.key("ctrl+s")
        self.settle()
        self.assertEqual([], spans(self.doc), "a font of the preview was saved")


    def test_a_font_chosen_in_the_list_stays_and_one_undo_takes_it_back(self):
        edited, button = self.open_word()
        unchanged = self.word(edited)
        self.move_through_the_list(button, unchanged)
        self.window.key("Return")
        self.settle()
        self.assertNotEqual(unchanged, self.word(self.shot()), "the chosen font left the word")
        # The text's edit ends with the kept font: one step.
        self.window.key("Escape")
        self.settle()
        self.assertTrue(self.modified(), "a kept font marks the document")
        self.window.key("ctrl+s")
        self.settle()
        self.assertEqual(["brave"], spans(self.doc))
        self.window.key("ctrl+z")
        self.settle()
        wait_until(lambda: self.word(self.shot()) == self.plain, what="the word as it was "
                   "after one undo")


    def test_a_size_typed_in_the_size_box_is_set_on_the_word_and_saved(self):
        edited, _ = self.open_word()
        unchanged = self.word(edited)
        shown = edited.crop(self.size_box)
        self.assertTrue(ink(edited, self.size_box), "the size box shows no size")
        left, top, right, bottom = self.size_box
        self.window.click((left + right) // 2, (top + bottom) // 2)
        self.settle()
        self.window.key("ctrl+a")
        self.window.type("36")
        self.window.key("Return")
        self.settle()
        wait_until(lambda: self.word(self.shot()) != unchanged, what="the word in 36 points")
        self.assertNotEqual(shown.tobytes(), self.shot().crop(self.size_box).tobytes(),
                            "the box shows the size it showed before")
        # The keys are the text's again: Escape ends its edit, not the box's.
        self.window.key("Escape")
        self.settle()
        self.assertTrue(self.modified(), "a size set marks the document")
        self.window.key("ctrl+s")
        self.settle()
        self.assertEqual([("brave", "36pt")], span_sizes(self.doc))
        self.window.key("ctrl+z")
        self.settle()
        wait_until(lambda: self.word(self.shot()) == self.plain, what="the word as it was "
                   "after one undo")

    def test_return_on_the_size_the_word_has_changes_nothing(self):
        self.open_word()
        left, top, right, bottom = self.size_box
        self.window.click((left + right) // 2, (top + bottom) // 2)
        self.settle()
        self.window.key("Return")
        self.settle()
        # The text's edit ends: it changed nothing, so nothing asks to be saved.
        self.window.key("Escape")
        self.settle()
        self.assertFalse(self.modified(), "the size the word had marks the document")

    def test_the_largest_size_chosen_from_the_size_list_is_set_on_the_word(self):
        """The list holds more sizes than it shows at once: End scrolls to the last."""
        edited, _ = self.open_word()
        unchanged = self.word(edited)
        shown = set(self.window.windows())
        self.window.click(*self.size_button)
        self.settle()
        wait_until(lambda: set(self.window.windows()) - shown, what="the list of sizes")
        self.window.key("End")
        self.settle()
        self.window.key("Return")
        self.settle()
        wait_until(lambda: self.word(self.shot()) != unchanged, what="the word in 96 points")
        self.window.key("Escape")
        self.settle()
        self.window.key("ctrl+s")
        self.settle()
        self.assertEqual([("brave", "96pt")], span_sizes(self.doc))

    def test_in_a_drawing_a_size_typed_in_the_size_box_is_set_on_the_word(self):
        drawing = os.path.join(self.dir.name, "sketch.odg")
        done = subprocess.run(["/usr/bin/python3", "-c", AS_DRAWING, self.doc, drawing],
                              capture_output=True, text=True)
        self.assertEqual(0, done.returncode, "python3-odf could not write the drawing (apt-get "
                         "install python3-odf): " + done.stderr)
        self.doc = drawing
        self.open_word()
        # The drawing's first double click opens the text at the word, and its text bar moves
        # the page down; the next double click selects the word where it stands now.
        self.words, self.y = Slide(self.window.screenshot(
            os.path.join(self.dir.name, "open.png"), self.window.window)).words()
        self.window.click(self.words[1][0] + 3, self.y, repeat=2)
        self.settle()
        unchanged = self.word(self.shot())
        left, top, right, bottom = self.size_box
        self.window.click((left + right) // 2, (top + bottom) // 2)
        self.settle()
        self.window.key("ctrl+a")
        self.window.type("40")
        self.window.key("Return")
        self.settle()
        wait_until(lambda: self.word(self.shot()) != unchanged, what="the word in 40 points")
        self.window.key("Escape")
        self.settle()
        self.window.key("ctrl+s")
        self.settle()
        self.assertEqual([("brave", "40pt")], span_sizes(self.doc))

    def test_at_a_cursor_the_box_shows_the_font_of_the_keyboards_script(self):
        write_presentation(self.doc, SCRIPT_FONTS)
        self.open_word()

        def box_after(layout):
            self.window.run(["setxkbmap", "-layout", layout])
            # A move of the cursor shows the state anew.
            self.window.key("End")
            self.settle()
            self.window.key("Home")
            self.settle()
            return self.shot().crop(self.box).tobytes()
        western = box_after("us")
        asian = box_after("jp")
        self.assertNotEqual(western, asian, "the box kept the western font with a Japanese "
                            "keyboard (setxkbmap is in x11-xkb-utils)")
        self.assertEqual(western, box_after("us"))


    def test_in_the_outline_a_font_shows_at_once_and_undo_takes_it_back_at_once(self):
        from test_window_outline import write_presentation as write_outline
        from test_window_panes import find_tabs
        write_outline(self.doc)
        self.window = OfficeWindow(PROGRAM, [self.doc], accept=True).start()
        self.addCleanup(self.window.stop)
        self.settle()
        ctx = self.window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        self.model = desktop.getFrames().getByIndex(0).getController().getModel()
        tabs = wait_until(lambda: find_tabs(self.shot()), what="the view tabs")
        left, right, y, _ = tabs[1]
        self.window.click((left + right) // 2, y)
        self.settle()
        # The first title selected; its end stands below the tabs, right of where the font
        # list drops down.
        for key in ("End", "shift+Home"):
            self.window.key(key)
            self.settle()
        tabs = find_tabs(self.shot())
        text = (tabs[2][0], tabs[0][2] + 12, tabs[-1][1] + 200, tabs[0][2] + 60)
        # Where the title's glyphs end, whether it is selected or not: the fonts' widths differ.
        title = lambda: ink(self.shot(), text)[2]
        unchanged = title()
        bars = [(top, row) for top, row in tool_bar_items(self.shot()) if top < tabs[0][2]]
        top, row = next((top, row) for top, row in bars if row[0][1] - row[0][0] > 100)
        font_button = drop_down_buttons(self.shot(), top, *row[0])[0]
        button = ((font_button[0] + font_button[1]) // 2, top + 14)

        for end, font_stays in (("Escape", False), ("Return", True)):
            with self.subTest(end=end):
                self.window.click(*button)
                self.settle()
                self.window.key("End")
                self.settle()
                # Another font's letters end elsewhere; the same ones within a pixel or two.
                wait_until(lambda: abs(title() - unchanged) > 6, what="the title in the font "
                           "the list's highlight reached")
                self.window.key(end)
                self.settle()
                self.assertEqual(font_stays, abs(title() - unchanged) > 6, end)
                self.assertEqual(font_stays, self.modified(), end)
        # Undo shows the title as it was at once.
        self.window.key("ctrl+z")
        self.settle()
        self.assertLessEqual(abs(title() - unchanged), 2, "the title after Undo")


if __name__ == "__main__":
    unittest.main()
