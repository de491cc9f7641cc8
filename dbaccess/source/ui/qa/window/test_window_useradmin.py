"""The user administration as a person uses it from the database window on an X display of the
test's own, over a MariaDB server the test starts (reached through the MySQL driver over ODBC):
Tools ▸ User Administration opens it, Add User asks for the name and the password twice and
the server has the user; the new user chosen by keys, its box of the table checked by keys
grants SELECT, which the server's own grants show; OK closes the dialog. The screenshots are kept in the build's
Testing/window-shots."""

import os
import shutil
import unittest

from dbdocument import mariadb_for_test, mariadb_odbc_source, register_database
from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# Pixels from the dialog's top left: the page's user list and Add User button, the name of the
# grid's last row (the test's table: the server's own tables the administrator sees come
# first), the dialog's OK button; the password dialog's OK button.
USER_LIST = (200, 64)
ADD_USER = (88, 101)
LAST_NAME = (60, 251)
OK = (476, 392)
PASSWORD_OK = (292, 25)


class WindowUserAdmin(unittest.TestCase):
    def setUp(self):
        self.assertTrue(shutil.which("xdotool"), "xdotool is missing: apt-get install xdotool")
        self.dir, self.server = mariadb_for_test(self, "windowuseradmin-")
        root = self.dir.name
        # The administrator may create users, read them, and grant on the test's table (the
        # grid reads what may be granted from the table's privileges).
        self.server.root_sql(
            "CREATE DATABASE quordb; CREATE USER 'quor'@'%';"
            "GRANT ALL ON quordb.* TO 'quor'@'%' WITH GRANT OPTION;"
            "GRANT CREATE USER ON *.* TO 'quor'@'%'; GRANT SELECT ON mysql.user TO 'quor'@'%';"
            "CREATE TABLE quordb.stock (id INTEGER);"
            "GRANT ALL ON quordb.stock TO 'quor'@'%' WITH GRANT OPTION;")
        odbc = mariadb_odbc_source(root, "qmaria", self.server.port)
        user = register_database(root, "Users", "qdbc:mysql:odbc:qmaria", PROGRAM,
                                 user_name="quor")
        self.odb = os.path.join(root, "users.odb")
        self.env = dict(odbc, QUOR_USER_DIR=user)

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    def grants(self):
        return self.server.root_sql("SHOW GRANTS FOR 'hana'@'%'")

    def test_a_user_is_added_and_granted_select(self):
        with OfficeWindow(PROGRAM, [self.odb], env=self.env) as window:
            window.sync()
            self.assertEqual(window.title(), "users.odb")
            window.key("alt+t")
            window.sync()
            window.key("u")
            dialog = window.wait_for_window("^User administration$")
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "useradmin-opened.png", dialog)

            window.click(*ADD_USER, window=dialog)
            password = window.wait_for_window("^Enter Password$")
            window.focus(password)
            window.sync(password)
            window.type("hana")
            window.key("Tab")
            window.type("S3cret")
            window.key("Tab")
            window.type("S3cret")
            window.sync(password)
            self.shot(window, "useradmin-password.png", password)
            window.click(*PASSWORD_OK, window=password)
            wait_until(lambda: password not in window.windows(), what="the password dialog closing")
            self.assertEqual(self.server.root_sql(
                "SELECT COUNT(*) FROM mysql.user WHERE User = 'hana' AND "
                "authentication_string = PASSWORD('S3cret')"), "1\n")

            # The list is read again, sorted, with the first user selected: the new one, whose
            # name sorts before the server's own users.
            window.focus(dialog)
            window.sync(dialog)
            self.shot(window, "useradmin-added.png", dialog)
            window.click(*USER_LIST, window=dialog)
            window.key("Home")
            window.sync(dialog)
            self.shot(window, "useradmin-chosen.png", dialog)
            # The table's name clicked, Right goes to its "Read data" box, Space checks it.
            window.click(*LAST_NAME, window=dialog)
            window.key("Right", "space")
            window.sync(dialog)
            self.shot(window, "useradmin-checked.png", dialog)
            wait_until(lambda: "GRANT SELECT ON `quordb`.`stock`" in self.grants(),
                       what="the grant on the server")
            self.shot(window, "useradmin-granted.png", dialog)

            window.click(*OK, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closing")
            self.assertTrue(window.alive(), window.why_dead())
            window.focus()
            window.sync()
            window.close()


if __name__ == "__main__":
    unittest.main()
