// The slide sorter's model and selection over a presentation: descriptors made on demand, page
// indices, filtered walks; selection with batched announcements, slides moved and deleted with
// the selection restored by a posted command, and the slide order as another program reads it.
#include <slidesorter/controller/dragsubstitution.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slidefocustracker.hxx>
#include <slidesorter/controller/slotmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/view/gridlayouter.hxx>

#include "slideorder.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <unoapi/unomodel.hxx>

#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qd::slidesorter;
namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

namespace
{
// One letter per slide, so that the joined names read as a permutation: "ADEBCF" says at a glance
// where B and C went. There must be as many entries as SetUp makes slides, since it names them by
// index.
const char* const NAMES[] = {"A", "B", "C", "D", "E", "F"};

class SlideSorterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first SetUp, so the resource directory is set by the time a
        // document is built.
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        mpDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        mpDoc->SetQdrUndoManager(&maUndoManager);
        mpDoc->CreateFirstPages();
        mpDoc->StopWorkStartupDelay();
        // The first slide comes from CreateFirstPages, so five more make six. The argument is the
        // index of the last slide at that moment, 0 to 4, which appends each new one at the end.
        for (int n = 1; n < 6; ++n)
            mpDoc->InsertNewSlide(sal_uInt16(n - 1));
        for (int n = 0; n < 6; ++n)
            Slide(n).SetName(OUString::fromUtf8(NAMES[n]));
        mxModel = new QdXBrevantDocument(mpDoc.get(), false);
        mxModel->initializeDocument();
        // The model counts no pages until it is given a page list, so SetDocumentSlides follows
        // before the selection manager is built on it.
        mpModel = std::make_unique<model::SlideSorterModel>(mpDoc.get());
        mpModel->SetDocumentSlides(orv::Reference<com::tav::quor::container::XIndexAccess>(
            mxModel->getPageCollection(), orv::QUERY));
        mpSelection = std::make_unique<controller::SelectionManager>(*mpModel, maSlots);
        mpSelection->AddSelectionChangeListener(LINK(this, SlideSorterTest, SelectionHdl));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the selection manager was built on the model
        // and the model on the document, so neither may outlast what it was given.
        mpSelection.reset();
        mpModel.reset();
        if (mxModel.is())
            mxModel->dispose();
        mxModel.clear();
        // The recorded steps go while the document they were recorded on still exists, and the
        // document lets go of the manager before it is destroyed itself.
        maUndoManager.Clear();
        mpDoc->SetQdrUndoManager(nullptr);
        mpDoc.reset();
        Application::ImplResetForTest();
    }

    // The result of the look-up is dereferenced unchecked, so the index has to lie within the
    // document's slides.
    QdPage& Slide(int n) { return *mpDoc->GetQdPage(sal_uInt16(n), PK_STANDARD); }
    controller::SlideSelectionTracker& Tracker() { return mpSelection->GetSelectionTracker(); }
    /** The slides' names in document order. */
    std::string Order()
    {
        // Reads the document and not the sorter's model, so a move or an undo shows here even
        // before the model has been resynchronized.
        std::string aOrder;
        for (int n = 0; n < mpDoc->GetQdPageCount(PK_STANDARD); ++n)
            aOrder += Slide(n).GetRealName().toUtf8();
        return aOrder;
    }
    /** The selected indices as the sorter's descriptors say. */
    std::vector<int> Selected()
    {
        // Asks the model instead of the tracker. The indices are the descriptors' own, so after a
        // move they are right only once the model has caught up.
        std::vector<int> aIndices;
        model::PageEnumeration aPages(mpModel->CreateSelectedPagesEnumeration());
        while (aPages.HasMoreElements())
            aIndices.push_back(aPages.GetNextElement()->GetPageIndex());
        return aIndices;
    }
    void Select(std::initializer_list<int> aIndices)
    {
        // Clearing first makes the selection exactly the given indices. Broadcasting stays on, so
        // these calls may raise mnAnnouncements; a test that counts announcements has to allow for
        // that.
        Tracker().DeselectAll();
        for (int n : aIndices)
            Tracker().SelectPage(n);
    }
    DECL_LINK(SelectionHdl, void*);
    DECL_LINK(ToolBoxHdl, void*);
    // Calls the focus tracker made to hand the focus to the tool box. The focus test sets it to
    // zero before each move, so a value of one means this move did it.
    int mnToolBoxFocus = 0;

    // Declared before the document that gets its address, so it is destroyed after it.
    qd::UndoManager maUndoManager;
    std::unique_ptr<QdDrawDocument> mpDoc;
    rtl::Reference<QdXBrevantDocument> mxModel;
    std::unique_ptr<model::SlideSorterModel> mpModel;
    controller::SlotManager maSlots;
    std::unique_ptr<controller::SelectionManager> mpSelection;
    // Starts at zero in every test, because gtest builds a new fixture object for each.
    int mnAnnouncements = 0;
};

