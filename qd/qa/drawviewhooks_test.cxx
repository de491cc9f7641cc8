// The draw view's hooks into the drawing view: the bottom limit of a master page's objects, the
// client view's painting at once, the shell following the marks and the model, placeholders
// kept on delete, and master page attributes going to the presentation styles.
#include "drawshellfixture.hxx"

#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/stlpool.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <modulebase/qdresid.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/drawview.hxx>
#include <view/formatclipboard.hxx>
#include <view/qdxfer.hxx>

#include <appframe/request.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <uitools/style.hxx>

#include <com/tav/quor/util/XSearchHyperlink_MR4V.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The rectangle goes onto the master first and then onto its slide, and the same call must end
// differently: just above the background object on the master, at the very bottom on the slide.
TEST(MasterOrder, OnAMasterPageNothingGoesBelowTheBackground)
{
    qdtest::useModuleResources();
    qd::DrawDocShell aDocShell(0, false, DOCUMENT_TYPE_IMPRESS);
    QdDrawDocument* pDoc = aDocShell.GetDoc();
    pDoc->CreateFirstPages();
    pDoc->StopWorkStartupDelay();
    QdPage* pSlide = pDoc->GetQdPage(0, PK_STANDARD);
    ASSERT_NE(pSlide, nullptr);
    pSlide->CreateTitleAndLayout(true, true);
    auto* pMaster = dynamic_cast<QdPage*>(&pSlide->TRG_GetMasterPage());
    ASSERT_NE(pMaster, nullptr);
    QdrObject* pBackground = pMaster->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_NE(pBackground, nullptr) << "the master has its background placeholder";

    // The view has no window, since the test reads order numbers and never looks at anything
    // painted.
    qd::DrawView aView(aDocShell, nullptr);
    struct Case
    {
        QdPage* pPage;
        bool bLimited;
    };
    for (const Case& r : {Case{pMaster, true}, Case{pSlide, false}})
    {
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
        r.pPage->InsertObject(pRect);
        aView.ShowQdrPage(r.pPage);
        aView.MarkObj(pRect, aView.GetQdrPageView());
        aView.PutMarkedToBtm();
        // The background's number is read after the move, so the check holds wherever the
        // background stands: with the background at 0 the rectangle must be at 1. On the slide the
        // rectangle must reach 0, below the placeholders made earlier.
        EXPECT_EQ(pRect->GetOrdNum(), r.bLimited ? pBackground->GetOrdNum() + 1 : 0u);
        // PutMarkedToBtm works on the marks, so this mark must be gone before the next round shows
        // another page and marks its own rectangle.
        aView.UnmarkAllObj();
    }
}

// Both kinds of view go through the same steps on the same slide. The one thing compared is
// whether the window still waits for a paint after a marked object has moved.
TEST(ClientViewPaint, AClientViewPaintsAtOnceWhereADrawViewInvalidates)
{
    qdtest::useModuleResources();
    qd::DrawDocShell aDocShell(0, false, DOCUMENT_TYPE_IMPRESS);
    QdDrawDocument* pDoc = aDocShell.GetDoc();
    pDoc->CreateFirstPages();
    pDoc->StopWorkStartupDelay();
    QdPage* pSlide = pDoc->GetQdPage(0, PK_STANDARD);
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    pSlide->InsertObject(pRect);
    // The rectangle is shared by the rounds and moved by 500 in each, so the second round starts
    // from 1500 instead of 1000. That does no harm, because its position is never checked.
    for (bool bClient : {false, true})
    {
        WorkWindow aWin;
        aWin.SetSizePixel(Size(300, 200));
        aWin.SetMapMode(MapMode(MAP_100TH_MM));
        aWin.Show();
        // The two branches give different pointer types. The conditional compiles because a
        // pointer to ClientView converts to one to its base DrawView, so the rest of the loop
        // handles both through the base.
        std::unique_ptr<qd::DrawView> pView =
            bClient ? std::make_unique<qd::ClientView>(aDocShell, &aWin)
                    : std::make_unique<qd::DrawView>(aDocShell, &aWin);
        pView->SetPageVisible(true);
        pView->ShowQdrPage(pSlide);
        // Showing the window and the page leaves areas to paint. They are painted now, and the
        // assertion below confirms it, so that an invalid window later can only come from the
        // move.
        aWin.Update(); // the first paint
        ASSERT_FALSE(aWin.IsInvalidated());
        pView->MarkObj(pRect, pView->GetQdrPageView());
        pView->MoveMarkedObj(Size(500, 0));
        // For the draw view (false) the window must be invalid after the move; for the client view
        // (true) it must already be painted, with nothing left to do.
        EXPECT_EQ(aWin.IsInvalidated(), !bClient) << bClient;
        pView->UnmarkAllObj();
        // The page is taken off the view while the window still exists. The view is declared after
        // the window and is therefore destroyed before it at the end of each round.
        pView->HideQdrPage();
    }
}

TEST(DrawViewVisible, TheShellScrollsARectangleIntoViewAndNothingForAnEmptyOne)
{
    qdtest::useModuleResources();
    qd::DrawDocShell aDocShell(0, false, DOCUMENT_TYPE_IMPRESS);
    QdDrawDocument* pDoc = aDocShell.GetDoc();
    pDoc->CreateFirstPages();
    pDoc->StopWorkStartupDelay();
    {
        // The frame, the base and the shell live in an inner block, so they are destroyed in the
        // order shell, base, frame before the resets after the block run.
        std::unique_ptr<QfxViewFrame> pFrame = qdtest::makeShownFrame(aDocShell, Size(500, 400));
        ::Window* pPane = new ::Window(&pFrame->GetWindow());
        pPane->SetPosSizePixel(Point(0, 0), Size(500, 400));
        qd::ViewShellBase aBase(pFrame.get(), pDoc);
        qd::DrawViewShell aShell(pFrame.get(), pPane, aBase, PK_STANDARD);
        aShell.Resize();
        auto* pView = dynamic_cast<qd::DrawView*>(aShell.GetView());
        ASSERT_NE(pView, nullptr);
        qd::Window& rWin = *aShell.GetActiveWindow();
        // The zoom makes the visible part of the page small enough for its lower right corner to
        // lie outside. The assertion on aBefore below guards this, as the scrolling check would
        // otherwise prove nothing.
        aShell.SetZoom(400);
        // Converts the window's pixel area to document units at each call, so the result follows
        // the scrolling, while aBefore keeps the area from before it.
        auto visible = [&]
        { return rWin.PixelToLogic(Rectangle(Point(0, 0), rWin.GetOutputSizePixel())); };
        const Rectangle aBefore = visible();
        const Size aPage = aShell.GetActualPage()->GetSize();
        // The square starts 1500 from the right and lower page edges and is 1000 wide and high, so
        // it ends 500 short of both edges and can be shown whole without scrolling past the page.
        const Rectangle aCorner(Point(aPage.Width() - 1500, aPage.Height() - 1500),
                                Size(1000, 1000));
        ASSERT_FALSE(aBefore.IsInside(aCorner));
        // A default-constructed rectangle is empty. The visible area must stay exactly the same,
        // not merely overlap with the old one.
        pView->MakeVisible(Rectangle(), rWin);
        EXPECT_EQ(visible(), aBefore) << "an empty rectangle moves nothing";
        pView->MakeVisible(aCorner, rWin);
        EXPECT_TRUE(visible().IsInside(aCorner));
    }
    ::Window::ImplResetForTest();
    Application::ImplResetForTest();
}

