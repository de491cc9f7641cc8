// The binary presentation export through the office's export library: what it writes read by
// Apache POI and by the import.
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <filter/ppt/pptimport.hxx>
#include <module/qdmod.hxx>
#include <viewshell/previewrenderer.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <osl/file.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/unoshape.hxx>

#include <runcommand.hxx>
#include "shelloftest.hxx"
#include <tempdir.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/drawing/ConnectorType.hxx>
#include <com/tav/quor/awt/Gradient.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/drawing/XMasterPageTarget.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/Hatch.hxx>
#include <com/tav/quor/drawing/LineDash.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/drawing/PolyPolygonBezierCoords.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/presentation/FadeEffect.hxx>
#include <com/tav/quor/presentation/XPresentationPage.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using rtl::OUString;
namespace quor = com::tav::quor;
using quor::orv::Any;
using quor::orv::QUERY_THROW;
using quor::orv::Reference;

struct PptExportTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitModuleObject();
    }

    bool exportTo(const std::string& rPath, const char16_t* pLibrary, OUString* pFailure = nullptr)
    {
        QfxFilter aFilter(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_EXPORT,
                          u"impress_MS_PowerPoint_97",
                          u"com.tav.quor.presentation.PresentationDocument", pLibrary);
        QfxMedium aMedium(OUString::fromUtf8(rPath), STREAM_WRITE | STREAM_TRUNC, false, &aFilter);
        qd::FilterMedium aFilterMedium(aMedium);
        ShellOfTest aShell(maShell);
        qd::QdPPTFilter aPpt(aFilterMedium, aShell, true);
        const bool bOk = aPpt.ExportDocument();
        if (pFailure)
            *pFailure = aPpt.GetFailure();
        return bOk;
    }

    // A shape of the service at the place, on no page yet.
    Reference<quor::drawing::XShape> make(const char16_t* pService, sal_Int32 x, sal_Int32 y,
                                          sal_Int32 w, sal_Int32 h)
    {
        Reference<quor::lang::XMultiServiceFactory> xFactory(maShell.GetDoc()->getOrvModel(),
                                                             QUERY_THROW);
        Reference<quor::drawing::XShape> xShape(xFactory->createInstance(OUString(pService)),
                                                QUERY_THROW);
        xShape->setPosition(quor::awt::Point(x, y));
        xShape->setSize(quor::awt::Size(w, h));
        return xShape;
    }

    // A shape of the service on the first page, where it is made.
    Reference<quor::drawing::XShape> addAsMade(const char16_t* pService)
    {
        Reference<quor::drawing::XDrawPagesSupplier> xSupplier(maShell.GetDoc()->getOrvModel(),
                                                               QUERY_THROW);
        Reference<quor::drawing::XDrawPage> xPage;
        xSupplier->getPageCollection()->getByIndex(0) >>= xPage;
        Reference<quor::lang::XMultiServiceFactory> xFactory(maShell.GetDoc()->getOrvModel(),
                                                             QUERY_THROW);
        Reference<quor::drawing::XShape> xShape(xFactory->createInstance(OUString(pService)),
                                                QUERY_THROW);
        xPage->add(xShape);
        return xShape;
    }

    Reference<quor::drawing::XShape> add(sal_Int32 nPage, const char16_t* pService, sal_Int32 x,
                                         sal_Int32 y, sal_Int32 w, sal_Int32 h)
    {
        Reference<quor::drawing::XDrawPagesSupplier> xSupplier(maShell.GetDoc()->getOrvModel(),
                                                               QUERY_THROW);
        Reference<quor::drawing::XDrawPage> xPage;
        xSupplier->getPageCollection()->getByIndex(nPage) >>= xPage;
        Reference<quor::lang::XMultiServiceFactory> xFactory(maShell.GetDoc()->getOrvModel(),
                                                             QUERY_THROW);
        Reference<quor::drawing::XShape> xShape(xFactory->createInstance(OUString(pService)),
                                                QUERY_THROW);
        xPage->add(xShape);
        xShape->setPosition(quor::awt::Point(x, y));
        xShape->setSize(quor::awt::Size(w, h));
        return xShape;
    }

    static void setText(const Reference<quor::drawing::XShape>& xShape, const char16_t* pText,
                        float fHeight, sal_Int32 nColour)
    {
        Reference<quor::text::XSimpleText> xText(xShape, QUERY_THROW);
        xText->setString(OUString(pText));
        Reference<quor::text::XTextCursor> xCursor = xText->createTextCursor();
        xCursor->gotoStart(false);
        xCursor->gotoEnd(true);
        Reference<quor::beans::XPropertySet> xRange(xCursor, QUERY_THROW);
        xRange->setPropertyValue(u"CharHeight", Any(fHeight));
        xRange->setPropertyValue(u"CharColor", Any(nColour));
    }

    static void set(const Reference<quor::drawing::XShape>& xShape, const char16_t* pName,
                    const Any& rValue)
    {
        Reference<quor::beans::XPropertySet>(xShape, QUERY_THROW)->setPropertyValue(pName, rValue);
    }

    // The file read back by the import into the shell; its first page's shapes by the API.
    static Reference<quor::drawing::XShapes> importInto(qd::DrawDocShell& rOther,
                                                        const std::string& rPath)
    {
        QfxFilter aFilter(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_IMPORT, u"", u"");
        QfxMedium aMedium(OUString::fromUtf8(rPath), STREAM_STD_READ, false, &aFilter);
        qd::FilterMedium aFilterMedium(aMedium);
        ShellOfTest aShell(rOther);
        qd::QdPPTFilter aImport(aFilterMedium, aShell, false);
        EXPECT_TRUE(aImport.ImportDocument()) << aImport.GetFailure().toUtf8().view();
        Reference<quor::drawing::XDrawPagesSupplier> xSupplier(rOther.GetDoc()->getOrvModel(),
                                                               QUERY_THROW);
        Reference<quor::drawing::XShapes> xPage;
        if (xSupplier->getPageCollection()->getCount() > 0)
            xSupplier->getPageCollection()->getByIndex(0) >>= xPage;
        return xPage;
    }

    // A path shape of the points, their flags by letter: "n" a point, "c" a control point.
    Reference<quor::drawing::XShape>
    addPath(const char16_t* pService, const std::vector<std::vector<quor::awt::Point>>& rPolys,
            const std::vector<std::string>& rFlags = {})
    {
        const auto xShape = addAsMade(pService);
        quor::drawing::PolyPolygonBezierCoords aPath;
        aPath.Coordinates.realloc(sal_Int32(rPolys.size()));
        aPath.Flags.realloc(sal_Int32(rPolys.size()));
        for (std::size_t i = 0; i < rPolys.size(); ++i)
        {
            const sal_Int32 n = sal_Int32(rPolys[i].size());
            aPath.Coordinates.getArray()[i].realloc(n);
            aPath.Flags.getArray()[i].realloc(n);
            for (sal_Int32 k = 0; k < n; ++k)
            {
                aPath.Coordinates.getArray()[i].getArray()[k] = rPolys[i][std::size_t(k)];
                const bool bControl = i < rFlags.size() && std::size_t(k) < rFlags[i].size() &&
                                      rFlags[i][std::size_t(k)] == 'c';
                aPath.Flags.getArray()[i].getArray()[k] = bControl
                                                              ? quor::drawing::PolygonFlags_CONTROL
                                                              : quor::drawing::PolygonFlags_NORMAL;
            }
        }
        set(xShape, u"PolyPolygonBezier", Any(aPath));
        return xShape;
    }

    Reference<quor::drawing::XShape> shapeOf(sal_Int32 nPage, sal_Int32 nIndex)
    {
        Reference<quor::drawing::XDrawPagesSupplier> xSupplier(maShell.GetDoc()->getOrvModel(),
                                                               QUERY_THROW);
        Reference<quor::drawing::XShapes> xPage;
        xSupplier->getPageCollection()->getByIndex(nPage) >>= xPage;
        Reference<quor::drawing::XShape> xShape;
        xPage->getByIndex(nIndex) >>= xShape;
        return xShape;
    }

    qd::DrawDocShell maShell;
    quortest::TempDir maDir{"qd-pptexport"};
};

template <class T> T get(const Reference<quor::drawing::XShape>& xShape, const char16_t* pName)
{
    T a{};
    Reference<quor::beans::XPropertySet>(xShape, QUERY_THROW)->getPropertyValue(pName) >>= a;
    return a;
}

// What PptExportFacts prints with the arguments after its name, a line each.
std::vector<std::string> poiFactLines(const std::vector<std::string>& rArgs)
{
    std::vector<std::string> aArgs = {PPT_JAVA, "-cp", PPT_CLASSPATH, "PptExportFacts"};
    aArgs.insert(aArgs.end(), rArgs.begin(), rArgs.end());
    std::string aOut;
    EXPECT_EQ(quortest::run(aArgs, &aOut), 0)
        << "Apache POI (libapache-poi-java) could not read the file: " << aOut;
    std::vector<std::string> aLines;
    std::istringstream aIn(aOut);
    for (std::string aLine; std::getline(aIn, aLine);)
        aLines.push_back(aLine);
    return aLines;
}

// What PptExportFacts prints of the file: a line per shape, rule and slide; with a directory,
// the pictures' data written there.
std::vector<std::string> poiFacts(const std::string& rPath, const std::string& rDir = {})
{
    return rDir.empty() ? poiFactLines({rPath}) : poiFactLines({rPath, rDir});
}

// What PptExportFacts prints in one of its modes ("masters", "slides").
std::vector<std::string> poiFactsIn(const char* pMode, const std::string& rPath)
{
    return poiFactLines({pMode, rPath});
}

// The fact line without its shape id (" id N"), which the tests do not fix.
std::string withoutId(std::string a)
{
    const std::size_t n = a.find(" id ");
    if (n == std::string::npos)
        return a;
    const std::size_t nEnd = a.find(' ', n + 4);
    a.erase(n, nEnd == std::string::npos ? std::string::npos : nEnd - n);
    return a;
}

