"""Insert ▸ Applet as a person uses it on an X display of the test's own, in a presentation and
in a drawing: the menu opened by keys shows the applet's dialog; OK with no class leaves it
open; the class, class location, name and two option lines typed and OK clicked put the applet
on the page; Ctrl+S saves, and python3-odf reads the saved draw:applet: its class, code base,
parameters and the frame's name. Needs python3-odf (run by /usr/bin/python3)."""

import os
import tempfile
import unittest

from officewindow import OfficeWindow
from windowdocs import close_and_save, open_menu_dialog, write_sample

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
KINDS = [("presentation", "qbrevant", "applet.odp"), ("drawing", "qdraw", "applet.odg")]
TITLE = "^Applet$"
# Within the dialog's window: the class, class location, name and options fields, OK.
CODE_FIELD = (150, 23)
CODE_BASE_FIELD = (150, 53)
NAME_FIELD = (150, 83)
OPTIONS_FIELD = (150, 150)
OK = (372, 24)


def saved_applets(path):
    """Each applet of the file: the frame's name, its class, its code base and its
    parameters."""
    try:
        from odf import draw
        from odf.namespaces import DRAWNS, XLINKNS
        from odf.opendocument import load
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    doc = load(path)
    applets = []
    for frame in doc.getElementsByType(draw.Frame):
        for applet in frame.getElementsByType(draw.Applet):
            params = [(p.getAttrNS(DRAWNS, "name"), p.getAttrNS(DRAWNS, "value"))
                      for p in applet.getElementsByType(draw.Param)]
            applets.append((frame.getAttrNS(DRAWNS, "name"), applet.getAttrNS(DRAWNS, "code"),
                            applet.getAttrNS(XLINKNS, "href"), params))
    return applets


class WindowApplet(unittest.TestCase):
    def test_the_dialogs_applet_is_saved_with_its_class_code_base_and_parameters(self):
        for kind, module, name in KINDS:
            with self.subTest(kind=kind):
                self.insert_and_save(kind, os.path.join(PROGRAM, "uiconfig", module, "menubar",
                                                        "menubar.ui"), name)

    def insert_and_save(self, kind, menubar, name):
        with tempfile.TemporaryDirectory(prefix="windowapplet-") as work:
            deck = write_sample(kind, os.path.join(work, name))
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                dialog = open_menu_dialog(window, menubar, ".orv:InsertApplet", TITLE)
                window.click(*OK, window=dialog)
                window.sync(dialog)
                self.assertTrue(window.windows(TITLE), "OK without a class closed the dialog")
                for place, text in ((CODE_FIELD, "Clock.class"),
                                    (CODE_BASE_FIELD, "file:///opt/applets/"),
                                    (NAME_FIELD, "clock")):
                    window.click(*place, window=dialog)
                    window.type(text)
                window.click(*OPTIONS_FIELD, window=dialog)
                window.type("colour=red")
                window.key("Return")
                window.type("speed=2")
                window.sync(dialog)
                window.click(*OK, window=dialog)
                close_and_save(window, TITLE)
            self.assertEqual(saved_applets(deck), [
                ("clock", "Clock.class", "file:///opt/applets/",
                 [("colour", "red"), ("speed", "2")])])


if __name__ == "__main__":
    unittest.main()
