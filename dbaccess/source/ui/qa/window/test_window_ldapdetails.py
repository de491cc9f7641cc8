"""The LDAP page of the data source properties dialog as a person uses it on an X display of the
test's own: quoroffice opens a database document of an LDAP address book of a slapd the test
starts; Edit > Database >
Properties opens the dialog, a click on the LDAP tab shows the page, whose port follows the SSL
check box (each state brings back the port last shown in it: the field's pixels compared); a new
base DN and row count, OK and File > Save save them. python3-odf reads the document and unzip
tests the package. The screenshots are kept in the build's Testing/window-shots."""

import os
import shutil
import socket
import subprocess
import tempfile
import unittest
import zipfile
from xml.sax.saxutils import quoteattr

from dbdocument import MANIFEST, MEDIA_TYPE, register_database
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
SLAPD, SLAPADD = "/usr/sbin/slapd", "/usr/sbin/slapadd"
LDIF = """dn: dc=example,dc=org
objectClass: dcObject
objectClass: organization
o: Example
dc: example

dn: uid=ada,dc=example,dc=org
objectClass: inetOrgPerson
uid: ada
cn: Ada Lovelace
sn: Lovelace
mail: ada@example.org
"""
# Where a person clicks in the dialog: the second tab, the page's base DN, SSL box, port and
# row count fields, and OK.
TAB_X, TAB_Y = 150, 16
# The database window's Tables icon in its category pane.
TABLES_ICON = 60, 112
FIELD_X, BASEDN_Y, SSL_X, SSL_Y, PORT_Y, ROWS_Y = 230, 66, 178, 95, 122, 150
# The port field's box (x, y, width, height) in the dialog.
PORT_BOX = 172, 112, 88, 22
OK_X, OK_Y = 330, 357
CONTENT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:db="urn:oasis:names:tc:opendocument:xmlns:database:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2"><office:body><office:database>
<db:data-source><db:connection-data><db:connection-resource xlink:href=%s/>
<db:login db:is-password-required="false"/></db:connection-data>
<db:application-connection-settings><db:data-source-settings>
<db:data-source-setting db:data-source-setting-name="BaseDN"
 db:data-source-setting-type="string"><db:data-source-setting-value>dc=example,dc=org</db:data-source-setting-value></db:data-source-setting>
</db:data-source-settings></db:application-connection-settings></db:data-source>
</office:database></office:body></office:document-content>
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def accepts(port):
    with socket.socket() as s:
        return s.connect_ex(("127.0.0.1", port)) == 0


