"""Every item of the data source browser's menu bar as a person chooses it on an X display of the
test's own: the browser opens on a dBASE table (written by python3-dbf) of a database the test
registers; each enabled item, chosen by keys in a state it applies to, changes what it names:
a window, the grid's pixels, a check mark, the clipboard or the table's file."""

import os
import unittest

import test_window_browser_bars as bars
from menuwalk import MenuWalk, walk_menu_bar

MENUBAR = bars.MENUBAR
# Closing is the frame's, tested with the browser's bars; the explorer is hidden last, since the
# grid moves to the window's left edge without it.
WALK_SKIPPED = {".orv:CloseDoc"}
WALK_LAST = [".orv:DSBrowserExplorer"]


class WindowBrowserMenus(unittest.TestCase):
    setUp = bars.WindowBrowserBars.setUp
    tearDown = bars.WindowBrowserBars.tearDown
    write_table = bars.WindowBrowserBars.write_table
    office = bars.WindowBrowserBars.office
    shot = bars.WindowBrowserBars.shot
    popups = bars.WindowBrowserBars.popups
    wait_popup = bars.WindowBrowserBars.wait_popup
    wait_closed = bars.WindowBrowserBars.wait_closed
    open_table = bars.WindowBrowserBars.open_table
    choose = bars.WindowBrowserBars.choose

    def test_every_enabled_item_changes_what_it_names(self):
        with self.office() as window:
            self.open_table(window)
            walk = MenuWalk(window, self.dir.name, None, self.table)
            editing = [False]

            def cell(row=0):
                window.click(bars.NAME_CELL[0], bars.NAME_CELL[1] + 18 * row)
                window.sync()

            def edit(on=True):
                # Edit > Edit Data turns the grid's editing on and off.
                if editing[0] != on:
                    self.choose(window, "alt+e", "e")
                    editing[0] = on
                cell()

            def typed(text):
                edit()
                window.type(text)
                window.sync()

            def name_selected():
                # Typing starts the cell's editor, whose text the clipboard commands act on.
                typed("Fig")
                window.key("shift+Home")
                window.sync()

            def foreign_clipboard():
                # Another program's text on the clipboard, so that a copy shows as its change.
                window.offer_clipboard(b"other")
                name_selected()

            def stored_and_read_only():
                # The edits so far stored by Ctrl+S, so that turning editing off asks nothing.
                window.key("ctrl+s")
                window.sync()
                edit(True)

            def toggled():
                stored_and_read_only()
                editing[0] = not editing[0]

            def row_added_elsewhere():
                # A row the grid has not read yet: refreshing shows it.
                table = bars.dbf.Table(self.table)
                table.open(bars.dbf.READ_WRITE)
                table.append(("Damson", 9))
                table.close()
                cell()

            prepare = {
                ".orv:RecSave": lambda: typed("Kiwi"),
                ".orv:RecUndo": lambda: typed("Lime"),
                ".orv:Cut": foreign_clipboard,
                ".orv:Copy": foreign_clipboard,
                # Another program's text pasted over the typed one.
                ".orv:Paste": foreign_clipboard,
                ".orv:DSBEditDoc": toggled,
                ".orv:FormSlots/insertRecord": edit,
                ".orv:FormSlots/deleteRecord": edit,
                ".orv:Refresh": row_added_elsewhere,
                ".orv:DBRebuildData": row_added_elsewhere,
            }

            def state(command):
                prepare.get(command, cell)()
                window.sync()

            disabled, hollow = walk_menu_bar(self, walk, MENUBAR, state, WALK_SKIPPED,
                                             WALK_LAST)
            self.shot(window, "browser-walked.png")
            self.assertEqual((hollow, disabled), ([], []),
                             "enabled items that changed nothing, items disabled in the state "
                             "they apply to")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
