"""The slide show as a person runs it on an X display of the test's own: started by F5 and
Shift+F5 and by the show commands (through the frame's controller, as a menu item dispatches
them), paged by keys, a click and the wheel through the top-level window, to the end screen,
and left with Escape; a display plugged in starts it anew.
What is on the screen is read from screenshots (pixel probes); where the show stands, from the
show's controller over the bridge. The bridge itself must not stall the office, and SIGTERM
ends it."""

import os
import re
import signal
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, WindowError, wait_until, COMMAND_BOUND

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
SLIDES = ["One", "Two", "Three"]

# A 28 cm x 21 cm slide on the 1280 x 1024 screen: 1280 x 960 pixels between black bars of 32.
# The writer puts a text frame at (2 cm, 1 cm) 20 x 3 cm and a rectangle at (4 cm, 8 cm)
# 8 x 6 cm on every slide, neither with a style: the rectangle is filled with the default
# light blue, the frame shows its text alone.
BAR = (640, 10)
TITLE_FRAME = (548, 32 + 114)
RECTANGLE = (366, 32 + 503)
EMPTY_SLIDE = (1150, 900)


def is_blue(rgb):
    return rgb[2] > 200 and rgb[0] < 200


class WindowShow(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowshow-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc] + SLIDES,
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name):
        return window.screenshot(os.path.join(self.dir.name, name + ".png"))

    # -- the bridge side -------------------------------------------------------------------
    def controller(self, window):
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        frame = desktop.getFrames().getByIndex(0)
        controller = frame.getController()
        self.assertEqual(controller.getImplementationName(), "DrawController")
        self.assertTrue(controller.getFrame() == frame)
        self.assertTrue(controller.getModel().getURL().endswith("/talk.odp"))
        return controller

    def dispatch(self, window, controller, command):
        from com.tav.quor.util import URL  # importable once the bridge is up
        url = URL()
        url.Complete = command
        dispatch = controller.queryDispatch(url, "", 0)
        self.assertIsNotNone(dispatch, "the frame serves %s" % command)
        dispatch.dispatch(url, ())

    def wait_for_show(self, window, show, before):
        """The show's full-screen window, once it shows its first frame."""
        def started():
            fresh = [w for w in window.windows() if w not in before]
            return fresh[-1] if fresh and show.isShowRunning() else None
        top = wait_until(started, what="the show's window")
        self.assertEqual(window.geometry(top), (0, 0, 1280, 1024))

        def painted():
            window.sync()
            return is_blue(window.pixel(self.shot(window, "show"), *RECTANGLE))
        wait_until(painted, what="the show's first slide on the screen")
        return top

    def press(self, window, show, key, expected):
        """Presses a key until the show takes it (right after a step the show ignores input for
        a moment, as it does a person's double press) and checks where it went."""
        before = show.getShowController().currentSlideIndex()

        def taken():
            window.key(key)
            window.sync()
            return show.getShowController().currentSlideIndex() != before
        wait_until(taken, what="the show's answer to %s" % key)
        self.assertEqual(show.getShowController().currentSlideIndex(), expected,
                         "after %s" % key)

    def end_screen(self, window):
        path = self.shot(window, "end")
        return (window.pixel(path, *TITLE_FRAME) == (0, 0, 0) and
                window.pixel(path, *RECTANGLE) == (0, 0, 0) and
                window.colour_count(path, "1280x60+0+0") > 1)

    # -- the tests -------------------------------------------------------------------------
    def test_the_show_pages_by_keys_click_and_wheel_to_the_end_and_escape_returns(self):
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            controller = self.controller(window)
            show = controller.getModel().getSlideShow()
            before = window.windows()
            self.dispatch(window, controller, ".orv:PresentationFirst")
            top = self.wait_for_show(window, show, before)
            path = self.shot(window, "first")
            self.assertEqual(window.pixel(path, *BAR), (0, 0, 0))
            self.assertTrue(is_blue(window.pixel(path, *RECTANGLE)))
            self.assertEqual(window.pixel(path, *EMPTY_SLIDE), (255, 255, 255))
            self.assertEqual(show.getShowController().currentSlideIndex(), 0)
            # The wheel on and back, a click on.
            for button, expected in [(5, 1), (4, 0), (1, 1)]:
                start = show.getShowController().currentSlideIndex()

                def turned():
                    window.click(640, 512, button=button, window=top)
                    window.sync()
                    return show.getShowController().currentSlideIndex() != start
                wait_until(turned, what="the show's answer to button %d" % button)
                self.assertEqual(show.getShowController().currentSlideIndex(), expected)
            # The keys back and on; the last two take the show's next effect, which (unlike a
            # step to the next slide) leaves the input open.
            for key, expected in [("Left", 0), ("Right", 1), ("Prior", 0), ("Next", 1),
                                  ("p", 0), ("n", 1), ("Up", 0), ("Down", 1), ("BackSpace", 0),
                                  ("space", 1), ("Return", 2)]:
                self.press(window, show, key, expected)
            third = self.shot(window, "third")
            self.assertTrue(is_blue(window.pixel(third, *RECTANGLE)))
            self.assertEqual(window.pixel(third, *TITLE_FRAME), (255, 255, 255))
            # Past the last slide: the end screen, black with its hint at the top.
            window.key("space")
            wait_until(lambda: (window.sync(), self.end_screen(window))[1], what="the end screen")
            window.key("Escape")
            wait_until(lambda: top not in window.windows(), what="the show's end")
            window.sync()
            self.assertFalse(show.isShowRunning())
            # Ended at the end screen: the view shows the slide the show started from.
            self.assertEqual(controller.getCurrentPage().Number, 1)
            self.assertTrue(window.alive(), window.why_dead())

    def test_keys_start_the_show_and_escape_returns_to_the_slide_shown(self):
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            controller = self.controller(window)
            show = controller.getModel().getSlideShow()
            pages = controller.getModel().getPageCollection()
            controller.setCurrentPage(pages.getByIndex(1))
            # Shift+F5: from the slide shown, the second.
            window.sync()
            before = window.windows()
            window.key("shift+F5")
            top = self.wait_for_show(window, show, before)
            self.assertEqual(show.getShowController().currentSlideIndex(), 1)
            self.press(window, show, "space", 2)
            window.key("Escape")
            wait_until(lambda: top not in window.windows(), what="the show's end")
            window.sync()
            self.assertEqual(controller.getCurrentPage().Number, 3)
            # The edit window is back, with the third slide on it.
            path = self.shot(window, "edit")
            self.assertGreater(window.colour_count(path), 2)
            # F5: from the first slide, whichever the view shows (the third); by the command and
            # by Slide Show > Start from First Slide the same. Escape on the first slide leaves
            # the view there.
            def from_the_menu():
                window.key("alt+s")
                window.sync()
                window.key("Return")
            for start in [lambda: window.key("F5"),
                          lambda: self.dispatch(window, controller, ".orv:PresentationFirst"),
                          from_the_menu]:
                controller.setCurrentPage(pages.getByIndex(2))
                window.sync()
                before = window.windows()
                start()
                top = self.wait_for_show(window, show, before)
                self.assertEqual(show.getShowController().currentSlideIndex(), 0)
                window.key("Escape")
                wait_until(lambda: top not in window.windows(), what="the show's end")
                window.sync()
                self.assertEqual(controller.getCurrentPage().Number, 1)
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_window_stays_while_its_full_screen_show_runs(self):
        # Closing the edit window asks its controller first: while the show started from it
        # runs, the window stays (the show goes on); once the show ended it closes.
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            controller = self.controller(window)
            show = controller.getModel().getSlideShow()
            edit = window.window
            window.sync()
            before = window.windows()
            window.key("F5")
            top = self.wait_for_show(window, show, before)
            window.close(edit)
            window.sync(edit)
            self.assertIn(edit, window.windows(), "the window closed under its show")
            self.assertIn(top, window.windows(), "the show ended")
            self.assertTrue(controller.suspend(False))
            window.focus(top)
            window.key("Escape")
            wait_until(lambda: top not in window.windows(), what="the show's end")
            window.close(edit)
            window.wait_for_exit()
            self.assertEqual(0, window.exit_status(), window.output())

    def displays_change(self, window, monitors):
        """Gives the screen that many monitors (RandR's own, or a left half besides) and switches
        its output off and on, as a display plugged in or out is told."""
        output = re.search(r"\n(\S+) connected", window.run(["xrandr"]).decode()).group(1)
        if monitors == 2:
            window.run(["xrandr", "--setmonitor", "left", "640/100x1024/100+0+0", "none"])
        else:
            window.run(["xrandr", "--delmonitor", "left"], check=False)
        window.run(["xrandr", "--output", output, "--off"], check=False)
        window.run(["xrandr", "--output", output, "--auto"], check=False)

    def test_a_display_plugged_in_starts_the_show_anew_at_its_slide(self):
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            controller = self.controller(window)
            show = controller.getModel().getSlideShow()
            window.sync()
            before = window.windows()
            window.key("F5")
            first = self.wait_for_show(window, show, before)
            self.press(window, show, "space", 1)
            second = None
            try:
                self.displays_change(window, 2)
                # The show ends and starts again in a window of its own, at the second slide.
                wait_until(lambda: first not in window.windows() and show.isShowRunning(),
                           what="the show started anew")
                second = self.wait_for_show(window, show, before)
                self.assertNotEqual(first, second)
                self.assertEqual(show.getShowController().currentSlide().getName(), "Two")
                path = self.shot(window, "anew")
                self.assertTrue(is_blue(window.pixel(path, *RECTANGLE)))
            finally:
                self.displays_change(window, 1)
            # Unplugged again: once more anew, at the same slide.
            wait_until(lambda: second not in window.windows() and show.isShowRunning(),
                       what="the show started anew on one display")
            self.wait_for_show(window, show, before)
            self.assertEqual(show.getShowController().currentSlide().getName(), "Two")
            window.key("Escape")
            wait_until(lambda: not show.isShowRunning(), what="the show's end")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_show_started_over_the_bridge_leaves_the_office_answering_and_sigterm_ends_it(self):
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            controller = self.controller(window)
            show = controller.getModel().getSlideShow()
            before = window.windows()
            show.startShow()
            self.wait_for_show(window, show, before)
            # The frame, its controller and the window all still answer while the show runs.
            self.assertEqual(self.controller(window).getCurrentPage().Number, 1)
            window.sync()
            window.process.send_signal(signal.SIGTERM)
            status = window.wait_for_exit(COMMAND_BOUND)
            self.assertNotEqual(status, -signal.SIGKILL)
            self.assertGreaterEqual(status, 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
