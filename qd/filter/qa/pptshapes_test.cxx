// AutoShapes, fills, outlines, text runs and footers of binary presentations: files Apache POI
// writes read by the import with the facts POI reads of them; the office's binary export, reached
// by its filter name, read back by POI with the facts the office has; hostile shape records drawn
// as well as they can be.
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <filter/ppt/pptimport.hxx>
#include <filter/qdfilter.hxx>
#include <filter/xml/qdxmlwrp.hxx>
#include "shelloftest.hxx"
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
#include <pptexport/shapetypes.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/storage.hxx>

#include <popplerpdf.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/frame/XStorable.hxx>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <filesystem>
#include <iomanip>
#include <fstream>
#include <sstream>

namespace
{
namespace pptshapestest
{
using rtl::OUString;

std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

using TestShell = OwnShellOfTest;

// Hundredths of a millimetre in whole points, as POI rounds anchors.
long points(long n)
{
    return std::lround(double(n) * 72.0 / 2540.0);
}

// A width in points as the facts give it: to a quarter point, whole ones without decimals.
std::string widthOf(double fPoints)
{
    const double f = std::round(fPoints * 4.0) / 4.0;
    std::ostringstream a;
    if (f == std::round(f))
        a << long(f);
    else
        a << std::fixed << std::setprecision(2) << f;
    return a.str();
}

std::string hex(const Color& c)
{
    // Automatic text is drawn black on the light pages of these files.
    if (c.GetColor() == COL_AUTO)
        return "000000";
    char a[8];
    std::snprintf(a, sizeof a, "%02x%02x%02x", c.GetRed(), c.GetGreen(), c.GetBlue());
    return a;
}

// The binary shape type the object stands for; -1 for none.
int shapeTypeOf(const QdrObject& r)
{
    switch (r.GetObjIdentifier())
    {
    case OBJ_RECT:
        return pptshapes::SHAPE_RECTANGLE;
    case OBJ_CIRC:
        return pptshapes::SHAPE_ELLIPSE;
    case OBJ_LINE:
        return pptshapes::SHAPE_LINE;
    case OBJ_TEXT:
        return pptshapes::SHAPE_TEXT_BOX;
    case OBJ_CUSTOMSHAPE:
    {
        const OUString aType = static_cast<const QdrObjCustomShape&>(r).GetShapeType();
        return pptshapes::ShapeTypeOfPreset(
                   std::u16string_view(reinterpret_cast<const char16_t*>(aType.getStr()),
                                       std::size_t(aType.getLength())))
            .value_or(-1);
    }
    default:
        return -1;
    }
}

// The dash style number of the outline's dashes; 0 for a solid line.
int dashNumberOf(const QfxItemSet& rSet)
{
    if (static_cast<const XLineStyleItem&>(rSet.Get(XATTR_LINESTYLE)).GetValue() != XLINE_DASH)
        return 0;
    const XDash& rDash = static_cast<const XLineDashItem&>(rSet.Get(XATTR_LINEDASH)).GetDashValue();
    for (sal_uInt32 n = 1; n <= 10; ++n)
        if (qd::DashOfLineDash(n) == rDash)
            return int(n);
    return -1;
}

// The text's runs as the facts give them: [size colour text], cut where the size or colour
// changes, the object's own where a run sets none.
std::string runsOf(const QdrObject& rObj)
{
    const OutlinerParaObject* pText = rObj.GetOutlinerParaObject();
    if (!pText)
        return "";
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    const auto nDefaultHeight =
        static_cast<const QvxFontHeightItem&>(rSet.Get(EE_CHAR_FONTHEIGHT)).GetHeight();
    const Color aDefaultColor =
        static_cast<const QvxColorItem&>(rSet.Get(EE_CHAR_COLOR)).GetValue();
    std::string aOut;
    for (const EEParaData& rPara : pText->GetTextObject().paras())
    {
        std::string aLast, aRun;
        const auto flush = [&]
        {
            if (!aRun.empty())
                aOut += " [" + aLast + " " + aRun + "]";
            aRun.clear();
        };
        for (sal_Int32 i = 0; i < rPara.aText.getLength(); ++i)
        {
            sal_uInt32 nHeight = nDefaultHeight;
            Color aColor = aDefaultColor;
            for (const EECharAttrib& a : rPara.aCharAttribs)
                if (a.nStart <= i && a.nEnd > i)
                {
                    if (a.pItem->Which() == EE_CHAR_FONTHEIGHT)
                        nHeight = static_cast<const QvxFontHeightItem&>(*a.pItem).GetHeight();
                    else if (a.pItem->Which() == EE_CHAR_COLOR)
                        aColor = static_cast<const QvxColorItem&>(*a.pItem).GetValue();
                }
            const std::string aLook =
                std::to_string(std::lround(nHeight * 72.0 / 2540.0)) + " " + hex(aColor);
            if (aLook != aLast)
                flush();
            aLast = aLook;
            aRun += s(rPara.aText.copy(i, 1));
        }
        flush();
    }
    return aOut;
}

// One object's facts as PptShapes prints them of a shape.
std::string factsOf(const QdrObject& rObj)
{
    std::ostringstream a;
    const Rectangle aRect = rObj.GetLogicRect();
    const bool bLine = rObj.GetObjIdentifier() == OBJ_LINE;
    Point aStart = aRect.TopLeft(), aEnd = aRect.BottomRight();
    if (bLine)
    {
        const Polygon& rPoly = static_cast<const QdrPathObj&>(rObj).GetPathPoly()[0];
        aStart = rPoly[0];
        aEnd = rPoly[rPoly.GetSize() - 1];
    }
    const long nWidth = bLine ? std::labs(aEnd.X() - aStart.X()) : aRect.GetWidth();
    const long nHeight = bLine ? std::labs(aEnd.Y() - aStart.Y()) : aRect.GetHeight();
    a << shapeTypeOf(rObj) << " " << points(std::min(aStart.X(), aEnd.X())) << " "
      << points(std::min(aStart.Y(), aEnd.Y())) << " " << points(nWidth) << " " << points(nHeight);
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    const bool bFilled =
        static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue() != XFILL_NONE;
    a << " fill "
      << (bFilled
              ? hex(static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue())
              : "none");
    const bool bOutline =
        static_cast<const XLineStyleItem&>(rSet.Get(XATTR_LINESTYLE)).GetValue() != XLINE_NONE;
    a << " line "
      << (bOutline
              ? hex(static_cast<const XLineColorItem&>(rSet.Get(XATTR_LINECOLOR)).GetColorValue())
              : "none");
    if (bOutline)
        a << " width "
          << widthOf(static_cast<const XLineWidthItem&>(rSet.Get(XATTR_LINEWIDTH)).GetValue() *
                     72.0 / 2540.0)
          << " dash " << dashNumberOf(rSet);
    // A line's direction: its flips, where its box has the extent to show them.
    if (bLine && aStart.X() > aEnd.X())
        a << " flipH";
    if (bLine && aStart.Y() > aEnd.Y())
        a << " flipV";
    a << runsOf(rObj);
    return a.str();
}

// A fact line of POI's with the widths to a quarter point and a line's flips only where its box
// has the extent to show them.
std::string normalised(const std::string& rLine)
{
    std::istringstream aIn(rLine);
    std::vector<std::string> aWords;
    for (std::string w; aIn >> w;)
        aWords.push_back(w);
    std::string aOut;
    const bool bLine = !aWords.empty() && aWords[0] == "20";
    for (std::size_t i = 0; i < aWords.size(); ++i)
    {
        std::string w = aWords[i];
        if (i > 0 && aWords[i - 1] == "width")
            w = widthOf(std::stod(w));
        if (bLine && ((w == "flipH" && aWords[3] == "0") || (w == "flipV" && aWords[4] == "0")))
            continue;
        aOut += (aOut.empty() ? "" : " ") + w;
    }
    return aOut;
}

std::string lines(const std::string& rText)
{
    std::istringstream aIn(rText);
    std::string aOut;
    for (std::string aLine; std::getline(aIn, aLine);)
        aOut += normalised(aLine) + "\n";
    return aOut;
}

// The document's slides in PptShapes' form: footer settings, then each object's facts.
std::string officeFacts(QdDrawDocument& rDoc)
{
    std::string aOut;
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
    {
        QdPage* pSlide = rDoc.GetQdPage(i, PK_STANDARD);
        const qd::HeaderFooterSettings& r = pSlide->getHeaderFooterSettings();
        aOut += "slide " + std::to_string(i + 1) + " footer " +
                (r.footerVisible && !r.footerText.isEmpty() ? s(r.footerText) : "-") + " number " +
                (r.pageNumberVisible ? "true" : "false") + " date " +
                (r.dateTimeVisible ? "true" : "false") + "\n";
        for (sal_uInt32 n = 0; n < pSlide->GetObjCount(); ++n)
            aOut += normalised(factsOf(*pSlide->GetObj(n))) + "\n";
    }
    return aOut;
}

struct PptShapesTest : ::testing::Test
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
    void TearDown() override
    {
        qd::ExitModuleObject();
        Application::ImplResetForTest();
    }

