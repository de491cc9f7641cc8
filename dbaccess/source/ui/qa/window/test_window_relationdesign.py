"""The relation designer as a person uses it on an X display of the test's own: opened from the
office (over its bridge) on a database document whose MariaDB database (a server the test
starts) is reached through the MySQL driver over ODBC; Insert > Add Tables of its menu bar
shows the add-table dialog, its Add button puts the selected table into the view and its Close
button closes it; every enabled item of its menu bar, chosen in a state it applies to, changes
what it names, and File > Save keeps the arrangement of the table windows in the document,
where they are when the designer opens again; on a database without relations the dialog opens
with the designer; a field dragged between related tables asks before relating them again, and
where the question stood the view shows again once it closes. The screenshots are kept in the build's
Testing/window-shots."""

import os
import shutil
import subprocess
import unittest
import zipfile
import xml.etree.ElementTree as ET

from dbdocument import mariadb_for_test, mariadb_odbc_source, open_in_task_frame, register_database
from menuwalk import MenuWalk, walk_menu_bar
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The add-table dialog's buttons (Add, Close) lie in a row 210 pixels down, 70 wide, 6 apart.
BUTTON_Y = 222
ADD_X = 67
CLOSE_X = 143
MENUBAR = os.path.join(PROGRAM, "uiconfig", "dbrelation", "menubar", "menubar.ui")
# Closing is tested below; the walk keeps its window.
WALK_SKIPPED = {".orv:CloseDoc"}
# The first table window's title, in the pixels of the designer's component: windows stand 17
# pixels from the view's corner, 120 square. A drag moves it down by MOVE.
TITLE = (17 + 40, 17 + 8)
TABLE_SIZE = 120
MOVE = 60
# A window's fields, one list line each below its title; the windows stand 17 and 154 pixels
# from the view's left ("parent" first, then "child").
FIELD_X = (17 + 40, 154 + 40)
FIELD0_Y = 58
LINE = 16
CONFIG = "{urn:oasis:names:tc:opendocument:xmlns:config:1.0}"


