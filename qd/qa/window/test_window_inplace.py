"""A formula embedded in a slide, and a new chart, edited in place as a person does it on an X
display of the test's own: a double click shows the formula's own view over the object with its command line
under the slide, typing changes the formula there, Escape or a click beside the object ends the
editing, and the object then shows the new formula at the formula's own size. The saved file is
read back with python3-odf and PIL: the object's text and its replacement picture."""

import io
import os
import tempfile
import unittest
import zipfile

from officewindow import OfficeWindow, wait_until
from windowdocs import write_sample

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
WHITE = (255, 255, 255)


def dark(pixel):
    return sum(pixel) < 3 * 100


def shot(window, work, name):
    from PIL import Image
    return Image.open(window.screenshot(os.path.join(work, name), window.window)).convert("RGB")


def frame_box(image):
    """The object's frame on the screen: the sample's object lies over the window's middle, and
    the first non-white pixels left, right, above and below the middle are its outline."""
    px = image.load()
    w, h = image.size
    cx, cy = w // 2, h // 2

    def run(dx, dy):
        x, y = cx, cy
        while 0 < x < w - 1 and 0 < y < h - 1 and px[x + dx, y + dy] == WHITE:
            x, y = x + dx, y + dy
        return x, y

    left, right = run(-1, 0)[0], run(1, 0)[0]
    top, bottom = run(0, -1)[1], run(0, 1)[1]
    if right - left < 50 or bottom - top < 50:
        raise AssertionError("no object frame in the window's middle")
    return left, top, right, bottom


def dark_count(image, box):
    left, top, right, bottom = box
    return sum(dark(image.getpixel((x, y)))
               for x in range(left + 3, right - 3) for y in range(top + 3, bottom - 3))


