"""The menu walker's reading of a menu bar file and its leaving out of items a window hides."""

import os
import tempfile
import unittest

import menuwalk

MENUS = """Menu\t~File
.orv:Open\t~Open...
Menu\t~Recent
.orv:Recent1\tOne
End
-
.orv:Quit\t~Exit
End
Menu\t~Tools
.orv:A\t~Alpha
.orv:Hidden\t~Hidden
.orv:B\t~Beta
.orv:C\t~Gamma
End
"""


class MenuItems(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "menubar.ui")
        with open(self.path, "w", encoding="utf-8") as f:
            f.write(MENUS)

    def tearDown(self):
        self.dir.cleanup()

    def test_items_are_counted_with_sub_menus_and_without_separators(self):
        self.assertEqual([(m, i, c) for m, i, c, _ in menuwalk.menu_items(self.path)],
                         [("f", 0, ".orv:Open"), ("f", 2, ".orv:Quit"), ("t", 0, ".orv:A"),
                          ("t", 1, ".orv:Hidden"), ("t", 2, ".orv:B"), ("t", 3, ".orv:C")])

    def test_hidden_items_are_left_out_and_the_rows_below_move_up(self):
        items = menuwalk.menu_items(self.path)
        cases = [
            ("nothing hidden", set(), [0, 2, 0, 1, 2, 3]),
            ("one in the middle", {".orv:Hidden"}, [0, 2, 0, 1, 2]),
            ("the first of a menu", {".orv:A"}, [0, 2, 0, 1, 2]),
            ("the last, nothing moves", {".orv:C"}, [0, 2, 0, 1, 2]),
            ("two, in two menus", {".orv:Open", ".orv:B"}, [1, 0, 1, 2]),
        ]
        for what, hidden, rows in cases:
            with self.subTest(what=what):
                shown = menuwalk.without_hidden(items, hidden)
                self.assertEqual([i for _, i, _, _ in shown], rows)
                self.assertFalse({c for _, _, c, _ in shown} & hidden)

    def test_no_bridge_hides_nothing(self):
        self.assertEqual(menuwalk.hidden_commands(None, [".orv:A"]), set())


if __name__ == "__main__":
    unittest.main()
