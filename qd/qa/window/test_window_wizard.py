"""The new-presentation wizard as a person meets it on an X display of the test's own: File >
Wizards > Presentation opens it, the template found in the template folder is chosen and
previewed, the second page's Original keeps its page size, and Create opens a window with a
presentation of the template's master; the transition chosen by keys beside the medium is on
every slide of the saved file (read with python3-odf); an empty one begins unchanged with a title slide; File > New > Presentation runs it too, and Cancel makes
nothing; Open existing presentation opens a protected one after asking its password. The new
document is read through the office's bridge. Screenshots go to
QUOR_WINDOW_SHOTS when it names a directory, else to test-output/ of the build."""

import os
import shutil
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from windowdocs import write_sample

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
TITLE = "Presentation Wizard"
# File > Wizards (the second item of File) > Presentation, its first item.
WIZARD_KEYS = ["alt+f", "Down", "Right", "Return"]
# File > New (the first item) > Presentation, its first item.
NEW_KEYS = ["alt+f", "Right", "Return"]
# Places in the wizard's client area (its layout: rows of 26 pixels from 12 down, the
# preview at the right, the buttons along the bottom).
FROM_TEMPLATE = (40, 74)
FIRST_TEMPLATE = (60, 99)
ORIGINAL = (40, 152)
NEXT = (320, 292)
CREATE = (400, 292)
CANCEL = (488, 292)
OPEN_EXISTING = (40, 184)
# The transition list, right of the output media: its first entry, no effect.
FIRST_EFFECT = (344, 48)
FILE_NAME = (200, 211)
ENCRYPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                       "testsupport", "encryptpackage.py")
PREVIEW = (324, 38, 524, 188)
# The template's background: one colour nothing else shows.
BACKGROUND = (0x20, 0xA0, 0x50)


def write_template(path):
    """A template of two slides on the master "Beach" (32 x 18 cm), painted green."""
    try:
        from odf.opendocument import OpenDocumentPresentation
        from odf.style import (DrawingPageProperties, MasterPage, PageLayout,
                               PageLayoutProperties, Style)
        from odf.draw import Page
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    doc = OpenDocumentPresentation()
    doc.mimetype = "application/vnd.oasis.opendocument.presentation-template"
    layout = PageLayout(name="PM1")
    layout.addElement(PageLayoutProperties(pagewidth="32cm", pageheight="18cm"))
    doc.automaticstyles.addElement(layout)
    background = Style(name="Mdp1", family="drawing-page")
    background.addElement(DrawingPageProperties(fill="solid", fillcolor="#20a050"))
    doc.automaticstyles.addElement(background)
    master = MasterPage(name="Beach", pagelayoutname=layout, stylename=background)
    doc.masterstyles.addElement(master)
    for name in ("One", "Two"):
        doc.presentation.addElement(Page(name=name, masterpagename=master))
    doc.save(path)


def slide_transitions(path):
    """(smil:type, smil:subtype) of each slide of the saved presentation, from its page style."""
    from odf.opendocument import load
    from odf.draw import Page
    from odf.namespaces import DRAWNS, SMILNS, STYLENS
    from odf.style import DrawingPageProperties, Style
    doc = load(path)
    styles = {}
    for style in doc.automaticstyles.getElementsByType(Style):
        for props in style.getElementsByType(DrawingPageProperties):
            styles[style.getAttrNS(STYLENS, "name")] = (props.getAttrNS(SMILNS, "type"),
                                                        props.getAttrNS(SMILNS, "subtype"))
    return [styles.get(page.getAttrNS(DRAWNS, "style-name"), (None, None))
            for page in doc.presentation.getElementsByType(Page)]


