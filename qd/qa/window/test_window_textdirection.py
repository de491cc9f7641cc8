"""The text bar's direction buttons as a person meets them in the presentation's window, on an X
display of the test's own, with Asian and complex text layout support switched on in the
configuration: Vertical Text turns a text frame's text (and a table's cells) to run from top to
bottom and Horizontal Text turns it back; Right-To-Left sets the paragraph's direction and moves
its text to the right, Left-To-Right takes it back. Each change is read from the file saved with
Ctrl+S by python3-odf and seen in a screenshot."""

import os
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from textprobe import FRAME_CM, Slide, shown_slide, tool_bar_items
from test_window_fontpreview import TEXT, WindowSteps, ink, write_presentation
from test_window_tables import TABLE_CM, write_presentation as write_table
from windowdocs import switch_on_language_support

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
CELL_TEXTS = ["Northern", "Eastern", "Southern", "Western", "Upper", "Lower"]


def writing_modes(path, family, properties):
    """style:writing-mode of the automatic styles of the family the document's elements use."""
    from odf.opendocument import load
    from odf.namespaces import STYLENS
    from odf import style
    doc = load(path)
    modes = set()
    for s in doc.automaticstyles.getElementsByType(style.Style):
        if s.getAttribute("family") != family:
            continue
        for p in s.getElementsByType(properties):
            mode = p.attributes.get((STYLENS, "writing-mode"))
            if mode:
                modes.add(mode)
    return modes


