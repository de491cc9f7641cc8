"""Save As and Send as E-mail of the database window as a person uses them, on an X display of
the test's own: File > Save As into a folder nobody can write shows an error and changes
nothing; a name typed into the file dialog, and the document is a new
.odb beside the first (unzip and python3-odf read it, the office opens it), named in the
window's title; the first file stays as it was. File > Send > Document as E-mail hands a copy
to the desktop's mail program through the office's simple mail: a stand-in xdg-email first on
PATH records its arguments, and the attached file is a database document unzip and python3-odf
read. When the mail program finds none to open the mail with (xdg-email's exit code 3), the
window says the mail could not be sent. The screenshots are kept in the build's
Testing/window-shots."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

from dbdocument import register_database, SQLITE_ODBC, run_sqlite, sqlite_odbc_source
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
ODF_READ = ("import sys\n"
            "from odf.opendocument import load\n"
            "from odf.namespaces import XLINKNS\n"
            "d = load(sys.argv[1])\n"
            "print(d.mimetype)\n"
            "def walk(n):\n"
            "  for c in n.childNodes:\n"
            "    if c.nodeType != c.ELEMENT_NODE: continue\n"
            "    if c.qname[1] == 'connection-resource': print(c.getAttrNS(XLINKNS, 'href'))\n"
            "    walk(c)\n"
            "walk(d.body)\n")
# Records each call's arguments, one a line, and a last line "end" once all are written.
MAIL_STAND_IN = """#!/bin/sh
for a in "$@"; do printf '%%s\\n' "$a"; done > "%s.part"
echo end >> "%s.part"
mv "%s.part" "%s"
"""
# xdg-email where no mail program is set up: its message, and its exit code 3.
NO_MAIL_PROGRAM = """#!/bin/sh
echo "xdg-email: no method available for opening 'mailto:'" >&2
exit 3
"""


class WindowApplicationSaveAs(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.exists(SQLITE_ODBC),
                        "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
        for tool, package in (("unzip", "unzip"), ("sqlite3", "sqlite3")):
            self.assertTrue(shutil.which(tool), "%s is missing: apt-get install %s" % (tool, package))
        try:
            import odf  # noqa: F401
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf")
        self.dir = tempfile.TemporaryDirectory(prefix="windowsaveas-")
        root = self.dir.name
        db = os.path.join(root, "shop.db")
        run_sqlite(db, "CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME TEXT);")
        odbc = sqlite_odbc_source(root, "shop", db)
        user = register_database(root, "Shop", "qdbc:odbc:shop", PROGRAM)
        self.odb = os.path.join(root, "shop.odb")
        bin_dir = os.path.join(root, "bin")
        os.mkdir(bin_dir)
        self.record = os.path.join(root, "mail-call")
        self.stand_in = stand_in = os.path.join(bin_dir, "xdg-email")
        with open(stand_in, "w") as f:
            f.write(MAIL_STAND_IN % ((self.record,) * 4))
        os.chmod(stand_in, stat.S_IRWXU)
        self.env = dict(odbc, QUOR_USER_DIR=user, PATH=bin_dir + ":" + os.environ["PATH"])

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def file_menu(self, window, *keys):
        before = window.windows()
        window.key("alt+f")
        wait_until(lambda: [w for w in window.windows() if w not in before],
                   what="the File menu")
        for k in keys:
            window.key(k)
            window.sync()

    def acknowledge(self, window, box, shot):
        """The message box pictured and closed by its default button."""
        window.focus(box)
        window.sync(box)
        self.shot(window, shot, box)
        window.key("Return")
        wait_until(lambda: box not in window.windows(), what="the box closing")

    def check_database_document(self, path):
        self.assertEqual(subprocess.run(["unzip", "-tq", path]).returncode, 0,
                         "unzip -t finds %s broken" % path)
        read = subprocess.run(["/usr/bin/python3", "-c", ODF_READ, path], capture_output=True,
                              text=True)
        self.assertEqual(read.returncode, 0, read.stderr)
        self.assertEqual(read.stdout, "application/vnd.oasis.opendocument.base\nqdbc:odbc:shop\n")

    def test_save_as_names_a_new_file_and_send_attaches_a_copy(self):
        with open(self.odb, "rb") as f:
            first = f.read()
        copy = os.path.join(self.dir.name, "copy.odb")
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            self.assertEqual(window.title(), "shop.odb")
            # A folder nobody can write, not even the system's administrator: the error names
            # it, and the window stays with its document.
            self.file_menu(window, "a")
            dialog = window.wait_for_window("^Save As$")
            window.focus(dialog)
            window.sync(dialog)
            before = window.windows()
            window.type("/proc/nowhere")
            window.key("Return")
            self.acknowledge(window, wait_until(
                lambda: [w for w in window.windows() if w not in before and w != dialog],
                what="the error")[-1], "saveas-refused.png")
            self.assertEqual(window.title(), "shop.odb")
            self.assertFalse(os.path.exists("/proc/nowhere.odb"))

            self.file_menu(window, "a")
            dialog = window.wait_for_window("^Save As$")
            window.focus(dialog)
            window.sync(dialog)
            # A name without folder and extension: beside the document, ".odb" added.
            window.type("copy")
            self.shot(window, "saveas-dialog.png", dialog)
            window.key("Return")
            wait_until(lambda: dialog not in window.windows(), what="the file dialog closing")
            wait_until(lambda: os.path.exists(copy), what="copy.odb written")
            wait_until(lambda: window.title() == "copy.odb", what="the title naming copy.odb")
            self.shot(window, "saveas-saved.png")
            self.check_database_document(copy)
            with open(self.odb, "rb") as f:
                self.assertEqual(f.read(), first, "the first file stays as it was")

            self.file_menu(window, "d", "e")
            wait_until(lambda: os.path.exists(self.record), what="the mail program called")
            with open(self.record) as f:
                call = f.read().splitlines()
            # The office's mail helper asks for UTF-8 and hands the copy over as one argument.
            self.assertEqual(len(call), 4, call)
            self.assertEqual(call[:2], ["--utf8", "--attach"])
            self.assertEqual(call[3], "end")
            attached = call[2]
            self.assertEqual(os.path.basename(attached), "copy.odb")
            self.assertNotEqual(os.path.dirname(attached), self.dir.name)
            self.assertEqual(stat.S_IMODE(os.stat(os.path.dirname(attached)).st_mode), 0o700)
            self.check_database_document(attached)
            self.assertTrue(window.alive(), window.output())
            shutil.rmtree(os.path.dirname(attached))

            # No mail program to open the mail: the box says the mail did not go.
            with open(self.stand_in, "w") as f:
                f.write(NO_MAIL_PROGRAM)
            self.file_menu(window, "d", "e")
            self.acknowledge(window, window.wait_for_window("^Send as E-mail$"),
                             "saveas-mail-failed.png")
            self.assertTrue(window.alive(), window.output())

        # The new file opens in a window named after it.
        with OfficeWindow(PROGRAM, [copy], env=self.env) as window:
            window.sync()
            self.assertEqual(window.title(), "copy.odb")
            self.shot(window, "saveas-reopened.png")


if __name__ == "__main__":
    unittest.main()
