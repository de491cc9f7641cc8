"""A binary presentation's groups as a person meets them on an X display of the test's own:
Apache POI writes a slide of a turned group holding a rectangle and a mirrored group; in the
window the group is one shape of the slide, a click on its rectangle selects it and
Format > Ungroup (by Alt and the menus' letters) puts its members on the slide where they
were drawn. A file's thin outlines show all round its shapes in the view."""

import math
import os
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
BUILD = os.environ["QUOR_BUILD_DIR"]
JAVA = "/usr/lib/jvm/java-17-openjdk-amd64/bin/java"
POI = ":".join("/usr/share/java/%s.jar" % j for j in (
    "poi", "poi-scratchpad", "commons-collections4", "commons-math3", "commons-codec"))
SLIDE_CM = 25.4  # the deck's slide is ten inches wide
RED = (255, 0, 0)
GROUP = "com.tav.quor.drawing.GroupShape"


def poi_deck(path, kind="composed"):
    try:
        subprocess.run([JAVA, "-cp", POI + ":" + os.path.join(BUILD, "qd", "filter", "classes"),
                        "PptShapes", kind, path], check=True, capture_output=True,
                       timeout=120)
    except (OSError, subprocess.CalledProcessError) as e:
        raise AssertionError("Apache POI (libapache-poi-java, openjdk-17) did not write the "
                             "deck: %s" % e) from e


def slide_area(image):
    """The slide's left, top and pixels per cm on the screen. The view shows the slide in its
    middle: the white column through the screen's middle gives its top, the white run through
    the middle of the row just below the top its sides (the slide pane's thumbnails are white
    too, so the run is taken from the middle out)."""
    px = image.load()
    w, h = image.size
    col = [y for y in range(h) if px[w // 2, y] == (255, 255, 255)]
    if len(col) < 2:
        raise AssertionError("no slide in the screenshot")
    y = col[0] + 2
    left = right = w // 2
    while left > 0 and px[left - 1, y] == (255, 255, 255):
        left -= 1
    while right < w - 1 and px[right + 1, y] == (255, 255, 255):
        right += 1
    if right - left < 2:
        raise AssertionError("no slide in the screenshot")
    return left, col[0], (right - left) / SLIDE_CM


def slide_below_shapes(image):
    """The slide's left, top and pixels per cm on the screen, for a slide whose shapes lie above
    the screen's lower third and away from its left edge: the white run across the slide there
    gives its sides, the white run up its left edge its top."""
    px = image.load()
    w, h = image.size
    white = (255, 255, 255)
    row = h * 5 // 7
    if px[w // 2, row] != white:
        raise AssertionError("no slide in the screenshot")
    left = right = w // 2
    while left > 0 and px[left - 1, row] == white:
        left -= 1
    while right < w - 1 and px[right + 1, row] == white:
        right += 1
    top = row
    while top > 0 and px[left + 2, top - 1] == white:
        top -= 1
    return left, top, (right - left + 1) / SLIDE_CM


class WindowGroups(unittest.TestCase):
    def test_a_files_group_is_one_shape_and_ungroups_in_place(self):
        from PIL import Image
        with tempfile.TemporaryDirectory(prefix="windowgroups-") as work:
            deck = os.path.join(work, "composed.ppt")
            poi_deck(deck)
            with OfficeWindow(PROGRAM, [deck], accept=True) as window:
                window.sync()
                ctx = window.bridge()
                desktop = ctx.getServiceManager().createInstanceWithContext(
                    "com.tav.quor.frame.Desktop", ctx)
                controller = wait_until(
                    lambda: desktop.getFrames().getCount() and
                    desktop.getFrames().getByIndex(0).getController(), what="the document")
                slide = controller.getModel().getPageCollection().getByIndex(0)
                self.assertEqual(slide.getCount(), 2)
                self.assertEqual(slide.getByIndex(0).getShapeType(), GROUP)
                self.assertEqual(slide.getByIndex(0).getCount(), 2)

                before = os.path.join(work, "before.png")
                image = Image.open(window.screenshot(before, window.window)).convert("RGB")
                left, top, scale = slide_area(image)
                # The turned rectangle's middle: 135 by 150 points from the slide's corner.
                x = round(left + 135 * 2.54 / 72 * scale)
                y = round(top + 150 * 2.54 / 72 * scale)
                self.assertEqual(image.getpixel((x, y)), RED, "the group's rectangle is drawn")
                window.click(x, y)
                window.sync()
                window.key("alt+o")
                window.sync()
                window.key("u")
                wait_until(lambda: (window.sync(), slide.getCount())[1] == 3,
                           what="the group's members on the slide")
                kinds = [slide.getByIndex(i).getShapeType() for i in range(slide.getCount())]
                self.assertEqual(kinds.count(GROUP), 2, kinds)  # the inner group and the other
                self.assertIn("com.tav.quor.drawing.RectangleShape", kinds)
                after = Image.open(window.screenshot(os.path.join(work, "after.png"),
                                                     window.window)).convert("RGB")
                self.assertEqual(after.getpixel((x, y)), RED, "the rectangle stays where it was")
                self.assertTrue(window.alive(), window.why_dead())

    def test_a_files_thin_outlines_show_all_round_in_the_view(self):
        """POI's rectangle, round rectangle, diamond and ellipse with its outline of three
        quarters of a point, narrower than the view's pixel: each side shows in the window."""
        from PIL import Image
        with tempfile.TemporaryDirectory(prefix="windowoutlines-") as work:
            deck = os.path.join(work, "outlines.ppt")
            poi_deck(deck, "outlines")
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                shot = window.screenshot(os.path.join(work, "outlines.png"), window.window)
                self.assertTrue(window.alive(), window.why_dead())
            image = Image.open(shot).convert("RGB")
            left, top, scale = slide_below_shapes(image)

            def dark_near(x_pt, y_pt):
                x = round(left + x_pt * 2.54 / 72 * scale)
                y = round(top + y_pt * 2.54 / 72 * scale)
                return any(sum(image.getpixel((x + dx, y + dy))) < 3 * 160
                           for dx in (-1, 0, 1) for dy in (-1, 0, 1))

            for n, kind in enumerate(("rectangle", "round rectangle", "diamond")):
                x, y = 36 + 160 * n, 72
                if kind == "diamond":
                    places = [(x + 30, y + 22.5), (x + 90, y + 22.5), (x + 90, y + 67.5),
                              (x + 30, y + 67.5)]
                else:
                    places = [(x + 60, y), (x + 120, y + 45), (x + 60, y + 90), (x, y + 45)]
                for place in places:
                    self.assertTrue(dark_near(*place), "%s: no outline about %s" % (kind, place))
            for a in range(0, 360, 30):
                place = (516 + 60 + 60 * math.cos(math.radians(a)),
                         72 + 45 + 45 * math.sin(math.radians(a)))
                self.assertTrue(dark_near(*place), "ellipse: no outline about %s" % (place,))


if __name__ == "__main__":
    unittest.main()
