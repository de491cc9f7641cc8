"""The index design dialog as a person uses it on an X display of the test's own: the table
designer is opened (over the office's bridge) on a table of a MariaDB database (a server the
test starts) reached through the MySQL driver over ODBC; its index design command opens the
dialog, whose tool box makes a new index, whose field grid takes a field chosen by keys in the
field cell's list, and
whose tool box's Save writes the index, which the server's catalog then lists (read by the
mariadb client); Close ends the dialog. The screenshots are kept in the build's
Testing/window-shots."""

import os
import shutil
import threading
import unittest

from dbdocument import mariadb_for_test, mariadb_odbc_source, open_in_task_frame, register_database
from officewindow import OfficeWindow, WindowError, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The dialog's layout (pixels from its top left): the tool box's first item (New), the field
# cell of the grid's first row (no description: the grid moved up), the Close button.
NEW_INDEX = (20, 16)
FIRST_FIELD = (180, 121)
# The tool box's Save item (the fourth image, after a separator).
SAVE = (100, 16)
CLOSE = (390, 282)


class WindowIndexDesign(unittest.TestCase):
    def setUp(self):
        self.dir, self.server = mariadb_for_test(self, "windowindexdesign-")
        root = self.dir.name
        self.server.root_sql("CREATE DATABASE quordb; CREATE USER 'quor'@'%'; "
                             "GRANT ALL ON quordb.* TO 'quor'@'%';"
                             "USE quordb;"
                             "CREATE TABLE fruit (id INTEGER PRIMARY KEY, name VARCHAR(20), "
                             "year INTEGER) ENGINE=InnoDB;")
        odbc = mariadb_odbc_source(root, "qmaria", self.server.port)
        user = register_database(root, "Shop", "qdbc:mysql:odbc:qmaria", PROGRAM,
                                 user_name="quor")
        self.env = dict(odbc, QUOR_USER_DIR=user)

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def indexes(self):
        """The table's indexes besides its key: name and columns, as the server lists them."""
        return self.server.root_sql(
            "SELECT INDEX_NAME, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM "
            "information_schema.STATISTICS WHERE TABLE_SCHEMA = 'quordb' AND TABLE_NAME = "
            "'fruit' AND INDEX_NAME <> 'PRIMARY' GROUP BY INDEX_NAME;")

    def test_the_index_dialog_adds_an_index(self):
        self.assertTrue(shutil.which("xdotool"), "xdotool is missing: apt-get install xdotool")
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            frame = open_in_task_frame(window, ".component:DB/TableDesign",
                                       [("DataSourceName", "Shop"),
                                        ("CurrentTable", "quordb.fruit")])
            self.assertIsNotNone(frame, "the table designer did not open")
            from com.tav.quor.util import URL
            designer = window.wait_for_window(r"^shop\.odb : ")
            window.focus(designer)
            window.sync(designer)

            # The index design command, as its menu entry sends it; the dialog is modal, so
            # the call returns when it closes.
            url = URL()
            url.Complete = ".orv:DBIndexDesign"
            url.Main = ".orv:DBIndexDesign"
            url.Protocol = ".orv:"
            url.Path = "DBIndexDesign"
            dispatch = frame.getController().queryDispatch(url, "", 0)
            self.assertIsNotNone(dispatch, "the designer serves no index design command")
            running = threading.Thread(target=dispatch.dispatch, args=(url, ()), daemon=True)
            running.start()
            dialog = window.wait_for_window("^Indexes$")
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "indexdesign-opened.png", dialog)

            # New Index: its name is offered for editing, Return keeps it.
            window.click(*NEW_INDEX, window=dialog)
            window.sync(dialog)
            window.key("Return")
            window.sync(dialog)
            # The first row's field cell: a click opens its list (no field, then the table's
            # columns), where the keys pick the second column (name).
            # Keys that reach the list before it holds the keyboard are lost and leave it open:
            # then it is closed and opened again (what is chosen is checked in the file below).
            for attempt in range(3):
                before = window.windows()
                window.click(*FIRST_FIELD, window=dialog)
                # The list is looked for once the click was handled, its window made and focused.
                window.sync(dialog)
                fields = wait_until(lambda: [w for w in window.windows() if w not in before],
                                    what="the field list opening")[-1]
                window.focus(fields)
                window.sync(fields)
                window.key("Down", "Down", "Down", "Return")
                window.sync(dialog)
                try:
                    wait_until(lambda: fields not in window.windows(), bound=5,
                               what="the field list closing")
                    break
                except WindowError:
                    if attempt == 2:
                        raise
                    window.key("Escape")
                    wait_until(lambda: fields not in window.windows(),
                               what="the field list closing on Escape")
                    window.focus(dialog)
                    window.sync(dialog)
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "indexdesign-field.png", dialog)
            self.assertEqual(self.indexes(), "", "nothing is written before the index is left")

            # The tool box's Save writes the index; Close then has nothing to ask.
            window.focus(dialog)
            window.sync(dialog)
            window.click(*SAVE, window=dialog)
            window.sync(dialog)
            wait_until(lambda: self.indexes() == "index1\tname\n", what="the index written")
            self.shot(window, "indexdesign-saved.png", dialog)
            window.focus(dialog)
            window.sync(dialog)
            window.click(*CLOSE, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            running.join(30)
            self.assertFalse(running.is_alive(), "the index design command did not return")
            self.assertEqual(self.indexes(), "index1\tname\n")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
