"""The outline view's level commands as a person meets them in the presentation's window, on an X
display of the test's own: a presentation python3-odf wrote has the slides "One" (the point
"first") and "Two" with a picture. In the outline view the outline bar's level buttons are all
greyed with the caret in the first title; in "Two" Move Up and Demote are offered. Demote
clicked there asks first, since the picture would go with the slide: No (Escape) keeps the two
slides, Yes makes "Two" a point of the first slide. Ctrl+S saves, and python3-odf reads one
slide with the points "first" and "Two" back from the file."""

import os
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from test_window_outline import new_presentation, odf
from test_window_panes import find_tabs
from textprobe import commands_of, tool_bar_items

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
OUTLINEBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "toolbar", "outlinetoolbar.ui")
QUESTION = "the question whether to demote the title over the picture"


def write_presentation(path, picture):
    draw, opendocument, style, teletype, text, PRESENTATIONNS = odf()
    doc, master = new_presentation()
    for name, points, with_picture in (("One", ["first"], False), ("Two", [], True)):
        page = draw.Page(name=name, masterpagename=master)
        doc.presentation.addElement(page)
        title = draw.Frame(width="24cm", height="3cm", x="2cm", y="1cm")
        title.setAttrNS(PRESENTATIONNS, "class", "title")
        box = draw.TextBox()
        box.addElement(text.P(text=name))
        title.addElement(box)
        page.addElement(title)
        if points:
            outline = draw.Frame(width="24cm", height="8cm", x="2cm", y="5cm")
            outline.setAttrNS(PRESENTATIONNS, "class", "outline")
            box = draw.TextBox()
            items = text.List()
            for point in points:
                item = text.ListItem()
                item.addElement(text.P(text=point))
                items.addElement(item)
            box.addElement(items)
            outline.addElement(box)
            page.addElement(outline)
        if with_picture:
            frame = draw.Frame(width="6cm", height="4cm", x="4cm", y="8cm")
            frame.addElement(draw.Image(href=doc.addPicture(picture)))
            page.addElement(frame)
    doc.save(path)


def saved_slides(path):
    """Per slide of the saved file: its title and the paragraphs of its outline."""
    draw, opendocument, style, teletype, text, PRESENTATIONNS = odf()
    slides = []
    for page in opendocument.load(path).getElementsByType(draw.Page):
        kinds = {}
        for frame in page.getElementsByType(draw.Frame):
            kind = frame.getAttrNS(PRESENTATIONNS, "class")
            if kind in ("title", "outline"):
                kinds[kind] = [teletype.extractText(p) for p in frame.getElementsByType(text.P)]
        slides.append((" ".join(kinds.get("title", [])), kinds.get("outline", [])))
    return slides


class OutlineLevelsWindow(unittest.TestCase):
    def setUp(self):
        if Image is None:
            self.fail("python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowoutlinelevels-")
        self.addCleanup(self.dir.cleanup)
        picture = os.path.join(self.dir.name, "square.png")
        Image.new("RGB", (40, 30), (200, 40, 40)).save(picture)
        self.doc = os.path.join(self.dir.name, "levels.odp")
        write_presentation(self.doc, picture)
        self.shots = 0

    def shot(self):
        self.shots += 1
        path = os.path.join(self.dir.name, "shot%d.png" % self.shots)
        return Image.open(self.window.screenshot(path, self.window.window)).convert("RGB")

    def settle(self):
        self.window.sync()
        self.window.sync()
        self.assertTrue(self.window.alive(), self.window.why_dead())

    def outline_bar(self, before):
        """The outline bar's level buttons by command: the row the outline view brings whose
        first items are those buttons, in the order of its configuration, and the next one the
        labelled First Level (the labelled items further along may run together)."""
        levels = commands_of(OUTLINEBAR)[:4]
        for top, row in tool_bar_items(self.shot()):
            if (top, row) not in before and len(row) > 4 and all(
                    right - left < 24 for left, right in row[:4]) and row[4][1] - row[4][0] > 40:
                return top, dict(zip(levels, row))
        self.fail("no outline bar appeared with the outline view: %s" % tool_bar_items(self.shot()))

    def slide_count(self):
        return self.model.getPageCollection().getCount()

    def buttons_drawn(self, buttons):
        picture = self.shot()
        return {command: picture.crop((left, self.bar_top + 4, right + 1, self.bar_top + 25))
                .tobytes() for command, (left, right) in buttons.items()}

    def demote(self, buttons, answer):
        """Demote clicked, the question answered with the key."""
        left, right = buttons[".orv:OutlineRight"]
        self.window.click((left + right) // 2, self.bar_top + 14)
        self.window.answer_question("^QueryBox$", [answer], lambda: False)
        self.settle()

    def test_demoting_a_title_over_a_picture_asks_and_yes_makes_it_a_point(self):
        self.window = OfficeWindow(PROGRAM, [self.doc], accept=True).start()
        self.addCleanup(self.window.stop)
        ctx = self.window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        self.model = desktop.getFrames().getByIndex(0).getController().getModel()
        tabs = wait_until(lambda: find_tabs(self.shot()), what="the view tabs")
        before = tool_bar_items(self.shot())
        left, right, y, _ = tabs[1]
        self.window.click((left + right) // 2, y)
        self.settle()
        self.bar_top, buttons = self.outline_bar(before)

        # In the first title nothing can go up or a level up or down; in the second title it
        # can go up and be demoted. Neither can go down: a point follows the first title, and
        # the second is the last paragraph.
        self.window.key("ctrl+Home")
        self.settle()
        first = self.buttons_drawn(buttons)
        self.window.key("ctrl+End")
        self.settle()
        second = wait_until(lambda: (lambda drawn: drawn if drawn[".orv:OutlineRight"] !=
                                     first[".orv:OutlineRight"] else None)(
                                         self.buttons_drawn(buttons)),
                            what="Demote offered in the second title")
        changed = {command for command in buttons if first[command] != second[command]}
        self.assertEqual({".orv:OutlineUp", ".orv:OutlineRight"}, changed)

        self.assertEqual(2, self.slide_count())
        self.demote(buttons, "Escape")
        self.assertEqual(2, self.slide_count(), "No demoted the title all the same")
        self.demote(buttons, "Return")
        wait_until(lambda: self.slide_count() == 1, what="the second slide made a point")
        self.window.key("ctrl+s")
        self.settle()
        self.assertEqual([("One", ["first", "Two"])], saved_slides(self.doc))


if __name__ == "__main__":
    unittest.main()
