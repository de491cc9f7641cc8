// The binary presentation export through the office's export library: what it writes read by
// Apache POI and by the import.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <filter/ppt/pptimport.hxx>
#include <module/qdmod.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <runcommand.hxx>
#include "shelloftest.hxx"
#include <tempdir.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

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

    qd::DrawDocShell maShell;
    quortest::TempDir maDir{"qd-pptexport"};
};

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

} // namespace
