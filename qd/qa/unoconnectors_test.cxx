// Connectors and lines made through the API, as a script makes README's example slide: laid
// out on their shapes at once, saved with their ends and route as python3-odf reads them,
// drawn by Calligra Stage where the office draws them; Calligra's own connectors loaded onto
// their shapes; a connector whose shape is deleted left free, without a crash.
#include "drawediting.hxx"
#include "xmlpackagetesting.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <unoapi/unomodel.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/wall.hxx>
#include <guikit/winrender.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/unoshapefactory.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;

constexpr const char* PYTHON = "/usr/bin/python3";
// Pixels an inch of both renderings: the page's 1/100 mm at that resolution.
constexpr int DPI = 96;

/** A presentation with its automation model, as a script sees it. */
struct Presentation
{
    Presentation() : pDoc(std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS))
    {
        pDoc->CompleteNewOrLoad(NEW_DOC);
        xModel = new QdXBrevantDocument(pDoc.get(), false);
        xModel->initializeDocument();
        slide().SetSize(Size(28000, 21000));
    }
    ~Presentation() { xModel->dispose(); }
    QdPage& slide() { return *pDoc->GetQdPage(0, PK_STANDARD); }
    orv::Reference<drawing::XShapes> shapes()
    {
        return orv::Reference<drawing::XShapes>(slide().getOrvPage(), orv::QUERY_THROW);
    }
    /** Added first, then placed: as README's example does it. */
    orv::Reference<drawing::XShape> add(const char16_t* pService, long nX, long nY, long nWidth,
                                        long nHeight)
    {
        orv::Reference<drawing::XShape> xShape = QvxCreateShapeByServiceName(pService, pDoc.get());
        shapes()->add(xShape);
        xShape->setPosition(awt::Point(sal_Int32(nX), sal_Int32(nY)));
        xShape->setSize(awt::Size(sal_Int32(nWidth), sal_Int32(nHeight)));
        return xShape;
    }
    static void set(const orv::Reference<drawing::XShape>& x, const char16_t* pName,
                    const orv::Any& rValue)
    {
        orv::Reference<beans::XPropertySet>(x, orv::QUERY_THROW)->setPropertyValue(pName, rValue);
    }
    /** A box and a ring filled, a blue connector 0.5 mm wide from the box's right side to the
        ring's left, lower down: a step through the room between them. */
    orv::Reference<drawing::XShape> connected()
    {
        orv::Reference<drawing::XShape> xBox =
            add(u"com.tav.quor.drawing.RectangleShape", 2000, 3000, 6000, 4000);
        orv::Reference<drawing::XShape> xRing =
            add(u"com.tav.quor.drawing.EllipseShape", 16000, 10000, 6000, 4000);
        for (const auto& x : {xBox, xRing})
        {
            set(x, u"FillStyle", orv::Any(drawing::FillStyle_SOLID));
            set(x, u"FillColor", orv::Any(sal_Int32(0xFFCC00)));
        }
        orv::Reference<drawing::XShape> xLink =
            QvxCreateShapeByServiceName(u"com.tav.quor.drawing.ConnectorShape", pDoc.get());
        shapes()->add(xLink);
        set(xLink, u"LineStyle", orv::Any(drawing::LineStyle_SOLID));
        set(xLink, u"LineColor", orv::Any(sal_Int32(0x0000FF)));
        set(xLink, u"LineWidth", orv::Any(sal_Int32(50)));
        set(xLink, u"StartShape", orv::Any(xBox));
        set(xLink, u"EndShape", orv::Any(xRing));
        set(xLink, u"StartGluePointIndex", orv::Any(sal_Int32(1)));
        set(xLink, u"EndGluePointIndex", orv::Any(sal_Int32(3)));
        return xLink;
    }

    std::unique_ptr<QdDrawDocument> pDoc;
    rtl::Reference<QdXBrevantDocument> xModel;
};

QdrEdgeObj& edgeOf(QdPage& rPage)
{
    for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
        if (auto* p = dynamic_cast<QdrEdgeObj*>(rPage.GetObj(i)))
            return *p;
    throw std::runtime_error("no connector on the page");
}