class WindowPresentationWizard(unittest.TestCase):
    def setUp(self):
        if Image is None:
            self.fail("python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="qd-window-wizard-")
        self.addCleanup(self.dir.cleanup)
        self.doc = write_sample("presentation", os.path.join(self.dir.name, "sample.odp"))
        folder = os.path.join(self.dir.name, "templates", "presnt")
        os.makedirs(folder)
        write_template(os.path.join(folder, "beach.otp"))
        self.env = {"TemplatePath": "file://" + os.path.join(self.dir.name, "templates")}
        self.shots = os.environ.get("QUOR_WINDOW_SHOTS") or os.path.join(
            os.environ.get("QUOR_BUILD_DIR", os.getcwd()), "test-output")
        os.makedirs(self.shots, exist_ok=True)

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(window.work, name), target)
        shutil.copy(path, os.path.join(self.shots, "wizard-" + name))
        return Image.open(path).convert("RGB")

    def open_wizard(self, window, keys):
        window.focus(window.window)
        window.key(*keys)
        wizard = window.wait_for_window(TITLE)
        window.sync(wizard)
        return wizard

    def presentations(self, ctx):
        """(first master's name, first slide's width) of each open presentation."""
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        frames = desktop.getFrames()
        found = []
        for i in range(frames.getCount()):
            model = frames.getByIndex(i).getController().getModel()
            page = model.getPageCollection().getByIndex(0)
            found.append((page.MasterPage.Name, page.Width))
        return found

    def test_a_presentation_from_the_template_folder_through_the_wizard(self):
        with OfficeWindow(PROGRAM, [self.doc], env=self.env, accept=True) as window:
            window.sync()
            ctx = window.bridge()
            wizard = self.open_wizard(window, WIZARD_KEYS)
            self.shot(window, "opened.png", wizard)
            window.click(*FROM_TEMPLATE, window=wizard)
            window.click(*FIRST_TEMPLATE, window=wizard)

            # The preview shows the template's green slide.
            def previewed():
                window.sync(wizard)
                image = self.shot(window, "template.png", wizard)
                x0, y0, x1, y1 = PREVIEW
                px = image.load()
                return sum(1 for x in range(x0, x1, 4) for y in range(y0, y1, 4)
                           if px[x, y] == BACKGROUND) > 100
            wait_until(previewed, what="the template's slide in the preview")
            window.click(*NEXT, window=wizard)
            window.sync(wizard)
            window.click(*ORIGINAL, window=wizard)
            window.sync(wizard)
            self.shot(window, "medium.png", wizard)
            window.click(*CREATE, window=wizard)
            wait_until(lambda: not window.windows(TITLE), what="the wizard closing")
            wait_until(lambda: len(self.presentations(ctx)) == 2, what="the new presentation")
            self.assertIn(("Beach", 32000), self.presentations(ctx))
            self.shot(window, "created.png")
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_transition_chosen_by_keys_is_on_every_slide_saved(self):
        saved = os.path.join(self.dir.name, "wiped.odp")
        with OfficeWindow(PROGRAM, [self.doc], env=self.env, accept=True) as window:
            wizard = self.open_wizard(window, WIZARD_KEYS)
            window.click(*FROM_TEMPLATE, window=wizard)
            window.click(*FIRST_TEMPLATE, window=wizard)
            window.click(*NEXT, window=wizard)
            window.sync(wizard)
            # No effect, then the presets in the order of the office's list: two down is the
            # second, Wipe Down.
            window.click(*FIRST_EFFECT, window=wizard)
            window.key("Down", "Down")
            window.sync(wizard)
            self.shot(window, "transition.png", wizard)
            before = set(window.windows())
            window.click(*CREATE, window=wizard)
            wait_until(lambda: not window.windows(TITLE), what="the wizard closing")
            created = wait_until(lambda: next(iter(set(window.windows()) - before), None),
                                 what="the new presentation's window")
            window.focus(created)
            window.key("ctrl+s")
            asked = window.wait_for_window("^Save As$")
            window.focus(asked)
            window.type(saved)
            window.key("Return")
            wait_until(lambda: os.path.exists(saved) and window.title(created) == "wiped.odp",
                       what="the presentation saved")
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual([("barWipe", "topToBottom")] * 2, slide_transitions(saved))

    def test_an_empty_presentation_begins_with_an_unchanged_title_slide(self):
        with OfficeWindow(PROGRAM, [self.doc], env=self.env, accept=True) as window:
            window.sync()
            ctx = window.bridge()
            wizard = self.open_wizard(window, WIZARD_KEYS)
            window.click(*CREATE, window=wizard)
            wait_until(lambda: not window.windows(TITLE), what="the wizard closing")
            wait_until(lambda: len(self.presentations(ctx)) == 2, what="the new presentation")

            def new_model():
                desktop = ctx.getServiceManager().createInstanceWithContext(
                    "com.tav.quor.frame.Desktop", ctx)
                frames = desktop.getFrames()
                models = [frames.getByIndex(i).getController().getModel()
                          for i in range(frames.getCount())]
                return next(m for m in models if not m.getURL())
            # The title layout (0) comes when the new window's view takes the request.
            wait_until(lambda: new_model().getPageCollection().getByIndex(0).Layout == 0,
                       what="the title layout on the first slide")
            self.shot(window, "empty.png")
            self.assertFalse(new_model().isModified())
            self.assertTrue(window.alive(), window.why_dead())

    def test_new_presentation_runs_the_wizard_and_cancel_makes_nothing(self):
        with OfficeWindow(PROGRAM, [self.doc], env=self.env, accept=True) as window:
            window.sync()
            ctx = window.bridge()
            wizard = self.open_wizard(window, NEW_KEYS)
            self.shot(window, "new.png", wizard)
            window.click(*CANCEL, window=wizard)
            wait_until(lambda: not window.windows(TITLE), what="the wizard closing")
            window.sync()
            self.assertEqual(1, len(self.presentations(ctx)))
            self.assertTrue(window.alive(), window.why_dead())

    def test_an_existing_protected_presentation_opens_after_its_password(self):
        locked = os.path.join(self.dir.name, "locked.odp")
        subprocess.run(["/usr/bin/python3", ENCRYPT, self.doc, locked, "sesame"], check=True)
        with OfficeWindow(PROGRAM, [self.doc], env=self.env, accept=True) as window:
            window.sync()
            ctx = window.bridge()
            wizard = self.open_wizard(window, WIZARD_KEYS)
            window.click(*OPEN_EXISTING, window=wizard)
            window.click(*FILE_NAME, window=wizard)
            window.type(locked)
            window.sync(wizard)
            window.click(*CREATE, window=wizard)
            asked = window.wait_for_window("^Enter Password: locked.odp$")
            window.focus(asked)
            window.type("sesame")
            window.key("Return")
            wait_until(lambda: not window.windows(TITLE), what="the wizard closing")
            wait_until(lambda: len(self.presentations(ctx)) == 2, what="the protected presentation")
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            frames = desktop.getFrames()
            urls = [frames.getByIndex(i).getController().getModel().getURL()
                    for i in range(frames.getCount())]
            self.assertIn("file://" + locked, urls)
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
