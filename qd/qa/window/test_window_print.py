"""Printing a presentation from its window as a person does, on an X display of the test's own:
Ctrl+P or File > Print opens the print dialog, Return prints into the PDF file it proposes
beside the document, Escape prints nothing; File > Export as PDF writes the slides into the file
named in its dialog; File > Print Preview shows the slides as they
would print, Page Down pages on, Escape brings the bars back. The PDF is read with poppler
(pages, text, a shape's colour); the dialog's, the preview's and the printed page's pictures
are kept to look at."""

import os
import shutil
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from windowdocs import write_sample

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
DIALOG = "^Print$"


def poppler(tool, *args):
    path = "/usr/bin/" + tool
    if not os.path.exists(path):
        raise AssertionError(tool + " is missing: apt-get install poppler-utils")
    return subprocess.run([path, *args], capture_output=True, text=True, check=True).stdout


def page_count(pdf):
    for line in poppler("pdfinfo", pdf).splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    return -1


def page_text(pdf, page):
    return " ".join(poppler("pdftotext", "-f", str(page), "-l", str(page), "-layout", pdf,
                            "-").split())


def pixel(pdf, page, x, y):
    """The colour at (x, y) points of a page rendered at 72 dpi."""
    out = subprocess.run(["/usr/bin/pdftoppm", "-f", str(page), "-l", str(page), "-singlefile",
                          "-r", "72", "-x", str(x), "-y", str(y), "-W", "1", "-H", "1", pdf],
                         capture_output=True, check=True).stdout
    return tuple(out[-3:])


