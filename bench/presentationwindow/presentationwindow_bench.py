"""The presentation's window on an X display: a key typed into a shape's text on a slide of 200
shapes, and switching to the slide sorter of 500 slides, each from the X event (or the command)
to the changed screen (README.md)."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.environ["QUOR_TOOLS_DIR"])
from officewindow import OfficeWindow, wait_until  # noqa: E402
from Xlib import X, XK  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
WRITER = os.path.join(os.environ["QUOR_TOOLS_DIR"], "testsupport", "odppresentation.py")
KEY_ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 30
SORTER_ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 10
MENU_ROUNDS = 10
SHOW_ROUNDS = 5
# The menu bar's Edit title (pixels from the window's top left), and the part of the window
# its menu covers once open.
EDIT_TITLE = (72, 11)
EDIT_MENU_PART = (66, 28, 180, 90)
# A round whose change has not reached the screen by then is a failure, not a slow result.
ROUND_BOUND = 30
TEXT = "Hello brave world"
BORDER = (128, 128, 128)
SLIDE_CM = (28.0, 21.0)
FRAME_CM = (2.0, 1.0, 20.0, 3.0)
INK = 90


def write_crowded_slide(path):
    """One 28 x 21 cm slide: a text frame at (2 cm, 1 cm), 20 x 3 cm, and 199 rectangles with a
    word each in a grid below it, 200 shapes in all."""
    from odf.draw import Frame, Page, Rect, TextBox
    from odf.opendocument import OpenDocumentPresentation
    from odf.style import MasterPage, PageLayout, PageLayoutProperties
    from odf.text import P
    doc = OpenDocumentPresentation()
    layout = PageLayout(name="PM1")
    layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    master = MasterPage(name="Plain", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    page = Page(name="Crowded", masterpagename=master)
    doc.presentation.addElement(page)
    frame = Frame(width="20cm", height="3cm", x="2cm", y="1cm")
    box = TextBox()
    box.addElement(P(text=TEXT))
    frame.addElement(box)
    page.addElement(frame)
    for n in range(199):
        row, column = divmod(n, 20)
        rect = Rect(width="1.1cm", height="1.2cm", x="%.2fcm" % (0.6 + column * 1.35),
                    y="%.2fcm" % (5.0 + row * 1.55))
        rect.addElement(P(text=str(n)))
        page.addElement(rect)
    doc.save(path)


def grab(window, box):
    """The raw pixels of the screen's box (left, top, right, bottom), exclusive."""
    root = window._conn().screen().root
    x0, y0, x1, y1 = box
    return root.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xFFFFFFFF).data


def screen_rgb(window):
    """The whole window as rows of (r, g, b), with its left top on the screen."""
    wx, wy, w, h = window.geometry()
    data = grab(window, (wx, wy, wx + w, wy + h))
    return wx, wy, w, h, data


def pixel(data, w, x, y):
    i = (y * w + x) * 4
    return data[i + 2], data[i + 1], data[i]


