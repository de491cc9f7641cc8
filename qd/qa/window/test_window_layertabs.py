"""The layer tabs of a drawing's window as a person meets them on an X display of the test's
own: a drawing's view is always in layer mode, its layer tabs below the page; a click on another
layer's tab makes it the current one (drawn white, the others in the face colour), and a click
right of the last tab inserts a layer, whose dialog Return confirms: one tab more. The split
handle at the bar's end, dragged, takes width from the scroll bar or gives it back. A program
over the bridge inserts a layer through the window's controller and hears the result.
Screenshots go to QUOR_WINDOW_SHOTS when it names a directory, else to test-output/ of the
build."""

import os
import shutil
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from windowdocs import write_sample

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The toolkit's tab bar: borders in the shadow colour, the current tab white, the others face.
TAB_BORDER = (160, 160, 160)
TAB_CURRENT = (255, 255, 255)
TAB_OTHER = (240, 240, 240)


def find_layer_tabs(image, area=None):
    """The tabs of the lowest row of the area (the window's lower left quarter by default) with
    at least three runs of tab fill between border pixels, as (left, right, y, is current);
    None without such a row."""
    width, height = image.size
    x0, y0, x1, y1 = area or (0, height // 2, width // 2, height)
    px = image.load()
    for y in range(y1 - 1, y0, -1):
        tabs, start = [], None
        for x in range(max(1, x0), x1):
            p, left = px[x, y], px[x - 1, y]
            if left == TAB_BORDER and p in (TAB_CURRENT, TAB_OTHER):
                start = x
            elif start is not None and p == TAB_BORDER:
                if x - start >= 20:
                    tabs.append((start, x, y, px[start + 2, y] == TAB_CURRENT))
                start = None
            elif start is not None and p not in (TAB_CURRENT, TAB_OTHER):
                start = None
        if len(tabs) >= 3 and sum(1 for t in tabs if t[3]) == 1:
            return tabs
    return None


def find_split_handle(image, tabs):
    """The left edge of the layer tab bar's split handle (two ridges, each a light pixel over a
    shadow one) in the rows of the tabs, right of the first tab; None without one."""
    px = image.load()
    width = image.size[0]
    first_right, y = tabs[0][1], tabs[0][2]
    for row in range(y - 4, y + 5):
        for x in range(first_right, width - 6):
            if (px[x + 1, row], px[x + 2, row], px[x + 4, row], px[x + 5, row]) == \
                    (TAB_CURRENT, TAB_BORDER, TAB_CURRENT, TAB_BORDER) and \
                    px[x, row] == TAB_OTHER and px[x + 3, row] == TAB_OTHER:
                return x, row
    return None


class WindowLayerTabs(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowlayertabs-")
        self.doc = write_sample("drawing", os.path.join(self.dir.name, "sketch.odg"))

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name), window.window)
        keep = os.environ.get("QUOR_WINDOW_SHOTS")
        if not keep or not os.path.isdir(keep):
            keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
            os.makedirs(keep, exist_ok=True)
        shutil.copy(path, keep)
        return Image.open(path).convert("RGB")

    def test_a_click_on_a_layer_tab_makes_its_layer_current(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            tabs = find_layer_tabs(self.shot(window, "layers-mode.png"))
            self.assertIsNotNone(tabs, "the drawing shows no layer tabs")
            current = [i for i, t in enumerate(tabs) if t[3]][0]
            other = 0 if current != 0 else 1
            left, right, y, _ = tabs[other]
            window.click((left + right) // 2, y)
            window.sync()
            window.sync()  # the layer switch is posted
            tabs = find_layer_tabs(self.shot(window, "layers-clicked.png"))
            self.assertIsNotNone(tabs, "the layer tabs went away on a click")
            self.assertEqual([i for i, t in enumerate(tabs) if t[3]], [other],
                             "the clicked layer's tab is not the current one")

            # Right of the last tab a click inserts a layer; its dialog takes Return.
            last = tabs[-1]
            window.click(last[1] + 30, last[2])
            window.sync()
            window.key("Return")
            window.sync()
            window.sync()
            after = find_layer_tabs(self.shot(window, "layers-inserted.png"))
            self.assertIsNotNone(after, "the layer tabs went away on inserting")
            self.assertEqual(len(after), len(tabs) + 1, "no tab for the inserted layer")
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_tabs_handle_drags_their_width_from_the_scroll_bar(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            picture = self.shot(window, "layers-handle.png")
            tabs = find_layer_tabs(picture)
            self.assertIsNotNone(tabs, "the drawing shows no layer tabs")
            handle = find_split_handle(picture, tabs)
            self.assertIsNotNone(handle, "the layer tabs have no split handle")
            x, y = handle
            # Dragged 120 pixels to the right, the tabs are as much wider, and no layer is made.
            window.drag(x + 3, y, x + 123, y)
            window.sync()
            picture = self.shot(window, "layers-handle-dragged.png")
            after = find_layer_tabs(picture)
            self.assertEqual(len(after), len(tabs), "a drag on the handle inserted a layer")
            moved = find_split_handle(picture, after)
            self.assertIsNotNone(moved, "the split handle went away")
            self.assertEqual(moved[0], x + 120, "the handle did not follow the pointer")
            # And back to the left, narrower than at first.
            window.drag(x + 123, y, x - 57, y)
            window.sync()
            picture = self.shot(window, "layers-handle-back.png")
            back = find_split_handle(picture, find_layer_tabs(picture) or after)
            self.assertIsNotNone(back, "the split handle went away")
            self.assertEqual(back[0], x - 60)
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_program_inserts_a_layer_through_the_frame_and_hears_the_result(self):
        """InsertLayer dispatched over the bridge through the window's controller: four
        arguments make the layer they name, three are refused and the listener hears it."""
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            import orv
            from com.tav.quor.beans import PropertyValue
            from com.tav.quor.frame import XDispatchResultListener
            from com.tav.quor.util import URL

            class Heard(orv.Base, XDispatchResultListener):
                def __init__(self):
                    self.states = []

                def dispatchFinished(self, event):
                    self.states.append(event.State)

                def disposing(self, event):
                    pass

            def argument(name, value):
                p = PropertyValue()
                p.Name, p.Value = name, value
                return p
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            controller = wait_until(lambda: desktop.getFrames().getCount() and
                                    desktop.getFrames().getByIndex(0).getController(),
                                    what="the drawing's controller")
            layers = controller.getModel().getLayerManager()
            url = URL()
            url.Complete = ".orv:InsertLayer"
            dispatch = controller.queryDispatch(url, "", 0)
            self.assertIsNotNone(dispatch, "the frame serves InsertLayer")
            given = [argument("LayerName", "Notes"), argument("IsVisible", True),
                     argument("IsLocked", False), argument("IsPrintable", True)]
            before = layers.getCount()
            self.assertFalse(layers.hasByName("Notes"))
            # (arguments, the result's state: 1 success, 0 failure, the layers after)
            for arguments, state, count in ((given, 1, before + 1), (given[:3], 0, before + 1)):
                heard = Heard()
                dispatch.dispatchWithNotification(url, tuple(arguments), heard)
                wait_until(lambda: heard.states, what="the result of InsertLayer")
                self.assertEqual(heard.states, [state], "%d arguments" % len(arguments))
                self.assertTrue(layers.hasByName("Notes"))
                self.assertEqual(layers.getCount(), count)
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_presentation_shows_its_layer_tabs_in_the_layer_dialog(self):
        talk = write_sample("presentation", os.path.join(self.dir.name, "talk.odp"))
        with OfficeWindow(PROGRAM, [talk]) as window:
            window.sync()
            self.assertIsNone(find_layer_tabs(self.shot(window, "layers-presentation.png")),
                              "a presentation's view shows layer tabs of its own")
            # View > Layer docks the layer dialog at the right with the tabs at its top.
            width, height = window.geometry(window.window)[2:]
            dialog = (width // 2, 0, width, height // 3)
            window.key("alt+v")
            window.sync()
            window.key("l")
            window.sync()
            window.sync()
            tabs = find_layer_tabs(self.shot(window, "layers-dialog.png"), dialog)
            self.assertIsNotNone(tabs, "View > Layer shows no layer tabs")
            # The bar's free end (a run of tab fill too, up to the bar's end) takes the click;
            # the new layer's tab comes last and is the current one.
            self.assertEqual([i for i, t in enumerate(tabs) if t[3]], [0])
            window.click(tabs[-1][1] - 15, tabs[-1][2])
            window.sync()
            window.key("Return")
            window.sync()
            window.sync()
            after = find_layer_tabs(self.shot(window, "layers-dialog-inserted.png"), dialog)
            self.assertIsNotNone(after, "the layer tabs went away on inserting")
            self.assertTrue(after[-1][3], "the new layer's tab is not the current one: %s" % after)
            self.assertEqual(after[-1][1], tabs[-1][1])
            # Switching to the outline view and back keeps the dialog working.
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.key("alt+v")
            window.sync()
            window.key("o")
            window.sync()
            window.sync()
            window.key("alt+v")
            window.sync()
            window.key("n")
            window.sync()
            window.sync()
            back = find_layer_tabs(self.shot(window, "layers-dialog-back.png"), dialog)
            self.assertEqual(back, after, "the layer tabs did not come back with the normal view")
            self.assertTrue(window.alive(), window.why_dead())
        from odf import draw, opendocument
        doc = opendocument.load(talk)
        layers = [l.getAttribute("name") for l in doc.getElementsByType(draw.Layer)]
        # the three tabs the view shows, the two hidden background layers, the new one
        self.assertEqual(len(layers), 6, "the saved layers are %s" % layers)
        self.assertIn("Layer4", layers)


if __name__ == "__main__":
    unittest.main()
