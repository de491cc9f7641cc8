"""The Adabas statistics as a person opens them on an X display of the test's own: quoroffice
opens a database document of an Adabas data source; the Adabas driver reaches, through the
test client library that has the Adabas client's name, a PostgreSQL server the test starts
(psqlODBC), whose schema named as the user in upper case holds the system tables.
Edit > Database > Properties opens the dialog, a click on the Adabas tab shows the page, and
its button opens the statistics dialog. Its fields are read-only: typing into them changes no
pixel, and they have the face colour. With SELECT revoked on the sizes table the dialog says once that figures are missing.
The screenshots are kept in the build's Testing/window-shots."""

import os
import shutil
import socket
import subprocess
import tempfile
import unittest

from dbdocument import register_database
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PG_BIN = "/usr/lib/postgresql/15/bin/"
PSQLODBC = "/usr/lib/x86_64-linux-gnu/odbc/psqlodbca.so"
CLIENT = os.path.join(os.environ.get("QUOR_BUILD_DIR", ""),
                      "connectivity/source/drivers/adabas/qa/client/libSQLOD32.so")
USER = "quor"
TABLES = """
CREATE SCHEMA "QUOR";
CREATE TABLE "QUOR"."SERVERDBSTATISTICS" (serverdbsize INTEGER, unusedpages INTEGER);
INSERT INTO "QUOR"."SERVERDBSTATISTICS" VALUES (1000, 300);
CREATE TABLE "QUOR"."DATADEVSPACES" (devspacename VARCHAR(40));
INSERT INTO "QUOR"."DATADEVSPACES" VALUES ('DAT_0001'), ('DAT_0002');
CREATE TABLE "QUOR"."CONFIGURATION" (description VARCHAR(40), value VARCHAR(80));
INSERT INTO "QUOR"."CONFIGURATION" VALUES ('SYS DEVSPACE NAME', '/db/sys.dev'),
    ('TRANSACTION LOG NAME', '/db/log.dev');
"""
# Where a person clicks in the properties dialog: the Adabas tab and the page's statistics
# button; in the statistics dialog the size field.
TAB_X, TAB_Y = 150, 16
STATISTICS_X, STATISTICS_Y = 230, 310
SIZE_X, SIZE_Y = 270, 187
READ_ONLY_FACE = (192, 192, 192)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def as_server_user(argv):
    """Servers refuse to run as root: the command as nobody then."""
    return ["runuser", "-u", "nobody", "--"] + argv if os.geteuid() == 0 else argv


class PostgresServer:
    """A PostgreSQL of the test's own on a free loopback port; logins from there are trusted."""

    def __init__(self):
        # A folder of its own: the server's user must reach it.
        self.root = root = tempfile.mkdtemp(prefix="windowadabas-pg-")
        self.port = free_port()
        if os.geteuid() == 0:
            shutil.chown(root, "nobody", "nogroup")
        subprocess.run(as_server_user([PG_BIN + "initdb", "-D", root + "/data", "-U", USER,
                                       "--auth=trust", "-E", "UTF8", "--locale=C"]),
                       check=True, capture_output=True)
        subprocess.run(as_server_user([PG_BIN + "pg_ctl", "-D", root + "/data", "-l",
                                       root + "/log", "-w", "-t", "120", "-o",
                                       "-p %d -k %s -c listen_addresses=127.0.0.1 -c fsync=off"
                                       % (self.port, root), "start"]),
                       check=True, capture_output=True)

    def psql(self, sql):
        subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
                        str(self.port), "-U", USER, "-d", "postgres", "-c", sql], check=True,
                       capture_output=True)

    def stop(self):
        subprocess.run(as_server_user([PG_BIN + "pg_ctl", "-D", self.root + "/data", "-m",
                                       "immediate", "-w", "stop"]), capture_output=True)
        shutil.rmtree(self.root, ignore_errors=True)


