"""A database document registered under a name in a fresh user directory, as the database
windows' tests need one: the document names its data source by a connection URL, the user
directory holds the office's default configuration and the registration."""
import os
import shutil
import subprocess
import tempfile
import zipfile
from xml.sax.saxutils import quoteattr

MEDIA_TYPE = "application/vnd.oasis.opendocument.base"
CONTENT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:db="urn:oasis:names:tc:opendocument:xmlns:database:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2"><office:body><office:database>
<db:data-source><db:connection-data><db:connection-resource xlink:href=%s/>
<db:login%s db:is-password-required="false"/></db:connection-data></db:data-source>
</office:database></office:body></office:document-content>
"""
MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="%s"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
""" % MEDIA_TYPE
REGISTRATION = """<?xml version="1.0" encoding="UTF-8"?>
<changes root="org.lumivex.Office.DataAccess">
  <set name="RegisteredNames">
    <node name=%s op="replace">
      <prop name="Location">%s</prop>
    </node>
  </set>
</changes>
"""


def file_url(path):
    return "file://" + os.path.abspath(path)


def register_database(root, name, url, program, user_name=None):
    """Writes root/NAME.odb over the connection URL and a user directory root/user in which it
    is registered as NAME; answers the user directory (the office's QUOR_USER_DIR)."""
    odb = os.path.join(root, name.lower() + ".odb")
    login = " db:user-name=%s" % quoteattr(user_name) if user_name else ""
    with zipfile.ZipFile(odb, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), MEDIA_TYPE)
        z.writestr("content.xml", CONTENT % (quoteattr(url), login), zipfile.ZIP_DEFLATED)
        z.writestr("META-INF/manifest.xml", MANIFEST, zipfile.ZIP_DEFLATED)
    user = os.path.join(root, "user")
    config = os.path.join(user, "config")
    shutil.copytree(os.path.join(program, "..", "config", "defaults"),
                    os.path.join(config, "defaults"))
    os.makedirs(os.path.join(config, "user"))
    with open(os.path.join(config, "user", "org.lumivex.Office.DataAccess.qcu"), "w") as f:
        f.write(REGISTRATION % (quoteattr(name), file_url(odb)))
    return user


SQLITE_ODBC = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"


def sqlite_odbc_source(root, dsn, database):
    """Writes root/odbcinst.ini, in which SQLite's ODBC driver is "SQLite3", and root/odbc.ini
    with the data source DSN over the database file; answers the environment that makes them
    the office's (ODBCSYSINI, ODBCINI)."""
    with open(os.path.join(root, "odbcinst.ini"), "w") as f:
        f.write("[SQLite3]\nDriver=%s\nThreading=0\n" % SQLITE_ODBC)
    with open(os.path.join(root, "odbc.ini"), "w") as f:
        f.write("[%s]\nDriver=SQLite3\nDatabase=%s\n" % (dsn, database))
    return {"ODBCSYSINI": root, "ODBCINI": os.path.join(root, "odbc.ini")}


MARIADB_ODBC = "/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so"


def mariadb_odbc_source(root, dsn, port):
    """Writes root/odbcinst.ini, in which MariaDB's ODBC driver is "MariaDB", and root/odbc.ini
    with the data source DSN on the database quordb of the server on the loopback port; answers
    the environment that makes them the office's (ODBCSYSINI, ODBCINI)."""
    with open(os.path.join(root, "odbcinst.ini"), "w") as f:
        f.write("[MariaDB]\nDriver=%s\nThreading=0\n" % MARIADB_ODBC)
    with open(os.path.join(root, "odbc.ini"), "w") as f:
        f.write("[%s]\nDriver=MariaDB\nServer=127.0.0.1\nPort=%d\nDatabase=quordb\n"
                % (dsn, port))
    return {"ODBCSYSINI": root, "ODBCINI": os.path.join(root, "odbc.ini")}


def run_sqlite(database, sql):
    """sqlite3's output for the statements; it waits up to 20 s for a lock the office holds
    while it writes."""
    return subprocess.run(["sqlite3", "-cmd", ".timeout 20000", database, sql], check=True,
                          capture_output=True, text=True).stdout


def _as_server_user(argv):
    return ["runuser", "-u", "nobody", "--"] + argv if os.geteuid() == 0 else argv


