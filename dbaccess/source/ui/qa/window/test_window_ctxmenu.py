"""Context menu interceptors as a script uses them on an X display of the test's own: a Python
interceptor registered over the bridge at the data source browser's controller sees the tree's
context menu before it opens. Cancelling keeps the menu closed; changing it (the table's Copy
renamed and moved to the top) opens the changed menu, whose chosen entry still copies the
table's rows to the clipboard (read by xclip). A command the browser does not know, added to
the menu, runs through a dispatch interceptor the script put in front of the frame, and a
script's key handler sees the keys typed into the window. The screenshots are kept in the
build's Testing/window-shots."""

import os
import shutil
import tempfile
import unittest

import orv

from dbdocument import file_url, register_database
from officewindow import OfficeWindow, wait_until

try:
    import dbf
except ImportError:  # reported by setUp, with the package to install
    dbf = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The tree's first entry below the menu and tool bars (window pixels).
FIRST_ENTRY = (20, 57)
# The office's clipboard formats by number: 51 is the rows as HTML.
HTML_TARGET = "application/x-quor-format-51"
# A command no window of the office serves: a script's dispatch interceptor does.
COUNT = "vnd.quor.test:countrows"


def action(name):
    return orv.Enum("com.tav.quor.ui.ContextMenuInterceptorAction", name)


def interceptor_class():
    """The interceptor, once the runtime knows the office's types (the bridge is up)."""
    from com.tav.quor.ui import XContextMenuInterceptor

    class Interceptor(orv.Base, XContextMenuInterceptor):
        """Keeps the texts and commands it is shown and what the menu is about, then lets
        ``change`` answer."""

        def __init__(self, change):
            self.change = change
            self.menus = []
            self.about = []

        def notifyContextMenuExecute(self, event):
            menu = event.ActionTriggerContainer
            items = []
            for i in range(menu.getCount()):
                item = menu.getByIndex(i)
                try:
                    items.append((item.getPropertyValue("Text"),
                                  item.getPropertyValue("CommandURL")))
                except Exception:  # a separator has neither
                    items.append(("-", ""))
            self.menus.append(items)
            self.about.append(event.Selection.getSelection())
            return self.change(menu)

    return Interceptor


def dispatch_interceptor_class():
    """An interceptor of the frame's dispatch that serves one command URL itself and hands the
    others to the provider behind it."""
    from com.tav.quor.frame import XDispatch, XDispatchProviderInterceptor

    class Serving(orv.Base, XDispatchProviderInterceptor, XDispatch):
        def __init__(self, command):
            self.command = command
            self.slave = self.master = None
            self.dispatched = []

        def queryDispatch(self, url, target, flags):
            if url.Complete == self.command:
                return self
            return self.slave.queryDispatch(url, target, flags) if self.slave else None

        def queryDispatches(self, requests):
            return tuple(self.queryDispatch(r.FeatureURL, r.FrameName, r.SearchFlags)
                         for r in requests)

        def getSlaveDispatchProvider(self):
            return self.slave

        def setSlaveDispatchProvider(self, provider):
            self.slave = provider

        def getMasterDispatchProvider(self):
            return self.master

        def setMasterDispatchProvider(self, provider):
            self.master = provider

        def dispatch(self, url, arguments):
            self.dispatched.append(url.Complete)

        def addStatusListener(self, listener, url):
            pass

        def removeStatusListener(self, listener, url):
            pass

    return Serving


def key_handler_class():
    """A handler of the window's keys that keeps the characters it sees and consumes none."""
    from com.tav.quor.awt import XKeyHandler

    class Keys(orv.Base, XKeyHandler):
        def __init__(self):
            self.typed = []

        def keyPressed(self, event):
            self.typed.append(event.KeyChar)
            return False

        def keyReleased(self, event):
            return False

        def disposing(self, source):
            pass

    return Keys


def url_of(command):
    from com.tav.quor.util import URL
    url = URL()
    url.Complete = url.Main = command
    return url


def count_first(menu):
    """A command of the script's own goes to the top of the menu."""
    trigger = menu.createInstance("com.tav.quor.ui.ActionTrigger")
    trigger.setPropertyValue("Text", "Count the ~Rows")
    trigger.setPropertyValue("CommandURL", COUNT)
    menu.insertByIndex(0, trigger)
    return action("EXECUTE_MODIFIED")


def copy_first(menu):
    """Copy, renamed, goes to the top of the menu."""
    for i in range(menu.getCount()):
        item = menu.getByIndex(i)
        try:
            text = item.getPropertyValue("Text")
        except Exception:
            continue
        if text == "~Copy":
            menu.removeByIndex(i)
            item.setPropertyValue("Text", "Copy the ~Rows")
            menu.insertByIndex(0, item)
            return action("EXECUTE_MODIFIED")
    return action("IGNORED")


