// The CGM filter through a stand-in filter library: what the import result means for the
// document, and the failures that call nothing; then through the office's own CGM library with
// metafiles GNU plotutils writes.
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <filter/cgm/cgmfilter.hxx>
#include <module/qdmod.hxx>
#include <unoapi/unomodel.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <osl/file.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/xitems.hxx>

#include <runcommand.hxx>
#include "shelloftest.hxx"
#include <tempdir.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using rtl::OUString;

std::string cgmRead(const std::string& rPath)
{
    std::ifstream aIn(rPath);
    std::ostringstream aOut;
    aOut << aIn.rdbuf();
    return aOut.str();
}

// One import or export of the file through the CGM filter with the library named.
bool runCgm(qd::DrawDocShell& rShell, const std::string& rPath, bool bExport,
            const char16_t* pLibrary)
{
    QfxFilter aFilter(u"CGM - Computer Graphics Metafile", u"*.cgm",
                      bExport ? QFX_FILTER_EXPORT : QFX_FILTER_IMPORT,
                      u"impress_CGM_Computer_Graphics_Metafile",
                      u"com.tav.quor.presentation.PresentationDocument", pLibrary);
    QfxMedium aMedium(OUString::fromUtf8(rPath),
                      bExport ? STREAM_WRITE | STREAM_TRUNC : STREAM_READ, false, &aFilter);
    qd::FilterMedium aFilterMedium(aMedium);
    ShellOfTest aShell(rShell);
    QdCGMFilter aCgm(aFilterMedium, aShell, true);
    return bExport ? aCgm.ExportDocument() : aCgm.Import();
}

struct CgmFilterTest : ::testing::Test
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

    // Runs the import of a file whose content is the stand-in library's answer.
    bool import(const std::string& rAnswer, const char16_t* pLibrary = u"qdcgmstandin")
    {
        const std::string aPath = maDir.file("picture.cgm");
        std::ofstream(aPath, std::ios::binary) << rAnswer;
        return runCgm(maShell, aPath, false, pLibrary);
    }

    // The first pages, the slide's layout giving the master its background object.
    void makePages()
    {
        maShell.GetDoc()->CreateFirstPages();
        maShell.GetDoc()->GetQdPage(0, PK_STANDARD)->CreateTitleAndLayout(true, true);
    }

    // The solid colour of the first master's background object, or "none".
    std::string background()
    {
        QdPage* pMaster = maShell.GetDoc()->GetMasterQdPage(0, PK_STANDARD);
        QdrObject* pObj = pMaster ? pMaster->GetPresObj(PRESOBJ_BACKGROUND) : nullptr;
        if (!pObj)
            return "no object";
        const QfxItemSet& rSet = pObj->GetMergedItemSet();
        const auto& rStyle = static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE));
        if (rStyle.GetValue() != XFILL_SOLID)
            return "none";
        const Color c =
            static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue();
        return std::to_string(c.GetRed()) + " " + std::to_string(c.GetGreen()) + " " +
               std::to_string(c.GetBlue());
    }

    qd::DrawDocShell maShell;
    quortest::TempDir maDir{"qd-cgmfilter"};
};

TEST_F(CgmFilterTest, EmptyDocumentGetsItsPagesFirst)
{
    ASSERT_EQ(maShell.GetDoc()->GetPageCount(), 0);
    ASSERT_TRUE(import("00FFFFFF"));
    EXPECT_GT(maShell.GetDoc()->GetPageCount(), 0);
    EXPECT_EQ(cgmRead(maDir.file("picture.cgm.call")), "import 20101 model\n");
}

TEST_F(CgmFilterTest, NoColourLeavesTheBackgroundAlone)
{
    makePages();
    const std::string aBefore = background();
    ASSERT_NE(aBefore, "no object");
    ASSERT_TRUE(import("FFFFFFFF"));
    EXPECT_EQ(background(), aBefore);
}

TEST_F(CgmFilterTest, ReportedColourFillsTheMasterBackground)
{
    makePages();
    // The top byte is not part of the colour.
    ASSERT_TRUE(import("7FFF8040"));
    EXPECT_EQ(background(), "255 128 64");
}

TEST_F(CgmFilterTest, MasterWithoutBackgroundObjectStillSucceeds)
{
    makePages();
    QdPage* pMaster = maShell.GetDoc()->GetMasterQdPage(0, PK_STANDARD);
    ASSERT_NE(pMaster, nullptr);
    if (QdrObject* pObj = pMaster->GetPresObj(PRESOBJ_BACKGROUND))
        delete pMaster->RemoveObject(pObj->GetOrdNum());
    ASSERT_EQ(pMaster->GetPresObj(PRESOBJ_BACKGROUND), nullptr);
    EXPECT_TRUE(import("00102030"));
    EXPECT_EQ(background(), "no object");
}