std::string pointsOf(const QdrEdgeObj& rEdge)
{
    std::string aOut;
    const Polygon& r = rEdge.GetPathPoly()[0];
    for (sal_uInt16 i = 0; i < r.GetSize(); ++i)
        aOut += (i ? " " : "") + std::to_string(r[i].X()) + "," + std::to_string(r[i].Y());
    return aOut;
}

struct UnoConnectors : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override { Application::ImplResetForTest(); }
    void TearDown() override { Application::ImplResetForTest(); }
    quortest::TempDir maDir{"qd-unoconnectors"};
};

TEST_F(UnoConnectors, AConnectorAndALineMadeThroughTheApiAreSavedWithTheirGeometry)
{
    Presentation aPres;
    // README's example: a box and a ring side by side, joined without naming glue points.
    orv::Reference<drawing::XShape> xBox =
        aPres.add(u"com.tav.quor.drawing.RectangleShape", 2000, 3000, 6000, 4000);
    orv::Reference<drawing::XShape> xRing =
        aPres.add(u"com.tav.quor.drawing.EllipseShape", 14000, 3000, 6000, 4000);
    orv::Reference<drawing::XShape> xLink =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.ConnectorShape", aPres.pDoc.get());
    aPres.shapes()->add(xLink);
    Presentation::set(xLink, u"StartShape", orv::Any(xBox));
    Presentation::set(xLink, u"EndShape", orv::Any(xRing));
    // Laid out at once, from the box's right side to the ring's left.
    EXPECT_EQ(pointsOf(edgeOf(aPres.slide())), "7999,5000 14000,5000");
    // A second one from the box's bottom to the ring's top: round through the room between.
    orv::Reference<drawing::XShape> xDown =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.ConnectorShape", aPres.pDoc.get());
    aPres.shapes()->add(xDown);
    Presentation::set(xDown, u"StartShape", orv::Any(xBox));
    Presentation::set(xDown, u"EndShape", orv::Any(xRing));
    Presentation::set(xDown, u"StartGluePointIndex", orv::Any(sal_Int32(2)));
    Presentation::set(xDown, u"EndGluePointIndex", orv::Any(sal_Int32(0)));
    // Lines given only a place and a size.
    aPres.add(u"com.tav.quor.drawing.LineShape", 2000, 12000, 8000, 0);
    aPres.add(u"com.tav.quor.drawing.LineShape", 12000, 12000, 3000, 2000);
    // A connector placed the same way, attached to nothing.
    aPres.add(u"com.tav.quor.drawing.ConnectorShape", 20000, 15000, 3000, 0);

    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS, SVGNS
doc = load(sys.argv[1])
for node in doc.getElementsByType(draw.Page)[0].childNodes:
    a = node.attributes
    kind = node.qname[1]
    if kind in ('connector', 'line'):
        print(kind, a.get((DRAWNS, 'type')), [a.get((SVGNS, n)) for n in ('x1', 'y1', 'x2', 'y2')],
              a.get((SVGNS, 'viewBox')), a.get((SVGNS, 'd')), a.get((DRAWNS, 'start-glue-point')),
              a.get((DRAWNS, 'end-glue-point')))
    elif kind == 'path':
        print('path', a.get((SVGNS, 'd')))
)";
    const std::string aPath = maDir.file("api.odp");
    ASSERT_TRUE(qdtest::SavePackage(*aPres.pDoc, aPath));
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    EXPECT_EQ(aOut,
              "connector standard ['7.999cm', '5.000cm', '14.000cm', '5.000cm'] "
              "7999 5000 6001 1 M 7999 5000 L 14000 5000 None None\n"
              "connector standard ['5.000cm', '6.999cm', '17.000cm', '3.000cm'] "
              "5000 2500 12000 4999 "
              "M 5000 6999 L 5000 7499 L 10999 7499 L 10999 2500 L 17000 2500 L 17000 3000 2 0\n"
              "line None ['2.000cm', '12.000cm', '9.999cm', '12.000cm'] None None None None\n"
              "line None ['12.000cm', '12.000cm', '14.999cm', '13.999cm'] None None None None\n"
              "connector standard ['20.000cm', '15.000cm', '22.999cm', '15.000cm'] "
              "20000 15000 2999 1 M 20000 15000 L 22999 15000 None None\n");
}

