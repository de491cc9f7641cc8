"""Text dragged within the outline view, as a person does it on an X display of the test's own:
a presentation python3-odf wrote with three slides (a title and a point each) opens, a click on
the Outline tab shows its six lines, each title with its slide number and icon in the margin;
Ctrl+Home and Shift+Down twice select the first slide's title and point, and a drag of the selection to
the start of the third title puts them there. The slides follow (the bridge reads their order),
Ctrl+S saves and python3-odf reads each slide's title and point back from the file; Ctrl+Z takes
the drop back as one step. Another program's text dragged onto the outline (XDND: the test
plays a text editor offering UTF8_STRING, text/plain;charset=utf-8 or bare text/plain) goes in
at the start of a slide's point as paragraphs of that slide, each drop one undo step; a drag of
a picture only is refused. The screenshots go to QUOR_WINDOW_SHOTS when it names a directory,
else to test-output/ of the build."""

import unittest

import test_window_outline as outline
from officewindow import OfficeWindow, wait_until
from test_window_filedrop import FileManager, xdisplay

odf, PROGRAM = outline.odf, outline.PROGRAM
SLIDES = ("Alpha", "Beta", "Gamma")
INK = 90  # darker than this (grey level) is text


def write_presentation(path):
    """A slide per name: its title frame holds the name, its outline frame "<name> point"."""
    draw, opendocument, style, teletype, text, PRESENTATIONNS = odf()
    doc, master = outline.new_presentation()
    for name in SLIDES:
        page = draw.Page(name=name, masterpagename=master)
        doc.presentation.addElement(page)
        for kind, words, y in (("title", name, "1cm"), ("outline", name.lower() + " point", "5cm")):
            frame = draw.Frame(width="24cm", height="3cm", x="2cm", y=y)
            frame.setAttrNS(PRESENTATIONNS, "class", kind)
            box = draw.TextBox()
            box.addElement(text.P(text=words))
            frame.addElement(box)
            page.addElement(frame)
    doc.save(path)


def saved_slides(path):
    """Per slide of the file, in order, its title and outline frames' texts."""
    draw, opendocument, style, teletype, text, PRESENTATIONNS = odf()
    slides = []
    for page in opendocument.load(path).getElementsByType(draw.Page):
        texts = {}
        for frame in page.getElementsByType(draw.Frame):
            kind = frame.getAttrNS(PRESENTATIONNS, "class")
            texts[kind] = " ".join(teletype.extractText(p) for p in frame.getElementsByType(text.P))
        slides.append((texts.get("title", ""), texts.get("outline", "")))
    return slides


class TextEditor(FileManager):
    """Another program's drag of text: it offers the bytes under the targets it names."""

    def __init__(self, display_name, targets, data):
        super().__init__(display_name, [])
        self.targets, self.data = targets, data

    def body(self, target):
        return self.data if target in self.targets else None


def ink_lines(image, box):
    """The lines of text in the box: [(top, bottom, [(left, right) of each run of ink])], the
    runs apart by more than a letter's gap."""
    x0, y0, x1, y1 = box
    px = image.convert("L").load()
    lines, top = [], None
    for y in range(y0, y1 + 1):
        inked = y < y1 and any(px[x, y] < INK for x in range(x0, x1))
        if inked and top is None:
            top = y
        elif not inked and top is not None:
            lines.append((top, y - 1))
            top = None
    found = []
    for top, bottom in lines:
        runs, start, last = [], None, None
        for x in range(x0, x1 + 8):
            dark = x < x1 and any(px[x, y] < INK for y in range(top, bottom + 1))
            if dark:
                start = x if start is None else start
                last = x
            elif start is not None and x - last > 6:
                runs.append((start, last))
                start = None
        found.append((top, bottom, runs))
    return found


def in_margin(lines):
    """Per line whether ink stands in the margin left of the text, which starts where the
    second line's (a point's bullet) does."""
    text_left = lines[1][2][0][0]
    return [any(right < text_left - 1 for left, right in runs) for top, bottom, runs in lines]


def icon_in_margin(image, box, lines):
    """Per line whether coloured pixels (grey text has none) stand in the margin left of the
    text: the slide icon."""
    text_left = lines[1][2][0][0]
    px = image.convert("RGB").load()
    return [any(max(px[x, y]) - min(px[x, y]) > 60
                for y in range(top, bottom + 1) for x in range(box[0], text_left - 1))
            for top, bottom, runs in lines]


