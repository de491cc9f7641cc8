// The accessible objects of a presentation's views as assistive technology walks them: from
// the frame's top window down to the document view of the normal view, whose children are the
// page and its shapes in z-order, with names, roles, states that follow marking and focus,
// bounds in screen pixels that follow scrolling and zoom, and events as shapes come and go,
// the page changes and the view itself goes away.
#include "framedpresentation.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <view/accdrawdocview.hxx>
#include <view/accoutlineview.hxx>
#include <view/outliner.hxx>
#include <view/outlineview.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <awtbridge/accwindow.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/editsource.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdview.hxx>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleEventObject.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventBroadcaster.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventListener.hxx>
#include <com/tav/quor/accessibility/XAccessibleSelection.hxx>
#include <com/tav/quor/accessibility/XAccessibleStateSet.hxx>
#include <com/tav/quor/accessibility/XAccessibleText.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace qdtest;
namespace acc = com::tav::quor::accessibility;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Drives real views from both sides: edits, marks and zoom go in through the document and the
// drawing view, and the accessible objects and their events are compared with the result.
// AccessibleDrawView supplies a two-slide document and a laid-out window, AccessibleOutline adds
// title texts to it, and AccessibleViewNames does without a document and uses a stub controller.
// In the drawing view's tests update() has to run between a change and the check of what clients
// see. Accessible child 0 is the page itself, so page object n is child n + 1.
std::string str(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// An empty reference gives an empty context, so a window without an accessible object shows up in
// the caller's is() check.
orv::Reference<acc::XAccessibleContext> contextOf(const orv::Reference<acc::XAccessible>& x)
{
    return x.is() ? x->getAccessibleContext() : nullptr;
}

// What a listener heard: the ids in order, and the children that came and went.
struct EventRecorder : cppo::WeakImplHelper<acc::XAccessibleEventListener>
{
    void notifyEvent(const acc::AccessibleEventObject& rEvent) override
    {
        // The id is kept for child events too, so count() covers every kind of event.
        aIds.push_back(rEvent.EventId);
        orv::Reference<acc::XAccessible> xNew, xOld;
        if (rEvent.EventId == acc::AccessibleEventId::CHILD)
        {
            // The extraction succeeds just when the value holds an accessible object, and is()
            // drops an empty one. An event with both a new and an old child would land in both
            // lists.
            if ((rEvent.NewValue >>= xNew) && xNew.is())
                aAdded.push_back(xNew);
            if ((rEvent.OldValue >>= xOld) && xOld.is())
                aRemoved.push_back(xOld);
        }
    }
    // Counted, not flagged, so that one recorder registered at two objects can show that both said
    // goodbye.
    void disposing(const lang::EventObject&) override { ++nDisposing; }
    int count(sal_Int16 nId) const
    {
        int n = 0;
        for (sal_Int16 nSeen : aIds)
            n += nSeen == nId;
        return n;
    }
    std::vector<sal_Int16> aIds;
    // These references keep the accessible objects alive after their shapes are gone, so a test
    // can still compare identities and ask them for their state.
    std::vector<orv::Reference<acc::XAccessible>> aAdded, aRemoved;
    int nDisposing = 0;
};

class AccessibleDrawView : public FramedPresentationFixture
{
protected:
    // The base class goes first because draw() reads mpBase. A fatal failure here keeps the test
    // body from running.
    void SetUp() override
    {
        FramedPresentationFixture::SetUp();
        // The pane laid out as the frame's window.
        draw().GetParentWindow()->SetPosSizePixel(Point(0, 0), Size(640, 480));
        // The shell is told of the new size by hand and update() follows before the size is read.
        // With an empty window the bounds checks would have nothing useful to compare.
        draw().Resize();
        update();
        ASSERT_GT(win().GetOutputSizePixel().Width(), 0);
    }
    void FillDocument() override
    {
        QdDrawDocument& rDoc = *maDocShell.GetDoc();
        rDoc.CreateFirstPages();
        QdPage& rFirst = *rDoc.GetQdPage(0, PK_STANDARD);
        // The layout comes before the box, so title and subtitle are objects 0 and 1 and the box
        // is object 2, which makes it accessible child 3. The tests rely on these indices.
        rFirst.SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
        auto* pBox = new QdrRectObj(Rectangle(Point(2000, 3000), Size(4000, 2000)));
        pBox->SetName(u"Box");
        // The page takes the object over: nothing here deletes it, and a test that removes it
        // again has to.
        rFirst.InsertObject(pBox);
        // The new slide lands behind slide 0, at index 1, where the next box is put.
        rDoc.InsertNewSlide(0);
        auto* pOther = new QdrRectObj(Rectangle(Point(1000, 1000), Size(3000, 3000)));
        pOther->SetName(u"Second slide's box");
        rDoc.GetQdPage(1, PK_STANDARD)->InsertObject(pOther);
    }
    // Works while the normal view is the main view. After a switch to the outline the cast fails,
    // which is why the outline tests use the shell that showOutline returns.
    qd::DrawViewShell& draw() const
    {
        auto* pShell = dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
        EXPECT_NE(nullptr, pShell);
        return *pShell;
    }
    qd::Window& win() const { return *draw().GetActiveWindow(); }
    QdPage& page(sal_uInt16 n) { return *maDocShell.GetDoc()->GetQdPage(n, PK_STANDARD); }
    // Asked of the window on each call, so it needs a living window. Tests that outlast the view
    // fetch their references beforehand.
    orv::Reference<acc::XAccessibleContext> docView() const
    {
        return contextOf(awtbridge::GetAccessibleOfWindow(&win()));
    }
    std::vector<std::string> childNames(const orv::Reference<acc::XAccessibleContext>& x)
    {
        std::vector<std::string> a;
        for (sal_Int32 i = 0, n = x->getAccessibleChildCount(); i < n; ++i)
            a.push_back(str(contextOf(x->getAccessibleChild(i))->getAccessibleName()));
        return a;
    }
    bool hasState(const orv::Reference<acc::XAccessibleContext>& x, sal_Int16 nState)
    {
        return x->getAccessibleStateSet()->contains(nState);
    }
    // The index is looked up at the time of the call, so it shifts when shapes below it come or
    // go, and one past the end throws.
    orv::Reference<acc::XAccessibleComponent> component(sal_Int32 nChild)
    {
        return orv::Reference<acc::XAccessibleComponent>(
            contextOf(docView()->getAccessibleChild(nChild)), orv::QUERY);
    }
    // The object's place in the window's pixels, as the window maps it.
    Rectangle pixelsOf(const QdrObject& rObj) { return win().LogicToPixel(rObj.GetSnapRect()); }
    // Compares the object's place as the window maps it with the bounds a client reads. Position
    // may differ by one pixel and size by two, as a size depends on two edges: if the left rounds
    // down by one and the right up by one, the width is off by two.
    void expectBoundsOf(sal_Int32 nChild, const QdrObject& rObj, const char* pWhen)
    {
        const com::tav::quor::awt::Rectangle aBounds = component(nChild)->getBounds();
        const Rectangle aPixels = pixelsOf(rObj);
        // The same checks run at several stages of one test; this names the stage in a failure
        // message.
        SCOPED_TRACE(pWhen);
        EXPECT_NEAR(aPixels.Left(), aBounds.X, 1);
        EXPECT_NEAR(aPixels.Top(), aBounds.Y, 1);
        EXPECT_NEAR(aPixels.GetWidth(), aBounds.Width, 2);
        EXPECT_NEAR(aPixels.GetHeight(), aBounds.Height, 2);
    }
};

// The children are the page shape and then the slide's shapes in z-order.
TEST_F(AccessibleDrawView, TheDocumentViewListsThePageAndItsShapesInZOrder)
{
    orv::Reference<acc::XAccessibleContext> xView = docView();
    ASSERT_TRUE(xView.is());
    EXPECT_EQ(acc::AccessibleRole::DOCUMENT, xView->getAccessibleRole());
    EXPECT_EQ("Drawing View", str(xView->getAccessibleName()));
    EXPECT_EQ("This is where you create and edit drawings.",
              str(xView->getAccessibleDescription()));
    EXPECT_EQ((std::vector<std::string>{"PageShape", "BrevantTitle 1", "BrevantSubtitle 2", "Box"}),
              childNames(xView));

    struct Row
    {
        sal_Int32 nChild;
        const char* pImplementation;
        const char* pDescriptionStart;
    };
    // Title and subtitle come from the slide's layout and have the presentation shape's
    // implementation, whereas the box inserted by the fixture is a plain shape.
    const Row aRows[] = {
        {0, "AccessiblePageShape", "Page Shape"},
        {1, "AccessiblePresentationShape", "PresentationTitleShape"},
        {2, "AccessiblePresentationShape", "PresentationSubtitleShape"},
        {3, "AccessibleShape", "RectangleShape"},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(r.nChild);
        orv::Reference<acc::XAccessibleContext> xChild =
            contextOf(xView->getAccessibleChild(r.nChild));
        EXPECT_EQ(acc::AccessibleRole::SHAPE, xChild->getAccessibleRole());
        EXPECT_EQ(
            r.pImplementation,
            str(orv::Reference<lang::XServiceInfo>(xChild, orv::QUERY)->getImplementationName()));
        // Position 0 means that the description begins with the expected text; whatever follows is
        // left open. The full description is printed on failure.
        EXPECT_EQ(0u, str(xChild->getAccessibleDescription()).find(r.pDescriptionStart))
            << str(xChild->getAccessibleDescription());
        // The page shape is child 0 yet reports -1 as its index, so a client cannot get back to it
        // by index. The shapes report the index they were fetched with.
        EXPECT_EQ(r.nChild == 0 ? -1 : r.nChild, xChild->getAccessibleIndexInParent());
        EXPECT_TRUE(hasState(xChild, acc::AccessibleStateType::SHOWING));
    }
    // Children run from 0 to 3, so 4 is the first index outside. The page shape has no children at
    // all, so even 0 throws there.
    EXPECT_THROW(xView->getAccessibleChild(4), lang::IndexOutOfBoundsException);
    EXPECT_THROW(contextOf(xView->getAccessibleChild(0))->getAccessibleChild(0),
                 lang::IndexOutOfBoundsException);
}

// A client walking down from the frame's top window meets the document views: the normal
// view's and the slide sorter's of the left pane.
TEST_F(AccessibleDrawView, TheDocumentViewsAreFoundFromTheTopWindow)
{
    // A depth-first walk with its own stack: the last context pushed is visited first, so
    // documents turn up in no useful order.
    std::vector<orv::Reference<acc::XAccessibleContext>> aTodo{
        contextOf(awtbridge::GetAccessibleOfWindow(&mpFrame->GetWindow()))};
    std::vector<std::string> aDocuments;
    bool bNormalViewFound = false;
    while (!aTodo.empty())
    {
        orv::Reference<acc::XAccessibleContext> x = aTodo.back();
        aTodo.pop_back();
        if (x->getAccessibleRole() == acc::AccessibleRole::DOCUMENT)
        {
            aDocuments.push_back(
                str(orv::Reference<lang::XServiceInfo>(x, orv::QUERY)->getImplementationName()));
            // Both references are queried for the same base interface before they are compared, so
            // the comparison is about the object and not about the interface it was reached
            // through.
            bNormalViewFound =
                bNormalViewFound || orv::Reference<orv::XInterface>(x, orv::QUERY) ==
                                        orv::Reference<orv::XInterface>(docView(), orv::QUERY);
            continue; // a document's children are its own objects, not windows
        }
        for (sal_Int32 i = 0, n = x->getAccessibleChildCount(); i < n; ++i)
            aTodo.push_back(contextOf(x->getAccessibleChild(i)));
    }
    // Sorted because of the walk's order. The comparison then also fails if a document is met
    // twice or a third one turns up.
    std::sort(aDocuments.begin(), aDocuments.end());
    EXPECT_EQ((std::vector<std::string>{"AccessibleDrawDocumentView", "AccessibleSlideSorterView"}),
              aDocuments);
    EXPECT_TRUE(bNormalViewFound);
}

// Bounds are pixels of the window, relative to the view, and follow zoom and scrolling.
TEST_F(AccessibleDrawView, ShapeBoundsFollowZoomAndScrolling)
{
    // The recorder listens at the box, child 3, and not at the document view, so the counts below
    // are about this one shape.
    rtl::Reference<EventRecorder> xEvents(new EventRecorder);
    orv::Reference<acc::XAccessibleEventBroadcaster>(contextOf(docView()->getAccessibleChild(3)),
                                                     orv::QUERY)
        ->addEventListener(xEvents.get());
    // Object 2 is child 3. The name is checked first so that a changed fixture fails here and not
    // in the bounds.
    QdrObject* pBox = page(0).GetObj(2);
    ASSERT_EQ("Box", str(pBox->GetName()));
    expectBoundsOf(3, *pBox, "as opened");
    const com::tav::quor::awt::Size aView =
        orv::Reference<acc::XAccessibleComponent>(docView(), orv::QUERY)->getSize();
    EXPECT_NEAR(win().GetOutputSizePixel().Width(), aView.Width, 1);

    draw().SetZoom(200);
    update();
    expectBoundsOf(3, *pBox, "at 200 %");
    // The count so far is the base for the scrolling part, which has to add at least one event of
    // its own. One zoom may send several.
    const int nAfterZoom = xEvents->count(acc::AccessibleEventId::BOUNDRECT_CHANGED);
    EXPECT_GE(nAfterZoom, 1);

    const Point aBefore = pixelsOf(*pBox).TopLeft();
    win().ScrollToFraction(0.3, 0.3);
    // The visible area is worked out after the scrolling, since PixelToLogic uses the window's new
    // origin. The shell gets it in logic units.
    draw().VisAreaChanged(win().PixelToLogic(Rectangle(Point(), win().GetOutputSizePixel())));
    update();
    // Had nothing moved, bounds left over from the zoom would pass the next check too.
    ASSERT_NE(aBefore, pixelsOf(*pBox).TopLeft()) << "the view scrolled";
    expectBoundsOf(3, *pBox, "scrolled");
    EXPECT_GT(xEvents->count(acc::AccessibleEventId::BOUNDRECT_CHANGED), nAfterZoom);
}

// SELECTED follows the view's marks, FOCUSED the focus with them; the selection interface
// marks shapes.
TEST_F(AccessibleDrawView, StatesFollowMarksAndTheSelectionInterfaceMarks)
{
    orv::Reference<acc::XAccessibleContext> xView = docView();
    orv::Reference<acc::XAccessibleContext> xBox = contextOf(xView->getAccessibleChild(3));
    orv::Reference<acc::XAccessibleContext> xTitle = contextOf(xView->getAccessibleChild(1));
    // The focus is taken before anything is marked, because FOCUSED on the box is expected below
    // from marking alone. Focus by itself must not make the box SELECTED.
    win().GrabFocus();
    update();
    EXPECT_FALSE(hasState(xBox, acc::AccessibleStateType::SELECTED));

    qd::View& rView = *draw().GetView();
    // Marked through the drawing view and not through accessibility, so the states have to follow
    // a change that came from elsewhere.
    rView.MarkObj(page(0).GetObj(2), rView.GetQdrPageView());
    update();
    EXPECT_TRUE(hasState(xBox, acc::AccessibleStateType::SELECTED));
    EXPECT_TRUE(hasState(xBox, acc::AccessibleStateType::FOCUSED));
    EXPECT_FALSE(hasState(xTitle, acc::AccessibleStateType::SELECTED));

    orv::Reference<acc::XAccessibleSelection> xSelection(xView, orv::QUERY);
    ASSERT_TRUE(xSelection.is());
    EXPECT_TRUE(xSelection->isAccessibleChildSelected(3));
    EXPECT_EQ(1, xSelection->getSelectedAccessibleChildCount());
    // Selecting adds to the marks and does not replace them: with the box marked already, the
    // title makes two.
    xSelection->selectAccessibleChild(1);
    update();
    EXPECT_EQ(2u, std::size_t(rView.GetMarkedObjectList().GetMarkCount()));
    EXPECT_TRUE(hasState(xTitle, acc::AccessibleStateType::SELECTED));
    xSelection->deselectAccessibleChild(3);
    update();
    ASSERT_EQ(1u, std::size_t(rView.GetMarkedObjectList().GetMarkCount()));
    // Child 3 was deselected, so the one mark left is child 1, which is page object 0, the title.
    EXPECT_EQ(page(0).GetObj(0), rView.GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj());
    EXPECT_FALSE(hasState(xBox, acc::AccessibleStateType::SELECTED));
    xSelection->clearAccessibleSelection();
    update();
    EXPECT_EQ(0u, std::size_t(rView.GetMarkedObjectList().GetMarkCount()));
    // An index beyond the children throws and is not silently ignored.
    EXPECT_THROW(xSelection->selectAccessibleChild(9), lang::IndexOutOfBoundsException);
}

// Shapes inserted and removed, and a page switch, reach the listeners as child events.
TEST_F(AccessibleDrawView, ShapesAndPagesComingAndGoingAreChildEvents)
{
    orv::Reference<acc::XAccessibleContext> xView = docView();
    // The recorder sits at the document view, the parent, which reports children that come and go.
    rtl::Reference<EventRecorder> xEvents(new EventRecorder);
    orv::Reference<acc::XAccessibleEventBroadcaster>(xView, orv::QUERY)
        ->addEventListener(xEvents.get());

    auto* pNew = new QdrRectObj(Rectangle(Point(500, 500), Size(1000, 1000)));
    pNew->SetName(u"Added");
    // The new shape goes on top as object 3 and child 4. The count rises from four to five and the
    // box stays child 3.
    page(0).InsertObject(pNew);
    update();
    ASSERT_EQ(1u, xEvents->aAdded.size());
    EXPECT_EQ("Added", str(contextOf(xEvents->aAdded[0])->getAccessibleName()));
    EXPECT_EQ(5, xView->getAccessibleChildCount());

    // Held before the shape is deleted, to compare it with the object named in the event and to
    // question it afterwards.
    orv::Reference<acc::XAccessible> xBox = xView->getAccessibleChild(3);
    // RemoveObject only takes the shape off the page and returns it, so deleting it is up to the
    // caller.
    delete page(0).RemoveObject(2);
    update();
    ASSERT_EQ(1u, xEvents->aRemoved.size());
    EXPECT_EQ(orv::Reference<orv::XInterface>(xBox, orv::QUERY),
              orv::Reference<orv::XInterface>(xEvents->aRemoved[0], orv::QUERY));
    // The reference keeps the accessible object in memory, but it has been disposed of, so asking
    // for its name throws.
    EXPECT_THROW(contextOf(xBox)->getAccessibleName(), lang::DisposedException);
    EXPECT_EQ(
        (std::vector<std::string>{"PageShape", "BrevantTitle 1", "BrevantSubtitle 2", "Added"}),
        childNames(xView));

    // Emptied so that the counts below belong to the page switch alone.
    xEvents->aAdded.clear();
    xEvents->aRemoved.clear();
    draw().SwitchPage(1);
    update();
    // The new slide took the first one's layout.
    EXPECT_EQ((std::vector<std::string>{"PageShape", "BrevantTitle 1", "BrevantSubtitle 2",
                                        "Second slide's box"}),
              childNames(xView));
    // Each child is exchanged, the page shape included. Four go (page, title, subtitle and the
    // added shape) and four come (page, title, subtitle and the second slide's box), even though
    // three names stay the same.
    EXPECT_EQ(4u, xEvents->aRemoved.size());
    EXPECT_EQ(4u, xEvents->aAdded.size());
}

// The view goes while a client holds its objects and listens: they turn defunct, the listener
// hears disposing, nothing reaches the dead view.
TEST_F(AccessibleDrawView, AViewGoingAwayLeavesDefunctObjects)
{
    orv::Reference<acc::XAccessibleContext> xView = docView();
    orv::Reference<acc::XAccessibleContext> xBox = contextOf(xView->getAccessibleChild(3));
    rtl::Reference<EventRecorder> xEvents(new EventRecorder);
    orv::Reference<acc::XAccessibleEventBroadcaster>(xView, orv::QUERY)
        ->addEventListener(xEvents.get());
    // The same recorder is registered at the view and at the box, hence the two disposing calls
    // expected below.
    orv::Reference<acc::XAccessibleEventBroadcaster>(xBox, orv::QUERY)
        ->addEventListener(xEvents.get());

    // The view goes with its base. From here on draw(), win() and docView() must not be called, as
    // they all go through mpBase; only the references taken above may be used.
    mpBase.reset();
    EXPECT_EQ(2, xEvents->nDisposing);
    EXPECT_THROW(xView->getAccessibleChildCount(), lang::DisposedException);
    EXPECT_THROW(xBox->getAccessibleName(), lang::DisposedException);
    // The state set still answers on a dead object and does not throw, so a client can find out
    // that the object is defunct.
    EXPECT_TRUE(xBox->getAccessibleStateSet()->contains(acc::AccessibleStateType::DEFUNC));
    // A listener added now hears at once that the object is gone.
    rtl::Reference<EventRecorder> xLate(new EventRecorder);
    orv::Reference<acc::XAccessibleEventBroadcaster>(xView, orv::QUERY)
        ->addEventListener(xLate.get());
    EXPECT_EQ(1, xLate->nDisposing);
}
// A controller of another kind: only its service names and a selection that records what it
// is handed.
struct NamedController
    : cppo::WeakImplHelper<com::tav::quor::frame::XController, lang::XServiceInfo,
                           com::tav::quor::view::XSelectionSupplier>
{
    // The list is taken by value and moved, so each row of the test's table keeps its own names.
    explicit NamedController(std::vector<OUString> aNames) : maNames(std::move(aNames)) {}
    orv::Reference<com::tav::quor::frame::XModel> getModel() override { return nullptr; }
    orv::Reference<com::tav::quor::frame::XFrame> getFrame() override { return nullptr; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    OUString getImplementationName() override { return u"NamedController"; }
    // Answers false even for the names in maNames. The view under test gets its names from
    // getSupportedServiceNames.
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        // An empty list gives an empty sequence, the case of a controller without services.
        return orv::Sequence<OUString>(maNames.data(), sal_Int32(maNames.size()));
    }
    bool select(const orv::Any&) override
    {
        // Just the number of calls is kept, which is enough to show that no selection was handed
        // over.
        ++nSelects;
        return true;
    }
    orv::Any getSelection() override { return {}; }
    void addSelectionChangeListener(
        const orv::Reference<com::tav::quor::view::XSelectionChangeListener>&) override
    {
    }
    void removeSelectionChangeListener(
        const orv::Reference<com::tav::quor::view::XSelectionChangeListener>&) override
    {
    }
    std::vector<OUString> maNames;
    int nSelects = 0;
};

// Needs neither frame nor document. The resources are set up once for the whole suite, while
// window and application state are reset after each test.
class AccessibleViewNames : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void TearDown() override
    {
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
};

// The view is named after the controller's services; without a page it has no children, and
// selecting all of none selects nothing.
TEST_F(AccessibleViewNames, TheControllersServicesNameTheView)
{
    struct Row
    {
        std::vector<OUString> aServices;
        const char* pName;
        const char* pDescription;
    };
    const OUString aDraw(u"com.tav.quor.drawing.DrawingDocumentDrawView");
    // The rows show which service wins. The presentation view beats the draw view although it
    // stands second, and an unknown service next to a known one changes nothing. An unknown one
    // alone serves as both name and description, and with no service the view falls back to its
    // own defaults.
    const Row aRows[] = {
        {{aDraw, u"com.tav.quor.presentation.PresentationView"},
         "Slide View",
         "This is where you create and edit slides."},
        {{aDraw}, "Drawing View", "This is where you create and edit drawings."},
        {{aDraw, u"com.example.Other"},
         "Drawing View",
         "This is where you create and edit drawings."},
        {{u"com.tav.quor.presentation.NotesView"},
         "Notes View",
         "This is where you enter and view notes."},
        {{u"com.tav.quor.presentation.HandoutView"},
         "Handout View",
         "This is where you decide on the layout for handouts."},
        {{u"com.example.Other"}, "com.example.Other", "com.example.Other"},
        {{}, "AccessibleDrawDocumentView", "Accessible Draw Document"},
    };
    ::WorkWindow aTop(nullptr, 0);
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(r.pName);
        // A new window for each row, destroyed at the end of the pass and so before its parent
        // aTop.
        qd::Window aWindow(&aTop);
        rtl::Reference<NamedController> xController(new NamedController(r.aServices));
        rtl::Reference<accessibility::AccessibleDrawDocumentView> xView(
            new accessibility::AccessibleDrawDocumentView(&aWindow, nullptr, xController.get(),
                                                          nullptr));
        // Init is a step of its own after construction, when xView already holds a reference to
        // the object.
        xView->Init();
        EXPECT_EQ(r.pName, str(xView->getAccessibleName()));
        EXPECT_EQ(r.pDescription, str(xView->getAccessibleDescription()));
        EXPECT_EQ(0, xView->getAccessibleChildCount());
        // With no children there is nothing to select, so the controller must not be called, not
        // even with an empty selection.
        xView->selectAllAccessibleChildren();
        EXPECT_EQ(0, xController->nSelects);
        EXPECT_THROW(xView->getAccessibleChild(0), lang::IndexOutOfBoundsException);
        // Disposed of while its window still exists, as aWindow goes at the end of the pass.
        xView->dispose();
        EXPECT_THROW(xView->getAccessibleName(), lang::DisposedException);
    }
}
// The outline view's children are the outline's paragraphs, which follow edits; the view
// going away leaves the client's objects defunct.
class AccessibleOutline : public AccessibleDrawView
{
protected:
    // Extends the base class's two slides with title texts, because the outline test looks for one
    // paragraph per title.
    void FillDocument() override
    {
        AccessibleDrawView::FillDocument();
        const char16_t* aTitles[] = {u"Agenda", u"Budget"};
        for (sal_uInt16 i = 0; i < 2; ++i)
        {
            QdPage& rPage = *maDocShell.GetDoc()->GetQdPage(i, PK_STANDARD);
            // Setting the layout here makes sure that both slides have a title object to fetch.
            rPage.SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
            QdrObject* pTitle = rPage.GetPresObj(PRESOBJ_TITLE);
            ASSERT_NE(nullptr, pTitle);
            ::Outliner aOutliner(&maDocShell.GetDoc()->GetItemPool(), OUTLINERMODE_TITLEOBJECT);
            aOutliner.SetText(OUString(aTitles[i]));
            // The text is built in a temporary outliner and reaches the title as a paragraph
            // object.
            pTitle->SetOutlinerParaObject(aOutliner.CreateParaObject());
            // A placeholder flagged as empty counts as having no text of its own, so the flag is
            // cleared once the text is in.
            pTitle->SetEmptyPresObj(false);
        }
    }
    // The request runs synchronously, so the main view shell is already the new one when Execute
    // returns. The result is null if the main view is not an outline, which callers have to check.
    qd::OutlineViewShell* showOutline()
    {
        QfxRequest aMode(27010, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        mpBase->Execute(aMode);
        update();
        return dynamic_cast<qd::OutlineViewShell*>(mpBase->GetMainViewShell().get());
    }
    static std::string textOf(const orv::Reference<acc::XAccessible>& x)
    {
        return str(orv::Reference<acc::XAccessibleText>(contextOf(x), orv::QUERY)->getText());
    }
};

TEST_F(AccessibleOutline, TheOutlinesParagraphsAreTheChildren)
{
    qd::OutlineViewShell* pOutline = showOutline();
    ASSERT_NE(nullptr, pOutline);
    orv::Reference<acc::XAccessibleContext> xView =
        contextOf(awtbridge::GetAccessibleOfWindow(pOutline->GetActiveWindow()));
    ASSERT_TRUE(xView.is());
    EXPECT_EQ("AccessibleOutlineView",
              str(orv::Reference<lang::XServiceInfo>(xView, orv::QUERY)->getImplementationName()));
    EXPECT_EQ(acc::AccessibleRole::DOCUMENT, xView->getAccessibleRole());
    EXPECT_EQ("Outline View", str(xView->getAccessibleName()));
    // Two slides give two paragraphs. The subtitles, which have no text, and the boxes add none.
    std::vector<std::string> aTexts;
    for (sal_Int32 i = 0, n = xView->getAccessibleChildCount(); i < n; ++i)
    {
        EXPECT_EQ(acc::AccessibleRole::PARAGRAPH,
                  contextOf(xView->getAccessibleChild(i))->getAccessibleRole());
        aTexts.push_back(textOf(xView->getAccessibleChild(i)));
    }
    EXPECT_EQ((std::vector<std::string>{"Agenda", "Budget"}), aTexts);

    // The view goes (back to the normal view): a listener hears it, objects turn defunct, a
    // listener added afterwards is neither told nor registered.
    rtl::Reference<EventRecorder> xEvents(new EventRecorder);
    orv::Reference<acc::XAccessibleEventBroadcaster>(xView, orv::QUERY)
        ->addEventListener(xEvents.get());
    // A request like the one in showOutline, this time leaving the outline. The references in
    // xView and xEvents outlive the view.
    QfxRequest aNormal(27420, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    mpBase->Execute(aNormal);
    update();
    EXPECT_EQ(1, xEvents->nDisposing);
    EXPECT_THROW(xView->getAccessibleChildCount(), lang::DisposedException);
    rtl::Reference<EventRecorder> xLate(new EventRecorder);
    EXPECT_NO_THROW(orv::Reference<acc::XAccessibleEventBroadcaster>(xView, orv::QUERY)
                        ->addEventListener(xLate.get()));
    // Differs from the drawing view, where a listener that comes too late is told at once.
    EXPECT_EQ(0, xLate->nDisposing);
}
// A model cleared under the edit source: it turns invalid, hands out no forwarders, and says
// once that it goes.
TEST_F(AccessibleOutline, AClearedModelLeavesTheEditSourceInvalid)
{
    qd::OutlineViewShell* pOutline = showOutline();
    ASSERT_NE(nullptr, pOutline);
    qd::OutlineView& rView = *pOutline->GetOutlineView();
    ::Window& rWindow = *pOutline->GetActiveWindow();
    OutlinerView* pOutlinerView = rView.GetViewByWindow(&rWindow);
    ASSERT_NE(nullptr, pOutlinerView);
    // Built directly on the outliner and its view, with no accessible object in between, so the
    // test sees the edit source's own answers.
    accessibility::AccessibleOutlineEditSource aSource(rView.GetOutliner(), rView, *pOutlinerView,
                                                       rWindow);
    struct Hints : QfxListener
    {
        void Notify(QfxBroadcaster&, const QfxHint& rHint) override
        {
            // Hints of other kinds are dropped by the cast; just the ids of text hints are
            // recorded.
            if (const auto* p = dynamic_cast<const TextHint*>(&rHint))
                aIds.push_back(p->GetId());
        }
        std::vector<sal_uInt32> aIds;
    } aHints;
    aHints.StartListening(aSource.GetBroadcaster());
    ASSERT_TRUE(aSource.IsValid());
    EXPECT_NE(nullptr, aSource.GetTextForwarder());
    EXPECT_EQ(2, aSource.GetTextForwarder()->GetParagraphCount());

    // Only the message is sent and the outline keeps its text, so the edit source has to react to
    // the hint itself and not to missing paragraphs.
    maDocShell.GetDoc()->Broadcast(QdrHint(HINT_MODELCLEARED));
    EXPECT_FALSE(aSource.IsValid());
    EXPECT_EQ(nullptr, aSource.GetTextForwarder());
    EXPECT_EQ(nullptr, aSource.GetViewForwarder());
    EXPECT_EQ(nullptr, aSource.GetEditViewForwarder(true));
    // An invalid source maps points to the origin: (1000, 1000) becomes (0, 0).
    EXPECT_EQ(Point(0, 0), aSource.LogicToPixel(Point(1000, 1000), MapMode(MAP_100TH_MM)));
    // Comparing the whole list fails on a second farewell as well as on any other text hint before
    // or after it.
    EXPECT_EQ(std::vector<sal_uInt32>{TEXT_HINT_DYING}, aHints.aIds);
    aHints.EndListeningAll();
}
} // namespace