std::string poiRead(const std::string& rPath)
{
    std::string aOut;
    EXPECT_EQ(quortest::run({PPT_JAVA, "-cp", PPT_CLASSPATH, "PptRead", rPath}, &aOut), 0)
        << "Apache POI (libapache-poi-java) could not read the file: " << aOut;
    return aOut;
}

// 1/100 mm in whole points, as POI gives anchors.
long points(double f)
{
    return std::lround(f * 72.0 / 2540.0);
}

TEST_F(PptExportTest, PoiReadsTheSlidesShapesAndTexts)
{
    maShell.GetDoc()->CreateFirstPages();
    Reference<quor::drawing::XDrawPagesSupplier> xSupplier(maShell.GetDoc()->getOrvModel(),
                                                           QUERY_THROW);
    xSupplier->getPageCollection()->insertNewPageAt(1);
    const auto xRect = add(0, u"com.tav.quor.drawing.RectangleShape", 2540, 5080, 7620, 2540);
    set(xRect, u"FillStyle", Any(quor::drawing::FillStyle_SOLID));
    set(xRect, u"FillColor", Any(sal_Int32(0xFF0000)));
    set(xRect, u"LineColor", Any(sal_Int32(0x0000FF)));
    const auto xEllipse = add(0, u"com.tav.quor.drawing.EllipseShape", 12700, 5080, 2540, 2540);
    set(xEllipse, u"FillStyle", Any(quor::drawing::FillStyle_NONE));
    set(xEllipse, u"LineColor", Any(sal_Int32(0x00FF00)));
    const auto xText = add(0, u"com.tav.quor.drawing.TextShape", 2540, 10160, 10160, 2540);
    set(xText, u"FillStyle", Any(quor::drawing::FillStyle_NONE));
    set(xText, u"LineStyle", Any(quor::drawing::LineStyle_NONE));
    setText(xText, u"Hello\nWorld", 24.0f, 0x112233);
    // Wide enough for its text in the default height too: text that does not fit grows the box.
    const auto xOther = add(1, u"com.tav.quor.drawing.TextShape", 0, 0, 7620, 1270);
    set(xOther, u"FillColor", Any(sal_Int32(0x99CCFF)));
    setText(xOther, u"Second slide", 18.0f, 0);

    const std::string aPath = maDir.file("written.ppt");
    OUString aFailure;
    ASSERT_TRUE(exportTo(aPath, u"qppt", &aFailure)) << aFailure.toUtf8().view();

    const std::string aRead = poiRead(aPath);
    std::istringstream aLines(aRead);
    std::string aLine;
    std::vector<std::string> aAll;
    while (std::getline(aLines, aLine))
        aAll.push_back(aLine);
    ASSERT_EQ(aAll.size(), 7u) << aRead;
    // The page, 280 × 210 mm, in whole points as POI truncates them.
    EXPECT_EQ(aAll[0], "page 793 595");
    EXPECT_EQ(aAll[1], "slide 1 title null");
    const auto box = [](long x, long y, long w, long h)
    {
        return " " + std::to_string(points(double(x))) + " " + std::to_string(points(double(y))) +
               " " + std::to_string(points(double(w))) + " " + std::to_string(points(double(h)));
    };
    EXPECT_EQ(aAll[2], "  RECT" + box(2540, 5080, 7620, 2540) + " fill ff0000 line 0000ff");
    EXPECT_EQ(aAll[3], "  ELLIPSE" + box(12700, 5080, 2540, 2540) + " fill none line 00ff00");
    EXPECT_EQ(aAll[4], "  TEXT_BOX" + box(2540, 10160, 10160, 2540) +
                           " fill none line none text Hello|World size 24.0 colour 112233");
    EXPECT_EQ(aAll[5], "slide 2 title null");
    EXPECT_EQ(aAll[6], "  TEXT_BOX" + box(0, 0, 7620, 1270) +
                           " fill 99ccff line 000000 text Second slide size 18.0 colour 000000");

    // The import reads it back: two slides, the texts where they were.
    qd::DrawDocShell aOther;
    QfxFilter aFilter(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_IMPORT, u"", u"");
    QfxMedium aMedium(OUString::fromUtf8(aPath), STREAM_STD_READ, false, &aFilter);
    qd::FilterMedium aFilterMedium(aMedium);
    ShellOfTest aShell(aOther);
    qd::QdPPTFilter aImport(aFilterMedium, aShell, false);
    ASSERT_TRUE(aImport.ImportDocument()) << aImport.GetFailure().toUtf8().view();
    ASSERT_EQ(aOther.GetDoc()->GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(aOther.GetDoc()->GetQdPage(0, PK_STANDARD)->GetObjCount(), 3u);
}

// More shapes than one cluster of shape ids holds: POI and the import read every one.
TEST_F(PptExportTest, APageOfManyShapesTakesSeveralClustersOfIds)
{
    maShell.GetDoc()->CreateFirstPages();
    constexpr int SHAPES = 1100;
    for (int i = 0; i < SHAPES; ++i)
        add(0, u"com.tav.quor.drawing.RectangleShape", (i % 40) * 600, (i / 40) * 600, 500, 500);
    const std::string aPath = maDir.file("many.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::string aRead = poiRead(aPath);
    std::size_t nRects = 0;
    for (std::size_t n = aRead.find("  RECT "); n != std::string::npos;
         n = aRead.find("  RECT ", n + 1))
        ++nRects;
    EXPECT_EQ(nRects, std::size_t(SHAPES));
    qd::DrawDocShell aOther;
    QfxFilter aFilter(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_IMPORT, u"", u"");
    QfxMedium aMedium(OUString::fromUtf8(aPath), STREAM_STD_READ, false, &aFilter);
    qd::FilterMedium aFilterMedium(aMedium);
    ShellOfTest aShell(aOther);
    qd::QdPPTFilter aImport(aFilterMedium, aShell, false);
    ASSERT_TRUE(aImport.ImportDocument()) << aImport.GetFailure().toUtf8().view();
    EXPECT_EQ(aOther.GetDoc()->GetQdPage(0, PK_STANDARD)->GetObjCount(), std::size_t(SHAPES));
}

TEST_F(PptExportTest, WithoutTheLibraryNothingIsWritten)
{
    maShell.GetDoc()->CreateFirstPages();
    const std::string aPath = maDir.file("none.ppt");
    OUString aFailure;
    EXPECT_FALSE(exportTo(aPath, u"no_such_ppt_library", &aFailure));
    EXPECT_NE(aFailure.indexOf(u"no_such_ppt_library"), -1) << aFailure.toUtf8().view();
    EXPECT_FALSE(std::filesystem::exists(aPath));
    // A library without the entry (the CGM library) is no export either.
    EXPECT_FALSE(exportTo(aPath, u"qcgm", &aFailure));
    EXPECT_FALSE(std::filesystem::exists(aPath));
}

// Turned shapes keep their turn (clockwise in the file), the anchor of one standing on its
// side swaps its sides about the centre; a mirrored custom shape is flipped in its flags. POI
// reads the turns and flips, the import turns the shapes back to where they were.
TEST_F(PptExportTest, TurnsAndFlipsAreWrittenAsTheFormatKeepsThem)
{
    maShell.GetDoc()->CreateFirstPages();
    struct Case
    {
        const char16_t* pService;
        sal_Int32 x, y, w, h, nTurn; // 1/100 mm, 1/100 degrees counter-clockwise
        const char* pPoi;            // POI's line: anchor in points, turn clockwise
    };
    const Case aCases[] = {
        {u"com.tav.quor.drawing.RectangleShape", 2540, 2540, 5080, 2540, 0,
         "auto 1 72 72 144 72 turn 0"},
        // About the top left corner by 30 degrees: the centre moves to (5374.7, 12529.8).
        {u"com.tav.quor.drawing.RectangleShape", 2540, 12700, 5080, 2540, 3000,
         "auto 1 80 319 144 72 turn 330"},
        // A quarter turn from (10160, 12700): the shape covers 10160 to 12700 by 7620 to 12700,
        // and that bound is the anchor.
        {u"com.tav.quor.drawing.RectangleShape", 10160, 12700, 5080, 2540, 9000,
         "auto 1 288 216 72 144 turn 270"},
        // Three quarters from (17780, 5080): it covers 15240 to 17780 by 5080 to 10160.
        {u"com.tav.quor.drawing.EllipseShape", 17780, 5080, 5080, 2540, 27000,
         "auto 3 432 144 72 144 turn 90"},
        // Half a turn from (25400, 17780): it covers 20320 to 25400 by 15240 to 17780.
        {u"com.tav.quor.drawing.EllipseShape", 25400, 17780, 5080, 2540, 18000,
         "auto 3 576 432 144 72 turn 180"},
    };
    for (const Case& r : aCases)
    {
        const auto xShape = add(0, r.pService, r.x, r.y, r.w, r.h);
        set(xShape, u"RotateAngle", Any(r.nTurn));
    }
    // A diamond mirrored both ways.
    const auto xDiamond = add(0, u"com.tav.quor.drawing.CustomShape", 2540, 17780, 2540, 2540);
    quor::orv::Sequence<quor::beans::PropertyValue> aGeometry(3);
    aGeometry.getArray()[0].Name = u"draw:type";
    aGeometry.getArray()[0].Value <<= OUString(u"diamond");
    aGeometry.getArray()[1].Name = u"draw:mirror-horizontal";
    aGeometry.getArray()[1].Value <<= OUString(u"true");
    aGeometry.getArray()[2].Name = u"draw:mirror-vertical";
    aGeometry.getArray()[2].Value <<= OUString(u"true");
    set(xDiamond, u"CustomShapeGeometry", Any(aGeometry));

    const std::string aPath = maDir.file("turns.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aPoi = poiFacts(aPath);
    ASSERT_EQ(aPoi.size(), std::size(aCases) + 2);
    for (std::size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(withoutId(aPoi[i + 1]), aCases[i].pPoi) << i;
    EXPECT_EQ(withoutId(aPoi.back()), "auto 4 72 504 72 72 turn 0 flipH flipV");

    // The import turns each back about the same corner.
    qd::DrawDocShell aOther;
    const auto xBack = importInto(aOther, aPath);
    ASSERT_TRUE(xBack.is());
    ASSERT_EQ(xBack->getCount(), sal_Int32(std::size(aCases) + 1));
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        Reference<quor::drawing::XShape> xShape;
        xBack->getByIndex(sal_Int32(i)) >>= xShape;
        const Case& r = aCases[i];
        // Master units are 4.4 hundredths of a millimetre.
        EXPECT_EQ(get<sal_Int32>(xShape, u"RotateAngle"), r.nTurn) << i;
        EXPECT_NEAR(xShape->getPosition().X, r.x, 10) << i;
        EXPECT_NEAR(xShape->getPosition().Y, r.y, 10) << i;
        EXPECT_NEAR(xShape->getSize().Width, r.w, 10) << i;
        EXPECT_NEAR(xShape->getSize().Height, r.h, 10) << i;
    }
}

// Polygons, polylines and curves are freeforms: their vertices in a frame on the bound of
// their points, a segment each. POI reads the vertices and draws the path on the anchor; the
// import gives back the points and their kinds. Paths of no two points are left out, absurd
// places are clamped: every file opens.
TEST_F(PptExportTest, PathsAreFreeformsWithTheirVerticesAndSegments)
{
    using quor::awt::Point;
    maShell.GetDoc()->CreateFirstPages();
    struct Case
    {
        const char16_t* pService;
        std::vector<std::vector<Point>> aPolys;
        std::vector<std::string> aFlags;
        const char* pPoi; // POI's line after the shape type; "" where the shape is left out
    };
    const Case aCases[] = {
        {u"com.tav.quor.drawing.PolyPolygonShape",
         {{{2540, 2540}, {7620, 2540}, {5080, 6350}}},
         {},
         "72 72 144 108 turn 0 vertices 3 path 72 72 144 108"},
        {u"com.tav.quor.drawing.PolyLineShape",
         {{{10160, 2540}, {12700, 5080}, {15240, 2540}, {17780, 5080}}},
         {},
         "288 72 216 72 turn 0 vertices 4 path 288 72 216 72"},
        // A curve from the first point to the last through two control points.
        {u"com.tav.quor.drawing.ClosedBezierShape",
         {{{2540, 10160}, {2540, 15240}, {10160, 15240}, {10160, 10160}}},
         {"ncc"},
         "72 288 216 144 turn 0 vertices 4 path 72 288 216 144"},
        // A square and a triangle inside it.
        {u"com.tav.quor.drawing.PolyPolygonShape",
         {{{12700, 10160}, {17780, 10160}, {17780, 15240}, {12700, 15240}},
          {{13970, 11430}, {16510, 11430}, {15240, 13970}}},
         {},
         "360 288 144 144 turn 0 vertices 7 path 360 288 144 144"},
        {u"com.tav.quor.drawing.PolyPolygonShape", {}, {}, ""},
        {u"com.tav.quor.drawing.PolyLineShape", {{{2540, 2540}}}, {}, ""},
    };
    for (const Case& r : aCases)
        addPath(r.pService, r.aPolys, r.aFlags);
    const std::string aPath = maDir.file("paths.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aPoi = poiFacts(aPath);
    std::vector<const Case*> aWritten;
    for (const Case& r : aCases)
        if (*r.pPoi)
            aWritten.push_back(&r);
    ASSERT_EQ(aPoi.size(), aWritten.size() + 1);
    for (std::size_t i = 0; i < aWritten.size(); ++i)
        EXPECT_EQ(withoutId(aPoi[i + 1]), std::string("freeform 0 ") + aWritten[i]->pPoi) << i;

    // The import reads each back with its points and their kinds.
    qd::DrawDocShell aOther;
    const auto xBack = importInto(aOther, aPath);
    ASSERT_TRUE(xBack.is());
    ASSERT_EQ(xBack->getCount(), sal_Int32(aWritten.size()));
    for (std::size_t i = 0; i < aWritten.size(); ++i)
    {
        Reference<quor::drawing::XShape> xShape;
        xBack->getByIndex(sal_Int32(i)) >>= xShape;
        EXPECT_EQ(xShape->getShapeType().toUtf8().view(),
                  OUString(aWritten[i]->pService).toUtf8().view())
            << i;
        const auto aBack =
            get<quor::drawing::PolyPolygonBezierCoords>(xShape, u"PolyPolygonBezier");
        const auto& rPolys = aWritten[i]->aPolys;
        ASSERT_EQ(aBack.Coordinates.getLength(), sal_Int32(rPolys.size())) << i;
        for (std::size_t k = 0; k < rPolys.size(); ++k)
        {
            ASSERT_EQ(aBack.Coordinates[sal_Int32(k)].getLength(), sal_Int32(rPolys[k].size()));
            for (std::size_t j = 0; j < rPolys[k].size(); ++j)
            {
                const Point& a = aBack.Coordinates[sal_Int32(k)][sal_Int32(j)];
                EXPECT_NEAR(a.X, rPolys[k][j].X, 10) << i << " " << k << " " << j;
                EXPECT_NEAR(a.Y, rPolys[k][j].Y, 10) << i << " " << k << " " << j;
                const bool bControl = k < aWritten[i]->aFlags.size() &&
                                      j < aWritten[i]->aFlags[k].size() &&
                                      aWritten[i]->aFlags[k][j] == 'c';
                EXPECT_EQ(aBack.Flags[sal_Int32(k)][sal_Int32(j)] ==
                              quor::drawing::PolygonFlags_CONTROL,
                          bControl)
                    << i << " " << k << " " << j;
            }
        }
    }
}

// Shapes far off the page and paths of absurd size are written clamped to the anchor's range:
// POI and the import open the file.
TEST_F(PptExportTest, AbsurdPlacesAreClampedIntoAFileEveryoneOpens)
{
    using quor::awt::Point;
    maShell.GetDoc()->CreateFirstPages();
    addPath(u"com.tav.quor.drawing.PolyPolygonShape",
            {{{-2000000000, -2000000000}, {2000000000, 0}, {0, 2000000000}}});
    addPath(u"com.tav.quor.drawing.ClosedBezierShape", {{{0, 0}, {5, 0}, {5, 5}}}, {"ncc"});
    const auto xFar = add(0, u"com.tav.quor.drawing.RectangleShape", 1000000000, -1000000000,
                          2000000000, 2000000000);
    set(xFar, u"RotateAngle", Any(sal_Int32(4500)));
    const std::string aPath = maDir.file("absurd.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aPoi = poiFacts(aPath);
    ASSERT_EQ(aPoi.size(), 4u);
    EXPECT_EQ(aPoi[1].rfind("freeform 0 ", 0), 0u) << aPoi[1];
    EXPECT_EQ(aPoi[2].rfind("freeform 0 ", 0), 0u) << aPoi[2];
    EXPECT_EQ(aPoi[3].rfind("auto 1 ", 0), 0u) << aPoi[3];
    qd::DrawDocShell aOther;
    const auto xBack = importInto(aOther, aPath);
    ASSERT_TRUE(xBack.is());
    EXPECT_EQ(xBack->getCount(), 3);
}

// The first word of what the command prints; a peer that cannot run fails the test.
std::string firstWordOf(const std::vector<std::string>& rArgs, const char* pInstall)
{
    std::string aOut;
    EXPECT_EQ(quortest::run(rArgs, &aOut), 0) << pInstall << ": " << aOut;
    return aOut.substr(0, aOut.find_first_of(" \n"));
}

// An enhanced metafile of a header (bounds 100 by 50 pixels, a frame of 26.45 by 13.23 mm) and
// its end.
std::vector<sal_uInt8> smallEmf()
{
    std::vector<sal_uInt8> a;
    const auto u32 = [&a](sal_uInt32 n)
    {
        for (int i = 0; i < 4; ++i)
            a.push_back(sal_uInt8(n >> (8 * i)));
    };
    for (sal_uInt32 n : {1u,       88u,  0u, 0u, 99u, 49u, 0u, 0u,    2645u, 1323u, 0x464D4520u,
                         0x10000u, 108u, 2u, 1u, 0u,  0u,  0u, 1024u, 768u,  320u,  240u})
        u32(n);
    for (sal_uInt32 n : {14u, 20u, 0u, 16u, 20u})
        u32(n);
    return a;
}

// Pictures are picture frames whose blips the picture store keeps, each once: a metafile as
// the shape keeps it (deflated in the file: POI gives back its bytes), a decoded picture as a
// PNG file of the same pixels (ImageMagick's pixel signature). A frame without a picture is
// left out. The import reads the pictures back.
TEST_F(PptExportTest, PicturesAreWrittenIntoThePictureStore)
{
    maShell.GetDoc()->CreateFirstPages();
    const std::string aPng = maDir.file("gradient.png");
    ASSERT_EQ(
        quortest::run({"/usr/bin/convert", "-size", "8x6", "gradient:red-blue", "PNG24:" + aPng}),
        0)
        << "ImageMagick (imagemagick) is needed to make the picture";
    OUString aURL;
    ASSERT_EQ(osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aPng), aURL),
              osl::FileBase::E_None);
    const char16_t* const GRAPHIC = u"com.tav.quor.drawing.GraphicObjectShape";
    set(add(0, GRAPHIC, 2540, 2540, 5080, 3810), u"GraphicURL", Any(aURL));
    const auto xMetafile = add(0, GRAPHIC, 12700, 2540, 5080, 2540);
    const std::vector<sal_uInt8> aEmf = smallEmf();
    auto* pGraf = dynamic_cast<QdrGrafObj*>(QvxShape::getImplementation(xMetafile)->GetQdrObject());
    ASSERT_NE(pGraf, nullptr);
    pGraf->SetNativePicture(std::make_shared<const std::vector<sal_uInt8>>(aEmf), u"image/x-emf");
    set(add(0, GRAPHIC, 2540, 10160, 2540, 2540), u"GraphicURL", Any(aURL));
    add(0, GRAPHIC, 12700, 10160, 2540, 2540); // no picture

    const std::string aPath = maDir.file("pictures.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::string aPictures = maDir.file("pictures");
    std::filesystem::create_directory(aPictures);
    const std::vector<std::string> aPoi = poiFacts(aPath, aPictures);
    ASSERT_EQ(aPoi.size(), 4u);
    const std::string aEmfFile = maDir.file("small.emf");
    std::ofstream(aEmfFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(aEmf.data()), std::streamsize(aEmf.size()));
    const std::string aEmfSha = firstWordOf({"/usr/bin/sha256sum", aEmfFile}, "coreutils");
    const std::string aPngFacts = withoutId(aPoi[1]);
    ASSERT_EQ(aPngFacts.rfind("picture 75 72 72 144 108 turn 0 picture ", 0), 0u) << aPngFacts;
    EXPECT_EQ(withoutId(aPoi[2]), "picture 75 360 72 144 72 turn 0 picture " + aEmfSha + " " +
                                      std::to_string(aEmf.size()));
    // The same picture again is the same entry of the store.
    EXPECT_EQ(withoutId(aPoi[3]), "picture 75 72 288 72 72 turn 0 picture " +
                                      aPngFacts.substr(aPngFacts.rfind("picture ") + 8));
    const auto signature = [](const std::string& rFile)
    {
        return firstWordOf({"/usr/bin/identify", "-format", "%#", rFile},
                           "ImageMagick (imagemagick) reads the picture");
    };
    EXPECT_EQ(signature(aPictures + "/picture-1.png"), signature(aPng));

    qd::DrawDocShell aOther;
    const auto xBack = importInto(aOther, aPath);
    ASSERT_TRUE(xBack.is());
    ASSERT_EQ(xBack->getCount(), 3);
    Reference<quor::drawing::XShape> xShape;
    xBack->getByIndex(1) >>= xShape;
    EXPECT_EQ(xShape->getShapeType().toUtf8().view(), "com.tav.quor.drawing.GraphicObjectShape");
    const auto xStream = get<Reference<quor::io::XInputStream>>(xShape, u"GraphicStream");
    ASSERT_TRUE(xStream.is());
    quor::orv::Sequence<sal_Int8> aRead;
    ASSERT_EQ(xStream->readBytes(aRead, 4096), sal_Int32(aEmf.size()));
    EXPECT_TRUE(std::equal(aEmf.begin(), aEmf.end(),
                           reinterpret_cast<const sal_uInt8*>(aRead.getConstArray())));
}

// The id a fact line gives its shape.
std::string idOf(const std::string& rLine)
{
    const std::size_t n = rLine.find(" id ");
    if (n == std::string::npos)
        return "";
    return rLine.substr(n + 4, rLine.find(' ', n + 4) - n - 4);
}

// Groups are groups: their members anchored in the group's frame, a group in a group; a
// connector glued to two shapes is a connector whose rule names them and the sites it joins
// (right of the one, left of the other). POI reads the groups' members and the rule; the
// import places every member where it was.
TEST_F(PptExportTest, GroupsAndConnectorsAreWrittenAsSuch)
{
    maShell.GetDoc()->CreateFirstPages();
    const char16_t* const RECTANGLE = u"com.tav.quor.drawing.RectangleShape";
    const auto xOuter = addAsMade(u"com.tav.quor.drawing.GroupShape");
    const auto xFirst = make(RECTANGLE, 2540, 2540, 2540, 2540);
    Reference<quor::drawing::XShapes>(xOuter, QUERY_THROW)->add(xFirst);
    Reference<quor::lang::XMultiServiceFactory> xFactory(maShell.GetDoc()->getOrvModel(),
                                                         QUERY_THROW);
    const Reference<quor::drawing::XShape> xInner(
        xFactory->createInstance(u"com.tav.quor.drawing.GroupShape"), QUERY_THROW);
    Reference<quor::drawing::XShapes>(xOuter, QUERY_THROW)->add(xInner);
    const auto xRing = make(u"com.tav.quor.drawing.EllipseShape", 7620, 2540, 2540, 2540);
    const auto xLast = make(RECTANGLE, 7620, 7620, 2540, 2540);
    Reference<quor::drawing::XShapes>(xInner, QUERY_THROW)->add(xRing);
    Reference<quor::drawing::XShapes>(xInner, QUERY_THROW)->add(xLast);
    // An empty group is no shape.
    addAsMade(u"com.tav.quor.drawing.GroupShape");

    const auto xFrom = add(0, RECTANGLE, 12700, 2540, 2540, 2540);
    const auto xTo = add(0, RECTANGLE, 20320, 7620, 2540, 2540);
    const auto xLink = addAsMade(u"com.tav.quor.drawing.ConnectorShape");
    set(xLink, u"EdgeKind", Any(quor::drawing::ConnectorType_LINE));
    set(xLink, u"StartShape", Any(xFrom));
    set(xLink, u"EndShape", Any(xTo));
    set(xLink, u"StartGluePointIndex", Any(sal_Int32(1)));
    set(xLink, u"EndGluePointIndex", Any(sal_Int32(3)));

    const std::string aPath = maDir.file("groups.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aPoi = poiFacts(aPath);
    const std::vector<std::string> aWant = {
        "slide 1",
        "group 0 72 72 216 216",
        "  auto 1 72 72 72 72 turn 0",
        "  group 0 216 72 72 216",
        "    auto 3 216 72 72 72 turn 0",
        "    auto 1 216 216 72 72 turn 0",
        "auto 1 360 72 72 72 turn 0",
        "auto 1 576 216 72 72 turn 0",
        // From the first's right middle (15240, 3810) to the second's left (20320, 8890); POI
        // reads a straight connector (type 32) as an AutoShape.
        "auto 32 432 108 144 144 turn 0",
    };
    ASSERT_EQ(aPoi.size(), aWant.size() + 1);
    for (std::size_t i = 0; i < aWant.size(); ++i)
        EXPECT_EQ(withoutId(aPoi[i]), aWant[i]) << i;
    // The connector's rule: the connector, its start and the right site (3 in the format's
    // counting), its end and the left site (1).
    EXPECT_EQ(aPoi.back(),
              "rule " + idOf(aPoi[8]) + " " + idOf(aPoi[6]) + " 3 " + idOf(aPoi[7]) + " 1");

    // The import keeps the groups (the outer one, two rectangles and the connector on the
    // slide) and places each member where it stood.
    qd::DrawDocShell aOther;
    const auto xBack = importInto(aOther, aPath);
    ASSERT_TRUE(xBack.is());
    ASSERT_EQ(xBack->getCount(), 4);
    std::vector<Reference<quor::drawing::XShape>> aLeaves;
    std::function<void(const Reference<quor::drawing::XShapes>&)> collect =
        [&](const Reference<quor::drawing::XShapes>& xShapes)
    {
        for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
        {
            Reference<quor::drawing::XShape> xShape;
            xShapes->getByIndex(i) >>= xShape;
            if (Reference<quor::drawing::XShapes> xGroup(xShape, quor::orv::QUERY); xGroup.is())
                collect(xGroup);
            else
                aLeaves.push_back(xShape);
        }
    };
    collect(xBack);
    const sal_Int32 aWhere[][2] = {{2540, 2540},  {7620, 2540},  {7620, 7620},
                                   {12700, 2540}, {20320, 7620}, {15240, 3810}};
    ASSERT_EQ(aLeaves.size(), std::size(aWhere));
    for (std::size_t i = 0; i < aLeaves.size(); ++i)
    {
        EXPECT_NEAR(aLeaves[i]->getPosition().X, aWhere[i][0], 10) << i;
        EXPECT_NEAR(aLeaves[i]->getPosition().Y, aWhere[i][1], 10) << i;
    }
}

// What ImageMagick reads of the PNG at the points, as hexadecimal colours.
std::vector<std::string> coloursAt(const std::string& rPath,
                                   const std::vector<std::pair<int, int>>& rAt)
{
    std::string aFormat;
    for (const auto& [x, y] : rAt)
        aFormat += "%[hex:p{" + std::to_string(x) + "," + std::to_string(y) + "}] ";
    std::string aOut;
    EXPECT_EQ(quortest::run({"/usr/bin/convert", rPath, "-format", aFormat, "info:"}, &aOut), 0)
        << "ImageMagick (imagemagick) could not read the slide image: " << aOut;
    std::istringstream aIn(aOut);
    std::vector<std::string> aResult;
    for (std::string w; aIn >> w;)
        aResult.push_back(w.substr(0, 6));
    return aResult;
}

bool nearColour(const std::string& rHex, const std::string& rWant, int nSlack)
{
    if (rHex.size() < 6 || rWant.size() < 6)
        return false;
    for (std::size_t c = 0; c < 6; c += 2)
        if (std::abs(std::stoi(rHex.substr(c, 2), nullptr, 16) -
                     std::stoi(rWant.substr(c, 2), nullptr, 16)) > nSlack)
            return false;
    return true;
}

// POI's deck of a group, turned bars and freeforms, read by the import and written by the
// export: POI draws the written file as the office draws the deck (pixel probes at one pixel a
// point); both drawings stay side by side in the test output.
TEST_F(PptExportTest, PoiDrawsTheExportAsTheOfficeDrawsTheDeck)
{
    const std::string aDeck = maDir.file("deck.ppt");
    std::string aOut;
    ASSERT_EQ(quortest::run({PPT_JAVA, "-cp", PPT_CLASSPATH, "PptShapes", "groups", aDeck}, &aOut),
              0)
        << "Apache POI (libapache-poi-java) did not write the deck: " << aOut;
    ASSERT_TRUE(importInto(maShell, aDeck).is());
    const std::string aPath = maDir.file("written.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));

    std::filesystem::create_directories(PPT_TEST_OUTPUT);
    const std::string aOffice = std::string(PPT_TEST_OUTPUT) + "/export-groups-office.png";
    const std::string aPoi = std::string(PPT_TEST_OUTPUT) + "/export-groups-poi.png";
    {
        qd::PreviewRenderer aRenderer(nullptr, false);
        const Bitmap aBitmap =
            aRenderer
                .RenderPage(maShell.GetDoc()->GetQdPage(0, PK_STANDARD), Size(720, 540), OUString())
                .GetBitmap();
        std::vector<sal_uInt8> aPng;
        ASSERT_TRUE(EncodeBitmapToPNG(aBitmap, aPng));
        std::ofstream(aOffice, std::ios::binary)
            .write(reinterpret_cast<const char*>(aPng.data()), std::streamsize(aPng.size()));
    }
    ASSERT_EQ(quortest::run({PPT_JAVA, "-cp", PPT_CLASSPATH, "PptShapes", "png", aPath, "1", aPoi},
                            &aOut),
              0)
        << "Apache POI (libapache-poi-java) did not draw the file: " << aOut;
    EXPECT_EQ(quortest::run({"/usr/bin/convert", aOffice, aPoi, "+append",
                             std::string(PPT_TEST_OUTPUT) + "/export-groups-side-by-side.png"}),
              0);
    // The group's members and the gap between them; along the bar turned by 30 degrees and
    // beside it; the quarter-turned rectangle's end and above it where its sides would stand
    // unexchanged; inside the triangle and beside it, inside the curve's bowl and below it.
    const std::vector<std::pair<int, int>> aAt = {{93, 108},  {266, 108}, {180, 108}, {609, 358},
                                                  {609, 278}, {620, 318}, {600, 456}, {540, 400},
                                                  {180, 290}, {100, 370}, {180, 460}, {76, 490}};
    const std::vector<std::string> aWant = {"FF0000", "0000FF", "FFFFFF", "009900",
                                            "FFFFFF", "FFFFFF", "FF9900", "FFFFFF",
                                            "800080", "FFFFFF", "008080", "FFFFFF"};
    const std::vector<std::string> aOfficeAt = coloursAt(aOffice, aAt);
    const std::vector<std::string> aPoiAt = coloursAt(aPoi, aAt);
    ASSERT_EQ(aOfficeAt.size(), aWant.size());
    ASSERT_EQ(aPoiAt.size(), aWant.size());
    for (std::size_t i = 0; i < aWant.size(); ++i)
    {
        EXPECT_TRUE(nearColour(aOfficeAt[i], aWant[i], 16))
            << "office " << i << ": " << aOfficeAt[i];
        EXPECT_TRUE(nearColour(aPoiAt[i], aWant[i], 48)) << "POI " << i << ": " << aPoiAt[i];
    }
}

// Dashed outlines are written in the format's dash style nearest to their dashes (exactly the
// one the import draws a style with), line ends as the heads they are, gradients as shaded
// fills along a line or from a centre. POI reads the numbers; the import reads the dashes and
// shades back.
TEST_F(PptExportTest, DashesLineEndsAndShadesAreWrittenAsTheFormatHasThem)
{
    using quor::drawing::DashStyle_RECT;
    using quor::drawing::DashStyle_RECTRELATIVE;
    maShell.GetDoc()->CreateFirstPages();
    const char16_t* const RECTANGLE = u"com.tav.quor.drawing.RectangleShape";
    struct Dash
    {
        quor::drawing::LineDash aDash;
        sal_Int32 nWidth;
        unsigned nDashing; // the format's style, as POI reads it
    };
    const Dash aDashes[] = {
        {{DashStyle_RECTRELATIVE, 1, 100, 0, 0, 300}, 0, 5},    // the format's dot
        {{DashStyle_RECTRELATIVE, 0, 0, 1, 800, 300}, 0, 7},    // its long dash
        {{DashStyle_RECTRELATIVE, 2, 100, 1, 800, 300}, 0, 10}, // long dash, two dots
        // In 1/100 mm on a line 0.5 mm wide: a dot as wide as the line, a dash four times, close.
        {{DashStyle_RECT, 1, 0, 1, 200, 50}, 50, 3},
    };
    sal_Int32 y = 1270;
    for (const Dash& r : aDashes)
    {
        const auto xShape = add(0, RECTANGLE, 2540, y, 5080, 1270);
        set(xShape, u"LineStyle", Any(quor::drawing::LineStyle_DASH));
        set(xShape, u"LineWidth", Any(r.nWidth));
        set(xShape, u"LineDash", Any(r.aDash));
        y += 2540;
    }
    // A line with an arrow at its start and a circle at its end.
    const auto xLine = add(0, u"com.tav.quor.drawing.LineShape", 10160, 1270, 5080, 2540);
    quor::drawing::PolyPolygonBezierCoords aArrow, aCircle;
    aArrow.Coordinates = {{{100, 0}, {200, 300}, {0, 300}}};
    aArrow.Flags = {{quor::drawing::PolygonFlags_NORMAL, quor::drawing::PolygonFlags_NORMAL,
                     quor::drawing::PolygonFlags_NORMAL}};
    aCircle.Coordinates = {{{0, 100}, {0, 0}, {200, 0}, {200, 100}}};
    aCircle.Flags = {{quor::drawing::PolygonFlags_NORMAL, quor::drawing::PolygonFlags_CONTROL,
                      quor::drawing::PolygonFlags_CONTROL, quor::drawing::PolygonFlags_NORMAL}};
    set(xLine, u"LineStart", Any(aArrow));
    set(xLine, u"LineStartName", Any(OUString(u"Arrow")));
    set(xLine, u"LineEnd", Any(aCircle));
    // Red to blue along a line, and from the middle.
    const auto shaded = [&](const char16_t* pService, quor::awt::GradientStyle eStyle, sal_Int32 x)
    {
        const auto xShape = add(0, pService, x, 10160, 5080, 2540);
        quor::awt::Gradient aGradient{};
        aGradient.Style = eStyle;
        aGradient.StartColor = 0xFF0000;
        aGradient.EndColor = 0x0000FF;
        aGradient.XOffset = aGradient.YOffset = 50;
        aGradient.StartIntensity = aGradient.EndIntensity = 100;
        set(xShape, u"FillStyle", Any(quor::drawing::FillStyle_GRADIENT));
        set(xShape, u"FillGradient", Any(aGradient));
    };
    shaded(RECTANGLE, quor::awt::GradientStyle_LINEAR, 10160);
    shaded(u"com.tav.quor.drawing.EllipseShape", quor::awt::GradientStyle_RADIAL, 17780);

    const std::string aPath = maDir.file("dashes.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aPoi = poiFacts(aPath);
    ASSERT_EQ(aPoi.size(), std::size(aDashes) + 4);
    for (std::size_t i = 0; i < std::size(aDashes); ++i)
        EXPECT_EQ(withoutId(aPoi[i + 1]).substr(withoutId(aPoi[i + 1]).find(" turn ")),
                  " turn 0 dash " + std::to_string(aDashes[i].nDashing))
            << i;
    const std::string aLineFacts = withoutId(aPoi[std::size(aDashes) + 1]);
    EXPECT_EQ(aLineFacts.substr(aLineFacts.find(" turn ")), " turn 0 arrows 1 4");
    // Along a line the fill colour is the end's, the second colour the start's; from the centre
    // the second colour is the centre's (the end's), the fill colour the outside's.
    EXPECT_EQ(
        withoutId(aPoi[std::size(aDashes) + 2]),
        "auto 1 288 288 144 72 turn 0 fill-type 4 0000ff ff0000 shade 90 ff0000@0 0000ff@100");
    EXPECT_EQ(
        withoutId(aPoi[std::size(aDashes) + 3]),
        "auto 3 504 288 144 72 turn 0 fill-type 5 ff0000 0000ff shade 90 0000ff@0 ff0000@100");

    qd::DrawDocShell aOther;
    const auto xBack = importInto(aOther, aPath);
    ASSERT_TRUE(xBack.is());
    ASSERT_EQ(xBack->getCount(), sal_Int32(std::size(aDashes) + 3));
    for (std::size_t i = 0; i < 3; ++i)
    {
        Reference<quor::drawing::XShape> xShape;
        xBack->getByIndex(sal_Int32(i)) >>= xShape;
        const auto aDash = get<quor::drawing::LineDash>(xShape, u"LineDash");
        const auto& rWant = aDashes[i].aDash;
        EXPECT_EQ(get<quor::drawing::LineStyle>(xShape, u"LineStyle"),
                  quor::drawing::LineStyle_DASH)
            << i;
        EXPECT_EQ(std::tuple(aDash.Style, aDash.Dots, aDash.DotLen, aDash.Dashes, aDash.DashLen,
                             aDash.Distance),
                  std::tuple(rWant.Style, rWant.Dots, rWant.DotLen, rWant.Dashes, rWant.DashLen,
                             rWant.Distance))
            << i;
    }
    for (sal_Int32 i : {sal_Int32(std::size(aDashes) + 1), sal_Int32(std::size(aDashes) + 2)})
    {
        Reference<quor::drawing::XShape> xShape;
        xBack->getByIndex(i) >>= xShape;
        EXPECT_EQ(get<quor::drawing::FillStyle>(xShape, u"FillStyle"),
                  quor::drawing::FillStyle_GRADIENT)
            << i;
        const auto aGradient = get<quor::awt::Gradient>(xShape, u"FillGradient");
        EXPECT_EQ(aGradient.StartColor, 0xFF0000) << i;
        EXPECT_EQ(aGradient.EndColor, 0x0000FF) << i;
    }
}

// A gradient's angle, a linear one's border and the intensities reach the file: POI paints
// the shade at the angle with the border's colour list and the darkened colours, and the
// import reads the angle, the border and the colours back.
TEST_F(PptExportTest, GradientsKeepTheirAngleBorderAndIntensities)
{
    maShell.GetDoc()->CreateFirstPages();
    const struct
    {
        quor::awt::GradientStyle eStyle;
        sal_Int16 nAngle, nBorder, nStartIntensity;
        const char* pPoi;     // what POI reads after the anchor
        sal_Int32 nStartBack; // the start colour the import reads
        sal_Int16 nAngleBack, nBorderBack;
    } aCases[] = {
        // Across from the left (POI's angle runs clockwise from the right, the model's
        // counter-clockwise from the top).
        {quor::awt::GradientStyle_LINEAR, 900, 0, 100,
         "fill-type 4 0000ff ff0000 shade 0 ff0000@0 0000ff@100", 0xFF0000, 900, 0},
        // Down, red for its first quarter.
        {quor::awt::GradientStyle_LINEAR, 0, 25, 100,
         "fill-type 4 0000ff ff0000 shade 90 ff0000@0 ff0000@25 0000ff@100", 0xFF0000, 0, 25},
        // From the top left, from a red at half intensity.
        {quor::awt::GradientStyle_LINEAR, 450, 0, 50,
         "fill-type 4 0000ff 800000 shade 45 800000@0 0000ff@100", 0x800000, 450, 0},
        // Axial: red at both sides, blue in the middle, where the shade with its focus in the
        // middle has the second colour (POI draws no focus: the two colours along the line).
        {quor::awt::GradientStyle_AXIAL, 0, 0, 100,
         "fill-type 4 ff0000 0000ff shade 90 0000ff@0 ff0000@100", 0xFF0000, 0, 0},
    };
    sal_Int32 x = 1270;
    for (const auto& r : aCases)
    {
        const auto xShape = add(0, u"com.tav.quor.drawing.RectangleShape", x, 2540, 5080, 2540);
        quor::awt::Gradient aGradient{};
        aGradient.Style = r.eStyle;
        aGradient.StartColor = 0xFF0000;
        aGradient.EndColor = 0x0000FF;
        aGradient.Angle = r.nAngle;
        aGradient.Border = r.nBorder;
        aGradient.XOffset = aGradient.YOffset = 50;
        aGradient.StartIntensity = r.nStartIntensity;
        aGradient.EndIntensity = 100;
        set(xShape, u"FillStyle", Any(quor::drawing::FillStyle_GRADIENT));
        set(xShape, u"FillGradient", Any(aGradient));
        x += 6350;
    }
    const std::string aPath = maDir.file("gradients.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aPoi = poiFacts(aPath);
    ASSERT_EQ(aPoi.size(), std::size(aCases) + 1);
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        const std::string aFacts = withoutId(aPoi[i + 1]);
        EXPECT_EQ(aFacts.substr(aFacts.find(" turn 0 ") + 8), aCases[i].pPoi) << i;
    }
    qd::DrawDocShell aOther;
    const auto xBack = importInto(aOther, aPath);
    ASSERT_TRUE(xBack.is());
    ASSERT_EQ(xBack->getCount(), sal_Int32(std::size(aCases)));
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        Reference<quor::drawing::XShape> xShape;
        xBack->getByIndex(sal_Int32(i)) >>= xShape;
        const auto aGradient = get<quor::awt::Gradient>(xShape, u"FillGradient");
        EXPECT_EQ(aGradient.Style, aCases[i].eStyle) << i;
        EXPECT_EQ(aGradient.StartColor, aCases[i].nStartBack) << i;
        EXPECT_EQ(aGradient.EndColor, 0x0000FF) << i;
        EXPECT_EQ(aGradient.Angle, aCases[i].nAngleBack) << i;
        EXPECT_EQ(aGradient.Border, aCases[i].nBorderBack) << i;
    }
    // Drawn from the file read back, the axial one is red at its top and bottom edges and blue
    // in its middle.
    QdPage* pPage = aOther.GetDoc()->GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pPage);
    const Size aPage = pPage->GetSize();
    const double f = 720.0 / aPage.Width();
    qd::PreviewRenderer aRenderer(nullptr, false);
    Bitmap aBitmap =
        aRenderer.RenderPage(pPage, Size(720, long(std::lround(aPage.Height() * f))), OUString())
            .GetBitmap();
    Bitmap::ScopedReadAccess pAcc(aBitmap);
    ASSERT_TRUE(pAcc);
    const auto hexAt = [&](sal_Int32 x, sal_Int32 y)
    {
        const BitmapColor c = pAcc->GetColor(std::lround(y * f), std::lround(x * f));
        char aHex[8];
        std::snprintf(aHex, sizeof aHex, "%02X%02X%02X", c.GetRed(), c.GetGreen(), c.GetBlue());
        return std::string(aHex);
    };
    const sal_Int32 nAxialX = 1270 + 3 * 6350 + 2540;
    for (const auto& [y, pWant] : {std::pair<sal_Int32, const char*>{2540 + 100, "FF0000"},
                                   {2540 + 1270, "0000FF"},
                                   {2540 + 2540 - 100, "FF0000"}})
        EXPECT_TRUE(nearColour(hexAt(nAxialX, y), pWant, 48)) << y << ": " << hexAt(nAxialX, y);
}

// A fact line of a name and an anchor in points: the name, and the anchor within a point of
// the rectangle's (the file keeps 1/576 inch, POI gives whole points).
void expectPlaced(const std::string& rLine, const std::string& rName, const Rectangle& rWant)
{
    ASSERT_EQ(rLine.substr(0, rName.size() + 1), rName + " ") << rLine;
    std::istringstream aIn(rLine.substr(rName.size()));
    long aHave[4] = {};
    aIn >> aHave[0] >> aHave[1] >> aHave[2] >> aHave[3];
    const long aWant[4] = {points(rWant.Left()), points(rWant.Top()), points(rWant.GetWidth() - 1),
                           points(rWant.GetHeight() - 1)};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(aHave[i], aWant[i], 1) << rLine << " at " << i;
}

// The text of the notes shape on the slide's notes page; null without one.
Reference<quor::text::XSimpleText> notesTextOf(const Reference<quor::drawing::XShapes>& xSlide)
{
    const Reference<quor::presentation::XPresentationPage> xPage(xSlide, QUERY_THROW);
    const Reference<quor::drawing::XDrawPage> xNotes = xPage->getNotesPage();
    for (sal_Int32 i = 0; xNotes.is() && i < xNotes->getCount(); ++i)
    {
        Reference<quor::lang::XServiceInfo> xInfo;
        xNotes->getByIndex(i) >>= xInfo;
        if (xInfo.is() && xInfo->supportsService(u"com.tav.quor.presentation.NotesShape"))
            return Reference<quor::text::XSimpleText>(xInfo, quor::orv::QUERY);
    }
    return {};
}

// A slide's notes are a notes page with the notes text in its body placeholder, after a
// notes master; a slide without notes text has no notes page. POI and the import read the
// notes back on their slide.
TEST_F(PptExportTest, NotesPagesAreWrittenWithTheirText)
{
    QdDrawDocument& rDoc = *maShell.GetDoc();
    rDoc.CreateFirstPages();
    Reference<quor::drawing::XDrawPagesSupplier> xSupplier(rDoc.getOrvModel(), QUERY_THROW);
    xSupplier->getPageCollection()->insertNewPageAt(1);
    add(0, u"com.tav.quor.drawing.RectangleShape", 2540, 2540, 5080, 2540);
    for (sal_uInt16 i = 0; i < 2; ++i)
        if (!rDoc.GetQdPage(i, PK_NOTES)->GetPresObj(PRESOBJ_NOTES))
            rDoc.GetQdPage(i, PK_NOTES)->SetAutoLayout(AUTOLAYOUT_NOTES, true, true);
    Reference<quor::drawing::XShapes> xFirst;
    xSupplier->getPageCollection()->getByIndex(0) >>= xFirst;
    const auto xNotes = notesTextOf(xFirst);
    ASSERT_TRUE(xNotes.is());
    xNotes->setString(u"Speak first\nthen show");

    const std::string aPath = maDir.file("notes.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aPoi = poiFacts(aPath);
    ASSERT_EQ(aPoi.size(), 6u);
    EXPECT_EQ(aPoi[0], "slide 1");
    // The notes page's placeholders stand where the page has its slide image and its notes.
    expectPlaced(aPoi[2], "notes-placeholder SLIDE_IMAGE",
                 rDoc.GetQdPage(0, PK_NOTES)->GetPresObj(PRESOBJ_PAGE)->GetLogicRect());
    expectPlaced(aPoi[3], "notes-placeholder BODY",
                 rDoc.GetQdPage(0, PK_NOTES)->GetPresObj(PRESOBJ_NOTES)->GetLogicRect());
    EXPECT_EQ(aPoi[4], "notes Speak first|then show");
    EXPECT_EQ(aPoi[5], "slide 2");

    qd::DrawDocShell aOther;
    const auto xBack = importInto(aOther, aPath);
    ASSERT_TRUE(xBack.is());
    const auto xBackNotes = notesTextOf(xBack);
    ASSERT_TRUE(xBackNotes.is());
    EXPECT_EQ(xBackNotes->getString().toUtf8().view(), "Speak first\nthen show");
    Reference<quor::drawing::XDrawPagesSupplier> xBackPages(aOther.GetDoc()->getOrvModel(),
                                                            QUERY_THROW);
    Reference<quor::drawing::XShapes> xSecond;
    xBackPages->getPageCollection()->getByIndex(1) >>= xSecond;
    const auto xNone = notesTextOf(xSecond);
    EXPECT_TRUE(!xNone.is() || xNone->getString().isEmpty());
}

// The master's title and outline placeholders and a shape of its own are the main master's
// drawing; POI reads them where the master has them and the import gives the master a
// rectangle of its own again.
TEST_F(PptExportTest, TheMastersShapesAndPlaceholdersAreWritten)
{
    QdDrawDocument& rDoc = *maShell.GetDoc();
    rDoc.CreateFirstPages();
    Reference<quor::drawing::XDrawPagesSupplier> xSupplier(rDoc.getOrvModel(), QUERY_THROW);
    // A page made through the API gives the master its title and outline objects.
    xSupplier->getPageCollection()->insertNewPageAt(1);
    Reference<quor::drawing::XMasterPageTarget> xTarget;
    xSupplier->getPageCollection()->getByIndex(0) >>= xTarget;
    const Reference<quor::drawing::XDrawPage> xMaster = xTarget->getMasterPage();
    Reference<quor::lang::XMultiServiceFactory> xFactory(rDoc.getOrvModel(), QUERY_THROW);
    Reference<quor::drawing::XShape> xOwn(
        xFactory->createInstance(u"com.tav.quor.drawing.RectangleShape"), QUERY_THROW);
    xMaster->add(xOwn);
    xOwn->setPosition(quor::awt::Point(1270, 19050));
    xOwn->setSize(quor::awt::Size(5080, 1270));
    set(xOwn, u"FillStyle", Any(quor::drawing::FillStyle_SOLID));
    set(xOwn, u"FillColor", Any(sal_Int32(0xFF0000)));

    const std::string aPath = maDir.file("master.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aLines = poiFactsIn("masters", aPath);
    const QdPage& rMaster = *rDoc.GetMasterQdPage(0, PK_STANDARD);
    ASSERT_EQ(aLines.size(), 3u);
    expectPlaced(aLines[0], "master TITLE", rMaster.GetPresObj(PRESOBJ_TITLE)->GetLogicRect());
    expectPlaced(aLines[1], "master BODY", rMaster.GetPresObj(PRESOBJ_OUTLINE)->GetLogicRect());
    expectPlaced(aLines[2], "master -", Rectangle(Point(1270, 19050), Size(5081, 1271)));

    qd::DrawDocShell aOther;
    ASSERT_TRUE(importInto(aOther, aPath).is());
    const QdPage& rBack = *aOther.GetDoc()->GetMasterQdPage(0, PK_STANDARD);
    const QdrObject* pOwn = nullptr;
    for (sal_uInt32 i = 0; i < rBack.GetObjCount(); ++i)
        if (rBack.GetObj(i)->GetObjIdentifier() == OBJ_RECT && !rBack.IsPresObj(rBack.GetObj(i)))
            pOwn = rBack.GetObj(i);
    ASSERT_TRUE(pOwn) << "the master's own rectangle";
    EXPECT_NEAR(pOwn->GetLogicRect().Left(), 1270, 10);
    EXPECT_NEAR(pOwn->GetLogicRect().Top(), 19050, 10);
    EXPECT_EQ(static_cast<const XFillColorItem&>(pOwn->GetMergedItemSet().Get(XATTR_FILLCOLOR))
                  .GetColorValue(),
              Color(0xFF0000));
    const Rectangle aTitle = rBack.GetPresObj(PRESOBJ_TITLE)->GetLogicRect();
    const Rectangle aWant = rMaster.GetPresObj(PRESOBJ_TITLE)->GetLogicRect();
    EXPECT_NEAR(aTitle.Left(), aWant.Left(), 10);
    EXPECT_NEAR(aTitle.Top(), aWant.Top(), 10);
    EXPECT_NEAR(aTitle.GetWidth(), aWant.GetWidth(), 10);
}

// Clicks that jump within the show or run a program are the shapes' interactions; POI reads
// their actions and jumps, the import the click actions. A click the format keeps elsewhere
// (a document) is not written.
TEST_F(PptExportTest, ClicksAreTheShapesInteractions)
{
    namespace P = quor::presentation;
    using P::ClickAction;
    maShell.GetDoc()->CreateFirstPages();
    const struct
    {
        ClickAction eClick;
        const char16_t* pBookmark;
        const char* pPoi; // after the turn
        ClickAction eBack;
    } aCases[] = {
        {P::ClickAction_NEXTPAGE, u"", " click 3 1", P::ClickAction_NEXTPAGE},
        {P::ClickAction_PREVPAGE, u"", " click 3 2", P::ClickAction_PREVPAGE},
        {P::ClickAction_FIRSTPAGE, u"", " click 3 3", P::ClickAction_FIRSTPAGE},
        {P::ClickAction_LASTPAGE, u"", " click 3 4", P::ClickAction_LASTPAGE},
        {P::ClickAction_STOPPRESENTATION, u"", " click 3 6", P::ClickAction_STOPPRESENTATION},
        {P::ClickAction_PROGRAM, u"/usr/bin/xmessage", " click 2 0 /usr/bin/xmessage",
         P::ClickAction_PROGRAM},
        {P::ClickAction_DOCUMENT, u"https://example.org/", "", P::ClickAction_NONE},
    };
    sal_Int32 x = 635;
    for (const auto& r : aCases)
    {
        const auto xShape = add(0, u"com.tav.quor.drawing.RectangleShape", x, 2540, 2540, 1270);
        set(xShape, u"OnClick", Any(r.eClick));
        if (*r.pBookmark)
            set(xShape, u"Bookmark", Any(OUString(r.pBookmark)));
        x += 3810;
    }
    const std::string aPath = maDir.file("clicks.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aPoi = poiFacts(aPath);
    ASSERT_EQ(aPoi.size(), std::size(aCases) + 1);
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        const std::string aFacts = withoutId(aPoi[i + 1]);
        EXPECT_EQ(aFacts.substr(aFacts.find(" turn 0") + 7), aCases[i].pPoi) << i;
    }
    qd::DrawDocShell aOther;
    const auto xBack = importInto(aOther, aPath);
    ASSERT_TRUE(xBack.is());
    ASSERT_EQ(xBack->getCount(), sal_Int32(std::size(aCases)));
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        Reference<quor::drawing::XShape> xShape;
        xBack->getByIndex(sal_Int32(i)) >>= xShape;
        EXPECT_EQ(get<ClickAction>(xShape, u"OnClick"), aCases[i].eBack) << i;
    }
    Reference<quor::drawing::XShape> xProgram;
    xBack->getByIndex(5) >>= xProgram;
    EXPECT_EQ(get<OUString>(xProgram, u"Bookmark").toUtf8().view(), "/usr/bin/xmessage");
}

// Hatches are pattern fills: eight by eight pixels of the hatch's lines in its colour on the
// fill colour (white without a background). POI reads the pattern fill and its colours; the
// import paints the pattern's lines in the hatch's colour.
TEST_F(PptExportTest, HatchesArePatternFills)
{
    maShell.GetDoc()->CreateFirstPages();
    struct Case
    {
        quor::drawing::HatchStyle eStyle;
        sal_Int32 nAngle; // 1/10 degree
        bool bBackground;
        const char* pPoi;
        const char* pRows; // the import's pattern, a row of eight pixels each: "x" the hatch's
    };
    const Case aCases[] = {
        {quor::drawing::HatchStyle_SINGLE, 0, true, "fill-type 1 008000 ffff00",
         "xxxxxxxx ........ ........ ........ ........ ........ ........ ........"},
        {quor::drawing::HatchStyle_DOUBLE, 900, false, "fill-type 1 008000 ffffff",
         "xxxxxxxx x....... x....... x....... x....... x....... x....... x......."},
        {quor::drawing::HatchStyle_SINGLE, 1350, false, "fill-type 1 008000 ffffff",
         "x....... .x...... ..x..... ...x.... ....x... .....x.. ......x. .......x"},
    };
    sal_Int32 x = 2540;
    for (const Case& r : aCases)
    {
        const auto xShape = add(0, u"com.tav.quor.drawing.RectangleShape", x, 2540, 5080, 2540);
        set(xShape, u"FillStyle", Any(quor::drawing::FillStyle_HATCH));
        set(xShape, u"FillColor", Any(sal_Int32(0xFFFF00)));
        set(xShape, u"FillBackground", Any(r.bBackground));
        set(xShape, u"FillHatch", Any(quor::drawing::Hatch{r.eStyle, 0x008000, 100, r.nAngle}));
        x += 7620;
    }
    const std::string aPath = maDir.file("hatches.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    const std::vector<std::string> aPoi = poiFacts(aPath);
    ASSERT_EQ(aPoi.size(), std::size(aCases) + 1);
    qd::DrawDocShell aOther;
    ASSERT_TRUE(importInto(aOther, aPath).is());
    const QdPage& rBack = *aOther.GetDoc()->GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(rBack.GetObjCount(), std::size(aCases));
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        const std::string aFacts = withoutId(aPoi[i + 1]);
        EXPECT_EQ(aFacts.substr(aFacts.find(" fill-type ") + 1), aCases[i].pPoi) << i;
        Bitmap aPattern = static_cast<const XFillBitmapItem&>(
                              rBack.GetObj(sal_uInt32(i))->GetMergedItem(XATTR_FILLBITMAP))
                              .GetBitmapValue();
        ASSERT_EQ(aPattern.GetSizePixel(), Size(8, 8)) << i;
        Bitmap::ScopedReadAccess pRead(aPattern);
        ASSERT_TRUE(pRead);
        std::string aRows;
        for (long y = 0; y < 8; ++y)
        {
            for (long x = 0; x < 8; ++x)
                aRows += Color(pRead->GetPixel(y, x)) == Color(0x008000) ? 'x' : '.';
            aRows += y < 7 ? " " : "";
        }
        EXPECT_EQ(aRows, aCases[i].pRows) << i;
    }
}

// A slide's sound is a sound of the file's collection (its name, extension and bytes) that its
// show settings play, looped where the slide loops it; a slide that stops the sound says so.
// POI reads the collection and the settings, the import the flags.
TEST_F(PptExportTest, TransitionSoundsAreTheFilesSounds)
{
    maShell.GetDoc()->CreateFirstPages();
    Reference<quor::drawing::XDrawPagesSupplier> xSupplier(maShell.GetDoc()->getOrvModel(),
                                                           QUERY_THROW);
    const auto xPages = xSupplier->getPageCollection();
    for (sal_Int32 i = 1; i < 3; ++i)
        xPages->insertNewPageAt(i);
    const std::string aWav = maDir.file("chime.wav");
    std::ofstream(aWav, std::ios::binary) << "RIFF....WAVEfmt chime"; // 21 bytes
    OUString aURL;
    ASSERT_EQ(osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aWav), aURL),
              osl::FileBase::E_None);
    const auto page = [&](sal_Int32 i)
    {
        Reference<quor::beans::XPropertySet> xPage;
        xPages->getByIndex(i) >>= xPage;
        return xPage;
    };
    // The first and the third slide play the chime (the third looped); the second stops it.
    page(0)->setPropertyValue(u"Sound", Any(aURL));
    page(1)->setPropertyValue(u"Sound", Any(true));
    page(2)->setPropertyValue(u"Sound", Any(aURL));
    page(2)->setPropertyValue(u"LoopSound", Any(true));

    const std::string aPath = maDir.file("sounds.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    std::string aFacts;
    for (const std::string& a : poiFacts(aPath))
        aFacts += a + "\n";
    // Flags: 0x10 a sound, 0x40 looped, 0x100 stop the sound before.
    EXPECT_EQ(aFacts, "slide 1\ntransition 0 0 1 16 0 sound 1\n"
                      "slide 2\ntransition 0 0 1 256 0\n"
                      "slide 3\ntransition 0 0 1 80 0 sound 1\n"
                      "sound chime .wav 21 " +
                          firstWordOf({"/usr/bin/sha256sum", aWav}, "coreutils") + "\n");

    qd::DrawDocShell aOther;
    ASSERT_TRUE(importInto(aOther, aPath).is());
    const QdDrawDocument& rBack = *aOther.GetDoc();
    EXPECT_TRUE(rBack.GetQdPage(1, PK_STANDARD)->IsStopSound());
    EXPECT_FALSE(rBack.GetQdPage(0, PK_STANDARD)->IsLoopSound());
    EXPECT_TRUE(rBack.GetQdPage(2, PK_STANDARD)->IsLoopSound());
}

// A slide's transition is its show settings' effect and direction (by the table the import
// reads them with), its speed, its advance after a time and whether it is hidden; a slide that
// has none of them has no show settings. POI reads the numbers, the import the transitions.
TEST_F(PptExportTest, TransitionsAreTheSlidesShowSettings)
{
    maShell.GetDoc()->CreateFirstPages();
    Reference<quor::drawing::XDrawPagesSupplier> xSupplier(maShell.GetDoc()->getOrvModel(),
                                                           QUERY_THROW);
    const auto xPages = xSupplier->getPageCollection();
    for (sal_Int32 i = 1; i < 4; ++i)
        xPages->insertNewPageAt(i);
    const auto page = [&](const Reference<quor::drawing::XDrawPages>& x, sal_Int32 i)
    {
        Reference<quor::beans::XPropertySet> xPage;
        x->getByIndex(i) >>= xPage;
        return xPage;
    };
    // A fade through black (transition type 37, subtype 104), fast; a clock wipe (12, 26) that
    // advances after five seconds, slowly; nothing; a hidden slide.
    page(xPages, 0)->setPropertyValue(u"TransitionType", Any(sal_Int16(37)));
    page(xPages, 0)->setPropertyValue(u"TransitionSubtype", Any(sal_Int16(104)));
    page(xPages, 0)->setPropertyValue(u"TransitionDuration", Any(1.0));
    page(xPages, 1)->setPropertyValue(u"TransitionType", Any(sal_Int16(12)));
    page(xPages, 1)->setPropertyValue(u"TransitionSubtype", Any(sal_Int16(26)));
    page(xPages, 1)->setPropertyValue(u"TransitionDuration", Any(3.0));
    page(xPages, 1)->setPropertyValue(u"Change", Any(sal_Int32(1)));
    page(xPages, 1)->setPropertyValue(u"Duration", Any(sal_Int32(5)));
    page(xPages, 3)->setPropertyValue(u"Visible", Any(false));
    const std::string aPath = maDir.file("transitions.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    std::vector<std::string> aPoi = poiFacts(aPath);
    std::string aAll;
    for (const std::string& r : aPoi)
        aAll += r + "\n";
    EXPECT_EQ(aAll, "slide 1\ntransition 6 0 2 0 0\nslide 2\ntransition 17 0 0 1024 5000\n"
                    "slide 3\nslide 4\ntransition 0 0 1 4 0\n");

    qd::DrawDocShell aOther;
    ASSERT_TRUE(importInto(aOther, aPath).is());
    Reference<quor::drawing::XDrawPagesSupplier> xBack(aOther.GetDoc()->getOrvModel(), QUERY_THROW);
    const auto xBackPages = xBack->getPageCollection();
    ASSERT_EQ(xBackPages->getCount(), 4);
    const auto as = [&](sal_Int32 i, const char16_t* pName, auto aDefault)
    {
        page(xBackPages, i)->getPropertyValue(pName) >>= aDefault;
        return aDefault;
    };
    EXPECT_EQ(as(0, u"TransitionType", sal_Int16(0)), 37);
    EXPECT_EQ(as(0, u"TransitionSubtype", sal_Int16(0)), 104);
    EXPECT_EQ(as(0, u"TransitionDuration", 0.0), 1.0);
    EXPECT_EQ(as(1, u"TransitionType", sal_Int16(0)), 12);
    EXPECT_EQ(as(1, u"TransitionSubtype", sal_Int16(0)), 26);
    EXPECT_EQ(as(1, u"Change", sal_Int32(0)), 1);
    EXPECT_EQ(as(1, u"Duration", sal_Int32(0)), 5);
    EXPECT_EQ(as(2, u"TransitionType", sal_Int16(-1)), 0);
    EXPECT_FALSE(as(3, u"Visible", true));
}

} // namespace

// A new presentation's empty title and subtitle, and the title and body of other layouts, are
// the slides' placeholders of their layouts, and a slide's own name is its name record: POI reads
// them so, and the import gives back the empty presentation objects, layouts and names.
TEST_F(PptExportTest, PlaceholdersAndSlideNamesAreKept)
{
    QdDrawDocument& rDoc = *maShell.GetDoc();
    rDoc.CreateFirstPages();
    Reference<quor::drawing::XDrawPagesSupplier> xSupplier(rDoc.getOrvModel(), QUERY_THROW);
    const Reference<quor::drawing::XDrawPages> xPages = xSupplier->getPageCollection();
    constexpr AutoLayout TITLE_ONLY = 19;
    struct Case
    {
        const char* what;
        AutoLayout nLayout;
        const char16_t* pName; // nullptr: the slide keeps its numbered name
        std::vector<std::string> aPoi;
    };
    const Case aCases[] = {
        {"a new presentation's title slide",
         AUTOLAYOUT_TITLE,
         nullptr,
         {"slide 1 Slide1 layout TITLE_SLIDE", "  CENTERED_TITLE 6 auto", "  SUBTITLE 5 auto"}},
        {"a named title and content slide",
         AUTOLAYOUT_TITLE_CONTENT,
         u"Agenda",
         {"slide 2 Agenda layout TITLE_BODY", "  TITLE 0 auto", "  BODY 1 auto"}},
        {"a title only slide",
         TITLE_ONLY,
         u"Closing words",
         {"slide 3 Closing words layout TITLE_ONLY", "  TITLE 0 auto"}},
        {"a blank slide with a rectangle",
         AUTOLAYOUT_NONE,
         nullptr,
         {"slide 4 Slide4 layout BLANK_SLIDE", "  - 4 auto"}},
    };
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        if (i > 0)
            xPages->insertNewPageAt(sal_Int32(i));
        rDoc.GetQdPage(sal_uInt16(i), PK_STANDARD)->SetAutoLayout(aCases[i].nLayout, true, true);
        if (aCases[i].pName)
        {
            Reference<quor::container::XNamed> xNamed(xPages->getByIndex(sal_Int32(i)),
                                                      QUERY_THROW);
            xNamed->setName(aCases[i].pName);
        }
    }
    add(3, u"com.tav.quor.drawing.RectangleShape", 2540, 2540, 5080, 2540);

    const std::string aPath = maDir.file("placeholders.ppt");
    ASSERT_TRUE(exportTo(aPath, u"qppt"));
    std::vector<std::string> aWant;
    for (const Case& c : aCases)
        aWant.insert(aWant.end(), c.aPoi.begin(), c.aPoi.end());
    EXPECT_EQ(poiFactsIn("slides", aPath), aWant);

    qd::DrawDocShell aOther;
    ASSERT_TRUE(importInto(aOther, aPath).is());
    QdDrawDocument& rBack = *aOther.GetDoc();
    ASSERT_EQ(rBack.GetQdPageCount(PK_STANDARD), std::size(aCases));
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.what);
        QdPage& rOriginal = *rDoc.GetQdPage(sal_uInt16(i), PK_STANDARD);
        QdPage& rPage = *rBack.GetQdPage(sal_uInt16(i), PK_STANDARD);
        EXPECT_EQ(rPage.GetAutoLayout(), c.nLayout);
        EXPECT_EQ(rPage.GetName().toUtf8(), rOriginal.GetName().toUtf8());
        ASSERT_EQ(rPage.GetObjCount(), rOriginal.GetObjCount());
        for (sal_uInt32 n = 0; n < rOriginal.GetObjCount(); ++n)
        {
            QdrObject* pWas = rOriginal.GetObj(n);
            QdrObject* pObj = rPage.GetObj(n);
            EXPECT_EQ(rPage.GetPresObjKind(pObj), rOriginal.GetPresObjKind(pWas)) << n;
            EXPECT_EQ(pObj->IsEmptyPresObj(), pWas->IsEmptyPresObj()) << n;
        }
    }
}