    // What PptShapes prints; a peer that cannot run fails the test.
    static std::string poi(const std::vector<std::string>& rArgs)
    {
        std::vector<std::string> aArgv = {PPT_JAVA, "-cp", PPT_CLASSPATH, "PptShapes"};
        aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
        std::string aOut;
        EXPECT_EQ(quortest::run(aArgv, &aOut), 0)
            << "Apache POI (libapache-poi-java, openjdk-17) did not run: " << aOut;
        return aOut;
    }

    static std::string import(TestShell& rShell, const std::string& rPath)
    {
        QfxMedium aMedium(OUString::fromUtf8(rPath), STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, rShell, false);
        return aFilter.ImportDocument() ? std::string() : "failed: " + s(aFilter.GetFailure());
    }

    quortest::TempDir maDir{"qd-pptshapes"};
};

TEST_F(PptShapesTest, AutoShapesFillsLinesAndRunsAsPoiReadsThem)
{
    const std::string aFile = maDir.file("shapes.ppt");
    poi({"write", aFile});
    const std::string aPoi = lines(poi({"read", aFile}));
    ASSERT_NE(aPoi.find("slide 5"), std::string::npos) << aPoi;
    TestShell aShell;
    ASSERT_EQ(import(aShell, aFile), "");
    const std::string aOffice = officeFacts(aShell.aDoc);
    // Line by line, so that a difference names its shape.
    std::istringstream aWanted(aPoi), aHave(aOffice);
    std::string aWant, aGot;
    std::size_t nLine = 0;
    while (std::getline(aWanted, aWant))
    {
        ++nLine;
        ASSERT_TRUE(std::getline(aHave, aGot)) << "line " << nLine << ": " << aWant;
        EXPECT_EQ(aGot, aWant) << "line " << nLine;
    }
    EXPECT_FALSE(std::getline(aHave, aGot)) << aGot;
}

// The slide painted at the size into the PNG file.
Bitmap renderSlide(qd::DrawDocShell& rShell, sal_uInt16 nSlide, const Size& rSize)
{
    qd::PreviewRenderer aRenderer(nullptr, false);
    return aRenderer.RenderPage(rShell.GetDoc()->GetQdPage(nSlide, PK_STANDARD), rSize, OUString())
        .GetBitmap();
}

void paintSlide(qd::DrawDocShell& rShell, sal_uInt16 nSlide, const Size& rSize,
                const std::string& rPath)
{
    const Bitmap aBitmap = renderSlide(rShell, nSlide, rSize);
    std::vector<sal_uInt8> aPng;
    ASSERT_TRUE(EncodeBitmapToPNG(aBitmap, aPng));
    std::ofstream(rPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(aPng.data()), std::streamsize(aPng.size()));
}

bool loadThroughShell(qd::DrawDocShell& rShell, const std::string& rFile)
{
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    QfxFilter aFilterEntry(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_IMPORT, u"", u"");
    QfxMedium aMedium(OUString::fromUtf8(rFile), STREAM_STD_READ, false, &aFilterEntry);
    const bool bLoaded = rShell.ConvertFrom(aMedium);
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
    return bLoaded;
}

// What ImageMagick reads of the PNG at the points, as hexadecimal colours; a peer that cannot
// run fails the test.
std::vector<std::string> colours(const std::string& rPath, const std::vector<Point>& rAt)
{
    std::string aFormat;
    for (const Point& p : rAt)
        aFormat += "%[hex:p{" + std::to_string(p.X()) + "," + std::to_string(p.Y()) + "}] ";
    std::string aOut;
    EXPECT_EQ(quortest::run({"/usr/bin/convert", rPath, "-format", aFormat, "info:"}, &aOut), 0)
        << "ImageMagick (imagemagick) could not read the slide image: " << aOut;
    std::istringstream aIn(aOut);
    std::vector<std::string> aResult;
    for (std::string w; aIn >> w;)
        aResult.push_back(w.substr(0, 6));
    return aResult;
}

// Calligra Stage's rendering of the file's slide, at one pixel a point, into the PNG file; a peer
// that cannot run fails the test.
void calligraSlide(const std::string& rFile, int nSlide, const std::string& rPng)
{
    const std::string aPdf = rFile + ".pdf";
    std::string aOut;
    EXPECT_EQ(quortest::run({"/bin/bash", QUOR_CALLIGRA_PDF, rFile, aPdf}, &aOut), 0)
        << "Calligra Stage (calligrastage, dbus) could not render the file: " << aOut;
    const std::string aRoot = rPng.substr(0, rPng.size() - 4);
    quortest::pdfPagePng(aPdf, nSlide, 720, 540, aRoot);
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

// The slide of fills and lines painted by the office and by Calligra Stage at one pixel a point:
// the shapes' fills where they are, nothing where the master's date, footer and number
// placeholders stand (their fill and outline are the file's: none). The office's probes are
// exact, Calligra's within a tolerance; both pictures stay beside each other in the test output.
TEST_F(PptShapesTest, FillsAndMasterPlaceholdersArePaintedAsTheFileSays)
{
    const std::string aFile = maDir.file("shapes.ppt");
    poi({"write", aFile});
    qd::DrawDocShell aShell;
    ASSERT_TRUE(loadThroughShell(aShell, aFile));
    const std::string aOffice = std::string(PPT_TEST_OUTPUT) + "/shapes-slide5-office.png";
    const std::string aCalligra = std::string(PPT_TEST_OUTPUT) + "/shapes-slide5-calligra.png";
    std::filesystem::create_directories(PPT_TEST_OUTPUT);
    paintSlide(aShell, 4, Size(720, 540), aOffice);
    calligraSlide(aFile, 5, aCalligra);
    // Fills of the rectangle, the ellipse (none) and the round rectangle, the vertical line, and
    // the date, footer and number placeholders beside their texts.
    const std::vector<Point> aAt = {{108, 72},  {288, 72},  {468, 72}, {540, 300},
                                    {120, 500}, {260, 500}, {530, 500}};
    const std::vector<std::string> aWant = {"CC3300", "FFFFFF", "FFCC00", "AA00AA",
                                            "FFFFFF", "FFFFFF", "FFFFFF"};
    EXPECT_EQ(colours(aOffice, aAt), aWant);
    const std::vector<std::string> aPeer = colours(aCalligra, aAt);
    ASSERT_EQ(aPeer.size(), aWant.size());
    for (std::size_t i = 0; i < aWant.size(); ++i)
        EXPECT_TRUE(nearColour(aPeer[i], aWant[i], 48)) << i << ": " << aPeer[i];
}

// Outlines as POI writes them (its default, a scheme colour and no width: three quarters of a
// point) and of a colour and width of their own are solid lines of the file's colour and width,
// drawn all round each shape on a slide painted at a pixel a point, where the default line is
// narrower than a pixel.
TEST_F(PptShapesTest, OutlinesAreSolidLinesOfTheFilesWidthAndColourDrawnAllRound)
{
    const std::string aFile = maDir.file("outlines.ppt");
    poi({"outlines", aFile});
    qd::DrawDocShell aShell;
    ASSERT_TRUE(loadThroughShell(aShell, aFile));
    QdPage* pSlide = aShell.GetDoc()->GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(8u, pSlide->GetObjCount());
    const Bitmap aPicture = renderSlide(aShell, 0, Size(720, 540));
    std::filesystem::create_directories(PPT_TEST_OUTPUT);
    paintSlide(aShell, 0, Size(720, 540), std::string(PPT_TEST_OUTPUT) + "/outlines-office.png");
    Bitmap::ScopedReadAccess pPixels(const_cast<Bitmap&>(aPicture));
    ASSERT_TRUE(pPixels);
    const auto darkNear = [&](double x, double y)
    {
        for (long dy = -1; dy <= 1; ++dy)
            for (long dx = -1; dx <= 1; ++dx)
            {
                const BitmapColor c = pPixels->GetColor(std::lround(y) + dy, std::lround(x) + dx);
                if (c.GetRed() + c.GetGreen() + c.GetBlue() < 3 * 160)
                    return true;
            }
        return false;
    };
    const char* const KINDS[] = {"rectangle", "round rectangle", "diamond", "ellipse"};
    for (sal_uInt32 n = 0; n < 8; ++n)
    {
        const std::string aWhat = std::string(KINDS[n % 4]) + (n < 4 ? ", default" : ", own");
        SCOPED_TRACE(aWhat);
        const QfxItemSet& rSet = pSlide->GetObj(n)->GetMergedItemSet();
        EXPECT_EQ(XLINE_SOLID,
                  static_cast<const XLineStyleItem&>(rSet.Get(XATTR_LINESTYLE)).GetValue());
        EXPECT_EQ(n < 4 ? 9525 / 360 : 6350 / 360,
                  static_cast<const XLineWidthItem&>(rSet.Get(XATTR_LINEWIDTH)).GetValue());
        EXPECT_EQ(
            n < 4 ? "000000" : "003399",
            hex(static_cast<const XLineColorItem&>(rSet.Get(XATTR_LINECOLOR)).GetColorValue()));
        // The outline's places a side or an eighth of the way round apart.
        const double x = 36 + 160 * (n % 4), y = 72 + 180 * (n / 4), cx = x + 60, cy = y + 45;
        std::vector<std::pair<double, double>> aOutline;
        if (n % 4 == 2)
            aOutline = {
                {x + 30, y + 22.5}, {x + 90, y + 22.5}, {x + 90, y + 67.5}, {x + 30, y + 67.5}};
        else if (n % 4 == 3)
            for (int a = 0; a < 360; a += 45)
                aOutline.emplace_back(cx + 60 * std::cos(a * M_PI / 180),
                                      cy + 45 * std::sin(a * M_PI / 180));
        else
            aOutline = {{cx, y}, {x + 120, cy}, {cx, y + 90}, {x, cy}};
        for (const auto& [px, py] : aOutline)
            EXPECT_TRUE(darkNear(px, py)) << "no outline about " << px << "," << py;
    }
}

// POI's group, turned shapes and freeforms: the group's children where its frame puts them on
// the slide, the bar turned clockwise by 30 degrees, the rectangle turned by 90 standing in its
// anchor, a filled triangle and a shape closed by a curve.
// The office draws them as POI's own drawing of the slide does, and the group as Calligra does
// (Calligra turns shapes by their angle's radians taken for degrees and draws POI's freeforms as
// their outline's first lines or their bound); the pictures stay in the test output folder.
TEST_F(PptShapesTest, GroupsPlaceTheirChildrenAndTurnedShapesTurnAsTheFileSays)
{
    const std::string aFile = maDir.file("groups.ppt");
    poi({"groups", aFile});
    qd::DrawDocShell aShell;
    ASSERT_TRUE(loadThroughShell(aShell, aFile));
    const QdPage& rSlide = *aShell.GetDoc()->GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(rSlide.GetObjCount(), 5u);
    EXPECT_EQ(rSlide.GetObj(3)->GetObjIdentifier(), OBJ_POLY);
    EXPECT_EQ(rSlide.GetObj(4)->GetObjIdentifier(), OBJ_PATHFILL);
    ASSERT_EQ(rSlide.GetObj(0)->GetObjIdentifier(), OBJ_GRUP);
    const QdrObjList& rGroup = *rSlide.GetObj(0)->GetSubList();
    ASSERT_EQ(rGroup.GetObjCount(), 2u);
    // In 1/100 mm, within the file's 1/576 inch: the group's 2 x 1 inches hold its 100 x 50
    // units, the rectangle at 0 to 40 of them, the ellipse at 60 to 100.
    const struct
    {
        long nLeft, nTop, nRight, nBottom;
    } aChildren[] = {{1270, 1270, 5334, 6350}, {7366, 1270, 11430, 6350}};
    for (int i = 0; i < 2; ++i)
    {
        const Rectangle r = rGroup.GetObj(sal_uInt32(i))->GetLogicRect();
        EXPECT_NEAR(r.Left(), aChildren[i].nLeft, 5) << i;
        EXPECT_NEAR(r.Top(), aChildren[i].nTop, 5) << i;
        EXPECT_NEAR(r.Right(), aChildren[i].nRight, 5) << i;
        EXPECT_NEAR(r.Bottom(), aChildren[i].nBottom, 5) << i;
    }
    EXPECT_EQ(rSlide.GetObj(1)->GetRotateAngle(), 33000); // 30 degrees clockwise
    EXPECT_EQ(rSlide.GetObj(2)->GetRotateAngle(), 27000);

    const std::string aOffice = std::string(PPT_TEST_OUTPUT) + "/groups-office.png";
    const std::string aPoi = std::string(PPT_TEST_OUTPUT) + "/groups-poi.png";
    const std::string aCalligra = std::string(PPT_TEST_OUTPUT) + "/groups-calligra.png";
    std::filesystem::create_directories(PPT_TEST_OUTPUT);
    paintSlide(aShell, 0, Size(720, 540), aOffice);
    poi({"png", aFile, "1", aPoi});
    calligraSlide(aFile, 1, aCalligra);
    // The children's middles and the gap between them; along the turned bar 80 points from its
    // middle, beside it where it would stand unturned or turned the other way; the upright's
    // right end and above it where its sides would stand unexchanged; inside the triangle and
    // beside it in its bound, inside the curve's bowl and below it in its bound.
    const std::vector<Point> aAt = {{93, 108},  {266, 108}, {180, 108}, {609, 358},
                                    {609, 278}, {620, 318}, {600, 456}, {540, 400},
                                    {180, 290}, {100, 370}, {180, 460}, {76, 490}};
    const std::vector<std::string> aWant = {"FF0000", "0000FF", "FFFFFF", "009900",
                                            "FFFFFF", "FFFFFF", "FF9900", "FFFFFF",
                                            "800080", "FFFFFF", "008080", "FFFFFF"};
    EXPECT_EQ(colours(aOffice, aAt), aWant);
    for (const std::string& rPeer : {aPoi, aCalligra})
    {
        const std::vector<std::string> aPeer = colours(rPeer, aAt);
        ASSERT_EQ(aPeer.size(), aWant.size());
        const std::size_t nProbes = rPeer == aPoi ? aWant.size() : 3;
        for (std::size_t i = 0; i < nProbes; ++i)
            EXPECT_TRUE(nearColour(aPeer[i], aWant[i], 48))
                << rPeer << " " << i << ": " << aPeer[i];
    }
}

// The shape lines of facts, every slide's line without its settings.
std::string shapeLines(const std::string& rFacts)
{
    std::istringstream aIn(rFacts);
    std::string aOut;
    for (std::string aLine; std::getline(aIn, aLine);)
    {
        if (aLine.rfind("slide ", 0) == 0)
        {
            aOut += "slide\n";
            continue;
        }
        aOut += aLine + "\n";
    }
    return aOut;
}

// POI's deck through the import and, by the filter's name through the model's store, the
// binary export: POI reads every shape of the written file with the facts the office has of
// it, the dash styles too.
TEST_F(PptShapesTest, TheBinaryExportByItsFilterNameWritesWhatPoiReadsBack)
{
    QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
        u"impress_MS_PowerPoint_97", u"*.ppt", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN,
        u"impress_MS_PowerPoint_97", u"com.tav.quor.presentation.PresentationDocument", u"qppt"));
    const std::string aFile = maDir.file("shapes.ppt");
    poi({"write", aFile});
    qd::DrawDocShell aShell;
    ASSERT_TRUE(loadThroughShell(aShell, aFile));
    const std::string aOffice = shapeLines(officeFacts(*aShell.GetDoc()));

    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    const std::string aWritten = maDir.file("written.ppt");
    OUString aURL;
    ASSERT_EQ(osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aWritten), aURL),
              osl::FileBase::E_None);
    com::tav::quor::orv::Reference<com::tav::quor::frame::XStorable> xStore(
        aShell.GetModel(), com::tav::quor::orv::QUERY_THROW);
    com::tav::quor::beans::PropertyValue aFilter;
    aFilter.Name = u"FilterName";
    aFilter.Value <<= OUString(u"impress_MS_PowerPoint_97");
    EXPECT_NO_THROW(xStore->storeToURL(aURL, {aFilter}));
    // A binary filter name that no filter has is refused with the name.
    EXPECT_FALSE(aShell.SaveDocumentTo(OUString::fromUtf8(maDir.file("none.ppt")),
                                       u"impress_MS_PowerPoint_97_nonesuch", false));
    EXPECT_NE(s(aShell.GetSaveFailure()).find("impress_MS_PowerPoint_97_nonesuch"),
              std::string::npos)
        << s(aShell.GetSaveFailure());
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);

    const std::string aPoi = shapeLines(lines(poi({"read", aWritten})));
    std::istringstream aWanted(aOffice), aHave(aPoi);
    std::string aWant, aGot;
    std::size_t nLine = 0;
    while (std::getline(aWanted, aWant))
    {
        ++nLine;
        ASSERT_TRUE(std::getline(aHave, aGot)) << "line " << nLine << ": " << aWant;
        EXPECT_EQ(aGot, aWant) << "line " << nLine;
    }
    EXPECT_FALSE(std::getline(aHave, aGot)) << aGot;

    // The import reads the written file back with the same facts.
    TestShell aBack;
    ASSERT_EQ(import(aBack, aWritten), "");
    EXPECT_EQ(shapeLines(officeFacts(aBack.aDoc)), aOffice);
}
// Records of the format, for files made by hand.
using Bytes = std::vector<sal_uInt8>;
Bytes rec(sal_uInt16 nVerInst, sal_uInt16 nType, const Bytes& b)
{
    Bytes r = {sal_uInt8(nVerInst), sal_uInt8(nVerInst >> 8), sal_uInt8(nType),
               sal_uInt8(nType >> 8)};
    for (int i = 0; i < 4; ++i)
        r.push_back(sal_uInt8(b.size() >> (8 * i)));
    r.insert(r.end(), b.begin(), b.end());
    return r;
}
Bytes u32(std::initializer_list<sal_uInt32> a)
{
    Bytes r;
    for (sal_uInt32 n : a)
        for (int i = 0; i < 4; ++i)
            r.push_back(sal_uInt8(n >> (8 * i)));
    return r;
}
Bytes u16(std::initializer_list<sal_uInt16> a)
{
    Bytes r;
    for (sal_uInt16 n : a)
        r.insert(r.end(), {sal_uInt8(n), sal_uInt8(n >> 8)});
    return r;
}
Bytes cat(std::initializer_list<Bytes> a)
{
    Bytes r;
    for (const auto& v : a)
        r.insert(r.end(), v.begin(), v.end());
    return r;
}

