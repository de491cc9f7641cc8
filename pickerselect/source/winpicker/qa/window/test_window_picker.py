"""The office's Open and Save As dialogs as a person meets them, through the top-level windows on
Xvfb: Ctrl+O in a presentation walks the folder list by keys and opens the file chosen, Save As
takes a new name and the filter's extension (python3-odf, an independent reader, reads the file
written), and random input on the dialog leaves the office running."""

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

    def test_open_walks_the_folders_by_keys_and_opens_the_file(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.key("ctrl+o")
            dialog = window.wait_for_window("^Open$")
            window.focus(dialog)
            window.sync()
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
            window.key("ctrl+shift+s")
            dialog = window.wait_for_window("^Save As$")
            window.focus(dialog)
            window.sync()
            window.screenshot(os.path.join(SHOTS or self.work, "saveas.png"), dialog)
            # The proposed name is selected: typing replaces it; the extension comes from the
            # filter because the automatic extension box is ticked.
            window.type("copy")
            self.press(window, "Return")
            copy = os.path.join(self.work, "copy.odp")
            self.assertTrue(os.path.exists(copy), os.listdir(self.work))
            self.assertEqual(window.title(), "copy.odp")
        self.assertEqual(slide_count(copy), slide_count(self.doc))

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
