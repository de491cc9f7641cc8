"""Insert ▸ Floating Frame as a person uses it on an X display of the test's own, in a presentation
and in a drawing: the menu opened by keys shows the frame's dialog; the name and contents typed,
the scroll bars turned off and OK clicked put the frame on the page; Ctrl+S saves, and python3-odf
reads the saved frame's link, name and display properties. OK with no contents leaves the dialog
open. Needs python3-odf and python3-pil (run by /usr/bin/python3)."""

import os
import tempfile
import unittest

from officewindow import OfficeWindow
from windowdocs import close_and_save, open_menu_dialog, write_sample

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The sample kind, its menu bar and its file's name: a presentation's and a drawing's alike.
KINDS = [("presentation", "qbrevant", "frame.odp"), ("drawing", "qdraw", "frame.odg")]
TITLE = "^Floating Frame$"
# Within the dialog's window: the name and contents fields, the scroll bars' Off, OK.
NAME_FIELD = (150, 23)
URL_FIELD = (150, 53)
SCROLL_OFF = (34, 132)
OK = (372, 24)


def saved_frames(path):
    """Each floating frame of the file: its link, its name and its style's display
    properties."""
    try:
        from odf import draw, style
        from odf.namespaces import DRAWNS, XLINKNS
        from odf.opendocument import load
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    doc = load(path)
    styles = {s.getAttribute("name"): s for s in doc.automaticstyles.getElementsByType(style.Style)}
    frames = []
    for frame in doc.getElementsByType(draw.Frame):
        for inner in frame.getElementsByType(draw.FloatingFrame):
            found = styles.get(frame.getAttrNS(DRAWNS, "style-name"))
            props = found.getElementsByType(style.GraphicProperties) if found else []
            display = {n: props[0].getAttrNS(DRAWNS, n) for n in (
                "frame-display-scrollbar", "frame-display-border")} if props else {}
            frames.append((inner.getAttrNS(XLINKNS, "href"), inner.getAttrNS(DRAWNS, "frame-name"),
                           display))
    return frames


class WindowFloatingFrame(unittest.TestCase):
    def test_the_dialogs_frame_is_saved_with_its_link_name_and_display(self):
        for kind, module, name in KINDS:
            with self.subTest(kind=kind):
                self.insert_and_save(kind, os.path.join(PROGRAM, "uiconfig", module, "menubar",
                                                        "menubar.ui"), name)

    def insert_and_save(self, kind, menubar, name):
        with tempfile.TemporaryDirectory(prefix="windowframe-") as work:
            deck = write_sample(kind, os.path.join(work, name))
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                dialog = open_menu_dialog(window, menubar, ".orv:InsertObjectFloatingFrame",
                                          TITLE)
                # OK with nothing to show is refused: the dialog stays.
                window.click(*OK, window=dialog)
                window.sync(dialog)
                self.assertTrue(window.windows(TITLE), "OK without contents closed the dialog")
                window.click(*NAME_FIELD, window=dialog)
                window.type("news")
                window.click(*URL_FIELD, window=dialog)
                window.type("https://example.org/today")
                window.click(*SCROLL_OFF, window=dialog)
                window.sync(dialog)
                window.click(*OK, window=dialog)
                close_and_save(window, TITLE)
            self.assertEqual(saved_frames(deck), [
                ("https://example.org/today", "news",
                 {"frame-display-scrollbar": "false", "frame-display-border": "true"})])


if __name__ == "__main__":
    unittest.main()
