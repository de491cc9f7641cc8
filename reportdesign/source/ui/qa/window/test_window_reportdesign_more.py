"""The report designer's window, the other half of its tests (test_window_reportdesign.py has the
first and what both share): every menu item, key and button walked, a chart saved and
reloaded, distribution from the Format menu, and the display going away."""

from test_window_reportdesign import *  # noqa: F401,F403 (the shared constants and helpers)
from test_window_reportdesign import ReportDesignWindowCase

# Only this file's tests run here.
del WindowReportDesign  # noqa: F821


class WindowReportDesignMore(ReportDesignWindowCase):
    def test_a_chart_inserted_saved_and_reloaded(self):
        """Insert > Chart and a click put a chart into the detail, drawn as its picture (at
        the section's top: the detail is lower than the chart and grows for it); its master
        and detail fields are typed into the property browser; Ctrl+S saves (python3-odf and
        the package's XML read the links): the package tests whole, python3-odf finds the chart's frame in the detail
        naming its object, whose sub-storage the package holds; opened again, the designer
        draws the chart where it was."""
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            self.menu(window, "alt+i", "c")
            window.click(SECTION_LEFT + 200, top + 20)
            window.sync()
            window.click(SECTION_LEFT + 400, top + 4)
            window.sync()
            picture = self.shot(window, "chart.png", keep=True)
            self.assertTrue(self.chart_drawn_at(window, picture, SECTION_LEFT + 200, top),
                            "no chart is drawn where the detail was clicked")
            # Marked, the chart's properties have its data lines: the fields it links by.
            window.click(SECTION_LEFT + 250, top + 60)
            window.sync()
            self.menu(window, "alt+v", "o")
            browser = wait_for_properties(window, "^Properties: Chart$")
            window.sync()
            self.show_data_page(window, browser)
            for line, text in ((CHART_MASTER_LINE, "NAME"), (CHART_DETAIL_LINE, "FRUIT")):
                browser.click(CHART_LINE_X, BROWSER_FIRST_LINE_Y + BROWSER_LINE_STEP * line)
                window.type(text)
                window.key("Return")
                window.sync()
            self.shot(window, "chartproperties.png", keep=True)
            window.click(SECTION_LEFT + 400, top + 4)
            window.sync()
            window.key("ctrl+s")
            window.sync()
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())
        with zipfile.ZipFile(self.report) as z:
            self.assertIsNone(z.testzip())
            self.assertTrue([n for n in z.namelist() if n.startswith("Object 1/")], z.namelist())
        try:
            from odf.opendocument import load
            from odf import draw
        except ImportError:
            self.fail("python3-odf is missing: apt-get install python3-odf "
                      "(and run the test with /usr/bin/python3)")
        objects = load(self.report).body.getElementsByType(draw.Object)
        self.assertEqual([o.getAttribute("href") for o in objects], ["./Object 1"])
        self.assertEqual(objects[0].parentNode.getAttribute("width"), "5cm")
        with zipfile.ZipFile(self.report) as z:
            root = ET.fromstring(z.read("content.xml"))
        links = [(f.get(RPT + "master"), f.get(RPT + "detail"))
                 for f in root.iter(RPT + "master-detail-field")]
        self.assertEqual(links, [("NAME", "FRUIT")])
        # The same window and bars: the detail starts where it did. The property browser
        # was shown when the report was saved, so it shows again right of the design.
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:
            window.sync()
            self.designer_beside_properties(window)
            picture = self.shot(window, "chartreloaded.png", keep=True)
            self.assertTrue(self.chart_drawn_at(window, picture, SECTION_LEFT + 200, top),
                            "the reloaded chart is not drawn where it was")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_every_enabled_menu_item_changes_what_a_person_sees(self):
        """Each item of each menu, of the section's context menu and each key of the
        designer's keys, chosen with one of two labels marked (both for the alignments and
        sizes, none for Select All; after a copy for Paste, after a move for Undo, Save and
        Redo, after its undo for Redo), either shows disabled or changes something: a window
        opens, the window is drawn otherwise, the report is modified or saved, the clipboard
        is filled, a check mark turns."""
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            first = (SECTION_LEFT + WALK_FIRST[0], top + WALK_FIRST[1])
            left, up, right, down = WALK_SECOND
            self.menu(window, "alt+i", "l")
            window.click(*first)
            window.sync()
            self.menu(window, "alt+i", "l")
            window.drag(SECTION_LEFT + left, top + up, SECTION_LEFT + right, top + down)
            window.sync()
            walk = MenuWalk(window, self.dir.name, window.bridge(), self.report)
            label_point = (first[0] + 50, first[1] + 9)

            def context_menu():
                # Beside where the label was clicked: a click where the pointer already is
                # waits for a move that never comes (xdotool's --sync).
                window.click(label_point[0] + 6, label_point[1] + 3, button=3)
            items = [(lambda letter=letter, index=index: walk.choose(letter, index), command,
                      label) for letter, index, command, label in menu_items(MENUBAR)]
            items += [(lambda index=index: walk.choose(context_menu, index), command,
                       "context menu: " + command)
                      for index, command in enumerate(WALK_CONTEXT_MENU)]
            items += [(lambda chord=chord: walk.press(chord), command, "key " + chord)
                      for chord, command in accelerator_keys(ACCELERATORS)]
            items += [(lambda x=x, y=y, half=half: walk.button(x, y, half), command,
                       "tool bar: " + command)
                      for command, x, y, half in self.toolbar_buttons(window)]
            chosen, hollow = 0, []
            for choose, command, label in items:
                if command in WALK_SKIPPED:
                    continue
                with self.subTest(item=label):
                    window.focus()
                    window.key("Escape")
                    window.click(SECTION_LEFT + 650, top + 100)  # nothing marked
                    window.sync()
                    if command in WALK_BOTH:
                        window.drag(first[0] - 10, first[1] - 10, SECTION_LEFT + right + 20,
                                    top + down + 10)
                    elif "SelectAll" not in command:
                        window.click(*label_point)
                    window.sync()
                    keys = {".orv:Paste": ["ctrl+c"], ".orv:Undo": ["Right"],
                            ".orv:Save": ["Right"], ".orv:Redo": ["Right", "ctrl+z"]}.get(command)
                    if keys:
                        window.key(*keys)
                        window.sync()
                    if command == ".orv:SelectObject":  # back from inserting a label
                        self.menu(window, "alt+i", "l")
                    offer = None
                    if command in (".orv:Copy", ".orv:Cut"):  # another program's copy before
                        offer = window.offer_clipboard(b"other")
                    effects = choose()
                    if offer:
                        offer.kill()
                        offer.wait()
                    self.assertTrue(window.alive(), "%s: %s" % (label, window.why_dead()))
                    if effects is None:
                        continue
                    chosen += 1
                    if not effects:
                        hollow.append(label)
                    window.focus()
                    if command in WALK_UNDONE or command == ".orv:Save":
                        window.key("ctrl+z")
                    elif command in WALK_AGAIN:
                        choose()
                    window.sync()
            self.assertEqual(hollow, [], "enabled items that changed nothing")
            self.assertGreater(chosen, 60, "too few items showed enabled")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_ctrl_click_on_the_label_button_puts_a_label_in_at_once(self):
        """Ctrl held, a click on the tool box's Label button puts a label of its default size
        into the marked section, marked, without drawing it; Ctrl+S saves it (python3-odf)."""
        with OfficeWindow(PROGRAM, [self.report]) as window:
            window.sync()
            picture = self.shot(window, "opened.png")
            top = self.detail_top(window, picture)
            window.click(SECTION_LEFT + 400, top + 10)  # marks the detail
            window.sync()
            x, y = self.find_icon(window, picture, "insert-text")
            window.run(["xdotool"] + window.moves(window._at(x, y, None)) +
                       ["keydown", "ctrl", "click", "1", "keyup", "ctrl"])
            window.sync()
            picture = self.shot(window, "ctrlclick.png", keep=True)
            wx, wy, _, _ = window.geometry()
            corner = picture.crop((wx + SECTION_LEFT, wy + top, wx + SECTION_LEFT + 300,
                                   wy + top + 40))
            self.assertIn(HANDLE, set(corner.getdata()), "no marked label")
            # The keys go to the design again after a click into it.
            window.click(SECTION_LEFT + 400, top + 60)
            window.sync()
            window.key("ctrl+s")
            wait_until(lambda: os.path.exists(self.report) and self.saved_components() == 1,
                       what="the label saved")
            self.assertIn("Label", self.saved_labels()[0])

    def saved_components(self):
        """How many report components the saved detail holds; none while it is written."""
        try:
            return self.saved_labels()[1]
        except (zipfile.BadZipFile, KeyError, ET.ParseError):
            return 0

    def test_three_labels_distributed_from_the_format_menu(self):
        """Three labels put in by Insert > Label Field and clicks, all marked by Ctrl+A:
        Format > Distribution..., Left across and OK spread their left edges evenly (the middle
        one halfway, the outer ones where they were); Ctrl+Z puts the middle one back. Insert >
        Graphic... and a file typed into its dialog add an image control showing the file."""
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            self.menu(window, "alt+v", "a")  # snapping off: the labels stay where clicked
            for x in (200, 330, 600):
                self.menu(window, "alt+i", "l")
                window.click(SECTION_LEFT + x, top + 20)
                window.sync()
            detail = self.report_of(window).Detail
            labels = [detail.getByIndex(i) for i in range(detail.getCount())]
            before = sorted(label.PositionX for label in labels)
            self.assertEqual(len(before), 3)
            window.key("ctrl+a")
            window.sync()
            self.menu(window, "alt+o", "s")
            dialog = window.wait_for_window("^Distribution$")
            window.sync(dialog)
            window.click(*DISTRIBUTE_LEFT, window=dialog)
            window.click(*DISTRIBUTE_OK, window=dialog)
            wait_until(lambda: dialog not in window.windows(), what="the dialog closed")
            window.sync()
            after = sorted(label.PositionX for label in labels)
            self.assertEqual((after[0], after[2]), (before[0], before[2]))
            self.assertLessEqual(abs(after[1] - (before[0] + before[2]) // 2), 1, after)
            window.key("ctrl+z")
            window.sync()
            self.assertEqual(sorted(label.PositionX for label in labels), before)

            # Insert > Graphic..., a picture file typed into the file dialog: an image control
            # linked to it joins the detail.
            picture_file = os.path.join(self.dir.name, "dot.png")
            Image.new("RGB", (4, 4), (255, 0, 0)).save(picture_file)
            self.menu(window, "alt+i", "g")
            chooser = window.wait_for_window("^Insert Graphic$")
            window.focus(chooser)
            window.type(picture_file)
            window.key("Return")
            wait_until(lambda: detail.getCount() == 4, what="the image inserted")
            image = detail.getByIndex(3)
            self.assertTrue(image.ImageURL.endswith("/dot.png"), image.ImageURL)

    def open_tool_window(self, window, entry):
        """The View menu's tool window of the entry's key, opened: the new top window."""
        before = set(window.windows())
        self.menu(window, "alt+v", entry)
        return wait_until(lambda: [w for w in window.windows() if w not in before],
                          what="the tool window of View > " + entry)[-1]

    def test_the_field_list_and_the_navigator_open_where_they_were_left(self):
        """View > Add Field and View > Report Navigator open their windows; a person moves and
        resizes them and closes the designer. The next designer, in the next office over the
        same user folder, opens both where they were left and as large, and again after they
        were closed there and opened once more."""
        user = os.path.join(self.dir.name, "user")
        places = {"f": (700, 120, 230, 330), "n": (40, 500, 260, 280)}
        with OfficeWindow(PROGRAM, [self.report], env={"QUOR_USER_DIR": user}) as window:
            window.sync()
            for entry, (x, y, w, h) in places.items():
                tool = self.open_tool_window(window, entry)
                self.assertNotEqual(window.geometry(tool), (x, y, w, h))
                window.run(["xdotool", "windowsize", "--sync", str(tool), str(w), str(h),
                            "windowmove", "--sync", str(tool), str(x), str(y)])
                window.sync()
                wait_until(lambda: window.geometry(tool) == (x, y, w, h),
                           what="the tool window moved")
            window.focus()
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

        with OfficeWindow(PROGRAM, [self.report], env={"QUOR_USER_DIR": user}) as window:
            window.sync()
            for entry, place in places.items():
                tool = self.open_tool_window(window, entry)
                self.assertEqual(window.geometry(tool), place, "View > " + entry)
                # Closed and opened in the same designer, it stays where it is.
                window.focus()
                self.menu(window, "alt+v", entry)
                wait_until(lambda: tool not in window.windows(), what="the tool window closed")
                tool = self.open_tool_window(window, entry)
                self.assertEqual(window.geometry(tool), place, "View > " + entry + " again")

    def test_the_property_browser_keeps_the_width_it_was_left(self):
        """View > Properties shows the browser right of the design; a drag of the splitter
        between them widens it and the designer is closed unsaved. The next designer, in the
        next office over the same user folder, shows the browser as wide."""
        user = os.path.join(self.dir.name, "user")
        with OfficeWindow(PROGRAM, [self.report], accept=True,
                          env={"QUOR_USER_DIR": user}) as window:
            window.sync()
            self.menu(window, "alt+v", "o")
            browser = self.designer_beside_properties(window)
            window.sync()
            bx, by, width, _ = browser.geometry()
            wx, wy, _, _ = window.geometry()
            window.drag(bx - wx - 2, by - wy + 100, bx - wx - 122, by - wy + 100)
            window.sync()
            wait_until(lambda: browser.geometry()[2] != width, what="the browser's new width")
            wider = browser.geometry()[2]
            self.assertLess(abs(wider - width - 120), 4, (width, wider))
            window.focus()
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

        with OfficeWindow(PROGRAM, [self.report], accept=True,
                          env={"QUOR_USER_DIR": user}) as window:
            window.sync()
            self.menu(window, "alt+v", "o")
            browser = self.designer_beside_properties(window)
            self.assertEqual(browser.geometry()[2], wider)

    def test_the_display_going_away_is_no_clean_end(self):
        """The display ends under a changed report: the office ends with 1, as it does under a
        document window, says so and leaves the report's file as it was."""
        with open(self.report, "rb") as f:
            original = f.read()
        with OfficeWindow(PROGRAM, [self.report]) as window:
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            self.menu(window, "alt+i", "t")
            window.click(SECTION_LEFT + 200, top + 20)
            window.sync()
            window.end_display()
            self.assertEqual(window.wait_for_exit(), 1, window.why_dead())
            # An end of the loop under open windows says why.
            self.assertIn("the connection to the display ended", window.output())
        with open(self.report, "rb") as f:
            self.assertEqual(f.read(), original)

    def pin(self, window):
        """The middle of the property pane's auto-hide pin, as a screen reader finds it, in
        the designer window's points; None while it is not shown."""
        from propertypane import _frames, _walk
        view = _frames(window)[0].getController().getComponentWindow()
        for c in _walk(view.getAccessibleContext()):
            if c.getAccessibleName() == "Hide Automatically" and \
                    c.getAccessibleStateSet().contains(25):  # showing
                at, size = c.getLocationOnScreen(), c.getSize()
                wx, wy, _, _ = window.geometry()
                return at.X - wx + size.Width // 2, at.Y - wy + size.Height // 2
        return None

    def test_the_property_pane_hides_itself_by_its_pin(self):
        """The pin above the property pane, pressed, folds the pane to a strip at the right
        at each press into the design; a click on the pin opens it again, with the browser;
        pressed again, the pin keeps the pane open."""
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:  # noqa: F405
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            design = (SECTION_LEFT + 300, top + 40)  # noqa: F405
            self.menu(window, "alt+v", "o")
            wait_for_properties(window)  # noqa: F405
            self.assertIsNotNone(self.pin(window))
            window.click(*self.pin(window))
            window.sync()
            for _ in range(2):
                window.click(*design)
                window.sync()
                wait_until(lambda: not properties_shown(window),  # noqa: F405
                           what="the pane folded by a press into the design")
                folded = self.pin(window)
                self.assertIsNotNone(folded, "the folded pane keeps its pin")
                window.click(*folded)
                window.sync()
                wait_for_properties(window)  # noqa: F405
            # Pressed again: the pane stays.
            window.click(*self.pin(window))
            window.sync()
            window.click(*design)
            window.sync()
            self.assertTrue(properties_shown(window))  # noqa: F405
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_the_keys_work_after_the_marked_section_is_taken_out(self):
        """View > Page Header/Footer, chosen while the page header has the keys, takes both
        sections out; the keys go on in the detail: Ctrl+S saves the report without them,
        Ctrl+A marks the detail's label, an arrow moves it, Delete takes it out, Ctrl+Z puts
        it back and Ctrl+S saves it."""
        with OfficeWindow(PROGRAM, [self.report], accept=True) as window:
            window.sync()
            top = self.detail_top(window, self.shot(window, "opened.png"))
            self.menu(window, "alt+i", "l")
            window.click(SECTION_LEFT + 300, top + 20)  # clear of the column sections are seen by
            window.sync()
            self.menu(window, "alt+v", "p")
            wait_until(lambda: self.section_count(window, self.shot(window, "three.png")) == 3,
                       what="the page header and footer around the detail")
            window.key("ctrl+s")
            wait_until(lambda: "page-header" in self.saved_sections(),
                       what="the report saved with its page header")
            header = self.section_runs(window, self.shot(window, "three.png"))[0]
            window.click(SECTION_LEFT + 400, header[0] + 5)  # the header has the keys
            window.sync()
            self.menu(window, "alt+v", "p")
            wait_until(lambda: self.section_count(window, self.shot(window, "one.png")) == 1,
                       what="the page header and footer taken out")
            window.key("ctrl+s")
            wait_until(lambda: self.saved_sections() == ["detail"],
                       what="the report saved with the detail alone")
            detail = self.report_of(window).Detail

            def label_x():
                return detail.getByIndex(0).PositionX if detail.Count else None
            before = label_x()
            window.key("ctrl+a")
            window.sync()
            window.key("Right")
            wait_until(lambda: label_x() not in (None, before), what="the label moved right")
            window.key("Delete")
            wait_until(lambda: detail.Count == 0, what="the label deleted")
            window.key("ctrl+z")
            wait_until(lambda: detail.Count == 1, what="the label back")
            window.key("ctrl+s")
            wait_until(lambda: self.saved_components() == 1, what="the label saved")
            window.close()
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def saved_sections(self):
        """The sections of the saved report, in document order; none while it is written."""
        try:
            with zipfile.ZipFile(self.report) as z:
                root = ET.fromstring(z.read("content.xml"))
        except (FileNotFoundError, zipfile.BadZipFile, KeyError, ET.ParseError):
            return []
        names = ("page-header", "report-header", "detail", "report-footer", "page-footer")
        return [e.tag[len(RPT):] for e in root.iter() if e.tag in {RPT + n for n in names}]


if __name__ == "__main__":
    unittest.main()
