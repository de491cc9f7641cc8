"""The Slide Show menu's settings and custom show dialogs as a person uses them on an X display
of the test's own: opened from the menu by keys, changed by clicks and typing, confirmed; the
document saved with Ctrl+S and the file read back with python3-odf (presentation:settings and
presentation:show), the settings read again from the saved file by a new office and played by F5,
and the custom show played by F5. Screenshots of the dialogs and of the show in the document's
window are kept in the build's Testing/window-shots."""

import os
import shutil
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
SLIDES = ["Opening", "Middle", "Closing"]
# The Slide Show menu (menubar.ui): Alt+S, then its items from the first one down.
SETTINGS_KEYS = ["alt+s", "Down", "Down", "Return"]
CUSTOM_SHOWS_KEYS = ["alt+s", "Down", "Down", "Down", "Return"]

# Control centres in the dialogs' windows (pixels from their top left), as the dialogs place
# their controls.
SETTINGS = {"from": (20, 50), "first page": (170, 49), "window": (20, 140),
            "mouse visible": (20, 228), "ok": (400, 24)}
SHOWS = {"new": (300, 24), "use": (20, 214), "close": (300, 216)}
DEFINE = {"name": (200, 23), "slides": (40, 72), "add": (192, 132), "ok": (428, 24)}

PRINT_SHOW_SETTINGS = r"""
import sys
from odf.opendocument import load
from odf import presentation
doc = load(sys.argv[1])
for s in doc.getElementsByType(presentation.Settings):
    print(' '.join(sorted('%s=%s' % (k[1], v) for k, v in s.attributes.items())))
for s in doc.getElementsByType(presentation.Show):
    a = {k[1]: v for k, v in s.attributes.items()}
    print('show', a['name'], a['pages'])
"""


class WindowShowDialogs(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowshowdialogs-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc] + SLIDES,
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)

    def tearDown(self):
        self.dir.cleanup()

    def keep(self, window, dialog, name):
        path = window.screenshot(os.path.join(self.dir.name, name), dialog)
        build = os.environ.get("QUOR_BUILD_DIR")
        if build:
            kept = os.path.join(build, "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)

    def click(self, window, dialog, where):
        window.click(*where, window=dialog)
        window.sync()

    def open_dialog(self, window, keys, title):
        window.key(keys[0])
        window.sync()
        window.key(*keys[1:])
        return wait_until(lambda: window.windows("^%s$" % title) or None,
                          what="the dialog %r" % title)[-1]

    def closed(self, window, title):
        wait_until(lambda: not window.windows("^%s$" % title), what="%r closed" % title)
        window.focus()
        window.sync()

    def saved(self, window, before):
        """Ctrl+S, then what python3-odf reads of the saved file's show settings."""
        window.key("ctrl+s")
        wait_until(lambda: os.path.getmtime(self.doc) != before, what="the saved file")
        window.sync()
        done = subprocess.run(["/usr/bin/python3", "-c", PRINT_SHOW_SETTINGS, self.doc],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not read the saved file "
                         "(apt-get install python3-odf): " + done.stderr)
        return done.stdout

    def test_settings_chosen_in_the_dialog_are_saved_and_come_back(self):
        before = os.path.getmtime(self.doc)
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            dialog = self.open_dialog(window, SETTINGS_KEYS, "Slide Show")
            # From the second slide, in a window, without the pointer.
            self.click(window, dialog, SETTINGS["from"])
            self.click(window, dialog, SETTINGS["first page"])
            window.key("Down")
            self.click(window, dialog, SETTINGS["window"])
            self.click(window, dialog, SETTINGS["mouse visible"])
            self.keep(window, dialog, "showsettings-dialog.png")
            self.click(window, dialog, SETTINGS["ok"])
            self.closed(window, "Slide Show")
            self.assertEqual(self.saved(window, before),
                             "full-screen=false mouse-visible=false start-page=Middle\n")
        # A new office reads them from the file.
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            show = desktop.getFrames().getByIndex(0).getController().getModel().getSlideShow()
            self.assertFalse(show.getPropertyValue("IsShowAll"))
            self.assertFalse(show.getPropertyValue("IsFullScreen"))
            self.assertFalse(show.getPropertyValue("IsMouseVisible"))
            # F5 plays them: from the second slide, in the document's window.
            window.sync()
            window.key("F5")
            wait_until(lambda: (window.sync(), show.isShowRunning())[1], what="the show")
            controller = show.getShowController()
            self.assertFalse(controller.showsFullScreen())
            self.assertEqual(controller.currentSlide().Number, 2)
            self.assertFalse(controller.isMouseVisible())
            # The slide is painted into the view's area of the window.
            shot = os.path.join(self.dir.name, "show-in-window.png")

            def painted():
                window.sync()
                window.screenshot(shot)
                return window.colour_count(shot, "600x400+200+200") > 1
            wait_until(painted, what="the slide painted in the window")
            self.keep(window, None, "show-in-window.png")
            window.key("Escape")
            wait_until(lambda: (window.sync(), not show.isShowRunning())[1],
                       what="the show's end")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_custom_show_defined_in_the_dialog_is_saved_and_played(self):
        before = os.path.getmtime(self.doc)
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            window.sync()
            shows = self.open_dialog(window, CUSTOM_SHOWS_KEYS, "Custom Slide Shows")
            self.click(window, shows, SHOWS["new"])
            define = wait_until(lambda: window.windows("^Define Custom Slide Show$") or None,
                                what="the define dialog")[-1]
            # Named "Short": the last slide, then the first.
            self.click(window, define, DEFINE["name"])
            window.key("End", *(["BackSpace"] * 30))
            window.type("Short")
            self.click(window, define, DEFINE["slides"])
            window.key("Down", "Down")
            self.click(window, define, DEFINE["add"])
            self.click(window, define, DEFINE["slides"])
            self.click(window, define, DEFINE["add"])
            self.keep(window, define, "customshow-define-dialog.png")
            self.click(window, define, DEFINE["ok"])
            self.closed(window, "Define Custom Slide Show")
            window.focus(shows)
            self.click(window, shows, SHOWS["use"])
            self.keep(window, shows, "customshows-dialog.png")
            self.click(window, shows, SHOWS["close"])
            self.closed(window, "Custom Slide Shows")
            self.assertEqual(self.saved(window, before),
                             "show=Short\nshow Short Closing,Opening\n")

            # F5 plays the custom show: its two slides, the last slide first.
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            show = desktop.getFrames().getByIndex(0).getController().getModel().getSlideShow()
            window.key("F5")
            wait_until(lambda: (window.sync(), show.isShowRunning())[1], what="the show")
            controller = show.getShowController()
            self.assertEqual(controller.countSlides(), 2)
            self.assertEqual(controller.currentSlide().Number, 3)
            window.key("Escape")
            wait_until(lambda: (window.sync(), not show.isShowRunning())[1],
                       what="the show's end")
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_window_closed_under_the_nested_dialogs_loses_nothing(self):
        """Both custom show dialogs end as cancelled when the document's window closes under
        them; the unchanged document then closes without a question and the office ends."""
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            shows = self.open_dialog(window, CUSTOM_SHOWS_KEYS, "Custom Slide Shows")
            self.click(window, shows, SHOWS["new"])
            wait_until(lambda: window.windows("^Define Custom Slide Show$") or None,
                       what="the define dialog")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        done = subprocess.run(["/usr/bin/python3", "-c", PRINT_SHOW_SETTINGS, self.doc],
                              capture_output=True, text=True)
        self.assertEqual((done.returncode, done.stdout), (0, ""), done.stderr)


if __name__ == "__main__":
    unittest.main()
