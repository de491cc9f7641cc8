"""The outline view keeps a slide's formatting, as a person meets it on an X display of the
test's own: a presentation python3-odf wrote with bold, italic red and underlined runs opens in
the window; a click on the Outline tab shows its text with the runs drawn (red letters); keys
add text to the title and the point, and Insert > Fields > Page Number a field behind it; a click
on the Normal tab shows the slide with the red run; Ctrl+S saves, and python3-odf reads the runs,
the typed text and the field back from the file. The
screenshots go to QUOR_WINDOW_SHOTS when it names a directory, else to test-output/ of the
build."""

import os
import shutil
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from test_window_panes import find_tabs

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
MENUBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "menubar", "menubar.ui")
RED = (255, 0, 0)


def odf():
    try:
        from odf import draw, opendocument, style, teletype, text
        from odf.namespaces import PRESENTATIONNS
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    return draw, opendocument, style, teletype, text, PRESENTATIONNS


def new_presentation():
    """An empty presentation of python3-odf with 28 x 21 cm pages and its master "Plain"."""
    draw, opendocument, style, teletype, text, PRESENTATIONNS = odf()
    doc = opendocument.OpenDocumentPresentation()
    layout = style.PageLayout(name="PM1")
    layout.addElement(style.PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    master = style.MasterPage(name="Plain", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    return doc, master


def write_presentation(path):
    """One slide: the title "Bold and italic" (bold "Bold", italic red "italic") and the point
    "first point" ("first" underlined), by python3-odf."""
    draw, opendocument, style, teletype, text, PRESENTATIONNS = odf()
    doc, master = new_presentation()
    runs = {"bold": {"fontweight": "bold"},
            "red": {"fontstyle": "italic", "color": "#ff0000"},
            "under": {"textunderlinestyle": "solid", "textunderlinewidth": "auto",
                      "textunderlinecolor": "font-color"}}
    for name, props in runs.items():
        s = style.Style(name=name, family="text")
        s.addElement(style.TextProperties(**props))
        doc.automaticstyles.addElement(s)
    page = draw.Page(name="Formatted", masterpagename=master)
    doc.presentation.addElement(page)
    title = draw.Frame(width="24cm", height="3cm", x="2cm", y="1cm")
    title.setAttrNS(PRESENTATIONNS, "class", "title")
    box = draw.TextBox()
    p = text.P()
    p.addElement(text.Span(stylename="bold", text="Bold"))
    p.addText(" and ")
    p.addElement(text.Span(stylename="red", text="italic"))
    box.addElement(p)
    title.addElement(box)
    page.addElement(title)
    outline = draw.Frame(width="24cm", height="8cm", x="2cm", y="5cm")
    outline.setAttrNS(PRESENTATIONNS, "class", "outline")
    box = draw.TextBox()
    items = text.List()
    item = text.ListItem()
    p = text.P()
    p.addElement(text.Span(stylename="under", text="first"))
    p.addText(" point")
    item.addElement(p)
    items.addElement(item)
    box.addElement(items)
    outline.addElement(box)
    page.addElement(outline)
    doc.save(path)


def saved_runs(path):
    """Per title and outline frame its text, and each span's text with the properties of its
    style that say bold, italic, underline and colour."""
    draw, opendocument, style, teletype, text, PRESENTATIONNS = odf()
    doc = opendocument.load(path)
    props = {}
    for s in doc.automaticstyles.getElementsByType(style.Style):
        for p in s.getElementsByType(style.TextProperties):
            props[s.getAttribute("name")] = {k[1]: v for k, v in p.attributes.items()}
    frames, spans = {}, []
    frames_of_slides = [f for page in doc.getElementsByType(draw.Page)
                        for f in page.getElementsByType(draw.Frame)]
    for frame in frames_of_slides:
        kind = frame.getAttrNS(PRESENTATIONNS, "class")
        if kind not in ("title", "outline"):
            continue
        frames[kind] = " ".join(teletype.extractText(p) for p in frame.getElementsByType(text.P))
        for span in frame.getElementsByType(text.Span):
            spans.append((teletype.extractText(span), props.get(span.getAttribute("stylename"), {})))
    return frames, spans


def sub_menu_keys(menubar, command):
    """The keys that choose command in a sub menu of a top menu: Alt and the menu's letter, Home
    and Down to the sub menu, Right into it, Home and Down to the item, Return (separators are
    passed by)."""
    depth, letter, index, inner = 0, None, 0, 0
    for line in open(menubar, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if not fields[0] or fields[0].startswith("#") or fields[0] == "-":
            continue
        if fields[0] == "Menu":
            depth += 1
            if depth == 1:
                letter, index = fields[1][fields[1].index("~") + 1].lower(), 0
            elif depth == 2:
                inner = 0
            continue
        if fields[0] == "End":
            depth -= 1
            if depth == 1:
                index += 1
            continue
        if depth == 2 and fields[0] == command:
            return (["alt+" + letter, "Home"] + ["Down"] * index + ["Right", "Home"] +
                    ["Down"] * inner + ["Return"])
        if depth == 1:
            index += 1
        elif depth == 2:
            inner += 1
    raise AssertionError("%s is in no sub menu of %s" % (command, menubar))


def outline_page_numbers(path):
    """The page number fields of the first slide's outline frame, by python3-odf."""
    draw, opendocument, style, teletype, text, PRESENTATIONNS = odf()
    page = opendocument.load(path).getElementsByType(draw.Page)[0]
    return sum(len(f.getElementsByType(text.PageNumber)) for f in page.getElementsByType(draw.Frame)
               if f.getAttrNS(PRESENTATIONNS, "class") == "outline")


def count_near(image, colour, box, tolerance=70):
    x0, y0, x1, y1 = box
    px = image.load()
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if all(abs(a - b) <= tolerance for a, b in zip(px[x, y], colour)))


class OutlineWindow(unittest.TestCase):
    def setUp(self):
        self.start("formatted.odp", write_presentation)

    def start(self, name, writer):
        """The test's directory and its presentation there, which writer writes."""
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowoutline-")
        self.addCleanup(self.dir.cleanup)
        self.doc = os.path.join(self.dir.name, name)
        writer(self.doc)

    def shot(self, window, name, keep=False):
        path = window.screenshot(os.path.join(self.dir.name, name), window.window)
        if keep:
            target = os.environ.get("QUOR_WINDOW_SHOTS")
            if not target or not os.path.isdir(target):
                target = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name),
                                      "test-output")
                os.makedirs(target, exist_ok=True)
            shutil.copy(path, target)
        return Image.open(path).convert("RGB")

    def popups(self, window):
        return [w for w in window.windows() if w != window.window]

    def settle(self, window):
        # Twice: a command the first event queued runs before the second answer.
        window.sync()
        window.sync()
        self.assertTrue(window.alive(), window.why_dead())

    def click_tab(self, window, index, name):
        tabs = find_tabs(self.shot(window, "before-" + name))
        self.assertIsNotNone(tabs, "no row of five view tabs in the window")
        left, right, y, _ = tabs[index]
        window.click((left + right) // 2, y)
        self.settle(window)
        image = self.shot(window, name, keep=True)
        tabs = find_tabs(image)
        self.assertIsNotNone(tabs)
        self.assertTrue(tabs[index][3], "the tab %d is the current one" % index)
        return image, tabs

    def center(self, image, tabs):
        """The center pane below the tab row, from the first tab's left to the last's right."""
        return (tabs[0][0], tabs[0][2] + 12, tabs[-1][1], image.size[1] - 120)

    def assert_saved(self, when):
        frames, spans = saved_runs(self.doc)
        self.assertEqual("Bold and italic ok", frames.get("title"), "%s: %s" % (when, frames))
        self.assertTrue(frames.get("outline", "").startswith("first point too"),
                        "%s: %s" % (when, frames))
        by_text = {t: p for t, p in spans}
        self.assertEqual("bold", by_text.get("Bold", {}).get("font-weight"), spans)
        italic = [p for t, p in spans if t.startswith("italic")]
        self.assertTrue(italic, spans)
        self.assertEqual("italic", italic[0].get("font-style"), spans)
        self.assertEqual("#ff0000", italic[0].get("color"), spans)
        self.assertEqual("solid", by_text.get("first", {}).get("text-underline-style"), spans)
        self.assertNotIn("bold", [p.get("font-weight") for t, p in spans if "point" in t])

    def test_the_view_tabs_hand_the_current_slide_over(self):
        talk = os.path.join(self.dir.name, "three.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, talk, "One", "Two",
                               "Three"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)
        with OfficeWindow(PROGRAM, [talk], accept=True) as window:
            self.settle(window)
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            frame = desktop.getFrames().getByIndex(0)

            def current():
                page = frame.getController().getCurrentPage()
                return page.getName() if page else None

            self.assertEqual(current(), "One")
            window.key("Next")
            window.sync()
            window.key("Next")
            self.settle(window)
            self.assertEqual(current(), "Three")
            # The outline opens with the caret in the slide the slide view showed.
            self.click_tab(window, 1, "outline-handover.png")
            self.assertEqual(current(), "Three")
            # Moved to the first slide there, the slide view comes back showing it.
            window.key("ctrl+Home")
            self.settle(window)
            self.assertEqual(current(), "One")
            self.click_tab(window, 0, "outline-handover-back.png")
            self.assertEqual(current(), "One")
            self.assertTrue(window.alive(), window.why_dead())

    def test_typing_in_the_outline_keeps_the_runs_on_the_slide_and_in_the_file(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            self.settle(window)
            normal, tabs = self.click_tab(window, 0, "outline-normal-before.png")
            self.assertGreater(count_near(normal, RED, self.center(normal, tabs)), 30,
                               "the slide shows its red run")

            outline, tabs = self.click_tab(window, 1, "outline-formatted.png")
            self.assertGreater(count_near(outline, RED, self.center(outline, tabs)), 30,
                               "the outline draws the title's red run")
            # The title is selected: End puts the caret behind it, Down into the point.
            window.key("End")
            window.type(" ok")
            window.key("Down")
            window.key("End")
            window.type(" too")
            self.settle(window)
            self.shot(window, "outline-typed.png", keep=True)
            window.key("ctrl+s")
            self.settle(window)
            self.assert_saved("saved in the outline")
            self.assertEqual(outline_page_numbers(self.doc), 0)
            # Insert > Fields > Page Number puts the field behind the typed text.
            keys = sub_menu_keys(MENUBAR, ".orv:InsertPageField")
            right = keys.index("Right")
            # Each step's keys wait for the menu the one before opened.
            for chord, opens in ((keys[:1], True), (keys[1:right + 1], True),
                                 (keys[right + 1:], False)):
                menus = len(self.popups(window))
                window.key(*chord)
                window.sync()
                if opens:
                    wait_until(lambda: len(self.popups(window)) > menus, what="the menu opening")
            wait_until(lambda: not self.popups(window), what="the menus closing")
            self.settle(window)
            window.key("ctrl+s")
            self.settle(window)
            wait_until(lambda: outline_page_numbers(self.doc) == 1,
                       what="the saved outline holding the page number")

            normal, tabs = self.click_tab(window, 0, "outline-normal-after.png")
            self.assertGreater(count_near(normal, RED, self.center(normal, tabs)), 30,
                               "the slide still shows its red run")
            # Into the slide below its shapes, where the keys go on.
            window.click((tabs[0][0] + tabs[-1][1]) // 2, normal.size[1] - 200)
            window.key("ctrl+s")
            self.settle(window)
        self.assert_saved("saved in the normal view")


if __name__ == "__main__":
    unittest.main()