// A shape of the type with its properties (id, value pairs), anchor (top, left, right, bottom
// in master units) and, when not empty, the text "Hi" with the character runs given.
struct HandmadeShape
{
    sal_uInt16 nType;
    std::vector<std::pair<sal_uInt16, sal_uInt32>> aProperties;
    std::array<sal_uInt16, 4> aAnchor = {100, 100, 500, 300};
    Bytes aCharRuns = {}; // the style record's character runs, after its paragraph run
    Bytes aComplex = {};  // the complex properties' data, after the property entries
};

// A presentation of one slide holding the shape, as a compound file.
// The shape's container, with the shape id given.
Bytes shapeRecord(const HandmadeShape& r, sal_uInt32 nId = 1025)
{
    Bytes aOpt;
    for (const auto& [nProperty, nValue] : r.aProperties)
        aOpt = cat({aOpt, u16({nProperty}), u32({nValue})});
    Bytes aShape =
        cat({rec(sal_uInt16(2 | r.nType << 4), 0xF00A, u32({nId, 0xA00})),
             rec(sal_uInt16(3 | r.aProperties.size() << 4), 0xF00B, cat({aOpt, r.aComplex})),
             rec(0, 0xF010, u16({r.aAnchor[0], r.aAnchor[1], r.aAnchor[2], r.aAnchor[3]}))});
    if (!r.aCharRuns.empty())
        aShape = cat(
            {aShape, rec(0xF, 0xF00D,
                         cat({rec(0, 0x0F9F, u32({4})), rec(0, 0x0FA0, u16({'H', 'i'})),
                              rec(0, 0x0FA1, cat({u32({3}), u16({0}), u32({0}), r.aCharRuns}))}))});
    return rec(0xF, 0xF004, aShape);
}

