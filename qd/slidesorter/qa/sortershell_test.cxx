// The slide sorter view shell's commands through its frame's dispatcher: select all, delete,
// cut, copy and paste of slides, with their states, and undo of a deletion.
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorterviewshell.hxx>

#include "viewframetest.hxx"

#include <docmodel/drawdoc.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <unoapi/unomodel.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/slidesorter.hxx>
#include <view/qdxfer.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/dispatch.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <shapekit/pastedlg.hxx>
#include <shapekit/svdotext.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using qd::slidesorter::SlideSorterViewShell;

namespace
{
class SorterShellTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        maDoc.SetQdrUndoManager(&maUndoManager);
        maDoc.CreateFirstPages();
        maDoc.StopWorkStartupDelay();
        // One slide comes from CreateFirstPages and three are appended here, each behind the last
        // one so far.
        for (int n = 1; n < 4; ++n)
            maDoc.InsertNewSlide(sal_uInt16(n - 1));
        // Slides are told apart by their transition durations, which copies keep.
        for (int n = 0; n < 4; ++n)
            Slide(n).setTransitionDuration(n + 1);
        mxApi = new QdXBrevantDocument(&maDoc, false);
        mpFrame = qdtest::makeShownFrame(maDocShell, Size(500, 400));
        ::Window* pPane = qdtest::makePane(&mpFrame->GetWindow(), Point(0, 0), Size(500, 400));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpShell = SlideSorterViewShell::Create(mpFrame.get(), *mpBase, pPane, nullptr);
        mpShell->Init(true);
        mpDispatcher = mpFrame->GetDispatcher();
        // The shell has to be on the dispatcher before the first run(), which reaches the sorter's
        // commands through it.
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
    }
    void TearDown() override
    {
        // The dispatcher gives up the shell before the shell is destroyed. Then shell, base and
        // frame go in the reverse order of their making, since each was built on the next.
        mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        // The clipboard outlives the fixture. Slides left on it would enable Paste at the start of
        // another test, where the copy test expects it to be disabled.
        QdTransferable::SetClipboardObject(nullptr);
        guikit::SystemClipboard::get()->setContents({}, {});
        mxApi->dispose();
        // The undo steps are dropped while the document is still there, and the document then lets
        // go of the manager.
        maUndoManager.Clear();
        maDoc.SetQdrUndoManager(nullptr);
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // Runs a command by its name and tells how the dispatch went. The call is synchronous, so the
    // error belongs to this command and its effect can be checked on return.
    QfxDispatchError run(const char16_t* pCommand)
    {
        mpDispatcher->Execute(rtl::OUString(pCommand), QFX_CALLMODE_SYNCHRON);
        return mpDispatcher->GetLastError();
    }
    QdPage& Slide(int n) { return *maDoc.GetQdPage(sal_uInt16(n), PK_STANDARD); }
    std::string Order()
    {
        std::string aOrder;
        // Turns the duration back into a letter: 1 gives 'A', 4 gives 'D'. A copied slide keeps
        // its duration, so it shows up as a repeated letter, as in "ABCDA".
        for (int n = 0; n < maDoc.GetQdPageCount(PK_STANDARD); ++n)
            aOrder += char('A' + int(Slide(n).getTransitionDuration()) - 1);
        return aOrder;
    }
    qd::slidesorter::controller::SlideSelectionTracker& Tracker()
    {
        return mpShell->GetSelectionManager().GetSelectionTracker();
    }
    void Select(std::initializer_list<int> aIndices)
    {
        // Clears first, so that exactly the given slides are selected, whatever a command before
        // has left.
        Tracker().DeselectAll();
        for (int n : aIndices)
            Tracker().SelectPage(n);
    }

    // Declared before the document that is given its address, so it is destroyed after it.
    qd::UndoManager maUndoManager;
    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    rtl::Reference<QdXBrevantDocument> mxApi;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::shared_ptr<SlideSorterViewShell> mpShell;
    QfxDispatcher* mpDispatcher = nullptr;
    // Calls of ChangeHdl; it counts only in the test that registers the handler.
    int mnChanges = 0;
    DECL_LINK(ChangeHdl, void*);
};

