"""The accessible tree of a running presentation window, walked as a screen reader walks it:
the test is a client of the office's own API over its bridge (no desktop accessibility bridge
runs here). From the center pane's window it goes down to the normal view's document
view, whose children are the page and the slide's placeholders; a click through the X display
on the place the title's accessible bounds name selects it, and its state set says so; the view
going away (to the outline view and back) leaves the objects the client holds defunct. The
right pane's walk meets the task pane with its titled panels."""

import os
import unittest

from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
DOCUMENT, LIST_ITEM, PANEL, SHAPE = 13, 33, 40, 51  # accessible roles
SELECTED, DEFUNC = 23, 5  # accessible states


def walk(context, found, depth=0):
    """Every context under this one, depth first; a document's children are its own objects."""
    found.append(context)
    if context.getAccessibleRole() == DOCUMENT or depth > 12:
        return
    for i in range(context.getAccessibleChildCount()):
        child = context.getAccessibleChild(i)
        if child is not None:
            walk(child.getAccessibleContext(), found, depth + 1)


class WindowAccessibility(unittest.TestCase):
    def test_the_document_view_lists_the_slide_and_follows_a_click(self):
        with OfficeWindow(PROGRAM, ["private:factory/qbrevant"], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            smgr = ctx.getServiceManager()
            desktop = smgr.createInstanceWithContext("com.tav.quor.frame.Desktop", ctx)
            controller = wait_until(lambda: desktop.getFrames().getCount() and
                                    desktop.getFrames().getByIndex(0).getController(),
                                    what="the document's controller")
            # The center pane's window, as the drawing framework names it.
            pane_id = smgr.createInstanceWithArgumentsAndContext(
                "com.tav.quor.drawing.framework.ResourceId",
                ("private:resource/pane/CenterPane",), ctx)
            pane = controller.getConfigurationController().getResource(pane_id)
            self.assertIsNotNone(pane, "the center pane")
            top = pane.getWindow().getAccessibleContext()
            self.assertIsNotNone(top, "the pane's window hands out its accessible object")
            contexts = []
            walk(top, contexts)
            documents = [c for c in contexts if c.getAccessibleRole() == DOCUMENT]
            views = [c for c in documents
                     if c.getImplementationName() == "AccessibleDrawDocumentView"]
            self.assertEqual(len(views), 1, [c.getImplementationName() for c in documents])
            view = views[0]
            self.assertEqual(view.getAccessibleName(), "Drawing View")
            names = [view.getAccessibleChild(i).getAccessibleContext().getAccessibleName()
                     for i in range(view.getAccessibleChildCount())]
            self.assertEqual(names, ["PageShape", "BrevantTitle 1", "BrevantSubtitle 2"])
            title = view.getAccessibleChild(1).getAccessibleContext()
            self.assertEqual(title.getAccessibleRole(), SHAPE)
            self.assertFalse(title.getAccessibleStateSet().contains(SELECTED))

            # The bounds are screen pixels: a click in their middle lands on the title.
            where = title.getLocationOnScreen()
            size = title.getSize()
            self.assertGreater(size.Width, 0)
            window.click(where.X + size.Width // 2, where.Y + size.Height // 2)
            window.sync()
            wait_until(lambda: (window.sync(),
                                title.getAccessibleStateSet().contains(SELECTED))[1],
                       what="the title selected by the click")

            # The view goes (the outline view takes the pane) while the client holds its
            # objects: they turn defunct, and back in the normal view a new walk finds a new
            # document view with the same children.
            from com.tav.quor.util import URL
            for command in (".orv:OutlineMode", ".orv:NormalMultiPaneGUI"):
                url = URL()
                url.Complete = command
                controller.queryDispatch(url, "", 0).dispatch(url, ())
                window.sync()
            wait_until(lambda: (window.sync(),
                                title.getAccessibleStateSet().contains(DEFUNC))[1],
                       what="the old title object defunct")
            pane = controller.getConfigurationController().getResource(pane_id)
            contexts = []
            walk(pane.getWindow().getAccessibleContext(), contexts)
            views = [c for c in contexts if c.getAccessibleRole() == DOCUMENT and
                     c.getImplementationName() == "AccessibleDrawDocumentView"]
            self.assertEqual(len(views), 1)
            self.assertEqual(views[0].getAccessibleChildCount(), 3)
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_right_pane_holds_the_task_pane_tree(self):
        with OfficeWindow(PROGRAM, ["private:factory/qbrevant"], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            smgr = ctx.getServiceManager()
            desktop = smgr.createInstanceWithContext("com.tav.quor.frame.Desktop", ctx)
            controller = wait_until(lambda: desktop.getFrames().getCount() and
                                    desktop.getFrames().getByIndex(0).getController(),
                                    what="the document's controller")
            pane_id = smgr.createInstanceWithArgumentsAndContext(
                "com.tav.quor.drawing.framework.ResourceId",
                ("private:resource/pane/RightPane",), ctx)
            pane = controller.getConfigurationController().getResource(pane_id)
            self.assertIsNotNone(pane, "the right pane")
            contexts = []
            walk(pane.getWindow().getAccessibleContext(), contexts)
            task_pane = [c for c in contexts if c.getAccessibleRole() == PANEL and
                         c.getAccessibleName() == "Tasks"]
            self.assertEqual(len(task_pane), 1)
            panels = [task_pane[0].getAccessibleChild(i).getAccessibleContext()
                      for i in range(task_pane[0].getAccessibleChildCount())]
            self.assertEqual({p.getAccessibleRole() for p in panels}, {LIST_ITEM})
            titles = [p.getAccessibleName() for p in panels]
            for title in ("Master Pages", "Layouts", "Slide Transition"):
                self.assertIn(title, titles)
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
