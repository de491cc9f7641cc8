"""The database front end's SQL message box as a person sees it on an X display of the test's
own: the error message service (made over the office's bridge) shows a chain of three errors;
the box has the error picture at its left, the first two messages beside it and its buttons,
as large as a standard message box's, at its right; More opens the list of the whole chain,
whose description a person selects and copies with the keys; Escape closes the list and OK
the box. The screenshots are kept in the build's Testing/window-shots."""

import os
import shutil
import tempfile
import threading
import unittest

from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# A message box's buttons: their size and the margin around them (pixels).
BUTTON_WIDTH = 90
BUTTON_HEIGHT = 28
MARGIN = 12
FIRST = "Table 'shop.fruit' doesn't exist"


def is_red(rgb):
    return rgb[0] > 170 and rgb[1] < 90 and rgb[2] < 90


FACE = (0xF0, 0xF0, 0xF0)


class WindowSQLMessage(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowsqlmessage-")

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    @staticmethod
    def pixels(window, path, width, height):
        raw = window.run(["convert", path, "-depth", "8", "rgb:-"])
        rows = []
        for y in range(height):
            row = raw[3 * width * y:3 * width * (y + 1)]
            rows.append([tuple(row[3 * x:3 * x + 3]) for x in range(width)])
        return rows

    def run_box(self, window):
        """Executes the error message service on a chain of three errors in a thread; returns
        the thread and the list its result goes to."""
        ctx = window.bridge()
        from com.tav.quor.qdbc import SQLException, SQLWarning
        third = SQLException("The value 'abc' is not a number", None, "22018", 0, None)
        second = SQLWarning("The statement was cut short", None, "01004", 0, third)
        first = SQLException(FIRST, None, "42S02", 1146, second)
        service = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.qdb.ErrorMessageDialog", ctx)
        self.assertIsNotNone(service, "the error message service is not registered")
        service.setPropertyValue("SQLException", first)
        result = []
        running = threading.Thread(target=lambda: result.append(service.execute()), daemon=True)
        running.start()
        return running, result

    def test_the_box_shows_its_picture_and_buttons_and_more_lists_the_chain(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], accept=True) as window:
            window.sync()
            running, result = self.run_box(window)
            box = window.wait_for_window("^Quor Base$")
            window.focus(box)
            window.sync(box)
            path = self.shot(window, "sqlmessage-box.png", box)
            _, _, width, height = window.geometry(box)
            rows = self.pixels(window, path, width, height)

            # The error picture: red at the left, beside the texts, nowhere else.
            red = [(x, y) for y in range(height) for x in range(width) if is_red(rows[y][x])]
            self.assertGreater(len(red), 200, "the box shows no error picture")
            self.assertLess(max(x for x, _ in red), 60, "red beyond the picture")

            # The buttons (OK, More) stand in the row at the bottom, right-aligned, each as
            # large as a message box's: their outlines are all that is not the face colour on
            # the row of their top edges, and nothing is below or above them.
            top = height - MARGIN - BUTTON_HEIGHT
            middle = top + BUTTON_HEIGHT // 2
            left = width - 2 * (BUTTON_WIDTH + MARGIN)
            outlines = list(range(left, left + BUTTON_WIDTH)) + \
                list(range(left + BUTTON_WIDTH + MARGIN, left + 2 * BUTTON_WIDTH + MARGIN))
            for y, wanted in ((top - 1, []), (top, outlines),
                              (top + BUTTON_HEIGHT - 1, outlines), (top + BUTTON_HEIGHT, [])):
                self.assertEqual([x for x in range(width) if rows[y][x] != FACE], wanted, y)
            for x in (left, left + BUTTON_WIDTH - 1, width - MARGIN - 1):
                self.assertNotEqual(rows[middle][x], FACE, x)

            # More (the right one) lists the chain; the box stays open.
            window.click(width - MARGIN - BUTTON_WIDTH // 2, middle, window=box)
            details = window.wait_for_window("^Error Details$")
            window.focus(details)
            window.sync(details)
            self.assertIn(box, window.windows())
            # The list has the focus: Down selects the first entry, whose description a person
            # selects and copies.
            window.key("Down")
            window.sync(details)
            self.shot(window, "sqlmessage-details.png", details)
            window.key("Tab")
            window.sync(details)
            window.key("ctrl+a", "ctrl+c")
            window.sync(details)
            wait_until(lambda: FIRST.encode() in window.clipboard(),
                       what="the description on the clipboard")
            self.assertEqual(window.clipboard().decode("utf-8"),
                             "SQL Status: 42S02\nError code: 1146\n\n" + FIRST)
            window.key("Escape")
            wait_until(lambda: details not in window.windows(), what="the details closing")
            self.assertIn(box, window.windows())
            # OK (the left one) ends the box with its answer.
            window.focus(box)
            window.sync(box)
            window.click(left + BUTTON_WIDTH // 2, middle, window=box)
            wait_until(lambda: box not in window.windows(), what="the box closing")
            running.join(30)
            self.assertFalse(running.is_alive(), "the service's execute did not return")
            self.assertEqual(result, [1])
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
