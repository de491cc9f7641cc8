"""The office's Open and Save As dialogs as a person meets them, through the top-level windows on
Xvfb: Ctrl+O in a presentation walks the folder list by keys and opens the file chosen, Save As
takes a new name and the filter's extension (python3-odf, an independent reader, reads the file
written), the format chosen in its type list decides how the file is written (Apache POI reads
the binary presentation back), and random input on the dialog leaves the office running."""

import os
import random
import subprocess
import sys
import tempfile
import unittest

from officewindow import OfficeWindow, WindowError

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import monkey  # noqa: E402

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
BUILD = os.environ["QUOR_BUILD_DIR"]
JAVA = "/usr/lib/jvm/java-17-openjdk-amd64/bin/java"
POI = ":".join("/usr/share/java/%s.jar" % j for j in (
    "poi", "poi-scratchpad", "commons-collections4", "commons-math3", "commons-codec"))
SAMPLES = os.path.join(ROOT, "tools", "testsupport", "odfsamples.py")
# Random actions on the dialog; the run is bounded by their number, not by time.
MONKEY_ACTIONS = 500
MONKEY_SEEDS = [61, 4111]
# Where the screenshots are kept for a person to look at (else with the test's files).
SHOTS = os.environ.get("QUOR_SCREENSHOT_DIR")


