"""A video on a slide as a person meets it on an X display of the test's own: gst-launch-1.0
makes an Ogg/Theora video of one colour (videotestsrc) and decodes its first picture; python3-odf
writes a presentation with the video in a frame. The editing view shows the video's first
picture in the frame, and so does the show F5 starts; a sound in the same place shows no
picture. A looping video of two colours in turn moves in the show: both colours come in the
frame's middle, one after the other; after the show the view shows the first picture again.
Marked in the editing view, the same video plays from the media bar's Play: its frame changes
colour where it stands, and Stop shows the first picture again, as does unmarking it while it
plays; played again and zoomed in by Ctrl and the wheel, the moving picture grows with its
frame, and it moves with its frame when the view offset is set through the frame controller.
Marked again after that, the bar is at once usable and its Play plays the video."""

import os
import shutil
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, WindowError, wait_until
from textprobe import INK, ITEM_GAP, RECT_CM, Slide, tool_bar_items

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
GST_LAUNCH = "/usr/bin/gst-launch-1.0"
WIDTH, HEIGHT = 160, 120
# The frame at (4 cm, 8 cm), 8 x 6 cm (RECT_CM), of a 28 x 21 cm slide: in the show (1280 x 960 between
# bars of 32) its middle is here.
SHOW_MIDDLE = (366, 32 + 503)


