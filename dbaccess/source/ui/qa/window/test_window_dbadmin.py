"""The data source properties dialog and the database wizard as a person uses them on an X
display of the test's own: quoroffice opens a database document over a dBASE folder; Edit >
Database > Properties opens the dialog, a click on the dBASE tab and on its check box shows
deleted rows, OK and File > Save save; Tools > Table Filter shows its dialog, whose tree of
many tables follows End and Home to its last and first entries, as the connection type's list
of kinds does; File > New >
Database runs the wizard, which makes a new
database document and opens its window, and a document of an LDAP address book and of a
spreadsheet; a missing folder typed on the connection page is made when the question is
answered Yes. python3-odf then reads the documents and unzip tests
the packages. The screenshots are kept in the build's Testing/window-shots."""

import os
import shutil
import subprocess
import tempfile
import unittest

from dbdocument import file_url, register_database
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# Where a person clicks in the dialog: the second tab, and the dBASE page's check box.
TAB_X, TAB_Y = 150, 16
DELETED_X, DELETED_Y = 22, 99
OK_X, OK_Y = 330, 357
INDEXES_X, INDEXES_Y = 330, 167
# In the wizard, right of its roadmap: Next and Finish, and the field of the document's name
# on its last step.
NEXT_X, FINISH_X, BUTTONS_Y = 400, 486, 417
LOCATION_X, LOCATION_Y = 410, 207
# Its first step's "existing database" choice and list of kinds; the connection step's server,
# port and base DN fields; the last step's box that opens the new database.
EXISTING_X, EXISTING_Y, KINDS_X, KINDS_Y = 190, 76, 250, 100
FIELD_X, HOST_Y, PORT_Y, BASEDN_Y = 380, 103, 133, 163
OPEN_X, OPEN_Y = 185, 152
# The connection page's URL field (the part after the kind's prefix).
URL_X, URL_Y = 250, 45
# The wizard's connection step: the field of the file and the spreadsheet's password box.
PATH_X, PATH_Y, PASSWORD_X, PASSWORD_Y = 380, 103, 360, 136
# The server page's database field (host and port follow by Tab), the login page's user field
# and password box, the last page's "do not register" choice.
DATABASE_Y, USER_Y, NEEDS_PASSWORD_X, NEEDS_PASSWORD_Y = 103, 103, 345, 133
NO_REGISTER_X, NO_REGISTER_Y = 185, 100
# The MySQL step's ways: ODBC, JDBC and MySQL's own driver, one below the other.
WAY_X, WAY_ODBC_Y, WAY_JDBC_Y = 200, 132, 162
# The Browse buttons right of the connection step's field and of the last step's location.
BROWSE_X, BROWSE_PATH_Y, BROWSE_LOCATION_Y = 565, 103, 207
# The Yes button of the file picker's question whether to replace a file.
QUESTION_YES = (183, 59)
# The first page's choice of an existing document and its open button.
OPEN_EXISTING_X, OPEN_EXISTING_Y, OPEN_BUTTON_X, OPEN_BUTTON_Y = 190, 264, 350, 327
# The text page's choice of "*.csv" files.
CSV_X, CSV_Y = 180, 183
# The connection type wizard: its list of kinds, its Next and Finish buttons, and the field of
# the connection page it shows next.
TYPE_LIST_X, TYPE_LIST_Y = 100, 44
TYPE_NEXT_X, TYPE_FINISH_X, TYPE_BUTTONS_Y = 222, 308, 345
TYPE_URL_X, TYPE_URL_Y = 245, 27
# The table filter's tree (dialog pixels): its first and last rows, a point on its first entry's
# text, and a column right of the entries' texts that the selection's highlight
# crosses; the highlight's colour.
FILTER_TOP, FILTER_BOTTOM, FILTER_ENTRY_X, FILTER_HIGHLIGHT_X = 20, 239, 100, 400
HIGHLIGHT = (0x33, 0x99, 0xFF)
# The connection type wizard's list of kinds: its first and last rows, and a column right of
# its texts.
KINDS_TOP, KINDS_BOTTOM, KINDS_HIGHLIGHT_X = 34, 223, 245
# A database window shows its chosen category (Forms, first: the third) in this colour.
CATEGORY_X, CATEGORY_Y, CHOSEN = 60, 258, (0xC8, 0xDA, 0xF8)


