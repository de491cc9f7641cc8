"""Connects to a running office, makes a presentation of three slides (a title slide, an
outline in two levels, two shapes joined by a connector, a custom show of two of the slides),
saves it as an OpenDocument presentation, reads it back and renders each slide to a PNG file.

    PYTHONPATH=build/program /usr/bin/python3 examples/presentation.py [FOLDER] \
        "orv:socket,host=localhost,port=PORT,tcpNoDelay=1;vrp;QuorOffice.ComponentContext"

The files, slides.odp and slide-1.png to slide-3.png, go into FOLDER if given, else into a
temporary folder that is removed.
The office's address comes last, as tools/officeprocess.py gives it.
(`bash tools/run.sh` starts the office, runs this and stops the office again.)
"""

import pathlib
import struct
import sys
import tempfile
import zlib

import orv

# The page layouts used here: a title slide, a title over an outline, and no placeholders.
LAYOUT_TITLE, LAYOUT_TITLE_CONTENT, LAYOUT_NONE = 0, 1, 20
TITLE = "com.tav.quor.presentation.TitleTextShape"
OUTLINE = "com.tav.quor.presentation.OutlinerShape"
SUBTITLE = "com.tav.quor.presentation.SubtitleShape"
OUTLINE_LINES = [(0, "Why"), (1, "it is quick"), (1, "it is small"), (0, "How")]


def args(**values):
    """Arguments of a load or a store: a tuple of PropertyValue."""
    from com.tav.quor.beans import PropertyValue
    state = orv.Enum("com.tav.quor.beans.PropertyState", "DIRECT_VALUE")
    return tuple(PropertyValue(name, 0, value, state) for name, value in values.items())


def shapes_of(page):
    return [page.getByIndex(i) for i in range(page.getCount())]


def placeholder(page, shape_type):
    """The page's placeholder of the type its layout made."""
    for shape in shapes_of(page):
        if shape.getShapeType() == shape_type:
            return shape
    raise RuntimeError("the layout made no %s" % shape_type)


def add_shape(doc, page, service, x, y, text):
    from com.tav.quor.awt import Point, Size
    shape = doc.createInstance(service)
    page.add(shape)
    shape.setPosition(Point(x, y))
    shape.setSize(Size(6000, 4000))
    shape.setString(text)
    return shape


def write_outline(shape):
    """One paragraph per line, each at its outline level."""
    shape.setString("\n".join(text for _, text in OUTLINE_LINES))
    paragraphs = shape.createEnumeration()
    for level, _ in OUTLINE_LINES:
        paragraphs.nextElement().NumberingLevel = level


def make(doc):
    pages = doc.getPageCollection()
    while pages.getCount() < 3:
        pages.insertNewPageAt(pages.getCount())
    title_page, outline_page, shape_page = (pages.getByIndex(i) for i in range(3))

    title_page.Layout = LAYOUT_TITLE
    placeholder(title_page, TITLE).setString("Quor presentations")
    placeholder(title_page, SUBTITLE).setString("made over the remote bridge")

    outline_page.Layout = LAYOUT_TITLE_CONTENT
    placeholder(outline_page, TITLE).setString("Outline")
    write_outline(placeholder(outline_page, OUTLINE))

    shape_page.Layout = LAYOUT_NONE
    box = add_shape(doc, shape_page, "com.tav.quor.drawing.RectangleShape", 2000, 3000, "box")
    ring = add_shape(doc, shape_page, "com.tav.quor.drawing.EllipseShape", 14000, 3000, "ring")
    connector = doc.createInstance("com.tav.quor.drawing.ConnectorShape")
    shape_page.add(connector)
    connector.StartShape = box
    connector.EndShape = ring

    shows = doc.getCustomShows()
    show = shows.createInstance()
    show.insertByIndex(0, title_page)
    show.insertByIndex(1, shape_page)
    shows.insertByName("Short", show)


def describe(doc):
    pages = doc.getPageCollection()
    print("slides:", pages.getCount())
    for i in range(pages.getCount()):
        for shape in shapes_of(pages.getByIndex(i)):
            text = shape.getString() if hasattr(shape, "getString") else ""
            print("  %d %s %r" % (i + 1, shape.getShapeType(), text))
    shows = doc.getCustomShows()
    for name in shows.getElementNames():
        print("custom show %s: %d slides" % (name, shows.getByName(name).getCount()))


def png_of_dib(dib):
    """A PNG file of the pixels of a 24-bit device-independent bitmap (Windows bitmap file)."""
    data = dib.value
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise ValueError("a %d-bit bitmap where 24 bits were expected" % bits)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        # rows run bottom-up unless the height is negative
        start = offset + stride * (height - 1 - y if height > 0 else y)
        bgr = data[start:start + width * 3]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(b"\0" + bytes(rgb))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, abs(height), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def render(office, doc, folder):
    """Each slide painted into an off-screen device of the toolkit, at the device's resolution,
    and written as slide-N.png."""
    toolkit = office.ServiceManager.createInstanceWithContext("com.tav.quor.awt.Toolkit", office)
    per_metre = toolkit.createScreenCompatibleDevice(1, 1).getInfo()
    for index in range(doc.countRenderPages(doc, ())):
        page = {p.Name: p.Value for p in doc.describeRenderPage(index, doc, ())}["PageSize"]
        # the page size is in 1/100 mm
        width = round(page.Width * per_metre.PixelPerMeterX / 100000)
        height = round(page.Height * per_metre.PixelPerMeterY / 100000)
        device = toolkit.createScreenCompatibleDevice(width, height)
        doc.renderToDevice(index, doc, args(RenderDevice=device))
        path = folder / ("slide-%d.png" % (index + 1))
        path.write_bytes(png_of_dib(device.createBitmap(0, 0, width, height).getDIB()))
        print("rendered", path.name, "%dx%d" % (width, height))


def main(url, folder):
    local = orv.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.tav.quor.bridge.OrvUrlResolver", local)
    office = resolver.resolve(url)
    from com.tav.quor.io import IOException
    desktop = office.ServiceManager.createInstanceWithContext("com.tav.quor.frame.Desktop",
                                                             office)

    doc = desktop.loadComponentFromURL("private:factory/qbrevant", "_blank", 0, ())
    try:
        make(doc)
        describe(doc)
        file_url = (folder / "slides.odp").as_uri()
        doc.storeToURL(file_url, args(FilterName="brevant8"))
        print("saved", file_url)
    finally:
        doc.close(True)

    try:
        again = desktop.loadComponentFromURL(file_url, "_blank", 0, ())
    except IOException as e:
        print("could not load it back:", e.Message)
        return
    try:
        print("loaded back:")
        describe(again)
        render(office, again, folder)
    finally:
        again.close(True)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    if len(sys.argv) == 3:
        main(sys.argv[2], pathlib.Path(sys.argv[1]).resolve())
    else:
        with tempfile.TemporaryDirectory() as temporary:
            main(sys.argv[1], pathlib.Path(temporary))
