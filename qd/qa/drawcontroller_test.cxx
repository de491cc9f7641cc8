// The frame controller of a presentation view: its view properties and the events the view
// shells' announcements make of them, what it hands to the sub-controller of the center view,
// and how it behaves once disposed.

#include "viewframetest.hxx"

#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unoviewcontroller.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdview.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XFastPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XDrawSubController.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace qdtest;
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace view = com::tav::quor::view;
using rtl::OUString;

// A sub-controller that keeps what it is handed.
struct SubController : cppo::WeakImplHelper<drawing::XDrawSubController, view::XSelectionSupplier,
                                            beans::XFastPropertySet>
{
    void setCurrentPage(const orv::Reference<drawing::XDrawPage>& x) override { xPage = x; }
    orv::Reference<drawing::XDrawPage> getCurrentPage() override { return xPage; }
    // Accepts whatever it is given, so a false result from the controller's select() in these
    // tests comes from the controller having no sub-controller, not from a refusal here.
    bool select(const orv::Any& r) override
    {
        aSelection = r;
        return true;
    }
    orv::Any getSelection() override { return aSelection; }
    void addSelectionChangeListener(const orv::Reference<view::XSelectionChangeListener>&) override
    {
    }
    void
    removeSelectionChangeListener(const orv::Reference<view::XSelectionChangeListener>&) override
    {
    }
    void setFastPropertyValue(sal_Int32 nHandle, const orv::Any& r) override
    {
        aValues[nHandle] = r;
    }
    // The map's subscript inserts a void Any for a handle that was not written yet, so reading
    // such a property gives a void value and does not throw.
    orv::Any getFastPropertyValue(sal_Int32 nHandle) override { return aValues[nHandle]; }

    orv::Reference<drawing::XDrawPage> xPage;
    orv::Any aSelection;
    // Keyed by property handle, not by name; the test looks up PROPERTY_ZOOMVALUE here to see that
    // the controller translated the name before passing the value on.
    std::map<sal_Int32, orv::Any> aValues;
};

// Records change events in the order they arrive. The tests compare the sequence of names through
// eventNames() and pick single events by index to look at their old and new values.
struct PropertyEvents : cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
    void propertyChange(const beans::PropertyChangeEvent& r) override { aEvents.push_back(r); }
    void disposing(const lang::EventObject&) override {}
    std::vector<beans::PropertyChangeEvent> aEvents;
};

