"""The custom animation and slide transition panes as a person meets them on an X display of the
test's own: a click marks a slide's rectangle, Slide Show > Custom Animation opens the pane, the
list's Insert key opens the create dialog and Return adds the entrance effect; Ctrl+S saves it,
and python3-odf reads the effect on that shape. Slide Show > Slide Transition opens the other
pane, a click on a transition sets it on the slide, saved and read back; F5 plays the show.
Screenshots of both panes go to test-output/ of the build."""

import os
import random
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "qa",
                                "window"))
from officewindow import OfficeWindow, wait_until  # noqa: E402
from test_window_panes import SLIDES, near, write_presentation  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools"))
import monkey  # noqa: E402

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# Random input aimed at the task pane: bounded by the number of actions, not by time.
PANE_ACTIONS = 250
PANE_WIDTH = 200
# Slide Show menu (menubar.ui): Alt+S opens it on its first item.
CUSTOM_ANIMATION_KEYS = ["Down"] * 5 + ["Return"]
SLIDE_TRANSITION_KEYS = ["Down"] * 4 + ["Return"]
HINT_GREY = (128, 128, 128)


def HINT_BAND(width, height):
    """Where the empty list's hint stands: inside the pane's list in the task pane's open panel,
    below the list's first row (the task pane's title bar puts it lower than the panel's top),
    above the order buttons and their label."""
    return (width * 33 // 40, height * 37 // 50, width, height * 13 // 16)

SELECTED = (51, 153, 255)
# the star of an entrance effect's row
ENTRANCE_GREEN = (0x33, 0xAA, 0x33)

READ_FILE = r"""
import sys
from odf.opendocument import load
from odf.namespaces import ANIMNS, SMILNS, PRESENTATIONNS, DRAWNS, STYLENS
doc = load(sys.argv[1])
ids = {}
for node in doc.getElementsByType(__import__('odf.draw', fromlist=['Rect']).Rect):
    for attr in ((DRAWNS, 'id'), ('http://www.w3.org/XML/1998/namespace', 'id')):
        v = node.attributes.get(attr)
        if v:
            ids[v] = 'rect'
def walk(node):
    if node.nodeType == node.ELEMENT_NODE:
        if node.qname[0] == ANIMNS:
            target = node.attributes.get((SMILNS, 'targetElement'))
            if target:
                print('anim', node.qname[1], ids.get(target, 'other'))
        if node.qname == (STYLENS, 'drawing-page-properties'):
            for ns, name in ((PRESENTATIONNS, 'transition-type'), (SMILNS, 'type')):
                v = node.attributes.get((ns, name))
                if v:
                    print('transition', name, v)
    for child in node.childNodes:
        walk(child)
walk(doc.topnode)
"""

# The preset of every effect of the saved file.
READ_PRESETS = r"""
import sys
from odf.opendocument import load
from odf.namespaces import PRESENTATIONNS
def walk(node):
    if node.nodeType == node.ELEMENT_NODE:
        v = node.attributes.get((PRESENTATIONNS, 'preset-id'))
        if v:
            print(v)
    for child in node.childNodes:
        walk(child)
walk(load(sys.argv[1]).topnode)
"""


class WindowAnimationPanes(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowanimpanes-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        write_presentation(self.doc)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name), window.window)
        keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
        os.makedirs(keep, exist_ok=True)
        shutil.copy(path, keep)
        return Image.open(path).convert("RGB")

    def points(self, image, colour, box, step=3):
        x0, y0, x1, y1 = box
        px = image.load()
        return [(x, y) for y in range(y0, y1, step) for x in range(x0, x1, step)
                if near(px[x, y], colour, 10)]

    def shown(self, window, name, colour, box):
        """The points of the colour once the window shows some: the transition list is filled
        by a timer of its own after the pane opens."""
        def found():
            return self.points(self.shot(window, name), colour, box, 2)
        return wait_until(found, what="%s in %s" % (colour, name))

    def menu(self, window, keys):
        window.key("alt+s")
        window.sync()
        window.key(*keys)
        window.sync()
        window.sync()

    def saved(self, window, before):
        import subprocess
        window.key("ctrl+s")
        wait_until(lambda: os.path.getmtime(self.doc) != before, what="the saved file")
        window.sync()
        done = subprocess.run(["/usr/bin/python3", "-c", READ_FILE, self.doc],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not read the saved file "
                         "(apt-get install python3-odf): " + done.stderr)
        return done.stdout

    def test_adds_an_effect_and_a_transition_and_saves_them(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            image = self.shot(window, "animpanes-start.png")
            width, height = image.size
            red = self.points(image, SLIDES[0][1], (0, 0, width, height))
            # the largest run of red is the slide's rectangle in the center
            red = [p for p in red if p[0] > width // 4]
            self.assertTrue(red, "no red rectangle in the center")
            window.click(*red[len(red) // 2])
            window.sync()

            self.menu(window, CUSTOM_ANIMATION_KEYS)
            image = self.shot(window, "animpanes-custom-animation.png")
            hint = self.points(image, HINT_GREY, HINT_BAND(width, height), 2)
            self.assertTrue(hint, "the custom animation pane's empty list shows no hint")
            window.click(*hint[len(hint) // 2])
            window.sync()
            window.key("Insert")
            dialog = wait_until(lambda: window.windows("^Custom Animation$") or None,
                                what="the create dialog")[-1]
            window.focus(dialog)
            window.key("Return")
            wait_until(lambda: not window.windows("^Custom Animation$"),
                       what="the create dialog closed")
            window.focus()
            window.sync()
            image = self.shot(window, "animpanes-effect-added.png")
            # the new row shows an entrance's green star
            self.assertTrue(self.points(image, ENTRANCE_GREEN, (width * 3 // 4, 0, width, height),
                                        1), "the effect's row shows no entrance star")
            before = os.path.getmtime(self.doc)
            text = self.saved(window, before)
            self.assertIn("rect", " ".join(l.split()[-1] for l in text.splitlines()
                                           if l.startswith("anim")),
                          "no animation of the rectangle in the saved file:\n" + text)

            self.menu(window, SLIDE_TRANSITION_KEYS)
            selected = self.shown(window, "animpanes-slide-transition.png", SELECTED,
                                  (width * 3 // 4, 0, width, height))
            x = min(p[0] for p in selected) + 20
            y = max(p[1] for p in selected)
            # A timer of the pane's fills the list: the row below the selection shows a name
            # only once it has run.
            def listed():
                px = self.shot(window, "animpanes-slide-transition.png").load()
                return any(sum(px[x + dx, y + 8]) < 300 for dx in range(0, 120))
            wait_until(listed, what="a transition listed below the selected entry")
            window.click(x, y + 8)
            window.sync()
            self.shot(window, "animpanes-transition-set.png")
            text = self.saved(window, os.path.getmtime(self.doc))
            self.assertIn("transition", text, "no transition in the saved file:\n" + text)

            shown = len(window.windows())
            window.key("F5")
            window.sync()
            wait_until(lambda: len(window.windows()) > shown, what="the show's window")
            window.key("Escape")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())

        # opened again, the panes show what was saved
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            self.menu(window, CUSTOM_ANIMATION_KEYS)
            image = self.shot(window, "animpanes-reopened-custom-animation.png")
            self.assertFalse(self.points(image, HINT_GREY, HINT_BAND(width, height), 2),
                             "the reopened slide's effect is not listed")
            self.menu(window, SLIDE_TRANSITION_KEYS)
            # The list is filled by the pane's timer: its selection moves to the slide's
            # transition once the transition is listed.
            def moved():
                again = self.points(self.shot(window, "animpanes-reopened-slide-transition.png"),
                                    SELECTED, (width * 3 // 4, 0, width, height), 2)
                return again if again and min(p[1] for p in again) > y else None
            wait_until(moved, what="the reopened slide's transition selected")


    def test_automatic_preview_plays_while_the_create_dialog_keeps_the_keys(self):
        black = (0, 0, 0)
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            image = self.shot(window, "animpanes-preview-start.png")
            width, height = image.size
            red = [p for p in self.points(image, SLIDES[0][1], (0, 0, width, height))
                   if p[0] > width // 4]
            window.click(*red[len(red) // 2])
            window.sync()
            self.menu(window, CUSTOM_ANIMATION_KEYS)
            hint = self.points(self.shot(window, "animpanes-preview-pane.png"), HINT_GREY,
                               HINT_BAND(width, height), 2)
            window.click(*hint[len(hint) // 2])
            window.sync()
            window.key("Insert")
            dialog = wait_until(lambda: window.windows("^Custom Animation$") or None,
                                what="the create dialog")[-1]
            window.focus(dialog)
            window.sync()
            # Alt+P checks automatic preview; Down selects the second entrance, Ascend.
            window.key("alt+p", "Down")
            window.sync()
            # The preview covers the view with the show's black, the slide in the middle; the
            # entrance brings the red rectangle in, and the preview ends by itself.
            band = (width // 4, height // 7, width * 3 // 4, height // 7 + 6)
            wait_until(lambda: self.points(self.shot(window, "animpanes-preview-playing.png"),
                                           black, band, 2),
                       what="the preview's show over the view")
            wait_until(lambda: self.points(self.shot(window, "animpanes-preview-shape.png"),
                                           SLIDES[0][1], (width // 4, 0, width * 3 // 4,
                                                          height), 2),
                       what="the rectangle coming in during the preview")
            wait_until(lambda: not self.points(self.shot(window, "animpanes-preview-ended.png"),
                                               black, band, 2),
                       what="the preview's end")
            # the dialog still has the keys: Down and Return choose Boomerang, the third
            window.key("Down", "Return")
            wait_until(lambda: not window.windows("^Custom Animation$"),
                       what="the create dialog closed")
            window.focus()
            window.sync()
            # the pane previews the added effect in turn
            wait_until(lambda: not self.points(self.shot(window, "animpanes-preview-added.png"),
                                               black, band, 2),
                       what="the added effect's preview's end")
            import subprocess
            before = os.path.getmtime(self.doc)
            window.key("ctrl+s")
            wait_until(lambda: os.path.getmtime(self.doc) != before, what="the saved file")
            done = subprocess.run(["/usr/bin/python3", "-c", READ_PRESETS, self.doc],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(["lmx-entrance-boomerang"], done.stdout.split())

    def test_random_input_on_the_panes_leaves_the_office_alive(self):
        for keys, seed in ((CUSTOM_ANIMATION_KEYS, 57), (SLIDE_TRANSITION_KEYS, 112)):
            with OfficeWindow(PROGRAM, [self.doc]) as window:
                window.sync()
                self.menu(window, keys)
                _, _, width, height = window.geometry()
                pane = PaneInput(window, width - PANE_WIDTH)
                done = []
                for what, act in monkey.actions(random.Random(seed), PANE_WIDTH, height):
                    if len(done) >= PANE_ACTIONS:
                        break
                    done.append(what)
                    act(window if what.startswith(("key", "type")) else pane)
                    window.sync()
                    self.assertTrue(window.alive(), "%s after %s" % (window.why_dead(),
                                                                     done[-5:]))


class PaneInput:
    """Clicks and drags of the monkey moved onto the pane at the window's right edge."""

    def __init__(self, window, dx):
        self.window, self.dx = window, dx

    def click(self, x, y, **kw):
        self.window.click(x + self.dx, y, **kw)

    def drag(self, x0, y0, x1, y1, **kw):
        self.window.drag(x0 + self.dx, y0, x1 + self.dx, y1, **kw)


if __name__ == "__main__":
    unittest.main()
