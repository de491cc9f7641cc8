"""The formula editor as a person opens it (quoroffice FILE.mml) on an X display of the test's
own: the formula drawn above, its text in the command window below; typing in the command
window changes the formula on the screen; every menu item that shows enabled changes something a
person sees."""

import os
import subprocess
import tempfile
import unittest
import zipfile

from menuwalk import MenuWalk, menu_items
from officewindow import OfficeWindow, WindowError, menu_keys, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# x^2 + 1 as MathML, written by hand: the office reads it, nothing of its own wrote it.
MATHML = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<math xmlns="http://www.w3.org/1998/Math/MathML" display="block"><mrow><msup>'
          '<mi>x</mi><mn>2</mn></msup><mo>+</mo><mn>1</mn></mrow></math>\n')
# The window is 1024 x 768 at the screen's top left: the formula's area above (a short formula
# in its middle), the command window along the bottom quarter.
FORMULA_AREA = "600x200+212+200"
COMMAND_AREA = "400x40+8+585"
# The status bar's text field along the window's bottom edge.
STATUS_AREA = "900x14+8+750"
MENUBAR = os.path.join(PROGRAM, "uiconfig", "qmath", "menubar", "menubar.ui")
# The text typed before each menu item: a placeholder to go to, and an error to go to.
WALK_TEXT = "a + <?> + b"
WALK_ERROR = "a + } + b"
# What the formula's text is given before an item is chosen, by the item's command: keys after
# the text is typed (an item not named here gets the text typed, the caret at its end).
WALK_STATES = {
    ".orv:Redo": ["ctrl+z"],
    ".orv:Cut": ["ctrl+a"],
    ".orv:Copy": ["ctrl+a"],
    ".orv:Paste": ["ctrl+a", "ctrl+c", "End"],
    ".orv:NextMark": ["Home"],
    ".orv:NextError": ["Home"],
}
ENCRYPTED_MANIFEST = (
    '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">'
    '<manifest:file-entry manifest:full-path="/" '
    'manifest:media-type="application/vnd.oasis.opendocument.formula"/>'
    '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml">'
    '<manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="AA==">'
    '<manifest:algorithm manifest:algorithm-name="Blowfish CFB" '
    'manifest:initialisation-vector="AA=="/></manifest:encryption-data></manifest:file-entry>'
    '</manifest:manifest>')
PLAIN_MANIFEST = (
    '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">'
    '<manifest:file-entry manifest:full-path="/" '
    'manifest:media-type="application/vnd.oasis.opendocument.formula"/>'
    '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
    '<manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>'
    '</manifest:manifest>')
PRINT_META = (
    '<office:document-meta xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.2"><office:meta>'
    '<dc:title>Pythagoras</dc:title><dc:description>A square and one more</dc:description>'
    '</office:meta></office:document-meta>')
OLDER_META = (
    '<?xml version="1.0"?><!DOCTYPE office:document-meta PUBLIC '
    '"-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "office.dtd">'
    '<office:document-meta xmlns:office="http://openoffice.org/2000/office" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.0"><office:meta>'
    '<dc:title>Old</dc:title></office:meta></office:document-meta>')
OLDER_CONTENT = (
    '<?xml version="1.0"?><!DOCTYPE math:math PUBLIC '
    '"-//OpenOffice.org//DTD Modified W3C MathML 1.01//EN" "math.dtd">'
    '<math:math xmlns:math="http://www.w3.org/1998/Math/MathML"><math:semantics><math:mrow>'
    '<math:mi>a</math:mi><math:mo>+</math:mo><math:mi>b</math:mi></math:mrow>'
    '<math:annotation math:encoding="StarMath 5.0">a + b</math:annotation>'
    '</math:semantics></math:math>')
# Items the walk does not choose: they end the office (their own tests are above).
WALK_SKIPPED = {".orv:CloseDoc", ".orv:Quit"}


def poppler(tool, *args):
    path = "/usr/bin/" + tool
    if not os.path.exists(path):
        raise AssertionError(tool + " is missing: apt-get install poppler-utils")
    return subprocess.run([path, *args], capture_output=True, text=True, check=True).stdout