def slide_box(window):
    """The slide's border on the screen (left, top, right, bottom), found by its grey."""
    wx, wy, w, h, data = screen_rgb(window)
    row = [x for x in range(w) if pixel(data, w, x, h // 3) == BORDER]
    col = [y for y in range(h) if pixel(data, w, w // 3, y) == BORDER]
    if len(row) < 2 or len(col) < 2:
        raise RuntimeError("no slide border in the window")
    return wx + row[0], wy + col[0], wx + row[-1], wy + col[-1], (row[-1] - row[0]) / SLIDE_CM[0]


def text_line(window, left, top, scale):
    """The first line of the frame's text on the screen: (first x, last x, top y, bottom y)."""
    x0 = round(left + FRAME_CM[0] * scale) + 3
    y0 = round(top + FRAME_CM[1] * scale) + 3
    x1 = round(left + (FRAME_CM[0] + FRAME_CM[2]) * scale) - 3
    y1 = round(top + (FRAME_CM[1] + FRAME_CM[3]) * scale) - 3
    data = grab(window, (x0, y0, x1, y1))
    w = x1 - x0

    def dark(x, y):
        r, g, b = pixel(data, w, x, y)
        return (r + g + b) / 3 < INK
    rows = [y for y in range(y1 - y0) if any(dark(x, y) for x in range(w))]
    if not rows:
        raise RuntimeError("no text in the frame")
    line = [rows[0]]
    for y in rows[1:]:
        if y != line[-1] + 1:
            break
        line.append(y)
    xs = [x for x in range(w) if any(dark(x, y) for y in line)]
    return x0 + xs[0], x0 + xs[-1], y0 + line[0], y0 + line[-1]


def wait_for_change(window, box, before, start):
    while grab(window, box) == before:
        if time.perf_counter() - start > ROUND_BOUND:
            raise RuntimeError("the change did not reach the screen in %d s" % ROUND_BOUND)
    return (time.perf_counter() - start) * 1000


def send_key(window, keysym):
    d = window._conn()
    code = d.keysym_to_keycode(keysym)
    xtest.fake_input(d, X.KeyPress, code)
    xtest.fake_input(d, X.KeyRelease, code)
    d.flush()


def bench_key(work):
    doc = os.path.join(work, "crowded.odp")
    write_crowded_slide(doc)
    screen, idle = [], []
    with OfficeWindow(PROGRAM, [doc]) as window:
        window.sync()
        left, top, _, _, scale = slide_box(window)
        first, last, line_top, line_bottom = text_line(window, left, top, scale)
        wx, wy, _, _ = window.geometry()
        # Into the text, the caret after its last letter.
        window.click(first - wx + 3, (line_top + line_bottom) // 2 - wy, repeat=2)
        window.sync()
        window.key("ctrl+End")
        window.sync()
        height = line_bottom - line_top
        # Where the typed letter appears (and the caret moves): right of the last one.
        probe = (last - 2, line_top - height // 2, last + 3 * height, line_bottom + height // 2)
        keys = [XK.string_to_keysym("x"), XK.string_to_keysym("BackSpace")]
        for n in range(KEY_ROUNDS):
            before = grab(window, probe)
            start = time.perf_counter()
            send_key(window, keys[n % 2])
            screen.append(wait_for_change(window, probe, before, start))
            window.sync()
            idle.append((time.perf_counter() - start) * 1000)
    return screen, idle


def bench_sorter(work):
    doc = os.path.join(work, "long.odp")
    subprocess.run(["/usr/bin/python3", WRITER, doc] + ["Slide %d" % n for n in range(1, 501)],
                   check=True)
    screen, idle = [], []
    with OfficeWindow(PROGRAM, [doc], accept=True) as window:
        ctx = window.bridge()
        from com.tav.quor.util import URL
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        controller = desktop.getFrames().getByIndex(0).getController()

        def command(name):
            url = URL()
            url.Complete = name
            return url, controller.queryDispatch(url, "", 0)
        sorter, normal = command(".orv:DiaMode"), command(".orv:NormalMultiPaneGUI")
        window.sync()
        left, top, right, bottom, _ = slide_box(window)
        # The middle of the slide, where the sorter shows its grid of previews instead.
        probe = ((left + right) // 2 - 60, (top + bottom) // 2 - 60,
                 (left + right) // 2 + 60, (top + bottom) // 2 + 60)
        for _ in range(SORTER_ROUNDS):
            before = grab(window, probe)
            start = time.perf_counter()
            sorter[1].dispatch(sorter[0], ())
            screen.append(wait_for_change(window, probe, before, start))
            window.sync()
            idle.append((time.perf_counter() - start) * 1000)
            normal[1].dispatch(normal[0], ())
            window.sync()
    return screen, idle


def click_here(window):
    """A press and release of the first button where the pointer stands."""
    d = window._conn()
    xtest.fake_input(d, X.ButtonPress, 1)
    xtest.fake_input(d, X.ButtonRelease, 1)
    d.flush()


def bench_menu(window):
    """The Edit menu opened by a click on its title, closed by Escape between rounds."""
    screen, idle = [], []
    wx, wy, _, _ = window.geometry()
    box = (wx + EDIT_MENU_PART[0], wy + EDIT_MENU_PART[1], wx + EDIT_MENU_PART[2],
           wy + EDIT_MENU_PART[3])
    window.run(["xdotool", "mousemove", "--sync", str(wx + EDIT_TITLE[0]),
                str(wy + EDIT_TITLE[1])])
    for _ in range(MENU_ROUNDS):
        window.sync()
        before = grab(window, box)
        start = time.perf_counter()
        click_here(window)
        screen.append(wait_for_change(window, box, before, start))
        window.sync()
        idle.append((time.perf_counter() - start) * 1000)
        send_key(window, XK.string_to_keysym("Escape"))
        wait_until(lambda: window.windows() == [window.window], what="the menu closing")
    return screen, idle


def bench_show(window):
    """The show started by F5 (from the first slide) until its slide is on the screen, ended by
    Escape between rounds."""
    screen, idle = [], []
    box = (580, 452, 700, 572)
    for _ in range(SHOW_ROUNDS):
        window.focus(window.window)
        window.sync()
        shown = window.windows()
        before = grab(window, box)
        start = time.perf_counter()
        send_key(window, XK.string_to_keysym("F5"))
        screen.append(wait_for_change(window, box, before, start))
        window.sync()
        idle.append((time.perf_counter() - start) * 1000)
        top = wait_until(lambda: [w for w in window.windows() if w not in shown],
                         what="the show's window")[-1]
        window.focus(top)
        send_key(window, XK.string_to_keysym("Escape"))
        wait_until(lambda: top not in window.windows(), what="the show's end")
    return screen, idle


def bench_menu_and_show(work):
    doc = os.path.join(work, "crowded.odp")
    with OfficeWindow(PROGRAM, [doc]) as window:
        window.sync()
        menu = bench_menu(window)
        show = bench_show(window)
    return menu, show


def report(what, screen, idle):
    print(what)
    print("  to the changed screen: median %.1f ms, fastest %.1f ms, slowest %.1f ms"
          % (statistics.median(screen), min(screen), max(screen)))
    print("  to the office idle again: median %.1f ms, fastest %.1f ms, slowest %.1f ms"
          % (statistics.median(idle), min(idle), max(idle)))


def main():
    work = tempfile.mkdtemp(prefix="presentationwindow-")
    screen, idle = bench_key(work)
    report("a key in a shape's text on a slide of 200 shapes, %d keys (target: under 16 ms):"
           % len(screen), screen, idle)
    screen, idle = bench_sorter(work)
    report("the slide sorter of 500 slides from the normal view, %d switches (target: under "
           "16 ms):" % len(screen), screen, idle)
    (screen, idle), (show_screen, show_idle) = bench_menu_and_show(work)
    report("the Edit menu opened by a click, %d times (target: under 16 ms):" % len(screen),
           screen, idle)
    report("the show started by F5 on the slide of 200 shapes, %d times (target: under 300 ms):"
           % len(show_screen), show_screen, show_idle)


if __name__ == "__main__":
    main()