TEST_F(CgmFilterTest, FailuresCallNothingOrAnswerZero)
{
    EXPECT_FALSE(import("0"));
    EXPECT_TRUE(std::filesystem::exists(maDir.file("picture.cgm.call")));
    std::filesystem::remove(maDir.file("picture.cgm.call"));
    EXPECT_FALSE(import("00FFFFFF", u"no_such_cgm_library"));
    EXPECT_FALSE(import("00FFFFFF", u""));
    EXPECT_FALSE(std::filesystem::exists(maDir.file("picture.cgm.call")));
}

namespace quor = com::tav::quor;

// The shapes of a page: their kind (the service name without its module) and, for texts, the text.
std::vector<std::string> shapesOf(qd::DrawDocShell& rShell, sal_Int32 nPage)
{
    quor::orv::Reference<quor::drawing::XDrawPagesSupplier> xSupplier(
        rShell.GetDoc()->getOrvModel(), quor::orv::QUERY_THROW);
    quor::orv::Reference<quor::drawing::XDrawPage> xPage;
    xSupplier->getPageCollection()->getByIndex(nPage) >>= xPage;
    std::vector<std::string> aOut;
    for (sal_Int32 i = 0; xPage.is() && i < xPage->getCount(); ++i)
    {
        quor::orv::Reference<quor::drawing::XShape> xShape;
        xPage->getByIndex(i) >>= xShape;
        std::string aType(xShape->getShapeType().toUtf8().view());
        aType = aType.substr(aType.rfind('.') + 1);
        quor::orv::Reference<quor::text::XSimpleText> xText(xShape, quor::orv::QUERY);
        if (aType == "TextShape" && xText.is())
            aType += " " + std::string(xText->getString().toUtf8().view());
        aOut.push_back(aType);
    }
    return aOut;
}

// The character height of a page's shape's text, in points.
float charHeightOf(qd::DrawDocShell& rShell, sal_Int32 nShape)
{
    quor::orv::Reference<quor::drawing::XDrawPagesSupplier> xSupplier(
        rShell.GetDoc()->getOrvModel(), quor::orv::QUERY_THROW);
    quor::orv::Reference<quor::drawing::XDrawPage> xPage;
    xSupplier->getPageCollection()->getByIndex(0) >>= xPage;
    quor::orv::Reference<quor::text::XSimpleText> xText;
    xPage->getByIndex(nShape) >>= xText;
    quor::orv::Reference<quor::text::XTextCursor> xCursor = xText->createTextCursor();
    xCursor->gotoStart(false);
    xCursor->gotoEnd(true);
    float fHeight = 0;
    quor::orv::Reference<quor::beans::XPropertySet>(xCursor, quor::orv::QUERY_THROW)
        ->getPropertyValue(u"CharHeight") >>= fHeight;
    return fHeight;
}

std::string pic2plot(const std::string& rPic)
{
    std::string aOut, aErr;
    EXPECT_EQ(quortest::run({"pic2plot", "-T", "cgm"}, &aOut, ".PS\n" + rPic + ".PE\n", &aErr,
                            {{"CGM_MAX_VERSION", "1"}}),
              0)
        << "pic2plot (plotutils) did not run: " << aErr;
    return aOut;
}