class WindowFormula(unittest.TestCase):
    def test_the_formula_and_its_text_are_drawn_and_typing_changes_the_formula(self):
        with tempfile.TemporaryDirectory(prefix="windowformula-") as work:
            doc = os.path.join(work, "sum.mml")
            with open(doc, "w") as f:
                f.write(MATHML)
            with OfficeWindow(PROGRAM, [doc]) as window:
                window.sync()
                before = window.screenshot(os.path.join(work, "before.png"))
                self.assertGreater(window.colour_count(before, FORMULA_AREA), 1,
                                   "the formula is drawn")
                self.assertGreater(window.colour_count(before, COMMAND_AREA), 1,
                                   "its text is in the command window")
                window.key("End")
                window.type(" + y")
                window.sync()

                def changed():
                    window.sync()
                    after = window.screenshot(os.path.join(work, "after.png"))
                    return self._differs(window, before, after)
                wait_until(changed, what="the formula drawn again with the typed text")
                self.assertTrue(window.alive(), window.why_dead())

    def test_menus_undo_tools_and_print_and_the_status_bar_names_an_error(self):
        with tempfile.TemporaryDirectory(prefix="windowformula-") as work:
            doc = os.path.join(work, "sum.mml")
            with open(doc, "w") as f:
                f.write(MATHML)
            with OfficeWindow(PROGRAM, [doc]) as window:
                window.sync()
                shots = iter(range(1000))

                def shot():
                    window.sync()
                    return window.screenshot(os.path.join(work, "%d.png" % next(shots)))
                before = shot()
                window.click(300, 572)  # into the command window's text
                window.key("End")
                window.type(" + {")
                typed = wait_until(
                    lambda: (lambda s: s if self._differs(window, before, s, STATUS_AREA) else
                             None)(shot()),
                    what="the status bar saying what is wrong with the text")

                # Edit > Undo takes the typed text back: the formula is drawn without it and the
                # status bar is empty again.
                window.key("alt+e")
                window.sync()
                window.key("Home", "Return")
                wait_until(lambda: (lambda s: self._differs(window, typed, s) and
                                    not self._differs(window, before, s, STATUS_AREA))(shot()),
                           what="the formula as before the typing")

                # Tools > Symbols... and Ctrl+P (File > Print...) each open their dialog.
                for keys, what in ((("alt+t", "Home", "Return"), "the symbol catalogue"),
                                   (("ctrl+p",), "the print dialog")):
                    windows = set(window.windows())
                    window.key(keys[0])
                    if len(keys) > 1:
                        window.sync()
                        window.key(*keys[1:])
                    wait_until(lambda: set(window.windows()) - windows, what=what)
                    window.key("Escape")
                    wait_until(lambda: set(window.windows()) <= windows,
                               what=what + " closed")
                self.assertTrue(window.alive(), window.why_dead())

                # File > Close closes the window as Ctrl+W does; the undone text leaves the
                # formula modified, so it asks first, and Don't Save lets it go.
                keys = menu_keys(os.path.join(PROGRAM, "uiconfig", "qmath", "menubar",
                                              "menubar.ui"), ".orv:CloseDoc")
                window.key(keys[0])
                window.sync()
                window.key(*keys[1:])
                question = window.wait_for_window("^Save Changes$")
                window.focus(question)
                window.key("Tab", "Return")
                self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
            with open(doc, encoding="utf-8") as f:
                self.assertEqual(f.read(), MATHML)

    def test_every_enabled_menu_item_changes_what_a_person_sees(self):
        """Each item of each menu, chosen after a text is typed into the command window (with
        what the item works on: marked text, a copy, an undone change, an error), either shows
        disabled or changes something: a window opens, the window is drawn otherwise, the
        document is modified or saved, the clipboard is filled, a check mark turns."""
        with tempfile.TemporaryDirectory(prefix="windowformula-") as work:
            doc = os.path.join(work, "sum.mml")
            with open(doc, "w") as f:
                f.write(MATHML)
            with OfficeWindow(PROGRAM, [doc], accept=True) as window:
                window.sync()
                walk = MenuWalk(window, work, window.bridge(), doc)
                chosen, hollow = 0, []
                for letter, index, command, label in menu_items(MENUBAR):
                    if command in WALK_SKIPPED:
                        continue
                    with self.subTest(item=label):
                        window.focus()
                        window.click(300, 572)  # into the command window's text
                        window.key("ctrl+a")
                        window.type(WALK_ERROR if "Error" in command else WALK_TEXT)
                        window.sync()
                        window.key(*WALK_STATES.get(command, ["End"]))
                        window.sync()
                        effects = walk.choose(letter, index)
                        self.assertTrue(window.alive(), "%s: %s" % (label, window.why_dead()))
                        if effects is not None:
                            chosen += 1
                            if not effects:
                                hollow.append(label)
                self.assertEqual(hollow, [], "enabled items that changed nothing")
                self.assertGreater(chosen, 20, "too few items showed enabled")
                self.assertTrue(window.alive(), window.why_dead())

    def test_save_as_to_a_name_ending_odf_writes_the_package(self):
        # The formula was read from MathML; Save As with no type chosen writes what the name
        # typed says: python3-odf reads a formula package.
        with tempfile.TemporaryDirectory(prefix="windowformula-") as work:
            doc = os.path.join(work, "sum.mml")
            with open(doc, "w") as f:
                f.write(MATHML)
            copy = os.path.join(work, "copy.odf")
            with OfficeWindow(PROGRAM, [doc]) as window:
                window.sync()
                window.key("ctrl+shift+s")
                dialog = window.wait_for_window("^Save As$")
                window.focus(dialog)
                window.sync(dialog)
                # Into the file name field, the proposed name replaced by the typed one; the
                # dialog has taken the click and the keys before Return comes.
                window.click(300, 395, window=dialog)
                window.sync(dialog)
                # the click gives the dialog the keyboard; the keys go only once it holds it
                wait_until(lambda: window.run(["xdotool", "getwindowfocus"]).decode().strip() ==
                           str(dialog), what="the dialog holding the keyboard")
                window.key("End", "shift+Home")
                # The whole path: the picker may start in a folder an earlier test left it in.
                window.type(copy)
                window.sync(dialog)
                window.key("Return")
                window.sync()
                wait_until(lambda: os.path.exists(copy), what="copy.odf written")
                wait_until(lambda: window.title() == "copy.odf", what="the window named after it")
            with open(copy, "rb") as f:
                self.assertEqual(f.read(4), b"PK\x03\x04")
            peer = subprocess.run(
                ["/usr/bin/python3", "-c",
                 "import sys; from odf.opendocument import load; print(load(sys.argv[1]).mimetype)",
                 copy], capture_output=True, text=True)
            self.assertEqual(peer.stdout.strip(), "application/vnd.oasis.opendocument.formula",
                             peer.stderr)

    def test_a_password_protected_file_is_named_as_such_when_it_cannot_open(self):
        # A package as a password-protected file holds it: the manifest gives content.xml
        # encryption data and its bytes are ciphertext.
        with tempfile.TemporaryDirectory(prefix="windowformula-") as work:
            doc = os.path.join(work, "secret.odf")
            with zipfile.ZipFile(doc, "w", zipfile.ZIP_DEFLATED) as z:
                z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.formula")
                z.writestr("content.xml", bytes(range(7, 250, 3)))
                z.writestr("META-INF/manifest.xml", ENCRYPTED_MANIFEST)
            with OfficeWindow(PROGRAM, [doc]) as window:
                box = window.wait_for_window("^Could Not Open$")
                self.assertIn("content.xml is protected by a password", window.output())
                window.focus(box)
                window.key("Return")
                window.wait_for_exit()

    def printed_lines(self, streams):
        """Opens a package of these (name, text) streams, written with Python's zipfile, and
        prints it with Ctrl+P and Return; the print system does not run, so the dialog proposes
        a PDF beside it. Answers the one page's lines of text."""
        with tempfile.TemporaryDirectory(prefix="windowformula-") as work:
            doc = os.path.join(work, "theorem.odf")
            with zipfile.ZipFile(doc, "w", zipfile.ZIP_DEFLATED) as z:
                z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.formula")
                for name, text in streams:
                    z.writestr(name, text)
                z.writestr("META-INF/manifest.xml", PLAIN_MANIFEST)
            pdf = os.path.join(work, "theorem.pdf")
            env = {"CUPS_SERVER": os.path.join(work, "nocups.sock")}
            with OfficeWindow(PROGRAM, [doc], env=env) as window:
                window.sync()
                window.key("ctrl+p")
                dialog = window.wait_for_window("^Print$")
                # A Return that reaches the dialog before it holds the keyboard is lost and
                # leaves it open: it is pressed again (the file's one page is checked below).
                for attempt in range(3):
                    window.focus(dialog)
                    window.sync(dialog)
                    window.key("Return")
                    try:
                        wait_until(lambda: os.path.exists(pdf) and not window.windows("^Print$"),
                                   bound=10 if attempt < 2 else 30, what="the printed file")
                        break
                    except WindowError:
                        if attempt == 2 or not window.windows("^Print$"):
                            raise
                window.sync()
                self.assertTrue(window.alive(), window.why_dead())
            info = poppler("pdfinfo", pdf).split()
            self.assertEqual(info[info.index("Pages:") + 1], "1")
            return [" ".join(line.split())
                    for line in poppler("pdftotext", "-layout", pdf, "-").splitlines()
                    if line.strip()]

    def test_ctrl_p_and_return_print_the_title_text_and_formula_into_a_pdf(self):
        lines = self.printed_lines([("meta.xml", PRINT_META), ("content.xml", MATHML)])
        # The title block above, the formula text below, the formula between them.
        self.assertEqual(lines[0], "Pythagoras", lines)
        self.assertEqual(lines[1], "A square and one more", lines)
        self.assertEqual(lines[-1], "x^2 + 1", lines)
        self.assertIn("x", " ".join(lines[2:-1]), lines)
        self.assertIn("+", " ".join(lines[2:-1]), lines)

    def test_a_file_whose_meta_data_cannot_be_read_opens_with_its_formula(self):
        # Damaged meta data, and a package as older releases wrote it: the formula opens
        # (and prints) without a title.
        for what, streams, text in (
                ("damaged meta data", [("meta.xml", "<<"), ("content.xml", MATHML)], "x^2 + 1"),
                ("older form", [("Meta.xml", OLDER_META), ("Content.xml", OLDER_CONTENT)],
                 "a + b")):
            with self.subTest(what):
                lines = self.printed_lines(streams)
                # The formula text's line, however the spaces between its glyphs are read.
                self.assertEqual(lines[-1].replace(" ", ""), text.replace(" ", ""), lines)
                self.assertNotIn("Old", " ".join(lines))

    def test_the_display_going_away_keeps_the_text_typed_and_not_yet_applied(self):
        with tempfile.TemporaryDirectory(prefix="windowformula-") as work:
            doc = os.path.join(work, "sum.mml")
            with open(doc, "w") as f:
                f.write(MATHML)
            with OfficeWindow(PROGRAM, [doc]) as window:
                window.sync()
                window.click(300, 572)  # into the command window's text
                window.key("End")
                # The display goes away before the pause after the last key has sent the text.
                window.type(" + q")
                window.end_display()
                self.assertEqual(window.wait_for_exit(), 1, window.why_dead())
                output = window.output()
            recovered = os.path.join(work, "sum.recovered.mml")
            self.assertTrue(os.path.exists(recovered), output)
            with open(recovered, encoding="utf-8") as f:
                self.assertIn("x^2 + 1 + q", f.read())
            with open(doc, encoding="utf-8") as f:
                self.assertEqual(f.read(), MATHML)

    def test_the_windows_frame_leads_to_the_formula_over_the_bridge(self):
        # Scripts go frame -> controller -> model; the formula's view makes no controller of
        # its own, so the window's frame gives the desktop's.
        with tempfile.TemporaryDirectory(prefix="windowformula-") as work:
            doc = os.path.join(work, "sum.mml")
            with open(doc, "w") as f:
                f.write(MATHML)
            with OfficeWindow(PROGRAM, [doc], accept=True) as window:
                window.sync()
                ctx = window.bridge()
                desktop = ctx.getServiceManager().createInstanceWithContext(
                    "com.tav.quor.frame.Desktop", ctx)
                frame = desktop.getFrames().getByIndex(0)
                controller = frame.getController()
                self.assertIsNotNone(controller, "the formula window's frame has no controller")
                formula = controller.getModel().getPropertyValue("Formula")
                self.assertIn("x", formula)
                self.assertIn("2", formula)
                self.assertTrue(window.alive(), window.why_dead())

    @staticmethod
    def _differs(window, before, after, area=FORMULA_AREA):
        a = window.run(["convert", before, "-crop", area, "-depth", "8", "rgb:-"])
        b = window.run(["convert", after, "-crop", area, "-depth", "8", "rgb:-"])
        return a != b


if __name__ == "__main__":
    unittest.main()