// A connector hangs weakly: the shape deleted through the page, and the object itself gone,
// leave its end where it was; saving and moving the other shape still work.
TEST_F(UnoConnectors, AConnectorWhoseShapeIsDeletedKeepsItsEndAndIsSaved)
{
    Presentation aPres;
    orv::Reference<drawing::XShape> xLink = aPres.connected();
    QdrEdgeObj& rEdge = edgeOf(aPres.slide());
    QdrObject* pRing = rEdge.GetConnectedNode(true);
    ASSERT_TRUE(pRing);
    const Point aEnd = rEdge.GetTailPoint(true);
    orv::Reference<drawing::XShape> xRing(pRing->getOrvShape(), orv::QUERY);
    aPres.shapes()->remove(xRing);
    EXPECT_EQ(rEdge.GetConnectedNode(true), nullptr);
    EXPECT_EQ(rEdge.GetTailPoint(true), aEnd);
    // The box moves: the connector follows it to the free end.
    QdrObject* pBox = rEdge.GetConnectedNode(false);
    ASSERT_TRUE(pBox);
    pBox->Move(Size(0, 1000));
    EXPECT_EQ(rEdge.GetTailPoint(true), aEnd);
    EXPECT_EQ(rEdge.GetTailPoint(false).Y(), 6000);
    const std::string aPath = maDir.file("deleted.odp");
    ASSERT_TRUE(qdtest::SavePackage(*aPres.pDoc, aPath));
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError));
    QdrEdgeObj& rBack = edgeOf(*aLoaded.GetQdPage(0, PK_STANDARD));
    EXPECT_EQ(rBack.GetConnectedNode(true), nullptr);
    EXPECT_EQ(rBack.GetTailPoint(true), aEnd);
}

// ---------------------------------------------------------------- Calligra Stage

// The page as a PPM picture read into rows of RGB bytes.
struct Picture
{
    int nWidth = 0, nHeight = 0;
    std::vector<unsigned char> aRgb;
    bool dark(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= nWidth || y >= nHeight)
            return false;
        const unsigned char* p = &aRgb[(std::size_t(y) * nWidth + x) * 3];
        return p[0] < 160 && p[1] < 160;
    }
    /** A dark pixel within two of the place: the line's colour, wherever anti-aliasing put
        it. */
    bool lineNear(int x, int y) const
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dark(x + dx, y + dy))
                    return true;
        return false;
    }
};

bool readPpm(const std::string& rPath, Picture& rOut)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::string aMagic;
    int nMax = 0;
    aIn >> aMagic >> rOut.nWidth >> rOut.nHeight >> nMax;
    aIn.get();
    if (aMagic != "P6" || nMax != 255 || rOut.nWidth <= 0 || rOut.nHeight <= 0)
        return false;
    rOut.aRgb.resize(std::size_t(rOut.nWidth) * rOut.nHeight * 3);
    aIn.read(reinterpret_cast<char*>(rOut.aRgb.data()), std::streamsize(rOut.aRgb.size()));
    return bool(aIn);
}

// Calligra Stage's rendering of the package's first page as a PPM as wide as the office's
// picture (Calligra's PDF pages are in its own scale); empty when it rendered, else what is
// missing.
std::string renderWithCalligra(const std::string& rOdp, const std::string& rStem, int nWidth)
{
    const std::string aPdf = rStem + ".pdf";
    std::string aOut;
    if (quortest::run({"/bin/bash", QD_TOOLS_DIR "/testsupport/calligrapdf.sh", rOdp, aPdf},
                      &aOut) != 0)
        return "Calligra Stage did not render the file (install calligrastage and dbus): " + aOut;
    if (quortest::run({"/usr/bin/pdftoppm", "-f", "1", "-l", "1", "-singlefile", "-scale-to-x",
                       std::to_string(nWidth), "-scale-to-y", "-1", aPdf, rStem},
                      &aOut) != 0)
        return "pdftoppm did not convert Calligra's PDF (install poppler-utils): " + aOut;
    return std::string();
}