IMPL_LINK_NOARG(SlideSorterTest, SelectionHdl)
{
    ++mnAnnouncements;
    return 0;
}

IMPL_LINK_NOARG(SlideSorterTest, ToolBoxHdl)
{
    ++mnToolBoxFocus;
    return 0;
}
} // namespace

TEST_F(SlideSorterTest, DescriptorsAreMadeOnDemandInsideTheRange)
{
    // A model of its own: the fixture's selection has made every descriptor already.
    mpSelection.reset();
    // The assignment destroys the fixture's model, which is why the selection manager built on it
    // had to go first.
    mpModel = std::make_unique<model::SlideSorterModel>(mpDoc.get());
    mpModel->SetDocumentSlides(orv::Reference<com::tav::quor::container::XIndexAccess>(
        mxModel->getPageCollection(), orv::QUERY));
    EXPECT_EQ(6, mpModel->GetPageCount());
    // With false as second argument the look-up only reports what exists. It gives null here, and
    // the same object as pThird once the call without the flag has made it.
    EXPECT_FALSE(mpModel->GetPageDescriptor(2, false));
    const model::SharedPageDescriptor pThird = mpModel->GetPageDescriptor(2);
    ASSERT_TRUE(pThird);
    EXPECT_EQ(&Slide(2), pThird->GetPage());
    EXPECT_EQ(2, pThird->GetPageIndex());
    EXPECT_EQ(pThird, mpModel->GetPageDescriptor(2, false));
    // Six is the first index past the end. Even the look-up that may create a descriptor answers
    // null outside 0 to 5.
    EXPECT_FALSE(mpModel->GetPageDescriptor(6));
    EXPECT_FALSE(mpModel->GetPageDescriptor(-1));

    // Select and deselect report only changes.
    EXPECT_TRUE(pThird->Select());
    EXPECT_FALSE(pThird->Select());
    EXPECT_TRUE(pThird->Deselect());
    EXPECT_FALSE(pThird->Deselect());

    // The same mode keeps the descriptors; the other drops them.
    EXPECT_FALSE(mpModel->SetEditMode(model::SlideSorterModel::EM_PAGE));
    // SetEditMode returns whether the mode changed. After the real change a look-up without
    // creation finds nothing at index 2, though pThird still holds the old descriptor.
    EXPECT_EQ(pThird, mpModel->GetPageDescriptor(2, false));
    EXPECT_TRUE(mpModel->SetEditMode(model::SlideSorterModel::EM_MASTERPAGE));
    EXPECT_FALSE(mpModel->GetPageDescriptor(2, false));

    // Without a page list there is nothing.
    model::SlideSorterModel aEmpty(mpDoc.get());
    aEmpty.Resync();
    EXPECT_EQ(0, aEmpty.GetPageCount());
    EXPECT_FALSE(aEmpty.GetPageDescriptor(0));
}

