"""A presentation made over the remote bridge, as a user's script makes one: by service name
through the office's service manager, filled, saved as .odp through the model and read back by
python3-odf, an independent reader."""

import os
import pathlib
import struct
import subprocess
import tempfile
import unittest
import zipfile
import zlib

import orv
from officeprocess import OfficeProcess

orv.getComponentContext()  # the types below come from this process's runtime

from com.tav.quor.beans import PropertyValue
from com.tav.quor.lang import IllegalArgumentException, ServiceNotRegisteredException

try:
    from odf import opendocument, teletype
    from odf.config import ConfigItem, ConfigItemMapEntry, ConfigItemMapIndexed, ConfigItemSet
    from odf.draw import Frame, Image, Page
    from odf.style import MasterPage, PageLayout, PageLayoutProperties
except ImportError as e:  # the peer is part of the setup: its absence is a failure
    raise RuntimeError("python3-odf is needed to read the saved presentation "
                       "(apt-get install python3-odf): %s" % e)

PRESENTATION = "com.tav.quor.presentation.PresentationDocument"

office = None
remote = None


def setUpModule():
    global office, remote
    office = OfficeProcess(os.environ["QUOR_PROGRAM_DIR"]).start()
    remote = orv.connect(office.url)


def tearDownModule():
    global remote
    remote = None
    office.stop()


def create(service):
    return remote.ServiceManager.createInstanceWithContext(service, remote)


def png(width, height, rgb):
    """A PNG of one colour, written here so that the picture owes nothing to the office."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def pixels(data, folder):
    """The picture's pixels as ImageMagick reads them: (width, height, rgb bytes)."""
    path = os.path.join(folder, "read.png")
    with open(path, "wb") as out:
        out.write(data)
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True)
    rgb = subprocess.run(["/usr/bin/convert", path, "-depth", "8", "rgb:-"], capture_output=True)
    if size.returncode != 0 or rgb.returncode != 0:
        raise AssertionError("ImageMagick must read the picture (apt-get install imagemagick): "
                             + size.stderr + rgb.stderr.decode())
    width, height = size.stdout.split()
    return int(width), int(height), rgb.stdout


def store(document, path):
    """Saves the document as an OpenDocument presentation at the path."""
    filter_name = PropertyValue()
    filter_name.Name = "FilterName"
    filter_name.Value = "brevant8"
    document.storeToURL(pathlib.Path(path).as_uri(), (filter_name,))


def peer_presentation():
    """A presentation python3-odf makes, with the master page its pages need."""
    document = opendocument.OpenDocumentPresentation()
    layout = PageLayout(name="PM1")
    layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    document.automaticstyles.addElement(layout)
    master = MasterPage(name="Default", pagelayoutname=layout)
    document.masterstyles.addElement(master)
    return document, master


def read_stream(storage, folder, name):
    stream = storage.openStorageElement(folder, 1).openStreamElement(name, 1)
    count, data = stream.getInputStream().readBytes(None, 1 << 20)
    return bytes(data.value if hasattr(data, "value") else data)[:count]