def login_of(odb):
    """The connection's URL and whether it asks for a password, as python3-odf reads them."""
    from odf.namespaces import DBNS, XLINKNS
    from odf.opendocument import load
    found = {}

    def walk(node):
        if node.qname == (DBNS, "connection-resource"):
            found["url"] = node.getAttrNS(XLINKNS, "href")
        if node.qname == (DBNS, "login"):
            found["password"] = node.getAttrNS(DBNS, "is-password-required")
        for child in node.childNodes:
            if child.nodeType == child.ELEMENT_NODE:
                walk(child)

    walk(load(odb).body)
    return found


def settings_of(odb):
    """The document's driver settings as python3-odf reads them: {name: (type, value)}."""
    from odf.namespaces import DBNS
    from odf.opendocument import load
    found = {}

    def walk(node):
        if node.qname == (DBNS, "data-source-setting"):
            value = "".join(str(t) for v in node.childNodes for t in v.childNodes)
            found[node.getAttrNS(DBNS, "data-source-setting-name")] = (
                node.getAttrNS(DBNS, "data-source-setting-type"), value)
        for child in node.childNodes:
            if child.nodeType == child.ELEMENT_NODE:
                walk(child)

    walk(load(odb).body)
    return found


class WindowDataSourceProperties(unittest.TestCase):
    prefix = "windowdbadmin-"

    def setUp(self):
        try:
            import odf  # noqa: F401
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf")
        self.assertTrue(shutil.which("unzip"), "unzip is missing: apt-get install unzip")
        self.dir = tempfile.TemporaryDirectory(prefix=self.prefix)
        root = self.dir.name
        os.makedirs(os.path.join(root, "tables"))
        self.user = register_database(root, "Shop", "qdbc:dbase:" + file_url(
            os.path.join(root, "tables")), PROGRAM)
        self.odb = os.path.join(root, "shop.odb")

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def popups(self, window):
        return [w for w in window.windows() if window.title(w) == ""]

    def open_wizard(self, window):
        """File ▸ New ▸ Database by the menu's keys; the wizard's window, focused."""
        window.sync()
        window.key("alt+f")
        window.sync()
        wait_until(lambda: self.popups(window), what="the File menu")
        window.key("n")
        window.sync()
        window.key("d")
        wizard = window.wait_for_window("^Database Wizard$")
        window.focus(wizard)
        window.sync(wizard)
        return wizard

    def test_a_changed_setting_is_saved_in_the_document(self):
        self.assertNotIn("ShowDeleted", settings_of(self.odb))
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            window.sync()
            window.key("alt+e")
            window.sync()
            wait_until(lambda: self.popups(window), what="the Edit menu")
            window.key("b")
            window.sync()
            window.key("p")
            dialog = window.wait_for_window("^Database Properties$")
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "dbadmin-connection.png", dialog)
            window.click(TAB_X, TAB_Y, window=dialog)
            window.sync(dialog)
            self.shot(window, "dbadmin-dbase.png", dialog)
            # The page's Indexes button opens the index assignment; Escape closes it.
            window.click(INDEXES_X, INDEXES_Y, window=dialog)
            indexes = window.wait_for_window("^Indexes$")
            window.focus(indexes)
            window.sync(indexes)
            self.shot(window, "dbadmin-indexes.png", indexes)
            window.key("Escape")
            wait_until(lambda: indexes not in window.windows(), what="the index dialog closing")
            # With the check box just clicked, Return presses the dialog's default button, OK,
            # and leaves the box as it is; Ctrl+S saves what it changed.
            window.focus(dialog)
            window.click(DELETED_X, DELETED_Y, window=dialog)
            window.sync(dialog)
            self.shot(window, "dbadmin-dbase-checked.png", dialog)
            window.key("Return")
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.focus()
            window.sync()
            window.key("ctrl+s")
            window.sync()
            wait_until(lambda: settings_of(self.odb).get("ShowDeleted") == ("boolean", "true"),
                       what="the setting saved")
            # The other two dialogs of Edit > Database open and close with Escape.
            for letter, title, name in (("a", "^Advanced Settings$", "dbadmin-advanced.png"),
                                        ("c", "^Connection Type: dBASE$", "dbadmin-type.png")):
                window.focus()
                window.sync()
                window.key("alt+e")
                window.sync()
                wait_until(lambda: self.popups(window), what="the Edit menu")
                window.key("b")
                window.sync()
                window.key(letter)
                other = window.wait_for_window(title)
                window.focus(other)
                window.sync(other)
                self.shot(window, name, other)
                window.key("Escape")
                wait_until(lambda: other not in window.windows(), what="the dialog closing")
            # Tools > Table Filter shows the folder's tables (none) below the all-objects entry.
            window.focus()
            window.sync()
            window.key("alt+t")
            window.sync()
            wait_until(lambda: self.popups(window), what="the Tools menu")
            window.key("t")
            tables = window.wait_for_window("^Tables Filter$")
            window.focus(tables)
            window.sync(tables)
            self.shot(window, "dbadmin-tablefilter.png", tables)
            window.key("Escape")
            wait_until(lambda: tables not in window.windows(), what="the filter dialog closing")
            window.close()
        subprocess.run(["unzip", "-t", self.odb], check=True, capture_output=True)
        settings = settings_of(self.odb)
        self.assertEqual(settings["ShowDeleted"], ("boolean", "true"))

    def highlighted_rows(self, window, path, x, top, bottom):
        """The rows of a screenshot's column x, top to bottom, in the highlight's colour."""
        raw = window.run(["convert", path, "-crop", "1x%d+%d+%d" % (bottom - top + 1, x, top),
                          "-depth", "8", "rgb:-"])
        return [top + i for i in range(len(raw) // 3)
                if tuple(raw[3 * i:3 * i + 3]) == HIGHLIGHT]

    def test_end_and_home_in_the_table_filter_show_the_entry_they_reach(self):
        try:
            import dbf
        except ImportError:
            self.fail("python3-dbf is missing: apt-get install python3-dbf")
        # More tables than the tree shows at once, below its all-tables entry.
        for i in range(30):
            t = dbf.Table(os.path.join(self.dir.name, "tables", "t%02d.dbf" % i), "N N(3,0)",
                          dbf_type="db3")
            t.open(dbf.READ_WRITE)
            t.close()
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            window.sync()
            window.key("alt+t")
            window.sync()
            wait_until(lambda: self.popups(window), what="the Tools menu")
            window.key("t")
            tables = window.wait_for_window("^Tables Filter$")
            window.focus(tables)
            window.sync(tables)
            window.click(FILTER_ENTRY_X, FILTER_TOP + 6, window=tables)
            window.sync(tables)
            first = self.shot(window, "tablefilter-first.png", tables)
            rows = self.highlighted_rows(window, first, FILTER_HIGHLIGHT_X, FILTER_TOP,
                                         FILTER_BOTTOM)
            self.assertTrue(rows, "the clicked entry is highlighted")
            line = rows[-1] - rows[0] + 1
            self.assertLess(rows[0], FILTER_TOP + line, "the first entry is the top line")
            # End selects the last table and scrolls it onto the tree's bottom line.
            window.key("End")
            window.sync(tables)
            last = self.shot(window, "tablefilter-end.png", tables)
            rows = self.highlighted_rows(window, last, FILTER_HIGHLIGHT_X, FILTER_TOP,
                                         FILTER_BOTTOM)
            self.assertEqual(len(rows), line, "the last entry is drawn, highlighted")
            self.assertGreater(rows[-1], FILTER_BOTTOM - line, "on the bottom line")
            window.key("Home")
            window.sync(tables)
            back = self.shot(window, "tablefilter-home.png", tables)
            rows = self.highlighted_rows(window, back, FILTER_HIGHLIGHT_X, FILTER_TOP,
                                         FILTER_BOTTOM)
            self.assertEqual(len(rows), line, "the first entry is drawn again")
            self.assertLess(rows[0], FILTER_TOP + line, "on the top line")
            window.key("Escape")
            wait_until(lambda: tables not in window.windows(), what="the filter dialog closing")
            window.close()

    def test_end_and_home_in_the_list_of_kinds_show_the_entry_they_reach(self):
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            window.sync()
            window.key("alt+e")
            window.sync()
            wait_until(lambda: self.popups(window), what="the Edit menu")
            window.key("b")
            window.sync()
            window.key("c")
            wizard = window.wait_for_window("^Connection Type: dBASE$")
            window.focus(wizard)
            window.sync(wizard)
            window.click(TYPE_LIST_X, TYPE_LIST_Y, window=wizard)
            window.key("Home")
            window.sync(wizard)
            first = self.shot(window, "dbtype-kinds-home.png", wizard)
            rows = self.highlighted_rows(window, first, KINDS_HIGHLIGHT_X, KINDS_TOP,
                                         KINDS_BOTTOM)
            self.assertTrue(rows, "the first kind is highlighted")
            line = len(rows)
            self.assertLess(rows[0], KINDS_TOP + line, "on the top line")
            first_title = window.title(wizard)
            # More kinds follow than the list shows: End reaches the last one and shows it on
            # the bottom line.
            window.key("End")
            window.sync(wizard)
            wait_until(lambda: window.title(wizard) != first_title, what="the last kind chosen")
            last = self.shot(window, "dbtype-kinds-end.png", wizard)
            rows = self.highlighted_rows(window, last, KINDS_HIGHLIGHT_X, KINDS_TOP,
                                         KINDS_BOTTOM)
            self.assertEqual(len(rows), line, "the last kind is drawn, highlighted")
            self.assertGreater(rows[-1] + line, KINDS_BOTTOM - 1, "on the bottom line")
            window.key("Escape")
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            window.close()

    def test_the_connection_type_of_a_source_is_changed_to_text(self):
        csv = os.path.join(self.dir.name, "csv")
        os.makedirs(csv)
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            window.sync()
            window.key("alt+e")
            window.sync()
            wait_until(lambda: self.popups(window), what="the Edit menu")
            window.key("b")
            window.sync()
            window.key("c")
            wizard = window.wait_for_window("^Connection Type: dBASE$")
            window.focus(wizard)
            window.sync(wizard)
            self.shot(window, "dbtype-kinds.png", wizard)
            # The kinds stand by their number: text follows dBASE.
            window.click(TYPE_LIST_X, TYPE_LIST_Y, window=wizard)
            window.key("Home")
            for _ in range(40):
                if window.title(wizard) == "Connection Type: dBASE":
                    break
                window.key("Down")
                window.sync(wizard)
            window.key("Down")
            window.sync(wizard)
            wait_until(lambda: window.title(wizard) == "Connection Type: Text",
                       what="the title following the chosen kind")
            self.shot(window, "dbtype-text.png", wizard)
            window.click(TYPE_NEXT_X, TYPE_BUTTONS_Y, window=wizard)
            window.sync(wizard)
            self.shot(window, "dbtype-connection.png", wizard)
            window.click(TYPE_URL_X, TYPE_URL_Y, window=wizard)
            window.key("ctrl+a")
            window.type(csv)
            window.sync(wizard)
            window.click(TYPE_NEXT_X, TYPE_BUTTONS_Y, window=wizard)
            window.sync(wizard)
            self.shot(window, "dbtype-details.png", wizard)
            window.click(TYPE_FINISH_X, TYPE_BUTTONS_Y, window=wizard)
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            window.focus()
            window.sync()
            window.key("ctrl+s")
            window.sync()
            wait_until(lambda: login_of(self.odb).get("url", "").startswith("qdbc:flat:"),
                       what="the new kind saved")
            window.close()
        subprocess.run(["unzip", "-t", self.odb], check=True, capture_output=True)
        self.assertEqual(login_of(self.odb)["url"], "qdbc:flat:" + file_url(csv))
        settings = settings_of(self.odb)
        # the text kind's own settings come in; dBASE's go
        self.assertEqual(settings.get("Extension"), ("string", "txt"))
        self.assertNotIn("ShowDeleted", settings)

    def test_the_wizard_makes_a_new_database_and_opens_it(self):
        new = os.path.join(self.dir.name, "made by hand.odb")
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            wizard = self.open_wizard(window)
            self.shot(window, "dbwizard-start.png", wizard)
            # A new database is what the wizard offers first: Next goes to the last step.
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            window.click(LOCATION_X, LOCATION_Y, window=wizard)
            window.key("ctrl+a")
            window.type(new)
            window.sync(wizard)
            self.shot(window, "dbwizard-final.png", wizard)
            before = window.windows()
            window.click(FINISH_X, BUTTONS_Y, window=wizard)
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            opened = wait_until(lambda: [w for w in window.windows() if w not in before],
                                what="the new database's window")[-1]
            window.sync(opened)
            path = self.shot(window, "dbwizard-opened.png", opened)
            # A database window: its Forms category chosen in the category pane.
            self.assertEqual(window.pixel(path, CATEGORY_X, CATEGORY_Y), CHOSEN)
            self.assertEqual(window.title(opened), "made by hand.odb")
            window.close(opened)
            window.close()
        subprocess.run(["unzip", "-t", new], check=True, capture_output=True)
        from odf.namespaces import DBNS, XLINKNS
        from odf.opendocument import load
        hrefs = []

        def walk(node):
            if node.qname == (DBNS, "connection-resource"):
                hrefs.append(node.getAttrNS(XLINKNS, "href"))
            for child in node.childNodes:
                if child.nodeType == child.ELEMENT_NODE:
                    walk(child)

        walk(load(new).body)
        self.assertEqual(hrefs, ["qdbc:embedded:hsqldb"])

    def test_the_wizard_makes_a_document_of_an_ldap_address_book(self):
        made = os.path.join(self.dir.name, "directory.odb")
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            wizard = self.open_wizard(window)
            # An existing database, of the last kind the list offers.
            window.click(EXISTING_X, EXISTING_Y, window=wizard)
            window.click(KINDS_X, KINDS_Y, window=wizard)
            window.key("End")
            window.sync(wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            # no server yet: the steps after this one are closed
            self.shot(window, "dbwizard-ldap-empty.png", wizard)
            for y, text in ((HOST_Y, "127.0.0.1"), (PORT_Y, "3890"),
                            (BASEDN_Y, "dc=example,dc=org")):
                window.click(FIELD_X, y, window=wizard)
                window.key("ctrl+a")
                window.type(text)
            window.sync(wizard)
            self.shot(window, "dbwizard-ldap.png", wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)  # the login
            window.sync(wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)  # the last step
            window.sync(wizard)
            window.click(OPEN_X, OPEN_Y, window=wizard)
            window.click(LOCATION_X, LOCATION_Y, window=wizard)
            window.key("ctrl+a")
            window.type(made)
            window.sync(wizard)
            window.click(FINISH_X, BUTTONS_Y, window=wizard)
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            window.close()
        subprocess.run(["unzip", "-t", made], check=True, capture_output=True)
        from odf.namespaces import DBNS, XLINKNS
        from odf.opendocument import load
        hrefs = []

        def walk(node):
            if node.qname == (DBNS, "connection-resource"):
                hrefs.append(node.getAttrNS(XLINKNS, "href"))
            for child in node.childNodes:
                if child.nodeType == child.ELEMENT_NODE:
                    walk(child)

        walk(load(made).body)
        self.assertEqual(hrefs, ["qdbc:address:ldap:127.0.0.1:3890"])
        self.assertEqual(settings_of(made)["BaseDN"], ("string", "dc=example,dc=org"))

    def test_the_wizard_makes_a_document_of_a_thunderbird_address_book(self):
        made = os.path.join(self.dir.name, "contacts.odb")
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            wizard = self.open_wizard(window)
            # From the end of the list: LDAP, the spreadsheet, the two Outlook books, then
            # Thunderbird's.
            window.click(EXISTING_X, EXISTING_Y, window=wizard)
            window.click(KINDS_X, KINDS_Y, window=wizard)
            window.key("End", "Up", "Up", "Up", "Up")
            window.sync(wizard)
            self.shot(window, "dbwizard-thunderbird.png", wizard)
            # Nothing to connect to: Finish goes to the last step at once.
            window.click(FINISH_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            self.shot(window, "dbwizard-thunderbird-last.png", wizard)
            window.click(OPEN_X, OPEN_Y, window=wizard)
            window.click(LOCATION_X, LOCATION_Y, window=wizard)
            window.key("ctrl+a")
            window.type(made)
            window.sync(wizard)
            window.click(FINISH_X, BUTTONS_Y, window=wizard)
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            window.close()
        subprocess.run(["unzip", "-t", made], check=True, capture_output=True)
        self.assertEqual(login_of(made)["url"], "qdbc:address:thunderbird:")


    def open_properties(self, window):
        window.sync()
        window.key("alt+e")
        window.sync()
        wait_until(lambda: self.popups(window), what="the Edit menu")
        window.key("b")
        window.sync()
        window.key("p")
        dialog = window.wait_for_window("^Database Properties$")
        window.focus(dialog)
        window.sync(dialog)
        return dialog

    def test_a_missing_folder_typed_for_the_tables_is_made_on_yes(self):
        made = os.path.join(self.dir.name, "made", "tables")
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            dialog = self.open_properties(window)
            window.click(URL_X, URL_Y, window=dialog)
            window.key("ctrl+a")
            window.type(made)
            window.sync(dialog)
            # Leaving the field asks whether the folder is to be made.
            window.key("Tab")
            question = window.wait_for_window("^QueryBox$")
            window.focus(question)
            window.sync(question)
            self.shot(window, "dbadmin-missing-folder.png", question)
            self.assertFalse(os.path.exists(made))
            window.key("Return")  # Yes, the default
            wait_until(lambda: question not in window.windows(), what="the question closing")
            self.assertTrue(os.path.isdir(made))
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "dbadmin-folder-made.png", dialog)
            window.click(OK_X, OK_Y, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.focus()
            window.sync()
            window.key("ctrl+s")
            window.sync()
            wait_until(lambda: login_of(self.odb).get("url") == "qdbc:dbase:" + file_url(made),
                       what="the new folder saved as the URL")
            window.close()
        subprocess.run(["unzip", "-t", self.odb], check=True, capture_output=True)

    def test_the_wizard_makes_a_document_of_a_spreadsheet(self):
        from odf.opendocument import OpenDocumentSpreadsheet
        from odf.table import Table, TableCell, TableRow
        from odf.text import P
        sheet = os.path.join(self.dir.name, "stock.ods")
        document = OpenDocumentSpreadsheet()
        table = Table(name="Stock")
        row = TableRow()
        cell = TableCell(valuetype="string")
        cell.addElement(P(text="bolt"))
        row.addElement(cell)
        table.addElement(row)
        document.spreadsheet.addElement(table)
        document.save(sheet)
        made = os.path.join(self.dir.name, "sheet.odb")
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            wizard = self.open_wizard(window)
            # An existing database: the spreadsheet stands just above LDAP, the last kind.
            window.click(EXISTING_X, EXISTING_Y, window=wizard)
            window.click(KINDS_X, KINDS_Y, window=wizard)
            window.key("End", "Up")
            window.sync(wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            window.click(PATH_X, PATH_Y, window=wizard)
            window.type(sheet)
            window.click(PASSWORD_X, PASSWORD_Y, window=wizard)
            window.sync(wizard)
            self.shot(window, "dbwizard-spreadsheet.png", wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)  # the last step
            window.sync(wizard)
            window.click(OPEN_X, OPEN_Y, window=wizard)
            window.click(LOCATION_X, LOCATION_Y, window=wizard)
            window.key("ctrl+a")
            window.type(made)
            window.sync(wizard)
            window.click(FINISH_X, BUTTONS_Y, window=wizard)
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            window.close()
        subprocess.run(["unzip", "-t", made], check=True, capture_output=True)
        self.assertEqual(login_of(made), {"url": "qdbc:kolv:" + file_url(sheet),
                                          "password": "true"})


class WindowDatabaseWizardPages(unittest.TestCase):
    """The wizard's pages walked by keys and clicks: a MySQL server through JDBC with its
    login, a folder of text files, each page's screenshot kept."""

    prefix = "windowdbwizard-"
    setUp = WindowDataSourceProperties.setUp
    tearDown = WindowDataSourceProperties.tearDown

    shot = WindowDataSourceProperties.shot
    popups = WindowDataSourceProperties.popups

    open_wizard = WindowDataSourceProperties.open_wizard

    def choose_kind(self, window, wizard, downs):
        """An existing database of the kind that many entries below the first."""
        window.click(EXISTING_X, EXISTING_Y, window=wizard)
        window.click(KINDS_X, KINDS_Y, window=wizard)
        window.key("Home", *(["Down"] * downs))
        window.sync(wizard)
        window.click(NEXT_X, BUTTONS_Y, window=wizard)
        window.sync(wizard)

    def save_as(self, window, wizard, made, register):
        if not register:
            window.click(NO_REGISTER_X, NO_REGISTER_Y, window=wizard)
        window.click(OPEN_X, OPEN_Y, window=wizard)
        window.click(LOCATION_X, LOCATION_Y, window=wizard)
        window.key("ctrl+a")
        window.type(made)
        window.sync(wizard)

    def finish(self, window, wizard):
        window.click(FINISH_X, BUTTONS_Y, window=wizard)
        wait_until(lambda: wizard not in window.windows(), what="the wizard closing")

    def test_a_mysql_server_through_jdbc_with_its_login(self):
        made = os.path.join(self.dir.name, "mysql.odb")
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            wizard = self.open_wizard(window)
            self.choose_kind(window, wizard, 3)  # MySQL
            # the way to it: JDBC, the third step named after it at once
            window.click(WAY_X, WAY_JDBC_Y, window=wizard)
            window.sync(wizard)
            self.shot(window, "dbwizard-mysql-way.png", wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            window.click(FIELD_X, DATABASE_Y, window=wizard)
            window.type("shop")
            window.key("Tab")
            window.type("db.example")
            window.key("Tab", "ctrl+a")
            window.type("3307")
            window.sync(wizard)
            self.shot(window, "dbwizard-mysql-jdbc.png", wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            window.click(FIELD_X, USER_Y, window=wizard)
            window.type("anna")
            window.click(NEEDS_PASSWORD_X, NEEDS_PASSWORD_Y, window=wizard)
            window.sync(wizard)
            self.shot(window, "dbwizard-login.png", wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            self.save_as(window, wizard, made, register=False)
            self.shot(window, "dbwizard-save.png", wizard)
            self.finish(window, wizard)
            window.close()
        subprocess.run(["unzip", "-t", made], check=True, capture_output=True)
        self.assertEqual(login_of(made), {"url": "qdbc:mysql:jdbc:db.example:3307/shop",
                                          "password": "true"})
        self.assertEqual(user_of(made), "anna")
        self.assertEqual(settings_of(made)["JavaDriverClass"],
                         ("string", "com.mysql.jdbc.Driver"))

    def test_an_ado_source_with_its_login(self):
        made = os.path.join(self.dir.name, "ado.odb")
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            wizard = self.open_wizard(window)
            self.choose_kind(window, wizard, 9)  # ADO, after Adabas D
            window.click(PATH_X, PATH_Y, window=wizard)
            window.type("PROVIDER=MSDASQL;DSN=shop")
            window.sync(wizard)
            self.shot(window, "dbwizard-ado.png", wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            window.click(FIELD_X, USER_Y, window=wizard)
            window.type("anna")
            window.sync(wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            self.save_as(window, wizard, made, register=False)
            self.finish(window, wizard)
            window.close()
        subprocess.run(["unzip", "-t", made], check=True, capture_output=True)
        self.assertEqual(login_of(made)["url"], "qdbc:ado:PROVIDER=MSDASQL;DSN=shop")
        self.assertEqual(user_of(made), "anna")

    def test_a_folder_of_text_files_with_its_format(self):
        tables = os.path.join(self.dir.name, "csv")
        os.makedirs(tables)
        made = os.path.join(self.dir.name, "text.odb")
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            wizard = self.open_wizard(window)
            self.choose_kind(window, wizard, 1)  # Text
            window.click(PATH_X, PATH_Y, window=wizard)
            window.type(tables)
            window.click(CSV_X, CSV_Y, window=wizard)
            window.sync(wizard)
            self.shot(window, "dbwizard-text.png", wizard)
            # Finish on a page before the last goes to the last
            window.click(FINISH_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            self.save_as(window, wizard, made, register=True)
            self.finish(window, wizard)
            window.close()
        subprocess.run(["unzip", "-t", made], check=True, capture_output=True)
        self.assertEqual(login_of(made)["url"], "qdbc:flat:" + file_url(tables))
        self.assertEqual(settings_of(made)["Extension"], ("string", "csv"))

    def pick(self, window, title, path, replace=False):
        """Answers the picker of that title by typing the path into its name box, and with
        replace its question whether to replace the file by Yes."""
        picker = window.wait_for_window("^%s$" % title)
        window.focus(picker)
        window.sync(picker)
        window.key("ctrl+a")
        window.type(path)
        shown = window.windows()
        window.key("Return")
        if replace:
            question = wait_until(lambda: [w for w in window.windows() if w not in shown],
                                  what="the question")[-1]
            window.focus(question)
            window.sync(question)
            window.click(*QUESTION_YES, window=question)
        wait_until(lambda: picker not in window.windows(), what="the picker closing")

    def test_browse_chooses_the_folder_and_the_document_in_the_pickers(self):
        tables = os.path.join(self.dir.name, "dbf")
        os.makedirs(tables)
        # A file of that name is there: the file picker asks once whether to replace it.
        made = os.path.join(self.dir.name, "picked.odb")
        with open(made, "w") as f:
            f.write("old")
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            wizard = self.open_wizard(window)
            self.choose_kind(window, wizard, 0)  # dBASE
            window.click(BROWSE_X, BROWSE_PATH_Y, window=wizard)
            self.pick(window, "Select Folder", tables)
            window.focus(wizard)
            window.sync(wizard)
            window.click(NEXT_X, BUTTONS_Y, window=wizard)
            window.sync(wizard)
            window.click(OPEN_X, OPEN_Y, window=wizard)
            window.click(BROWSE_X, BROWSE_LOCATION_Y, window=wizard)
            self.pick(window, "Save the document as", made, replace=True)
            window.focus(wizard)
            window.sync(wizard)
            self.shot(window, "dbwizard-picked.png", wizard)
            self.finish(window, wizard)
            window.close()
        subprocess.run(["unzip", "-t", made], check=True, capture_output=True)
        self.assertEqual(login_of(made)["url"], "qdbc:dbase:" + file_url(tables))

    def test_an_existing_document_chosen_to_open_opens_in_a_window_of_its_own(self):
        other = os.path.join(self.dir.name, "other")
        os.makedirs(os.path.join(other, "tables"))
        register_database(other, "Other", "qdbc:dbase:" + file_url(
            os.path.join(other, "tables")), PROGRAM)
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            wizard = self.open_wizard(window)
            window.click(OPEN_EXISTING_X, OPEN_EXISTING_Y, window=wizard)
            window.sync(wizard)
            self.shot(window, "dbwizard-open-existing.png", wizard)
            window.click(OPEN_BUTTON_X, OPEN_BUTTON_Y, window=wizard)
            chooser = window.wait_for_window("^Open$")
            window.focus(chooser)
            window.sync(chooser)
            window.type(os.path.join(other, "other.odb"))
            window.key("Return")
            wait_until(lambda: wizard not in window.windows(), what="the wizard closing")
            opened = window.wait_for_window("^other.odb$")
            window.sync(opened)
            path = self.shot(window, "dbwizard-opened-existing.png", opened)
            # A database window: its Forms category chosen in the category pane.
            self.assertEqual(window.pixel(path, CATEGORY_X, CATEGORY_Y), CHOSEN)
            window.close()


def user_of(odb):
    """The user name of the connection's login, as python3-odf reads it."""
    from odf.namespaces import DBNS
    from odf.opendocument import load
    found = []

    def walk(node):
        if node.qname == (DBNS, "login"):
            found.append(node.getAttrNS(DBNS, "user-name"))
        for child in node.childNodes:
            if child.nodeType == child.ELEMENT_NODE:
                walk(child)

    walk(load(odb).body)
    return found[0] if found else None


if __name__ == "__main__":
    unittest.main()