TEST_F(SlideSorterTest, IndexOfAPageByItsNumberOrBySearching)
{
    const orv::Reference<drawing::XDrawPage> xFifth = mpModel->GetPageDescriptor(4)->GetXDrawPage();
    ASSERT_TRUE(xFifth.is());
    EXPECT_EQ(4, mpModel->GetIndex(xFifth));
    // An empty reference is answered with -1, as a page that is not found.
    EXPECT_EQ(-1, mpModel->GetIndex({}));
    // The page moved to the front: its number is stale, the descriptor still names it.
    ASSERT_TRUE(mpDoc->MoveSlide(4, 0));
    // Until Resync the two sides disagree: the document already has E at 0, while the model still
    // lists it at 4.
    EXPECT_EQ(4, mpModel->GetIndex(xFifth));
    mpModel->Resync();
    EXPECT_EQ(0, mpModel->GetIndex(xFifth));
}

TEST_F(SlideSorterTest, WalksOverSelectedPagesMakeEveryDescriptor)
{
    // Starts without any descriptor. The walk has to look at each page to know whether it is
    // selected, so it makes all six even though it yields none; the loop below looks without
    // creating to prove it.
    mpModel->ClearDescriptorList();
    model::PageEnumeration aNone(mpModel->CreateSelectedPagesEnumeration());
    EXPECT_FALSE(aNone.HasMoreElements());
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE(mpModel->GetPageDescriptor(n, false)) << n;

    Select({1, 4});
    model::PageEnumeration aSelected(mpModel->CreateSelectedPagesEnumeration());
    EXPECT_EQ(1, aSelected.GetNextElement()->GetPageIndex());
    // The clone takes over the position as well. Page 1 has been handed out, so both go on with 4,
    // and running the original to its end does not move the copy.
    model::PageEnumeration aCopy(aSelected.Clone());
    EXPECT_EQ(4, aSelected.GetNextElement()->GetPageIndex());
    EXPECT_FALSE(aSelected.HasMoreElements());
    EXPECT_EQ(4, aCopy.GetNextElement()->GetPageIndex());
    aSelected.Rewind();
    EXPECT_EQ(1, aSelected.GetNextElement()->GetPageIndex());
}

TEST_F(SlideSorterTest, SelectionIsCountedAndAnnouncedOncePerBatch)
{
    // Three slides are selected between disabling and enabling, by index and by page pointer, and
    // the listener hears of them in one call when broadcasting is enabled again.
    Tracker().DisableBroadcasting();
    Tracker().SelectPage(0);
    Tracker().SelectPage(&Slide(2));
    Tracker().SelectPage(5);
    Tracker().SelectPage(9); // no such slide
    EXPECT_EQ(0, mnAnnouncements);
    Tracker().EnableBroadcasting();
    EXPECT_EQ(1, mnAnnouncements);
    EXPECT_EQ(3, Tracker().GetSelectedPageCount());
    // The anchor is the first slide selected in the batch. The refused index 9 leaves slide 5 as
    // the most recent one.
    EXPECT_EQ(0, Tracker().GetSelectionAnchor()->GetPageIndex());
    EXPECT_EQ(5, Tracker().GetMostRecentlySelectedPage()->GetPageIndex());
    EXPECT_EQ((std::vector<QdPage*>{&Slide(0), &Slide(2), &Slide(5)}),
              *Tracker().GetPageSelection());

    // Outside a batch the change is announced at once, taking the count from 1 to 2. Slide 5 was
    // the most recently selected, and the tracker then names none instead of falling back to slide
    // 2.
    Tracker().DeselectPage(5);
    EXPECT_EQ(2, mnAnnouncements);
    EXPECT_FALSE(Tracker().GetMostRecentlySelectedPage());
    Tracker().SelectAllPages();
    EXPECT_EQ(6, Tracker().GetSelectedPageCount());
    Tracker().DeselectAll();
    EXPECT_EQ(0, Tracker().GetSelectedPageCount());
    EXPECT_FALSE(Tracker().GetSelectionAnchor());
    // The document's own flags are left alone unless asked.
    EXPECT_FALSE(Slide(0).IsSelected());
}

