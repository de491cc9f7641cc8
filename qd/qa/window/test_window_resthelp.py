"""Help when the pointer rests, as a person meets it on an X display of the test's own: the new
presentation's title is given a click action (going to the next slide) through the API; the
pointer resting on it shows a tip window naming the action, and moving away takes it off."""

import os
import unittest

import orv
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
TITLE_PLACEHOLDER = (500, 355)
AWAY = (500, 560)
TIP = "Go to next slide"


class WindowRestHelp(unittest.TestCase):
    def test_a_click_action_is_named_where_the_pointer_rests(self):
        with OfficeWindow(PROGRAM, ["private:factory/qbrevant"], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            model = desktop.getFrames().getByIndex(0).getController().getModel()
            slide = model.getPageCollection().getByIndex(0)
            title = slide.getByIndex(0)
            title.OnClick = orv.Enum("com.tav.quor.presentation.ClickAction", "NEXTPAGE")
            window.sync()
            window.move(*AWAY)
            window.move(*TITLE_PLACEHOLDER)
            tip = wait_until(lambda: window.windows("^%s$" % TIP, tips=True) or None,
                             what="the tip")[-1]
            self.assertTrue(tip)
            window.move(*AWAY)
            wait_until(lambda: not window.windows("^%s$" % TIP, tips=True), what="the tip going")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
