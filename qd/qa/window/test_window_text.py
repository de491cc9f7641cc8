"""Text in a shape selected and replaced as a person does it, through the top-level window on an
X display of the test's own: Shift with the caret keys, Home and End, Ctrl+Shift with the arrows
by word, a drag of the mouse, a double click (a word) and a triple click (the paragraph); typing
replaces the selection, and the selection is drawn. What is selected is read back as another
program reads it: Ctrl+C, then the clipboard through xclip."""

import os
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow
from textprobe import Slide, shown_slide

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
MENUBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "menubar", "menubar.ui")
FIELDS = {"page-number", "date", "time", "author-name", "file-name"}
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
TEXT = "Hello brave world"

# Keys from the end of the text, each row's keys after the last row's, and the text they
# leave selected.
KEY_SELECTIONS = [
    (["ctrl+End", "shift+Left", "shift+Left", "shift+Left", "shift+Left", "shift+Left"], "world"),
    (["ctrl+shift+Left"], "brave world"),
    (["shift+Home"], TEXT),
    (["Home", "ctrl+Right", "ctrl+shift+Right"], "brave "),
    (["End", "ctrl+Left", "shift+End"], "world"),
]


def mnemonic_keys(menubar, command):
    """The keys that choose command in a sub menu of the menu bar file by the underlined
    letters: Alt and the menu's, the sub menu's, the item's (the arrow keys pass over disabled
    items, so counting rows would miss)."""
    path = []
    for line in open(menubar, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if not fields[0] or fields[0].startswith("#") or fields[0] == "-":
            continue
        if fields[0] == "Menu":
            path.append(fields[1])
        elif fields[0] == "End":
            path.pop()
        elif fields[0] == command:
            labels = path + [fields[1]]
            letters = [label[label.index("~") + 1].lower() for label in labels]
            return ["alt+" + letters[0]] + letters[1:]
    raise AssertionError("%s is in no menu of %s" % (command, menubar))


def slide_fields(path):
    """The text fields of each frame of the first slide, as python3-odf reads the file: a list
    per frame of the fields' element names."""
    from odf.draw import Frame, Page
    from odf.namespaces import TEXTNS
    from odf.opendocument import load

    def fields(node):
        found = []
        for child in node.childNodes:
            qname = getattr(child, "qname", None)
            if qname and qname[0] == TEXTNS and qname[1] in FIELDS:
                found.append(qname[1])
            found += fields(child)
        return found
    page = load(path).getElementsByType(Page)[0]
    return [fields(frame) for frame in page.getElementsByType(Frame)]


class TextSelection(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowtext-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc, TEXT],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)
        self.window = OfficeWindow(PROGRAM, [self.doc]).start()
        self.addCleanup(self.window.stop)
        shown_slide(self.window, os.path.join(self.dir.name, "first.png"))
        self.addCleanup(self.dir.cleanup)

    def shot(self, name):
        return Slide(self.window.screenshot(os.path.join(self.dir.name, name + ".png"),
                                            self.window.window))

    def settle(self):
        # Twice: a command the first event queued runs before the second answer.
        self.window.sync()
        self.window.sync()
        self.assertTrue(self.window.alive(), self.window.why_dead())

    def enter_text(self):
        """Opens the frame's text by a click in it; the words on its first line."""
        slide = self.shot("before")
        words, y = slide.words()
        self.assertEqual(3, len(words), "three words in %r" % TEXT)
        self.window.click(words[0][0] + 3, y)
        self.settle()
        return slide, words, y

    def selected(self):
        self.window.key("ctrl+c")
        self.settle()
        return self.window.clipboard().decode()

    def test_keys_select_and_typing_replaces_the_selection(self):
        before, words, y = self.enter_text()
        for keys, expected in KEY_SELECTIONS:
            self.window.key(*keys)
            self.assertEqual(expected, self.selected(), "after %s" % " ".join(keys))
        # The selection ("world") is drawn: its word changes colour, the others keep theirs.
        after = self.shot("selected")
        third = (words[2][0], y - 2, words[2][1], y + 2)
        first = (words[0][0], y - 2, words[0][1], y + 2)
        self.assertGreater(sum(abs(a - b) for a, b in zip(before.mean(third), after.mean(third))),
                           30, "the selected word is highlighted")
        self.assertLess(sum(abs(a - b) for a, b in zip(before.mean(first), after.mean(first))),
                        3, "an unselected word is not")
        self.window.type("there")
        self.window.key("ctrl+a")
        self.assertEqual("Hello brave there", self.selected())

    def test_a_click_opens_the_text_with_the_caret_there(self):
        """A slide's text frame opens at the first click (quick edit); a double click there
        selects the word under it."""
        slide = self.shot("before")
        words, y = slide.words()
        # Just before "world".
        self.window.click(words[2][0] - 1, y)
        self.settle()
        self.window.type("new ")
        self.window.key("ctrl+a")
        self.assertEqual("Hello brave new world", self.selected())
        self.window.key("Escape", "Escape")
        self.settle()
        self.window.click((words[1][0] + words[1][1]) // 2, y, repeat=2)
        self.settle()
        self.assertEqual("brave", self.selected())

    def choose(self, command):
        keys = mnemonic_keys(MENUBAR, command)
        self.window.key(keys[0])
        self.settle()
        self.window.key(*keys[1:])
        self.settle()

    def test_insert_fields_goes_to_the_caret_else_into_a_new_frame(self):
        """Insert > Fields > Page Number while the text is edited puts the number after the
        caret; Author with nothing edited makes a frame of its own. The saved file, read back by
        python3-odf, holds both fields where they were put."""
        _, words, y = self.enter_text()
        self.window.key("End")
        self.choose(".orv:InsertPageField")
        self.window.type("!")
        self.window.key("ctrl+a")
        self.assertEqual(TEXT + "1!", self.selected(), "the slide's number at the caret")
        self.window.key("Escape", "Escape")
        self.settle()
        self.choose(".orv:InsertAuthorField")
        self.window.key("ctrl+s")
        self.settle()
        frames = slide_fields(self.doc)
        self.assertIn(["page-number"], frames)
        self.assertIn(["author-name"], frames)

    def test_mouse_selects_by_drag_double_and_triple_click(self):
        _, words, y = self.enter_text()
        # From just before "brave" to past the end of the line.
        self.window.drag(words[1][0] - 1, y, words[2][1] + 4, y)
        self.assertEqual("brave world", self.selected())
        self.window.click((words[1][0] + words[1][1]) // 2, y, repeat=2)
        self.assertEqual("brave", self.selected())
        self.window.click((words[2][0] + words[2][1]) // 2, y, repeat=3)
        self.assertEqual(TEXT, self.selected())
        self.window.type("Gone")
        self.window.key("ctrl+a")
        self.assertEqual("Gone", self.selected())


if __name__ == "__main__":
    unittest.main()
