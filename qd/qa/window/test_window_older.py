"""A presentation and a drawing of the older XML package format as a person opens them
(quoroffice FILE) on an X display of the test's own: the file, written by hand with the older
vocabulary, is detected, read and shown, its pages and title there."""

import os
import tempfile
import unittest
import zipfile

from officewindow import OfficeWindow

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
NS = ('xmlns:office="http://openoffice.org/2000/office" '
      'xmlns:style="http://openoffice.org/2000/style" '
      'xmlns:text="http://openoffice.org/2000/text" '
      'xmlns:draw="http://openoffice.org/2000/drawing" '
      'xmlns:presentation="http://openoffice.org/2000/presentation" '
      'xmlns:fo="http://www.w3.org/1999/XSL/Format" '
      'xmlns:svg="http://www.w3.org/2000/svg"')
STYLES = ('<?xml version="1.0" encoding="UTF-8"?><office:document-styles %s office:version="1.0">'
          '<office:automatic-styles><style:page-master style:name="PM1">'
          '<style:properties fo:page-width="28cm" fo:page-height="21cm"/></style:page-master>'
          '</office:automatic-styles><office:master-styles>'
          '<style:master-page style:name="Plain" style:page-master-name="PM1"/>'
          '</office:master-styles></office:document-styles>') % NS
CONTENT = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content %s office:version="1.0">'
           '<office:body>'
           '<draw:page draw:name="Opening" draw:master-page-name="Plain">'
           '<draw:text-box presentation:class="title" svg:x="2cm" svg:y="1cm" svg:width="20cm" '
           'svg:height="3cm"><text:p>Old times</text:p></draw:text-box></draw:page>'
           '<draw:page draw:name="Closing" draw:master-page-name="Plain"/>'
           '</office:body></office:document-content>') % NS


class WindowOlderPackage(unittest.TestCase):
    def test_an_older_package_opens_with_its_slides(self):
        # The releases wrote content.xml; the earliest of them Content.xml.
        # Each with the band of the window where its title shows (a drawing has no task pane).
        for name, mimetype, stream, band in (
                ("older.sxi", "application/vnd.sun.xml.impress", "content.xml", "600x100+240+150"),
                ("older.sxi", "application/vnd.sun.xml.impress", "Content.xml", "600x100+240+150"),
                ("older.sxd", "application/vnd.sun.xml.draw", "content.xml", "600x60+240+80")):
            with self.subTest(name=name, stream=stream), \
                    tempfile.TemporaryDirectory(prefix="windowolder-") as work:
                path = os.path.join(work, name)
                with zipfile.ZipFile(path, "w") as package:
                    package.writestr(zipfile.ZipInfo("mimetype"), mimetype)
                    package.writestr(stream, CONTENT)
                    package.writestr("styles.xml", STYLES)
                self.check_shown(path, work, band)

    def check_shown(self, path, work, band):
        with OfficeWindow(PROGRAM, [path], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            controller = desktop.getFrames().getByIndex(0).getController()
            model = controller.getModel()
            self.assertTrue(model.getURL().endswith("/" + os.path.basename(path)))
            pages = model.getPageCollection()
            self.assertEqual(pages.getCount(), 2)
            self.assertEqual([pages.getByIndex(i).getName() for i in range(2)],
                             ["Opening", "Closing"])
            first = pages.getByIndex(0)
            self.assertEqual(first.getByIndex(0).getString(), "Old times")
            # The title is on the screen: its band of the page is not one flat colour.
            shot = window.screenshot(os.path.join(work, "older.png"))
            self.assertGreater(window.colour_count(shot, band), 2)
            self.assertTrue(window.alive(), window.why_dead())

if __name__ == "__main__":
    unittest.main()