// A draw view shell over a presentation's document shell (so that its view is a draw view) on
// the first slide, which has a title and an outline placeholder.
class DrawViewHooks : public ::testing::Test
{
protected:
    // Builds from the document outwards: document shell, pages and layout, frame, base, view
    // shell, dispatcher. It ends by emptying everything the tests count, namely queued events,
    // undo actions and shown message boxes. If an assertion fails here, googletest skips the test
    // body but still runs TearDown.
    void SetUp() override
    {
        qdtest::useModuleResources();
        mpDocShell = std::make_unique<qd::DrawDocShell>(0, false, DOCUMENT_TYPE_IMPRESS);
        QdDrawDocument& rDoc = Doc();
        rDoc.CreateFirstPages();
        mpDocShell->InitNew();
        rDoc.StopWorkStartupDelay();
        mpSlide = rDoc.GetQdPage(0, PK_STANDARD);
        ASSERT_NE(mpSlide, nullptr);
        // Gives the slide the title and outline placeholders that the tests fetch with GetPresObj.
        mpSlide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
        mpFrame = qdtest::makeShownFrame(*mpDocShell, Size(500, 400));
        ::Window* pPane = new ::Window(&mpFrame->GetWindow());
        pPane->SetPosSizePixel(Point(0, 0), Size(500, 400));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &rDoc);
        mpShell = std::make_unique<qd::DrawViewShell>(mpFrame.get(), pPane, *mpBase, PK_STANDARD);
        mpShell->Resize();
        mpDispatcher = mpFrame->GetDispatcher();
        // Slots executed or queried through the dispatcher reach the view shell only because it is
        // pushed here, so tests working with slot numbers depend on this step.
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
        // The view belongs to the shell; this is a plain pointer to it, cast to the type whose
        // hooks are tested.
        mpView = dynamic_cast<qd::DrawView*>(mpShell->GetView());
        ASSERT_NE(mpView, nullptr);
        // Whatever the building of the page and the shell left for the loop's next turn runs now,
        // before a test begins to listen or count.
        Application::ProcessPending();
        // Tests compare the number of undo actions with fixed values such as 1 or 9, so the steps
        // recorded during the setup must not remain.
        Undo().Clear();
        ModalScript::Reset();
    }
    // Takes things down in the reverse order of SetUp. The dispatcher comes from the frame and
    // holds the shell, so the shell is popped while both exist, then destroyed before its base and
    // its frame.
    void TearDown() override
    {
        ModalScript::Reset();
        if (mpShell)
            mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        // The undo manager is reached through the document shell, so it has to be emptied before
        // that shell is reset. By now no view is left that could react to the objects going away.
        Undo().Clear();
        mpDocShell.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // This and Undo() go through mpDocShell at every call, so they may be used only between its
    // creation in SetUp and its reset in TearDown.
    QdDrawDocument& Doc() const { return *mpDocShell->GetDoc(); }
    qd::UndoManager& Undo() const { return *mpDocShell->GetUndoManager(); }
    // MarkObj adds to the marks already there, which other tests use to mark several objects.
    // Clearing them first makes this object the only one the next command acts on.
    void markAlone(QdrObject* pObj)
    {
        mpView->UnmarkAllObj();
        mpView->MarkObj(pObj, mpView->GetQdrPageView());
    }
    /** The master of the slide, shown in master mode. */
    QdPage& showMaster()
    {
        // The page is then read from the view rather than from the document, so the check below
        // also shows that the view itself has switched to the master.
        mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
        auto* pMaster = dynamic_cast<QdPage*>(mpView->GetQdrPageView()->GetPage());
        // This is EXPECT because the ASSERT macros of googletest return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(pMaster && pMaster->IsMasterPage());
        return *pMaster;
    }
    // Gives the outline style sheets of the master's layout in the order of the levels, so level n
    // is at index n - 1. A sheet that is not a QfxStyleSheet becomes a null entry instead of being
    // left out, which keeps the indexes right.
    std::vector<QfxStyleSheet*> outlineSheets(const QdPage& rMaster) const
    {
        std::vector<QfxStyleSheet*> aSheets;
        for (QfxStyleSheetBase* pSheet : Doc().GetQdStyleSheetPool()->CollectOutlineSheets(
                 QdLayoutMasterName(rMaster.GetLayoutName())))
            aSheets.push_back(dynamic_cast<QfxStyleSheet*>(pSheet));
        return aSheets;
    }

    // The members are declared in the order they are built, each needing those before it. The
    // slide, the view and the dispatcher are plain pointers into the document, the shell and the
    // frame, and are not to be used once their owner is reset.
    std::unique_ptr<qd::DrawDocShell> mpDocShell;
    QdPage* mpSlide = nullptr;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::DrawViewShell> mpShell;
    qd::DrawView* mpView = nullptr;
    QfxDispatcher* mpDispatcher = nullptr;
};

// The selection must name this very view as its source, and it must be gone once nothing is
// marked, so that no selection remains for marks that no longer exist.
TEST_F(DrawViewHooks, MarkingAnObjectMakesItTheSystemSelectionAndUnmarkingWithdrawsIt)
{
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    mpSlide->InsertObject(pRect);
    markAlone(pRect);
    const QdTransferable* pSelection = QdTransferable::GetSelectionObject();
    ASSERT_NE(pSelection, nullptr) << "the marks did not become the system selection";
    EXPECT_EQ(pSelection->GetSourceView(), mpView);
    mpView->UnmarkAllObj();
    EXPECT_EQ(QdTransferable::GetSelectionObject(), nullptr);
}

// Two things happen when the loop turns after a change: listeners of the style sheet pool hear of
// it once, however many changes came before, and an outliner with text being edited is given the
// document's pool.
TEST_F(DrawViewHooks, AChangeOfTheModelIsToldToTheStyleListsOnceAndTheOpenTextGetsTheStyles)
{
    // Counts only the hints saying that the pool as a whole has changed; hints of other types or
    // about single sheets are ignored.
    struct PoolListener : QfxListener
    {
        int nChanged = 0;
        void Notify(QfxBroadcaster&, const QfxHint& rHint) override
        {
            if (const auto* p = dynamic_cast<const QfxStyleSheetPoolHint*>(&rHint);
                p && p->GetHint() == QFX_STYLESHEETPOOL_CHANGED)
                ++nChanged;
        }
    } aListener;
    aListener.StartListening(*Doc().GetQdStyleSheetPool());
    auto* pFirst = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    auto* pSecond = new QdrRectObj(Rectangle(Point(4000, 1000), Size(2000, 1000)));
    mpSlide->InsertObject(pFirst);
    mpSlide->InsertObject(pSecond);
    EXPECT_EQ(aListener.nChanged, 0) << "told after the change, in the loop's next turn";
    Application::ProcessPending();
    // Two insertions, but one notice: the changes are gathered until the loop turns.
    EXPECT_EQ(aListener.nChanged, 1);

    QdrObject* pTitle = mpSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    ASSERT_TRUE(mpView->QdrBeginTextEdit(pTitle, mpShell->GetActiveWindow()));
    ::Outliner* pOutliner = mpView->GetTextEditOutliner();
    // The pool is taken away from the outliner on purpose. When it is found there again below,
    // only the reaction to the model's change can have put it back.
    pOutliner->SetStyleSheetPool(nullptr);
    mpView->MarkObj(pFirst, mpView->GetQdrPageView());
    // Moving an object counts as a change of the model as much as inserting one, so the count goes
    // from 1 to 2.
    pSecond->Move(Size(100, 0));
    Application::ProcessPending();
    EXPECT_EQ(aListener.nChanged, 2);
    EXPECT_EQ(pOutliner->GetStyleSheetPool(), Doc().GetQdStyleSheetPool());
    mpView->QdrEndTextEdit();
    // The listener is local to this test while the pool lives on until TearDown, so the listening
    // ends here.
    aListener.EndListeningAll();
}

