"""Shapes of a presentation over the remote bridge, as a user's script meets them: every shape
service the document's factory lists is made, put on a slide and moved; shapes are grouped,
combined and bound through the slide; the document is saved as .odp and the package read back
by python3-odf, an independent reader. A graphic takes an image map made of the document's
areas, the slide finds a shape by its name, and text fields in a shape's text are saved."""

import os
import pathlib
import re
import tempfile
import unittest

import orv
from officeprocess import OfficeProcess

orv.getComponentContext()  # the types below come from this process's runtime

from com.tav.quor.awt import Point, Size
from com.tav.quor.beans import PropertyValue
from com.tav.quor.drawing import XShapes
from com.tav.quor.lang import IllegalArgumentException

try:
    from odf import opendocument
    from odf.draw import G, Page, Path, Polyline
except ImportError as e:  # the peer is part of the setup: its absence is a failure
    raise RuntimeError("python3-odf is needed to read the saved presentation "
                       "(apt-get install python3-odf): %s" % e)

PRESENTATION = "com.tav.quor.presentation.PresentationDocument"
LAYOUT_NONE = 20
DRAW = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
SVG = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"

# Shapes whose place and size come from their points, and those points.
BY_POINTS = {
    "com.tav.quor.drawing.LineShape": [[(0, 0), (2000, 1000)]],
    "com.tav.quor.drawing.PolyLineShape": [[(0, 0), (1000, 1000), (2000, 0)]],
    "com.tav.quor.drawing.PolyPolygonShape": [[(0, 0), (2000, 0), (0, 1000), (0, 0)]],
    "com.tav.quor.drawing.OpenFreeHandShape": [[(0, 0), (1000, 500), (2000, 0)]],
    "com.tav.quor.drawing.ClosedFreeHandShape": [[(0, 0), (2000, 0), (1000, 1000), (0, 0)]],
    "com.tav.quor.drawing.PolyLinePathShape": [[(0, 0), (1000, 1000), (2000, 0)]],
    "com.tav.quor.drawing.PolyPolygonPathShape": [[(0, 0), (2000, 0), (0, 1000), (0, 0)]],
}
# Bezier shapes take a PolyPolygonBezier; a group and a connector have no points to set here.
NO_SIZE = {"com.tav.quor.drawing.OpenBezierShape", "com.tav.quor.drawing.ClosedBezierShape",
           "com.tav.quor.drawing.GroupShape", "com.tav.quor.drawing.ConnectorShape"}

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


class Collection(orv.Base, XShapes):
    """Shapes handed to the slide's grouper, combiner and binder: a script's own collection."""

    def __init__(self, *shapes):
        self.shapes = list(shapes)

    def add(self, shape):
        self.shapes.append(shape)

    def remove(self, shape):
        self.shapes.remove(shape)

    def getCount(self):
        return len(self.shapes)

    def getByIndex(self, index):
        return self.shapes[index]

    def getElementType(self):
        return orv.getTypeByName("com.tav.quor.drawing.XShape")

    def hasElements(self):
        return bool(self.shapes)


def set_points(shape, polygons):
    value = tuple(tuple(Point(x, y) for x, y in polygon) for polygon in polygons)
    orv.invoke(shape, "setPropertyValue",
               ("PolyPolygon", orv.Any("[][]com.tav.quor.awt.Point", value)))


def points_of(shape):
    return [[(p.X, p.Y) for p in polygon] for polygon in shape.getPropertyValue("PolyPolygon")]


def hundredths_of_mm(length):
    """An ODF length ("2.5cm", "25mm", "1in" ...) in 1/100 mm."""
    number, unit = re.fullmatch(r"(-?[0-9.]+)([a-z]+)", length).groups()
    per_unit = {"cm": 1000, "mm": 100, "in": 2540, "pt": 2540 / 72}[unit]
    return round(float(number) * per_unit)


def local_name(element):
    return element.qname[1]