// A presentation of one slide whose drawing holds the shape containers after the patriarch's
// own shape, and the records after the patriarch's container, as a compound file.
Bytes fileWithDrawing(const Bytes& rShapes, const Bytes& rAfter = {})
{
    const Bytes aGroup = rec(0xF, 0xF004, rec(0x0012, 0xF00A, u32({1024, 0x005})));
    const Bytes aSlide =
        rec(0xF, 0x03EE,
            cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                 rec(0xF, 0x040C,
                     rec(0xF, 0xF002, cat({rec(0xF, 0xF003, cat({aGroup, rShapes})), rAfter})))}));
    const Bytes aDocument =
        rec(0xF, 0x03E8,
            cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                 rec(0xF, 0x0FF0, rec(0, 0x03F3, u32({2, 0, 0, 256, 0})))}));
    Bytes aMain = cat({aDocument, aSlide});
    const sal_uInt32 nDirectory = sal_uInt32(aMain.size());
    aMain = cat({aMain, rec(0, 0x1772, u32({1u | 2u << 20, 0, sal_uInt32(aDocument.size())}))});
    const sal_uInt32 nEdit = sal_uInt32(aMain.size());
    aMain = cat({aMain, rec(0, 0x0FF5, u32({256, 0, 0, nDirectory, 1, 3, 0}))});
    QotStorage aStorage;
    aStorage.OpenQotStream(u"PowerPoint Document")->SetData(aMain);
    aStorage.OpenQotStream(u"Current User")
        ->SetData(rec(0, 0x0FF6, u32({0x14, 0xE391C05F, nEdit, 0, 0})));
    return aStorage.GetBytes();
}

Bytes fileWithShape(const HandmadeShape& r)
{
    return fileWithDrawing(shapeRecord(r));
}

// Character runs: a count, the mask of size and colour, and their values.
Bytes sizedRun(sal_uInt32 nCount, sal_uInt16 nSize, sal_uInt32 nColor)
{
    return cat({u32({nCount, 0x60000}), u16({nSize}), u32({nColor})});
}

// Shapes whose records say what no writer of the format says: each is drawn as well as it can
// be (its facts as factsOf gives them; empty: no object), and the import never fails.
TEST_F(PptShapesTest, HostileShapeRecordsAreDrawnAsWellAsTheyCanBe)
{
    constexpr sal_uInt16 FILL_TYPE = 0x0180, FILL_COLOR = 0x0181, LINE_WIDTH = 0x01CB,
                         LINE_DASH = 0x01CE, ADJUST = 0x0147;
    struct Case
    {
        const char* pWhy;
        HandmadeShape aShape;
        const char* pFacts;
    };
    const Case aCases[] = {
        {"a shape type beyond the format's is a rectangle",
         {0x0FFF, {{FILL_COLOR, 0x0000FF}}},
         "1 12 12 50 25 fill ff0000 line 000000 width 0.75 dash 0"},
        {"a fill type the format does not define fills with the colour",
         {4, {{FILL_TYPE, 77}, {FILL_COLOR, 0x00FF00}}},
         "4 12 12 50 25 fill 00ff00 line 000000 width 0.75 dash 0"},
        {"a scheme colour the page has not is the default white",
         {1, {{FILL_COLOR, 0x080000F0}}},
         "1 12 12 50 25 fill ffffff line 000000 width 0.75 dash 0"},
        {"a line width of gigabytes is held to 500 mm",
         {1, {{LINE_WIDTH, 0xFFFFFFFF}}},
         "1 12 12 50 25 fill ffffff line 000000 width 1417.25 dash 0"},
        {"a dash style beyond the format's is solid",
         {1, {{LINE_DASH, 999}}},
         "1 12 12 50 25 fill ffffff line 000000 width 0.75 dash 0"},
        {"extreme adjust values are kept",
         {4, {{ADJUST, 0x80000000}}},
         "4 12 12 50 25 fill ffffff line 000000 width 0.75 dash 0"},
        {"a run longer than its text covers the text",
         {1, {}, {100, 100, 500, 300}, sizedRun(0xFFFFFFFF, 40, 0xFE0000FF)},
         "1 12 12 50 25 fill ffffff line 000000 width 0.75 dash 0 [40 ff0000 Hi]"},
        {"sizes of none and of 65,535 points are no size",
         {1,
          {},
          {100, 100, 500, 300},
          cat({sizedRun(1, 0, 0xFE00FF00), sizedRun(2, 65535, 0xFE00FF00)})},
         "1 12 12 50 25 fill ffffff line 000000 width 0.75 dash 0 [18 00ff00 Hi]"},
        {"a run colour of a scheme the page has not is the text's own",
         {1, {}, {100, 100, 500, 300}, sizedRun(3, 20, 0x07000000)},
         "1 12 12 50 25 fill ffffff line 000000 width 0.75 dash 0 [20 000000 Hi]"},
        {"an anchor whose right lies left of its left is none", {1, {}, {100, 500, 100, 300}}, ""},
        {"an anchor of one point is none", {1, {}, {100, 100, 100, 100}}, ""},
    };
    for (const Case& c : aCases)
    {
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aImport(aFilterMedium, aShell, false);
        ASSERT_TRUE(aImport.ImportFromBytes(fileWithShape(c.aShape)))
            << c.pWhy << ": " << s(aImport.GetFailure());
        QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
        ASSERT_TRUE(pSlide) << c.pWhy;
        EXPECT_EQ(pSlide->GetObjCount() ? factsOf(*pSlide->GetObj(0)) : std::string(), c.pFacts)
            << c.pWhy;
    }
}