// The filled title is removed and a new, empty one is put in its place. Both must fall into one
// undo step, so that a single undo gives back the text without leaving two titles.
TEST_F(DrawViewHooks, DeletingAFilledTitleLeavesAnEmptyTitleInItsPlaceInOneUndoStep)
{
    auto* pTitle = dynamic_cast<QdrTextObj*>(mpSlide->GetPresObj(PRESOBJ_TITLE));
    ASSERT_NE(pTitle, nullptr);
    mpSlide->SetObjText(pTitle, nullptr, PRESOBJ_TITLE, rtl::OUString(u"Quarterly figures"));
    // Text alone does not make the title count as filled here; the flag for an empty placeholder
    // is cleared as well, so that the deletion meets a title with content of its own.
    pTitle->SetEmptyPresObj(false);
    // The place and the object count are taken before the deletion, as the new placeholder is
    // compared with them afterwards.
    const Rectangle aPlace = pTitle->GetLogicRect();
    const sal_uInt32 nObjects = mpSlide->GetObjCount();
    markAlone(pTitle);
    // With QFX_CALLMODE_SYNCHRON the slot has run when Execute returns, so the page can be
    // examined at once.
    mpDispatcher->Execute(5713, QFX_CALLMODE_SYNCHRON);

    QdrObject* pNew = mpSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pNew, nullptr) << "no placeholder took the title's place";
    // It must be a new object, not the old title emptied. With the count unchanged as well,
    // exactly one object went and one came.
    EXPECT_NE(pNew, pTitle);
    EXPECT_TRUE(pNew->IsEmptyPresObj());
    EXPECT_EQ(pNew->GetLogicRect(), aPlace);
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects);
    ASSERT_EQ(Undo().GetUndoActionCount(), 1);
    EXPECT_EQ(Undo().GetUndoActionComment(0), rtl::OUString(u"Delete title text"));

    // One undo removes the placeholder and brings the filled title back, so the count stays the
    // same while the text returns.
    Undo().Undo();
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects);
    EXPECT_EQ(mpSlide->GetTextForPageObj(PRESOBJ_TITLE), rtl::OUString(u"Quarterly figures"));
}

// The counterpart of the title's deletion: two plain rectangles go and nothing takes their place,
// so the count falls by exactly 2, again in a single undo step whose comment names both.
TEST_F(DrawViewHooks, DeletingObjectsThatAreNoPlaceholdersLeavesNothing)
{
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    auto* pOther = new QdrRectObj(Rectangle(Point(4000, 1000), Size(2000, 1000)));
    mpSlide->InsertObject(pRect);
    mpSlide->InsertObject(pOther);
    const sal_uInt32 nObjects = mpSlide->GetObjCount();
    mpView->MarkObj(pRect, mpView->GetQdrPageView());
    mpView->MarkObj(pOther, mpView->GetQdrPageView());
    mpView->DeleteMarked();
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects - 2);
    ASSERT_EQ(Undo().GetUndoActionCount(), 1);
    EXPECT_EQ(Undo().GetUndoActionComment(0), rtl::OUString(u"Delete 2 rectangles"));
}

// The master's title is refused a foreign style sheet: the call returns false, the old sheet stays
// and an information box says why. A plain rectangle on the same master accepts the sheet.
TEST_F(DrawViewHooks, InMasterModeAPlaceholderOfTheMasterKeepsItsStyleSheet)
{
    QdPage& rMaster = showMaster();
    QdrObject* pTitle = rMaster.GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    QfxStyleSheet* pBefore = pTitle->GetStyleSheet();
    // The first outline level's sheet serves as the foreign one; it is a valid sheet of the same
    // master, so the refusal is due to the object and not to the sheet.
    QfxStyleSheet* pOther = outlineSheets(rMaster)[0];
    ASSERT_NE(pOther, nullptr);
    markAlone(pTitle);
    // The answer is scripted before the call, because the box is modal and would have to be
    // answered while SetStyleSheet is still running.
    ModalScript::PushAnswer(RET_OK);
    EXPECT_FALSE(mpView->SetStyleSheet(pOther, false));
    EXPECT_EQ(pTitle->GetStyleSheet(), pBefore);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"InfoBox"));
    // This is the same message that refuses combining and grouping placeholders in the tests
    // further down.
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage, QdResId(20278).toString());

    // Another object of the master takes it.
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    rMaster.InsertObject(pRect);
    markAlone(pRect);
    EXPECT_TRUE(mpView->SetStyleSheet(pOther, false));
    EXPECT_EQ(pRect->GetStyleSheet(), pOther);
}

// A link inserted through a page's interface for link tools goes into the text the document's
// view edits, showing the text given, else the text selected there, else its URL.
TEST_F(DrawViewHooks, AHyperlinkInsertedThroughThePageGoesIntoTheEditedText)
{
    namespace orv = com::tav::quor::orv;
    // QUERY_THROW throws if the page does not offer the interface, so the reference needs no null
    // check.
    const orv::Reference<com::tav::quor::util::XSearchHyperlink_MR4V> xLinks(mpSlide->getOrvPage(),
                                                                             orv::QUERY_THROW);
    QdrObject* pTitle = mpSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    const sal_uInt32 nObjects = mpSlide->GetObjCount();
    xLinks->InsertHyperlink(u"https://example.org/", OUString());
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects) << "no view shell of the document's: nothing";
    // The shell is the document's, as the main view shell of its window is.
    mpDocShell->Connect(mpShell.get());
    xLinks->InsertHyperlink(u"https://example.org/", OUString());
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects) << "no text is being edited: nothing happens";
    // Each case starts with the text "ab". ESelection(0, 1) puts the cursor between the two
    // letters with nothing selected, while ESelection(0, 0, 0, 2) selects both, which makes "ab"
    // the text the link shows.
    const struct
    {
        const char* what;
        ESelection aSel;
        const char16_t* pText;
        const char16_t* pShown;
    } aCases[] = {
        {"the text given", ESelection(0, 1), u"Site", u"Site"},
        {"the text selected", ESelection(0, 0, 0, 2), u"", u"ab"},
        {"nothing to show but the URL", ESelection(0, 1), u"", u"https://example.org/"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mpView->QdrBeginTextEdit(pTitle, mpShell->GetActiveWindow()));
        OutlinerView* pOLV = mpView->GetTextEditOutlinerView();
        ASSERT_NE(pOLV, nullptr);
        // The text is set anew in each round, since the title still holds the link inserted in the
        // round before.
        pOLV->GetOutliner()->SetText(u"ab", pOLV->GetOutliner()->GetParagraph(0));
        pOLV->SetSelection(c.aSel);
        xLinks->InsertHyperlink(u"https://example.org/", c.pText);
        const QvxURLField* pField = nullptr;
        // A field is kept as a character attribute of its paragraph, so the link is looked for
        // among the attributes of paragraph 0. pField stays null if there is no field, and the
        // assertion below then ends the test.
        for (const EECharAttrib& rAttrib : pOLV->GetOutliner()->GetCharAttribs(0))
            if (const auto* pItem = dynamic_cast<const QvxFieldItem*>(rAttrib.pItem.get()))
                pField = dynamic_cast<const QvxURLField*>(pItem->GetField());
        ASSERT_NE(pField, nullptr);
        EXPECT_EQ(pField->GetURL(), OUString(u"https://example.org/"));
        EXPECT_EQ(pField->GetRepresentation(), OUString(c.pShown));
        mpView->QdrEndTextEdit();
    }
    // The shell was connected by this test alone, so it is disconnected while it still exists;
    // TearDown knows nothing of the connection.
    mpDocShell->Disconnect(mpShell.get());
}