class WindowRelationDesign(unittest.TestCase):
    def setUp(self):
        self.dir, self.server = mariadb_for_test(self, "windowrelationdesign-")
        root = self.dir.name
        self.server.root_sql("CREATE DATABASE quordb; CREATE USER 'quor'@'%'; "
                             "GRANT ALL ON quordb.* TO 'quor'@'%';"
                             "USE quordb;"
                             "CREATE TABLE parent (id INTEGER PRIMARY KEY) ENGINE=InnoDB;"
                             "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER, "
                             "FOREIGN KEY (parent_id) REFERENCES parent (id)) ENGINE=InnoDB;"
                             "CREATE TABLE lone (v INTEGER) ENGINE=InnoDB;")
        self.odb = os.path.join(root, "relations.odb")
        odbc = mariadb_odbc_source(root, "qmaria", self.server.port)
        user = register_database(root, "Relations", "qdbc:mysql:odbc:qmaria", PROGRAM,
                                 user_name="quor")
        self.env = dict(odbc, QUOR_USER_DIR=user)

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def differing_pixels(self, a, b):
        """The number of pixels in which two screenshots differ (ImageMagick's compare)."""
        done = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                              text=True)
        return int(float(done.stderr.split()[0]))

    def open_designer(self, window):
        """Opens the designer in a top frame of its own, as the database window does; answers
        the window and the top of its component (below the bars)."""
        frame = open_in_task_frame(window, ".component:DB/RelationDesign",
                                   [("DataSourceName", "Relations")])
        self.assertIsNotNone(frame, "the relation designer did not open")
        designer = window.wait_for_window(r"^relations\.odb : ")
        window.focus(designer)
        window.sync(designer)
        return designer, frame.getController().getComponentWindow().getPosSize().Y

    def saved_position(self):
        """Where the document keeps the window of the table "parent" (the first one placed) in
        the relation design: its left and top."""
        with zipfile.ZipFile(self.odb) as z:
            root = ET.fromstring(z.read("settings.xml"))
        design = [e for e in root.iter() if e.get(CONFIG + "name") == "RelationDesign"]
        self.assertEqual(len(design), 1, "no relation design in settings.xml")
        windows = [{e.get(CONFIG + "name"): e.text for e in table}
                   for table in design[0].iter() if (table.get(CONFIG + "name") or "")
                   .startswith("Table")]
        parent = [w for w in windows if w.get("TableName") == "quordb.parent"]
        self.assertEqual(len(parent), 1, windows)
        return int(parent[0]["WindowLeft"]), int(parent[0]["WindowTop"])

    def walk_menus(self, window, designer, top):
        """Every enabled item of the menu bar changes what it names; Save writes the document."""
        walk = MenuWalk(window, self.dir.name, window.bridge(), self.odb, target=designer)

        def moved(times):
            # The first table window dragged by its title MOVE pixels down from where the
            # moves before left it.
            window.focus(designer)
            y = top + TITLE[1] + times * MOVE
            window.drag(TITLE[0], y, TITLE[0], y + MOVE, window=designer)
            window.sync(designer)

        # Save keeps one move; Undo takes the next back; Redo makes it again: two moves in all.
        prepare = {
            ".orv:Save": lambda: moved(0),
            ".orv:Undo": lambda: moved(1),
            ".orv:Redo": lambda: (moved(1), window.key("ctrl+z")),
        }
        disabled, hollow = walk_menu_bar(
            self, walk, MENUBAR,
            lambda command: (prepare.get(command, lambda: window.focus(designer))(),
                             window.sync(designer)),
            WALK_SKIPPED)
        self.shot(window, "relationdesign-walked.png", designer)
        self.assertEqual(hollow, [], "enabled items that changed nothing")
        self.assertEqual(disabled, [], "items disabled in the state they apply to: %s" % disabled)
        # What the walk moved last is kept: Ctrl+S in the view (a click into its empty part).
        window.focus(designer)
        window.click(600, 600, window=designer)
        window.sync(designer)
        window.key("ctrl+s")
        wait_until(lambda: self.saved_position() == (17, 17 + 2 * MOVE),
                   what="the arrangement in the document")

    def server_keys(self):
        """The server's foreign keys, "table.column>table.column" each."""
        return self.server.root_sql(
            "SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME, '>', REFERENCED_TABLE_NAME, '.', "
            "REFERENCED_COLUMN_NAME) FROM information_schema.KEY_COLUMN_USAGE WHERE "
            "TABLE_SCHEMA = 'quordb' AND REFERENCED_TABLE_NAME IS NOT NULL ORDER BY 1;").split()

    def test_related_tables_ask_before_another_relation(self):
        """A field of "child" dragged onto one of "parent", related already, asks whether to
        edit the relation there is or make another: Cancel makes nothing; Create opens the
        relation dialog on the dragged pair, whose OK stores it in the server."""
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, top = self.open_designer(window)
            child_id = (FIELD_X[1], top + FIELD0_Y)
            parent_id = (FIELD_X[0], top + FIELD0_Y)
            self.assertEqual(self.server_keys(), ["child.parent_id>parent.id"])

            for answer in ("Escape", "create"):
                # A click into the view's empty part first: the view takes the pointer again.
                window.focus(designer)
                window.click(600, 600, window=designer)
                window.sync(designer)
                window.drag(*child_id, *parent_id, window=designer)
                window.sync(designer)
                # The screen, not the designer: what a window covers, a picture of it shows black.
                self.shot(window, "relationdesign-dragged-%s.png" % answer)
                question = window.wait_for_window("^Relation Design$")
                window.focus(question)
                window.sync(question)
                self.shot(window, "relationdesign-related-%s.png" % answer, question)
                if answer == "Escape":
                    window.key("Escape")
                    wait_until(lambda: question not in window.windows(),
                               what="the question closing")
                    continue
                # Edit first (the default), then Create, then Cancel.
                window.key("Tab", "space")
                dialog = window.wait_for_window("^Relations$")
                window.focus(dialog)
                window.sync(dialog)
                self.shot(window, "relationdesign-related-dialog.png", dialog)
                window.key("Return")
                wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.sync(designer)
            self.assertEqual(self.server_keys(), ["child.id>parent.id", "child.parent_id>parent.id"])
            self.assertTrue(window.alive(), window.why_dead())

    def test_view_is_painted_again_where_the_question_stood(self):
        """The part of the view a closed question uncovers shows the view again, not what the
        display left there."""
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, top = self.open_designer(window)
            window.click(600, 600, window=designer)
            window.sync(designer)
            window.drag(FIELD_X[1], top + FIELD0_Y, FIELD_X[0], top + FIELD0_Y, window=designer)
            question = window.wait_for_window("^Relation Design$")
            window.focus(question)
            window.sync(question)
            qx, qy, width, height = window.geometry(question)
            dx, dy, _, _ = window.geometry(designer)
            window.key("Escape")
            wait_until(lambda: question not in window.windows(), what="the question closing")
            window.sync(designer)
            shot = self.shot(window, "relationdesign-uncovered.png", designer)
            area = "%dx%d+%d+%d" % (width, height, qx - dx, qy - dy)
            self.assertEqual(window.colour_count(shot, area), 1, "the question's area: " + area)
            self.assertEqual(window.pixel(shot, qx - dx, qy - dy), window.pixel(shot, 600, 600))
            self.assertTrue(window.alive(), window.why_dead())

    def test_add_table_dialog_adds_a_table_and_closes(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            designer, top = self.open_designer(window)
            self.assertGreater(top, 0, "no menu bar or tool bar above the relations")
            self.shot(window, "relationdesign-opened.png", designer)

            # Insert > Add Tables of the menu bar, by its keys.
            window.key("alt+i")
            window.sync(designer)
            window.key("a")
            dialog = window.wait_for_window("^Add Tables$")
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "relationdesign-addtable.png", dialog)

            # The test's database is the last folder (the server's own tables the user may see
            # come first): Down to the end, open it, its second table ("lone").
            for key in ["Down"] * 12 + ["Right", "Down", "Down"]:
                window.key(key)
                window.sync(dialog)
            self.shot(window, "relationdesign-chosen.png", dialog)
            # Compared with the designer after Add as the dialog covers both alike: what a window
            # covers, a picture of it shows black.
            before = self.shot(window, "relationdesign-before-add.png", designer)
            # Clicks inside the dialog: the window's own position is added by click.
            window.click(ADD_X, BUTTON_Y, window=dialog)
            window.sync(dialog)
            window.sync(designer)
            after = self.shot(window, "relationdesign-added.png", designer)
            self.assertGreater(self.differing_pixels(before, after), 0, "no table window appeared")

            window.click(CLOSE_X, BUTTON_Y, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            # Closing with a table added asks whether to save the arrangement: No keeps none.
            window.close(designer)
            question = window.wait_for_window("^QueryBox$")
            window.focus(question)
            window.sync(question)
            self.shot(window, "relationdesign-save-question.png", question)
            window.key("Tab", "Return")
            wait_until(lambda: designer not in window.windows(), what="the designer closing")
            self.assertNotIn("settings.xml", zipfile.ZipFile(self.odb).namelist())

            # Without relations the designer opens on the add-table dialog: nothing else would
            # let a person put a table into it.
            self.server.root_sql("USE quordb; DROP TABLE child;")
            designer, _ = self.open_designer(window)
            dialog = window.wait_for_window("^Add Tables$")
            window.focus(dialog)
            window.sync(dialog)
            # (The pointer moves: xdotool waits for a move that does not come.)
            window.click(CLOSE_X + 5, BUTTON_Y, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")

            # With a relation again, the menus are walked; opened again after Save, the first
            # window stands where it was saved.
            self.server.root_sql("USE quordb; CREATE TABLE child (id INTEGER PRIMARY KEY, "
                                 "parent_id INTEGER, FOREIGN KEY (parent_id) REFERENCES "
                                 "parent (id)) ENGINE=InnoDB;")
            designer, top = self.open_designer(window)
            self.walk_menus(window, designer, top)
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")
            left, saved_top = self.saved_position()
            designer, top = self.open_designer(window)
            back = self.shot(window, "relationdesign-back.png", designer)
            area = "%dx%d+%d+%d" % (TABLE_SIZE - 20, 20, left + 10, top + saved_top)
            self.assertGreater(window.colour_count(back, area), 2, "no table window where saved")
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
