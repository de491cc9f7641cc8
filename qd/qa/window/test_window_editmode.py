"""Edit ▸ Edit Mode as a person uses it on an X display of the test's own: a presentation written
by python3-odf is opened editable; Edit Mode switches it read-only, so selecting everything and
pressing Delete removes nothing and the document cannot be stored in place; Edit Mode again
makes it editable, and the same keys delete the slide's shapes."""

import os
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, menu_keys, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
MENUBAR = os.path.join(os.path.dirname(__file__), "..", "..", "uiconfig", "qbrevant", "menubar",
                       "menubar.ui")
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")


class WindowEditMode(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windoweditmode-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc, "Opening"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)

    def tearDown(self):
        self.dir.cleanup()

    def menu(self, window, command):
        keys = menu_keys(MENUBAR, command)
        window.key(keys[0])
        window.sync()
        window.key(*keys[1:])
        window.sync()

    def test_edit_mode_switches_the_document_read_only_and_back(self):
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            model = desktop.getFrames().getByIndex(0).getController().getModel()
            slide = model.getPageCollection().getByIndex(0)
            shapes = slide.getCount()
            self.assertGreater(shapes, 0, "the written slide has shapes")
            self.assertFalse(model.isReadonly())

            self.menu(window, ".orv:EditDoc")
            wait_until(model.isReadonly, what="the document read-only")
            window.key("ctrl+a", "Delete")
            window.sync()
            self.assertEqual(slide.getCount(), shapes, "nothing deleted from a read-only slide")
            with self.assertRaises(Exception):
                model.store()

            self.menu(window, ".orv:EditDoc")
            wait_until(lambda: not model.isReadonly(), what="the document editable again")
            window.key("ctrl+a", "Delete")
            wait_until(lambda: slide.getCount() == 0, what="the shapes deleted")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