// The office's rendering of the page at DPI, written as a PPM through ImageMagick's PNG.
std::string renderWithOffice(QdPage& rPage, const std::string& rStem)
{
    const Size aPixels(rPage.GetSize().Width() * DPI / 2540, rPage.GetSize().Height() * DPI / 2540);
    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(aPixels);
    MapMode aMap(MAP_100TH_MM);
    const Size aAtOne = aDevice.LogicToPixel(rPage.GetSize(), MapMode(MAP_100TH_MM));
    aMap.SetScaleX(Fraction(aPixels.Width(), aAtOne.Width()));
    aMap.SetScaleY(Fraction(aPixels.Height(), aAtOne.Height()));
    aDevice.SetMapMode(aMap);
    aDevice.SetBackground(Wallpaper(Color(COL_WHITE)));
    aDevice.Erase();
    QdrPaintPage(aDevice, rPage, Rectangle(Point(0, 0), rPage.GetSize()));
    aDevice.EnableMapMode(false);
    const std::string aPng = rStem + ".png";
    if (!WriteBitmapToPNG(aDevice.GetBitmap(Point(0, 0), aPixels), rtl::OUString::fromUtf8(aPng)))
        return "the office's picture could not be written";
    std::string aOut;
    if (quortest::run({"/usr/bin/convert", aPng, rStem + ".ppm"}, &aOut) != 0)
        return "ImageMagick did not convert the office's picture (install imagemagick): " + aOut;
    return std::string();
}

Point pixelOf(const Point& r)
{
    return Point(r.X() * DPI / 2540, r.Y() * DPI / 2540);
}

// The connector the office saves is drawn by Calligra where the office draws it: along each of
// its lines, and not beside them. Both renderings stand side by side in the test's output.
TEST_F(UnoConnectors, CalligraDrawsTheSavedConnectorWhereTheOfficeDoes)
{
    Presentation aPres;
    aPres.connected();
    const QdrEdgeObj& rEdge = edgeOf(aPres.slide());
    // From the box's right (7999, 5000) to the ring's left (16000, 12000), stepping across
    // midway between them.
    ASSERT_EQ(pointsOf(rEdge), "7999,5000 11999,5000 11999,12000 16000,12000");
    const std::string aOdp = maDir.file("connector.odp");
    ASSERT_TRUE(qdtest::SavePackage(*aPres.pDoc, aOdp));
    const std::string aCalligra = maDir.file("calligra"), aOffice = maDir.file("office");
    const std::string aWhy = renderWithCalligra(aOdp, aCalligra, 1058);
    ASSERT_TRUE(aWhy.empty()) << aWhy;
    ASSERT_EQ(renderWithOffice(aPres.slide(), aOffice), "");
    // The office's picture left, Calligra's right, kept for a person to look at.
    const std::string aOutDir = QD_TEST_OUTPUT_DIR "/connectors";
    std::filesystem::create_directories(aOutDir);
    quortest::run({"/usr/bin/convert", aOffice + ".png", aCalligra + ".ppm", "+append",
                   aOutDir + "/connector-office-calligra.png"});

    for (const std::string* pStem : {&aOffice, &aCalligra})
    {
        Picture aPic;
        ASSERT_TRUE(readPpm(*pStem + ".ppm", aPic)) << *pStem;
        ASSERT_EQ(aPic.nWidth, 1058) << *pStem;
        const Polygon& r = rEdge.GetPathPoly()[0];
        for (sal_uInt16 i = 0; i + 1 < r.GetSize(); ++i)
        {
            const Point aMiddle =
                pixelOf(Point((r[i].X() + r[i + 1].X()) / 2, (r[i].Y() + r[i + 1].Y()) / 2));
            EXPECT_TRUE(aPic.lineNear(aMiddle.X(), aMiddle.Y()))
                << *pStem << ": line " << i << " missing at " << aMiddle.X() << "," << aMiddle.Y();
        }
        // Beside the lines: the page, not the connector.
        for (const Point& rOff : {Point(9500, 6500), Point(14000, 9000), Point(11999, 15000)})
        {
            const Point p = pixelOf(rOff);
            EXPECT_FALSE(aPic.lineNear(p.X(), p.Y())) << *pStem << " at " << p.X() << "," << p.Y();
        }
    }
}

