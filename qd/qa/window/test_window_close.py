"""Closing and quitting a modified presentation asks whether to save, through the top-level
window on an X display of the test's own: the question answered by keys (save, discard,
cancel) for each way of closing, the file checked with python3-odf afterwards; the display
going away in the middle of typing leaves the typed text in the recovered file; a window closed
while a dialog is open loses nothing."""

import os
import tempfile
import unittest

from officewindow import COMMAND_BOUND, OfficeWindow, menu_keys, wait_until
from windowdocs import slide_shapes, write_sample

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
CLOSE = ".orv:CloseDoc"
SAMPLE_SHAPES = [("frame", "Opening"), ("rect", "")]
QUESTION = "^Save Changes$"

# Keys that answer the question: Return presses Save (the first button), Tab moves to
# "Don't Save", Escape cancels.
SAVE, DISCARD, CANCEL = ["Return"], ["Tab", "Return"], ["Escape"]


def vetoing_listener():
    """A close listener (over the bridge, once connected) that refuses every close."""
    import orv
    from com.tav.quor.util import CloseVetoException, XCloseListener

    class Veto(orv.Base, XCloseListener):
        def __init__(self):
            self.asked = []

        def queryClosing(self, event, ownership):
            self.asked.append(ownership)
            raise CloseVetoException("busy", self)

        def notifyClosing(self, event):
            pass

        def disposing(self, event):
            pass
    return Veto()


class WindowClose(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowclose-")
        self.doc = write_sample("presentation", os.path.join(self.dir.name, "talk.odp"))

    def tearDown(self):
        self.dir.cleanup()

    def modify(self, window):
        for key in ("ctrl+a", "Delete"):
            window.key(key)
        window.sync()

    def answer(self, window, keys):
        question = window.wait_for_window(QUESTION)
        window.focus(question)
        for key in keys:
            window.key(key)

    def test_the_question_answered_by_keys_for_each_way_of_closing(self):
        closers = {
            "ctrl+w": lambda w: w.key("ctrl+w"),
            "ctrl+q": lambda w: w.key("ctrl+q"),
            "the window manager": lambda w: w.close(),
        }
        # (answer, the office ends, what the file holds after)
        answers = [(SAVE, True, []), (DISCARD, True, SAMPLE_SHAPES)]
        for name, close in closers.items():
            for keys, ends, shapes in answers:
                with self.subTest(closer=name, answer=keys):
                    write_sample("presentation", self.doc)
                    with OfficeWindow(PROGRAM, [self.doc]) as window:
                        self.modify(window)
                        close(window)
                        self.answer(window, keys)
                        self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
                    self.assertEqual(slide_shapes(self.doc), shapes)

    def choose(self, window, module, command):
        """A menu item chosen by keys, as a person without a mouse does."""
        keys = menu_keys(os.path.join(PROGRAM, "uiconfig", module, "menubar", "menubar.ui"),
                         command)
        window.key(keys[0])
        window.sync()
        window.key(*keys[1:])

    def test_cancel_keeps_the_window_and_its_changes(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            self.modify(window)
            for close in (lambda: window.key("ctrl+w"), window.close, lambda: window.key("ctrl+q"),
                          lambda: self.choose(window, "qbrevant", CLOSE)):
                close()
                self.answer(window, CANCEL)
                window.sync()
                self.assertTrue(window.alive(), window.why_dead())
                self.assertEqual(window.windows(QUESTION), [])
            self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)
            # The changes are still there to save.
            window.key("ctrl+s")
            window.sync()
            self.assertEqual(slide_shapes(self.doc), [])
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, "an unmodified window asks nothing")

    def test_an_unmodified_window_closes_without_a_question(self):
        drawing = write_sample("drawing", os.path.join(self.dir.name, "plan.odg"))
        cases = [("ctrl+w", self.doc, lambda w: w.key("ctrl+w")),
                 ("File > Close", self.doc, lambda w: self.choose(w, "qbrevant", CLOSE)),
                 ("the drawing's File > Close", drawing, lambda w: self.choose(w, "qdraw", CLOSE))]
        for what, doc, close in cases:
            with self.subTest(what=what), OfficeWindow(PROGRAM, [doc]) as window:
                window.sync()
                close(window)
                self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)

    def test_a_close_listener_that_vetoes_keeps_the_window(self):
        closers = [("ctrl+w", lambda w: w.key("ctrl+w")),
                   ("the window manager", lambda w: w.close()),
                   ("File > Close", lambda w: self.choose(w, "qbrevant", CLOSE)),
                   ("ctrl+q", lambda w: w.key("ctrl+q"))]
        with OfficeWindow(PROGRAM, [self.doc], accept=True) as window:
            ctx = window.bridge()
            veto = vetoing_listener()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            model = desktop.getFrames().getByIndex(0).getController().getModel()
            model.addCloseListener(veto)
            for what, close in closers:
                with self.subTest(what=what):
                    asked = len(veto.asked)
                    close(window)
                    wait_until(lambda: len(veto.asked) > asked, COMMAND_BOUND,
                               "the close listener asked")
                    window.sync()
                    self.assertTrue(window.alive(), window.why_dead())
                    self.assertEqual(len(window.windows("talk")), 1, "the window closed")
                    # Asked without handing over the document: the window keeps it.
                    self.assertEqual(veto.asked[asked:], [False])
            model.removeCloseListener(veto)
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_the_display_going_away_mid_edit_keeps_the_typed_text(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            # Tab selects the first shape (the title), F2 edits its text, typing goes in.
            for key in ("Tab", "F2", "End"):
                window.key(key)
            window.type(" and more")
            window.sync()
            window.end_display()
            self.assertEqual(window.wait_for_exit(), 1, window.why_dead())
            output = window.output()
        recovered = os.path.join(self.dir.name, "talk.recovered.odp")
        self.assertTrue(os.path.exists(recovered), output)
        self.assertEqual(slide_shapes(recovered)[0], ("frame", "Opening and more"))
        self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)

    def test_a_window_closed_while_a_dialog_is_open(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            self.modify(window)
            window.key("ctrl+shift+s")
            window.wait_for_window("^Save As$")
            # The document's window is closed under the dialog: the dialog ends as cancelled
            # and the question comes, as for any close.
            window.close()
            self.answer(window, CANCEL)
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
            self.assertEqual(window.windows("^Save As$"), [])
            # The dialog's own close button cancels it too.
            window.key("ctrl+shift+s")
            dialog = window.wait_for_window("^Save As$")
            window.close(dialog)
            window.sync()
            self.assertEqual(window.windows("^Save As$"), [])
            window.key("ctrl+w")
            self.answer(window, SAVE)
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        self.assertEqual(slide_shapes(self.doc), [])


if __name__ == "__main__":
    unittest.main()