class WindowPrint(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowprint-")
        self.doc = write_sample("presentation", os.path.join(self.dir.name, "talk.odp"))
        self.pdf = os.path.join(self.dir.name, "talk.pdf")
        # A print system that does not run: the dialog offers the file.
        self.env = {"CUPS_SERVER": os.path.join(self.dir.name, "nocups.sock")}

    def tearDown(self):
        self.dir.cleanup()

    def keep(self, path):
        kept = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "Testing",
                            "window-shots")
        os.makedirs(kept, exist_ok=True)
        shutil.copy(path, kept)

    def print_by(self, window, opener):
        opener(window)
        dialog = window.wait_for_window(DIALOG)
        window.sync(dialog)
        self.keep(window.screenshot(os.path.join(self.dir.name, "print-dialog.png"), dialog))
        window.focus(dialog)
        window.key("Return")
        wait_until(lambda: os.path.exists(self.pdf) and not window.windows(DIALOG),
                   what="the printed file")
        window.sync()
        self.assertTrue(window.alive(), window.why_dead())

    def check_pdf(self, pdf=None):
        pdf = pdf or self.pdf
        self.assertEqual(page_count(pdf), 2)
        self.assertIn("Opening", page_text(pdf, 1))
        self.assertIn("Closing", page_text(pdf, 2))
        # The rectangle (8 x 6 cm at 4, 8 cm) of the 28 x 21 cm slide fit onto landscape A4,
        # printable from 18 points, scale 19.73 / 21: its centre (8, 11) cm lands here.
        scale = 19.73 / 21
        x = int(18 + 8 / 2.54 * 72 * scale)
        y = int(18 + 11 / 2.54 * 72 * scale)
        self.assertEqual(pixel(pdf, 1, x, y), (0x99, 0xCC, 0xFF))  # the default fill
        # The title frame (20 x 3 cm at 2, 1 cm) has no style: its text alone, no fill below
        # the text and no line along its left edge.
        x = int(18 + 18 / 2.54 * 72 * scale)
        y = int(18 + 3.5 / 2.54 * 72 * scale)
        self.assertEqual(pixel(pdf, 1, x, y), (255, 255, 255))
        x = int(18 + 2 / 2.54 * 72 * scale)
        for dx in range(-2, 3):
            self.assertEqual(pixel(pdf, 1, x + dx, y), (255, 255, 255), dx)
        self.assertEqual(pixel(pdf, 1, 820, 300), (255, 255, 255))  # beside the slide
        shot = os.path.join(self.dir.name, "printed-page")
        poppler("pdftoppm", "-f", "1", "-l", "1", "-singlefile", "-r", "40", "-png", pdf,
                shot)
        self.keep(shot + ".png")

    def test_ctrl_p_and_return_print_the_slides_into_the_file(self):
        with OfficeWindow(PROGRAM, [self.doc], env=self.env) as window:
            self.print_by(window, lambda w: w.key("ctrl+p"))
            self.check_pdf()

    def test_the_file_menu_prints_too(self):
        with OfficeWindow(PROGRAM, [self.doc], env=self.env) as window:
            # Alt+F opens File; P chooses Print... (Print Preview is "v").
            self.print_by(window, lambda w: w.key("alt+f", "p"))
            self.check_pdf()

    def test_export_as_pdf_writes_the_slides_into_the_file_named(self):
        exported = os.path.join(self.dir.name, "handout.pdf")
        with OfficeWindow(PROGRAM, [self.doc], env=self.env) as window:
            # Alt+F opens File; D chooses Export as PDF..., which asks for the file's name.
            window.key("alt+f", "d")
            dialog = window.wait_for_window("^Export as PDF$")
            window.focus(dialog)
            window.sync(dialog)
            self.keep(window.screenshot(os.path.join(self.dir.name, "export-pdf.png"), dialog))
            window.type("handout")
            window.key("Return")
            wait_until(lambda: os.path.exists(exported) and not window.windows("^Export as PDF$"),
                       what="the exported file")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
            # The printer goes on printing where it did: Ctrl+P proposes the document's PDF.
            self.print_by(window, lambda w: w.key("ctrl+p"))
        self.check_pdf(exported)
        self.check_pdf()

    def test_a_drawing_exports_its_pages_as_pdf(self):
        drawing = write_sample("drawing", os.path.join(self.dir.name, "plan.odg"))
        with OfficeWindow(PROGRAM, [drawing], env=self.env) as window:
            window.key("alt+f", "d")
            window.focus(window.wait_for_window("^Export as PDF$"))
            # The name proposed is the drawing's, as a PDF.
            window.key("Return")
            exported = os.path.join(self.dir.name, "plan.pdf")
            wait_until(lambda: os.path.exists(exported) and not window.windows("^Export as PDF$"),
                       what="the exported file")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual(page_count(exported), 1)
        self.assertIn("Sketch", page_text(exported, 1))

    def test_escape_prints_nothing(self):
        with OfficeWindow(PROGRAM, [self.doc], env=self.env) as window:
            window.key("ctrl+p")
            dialog = window.wait_for_window(DIALOG)
            window.focus(dialog)
            window.key("Escape")
            wait_until(lambda: not window.windows(DIALOG), what="the dialog closing")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        self.assertFalse(os.path.exists(self.pdf))

    def test_print_preview_pages_through_and_escape_leaves(self):
        with OfficeWindow(PROGRAM, [self.doc], env=self.env) as window:
            window.sync()
            before = window.screenshot(os.path.join(self.dir.name, "before.png"), window.window)
            # Alt+F opens File; V chooses Print Preview.
            window.key("alt+f", "v")
            window.sync()
            shown = window.screenshot(os.path.join(self.dir.name, "print-preview.png"),
                                      window.window)
            self.keep(shown)
            # The preview's background lies below the page, where the tool bars were.
            x, y = 600, 700
            self.assertEqual(window.pixel(shown, x, y), (0x87, 0xA9, 0xD6))
            self.assertNotEqual(window.pixel(before, x, y), (0x87, 0xA9, 0xD6))
            window.key("Next")
            window.sync()
            second = window.screenshot(os.path.join(self.dir.name, "preview-2.png"),
                                       window.window)
            self.assertNotEqual(open(shown, "rb").read(), open(second, "rb").read(),
                                "Page Down showed no other slide")
            window.key("Escape")
            window.sync()
            after = window.screenshot(os.path.join(self.dir.name, "after.png"), window.window)
            self.assertNotEqual(window.pixel(after, x, y), (0x87, 0xA9, 0xD6))
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
