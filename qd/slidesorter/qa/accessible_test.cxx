// The slide sorter as assistive technology reads it: its content window's accessible object
// lists the visible slides by the names their pages give them (this document numbers pages), places
// them where the view draws them, maps the accessibility selection onto the slide selection, and
// tells its listeners of focus moves, page order changes and of its own end.
#include "viewframetest.hxx"

#include <slidesorter/accslidesorterview.hxx>
#include <slidesorter/controller/slidefocustracker.hxx>
#include <slidesorter/controller/slideselectiontracker.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/qdpage.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellhint.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <guikit/event.hxx>
#include <awtbridge/accwindow.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdhint.hxx>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleEventObject.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventBroadcaster.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventListener.hxx>
#include <com/tav/quor/accessibility/XAccessibleSelection.hxx>
#include <com/tav/quor/accessibility/XAccessibleStateSet.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
namespace acc = com::tav::quor::accessibility;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using qd::slidesorter::SlideSorterViewShell;

// Converts to UTF-8 so that results compare with plain literals and print readably when an
// expectation fails.
std::string str(const rtl::OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Passes an empty reference through as an empty context, so a hit test that finds nothing fails
// its comparison instead of dereferencing null.
orv::Reference<acc::XAccessibleContext> contextOf(const orv::Reference<acc::XAccessible>& x)
{
    return x.is() ? x->getAccessibleContext() : nullptr;
}

// What a listener heard: (source, id, new value as a state or -1) in order.
struct EventRecorder : cppo::WeakImplHelper<acc::XAccessibleEventListener>
{
    void notifyEvent(const acc::AccessibleEventObject& rEvent) override
    {
        // The -1 stays in place when the event's value holds no number, for example a text or
        // nothing at all. The focus test relies on this to tell a state gained from a state lost.
        sal_Int16 nNew = -1, nOld = -1;
        rEvent.NewValue >>= nNew;
        rEvent.OldValue >>= nOld;
        aEvents.push_back({rEvent.EventId, nNew, nOld});
        rtl::OUString sNew, sOld;
        // The single | is deliberate: both extractions must run. With || a new text that was found
        // would leave sOld empty, and a rename would be recorded as " > Results".
        if ((rEvent.NewValue >>= sNew) | (rEvent.OldValue >>= sOld))
            aTexts.push_back(str(sOld) + " > " + str(sNew));
        // Stored as XInterface because object identity is compared through that interface. Entries
        // run parallel to aEvents, one for each event, whereas aTexts grows only for events with
        // texts, so its indices do not line up with the other two.
        aSources.push_back(orv::Reference<orv::XInterface>(rEvent.Source, orv::QUERY));
    }
    void disposing(const lang::EventObject&) override { ++nDisposing; }
    int count(sal_Int16 nId) const
    {
        int n = 0;
        // Each comparison adds 0 or 1, so the sum is the number of events with that id.
        for (const Event& e : aEvents)
            n += e.nId == nId;
        return n;
    }
    struct Event
    {
        // The new value comes before the old one, the reverse of the order in aTexts. Expected
        // events written as brace lists must follow this order: id, new, old.
        sal_Int16 nId, nNew, nOld;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> aEvents;
    std::vector<orv::Reference<orv::XInterface>> aSources;
    // The old and the new text of the events that carry texts, as "old > new".
    std::vector<std::string> aTexts;
    int nDisposing = 0;
};

// The object must offer the broadcaster interface, as the query's result is used unchecked.
// Callers hold the recorder in an rtl::Reference, because registering hands out counted references
// to it. One recorder may listen to several objects; its counts then add up over all of them.
void listen(const orv::Reference<acc::XAccessibleContext>& x, EventRecorder& rRecorder)
{
    orv::Reference<acc::XAccessibleEventBroadcaster>(x, orv::QUERY)->addEventListener(&rRecorder);
}

class AccessibleSlideSorter : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    // Four slides fit into this size at once, so in the tests on this fixture child indices and
    // page indices agree. The scrolled fixture overrides this with more slides.
    void SetUp() override { Build(4, Size(1024, 400)); }
    /** A slide sorter over that many slides as the main view shell of a shown frame. */
    void Build(int nSlides, const Size& rSize)
    {
        // This supplies the first slide, so the loop below starts at 1: for four slides it inserts
        // three, passing 0, 1 and 2, the index of the last slide so far.
        maDoc.CreateFirstPages();
        maDoc.StopWorkStartupDelay();
        for (int n = 1; n < nSlides; ++n)
            maDoc.InsertNewSlide(sal_uInt16(n - 1));
        mpFrame = qdtest::makeShownFrame(maDocShell, rSize);
        ::Window* pPane = qdtest::makePane(&mpFrame->GetWindow(), Point(0, 0), rSize);
        // The base is built on the frame and the shell on the base, so they are created in this
        // order and TearDown releases them in reverse.
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpShell = SlideSorterViewShell::Create(mpFrame.get(), *mpBase, pPane, nullptr);
        mpShell->Init(true);
        mpShell->SetPosSizePixel(Point(0, 0), rSize);
        mpShell->ArrangeWindows();
        mpFrame->GetDispatcher()->Push(*mpShell);
        mpFrame->GetDispatcher()->Flush();
        settle();
    }
    // Lets queued work finish before a test reads the layout. The queue is run once more after the
    // dispatcher, to pick up what its pending work may have posted.
    void settle()
    {
        Application::Reschedule(true);
        mpFrame->GetDispatcher()->ExecutePending();
        Application::ProcessPending();
    }
    void TearDown() override
    {
        // A test may already have popped and destroyed the shell itself; popping it here again
        // would dereference an empty pointer.
        if (mpShell)
        {
            mpFrame->GetDispatcher()->Pop(*mpShell);
            mpFrame->GetDispatcher()->Flush();
        }
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // Needs a living shell. This holds for view() and child() too, so a test that destroys the
    // shell has to fetch its accessible objects beforehand.
    qd::slidesorter::SlideSorter& sorter() { return mpShell->GetSlideSorter(); }
    orv::Reference<acc::XAccessibleContext> view()
    {
        return contextOf(awtbridge::GetAccessibleOfWindow(sorter().GetContentWindow()));
    }
    // The index counts the view's children, which are the visible slides, not the pages of the
    // document. The object is looked up on each call, so after a rebuild this returns the new one,
    // while references kept from earlier stay with the old. An index out of range throws.
    orv::Reference<acc::XAccessibleContext> child(sal_Int32 n)
    {
        return contextOf(view()->getAccessibleChild(n));
    }
    bool hasState(const orv::Reference<acc::XAccessibleContext>& x, sal_Int16 nState)
    {
        return x->getAccessibleStateSet()->contains(nState);
    }

    qd::DrawDocShell maDocShell;
    // Refers into maDocShell and must therefore be declared after it.
    QdDrawDocument& maDoc = *maDocShell.GetDoc();
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::shared_ptr<SlideSorterViewShell> mpShell;
};

TEST_F(AccessibleSlideSorter, TheVisibleSlidesAreListItemsWhereTheViewDrawsThem)
{
    orv::Reference<acc::XAccessibleContext> xView = view();
    ASSERT_TRUE(xView.is());
    EXPECT_EQ("AccessibleSlideSorterView",
              str(orv::Reference<lang::XServiceInfo>(xView, orv::QUERY)->getImplementationName()));
    EXPECT_EQ(acc::AccessibleRole::DOCUMENT, xView->getAccessibleRole());
    EXPECT_EQ("Slide Sorter", str(xView->getAccessibleName()));
    for (sal_Int16 nState :
         {acc::AccessibleStateType::FOCUSABLE, acc::AccessibleStateType::MULTI_SELECTABLE,
          acc::AccessibleStateType::VISIBLE, acc::AccessibleStateType::SHOWING})
        EXPECT_TRUE(hasState(xView, nState)) << nState;

    const std::pair<sal_Int32, sal_Int32> aRange = sorter().GetView().GetVisiblePageRange();
    // These two are assertions because the loop below takes child i to be page i, which holds only
    // while the visible range is 0 to 3.
    ASSERT_EQ(0, aRange.first);
    ASSERT_EQ(3, aRange.second) << "all four slides fit";
    ASSERT_EQ(4, xView->getAccessibleChildCount());
    for (sal_Int32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        orv::Reference<acc::XAccessibleContext> xSlide = child(i);
        EXPECT_EQ(acc::AccessibleRole::LIST_ITEM, xSlide->getAccessibleRole());
        EXPECT_EQ("Page " + std::to_string(i + 1), str(xSlide->getAccessibleName()));
        EXPECT_EQ("Slide", str(xSlide->getAccessibleDescription()));
        EXPECT_EQ(i, xSlide->getAccessibleIndexInParent());
        // The box is taken in screen coordinates and with the BBT_INFO extent; getBounds() is
        // expected to report exactly the same rectangle.
        const Rectangle aBox = sorter().GetView().GetPageObjectBox(
            i, qd::slidesorter::view::SlideSorterView::CS_SCREEN,
            qd::slidesorter::view::SlideSorterView::BBT_INFO);
        const com::tav::quor::awt::Rectangle aBounds =
            orv::Reference<acc::XAccessibleComponent>(xSlide, orv::QUERY)->getBounds();
        EXPECT_EQ(aBox.Left(), aBounds.X);
        EXPECT_EQ(aBox.Top(), aBounds.Y);
        EXPECT_EQ(aBox.GetWidth(), aBounds.Width);
        EXPECT_EQ(aBox.GetHeight(), aBounds.Height);
        // The view's hit test finds the slide at the box's centre.
        orv::Reference<acc::XAccessible> xHit =
            orv::Reference<acc::XAccessibleComponent>(xView, orv::QUERY)
                ->getAccessibleAtPoint(
                    com::tav::quor::awt::Point(aBox.Center().X(), aBox.Center().Y()));
        // Both sides are reduced to XInterface, so this checks that the hit test returns the very
        // same object as the child lookup and not merely an equal one.
        EXPECT_EQ(orv::Reference<orv::XInterface>(xSlide, orv::QUERY),
                  orv::Reference<orv::XInterface>(contextOf(xHit), orv::QUERY));
    }
    // With four children 3 is the last valid index. A slide has no children of its own, so for it
    // even 0 is out of range.
    EXPECT_THROW(xView->getAccessibleChild(4), lang::IndexOutOfBoundsException);
    EXPECT_THROW(child(0)->getAccessibleChild(0), lang::IndexOutOfBoundsException);
}

TEST_F(AccessibleSlideSorter, TheSelectionInterfaceSelectsSlides)
{
    orv::Reference<acc::XAccessibleSelection> xSelection(view(), orv::QUERY);
    ASSERT_TRUE(xSelection.is());
    rtl::Reference<EventRecorder> xEvents(new EventRecorder);
    listen(view(), *xEvents);
    qd::slidesorter::controller::SlideSelectionTracker& rTracker =
        sorter().GetController().GetSelectionTracker();
    // Starts from an empty selection, since the counts below include whatever is selected already.
    rTracker.DeselectAll();

    xSelection->selectAccessibleChild(2);
    // Selecting adds to the selection instead of replacing it. Page 2 was chosen before page 0 on
    // purpose: the selected children are listed in page order, so entry 0 is "Page 1" and entry 1
    // is "Page 3".
    xSelection->selectAccessibleChild(0);
    EXPECT_TRUE(rTracker.IsPageSelected(0));
    EXPECT_FALSE(rTracker.IsPageSelected(1));
    EXPECT_TRUE(rTracker.IsPageSelected(2));
    EXPECT_EQ(2, xSelection->getSelectedAccessibleChildCount());
    EXPECT_EQ("Page 3",
              str(contextOf(xSelection->getSelectedAccessibleChild(1))->getAccessibleName()));
    EXPECT_TRUE(hasState(child(2), acc::AccessibleStateType::SELECTED));
    EXPECT_FALSE(hasState(child(1), acc::AccessibleStateType::SELECTED));
    // Only a lower bound, which leaves open how many notifications the two selections produce.
    EXPECT_GE(xEvents->count(acc::AccessibleEventId::SELECTION_CHANGED), 1);

    xSelection->deselectAccessibleChild(2);
    EXPECT_FALSE(rTracker.IsPageSelected(2));
    xSelection->selectAllAccessibleChildren();
    EXPECT_EQ(4, rTracker.GetSelectedPageCount());
    xSelection->clearAccessibleSelection();
    EXPECT_EQ(0, xSelection->getSelectedAccessibleChildCount());
    // The values just outside the valid range of 0 to 3, one on each side.
    for (sal_Int32 nBad : {-1, 4})
    {
        EXPECT_THROW(xSelection->selectAccessibleChild(nBad), lang::IndexOutOfBoundsException);
        EXPECT_THROW(xSelection->isAccessibleChildSelected(nBad), lang::IndexOutOfBoundsException);
    }
    EXPECT_THROW(xSelection->getSelectedAccessibleChild(0), lang::IndexOutOfBoundsException);
}

TEST_F(AccessibleSlideSorter, AFocusMoveIsAStateChangeOnBothSlides)
{
    orv::Reference<acc::XAccessibleContext> xSecond = child(1), xThird = child(2);
    rtl::Reference<EventRecorder> xEvents(new EventRecorder);
    listen(xSecond, *xEvents);
    listen(xThird, *xEvents);
    qd::slidesorter::controller::SlideFocusTracker& rFocus =
        sorter().GetController().GetFocusTracker();
    rFocus.ShowFocus();
    rFocus.SetFocusedPage(1);
    // Drops what showing the focus and placing it on slide 1 produced, so that only the move from
    // 1 to 2 is compared.
    xEvents->aEvents.clear();
    xEvents->aSources.clear();

    rFocus.SetFocusedPage(2);
    using Event = EventRecorder::Event;
    // The slide losing the focus reports first, with FOCUSED as the old value and no new one; then
    // the slide gaining it reports the reverse. The sources checked below confirm that order.
    EXPECT_EQ((std::vector<Event>{
                  {acc::AccessibleEventId::STATE_CHANGED, -1, acc::AccessibleStateType::FOCUSED},
                  {acc::AccessibleEventId::STATE_CHANGED, acc::AccessibleStateType::FOCUSED, -1}}),
              xEvents->aEvents);
    ASSERT_EQ(2u, xEvents->aSources.size());
    EXPECT_EQ(orv::Reference<orv::XInterface>(xSecond, orv::QUERY), xEvents->aSources[0]);
    EXPECT_EQ(orv::Reference<orv::XInterface>(xThird, orv::QUERY), xEvents->aSources[1]);
    EXPECT_TRUE(hasState(xThird, acc::AccessibleStateType::FOCUSED));
    EXPECT_FALSE(hasState(xSecond, acc::AccessibleStateType::FOCUSED));
}

// Page order hints rebuild the slide objects, except inside a model change, whose end
// rebuilds them once.
TEST_F(AccessibleSlideSorter, PageOrderChangesInvalidateTheChildrenOnce)
{
    orv::Reference<acc::XAccessibleContext> xView = view();
    // Kept across the rebuild to show that the old object is disposed, while child(0) then returns
    // a fresh one for the same page.
    orv::Reference<acc::XAccessibleContext> xFirst = child(0);
    rtl::Reference<EventRecorder> xEvents(new EventRecorder);
    listen(xView, *xEvents);

    maDoc.Broadcast(QdrHint(HINT_PAGEORDERCHG));
    // Checked without settle(): outside a model change the hint takes effect during the broadcast.
    EXPECT_EQ(1, xEvents->count(acc::AccessibleEventId::INVALIDATE_ALL_CHILDREN));
    EXPECT_THROW(xFirst->getAccessibleName(), lang::DisposedException);
    EXPECT_EQ("Page 1", str(child(0)->getAccessibleName()));

    mpShell->Broadcast(qd::ViewShellHint(qd::ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_START));
    maDoc.Broadcast(QdrHint(HINT_PAGEORDERCHG));
    maDoc.Broadcast(QdrHint(HINT_PAGEORDERCHG));
    // Still the one event from before the model change: both hints inside it are held back. The
    // end then raises the count by one, not by two.
    EXPECT_EQ(1, xEvents->count(acc::AccessibleEventId::INVALIDATE_ALL_CHILDREN));
    mpShell->Broadcast(qd::ViewShellHint(qd::ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_END));
    EXPECT_EQ(2, xEvents->count(acc::AccessibleEventId::INVALIDATE_ALL_CHILDREN));
}

// Scrolled down, the children start at the first visible slide; the selection interface still
// counts pages from the first.
class AccessibleScrolledSlideSorter : public AccessibleSlideSorter
{
protected:
    // Too many slides for the same window size, so that the view can scroll.
    void SetUp() override { Build(20, Size(1024, 400)); }
};

TEST_F(AccessibleScrolledSlideSorter, ChildrenAreTheVisibleSlidesSelectionCountsAllPages)
{
    const CommandWheelData aDown(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
    for (int i = 0; i < 3; ++i)
        sorter().GetController().Command(CommandEvent(Point(100, 100), COMMAND_WHEEL, true, &aDown),
                                         sorter().GetContentWindow());
    // The visible range is read only after the scrolling has been worked off.
    settle();
    const std::pair<sal_Int32, sal_Int32> aRange = sorter().GetView().GetVisiblePageRange();
    // Without a real scroll, child 0 would be page 0 and the difference between the two ways of
    // counting would go untested.
    ASSERT_GT(aRange.first, 0) << "the sorter scrolled";
    orv::Reference<acc::XAccessibleContext> xView = view();
    // Both ends of the range are inclusive: with pages 5 to 14 visible there would be 10 children,
    // the first named "Page 6".
    EXPECT_EQ(aRange.second - aRange.first + 1, xView->getAccessibleChildCount());
    EXPECT_EQ("Page " + std::to_string(aRange.first + 1), str(child(0)->getAccessibleName()));

    qd::slidesorter::controller::SlideSelectionTracker& rTracker =
        sorter().GetController().GetSelectionTracker();
    rTracker.DeselectAll();
    // Index 0 here means the first page of the document, although that page is scrolled out of
    // view and child(0) is a later one.
    orv::Reference<acc::XAccessibleSelection>(xView, orv::QUERY)->selectAccessibleChild(0);
    EXPECT_TRUE(rTracker.IsPageSelected(0));
    EXPECT_EQ(1, rTracker.GetSelectedPageCount());
}

// The shell goes while a client listens: the objects turn defunct and say so.
TEST_F(AccessibleSlideSorter, TheShellGoingAwayDisposesTheObjects)
{
    orv::Reference<acc::XAccessibleContext> xView = view();
    orv::Reference<acc::XAccessibleContext> xSlide = child(0);
    rtl::Reference<EventRecorder> xEvents(new EventRecorder);
    listen(xView, *xEvents);
    listen(xSlide, *xEvents);

    // The shell has to leave the dispatcher before it is destroyed. TearDown skips its own pop
    // because mpShell is empty from here on.
    mpFrame->GetDispatcher()->Pop(*mpShell);
    mpFrame->GetDispatcher()->Flush();
    mpShell.reset();
    // One call from the view and one from the slide, as the recorder listens to both.
    EXPECT_EQ(2, xEvents->nDisposing);
    EXPECT_THROW(xView->getAccessibleChildCount(), lang::DisposedException);
    // Asking for the states still works after disposal, unlike other calls such as the child count
    // above, so a client can learn that the object is defunct.
    EXPECT_TRUE(hasState(xSlide, acc::AccessibleStateType::DEFUNC));
    rtl::Reference<EventRecorder> xLate(new EventRecorder);
    // A listener that arrives after disposal is told of it at once, during registration.
    listen(xView, *xLate);
    EXPECT_EQ(1, xLate->nDisposing);
}

// A slide renamed in another view: its object names the old and the new name to its
// listeners; a sorter whose accessible object was never asked for makes none for this.
TEST_F(AccessibleSlideSorter, ASlideRenamedElsewhereTellsItsListenersTheNewName)
{
    // Has to come before any call of view() or child(), because those create the accessible object
    // whose absence is checked next.
    mpShell->SlideRenamed(1, u"Page 2");
    EXPECT_FALSE(awtbridge::FindWindowAccessible(sorter().GetContentWindow()).is());

    rtl::Reference<EventRecorder> xEvents(new EventRecorder);
    rtl::Reference<EventRecorder> xOthers(new EventRecorder);
    listen(child(2), *xEvents);
    listen(child(1), *xOthers);
    // The old name must be read before SetName, since the page gives the object its name.
    const std::string sOld = str(child(2)->getAccessibleName());
    maDoc.GetQdPage(2, PK_STANDARD)->SetName(u"Results");
    // Only the old name is passed along; the new one is found on the page, which therefore has to
    // be renamed first. The recorded text is "Page 3 > Results".
    mpShell->SlideRenamed(2, rtl::OUString::fromUtf8(sOld));
    EXPECT_EQ(xEvents->count(acc::AccessibleEventId::NAME_CHANGED), 1);
    EXPECT_EQ(xEvents->aTexts, std::vector<std::string>{sOld + " > Results"});
    EXPECT_EQ("Results", str(child(2)->getAccessibleName()));
    // The neighbouring slide's listener hears nothing, so the event goes out for the renamed slide
    // and not for its neighbour.
    EXPECT_EQ(xOthers->count(acc::AccessibleEventId::NAME_CHANGED), 0);
}
} // namespace
