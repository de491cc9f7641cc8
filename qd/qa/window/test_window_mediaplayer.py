"""Tools ▸ Media Player as a person uses it on an X display of the test's own: the player shows
over the frame's bottom left from the menu, its Open button asks for a movie or sound in the
office's file dialog (cancelled here), and the menu item takes the player away again."""

import os
import unittest

from officewindow import OfficeWindow, menu_keys, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
MENUBAR = os.path.join(os.path.dirname(__file__), "..", "..", "uiconfig", "qbrevant", "menubar",
                       "menubar.ui")
# Inside the player's face (as it places itself above the drawing bars) and on its Open button.
PLAYER_FACE = (320, 670)
OPEN_BUTTON = (48, 626)
FACE = (192, 192, 192)
OPEN_TITLE = "Open Movie and Sound"


class WindowMediaPlayer(unittest.TestCase):
    def toggle(self, window):
        keys = menu_keys(MENUBAR, ".orv:VIDevurPlayer")
        window.key(keys[0])
        window.sync()
        window.key(*keys[1:])
        window.sync()

    def face_shown(self, window, name):
        path = window.screenshot(os.path.join(window.work, name))
        return window.pixel(path, *PLAYER_FACE) == FACE

    def test_the_player_opens_asks_for_a_medium_and_goes(self):
        with OfficeWindow(PROGRAM, ["private:factory/qbrevant"], accept=True) as window:
            window.sync()
            self.assertFalse(self.face_shown(window, "before.png"), "no player at the start")
            self.toggle(window)
            wait_until(lambda: self.face_shown(window, "shown.png"), what="the player")
            window.click(*OPEN_BUTTON)
            dialog = wait_until(lambda: window.windows("^%s$" % OPEN_TITLE) or None,
                                what="the media file dialog")[-1]
            window.key("Escape")
            wait_until(lambda: not window.windows("^%s$" % OPEN_TITLE), what="the dialog closed")
            window.focus()
            window.sync()
            self.toggle(window)
            wait_until(lambda: not self.face_shown(window, "gone.png"), what="the player gone")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
