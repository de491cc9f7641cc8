// The outline view over a presentation's slides and an outline handed to the module as rich
// text: pandoc's outline of three slides becomes three slides with titles and outline text,
// in a new frame whose framework shows the outline view.
#include "factorymodules.hxx"
#include "viewframetest.hxx"

#include <docshell/drawdocshell.hxx>
#include <view/outlineview.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <viewshell/panechildwindows.hxx>
#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <module/qdmod.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>

#include <appframe/childwin.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <basetools/stream.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <office/context.hxx>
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
    "*First slide(-1)",    "point one(0)", "point two(0)", "sub point é(1)",
    "*Second {slide}(-1)", "alpha(0)",     "*Third(-1)",   "omega(0)"};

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
    EXPECT_EQ(std::vector<std::string>{"*(-1)"}, outlineOf(view().GetOutliner()));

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
    view().SelectSlideTitle(pThird);
    ASSERT_TRUE(view().GetActiveOutlinerView());
    EXPECT_EQ(6, view().GetActiveOutlinerView()->GetSelection().nStartPara);
    EXPECT_EQ(pThird, mpShell->GetActualPage());
    view().SelectSlideTitle(doc().GetMasterQdPage(0, PK_STANDARD));
    view().SelectSlideTitle(nullptr);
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
    EXPECT_EQ((std::vector<std::string>{"*lead(-1)", "deep(1)"}), outlineOf(view().GetOutliner()));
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

// ---- the module command: a new presentation in the outline view ---------------------------

// Lock bytes over a stream that give their data in small blocks, say "pending" now and then,
// and may fail from some position on.
class TrickleLockBytes : public QvLockBytes
{
public:
    TrickleLockBytes(QvStream* pStream, sal_Size nFailAt)
        : QvLockBytes(pStream, true), mnFailAt(nFailAt)
    {
    }
    ErrCode ReadAt(sal_uInt64 nPos, void* pBuffer, sal_Size nCount, sal_Size* pRead) const override
    {
        *pRead = 0;
        if (++mnCalls % 3 == 0)
            return ERRCODE_IO_PENDING;
        if (nPos >= mnFailAt)
            return QVSTREAM_READ_ERROR;
        const ErrCode nError =
            QvLockBytes::ReadAt(nPos, pBuffer, std::min<sal_Size>(nCount, 7), pRead);
        return nError == ERRCODE_NONE && *pRead == 7 ? ERRCODE_IO_PENDING : nError;
    }

private:
    sal_Size mnFailAt;
    mutable int mnCalls = 0;
};

class OutlineToPresentation : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void SetUp() override
    {
        Application::ImplResetForTest();
        ::Window::ImplResetForTest();
        qd::LeftPaneBrevantChildWindow::RegisterChildWindow(true, nullptr);
        qd::LeftPaneDrawChildWindow::RegisterChildWindow(true, nullptr);
        qd::RightPaneChildWindow::RegisterChildWindow(true, nullptr);
        mxServices =
            new Services(true,
                         [](Services& rContext)
                         {
                             return orv::Reference<orv::XInterface>(
                                 static_cast<cppo::OWeakObject*>(new FactoryModules(&rContext)));
                         });
        office::setProcessComponentContext(mxServices.get());
        qd::InitDrawModule();
        mpModule = QdModule::Get();
        mpHostShell = newPresentation();
        mpHostFrame = std::make_unique<QfxViewFrame>(mpHostShell.get(), true);
        mpHostFrame->GetDispatcher()->Push(*mpModule);
        mpHostFrame->GetDispatcher()->Flush();
    }
    void TearDown() override
    {
        mpHostFrame->GetDispatcher()->Pop(*mpModule);
        mpHostFrame->GetDispatcher()->Flush();
        QfxViewFrame::CloseAllOpened();
        mpHostFrame.reset();
        mpHostShell.reset();
        qd::ExitDrawModule();
        office::setProcessComponentContext({});
        QfxChildWindow::ImplResetFactoriesForTest();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }

    /** Runs the command with the outline (none: no argument) and, when given, a frame. */
    bool send(QvLockBytes* pOutline, QfxFrame* pFrame = nullptr)
    {
        QfxRequest aReq(10443, QFX_CALLMODE_SYNCHRON, mpHostFrame->GetDispatcher()->GetPool());
        if (pOutline)
            aReq.AppendItem(QfxLockBytesItem(10443, pOutline));
        if (pFrame)
            aReq.AppendItem(QfxFrameItem(5598, pFrame));
        mpModule->OpenOutlineAsPresentation(aReq);
        return aReq.IsDone();
    }
    static QvStream* streamOf(const std::string& s)
    {
        auto* pStream = new QvMemoryStream(512, 64);
        pStream->Write(s.data(), s.size());
        pStream->Seek(0);
        return pStream;
    }
    static QvLockBytes* bytes(const std::string& s) { return new QvLockBytes(streamOf(s), true); }
    /** The frames besides the host's. */
    std::vector<QfxViewFrame*> newFrames() const
    {
        std::vector<QfxViewFrame*> aFrames;
        for (QfxViewFrame* p = QfxViewFrame::GetFirst(nullptr, false); p;
             p = QfxViewFrame::GetNext(*p, nullptr, false))
            if (p != mpHostFrame.get())
                aFrames.push_back(p);
        return aFrames;
    }
    /** Turns the main loop until the framework has done its queued work. */
    static void settle()
    {
        for (int i = 0; i < 6; ++i)
        {
            Application::ProcessPending();
            Application::AdvanceTime(1500);
        }
    }
    static qd::DrawDocShell* docShellOf(QfxViewFrame* pFrame)
    {
        return dynamic_cast<qd::DrawDocShell*>(pFrame->GetObjectShell());
    }
    static qd::ViewShellBase* baseOf(QfxViewFrame* pFrame)
    {
        return dynamic_cast<qd::ViewShellBase*>(pFrame->GetViewShell());
    }
    static qd::OutlineViewShell* outlineShellOf(QfxViewFrame* pFrame)
    {
        qd::ViewShellBase* pBase = baseOf(pFrame);
        auto pShell = pBase ? pBase->GetMainViewShell() : nullptr;
        return dynamic_cast<qd::OutlineViewShell*>(pShell.get());
    }

    rtl::Reference<Services> mxServices;
    QdModule* mpModule = nullptr;
    std::unique_ptr<qd::DrawDocShell> mpHostShell;
    std::unique_ptr<QfxViewFrame> mpHostFrame;
};

