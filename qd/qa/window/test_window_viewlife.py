"""The views of a presentation window as a person goes between them, on an X display of the test's
own: View > Slide Master shows the slides' master with the master view's tool bar and the
masters in the slide pane, and View > Normal comes back to the slide shown before, without the
bar; a rectangle drawn in the master view lands on the master shown, in the window and in the
saved file; a slide renamed in the normal view bears its new name in the slide pane; the outline
scrolls with Page Down and the wheel, the slide shown following the caret; slides selected in
the outline are the slide pane's selection back in the normal view. Menu items are chosen by
their underlined letters. The office is watched over its API bridge: the controller's current
page, the frame's layout manager and the slide pane's accessible objects."""

import os
import tempfile
import threading
import unittest

from officewindow import OfficeWindow, wait_until
from textprobe import commands_of, drop_down_arrows, shown_slide, tool_bar_items
from test_window_toolgroups import SUB_BARS, bar_file

try:
    from PIL import Image, ImageChops
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
MASTER_BAR = "private:resource/toolbar/masterviewtoolbar"
DOCUMENT, SELECTED = 13, 23  # an accessible role and state


def odf():
    try:
        from odf import draw, opendocument, style, text
        from odf.namespaces import PRESENTATIONNS
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    return draw, opendocument, style, text, PRESENTATIONNS