// Records the source of each selection event and can be told to fail, which lets one test put a
// failing listener next to a working one.
struct SelectionEvents : cppo::WeakImplHelper<view::XSelectionChangeListener>
{
    void selectionChanged(const lang::EventObject& r) override
    {
        // The source is stored before the throw below, so even a failing listener shows that it
        // was called.
        aSources.push_back(r.Source);
        if (bThrow)
            throw orv::RuntimeException(u"listener fails", orv::Reference<orv::XInterface>());
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<orv::Reference<orv::XInterface>> aSources;
    bool bThrow = false;
};

// Builds a two-page document, its API model, a shown frame, the view shell base and a controller
// with one property listener attached. No sub-controller is installed, so each test starts from a
// controller that has to answer alone.
class DrawControllerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void SetUp() override
    {
        maDoc.CompleteNewOrLoad(NEW_DOC);
        mxModel = new QdXBrevantDocument(&maDoc, false);
        mxPages = orv::Reference<drawing::XDrawPagesSupplier>(mxModel.get())->getPageCollection();
        // Gives the document a second page, which the sub-controller test fetches with
        // getByIndex(1) so that the page it sets is not the first one.
        mxPages->insertNewPageAt(1);
        mpFrame = makeShownFrame(maDocShell, Size(400, 300));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mxController = new qd::DrawController(*mpBase);
        mxProps.set(static_cast<beans::XPropertySet*>(mxController.get()));
        mxEvents = new PropertyEvents;
        // An empty property name registers the listener for all properties, so eventNames() sees
        // unexpected events as well as the expected ones.
        mxProps->addPropertyChangeListener(OUString(), mxEvents.get());
    }
    void TearDown() override
    {
        // The controller was built on a reference to *mpBase and is still held by two references
        // here, so it is disposed and both are cleared before the base goes.
        mxController->dispose();
        mxController.clear();
        mxProps.clear();
        // The base was constructed with the frame's pointer, so it has to go before the frame.
        mpBase.reset();
        mpFrame.reset();
        // The model was created on the address of maDoc. That member is declared first and
        // therefore destroyed last, so the document still exists while the model lets go of it.
        mxModel->dispose();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // Reads the area through the property, as a client would. If the value were not a rectangle
    // the check fails but the test goes on with an all-zero rectangle.
    awt::Rectangle visibleArea()
    {
        awt::Rectangle a;
        EXPECT_TRUE(mxProps->getPropertyValue(u"VisibleArea") >>= a);
        return a;
    }
    std::vector<std::string> eventNames()
    {
        std::vector<std::string> a;
        for (const beans::PropertyChangeEvent& r : mxEvents->aEvents)
            a.push_back(std::string(r.PropertyName.toUtf8().view()));
        return a;
    }

    // Declared ahead of everything that points to it: members are destroyed in reverse order, so
    // the document outlives the model, frame and base even when a test ends early.
    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    rtl::Reference<QdXBrevantDocument> mxModel;
    orv::Reference<drawing::XDrawPages> mxPages;
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    rtl::Reference<qd::DrawController> mxController;
    orv::Reference<beans::XPropertySet> mxProps;
    rtl::Reference<PropertyEvents> mxEvents;
};

TEST_F(DrawControllerTest, TheVisibleAreaIsAnnouncedOnlyWhenItChanges)
{
    // Before the first announcement the property already holds a rectangle, an empty one, and not
    // a void value.
    const awt::Rectangle aEmpty = visibleArea();
    EXPECT_EQ(0, aEmpty.X);
    EXPECT_EQ(0, aEmpty.Width);
    EXPECT_EQ(0, aEmpty.Height);

    // The corners of a Rectangle are inclusive, so 10 to 109 is a width of 109 - 10 + 1 = 100 and
    // 20 to 219 a height of 200.
    mxController->NotifyVisibleAreaChanged(::Rectangle(10, 20, 109, 219));
    const awt::Rectangle aArea = visibleArea();
    EXPECT_EQ(10, aArea.X);
    EXPECT_EQ(20, aArea.Y);
    EXPECT_EQ(100, aArea.Width);
    EXPECT_EQ(200, aArea.Height);
    mxController->NotifyVisibleAreaChanged(::Rectangle(10, 20, 109, 219));
    // This is an assertion, not an expectation, because the next lines index the first event.
    // Exactly one name means that the repeated announcement above was swallowed.
    ASSERT_EQ(std::vector<std::string>{"VisibleArea"}, eventNames());
    awt::Rectangle aOld;
    mxEvents->aEvents[0].OldValue >>= aOld;
    EXPECT_EQ(0, aOld.Width);

    // only the view shells change it
    EXPECT_THROW(mxProps->setPropertyValue(u"VisibleArea", orv::Any(aArea)),
                 beans::PropertyVetoException);
}

TEST_F(DrawControllerTest, ModesAreAnnouncedOnceAndPagesEveryTime)
{
    mxController->NotifyMasterPageModeChanged(true);
    mxController->NotifyMasterPageModeChanged(true);
    // False is the state a controller starts with, so announcing it is silent even though it is
    // the first announcement of the layer mode.
    mxController->NotifyLayerModeChanged(false); // no change
    QdPage* pFirst = maDoc.GetQdPage(0, PK_STANDARD);
    mxController->NotifyCurrentPageChanged(pFirst);
    mxController->NotifyCurrentPageChanged(pFirst);
    EXPECT_EQ((std::vector<std::string>{"IsMasterPageMode", "CurrentPage", "CurrentPage"}),
              eventNames());
    // The second page event carries the same page as old and new value: unlike the modes, a page
    // is announced even when it equals the one before.
    EXPECT_TRUE(mxEvents->aEvents[2].NewValue == mxEvents->aEvents[2].OldValue);
    // No page had been announced before the first event, so its old value is void rather than a
    // null page reference.
    EXPECT_FALSE(mxEvents->aEvents[1].OldValue.hasValue());
    // without a sub-controller the page announced last is the current page
    orv::Reference<drawing::XDrawPage> xFirst;
    mxPages->getByIndex(0) >>= xFirst;
    EXPECT_EQ(xFirst.get(), mxController->getCurrentPage().get());
    // A new view announces its modes afresh.
    mxEvents->aEvents.clear();
    // Even an empty reference counts as a change of view and resets the remembered modes. Master
    // page mode true is then news again, while layer mode false equals the reset state and stays
    // silent.
    mxController->SetSubController({});
    mxController->NotifyMasterPageModeChanged(true);
    mxController->NotifyLayerModeChanged(false);
    EXPECT_EQ(std::vector<std::string>{"IsMasterPageMode"}, eventNames());
}

TEST_F(DrawControllerTest, WithoutSubControllerTheViewPropertiesAreVoid)
{
    EXPECT_FALSE(mxProps->getPropertyValue(u"ZoomValue").hasValue());
    // Writing a view property without a sub-controller neither throws nor is remembered: the next
    // read is still void and no event is sent.
    mxProps->setPropertyValue(u"ZoomValue", orv::Any(sal_Int16(50)));
    EXPECT_FALSE(mxProps->getPropertyValue(u"ZoomValue").hasValue());
    EXPECT_TRUE(mxEvents->aEvents.empty());
    EXPECT_FALSE(mxController->select(orv::Any(sal_Int32(1))));
    EXPECT_FALSE(mxController->getSelection().hasValue());
    // An unknown name throws, which sets it apart from a known property that merely has no value
    // at the moment.
    EXPECT_THROW(mxProps->getPropertyValue(u"NoSuchProperty"), beans::UnknownPropertyException);
    const orv::Reference<beans::XPropertySetInfo> xInfo = mxProps->getPropertySetInfo();
    // The property info does not depend on a sub-controller being there: the names are listed even
    // while their values are void.
    for (const char16_t* pName :
         {u"VisibleArea", u"SubController", u"CurrentPage", u"IsLayerMode", u"IsMasterPageMode",
          u"ActiveLayer", u"ZoomValue", u"ZoomType", u"ViewOffset"})
        EXPECT_TRUE(xInfo->hasPropertyByName(pName))
            << std::string(OUString(pName).toUtf8().view());
}

TEST_F(DrawControllerTest, TheSubControllerServesTheViewHalf)
{
    // Sets a non-empty area first, so that the switch of sub-controllers below has something to
    // forget. The event this causes is cleared to leave only what the switch itself sends.
    mxController->NotifyVisibleAreaChanged(::Rectangle(0, 0, 99, 99));
    mxEvents->aEvents.clear();
    rtl::Reference<SelectionEvents> xFailing(new SelectionEvents);
    xFailing->bThrow = true;
    rtl::Reference<SelectionEvents> xSelections(new SelectionEvents);
    // The failing listener is added first. If its exception ended the round, a call in order of
    // registration would not reach the second listener.
    mxController->addSelectionChangeListener(xFailing.get());
    mxController->addSelectionChangeListener(xSelections.get());

    rtl::Reference<SubController> xSub(new SubController);
    // SubController inherits XInterface through several interfaces, so a plain conversion would be
    // ambiguous. The cast to OWeakObject picks one unambiguous base.
    mxController->SetSubController(static_cast<cppo::OWeakObject*>(xSub.get()));
    // the area is forgotten silently; the listeners hear of a new selection, a failing one
    // keeps no other from it
    EXPECT_EQ(0, visibleArea().Width);
    EXPECT_TRUE(mxEvents->aEvents.empty());
    ASSERT_EQ(1u, xSelections->aSources.size());
    // The events name the controller as their source, not the sub-controller that was just
    // installed.
    EXPECT_EQ(static_cast<cppo::OWeakObject*>(mxController.get()), xSelections->aSources[0].get());

    // properties 2 to 8 are the sub-controller's, and changes are told
    mxProps->setPropertyValue(u"ZoomValue", orv::Any(sal_Int16(150)));
    // Handed on under the property's handle. The controller reads it back from the sub-controller
    // on the next line, and it needs the old value to stay silent when the same number is set
    // again.
    EXPECT_TRUE(xSub->aValues[qd::DrawController::PROPERTY_ZOOMVALUE] == orv::Any(sal_Int16(150)));
    EXPECT_TRUE(mxProps->getPropertyValue(u"ZoomValue") == orv::Any(sal_Int16(150)));
    mxProps->setPropertyValue(u"ZoomValue", orv::Any(sal_Int16(150))); // no change
    EXPECT_EQ(std::vector<std::string>{"ZoomValue"}, eventNames());

    EXPECT_TRUE(mxController->select(orv::Any(sal_Int32(7))));
    EXPECT_TRUE(mxController->getSelection() == orv::Any(sal_Int32(7)));
    orv::Reference<drawing::XDrawPage> xSecond;
    mxPages->getByIndex(1) >>= xSecond;
    // Forwarded to the sub-controller, and the getter asks there too. Without a sub-controller the
    // page would be the one announced last.
    mxController->setCurrentPage(xSecond);
    EXPECT_EQ(xSecond.get(), xSub->xPage.get());
    EXPECT_EQ(xSecond.get(), mxController->getCurrentPage().get());

    // the property removes it again
    mxProps->setPropertyValue(u"SubController", orv::Any(orv::Reference<orv::XInterface>()));
    EXPECT_FALSE(mxController->GetSubController().is());
    EXPECT_FALSE(mxController->select(orv::Any(sal_Int32(7))));
}

struct Disposed : cppo::WeakImplHelper<lang::XEventListener>
{
    void disposing(const lang::EventObject&) override {}
};

TEST_F(DrawControllerTest, ADisposedControllerRefusesWhatNeedsIt)
{
    // Tunnel identifiers are 16 bytes long. A sequence of another length is answered with 0 like
    // an identifier that does not match, not with an exception.
    EXPECT_EQ(0, mxController->getSomething(orv::Sequence<sal_Int8>(15)));
    EXPECT_EQ(0, mxController->getSomething(orv::Sequence<sal_Int8>(16)));
    // Leads from a bare interface pointer back to the C++ view shell base, which is asked here
    // before disposal.
    EXPECT_EQ(mpBase.get(), qd::DrawController::ViewShellBaseOf(
                                static_cast<cppo::OWeakObject*>(mxController.get())));
    EXPECT_TRUE(mxController->supportsService(u"com.tav.quor.drawing.DrawingDocumentDrawView"));
    EXPECT_EQ("DrawController", std::string(mxController->getImplementationName().toUtf8().view()));

    mxController->dispose();
    rtl::Reference<Disposed> xListener(new Disposed);
    // Written as try and catch instead of EXPECT_THROW because the message text is checked as well
    // as the exception type.
    try
    {
        mxController->addEventListener(xListener.get());
        ADD_FAILURE() << "a disposed controller took a listener";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ("DrawController object has already been disposed",
                  std::string(e.Message.toUtf8().view()));
    }
    // Removing a listener after disposal must not throw, unlike adding one, so that listeners can
    // sign off in whatever order things are torn down.
    mxController->removeEventListener(xListener.get());
    // the views still let go of their sub-controllers
    EXPECT_NO_THROW(mxController->SetSubController({}));
    EXPECT_THROW(mxController->getCurrentPage(), lang::DisposedException);
    EXPECT_THROW(mxController->getSelection(), lang::DisposedException);
    EXPECT_THROW(mxController->getSupportedServiceNames(), lang::DisposedException);
}
// ---------------------------------------------------------------------------------------------
// the draw view's sub-controller

class DrawSubControllerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void SetUp() override
    {
        Application::ImplResetForTest();
        maDoc.CompleteNewOrLoad(NEW_DOC);
        mxModel = new QdXBrevantDocument(&maDoc, false);
        mxPages = orv::Reference<drawing::XDrawPagesSupplier>(mxModel.get())->getPageCollection();
        mxPages->insertNewPageAt(1);
        // This fixture needs no frame: the base is built on the document alone, and the shell and
        // view are made by hand.
        mpBase = std::make_unique<qd::ViewShellBase>(&maDoc);
        mxController = new qd::DrawController(*mpBase);
        mpShell = std::make_unique<qd::DrawViewShell>(*mpBase, PK_STANDARD);
        mpView = std::make_unique<qd::View>(maDoc, nullptr, mpShell.get());
        mpShell->SetView(mpView.get());
        mpView->ShowQdrPage(maDoc.GetQdPage(0, PK_STANDARD));
        // The numbers are slide indices: shapes 0 and 1 lie on the first slide, shape 2 on the
        // second. The selection tests depend on this distribution.
        for (sal_uInt16 n : {0, 0, 1})
        {
            auto* pObj = new QdrRectObj(Rectangle(0, 0, 100, 100));
            maDoc.GetQdPage(n, PK_STANDARD)->InsertObject(pObj);
            maObjects.push_back(pObj);
        }
        // Not installed in the controller here; the tests call it directly until one of them hands
        // it to SetSubController().
        mxSub = new qd::QdOrvDrawView(*mxController, *mpShell, mpView.get());
    }
    void TearDown() override
    {
        // The sub-controller was given the controller, the shell and the view, so its reference is
        // dropped before those are destroyed.
        mxSub.clear();
        // The shell was handed the view as a raw pointer and must be detached before the view is
        // deleted.
        mpShell->SetView(nullptr);
        mpView.reset();
        mpShell.reset();
        mxController->dispose();
        mxController.clear();
        mpBase.reset();
        mxModel->dispose();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    orv::Reference<drawing::XShape> shape(std::size_t n)
    {
        return orv::Reference<drawing::XShape>(maObjects[n]->getOrvShape(), orv::QUERY);
    }
    // Returns the marked objects in the order of the mark list, which the tests compare exactly.
    std::vector<QdrObject*> marked()
    {
        std::vector<QdrObject*> a;
        const QdrMarkList& rMarks = mpView->GetMarkedObjectList();
        for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
            a.push_back(rMarks.GetMark(i)->GetMarkedQdrObj());
        return a;
    }
    // The smallest collection that can be passed as a selection of several shapes. The index must
    // lie between 0 and getCount() - 1, as getByIndex() does no range check.
    struct Shapes : cppo::WeakImplHelper<drawing::XShapes>
    {
        void add(const orv::Reference<drawing::XShape>& x) override { a.push_back(x); }
        void remove(const orv::Reference<drawing::XShape>&) override {}
        sal_Int32 getCount() override { return sal_Int32(a.size()); }
        orv::Any getByIndex(sal_Int32 n) override { return orv::Any(a[std::size_t(n)]); }
        orv::Type getElementType() override
        {
            return orv::typeOf<orv::Reference<drawing::XShape>>();
        }
        bool hasElements() override { return !a.empty(); }
        std::vector<orv::Reference<drawing::XShape>> a;
    };

    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    rtl::Reference<QdXBrevantDocument> mxModel;
    orv::Reference<drawing::XDrawPages> mxPages;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    rtl::Reference<qd::DrawController> mxController;
    std::unique_ptr<qd::DrawViewShell> mpShell;
    std::unique_ptr<qd::View> mpView;
    std::vector<QdrObject*> maObjects;
    rtl::Reference<qd::QdOrvDrawView> mxSub;
};

TEST_F(DrawSubControllerTest, SelectingMarksShapesOfOnePageAndShowsIt)
{
    // a shape of the second slide: the view switches there and marks it
    ASSERT_TRUE(mxSub->select(orv::Any(shape(2))));
    // The view was opened on the first slide, so the page change comes from select() itself.
    EXPECT_EQ(maDoc.GetQdPage(1, PK_STANDARD), mpShell->GetCurrentPage());
    EXPECT_EQ(std::vector<QdrObject*>{maObjects[2]}, marked());
    orv::Reference<drawing::XShapes> xSelection;
    ASSERT_TRUE(mxSub->getSelection() >>= xSelection);
    // Even a single selected shape comes back as a collection of one.
    ASSERT_EQ(1, xSelection->getCount());
    // a component, as the graphic export takes the selection for its source
    orv::Reference<lang::XComponent> xComponent;
    EXPECT_TRUE(mxSub->getSelection() >>= xComponent);
    EXPECT_TRUE(xComponent.is());

    // shapes of two pages: refused, the marks stay
    rtl::Reference<Shapes> xMixed(new Shapes);
    xMixed->a = {shape(0), shape(2)};
    EXPECT_FALSE(mxSub->select(orv::Any(orv::Reference<drawing::XShapes>(xMixed.get()))));
    // The refusal comes without side effects: shape 2, marked earlier, is still the only one
    // marked.
    EXPECT_EQ(std::vector<QdrObject*>{maObjects[2]}, marked());

    rtl::Reference<Shapes> xBoth(new Shapes);
    // Shape 1 is listed before shape 0, against their order on the page. The marks follow the
    // order of the collection, not that of the page.
    xBoth->a = {shape(1), shape(0)};
    EXPECT_TRUE(mxSub->select(orv::Any(orv::Reference<drawing::XShapes>(xBoth.get()))));
    EXPECT_EQ((std::vector<QdrObject*>{maObjects[1], maObjects[0]}), marked());
    EXPECT_EQ(maDoc.GetQdPage(0, PK_STANDARD), mpShell->GetCurrentPage());

    // nothing selected: everything unmarked
    EXPECT_TRUE(mxSub->select(orv::Any()));
    EXPECT_TRUE(marked().empty());
    // With nothing marked the selection is a void value, not an empty collection.
    EXPECT_FALSE(mxSub->getSelection().hasValue());
}

TEST_F(DrawSubControllerTest, PagesAndModesThroughTheProperties)
{
    orv::Reference<drawing::XDrawPage> xSecond;
    mxPages->getByIndex(1) >>= xSecond;
    mxSub->setFastPropertyValue(qd::DrawController::PROPERTY_CURRENTPAGE, orv::Any(xSecond));
    EXPECT_EQ(xSecond.get(), mxSub->getCurrentPage().get());
    EXPECT_TRUE(mxSub->getFastPropertyValue(qd::DrawController::PROPERTY_CURRENTPAGE) ==
                orv::Any(xSecond));

    mxSub->setFastPropertyValue(qd::DrawController::PROPERTY_MASTERPAGEMODE, orv::Any(true));
    EXPECT_EQ(qd::EM_MASTERPAGE, mpShell->GetEditMode());
    // a value of another type is the neutral one
    mxSub->setFastPropertyValue(qd::DrawController::PROPERTY_MASTERPAGEMODE,
                                orv::Any(OUString(u"yes")));
    EXPECT_EQ(qd::EM_PAGE, mpShell->GetEditMode());

    // The value read back is 3 although 1 was written: the getter does not echo what the setter
    // took.
    mxSub->setFastPropertyValue(qd::DrawController::PROPERTY_ZOOMTYPE, orv::Any(sal_Int16(1)));
    EXPECT_TRUE(mxSub->getFastPropertyValue(qd::DrawController::PROPERTY_ZOOMTYPE) ==
                orv::Any(sal_Int16(3)));
    // Handles 1 and 9 lie directly below and above the range 2 to 8 that the sub-controller
    // serves, so both ends of the range are checked.
    EXPECT_THROW(mxSub->getFastPropertyValue(9), beans::UnknownPropertyException);
    EXPECT_THROW(mxSub->setFastPropertyValue(1, orv::Any()), beans::UnknownPropertyException);

    // installed in the controller, it serves the controller's properties
    mxController->SetSubController(static_cast<cppo::OWeakObject*>(mxSub.get()));
    const orv::Reference<beans::XPropertySet> xProps(
        static_cast<beans::XPropertySet*>(mxController.get()));
    xProps->setPropertyValue(u"IsMasterPageMode", orv::Any(true));
    EXPECT_EQ(qd::EM_MASTERPAGE, mpShell->GetEditMode());
    EXPECT_TRUE(xProps->getPropertyValue(u"IsMasterPageMode") == orv::Any(true));
    // Takes the sub-controller out again, so that the controller holds no reference to it when
    // TearDown() drops mxSub and destroys the shell and view.
    mxController->SetSubController({});
}
} // namespace
