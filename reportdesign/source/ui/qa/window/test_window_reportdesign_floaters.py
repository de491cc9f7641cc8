"""The report designer's floating windows as a person uses them, on an X display of the test's
own: a report definition over a dBASE table (written by python3-dbf) is loaded on the table's
connection and opened in the designer in a top frame of its own; Add Field (sent as the View
menu sends it) lists the table's columns, a double-click on one inserts its label and field
into the detail and a drag into the detail inserts them where it is let go (let go with Ctrl,
the label goes into the page header above, at its bottom); a click marks the label and the
property browser, in the designer's window right of the design, edits its text; the Sorting
and Grouping window takes a typed expression as a new group with its header; the field list,
this window and the Navigator are the designer's own (transient for it) and close with it; Save stores the
report, python3-odf reads the label's new text from it, and its XML holds the group. A report
without data gets the connection's first table; a click beside its sections shows the report's
own properties, where its content type becomes an SQL command typed in the content line; the
field list then lists that command's column, a double-click inserts it, Execute Report runs it,
and python3-odf reads the command's rows from the output."""

import os
import re
import shutil
import tempfile
import unittest
import zipfile
import xml.etree.ElementTree as ET

from officewindow import OfficeWindow, WindowError, wait_until
from propertypane import wait_for_properties
from reportpackage import write_report

try:
    import dbf
except ImportError:  # reported by setUp, with the package to install
    dbf = None
try:
    from PIL import Image
except ImportError:
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The designer in a top frame of its own: the ruler at the top.
MENU_HEIGHT = 0
SECTION_LEFT = 120
MARGIN_GREY = (0xE8, 0xE8, 0xE8)
PAGE_MARGIN = 75
SECTION_WHITE = (255, 255, 255)
RPT = "{urn:tav:names:quor:xmlns:report:1.0}"
# Inside the floating windows (their own top windows) and the property browser's pane: the
# field list's first row, the browser's first editor, the sorting window's expression box.
FIRST_FIELD = (30, 50)
FIRST_EDITOR = (220, 17)
EXPRESSION_BOX = (60, 140)
# The property browser's lines are 24 px apart; the report's data lines are on its Data page,
# whose tab is above the status line at the bottom: content type, content, filter.
LINE_STEP = 24
REPORT_CONTENT_TYPE_LINE = 0
DATA_TAB = (90, -40)
# Below the detail (3 cm, 113 px): the report's background.
DETAIL_HEIGHT = 113
# The design at 100 %: 96 pixels an inch.
HMM_PER_PIXEL = 2540 / 96


def file_url(path):
    return "file://" + os.path.abspath(path)