// Freeforms of broken geometry: arrays that claim more than their data, data cut short,
// segments naming more vertices than there are, a single vertex; each is drawn as far as its
// vertices go, or as its rectangle.
TEST_F(PptShapesTest, HostileFreeformsAreDrawnAsWellAsTheyCanBe)
{
    constexpr sal_uInt16 VERTICES = 0x8145, SEGMENTS = 0x8146; // complex entries
    // a move, a line to 8,000 vertices (kind 0 in the top bits), a close and the end
    constexpr sal_uInt16 MOVE_TO = 0x4000, LINE_TO_8000 = 0x1F40, CLOSE = 0x6001, END = 0x8000;
    // An array: count, allocated count, entry size, then the entries.
    const auto array = [](sal_uInt16 nCount, sal_uInt16 nSize, const Bytes& rEntries) {
        return cat({u16({nCount, nCount, nSize}), rEntries});
    };
    const Bytes aTriangle = array(3, 4, u16({0, 0, 21600, 0, 10800, 21600}));
    const auto shape =
        [](std::vector<std::pair<sal_uInt16, sal_uInt32>> aProperties, const Bytes& rComplex)
    {
        HandmadeShape a{0, std::move(aProperties)};
        a.aComplex = rComplex;
        return a;
    };
    const Bytes aSegments = array(4, 2, u16({MOVE_TO, LINE_TO_8000, CLOSE, END}));
    const struct
    {
        const char* pWhy;
        HandmadeShape aShape;
        sal_uInt16 nKind;
        sal_uInt16 nPoints;
    } aCases[] = {
        {"a triangle without segments is one open line", shape({{VERTICES, 18}}, aTriangle),
         OBJ_PLIN, 3},
        {"a line to 8,000 vertices of three ends with them, and closes",
         shape({{VERTICES, 18}, {SEGMENTS, 14}}, cat({aTriangle, aSegments})), OBJ_POLY, 3},
        {"vertices that claim more than their data are none",
         shape({{VERTICES, 14}}, array(50, 8, u32({1, 2}))), OBJ_RECT, 0},
        {"complex data cut short leaves the shape its rectangle",
         shape({{VERTICES, 0xFFFFFFF0}}, aTriangle), OBJ_RECT, 0},
        {"an entry size the format has not is no vertex",
         shape({{VERTICES, 12}}, array(3, 3, u16({0, 0, 21600}))), OBJ_RECT, 0},
        {"a single vertex is no path", shape({{VERTICES, 10}}, array(1, 4, u16({0, 0}))), OBJ_RECT,
         0},
        {"segments of a kind the format has not draw no vertex",
         shape({{VERTICES, 18}, {SEGMENTS, 8}}, cat({aTriangle, array(1, 2, u16({0xE000}))})),
         OBJ_RECT, 0},
    };
    for (const auto& c : aCases)
    {
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aImport(aFilterMedium, aShell, false);
        ASSERT_TRUE(aImport.ImportFromBytes(fileWithShape(c.aShape)))
            << c.pWhy << ": " << s(aImport.GetFailure());
        QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
        ASSERT_TRUE(pSlide && pSlide->GetObjCount() == 1) << c.pWhy;
        const QdrObject& rObj = *pSlide->GetObj(0);
        EXPECT_EQ(rObj.GetObjIdentifier(), c.nKind) << c.pWhy;
        if (const auto* pPath = dynamic_cast<const QdrPathObj*>(&rObj))
        {
            ASSERT_EQ(pPath->GetPathPoly().Count(), 1) << c.pWhy;
            EXPECT_EQ(pPath->GetPathPoly()[0].GetSize(), c.nPoints) << c.pWhy;
            // The frame's corner lands on the anchor's, 100 master units in (440 in 1/100 mm).
            EXPECT_EQ(pPath->GetPathPoly()[0][0], Point(440, 440)) << c.pWhy;
        }
    }
}
namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;

// The page's shapes as the component API gives them.
orv::Reference<drawing::XShapes> apiShapes(const QdPage& rPage)
{
    return orv::Reference<drawing::XShapes>(const_cast<QdPage&>(rPage).getOrvPage(),
                                            orv::QUERY_THROW);
}

orv::Reference<drawing::XShape> apiShape(const orv::Reference<drawing::XShapes>& x, sal_Int32 n)
{
    return orv::Reference<drawing::XShape>(x->getByIndex(n), orv::QUERY_THROW);
}

// POI's deck of groups in groups, arrow heads, shades, typefaces and glued connectors, loaded
// once per test through the document shell.
struct ComposedDeck : PptShapesTest
{
    void SetUp() override
    {
        PptShapesTest::SetUp();
        maFile = maDir.file("composed.ppt");
        poi({"composed", maFile});
        ASSERT_TRUE(loadThroughShell(maShell, maFile));
    }
    const QdPage& Slide(sal_uInt16 n) { return *maShell.GetDoc()->GetQdPage(n, PK_STANDARD); }

    // The office's and POI's pictures of the slide, side by side in the test output; the
    // probes' colours in each.
    std::pair<std::vector<std::string>, std::vector<std::string>>
    Pictures(sal_uInt16 nSlide, const std::string& rName, const std::vector<Point>& rAt)
    {
        std::filesystem::create_directories(PPT_TEST_OUTPUT);
        const std::string aRoot = std::string(PPT_TEST_OUTPUT) + "/composed-" + rName;
        paintSlide(maShell, nSlide, Size(720, 540), aRoot + "-office.png");
        poi({"png", maFile, std::to_string(nSlide + 1), aRoot + "-poi.png"});
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/convert", aRoot + "-office.png", aRoot + "-poi.png",
                                 "+append", aRoot + "-side-by-side.png"},
                                &aOut),
                  0)
            << "ImageMagick (imagemagick) could not join the pictures: " << aOut;
        return {colours(aRoot + "-office.png", rAt), colours(aRoot + "-poi.png", rAt)};
    }

    std::string maFile;
    qd::DrawDocShell maShell;
};

void expectNear(const std::vector<std::string>& rHave, const std::vector<std::string>& rWant,
                const std::string& rWho, int nSlack = 48)
{
    ASSERT_EQ(rHave.size(), rWant.size()) << rWho;
    for (std::size_t i = 0; i < rWant.size(); ++i)
        EXPECT_TRUE(nearColour(rHave[i], rWant[i], nSlack))
            << rWho << " probe " << i << ": " << rHave[i] << " for " << rWant[i];
}

