"""The properties dialog of data sources whose pages a person fills without a server, on an X
display of the test's own: quoroffice opens a database document, Edit > Database > Properties
opens the dialog.
- A native MySQL source shows its own page instead of the connection page; the server, the
  port (reached with Tab) and the user are changed, OK and File > Save store them: python3-odf
  reads the URL made of them and the new user, and no password is in the package.
- An Adabas source's page keeps its data buffer and increment sizes at their lower limits, and
  offers the shut-down box only while a control user and password are given (the box's pixels
  compared); what was set is saved and read back by python3-odf.
The screenshots are kept in the build's Testing/window-shots."""

import os
import shutil
import subprocess
import tempfile
import unittest
import zipfile
from xml.sax.saxutils import quoteattr

from dbdocument import MANIFEST, MEDIA_TYPE, register_database
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
NATIVE_URL = "qdbc:mysqlc:db.example.org:33060/quordb"
ADABAS_URL = "qdbc:adabas:dbhost:SHOP"
# Where a person clicks in the dialog: fields of the pages, the second tab and OK.
FIELD_X = 230
DATABASE_Y, HOST_Y, PORT_Y, USER_Y = 67, 95, 123, 207
TAB_X, TAB_Y = 150, 16
# The database window's Tables icon in its category pane.
TABLES_ICON = 60, 112
OK_X, OK_Y = 330, 357
CACHE_X, CACHE_Y, INCREMENT_Y = 200, 147, 175
CONTROL_USER_Y, CONTROL_PASSWORD_Y = 225, 253
# The shut-down box's square and the two places a click on it may go: box and text.
SHUT_DOWN_BOX = 16, 272, 16, 18
SHUT_DOWN_CLICKS = (24, 281), (120, 281)
CONTENT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:db="urn:oasis:names:tc:opendocument:xmlns:database:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2"><office:body><office:database>
<db:data-source><db:connection-data><db:connection-resource xlink:href=%s/>
<db:login db:is-password-required="false"/></db:connection-data>
<db:application-connection-settings><db:data-source-settings>
<db:data-source-setting db:data-source-setting-name="DataCacheSize"
 db:data-source-setting-type="int"><db:data-source-setting-value>30</db:data-source-setting-value></db:data-source-setting>
<db:data-source-setting db:data-source-setting-name="DataCacheSizeIncrement"
 db:data-source-setting-type="int"><db:data-source-setting-value>50</db:data-source-setting-value></db:data-source-setting>
</db:data-source-settings></db:application-connection-settings></db:data-source>
</office:database></office:body></office:document-content>
"""


def document_of(odb):
    """The document's URLs, login user names and driver settings as python3-odf reads them."""
    from odf.namespaces import DBNS, XLINKNS
    from odf.opendocument import load
    hrefs, users, settings = [], [], {}

    def walk(node):
        if node.qname == (DBNS, "connection-resource"):
            hrefs.append(node.getAttrNS(XLINKNS, "href"))
        if node.qname == (DBNS, "login"):
            users.append(node.getAttrNS(DBNS, "user-name"))
        if node.qname == (DBNS, "data-source-setting"):
            value = "".join(str(t) for v in node.childNodes for t in v.childNodes)
            settings[node.getAttrNS(DBNS, "data-source-setting-name")] = (
                node.getAttrNS(DBNS, "data-source-setting-type"), value)
        for child in node.childNodes:
            if child.nodeType == child.ELEMENT_NODE:
                walk(child)

    walk(load(odb).body)
    return hrefs, users, settings


def saved(odb, check):
    """Whether the document as saved passes the check; false while the office still writes
    the package."""
    try:
        return check(document_of(odb))
    except (zipfile.BadZipFile, KeyError, OSError, ValueError):
        return False