class TextDirectionWindow(WindowSteps, unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowtextdirection-")
        self.addCleanup(self.dir.cleanup)
        self.doc = os.path.join(self.dir.name, "talk.odp")
        self.shots = 0

    def start(self):
        self.window = OfficeWindow(PROGRAM, [self.doc], accept=True).start()
        self.addCleanup(self.window.stop)
        self.slide = shown_slide(self.window, os.path.join(self.dir.name, "first.png"))
        self.before = tool_bar_items(self.slide.image)
        switch_on_language_support(self.window, "AsianLanguageSupport",
                                   "ComplexTextLayoutSupport")

    def text_bar(self, picture):
        """(top, items) of the text bar in the picture, or None: the new row above the slide
        that starts with the font box."""
        old = {(top, item) for top, row in self.before for item in row}
        for top, row in tool_bar_items(picture):
            new = [item for item in row if (top, item) not in old]
            if top < self.slide.top and new and new[0][1] - new[0][0] > 80:
                return top, row
        return None

    def direction_buttons(self):
        """The text bar's Horizontal Text, Vertical Text, Left-To-Right and Right-To-Left, found
        by their tips: the bar is the new row above the slide that starts with the font box, and
        they are its last items, drawn close enough together to look like one."""
        shown = self.text_bar(self.shot())
        if shown is None:
            self.fail("no text bar while the text is edited")
        top, row = shown
        found = {}
        for x in range(row[-1][0] + 4, row[-1][1], 10):
            self.window.move(x, top + 14)
            tips = wait_until(lambda: self.window.windows(".", tips=True) and
                              [w for w in self.window.windows(".", tips=True)
                               if w != self.window.window], what="the tip at %d" % x)
            found.setdefault(self.window.title(tips[-1]), []).append(x)
        names = ["Horizontal Text", "Vertical Text", "Left-To-Right", "Right-To-Left"]
        self.assertTrue(set(names) <= set(found), found)
        self.window.move(self.slide.left - 20, self.slide.bottom - 20)
        return [(sum(found[n]) // len(found[n]), top + 14) for n in names]

    def keys(self, *names):
        for name in names:
            self.window.key(name)
            self.settle()

    def press(self, button):
        self.window.click(*button)
        self.settle()

    def save(self, editing=True):
        # An open edit ends first, leaving its frame marked: the text goes into the document.
        self.keys(*(["Escape"] if editing else []), "ctrl+s")

    def unmarked(self):
        """The window once nothing is marked: no handles stand among the text's pixels."""
        self.keys("Escape")
        return self.shot()

    def reopen(self):
        """Tab marks the slide's first object, the text frame; F2 opens its text."""
        self.keys("Tab", "F2")

    def edit_text(self):
        words, y = self.slide.words()
        self.assertEqual(3, len(words), "three words in %r" % TEXT)
        self.window.click(words[1][0] + 3, y, repeat=2)
        self.settle()
        return self.direction_buttons()

    def open_text(self):
        """The sample's text open for editing: its frame, the box of its text, the buttons."""
        write_presentation(self.doc)
        self.start()
        frame = self.slide.box(FRAME_CM)
        return frame, ink(self.slide.image, frame), self.edit_text()

    def test_vertical_text_turns_the_frame_and_horizontal_text_turns_it_back(self):
        from odf.style import GraphicProperties
        frame, line, (horizontal, vertical, _, _) = self.open_text()
        # The text's direction ends its edit; the frame stays marked.
        self.press(vertical)
        self.save(editing=False)
        self.assertEqual({"tb-rl"}, writing_modes(self.doc, "graphic", GraphicProperties))
        turned = ink(self.unmarked(), frame)
        self.assertGreater(turned[3] - turned[1], 2 * (line[3] - line[1]),
                           "the text does not run down: %s, was %s" % (turned, line))
        self.reopen()
        self.press(horizontal)
        self.save(editing=False)
        self.assertEqual({"lr-tb"}, writing_modes(self.doc, "graphic", GraphicProperties))
        back = ink(self.unmarked(), frame)
        self.assertLess(back[3] - back[1], 2 * (line[3] - line[1]), back)

    def test_right_to_left_moves_the_paragraph_to_the_right_and_left_to_right_back(self):
        from odf.style import ParagraphProperties
        frame, line, (_, _, left_to_right, right_to_left) = self.open_text()
        self.press(right_to_left)
        self.save()
        self.assertEqual({"rl-tb"}, writing_modes(self.doc, "paragraph", ParagraphProperties))
        moved = ink(self.unmarked(), frame)
        self.assertGreater(moved[0], line[0] + (frame[2] - frame[0]) // 3,
                           "the paragraph stayed at the left: %s, was %s" % (moved, line))
        self.reopen()
        self.press(left_to_right)
        self.save()
        self.assertEqual({"lr-tb"}, writing_modes(self.doc, "paragraph", ParagraphProperties))
        self.assertEqual(line[0], ink(self.unmarked(), frame)[0])

    def test_the_frame_bar_comes_back_as_soon_as_vertical_text_ends_the_edit(self):
        """Once the edit is over the text bar's buttons (and their checked direction) go, as
        after a click beside the frame, though the frame stays marked."""
        _, _, (_, vertical, _, _) = self.open_text()
        self.press(vertical)
        wait_until(lambda: self.text_bar(self.shot()) is None,
                   what="the text bar to go once Vertical Text ended the edit")
        rows = [top for top, _ in tool_bar_items(self.shot())]
        self.assertEqual([top for top, _ in self.before], rows,
                         "the bars are not those of a marked frame")

    def test_vertical_text_turns_every_cell_of_a_table(self):
        from odf.style import TableCellProperties
        write_table(self.doc, CELL_TEXTS)
        self.start()
        x, y, w, h = TABLE_CM
        first = self.slide.box((x, y, w / 3, h / 2))
        word = ink(self.slide.image, first)
        # The first click marks the table, the second opens the cell's text.
        centre = self.slide.centre((x, y, w / 3, h / 2))
        for _ in range(2):
            self.window.click(*centre)
            self.settle()
        _, vertical, _, _ = self.direction_buttons()
        self.press(vertical)
        self.save(editing=False)
        self.assertEqual({"tb-rl"}, writing_modes(self.doc, "table-cell", TableCellProperties))
        turned = ink(self.unmarked(), first)
        self.assertGreater(turned[3] - turned[1], word[3] - word[1],
                           "the cell's text does not run down: %s, was %s" % (turned, word))
        self.assertLess(turned[2] - turned[0], word[2] - word[0], turned)


if __name__ == "__main__":
    unittest.main()
