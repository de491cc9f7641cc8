"""File ▸ Reload as a person uses it on an X display of the test's own: a presentation written
by python3-odf is opened, its first slide's title changed through the API (the document is
modified), File ▸ Reload asks whether to drop the change, and the window shows the file as it
is on disk again, unmodified (its title as written, not as changed). A file gone since it was
opened is told, and its window stays; the view shown before (the notes) is shown again."""

import os
import subprocess
import tempfile
import unittest

import orv

from officewindow import OfficeWindow, menu_keys, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
MENUBAR = os.path.join(os.path.dirname(__file__), "..", "..", "uiconfig", "qbrevant", "menubar",
                       "menubar.ui")
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")


class WindowReload(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowreload-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc, "Opening"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)

    def tearDown(self):
        self.dir.cleanup()

    def test_reload_drops_the_change_after_asking(self):
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)

            def model():
                frames = desktop.getFrames()
                if frames.getCount() != 1:
                    return None
                controller = frames.getByIndex(0).getController()
                return controller.getModel() if controller else None

            def title(m):
                return m.getPageCollection().getByIndex(0).getByIndex(0).getString()

            first = model()
            self.assertIsNotNone(first)
            self.assertEqual(title(first), "Opening")
            first.getPageCollection().getByIndex(0).getByIndex(0).setString("Changed")
            first.setModified(True)
            self.assertTrue(first.isModified())
            keys = menu_keys(MENUBAR, ".orv:Reload")
            window.key(keys[0])
            window.sync()
            window.key(*keys[1:])
            # The question's first button is Reload.
            window.answer_question("^Reload$", ["Return"], lambda: False)

            def reloaded():
                now = model()
                try:
                    shown = now is not None and title(now) == "Opening"
                except Exception:  # the old document going away under the call
                    return None
                return now if shown and not now.isModified() else None
            second = wait_until(reloaded, what="the document loaded again")
            self.assertTrue(second.getURL().endswith("talk.odp"), second.getURL())
            self.assertEqual(len(window.windows("^talk.odp$")), 1, "one window of the document")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_file_gone_keeps_the_window(self):
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            shown = window.windows("^talk.odp$")
            self.assertEqual(len(shown), 1)
            os.remove(self.doc)
            keys = menu_keys(MENUBAR, ".orv:Reload")
            window.key(keys[0])
            window.sync()
            window.key(*keys[1:])
            # Told, not asked: the window and its document stay.
            told = wait_until(lambda: window.windows("^Reload$"), what="the message that the "
                              "file is gone")
            window.focus(told[-1])
            window.key("Return")
            wait_until(lambda: not window.windows("^Reload$"), what="the message closing")
            window.sync()
            self.assertEqual(window.windows("^talk.odp$"), shown)
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_view_shown_comes_back(self):
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            smgr = ctx.getServiceManager()
            desktop = smgr.createInstanceWithContext("com.tav.quor.frame.Desktop", ctx)
            center = smgr.createInstanceWithArgumentsAndContext(
                "com.tav.quor.drawing.framework.ResourceId",
                ("private:resource/pane/CenterPane",), ctx)
            direct = orv.Enum("com.tav.quor.drawing.framework.AnchorBindingMode", "DIRECT")

            def shown():
                """The controller and the URL of the view in its center pane, once one shows."""
                try:
                    frames = desktop.getFrames()
                    if frames.getCount() != 1:
                        return None
                    controller = frames.getByIndex(0).getController()
                    views = controller.getConfigurationController().getCurrentConfiguration() \
                        .getResources(center, "", direct)
                    return (controller, views[0].getResourceURL()) if views else None
                except Exception:  # the old window going away under the call
                    return None

            first, view = wait_until(shown, what="the first window's view")
            self.assertEqual(view, "private:resource/view/BrevantView")
            keys = menu_keys(MENUBAR, ".orv:NotesMode")
            window.key(keys[0])
            window.sync()
            window.key(*keys[1:])
            wait_until(lambda: shown() and shown()[1] == "private:resource/view/NotesView",
                       what="the notes view")
            keys = menu_keys(MENUBAR, ".orv:Reload")
            window.key(keys[0])
            window.sync()
            window.key(*keys[1:])
            # Unmodified: nothing asked; the new window shows the notes view again.
            second, _ = wait_until(
                lambda: (now := shown()) and now[0] != first and
                now[1] == "private:resource/view/NotesView" and now,
                what="the document loaded again in the notes view")
            self.assertFalse(window.windows("^Reload$"))
            self.assertTrue(second.getModel().getURL().endswith("talk.odp"))
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