class PropertiesWindow(unittest.TestCase):
    def setUp(self):
        try:
            import odf  # noqa: F401
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf")
        for tool, package in (("unzip", "unzip"), ("convert", "imagemagick")):
            self.assertTrue(shutil.which(tool), "%s is missing: apt-get install %s"
                            % (tool, package))
        self.dir = tempfile.TemporaryDirectory(prefix="windowmysqlnative-")
        self.addCleanup(self.dir.cleanup)
        self.clicks = 0

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def popups(self, window):
        return [w for w in window.windows() if window.title(w) == ""]

    def past_the_connection_error(self, window, name):
        """No driver here reaches the source: the office says so when the window's tables are
        chosen (a click on their icon), and OK leads back to the database window."""
        window.window = window.wait_for_window(r"\.odb$")
        window.focus()
        window.sync()
        window.click(*TABLES_ICON)
        box = window.wait_for_window("^Database Error$")
        window.focus(box)
        window.sync(box)
        self.shot(window, name, box)
        window.key("Return")
        window.window = window.wait_for_window(r"\.odb$")
        window.focus()

    def open_dialog(self, window):
        """Edit > Database > Properties: the dialog."""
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

    def replace_text(self, window, dialog, x, y, text):
        window.click(x, y, window=dialog)
        window.key("ctrl+a")
        window.type(text)

    def ok_and_save(self, window, dialog, check, reconnect_error=None):
        window.click(OK_X, OK_Y, window=dialog)
        wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
        if reconnect_error:
            # A changed server makes the window connect anew for its tables, which no driver
            # here can.
            self.past_the_connection_error(window, reconnect_error)
        window.focus()
        window.sync()
        window.key("ctrl+s")
        window.sync()
        wait_until(lambda: saved(self.odb, check), what="the settings saved")
        window.close()

    def test_the_native_page_stores_server_port_and_user(self):
        user = register_database(self.dir.name, "Native", NATIVE_URL, PROGRAM,
                                 user_name="anna")
        self.odb = os.path.join(self.dir.name, "native.odb")
        self.assertEqual(document_of(self.odb)[:2], ([NATIVE_URL], ["anna"]))
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": user}) as window:
            self.past_the_connection_error(window, "mysqlnative-error.png")
            dialog = self.open_dialog(window)
            shown = self.shot(window, "mysqlnative-page.png", dialog)
            # One tab: the page's, where the connection page's would be; the first row is the
            # database's, white as a field one types in.
            self.assertEqual(window.pixel(shown, FIELD_X + 100, DATABASE_Y), (255, 255, 255))
            self.replace_text(window, dialog, FIELD_X, HOST_Y, "localhost")
            window.key("Tab")
            window.key("ctrl+a")
            window.type("3307")
            self.replace_text(window, dialog, FIELD_X, USER_Y, "bert")
            window.sync(dialog)
            self.shot(window, "mysqlnative-changed.png", dialog)
            self.ok_and_save(window, dialog, lambda d: d[1] == ["bert"],
                             reconnect_error="mysqlnative-reconnect.png")
        subprocess.run(["unzip", "-t", self.odb], check=True, capture_output=True)
        hrefs, users, settings = document_of(self.odb)
        self.assertEqual(hrefs, ["qdbc:mysqlc:localhost:3307/quordb"])
        self.assertEqual(users, ["bert"])
        with zipfile.ZipFile(self.odb) as z:
            for name in z.namelist():
                text = z.read(name).decode("utf-8", "replace").lower()
                self.assertNotIn("password=", text.replace("is-password-required=", ""), name)
                self.assertNotIn('"password"', text, name)

    def shut_down_box(self, window, dialog, name):
        """The pixels of the shut-down box's square as the dialog shows it."""
        window.sync(dialog)
        path = self.shot(window, name, dialog)
        x, y, w, h = SHUT_DOWN_BOX
        return window.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth",
                           "8", "rgb:-"])

    def click_shut_down(self, window, dialog):
        # The box and its text in turn: a click where the pointer already is would wait for a
        # motion that never comes.
        self.clicks += 1
        window.click(*SHUT_DOWN_CLICKS[self.clicks % 2], window=dialog)

    def test_the_adabas_page_keeps_its_limits_and_offers_shut_down_with_a_control_login(self):
        user = register_database(self.dir.name, "Adabas", ADABAS_URL, PROGRAM)
        self.odb = os.path.join(self.dir.name, "adabas.odb")
        # The document again, with sizes above the page's lower limits.
        with zipfile.ZipFile(self.odb, "w") as z:
            z.writestr(zipfile.ZipInfo("mimetype"), MEDIA_TYPE)
            z.writestr("content.xml", CONTENT % quoteattr(ADABAS_URL), zipfile.ZIP_DEFLATED)
            z.writestr("META-INF/manifest.xml", MANIFEST, zipfile.ZIP_DEFLATED)
        with OfficeWindow(PROGRAM, [self.odb], env={"QUOR_USER_DIR": user}) as window:
            self.past_the_connection_error(window, "adabas-error.png")
            dialog = self.open_dialog(window)
            window.click(TAB_X, TAB_Y, window=dialog)
            window.sync(dialog)
            self.shot(window, "adabas-details.png", dialog)
            # Sizes under the limits: the fields take the limits when left.
            self.replace_text(window, dialog, CACHE_X, CACHE_Y, "1")
            window.key("Tab")
            window.key("ctrl+a")
            window.type("5")
            window.key("Tab")
            # Neither a click nor a control user alone makes the box change.
            off = self.shut_down_box(window, dialog, "adabas-shutdown-off.png")
            self.click_shut_down(window, dialog)
            self.assertEqual(self.shut_down_box(window, dialog, "adabas-shutdown-click.png"), off)
            self.replace_text(window, dialog, FIELD_X, CONTROL_USER_Y, "control")
            self.click_shut_down(window, dialog)
            self.assertEqual(self.shut_down_box(window, dialog, "adabas-shutdown-user.png"), off)
            # With the password it is offered, and a click checks it.
            self.replace_text(window, dialog, FIELD_X, CONTROL_PASSWORD_Y, "pw")
            offered = self.shut_down_box(window, dialog, "adabas-shutdown-offered.png")
            self.assertNotEqual(offered, off)
            self.click_shut_down(window, dialog)
            checked = self.shut_down_box(window, dialog, "adabas-shutdown-checked.png")
            self.assertNotEqual(checked, offered)
            # The password cleared takes the offer back; typed again it is there, checked.
            window.click(FIELD_X, CONTROL_PASSWORD_Y, window=dialog)
            window.key("ctrl+a")
            window.key("BackSpace")
            withdrawn = self.shut_down_box(window, dialog, "adabas-shutdown-withdrawn.png")
            self.assertNotEqual(withdrawn, checked)
            window.type("pw")
            self.assertEqual(self.shut_down_box(window, dialog, "adabas-shutdown-again.png"),
                             checked)
            self.ok_and_save(window, dialog,
                             lambda d: d[2].get("ShutdownDatabase") == ("boolean", "true"))
        subprocess.run(["unzip", "-t", self.odb], check=True, capture_output=True)
        hrefs, users, settings = document_of(self.odb)
        self.assertEqual(hrefs, [ADABAS_URL])
        self.assertEqual(settings["DataCacheSize"], ("int", "4"))
        self.assertEqual(settings["DataCacheSizeIncrement"], ("int", "20"))
        self.assertEqual(settings["ControlUser"], ("string", "control"))
        self.assertEqual(settings["ShutdownDatabase"], ("boolean", "true"))
        # The control password stays in the running office, never in the document.
        self.assertNotIn("ControlPassword", settings)
        with zipfile.ZipFile(self.odb) as package:
            for name in package.namelist():
                self.assertNotIn(b"ControlPassword", package.read(name), name)


if __name__ == "__main__":
    unittest.main()