// The paintbrush in text edit takes the formatting of the selected text and gives it to the
// selected text of the target only: neither the source's nor the target's object formatting
// (here their line widths) goes along.
TEST_F(DrawViewHooks, ThePaintbrushCopiesFromSelectedTextToSelectedText)
{
    // The two objects get line widths of 80 and 0. If object formatting went along with the text
    // formatting, the target's width would change from 0 to 80 and show it.
    const auto makeText = [this](const Point& rPos, sal_Int32 nLineWidth)
    {
        auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(rPos, Size(6000, 2000)));
        mpSlide->InsertObject(pText);
        pText->SetMergedItem(XLineWidthItem(nLineWidth));
        return pText;
    };
    // Marks the object, opens it for text edit, replaces its text and selects characters 3 to 5.
    // In "ab cd" that is "cd", in "xy zw" it is "zw". The caller must end the edit.
    const auto editWithSelection = [this](QdrObject* pObj, const char16_t* pText)
    {
        markAlone(pObj);
        EXPECT_TRUE(mpView->QdrBeginTextEdit(pObj, mpShell->GetActiveWindow()));
        OutlinerView* pOLV = mpView->GetTextEditOutlinerView();
        pOLV->GetOutliner()->SetText(pText, pOLV->GetOutliner()->GetParagraph(0));
        pOLV->SetSelection(ESelection(0, 3, 0, 5));
        return pOLV;
    };
    // Asks the outliner for the attributes of a stretch of the first paragraph, so selected and
    // unselected parts of the same text can be told apart.
    const auto weightOf = [](const OutlinerView& rOLV, sal_uInt16 nStart, sal_uInt16 nEnd)
    {
        return static_cast<const QvxWeightItem&>(rOLV.GetOutliner()
                                                     ->GetAttribs(ESelection(0, nStart, 0, nEnd))
                                                     .Get(EE_CHAR_WEIGHT))
            .GetWeight();
    };
    QdrObject* pFrom = makeText(Point(1000, 8000), 80);
    QdrObject* pTo = makeText(Point(1000, 12000), 0);
    editWithSelection(pFrom, u"ab cd");
    QfxItemSet aBold(Doc().GetItemPool(), EE_CHAR_WEIGHT, EE_CHAR_WEIGHT);
    aBold.Put(QvxWeightItem(WEIGHT_BOLD));
    // Text is being edited with a selection, so the bold weight goes to "cd" only.
    ASSERT_TRUE(mpView->SetAttributes(aBold));
    QdFormatClipboard aStore;
    // The format has to be taken while the edit is open, as the selected text is its source. The
    // store then keeps it after the edit has ended.
    aStore.CopyFormat(*mpView);
    ASSERT_TRUE(aStore.IsFilled());
    mpView->QdrEndTextEdit();

    OutlinerView* pOLV = editWithSelection(pTo, u"xy zw");
    aStore.ApplyFormat(*mpView);
    EXPECT_EQ(weightOf(*pOLV, 3, 5), WEIGHT_BOLD) << "the selected text";
    // "xy" lies before the selection. It must stay normal, which shows that the format did not
    // spread over the whole paragraph or object.
    EXPECT_EQ(weightOf(*pOLV, 0, 2), WEIGHT_NORMAL) << "the text before it";
    mpView->QdrEndTextEdit();
    EXPECT_EQ(static_cast<const XLineWidthItem&>(pTo->GetMergedItem(XATTR_LINEWIDTH)).GetValue(), 0)
        << "the object's own formatting";
}

// While the master's title is being edited, attributes set on the view go to the title's
// presentation style instead of the text or the object, so every title following that style
// changes with it.
TEST_F(DrawViewHooks, InMasterModeTheEditedTitlesAttributesGoToTheTitleStyle)
{
    QdPage& rMaster = showMaster();
    QdrObject* pTitle = rMaster.GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    QfxStyleSheet* pSheet = rMaster.GetStyleSheetForPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pSheet, nullptr);
    ASSERT_TRUE(mpView->QdrBeginTextEdit(pTitle, mpShell->GetActiveWindow()));
    // Cleared after the edit has begun, so that the count below covers SetAttributes alone.
    Undo().Clear();
    QfxItemSet aSet(Doc().GetItemPool(), EE_CHAR_WEIGHT, EE_CHAR_WEIGHT);
    aSet.Put(QvxWeightItem(WEIGHT_BOLD));
    EXPECT_TRUE(mpView->SetAttributes(aSet));
    EXPECT_EQ(
        static_cast<const QvxWeightItem&>(pSheet->GetItemSet().Get(EE_CHAR_WEIGHT)).GetWeight(),
        WEIGHT_BOLD);
    EXPECT_EQ(Undo().GetUndoActionCount(), 1);
    mpView->QdrEndTextEdit();
    // With false as second argument only the object's own items are asked for, not those inherited
    // from its style. The bold weight reaches the object through the style and must not be
    // reported as set here.
    EXPECT_NE(pTitle->GetMergedItemSet().GetItemState(EE_CHAR_WEIGHT, false), QFX_ITEM_SET)
        << "the object itself stays as its style says";
}

