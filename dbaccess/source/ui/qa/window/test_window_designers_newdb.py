"""File > New > Database in the designers' windows as a person chooses it on an X display of the
test's own: the table, query and relation designers, each opened from the database window's
menus, over a MariaDB database (a server the test starts) reached through the MySQL driver over
ODBC. Alt+F, N and D open the database wizard over the designer;
its Cancel leaves the designer as it was."""

import os
import unittest

import test_window_relationdesign as relations
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# Each designer and the keys of the database window's menus that open it: Insert > Table
# Design, Insert > Query (Design View), Tools > Relationships.
DESIGNERS = [("table", "alt+i", "t"), ("query", "alt+i", "q"), ("relation", "alt+t", "r")]


class WindowDesignersNewDatabase(unittest.TestCase):
    # The relation designer's database: parent and child related, a lone table.
    setUp = relations.WindowRelationDesign.setUp

    def test_file_new_database_starts_the_wizard_in_every_designer(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env, accept=True) as window:
            window.sync()
            for name, menu, letter in DESIGNERS:
                with self.subTest(designer=name):
                    window.focus()
                    window.sync()
                    before = set(window.windows())
                    window.key(menu)
                    window.sync()
                    window.key(letter)
                    designer = wait_until(lambda: [w for w in window.windows() if w not in before
                                                   and window.title(w)], what=name)[0]
                    window.focus(designer)
                    window.sync(designer)
                    # The relation designer of tables without windows yet asks for tables
                    # first: its add-table dialog is closed before the menu is used.
                    for extra in [w for w in window.windows() if w not in before and
                                  w != designer]:
                        window.close(extra)
                        wait_until(lambda: extra not in window.windows(),
                                   what="the dialog closing")
                    window.focus(designer)
                    window.sync(designer)
                    shown = set(window.windows())
                    window.key("alt+f")
                    window.sync(designer)
                    window.key("n")
                    window.sync(designer)
                    window.key("d")
                    wizard = window.wait_for_window("^Database Wizard$")
                    window.sync(wizard)
                    window.screenshot(os.path.join(self.dir.name, "newdb-%s.png" % name),
                                      wizard)
                    # Its Cancel (Escape) closes it; the designer stays, nothing else opened.
                    window.focus(wizard)
                    window.key("Escape")
                    wait_until(lambda: set(window.windows()) <= shown,
                               what="the wizard and the menus closing")
                    self.assertTrue(window.alive(), window.why_dead())
                    self.assertIn(designer, window.windows())
                    window.close(designer)
                    wait_until(lambda: designer not in window.windows(),
                               what="the designer closing")


if __name__ == "__main__":
    unittest.main()