// A group turned by 20 degrees holds a rectangle and a group mirrored left to right; a group
// turned by 90 degrees and mirrored top to bottom holds two squares. The model has the groups
// as groups with their members turned; the office draws them as POI does where POI and the
// file's anchors agree (POI draws a group turned by 90 degrees in its anchor unexchanged, the
// format in the anchor exchanged as for every shape: those probes are the office's alone).
TEST_F(ComposedDeck, GroupsInGroupsAreGroupsTurnedAndMirroredAsTheFileSays)
{
    const QdPage& rSlide = Slide(0);
    ASSERT_EQ(rSlide.GetObjCount(), 2u);
    for (sal_uInt32 i = 0; i < 2; ++i)
        ASSERT_EQ(rSlide.GetObj(i)->GetObjIdentifier(), OBJ_GRUP) << i;
    const QdrObjList& rOuter = *rSlide.GetObj(0)->GetSubList();
    ASSERT_EQ(rOuter.GetObjCount(), 2u);
    EXPECT_EQ(rOuter.GetObj(0)->GetObjIdentifier(), OBJ_RECT);
    ASSERT_EQ(rOuter.GetObj(1)->GetObjIdentifier(), OBJ_GRUP);
    const QdrObjList& rInner = *rOuter.GetObj(1)->GetSubList();
    ASSERT_EQ(rInner.GetObjCount(), 3u);
    EXPECT_EQ(rInner.GetObj(0)->GetObjIdentifier(), OBJ_CIRC);
    EXPECT_EQ(rInner.GetObj(2)->GetObjIdentifier(), OBJ_CUSTOMSHAPE);
    // 20 degrees clockwise; 90 counter-clockwise (turned 90 after the mirroring, the format's
    // order).
    for (const QdrObject* p : {rOuter.GetObj(0), rInner.GetObj(0), rInner.GetObj(1)})
        EXPECT_EQ(p->GetRotateAngle(), 34000);
    const QdrObjList& rUpright = *rSlide.GetObj(1)->GetSubList();
    ASSERT_EQ(rUpright.GetObjCount(), 2u);
    EXPECT_EQ(rUpright.GetObj(0)->GetRotateAngle(), 9000);
    // The component API sees group shapes with their members.
    const auto xOuter = apiShape(apiShapes(rSlide), 0);
    EXPECT_EQ(s(xOuter->getShapeType()), "com.tav.quor.drawing.GroupShape");
    const orv::Reference<drawing::XShapes> xMembers(xOuter, orv::QUERY_THROW);
    ASSERT_EQ(xMembers->getCount(), 2);
    EXPECT_EQ(s(apiShape(xMembers, 1)->getShapeType()), "com.tav.quor.drawing.GroupShape");
    // Ungrouping gives the members back to the page where they are.
    {
        qd::DrawDocShell aCopy;
        ASSERT_TRUE(loadThroughShell(aCopy, maFile));
        QdPage& rPage = *aCopy.GetDoc()->GetQdPage(0, PK_STANDARD);
        const Rectangle aRect = rPage.GetObj(0)->GetSubList()->GetObj(0)->GetSnapRect();
        QdrObject* pGroup = rPage.NbcRemoveObject(0);
        for (QdrObjList& rList = *pGroup->GetSubList(); rList.GetObjCount();)
            rPage.NbcInsertObject(rList.NbcRemoveObject(0));
        delete pGroup;
        EXPECT_EQ(rPage.GetObjCount(), 3u);
        EXPECT_EQ(rPage.GetObj(1)->GetSnapRect(), aRect);
    }
    // The rectangle's middle, and where it would stand unturned; the mirrored ellipse's middle
    // and where it would stand unmirrored (the triangle's place); the bar; inside the mirrored
    // right triangle and where that point lies unmirrored; the upright group's squares where POI's
    // and the file's anchors overlap; then, the office's alone, the squares beside that overlap.
    const std::vector<Point> aAt = {{135, 150}, {80, 280},  {336, 166}, {268, 142},
                                    {262, 266}, {309, 118}, {252, 98},  {540, 315},
                                    {540, 369}, {460, 315}, {620, 369}};
    const std::vector<std::string> aWant = {"FF0000", "FFFFFF", "0000FF", "FF9900",
                                            "009900", "FF9900", "FFFFFF", "800080",
                                            "FF9900", "800080", "FF9900"};
    const auto [aOffice, aPoi] = Pictures(0, "groups", aAt);
    // The triangle's probe lies a pixel inside its smooth edge, which shades it a little.
    expectNear(aOffice, aWant, "office", 16);
    expectNear(std::vector(aPoi.begin(), aPoi.begin() + 9),
               std::vector(aWant.begin(), aWant.begin() + 9), "POI");
}

// The arrow head at one end of the object's line: "kind width centred" with the width in
// 1/100 mm and the kind by the number of its outline's points; "-" for none.
std::string headOf(const QdrObject& rObj, bool bEnd)
{
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    const auto& rShape =
        static_cast<const XLineEndBaseItem&>(rSet.Get(bEnd ? XATTR_LINEEND : XATTR_LINESTART));
    if (rShape.GetLineEndValue().Count() == 0)
        return "-";
    const long nWidth =
        bEnd ? static_cast<const XLineEndWidthItem&>(rSet.Get(XATTR_LINEENDWIDTH)).GetValue()
             : static_cast<const XLineStartWidthItem&>(rSet.Get(XATTR_LINESTARTWIDTH)).GetValue();
    const bool bCentred =
        bEnd ? static_cast<const XLineEndCenterItem&>(rSet.Get(XATTR_LINEENDCENTER)).GetValue()
             : static_cast<const XLineStartCenterItem&>(rSet.Get(XATTR_LINESTARTCENTER)).GetValue();
    return std::to_string(rShape.GetLineEndValue()[0].GetSize()) + " " + std::to_string(nWidth) +
           (bCentred ? " centred" : "");
}

// Two lines 4 points wide with a large triangle and a medium oval, a medium diamond and a large
// stealth; a freeform ending in a small open arrow; a connector ending in a medium triangle. The
// heads are as wide as 2, 3 or 5 line widths (141 in 1/100 mm); the office draws the triangles
// and the oval where POI draws them.
TEST_F(ComposedDeck, LinesEndInTheFilesArrowHeads)
{
    const QdPage& rSlide = Slide(1);
    ASSERT_EQ(rSlide.GetObjCount(), 4u);
    const struct
    {
        const char *pStart, *pEnd;
    } aWant[] = {
        {"3 705", "24 423 centred"}, {"4 423 centred", "4 705"}, {"-", "6 282"}, {"-", "3 423"}};
    for (sal_uInt32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(headOf(*rSlide.GetObj(i), false), aWant[i].pStart) << i;
        EXPECT_EQ(headOf(*rSlide.GetObj(i), true), aWant[i].pEnd) << i;
    }
    // Inside the triangle beside the first line's start, off the line; inside the oval at its
    // end; inside the connector's triangle; clear of every line.
    const std::vector<Point> aAt = {{86, 77}, {506, 67}, {642, 302}, {300, 130}};
    const std::vector<std::string> aWant2 = {"000080", "000080", "000080", "FFFFFF"};
    const auto [aOffice, aPoi] = Pictures(1, "lines", aAt);
    expectNear(aOffice, aWant2, "office");
    expectNear(aPoi, aWant2, "POI");
}

// Shades: two colours at 0 and 90 degrees, a list of three with equal ends (axial), a list of
// three colours (the nearest: from the first to the last), a focus in the middle (axial) and
// at the end (reversed), and one about the middle. The office draws the first three and the
// one about the middle as POI does (POI draws no focus).
TEST_F(ComposedDeck, ShadesAreTheNearestGradientsTheModelHas)
{
    const QdPage& rSlide = Slide(2);
    ASSERT_EQ(rSlide.GetObjCount(), 7u);
    const Color aRed(0xFF, 0, 0), aBlue(0, 0, 0xFF), aWhite(0xFF, 0xFF, 0xFF);
    const struct
    {
        XGradientStyle eStyle;
        Color aStart, aEnd;
        sal_uInt16 nAngle;
    } aWant[] = {{XGRAD_LINEAR, aBlue, aRed, 0}, {XGRAD_LINEAR, aBlue, aRed, 900},
                 {XGRAD_AXIAL, aRed, aWhite, 0}, {XGRAD_LINEAR, aRed, aBlue, 0},
                 {XGRAD_AXIAL, aRed, aBlue, 0},  {XGRAD_LINEAR, aRed, aBlue, 0},
                 {XGRAD_RADIAL, aRed, aBlue, 0}};
    for (sal_uInt32 i = 0; i < 7; ++i)
    {
        const QfxItemSet& rSet = rSlide.GetObj(i)->GetMergedItemSet();
        ASSERT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  XFILL_GRADIENT)
            << i;
        const XGradient& r =
            static_cast<const XFillGradientItem&>(rSet.Get(XATTR_FILLGRADIENT)).GetGradientValue();
        EXPECT_EQ(r.eStyle, aWant[i].eStyle) << i;
        EXPECT_EQ(r.aStartColor, aWant[i].aStart) << i;
        EXPECT_EQ(r.aEndColor, aWant[i].aEnd) << i;
        EXPECT_EQ(r.nAngle, aWant[i].nAngle) << i;
    }
    EXPECT_EQ(static_cast<const XFillGradientItem&>(
                  rSlide.GetObj(6)->GetMergedItemSet().Get(XATTR_FILLGRADIENT))
                  .GetGradientValue()
                  .nOfsX,
              50);
    // At the top and bottom of the first, the left and right of the second, the top and
    // middle of the third; the middle and a corner of the one about the middle. The shades'
    // colours are each program's mixture near the edges: within a wider tolerance.
    const std::vector<Point> aAt = {{108, 37}, {108, 179}, {217, 108}, {359, 108},
                                    {468, 37}, {468, 108}, {468, 324}, {397, 253}};
    const std::vector<std::string> aColours = {"0000FF", "FF0000", "0000FF", "FF0000",
                                               "FF0000", "FFFFFF", "0000FF", "FF0000"};
    const auto [aOffice, aPoi] = Pictures(2, "shades", aAt);
    expectNear(aOffice, aColours, "office", 80);
    expectNear(aPoi, aColours, "POI", 96);
}

