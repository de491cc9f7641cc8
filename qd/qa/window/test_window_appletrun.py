"""An applet on a slide, and on a drawing's page, runs where the applet object is, as a person
meets it on an X display of the test's own: Insert ▸ Applet names a small applet class
(compiled here with javac into the document's folder) and its colour; the new applet starts at
once, and later a double click on the object starts it again, its colour then filling the
object's place in the window; Escape, typed with the pointer over the applet or beside it, or a
click beside the object, stops it: the colour goes,
the applet's thread ends and its window is gone from the office's window; closed while it runs,
the office saves it and ends. An applet whose class location lies outside the presentation's
folder does not run: inserted, and later double-clicked, it says why in an error box that
Return closes, once each time, and the applet stays on the slide as it was; one Undo takes the
inserted applet away. Needs python3-odf and python3-xlib (run by /usr/bin/python3)."""

import os
import shutil
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from test_window_applet import saved_applets
from windowdocs import open_menu_dialog, write_sample

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
HERE = os.path.dirname(os.path.abspath(__file__))
KINDS = [("presentation", "qbrevant", "applet.odp"), ("drawing", "qdraw", "applet.odg")]
TITLE = "^Applet$"
# Within the dialog's window: the class, class location and options fields, OK.
CODE_FIELD = (150, 23)
CODE_BASE_FIELD = (150, 53)
OPTIONS_FIELD = (150, 150)
OK = (372, 24)
COLOUR = (0x20, 0xA0, 0x40)
THREAD = "PainterTick"
REFUSAL = "^ErrorBox$"


def compile_applet(folder):
    javac = shutil.which("javac")
    if not javac:
        raise AssertionError("javac is missing: apt-get install openjdk-17-jdk-headless")
    subprocess.run([javac, "--release", "17", "-d", folder,
                    os.path.join(HERE, "applets", "Painter.java")], check=True)


def colour_at(window, work, point):
    from PIL import Image
    path = window.screenshot(os.path.join(work, "shot.png"), window.window)
    return Image.open(path).convert("RGB").getpixel(point)


def colour_box(window, work, centre):
    """The applet's coloured area around the centre: left, top, right, bottom."""
    from PIL import Image
    image = Image.open(window.screenshot(os.path.join(work, "box.png"), window.window))
    image = image.convert("RGB")
    px = image.load()
    w, h = image.size

    def run(dx, dy):
        x, y = centre
        while 0 < x < w - 1 and 0 < y < h - 1 and px[x + dx, y + dy] == COLOUR:
            x, y = x + dx, y + dy
        return x, y

    return run(-1, 0)[0], run(0, -1)[1], run(1, 0)[0], run(0, 1)[1]


def threads(pid):
    names = []
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, task)) as f:
                names.append(f.read().strip())
        except OSError:
            pass  # a thread that ended as it was read
    return names


def children(window):
    """The X windows inside the office's top window."""
    out = window.run(["xwininfo", "-children", "-id", str(window.window)]).decode()
    return sorted(line.split()[0] for line in out.splitlines()
                  if line.strip().startswith("0x"))


