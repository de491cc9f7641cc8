"""Text on a dark slide as a person sees it through the top-level window on an X display of the
test's own: a slide whose background is dark shows its text of automatic colour light, and so do
the letters a person types into it, while typing and after leaving the text."""

import os
import tempfile
import unittest

from PIL import Image

from officewindow import OfficeWindow, wait_until
from textprobe import FRAME_CM, SLIDE_CM

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
DARK = "#000060"
DARK_RGB = (0x00, 0x00, 0x60)
LIGHT = 200  # a grey level above this is a light letter's pixel


def write_dark_presentation(path, text):
    """A presentation of one slide, its drawing-page style filled dark, with a text frame at
    (2 cm, 1 cm), 20 x 3 cm, holding the text in no colour of its own."""
    try:
        from odf.draw import Frame, Page, TextBox
        from odf.opendocument import OpenDocumentPresentation
        from odf.style import DrawingPageProperties, MasterPage, PageLayout
        from odf.style import PageLayoutProperties, Style
        from odf.text import P
    except ImportError as e:
        raise AssertionError("writing the dark slide needs python3-odf (apt-get install "
                             "python3-odf, and the test run by /usr/bin/python3): %s" % e)
    layout = PageLayout(name="PM1")
    layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    dark = Style(name="dp1", family="drawing-page")
    dark.addElement(DrawingPageProperties(fill="solid", fillcolor=DARK))
    doc = OpenDocumentPresentation()
    for style in (layout, dark):
        doc.automaticstyles.addElement(style)
    master = MasterPage(name="Plain", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    page = Page(name="Dark", masterpagename=master, stylename=dark)
    doc.presentation.addElement(page)
    frame = Frame(width="20cm", height="3cm", x="2cm", y="1cm")
    box = TextBox()
    box.addElement(P(text=text))
    frame.addElement(box)
    page.addElement(frame)
    doc.save(path)


class DarkSlide(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="darkslide-")
        self.addCleanup(self.dir.cleanup)
        self.doc = os.path.join(self.dir.name, "dark.odp")
        write_dark_presentation(self.doc, "Hello")
        self.window = OfficeWindow(PROGRAM, [self.doc]).start()
        self.addCleanup(self.window.stop)
        # The slide is where its dark background shows across the screen's middle.
        self.frame = wait_until(lambda: self.frame_box("first"), what="the dark slide shown")

    def shot(self, name):
        self.window.sync()
        return Image.open(self.window.screenshot(os.path.join(self.dir.name, name + ".png"),
                                                 self.window.window)).convert("RGB")

    def frame_box(self, name):
        """The text frame's place on the screen, from the dark slide's; None while no dark
        slide shows."""
        picture = self.shot(name)
        w, h = picture.size
        row = [x for x in range(w) if picture.getpixel((x, h // 3)) == DARK_RGB]
        col = [y for y in range(h) if picture.getpixel((w // 3, y)) == DARK_RGB]
        if len(row) < 100 or len(col) < 100:
            return None
        left, top = row[0], col[0]
        scale = (col[-1] - top) / SLIDE_CM[1]
        x, y, fw, fh = FRAME_CM
        return (round(left + x * scale), round(top + y * scale), round(left + (x + fw) * scale),
                round(top + (y + fh) * scale))

    def settle(self):
        # Twice: a command the first event queued runs before the second answer.
        self.window.sync()
        self.window.sync()
        self.assertTrue(self.window.alive(), self.window.why_dead())

    def light_in_frame(self, name):
        """The light pixels in the text frame's place on a screenshot."""
        grey = self.shot(name).convert("L").load()
        x0, y0, x1, y1 = self.frame
        return sum(grey[x, y] > LIGHT for x in range(x0 + 3, x1 - 3) for y in range(y0 + 3, y1 - 3))

    def test_text_and_what_is_typed_show_light_on_a_dark_slide(self):
        x0, y0, x1, y1 = self.frame
        before = self.light_in_frame("before")
        self.assertGreater(before, 20, "the slide's text shows light")

        # A click in the frame opens its text; what is typed at its end shows light too.
        self.window.click((x0 + x1) // 2, (y0 + y1) // 2)
        self.settle()
        self.window.key("ctrl+End")
        self.window.type(" WWWW world")
        self.settle()
        typing = self.light_in_frame("typing")
        self.assertGreater(typing, before + 20, "the typed letters show light while typed")

        self.window.key("Escape", "Escape")
        self.settle()
        typed = self.light_in_frame("typed")
        self.assertGreater(typed, before + 20, "the typed letters show light once typed")


if __name__ == "__main__":
    unittest.main()
