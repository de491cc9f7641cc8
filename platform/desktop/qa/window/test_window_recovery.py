"""What a person's work meets when the office ends under it or cannot write it, through the
top-level window on an X display of the test's own: a binary presentation template tracks its
edits (the save question, Save As for a format the office does not write, the recovery copy in the
office's format on SIGTERM); a format the office writes too asks whether to keep it; SIGHUP to an office without a bridge writes the recovery copy, in
the user's folder when the document's folder takes nothing, and the next start offers it; a
save that fails (a limit on file sizes, a read-only folder) says so in a message box and keeps
the changes; a file marked read-only is replaced only when the person says so, and stays
read-only; damaged files are refused in a message box, and so are a FIFO and a device at once,
the office going on; partial saves left behind go; the
automatic recovery writes its copies in the user's folder, and a crash leaves them to be
offered; a new document's copy is offered at the next start without documents; a database window's
unsaved embedded data is kept the same way, and so is the design of a report it opened; and the office
started with nothing opens a new presentation. Files are read back by python3-odf."""

import glob
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import unittest
import zipfile

from dbdocument import register_database
from officewindow import OfficeWindow, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "qd", "qa", "window"))
from windowdocs import slide_shapes, write_sample  # noqa: E402 (found beside the window tests)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "reportdesign", "source", "ui", "qa",
                                "window"))
from reportpackage import write_report  # noqa: E402 (the report designer's test package)

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
BUILD = os.environ["QUOR_BUILD_DIR"]
JAVA = "/usr/lib/jvm/java-17-openjdk-amd64/bin/java"
POI = ":".join("/usr/share/java/%s.jar" % j for j in (
    "poi", "poi-scratchpad", "commons-collections4", "commons-math3", "commons-codec"))
SAMPLE_SHAPES = [("frame", "Opening"), ("rect", "")]
QUESTION = "^Save Changes$"
# Keys of the questions: Return presses the first button, Tab moves to the next, Escape cancels.
FIRST, SECOND, CANCEL = ["Return"], ["Tab", "Return"], ["Escape"]


def poi_deck(path):
    """A binary presentation of one slide whose title is "Quarterly <report> & plan 1"."""
    try:
        subprocess.run([JAVA, "-cp", POI + ":" + os.path.join(BUILD, "qd", "filter", "classes"),
                        "PptFixture", "write", path, "1"], check=True, capture_output=True,
                       timeout=120)
    except (OSError, subprocess.CalledProcessError) as e:
        raise AssertionError("Apache POI (libapache-poi-java, openjdk-17) did not write the "
                             "deck: %s" % e) from e


def read(path):
    with open(path, "rb") as f:
        return f.read()


def report_contents(odb):
    """The content.xml of each report a database document holds, by its storage's name; none
    while the file is being written."""
    try:
        with zipfile.ZipFile(odb) as z:
            return {n.split("/")[1]: z.read(n).decode("utf-8") for n in z.namelist()
                    if n.startswith("reports/") and n.endswith("/content.xml")}
    except (zipfile.BadZipFile, KeyError, OSError):
        return {}


