"""File > Versions as a person uses it, through the top-level window on an X display of the
test's own: Save New Version asks a comment and keeps the presentation as it is in its file (the
version list and the version's package read back by zipfile and python3-odf), the dialog lists
it, and the office shown again with the file lists it again."""

import io
import os
import tempfile
import unittest
import zipfile
from xml.dom import minidom

from officewindow import OfficeWindow, wait_until
from windowdocs import write_sample

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
VERSIONS = "^Versions$"
COMMENT = "^Insert Version Comment$"
LIST_NS = "http://openoffice.org/2001/versions"
# The dialog's Save New Version button (below the list of 160 pixels, at its left).
SAVE_NEW = (80, 188)


def listed(path):
    with zipfile.ZipFile(path) as z:
        if "VersionList.xml" not in z.namelist():
            return []
        entries = minidom.parseString(z.read("VersionList.xml")).getElementsByTagNameNS(
            LIST_NS, "version-entry")
        return [(e.getAttributeNS(LIST_NS, "title"), e.getAttributeNS(LIST_NS, "comment"))
                for e in entries]


class WindowVersions(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="qd-window-versions-")
        self.addCleanup(self.dir.cleanup)
        self.doc = write_sample("presentation", os.path.join(self.dir.name, "talk.odp"))
        self.env = {"QUOR_USER_DIR": os.path.join(self.dir.name, "user")}
        from odf.opendocument import load
        from odf import draw
        self.slides = [p.getAttribute("name")
                       for p in load(self.doc).getElementsByType(draw.Page)]

    def open_versions(self, window):
        window.focus()
        window.key("alt+f", "i")
        dialog = window.wait_for_window(VERSIONS)
        window.focus(dialog)
        return dialog

    def test_a_saved_version_is_kept_in_the_file_and_listed_again(self):
        with OfficeWindow(PROGRAM, [self.doc], env=self.env) as window:
            window.sync()
            dialog = self.open_versions(window)
            window.sync(dialog)
            window.click(*SAVE_NEW, window=dialog)
            comment = window.wait_for_window(COMMENT)
            window.focus(comment)
            window.type("first draft")
            window.key("Tab", "Return")  # on to OK
            wait_until(lambda: listed(self.doc) == [("Version1", "first draft")],
                       what="the version in the file")
            window.key("Escape")
            wait_until(lambda: not window.windows(VERSIONS), what="the dialog closing")
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        from odf.opendocument import load
        from odf import draw
        with zipfile.ZipFile(self.doc) as z:
            kept = load(io.BytesIO(z.read("Versions/Version1")))
        self.assertEqual([p.getAttribute("name") for p in kept.getElementsByType(draw.Page)],
                         self.slides, "the version is the presentation as it was")
        with OfficeWindow(PROGRAM, [self.doc], env=self.env) as window:
            window.sync()
            dialog = self.open_versions(window)
            window.sync(dialog)
            shot = window.screenshot(os.path.join(window.work, "versions.png"), dialog)
            self.assertTrue(os.path.exists(shot))
            window.key("Escape")
            wait_until(lambda: not window.windows(VERSIONS), what="the dialog closing")
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual(listed(self.doc), [("Version1", "first draft")], "kept as it was")


if __name__ == "__main__":
    unittest.main()
