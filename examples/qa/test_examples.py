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


if __name__ == "__main__":
    unittest.main()