// The typeface of each run of a character range; "" where no run sets one.
std::string typefaceAt(const EEParaData& rPara, sal_Int32 nAt)
{
    for (const EECharAttrib& a : rPara.aCharAttribs)
        if (a.pItem->Which() == EE_CHAR_FONTINFO && a.nStart <= nAt && a.nEnd > nAt)
            return s(static_cast<const QvxFontItem&>(*a.pItem).GetFamilyName());
    return "";
}

// Runs name their typefaces by index into the document's font list; one beyond it keeps the
// text's own font.
TEST_F(ComposedDeck, RunsTakeTheirTypefaceByIndexAndKeepTheirOwnBeyondTheList)
{
    const QdPage& rSlide = Slide(3);
    ASSERT_GE(rSlide.GetObjCount(), 1u);
    const OutlinerParaObject* pText = rSlide.GetObj(0)->GetOutlinerParaObject();
    ASSERT_TRUE(pText);
    const EEParaData& rPara = pText->GetTextObject().paras().at(0);
    ASSERT_EQ(s(rPara.aText), "Mono serif beyond");
    // A text box's paragraph has no outline level: no outline bullet is drawn before it.
    EXPECT_EQ(pText->GetDepth(0), -1);
    EXPECT_EQ(typefaceAt(rPara, 0), "Courier New");
    EXPECT_EQ(typefaceAt(rPara, 6), "DejaVu Serif");
    EXPECT_EQ(typefaceAt(rPara, 12), "");
}

// Connectors glued by the solver's rules: the straight one from the first rectangle's right to
// the second's left, the bent one from its bottom to the ellipse's left; one whose rule names
// shapes the slide has not is the line the file draws. Moving a glued shape moves its
// connector's end. The straight connector is drawn where POI draws it.
TEST_F(ComposedDeck, ConnectorsAreGluedToTheShapesTheirRulesName)
{
    const QdPage& rSlide = Slide(3);
    ASSERT_EQ(rSlide.GetObjCount(), 7u);
    QdrObject* pA = rSlide.GetObj(1);
    QdrObject* pB = rSlide.GetObj(2);
    QdrObject* pEllipse = rSlide.GetObj(3);
    auto* pStraight = dynamic_cast<QdrEdgeObj*>(rSlide.GetObj(4));
    auto* pBent = dynamic_cast<QdrEdgeObj*>(rSlide.GetObj(5));
    ASSERT_TRUE(pStraight && pBent);
    EXPECT_EQ(rSlide.GetObj(6)->GetObjIdentifier(), OBJ_LINE);
    EXPECT_EQ(pStraight->GetConnectedNode(false), pA);
    EXPECT_EQ(pStraight->GetConnectedNode(true), pB);
    EXPECT_EQ(pStraight->GetConnectorId(false), 1); // right
    EXPECT_EQ(pStraight->GetConnectorId(true), 3);  // left
    EXPECT_EQ(pStraight->GetEdgeKind(), QDREDGE_ONELINE);
    EXPECT_EQ(pBent->GetConnectedNode(false), pA);
    EXPECT_EQ(pBent->GetConnectedNode(true), pEllipse);
    EXPECT_EQ(pBent->GetConnectorId(false), 2); // bottom
    EXPECT_EQ(pBent->GetConnectorId(true), 3);  // left
    EXPECT_EQ(pBent->GetEdgeKind(), QDREDGE_ORTHOLINES);
    // 1/100 mm: the first rectangle's right middle, the second's left middle.
    EXPECT_NEAR(pStraight->GetTailPoint(false).X(), 7620, 5);
    EXPECT_NEAR(pStraight->GetTailPoint(false).Y(), 8890, 5);
    EXPECT_NEAR(pStraight->GetTailPoint(true).X(), 15240, 5);
    // The component API's connector names its shapes.
    const auto xShapes = apiShapes(rSlide);
    const orv::Reference<com::tav::quor::beans::XPropertySet> xStraight(apiShape(xShapes, 4),
                                                                        orv::QUERY_THROW);
    orv::Reference<drawing::XShape> xStart, xEnd;
    xStraight->getPropertyValue(u"StartShape") >>= xStart;
    xStraight->getPropertyValue(u"EndShape") >>= xEnd;
    EXPECT_EQ(xStart, apiShape(xShapes, 1));
    EXPECT_EQ(xEnd, apiShape(xShapes, 2));

    const std::vector<Point> aAt = {{324, 252}, {324, 270}, {144, 252}, {504, 252}};
    const std::vector<std::string> aWant = {"000000", "FFFFFF", "FF0000", "0000FF"};
    const auto [aOffice, aPoi] = Pictures(3, "connectors", aAt);
    expectNear(aOffice, aWant, "office");
    expectNear(aPoi, aWant, "POI");

    pB->Move(Size(0, 2540));
    EXPECT_NEAR(pStraight->GetTailPoint(true).Y(), 8890 + 2540, 5);
}

// Connectors glued to an ellipse's sites between its sides end on its outline at 45 degrees
// from its middle, at glue points of the ellipse's own.
TEST_F(ComposedDeck, AnEllipsesSitesBetweenItsSidesLieOnItsOutline)
{
    const QdPage& rSlide = Slide(4);
    ASSERT_EQ(rSlide.GetObjCount(), 9u);
    QdrObject* pEllipse = rSlide.GetObj(0);
    // The ellipse's middle and its radii at 45 degrees, in 1/100 mm (a point is 2540 / 72).
    constexpr double POINT = 2540.0 / 72.0;
    const double fX = 360 * POINT, fY = 270 * POINT;
    const double fDx = 72 * POINT / std::sqrt(2.0), fDy = 54 * POINT / std::sqrt(2.0);
    const double aWant[4][2] = {{fX - fDx, fY - fDy},  // site 1: top left
                                {fX - fDx, fY + fDy},  // 3: bottom left
                                {fX + fDx, fY + fDy},  // 5: bottom right
                                {fX + fDx, fY - fDy}}; // 7: top right
    std::set<sal_uInt16> aIds;
    for (sal_uInt32 i = 0; i < 4; ++i)
    {
        auto* pEdge = dynamic_cast<QdrEdgeObj*>(rSlide.GetObj(2 + 2 * i));
        ASSERT_TRUE(pEdge) << i;
        EXPECT_EQ(pEdge->GetConnectedNode(false), rSlide.GetObj(1 + 2 * i)) << i;
        EXPECT_EQ(pEdge->GetConnectedNode(true), pEllipse) << i;
        EXPECT_GE(pEdge->GetConnectorId(true), 4) << i << ": a glue point of the ellipse's own";
        aIds.insert(pEdge->GetConnectorId(true));
        EXPECT_NEAR(pEdge->GetTailPoint(true).X(), aWant[i][0], 10) << i;
        EXPECT_NEAR(pEdge->GetTailPoint(true).Y(), aWant[i][1], 10) << i;
    }
    EXPECT_EQ(aIds.size(), 4u);
    ASSERT_TRUE(pEllipse->GetGluePointList());
    EXPECT_EQ(pEllipse->GetGluePointList()->GetCount(), 4);
}

// A group container: the group's own shape (its frame left, top, right, bottom in its members'
// coordinates and its anchor in its parent's as a child anchor: left, top, right, bottom; its
// flags), then the members.
Bytes groupRecord(std::array<sal_uInt32, 4> aFrame, std::array<sal_uInt32, 4> aAnchor,
                  const Bytes& rMembers, sal_uInt32 nFlags = 0x201)
{
    return rec(
        0xF, 0xF003,
        cat({rec(0xF, 0xF004,
                 cat({rec(1, 0xF009, u32({aFrame[0], aFrame[1], aFrame[2], aFrame[3]})),
                      rec(0x0002, 0xF00A, u32({2000, nFlags})),
                      rec(0, 0xF00F, u32({aAnchor[0], aAnchor[1], aAnchor[2], aAnchor[3]}))})),
             rMembers}));
}