IMPL_LINK_NOARG(SorterShellTest, ChangeHdl)
{
    ++mnChanges;
    return 0;
}
} // namespace

TEST_F(SorterShellTest, SelectAllAndDeleteFollowTheirStates)
{
    ASSERT_EQ(4, mpShell->GetModel().GetPageCount());
    EXPECT_EQ(QfxDispatchError::Disabled, run(u".orv:Delete")) << "nothing selected";
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:SelectAll"));
    EXPECT_EQ(4, Tracker().GetSelectedPageCount());
    // A presentation must keep a slide. The command is refused as a whole here, whereas the
    // selection manager's own DeleteSelectedPages, called directly, spares the first slide and
    // deletes the others.
    EXPECT_EQ(QfxDispatchError::Disabled, run(u".orv:Delete")) << "every slide selected";
    EXPECT_EQ(QfxDispatchError::Disabled, run(u".orv:Cut"));

    Select({1, 2});
    // With two of four slides selected the deletion is allowed. B and C go, and the single Undo
    // below restores both.
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:DeletePage"));
    EXPECT_EQ("AD", Order());
    EXPECT_EQ(2, mpShell->GetModel().GetPageCount());
    maUndoManager.Undo();
    EXPECT_EQ("ABCD", Order());
    // Commands the sorter does not have yet are unavailable, not silently done.
    EXPECT_EQ(QfxDispatchError::Disabled, run(u".orv:RenamePage"));
}

TEST_F(SorterShellTest, CopiedSlidesArePastedBehindTheSelection)
{
    EXPECT_EQ(QfxDispatchError::Disabled, run(u".orv:Copy")) << "nothing selected";
    EXPECT_EQ(QfxDispatchError::Disabled, run(u".orv:Paste")) << "no slides on the clipboard";
    Select({0});
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:Copy"));
    Select({3});
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:Paste"));
    // The copy of A goes behind the selected D, to index 4. It also replaces the old selection:
    // one slide is selected, and it is the new one.
    EXPECT_EQ("ABCDA", Order());
    EXPECT_EQ(5, mpShell->GetModel().GetPageCount());
    EXPECT_EQ(1, Tracker().GetSelectedPageCount());
    EXPECT_TRUE(Tracker().IsPageSelected(4));

    Select({1});
    // B leaves "ABCDA" as "ACDA". Pasting behind index 0 puts it back in its old place, so the
    // order is the same as before the cut.
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:Cut"));
    EXPECT_EQ("ACDA", Order());
    Select({0});
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:Paste"));
    EXPECT_EQ("ABCDA", Order());
}

TEST_F(SorterShellTest, HiddenSlidesAndTheStatusBarFollowTheSelection)
{
    const auto state = [this](sal_uInt16 nSlot) -> const QfxPoolItem*
    {
        // Stays null when the dispatcher has no item to give, which the caller has to check.
        const QfxPoolItem* pItem = nullptr;
        mpDispatcher->QueryState(nSlot, pItem);
        return pItem;
    };
    const auto text = [&state](sal_uInt16 nSlot)
    {
        // A dash stands for a state without a string item, so it cannot be mistaken for a field
        // that is there but empty.
        const auto* pItem = dynamic_cast<const QfxStringItem*>(state(nSlot));
        return pItem ? std::string(pItem->GetValue().toUtf8().getStr()) : std::string("-");
    };
    EXPECT_EQ("", text(27086)) << "nothing selected";
    Select({2});
    // The number shown counts from one: index 2 of four slides reads "Slide 3 / 4". With several
    // selected no single number fits, and only the word is left.
    EXPECT_EQ("Slide 3 / 4", text(27086));
    // The layout name without its "~LT~" part.
    ASSERT_NE(-1, Slide(2).GetLayoutName().indexOf(u"~LT~"));
    EXPECT_EQ("Default", text(27087));
    Select({1, 2});
    EXPECT_EQ("Slide", text(27086));

    // A mix of shown and hidden slides is hidden as a whole; hidden ones all come back.
    Slide(1).SetExcluded(true);
    // Slide 1 is hidden and slide 2 is not. The state shown follows the first of them, yet the
    // command does not simply invert it: the first run hides both, the second shows both.
    const auto* pHidden = dynamic_cast<const QfxBoolItem*>(state(10161));
    ASSERT_TRUE(pHidden);
    EXPECT_TRUE(pHidden->GetValue()) << "the first selected slide is hidden";
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:HideSlide"));
    EXPECT_TRUE(Slide(1).IsExcluded());
    EXPECT_TRUE(Slide(2).IsExcluded());
    EXPECT_TRUE(maDoc.IsChanged());
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:HideSlide"));
    EXPECT_FALSE(Slide(1).IsExcluded());
    EXPECT_FALSE(Slide(2).IsExcluded());
    // Slide 0 was not selected and is left alone by both runs.
    EXPECT_FALSE(Slide(0).IsExcluded());
}

