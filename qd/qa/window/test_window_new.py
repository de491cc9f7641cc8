"""A new presentation as a person opens it (quoroffice private:factory/qbrevant) on an X display
of the test's own: a title slide with its layout's placeholders on the screen, and Insert >
Slide (the insert-page command, dispatched through the frame's controller as the menu item
dispatches it) adds a slide with the layout of the current one."""

import os
import unittest

from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
TITLE_SLIDE = 0  # the title slide layout's number
PLACEHOLDERS = ["com.tav.quor.presentation.TitleTextShape",
                "com.tav.quor.presentation.SubtitleShape"]


class WindowNewPresentation(unittest.TestCase):
    def test_a_new_presentation_has_placeholders_and_a_slide_is_added(self):
        with OfficeWindow(PROGRAM, ["private:factory/qbrevant"], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            from com.tav.quor.util import URL
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            controller = desktop.getFrames().getByIndex(0).getController()
            pages = controller.getModel().getPageCollection()
            self.assertEqual(pages.getCount(), 1)
            first = pages.getByIndex(0)
            self.assertEqual(first.getPropertyValue("Layout"), TITLE_SLIDE)
            self.assertEqual([first.getByIndex(i).getShapeType() for i in range(first.getCount())],
                             PLACEHOLDERS)
            # The placeholders' frames and hint texts are on the screen: the slide's middle,
            # where the title stands, is not one flat colour.
            path = window.screenshot(os.path.join(window.work, "new.png"))
            self.assertGreater(window.colour_count(path, "600x120+240+190"), 2)

            url = URL()
            url.Complete = ".orv:InsertPage"
            dispatch = controller.queryDispatch(url, "", 0)
            self.assertIsNotNone(dispatch)
            dispatch.dispatch(url, ())
            wait_until(lambda: (window.sync(), pages.getCount())[1] == 2, what="the new slide")
            second = pages.getByIndex(1)
            self.assertEqual(second.getPropertyValue("Layout"), TITLE_SLIDE)
            self.assertEqual(
                [second.getByIndex(i).getShapeType() for i in range(second.getCount())],
                PLACEHOLDERS)
            self.assertEqual(controller.getCurrentPage().Number, 2)
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
