// The outline view over a presentation's slides: pandoc's outline of three slides becomes
// three slides with titles and outline text.
#include "viewframetest.hxx"

#include <DrawDocShell.hxx>
#include <OutlineView.hxx>
#include <OutlineViewShell.hxx>
#include <ViewShellBase.hxx>
#include <drawdoc.hxx>
#include <presobj.hxx>
#include <qdpage.hxx>
#include <qdundo.hxx>

#include <appframe/viewfrm.hxx>
#include <basetools/stream.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <uitools/style.hxx>

#include <runcommand.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace qdtest;
using rtl::OUString;

const char THREE_SLIDES[] = "# First slide\n\n- point one\n- point two\n    - sub point é\n\n"
                            "# Second {slide}\n\n- alpha\n\n# Third\n\n- omega\n";

/** The outline as pandoc writes it in rich text. */
std::string pandocRtf(const std::string& sMarkdown)
{
    std::string sRtf, sErr;
    const int nRc =
        quortest::run({"pandoc", "-s", "-f", "markdown", "-t", "rtf"}, &sRtf, sMarkdown, &sErr);
    EXPECT_EQ(0, nRc) << "pandoc could not write the outline (install pandoc): " << sErr;
    return sRtf;
}

std::string str(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

/** A slide as "title | point(depth) ...", from its placeholders' user text. */
std::string describe(const QdPage& rSlide)
{
    std::string s;
    const QdrObject* pTitle = rSlide.GetPresObj(PRESOBJ_TITLE);
    if (pTitle && !pTitle->IsEmptyPresObj() && pTitle->GetOutlinerParaObject())
        s = str(pTitle->GetOutlinerParaObject()->GetTextObject().GetText(0));
    s += " |";
    const QdrObject* pOutline = rSlide.GetPresObj(PRESOBJ_OUTLINE);
    if (pOutline && !pOutline->IsEmptyPresObj() && pOutline->GetOutlinerParaObject())
    {
        const OutlinerParaObject& rText = *pOutline->GetOutlinerParaObject();
        for (sal_uInt16 i = 0; i < rText.Count(); ++i)
            s += " " + str(rText.GetTextObject().GetText(i)) + "(" +
                 std::to_string(rText.GetDepth(i)) + ")";
    }
    return s;
}

std::vector<std::string> slidesOf(const QdDrawDocument& rDoc)
{
    std::vector<std::string> aSlides;
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
        aSlides.push_back(describe(*rDoc.GetQdPage(i, PK_STANDARD)));
    return aSlides;
}

/** The outline as "text(depth)" with a "*" for paragraphs that begin a page. */
std::vector<std::string> outlineOf(const ::Outliner& rOutliner)
{
    std::vector<std::string> aParas;
    for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
        aParas.push_back(
            (rOutliner.HasParaFlag(rOutliner.GetParagraph(i), PARAFLAG_ISPAGE) ? "*" : "") +
            str(rOutliner.GetText(i)) + "(" + std::to_string(rOutliner.GetDepth(i)) + ")");
    return aParas;
}

const std::vector<std::string> THREE_SLIDES_SLIDES = {
    "First slide | point one(0) point two(0) sub point é(1)", "Second {slide} | alpha(0)",
    "Third | omega(0)"};
const std::vector<std::string> THREE_SLIDES_OUTLINE = {
    "*First slide(0)",    "point one(1)", "point two(1)", "sub point é(2)",
    "*Second {slide}(0)", "alpha(1)",     "*Third(0)",    "omega(1)"};

std::unique_ptr<qd::DrawDocShell> newPresentation()
{
    auto pDocShell = std::make_unique<qd::DrawDocShell>(1, false, DOCUMENT_TYPE_IMPRESS);
    pDocShell->InitNew();
    pDocShell->GetDoc()->CreateFirstPages();
    pDocShell->GetDoc()->StopWorkStartupDelay();
    return pDocShell;
}

ErrCode readRtf(qd::OutlineViewShell& rShell, const std::string& sRtf)
{
    QvMemoryStream aStream(sRtf.data(), sRtf.size());
    return rShell.ReadOutline(aStream, rtl::OUString(), EE_FORMAT_RTF);
}

// ---- the outline view shell over a document ------------------------------------------------

class OutlineViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void SetUp() override
    {
        mpDocShell = newPresentation();
        mpFrame = makeShownFrame(*mpDocShell, Size(640, 480));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), mpDocShell->GetDoc());
        mpShell = std::make_unique<qd::OutlineViewShell>(mpFrame.get(), *mpBase,
                                                         &mpFrame->GetWindow(), nullptr);
    }
    void TearDown() override
    {
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        mpDocShell.reset();
    }
    QdDrawDocument& doc() { return *mpDocShell->GetDoc(); }
    qd::OutlineView& view() { return *mpShell->GetOutlineView(); }

    std::unique_ptr<qd::DrawDocShell> mpDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::OutlineViewShell> mpShell;
};