def write_presentation(path):
    done = subprocess.run(["/usr/bin/python3", SAMPLES, "presentation", path],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError("python3-odf could not write the presentation "
                             "(apt-get install python3-odf): " + done.stderr)
    return path


def slide_count(path):
    """The slides python3-odf finds in the file."""
    code = ("import sys\nfrom odf.opendocument import load\nfrom odf.draw import Page\n"
            "print(len(load(sys.argv[1]).getElementsByType(Page)))\n")
    done = subprocess.run(["/usr/bin/python3", "-c", code, path], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError("python3-odf could not read %s (apt-get install python3-odf): %s"
                             % (path, done.stderr))
    return int(done.stdout)


def poi_slides(path):
    """What Apache POI reads of a binary presentation: a list of each slide's shape texts."""
    try:
        done = subprocess.run([JAVA, "-cp", POI + ":" + os.path.join(BUILD, "qd", "filter",
                                                                     "classes"),
                               "PptRead", path], check=True, capture_output=True, text=True,
                              timeout=120)
    except (OSError, subprocess.CalledProcessError) as e:
        raise AssertionError("Apache POI (libapache-poi-java, openjdk-17) did not read %s: %s"
                             % (path, getattr(e, "stderr", e))) from e
    slides = []
    for line in done.stdout.splitlines():
        if line.startswith("slide "):
            slides.append([])
        elif slides and " text " in line:
            slides[-1].append(line.split(" text ", 1)[1].split(" size ")[0])
    return slides


class DialogInput:
    """The monkey's input, clicks and drags aimed at the dialog's window."""

    def __init__(self, window, dialog):
        self.window, self.dialog = window, dialog

    def key(self, *chords):
        self.window.key(*chords)

    def type(self, text):
        self.window.type(text)

    def click(self, x, y, button=1, repeat=1):
        self.window.click(x, y, button=button, repeat=repeat, window=self.dialog)

    def drag(self, x0, y0, x1, y1):
        self.window.drag(x0, y0, x1, y1, window=self.dialog)


class WindowPicker(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="windowpicker-")
        self.work = self.dir.name
        os.mkdir(os.path.join(self.work, "sub"))
        self.doc = write_presentation(os.path.join(self.work, "talk.odp"))
        self.other = write_presentation(os.path.join(self.work, "sub", "other.odp"))
        with open(os.path.join(self.work, "notes.txt"), "w") as f:
            f.write("not a presentation\n")

    def tearDown(self):
        self.dir.cleanup()

    def press(self, window, *keys):
        for k in keys:
            window.key(k)
            window.sync()

    def dialog_of(self, window, key, title):
        """The dialog the key opens, focused and drawn."""
        window.key(key)
        dialog = window.wait_for_window(title)
        window.focus(dialog)
        window.sync()
        return dialog

    def test_open_walks_the_folders_by_keys_and_opens_the_file(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            dialog = self.dialog_of(window, "ctrl+o", "^Open$")
            window.screenshot(os.path.join(SHOTS or self.work, "open.png"), dialog)
            # From the file name to the folder list, into sub/, down to other.odp, open it.
            self.press(window, "shift+Tab", "Down", "Return", "Down", "Return")
            opened = window.wait_for_window("^other.odp$")
            self.assertTrue(window.alive(), window.why_dead())
            self.assertEqual(window.windows("^Open$"), [])
            self.assertEqual(window.title(opened), "other.odp")

    def test_a_typed_folder_and_cancel_leave_the_document_as_it_was(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.key("ctrl+o")
            dialog = window.wait_for_window("^Open$")
            window.focus(dialog)
            # A folder that is not there is named in the dialog, which stays open.
            window.type(os.path.join(self.work, "gone") + "/")
            self.press(window, "Return")
            self.assertEqual(window.windows("^Open$"), [dialog])
            # The menu bar of the window under the dialog takes none of the dialog's keys.
            before = window.windows()
            self.press(window, "alt+f")
            self.assertEqual(window.windows(), before)
            self.press(window, "Escape")
            self.assertTrue(window.alive(), window.why_dead())
            self.assertEqual(window.title(), "talk.odp")

    def test_save_as_takes_a_new_name_and_the_filters_extension(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            dialog = self.dialog_of(window, "ctrl+shift+s", "^Save As$")
            window.screenshot(os.path.join(SHOTS or self.work, "saveas.png"), dialog)
            # The proposed name is selected: typing replaces it; the extension comes from the
            # filter because the automatic extension box is ticked.
            window.type("copy")
            self.press(window, "Return")
            copy = os.path.join(self.work, "copy.odp")
            self.assertTrue(os.path.exists(copy), os.listdir(self.work))
            self.assertEqual(window.title(), "copy.odp")
        self.assertEqual(slide_count(copy), slide_count(self.doc))

    def test_save_as_writes_the_format_chosen_in_its_type_list(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            dialog = self.dialog_of(window, "ctrl+shift+s", "^Save As$")
            window.type("deck")
            # From the name to the type list: the binary presentation follows the office's own
            # format; back in the name, Return saves with the chosen format's extension.
            self.press(window, "Tab", "Down")
            window.screenshot(os.path.join(SHOTS or self.work, "saveas-ppt.png"), dialog)
            self.press(window, "shift+Tab", "Return")
            deck = os.path.join(self.work, "deck.ppt")
            self.assertTrue(os.path.exists(deck), os.listdir(self.work))
            self.assertEqual(window.title(), "deck.ppt")
            self.assertFalse(os.path.exists(os.path.join(self.work, "deck.odp")))
            # Saved again, the file keeps the format it was saved in (the question says which).
            window.key("ctrl+s")
            question = window.wait_for_window("^Keep Current Format$")
            window.focus(question)
            self.press(window, "Return")
            self.assertTrue(window.alive(), window.why_dead())
        with open(deck, "rb") as f:
            self.assertEqual(f.read(8), bytes.fromhex("d0cf11e0a1b11ae1"))  # a compound file
        slides = poi_slides(deck)
        self.assertEqual(len(slides), 2, slides)
        self.assertIn("Opening", slides[0])
        self.assertIn("Closing", slides[1])

    def open_dialog(self, window):
        # A name typed at random names no file: the office says so in a message, taken away.
        for message in window.windows("^Could Not Open$"):
            window.focus(message)
            window.key("Return")
            window.sync(window.wait_for_window("^talk.odp$"))
        window.focus(window.wait_for_window("^talk.odp$"))
        window.key("ctrl+o")
        dialog = window.wait_for_window("^Open$", bound=60)
        window.focus(dialog)
        return dialog

    def test_random_input_on_the_dialog_leaves_the_office_running(self):
        for seed in MONKEY_SEEDS:
            with self.subTest(seed=seed), OfficeWindow(PROGRAM, [self.doc]) as window:
                rnd = random.Random(seed)
                done = []
                dialog = None
                for what, act in monkey.actions(rnd, 600, 500):
                    if len(done) >= MONKEY_ACTIONS:
                        break
                    if dialog is None or dialog not in window.windows("^Open$"):
                        # The dialog ended (a file chosen, cancelled): the next one opens.
                        try:
                            dialog = self.open_dialog(window)
                        except WindowError as e:
                            self.fail("after %s (seed %d): %s" % (done[-10:], seed, e))
                    done.append(what)
                    try:
                        act(DialogInput(window, dialog))
                    except WindowError:
                        pass  # a key the keymap lacks is no finding
                    try:
                        window.sync()
                    except WindowError as e:
                        self.fail("after %s (seed %d): %s" % (done[-10:], seed, e))
                    self.assertTrue(window.alive(), "after %s: %s" % (done[-10:],
                                                                     window.why_dead()))


if __name__ == "__main__":
    unittest.main()
