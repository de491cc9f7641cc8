"""The text function as a person meets it in the presentation's window, on an X display of the
test's own: selected text dragged to another place of the text (moved, or copied with Ctrl),
the selected text made one font size larger and smaller with Ctrl+] and Ctrl+[, and a click on
a link in the text opening it through the frame's Open, which hands a web link to the desktop's
opener (a stand-in xdg-open on the office's PATH writes down what it was given). What the keys
and the mouse did is read back from the file saved with Ctrl+S by python3-odf."""

import os
import stat
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from textprobe import Slide, shown_slide
from windowdocs import slide_shapes

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
TEXT = "Hello brave world"
LINK = "https://example.org/quor?a=1;b=2"

# A presentation like odppresentation.py's whose text frame holds a link in its middle word.
LINK_WRITER = r"""
import sys
from odf.draw import Frame, Page, TextBox
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.text import A, P

doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Plain", pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = Page(name="Links", masterpagename=master)
doc.presentation.addElement(page)
frame = Frame(width="20cm", height="3cm", x="2cm", y="1cm")
box = TextBox()
p = P(text="Visit ")
p.addElement(A(href=sys.argv[2], text="example"))
p.addText(" today")
box.addElement(p)
frame.addElement(box)
page.addElement(frame)
doc.save(sys.argv[1])
"""

# The stand-in for the desktop's opener: its arguments, one a line, into the log it is given.
OPENER = """#!/bin/sh
for a in "$@"; do printf '%s\\n' "$a" >> "$QUOR_TEST_OPENER_LOG"; done
"""


def read(path):
    with open(path) as f:
        return f.read()


def font_sizes(path):
    """The fo:font-size (points) of the styles the text's paragraphs and spans name."""
    from odf.opendocument import load
    from odf.style import Style, TextProperties
    from odf.text import P, Span
    from odf.namespaces import FONS, STYLENS, TEXTNS
    doc = load(path)
    sizes_of = {}
    for style in doc.automaticstyles.getElementsByType(Style):
        for props in style.getElementsByType(TextProperties):
            size = props.attributes.get((FONS, "font-size"))
            if size and size.endswith("pt"):
                sizes_of[style.attributes.get((STYLENS, "name"))] = round(float(size[:-2]), 1)
    sizes = set()
    for kind in (P, Span):
        for element in doc.presentation.getElementsByType(kind):
            name = element.attributes.get((TEXTNS, "style-name"))
            if name in sizes_of:
                sizes.add(sizes_of[name])
    return sizes


