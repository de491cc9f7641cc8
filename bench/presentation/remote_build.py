"""A 200-slide presentation with five shapes a slide, made over the remote bridge and saved,
against python3-odf building and saving the same document, in the same run (README.md).

    bench/presentation/remote_build [--slides N] [--runs N]
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

PROGRAM_DIR = os.environ["QUOR_PROGRAM_DIR"]
sys.path[:0] = [PROGRAM_DIR, os.environ["QUOR_TOOLS_DIR"]]

import orv  # noqa: E402
from officeprocess import OfficeProcess  # noqa: E402

SHAPES = ("Rectangle", "Ellipse", "Rectangle", "Ellipse", "Rectangle")


def store_args(filter_name):
    from com.tav.quor.beans import PropertyValue
    state = orv.Enum("com.tav.quor.beans.PropertyState", "DIRECT_VALUE")
    return (PropertyValue("FilterName", 0, filter_name, state),)


def build_remote(office, slides, path):
    from com.tav.quor.awt import Point, Size
    desktop = office.ServiceManager.createInstanceWithContext("com.tav.quor.frame.Desktop",
                                                             office)
    doc = desktop.loadComponentFromURL("private:factory/qbrevant", "_blank", 0, ())
    try:
        pages = doc.getPageCollection()
        while pages.getCount() < slides:
            pages.insertNewPageAt(pages.getCount())
        for n in range(slides):
            page = pages.getByIndex(n)
            for i, kind in enumerate(SHAPES):
                shape = doc.createInstance("com.tav.quor.drawing.%sShape" % kind)
                page.add(shape)
                shape.setPosition(Point(1000 + 4000 * i, 2000))
                shape.setSize(Size(3000, 2000))
                shape.setString("s%d.%d" % (n + 1, i + 1))
        doc.storeToURL("file://" + path, store_args("brevant8"))
    finally:
        doc.close(True)


def build_odf(slides, path):
    from odf import draw, opendocument, style, text
    doc = opendocument.OpenDocumentPresentation()
    layout = style.PageLayout(name="PM1")
    layout.addElement(style.PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    master = style.MasterPage(name="Default", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    for n in range(slides):
        page = draw.Page(name="page%d" % (n + 1), masterpagename=master)
        for i, kind in enumerate(SHAPES):
            shape = (draw.Rect if kind == "Rectangle" else draw.Ellipse)(
                x="%.2fcm" % (1 + 4 * i), y="2cm", width="3cm", height="2cm")
            shape.addElement(text.P(text="s%d.%d" % (n + 1, i + 1)))
            page.addElement(shape)
        doc.presentation.addElement(page)
    doc.save(path)


def timed(run):
    start = time.perf_counter()
    run()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--slides", type=int, default=200)
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    try:
        import odf  # noqa: F401
    except ImportError:
        sys.exit("python3-odf is the peer of this benchmark: install python3-odf")
    pipe = "pipe,name=bench%d;vrp;" % os.getpid()
    with tempfile.TemporaryDirectory() as folder, \
            OfficeProcess(PROGRAM_DIR, accept=pipe) as by_pipe, \
            OfficeProcess(PROGRAM_DIR) as by_socket:
        # The client looks for the pipe where this office made it.
        os.environ["QUOR_PIPE_DIR"] = by_pipe.pipe_dir
        local = orv.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.tav.quor.bridge.OrvUrlResolver", local)
        contexts = {"pipe": resolver.resolve(by_pipe.url),
                    "socket": resolver.resolve(by_socket.url)}
        ours = {road: [] for road in contexts}
        peer = []
        for run in range(options.runs):
            for road, context in contexts.items():
                ours[road].append(timed(lambda: build_remote(
                    context, options.slides, os.path.join(folder, "%s%d.odp" % (road, run)))))
            peer.append(timed(lambda: build_odf(
                options.slides, os.path.join(folder, "odf%d.odp" % run))))
        b = statistics.median(peer)
        print("%d slides x %d shapes, median of %d runs" % (options.slides, len(SHAPES),
                                                            options.runs))
        for road in contexts:
            print("over the remote bridge (%s), built and saved: %.2f s"
                  % (road, statistics.median(ours[road])))
        print("python3-odf, built and saved:                 %.2f s" % b)
        print("ratio over a socket (ours / python3-odf): %.2f"
              % (statistics.median(ours["socket"]) / b))
        print("ratio over a pipe (ours / python3-odf): %.2f  (target: at most 3)"
              % (statistics.median(ours["pipe"]) / b))


if __name__ == "__main__":
    main()