class MariadbServer:
    """A MariaDB server of the test's own in root/server on a free port, root reached through
    its socket by the mariadb client; stop() ends it."""

    def __init__(self, root):
        # The server runs as another user, who must reach its folder.
        os.chmod(root, 0o755)
        self.dir = os.path.join(root, "server")
        os.makedirs(self.dir)
        if os.geteuid() == 0:
            subprocess.run(["chown", "-R", "nobody:nogroup", self.dir], check=True)
        self.socket = os.path.join(self.dir, "mysqld.sock")
        subprocess.run(_as_server_user(
            ["mariadb-install-db", "--no-defaults", "--datadir=" + self.dir + "/data",
             "--auth-root-authentication-method=normal", "--skip-test-db",
             "--tmpdir=" + self.dir]), check=True, capture_output=True)
        self.log_name = os.path.join(root, "server.log")
        # A free port can be taken by another test's server before this one binds it: such a
        # start is tried again on another port.
        for attempt in range(5):
            if self._start():
                return
            with open(self.log_name) as f:
                taken = "Address already in use" in f.read()
            if not taken or attempt == 4:
                raise RuntimeError("the MariaDB server did not start (%s)" % self.log_name)

    def _start(self):
        import socket
        import time
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        self.log = open(self.log_name, "w")
        self.process = subprocess.Popen(_as_server_user(
            ["/usr/sbin/mariadbd", "--no-defaults", "--datadir=" + self.dir + "/data",
             "--socket=" + self.socket, "--port=%d" % self.port, "--bind-address=127.0.0.1",
             "--tmpdir=" + self.dir, "--skip-log-bin", "--innodb-buffer-pool-size=16M",
             "--innodb-flush-log-at-trx-commit=0", "--skip-innodb-doublewrite"]),
            stdout=self.log, stderr=subprocess.STDOUT)
        # Asked again while the server runs (the client's own --wait would go on asking a
        # server that has ended); bounded by a generous time no test's pass depends on.
        for _ in range(1200):
            if self.process.poll() is not None:
                self.log.close()
                return False
            if subprocess.run(["mariadb-admin", "--no-defaults", "--socket=" + self.socket,
                               "-uroot", "--connect-timeout=5", "ping"],
                              capture_output=True).returncode == 0:
                return True
            time.sleep(0.1)
        raise RuntimeError("the MariaDB server did not answer (%s)" % self.log_name)

    def root_sql(self, sql):
        """Runs statements as root (on standard input: they may hold passwords); the rows
        tab-separated without a header."""
        return subprocess.run(["mariadb", "--no-defaults", "--socket=" + self.socket, "-uroot",
                               "-N", "-B"], input=sql, check=True, capture_output=True,
                              text=True).stdout

    def stop(self):
        subprocess.run(["mariadb-admin", "--no-defaults", "--socket=" + self.socket, "-uroot",
                        "shutdown"], capture_output=True)
        self.process.wait()
        self.log.close()


MARIADBD = "/usr/sbin/mariadbd"


def mariadb_for_test(test, prefix):
    """Fails the test where MariaDB or its ODBC driver is missing; else a new temporary folder
    named after prefix and a MariadbServer in it, both gone at the test's end."""
    test.assertTrue(os.path.exists(MARIADBD), "MariaDB is missing: apt-get install mariadb-server")
    test.assertTrue(os.path.exists(MARIADB_ODBC),
                    "the MariaDB ODBC driver is missing: apt-get install odbc-mariadb")
    folder = tempfile.TemporaryDirectory(prefix=prefix)
    test.addCleanup(folder.cleanup)
    server = MariadbServer(folder.name)
    test.addCleanup(server.stop)
    return folder, server


def open_in_task_frame(window, url, args):
    """Loads a component URL (".component:DB/...") with its arguments (name, value pairs) into a
    new top frame of the office's task creator, as the database windows' launchers do; answers
    the frame, or None when nothing was loaded."""
    ctx = window.bridge()
    from com.tav.quor.beans import NamedValue, PropertyValue
    creator = ctx.getServiceManager().createInstanceWithContext(
        "com.tav.quor.frame.TaskCreator", ctx)
    frame = creator.createInstanceWithArguments((NamedValue("TopWindow", True),))
    props = tuple(PropertyValue(name, 0, value, 0) for name, value in args)
    return frame if frame.loadComponentFromURL(url, "_self", 0, props) else None


def sqlite_shop_for_test(test, prefix, sql, program):
    """Fails the test where SQLite's ODBC driver or sqlite3 is missing; else a temporary folder
    (gone at the test's end) with the SQLite database shop.db made by sql, the ODBC source
    "shop" over it and shop.odb registered as "Shop". Answers the folder's path, the database's
    and the environment the office runs in."""
    test.assertTrue(os.path.exists(SQLITE_ODBC),
                    "the SQLite ODBC driver is missing: apt-get install libsqliteodbc")
    test.assertTrue(shutil.which("sqlite3"), "sqlite3 is missing: apt-get install sqlite3")
    folder = tempfile.TemporaryDirectory(prefix=prefix)
    test.addCleanup(folder.cleanup)
    database = os.path.join(folder.name, "shop.db")
    run_sqlite(database, sql)
    odbc = sqlite_odbc_source(folder.name, "shop", database)
    user = register_database(folder.name, "Shop", "qdbc:odbc:shop", program)
    return folder.name, database, dict(odbc, QUOR_USER_DIR=user)