class WindowAppletRun(unittest.TestCase):
    def insert(self, window, code_base, module="qbrevant"):
        """Insert ▸ Applet with the painter of that class location: the object's middle and the
        office window's X windows before it (what stays once the applet stops)."""
        before = children(window)
        menubar = os.path.join(PROGRAM, "uiconfig", module, "menubar", "menubar.ui")
        dialog = open_menu_dialog(window, menubar, ".orv:InsertApplet", TITLE)
        window.click(*CODE_FIELD, window=dialog)
        window.type("Painter")
        if code_base:
            window.click(*CODE_BASE_FIELD, window=dialog)
            window.type(code_base)
        window.click(*OPTIONS_FIELD, window=dialog)
        window.type("colour=%02x%02x%02x" % COLOUR)
        window.sync(dialog)
        window.click(*OK, window=dialog)
        wait_until(lambda: not window.windows(TITLE), what="the dialog closed")
        window.sync()
        # the object lies over the page's middle, which is the window's
        width, height = window.geometry()[2:]
        return (width // 2, height // 2), before

    def test_a_double_click_runs_the_applet_and_escape_or_a_click_beside_stops_it(self):
        for kind, module, name in KINDS:
            with self.subTest(kind=kind):
                self.run_and_stop(kind, module, name)

    def run_and_stop(self, kind, module, name):
        with tempfile.TemporaryDirectory(prefix="windowappletrun-") as work:
            deck = write_sample(kind, os.path.join(work, name))
            compile_applet(work)
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                centre, before = self.insert(window, "", module)
                pid = window.process.pid
                # A new applet starts at once; each later start is a double click.
                for stop in ("Escape over it", "click beside", "Escape beside it"):
                    with self.subTest(stop=stop):
                        wait_until(lambda: colour_at(window, work, centre) == COLOUR,
                                   what="the applet's colour over the object")
                        self.assertIn(THREAD, threads(pid), "the applet was started")
                        self.assertGreater(len(children(window)), len(before),
                                           "the applet has a window of its own")
                        # The display gives keys typed over the applet to the applet's frame,
                        # but Escape is kept for the office.
                        box = colour_box(window, work, centre)
                        beside = (box[2] + 20, box[3] - 5)
                        if stop.startswith("Escape"):
                            window.move(*(centre if stop == "Escape over it" else beside))
                            window.key("Escape")
                        else:
                            window.click(*beside)
                        wait_until(lambda: colour_at(window, work, centre) != COLOUR,
                                   what="the applet's colour gone")
                        wait_until(lambda: THREAD not in threads(pid),
                                   what="the applet's thread ended")
                        wait_until(lambda: children(window) == before,
                                   what="the applet's window gone")
                        window.click(*centre, repeat=2)
                # Closed while the applet runs: the office asks, saves the applet and ends.
                wait_until(lambda: colour_at(window, work, centre) == COLOUR,
                           what="the applet's colour over the object")
                window.move(*beside)
                window.key("ctrl+w")
                question = window.wait_for_window("^Save Changes$")
                window.focus(question)
                window.key("Return")
                self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
            self.assertEqual([(code, params) for _, code, _, params in saved_applets(deck)],
                             [("Painter", [("colour", "%02x%02x%02x" % COLOUR)])])

    def test_an_applet_from_outside_the_presentations_folder_does_not_run(self):
        with tempfile.TemporaryDirectory(prefix="windowappletrun-") as work:
            os.mkdir(os.path.join(work, "deck"))
            deck = write_sample("presentation", os.path.join(work, "deck", "applet.odp"))
            compile_applet(work)
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                # the new applet starts at once: its refusal is the first box
                centre, before = self.insert(window, "..")
                for start in ("insertion", "double click"):
                    with self.subTest(start=start):
                        if start == "double click":
                            window.click(*centre, repeat=2)
                        box = window.wait_for_window(REFUSAL)
                        window.focus(box)
                        window.key("Return")
                        wait_until(lambda: not window.windows(REFUSAL),
                                   what="the error box closed")
                        window.focus()
                        window.sync()
                        self.assertEqual([], window.windows(REFUSAL), "the reason is told once")
                        self.assertNotEqual(colour_at(window, work, centre), COLOUR)
                        self.assertNotIn(THREAD, threads(window.process.pid))
                        self.assertEqual(children(window), before)
                        self.assertTrue(window.alive(), window.why_dead())
                # the double click's box says the applet is on the slide; its insertion is one
                # step: one Undo leaves the slide as it was
                window.key("ctrl+z")
                window.sync()
                window.key("ctrl+w")
                question = window.wait_for_window("^Save Changes$")
                window.focus(question)
                window.key("Return")
                self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
            self.assertEqual(saved_applets(deck), [])


if __name__ == "__main__":
    unittest.main()