class TextFunctionWindow(unittest.TestCase):
    def start(self, doc, env=None):
        self.window = OfficeWindow(PROGRAM, [doc], env=env).start()
        self.addCleanup(self.window.stop)
        shown_slide(self.window, os.path.join(self.dir.name, "first.png"))

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowtextfn-")
        self.addCleanup(self.dir.cleanup)
        self.doc = os.path.join(self.dir.name, "talk.odp")

    def write_sample(self):
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc, TEXT],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)

    def settle(self):
        # Twice: a command the first event queued runs before the second answer.
        self.window.sync()
        self.window.sync()
        self.assertTrue(self.window.alive(), self.window.why_dead())

    def words(self, name):
        slide = Slide(self.window.screenshot(os.path.join(self.dir.name, name + ".png"),
                                             self.window.window))
        return slide.words()

    def saved_text(self):
        self.window.key("Escape")
        self.settle()
        self.window.key("ctrl+s")
        self.settle()
        # Runs of blanks as one: python3-odf's text leaves out the blanks ODF keeps in text:s.
        return [" ".join(text.split()) for _, text in slide_shapes(self.doc) if text.strip()]

    def drag_with(self, modifier, x0, y, x1):
        """A press, a move and a release with the modifier held, as xdotool gives them."""
        a, b = self.window._at(x0, y, None), self.window._at(x1, y, None)
        keys = ["keydown", modifier] if modifier else []
        up = ["keyup", modifier] if modifier else []
        nudged = (str(int(a[0]) + 8), a[1])
        self.window.run(["xdotool"] + self.window.moves(a) + ["mousedown", "1"] + keys +
                        self.window.moves(nudged, b, start=a) + ["mouseup", "1"] + up)
        self.settle()

    def test_selected_text_dragged_within_the_text_moves_and_with_ctrl_copies(self):
        for modifier, expected in [(None, "Hello worldbrave"), ("ctrl", "Hello brave worldbrave")]:
            with self.subTest(modifier=modifier):
                self.write_sample()
                self.start(self.doc)
                words, y = self.words("before")
                self.assertEqual(3, len(words), "three words in %r" % TEXT)
                # Open the text, select "brave" by a double click, drag it behind "world"
                # from a point of the word far enough from the double click's to be a press
                # of its own.
                self.window.click(words[0][0] + 3, y, repeat=2)
                self.settle()
                self.window.click((words[1][0] + words[1][1]) // 2, y, repeat=2)
                self.settle()
                self.drag_with(modifier, words[1][0] + 2, y, words[2][1] + 6)
                self.assertEqual([expected], self.saved_text())
                self.window.stop()

    def test_ctrl_brackets_make_the_selected_text_larger_and_smaller(self):
        self.write_sample()
        self.start(self.doc)
        words, y = self.words("before")
        base = font_sizes(self.doc)
        self.window.click(words[0][0] + 3, y, repeat=2)
        self.settle()
        self.window.key("ctrl+a")
        self.settle()
        self.window.key("ctrl+bracketright")
        self.settle()
        self.assertEqual([TEXT], self.saved_text())
        larger = font_sizes(self.doc) - base
        self.assertEqual(1, len(larger), "one new size for the whole text: %s" % larger)
        # Twice smaller: the size below the one it had before it grew.
        self.window.click(words[0][0] + 3, y, repeat=2)
        self.settle()
        self.window.key("ctrl+a", "ctrl+bracketleft", "ctrl+bracketleft")
        self.settle()
        self.saved_text()
        smaller = font_sizes(self.doc) - base
        self.assertEqual(1, len(smaller), "one new size for the whole text: %s" % smaller)
        self.assertLess(next(iter(smaller)), next(iter(larger)))

    def test_a_click_on_a_link_in_the_text_opens_it_through_the_desktops_opener(self):
        done = subprocess.run(["/usr/bin/python3", "-c", LINK_WRITER, self.doc, LINK],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)
        bin_dir = os.path.join(self.dir.name, "bin")
        os.mkdir(bin_dir)
        opener = os.path.join(bin_dir, "xdg-open")
        with open(opener, "w") as f:
            f.write(OPENER)
        os.chmod(opener, os.stat(opener).st_mode | stat.S_IXUSR)
        log = os.path.join(self.dir.name, "opened.txt")
        self.start(self.doc, env={"PATH": bin_dir + os.pathsep + os.environ.get("PATH", ""),
                                  "QUOR_TEST_OPENER_LOG": log})
        words, y = self.words("before")
        self.assertEqual(3, len(words), "three words in the link's text")
        # Into the text first (on "Visit"), then a click on the link.
        self.window.click(words[0][0] + 3, y, repeat=2)
        self.settle()
        self.window.click((words[1][0] + words[1][1]) // 2, y)
        self.settle()
        opened = wait_until(lambda: os.path.exists(log) and read(log),
                            what="the opener to be called")
        self.assertEqual([LINK], opened.splitlines(), "the link, whole, as one argument")
        # Clicking beside the link opens nothing more; the text is as it was.
        self.window.click(words[2][1] - 2, y)
        self.settle()
        self.assertEqual([LINK], read(log).splitlines())
        self.assertEqual(["Visit example today"], self.saved_text())


if __name__ == "__main__":
    unittest.main()