TEST_F(OutlineToPresentation, PandocsOutlineOpensAsThreeSlidesInTheOutlineView)
{
    EXPECT_TRUE(send(bytes(pandocRtf(THREE_SLIDES))));
    const std::vector<QfxViewFrame*> aFrames = newFrames();
    ASSERT_EQ(1u, aFrames.size());
    qd::DrawDocShell* pDocShell = docShellOf(aFrames[0]);
    ASSERT_TRUE(pDocShell);
    ASSERT_TRUE(baseOf(aFrames[0])) << "the frame has no view shell base";
    // The outline view is the new frame's first view, active already: the outline was read
    // at once.
    EXPECT_EQ(THREE_SLIDES_SLIDES, slidesOf(*pDocShell->GetDoc()));
    settle();

    qd::OutlineViewShell* pShell = outlineShellOf(aFrames[0]);
    ASSERT_TRUE(pShell) << "the outline view is not the frame's main view";
    EXPECT_EQ(THREE_SLIDES_SLIDES, slidesOf(*pDocShell->GetDoc()));
    EXPECT_EQ(THREE_SLIDES_OUTLINE, outlineOf(pShell->GetOutlineView()->GetOutliner()));
    // Every slide had its preview updated, the first one last; it is the actual page.
    QdPage* pFirst = pDocShell->GetDoc()->GetQdPage(0, PK_STANDARD);
    EXPECT_EQ(4u, pShell->GetPreviewUpdateCount());
    EXPECT_EQ(pFirst, pShell->GetPreviewPage());
    EXPECT_EQ(pFirst, pShell->GetActualPage());
    EXPECT_EQ(0, pDocShell->GetUndoManager()->GetUndoActionCount());
}

TEST_F(OutlineToPresentation, OneParagraphIsATitleWithTheFirstSlidesTitleStyle)
{
    EXPECT_TRUE(send(bytes("{\\rtf1 {\\b\\fs48 Lonely}}")));
    ASSERT_EQ(1u, newFrames().size());
    settle();
    qd::OutlineViewShell* pShell = outlineShellOf(newFrames()[0]);
    ASSERT_TRUE(pShell);
    const ::Outliner& rOutliner = pShell->GetOutlineView()->GetOutliner();
    EXPECT_EQ(std::vector<std::string>{"*Lonely(-1)"}, outlineOf(rOutliner));
    EXPECT_TRUE(rOutliner.GetCharAttribs(0).empty());
    const QdPage* pFirst = docShellOf(newFrames()[0])->GetDoc()->GetQdPage(0, PK_STANDARD);
    EXPECT_EQ(pFirst->GetStyleSheetForPresObj(PRESOBJ_TITLE), rOutliner.GetStyleSheet(0));
    EXPECT_EQ(std::vector<std::string>{"Lonely |"},
              slidesOf(*docShellOf(newFrames()[0])->GetDoc()));
}

