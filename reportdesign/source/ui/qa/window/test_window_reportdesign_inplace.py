"""A report's chart edited in place, as a person does it in the designer's window on an X display
of the test's own: a double click on the chart shows the chart's own view over it with a line
for its title under the sections, the title typed there shows in the chart at once, Escape ends
the editing and the designer then draws the chart's new picture; a click beside an active chart
ends it too. Ctrl+S saves, and the chart's stored content holds the title."""

import zipfile

from test_window_reportdesign import *  # noqa: F401,F403 (the shared constants and helpers)
from test_window_reportdesign import ReportDesignWindowCase
from propertypane import properties_shown, wait_for_properties

# Only this file's tests run here.
del WindowReportDesign  # noqa: F821


def dark(pixel):
    return sum(pixel) < 3 * 110


class WindowReportDesignInPlace(ReportDesignWindowCase):
    def dispatch(self, window, name):
        """The designer's command, as a menu entry or a macro sends it, over the bridge."""
        frames = window.bridge().getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", window.bridge()).getFrames()
        controller = frames.getByIndex(0).getController()
        from com.tav.quor.util import URL  # importable once the bridge is up
        command = URL()
        command.Complete = command.Main = ".orv:" + name
        command.Protocol, command.Path = ".orv:", name
        dispatch = controller.queryDispatch(command, "", 0)
        self.assertIsNotNone(dispatch, "the designer serves no %s" % name)
        dispatch.dispatch(command, ())

    def title_ink(self, window, picture, left, top):
        """Dark pixels in the middle of the chart's top, where its title is drawn (the
        placeholder's name stands at its left)."""
        side = CHART_SIDE  # noqa: F405
        return sum(dark(self.pixel(window, picture, x, y))
                   for x in range(left + 50, left + side - 50)
                   for y in range(top + 3, top + side // 8))

    def test_a_chart_is_edited_in_place_and_shows_its_new_picture(self):
        with OfficeWindow(PROGRAM, [self.report]) as window:  # noqa: F405
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            left = SECTION_LEFT + 200  # noqa: F405
            self.menu(window, "alt+i", "c")
            window.click(left, top + 20)
            window.sync()
            window.click(SECTION_LEFT + 400, top + 4)  # noqa: F405
            window.sync()
            before = self.shot(window, "chart.png")
            self.assertTrue(self.chart_drawn_at(window, before, left, top), "no chart drawn")
            self.assertEqual(self.title_ink(window, before, left, top), 0)

            # A double click shows the chart's view; what is typed is its title, drawn at once.
            middle = (left + CHART_SIDE // 2, top + CHART_SIDE // 2)  # noqa: F405
            window.click(*middle, repeat=2)
            window.sync()
            window.type("Fruit sold")
            shown = wait_until(lambda: (window.sync(), self.title_ink(
                window, self.shot(window, "typed.png"), left, top))[1],
                what="the title drawn in the chart's view")
            self.assertGreater(shown, 20)
            window.key("Escape")
            window.sync()
            # The view went: the designer draws the chart's new picture, title and bars.
            after = wait_until(lambda: (window.sync(), self.shot(window, "after.png", keep=True))[1]
                               if self.title_ink(window, self.shot(window, "after.png"), left,
                                                 top) else None,
                               what="the chart's new picture in the designer")
            self.assertTrue(self.chart_drawn_at(window, after, left, top))

            # Active again, a click beside it ends the editing; the picture stays.
            window.click(*middle, repeat=2)
            window.sync()
            window.click(SECTION_LEFT + 400, top + 4)  # noqa: F405
            window.sync()
            window.type("x")
            window.sync()
            window.key("ctrl+s")
            window.sync()
            self.assertGreater(self.title_ink(window, self.shot(window, "beside.png"), left, top),
                               20)
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        with zipfile.ZipFile(self.report) as z:
            chart = z.read("Object 1/content.xml").decode("utf-8")
        self.assertIn("Fruit sold", chart)
        self.assertNotIn("Fruit soldx", chart)

    def test_closing_while_a_chart_is_edited_asks_and_saves_the_edit(self):
        """A saved report whose chart gets a title in its view asks, when the designer closes
        with the view still open, whether to save; saving keeps the title."""
        with OfficeWindow(PROGRAM, [self.report]) as window:  # noqa: F405
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            left = SECTION_LEFT + 200  # noqa: F405
            self.menu(window, "alt+i", "c")
            window.click(left, top + 20)
            window.sync()
            window.click(SECTION_LEFT + 400, top + 4)  # noqa: F405
            window.sync()
            window.key("ctrl+s")
            window.sync()
            window.click(left + CHART_SIDE // 2, top + CHART_SIDE // 2, repeat=2)  # noqa: F405
            window.sync()
            window.type("Kept")
            window.sync()
            main = window.window
            window.close()
            question = wait_until(lambda: [w for w in window.windows() if w != main],  # noqa: F405
                                  what="the question whether to save")[0]
            window.focus(question)
            window.key("Return")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        with zipfile.ZipFile(self.report) as z:
            self.assertIn("Kept", z.read("Object 1/content.xml").decode("utf-8"))

    def test_the_property_browser_steps_aside_while_a_chart_is_edited(self):
        """Shown, the property browser hides while the chart's view is open and comes back when
        it goes, by Escape as by a click beside; hidden, it stays hidden."""
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:  # noqa: F405
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            left = SECTION_LEFT + 200  # noqa: F405
            self.menu(window, "alt+i", "c")
            window.click(left, top + 20)
            window.sync()
            window.click(SECTION_LEFT + 400, top + 4)  # noqa: F405
            window.sync()
            self.menu(window, "alt+v", "o")
            wait_for_properties(window)
            middle = (left + CHART_SIDE // 2, top + CHART_SIDE // 2)  # noqa: F405
            for end in ("Escape", "beside", "command"):
                window.click(*middle, repeat=2)
                window.sync()
                wait_until(lambda: not properties_shown(window),  # noqa: F405
                           what="the property browser hidden while the chart is edited")
                if end == "Escape":
                    window.key("Escape")
                elif end == "beside":
                    window.click(SECTION_LEFT + 400, top + 4)  # noqa: F405
                else:
                    self.dispatch(window, "TerminateInplaceActivation")
                window.sync()
                wait_for_properties(window)
            self.menu(window, "alt+v", "o")
            wait_until(lambda: not properties_shown(window),  # noqa: F405
                       what="the property browser hidden by the menu")
            window.click(*middle, repeat=2)
            window.sync()
            window.type("x")
            window.key("Escape")
            window.sync()
            self.assertTrue(self.chart_drawn_at(window, self.shot(window, "hidden.png"), left,
                                                top))
            self.assertFalse(properties_shown(window))
            window.click(SECTION_LEFT + 400, top + 4)  # noqa: F405
            window.sync()
            window.key("ctrl+s")
            window.sync()
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()  # noqa: F405