// Setting the colour on the outline object must end with the colour in the first level's sheet
// only. The other levels' own colours and the object's own colour are cleared, so that all of them
// inherit the new one.
TEST_F(DrawViewHooks, InMasterModeTheOutlinesColourGoesToTheFirstLevelAndLeavesTheOthers)
{
    QdPage& rMaster = showMaster();
    QdrObject* pOutline = rMaster.GetPresObj(PRESOBJ_OUTLINE);
    ASSERT_NE(pOutline, nullptr);
    const std::vector<QfxStyleSheet*> aLevels = outlineSheets(rMaster);
    ASSERT_EQ(aLevels.size(), 9u);
    // The third level had a colour of its own; it is to inherit the first level's now.
    aLevels[2]->GetItemSet().Put(QvxColorItem(Color(COL_GREEN)));
    // The object starts with a colour of its own, which would hide whatever its style says. The
    // check near the end expects it to be gone.
    pOutline->SetMergedItem(QvxColorItem(Color(COL_BLUE)));
    markAlone(pOutline);
    QfxItemSet aSet(Doc().GetItemPool(), EE_CHAR_COLOR, EE_CHAR_COLOR);
    aSet.Put(QvxColorItem(Color(COL_LIGHTRED)));
    EXPECT_TRUE(mpView->SetAttributes(aSet));

    const QvxColorItem* pFirst = nullptr;
    // The pointer receives the item found, and false keeps parent sheets out of the search, so the
    // colour must be set in the first level's sheet itself.
    ASSERT_EQ(aLevels[0]->GetItemSet().GetItemState(EE_CHAR_COLOR, false,
                                                    reinterpret_cast<const QfxPoolItem**>(&pFirst)),
              QFX_ITEM_SET);
    EXPECT_EQ(pFirst->GetValue(), Color(COL_LIGHTRED));
    // Without false in this query the inherited red could not be told from one set at the level
    // itself. Index 2, made green above, is the entry that really has something to lose.
    for (size_t nLevel = 1; nLevel < aLevels.size(); ++nLevel)
    {
        ASSERT_NE(aLevels[nLevel], nullptr);
        EXPECT_NE(aLevels[nLevel]->GetItemSet().GetItemState(EE_CHAR_COLOR, false), QFX_ITEM_SET)
            << "level " << nLevel + 1;
    }
    EXPECT_NE(pOutline->GetMergedItemSet().GetItemState(EE_CHAR_COLOR, false), QFX_ITEM_SET);
    // The sheets of all nine levels are changed, the first by setting the colour and the other
    // eight by clearing it, and each change is recorded separately.
    EXPECT_EQ(Undo().GetUndoActionCount(), 9) << "one step per level's sheet";
}

// The cursor is in a paragraph on the third level, yet the bullets must end up in the first
// level's sheet, with the third level left to inherit them.
TEST_F(DrawViewHooks, BulletsOnTheThirdMasterLevelAlsoGoToTheFirst)
{
    QdPage& rMaster = showMaster();
    QdrObject* pOutline = rMaster.GetPresObj(PRESOBJ_OUTLINE);
    ASSERT_NE(pOutline, nullptr);
    const std::vector<QfxStyleSheet*> aLevels = outlineSheets(rMaster);
    ASSERT_TRUE(mpView->QdrBeginTextEdit(pOutline, mpShell->GetActiveWindow()));
    ::Outliner* pOutliner = mpView->GetTextEditOutliner();
    ASSERT_GE(pOutliner->GetParagraphCount(), 3u);
    // The third paragraph on the third level, the first on the first.
    pOutliner->SetDepth(pOutliner->GetParagraph(0), 0);
    // Depths count from 0, so depth 2 is the third level, just as aLevels[2] is its sheet.
    pOutliner->SetDepth(pOutliner->GetParagraph(2), 2);
    ASSERT_EQ(pOutliner->GetDepth(2), 2);
    // Start and end are the same, so this is only a cursor in the third paragraph. It tells the
    // view which level is meant.
    mpView->GetTextEditOutlinerView()->SetSelection(ESelection(2, 0, 2, 0));
    Undo().Clear();
    const QvxNumRule aRule(0, 9, false);
    QfxItemSet aSet(Doc().GetItemPool(), EE_PARA_NUMBULLET, EE_PARA_NUMBULLET);
    aSet.Put(QvxNumBulletItem(aRule));
    // The first level's own bullets are removed beforehand; if they are set after the call, the
    // call has set them.
    aLevels[0]->GetItemSet().ClearItem(EE_PARA_NUMBULLET);
    EXPECT_TRUE(mpView->SetAttributes(aSet));
    EXPECT_EQ(aLevels[0]->GetItemSet().GetItemState(EE_PARA_NUMBULLET, false), QFX_ITEM_SET)
        << "the first level takes the bullets";
    EXPECT_NE(aLevels[2]->GetItemSet().GetItemState(EE_PARA_NUMBULLET, false), QFX_ITEM_SET)
        << "the third level inherits them";
    // Unlike the colour set on the whole outline, which takes nine steps, this change is recorded
    // as one step with a comment of its own.
    ASSERT_EQ(Undo().GetUndoActionCount(), 1);
    EXPECT_EQ(Undo().GetUndoActionComment(0), rtl::OUString(u"Change style Outline"));
    mpView->QdrEndTextEdit();
}

// The counterpart to the master mode tests: on the slide the same colour becomes an item of the
// object itself.
TEST_F(DrawViewHooks, OutsideMasterModeAttributesGoToTheObjects)
{
    QdrObject* pOutline = mpSlide->GetPresObj(PRESOBJ_OUTLINE);
    ASSERT_NE(pOutline, nullptr);
    markAlone(pOutline);
    QfxItemSet aSet(Doc().GetItemPool(), EE_CHAR_COLOR, EE_CHAR_COLOR);
    aSet.Put(QvxColorItem(Color(COL_LIGHTRED)));
    EXPECT_TRUE(mpView->SetAttributes(aSet));
    EXPECT_EQ(pOutline->GetMergedItemSet().GetItemState(EE_CHAR_COLOR, false), QFX_ITEM_SET);
}

// First checks which slots are available for zero, one and two marked rectangles, then combines
// the two and takes the result apart again.
TEST_F(DrawViewHooks, CombineAndConnectNeedTwoOutlinesAndDismantleAPathOfSeveralParts)
{
    constexpr sal_uInt16 SID_COMBINE = 27026, SID_CONNECT = 27093, SID_DISMANTLE = 27082,
                         SID_BREAK = 27094;
    auto* pLeft = new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000)));
    auto* pRight = new QdrRectObj(Rectangle(Point(4000, 6000), Size(2000, 1000)));
    mpSlide->InsertObject(pLeft);
    mpSlide->InsertObject(pRight);
    // A slot counts as available in any state other than disabled; the state item itself is not
    // looked at.
    auto enabled = [&](sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    };
    // Combine and connect are expected to agree in each case and share bCombine; dismantle and
    // break have their own flags, although plain rectangles allow neither.
    struct Case
    {
        std::vector<QdrObject*> aMarks;
        bool bCombine, bDismantle, bBreak;
    };
    for (const Case& r : {Case{{}, false, false, false}, Case{{pLeft}, false, false, false},
                          Case{{pLeft, pRight}, true, false, false}})
    {
        mpView->UnmarkAllObj();
        for (QdrObject* pObj : r.aMarks)
            mpView->MarkObj(pObj, mpView->GetQdrPageView());
        EXPECT_EQ(enabled(SID_COMBINE), r.bCombine) << r.aMarks.size();
        EXPECT_EQ(enabled(SID_CONNECT), r.bCombine) << r.aMarks.size();
        EXPECT_EQ(enabled(SID_DISMANTLE), r.bDismantle) << r.aMarks.size();
        EXPECT_EQ(enabled(SID_BREAK), r.bBreak) << r.aMarks.size();
    }

    // The two rectangles become one object of two polygons, which comes apart again.
    const sal_uInt32 nObjects = mpSlide->GetObjCount();
    // The marks left by the last round of the loop, both rectangles, are what gets combined here.
    // Adding a case at the end of the list would change this part of the test.
    mpDispatcher->Execute(SID_COMBINE, QFX_CALLMODE_SYNCHRON);
    ASSERT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 1u);
    // Two objects go and one path comes, so there is one object less, and that path is the only
    // one marked.
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects - 1);
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj()->GetObjIdentifier(),
              OBJ_POLY);
    EXPECT_TRUE(enabled(SID_DISMANTLE));
    EXPECT_TRUE(enabled(SID_BREAK));
    mpDispatcher->Execute(SID_DISMANTLE, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects);
    // The parts are marked after the dismantling, so a further command would act on both of them.
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 2u);
}