class WindowAdabasStatistics(unittest.TestCase):
    def setUp(self):
        for path, package in ((PG_BIN + "initdb", "postgresql"), (PSQLODBC, "odbc-postgresql"),
                              ("/usr/bin/psql", "postgresql-client"),
                              ("/usr/bin/convert", "imagemagick")):
            self.assertTrue(os.path.exists(path), "%s is missing: apt-get install %s"
                            % (path, package))
        self.assertTrue(os.path.exists(CLIENT), "the test client library is not built: " + CLIENT)
        self.dir = tempfile.TemporaryDirectory(prefix="windowadabas-")
        self.addCleanup(self.dir.cleanup)
        root = self.dir.name
        self.server = PostgresServer()
        self.addCleanup(self.server.stop)
        self.server.psql(TABLES)
        odbc = os.path.join(root, "odbc")
        os.makedirs(odbc)
        with open(os.path.join(odbc, "odbcinst.ini"), "w") as f:
            f.write("[PostgreSQL]\nDriver=%s\n" % PSQLODBC)
        with open(os.path.join(odbc, "odbc.ini"), "w") as f:
            f.write("[:STATS]\nDriver=PostgreSQL\nServername=127.0.0.1\nPort=%d\n"
                    "Database=postgres\n" % self.server.port)
        self.user = register_database(root, "Statistics", "qdbc:adabas::STATS", PROGRAM,
                                      user_name=USER)
        self.odb = os.path.join(root, "statistics.odb")
        dbroot = os.path.join(root, "dbroot")
        os.makedirs(dbroot)
        self.env = {"QUOR_USER_DIR": self.user, "DBROOT": dbroot, "ODBCSYSINI": odbc,
                    "ODBCINI": os.path.join(odbc, "odbc.ini"),
                    "LD_LIBRARY_PATH": os.path.dirname(CLIENT) + ":" +
                    os.environ.get("LD_LIBRARY_PATH", "")}

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def pixels(self, window, path):
        return window.run(["convert", path, "-depth", "8", "rgb:-"])

    def popups(self, window):
        return [w for w in window.windows() if window.title(w) == ""]

    def open_page(self, window):
        """Edit > Database > Properties, then the Adabas tab: the dialog."""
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
        window.click(TAB_X, TAB_Y, window=dialog)
        window.sync(dialog)
        return dialog

    def open_statistics(self, window, dialog):
        window.click(STATISTICS_X, STATISTICS_Y, window=dialog)
        return window.wait_for_window("^Database Statistics$")

    def test_the_statistics_show_read_only_figures(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            dialog = self.open_page(window)
            self.shot(window, "adabas-page.png", dialog)
            statistics = self.open_statistics(window, dialog)
            window.focus(statistics)
            window.sync(statistics)
            # Typing into a read-only field changes nothing a person sees.
            window.click(SIZE_X, SIZE_Y, window=statistics)
            window.sync(statistics)
            before = self.shot(window, "adabas-statistics.png", statistics)
            window.type("999")
            window.key("BackSpace")
            window.sync(statistics)
            after = self.shot(window, "adabas-statistics-typed.png", statistics)
            self.assertEqual(self.pixels(window, before), self.pixels(window, after))
            # Read-only fields have the face colour, not the white of fields one edits.
            self.assertEqual(window.pixel(after, SIZE_X + 60, SIZE_Y), READ_ONLY_FACE)
            self.assertEqual([w for w in window.windows()
                              if window.title(w) == "Database Statistics"], [statistics])
            window.key("Return")
            wait_until(lambda: statistics not in window.windows(),
                       what="the statistics closing")
            window.focus(dialog)
            window.key("Escape")
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.close()

    def test_missing_rights_are_said_once(self):
        self.server.psql('REVOKE SELECT ON "QUOR"."SERVERDBSTATISTICS" FROM quor')
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            dialog = self.open_page(window)
            window.click(STATISTICS_X, STATISTICS_Y, window=dialog)
            # The box comes before the statistics dialog, and only one.
            box = window.wait_for_window("^Quor Base$")
            window.focus(box)
            window.sync(box)
            self.shot(window, "adabas-unavailable.png", box)
            window.key("Return")
            wait_until(lambda: box not in window.windows(), what="the box closing")
            statistics = window.wait_for_window("^Database Statistics$")
            window.focus(statistics)
            window.sync(statistics)
            self.assertEqual([w for w in window.windows() if window.title(w) == "Quor Base"], [])
            self.shot(window, "adabas-statistics-empty.png", statistics)
            window.key("Return")
            wait_until(lambda: statistics not in window.windows(),
                       what="the statistics closing")
            window.focus(dialog)
            window.key("Escape")
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            window.close()


if __name__ == "__main__":
    unittest.main()