class PresentationOverTheBridge(unittest.TestCase):
    def setUp(self):
        self.document = create(PRESENTATION)
        self.assertIsNotNone(self.document, "the office made no presentation")

    def tearDown(self):
        self.document.dispose()

    def test_a_presentation_with_a_new_slide_saves_as_odp(self):
        self.assertTrue(self.document.supportsService(PRESENTATION))
        slides = self.document.getPageCollection()
        self.assertEqual(1, slides.getCount())
        slides.getByIndex(0).setName("Welcome")
        added = slides.insertNewPageAt(0)
        added.setName("Agenda")
        self.assertEqual(2, slides.getCount())
        self.assertEqual(("Welcome", "Agenda"), tuple(slides.getElementNames()))

        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "talk.odp"
            store(self.document, path)
            package = opendocument.load(str(path))
            self.assertEqual("application/vnd.oasis.opendocument.presentation",
                             package.mimetype)
            names = [page.getAttribute("name")
                     for page in package.presentation.getElementsByType(Page)]
            self.assertEqual(["Welcome", "Agenda"], names)

    def test_the_pictures_of_a_package_become_graphics_and_are_written_back(self):
        with tempfile.TemporaryDirectory() as folder:
            # a package python3-odf wrote, with a 3 x 2 picture of one colour
            picture = png(3, 2, (0xCC, 0x22, 0x11))
            source = os.path.join(folder, "pictured.odp")
            peer, master = peer_presentation()
            href = peer.addPicture("red.png", "image/png", picture)
            page = Page(name="One", masterpagename=master)
            frame = Frame(width="3cm", height="2cm", x="1cm", y="1cm")
            frame.addElement(Image(href=href))
            page.addElement(frame)
            peer.presentation.addElement(page)
            peer.save(source)

            storages = create("com.tav.quor.embed.StorageFactory")
            package = storages.createInstanceWithArguments(
                (pathlib.Path(source).as_uri(), 1))
            reader = self.document.createInstance(
                "com.tav.quor.document.ImportGraphicObjectResolver")
            with self.assertRaises(IllegalArgumentException):
                reader.resolveGraphicObjectURL(href)  # no package yet
            reader.initialize((package,))
            url = reader.resolveGraphicObjectURL(href)
            self.assertTrue(url.startswith("vnd.tav.quor.GraphicObject:"), url)
            self.assertEqual(url, reader.resolveGraphicObjectURL("./" + href))
            for bad in ("../" + href, "Pictures/missing.png", "Pictures", "content.xml"):
                with self.subTest(bad=bad), self.assertRaises(IllegalArgumentException):
                    reader.resolveGraphicObjectURL(bad)

            # the graphic on a shape of the document, which holds it from then on
            shape = self.document.createInstance("com.tav.quor.drawing.GraphicObjectShape")
            self.document.getPageCollection().getByIndex(0).add(shape)
            with self.assertRaises(IllegalArgumentException):
                shape.setPropertyValue("GraphicURL",
                                       "vnd.tav.quor.GraphicObject:0123456789abcdef")
            shape.setPropertyValue("GraphicURL", url)
            self.assertEqual(url, shape.getPropertyValue("GraphicURL"))
            reader = None

            writer = self.document.createInstance(
                "com.tav.quor.document.ExportGraphicObjectResolver")
            target = storages.createInstance()
            writer.initialize((target,))
            written = writer.resolveGraphicObjectURL(shape.getPropertyValue("GraphicURL"))
            self.assertEqual("Pictures/%s.png" % url.split(":")[1], written)
            with self.assertRaises(IllegalArgumentException):
                writer.resolveGraphicObjectURL(href)
            self.assertEqual(pixels(picture, folder),
                             pixels(read_stream(target, "Pictures", written[9:]), folder))

            # the document saved holds the same pixels, as python3-odf finds them
            saved = pathlib.Path(folder) / "saved.odp"
            store(self.document, saved)
            images = opendocument.load(str(saved)).getElementsByType(Image)
            self.assertEqual(1, len(images))
            stored = opendocument.load(str(saved)).Pictures[images[0].getAttribute("href")]
            self.assertEqual(pixels(picture, folder), pixels(stored[1], folder))

    def test_the_views_settings_are_kept_in_settings_xml_and_read_back(self):
        def value(name, data):
            return PropertyValue(name, 0, data, orv.Enum("com.tav.quor.beans.PropertyState",
                                                         "DIRECT_VALUE"))
        first = (value("ViewId", "view1"), value("VisibleAreaTop", 120000),
                 value("SlidesPerRow", 300), value("IsLayerMode", True),
                 value("VisibleLayers", orv.ByteSequence(b"\xff\x01")))
        second = (value("ViewId", "view2"),)
        views = create("com.tav.quor.document.IndexedPropertyValues")
        for view in (first, second):
            orv.invoke(views, "insertByIndex",
                       (views.getCount(), orv.Any("[]com.tav.quor.beans.PropertyValue", view)))
        self.assertIsNone(self.document.getViewData())
        self.document.setViewData(views)

        def entries(data):
            return [[(p.Name, p.Value) for p in data.getByIndex(i)] for i in range(data.getCount())]
        expected = [[(p.Name, p.Value) for p in view] for view in (first, second)]
        self.assertEqual(expected, entries(self.document.getViewData()))

        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "views.odp"
            store(self.document, path)
            settings = pathlib.Path(folder) / "settings.xml"
            with zipfile.ZipFile(path) as package:
                settings.write_bytes(package.read("settings.xml"))
            lint = subprocess.run(["xmllint", "--noout", "--nonet", str(settings)],
                                  capture_output=True, text=True)
            self.assertEqual(0, lint.returncode, "xmllint (libxml2-utils): " + lint.stderr)
            found = []
            for views_map in opendocument.load(str(path)).settings.getElementsByType(
                    ConfigItemMapIndexed):
                for entry in views_map.getElementsByType(ConfigItemMapEntry):
                    found.append([(views_map.getAttribute("name"), item.getAttribute("name"),
                                   item.getAttribute("type"), teletype.extractText(item))
                                  for item in entry.getElementsByType(ConfigItem)])
            self.assertEqual([[("Views", "ViewId", "string", "view1"),
                               ("Views", "VisibleAreaTop", "int", "120000"),
                               ("Views", "SlidesPerRow", "short", "300"),
                               ("Views", "IsLayerMode", "boolean", "true"),
                               ("Views", "VisibleLayers", "base64Binary", "/wE=")],
                              [("Views", "ViewId", "string", "view2")]], found)

            desktop = create("com.tav.quor.frame.Desktop")
            loaded = desktop.loadComponentFromURL(path.as_uri(), "_blank", 0, ())
            try:
                self.assertEqual(expected, entries(loaded.getViewData()))
            finally:
                loaded.close(True)

    def test_a_binary_presentation_poi_wrote_loads_by_url_and_saves_as_odp(self):
        with tempfile.TemporaryDirectory() as folder:
            binary = pathlib.Path(folder) / "deck.ppt"
            # Apache POI writes it; its absence is a failure.
            run = subprocess.run([os.environ["PPT_JAVA"], "-cp", os.environ["PPT_CLASSPATH"],
                                  "PptFixture", "write", str(binary), "3"],
                                 capture_output=True, text=True)
            self.assertEqual(0, run.returncode, "Apache POI (libapache-poi-java) did not run: "
                             + run.stdout + run.stderr)
            desktop = create("com.tav.quor.frame.Desktop")
            loaded = desktop.loadComponentFromURL(binary.as_uri(), "_blank", 0, ())
            try:
                self.assertTrue(loaded.supportsService(PRESENTATION))
                self.assertEqual(3, loaded.getPageCollection().getCount())
                path = pathlib.Path(folder) / "deck.odp"
                store(loaded, path)
            finally:
                loaded.close(True)
            package = opendocument.load(str(path))
            self.assertEqual("application/vnd.oasis.opendocument.presentation",
                             package.mimetype)
            titles = [teletype.extractText(frame)
                      for page in package.presentation.getElementsByType(Page)
                      for frame in page.getElementsByType(Frame)
                      if frame.getAttribute("class") == "title"]
            # POI's dump of the same file names these titles; the third slide has none.
            self.assertEqual(["Quarterly <report> & plan 1", "Only a title"], titles)

    def test_views_python3_odf_wrote_are_the_loaded_documents_view_data(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "peer.odp")
            peer, master = peer_presentation()
            peer.presentation.addElement(Page(name="One", masterpagename=master))
            view_set = ConfigItemSet(name="ooo:view-settings")
            views = ConfigItemMapIndexed(name="Views")
            entry = ConfigItemMapEntry()
            for name, kind, text in (("ViewId", "string", "view1"), ("PageKind", "short", "1"),
                                     ("VisibleAreaLeft", "int", "twelve"),
                                     ("GridIsVisible", "boolean", "true")):
                item = ConfigItem(name=name, type=kind)
                item.addText(text)
                entry.addElement(item)
            views.addElement(entry)
            view_set.addElement(views)
            peer.settings.addElement(view_set)
            peer.save(path)
            desktop = create("com.tav.quor.frame.Desktop")
            loaded = desktop.loadComponentFromURL(pathlib.Path(path).as_uri(), "_blank", 0, ())
            try:
                data = loaded.getViewData()
                self.assertEqual(1, data.getCount())
                # the area's left that is no number is left out
                self.assertEqual([("ViewId", "view1"), ("PageKind", 1), ("GridIsVisible", True)],
                                 [(p.Name, p.Value) for p in data.getByIndex(0)])
            finally:
                loaded.close(True)

    def test_the_documents_objects_are_resolved_from_its_object_container(self):
        for name in ("com.tav.quor.document.ImportEmbeddedObjectResolver",
                     "com.tav.quor.document.ExportEmbeddedObjectResolver"):
            with self.subTest(name=name):
                self.assertIsNotNone(self.document.createInstance(name))

    def test_unknown_service_names_raise_naming_the_service(self):
        for name in ("com.tav.quor.presentation.Foo", "com.tav.quor.drawing.NoSuchShape"):
            with self.subTest(name=name):
                with self.assertRaises(ServiceNotRegisteredException) as caught:
                    self.document.createInstance(name)
                self.assertIn('"%s"' % name, caught.exception.Message)

    def test_the_document_makes_shapes_and_settings_by_name(self):
        shape = self.document.createInstance("com.tav.quor.presentation.TitleTextShape")
        self.assertEqual("com.tav.quor.presentation.TitleTextShape", shape.getShapeType())
        settings = self.document.createInstance("com.tav.quor.presentation.DocumentSettings")
        settings.setPropertyValue("SlidesPerHandout", 6)
        self.assertEqual(6, settings.getPropertyValue("SlidesPerHandout"))

    def test_a_slide_takes_a_background_and_names_its_notes_page(self):
        slide = self.document.getPageCollection().getByIndex(0)
        self.assertIsNone(slide.getPropertyValue("Background"))
        background = self.document.createInstance("com.tav.quor.drawing.Background")
        background.setPropertyValue("FillColor", 0x101820)
        background.setPropertyValue("FillStyle",
                                    orv.Enum("com.tav.quor.drawing.FillStyle", "SOLID"))
        slide.setPropertyValue("Background", background)
        read = slide.getPropertyValue("Background")
        self.assertEqual(0x101820, read.getPropertyValue("FillColor"))
        self.assertTrue(slide.getPropertyValue("IsBackgroundDark"))
        notes = slide.getNotesPage()
        self.assertTrue(notes.supportsService("com.tav.quor.presentation.DrawPage"))
        self.assertEqual(slide.getName(), notes.getName())
        self.assertEqual("", slide.GetHyperlinkList(0))

    def test_a_slide_show_is_started_steered_and_ended(self):
        slides = self.document.getPageCollection()
        slides.insertNewPageAt(0)
        slides.insertNewPageAt(1)
        show = self.document.getSlideShow()
        self.assertTrue(show.supportsService("com.tav.quor.presentation.Presentation"))
        self.assertFalse(show.isShowRunning())
        self.assertIsNone(show.getShowController())
        show.setPropertyValue("IsEndless", False)
        show.setPropertyValue("PenColor", 0x12345678)
        self.assertEqual(0x345678, show.getPropertyValue("PenColor"))
        self.assertEqual(10, show.getPropertyValue("Pause"))
        with self.assertRaises(IllegalArgumentException):
            show.setPropertyValue("Pause", -1)
        self.assertEqual(10, show.getPropertyValue("Pause"))

        show.startShow()
        self.assertTrue(show.isShowRunning())
        controller = show.getShowController()
        self.assertEqual(3, controller.countSlides())
        self.assertTrue(controller.showsFullScreen())
        self.assertEqual(0, controller.currentSlideIndex())
        controller.nextSlide()
        self.assertEqual(1, controller.currentSlideIndex())
        self.assertEqual(slides.getByIndex(1).getName(), controller.currentSlide().getName())
        controller.setPenUsed(True)
        self.assertTrue(controller.isPenUsed())
        self.assertEqual(0x345678, controller.getPenColour())
        controller.lastSlide()
        self.assertEqual(2, controller.currentSlideIndex())
        show.endShow()
        self.assertFalse(show.isShowRunning())
        self.assertIsNone(show.getShowController())
        self.assertFalse(controller.isEngineRunning(), "the ended show's controller is idle")


if __name__ == "__main__":
    unittest.main()