// One placeholder among the marks is enough to refuse the whole command: the rectangle marked with
// it stays untouched too, and a message box appears.
TEST_F(DrawViewHooks, PresentationObjectsAreNotCombined)
{
    // A placeholder the layout follows, with an outline of its own.
    auto* pPlaceholder = new QdrRectObj(Rectangle(Point(1000, 9000), Size(2000, 1000)));
    mpSlide->InsertObject(pPlaceholder);
    // Inserting the object puts it on the page; this second call registers it there as a
    // presentation object, which is what the refusal depends on.
    mpSlide->InsertPresObj(pPlaceholder, PRESOBJ_OBJECT);
    pPlaceholder->SetUserCall(mpSlide);
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000)));
    mpSlide->InsertObject(pRect);
    const sal_uInt32 nObjects = mpSlide->GetObjCount();
    mpView->MarkObj(pPlaceholder, mpView->GetQdrPageView());
    mpView->MarkObj(pRect, mpView->GetQdrPageView());
    ModalScript::PushAnswer(RET_OK);
    mpDispatcher->Execute(27026, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage, QdResId(20278).toString());
}

// The slot is available for exactly one marked object. The test goes from one to two marks and
// then to none, so both sides of the limit are covered.
TEST_F(DrawViewHooks, TheLineEndIsMadeOfOneObjectAlone)
{
    constexpr sal_uInt16 SID_LINEEND_POLYGON = 27071;
    auto* pLeft = new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000)));
    auto* pRight = new QdrRectObj(Rectangle(Point(4000, 6000), Size(2000, 1000)));
    mpSlide->InsertObject(pLeft);
    mpSlide->InsertObject(pRight);
    const QfxPoolItem* pState = nullptr;
    markAlone(pLeft);
    EXPECT_NE(mpDispatcher->QueryState(SID_LINEEND_POLYGON, pState), QFX_ITEM_DISABLED);
    mpView->MarkObj(pRight, mpView->GetQdrPageView());
    EXPECT_EQ(mpDispatcher->QueryState(SID_LINEEND_POLYGON, pState), QFX_ITEM_DISABLED);
    mpView->UnmarkAllObj();
    EXPECT_EQ(mpDispatcher->QueryState(SID_LINEEND_POLYGON, pState), QFX_ITEM_DISABLED);
}

// Cutting goes through DoCut instead of the delete slot but must treat the placeholder alike: an
// empty title appears in the same undo step, which here carries the comment for cutting.
TEST_F(DrawViewHooks, CuttingAFilledTitleAlsoLeavesAnEmptyTitleInOneUndoStep)
{
    auto* pTitle = dynamic_cast<QdrTextObj*>(mpSlide->GetPresObj(PRESOBJ_TITLE));
    ASSERT_NE(pTitle, nullptr);
    mpSlide->SetObjText(pTitle, nullptr, PRESOBJ_TITLE, rtl::OUString(u"Quarterly figures"));
    pTitle->SetEmptyPresObj(false);
    markAlone(pTitle);
    mpView->DoCut(mpShell->GetActiveWindow());
    QdrObject* pNew = mpSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pTitle);
    EXPECT_TRUE(pNew->IsEmptyPresObj());
    ASSERT_EQ(Undo().GetUndoActionCount(), 1);
    EXPECT_EQ(Undo().GetUndoActionComment(0), rtl::OUString(u"Cut title text"));
    Undo().Undo();
    EXPECT_EQ(mpSlide->GetTextForPageObj(PRESOBJ_TITLE), rtl::OUString(u"Quarterly figures"));
}
} // namespace

namespace
{
constexpr sal_uInt16 SID_GROUP = 10454, SID_UNGROUP = 10455;

// The same question as the lambda in the combine test, usable by the tests below. Every state
// except disabled counts as enabled, whatever item comes with it.
bool enabledIn(QfxDispatcher& rDispatcher, sal_uInt16 nSlot)
{
    const QfxPoolItem* pState = nullptr;
    return rDispatcher.QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
}
} // namespace

// Follows two of three rectangles, the first and the last, through grouping, undo, redo,
// ungrouping and undo again. The one in between stays outside the group and shows how the order
// numbers shift.
TEST_F(DrawViewHooks, GroupingAndUngroupingAreOneUndoStepEachAndKeepTheStackingOrder)
{
    auto* pA = new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000)));
    auto* pB = new QdrRectObj(Rectangle(Point(4000, 6000), Size(2000, 1000)));
    auto* pC = new QdrRectObj(Rectangle(Point(7000, 8000), Size(1000, 1000)));
    for (QdrObject* pObj : {pA, pB, pC})
        mpSlide->InsertObject(pObj);
    // The rectangles are inserted one after another, so pA, pB and pC hold nA, nA + 1 and nA + 2.
    // The later order checks build on this.
    const sal_uInt32 nA = pA->GetOrdNum(), nObjects = mpSlide->GetObjCount();
    markAlone(pA);
    EXPECT_FALSE(enabledIn(*mpDispatcher, SID_GROUP)) << "one object makes no group";
    EXPECT_FALSE(enabledIn(*mpDispatcher, SID_UNGROUP)) << "a rectangle is no group";
    mpView->MarkObj(pC, mpView->GetQdrPageView());
    EXPECT_TRUE(enabledIn(*mpDispatcher, SID_GROUP));
    EXPECT_FALSE(enabledIn(*mpDispatcher, SID_UNGROUP));

    mpDispatcher->Execute(SID_GROUP, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(Undo().GetUndoActionCount(), 1);
    ASSERT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 1u);
    QdrObject* pGroup = mpView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
    ASSERT_EQ(pGroup->GetObjIdentifier(), OBJ_GRUP);
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects - 1);
    // The group stands where the topmost member stood, above the rectangle left out.
    EXPECT_EQ(pB->GetOrdNum(), nA);
    // With nA at 2, the rectangles start at 2, 3 and 4. Taking pA out lets pB drop to 2, and the
    // group, standing in for pC, lands at 3, which is nA + 1.
    EXPECT_EQ(pGroup->GetOrdNum(), nA + 1);
    ASSERT_EQ(pGroup->GetSubList()->GetObjCount(), 2u);
    EXPECT_EQ(pGroup->GetSubList()->GetObj(0), pA);
    EXPECT_EQ(pGroup->GetSubList()->GetObj(1), pC);
    // pA covers 1000 to 2999 by 6000 to 6999 and pC 7000 to 7999 by 8000 to 8999, as the right and
    // bottom edges are inclusive. Together they reach from (1000, 6000) to (7999, 8999).
    EXPECT_EQ(pGroup->GetCurrentBoundRect(), Rectangle(Point(1000, 6000), Point(7999, 8999)));
    // A member's list is now the group's, but its page is still the slide.
    EXPECT_EQ(pA->GetPage(), mpSlide);
    EXPECT_FALSE(enabledIn(*mpDispatcher, SID_GROUP));
    EXPECT_TRUE(enabledIn(*mpDispatcher, SID_UNGROUP));

    // Undone, the three stand on the page as before; redone, the group is back.
    mpView->UnmarkAllObj();
    // The group was marked; the marks are dropped first, as the undo takes that object off the
    // page.
    Undo().Undo();
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects);
    EXPECT_EQ(pA->GetObjList(), mpSlide);
    EXPECT_EQ(pC->GetObjList(), mpSlide);
    EXPECT_EQ(pA->GetOrdNum(), nA);
    EXPECT_EQ(pB->GetOrdNum(), nA + 1);
    EXPECT_EQ(pC->GetOrdNum(), nA + 2);
    Undo().Redo();
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects - 1);
    EXPECT_EQ(pA->GetObjList(), pGroup->GetSubList());
    // Redo brings back the same group object, not a copy, so the pointer taken before the undo can
    // still be used.
    EXPECT_EQ(mpSlide->GetObj(nA + 1), pGroup);

    // Ungrouped, the members take the group's place in their order and are marked.
    markAlone(pGroup);
    mpDispatcher->Execute(SID_UNGROUP, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(Undo().GetUndoActionCount(), 2);
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects);
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 2u);
    EXPECT_EQ(pB->GetOrdNum(), nA);
    // The members come back side by side at the group's place, so pA is now above pB. Ungrouping
    // does not restore the order from before the grouping; only undo does that.
    EXPECT_EQ(pA->GetOrdNum(), nA + 1);
    EXPECT_EQ(pC->GetOrdNum(), nA + 2);
    EXPECT_EQ(pA->GetLogicRect(), Rectangle(Point(1000, 6000), Size(2000, 1000)));
    mpView->UnmarkAllObj();
    Undo().Undo();
    EXPECT_EQ(mpSlide->GetObj(nA + 1), pGroup);
    EXPECT_EQ(pGroup->GetSubList()->GetObj(0), pA);
    EXPECT_EQ(pGroup->GetSubList()->GetObj(1), pC);
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects - 1);
}