def write_presentation(path, masters, points=0):
    """One slide per entry of masters (the name of the master it uses), each with the title
    "Slide N" and that many points, by python3-odf."""
    draw, opendocument, style, text, PRESENTATIONNS = odf()
    doc = opendocument.OpenDocumentPresentation()
    layout = style.PageLayout(name="PM1")
    layout.addElement(style.PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    made = {}
    for name in masters:
        if name not in made:
            made[name] = style.MasterPage(name=name, pagelayoutname=layout)
            doc.masterstyles.addElement(made[name])
    for n, name in enumerate(masters, 1):
        page = draw.Page(name="Slide%d" % n, masterpagename=made[name])
        doc.presentation.addElement(page)
        title = draw.Frame(width="24cm", height="3cm", x="2cm", y="1cm")
        title.setAttrNS(PRESENTATIONNS, "class", "title")
        box = draw.TextBox()
        box.addElement(text.P(text="Slide %d" % n))
        title.addElement(box)
        page.addElement(title)
        if points:
            outline = draw.Frame(width="24cm", height="12cm", x="2cm", y="5cm")
            outline.setAttrNS(PRESENTATIONNS, "class", "outline")
            box = draw.TextBox()
            items = text.List()
            for p in range(1, points + 1):
                item = text.ListItem()
                item.addElement(text.P(text="point %d.%d" % (n, p)))
                items.addElement(item)
            box.addElement(items)
            outline.addElement(box)
            page.addElement(outline)
    doc.save(path)


class WindowViewLife(unittest.TestCase):
    def setUp(self):
        if Image is None:
            self.fail("python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowviewlife-")

    def tearDown(self):
        self.dir.cleanup()

    def open(self, window):
        window.sync()
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        frame = wait_until(lambda: desktop.getFrames().getCount() and
                           desktop.getFrames().getByIndex(0), what="the document's frame")
        controller = wait_until(frame.getController, what="the document's controller")
        return ctx, frame, controller

    def view_menu(self, window, letter):
        """View > the item with the underlined letter."""
        window.key("alt+v")
        window.sync()
        window.key(letter)
        window.sync()

    def shown(self, controller):
        return controller.getCurrentPage().getName()

    def test_the_master_view_gives_back_the_slide_shown_before_it(self):
        """The slide pane follows the master view and lists the masters; View > Normal brings
        back the slide shown and selected before, whichever master was shown last."""
        doc = os.path.join(self.dir.name, "masters.odp")
        write_presentation(doc, ["Plain", "Other", "Other"])
        with OfficeWindow(PROGRAM, [doc], accept=True) as window:
            ctx, frame, controller = self.open(window)
            layouts = frame.getPropertyValue("LayoutManager")
            self.assertEqual(self.shown(controller), "Slide1")
            self.assertFalse(layouts.isElementVisible(MASTER_BAR))
            window.key("Next")
            window.sync()
            window.key("Next")
            window.sync()
            wait_until(lambda: self.shown(controller) == "Slide3", what="the third slide")

            self.view_menu(window, "m")  # Slide ~Master
            # The master of the slide selected shows.
            wait_until(lambda: self.shown(controller) == "Other",
                       what="the third slide's master shown")
            wait_until(lambda: layouts.isElementVisible(MASTER_BAR),
                       what="the master view's tool bar shown")
            wait_until(lambda: self.slide_pane_names(ctx, controller) == ["Plain", "Other"],
                       what="the masters in the slide pane")
            # Page Up: the master before.
            window.key("Prior")
            window.sync()
            wait_until(lambda: self.shown(controller) == "Plain", what="the first master shown")

            self.view_menu(window, "n")  # ~Normal
            wait_until(lambda: self.shown(controller) == "Slide3",
                       what="the slide shown before the masters")
            wait_until(lambda: self.slide_pane_selection(ctx, controller) == ["Slide3"],
                       what="its selection in the slide pane")
            self.assertEqual(self.slide_pane_names(ctx, controller),
                             ["Slide1", "Slide2", "Slide3"])
            wait_until(lambda: not layouts.isElementVisible(MASTER_BAR),
                       what="the master view's tool bar gone")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_rectangle_drawn_in_the_master_view_lands_on_the_master(self):
        """The drawing bar's Rectangle dragged out in the master view: the master shown gets
        the rectangle, its slides none; the saved file has it in that master."""
        doc = os.path.join(self.dir.name, "draw-on-master.odp")
        write_presentation(doc, ["Plain", "Other", "Other"])
        with OfficeWindow(PROGRAM, [doc], accept=True) as window:
            ctx, frame, controller = self.open(window)
            self.view_menu(window, "m")  # Slide ~Master
            wait_until(lambda: self.shown(controller) == "Plain", what="the first master")
            window.key("Next")
            window.sync()
            wait_until(lambda: self.shown(controller) == "Other", what="the second master")
            master = controller.getCurrentPage()
            pages = controller.getModel().getPageCollection()
            on_slides = [pages.getByIndex(i).getCount() for i in range(pages.getCount())]
            on_master = master.getCount()

            # Rectangle from the drawing bar's rectangles drop-down, by its arrow and keys.
            bar = commands_of(bar_file("qbrevant", "toolbar"))
            groups = [c for c in bar if c in SUB_BARS]
            picture = Image.open(window.screenshot(os.path.join(self.dir.name, "bar.png"),
                                                   window.window)).convert("RGB")
            top = tool_bar_items(picture)[-1][0]
            arrows = drop_down_arrows(picture, top)
            self.assertEqual(len(arrows), len(groups), arrows)
            before = set(window.windows())
            window.click(arrows[groups.index(".orv:RectangleToolbox")], top + 14)
            window.sync()
            menu = wait_until(lambda: [w for w in window.windows() if w not in before],
                              what="the rectangles' drop-down")[-1]
            tools = commands_of(bar_file("qbrevant", SUB_BARS[".orv:RectangleToolbox"]))
            window.key("Home", *(["Down"] * tools.index(".orv:Rect")), "Return")
            window.sync()
            wait_until(lambda: menu not in window.windows(), what="the drop-down closing")
            slide = shown_slide(window, os.path.join(self.dir.name, "master-slide.png"))
            x0, y0, x1, y1 = slide.box((15.0, 14.0, 6.0, 4.0))
            window.drag(x0, y0, x1, y1)
            window.sync()
            wait_until(lambda: master.getCount() == on_master + 1,
                       what="the rectangle on the master")
            self.assertEqual([pages.getByIndex(i).getCount() for i in range(pages.getCount())],
                             on_slides, "no slide got the rectangle")
            model = controller.getModel()
            window.key("ctrl+s")
            window.sync()
            wait_until(lambda: not model.isModified(), what="the presentation saved")
            self.assertTrue(window.alive(), window.why_dead())
        draw, opendocument, style, _, _ = odf()
        masters = {m.getAttribute("name"): len(m.getElementsByType(draw.Rect))
                   for m in opendocument.load(doc).getElementsByType(style.MasterPage)}
        self.assertEqual(masters.get("Other"), 1, masters)
        self.assertEqual(masters.get("Plain"), 0, masters)

    def test_a_slide_renamed_in_the_normal_view_shows_its_name_in_the_slide_pane(self):
        doc = os.path.join(self.dir.name, "three.odp")
        write_presentation(doc, ["Plain"] * 3)
        with OfficeWindow(PROGRAM, [doc], accept=True) as window:
            ctx, frame, controller = self.open(window)
            window.key("Next")
            window.sync()
            wait_until(lambda: self.shown(controller) == "Slide2", what="the second slide")
            # Rename Slide in the normal view (the page tabs' command; the tabs themselves stay
            # hidden), from a thread of its own: the dispatch returns with the dialog.
            from com.tav.quor.util import URL
            url = URL()
            url.Complete = ".orv:RenamePage"
            dispatcher = controller.queryDispatch(url, "", 0)
            asking = threading.Thread(target=dispatcher.dispatch, args=(url, ()), daemon=True)
            asking.start()
            wait_until(lambda: window.windows("^Rename Slide$"), what="the rename dialog")
            window.key("ctrl+a")
            window.type("Results")
            window.key("Return")
            window.sync()
            asking.join()
            wait_until(lambda: self.shown(controller) == "Results", what="the slide renamed")
            wait_until(lambda: self.slide_pane_names(ctx, controller) ==
                       ["Slide1", "Results", "Slide3"],
                       what="the new name in the slide pane")
            self.assertTrue(window.alive(), window.why_dead())

    def outline_shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name))
        return Image.open(path).convert("RGB")

    def test_the_outline_scrolls_with_page_down_and_the_wheel(self):
        doc = os.path.join(self.dir.name, "long.odp")
        write_presentation(doc, ["Plain"] * 12, points=4)
        with OfficeWindow(PROGRAM, [doc], accept=True) as window:
            ctx, frame, controller = self.open(window)
            self.view_menu(window, "o")  # ~Outline
            window.sync()
            first = self.outline_shot(window, "first.png")
            for _ in range(3):
                window.key("Next")
                window.sync()
            # The caret went three windows down: its slide is the one shown elsewhere, and the
            # text went along.
            wait_until(lambda: self.shown(controller) not in ("Slide1", "Slide2"),
                       what="a later slide current after Page Down")
            paged = self.outline_shot(window, "paged.png")
            self.assertIsNotNone(ImageChops.difference(first, paged).getbbox(),
                                 "the outline moved with the caret")
            current = self.shown(controller)
            window.key("ctrl+Home")
            window.sync()
            wait_until(lambda: self.shown(controller) == "Slide1", what="back at the top")
            top = self.outline_shot(window, "top.png")

            # The wheel over the text scrolls it and leaves the caret, and the slide, alone.
            x, y, w, h = window.geometry()
            for _ in range(5):
                window.click(w // 2, h // 2, button=5)
            window.sync()
            wheeled = self.outline_shot(window, "wheeled.png")
            self.assertIsNotNone(ImageChops.difference(top, wheeled).getbbox(),
                                 "the wheel scrolled the outline")
            self.assertEqual(self.shown(controller), "Slide1")
            self.assertNotEqual(current, "Slide1")
            self.assertTrue(window.alive(), window.why_dead())

    def slide_pane_selection(self, ctx, controller):
        """The names of the slides the slide pane's accessible objects say are selected."""
        return self.slide_pane_names(ctx, controller, only_selected=True)

    def slide_pane_names(self, ctx, controller, only_selected=False):
        """The names the slide pane's accessible objects give their slides (of the selected
        ones only)."""
        smgr = ctx.getServiceManager()
        pane_id = smgr.createInstanceWithArgumentsAndContext(
            "com.tav.quor.drawing.framework.ResourceId",
            ("private:resource/pane/LeftBrevantPane",), ctx)
        pane = controller.getConfigurationController().getResource(pane_id)
        if pane is None:
            return None
        found = []

        def walk(context, depth=0):
            if context.getAccessibleRole() == DOCUMENT and \
                    context.getImplementationName() == "AccessibleSlideSorterView":
                for i in range(context.getAccessibleChildCount()):
                    child = context.getAccessibleChild(i).getAccessibleContext()
                    if not only_selected or child.getAccessibleStateSet().contains(SELECTED):
                        found.append(child.getAccessibleName())
                return
            if depth < 12:
                for i in range(context.getAccessibleChildCount()):
                    child = context.getAccessibleChild(i)
                    if child is not None:
                        walk(child.getAccessibleContext(), depth + 1)
        walk(pane.getWindow().getAccessibleContext())
        return found

    def test_slides_selected_in_the_outline_are_selected_in_the_slide_pane(self):
        doc = os.path.join(self.dir.name, "five.odp")
        write_presentation(doc, ["Plain"] * 5)
        with OfficeWindow(PROGRAM, [doc], accept=True) as window:
            ctx, frame, controller = self.open(window)
            self.view_menu(window, "o")  # ~Outline
            window.sync()
            # From the second title down into the fourth: Ctrl+Home, Down, Shift+Down twice.
            window.key("ctrl+Home", "Down", "shift+Down", "shift+Down")
            window.sync()
            self.view_menu(window, "n")  # ~Normal
            wait_until(lambda: self.slide_pane_selection(ctx, controller) ==
                       ["Slide2", "Slide3", "Slide4"],
                       what="the outline's slides selected in the slide pane")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
