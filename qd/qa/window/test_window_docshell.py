"""The document's own commands (its colour table, searching, text conversion) and the module's
(languages, measure unit, opening links) are served by the window that shows the document, a
presentation's and a drawing's alike, without a view shell that passes them on; the window's
own Close still answers File > Close."""

import os
import unittest

from officewindow import OfficeWindow

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
KINDS = ["private:factory/qbrevant", "private:factory/qdraw"]
# Commands only the document answers: no view shell, bar or the window's frame has them.
DOCUMENT_COMMANDS = [".orv:GetColorTable", ".orv:SearchOn", ".orv:SearchOff",
                     ".orv:ChineseConversion", ".orv:HangulHanjaConversion"]
# Commands only the module answers, below the document.
MODULE_COMMANDS = [".orv:DocumentLanguage", ".orv:MetricUnit", ".orv:OpenHyperlink",
                   ".orv:SendOutlineToBrevant"]


class WindowDocumentCommands(unittest.TestCase):
    def controller(self, window):
        window.sync()
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        return desktop.getFrames().getByIndex(0).getController()

    def served(self, controller, command):
        from com.tav.quor.util import URL  # importable once the bridge is up
        url = URL()
        url.Complete = command
        return controller.queryDispatch(url, "", 0) is not None

    def test_the_window_serves_the_documents_commands(self):
        for kind in KINDS:
            with self.subTest(kind=kind), OfficeWindow(PROGRAM, [kind], accept=True) as window:
                controller = self.controller(window)
                for command in DOCUMENT_COMMANDS + MODULE_COMMANDS:
                    self.assertTrue(self.served(controller, command), command)
                self.assertTrue(self.served(controller, ".orv:CloseDoc"))
                self.assertFalse(self.served(controller, ".orv:NoSuchCommand"))
                self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