class WindowInPlace(unittest.TestCase):
    def test_a_formula_is_edited_in_place_and_shows_its_new_picture(self):
        from PIL import Image
        with tempfile.TemporaryDirectory(prefix="windowinplace-") as work:
            deck = write_sample("formulaslide", os.path.join(work, "formula.odp"))
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                before = shot(window, work, "before.png")
                box = frame_box(before)
                centre = ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
                self.assertEqual(dark_count(before, box), 0, "a new object has no picture yet")

                # A double click shows the formula's view: a^2 + b^2 = c^2 over the object.
                window.click(*centre, repeat=2)
                shown = wait_until(
                    lambda: (window.sync(), dark_count(shot(window, work, "active.png"), box))[1],
                    what="the formula drawn over the object")
                self.assertGreater(shown, 200)
                # A click on the slide beside the object ends the editing: the object takes the
                # formula's own size at its top left, and its middle is empty slide again.
                window.click(box[2] + 20, box[3] - 5)
                wait_until(lambda: (window.sync(), dark_count(
                    shot(window, work, "clicked.png"), (box[0] + 80, box[1] + 60, box[2],
                                                        box[3])))[1] == 0,
                           what="the object back at the formula's size after a click beside it")
                after_click = shot(window, work, "clicked.png")
                small = (box[0] - 2, box[1] - 2, box[0] + 80, box[1] + 60)
                self.assertGreater(dark_count(after_click, small), 10,
                                   "the object shows the formula's picture")

                # Again, at its new place: typing replaces the formula, Escape ends the editing.
                window.click(box[0] + 12, box[1] + 6, repeat=2)
                wait_until(lambda: (window.sync(), dark_count(
                    shot(window, work, "again.png"), small) != dark_count(after_click, small))[1],
                           what="the formula's view over the small object")
                window.type("x over y")
                window.sync()
                window.key("Escape")
                window.sync()
                window.key("ctrl+s")
                window.sync()
                self.assertTrue(window.alive(), window.why_dead())

            with zipfile.ZipFile(deck) as package:
                formula = package.read("Object 1/content.xml").decode("utf-8")
                picture = Image.open(io.BytesIO(package.read("ObjectReplacements/Object 1")))
            self.assertIn(">x over y</math:annotation>", formula)
            self.assertIn("<math:mfrac>", formula)
            picture = picture.convert("RGB")
            # a fraction: taller than wide, with ink in it
            self.assertGreater(picture.size[1], picture.size[0])
            self.assertTrue(any(dark(p) for p in picture.getdata()))
            from odf.draw import Frame, Image as DrawImage, Object
            from odf.opendocument import load
            frame = load(deck).getElementsByType(Frame)[0]
            self.assertEqual(frame.getElementsByType(Object)[0].getAttribute("href"),
                             "./Object 1")
            self.assertEqual(frame.getElementsByType(DrawImage)[0].getAttribute("href"),
                             "./ObjectReplacements/Object 1")
            width_cm = float(frame.getAttribute("width").rstrip("cm"))
            self.assertLess(width_cm, 3, "the object has the formula's own width")

    def test_saving_while_a_formula_is_edited_keeps_the_edit(self):
        """Ctrl+S typed into the formula's command line saves the presentation with the
        formula as it stands, its view still open."""
        with tempfile.TemporaryDirectory(prefix="windowinplace-") as work:
            deck = write_sample("formulaslide", os.path.join(work, "formula.odp"))
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                box = frame_box(shot(window, work, "before.png"))
                window.click((box[0] + box[2]) // 2, (box[1] + box[3]) // 2, repeat=2)
                window.sync()
                window.type("x over y")
                window.sync()
                window.key("ctrl+s")
                window.sync()
                with zipfile.ZipFile(deck) as package:
                    formula = package.read("Object 1/content.xml").decode("utf-8")
                self.assertIn(">x over y</math:annotation>", formula)
                self.assertTrue(window.alive(), window.why_dead())

    def test_closing_while_a_formula_is_edited_asks_and_saves_the_edit(self):
        """Ctrl+W while the formula's view is open asks whether to save the presentation, as
        the edit changed it; saving keeps the edit."""
        with tempfile.TemporaryDirectory(prefix="windowinplace-") as work:
            deck = write_sample("formulaslide", os.path.join(work, "formula.odp"))
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                box = frame_box(shot(window, work, "before.png"))
                window.click((box[0] + box[2]) // 2, (box[1] + box[3]) // 2, repeat=2)
                window.sync()
                window.type("x over y")
                window.sync()
                window.key("ctrl+w")
                question = window.wait_for_window("^Save Changes$")
                window.focus(question)
                window.key("Return")
                self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
            with zipfile.ZipFile(deck) as package:
                formula = package.read("Object 1/content.xml").decode("utf-8")
            self.assertIn(">x over y</math:annotation>", formula)

    def test_a_new_chart_opens_for_its_title_and_keeps_it(self):
        """Insert > Chart puts a chart on the slide and opens it for editing at once: what is
        typed is its title, drawn in the chart; after Escape the slide shows the chart's new
        picture, and the saved chart holds the title."""
        with tempfile.TemporaryDirectory(prefix="windowinplace-") as work:
            deck = write_sample("presentation", os.path.join(work, "talk.odp"))
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                window.key("alt+i")
                window.sync()
                window.key("h")
                window.sync()
                window.type("Sales")
                window.sync()
                window.key("Escape")
                window.sync()
                window.key("ctrl+s")
                window.sync()
                self.assertTrue(window.alive(), window.why_dead())
            with zipfile.ZipFile(deck) as package:
                chart = package.read("Object 1/content.xml").decode("utf-8")
                manifest = package.read("META-INF/manifest.xml").decode("utf-8")
                picture = package.read("ObjectReplacements/Object 1")
            self.assertIn("Sales", chart)
            self.assertIn('manifest:full-path="Object 1/" '
                          'manifest:media-type="application/vnd.oasis.opendocument.chart"',
                          manifest)
            from PIL import Image
            self.assertTrue(any(dark(p) for p in
                                Image.open(io.BytesIO(picture)).convert("RGB").getdata()),
                            "the chart's picture shows its title")


if __name__ == "__main__":
    unittest.main()
