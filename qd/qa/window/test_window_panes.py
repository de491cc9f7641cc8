"""The panes of the presentation window as a person meets them on an X display of the test's own:
the slide sorter on the left with the slides' previews, the view tabs over the center, the task
pane on the right; a click on a preview shows that slide, a click on a tab switches the center's
view, the splits between the panes are dragged and their widths come back after saving and
opening again. Each slide carries a rectangle of a colour of its own, so that a pixel tells
which slide a pane shows. A screenshot of the window goes to QUOR_WINDOW_SHOTS when it names a
directory, else to test-output/ of the build."""

import os
import shutil
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

from officewindow import OfficeWindow, wait_until
from windowdocs import _text, slide_shapes

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The slides: name and the colour of its rectangle.
SLIDES = [("Opening", (255, 0, 0)), ("Middle", (0, 160, 0)), ("Closing", (0, 0, 255))]
TAB_BORDER = (160, 160, 160)
TAB_CURRENT = (240, 240, 240)
TAB_OTHER = (220, 220, 220)
TAB_NAMES = ["Normal", "Outline", "Notes", "Handout", "Slide Sorter"]
HIGHLIGHT = (255, 195, 80)  # the slide pane's frame around the current slide
FRAME_GREY = (128, 128, 128)  # an empty placeholder's frame in the edit view
CONFIG = "urn:oasis:names:tc:opendocument:xmlns:config:1.0"