class OutlineDropWindow(unittest.TestCase):
    # The outline window test's helpers, without its tests.
    shot = outline.OutlineWindow.shot
    settle = outline.OutlineWindow.settle
    click_tab = outline.OutlineWindow.click_tab
    center = outline.OutlineWindow.center
    start = outline.OutlineWindow.start

    def setUp(self):
        self.start("three.odp", write_presentation)

    def test_dragging_a_slides_lines_below_another_slide_moves_the_slide(self):
        points = [n.lower() + " point" for n in SLIDES]
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            self.settle(window)
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            model = desktop.getFrames().getByIndex(0).getController().getModel()

            def order():
                pages = model.getPageCollection()
                return [pages.getByIndex(i).getName() for i in range(pages.getCount())]

            self.assertEqual(list(SLIDES), order())
            outline, tabs = self.click_tab(window, 1, "outlinedrop-before.png")
            lines = ink_lines(outline, self.center(outline, tabs))
            self.assertEqual(6, len(lines), "six lines of text in the outline: %s" % lines)
            # Each title's slide number and icon stand in the margin left of it, nothing beside
            # a point.
            self.assertEqual([True, False] * 3, in_margin(lines), lines)
            self.assertEqual([True, False] * 3,
                             icon_in_margin(outline, self.center(outline, tabs), lines))
            text_left = lines[1][2][0][0]
            window.key("ctrl+Home")
            window.key("shift+Down")
            window.key("shift+Down")
            self.settle(window)
            first, third = lines[0], lines[4]
            grab = ((first[2][-1][0] + first[2][-1][1]) // 2, (first[0] + first[1]) // 2)
            # Just before the third title's first letter: the start of its paragraph.
            letters = [left for left, right in third[2] if left >= text_left - 1]
            drop = (letters[0] - 1, (third[0] + third[1]) // 2)
            window.drag(grab[0], grab[1], drop[0], drop[1])
            self.settle(window)
            self.shot(window, "outlinedrop-after.png", keep=True)
            wait_until(lambda: order() == ["Beta", "Alpha", "Gamma"],
                       what="the slides in the dropped order, not %s" % order())
            window.key("ctrl+s")
            self.settle(window)
            wait_until(lambda: saved_slides(self.doc) ==
                       [(SLIDES[1], points[1]), (SLIDES[0], points[0]), (SLIDES[2], points[2])],
                       what="the file with the dropped order, not %s" % saved_slides(self.doc))
            # The drop is one step: one undo gives the order back.
            window.key("ctrl+z")
            self.settle(window)
            wait_until(lambda: order() == list(SLIDES),
                       what="the first order back after one undo, not %s" % order())
            window.key("ctrl+s")
            self.settle(window)
            wait_until(lambda: saved_slides(self.doc) == list(zip(SLIDES, points)),
                       what="the file with the first order, not %s" % saved_slides(self.doc))
            self.assertTrue(window.alive(), window.why_dead())

    def test_another_programs_text_dropped_on_a_point_goes_in_as_paragraphs(self):
        self.assertIsNotNone(xdisplay, "python3-xlib is missing: apt-get install python3-xlib")
        points = [n.lower() + " point" for n in SLIDES]
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            self.settle(window)
            image, tabs = self.click_tab(window, 1, "outlinetextdrop-before.png")
            lines = ink_lines(image, self.center(image, tabs))
            self.assertEqual(6, len(lines), "six lines of text in the outline: %s" % lines)
            left, top = window.geometry()[:2]

            def start_of(line):
                """The root position just before the line's first ink."""
                return left + line[2][0][0] - 1, top + (line[0] + line[1]) // 2

            # The lowest point first: a drop moves only the lines below it.
            cases = [
                # (the point, the targets offered, the bytes, the target read, the text)
                (5, ["TARGETS", "text/plain", "UTF8_STRING"], b"one\ntwo\n", "UTF8_STRING",
                 "one two"),
                (3, ["text/plain", "text/plain;charset=utf-8"], "Stra\u00dfe\r\n".encode(),
                 "text/plain;charset=utf-8", "Stra\u00dfe"),
                (1, ["text/plain"], b"caf\xe9\n", "text/plain", "caf\u00e9"),
            ]
            want = list(zip(SLIDES, points))
            for line, targets, data, read, dropped in cases:
                with self.subTest(targets):
                    source = TextEditor(window.display, targets, data)
                    self.addCleanup(source.close)
                    source.enter(window.window, targets)
                    flags, action = source.position(window.window, *start_of(lines[line]))
                    self.assertEqual((1, "XdndActionCopy"), (flags & 1, action))
                    self.assertEqual((1, "XdndActionCopy"), source.drop(window.window))
                    self.assertEqual([read], source.requests)
                    slide = line // 2
                    want[slide] = (SLIDES[slide], dropped + " " + points[slide])
            self.settle(window)
            shown = self.shot(window, "outlinetextdrop-after.png", keep=True)
            after = ink_lines(shown, self.center(image, tabs))
            # The numbers and icons moved down with their titles: each slide now has three
            # lines, the last one four.
            self.assertEqual([True, False, False] * 3 + [False], in_margin(after), after)
            self.assertEqual([True, False, False] * 3 + [False],
                             icon_in_margin(shown, self.center(image, tabs), after))
            window.key("ctrl+s")
            self.settle(window)
            wait_until(lambda: saved_slides(self.doc) == want,
                       what="the dropped text in the file, not %s" % saved_slides(self.doc))

            # A picture is no text: the outline refuses it and asks for nothing.
            picture = TextEditor(window.display, ["image/png"], b"\x89PNG")
            self.addCleanup(picture.close)
            picture.enter(window.window, ["image/png"])
            flags, action = picture.position(window.window, *start_of(lines[1]))
            self.assertEqual((0, None), (flags & 1, action))
            self.assertEqual((0, None), picture.drop(window.window))
            self.assertEqual([], picture.requests)

            # Each drop is one step: one undo takes the last one back whole.
            window.key("ctrl+z")
            self.settle(window)
            window.key("ctrl+s")
            self.settle(window)
            want[0] = (SLIDES[0], points[0])
            wait_until(lambda: saved_slides(self.doc) == want,
                       what="the last drop undone in the file, not %s" % saved_slides(self.doc))
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