// The title and a plain rectangle are marked together. The slot answers with the message, groups
// neither of them and leaves no undo step behind.
TEST_F(DrawViewHooks, APlaceholderOfThePageIsNotGrouped)
{
    auto* pTitle = mpSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000)));
    mpSlide->InsertObject(pRect);
    const sal_uInt32 nObjects = mpSlide->GetObjCount();
    markAlone(pTitle);
    mpView->MarkObj(pRect, mpView->GetQdrPageView());
    ModalScript::PushAnswer(RET_OK);
    mpDispatcher->Execute(SID_GROUP, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects);
    EXPECT_EQ(Undo().GetUndoActionCount(), 0);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage, QdResId(20278).toString());
}

TEST_F(DrawViewHooks, AlignmentMovesEachObjectToAnEdgeOrTheMiddleOfTheirRectangle)
{
    // A 2000 x 1000 rectangle and a 1000 x 3000 one; together 1000..6999 by 5000..8999.
    struct Case
    {
        sal_uInt16 nSlot;
        Point aWide, aTall; // top left corners afterwards
    };
    // The common rectangle is 6000 wide and 4000 high. Centred, the wide one starts at 1000 +
    // (6000 - 2000) / 2 = 3000 and the tall one at 1000 + (6000 - 1000) / 2 = 3500. In the middle
    // they start at 5000 + (4000 - 1000) / 2 = 6500 and 5000 + (4000 - 3000) / 2 = 5500.
    for (const Case& r : {Case{10131, {1000, 5000}, {1000, 6000}},  // left
                          Case{10132, {3000, 5000}, {3500, 6000}},  // centre
                          Case{10133, {5000, 5000}, {6000, 6000}},  // right
                          Case{10134, {1000, 5000}, {6000, 5000}},  // up
                          Case{10135, {1000, 6500}, {6000, 5500}},  // middle
                          Case{10136, {1000, 8000}, {6000, 6000}}}) // down
    {
        auto* pWide = new QdrRectObj(Rectangle(Point(1000, 5000), Size(2000, 1000)));
        auto* pTall = new QdrRectObj(Rectangle(Point(6000, 6000), Size(1000, 3000)));
        mpSlide->InsertObject(pWide);
        mpSlide->InsertObject(pTall);
        // Rectangles from earlier rounds stay on the slide. Marking only this round's pair keeps
        // them out of the common rectangle.
        markAlone(pWide);
        mpView->MarkObj(pTall, mpView->GetQdrPageView());
        const int nSteps = Undo().GetUndoActionCount();
        ASSERT_TRUE(enabledIn(*mpDispatcher, r.nSlot)) << r.nSlot;
        mpDispatcher->Execute(r.nSlot, QFX_CALLMODE_SYNCHRON);
        EXPECT_EQ(pWide->GetLogicRect().TopLeft(), r.aWide) << r.nSlot;
        EXPECT_EQ(pTall->GetLogicRect().TopLeft(), r.aTall) << r.nSlot;
        EXPECT_EQ(pTall->GetLogicRect().GetSize(), Size(1000, 3000)) << r.nSlot;
        EXPECT_EQ(Undo().GetUndoActionCount(), nSteps + 1) << r.nSlot;
        // A single undo must bring both objects back, so the moves of one command belong together.
        Undo().Undo();
        EXPECT_EQ(pWide->GetLogicRect().TopLeft(), Point(1000, 5000)) << r.nSlot;
        EXPECT_EQ(pTall->GetLogicRect().TopLeft(), Point(6000, 6000)) << r.nSlot;
    }
    mpView->UnmarkAllObj();
    EXPECT_FALSE(enabledIn(*mpDispatcher, 10131)) << "nothing to align";
}

// With one object there is no common rectangle to align to, so the page area inside the borders
// takes its place. The three commands follow each other without undo, and each check looks only at
// the direction just moved.
TEST_F(DrawViewHooks, OneObjectIsAlignedWithinThePageBorders)
{
    mpSlide->SetBorder(1000, 800, 1200, 600);
    const Size aPage = mpSlide->GetSize();
    auto* pRect = new QdrRectObj(Rectangle(Point(5000, 5000), Size(2000, 1000)));
    mpSlide->InsertObject(pRect);
    markAlone(pRect);
    mpDispatcher->Execute(10131, QFX_CALLMODE_SYNCHRON); // left
    EXPECT_EQ(pRect->GetLogicRect().TopLeft(), Point(1000, 5000));
    mpDispatcher->Execute(10136, QFX_CALLMODE_SYNCHRON); // down
    // The lower border is 600 and the bottom edge is inclusive, hence the 1 taken off: on a page
    // 21000 high the object would end at 20399.
    EXPECT_EQ(pRect->GetLogicRect().Bottom(), aPage.Height() - 600 - 1);
    mpDispatcher->Execute(10133, QFX_CALLMODE_SYNCHRON); // right
    EXPECT_EQ(pRect->GetLogicRect().Right(), aPage.Width() - 1200 - 1);
}