def write_presentation(path):
    """Slides with a title and an outline placeholder and a coloured rectangle, by python3-odf."""
    try:
        from odf.draw import Frame, Page, Rect, TextBox
        from odf.namespaces import PRESENTATIONNS
        from odf.opendocument import OpenDocumentPresentation
        from odf.style import (GraphicProperties, MasterPage, PageLayout, PageLayoutProperties,
                               Style)
        from odf.text import List, ListItem, P
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    doc = OpenDocumentPresentation()
    layout = PageLayout(name="PM1")
    layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    master = MasterPage(name="Plain", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    for name, colour in SLIDES:
        style = Style(name="fill" + name, family="graphic")
        style.addElement(GraphicProperties(fill="solid", fillcolor="#%02x%02x%02x" % colour))
        doc.automaticstyles.addElement(style)
        page = Page(name=name, masterpagename=master)
        doc.presentation.addElement(page)
        for kind, y, height, text in (("title", "1cm", "3cm", name),
                                      ("outline", "5cm", "5cm", name + " point")):
            frame = Frame(width="24cm", height=height, x="2cm", y=y)
            frame.setAttrNS(PRESENTATIONNS, "class", kind)
            box = TextBox()
            if kind == "title":
                box.addElement(P(text=text))
            else:
                items = List()
                item = ListItem()
                item.addElement(P(text=text))
                items.addElement(item)
                box.addElement(items)
            frame.addElement(box)
            page.addElement(frame)
        page.addElement(Rect(width="10cm", height="6cm", x="9cm", y="12cm", stylename=style))
    doc.save(path)


def write_shapes(path):
    """One slide: a red ellipse with a black outline and an axial gradient from yellow (start)
    to blue (end), across the slide's right half, by python3-odf."""
    from odf.draw import Ellipse, Gradient, Page, Rect
    from odf.opendocument import OpenDocumentPresentation
    from odf.style import GraphicProperties, MasterPage, PageLayout, PageLayoutProperties, Style
    doc = OpenDocumentPresentation()
    layout = PageLayout(name="PM1")
    layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    master = MasterPage(name="Plain", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    doc.styles.addElement(Gradient(name="Band", style="axial", startcolor="#ffff00",
                                   endcolor="#0000ff", angle="0", border="0%"))
    band = Style(name="band", family="graphic")
    band.addElement(GraphicProperties(fill="gradient", fillgradientname="Band", stroke="none"))
    doc.automaticstyles.addElement(band)
    ring = Style(name="ring", family="graphic")
    ring.addElement(GraphicProperties(fill="solid", fillcolor="#ff0000", stroke="solid",
                                      strokecolor="#000000", strokewidth="0.05cm"))
    doc.automaticstyles.addElement(ring)
    page = Page(name="Shapes", masterpagename=master)
    doc.presentation.addElement(page)
    page.addElement(Ellipse(width="12cm", height="8cm", x="1cm", y="2cm", stylename=ring))
    page.addElement(Rect(width="10cm", height="8cm", x="16cm", y="2cm", stylename=band))
    doc.save(path)


def bound(image, box, test):
    """The bounding box (x0, y0, x1, y1) of the pixels in box that pass test, or None."""
    x0, y0, x1, y1 = box
    px = image.load()
    found = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if test(px[x, y])]
    if not found:
        return None
    return (min(x for x, _ in found), min(y for _, y in found),
            max(x for x, _ in found) + 1, max(y for _, y in found) + 1)


def is_yellow(p):
    return p[0] > 200 and p[1] > 200 and p[2] < 80


def is_blue(p):
    return p[2] > 200 and p[0] < 60 and p[1] < 60


def near(a, b, tolerance=40):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def find_tabs(image):
    """The view tabs as (left, right, y, is current) of the first row with five of them, the
    runs of a tab's fill between two border pixels; None when no row has five."""
    width, height = image.size
    px = image.load()
    for y in range(height // 2):
        tabs, start = [], None
        for x in range(1, width):
            p, left = px[x, y], px[x - 1, y]
            if left == TAB_BORDER and p in (TAB_CURRENT, TAB_OTHER):
                start = x
            elif start is not None and p == TAB_BORDER:
                if x - start >= 20:
                    tabs.append((start, x, y, px[start + 2, y] == TAB_CURRENT))
                start = None
            elif start is not None and p not in (TAB_CURRENT, TAB_OTHER):
                start = None
        if len(tabs) == 5:
            return tabs
    return None


def count_colour(image, colour, box):
    x0, y0, x1, y1 = box
    px = image.load()
    return sum(1 for y in range(y0, y1, 2) for x in range(x0, x1, 2) if near(px[x, y], colour))


def count_dark(image, box):
    x0, y0, x1, y1 = box
    px = image.load()
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if max(px[x, y]) < 90)


def settings_widths(path):
    """LeftPaneWidth and RightPaneWidth of the first view in settings.xml, as ints."""
    with zipfile.ZipFile(path) as z:
        root = ET.fromstring(z.read("settings.xml"))
    found = {}
    for item in root.iter("{%s}config-item" % CONFIG):
        name = item.get("{%s}name" % CONFIG)
        if name in ("LeftPaneWidth", "RightPaneWidth") and name not in found:
            found[name] = int(item.text)
    return found


def notes_text(path, slide):
    """The text of a slide's presentation:notes, read by python3-odf."""
    from odf.draw import Page
    from odf.opendocument import load
    from odf.presentation import Notes
    page = load(path).getElementsByType(Page)[slide]
    found = [n for n in page.childNodes if getattr(n, "qname", None) == Notes().qname]
    if not found:
        return None
    return "".join(_text(n) for n in found[0].childNodes)


class WindowPanes(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowpanes-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        write_presentation(self.doc)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name), window.window)
        return Image.open(path).convert("RGB")

    def keep(self, window, name):
        keep = os.environ.get("QUOR_WINDOW_SHOTS")
        if not keep or not os.path.isdir(keep):
            keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
            os.makedirs(keep, exist_ok=True)
        shutil.copy(os.path.join(self.dir.name, name), keep)

    def tabs(self, image):
        tabs = find_tabs(image)
        self.assertIsNotNone(tabs, "no row of five view tabs in the window")
        return tabs

    def click_tab(self, window, index):
        left, right, y, _ = self.tabs(self.shot(window, "before-tab.png"))[index]
        window.click((left + right) // 2 if index == 0 else left + 10, y)
        window.sync()
        window.sync()  # the configuration update runs in a turn of its own
        return self.shot(window, "tab-%d.png" % index)

    def center_box(self, image, tabs):
        """The center pane below the tab row (a margin kept off the scroll bars)."""
        y = tabs[0][2]
        return (self.center_left(image, tabs) + 2, y + 20, self.center_right(image, tabs) - 20, image.size[1] - 120)

    def center_left(self, image, tabs):
        """The center's left edge: where the tab bar's white row before the first tab starts."""
        px = image.load()
        x, y = tabs[0][0] - 2, tabs[0][2]
        while x > 0 and px[x - 1, y] == (255, 255, 255):
            x -= 1
        return x

    def center_right(self, image, tabs):
        """The center's right edge: where the tab bar's white row after the last tab ends."""
        px = image.load()
        x, y = tabs[-1][1] + 1, tabs[-1][2]
        while x < image.size[0] and px[x, y] == (255, 255, 255):
            x += 1
        return x

    def test_normal_view_shows_previews_tabs_and_the_chosen_slide(self):
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            image = self.shot(window, "panes-normal-view.png")
            self.keep(window, "panes-normal-view.png")
            tabs = self.tabs(image)
            self.assertEqual([True, False, False, False, False], [t[3] for t in tabs])
            left_pane = (0, tabs[0][2], tabs[0][0] - 8, image.size[1] - 80)
            self.assertGreater(tabs[0][0], 100, "the left pane stands before the tabs")
            # Every slide's preview in the left pane, each with its rectangle's colour.
            for name, colour in SLIDES:
                self.assertGreater(count_colour(image, colour, left_pane), 10,
                                   "no preview of %s in the left pane" % name)
            center = self.center_box(image, tabs)
            self.assertGreater(count_colour(image, SLIDES[0][1], center), 200)
            self.assertEqual(0, count_colour(image, SLIDES[1][1], center))
            # The task pane stands right of the center.
            self.assertLess(self.center_right(image, tabs), image.size[0] - 100)

            # A click on the second preview shows the second slide in the center.
            x0, y0, x1, y1 = left_pane
            px = image.load()
            green = [(x, y) for y in range(y0, y1, 3) for x in range(x0, x1, 3)
                     if near(px[x, y], SLIDES[1][1])]
            window.click(*green[len(green) // 2])
            window.sync()
            window.sync()
            image = self.shot(window, "second.png")
            self.assertGreater(count_colour(image, SLIDES[1][1], center), 200)
            self.assertEqual(0, count_colour(image, SLIDES[0][1], center))

            # The slide selected in the pane removed by a program: the office goes on, and the
            # pane shows the slides left.
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            model = wait_until(lambda: desktop.getFrames().getCount() and
                               desktop.getFrames().getByIndex(0).getController().getModel(),
                               what="the document")
            slides = model.getPageCollection()
            slides.remove(slides.getByIndex(1))
            window.sync()
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
            self.assertEqual(2, slides.getCount())
            image = self.shot(window, "removed.png")
            self.assertEqual(0, count_colour(image, SLIDES[1][1], left_pane),
                             "the removed slide's preview is gone from the pane")
            self.assertGreater(count_colour(image, SLIDES[2][1], left_pane), 10)

    def check_shapes(self, image, box, where):
        """The ellipse's edge in shades between red, black and white; the axial gradient yellow
        at its top and bottom edges and blue along its middle."""
        red = bound(image, box, lambda p: near(p, (255, 0, 0)))
        self.assertIsNotNone(red, "no ellipse in %s" % where)
        x0, y0, x1, y1 = red
        self.assertGreater(x1 - x0, 20, where)
        shades = set(image.crop((x0 - 3, y0 - 3, x1 + 3, y1 + 3)).getdata())
        self.assertGreater(len(shades), 12, "the ellipse has hard edges in %s" % where)
        yellow = bound(image, (x1 + 3, box[1], box[2], box[3]), is_yellow)
        self.assertIsNotNone(yellow, "no gradient in %s" % where)
        x0, y0, x1, y1 = yellow
        px = image.load()
        x = (x0 + x1) // 2
        self.assertTrue(is_yellow(px[x, y0 + 1]), "%s: top %s" % (where, px[x, y0 + 1]))
        self.assertTrue(is_yellow(px[x, y1 - 2]), "%s: bottom %s" % (where, px[x, y1 - 2]))
        middle = px[x, (y0 + y1) // 2]
        self.assertTrue(is_blue(middle), "%s: middle %s" % (where, middle))

    def test_shapes_are_smooth_and_an_axial_gradient_ends_in_its_middle(self):
        # In the slide, its preview in the slide pane and the show alike. A screenshot of each
        # is kept beside the tests' output, for a person to set beside another program's.
        shapes = os.path.join(self.dir.name, "shapes.odp")
        write_shapes(shapes)
        with OfficeWindow(PROGRAM, [shapes], accept=True) as window:
            window.sync()
            image = self.shot(window, "shapes-normal-view.png")
            self.keep(window, "shapes-normal-view.png")
            tabs = self.tabs(image)
            self.check_shapes(image, self.center_box(image, tabs), "the slide")
            self.check_shapes(image, (0, tabs[0][2], tabs[0][0] - 8, image.size[1] - 80),
                              "the slide pane")
            shown = window.windows()
            window.key("F5")

            def show_painted():
                window.sync()
                fresh = [w for w in window.windows() if w not in shown]
                if not fresh:
                    return None
                path = window.screenshot(os.path.join(self.dir.name, "shapes-show.png"))
                image = Image.open(path).convert("RGB")
                return image if bound(image, (0, 0, 640, 512),
                                      lambda p: near(p, (255, 0, 0))) else None
            image = wait_until(show_painted, what="the show's slide")
            self.keep(window, "shapes-show.png")
            self.check_shapes(image, (0, 0) + image.size, "the show")
            window.key("Escape")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_new_slide_is_highlighted_and_takes_the_layouts_chosen_in_the_task_pane(self):
        # Insert > Slide, then Title, Content and Title Only from the Layouts panel: the pane's
        # highlight moves to the new slide, each layout goes to it (not to the slide selected
        # before), and Title Only leaves no empty content frame behind.
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            controller = desktop.getFrames().getByIndex(0).getController()
            slides = controller.getModel().getPageCollection()
            from com.tav.quor.util import URL  # importable once the bridge is up
            url = URL()
            url.Complete = ".orv:InsertPage"
            controller.queryDispatch(url, "", 0).dispatch(url, ())
            window.sync()
            window.sync()
            self.assertEqual(4, slides.getCount())
            self.assertEqual(2, controller.getCurrentPage().Number)
            image = self.shot(window, "new-slide.png")
            tabs = self.tabs(image)
            left = tabs[0][0] - 8
            # The highlight frames the second preview, not the first.
            px = image.load()
            highlighted = sorted({y for y in range(tabs[0][2], image.size[1] - 80)
                                  for x in range(0, left, 2) if near(px[x, y], HIGHLIGHT, 10)})
            self.assertTrue(highlighted, "no highlight in the slide pane")
            first = bound(image, (0, tabs[0][2], left, image.size[1] - 80),
                          lambda p: near(p, SLIDES[0][1]))
            self.assertGreater(highlighted[0], first[3], "the first slide is still highlighted")
            # The layouts panel's previews in the default window: Title, Content, then Title
            # Only (the first column's second and third rows).
            page, other = slides.getByIndex(1), slides.getByIndex(0)
            for point, layout, shapes in (((862, 228), 1, 2), ((862, 278), 19, 1)):
                window.click(*point)
                window.sync()
                window.sync()
                self.assertEqual((layout, shapes), (page.Layout, page.getCount()),
                                 "the new slide after a click at %s" % (point,))
                self.assertEqual((20, 3), (other.Layout, other.getCount()),
                                 "the first slide took the layout")
            self.assertEqual("com.tav.quor.presentation.TitleTextShape",
                             page.getByIndex(0).getShapeType())
            image = self.shot(window, "title-only.png")
            self.keep(window, "title-only.png")
            x0, y0, x1, y1 = self.center_box(image, self.tabs(image))
            # Below the title, inside the slide's own grey border.
            frame = bound(image, (x0 + 20, y0 + 200, x1 - 40, y1 - 60), lambda p: p == FRAME_GREY)
            self.assertIsNone(frame, "an empty frame stays below the title")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_frame_typed_in_the_outline_lets_a_click_reach_the_shape_beneath(self):
        # A title and a point typed in the outline view give the slide a content frame over
        # its ellipse; back in the slide a click on the ellipse below the point's line selects
        # the ellipse, and Delete removes it, not the frame.
        shapes = os.path.join(self.dir.name, "shapes.odp")
        write_shapes(shapes)
        with OfficeWindow(PROGRAM, [shapes], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            controller = desktop.getFrames().getByIndex(0).getController()
            slide = controller.getModel().getPageCollection().getByIndex(0)
            outline = self.click_tab(window, 1)
            x0, y0 = self.center_box(outline, self.tabs(outline))[:2]
            window.click(x0 + 100, y0 + 10)
            window.sync()
            window.type("Heading")
            window.key("Return")
            window.key("Tab")
            window.type("Point")
            window.sync()
            image = self.click_tab(window, 0)
            kinds = [slide.getByIndex(i).getShapeType().split(".")[-1]
                     for i in range(slide.getCount())]
            self.assertIn("OutlinerShape", kinds, kinds)
            red = bound(image, self.center_box(image, self.tabs(image)),
                        lambda p: near(p, (255, 0, 0)))
            self.assertIsNotNone(red, "no ellipse on the slide")
            window.click((red[0] + red[2]) // 2, red[1] + (red[3] - red[1]) * 4 // 5)
            window.sync()
            selection = controller.getSelection()
            self.assertIsNotNone(selection, "the click selected nothing")
            self.assertEqual(["com.tav.quor.drawing.EllipseShape"],
                             [selection.getByIndex(i).getShapeType()
                              for i in range(selection.getCount())])
            window.key("Delete")
            window.sync()
            kinds = [slide.getByIndex(i).getShapeType().split(".")[-1]
                     for i in range(slide.getCount())]
            self.assertNotIn("EllipseShape", kinds)
            self.assertIn("OutlinerShape", kinds)
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_zoom_field_follows_a_resize_and_the_controllers_zoom(self):
        # Grown, the window fits the slide at a larger zoom; the status bar's zoom field (a
        # field of fixed width at a fixed distance from the window's right edge) shows it. A zoom
        # set through the controller (a value, then the entire page) shows there too.
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            controller = desktop.getFrames().getByIndex(0).getController()

            def zoom_field(name):
                window.sync()
                image = self.shot(window, name)
                width, height = image.size
                return list(image.crop((width - 345, height - 30, width - 280, height)).getdata())
            before, field = controller.getPropertyValue("ZoomValue"), zoom_field("zoom-1.png")
            window.run(["xdotool", "windowsize", "--sync", str(window.window), "1270", "1000"])
            window.sync()
            window.sync()
            fitted = controller.getPropertyValue("ZoomValue")
            self.assertNotEqual(before, fitted, "the grown window kept its zoom")
            grown = zoom_field("zoom-2.png")
            self.assertTrue(field != grown, "the zoom field still shows %d %%" % before)

            controller.setPropertyValue("ZoomValue", 200)
            self.assertEqual(200, controller.getPropertyValue("ZoomValue"))
            self.assertTrue(grown != zoom_field("zoom-3.png"),
                            "the zoom field still shows %d %% at 200 %%" % fitted)
            # ZoomType 2: the entire page, the zoom the grown window fitted.
            controller.setPropertyValue("ZoomType", 2)
            wait_until(lambda: (window.sync(), controller.getPropertyValue("ZoomValue"))[1]
                       == fitted, what="the entire page's zoom")
            self.assertTrue(grown == zoom_field("zoom-4.png"),
                            "the zoom field does not show the entire page's %d %%" % fitted)
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_tabs_switch_the_center_view(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            normal = self.shot(window, "normal.png")
            self.tabs(normal)

            outline = self.click_tab(window, 1)
            tabs = self.tabs(outline)
            self.assertTrue(tabs[1][3], "the outline tab is the current one")
            center = self.center_box(outline, tabs)
            # The outline's text: dark letters at the top left, no slide drawn.
            x0, y0 = center[0], center[1]
            self.assertGreater(count_dark(outline, (x0, y0 - 15, x0 + 300, y0 + 200)), 300)
            self.assertEqual(0, count_colour(outline, SLIDES[0][1], center))

            for index in (2, 3):
                image = self.click_tab(window, index)
                tabs = self.tabs(image)
                self.assertTrue(tabs[index][3], "the %s tab is current" % TAB_NAMES[index])

            sorter = self.click_tab(window, 4)
            tabs = self.tabs(sorter)
            self.assertTrue(tabs[4][3])
            center = self.center_box(sorter, tabs)
            for name, colour in SLIDES:
                self.assertGreater(count_colour(sorter, colour, center), 10,
                                   "the slide sorter shows no %s" % name)

            image = self.click_tab(window, 0)
            tabs = self.tabs(image)
            self.assertTrue(tabs[0][3])
            self.assertGreater(count_colour(image, SLIDES[0][1], self.center_box(image, tabs)),
                               200)
            self.assertTrue(window.alive(), window.why_dead())

    def test_notes_take_typed_text_and_the_handout_shows_the_slides_places(self):
        # The file has no notes: the notes view still shows the slide's picture above an empty
        # notes placeholder, which takes typed text that is saved as the page's notes. The
        # handout view shows its master's places, the slides in them.
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            notes = self.click_tab(window, 2)
            self.keep(window, "tab-2.png")
            center = self.center_box(notes, self.tabs(notes))
            red = bound(notes, center, lambda p: near(p, SLIDES[0][1]))
            self.assertIsNotNone(red, "no picture of the slide in the notes view")
            window.click((red[0] + red[2]) // 2, red[3] + (center[3] - red[3]) // 2)
            window.sync()
            window.type("Speaker words")
            window.key("Escape")
            window.sync()
            window.key("ctrl+s")
            window.sync()

            handout = self.click_tab(window, 3)
            self.keep(window, "tab-3.png")
            center = self.center_box(handout, self.tabs(handout))
            for name, colour in SLIDES:
                self.assertGreater(count_colour(handout, colour, center), 10,
                                   "the handout shows no place holding %s" % name)
            self.check_handout_layouts(window, center)
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual("Speaker words", notes_text(self.doc, 0))

    def check_handout_layouts(self, window, center):
        """The Layouts panel of the handout view offers 1, 2, 3, 4, 6 and 9 slides a page (its
        previews in two columns in the default window): each click gives the handout page as
        many places for slides (besides its header, footer, date and number), the slides that
        fit in them on screen, and each the smaller the more places there are."""
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        controller = desktop.getFrames().getByIndex(0).getController()
        red_sizes = []
        for index, (slides, layout) in enumerate(((1, 22), (2, 23), (3, 24), (4, 25), (6, 26),
                                                  (9, 31))):
            with self.subTest(slides_per_page=slides):
                window.click(862 + 66 * (index % 2), 178 + 50 * (index // 2))
                window.sync()
                window.sync()
                page = controller.getCurrentPage()
                self.assertEqual((layout, slides + 4), (page.Layout, page.getCount()))
                name = "handout-%d.png" % slides
                image = self.shot(window, name)
                self.keep(window, name)
                shown = [n for n, colour in SLIDES if count_colour(image, colour, center) > 4]
                self.assertEqual([n for n, _ in SLIDES[:slides]], shown)
                red = bound(image, center, lambda p: near(p, SLIDES[0][1]))
                red_sizes.append((red[2] - red[0]) * (red[3] - red[1]))
        self.assertEqual(sorted(red_sizes, reverse=True), red_sizes,
                         "a slide's place does not shrink with more places: %s" % red_sizes)
        self.assertGreater(red_sizes[0], red_sizes[-1])

    def test_keys_act_on_the_view_after_a_tab_click(self):
        # The clicked tab keeps the focus: the keys it does not take are the window's, so
        # F5, Ctrl+A, Delete and Ctrl+S act on the view shown, without a click into it.
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            self.click_tab(window, 4)
            self.click_tab(window, 0)
            shown = len(window.windows())
            window.key("F5")
            window.sync()
            self.assertEqual(shown + 1, len(window.windows()), "F5 started no show")
            window.key("Escape")
            window.sync()
            wait_until(lambda: len(window.windows()) == shown, what="the show to end")
            window.focus(window.window)
            window.sync()
            window.key("ctrl+a")
            window.sync()
            window.key("Delete")
            window.sync()
            window.key("ctrl+s")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual([], slide_shapes(self.doc), "the first slide's shapes were not deleted")

    def test_dragged_splits_survive_saving_and_opening_again(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            image = self.shot(window, "start.png")
            tabs = self.tabs(image)
            left_edge, right_edge = self.center_left(image, tabs), self.center_right(image, tabs)
            # The splitters lie just outside the center (the tab bar spans the center).
            _, _, _, height = window.geometry()
            window.drag(left_edge - 3, height // 2, left_edge + 117, height // 2)
            window.sync()
            window.drag(right_edge + 2, height // 2, right_edge - 118, height // 2)
            window.sync()
            image = self.shot(window, "dragged.png")
            tabs = self.tabs(image)
            new_left, new_right = self.center_left(image, tabs), self.center_right(image, tabs)
            self.assertLess(abs(new_left - (left_edge + 120)), 8)
            self.assertLess(abs(new_right - (right_edge - 120)), 8)
            window.key("ctrl+s")
            window.sync()
            window.sync()
        widths = settings_widths(self.doc)
        self.assertEqual({"LeftPaneWidth", "RightPaneWidth"}, set(widths))
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            image = self.shot(window, "reopened.png")
            tabs = self.tabs(image)
            self.assertLess(abs(self.center_left(image, tabs) - new_left), 3)
            self.assertLess(abs(self.center_right(image, tabs) - new_right), 3)

    def test_rapid_tab_clicks_and_tiny_windows_leave_it_alive(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            tabs = self.tabs(self.shot(window, "start.png"))
            wx, wy, width, height = window.geometry()
            # Clicks faster than the views switch: one xdotool call, no ping between.
            clicks = []
            for i in range(25):
                left, right, y, _ = tabs[i % 5] if i % 2 else tabs[(i * 3) % 5]
                clicks += ["mousemove", str(wx + left + 10), str(wy + y), "click", "1"]
            window.run(["xdotool"] + clicks)
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
            for size in ((1, 1), (40, 30), (8, 400), (400, 8), (150, 120), (width, height)):
                window.run(["xdotool", "windowsize", "--sync", str(window.window), str(size[0]),
                            str(size[1])], check=False)
                window.sync()
                self.assertTrue(window.alive(), "at %s: %s" % (size, window.why_dead()))
            self.tabs(self.shot(window, "restored.png"))


if __name__ == "__main__":
    unittest.main()