class WindowContextMenuInterception(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(dbf, "python3-dbf is missing: apt-get install python3-dbf "
                             "(and run the test with /usr/bin/python3)")
        self.assertTrue(shutil.which("xdotool"), "xdotool is missing: apt-get install xdotool")
        self.assertTrue(shutil.which("xclip"), "xclip is missing: apt-get install xclip")
        self.dir = tempfile.TemporaryDirectory(prefix="windowctxmenu-")
        root = self.dir.name
        tables = os.path.join(root, "dbase")
        os.makedirs(tables)
        t = dbf.Table(os.path.join(tables, "fruit.dbf"), "NAME C(20)", dbf_type="db3")
        t.open(dbf.READ_WRITE)
        for name in ("apple", "pear"):
            t.append((name,))
        t.close()
        self.user = register_database(root, "Shop", "qdbc:dbase:" + file_url(tables), PROGRAM)
        self.env = {"QUOR_USER_DIR": self.user}

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    @staticmethod
    def controller(window):
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        return wait_until(lambda: desktop.getFrames().getCount() and
                          desktop.getFrames().getByIndex(0).getController(),
                          what="the browser's controller")

    def test_a_script_cancels_and_changes_the_trees_menu(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            controller = self.controller(window)
            Interceptor = interceptor_class()
            # The data source, its tables, the table: picked by keys as a person does.
            window.click(*FIRST_ENTRY)
            for key in ["Right", "Down", "Down", "Right", "Down"]:
                window.key(key)
                window.sync()
            before = window.windows()

            cancelling = Interceptor(lambda menu: action("CANCELLED"))
            controller.registerContextMenuInterceptor(cancelling)
            window.key("shift+F10")
            window.sync()
            wait_until(lambda: cancelling.menus, what="the interceptor seeing the menu")
            self.assertEqual(window.windows(), before, "a cancelled menu opened")
            controller.releaseContextMenuInterceptor(cancelling)
            about = cancelling.about[0]
            self.assertEqual((about.Type, about.Name), (0, "fruit"))

            changing = Interceptor(copy_first)
            controller.registerContextMenuInterceptor(changing)
            window.key("shift+F10")
            menu = wait_until(lambda: [w for w in window.windows() if w not in before],
                              what="the changed menu")[-1]
            self.shot(window, "ctxmenu-changed.png", menu)
            self.assertEqual(changing.menus[0][-1], ("~Copy", "slot:5711"))
            # The menu opens on its first entry, the moved Copy: it runs the browser's command.
            window.key("Return")
            wait_until(lambda: HTML_TARGET in window.clipboard_targets(),
                       what="the rows on the clipboard")
            self.assertIn("apple", window.clipboard(HTML_TARGET).decode(errors="replace"))

            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_a_command_added_to_the_menu_runs_through_the_frames_interceptor(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            controller = self.controller(window)
            frame = controller.getFrame()
            window.click(*FIRST_ENTRY)
            for key in ["Right", "Down", "Down", "Right", "Down"]:
                window.key(key)
                window.sync()
            before = window.windows()

            serving = dispatch_interceptor_class()(COUNT)
            frame.registerDispatchProviderInterceptor(serving)
            # The browser's own commands still reach it through the script's interceptor.
            self.assertIsNotNone(serving.slave, "the frame gave the interceptor no slave")
            self.assertIsNotNone(frame.queryDispatch(url_of(".orv:Copy"), "", 0),
                                 "the browser's own command is lost behind the interceptor")
            adding = interceptor_class()(count_first)
            controller.registerContextMenuInterceptor(adding)
            window.key("shift+F10")
            menu = wait_until(lambda: [w for w in window.windows() if w not in before],
                              what="the menu with the added command")[-1]
            self.shot(window, "ctxmenu-added.png", menu)
            window.key("Return")
            wait_until(lambda: serving.dispatched, what="the interceptor running the command")
            self.assertEqual(serving.dispatched, [COUNT])

            # Released, the frame's chain no longer reaches it.
            frame.releaseDispatchProviderInterceptor(serving)
            self.assertIsNone(serving.slave)
            self.assertIsNone(frame.queryDispatch(url_of(COUNT), "", 0))
            controller.releaseContextMenuInterceptor(adding)

            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_a_scripts_key_handler_sees_the_keys_typed_into_the_window(self):
        with OfficeWindow(PROGRAM, [".component:DB/DataSourceBrowser"], env=self.env,
                          accept=True) as window:
            window.sync()
            controller = self.controller(window)
            window.click(*FIRST_ENTRY)
            window.sync()
            keys = key_handler_class()()
            controller.addKeyHandler(keys)
            window.type("ab")
            wait_until(lambda: len(keys.typed) >= 2, what="the handler seeing the keys")
            self.assertEqual(keys.typed[:2], ["a", "b"])
            controller.removeKeyHandler(keys)
            window.type("c")
            window.sync()
            self.assertEqual(len(keys.typed), 2, "a removed handler still saw keys")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