// Checks the mirroring twice, by the polygon's points and by colours in the painted window, and
// then that two undos lead back to the start.
TEST_F(DrawViewHooks, MirroringTurnsTheObjectsOverAboutTheMiddleOfTheirRectangle)
{
    constexpr sal_uInt16 SID_VERTICAL = 27034, SID_HORIZONTAL = 27035;
    // A right-angled triangle with the right angle at its upper left. The fourth point repeats the
    // first to close the outline, so a lopsided shape is left that looks different once mirrored.
    const Point aCorners[] = {{1000, 5000}, {3000, 5000}, {1000, 7000}, {1000, 5000}};
    auto* pTriangle = new QdrPathObj(OBJ_POLY, PolyPolygon(Polygon(4, aCorners)));
    mpSlide->InsertObject(pTriangle);
    mpView->UnmarkAllObj();
    EXPECT_FALSE(enabledIn(*mpDispatcher, SID_HORIZONTAL)) << "nothing to mirror";
    markAlone(pTriangle);
    ASSERT_TRUE(enabledIn(*mpDispatcher, SID_HORIZONTAL));

    ::Window& rWin = *mpShell->GetActiveWindow();
    // Brings the whole triangle into the window; the assertion below makes sure of it, since
    // colours are read at points that have to be visible.
    mpShell->SetZoomRect(Rectangle(Point(0, 4000), Size(4000, 4000)));
    ASSERT_TRUE(rWin.PixelToLogic(Rectangle(Point(0, 0), rWin.GetOutputSizePixel()))
                    .IsInside(Rectangle(Point(1000, 5000), Point(3000, 7000))));
    // Translates a document position to a pixel and reads it from the picture. GetColor takes the
    // row first, hence Y before X.
    auto colourAt = [&](Bitmap& rBitmap, const Point& rLogic)
    {
        Bitmap::ScopedReadAccess pAcc(rBitmap);
        const Point aPixel = rWin.LogicToPixel(rLogic);
        const BitmapColor c = pAcc->GetColor(aPixel.Y(), aPixel.X());
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    };
    // Near the right angle, and near the other end of the long upper edge.
    const Point aNearLeft(1300, 5300), aNearRight(2700, 5300);
    // The marks are removed before each picture is taken, so that nothing drawn for marked objects
    // gets into the colours compared.
    mpView->UnmarkAllObj();
    Bitmap aBefore = RenderWindow(rWin);
    markAlone(pTriangle);
    mpDispatcher->Execute(SID_HORIZONTAL, QFX_CALLMODE_SYNCHRON);
    mpView->UnmarkAllObj();
    Bitmap aAfter = RenderWindow(rWin);
    // The picture is written for looking at; no check reads it.
    WriteBitmapToPNG(aAfter, rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-mirror.png"));
    auto corner = [&](sal_uInt16 n) { return pTriangle->GetPathPoly().GetObject(0).GetPoint(n); };
    ASSERT_EQ(pTriangle->GetPathPoly().GetObject(0).GetSize(), 4);
    // The triangle reaches from x = 1000 to 3000, so each x becomes 4000 - x while y stays: corner
    // 0 goes from (1000, 5000) to (3000, 5000).
    EXPECT_EQ(corner(0), Point(3000, 5000));
    EXPECT_EQ(corner(1), Point(1000, 5000));
    EXPECT_EQ(corner(2), Point(3000, 7000));
    // If both points had the same colour to begin with, the two checks after this one would pass
    // without any mirroring.
    EXPECT_NE(colourAt(aBefore, aNearLeft), colourAt(aBefore, aNearRight));
    EXPECT_EQ(colourAt(aAfter, aNearRight), colourAt(aBefore, aNearLeft));
    EXPECT_EQ(colourAt(aAfter, aNearLeft), colourAt(aBefore, aNearRight));
    EXPECT_EQ(Undo().GetUndoActionCount(), 1);

    markAlone(pTriangle);
    mpDispatcher->Execute(SID_VERTICAL, QFX_CALLMODE_SYNCHRON);
    // Now y changes about the middle at 6000: corner 0 goes from 5000 to 12000 - 5000 = 7000 and
    // corner 2 from 7000 to 5000, both keeping x = 3000.
    EXPECT_EQ(corner(0), Point(3000, 7000));
    EXPECT_EQ(corner(2), Point(3000, 5000));
    Undo().Undo();
    Undo().Undo();
    EXPECT_EQ(corner(1), Point(3000, 5000));
}

// The dialog is run twice by scripted handlers, once confirmed and once cancelled, and then must
// not appear at all for two marked objects.
TEST_F(DrawViewHooks, TheOneMarkedObjectGetsTheNameEnteredAndCancelKeepsIt)
{
    constexpr sal_uInt16 SID_NAME_GROUP = 27027;
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000)));
    auto* pOther = new QdrRectObj(Rectangle(Point(4000, 6000), Size(2000, 1000)));
    mpSlide->InsertObject(pRect);
    mpSlide->InsertObject(pOther);
    pRect->SetName(rtl::OUString(u"Old"));
    markAlone(pRect);
    ASSERT_TRUE(enabledIn(*mpDispatcher, SID_NAME_GROUP));
    DialogScript::Reset();
    rtl::OUString aOffered;
    // The handler is queued before the slot is executed, because the dialog is modal and Execute
    // returns only after it has been closed. The handler notes the name offered, then types a new
    // one.
    DialogScript::Push(
        [&aOffered](Dialog& rDialog)
        {
            Edit* pEdit = rDialog.GetControl<Edit>(QvxNameDialog::ED_NAME);
            aOffered = pEdit->GetText();
            pEdit->SetText(rtl::OUString(u"Logo"));
            rDialog.EndDialog(RET_OK);
        });
    mpDispatcher->Execute(SID_NAME_GROUP, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(aOffered, u"Old");
    EXPECT_EQ(pRect->GetName(), u"Logo");
    // This one types a name as well but cancels, so an object that took the text without looking
    // at the result would end up as "Other".
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            rDialog.GetControl<Edit>(QvxNameDialog::ED_NAME)->SetText(rtl::OUString(u"Other"));
            rDialog.EndDialog(RET_CANCEL);
        });
    mpDispatcher->Execute(SID_NAME_GROUP, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(pRect->GetName(), u"Logo");

    // Two marked objects get no dialog.
    mpView->MarkObj(pOther, mpView->GetQdrPageView());
    EXPECT_FALSE(enabledIn(*mpDispatcher, SID_NAME_GROUP));
    const size_t nShown = DialogScript::GetShown().size();
    QfxRequest aReq(SID_NAME_GROUP, QFX_CALLMODE_SYNCHRON, mpDispatcher->GetPool());
    // The slot is disabled for two marks, so the shell's method is called directly to show that
    // it, too, opens no dialog in this state.
    mpShell->ExecuteObjectAndStyleCommands(aReq);
    EXPECT_EQ(DialogScript::GetShown().size(), nShown);
    // Both handlers queued above have been used, so each of the two earlier commands really opened
    // its dialog.
    EXPECT_FALSE(DialogScript::HasPending());
    DialogScript::Reset();
}
