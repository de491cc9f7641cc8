"""Files dragged from another program onto the window (XDND version 5): the test plays the file
manager. It owns XdndSelection, sends the protocol's messages to the office's window and answers
the office's request for text/uri-list. The window says it takes drags. A presentation dropped
on the navigator is listed there: its slides replace the open document's in the tree, and the
office says it took the drop, and a slide of it dragged from the navigator into the view is
inserted; a picture dropped there is offered but not taken, and the tree stays. A picture
dropped over the slide is inserted where it was let go. A drag over a place that takes no files
(the tool bar) is refused both in the status and in the finish, and the slide stays as it
was."""

import os
import select
import subprocess
import tempfile
import time
import unittest
import urllib.parse

from officewindow import COMMAND_BOUND, OfficeWindow, wait_until
from test_window_navigator import NAVIGATOR_WIDTH, SHEET_OUTLINE
from test_window_panes import SLIDES, write_presentation
from textprobe import MENUBAR_HEIGHT, RECT_CM, TOOLBAR_ROW, Slide, shown_slide

try:
    from PIL import Image
except ImportError:  # reported by the tests that need it
    Image = None
try:
    from Xlib import X, Xatom, display as xdisplay
    from Xlib.protocol import event as xevent
except ImportError:
    xdisplay = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
GREEN = (20, 180, 60)


class FileManager:
    """The other program's side of a drag: a window of its own holding XdndSelection."""

    def __init__(self, display_name, uris):
        self.d = xdisplay.Display(display_name)
        self.root = self.d.screen().root
        self.win = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.uris = uris
        self.atom = self.d.intern_atom
        self.requests = []

    def close(self):
        self.win.destroy()
        self.d.close()

    def aware(self, target):
        prop = self.d.create_resource_object("window", target).get_full_property(
            self.atom("XdndAware"), Xatom.ATOM)
        return prop.value[0] if prop else None

    def send(self, target, name, data):
        win = self.d.create_resource_object("window", target)
        data = ([self.win.id] + data + [0] * 4)[:5]
        win.send_event(xevent.ClientMessage(window=win, client_type=self.atom(name),
                                            data=(32, data)), event_mask=X.NoEventMask)
        self.d.flush()

    def enter(self, target, types):
        self.win.set_selection_owner(self.atom("XdndSelection"), X.CurrentTime)
        atoms = [self.atom(t) for t in types]
        self.send(target, "XdndEnter", [5 << 24] + atoms[:3])

    def position(self, target, root_x, root_y, action="XdndActionCopy"):
        self.send(target, "XdndPosition", [0, (root_x << 16) | root_y, X.CurrentTime,
                                           self.atom(action)])
        return self.answer("XdndStatus")

    def drop(self, target):
        self.send(target, "XdndDrop", [0, X.CurrentTime])
        return self.answer("XdndFinished")

    def answer(self, name):
        """The office's next message of that kind ((flags, action name)), serving its data
        requests meanwhile; the bound only turns a hang into a failure."""
        wanted = self.atom(name)
        end = time.monotonic() + COMMAND_BOUND
        while time.monotonic() < end:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.SelectionRequest:
                    self.serve(e)
                elif e.type == X.ClientMessage and e.client_type == wanted:
                    data = e.data[1]
                    action = data[4] if name == "XdndStatus" else data[2]
                    return data[1], self.d.get_atom_name(action) if action else None
            select.select([self.d.fileno()], [], [], 0.2)
        raise AssertionError("no %s from the office" % name)

    def body(self, target):
        """What the drag holds as that target: bytes, or None for a target it does not hold."""
        if target != "text/uri-list":
            return None
        return "".join(uri + "\r\n" for uri in self.uris).encode()

    def serve(self, e):
        target = self.d.get_atom_name(e.target)
        self.requests.append(target)
        prop = e.property
        body = self.body(target)
        if body is not None:
            e.requestor.change_property(prop, e.target, 8, body)
        else:
            prop = X.NONE
        e.requestor.send_event(xevent.SelectionNotify(
            time=e.time, requestor=e.requestor, selection=e.selection, target=e.target,
            property=prop), event_mask=X.NoEventMask)
        self.d.flush()