TEST_F(SlideSorterTest, MovedSlidesStaySelectedAtTheirNewPlaces)
{
    struct Case
    {
        std::initializer_list<int> aSelection;
        sal_uInt16 nTarget; // behind this slide; 0xFFFF before the first
        const char* pOrder;
        // Indices in the new order. In the first case B and C leave A D E F; the target 4 is
        // counted in the old order and means E, so they land behind it at 3 and 4. In the third, A
        // and F go behind C and end up at 2 and 3.
        std::vector<int> aSelectedAfter;
    } aCases[] = {
        {{1, 2}, 4, "ADEBCF", {3, 4}},
        {{3, 4}, 0xFFFF, "DEABCF", {0, 1}},
        {{0, 5}, 2, "BCAFDE", {2, 3}},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pOrder);
        Select(rCase.aSelection);
        ASSERT_TRUE(mpSelection->MoveSelectedPages(rCase.nTarget));
        // The document is reordered before the call returns, so its order can be checked before
        // the pending commands run. The selection cannot.
        EXPECT_EQ(rCase.pOrder, Order());
        // The selection is put back by a command posted to the main loop.
        Application::ProcessPending();
        EXPECT_EQ(rCase.aSelectedAfter, Selected());
        // Back to the first order for the next case, by undo.
        maUndoManager.Undo();
        // The undo works on the document alone, so the model has to read the order again and the
        // tracker has to follow it. Otherwise the next case would select by stale indices.
        mpModel->Resync();
        Tracker().UpdateAllPages();
        EXPECT_EQ("ABCDEF", Order());
    }
    // Master pages do not move.
    ASSERT_TRUE(mpModel->SetEditMode(model::SlideSorterModel::EM_MASTERPAGE));
    EXPECT_FALSE(mpSelection->MoveSelectedPages(0));
}

TEST_F(SlideSorterTest, MovedOrderIsWhatAnotherProgramReads)
{
    // Slide 5 is the last one, so A and B go to the very end: C D E F, then A B.
    Select({0, 1});
    ASSERT_TRUE(mpSelection->MoveSelectedPages(5));
    Application::ProcessPending();
    qdtest::ExpectSlideOrderReadByPython3Odf(*mpDoc, "CDEFAB");
}

TEST_F(SlideSorterTest, DeletionIsOneUndoStepAndKeepsTheLastSlide)
{
    Select({1, 3});
    mpSelection->DeleteSelectedPages();
    EXPECT_EQ("ACEF", Order());
    // The model has the new count without a Resync, because the deletion went through the
    // selection manager. The notes pages go along with their slides.
    EXPECT_EQ(4, mpModel->GetPageCount());
    EXPECT_EQ(4, mpDoc->GetQdPageCount(PK_NOTES));
    EXPECT_EQ(OUString(u"Delete slides"), maUndoManager.GetUndoActionComment());
    // A single Undo brings back both slides and both notes pages, so the deletion was recorded as
    // one step.
    maUndoManager.Undo();
    EXPECT_EQ("ABCDEF", Order());
    EXPECT_EQ(6, mpDoc->GetQdPageCount(PK_NOTES));

    mpModel->Resync();
    Tracker().SelectAllPages();
    // All six are selected, yet only five go: a presentation keeps at least one slide, and it is
    // the first that is spared.
    mpSelection->DeleteSelectedPages();
    EXPECT_EQ("A", Order()) << "the first slide stays";
    EXPECT_EQ(1, mpModel->GetPageCount());
}

