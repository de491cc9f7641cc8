"""The data source browser as a person opens it (quoroffice .component:DB/DataSourceBrowser) on
an X display of the test's own: a window with the browser's tree and grid, which the window
manager's close ends, and the office with it."""

import os
import unittest

from officewindow import OfficeWindow

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]


class WindowBrowser(unittest.TestCase):
    def test_the_browser_opens_by_its_url_and_closes(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"]) as window:
            window.sync()
            self.assertEqual(window.title(), "DataSourceBrowser")
            self.assertEqual(window.geometry()[2:], (1024, 768))
            path = window.screenshot(os.path.join(window.work, "browser.png"))
            # The tree (white) on the left, the grid's area (grey) beside it.
            tree, grid = window.pixel(path, 100, 400), window.pixel(path, 600, 400)
            self.assertEqual(tree, (255, 255, 255))
            self.assertNotEqual(grid, tree)
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