class ShapesOverTheBridge(unittest.TestCase):
    def setUp(self):
        self.document = remote.ServiceManager.createInstanceWithContext(PRESENTATION, remote)
        self.assertIsNotNone(self.document, "the office made no presentation")
        self.slide = self.document.getPageCollection().getByIndex(0)
        self.slide.setPropertyValue("Layout", LAYOUT_NONE)
        self.slide.setName("Shapes")
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.document.dispose()
        self.folder.cleanup()

    def add(self, service, x, y):
        shape = self.document.createInstance(service)
        self.slide.add(shape)
        if service in BY_POINTS:
            set_points(shape, [[(px + x, py + y) for px, py in polygon]
                               for polygon in BY_POINTS[service]])
        elif service not in NO_SIZE:
            shape.setSize(Size(2000, 1000))
            shape.setPosition(Point(x, y))
        return shape

    def save_and_read(self):
        path = pathlib.Path(self.folder.name) / "shapes.odp"
        filter_name = PropertyValue()
        filter_name.Name = "FilterName"
        filter_name.Value = "brevant8"
        self.document.storeToURL(path.as_uri(), (filter_name,))
        package = opendocument.load(str(path))
        pages = [page for page in package.presentation.getElementsByType(Page)
                 if page.getAttribute("name") == "Shapes"]
        self.assertEqual(1, len(pages), "the slide is in the package")
        return pages[0]

    def test_every_shape_service_of_the_factory_is_made_placed_and_moved(self):
        names = [name for name in self.document.getAvailableServiceNames()
                 if name.endswith("Shape")]
        # the drawing layer's shapes and the presentation placeholders
        self.assertIn("com.tav.quor.drawing.RectangleShape", names)
        self.assertIn("com.tav.quor.presentation.TitleTextShape", names)
        self.assertGreaterEqual(len(names), 30)
        for index, name in enumerate(names):
            with self.subTest(service=name):
                before = self.slide.getCount()
                shape = self.add(name, 1000 + 500 * (index % 10), 1000 + 1500 * (index // 10))
                self.assertEqual(before + 1, self.slide.getCount())
                self.assertEqual(name, shape.getShapeType())
                if name in NO_SIZE:
                    continue
                where = shape.getPosition()
                shape.setPosition(Point(where.X + 250, where.Y + 100))
                moved = shape.getPosition()
                self.assertEqual((where.X + 250, where.Y + 100), (moved.X, moved.Y))
        self.assertEqual(len(names), self.slide.getCount())
        self.save_and_read()  # every kind of shape goes into the package

    def test_grouped_combined_and_bound_shapes_are_saved_as_such(self):
        rect = self.add("com.tav.quor.drawing.RectangleShape", 1000, 1000)
        ellipse = self.add("com.tav.quor.drawing.EllipseShape", 4000, 1000)
        group = self.slide.group(Collection(rect, ellipse))
        self.assertEqual("com.tav.quor.drawing.GroupShape", group.getShapeType())
        self.assertEqual(2, group.getCount())
        self.assertEqual(1, self.slide.getCount())
        group.setPosition(Point(2000, 1000))  # the members move with it
        self.assertEqual(5000, ellipse.getPosition().X)

        triangle = self.add("com.tav.quor.drawing.PolyPolygonShape", 1000, 5000)
        square = self.add("com.tav.quor.drawing.RectangleShape", 4000, 5000)
        text = self.add("com.tav.quor.drawing.TextShape", 7000, 5000)
        combined = self.slide.combine(Collection(triangle, square, text))
        self.assertEqual("com.tav.quor.drawing.PolyPolygonShape", combined.getShapeType())
        self.assertEqual(2, len(points_of(combined)))
        self.assertEqual(3, self.slide.getCount(), "the text shape has no outline and stays")
        # shapes without outlines stay apart, and no one shape comes back
        caption = self.add("com.tav.quor.drawing.TextShape", 10000, 5000)
        self.assertIsNone(self.slide.combine(Collection(text, caption)))
        self.assertEqual(4, self.slide.getCount())

        first = self.add("com.tav.quor.drawing.LineShape", 1000, 8000)
        second = self.add("com.tav.quor.drawing.LineShape", 4000, 8000)
        bound = self.slide.bind(Collection(first, second))
        self.assertEqual("com.tav.quor.drawing.PolyLineShape", bound.getShapeType())
        self.assertEqual([[(1000, 8000), (3000, 9000), (4000, 8000), (6000, 9000)]],
                         points_of(bound))
        self.assertEqual(5, self.slide.getCount())

        page = self.save_and_read()
        groups = page.getElementsByType(G)
        self.assertEqual(1, len(groups))
        members = [local_name(e) for e in groups[0].childNodes if e.nodeType == e.ELEMENT_NODE]
        self.assertEqual(["rect", "ellipse"], members)
        x = hundredths_of_mm(groups[0].childNodes[0].getAttrNS(SVG, "x"))
        self.assertEqual(2000, x, "the group was moved before it was saved")

        paths = page.getElementsByType(Path)
        self.assertEqual(1, len(paths), "the combined outlines are one path")
        self.assertEqual(2, len(re.findall("[Mm]", paths[0].getAttrNS(SVG, "d"))))
        polylines = page.getElementsByType(Polyline)
        self.assertEqual(1, len(polylines))
        self.assertEqual(4, len(polylines[0].getAttrNS(DRAW, "points").split()))

    def test_split_and_unbind_take_shapes_apart_on_the_slide(self):
        triangle = self.add("com.tav.quor.drawing.PolyPolygonShape", 1000, 1000)
        other = self.add("com.tav.quor.drawing.PolyPolygonShape", 4000, 1000)
        combined = self.slide.combine(Collection(triangle, other))
        self.slide.split(combined)
        self.assertEqual(2, self.slide.getCount())
        self.assertEqual([[(1000, 1000), (3000, 1000), (1000, 2000), (1000, 1000)]],
                         points_of(self.slide.getByIndex(0)))
        self.slide.unbind(self.slide.getByIndex(1))
        self.assertEqual(1 + 3, self.slide.getCount())
        self.assertEqual("com.tav.quor.drawing.LineShape",
                         self.slide.getByIndex(3).getShapeType())
        self.slide.unbind(None)  # nothing to take apart
        self.assertEqual(4, self.slide.getCount())

    def test_a_graphic_takes_an_image_map_of_areas_and_a_shape_is_found_by_name(self):
        graphic = self.add("com.tav.quor.drawing.GraphicObjectShape", 1000, 1000)
        image_map = graphic.getPropertyValue("ImageMap")
        self.assertEqual(0, image_map.getCount())
        area = self.document.createInstance("com.tav.quor.image.ImageMapRectangleObject")
        area.setPropertyValue("URL", "#Shapes")
        script = [PropertyValue(), PropertyValue()]
        script[0].Name, script[0].Value = "EventType", "Script"
        script[1].Name, script[1].Value = "Script", "macro:///Standard.Module1.Over"
        orv.invoke(area.getEvents(), "replaceByName",
                   ("OnMouseOver", orv.Any("[]com.tav.quor.beans.PropertyValue", tuple(script))))
        image_map.insertByIndex(0, area)
        graphic.setPropertyValue("ImageMap", image_map)
        kept = graphic.getPropertyValue("ImageMap")
        self.assertEqual(1, kept.getCount())
        self.assertEqual("#Shapes", kept.getByIndex(0).getPropertyValue("URL"))
        events = {value.Name: value.Value
                  for value in kept.getByIndex(0).getEvents().getByName("OnMouseOver")}
        self.assertEqual("macro:///Standard.Module1.Over", events["Script"])
        # a value no image map comes from is refused, and the map stays
        with self.assertRaises(IllegalArgumentException):
            graphic.setPropertyValue("ImageMap", area)
        self.assertEqual(1, graphic.getPropertyValue("ImageMap").getCount())

        graphic.setPropertyValue("Name", "picture")
        links = self.slide.getLinks()
        self.assertTrue(links.hasByName("picture"))
        self.assertEqual("picture", links.getByName("picture").getPropertyValue("Name"))
        self.slide.remove(graphic)
        self.assertFalse(links.hasByName("picture"))

    def test_text_fields_attached_in_a_shapes_text_are_saved_as_fields(self):
        box = self.add("com.tav.quor.drawing.RectangleShape", 1000, 1000)
        box.setString("Shown: ")
        for service in ("com.tav.quor.presentation.TextField.Footer",
                        "com.tav.quor.presentation.TextField.DateTime"):
            field = self.document.createInstance(service)
            cursor = box.createTextCursor()
            cursor.gotoEnd(False)
            field.attach(cursor)
            self.assertIsNotNone(field.getAnchor())
        with self.assertRaises(IllegalArgumentException):
            field.attach(box.createTextCursor())
        page = self.save_and_read()
        names = []

        def walk(node):
            for child in node.childNodes:
                if child.nodeType == child.ELEMENT_NODE:
                    names.append(local_name(child))
                    walk(child)
        walk(page)
        self.assertEqual(["footer", "date-time"],
                         [name for name in names if name in ("footer", "date-time")])


if __name__ == "__main__":
    unittest.main()