TEST_F(SlideSorterTest, MasterPagesInUseAreNotDeleted)
{
    const orv::Reference<drawing::XDrawPages> xMasters = mxModel->getMasterPageCollection();
    xMasters->insertNewPageAt(1);
    xMasters->insertNewPageAt(2);
    ASSERT_EQ(3, mpDoc->GetMasterQdPageCount(PK_STANDARD));
    QdPage* pUsed = mpDoc->GetMasterQdPage(0, PK_STANDARD);
    ASSERT_TRUE(mpModel->SetEditMode(model::SlideSorterModel::EM_MASTERPAGE));
    // The model works on the list it is handed, so the masters' collection replaces the slides'
    // one that the fixture gave it.
    mpModel->SetDocumentSlides(
        orv::Reference<com::tav::quor::container::XIndexAccess>(xMasters, orv::QUERY));
    // The first is in use by every slide: of the two selected only the third goes.
    Select({0, 2});
    mpSelection->DeleteSelectedPages();
    EXPECT_EQ(2, mpDoc->GetMasterQdPageCount(PK_STANDARD));
    EXPECT_EQ(2, mpDoc->GetMasterQdPageCount(PK_NOTES));
    // Comparing the pointer shows that the master in use is the very same page, not merely that
    // two are left.
    EXPECT_EQ(pUsed, mpDoc->GetMasterQdPage(0, PK_STANDARD));
    EXPECT_EQ(2, mpModel->GetPageCount());
}

TEST_F(SlideSorterTest, FocusMovesOverTheGridAndWrapsToTheToolBox)
{
    // A seventh slide leaves the last row short: 0 to 2, 3 to 5, then 6 alone. The moves upwards
    // from the first row depend on this.
    mpDoc->InsertNewSlide(5);
    mpModel->Resync();
    ASSERT_EQ(7, mpModel->GetPageCount());
    // Three columns: (700 - 20) / 220.
    VirtualDevice aDevice;
    // In pixel mode logical units are pixels, so the sizes given to the layouter and the boxes it
    // returns need no conversion.
    aDevice.SetMapMode(MapMode(MAP_PIXEL));
    view::GridLayouter aLayouter;
    ASSERT_TRUE(aLayouter.RearrangeVertical(Size(700, 400), Size(200, 150), &aDevice));
    ASSERT_EQ(3, aLayouter.GetColumnCount());
    controller::SlideFocusTracker aFocus(*mpModel, aLayouter,
                                         LINK(this, SlideSorterTest, ToolBoxHdl));
    using D = controller::SlideFocusTracker;
    struct Case
    {
        int nFrom;
        D::FocusMoveDirection eDirection;
        int nTo;
        // Set where the move runs off either end of the slides. The focus index still wraps, from
        // 0 to 6 or from 6 to 0, but the indicator is hidden because the tool box has the focus.
        bool bToolBox;
    } aCases[] = {
        {0, D::FMD_UP, 6, false}, // the last row holds only slide 6, in column 0
        {1, D::FMD_UP, 4, false}, // the last row is shorter: the row above it
        {2, D::FMD_UP, 5, false},   {4, D::FMD_UP, 1, false},
        {5, D::FMD_DOWN, 2, false}, // nothing below: the top of the column
        {1, D::FMD_DOWN, 4, false}, {3, D::FMD_RIGHT, 4, false},
        {0, D::FMD_LEFT, 6, true},  {6, D::FMD_RIGHT, 0, true},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << rCase.nFrom << " " << rCase.eDirection);
        aFocus.SetFocusedPage(rCase.nFrom);
        // A hidden indicator does not move, so it has to be shown before each move.
        aFocus.ShowFocus();
        ASSERT_TRUE(mpModel->GetPageDescriptor(rCase.nFrom)->HasFocus());
        mnToolBoxFocus = 0;
        aFocus.MoveFocus(rCase.eDirection);
        EXPECT_EQ(rCase.nTo, aFocus.GetFocusedPageIndex());
        EXPECT_EQ(rCase.bToolBox, mnToolBoxFocus == 1);
        EXPECT_EQ(!rCase.bToolBox, aFocus.IsFocusShowing());
        EXPECT_EQ(!rCase.bToolBox, mpModel->GetPageDescriptor(rCase.nTo)->HasFocus());
        EXPECT_FALSE(rCase.nFrom != rCase.nTo &&
                     mpModel->GetPageDescriptor(rCase.nFrom)->HasFocus());
        aFocus.HideFocus();
    }
    // A hidden indicator does not move.
    aFocus.SetFocusedPage(2);
    aFocus.MoveFocus(D::FMD_RIGHT);
    EXPECT_EQ(2, aFocus.GetFocusedPageIndex());
    // ToggleFocus returns the new state, true for showing, and the page that was set while hidden
    // gets the focus.
    EXPECT_TRUE(aFocus.ToggleFocus());
    EXPECT_TRUE(mpModel->GetPageDescriptor(2)->HasFocus());
}