TEST_F(OutlineViewTest, AnOutlineFromPandocBecomesSlidesWithTitlesAndOutlineText)
{
    ASSERT_TRUE(mpShell->GetOutlineView());
    EXPECT_EQ(mpShell->GetOutlineView(), mpShell->GetView());
    // A new presentation's one slide is one empty title.
    EXPECT_EQ(std::vector<std::string>{"*(0)"}, outlineOf(view().GetOutliner()));

    ASSERT_EQ(ERRCODE_NONE, readRtf(*mpShell, pandocRtf(THREE_SLIDES)));
    EXPECT_EQ(THREE_SLIDES_SLIDES, slidesOf(doc()));
    EXPECT_EQ(THREE_SLIDES_OUTLINE, outlineOf(view().GetOutliner()));
    // The notes pages follow the slides.
    EXPECT_EQ(3, doc().GetQdPageCount(PK_NOTES));

    // Each paragraph has the style of its slide and level.
    const ::Outliner& rOutliner = view().GetOutliner();
    const QdPage& rSecond = *doc().GetQdPage(1, PK_STANDARD);
    ASSERT_TRUE(rOutliner.GetStyleSheet(4));
    EXPECT_EQ(rSecond.GetStyleSheetForPresObj(PRESOBJ_TITLE), rOutliner.GetStyleSheet(4));
    EXPECT_EQ(rSecond.GetStyleSheetForPresObj(PRESOBJ_OUTLINE), rOutliner.GetStyleSheet(5));
    ASSERT_TRUE(rOutliner.GetStyleSheet(3));
    EXPECT_NE(rOutliner.GetStyleSheet(1), rOutliner.GetStyleSheet(3));
    EXPECT_TRUE(str(rOutliner.GetStyleSheet(3)->GetName()).ends_with(" 2"))
        << str(rOutliner.GetStyleSheet(3)->GetName());

    // The slides read back into a new outline view give the same outline.
    qd::OutlineView aSecondView(*mpDocShell, &mpFrame->GetWindow(), nullptr);
    EXPECT_EQ(THREE_SLIDES_OUTLINE, outlineOf(aSecondView.GetOutliner()));

    // Selecting a page's title makes it the actual page.
    QdPage* pThird = doc().GetQdPage(2, PK_STANDARD);
    view().SelectPageTitle(pThird);
    EXPECT_EQ(6, view().GetSelection().nStartPara);
    EXPECT_EQ(pThird, mpShell->GetActualPage());
    view().SelectPageTitle(doc().GetMasterQdPage(0, PK_STANDARD));
    view().SelectPageTitle(nullptr);
    EXPECT_EQ(pThird, mpShell->GetActualPage());
}

TEST_F(OutlineViewTest, AShorterOutlineRemovesSlidesAndBadInputChangesNothing)
{
    ASSERT_EQ(ERRCODE_NONE, readRtf(*mpShell, pandocRtf(THREE_SLIDES)));

    // Damaged or foreign input is refused: the outline and the slides stay.
    for (const std::string& sBad : {std::string("{\\rtf1 {\\b cut off"), std::string("plain")})
    {
        EXPECT_EQ(QVSTREAM_FORMAT_ERROR, readRtf(*mpShell, sBad));
        EXPECT_EQ(THREE_SLIDES_SLIDES, slidesOf(doc()));
        EXPECT_EQ(THREE_SLIDES_OUTLINE, outlineOf(view().GetOutliner()));
    }

    // An outline starting with a point gets that point as its first title; the slides past
    // the outline's last title go, with their notes.
    ASSERT_EQ(ERRCODE_NONE,
              readRtf(*mpShell, "{\\rtf1{\\pard\\li360 lead\\par}{\\pard\\li720 deep\\par}}"));
    EXPECT_EQ((std::vector<std::string>{"*lead(0)", "deep(2)"}), outlineOf(view().GetOutliner()));
    EXPECT_EQ((std::vector<std::string>{"lead | deep(1)"}), slidesOf(doc()));
    EXPECT_EQ(1, doc().GetQdPageCount(PK_NOTES));

    // A slide whose outline text is gone shows its placeholder prompt again.
    ASSERT_EQ(ERRCODE_NONE, readRtf(*mpShell, "{\\rtf1 only\\par}"));
    EXPECT_EQ((std::vector<std::string>{"only |"}), slidesOf(doc()));
    const QdrObject* pOutline = doc().GetQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_OUTLINE);
    ASSERT_TRUE(pOutline);
    EXPECT_TRUE(pOutline->IsEmptyPresObj());

    // Closing writes what the outliner holds into the slides.
    ::Outliner& rOutliner = view().GetOutliner();
    rOutliner.Insert(rtl::OUString(u"added"), EE_PARA_ALL, 0);
    EXPECT_EQ(1, mpShell->PrepareClose());
    EXPECT_EQ((std::vector<std::string>{"only |", "added |"}), slidesOf(doc()));
}

} // namespace