// A connector rule: its connector, start and end shapes and sites.
Bytes ruleRecord(sal_uInt32 nConnector, sal_uInt32 nStart, sal_uInt32 nEnd, sal_uInt32 nStartSite,
                 sal_uInt32 nEndSite)
{
    return rec(1, 0xF012, u32({1, nStart, nEnd, nConnector, nStartSite, nEndSite}));
}

// Groups, connector rules, shades and fonts whose records say what no writer of the format
// says: the slide is drawn as well as it can be and the import never fails. Each case gives
// the kinds of the page's objects, a group's members in brackets.
TEST_F(PptShapesTest, HostileGroupsGlueAndShadesAreDrawnAsWellAsTheyCanBe)
{
    constexpr sal_uInt16 FILL_TYPE = 0x0180, SHADE_COLORS = 0xC197; // a complex entry
    const HandmadeShape aRect{1, {}};
    const HandmadeShape aConnector{32, {}};
    // Groups each holding a rectangle and the next group: those in the first 32 containers are
    // read.
    Bytes aDeep = shapeRecord(aRect, 3000);
    for (int i = 0; i < 40; ++i)
        aDeep = groupRecord({0, 0, 100, 100}, {0, 0, 100, 100},
                            cat({shapeRecord(aRect, sal_uInt32(3001 + i)), aDeep}));
    std::string aDeepKinds = "1[3]";
    for (int i = 1; i < 31; ++i)
        aDeepKinds = "1[3 " + aDeepKinds + "]";
    HandmadeShape aShortShade{1, {{FILL_TYPE, 4}, {SHADE_COLORS, 26}}};
    // A list of three colours that claims 40 of them.
    aShortShade.aComplex =
        cat({u16({40, 40, 8}), u32({0xFF, 0, 0xFF00, 0x8000, 0xFF0000, 0x10000})});
    const struct
    {
        const char* pWhy;
        Bytes aFile;
        std::string aKinds;
    } aCases[] = {
        {"a group whose anchor runs backwards keeps its parent's placement",
         fileWithDrawing(groupRecord({0, 0, 100, 100}, {5000, 5000, 0, 0}, shapeRecord(aRect))),
         "1[3]"},
        {"a group of a frame of no size keeps its parent's placement",
         fileWithDrawing(groupRecord({7, 7, 7, 7}, {0, 0, 100, 100}, shapeRecord(aRect))), "1[3]"},
        {"a member a group's extreme anchor places beyond reach is held there: no shape",
         fileWithDrawing(groupRecord({0, 0, 1, 1}, {0x80000000, 0x80000000, 0x7FFFFFFF, 0x7FFFFFFF},
                                     shapeRecord(aRect))),
         ""},
        {"a group mirrored and turned by the extremes keeps its member",
         fileWithDrawing(groupRecord({0, 0, 100, 100}, {0, 0, 100, 100},
                                     cat({shapeRecord(HandmadeShape{1, {{0x0004, 0x80000000}}})}),
                                     0x2C1)),
         "1[3]"},
        {"groups nested 40 deep keep the shapes of the first 32", fileWithDrawing(aDeep),
         aDeepKinds},
        {"a rule naming shapes the slide has not leaves the connector its line",
         fileWithDrawing(shapeRecord(aConnector, 3000),
                         rec(0xF, 0xF005, ruleRecord(3000, 7000, 7001, 0, 0))),
         "2"},
        {"a connector glued to itself and beyond the sites is glued to the shape",
         fileWithDrawing(cat({shapeRecord(aRect, 3001), shapeRecord(aConnector, 3000)}),
                         rec(0xF, 0xF005,
                             cat({ruleRecord(3000, 3000, 3001, 0, 0xFFFFFFFF),
                                  ruleRecord(3001, 3000, 3000, 1, 1), u32({0xF0120000})}))),
         "3 24"},
        {"a shade's colour list cut short is the shade's two colours", fileWithShape(aShortShade),
         "3"},
    };
    for (const auto& c : aCases)
    {
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aImport(aFilterMedium, aShell, false);
        ASSERT_TRUE(aImport.ImportFromBytes(c.aFile)) << c.pWhy << ": " << s(aImport.GetFailure());
        const QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
        ASSERT_TRUE(pSlide) << c.pWhy;
        const std::function<std::string(const QdrObjList&)> kinds = [&](const QdrObjList& r)
        {
            std::string a;
            for (sal_uInt32 i = 0; i < r.GetObjCount(); ++i)
            {
                const QdrObject& rObj = *r.GetObj(i);
                a += (a.empty() ? "" : " ") + std::to_string(rObj.GetObjIdentifier());
                if (rObj.GetSubList())
                    a += "[" + kinds(*rObj.GetSubList()) + "]";
            }
            return a;
        };
        EXPECT_EQ(kinds(*pSlide), c.aKinds) << c.pWhy;
    }
}

// POI's composed deck saved as a package: python3-odf reads the groups in groups, the six
// arrow heads' markers, the glued connectors' shapes and the runs' typefaces the office has.
TEST_F(PptShapesTest, TheComposedDeckSavedAsAPackageIsWhatPython3OdfReads)
{
    const std::string aFile = maDir.file("composed.ppt");
    poi({"composed", aFile});
    TestShell aShell;
    ASSERT_EQ(import(aShell, aFile), "");
    const std::string aOdp = maDir.file("composed.odp");
    {
        QfxMedium aMedium(OUString::fromUtf8(aOdp), STREAM_WRITE);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, aShell, true);
        ASSERT_TRUE(aFilter.ExportDocument());
        aFilterMedium.Commit();
    }
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf.namespaces import DRAWNS, STYLENS, FONS
doc = load(sys.argv[1])
def kids(e, name):
    return [c for c in e.childNodes if c.nodeType == c.ELEMENT_NODE and c.qname == (DRAWNS, name)]
def tree(e):
    out = []
    for c in e.childNodes:
        if c.nodeType != c.ELEMENT_NODE or c.qname[0] != DRAWNS:
            continue
        out.append(c.qname[1] + ("[" + " ".join(tree(c)) + "]" if c.qname[1] == "g" else ""))
    return out
def walk(e, qname):
    if e.nodeType == e.ELEMENT_NODE and e.qname == qname:
        yield e
    for c in e.childNodes:
        yield from walk(c, qname)
markers = list(walk(doc.styles, (DRAWNS, "marker")))
pages = list(walk(doc.presentation, (DRAWNS, "page")))
print("groups", " ".join(tree(pages[0])))
names = {m.getAttrNS(DRAWNS, "name") for m in markers}
heads = 0
for props in walk(doc.automaticstyles, (STYLENS, "graphic-properties")):
    for end in ("marker-start", "marker-end"):
        heads += props.getAttrNS(DRAWNS, end) in names
print("arrow heads", heads)
ids = {}
for c in pages[3].childNodes:
    if c.nodeType == c.ELEMENT_NODE and c.getAttrNS(DRAWNS, "id"):
        ids[c.getAttrNS(DRAWNS, "id")] = c.qname[1]
for c in kids(pages[3], "connector"):
    print("connector", ids.get(c.getAttrNS(DRAWNS, "start-shape")),
          ids.get(c.getAttrNS(DRAWNS, "end-shape")))
fonts = set()
for st in doc.automaticstyles.childNodes + doc.styles.childNodes:
    for t in st.childNodes if st.nodeType == st.ELEMENT_NODE else []:
        if t.qname == (STYLENS, "text-properties"):
            f = t.getAttrNS(STYLENS, "font-name") or t.getAttrNS(FONS, "font-family")
            if f:
                fonts.add(f.strip("'"))
print("fonts", "Courier New" in fonts, "DejaVu Serif" in fonts)
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aOdp}, &aOut), 0)
        << "python3-odf (python3-odf) could not read the package: " << aOut;
    EXPECT_EQ(aOut, "groups g[rect g[ellipse rect custom-shape]] g[rect rect]\n"
                    "arrow heads 6\n"
                    "connector rect rect\n"
                    "connector rect ellipse\n"
                    "fonts True True\n");
}
} // namespace pptshapestest
} // namespace
