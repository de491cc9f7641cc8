// The CGM filter through a stand-in filter library: what the import result means for the
// document, and the failures that call nothing.
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <filter/cgm/cgmfilter.hxx>
#include <module/qdmod.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/xitems.hxx>

#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using rtl::OUString;

class CgmShellOfTest : public qd::FilterShell
{
public:
    explicit CgmShellOfTest(qd::DrawDocShell& rShell) : mrShell(rShell) {}
    QdDrawDocument* GetDoc() override { return mrShell.GetDoc(); }
    DocumentType GetDocumentType() const override { return mrShell.GetDocumentType(); }
    bool IsEmbedded() const override { return false; }
    void ClearUndoBuffer() override {}

private:
    qd::DrawDocShell& mrShell;
};

std::string cgmRead(const std::string& rPath)
{
    std::ifstream aIn(rPath);
    std::ostringstream aOut;
    aOut << aIn.rdbuf();
    return aOut.str();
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
        std::ofstream(aPath) << rAnswer;
        QfxFilter aFilter(u"CGM - Computer Graphics Metafile", u"*.cgm", QFX_FILTER_IMPORT,
                          u"impress_CGM_Computer_Graphics_Metafile",
                          u"com.tav.quor.presentation.PresentationDocument", pLibrary);
        QfxMedium aMedium(OUString::fromUtf8(aPath), STREAM_READ, false, &aFilter);
        qd::FilterMedium aFilterMedium(aMedium);
        CgmShellOfTest aShell(maShell);
        QdCGMFilter aCgm(aFilterMedium, aShell, true);
        return aCgm.Import();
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

TEST_F(CgmFilterTest, ExportHandsTheLibraryThePathAndModel)
{
    maShell.GetDoc()->CreateFirstPages();
    const std::string aPath = maDir.file("out.cgm");
    QfxFilter aFilter(u"CGM - Computer Graphics Metafile", u"*.cgm", QFX_FILTER_EXPORT,
                      u"impress_CGM_Computer_Graphics_Metafile",
                      u"com.tav.quor.presentation.PresentationDocument", u"qdcgmstandin");
    QfxMedium aMedium(OUString::fromUtf8(aPath), STREAM_WRITE | STREAM_TRUNC, false, &aFilter);
    qd::FilterMedium aFilterMedium(aMedium);
    CgmShellOfTest aShell(maShell);
    QdCGMFilter aCgm(aFilterMedium, aShell, true);
    ASSERT_TRUE(aCgm.ExportDocument());
    EXPECT_EQ(cgmRead(aPath), "export model\n");
}

} // namespace
