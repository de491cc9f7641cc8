"""The shipped examples, run as a user runs them: against an office process started for them."""

import os
import subprocess
import sys
import tempfile
import unittest

from officeprocess import OfficeProcess

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PROGRAM_DIR = os.environ.get("QUOR_PROGRAM_DIR", "")
RUN_SECONDS = 120  # a safety net against a hang, far above the normal run time


class DbaseQueryExample(unittest.TestCase):
    def test_prints_the_rows_and_the_services_of_the_office(self):
        with OfficeProcess(PROGRAM_DIR) as office:
            run = subprocess.run(
                [sys.executable, os.path.join(EXAMPLES, "dbase_query.py"), office.url],
                capture_output=True, text=True, timeout=RUN_SECONDS)
        self.assertEqual(run.returncode, 0, run.stderr)
        lines = run.stdout.splitlines()
        self.assertEqual(lines[:4], ["apple   12", "pear     3", "plum     7",
                                     "services of the office:"], run.stdout)
        services = [line.strip() for line in lines[4:]]
        self.assertEqual(services, sorted(services))
        for name in ("com.tav.quor.qdbc.DriverManager", "com.tav.quor.bridge.OrvUrlResolver"):
            self.assertIn(name, services)


class PresentationExample(unittest.TestCase):
    def test_the_saved_presentation_holds_the_slides_shapes_and_connector(self):
        try:
            from odf import draw, opendocument, teletype
        except ImportError as e:
            self.fail("python3-odf is needed to read the presentation back: %s" % e)
        with tempfile.TemporaryDirectory() as folder, OfficeProcess(PROGRAM_DIR) as office:
            run = subprocess.run(
                [sys.executable, os.path.join(EXAMPLES, "presentation.py"), folder, office.url],
                capture_output=True, text=True, timeout=RUN_SECONDS)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertIn("custom show Short: 2 slides", run.stdout.splitlines())
            doc = opendocument.load(os.path.join(folder, "slides.odp"))
            slides = [read_png(os.path.join(folder, "slide-%d.png" % n)) for n in (1, 2, 3)]

        pages = doc.getElementsByType(draw.Page)
        self.assertEqual(len(pages), 3)
        texts = [teletype.extractText(frame) for frame in doc.getElementsByType(draw.Frame)]
        for text in ("Quor presentations", "Outline", "it is small"):
            self.assertTrue(any(text in t for t in texts), (text, texts))
        shape_page = pages[2]
        boxes = shape_page.getElementsByType(draw.Rect)
        rings = shape_page.getElementsByType(draw.Ellipse)
        connectors = shape_page.getElementsByType(draw.Connector)
        self.assertEqual((len(boxes), len(rings), len(connectors)), (1, 1, 1))
        self.assertEqual(teletype.extractText(boxes[0]), "box")
        self.assertEqual(teletype.extractText(rings[0]), "ring")

        def shape_id(element):
            return element.getAttribute("id") or element.getAttribute("xmlid")

        ends = (connectors[0].getAttribute("startshape"), connectors[0].getAttribute("endshape"))
        self.assertEqual(ends, (shape_id(boxes[0]), shape_id(rings[0])))
        self.assertTrue(all(ends), ends)
        self.check_rendered_slides(doc, slides)

    def check_rendered_slides(self, doc, slides):
        """Each PNG is its slide at the screen's 96 pixels per inch: the size the saved page
        layout gives, text on the first two, the box and the ring where the script put them."""
        from odf import style
        layout = doc.automaticstyles.getElementsByType(style.PageLayoutProperties)[0]
        size = tuple(round(cm(layout.getAttribute(side)) / 2.54 * 96)
                     for side in ("pagewidth", "pageheight"))
        for number, slide in enumerate(slides, 1):
            self.assertEqual(slide.size, size, "slide %d" % number)
        for number in (1, 2):
            self.assertTrue(slides[number - 1].painted(), "slide %d shows its text" % number)
        shapes = slides[2]
        white = (255, 255, 255)
        # (x, y) in 1/100 mm on the slide; the box spans 2000..8000 x 3000..7000, the ring
        # 14000..20000 x 3000..7000
        for where, painted in (((2300, 3300), True), ((7700, 6700), True),  # box corners
                               ((1700, 3300), False), ((2300, 7300), False),  # beside it
                               ((14300, 3300), False),  # the ring's bounding corner
                               ((17000, 3400), True), ((14400, 5000), True),  # inside the ring
                               ((11000, 1500), False), ((5000, 15000), False)):
            pixel = shapes.at(*where)
            self.assertEqual(pixel != white, painted, "at %s: %s" % (where, pixel))
        # The connector crosses the gap between them at their middle height (a line of a
        # pixel, somewhere within a millimetre of it).
        for x in (9000, 11000, 13000):
            inked = [shapes.at(x, y) != white for y in range(4900, 5101, 10)]
            self.assertTrue(any(inked), "the connector at x=%d: %s" % (x, inked))


def cm(length):
    if not length.endswith("cm"):
        raise AssertionError("a page length in cm expected: %r" % length)
    return float(length[:-2])


class Png:
    """A PNG as ImageMagick reads it: its size and its RGB pixels."""

    def __init__(self, size, rgb):
        self.size, self.rgb = size, rgb

    def at(self, x, y):
        """The pixel at a point given in 1/100 mm, at 96 pixels per inch."""
        col, row = int(x * 96 / 2540), int(y * 96 / 2540)
        i = 3 * (row * self.size[0] + col)
        return tuple(self.rgb[i:i + 3])

    def painted(self):
        return any(b != 255 for b in self.rgb)


def read_png(path):
    identify = subprocess.run(["identify", "-format", "%m %w %h", path],
                              capture_output=True, text=True)
    if identify.returncode != 0:
        raise AssertionError("ImageMagick's identify must read %s: %s" % (path, identify.stderr))
    kind, width, height = identify.stdout.split()
    if kind != "PNG":
        raise AssertionError("%s is %s, not PNG" % (path, kind))
    rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
    if len(rgb) != 3 * int(width) * int(height):
        raise AssertionError("ImageMagick's convert must give the pixels of %s" % path)
    return Png((int(width), int(height)), rgb)


if __name__ == "__main__":
    unittest.main()