// A selected page that leaves the document by another way than the sorter's own commands is
// out of the selection at once: the status bar, asked before the page list is read anew, must
// not reach the page the document has deleted.
TEST_F(SorterShellTest, ASelectedPageThatLeavesTheDocumentLeavesTheSelection)
{
    namespace orv = com::tav::quor::orv;
    namespace drawing = com::tav::quor::drawing;
    const auto statusText = [this]
    {
        const QfxPoolItem* pItem = nullptr;
        mpDispatcher->QueryState(27086, pItem);
        const auto* pText = dynamic_cast<const QfxStringItem*>(pItem);
        return pText ? std::string(pText->GetValue().toUtf8().getStr()) : std::string("-");
    };
    const auto pageOf = [](const orv::Reference<drawing::XDrawPages>& xPages, int nIndex)
    {
        // getByIndex returns an Any. The reference stays empty if what it holds is not a page.
        orv::Reference<drawing::XDrawPage> xPage;
        xPages->getByIndex(nIndex) >>= xPage;
        return xPage;
    };
    const orv::Reference<drawing::XDrawPages> xSlides = mxApi->getPageCollection();
    const orv::Reference<drawing::XDrawPages> xMasters = mxApi->getMasterPageCollection();
    // The cases run on one fixture and build on each other: the first leaves three slides, the
    // second adds one and takes it away again, and the third switches to master pages for good.
    // They cannot be reordered freely.
    struct Case
    {
        const char* what;
        std::function<void()> aRemove;
        int nPagesLeft;
    } aCases[] = {
        {"a slide removed through the API",
         [&]
         {
             Select({2});
             xSlides->remove(pageOf(xSlides, 2));
         },
         3},
        {"a duplicated slide taken out by undo",
         [&]
         {
             Select({1});
             // A failed ASSERT inside this lambda leaves only the lambda, so the checks in the
             // loop below still run.
             ASSERT_EQ(QfxDispatchError::None, run(u".orv:DuplicatePage"));
             Application::ProcessPending();
             ASSERT_EQ(4, mpShell->GetModel().GetPageCount());
             // Selects the duplicate, which stands behind its original at index 2, so that the
             // undo removes a selected page.
             Select({2});
             maUndoManager.Undo();
         },
         3},
        {"an unused master removed through the API",
         [&]
         {
             // The new master at index 1 has no slide using it, so it can be removed. From the
             // mode change on, the model's page count means masters.
             xMasters->insertNewPageAt(1);
             mpShell->GetSlideSorter().GetController().ChangeEditMode(true);
             Application::ProcessPending();
             ASSERT_EQ(2, mpShell->GetModel().GetPageCount());
             Select({1});
             xMasters->remove(pageOf(xMasters, 1));
         },
         1},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        rCase.aRemove();
        // These checks come before ProcessPending on purpose: the tracker and the model must
        // already have dropped the page while the posted work is still waiting. The same count and
        // text are checked again afterwards.
        EXPECT_EQ(0, Tracker().GetSelectedPageCount());
        EXPECT_TRUE(mpShell->GetPageSelection()->empty());
        EXPECT_FALSE(Tracker().GetMostRecentlySelectedPage());
        EXPECT_FALSE(Tracker().GetSelectionAnchor());
        EXPECT_EQ(rCase.nPagesLeft, mpShell->GetModel().GetPageCount());
        EXPECT_EQ("", statusText()) << "nothing selected before the page list is read anew";
        Application::ProcessPending();
        EXPECT_EQ(rCase.nPagesLeft, mpShell->GetModel().GetPageCount());
        EXPECT_EQ("", statusText());
    }
}

