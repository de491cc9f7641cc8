"""A presentation made over the remote bridge, as a user's script makes one: by service name
through the office's service manager, filled, saved as .odp through the model and read back by
python3-odf, an independent reader."""

import os
import pathlib
import tempfile
import unittest

import orv
from officeprocess import OfficeProcess

orv.getComponentContext()  # the types below come from this process's runtime

from com.tav.quor.beans import PropertyValue
from com.tav.quor.lang import IllegalArgumentException, ServiceNotRegisteredException

try:
    from odf import opendocument
    from odf.draw import Page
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
            filter_name = PropertyValue()
            filter_name.Name = "FilterName"
            filter_name.Value = "brevant8"
            self.document.storeToURL(path.as_uri(), (filter_name,))
            package = opendocument.load(str(path))
            self.assertEqual("application/vnd.oasis.opendocument.presentation",
                             package.mimetype)
            names = [page.getAttribute("name")
                     for page in package.presentation.getElementsByType(Page)]
            self.assertEqual(["Welcome", "Agenda"], names)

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