TEST_F(SlideSorterTest, DraggedSlidesMoveWhereTheInsertionIndicatorShows)
{
    // Three columns of previews 210 pixels wide.
    VirtualDevice aDevice;
    aDevice.SetMapMode(MapMode(MAP_PIXEL));
    view::GridLayouter aLayouter;
    ASSERT_TRUE(aLayouter.RearrangeVertical(Size(700, 400), Size(200, 150), &aDevice));
    ASSERT_EQ(3, aLayouter.GetColumnCount());
    // The middle of a preview's right or left edge, a drop point clearly on one side of its
    // centre.
    const auto right = [&](int n) { return aLayouter.GetPageObjectBox(n).RightCenter(); };
    const auto left = [&](int n) { return aLayouter.GetPageObjectBox(n).LeftCenter(); };
    controller::DragSubstitutionHandler aDrag(*mpModel, *mpSelection, aLayouter);

    struct Case
    {
        std::initializer_list<int> aSelection;
        int nGrabbed;
        bool bRightOf; // the drop point lies right of the centre of page nOver
        int nOver;
        // The gap the indicator marks, counted with the dragged slides still in place: right of
        // page 4 is gap 5, left of page 0 is gap 0, and 6 is behind the last. For B and D dropped
        // at gap 3, A and C stay in front, which gives A C B D E F.
        sal_Int32 nInsertionIndex;
        const char* pOrder; // null: nothing moves
        std::vector<int> aSelectedAfter;
    } aCases[] = {
        {{0, 1}, 0, true, 4, 5, "CDEABF", {3, 4}},  {{3, 4}, 4, false, 0, 0, "DEABCF", {0, 1}},
        {{2, 3}, 2, false, 2, 2, nullptr, {2, 3}},  // before itself
        {{2, 3}, 3, true, 3, 4, nullptr, {2, 3}},   // right after itself
        {{1, 3}, 1, false, 3, 3, "ACBDEF", {2, 3}}, // not contiguous: gathered
        {{0}, 0, true, 5, 6, "BCDEFA", {5}},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << rCase.nOver << " " << rCase.bRightOf);
        Select(rCase.aSelection);
        // One drag in three calls: Process at the grabbed page starts it, Update moves the
        // indicator to the drop point, and End carries out the move and returns whether anything
        // moved.
        aDrag.Process(aLayouter.GetPageObjectBox(rCase.nGrabbed).Center());
        EXPECT_TRUE(aDrag.IsShowing());
        aDrag.Update(rCase.bRightOf ? right(rCase.nOver) : left(rCase.nOver));
        EXPECT_EQ(rCase.nInsertionIndex, aDrag.GetInsertionIndicator().GetInsertionPageIndex());
        EXPECT_EQ(rCase.pOrder != nullptr, aDrag.End());
        EXPECT_FALSE(aDrag.IsShowing());
        Application::ProcessPending();
        EXPECT_EQ(rCase.pOrder ? rCase.pOrder : "ABCDEF", Order());
        EXPECT_EQ(rCase.aSelectedAfter, Selected());
        // Only a case that moved slides has a step of its own to undo.
        if (rCase.pOrder)
        {
            maUndoManager.Undo();
            mpModel->Resync();
            Tracker().UpdateAllPages();
        }
    }
    // A press and release without motion moves nothing.
    Select({0});
    // Without an Update there is no drop position, so End has nothing to carry out.
    aDrag.Process(left(0));
    EXPECT_FALSE(aDrag.End());
    EXPECT_EQ("ABCDEF", Order());
}