class WindowRecovery(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowrecovery-")
        self.user = os.path.join(self.dir.name, "user")
        self.doc = write_sample("presentation", os.path.join(self.dir.name, "talk.odp"))

    def tearDown(self):
        for folder, _, _ in os.walk(self.dir.name):
            os.chmod(folder, 0o755)
        self.dir.cleanup()

    def office(self, documents, **kw):
        return OfficeWindow(PROGRAM, documents, env={"QUOR_USER_DIR": self.user}, **kw)

    def answer(self, window, title, keys, sync=True):
        dialog = window.wait_for_window(title)
        window.focus(dialog)
        for key in keys:
            window.key(key)
        if sync:
            window.sync()

    def modify(self, window):
        for key in ("ctrl+a", "Delete"):
            window.key(key)
        window.sync()

    def test_a_binary_template_tracks_its_edits_and_survives_sigterm(self):
        # The office reads binary templates but does not write them.
        deck = os.path.join(self.dir.name, "deck.pot")
        poi_deck(deck)
        original = read(deck)
        with self.office([deck]) as window:
            # Tab selects the title, F2 edits its text, typing goes in.
            for key in ("Tab", "F2", "End"):
                window.key(key)
            window.type(" edited")
            window.key("Escape")
            window.sync()
            # Modified: closing asks (cancelled), saving goes to Save As, as no filter of the
            # office writes the file's format.
            window.key("ctrl+w")
            self.answer(window, QUESTION, CANCEL)
            window.key("ctrl+s")
            dialog = window.wait_for_window("^Save As$")
            window.close(dialog)
            window.sync()
            self.assertEqual(window.windows("^Save As$"), [])
            window.process.send_signal(signal.SIGTERM)
            window.wait_for_exit()
            output = window.output()
        recovered = os.path.join(self.dir.name, "deck.recovered.odp")
        self.assertTrue(os.path.exists(recovered), output)
        self.assertIn(recovered, output)
        self.assertIn(("frame", "Quarterly <report> & plan 1 edited"), slide_shapes(recovered))
        self.assertEqual(read(deck), original)

    def test_a_format_the_office_also_writes_asks_whether_to_keep_it(self):
        formula = os.path.join(self.dir.name, "sum.mml")
        with open(formula, "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                    '<math xmlns="http://www.w3.org/1998/Math/MathML" display="block"><mrow>'
                    '<mi>x</mi><mo>+</mo><mn>1</mn></mrow></math>\n')
        with self.office([formula]) as window:
            window.sync()
            window.key("End")
            window.type(" + y")
            window.sync()
            # Escape keeps the file as it was; "Keep Format" writes MathML again; the other
            # button goes to Save As in the office's own format.
            written = read(formula)
            window.key("ctrl+s")
            self.answer(window, "^Keep Current Format$", CANCEL)
            self.assertEqual(read(formula), written)
            window.key("ctrl+s")
            self.answer(window, "^Keep Current Format$", FIRST)
            saved = read(formula).decode()
            self.assertIn("QuorMath", saved, "written by the office")
            self.assertIn("http://www.w3.org/1998/Math/MathML", saved)
            self.assertNotIn("office:document", saved)
            # The keys go to the command window once the formula's window has the focus back
            # from the box: a click into the command window's text puts the caret there.
            window.window = window.wait_for_window("^sum.mml$")
            window.focus()
            window.sync()
            window.click(300, 572)
            window.key("End")
            window.sync()
            window.type(" + z")
            window.key("ctrl+s")
            self.answer(window, "^Keep Current Format$", SECOND)
            window.close(window.wait_for_window("^Save As$"))
            window.sync()
            self.assertEqual(read(formula).decode(), saved)
            window.window = window.wait_for_window("^sum.mml$")
            window.close()
            self.answer(window, QUESTION, SECOND, sync=False)
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
            self.assertEqual(sorted(f for f in os.listdir(self.dir.name) if "sum" in f),
                             ["sum.mml"], "Save As was cancelled: no other copy")

    def test_sighup_without_a_bridge_saves_in_the_users_folder_and_the_next_start_offers_it(self):
        # Beside the document nothing can be written (a folder holds the copy's name, which
        # no user, not even root, can write a file over).
        os.mkdir(os.path.join(self.dir.name, "talk.recovered.odp"))
        with self.office([self.doc]) as window:
            self.modify(window)
            window.process.send_signal(signal.SIGHUP)
            window.wait_for_exit()
            output = window.output()
        copies = glob.glob(os.path.join(self.user, "backup", "*", "talk.recovered.odp"))
        self.assertEqual(len(copies), 1, output)
        self.assertIn("saved as " + copies[0], output)
        self.assertEqual(slide_shapes(copies[0]), [])
        self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)
        # The next start of the same document offers the copy; Return opens it.
        with self.office([self.doc]) as window:
            # The question came over the document's window, found first at the start.
            self.answer(window, "^Recovered Copy$", FIRST, sync=False)
            copy = window.wait_for_window("^talk.recovered.odp$")
            self.assertEqual(slide_shapes(copies[0]), [])
            window.close(copy)
            window.window = window.wait_for_window("^talk.odp$")
            window.focus()
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_automatic_copies_go_to_the_users_folder_and_survive_a_crash(self):
        with self.office([self.doc], accept=True) as window:
            self.modify(window)
            self.save_automatically(window)
            pattern = os.path.join(self.user, "backup", "*", "talk.recovered.odp")
            copies = wait_until(lambda: glob.glob(pattern), what="the automatic copy")
            self.assertEqual(slide_shapes(copies[0]), [])
            self.assertEqual(sorted(os.listdir(self.dir.name)), ["talk.odp", "user"])
            self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)
            window.process.send_signal(signal.SIGSEGV)
            self.assertEqual(window.wait_for_exit(), -signal.SIGSEGV)
        # The next start offers what the crash left.
        with self.office([self.doc]) as window:
            self.answer(window, "^Recovered Copy$", FIRST, sync=False)
            window.close(window.wait_for_window("^talk.recovered.odp$"))
            window.window = window.wait_for_window("^talk.odp$")
            window.focus()
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_a_failed_save_says_why_in_the_window_and_keeps_the_changes(self):
        # Root writes in any folder: the office runs without the capability that lets it.
        launcher = (["setpriv", "--bounding-set=-dac_override,-dac_read_search"]
                    if os.geteuid() == 0 else [])
        if launcher:
            self.assertTrue(shutil.which("setpriv"), "setpriv is missing: apt-get install util-linux")
        with self.office([self.doc], launcher=launcher) as window:
            self.modify(window)
            # The disk is full for this office: no file it writes may grow past 1 KiB.
            soft, hard = resource.prlimit(window.process.pid, resource.RLIMIT_FSIZE)
            resource.prlimit(window.process.pid, resource.RLIMIT_FSIZE, (1024, hard))
            window.key("ctrl+s")
            self.answer(window, "^Could Not Save$", FIRST)
            resource.prlimit(window.process.pid, resource.RLIMIT_FSIZE, (soft, hard))
            self.assertIn("talk.odp could not be saved: the disk is full", window.output())
            os.chmod(self.dir.name, 0o555)
            window.key("ctrl+s")
            self.answer(window, "^Could Not Save$", FIRST)
            os.chmod(self.dir.name, 0o755)
            self.assertIn("you may not write in this folder", window.output())
            self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)
            self.assertEqual([f for f in os.listdir(self.dir.name) if "talk.odp." in f], [])
            # Still modified: closing asks.
            window.key("ctrl+w")
            self.answer(window, QUESTION, SECOND, sync=False)
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)

    def test_a_file_marked_read_only_is_replaced_only_when_asked_and_stays_read_only(self):
        os.chmod(self.doc, 0o444)
        with self.office([self.doc]) as window:
            self.modify(window)
            # Return: under another name (the dialog, cancelled); Escape: nothing.
            window.key("ctrl+s")
            self.answer(window, "^Read-Only File$", FIRST)
            window.close(window.wait_for_window("^Save As$"))
            window.key("ctrl+s")
            self.answer(window, "^Read-Only File$", CANCEL)
            self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)
            window.key("ctrl+s")
            self.answer(window, "^Read-Only File$", SECOND)
            self.assertEqual(slide_shapes(self.doc), [])
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, "saved: closing asks nothing")
        self.assertEqual(stat.S_IMODE(os.stat(self.doc).st_mode), 0o444)

    def test_damaged_files_are_refused_in_a_message_box(self):
        broken = os.path.join(self.dir.name, "broken.odp")
        with open(broken, "wb") as f:
            f.write(b"\x00 no package at all " * 50)
        hollow = os.path.join(self.dir.name, "hollow.odp")
        with zipfile.ZipFile(self.doc) as source, zipfile.ZipFile(hollow, "w") as target:
            for item in source.infolist():
                if item.filename != "content.xml":
                    target.writestr(item, source.read(item.filename))
        cases = [("no package", broken, "the file is damaged or not a presentation"),
                 ("no content.xml", hollow, "the file is damaged: content.xml is missing")]
        for what, path, why in cases:
            with self.subTest(what):
                before = read(path)
                with self.office([path]) as window:
                    self.answer(window, "^Could Not Open$", FIRST, sync=False)
                    self.assertEqual(window.wait_for_exit(), 1, window.why_dead())
                    self.assertIn(why, window.output())
                    self.assertNotIn("brevant8", window.output())
                self.assertEqual(read(path), before)

    def test_a_pipe_or_device_is_refused_at_once_and_the_office_goes_on(self):
        # A FIFO nobody writes to would hold the type detection until a writer came, a device
        # might never end: named on the command line or chosen in File > Open, either is
        # refused in a message box, the office alive behind it.
        fifo = os.path.join(self.dir.name, "pipe.odp")
        os.mkfifo(fifo)
        for path in (fifo, "/dev/zero"):
            with self.subTest(path), self.office([path]) as window:
                failed = window.wait_for_window("^Could Not Open$")
                self.assertTrue(window.alive(), window.why_dead())
                window.focus(failed)
                window.key("Return")
                self.assertEqual(window.wait_for_exit(), 1, window.why_dead())
                self.assertIn("it is no regular file", window.output())
        with self.office([self.doc]) as window:
            for path in (fifo, "/dev/zero"):
                with self.subTest("File > Open " + path):
                    window.focus(window.wait_for_window("^talk.odp$"))
                    window.key("ctrl+o")
                    dialog = window.wait_for_window("^Open$")
                    window.focus(dialog)
                    window.type(path)
                    window.key("Return")
                    self.answer(window, "^Could Not Open$", FIRST)
                    self.assertTrue(window.alive(), window.why_dead())
                    self.assertEqual(window.windows("^Could Not Open$"), [])
                    self.assertIn(path + ": it is no regular file", window.output())
            window.focus(window.wait_for_window("^talk.odp$"))
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        self.assertEqual(slide_shapes(self.doc), SAMPLE_SHAPES)

    def test_partial_saves_left_behind_go_at_the_next_open_and_save(self):
        def stale():
            path = os.path.join(self.dir.name, "talk.odp.partial-save-Ab12Cd")
            with open(path, "wb") as f:
                f.write(b"PK half a package")
            return path
        other = os.path.join(self.dir.name, "other.odp.partial-save-Ab12Cd")
        with open(other, "wb") as f:
            f.write(b"another document's")
        first = stale()
        with self.office([self.doc]) as window:
            self.assertFalse(os.path.exists(first))
            second = stale()
            self.modify(window)
            window.key("ctrl+s")
            window.sync()
            self.assertEqual(slide_shapes(self.doc), [])
            self.assertFalse(os.path.exists(second))
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        self.assertTrue(os.path.exists(other), "another document's partial save stays")

    def test_a_new_document_left_unsaved_is_offered_at_the_next_start_without_documents(self):
        new = os.path.join(self.user, "backup", "new")
        with self.office([]) as window:
            # Tab selects the title's placeholder, F2 edits its text.
            for key in ("Tab", "F2"):
                window.key(key)
            window.type("Never saved")
            window.sync()
            window.process.send_signal(signal.SIGTERM)
            window.wait_for_exit()
            output = window.output()
        copies = glob.glob(os.path.join(new, "untitled-*.recovered.odp"))
        self.assertEqual(len(copies), 1, output)
        self.assertIn("saved as " + copies[0], output)
        self.assertIn(("frame", "Never saved"), slide_shapes(copies[0]))
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["talk.odp", "user"])
        with self.office([]) as window:
            self.answer(window, "^Recovered Copy$", FIRST, sync=False)
            wait_until(lambda: len(window.windows("^qbrevant$")) == 2, what="the copy's window")
            self.assertEqual(os.listdir(new), [], "the copy went once it was shown")
            # Shown as the new document it was: still modified, so the end keeps it again.
            window.process.send_signal(signal.SIGTERM)
            window.wait_for_exit()
            output = window.output()
        again = glob.glob(os.path.join(new, "untitled-*.recovered.odp"))
        self.assertEqual(len(again), 1, output)
        self.assertIn(("frame", "Never saved"), slide_shapes(again[0]))

    def test_a_database_windows_unsaved_data_is_copied_and_offered(self):
        # An embedded database keeps its data in the document: unsaved, it lives in memory.
        register_database(self.dir.name, "Shop", "qdbc:embedded:hsqldb", PROGRAM)
        odb = os.path.join(self.dir.name, "shop.odb")
        with self.office([odb], accept=True) as window:
            controller = self.database_window(window, "shop.odb")
            self.assertTrue(controller.connect())
            statement = controller.getActiveConnection().createStatement()
            statement.executeUpdate("CREATE TABLE FRUIT (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))")
            statement.executeUpdate("INSERT INTO FRUIT VALUES (1, 'kept')")
            # The automatic copy goes to the user's folder and leaves the changes unsaved, so
            # the end still keeps them beside the document.
            self.save_automatically(window)
            pattern = os.path.join(self.user, "backup", "*", "shop.recovered.odb")
            wait_until(lambda: glob.glob(pattern), what="the automatic copy")
            window.process.send_signal(signal.SIGTERM)
            window.wait_for_exit()
            output = window.output()
            status = window.exit_status()
        copy = os.path.join(self.dir.name, "shop.recovered.odb")
        self.assertIn("saved as " + copy, output, "exit status %s" % status)
        with zipfile.ZipFile(odb) as z:
            self.assertNotIn("database/script", z.namelist(), "the document itself is untouched")
        with self.office([odb], accept=True) as window:
            self.answer(window, "^Recovered Copy$", FIRST, sync=False)
            shown = window.wait_for_window("^shop.recovered.odb$")
            controller = self.database_window(window, "shop.recovered.odb")
            self.assertTrue(controller.connect())
            rows = controller.getActiveConnection().createStatement().executeQuery(
                "SELECT NAME FROM FRUIT")
            names = []
            while rows.next():
                names.append(rows.getString(1))
            self.assertEqual(names, ["kept"])
            window.close(shown)
            window.close(window.wait_for_window("^shop.odb$"))
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_a_reports_unsaved_design_is_copied_and_offered(self):
        # A report keeps no URL of its own: its window remembers the file it was opened from.
        report = write_report(os.path.join(self.dir.name, "fruit.lrp"), command="")
        original = read(report)
        with self.office([report], accept=True) as window:
            model = self.report_model(window, lambda m: True)
            model.Detail.Height = 5000
            wait_until(lambda: model.isModified(), what="the report modified")
            # The automatic copy goes to the user's folder, the report still modified.
            self.save_automatically(window)
            pattern = os.path.join(self.user, "backup", "*", "fruit.recovered.lrp")
            wait_until(lambda: glob.glob(pattern), what="the automatic copy")
            self.assertTrue(model.isModified())
            window.process.send_signal(signal.SIGTERM)
            window.wait_for_exit()
            output = window.output()
        copy = os.path.join(self.dir.name, "fruit.recovered.lrp")
        self.assertIn("saved as " + copy, output)
        self.assertEqual(read(report), original, "the report itself is untouched")
        with self.office([report], accept=True) as window:
            self.answer(window, "^Recovered Copy$", FIRST, sync=False)
            shown = self.report_model(window, lambda m: m.Detail.Height == 5000)
            self.assertFalse(shown.isModified())
            window.process.send_signal(signal.SIGTERM)
            window.wait_for_exit()

    def test_a_report_designed_in_a_database_window_goes_into_its_copy(self):
        register_database(self.dir.name, "Shop", "qdbc:embedded:hsqldb", PROGRAM)
        odb = os.path.join(self.dir.name, "shop.odb")
        with self.office([odb], accept=True) as window:
            window.sync()
            # Insert > Report asks for its name and opens the designer; the file has the new
            # report at once.
            before = window.windows()
            self.open_menu(window, "alt+i", "the Insert menu")
            window.key("r")
            dialog = window.wait_for_window("^Save As$")
            window.focus(dialog)
            window.sync(dialog)
            for key in ("ctrl+a", "S", "u", "m", "Return"):
                window.key(key)
            designer = wait_until(lambda: [w for w in window.windows() if w not in before and
                                           window.title(w) == "shop.odb : Sum"],
                                  what="the report designer")[0]
            saved = wait_until(lambda: report_contents(odb), what="the new report in the file")
            self.assertEqual(len(saved), 1, saved)
            # The page header switched through the designer's command: a change not yet saved.
            # (Alt+V and P once the menu was seen missed the change about one run in thirty
            # under the whole suite's load: not explained yet.)
            model, controller = self.database_report_model(window)
            from com.tav.quor.util import URL  # importable once the bridge is up
            command = URL()
            command.Complete = command.Main = ".orv:PageHeaderFooter"
            command.Protocol, command.Path = ".orv:", "PageHeaderFooter"
            controller.queryDispatch(command, "", 0).dispatch(command, ())
            wait_until(model.isModified, what="the report marked changed")
            window.sync(designer)
            window.process.send_signal(signal.SIGTERM)
            window.wait_for_exit()
            output = window.output()
            status = window.exit_status()
        copy = os.path.join(self.dir.name, "shop.recovered.odb")
        self.assertIn("saved as " + copy, output, "exit status %s" % status)
        self.assertEqual(report_contents(odb), saved, "the document itself is untouched")
        designed = report_contents(copy)
        self.assertEqual(designed.keys(), saved.keys())
        for name, content in saved.items():
            self.assertNotEqual("rpt:page-header" in designed[name],
                                "rpt:page-header" in content, designed[name])
        # The next opening offers the copy.
        with self.office([odb]) as window:
            self.answer(window, "^Recovered Copy$", FIRST, sync=False)
            window.close(window.wait_for_window("^shop.recovered.odb$"))
            window.close(window.wait_for_window("^shop.odb$"))
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    @staticmethod
    def report_model(window, wanted):
        """The report definition a designer window shows that wanted(model) accepts."""
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)

        def found():
            frames = desktop.getFrames()
            for i in range(frames.getCount()):
                controller = frames.getByIndex(i).getController()
                model = controller.getModel() if controller is not None else None
                if model is not None and model.supportsService(
                        "com.tav.quor.report.ReportDefinition") and wanted(model):
                    return model
            return None
        return wait_until(found, what="the report designer's window")

    @staticmethod
    def open_menu(window, key, what):
        """Opens a menu by its key and waits for it: a menu is an untitled window that was not
        there before the key."""
        earlier = window.windows()
        window.key(key)
        wait_until(lambda: [w for w in window.windows() if w not in earlier and
                            window.title(w) == ""], what=what)

    @staticmethod
    def database_report_model(window):
        """The report definition a designer opened from a database window shows, and the
        designer's controller: the database window's sub-components hold its frame, controller
        or model."""
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        report = "com.tav.quor.report.ReportDefinition"

        def is_report(component):
            try:
                return component.supportsService(report)
            except AttributeError:  # a sub-component that tells no services
                return False

        def model_of(component):
            # The component itself, or the model of its controller or frame.
            candidates = [component]
            for step in ("getModel", "getController"):
                try:
                    candidates.append(getattr(component, step)())
                except AttributeError:
                    pass
            try:
                candidates.append(component.getController().getModel())
            except AttributeError:
                pass
            model = next((c for c in candidates if c is not None and is_report(c)), None)
            if model is None:
                return None
            controller = model.getCurrentController()
            return (model, controller) if controller is not None else None

        def found():
            frames = desktop.getFrames()
            for i in range(frames.getCount()):
                controller = frames.getByIndex(i).getController()
                try:
                    subs = controller.getSubComponents() if controller is not None else ()
                except AttributeError:
                    subs = ()
                for sub in subs:
                    model = model_of(sub)
                    if model is not None:
                        return model
            return None
        return wait_until(found, what="the report designer's model")

    @staticmethod
    def save_automatically(window):
        """What the automatic recovery's timer does, at once."""
        ctx = window.bridge()
        from com.tav.quor.util import URL  # importable once the bridge is up
        recovery = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.AutoRecovery", ctx)
        url = URL()
        url.Complete = "vnd.tav.quor.autorecovery:/doAutoSave"
        recovery.dispatch(url, ())

    @staticmethod
    def database_window(window, title):
        """The controller of the database window of that title, through the bridge."""
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)

        def found():
            frames = desktop.getFrames()
            for i in range(frames.getCount()):
                controller = frames.getByIndex(i).getController()
                if controller and controller.getTitle() == title:
                    return controller
            return None
        return wait_until(found, what="the database window " + title)

    def test_the_office_started_with_nothing_opens_a_new_presentation(self):
        with self.office([]) as window:
            self.assertTrue(window.alive(), window.why_dead())
            self.assertEqual(window.title(), "qbrevant")
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