TEST_F(OutlineToPresentation, NoOutlineMakesNoDocumentAndEmptyOrDamagedTextAnEmptySlide)
{
    // Without the outline argument nothing is made.
    EXPECT_TRUE(send(nullptr));
    EXPECT_TRUE(newFrames().empty());

    // Lock bytes without a stream, zero bytes and damaged text: a new presentation with its
    // one empty slide.
    EXPECT_TRUE(send(new QvLockBytes));
    EXPECT_TRUE(send(bytes("")));
    EXPECT_TRUE(send(bytes("{\\rtf1 {\\b never closed")));
    const std::vector<QfxViewFrame*> aFrames = newFrames();
    ASSERT_EQ(3u, aFrames.size());
    settle();
    for (QfxViewFrame* pFrame : aFrames)
    {
        ASSERT_TRUE(outlineShellOf(pFrame));
        EXPECT_EQ(std::vector<std::string>{" |"}, slidesOf(*docShellOf(pFrame)->GetDoc()));
    }
}

TEST_F(OutlineToPresentation, ALockBytesSourceThatTricklesOrFailsGivesWhatCame)
{
    const std::string sRtf = pandocRtf(THREE_SLIDES);
    EXPECT_TRUE(send(new TrickleLockBytes(streamOf(sRtf), std::string::npos)));
    ASSERT_EQ(1u, newFrames().size());
    settle();
    EXPECT_EQ(THREE_SLIDES_SLIDES, slidesOf(*docShellOf(newFrames()[0])->GetDoc()));

    // Failing before the end: what came is read, here cut off and so refused as a whole.
    EXPECT_TRUE(send(new TrickleLockBytes(streamOf(sRtf), sRtf.size() / 2)));
    ASSERT_EQ(2u, newFrames().size());
    settle();
    EXPECT_EQ(std::vector<std::string>{" |"}, slidesOf(*docShellOf(newFrames()[1])->GetDoc()));
}

TEST_F(OutlineToPresentation, AGivenFrameShowsTheNewDocumentAndNoFrameIsMade)
{
    std::unique_ptr<QfxObjectShell> pFirst = newPresentation();
    QfxViewFrame* pTarget = QfxViewFrame::CreateViewFrame(std::move(pFirst), 1, false);
    ASSERT_TRUE(pTarget);
    settle();
    const std::vector<QfxViewFrame*> aBefore = newFrames();

    EXPECT_TRUE(send(bytes(pandocRtf(THREE_SLIDES)), &pTarget->GetFrame()));
    EXPECT_EQ(aBefore, newFrames());
    // The frame shows the normal view first: the outline waits for the outline view.
    qd::DrawDocShell* pNew = docShellOf(pTarget);
    ASSERT_TRUE(pNew);
    EXPECT_EQ(std::vector<std::string>{" |"}, slidesOf(*pNew->GetDoc()));
    settle();
    qd::OutlineViewShell* pShell = outlineShellOf(pTarget);
    ASSERT_TRUE(pShell) << "the given frame does not show the outline view";
    EXPECT_EQ(THREE_SLIDES_SLIDES, slidesOf(*docShellOf(pTarget)->GetDoc()));

    // A frame closed before its outline view came: the waiting reader never runs on the dead
    // window or its document.
    QfxViewFrame* pClosing = QfxViewFrame::CreateViewFrame(newPresentation(), 1, false);
    ASSERT_TRUE(pClosing);
    EXPECT_TRUE(send(bytes(pandocRtf(THREE_SLIDES)), &pClosing->GetFrame()));
    EXPECT_TRUE(pClosing->DoClose());
    settle();
}

TEST_F(OutlineToPresentation, TheCommandRunsThroughTheDispatcherByName)
{
    QfxAllItemSet aArgs(mpHostFrame->GetDispatcher()->GetPool());
    aArgs.Put(QfxLockBytesItem(10443, bytes(pandocRtf(THREE_SLIDES))));
    mpHostFrame->GetDispatcher()->Execute(rtl::OUString(u".orv:SendOutlineToBrevant"),
                                          QFX_CALLMODE_SYNCHRON, &aArgs);
    EXPECT_EQ(QfxDispatchError::None, mpHostFrame->GetDispatcher()->GetLastError());
    ASSERT_EQ(1u, newFrames().size());
    settle();
    EXPECT_EQ(THREE_SLIDES_SLIDES, slidesOf(*docShellOf(newFrames()[0])->GetDoc()));
}
} // namespace