def run(args):
    done = subprocess.run(args, capture_output=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError("%s failed: %s (install gstreamer1.0-tools, "
                             "gstreamer1.0-plugins-base and python3-odf)"
                             % (args[0], done.stderr.decode(errors="replace")))


def write_presentation(path, medium, mimetype, loop=False):
    run(["/usr/bin/python3", "-c", """
import sys
from odf.draw import Frame, Page, Param, Plugin
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Plain", pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = Page(name="Clip", masterpagename=master)
doc.presentation.addElement(page)
frame = Frame(width="8cm", height="6cm", x="4cm", y="8cm")
plugin = Plugin(href=sys.argv[2], mimetype=sys.argv[3])
plugin.addElement(Param(name="Loop", value=sys.argv[4]))
frame.addElement(plugin)
page.addElement(frame)
doc.save(sys.argv[1])
""", path, "file://" + medium, mimetype, "true" if loop else "false"])


def near(a, b, tolerance=8):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class WindowMedia(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.exists(GST_LAUNCH), "install gstreamer1.0-tools")
        self.dir = tempfile.TemporaryDirectory(prefix="windowmedia-")
        self.env = {"GST_REGISTRY": os.path.join(self.dir.name, "registry.bin")}
        self.video = os.path.join(self.dir.name, "clip.ogv")
        run([GST_LAUNCH, "-q", "videotestsrc", "num-buffers=5", "pattern=solid-color",
             "foreground-color=0xff3080c0", "!",
             "video/x-raw,width=%d,height=%d,framerate=10/1" % (WIDTH, HEIGHT), "!",
             "videoconvert", "!", "theoraenc", "!", "oggmux", "!", "filesink",
             "location=" + self.video])
        frames = os.path.join(self.dir.name, "frames.rgb")
        run([GST_LAUNCH, "-q", "filesrc", "location=" + self.video, "!", "oggdemux", "!",
             "theoradec", "!", "videoconvert", "!", "video/x-raw,format=RGB", "!", "filesink",
             "location=" + frames])
        with open(frames, "rb") as f:
            first = f.read(WIDTH * HEIGHT * 3)
        middle = ((HEIGHT // 2) * WIDTH + WIDTH // 2) * 3
        self.colour = tuple(first[middle:middle + 3])
        self.assertTrue(near(self.colour, (0x30, 0x80, 0xc0), 12), self.colour)

    def tearDown(self):
        self.dir.cleanup()

    def shot(self, window, name):
        path = window.screenshot(os.path.join(self.dir.name, name + ".png"))
        keep = os.path.join(os.environ.get("QUOR_BUILD_DIR", self.dir.name), "test-output")
        os.makedirs(keep, exist_ok=True)
        shutil.copy(path, os.path.join(keep, "media-" + name + ".png"))
        return path

    def video_pixels(self, path):
        from PIL import Image
        with Image.open(path) as image:
            return sum(1 for p in image.convert("RGB").getdata() if near(p, self.colour))

    @staticmethod
    def labels(image, top, left):
        """The middles of the runs of dark letters in a tool bar row from ``left`` on."""
        width = image.size[0]
        dark = [any(sum(image.getpixel((x, y))) < 3 * INK for y in range(top + 4, top + 25))
                for x in range(left, width)]
        found, start, last = [], None, None
        for i, ink in enumerate(dark + [False] * ITEM_GAP):
            if ink:
                start = i if start is None else start
                last = i
            elif start is not None and i - last >= ITEM_GAP:
                found.append((left + (start + last) // 2, top + 14))
                start = None
        return found

    def two_colours(self):
        """A looping video of 1.5 s of one colour, then 1.5 s of another, in a presentation;
        the presentation and the second colour."""
        clip = os.path.join(self.dir.name, "two.ogv")
        caps = "video/x-raw,width=%d,height=%d,framerate=10/1" % (WIDTH, HEIGHT)
        run([GST_LAUNCH, "-q", "concat", "name=c", "!", "videoconvert", "!", "theoraenc", "!",
             "oggmux", "!", "filesink", "location=" + clip,
             "videotestsrc", "num-buffers=15", "pattern=solid-color",
             "foreground-color=0xff3080c0", "!", caps, "!", "c.",
             "videotestsrc", "num-buffers=15", "pattern=solid-color",
             "foreground-color=0xffd06010", "!", caps, "!", "c."])
        doc = os.path.join(self.dir.name, "two.odp")
        write_presentation(doc, clip, "video/ogg", loop=True)
        return doc, (0xd0, 0x60, 0x10)

    def test_the_view_and_the_show_show_the_videos_first_picture(self):
        doc = os.path.join(self.dir.name, "clip.odp")
        write_presentation(doc, self.video, "video/ogg")
        with OfficeWindow(PROGRAM, [doc], accept=True, env=self.env) as window:
            # The frame in the view: some thousand pixels of the video's colour.
            wait_until(lambda: (window.sync(), self.video_pixels(self.shot(window, "view")))[1]
                       > 2000, what="the video's picture in the editing view")
            before = window.windows()
            window.key("F5")

            def shown():
                window.sync()
                fresh = [w for w in window.windows() if w not in before]
                return fresh and near(window.pixel(self.shot(window, "show"), *SHOW_MIDDLE),
                                      self.colour)
            wait_until(shown, what="the video's picture in the show")
            window.key("Escape")
            self.assertTrue(window.alive(), window.why_dead())

    def test_the_show_plays_the_video_in_its_frame(self):
        doc, second = self.two_colours()
        with OfficeWindow(PROGRAM, [doc], accept=True, env=self.env) as window:
            wait_until(lambda: (window.sync(), self.video_pixels(self.shot(window, "first")))[1]
                       > 2000, what="the video's first picture in the editing view")
            before = window.windows()
            window.key("F5")
            seen = []

            def showing(colour, name):
                window.sync()
                fresh = [w for w in window.windows() if w not in before]
                if not fresh:
                    return False
                pixel = window.pixel(self.shot(window, name), *SHOW_MIDDLE)
                seen.append(pixel)
                return near(pixel, colour)
            # polled without a set pace: the loop brings each colour back until it is seen
            for colour, name in ((self.colour, "show-first"), (second, "show-second")):
                try:
                    wait_until(lambda: showing(colour, name), bound=40,
                               what="the colour %s in the show's frame" % (colour,))
                except WindowError as error:
                    raise AssertionError("%s; the last pixels seen: %s" % (error, seen[-5:]))
            window.key("Escape")
            wait_until(lambda: not [w for w in window.windows() if w not in before],
                       what="the show's window closed")
            window.sync()
            self.assertTrue(window.alive(), window.why_dead())
            # the editing view's frame shows the first picture again, nothing of a player
            wait_until(lambda: (window.sync(), self.video_pixels(self.shot(window, "after")))[1]
                       > 2000, what="the first picture in the view after the show")
            self.assertTrue(window.alive(), window.why_dead())

    def test_a_marked_video_plays_in_the_view_from_the_media_bar(self):
        from PIL import Image
        doc, second = self.two_colours()
        with OfficeWindow(PROGRAM, [doc], accept=True, env=self.env) as window:
            wait_until(lambda: (window.sync(), self.video_pixels(self.shot(window, "bar-start")))[1]
                       > 2000, what="the video's first picture in the editing view")
            slide = Slide(self.shot(window, "bar-start"))
            before = tool_bar_items(slide.image)
            middle = slide.centre(RECT_CM)
            window.click(*middle)
            window.sync()
            window.sync()
            marked = Image.open(self.shot(window, "bar-marked")).convert("RGB")
            old = {(top, item) for top, row in before for item in row}
            new = [(top, left) for top, row in tool_bar_items(marked) for left, right in row
                   if (top, (left, right)) not in old]
            self.assertTrue(new, "no new tool bar items with the video marked")
            # The bar's labels, right of what the row showed before: a checked button's frame
            # may touch its neighbour, the labels' dark letters stand apart.
            top, left = new[0]
            labels = self.labels(marked, top, left)
            # Play, Pause, Stop, Loop, Mute and the position
            self.assertGreaterEqual(len(labels), 5, "the media bar did not show: %s" % labels)
            play, stop = labels[0], labels[2]
            self.assertTrue(near(marked.getpixel(middle), self.colour), "the still picture")
            window.click(*play)
            seen = []

            def middle_is(colour, name):
                window.sync()
                pixel = window.pixel(self.shot(window, name), *middle)
                seen.append(pixel)
                return near(pixel, colour)
            # the loop brings the second colour round until it is seen where the frame stands
            try:
                wait_until(lambda: middle_is(second, "bar-playing"), bound=40,
                           what="the video moving in the view's frame")
            except WindowError as error:
                raise AssertionError("%s; the last pixels seen: %s" % (error, seen[-5:]))
            window.click(*stop)
            wait_until(lambda: middle_is(self.colour, "bar-stopped"), bound=40,
                       what="the first picture again after Stop")
            # Played again, then unmarked by a click on the empty slide: the player ends.
            window.click(*play)
            wait_until(lambda: middle_is(second, "bar-again"), bound=40,
                       what="the video moving again")
            # Zoomed in by Ctrl and the wheel and out again, the moving picture (the second
            # colour, which only the player shows) grows with its frame and comes back with it.
            before = self.box_of(self.shot(window, "bar-again"), second)
            self.zoom_follows(window, slide, second, "4", "bar-zoomed",
                              lambda h: h >= 1.3 * (before[3] - before[1]))
            self.zoom_follows(window, slide, second, "5", "bar-unzoomed",
                              lambda h: abs(h - (before[3] - before[1])) <= 4)
            # Moved down by 2 cm through the controller's view offset and back, the view
            # scrolls and the moving picture stays over its frame.
            controller = self.controller(window)
            start = controller.getPropertyValue("ViewOffset")
            at_start = Slide(self.shot(window, "bar-offset-start"))
            for down, name in ((2000, "bar-offset"), (0, "bar-offset-back")):
                self.offset_follows(window, controller, second, (start, at_start), down, name)
            window.click(*slide.centre((20.0, 15.0, 2.0, 2.0)))
            wait_until(lambda: middle_is(self.colour, "bar-unmarked"), bound=40,
                       what="the first picture once the video is unmarked")
            # Marked again, the bar is there and usable as soon as the office has handled the
            # click, and its Play plays the video once more.
            window.click(*middle)
            window.sync()
            window.sync()
            remarked = Image.open(self.shot(window, "bar-remarked")).convert("RGB")
            again = self.labels(remarked, top, left)
            self.assertGreaterEqual(len(again), 5, "the media bar is greyed: %s" % again)
            window.click(*again[0])
            wait_until(lambda: middle_is(second, "bar-replaying"), bound=40,
                       what="the video moving after it was marked again")
            self.assertTrue(window.alive(), window.why_dead())

    def zoom_follows(self, window, slide, colour, button, name, height_fits):
        """Five turns of the wheel (button 4 in, 5 out) with Ctrl over the empty slide; then
        the pixels of ``colour`` come to a height that ``height_fits`` (the window may cut the
        grown frame at its side)."""
        x, y = window._at(*slide.centre((20.0, 15.0, 2.0, 2.0)), None)
        # no move when the pointer is there already (the turns before ended there)
        window.run(["xdotool"] + window.moves((x, y)) + ["keydown", "ctrl", "click",
                                                        "--repeat", "5", button, "keyup", "ctrl"])
        shown = []

        def fits():
            window.sync()
            box = self.box_of(self.shot(window, name), colour)
            shown.append(box)
            return box is not None and height_fits(box[3] - box[1])
        try:
            wait_until(fits, bound=40, what="the video following its zoomed frame")
        except WindowError as error:
            raise AssertionError("%s; the last seen: %s" % (error, shown[-3:]))

    @staticmethod
    def controller(window):
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        return wait_until(lambda: desktop.getFrames().getCount() and
                          desktop.getFrames().getByIndex(0).getController(),
                          what="the document's controller")

    def offset_follows(self, window, controller, colour, start, down, name):
        """Sets the controller's view offset ``down`` (1/100 mm) below the first of ``start``
        (an offset and the slide seen at it); then the slide stands that much higher and the
        pixels of ``colour`` (the playing video) cover the video's frame on it."""
        from com.tav.quor.awt import Point
        offset, at_start = start
        controller.setPropertyValue("ViewOffset", Point(offset.X, offset.Y + down))
        shown = []

        def follows():
            window.sync()
            path = self.shot(window, name)
            slide = Slide(path)
            box = self.box_of(path, colour)
            shown.append((slide.top, box))
            moved = at_start.top - slide.top
            return (box is not None and abs(moved - down / 1000 * slide.scale) <= 3 and
                    all(abs(a - b) <= 3 for a, b in zip(box, slide.box(RECT_CM))))
        try:
            wait_until(follows, bound=40, what="the video following the view offset")
        except WindowError as error:
            raise AssertionError("%s; the frame at %s, the last seen (slide top, box): %s"
                                 % (error, at_start.box(RECT_CM), shown[-3:]))

    def box_of(self, path, colour):
        """The bounds (left, top, right, bottom) of the pixels near ``colour``, every second
        pixel looked at; None where there are none."""
        from PIL import Image
        with Image.open(path) as image:
            rgb = image.convert("RGB")
            width, height = rgb.size
            px = rgb.load()
            found = [(x, y) for y in range(0, height, 2) for x in range(0, width, 2)
                     if near(px[x, y], colour)]
        if not found:
            return None
        xs, ys = [p[0] for p in found], [p[1] for p in found]
        return min(xs), min(ys), max(xs), max(ys)

    def test_a_sound_shows_no_picture(self):
        sound = os.path.join(self.dir.name, "tone.wav")
        run([GST_LAUNCH, "-q", "audiotestsrc", "num-buffers=20", "!", "audioconvert", "!",
             "wavenc", "!", "filesink", "location=" + sound])
        doc = os.path.join(self.dir.name, "tone.odp")
        write_presentation(doc, sound, "audio/x-wav")
        with OfficeWindow(PROGRAM, [doc], accept=True, env=self.env) as window:
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            wait_until(lambda: desktop.getFrames().getCount() and
                       desktop.getFrames().getByIndex(0).getController(), what="the document")
            window.sync()
            self.assertEqual(self.video_pixels(self.shot(window, "sound")), 0)
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
