"""The task pane of the normal view as a person meets it on an X display of the test's own: its
panel titles stacked on the right, a title clicked expands that panel and collapses the other,
a layout clicked gives the slide that layout, an available master page clicked gives every slide
a new master, Delete Master in a master's context menu removes one no slide uses (Ctrl+Z brings it back),
a template's master found in the template folder and clicked gives the slides that master, and
"other sound" of the slide transition panel opens the sound file dialog whose chosen file goes
to the slide; all are read back from the saved file by python3-odf. Screenshots go to QUOR_WINDOW_SHOTS when
it names a directory, else to test-output/ of the build."""

import os
import shutil
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until

try:
    from PIL import Image
except ImportError:  # reported by setUp
    Image = None

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# The panel titles' fill, their frame, the layout previews' title boxes, and an expanded
# sub headline of the master pages panel.
TITLE_FILL = (0xCB, 0xDF, 0xF8)
PREVIEW_TITLE = (0x40, 0x40, 0x40)
HEADLINE_EXPANDED = (0xBD * 8 // 10, 0xD3 * 8 // 10, 0xF7 * 8 // 10)
PANELS = 6
# The middle of the second slide's preview in the slide pane of a new window.
SECOND_PREVIEW = (104, 357)
# From a master's preview to the next one's in the panel's two columns.
PREVIEW_STEP = 72 + 2
# The heading rows of the "default" and "orange" table designs' previews.
DEFAULT_HEADING = (0x00, 0x66, 0xCC)
ORANGE_HEADING = (0xFF, 0x66, 0x33)
GRAY_HEADING = (0xB3, 0xB3, 0xB3)
# The thumbnail of the template in the template folder: one colour that nothing else shows.
THUMBNAIL = (0xC8, 0x1E, 0x28)


def odf():
    try:
        from odf import draw, opendocument, style
        from odf.namespaces import DRAWNS, PRESENTATIONNS
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    return draw, opendocument, style, DRAWNS, PRESENTATIONNS


def write_presentation(path, spare_master=False):
    """Two slides with a title placeholder each, on the master "Plain"; with spare_master also
    a master "Spare" that no slide uses."""
    draw, opendocument, style, _, PRESENTATIONNS = odf()
    from odf.text import P
    doc = opendocument.OpenDocumentPresentation()
    layout = style.PageLayout(name="PM1")
    layout.addElement(style.PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    master = style.MasterPage(name="Plain", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    if spare_master:
        doc.masterstyles.addElement(style.MasterPage(name="Spare", pagelayoutname=layout))
    for name in ("First", "Second"):
        page = draw.Page(name=name, masterpagename=master)
        doc.presentation.addElement(page)
        frame = draw.Frame(width="24cm", height="3cm", x="2cm", y="1cm")
        frame.setAttrNS(PRESENTATIONNS, "class", "title")
        box = draw.TextBox()
        box.addElement(P(text=name))
        frame.addElement(box)
        page.addElement(frame)
    doc.save(path)


def png(width, height, rgb):
    import struct
    import zlib
    raw = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def write_template(path, master):
    """A presentation template with one master of that name and a thumbnail of one colour."""
    draw, opendocument, style, _, _ = odf()
    doc = opendocument.OpenDocumentPresentation()
    doc.mimetype = "application/vnd.oasis.opendocument.presentation-template"
    layout = style.PageLayout(name="PM1")
    layout.addElement(style.PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    page_master = style.MasterPage(name=master, pagelayoutname=layout)
    doc.masterstyles.addElement(page_master)
    doc.presentation.addElement(draw.Page(name="One", masterpagename=page_master))
    doc.addThumbnail(png(40, 30, THUMBNAIL))
    doc.save(path)


def write_sound(path):
    """A minute of silence as a WAV file, as Python's wave module writes it: it still plays
    when the test looks at the play button."""
    import wave
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(4000)
        out.writeframes(b"\x80" * 4000 * 60)


def slide_sounds(path):
    """Per slide: the file names of the sounds of its transition."""
    draw, opendocument, _, _, _ = odf()
    from odf.anim import Audio
    from odf.namespaces import XLINKNS
    doc = opendocument.load(path)
    return [[os.path.basename(a.getAttrNS(XLINKNS, "href")) for a in page.getElementsByType(Audio)]
            for page in doc.presentation.getElementsByType(draw.Page)]


def masters(path):
    """The names of the document's masters, in their order."""
    _, opendocument, style, _, _ = odf()
    from odf.namespaces import STYLENS
    doc = opendocument.load(path)
    return [m.getAttrNS(STYLENS, "name")
            for m in doc.masterstyles.getElementsByType(style.MasterPage)]


def slides(path):
    """Per slide: its master's name and the classes of its placeholders."""
    draw, opendocument, _, DRAWNS, PRESENTATIONNS = odf()
    doc = opendocument.load(path)
    result = []
    for page in doc.presentation.getElementsByType(draw.Page):
        classes = [f.getAttrNS(PRESENTATIONNS, "class") for f in page.getElementsByType(draw.Frame)]
        result.append((page.getAttrNS(DRAWNS, "master-page-name"), sorted(c for c in classes if c)))
    return result


def near(a, b, tolerance=6):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def title_bands(image, x):
    """The (top, bottom) rows of the panel titles crossing column x, top to bottom."""
    px = image.load()
    bands, start = [], None
    for y in range(image.size[1]):
        inside = near(px[x, y], TITLE_FILL)
        if inside and start is None:
            start = y
        elif not inside and start is not None:
            if y - start >= 8:
                bands.append((start, y - 1))
            start = None
    return bands


def blobs(image, colour, box):
    """Boxes (x0, y0, x1, y1) of the connected areas of that colour inside box, in reading order."""
    x0, y0 = max(0, box[0]), max(0, box[1])
    x1, y1 = min(image.size[0], box[2]), min(image.size[1], box[3])
    px = image.load()
    seen = set()
    found = []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if (x, y) in seen or not near(px[x, y], colour, 10):
                continue
            stack, area = [(x, y)], []
            seen.add((x, y))
            while stack:
                cx, cy = stack.pop()
                area.append((cx, cy))
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if (x0 <= nx < x1 and y0 <= ny < y1 and (nx, ny) not in seen
                            and near(px[nx, ny], colour, 10)):
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            if len(area) >= 12:
                xs, ys = [p[0] for p in area], [p[1] for p in area]
                found.append((min(xs), min(ys), max(xs), max(ys)))
    found.sort(key=lambda b: (b[1] // 20, b[0]))
    return found


class WindowTaskPane(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(Image, "python3-pil is missing: apt-get install python3-pil")
        self.dir = tempfile.TemporaryDirectory(prefix="windowtaskpane-")
        self.doc = os.path.join(self.dir.name, "talk.odp")
        write_presentation(self.doc)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name, of=None):
        path = window.screenshot(os.path.join(self.dir.name, name), of or window.window)
        keep = os.environ.get("QUOR_WINDOW_SHOTS")
        if not keep or not os.path.isdir(keep):
            keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
            os.makedirs(keep, exist_ok=True)
        shutil.copy(path, os.path.join(keep, "taskpane-" + name))
        return Image.open(path).convert("RGB")

    def pane_column(self, image):
        """A column inside the task pane: the first from the right edge that crosses six titles."""
        for x in range(image.size[0] - 30, image.size[0] // 2, -10):
            if len(title_bands(image, x)) == PANELS:
                return x
        self.fail("no column of the window crosses six panel titles")

    def click_and_save(self, window, x, y, name):
        window.click(x, y)
        window.sync()
        window.sync()
        image = self.shot(window, name)
        window.focus(window.window)
        window.key("ctrl+s")
        window.sync()
        window.sync()
        return image

    def test_titles_expand_panels_and_a_layout_click_changes_the_slide(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            image = self.shot(window, "start.png")
            x = self.pane_column(image)
            bands = title_bands(image, x)
            # The layouts panel (the second) is open: the first title above it, four below.
            gaps = [b[0] - a[1] for a, b in zip(bands, bands[1:])]
            self.assertGreater(gaps[1], 100, "the layouts panel is not the open one: %s" % bands)
            self.assertEqual(max(gaps), gaps[1])
            pane = (x - 60, bands[1][1] + 1, min(image.size[0] - 20, x + 60), bands[2][0])
            previews = blobs(image, PREVIEW_TITLE, (pane[0] - 100, pane[1], pane[2] + 100, pane[3]))
            self.assertGreaterEqual(len(previews), 6, "no layout previews in the layouts panel")

            # A click on the master pages title opens that panel and closes the layouts.
            window.click(x, (bands[0][0] + bands[0][1]) // 2)
            window.sync()
            window.sync()
            image = self.shot(window, "master-pages.png")
            bands = title_bands(image, x)
            self.assertEqual(PANELS, len(bands))
            gaps = [b[0] - a[1] for a, b in zip(bands, bands[1:])]
            self.assertEqual(max(gaps), gaps[0], "the master pages panel did not open: %s" % bands)
            # The animation schemes panel shows its pane with the schemes' list.
            window.click(x, (bands[3][0] + bands[3][1]) // 2)
            window.sync()
            window.sync()
            image = self.shot(window, "animation-schemes.png")
            bands = title_bands(image, x)
            gaps = [b[0] - a[1] for a, b in zip(bands, bands[1:])]
            self.assertEqual(max(gaps), gaps[3], "the schemes panel did not open: %s" % bands)
            self.assertTrue(window.alive(), window.why_dead())

            # Back to the layouts, and "Title and 2 Content" (the third preview with a title)
            # clicked for the first slide.
            window.click(x, (bands[1][0] + bands[1][1]) // 2)
            window.sync()
            window.sync()
            image = self.shot(window, "layouts-again.png")
            bands = title_bands(image, x)
            previews = blobs(image, PREVIEW_TITLE, (x - 160, bands[1][1] + 1,
                                                    min(image.size[0] - 20, x + 160), bands[2][0]))
            self.assertGreaterEqual(len(previews), 3)
            x0, y0, x1, y1 = previews[2]
            self.click_and_save(window, (x0 + x1) // 2, y1 + 12, "layout-applied.png")
            self.assertTrue(window.alive(), window.why_dead())
        first, second = slides(self.doc)
        self.assertEqual(["outline", "outline", "title"], first[1])
        self.assertEqual(["title"], second[1])

    def test_insert_slide_of_a_layouts_context_menu_adds_a_slide_of_that_layout(self):
        """The context menu of "Title and 2 Content" in the layouts panel, its second entry
        (Insert Slide) chosen by the keys: a third slide of that layout follows the first."""
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            image = self.shot(window, "layout-menu-start.png")
            x = self.pane_column(image)
            bands = title_bands(image, x)
            previews = blobs(image, PREVIEW_TITLE, (x - 160, bands[1][1] + 1,
                                                    min(image.size[0] - 20, x + 160), bands[2][0]))
            self.assertGreaterEqual(len(previews), 3)
            x0, _, x1, y1 = previews[2]
            before = window.windows()
            window.click((x0 + x1) // 2, y1 + 12, button=3)
            menu = wait_until(lambda: [w for w in window.windows() if w not in before],
                              what="the layout's context menu")[-1]
            window.sync(menu)
            self.shot(window, "layout-menu.png", of=menu)
            window.focus(menu)
            window.key("End")
            window.key("Return")
            wait_until(lambda: menu not in window.windows(), what="the menu closing")
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
            self.shot(window, "layout-menu-inserted.png")
            self.assertTrue(window.alive(), window.why_dead())
        found = slides(self.doc)
        self.assertEqual(3, len(found), found)
        # the slide's own placeholders (its notes page has its own)
        self.assertEqual(["outline", "outline", "title"],
                         [c for c in found[1][1] if c not in ("notes", "page")])

    def test_slide_layout_of_the_slide_panes_menu_gives_the_selected_slides_a_layout(self):
        """Both slides selected in the slide pane (a click, Ctrl+A), its context menu's Slide
        Layout opens the layouts panel (the master pages panel was open); the layout clicked
        there goes to both slides."""
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            image = self.shot(window, "pane-start.png")
            x = self.pane_column(image)
            bands = title_bands(image, x)
            window.click(x, (bands[0][0] + bands[0][1]) // 2)
            window.sync()
            window.sync()
            window.click(*SECOND_PREVIEW)
            window.key("ctrl+a")
            window.sync()
            window.click(*SECOND_PREVIEW, button=3)
            menu = wait_until(lambda: [w for w in window.windows() if w != window.window],
                              what="the slide pane's context menu")[-1]
            self.shot(window, "pane-menu.png", menu)
            window.key("l")
            window.sync()
            window.sync()
            wait_until(lambda: not [w for w in window.windows() if w != window.window],
                       what="the menu to close")
            image = self.shot(window, "pane-layouts.png")
            bands = title_bands(image, x)
            gaps = [b[0] - a[1] for a, b in zip(bands, bands[1:])]
            self.assertEqual(max(gaps), gaps[1], "the layouts panel did not open: %s" % bands)
            previews = blobs(image, PREVIEW_TITLE, (x - 160, bands[1][1] + 1,
                                                    min(image.size[0] - 20, x + 160), bands[2][0]))
            self.assertGreaterEqual(len(previews), 3)
            x0, _, x1, y1 = previews[2]
            self.click_and_save(window, (x0 + x1) // 2, y1 + 12, "pane-layout-applied.png")
            self.assertTrue(window.alive(), window.why_dead())
        first, second = slides(self.doc)
        self.assertEqual(["outline", "outline", "title"], first[1])
        self.assertEqual(["outline", "outline", "title"], second[1])

    def master_headlines(self, window, name):
        """Opens the master pages panel: the pane's left edge and the (top, bottom) rows of its
        expanded sub headlines."""
        image = self.shot(window, name + "-start.png")
        x = self.pane_column(image)
        bands = title_bands(image, x)
        window.click(x, (bands[0][0] + bands[0][1]) // 2)
        window.sync()
        window.sync()
        image = self.shot(window, name + "-open.png")
        bands = title_bands(image, x)
        # Expanded sub headlines, rows of their fill across most of the pane: used in this
        # presentation, recently used, available for use.
        px = image.load()
        left = x
        while left > 0 and near(px[left - 1, bands[0][0] + 2], TITLE_FILL):
            left -= 1
        width = image.size[0] - left

        def headline_row(y):
            hits = sum(1 for cx in range(left, image.size[0], 2)
                       if near(px[cx, y], HEADLINE_EXPANDED))
            return hits * 2 > width * 0.6

        headlines, y = [], bands[0][1] + 1
        while y < bands[1][0]:
            if headline_row(y):
                top = y
                while y < bands[1][0] and headline_row(y):
                    y += 1
                # The title's letters cross the fill: rows close together are one headline.
                if headlines and top - headlines[-1][1] <= 10:
                    top = headlines.pop()[0]
                headlines.append((top, y - 1))
            y += 1
        self.assertEqual(3, len(headlines), "the master pages panel shows %s" % headlines)
        return left, headlines

    def test_an_available_master_page_clicked_goes_to_all_slides(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            left, headlines = self.master_headlines(window, "masters")
            # The default master, the only one available, right below the third headline.
            self.click_and_save(window, left + 30, headlines[2][1] + 25, "master-applied.png")
            self.assertTrue(window.alive(), window.why_dead())
        first, second = slides(self.doc)
        self.assertNotEqual("Plain", first[0])
        self.assertNotEqual("", first[0])
        self.assertEqual(first[0], second[0])

    def test_delete_master_removes_an_unused_master_with_undo(self):
        write_presentation(self.doc, spare_master=True)
        self.assertEqual(["Plain", "Spare"], masters(self.doc))
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            left, headlines = self.master_headlines(window, "delete-master")
            # The masters used here: "Plain" first, then "Spare" in the second column.
            before = window.windows()
            window.click(left + 30 + PREVIEW_STEP, headlines[0][1] + 25, button=3)
            menu = wait_until(lambda: [w for w in window.windows() if w not in before],
                              what="the masters' context menu")[-1]
            window.sync(menu)
            self.shot(window, "delete-master-menu.png", of=menu)
            window.focus(menu)
            # Delete Master is the last entry
            window.key("End")
            window.key("Return")
            wait_until(lambda: menu not in window.windows(), what="the menu closing")
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
            self.shot(window, "master-deleted.png")
            self.assertTrue(window.alive(), window.why_dead())
            self.assertEqual(["Plain"], masters(self.doc))
            # one undo step brings it back
            window.focus(window.window)
            window.key("ctrl+z")
            window.sync()
            window.key("ctrl+s")
            window.sync()
            window.sync()
            self.shot(window, "master-undone.png")
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual(["Plain", "Spare"], masters(self.doc))
        self.assertEqual(["Plain", "Plain"], [m for m, _ in slides(self.doc)])

    def test_a_templates_master_from_the_template_folder_goes_to_the_slide(self):
        folder = os.path.join(self.dir.name, "templates", "layout")
        os.makedirs(folder)
        write_template(os.path.join(folder, "beach.otp"), "Beach")
        # A configuration of the test's own over the installed defaults: the recently used
        # masters are written there, and read back at the next start.
        config = os.path.join(self.dir.name, "data", "config")
        os.makedirs(os.path.join(config, "user"))
        os.symlink(os.path.join(PROGRAM, "..", "config", "defaults"),
                   os.path.join(config, "defaults"))
        env = {"TemplatePath": "file://" + os.path.join(self.dir.name, "templates"),
               "QUOR_USER_DIR": os.path.join(self.dir.name, "data")}
        with OfficeWindow(PROGRAM, [self.doc], env=env) as window:
            window.sync()
            window.sync()
            image = self.shot(window, "templates-start.png")
            x = self.pane_column(image)
            bands = title_bands(image, x)
            window.click(x, (bands[0][0] + bands[0][1]) // 2)
            window.sync()
            # The template's entry shows its thumbnail once the container's queue read it.
            pane = (image.size[0] // 2, bands[0][1] + 1, image.size[0], image.size[1])

            def thumbnail():
                window.sync()
                found = blobs(self.shot(window, "templates-open.png"), THUMBNAIL, pane)
                return found[0] if found else None
            x0, y0, x1, y1 = wait_until(thumbnail, what="the template's thumbnail")
            self.assertGreater(x1 - x0, 20, "the thumbnail is %s" % ((x0, y0, x1, y1),))
            self.click_and_save(window, (x0 + x1) // 2, (y0 + y1) // 2, "template-applied.png")
            self.assertTrue(window.alive(), window.why_dead())
        first, second = slides(self.doc)
        self.assertEqual("Beach", first[0])
        self.assertEqual("Beach", second[0])
        # At the next start, with another presentation, the recently used masters offer it too.
        other = os.path.join(self.dir.name, "other.odp")
        write_presentation(other)
        with OfficeWindow(PROGRAM, [other], env=env) as window:
            window.sync()
            image = self.shot(window, "recent-start.png")
            x = self.pane_column(image)
            bands = title_bands(image, x)
            window.click(x, (bands[0][0] + bands[0][1]) // 2)
            pane = (image.size[0] // 2, bands[0][1] + 1, image.size[0], image.size[1])

            def both():
                window.sync()
                found = blobs(self.shot(window, "recent-open.png"), THUMBNAIL, pane)
                return found if len(found) == 2 else None
            recent, available = wait_until(both, what="the template's master twice: recent, "
                                           "available")
            self.assertLess(recent[1], available[1])
            self.click_and_save(window, (recent[0] + recent[2]) // 2,
                                (recent[1] + recent[3]) // 2, "recent-applied.png")
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual(["Beach", "Beach"], [m for m, _ in slides(other)])

    def test_other_sound_of_the_transition_panel_opens_the_sound_dialog(self):
        sound = os.path.join(self.dir.name, "bell.wav")
        write_sound(sound)
        # The user's gallery, which takes the new sound, in the test's own folder.
        env = {"UserInstallation": "file://" + os.path.join(self.dir.name, "user")}
        with OfficeWindow(PROGRAM, [self.doc], env=env) as window:
            window.sync()
            window.sync()
            image = self.shot(window, "sound-start.png")
            x = self.pane_column(image)
            bands = title_bands(image, x)
            window.click(x, (bands[5][0] + bands[5][1]) // 2)
            window.sync()
            top = title_bands(self.shot(window, "transitions.png"), x)[5][1]

            # The transition list fills in the background; its second entry is a transition.
            def listed():
                window.sync()
                px = self.shot(window, "transitions.png").load()
                return any(px[cx, top + 53][0] < 100 for cx in range(x - 160, x - 60))
            wait_until(listed, what="the transition list")
            window.click(x - 120, top + 53)
            window.sync()
            # The sound list, and Down until its "other sound" entry opens the dialog. The chosen
            # transition's automatic preview ends at the first key it gets: the list is clicked
            # again after each key.
            for _ in range(5):
                if len(window.windows()) > 1:
                    break
                window.click(x - 60, top + 164)
                window.sync()
                window.key("Down")
                window.sync()
            dialog = wait_until(lambda: [w for w in window.windows("^Open$")],
                                what="the sound file dialog")[0]
            window.focus(dialog)
            dx, dy, dw, dh = window.geometry(dialog)
            # The file name; Play plays it in the dialog (the button says Stop meanwhile) and a
            # second press stops it.
            window.click(dx + dw // 2, dy + dh - 107)
            window.type(sound)
            window.sync(dialog)
            play = (dw - 110, dh - 47, dw - 24, dh - 27)
            label = self.shot_of(window, dialog, "sound-dialog.png").crop(play)
            # The press reaches the dialog from the picker's own thread: poll for the label.
            def button(name):
                window.sync(dialog)
                return list(self.shot_of(window, dialog, name).crop(play).getdata())
            window.click(dx + dw - 67, dy + dh - 37)
            wait_until(lambda: button("sound-playing.png") != list(label.getdata()),
                       what="the play button to say Stop (the sound to play)")
            window.click(dx + dw - 67, dy + dh - 37)
            wait_until(lambda: button("sound-stopped.png") == list(label.getdata()),
                       what="the play button to say Play again")
            self.assertTrue(window.alive(), window.why_dead())
            window.click(dx + dw - 67, dy + dh - 107)
            wait_until(lambda: not window.windows("^Open$"), what="the dialog to close")
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        self.assertEqual(["bell.wav"], slide_sounds(self.doc)[0])

    def shot_of(self, window, target, name):
        path = window.screenshot(os.path.join(self.dir.name, name), target)
        keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
        os.makedirs(keep, exist_ok=True)
        shutil.copy(path, os.path.join(keep, "taskpane-" + name))
        return Image.open(path).convert("RGB")

    def test_keys_walk_the_titles_and_the_view_menu_toggles_the_pane(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            image = self.shot(window, "keys-start.png")
            x = self.pane_column(image)
            bands = title_bands(image, x)
            # The clicked title keeps the focus: Down goes to the next title, Return opens it.
            window.click(x, (bands[0][0] + bands[0][1]) // 2)
            window.sync()
            window.key("Down", "Down")
            window.sync()
            window.key("Return")
            window.sync()
            window.sync()
            image = self.shot(window, "keys-table-design.png")
            bands = title_bands(image, x)
            self.assertEqual(PANELS, len(bands))
            gaps = [b[0] - a[1] for a, b in zip(bands, bands[1:])]
            self.assertEqual(max(gaps), gaps[2], "Return did not open the third panel: %s" % bands)
            # Up from the first title wraps to the last.
            window.click(x, (bands[0][0] + bands[0][1]) // 2)
            window.sync()
            window.key("Up", "Return")
            window.sync()
            window.sync()
            image = self.shot(window, "keys-last.png")
            bands = title_bands(image, x)
            # The last panel, which has no control yet, open: every title stacks at the top.
            gaps = [b[0] - a[1] for a, b in zip(bands, bands[1:])]
            self.assertLess(max(gaps), 5, "the last panel did not open: %s" % bands)

            # View > Task Pane hides the pane and shows it again.
            window.focus(window.window)
            window.key("alt+v")
            window.sync()
            window.key("k")
            window.sync()
            window.sync()
            image = self.shot(window, "pane-hidden.png")
            self.assertEqual([], [c for c in range(image.size[0] - 30, image.size[0] // 2, -10)
                                  if len(title_bands(image, c)) >= 3], "the task pane still shows")
            window.key("alt+v")
            window.sync()
            window.key("k")
            window.sync()
            window.sync()
            self.pane_column(self.shot(window, "pane-shown.png"))
            self.assertTrue(window.alive(), window.why_dead())

    def title_menu(self, window, image, x, of=None):
        """Opens the pane's title menu: a click on the title left of the panels' column, where
        the pane's own title stands above the first panel's."""
        bands = title_bands(image, x)
        px = image.load()
        # the title's top row, above its text
        top = bands[0][0] + 1
        left = x
        while left > 0 and near(px[left - 1, top], TITLE_FILL):
            left -= 1
        before = window.windows()
        window.click(left + 20, bands[0][0] - 12, window=of)
        window.sync()
        return wait_until(lambda: [w for w in window.windows() if w not in before],
                          what="the task pane's title menu")[-1]

    def test_the_title_menu_undocks_the_pane_and_docks_it_again(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            image = self.shot(window, "float-start.png")
            x = self.pane_column(image)
            menu = self.title_menu(window, image, x)
            self.shot(window, "float-menu.png", menu)
            window.focus(menu)
            # the last entry, below the panels: Undock
            window.key("End", "Return")
            window.sync()
            floating = window.wait_for_window("^Tasks$")
            window.sync(floating)
            window.sync()
            alone = self.shot(window, "float-pane.png", floating)
            self.assertTrue(any(len(title_bands(alone, c)) == PANELS
                                for c in range(20, alone.size[0] - 10, 10)),
                            "the floating pane shows no panels")
            docked = self.shot(window, "float-frame.png")
            self.assertEqual([], [c for c in range(docked.size[0] - 30, docked.size[0] // 2, -10)
                                  if len(title_bands(docked, c)) >= 3],
                             "the frame still shows the pane")
            # the same menu in the floating pane docks it again
            column = next(c for c in range(alone.size[0] - 30, 10, -10)
                          if len(title_bands(alone, c)) == PANELS)
            menu = self.title_menu(window, alone, column, of=floating)
            window.focus(menu)
            window.key("End", "Return")
            window.sync()
            wait_until(lambda: not window.windows("^Tasks$"), what="the floating pane going")
            window.sync()
            self.pane_column(self.shot(window, "float-docked.png"))
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_table_design_clicked_inserts_a_table_and_restyles_it(self):
        with OfficeWindow(PROGRAM, [self.doc]) as window:
            window.sync()
            window.sync()
            image = self.shot(window, "tables-start.png")
            x = self.pane_column(image)
            bands = title_bands(image, x)
            window.click(x, (bands[2][0] + bands[2][1]) // 2)
            window.sync()
            window.sync()
            image = self.shot(window, "tables-open.png")
            bands = title_bands(image, x)
            pane = (image.size[0] // 2, bands[2][1] + 1, image.size[0], bands[3][0])
            # Every design's preview shows its heading row: "default" first, "orange" third.
            headings = blobs(image, DEFAULT_HEADING, pane)
            self.assertGreaterEqual(len(headings), 1, "no previews in the table design panel")
            x0, y0, x1, y1 = headings[0]
            window.click((x0 + x1) // 2, y1 + 6)
            # No table is selected: the design goes to a new one, whose size is asked.
            dialog = wait_until(lambda: window.windows("^Insert Table$"),
                                what="the insert table dialog")[0]
            window.focus(dialog)
            window.key("Return")
            wait_until(lambda: not window.windows("^Insert Table$"), what="the dialog to close")
            window.sync()
            window.sync()
            image = self.shot(window, "tables-inserted.png")
            oranges = blobs(image, ORANGE_HEADING, pane)
            self.assertGreaterEqual(len(oranges), 1, "no orange design preview")
            x0, y0, x1, y1 = oranges[0]
            window.click((x0 + x1) // 2, y1 + 6)
            window.sync()
            window.sync()
            image = self.shot(window, "tables-orange.png")
            self.assertTrue(window.alive(), window.why_dead())
            # The table on the slide shows its new design's heading row.
            slide_area = (image.size[0] // 4, 100, min(b[0] for b in headings) - 40,
                          image.size[1] - 100)
            self.assertTrue(blobs(image, ORANGE_HEADING, slide_area), "the table is not orange")
            # The header row box, the first checked one below the previews, unchecked.
            left = min(b[0] for b in headings) - 10
            previews = (left, pane[1], pane[2], pane[3])
            below = max(b[3] for b in blobs(image, ORANGE_HEADING, previews)) + 40
            marks = blobs(image, (0, 0, 0), (left, below, left + 30, bands[3][0]))
            self.assertGreaterEqual(len(marks), 2, "no checked option boxes: %s" % marks)
            window.click((marks[0][0] + marks[0][2]) // 2, (marks[0][1] + marks[0][3]) // 2)
            window.sync()
            window.sync()
            image = self.shot(window, "tables-no-header.png")
            self.assertFalse(blobs(image, ORANGE_HEADING, slide_area), "the heading row stays")
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
        draw, opendocument, _, _, _ = odf()
        from odf import table
        doc = opendocument.load(self.doc)
        tables = [(t.getAttribute("templatename"), t.getAttribute("usefirstrowstyles"),
                   len(t.getElementsByType(table.TableColumn)),
                   len(t.getElementsByType(table.TableRow)))
                  for t in doc.getElementsByType(table.Table)]
        self.assertEqual([("orange", None, 5, 2)], tables)

    def test_a_drawings_table_design_dialog_applies_on_ok_only(self):
        from windowdocs import write_sample
        sketch = write_sample("drawing", os.path.join(self.dir.name, "sketch.odg"))
        with OfficeWindow(PROGRAM, [sketch]) as window:
            window.sync()
            # Insert > Table asks for the size: three columns, four rows.
            window.key("alt+i")
            window.sync()
            window.key("t")
            size = wait_until(lambda: window.windows("^Insert Table$"),
                              what="the insert table dialog")[0]
            window.focus(size)
            window.key("ctrl+a")
            window.type("3")
            window.key("Tab", "ctrl+a")
            window.type("4")
            window.key("Return")
            wait_until(lambda: not window.windows("^Insert Table$"), what="the dialog to close")
            window.sync()

            def design_dialog():
                window.focus(window.window)
                window.key("alt+o")
                window.sync()
                window.key("t")
                found = wait_until(lambda: window.windows("^Table Design$"),
                                   what="the table design dialog")[0]
                window.sync(found)
                return found, self.shot_of(window, found, "drawing-designs.png")

            # OK gives the table the picked design; Cancel leaves it as it is.
            for button, design in (("ok", ORANGE_HEADING), ("cancel", GRAY_HEADING)):
                dialog, image = design_dialog()
                previews = blobs(image, design, (0, 0, image.size[0], image.size[1]))
                self.assertTrue(previews, "no preview of the design in the dialog")
                x0, y0, x1, y1 = previews[0]
                dx, dy, dw, dh = window.geometry(dialog)
                window.click(dx + (x0 + x1) // 2, dy + y1 + 6)
                window.sync(dialog)
                # the buttons at the dialog's bottom right: OK, then Cancel
                window.click(dx + dw - (125 if button == "ok" else 45), dy + dh - 19)
                wait_until(lambda: not window.windows("^Table Design$"),
                           what="the dialog to close")
            window.focus(window.window)
            window.key("ctrl+s")
            window.sync()
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
        _, opendocument, _, _, _ = odf()
        from odf import table
        doc = opendocument.load(sketch)
        tables = [(t.getAttribute("templatename"), len(t.getElementsByType(table.TableColumn)),
                   len(t.getElementsByType(table.TableRow)))
                  for t in doc.getElementsByType(table.Table)]
        self.assertEqual([("orange", 3, 4)], tables)


if __name__ == "__main__":
    unittest.main()