TEST_F(CgmFilterTest, APlotutilsDrawingBecomesShapesAndIsWrittenBack)
{
    makePages();
    const std::string aMasterBackground = background();
    ASSERT_TRUE(import(pic2plot("box wid 2 ht 1 \"Hello\"\n"
                                "circle rad 0.5 at (3, 0.5)\n"
                                "line from (0,-1) to (2,-2) to (4,-1)\n"),
                       u"qcgm"));
    const std::vector<std::string> aExpected = {"RectangleShape", "TextShape Hello", "EllipseShape",
                                                "PolyLineShape"};
    ASSERT_EQ(shapesOf(maShell, 0), aExpected);
    // White is the picture's background: the master keeps its own.
    EXPECT_EQ(background(), aMasterBackground);

    // Geometry as pic gave it: the circle as high as the box, right of it, the line below.
    quor::orv::Reference<quor::drawing::XDrawPagesSupplier> xSupplier(
        maShell.GetDoc()->getOrvModel(), quor::orv::QUERY_THROW);
    quor::orv::Reference<quor::drawing::XDrawPage> xPage;
    xSupplier->getPageCollection()->getByIndex(0) >>= xPage;
    const auto shape = [&xPage](sal_Int32 i)
    {
        quor::orv::Reference<quor::drawing::XShape> x;
        xPage->getByIndex(i) >>= x;
        return x;
    };
    const quor::awt::Size aBox = shape(0)->getSize();
    EXPECT_NEAR(aBox.Width, 2 * aBox.Height, 10);
    EXPECT_NEAR(shape(2)->getSize().Height, aBox.Height, 10);
    EXPECT_GT(shape(2)->getPosition().X, shape(0)->getPosition().X + aBox.Width);
    EXPECT_GT(shape(3)->getPosition().Y, shape(0)->getPosition().Y + aBox.Height);
    quor::orv::Reference<quor::beans::XPropertySet> xBox(shape(0), quor::orv::QUERY_THROW);
    EXPECT_TRUE(xBox->getPropertyValue(u"FillStyle") ==
                quor::orv::Any(quor::drawing::FillStyle_NONE));

    // Written as CGM by the same library and read into another document, the page is the same.
    const std::string aPath = maDir.file("written.cgm");
    ASSERT_TRUE(runCgm(maShell, aPath, true, u"qcgm"));
    qd::DrawDocShell aOther;
    ASSERT_TRUE(runCgm(aOther, aPath, false, u"qcgm"));
    EXPECT_EQ(shapesOf(aOther, 0), aExpected);
    // The text keeps its height (pic's 10 points at the picture's scale) through both ways.
    const float fHeight = charHeightOf(maShell, 1);
    EXPECT_GT(fHeight, 4.0f);
    EXPECT_LT(fHeight, 12.0f);
    EXPECT_NEAR(charHeightOf(aOther, 1), fHeight, 0.1);
}

// What the desktop does with a file its type detection names a CGM metafile: the model's load
// with the URL and the registered filter's name, whose user data names the library.
TEST_F(CgmFilterTest, TheModelLoadsAMetafileByURLAndFilterName)
{
    namespace beans = com::tav::quor::beans;
    QfxFilter::RegisterFilter(
        std::make_unique<QfxFilter>(u"CGM - Computer Graphics Metafile", u"*.cgm",
                                    QFX_FILTER_IMPORT, u"impress_CGM_Computer_Graphics_Metafile",
                                    u"com.tav.quor.presentation.PresentationDocument", u"qcgm"));
    const auto load = [](qd::DrawDocShell& rShell, const std::string& rPath)
    {
        OUString aURL;
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), aURL);
        beans::PropertyValue aArgs[2];
        aArgs[0].Name = u"URL";
        aArgs[0].Value <<= aURL;
        aArgs[1].Name = u"FilterName";
        aArgs[1].Value <<= OUString(u"CGM - Computer Graphics Metafile");
        static_cast<QdXBrevantDocument*>(rShell.GetBaseModel())
            ->load(quor::orv::Sequence<beans::PropertyValue>(aArgs, 2));
    };
    const std::string aPath = maDir.file("byurl.cgm");
    const std::string aGood = pic2plot("box\ncircle\n");
    std::ofstream(aPath, std::ios::binary) << aGood;
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    {
        qd::DrawDocShell aShell;
        try
        {
            load(aShell, aPath);
        }
        catch (const quor::orv::Exception& e)
        {
            FAIL() << e.Message.toUtf8().view();
        }
        const std::vector<std::string> aExpected = {"RectangleShape", "EllipseShape"};
        EXPECT_EQ(shapesOf(aShell, 0), aExpected);
    }
    {
        std::ofstream(aPath, std::ios::binary) << aGood.substr(0, aGood.size() - 10);
        qd::DrawDocShell aShell;
        EXPECT_THROW(load(aShell, aPath), quor::io::IOException);
        for (sal_uInt16 i = 0; i < aShell.GetDoc()->GetQdPageCount(PK_STANDARD); ++i)
            EXPECT_EQ(aShell.GetDoc()->GetQdPage(i, PK_STANDARD)->GetObjCount(), 0u);
    }
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}

TEST_F(CgmFilterTest, ADamagedMetafileFailsAndDrawsNothing)
{
    makePages();
    std::string aGood = pic2plot("box\ncircle\nline\n");
    ASSERT_GT(aGood.size(), 100u);
    EXPECT_FALSE(import(aGood.substr(0, aGood.size() / 2), u"qcgm"));
    EXPECT_TRUE(shapesOf(maShell, 0).empty());
}

TEST_F(CgmFilterTest, ExportHandsTheLibraryThePathAndModel)
{
    maShell.GetDoc()->CreateFirstPages();
    const std::string aPath = maDir.file("out.cgm");
    ASSERT_TRUE(runCgm(maShell, aPath, true, u"qdcgmstandin"));
    EXPECT_EQ(cgmRead(aPath), "export model\n");
}

} // namespace