TEST_F(SorterShellTest, OtherViewsReadAndSetTheSelectionThroughTheShell)
{
    mpShell->AddSelectionChangeListener(LINK(this, SorterShellTest, ChangeHdl));
    // The same link is added twice to show that it is kept once. Two newly selected pages then
    // give two calls, not four.
    mpShell->AddSelectionChangeListener(LINK(this, SorterShellTest, ChangeHdl));
    QdDrawDocument aOther(DOCUMENT_TYPE_IMPRESS);
    aOther.CreateFirstPages();
    // A page of another document is not the sorter's.
    mpShell->SetPageSelection({&Slide(3), &Slide(1), aOther.GetQdPage(0, PK_STANDARD)});
    // The pages were given as 3, 1 and a foreign one. They come back in document order, without
    // the foreign one.
    EXPECT_EQ((std::vector<QdPage*>{&Slide(1), &Slide(3)}), *mpShell->GetPageSelection());
    EXPECT_EQ(2, mnChanges) << "one call per newly selected page, each listener once";
    mpShell->RemoveSelectionChangeListener(LINK(this, SorterShellTest, ChangeHdl));
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:SelectAll"));
    // One removal is enough although the link was added twice: selecting all slides no longer
    // reaches the handler.
    EXPECT_EQ(2, mnChanges);
    EXPECT_EQ(4u, mpShell->GetPageSelection()->size());
}

// Paste special in the sorter is the drawing view's: the shapes come into the main draw view
// shell's slide in the format chosen in the paste dialog.
TEST_F(SorterShellTest, PasteSpecialPutsShapesIntoTheMainDrawView)
{
    ::Window* pPane = qdtest::makePane(&mpFrame->GetWindow(), Point(0, 0), Size(500, 400));
    auto pDraw = std::make_shared<qd::DrawViewShell>(mpFrame.get(), pPane, *mpBase, PK_STANDARD);
    // The command takes its target from the base's centre view shell, so the draw view shell is
    // made known there before the command is asked for.
    mpBase->SetCenterViewShell(pDraw);
    qd::View& rView = *pDraw->GetView();
    QdPage& rPage = *pDraw->GetActualPage();
    // Taken before the rectangle is drawn, as the page may hold objects of its own.
    const sal_uInt32 nObjects = rPage.GetObjCount();
    EXPECT_EQ(QfxDispatchError::Disabled, run(u".orv:PasteClipboard")) << "nothing to paste";

    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(3000, 1500)));
    pRect->SetModel(&maDoc);
    rPage.InsertObject(pRect);
    rView.MarkObj(pRect, rView.GetQdrPageView());
    // Copies the marked rectangle, which gives the paste command something to work on; before this
    // it was disabled.
    rView.DoCopy(pDraw->GetActiveWindow());
    rView.UnmarkAllObj();

    // The script has to be waiting before the command runs, because the dialog opens inside the
    // synchronous call and is answered from there.
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            rDlg.GetControl<ListBox>(QvxPasteDialog::LB_FORMATS)
                ->SelectEntry(QvxPasteDialog::GetFormatName(11));
            // The button's position is its top left corner, so the offset puts the click four
            // pixels inside it.
            rDlg.SimulateClick(rDlg.FindChildById(QvxPasteDialog::BTN_OK)->GetPosPixel() +
                               Point(4, 4));
        });
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:PasteClipboard"));
    // A script still waiting would mean that the dialog never opened.
    EXPECT_FALSE(DialogScript::HasPending());
    // The drawn rectangle and its pasted copy make two more objects. The copy is the last, at
    // nObjects + 1, and has kept the size of 3000 by 1500.
    ASSERT_EQ(nObjects + 2, rPage.GetObjCount());
    EXPECT_EQ(Size(3000, 1500), rPage.GetObj(nObjects + 1)->GetLogicRect().GetSize());
    EXPECT_EQ(4, maDoc.GetQdPageCount(PK_STANDARD)) << "no slide is pasted";
    // The base lets go of the draw view shell before the test does, so that the shell is gone
    // before TearDown destroys the base and the frame it was built on.
    mpBase->SetCenterViewShell(nullptr);
    pDraw.reset();
    DialogScript::Reset();
}