class FileDrop(unittest.TestCase):
    def setUp(self):
        if Image is None or xdisplay is None:
            self.fail("python3-pil and python3-xlib are needed: apt-get install python3-pil "
                      "python3-xlib (and run the test with /usr/bin/python3)")
        self.dir = tempfile.TemporaryDirectory(prefix="windowfiledrop-")
        self.addCleanup(self.dir.cleanup)
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc, "Hello"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)
        self.picture = os.path.join(self.dir.name, "green picture.png")
        Image.new("RGB", (200, 100), GREEN).save(self.picture, "PNG")
        self.window = OfficeWindow(PROGRAM, [self.doc]).start()
        self.addCleanup(self.window.stop)
        self.slide = shown_slide(self.window, os.path.join(self.dir.name, "start.png"))
        self.source = self.file_manager([self.picture])

    def file_manager(self, paths):
        source = FileManager(self.window.display,
                             ["file://" + urllib.parse.quote(path) for path in paths])
        self.addCleanup(source.close)
        return source

    def shot(self, name):
        return Slide(self.window.screenshot(os.path.join(self.dir.name, name + ".png"),
                                            self.window.window))

    def on_root(self, x, y):
        root = self.source.root
        office = self.source.d.create_resource_object("window", self.window.window)
        pos = office.translate_coords(root, 0, 0)
        return x - pos.x, y - pos.y

    def empty_place(self):
        """A point of the slide below the shapes, where nothing lies."""
        x0, _, _, y1 = self.slide.box(RECT_CM)
        return x0 + 20, y1 + 60

    def test_the_window_says_it_takes_drags(self):
        self.assertEqual(5, self.source.aware(self.window.window))

    def page_icons(self, name):
        """The rows of the navigator's page icons (the sheets' outline at the tree's left)."""
        self.window.sync()
        self.window.sync()
        image = Image.open(self.window.screenshot(os.path.join(self.dir.name, name + ".png"),
                                                  self.window.window)).convert("RGB")
        width, height = image.size
        px = image.load()
        x0 = width - NAVIGATOR_WIDTH
        rows = [y for y in range(110, height * 3 // 4)
                if any(px[x, y] == SHEET_OUTLINE for x in range(x0, x0 + 40))]
        return [y for i, y in enumerate(rows) if i == 0 or y - rows[i - 1] > 1]

    def test_a_presentation_dropped_on_the_navigator_is_listed(self):
        other = os.path.join(self.dir.name, "other talk.odp")
        write_presentation(other)
        self.window.sync()
        self.window.key("ctrl+shift+F5")
        icons = self.page_icons("navigator")
        opened = len(icons)
        self.assertNotIn(opened, (0, len(SLIDES)), "the open document's slide is listed")
        width = self.window.geometry()[2]
        tree = self.on_root(width - NAVIGATOR_WIDTH + 100, icons[-1] + 40)
        cases = [
            # (what, the file, taken, the page icons after)
            ("a picture", self.picture, False, opened),
            ("a presentation", other, True, len(SLIDES)),
            ("the same again", other, True, len(SLIDES)),
        ]
        for what, path, taken, listed in cases:
            with self.subTest(what):
                source = self.file_manager([path])
                source.enter(self.window.window, ["text/uri-list"])
                flags, action = source.position(self.window.window, *tree)
                self.assertEqual((1, "XdndActionCopy"), (flags & 1, action))
                expected = (1, "XdndActionCopy") if taken else (0, None)
                self.assertEqual(expected, source.drop(self.window.window))
                self.assertEqual(["text/uri-list"], source.requests)
                self.assertEqual(listed, len(self.page_icons(what)))
        self.assertTrue(self.window.alive(), self.window.why_dead())

    def test_a_dropped_presentations_slide_dragged_into_the_view_is_inserted(self):
        from odf import draw, opendocument
        other = os.path.join(self.dir.name, "other talk.odp")
        write_presentation(other)
        self.window.sync()
        self.window.key("ctrl+shift+F5")
        icons = self.page_icons("drag-navigator")
        width, height = self.window.geometry()[2:]
        source = self.file_manager([other])
        source.enter(self.window.window, ["text/uri-list"])
        source.position(self.window.window,
                        *self.on_root(width - NAVIGATOR_WIDTH + 100, icons[-1] + 40))
        self.assertEqual((1, "XdndActionCopy"), source.drop(self.window.window))
        icons = self.page_icons("drag-listed")
        self.assertEqual(len(SLIDES), len(icons))
        # The file's second slide, in the default drag mode a copy, let go over the slide.
        self.window.drag(width - NAVIGATOR_WIDTH + 40, icons[1] + 4,
                         (width - NAVIGATOR_WIDTH) // 2, height // 2)
        self.window.sync()
        self.window.sync()
        self.window.screenshot(os.path.join(self.dir.name, "drag-dropped.png"), self.window.window)
        self.assertTrue(self.window.alive(), self.window.why_dead())
        self.window.focus(self.window.window)
        self.window.key("ctrl+s")
        self.window.sync()
        self.window.sync()
        pages = opendocument.load(self.doc).presentation.getElementsByType(draw.Page)
        self.assertEqual(2, len(pages), "the dropped file's slide was not inserted")

    def test_a_picture_dropped_over_the_slide_is_inserted_there(self):
        x, y = self.empty_place()
        self.source.enter(self.window.window, ["text/uri-list"])
        flags, action = self.source.position(self.window.window, *self.on_root(x, y))
        self.assertEqual((1, "XdndActionCopy"), (flags & 1, action))
        flags, action = self.source.drop(self.window.window)
        self.assertEqual("text/uri-list", self.source.requests[0])
        def green():
            path = self.window.screenshot(os.path.join(self.dir.name, "picture-dropped.png"),
                                          self.window.window)
            return sum(1 for p in Image.open(path).convert("RGB").getdata()
                       if all(abs(a - b) <= 8 for a, b in zip(p, GREEN)))
        # the picture is drawn at the slide's zoom: a good part of its 200 x 100 pixels
        wait_until(lambda: green() > 2000, what="the green picture on the slide")
        self.assertTrue(self.window.alive(), self.window.why_dead())

    def test_refused_drags_change_nothing(self):
        cases = [
            # (what, the types offered, where)
            ("over the tool bar", ["text/uri-list"], (300, MENUBAR_HEIGHT + TOOLBAR_ROW // 2)),
        ]
        x, y = self.empty_place()
        for what, types, (px, py) in cases:
            with self.subTest(what):
                self.source.enter(self.window.window, types)
                flags, action = self.source.position(self.window.window, *self.on_root(px, py))
                self.assertEqual((0, None), (flags & 1, action))
                self.assertEqual((0, None), self.source.drop(self.window.window))
                self.assertEqual([], self.source.requests)
                self.window.sync()
                self.window.sync()
                self.assertEqual(self.slide.pixel(x, y), self.shot(what).pixel(x, y))
        self.assertTrue(self.window.alive(), self.window.why_dead())


if __name__ == "__main__":
    unittest.main()