class WindowReportDesignFloaters(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(dbf, "python3-dbf is missing: apt-get install python3-dbf "
                             "(and run the test with /usr/bin/python3)")
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil "
                             "(and run the test with /usr/bin/python3)")
        self.dir = tempfile.TemporaryDirectory(prefix="windowreportfloaters-")
        self.tables = os.path.join(self.dir.name, "tables")
        os.makedirs(self.tables)
        t = dbf.Table(os.path.join(self.tables, "fruit.dbf"), "NAME C(10); QTY N(5,0)",
                      dbf_type="db3")
        t.open(dbf.READ_WRITE)
        for row in [("pear", 3), ("apple", 5)]:
            t.append(row)
        t.close()
        t = dbf.Table(os.path.join(self.tables, "veg.dbf"), "VNAME C(10)", dbf_type="db3")
        t.open(dbf.READ_WRITE)
        for row in [("leek",), ("kale",)]:
            t.append(row)
        t.close()
        self.report = write_report(os.path.join(self.dir.name, "fruit.lrp"))
        self.unbound = write_report(os.path.join(self.dir.name, "unbound.lrp"), command="")
        # The report's output is a temporary file of the office's: in the test's folder.
        self.output = os.path.join(self.dir.name, "output")
        os.makedirs(self.output)
        # What the office opens first; the report itself follows on its connection.
        self.opener = write_report(os.path.join(self.dir.name, "opener.lrp"))

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, target=None):
        path = window.screenshot(os.path.join(self.dir.name, name))
        if os.environ.get("QUOR_BUILD_DIR"):
            kept = os.path.join(os.environ["QUOR_BUILD_DIR"], "Testing", "window-shots")
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return Image.open(path).convert("RGB")

    def open_on_connection(self, window, report=None):
        """The report loaded with the connection to the table's directory, as the database
        document hands a report its connection, and opened in the designer in a top frame of
        its own, over the designer the office opened."""
        ctx = window.bridge()
        import orv
        from com.tav.quor.beans import NamedValue, PropertyValue
        smgr = ctx.getServiceManager()
        manager = smgr.createInstanceWithContext("com.tav.quor.qdbc.DriverManager", ctx)
        connection = manager.getConnection("qdbc:dbase:" + file_url(self.tables))
        data = orv.Any("[]com.tav.quor.beans.PropertyValue",
                       (PropertyValue("ActiveConnection", 0, connection, 0),))
        model = smgr.createInstanceWithContext("com.tav.quor.report.ReportDefinition", ctx)
        model.load((PropertyValue("URL", 0, file_url(report or self.report), 0),
                    PropertyValue("ComponentData", 0, data, 0)))
        creator = smgr.createInstanceWithContext("com.tav.quor.frame.TaskCreator", ctx)
        frame = creator.createInstanceWithArguments((NamedValue("TopWindow", True),))
        first = window.window
        loaded = frame.loadComponentFromURL(".component:DB/ReportDesign", "_self", 0,
                                            (PropertyValue("Model", 0, model, 0),))
        self.assertIsNotNone(loaded, "the designer did not open the report")
        self.frame = frame
        self.model = model
        second = wait_until(lambda: [w for w in window.windows() if w != first
                                     and not window._helper(w)],
                            what="the designer on the connection")[-1]
        # The office's first window stays (the office ends with it); the new one is on top.
        self.first = first
        window.window = second
        window.focus()
        window.sync()

    def transient_for(self, window, floater):
        """The window the window manager is told to keep the floater above (xprop), or None."""
        out = window.run(["xprop", "-id", str(floater), "WM_TRANSIENT_FOR"]).decode()
        match = re.search(r"window id # (0x[0-9a-fA-F]+)", out)
        return int(match.group(1), 16) if match else None

    @staticmethod
    def drag_between(window, source, start, target, end, keys=None):
        """Presses the left button at start in the source window, moves and lets it go at end
        in the target window (holding the keys, "ctrl" or "ctrl+shift", as it is let go), as a
        person drags from one window into another."""
        sx, sy, _, _ = window.geometry(source)
        tx, ty, _, _ = window.geometry(target)
        a = [str(sx + start[0]), str(sy + start[1])]
        held = ["keydown", keys] if keys else []
        freed = ["keyup", keys] if keys else []
        window.run(["xdotool", "sleep", "0.6"] + window.moves(a) + ["mousedown", "1"] +
                   window.moves((sx + start[0] + 12, a[1]), (tx + end[0], ty + end[1]),
                                start=a) + held + ["mouseup", "1"] + freed)

    @staticmethod
    def gone(window, floater):
        try:
            window.geometry(floater)
            return False
        except WindowError:
            return True

    def command(self, name):
        """One of the View menu's commands, as its menu entry sends it (the designer's top
        frame of its own shows no menu bar)."""
        from com.tav.quor.util import URL
        url = URL()
        url.Complete = url.Main = ".orv:" + name
        url.Protocol = ".orv:"
        url.Path = name
        dispatch = self.frame.getController().queryDispatch(url, "", 0)
        self.assertIsNotNone(dispatch, "the designer serves no command " + name)
        dispatch.dispatch(url, ())

    def detail_top(self, window):
        picture = self.shot(window, "detail.png")
        x, y, _, h = window.geometry()
        # The section's white beside the grey of the page's left margin: the tool bars'
        # white fields have no margin beside them.
        for row in range(MENU_HEIGHT, h):
            if (picture.getpixel((x + SECTION_LEFT + 200, y + row)) == SECTION_WHITE and
                    picture.getpixel((x + SECTION_LEFT + 20, y + row)) == MARGIN_GREY):
                return row
        self.fail("no section is shown")

    def section_rows(self, window):
        """The rows each shown section spans, top to bottom: runs of the sections' white
        beside the grey of the page's left margin."""
        picture = self.shot(window, "sections.png")
        x, y, _, h = window.geometry()
        runs, start = [], None
        for row in range(MENU_HEIGHT, h):
            inside = (picture.getpixel((x + SECTION_LEFT + 200, y + row)) == SECTION_WHITE and
                      picture.getpixel((x + SECTION_LEFT + 20, y + row)) == MARGIN_GREY)
            if inside and start is None:
                start = row
            elif not inside and start is not None:
                runs.append((start, row))
                start = None
        return runs

    def test_a_field_let_go_with_ctrl_puts_its_label_into_the_section_above(self):
        with OfficeWindow(PROGRAM, [self.opener], accept=True) as window:
            window.sync()
            self.open_on_connection(window)
            self.command("PageHeaderFooter")
            window.sync()
            rows = wait_until(lambda: self.section_rows(window)[1:] or None,
                              what="the page header above the detail")
            detail_top = rows[0][0]
            self.command("AddField")
            fields = window.wait_for_window("^Add field: fruit$")
            window.sync(fields)
            drop = (SECTION_LEFT + PAGE_MARGIN + 150, detail_top + 30)
            self.drag_between(window, fields, FIRST_FIELD, window.window, drop, keys="ctrl")
            window.sync(fields)
            window.sync()
            header, detail = self.model.PageHeader, self.model.Detail
            wait_until(lambda: header.Count == 1 and detail.Count == 1,
                       what="the label in the page header, the field in the detail")
            label, field = header.getByIndex(0), detail.getByIndex(0)
            self.assertEqual(label.Label, "NAME")
            self.assertEqual(field.DataField, "field:[NAME]")
            self.assertEqual(label.PositionY + label.Height, header.Height, "at its bottom")
            self.assertEqual(label.PositionX, field.PositionX, "in the field's column")
            self.assertAlmostEqual(field.PositionX, (drop[0] - SECTION_LEFT) * HMM_PER_PIXEL,
                                   delta=2 * HMM_PER_PIXEL)

    def test_fields_properties_and_groups_from_their_windows(self):
        with OfficeWindow(PROGRAM, [self.opener], accept=True) as window:
            window.sync()
            self.open_on_connection(window)
            top = self.detail_top(window)

            self.command("AddField")
            fields = window.wait_for_window("^Add field: fruit$")
            window.sync(fields)
            self.shot(window, "fieldlist.png")
            window.click(*FIRST_FIELD, repeat=2, window=fields)
            window.sync(fields)
            window.sync()
            self.shot(window, "fieldinserted.png")

            # The same field dragged into the detail goes in where it is let go (after a
            # pause, so that the press starts no double click).
            drop = (SECTION_LEFT + PAGE_MARGIN + 150, top + 60)
            self.drag_between(window, fields, FIRST_FIELD, window.window, drop)
            window.sync(fields)
            window.sync()
            wait_until(lambda: self.model.Detail.Count == 4, what="the dragged field's pair")
            label, field = self.model.Detail.getByIndex(2), self.model.Detail.getByIndex(3)
            self.assertEqual(label.Label, "NAME")
            self.assertEqual(field.DataField, "field:[NAME]")
            self.assertAlmostEqual(label.PositionX, (drop[0] - SECTION_LEFT) * HMM_PER_PIXEL,
                                   delta=2 * HMM_PER_PIXEL)
            self.assertAlmostEqual(label.PositionY, (drop[1] - top) * HMM_PER_PIXEL,
                                   delta=2 * HMM_PER_PIXEL)
            self.assertEqual(field.PositionY, label.PositionY)
            self.assertGreater(field.PositionX, label.PositionX)

            # The label of the pair sits at the detail's left edge, past the page's margin.
            window.focus()
            window.click(SECTION_LEFT + PAGE_MARGIN + 20, top + 9)
            window.sync()
            self.command("ControlProperties")
            browser = wait_for_properties(window, "^Properties: Label$", self.frame)
            window.sync()
            self.shot(window, "properties.png")
            # The browser is the designer's own: in its window, right of the design.
            bx, by, bw, _ = browser.geometry()
            wx, wy, ww, wh = window.geometry()
            self.assertTrue(wx <= bx and bx + bw <= wx + ww and wy <= by < wy + wh,
                            (browser.geometry(), window.geometry()))
            self.assertGreater(bx, wx + SECTION_LEFT + PAGE_MARGIN)
            browser.click(*FIRST_EDITOR)
            window.sync()
            window.key("ctrl+a")
            window.type("Fruit name")
            window.key("Return")
            window.sync()

            self.command("DbSortingAndGrouping")
            groups = window.wait_for_window("^Sorting and Grouping$")
            window.sync(groups)
            window.click(*EXPRESSION_BOX, window=groups)
            window.sync(groups)
            window.type("NAME")
            window.key("Return")
            window.sync(groups)
            window.sync()
            self.shot(window, "grouped.png")

            self.command("ReportNavigator")
            navigator = window.wait_for_window("^Report Navigator$")
            window.sync(navigator)
            # Each window is the designer's own: kept above its frame.
            floaters = {"Add Field": fields,
                        "Sorting and Grouping": groups, "Report Navigator": navigator}
            for name, floater in floaters.items():
                with self.subTest(name):
                    self.assertEqual(self.transient_for(window, floater), window.window)

            # Saved as the File menu sends it: a top frame of its own has no frame keys.
            self.command("Save")
            window.sync()
            window.close()
            wait_until(lambda: window.window not in window.windows(), what="the designer closed")
            # Its windows close with it.
            wait_until(lambda: all(self.gone(window, f) for f in floaters.values()),
                       what="the designer's windows closed with it")
            window.close(self.first)
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

        try:
            from odf.opendocument import load
            from odf import text, teletype
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf "
                      "(and run the test with /usr/bin/python3)")
        doc = load(self.report)
        texts = {teletype.extractText(p) for p in doc.body.getElementsByType(text.P)}
        self.assertIn("Fruit name", texts)
        with zipfile.ZipFile(self.report) as z:
            root = ET.fromstring(z.read("content.xml"))
        self.assertEqual(len(root.findall(".//%sdetail//%sreport-component" % (RPT, RPT))), 4)
        groups = root.findall(".//%sgroup" % RPT)
        self.assertEqual(len(groups), 1)
        self.assertIsNotNone(groups[0].find(".//%sgroup-header" % RPT))

    def finished_outputs(self):
        """The report's output documents written whole (the file is made before it is
        filled)."""
        made = []
        for name in os.listdir(self.output):
            path = os.path.join(self.output, name)
            if name.endswith(".odt") and zipfile.is_zipfile(path):
                with zipfile.ZipFile(path) as z:
                    if "content.xml" in z.namelist():
                        made.append(name)
        return made

    def test_the_reports_own_properties_give_it_data_that_runs(self):
        with OfficeWindow(PROGRAM, [self.opener], accept=True,
                          env={"TMPDIR": self.output}) as window:
            window.sync()
            self.open_on_connection(window, self.unbound)
            # A report without data is given the connection's first table.
            self.assertIn(self.model.Command, ("fruit", "veg"))
            self.assertEqual(self.model.CommandType, 0)
            top = self.detail_top(window)

            self.command("ControlProperties")
            browser = wait_for_properties(window, frame=self.frame)
            window.focus()
            window.click(SECTION_LEFT + 200, top + DETAIL_HEIGHT + 40)
            window.sync()
            wait_until(lambda: browser.title() == "Properties: Report",
                       what="the report's own properties (not " + browser.title() + ")")
            window.sync()
            self.shot(window, "reportproperties.png")

            # The content type's list: End chooses its last entry, an SQL command, which the
            # content line is then typed as.
            browser.click(DATA_TAB[0], browser.geometry()[3] + DATA_TAB[1])
            window.sync()
            type_line = (FIRST_EDITOR[0], FIRST_EDITOR[1] + REPORT_CONTENT_TYPE_LINE * LINE_STEP)
            browser.click(*type_line)
            window.sync()
            window.key("End")
            window.sync()
            wait_until(lambda: self.model.CommandType == 2, what="the SQL command type")
            content_line = (FIRST_EDITOR[0],
                            FIRST_EDITOR[1] + (REPORT_CONTENT_TYPE_LINE + 1) * LINE_STEP)
            browser.click(*content_line)
            window.sync()
            window.key("ctrl+a")
            window.type("SELECT VNAME FROM veg")
            window.key("Return")
            window.sync()
            self.shot(window, "sqlcommand.png")
            self.assertEqual(self.model.Command, "SELECT VNAME FROM veg")

            self.command("AddField")
            fields = window.wait_for_window("^Add field: SELECT VNAME FROM veg$")
            window.sync(fields)
            window.click(*FIRST_FIELD, repeat=2, window=fields)
            window.sync(fields)
            window.sync()
            self.assertEqual(self.model.Detail.Count, 2, "the label and field of VNAME")

            self.command("ExecuteReport")
            made = wait_until(lambda: self.finished_outputs(), what="the report's output")
        try:
            from odf.opendocument import load
            from odf import text, teletype
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf "
                      "(and run the test with /usr/bin/python3)")
        doc = load(os.path.join(self.output, made[0]))
        # A paragraph per row: the label, then the command's value.
        texts = [teletype.extractText(p) for p in doc.body.getElementsByType(text.P)]
        self.assertEqual(texts, ["VNAME\tleek", "VNAME\tkale"])


if __name__ == "__main__":
    unittest.main()