// What Calligra Stage writes of connectors: glued ones (svg:d in points from the connector's
// own corner, no ends) hang on their shapes' glue points; a free one keeps its ends.
TEST_F(UnoConnectors, ConnectorsCalligraWroteLoadOnTheirShapes)
{
    const std::string aIn = maDir.file("in.odp"), aOut = maDir.file("calligra.odp");
    ASSERT_EQ("", qdtest::writeWithOdf(aIn, R"(
from odf.draw import Page, Rect, Connector
page = Page(name='one', masterpagename=mp)
page.addElement(Rect(id='r1', x='2cm', y='3cm', width='6cm', height='4cm'))
page.addElement(Rect(id='r2', x='16cm', y='10cm', width='6cm', height='4cm'))
page.addElement(Connector(type='standard', startshape='r1', startgluepoint='1', endshape='r2',
                          endgluepoint='3', x1='8cm', y1='5cm', x2='16cm', y2='12cm',
                          viewbox='0 0 8000 7000'))
page.addElement(Connector(type='line', x1='2cm', y1='18cm', x2='12cm', y2='16cm',
                          viewbox='0 0 10000 2000'))
doc.presentation.addElement(page)
)"));
    std::string aLog;
    const int nRc = quortest::run(
        {"/usr/bin/dbus-run-session", "/usr/bin/calligrastage", "--roundtrip-filename", aOut, aIn},
        &aLog, {}, nullptr, {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_TRUE(nRc != 127 && std::filesystem::exists(aOut))
        << "Calligra Stage did not write the file (install calligrastage and dbus): " << aLog;
    // Calligra's own form: the glued connector has a route and no ends. (Read as plain XML:
    // python3-odf refuses some of Calligra's lengths.)
    const char* pScript = R"(
import sys, zipfile
import xml.etree.ElementTree as ET
SVG = '{urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0}'
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
for c in root.iter('{urn:oasis:names:tc:opendocument:xmlns:drawing:1.0}connector'):
    print(c.get(SVG + 'x1') is None, c.get(SVG + 'd') is not None)
)";
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aOut}, &aLog), 0) << aLog;
    ASSERT_EQ(aLog, "True True\nFalse True\n");

    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aOut, nError));
    QdPage& rPage = *aLoaded.GetQdPage(0, PK_STANDARD);
    std::vector<QdrEdgeObj*> aEdges;
    for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
        if (auto* p = dynamic_cast<QdrEdgeObj*>(rPage.GetObj(i)))
            aEdges.push_back(p);
    ASSERT_EQ(aEdges.size(), 2u);
    // Within a unit of the glue points: Calligra writes lengths in points.
    const auto near = [](const Point& a, const Point& b)
    { return std::abs(a.X() - b.X()) <= 2 && std::abs(a.Y() - b.Y()) <= 2; };
    QdrEdgeObj& rGlued = *aEdges[0];
    ASSERT_TRUE(rGlued.GetConnectedNode(false) && rGlued.GetConnectedNode(true));
    EXPECT_TRUE(near(rGlued.GetTailPoint(false), Point(8000, 5000))) << rGlued.GetTailPoint(false);
    EXPECT_TRUE(near(rGlued.GetTailPoint(true), Point(16000, 12000))) << rGlued.GetTailPoint(true);
    EXPECT_EQ(rGlued.GetPathPoly()[0].GetSize(), 4);
    QdrEdgeObj& rFree = *aEdges[1];
    EXPECT_EQ(rFree.GetEdgeKind(), QDREDGE_ONELINE);
    EXPECT_TRUE(near(rFree.GetTailPoint(false), Point(2000, 18000))) << rFree.GetTailPoint(false);
    EXPECT_TRUE(near(rFree.GetTailPoint(true), Point(12000, 16000))) << rFree.GetTailPoint(true);
    // Every point of its route lies between its ends.
    for (sal_uInt16 i = 0; i < rFree.GetPathPoly()[0].GetSize(); ++i)
    {
        const Point& p = rFree.GetPathPoly()[0][i];
        EXPECT_TRUE(p.X() >= 1998 && p.X() <= 12002 && p.Y() >= 15998 && p.Y() <= 18002) << p;
    }
}
} // namespace
