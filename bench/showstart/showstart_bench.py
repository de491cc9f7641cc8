"""Starting the slide show on an X display: from the start command to its first slide on the
screen (README.md)."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.environ["QUOR_TOOLS_DIR"])
from officewindow import OfficeWindow, wait_until  # noqa: E402
from Xlib import X  # noqa: E402

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
WRITER = os.path.join(os.environ["QUOR_TOOLS_DIR"], "testsupport", "odppresentation.py")
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 7
# On the 1280 x 1024 screen the show puts the first slide's title frame (light blue) here, and a
# black bar above the slide, where the editing window is light.
TITLE = (548, 146)
BAR = (640, 10)


def screen_pixel(window, at):
    root = window._conn().screen().root
    image = root.get_image(at[0], at[1], 1, 1, X.ZPixmap, 0xFFFFFFFF)
    b, g, r = image.data[0], image.data[1], image.data[2]
    return r, g, b


def show_on_screen(window):
    return screen_pixel(window, BAR) == (0, 0, 0) and screen_pixel(window, TITLE)[2] > 200


def main():
    work = tempfile.mkdtemp(prefix="showstart-")
    doc = os.path.join(work, "talk.odp")
    subprocess.run(["/usr/bin/python3", WRITER, doc, "One", "Two", "Three"], check=True)
    times = []
    with OfficeWindow(PROGRAM, [doc], accept=True) as window:
        ctx = window.bridge()
        from com.tav.quor.util import URL
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        controller = desktop.getFrames().getByIndex(0).getController()
        url = URL()
        url.Complete = ".orv:PresentationFirst"
        dispatch = controller.queryDispatch(url, "", 0)
        for _ in range(RUNS):
            window.sync()
            before = window.windows()
            start = time.perf_counter()
            dispatch.dispatch(url, ())
            # Polled without a pause (each probe reads one pixel of the screen), up to a bound.
            while not show_on_screen(window):
                if time.perf_counter() - start > 60:
                    raise RuntimeError("the show did not reach the screen in 60 s")
            times.append((time.perf_counter() - start) * 1000)
            window.key("Escape")
            wait_until(lambda: not show_on_screen(window) and
                       len(window.windows()) == len(before), what="the show's end")
            window.sync()
    print("start of the show to its first slide on the screen, %d runs:" % RUNS)
    print("  median %.1f ms, fastest %.1f ms, slowest %.1f ms (target: under 300 ms)"
          % (statistics.median(times), min(times), max(times)))


if __name__ == "__main__":
    main()
