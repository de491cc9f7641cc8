"""The database window and a table designer opened by the data source's registered name, on one
database document, as a person uses them on an X display of the test's own: quoroffice opens
the document, the designer is opened (over the office's bridge) by the name "Shop" in a window
of its own, a column is typed and described there and the table saved by Ctrl+S; the designer
closed, the database window's preview is switched on from the View menu and the document saved
by Ctrl+S.
python3-odf then reads the column's description in the saved document: the window's save kept
what the designer saved."""

import os
import subprocess
import unittest

from dbdocument import open_in_task_frame, sqlite_shop_for_test
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The designer's grid, in the pixels of its component (below its menu and tool bars): a title
# row of 20 pixels, rows of 20, the handle column 24 wide, the name column at 70 and the
# description column at 400.
TITLE_HEIGHT = 20
ROW_HEIGHT = 20
HANDLE_X = 12
NAME_X = 70
DESCR_X = 400
# A point in the database window's list of objects.
LIST = (300, 400)


def row_y(row):
    return TITLE_HEIGHT + ROW_HEIGHT * row + ROW_HEIGHT // 2


class WindowSharedDocument(unittest.TestCase):
    def setUp(self):
        root, _, self.env = sqlite_shop_for_test(
            self, "windowshareddocument-", "CREATE TABLE fruit (ID INTEGER PRIMARY KEY);", PROGRAM)
        self.odb = os.path.join(root, "shop.odb")
        self.assertEqual(subprocess.run(["/usr/bin/python3", "-c", "import odf"]).returncode, 0,
                         "python3-odf is missing: apt-get install python3-odf")

    def read_odb(self, script):
        """What the python3-odf script prints of the saved document (its argv[1])."""
        done = subprocess.run(["/usr/bin/python3", "-c", "import sys\n"
                               "from odf.opendocument import load\n" + script, self.odb],
                              capture_output=True, text=True)
        # A document being written reads as nothing yet.
        return done.stdout if done.returncode == 0 else ""

    def descriptions(self):
        """"name: description" of each column the saved document describes."""
        return self.read_odb(
            "from odf.namespaces import DBNS\n"
            "def walk(e):\n"
            "  if e.qname == (DBNS, 'column'):\n"
            "    print('%s: %s' % (e.getAttrNS(DBNS, 'name'), e.getAttrNS(DBNS, 'description')))\n"
            "  for k in e.childNodes:\n"
            "    if k.nodeType == k.ELEMENT_NODE: walk(k)\n"
            "walk(load(sys.argv[1]).body)\n")

    def stored_preview(self):
        """The "Preview" item of the saved document's settings.xml."""
        return self.read_odb(
            "from odf.namespaces import CONFIGNS\n"
            "def walk(n):\n"
            "  for c in n.childNodes:\n"
            "    if c.nodeType != c.ELEMENT_NODE: continue\n"
            "    if c.qname == (CONFIGNS, 'config-item'):\n"
            "      if c.getAttrNS(CONFIGNS, 'name') == 'Preview': print(str(c))\n"
            "    else: walk(c)\n"
            "walk(load(sys.argv[1]).settings)\n")

    def open_designer(self, window):
        """A new table design on the name "Shop" in a top frame of its own, as another
        window's dispatch opens one. Answers the window and where its grid lies in it."""
        frame = open_in_task_frame(window, ".component:DB/TableDesign",
                                   [("DataSourceName", "Shop")])
        self.assertIsNotNone(frame, "the table designer did not open")
        designer = window.wait_for_window(r"^shop\.odb : ")
        window.focus(designer)
        window.sync(designer)
        area = frame.getController().getComponentWindow().getPosSize()
        return designer, (area.X, area.Y)

    def test_the_windows_save_keeps_what_the_designer_saved(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env, accept=True) as window:
            window.sync()
            database = window.window
            designer, (ax, ay) = self.open_designer(window)

            def at(x, row):
                return ax + x, ay + row_y(row)

            # The column's name, then its description; the row handle's menu makes it the key.
            window.click(*at(NAME_X, 0), window=designer)
            window.sync(designer)
            window.type("LABEL")
            window.key("Tab")
            window.sync(designer)
            window.click(*at(DESCR_X, 0), window=designer)
            window.sync(designer)
            window.type("The fruit's name")
            window.key("Tab")
            window.sync(designer)
            window.click(*at(HANDLE_X, 0), window=designer)
            window.sync(designer)
            before = window.windows()
            window.click(*at(HANDLE_X + 4, 0), button=3, window=designer)
            menu = wait_until(lambda: [w for w in window.windows() if w not in before],
                              what="the row's menu")[-1]
            window.focus(menu)
            window.sync(menu)
            window.key("k")
            wait_until(lambda: menu not in window.windows(), what="the menu closing")
            window.focus(designer)
            window.sync(designer)

            window.key("ctrl+s")
            dialog = window.wait_for_window("^Save As")
            window.focus(dialog)
            window.sync(dialog)
            window.key("ctrl+a")
            window.type("basket")
            window.key("Return")
            wait_until(lambda: "LABEL: The fruit's name" in self.descriptions(),
                       what="the description in the document")

            # The designer closed, the database window's preview is switched on from the View
            # menu (Preview > Document) and the window saves.
            window.close(designer)
            wait_until(lambda: designer not in window.windows(), what="the designer closing")
            window.focus(database)
            for keys in ("alt+v", "p", "d"):
                window.key(keys)
                window.sync()
            # A click into the (empty) list of forms gives it the keys again.
            window.click(*LIST, window=database)
            window.sync(database)
            window.key("ctrl+s")
            # (The document as made has no settings.xml: any mode kept is the window's save.)
            wait_until(lambda: self.stored_preview() != "",
                       what="the preview mode in settings.xml")
            self.assertEqual(self.descriptions(), "LABEL: The fruit's name\n")
            window.close(database)
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
