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
#include "shelloftest.hxx"
#include <module/qdmod.hxx>
#include <viewshell/previewrenderer.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <osl/file.hxx>
#include <pptexport/shapetypes.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/storage.hxx>

#include <popplerpdf.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XStorable.hxx>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <fstream>
#include <sstream>

namespace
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

} // namespace

namespace
{
// The slide painted at the size into the PNG file.
void paintSlide(qd::DrawDocShell& rShell, sal_uInt16 nSlide, const Size& rSize,
                const std::string& rPath)
{
    qd::PreviewRenderer aRenderer(nullptr, false);
    const Bitmap aBitmap =
        aRenderer.RenderPage(rShell.GetDoc()->GetQdPage(nSlide, PK_STANDARD), rSize, OUString())
            .GetBitmap();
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
    ASSERT_EQ(rSlide.GetObjCount(), 6u);
    EXPECT_EQ(rSlide.GetObj(4)->GetObjIdentifier(), OBJ_POLY);
    EXPECT_EQ(rSlide.GetObj(5)->GetObjIdentifier(), OBJ_PATHFILL);
    // In 1/100 mm, within the file's 1/576 inch: the group's 2 x 1 inches hold its 100 x 50
    // units, the rectangle at 0 to 40 of them, the ellipse at 60 to 100.
    const struct
    {
        long nLeft, nTop, nRight, nBottom;
    } aChildren[] = {{1270, 1270, 5334, 6350}, {7366, 1270, 11430, 6350}};
    for (int i = 0; i < 2; ++i)
    {
        const Rectangle r = rSlide.GetObj(sal_uInt32(i))->GetLogicRect();
        EXPECT_NEAR(r.Left(), aChildren[i].nLeft, 5) << i;
        EXPECT_NEAR(r.Top(), aChildren[i].nTop, 5) << i;
        EXPECT_NEAR(r.Right(), aChildren[i].nRight, 5) << i;
        EXPECT_NEAR(r.Bottom(), aChildren[i].nBottom, 5) << i;
    }
    EXPECT_EQ(rSlide.GetObj(2)->GetRotateAngle(), 33000); // 30 degrees clockwise
    EXPECT_EQ(rSlide.GetObj(3)->GetRotateAngle(), 27000);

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

// The shape lines of facts, with each dashed outline in the one dash the export writes.
std::string shapeLines(const std::string& rFacts, bool bOneDash)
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
        const std::size_t nDash = aLine.find(" dash ");
        if (bOneDash && nDash != std::string::npos && aLine.compare(nDash, 8, " dash 0 ") != 0 &&
            aLine.compare(nDash, std::string::npos, " dash 0") != 0)
        {
            const std::size_t nEnd = aLine.find(' ', nDash + 6);
            aLine.replace(nDash, nEnd == std::string::npos ? std::string::npos : nEnd - nDash,
                          " dash 6");
        }
        aOut += aLine + "\n";
    }
    return aOut;
}

// POI's deck through the import and, by the filter's name through the model's store, the
// binary export: POI reads every shape of the written file with the facts the office has of
// it (the export draws every dashed outline with the format's dash).
TEST_F(PptShapesTest, TheBinaryExportByItsFilterNameWritesWhatPoiReadsBack)
{
    QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
        u"impress_MS_PowerPoint_97", u"*.ppt", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN,
        u"impress_MS_PowerPoint_97", u"com.tav.quor.presentation.PresentationDocument", u"qppt"));
    const std::string aFile = maDir.file("shapes.ppt");
    poi({"write", aFile});
    qd::DrawDocShell aShell;
    ASSERT_TRUE(loadThroughShell(aShell, aFile));
    const std::string aOffice = shapeLines(officeFacts(*aShell.GetDoc()), true);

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

    const std::string aPoi = shapeLines(lines(poi({"read", aWritten})), false);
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
    EXPECT_EQ(shapeLines(officeFacts(aBack.aDoc), false), aOffice);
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
Bytes fileWithShape(const HandmadeShape& r)
{
    Bytes aOpt;
    for (const auto& [nId, nValue] : r.aProperties)
        aOpt = cat({aOpt, u16({nId}), u32({nValue})});
    Bytes aShape =
        cat({rec(sal_uInt16(2 | r.nType << 4), 0xF00A, u32({1025, 0xA00})),
             rec(sal_uInt16(3 | r.aProperties.size() << 4), 0xF00B, cat({aOpt, r.aComplex})),
             rec(0, 0xF010, u16({r.aAnchor[0], r.aAnchor[1], r.aAnchor[2], r.aAnchor[3]}))});
    if (!r.aCharRuns.empty())
        aShape = cat(
            {aShape, rec(0xF, 0xF00D,
                         cat({rec(0, 0x0F9F, u32({4})), rec(0, 0x0FA0, u16({'H', 'i'})),
                              rec(0, 0x0FA1, cat({u32({3}), u16({0}), u32({0}), r.aCharRuns}))}))});
    const Bytes aGroup = rec(0xF, 0xF004, rec(0x0012, 0xF00A, u32({1024, 0x005})));
    const Bytes aSlide = rec(
        0xF, 0x03EE,
        cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
             rec(0xF, 0x040C,
                 rec(0xF, 0xF002, rec(0xF, 0xF003, cat({aGroup, rec(0xF, 0xF004, aShape)}))))}));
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
} // namespace