def start_slapd(root):
    """A slapd of the test's own with the LDIF's entries on a free loopback port: (process,
    port)."""
    config = os.path.join(root, "slapd.conf")
    os.makedirs(os.path.join(root, "db"))
    with open(config, "w") as f:
        f.write("include /etc/ldap/schema/core.schema\n"
                "include /etc/ldap/schema/cosine.schema\n"
                "include /etc/ldap/schema/inetorgperson.schema\n"
                "pidfile %s/slapd.pid\nmodulepath /usr/lib/ldap\nmoduleload back_mdb\n"
                "database mdb\nmaxsize 10485760\nsuffix \"dc=example,dc=org\"\n"
                "directory %s/db\n" % (root, root))
    with open(os.path.join(root, "data.ldif"), "w") as f:
        f.write(LDIF)
    subprocess.run([SLAPADD, "-f", config, "-l", os.path.join(root, "data.ldif")], check=True,
                   capture_output=True)
    port = free_port()
    process = subprocess.Popen([SLAPD, "-f", config, "-h", "ldap://127.0.0.1:%d/" % port, "-d",
                                "0"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: process.poll() is not None or accepts(port), what="slapd listening")
    if process.poll() is not None:
        raise RuntimeError("slapd ended at start (status %d)" % process.returncode)
    return process, port


def document_of(odb):
    """The document's URL and driver settings as python3-odf reads them."""
    from odf.namespaces import DBNS, XLINKNS
    from odf.opendocument import load
    found = {}
    hrefs = []

    def walk(node):
        if node.qname == (DBNS, "connection-resource"):
            hrefs.append(node.getAttrNS(XLINKNS, "href"))
        if node.qname == (DBNS, "data-source-setting"):
            value = "".join(str(t) for v in node.childNodes for t in v.childNodes)
            found[node.getAttrNS(DBNS, "data-source-setting-name")] = (
                node.getAttrNS(DBNS, "data-source-setting-type"), value)
        for child in node.childNodes:
            if child.nodeType == child.ELEMENT_NODE:
                walk(child)

    walk(load(odb).body)
    return hrefs, found


def saved_settings(odb):
    """The settings, or none while the office is still writing the package."""
    try:
        return document_of(odb)[1]
    except (zipfile.BadZipFile, KeyError, OSError):
        return {}


class WindowLdapDetails(unittest.TestCase):
    def setUp(self):
        try:
            import odf  # noqa: F401
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf")
        for tool in ("unzip", "xclip"):
            self.assertTrue(shutil.which(tool), "%s is missing: apt-get install %s" % (tool, tool))
        for program in (SLAPD, SLAPADD):
            self.assertTrue(os.path.exists(program),
                            "%s is missing: apt-get install slapd" % program)
        self.dir = tempfile.TemporaryDirectory(prefix="windowldap-")
        self.addCleanup(self.dir.cleanup)  # last, once slapd has ended
        root = self.dir.name
        self.slapd, self.port = start_slapd(os.path.join(root, "slapd"))
        self.addCleanup(self.slapd.wait)
        self.addCleanup(self.slapd.terminate)
        self.url = "qdbc:address:ldap:127.0.0.1:%d" % self.port
        self.user = register_database(root, "Directory", self.url, PROGRAM)
        self.odb = os.path.join(root, "directory.odb")
        # The document again, with the base DN the LDAP page shows.
        with zipfile.ZipFile(self.odb, "w") as z:
            z.writestr(zipfile.ZipInfo("mimetype"), MEDIA_TYPE)
            z.writestr("content.xml", CONTENT % quoteattr(self.url), zipfile.ZIP_DEFLATED)
            z.writestr("META-INF/manifest.xml", MANIFEST, zipfile.ZIP_DEFLATED)

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def popups(self, window):
        return [w for w in window.windows() if window.title(w) == ""]

    def replace_text(self, window, dialog, y, text):
        window.click(FIELD_X, y, window=dialog)
        window.key("ctrl+a")
        window.type(text)

    def toggle_ssl(self, window, dialog):
        # Clicks alternate between the box and its text: xdotool's synchronous move waits for
        # a motion a click at the pointer's own place would never make.
        self.clicks = getattr(self, "clicks", 0) + 1
        window.click(SSL_X + 40 * (self.clicks % 2), SSL_Y, window=dialog)

    def port_shown(self, window, dialog, name):
        """The pixels of the port field as the dialog shows it (the SSL box has the focus)."""
        window.sync(dialog)
        path = self.shot(window, name, dialog)
        x, y, w, h = PORT_BOX
        return window.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth",
                           "8", "rgb:-"])

    def test_the_port_follows_ssl_and_the_settings_are_saved(self):
        self.assertEqual(document_of(self.odb),
                         ([self.url], {"BaseDN": ("string", "dc=example,dc=org")}))
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": self.user}) as window:
            window.sync()
            # The address book's tables listed: the window is connected.
            window.click(*TABLES_ICON)
            window.sync()
            self.shot(window, "dbadmin-ldap-tables.png")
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
            self.shot(window, "dbadmin-ldap.png", dialog)
            # SSL on shows its own port; 1636 typed there. Each state of the box then brings
            # back the port last shown in it.
            self.toggle_ssl(window, dialog)
            ssl_default = self.port_shown(window, dialog, "dbadmin-ldap-ssl.png")
            self.replace_text(window, dialog, PORT_Y, "1636")
            self.toggle_ssl(window, dialog)
            plain = self.port_shown(window, dialog, "dbadmin-ldap-plain.png")
            self.toggle_ssl(window, dialog)
            typed = self.port_shown(window, dialog, "dbadmin-ldap-typed.png")
            self.assertNotEqual(plain, ssl_default)
            self.assertNotEqual(typed, ssl_default)
            self.assertNotEqual(typed, plain)
            self.toggle_ssl(window, dialog)
            self.assertEqual(self.port_shown(window, dialog, "dbadmin-ldap-plain2.png"), plain)
            self.toggle_ssl(window, dialog)
            self.assertEqual(self.port_shown(window, dialog, "dbadmin-ldap-typed2.png"), typed)
            # SSL stays on; a new base DN and row count.
            self.replace_text(window, dialog, BASEDN_Y, "ou=people,dc=example,dc=org")
            self.replace_text(window, dialog, ROWS_Y, "25")
            window.sync(dialog)
            self.shot(window, "dbadmin-ldap-changed.png", dialog)
            window.click(OK_X, OK_Y, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            # The document names another port now, where no server listens: the window, which
            # connects anew to list the tables, says so.
            box = window.wait_for_window("^Database Error$")
            window.focus(box)
            window.sync(box)
            self.shot(window, "dbadmin-ldap-reconnect.png", box)
            window.key("Return")
            wait_until(lambda: box not in window.windows(), what="the error closing")
            window.focus()
            window.sync()
            window.key("ctrl+s")
            window.sync()
            wait_until(lambda: "MaxRowCount" in saved_settings(self.odb),
                       what="the settings saved")
            window.close()
        subprocess.run(["unzip", "-t", self.odb], check=True, capture_output=True)
        hrefs, settings = document_of(self.odb)
        self.assertEqual(hrefs, ["qdbc:address:ldap:127.0.0.1:1636"])
        self.assertEqual(settings["BaseDN"], ("string", "ou=people,dc=example,dc=org"))
        self.assertEqual(settings["UseSSL"], ("boolean", "true"))
        self.assertEqual(settings["MaxRowCount"], ("int", "25"))


if __name__ == "__main__":
    unittest.main()
