// The frame controller of a presentation view: its view properties and the events the view
// shells' announcements make of them, what it hands to the sub-controller of the center view,
// and how it behaves once disposed.

#include "viewframetest.hxx"

#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <unoapi/unomodel.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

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
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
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
    orv::Any getFastPropertyValue(sal_Int32 nHandle) override { return aValues[nHandle]; }

    orv::Reference<drawing::XDrawPage> xPage;
    orv::Any aSelection;
    std::map<sal_Int32, orv::Any> aValues;
};

struct PropertyEvents : cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
    void propertyChange(const beans::PropertyChangeEvent& r) override { aEvents.push_back(r); }
    void disposing(const lang::EventObject&) override {}
    std::vector<beans::PropertyChangeEvent> aEvents;
};

struct SelectionEvents : cppo::WeakImplHelper<view::XSelectionChangeListener>
{
    void selectionChanged(const lang::EventObject& r) override
    {
        aSources.push_back(r.Source);
        if (bThrow)
            throw orv::RuntimeException(u"listener fails", orv::Reference<orv::XInterface>());
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<orv::Reference<orv::XInterface>> aSources;
    bool bThrow = false;
};

class DrawControllerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void SetUp() override
    {
        maDoc.CompleteNewOrLoad(NEW_DOC);
        mxModel = new QdXBrevantDocument(&maDoc, false);
        mxPages = orv::Reference<drawing::XDrawPagesSupplier>(mxModel.get())->getPageCollection();
        mxPages->insertNewPageAt(1);
        mpFrame = makeShownFrame(maDocShell, Size(400, 300));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mxController = new qd::DrawController(*mpBase);
        mxProps.set(static_cast<beans::XPropertySet*>(mxController.get()));
        mxEvents = new PropertyEvents;
        mxProps->addPropertyChangeListener(OUString(), mxEvents.get());
    }
    void TearDown() override
    {
        mxController->dispose();
        mxController.clear();
        mxProps.clear();
        mpBase.reset();
        mpFrame.reset();
        mxModel->dispose();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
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
    const awt::Rectangle aEmpty = visibleArea();
    EXPECT_EQ(0, aEmpty.X);
    EXPECT_EQ(0, aEmpty.Width);
    EXPECT_EQ(0, aEmpty.Height);

    mxController->NotifyVisibleAreaChanged(::Rectangle(10, 20, 109, 219));
    const awt::Rectangle aArea = visibleArea();
    EXPECT_EQ(10, aArea.X);
    EXPECT_EQ(20, aArea.Y);
    EXPECT_EQ(100, aArea.Width);
    EXPECT_EQ(200, aArea.Height);
    mxController->NotifyVisibleAreaChanged(::Rectangle(10, 20, 109, 219));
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
    mxController->NotifyLayerModeChanged(false); // no change
    QdPage* pFirst = maDoc.GetQdPage(0, PK_STANDARD);
    mxController->NotifyCurrentPageChanged(pFirst);
    mxController->NotifyCurrentPageChanged(pFirst);
    EXPECT_EQ((std::vector<std::string>{"IsMasterPageMode", "CurrentPage", "CurrentPage"}),
              eventNames());
    EXPECT_TRUE(mxEvents->aEvents[2].NewValue == mxEvents->aEvents[2].OldValue);
    EXPECT_FALSE(mxEvents->aEvents[1].OldValue.hasValue());
    // without a sub-controller the page announced last is the current page
    orv::Reference<drawing::XDrawPage> xFirst;
    mxPages->getByIndex(0) >>= xFirst;
    EXPECT_EQ(xFirst.get(), mxController->getCurrentPage().get());
}

TEST_F(DrawControllerTest, WithoutSubControllerTheViewPropertiesAreVoid)
{
    EXPECT_FALSE(mxProps->getPropertyValue(u"ZoomValue").hasValue());
    mxProps->setPropertyValue(u"ZoomValue", orv::Any(sal_Int16(50)));
    EXPECT_FALSE(mxProps->getPropertyValue(u"ZoomValue").hasValue());
    EXPECT_TRUE(mxEvents->aEvents.empty());
    EXPECT_FALSE(mxController->select(orv::Any(sal_Int32(1))));
    EXPECT_FALSE(mxController->getSelection().hasValue());
    EXPECT_THROW(mxProps->getPropertyValue(u"NoSuchProperty"), beans::UnknownPropertyException);
    const orv::Reference<beans::XPropertySetInfo> xInfo = mxProps->getPropertySetInfo();
    for (const char16_t* pName :
         {u"VisibleArea", u"SubController", u"CurrentPage", u"IsLayerMode", u"IsMasterPageMode",
          u"ActiveLayer", u"ZoomValue", u"ZoomType", u"ViewOffset"})
        EXPECT_TRUE(xInfo->hasPropertyByName(pName))
            << std::string(OUString(pName).toUtf8().view());
}

TEST_F(DrawControllerTest, TheSubControllerServesTheViewHalf)
{
    mxController->NotifyVisibleAreaChanged(::Rectangle(0, 0, 99, 99));
    mxEvents->aEvents.clear();
    rtl::Reference<SelectionEvents> xFailing(new SelectionEvents);
    xFailing->bThrow = true;
    rtl::Reference<SelectionEvents> xSelections(new SelectionEvents);
    mxController->addSelectionChangeListener(xFailing.get());
    mxController->addSelectionChangeListener(xSelections.get());

    rtl::Reference<SubController> xSub(new SubController);
    mxController->SetSubController(static_cast<cppo::OWeakObject*>(xSub.get()));
    // the area is forgotten silently; the listeners hear of a new selection, a failing one
    // keeps no other from it
    EXPECT_EQ(0, visibleArea().Width);
    EXPECT_TRUE(mxEvents->aEvents.empty());
    ASSERT_EQ(1u, xSelections->aSources.size());
    EXPECT_EQ(static_cast<cppo::OWeakObject*>(mxController.get()), xSelections->aSources[0].get());

    // properties 2 to 8 are the sub-controller's, and changes are told
    mxProps->setPropertyValue(u"ZoomValue", orv::Any(sal_Int16(150)));
    EXPECT_TRUE(xSub->aValues[qd::DrawController::PROPERTY_ZOOMVALUE] == orv::Any(sal_Int16(150)));
    EXPECT_TRUE(mxProps->getPropertyValue(u"ZoomValue") == orv::Any(sal_Int16(150)));
    mxProps->setPropertyValue(u"ZoomValue", orv::Any(sal_Int16(150))); // no change
    EXPECT_EQ(std::vector<std::string>{"ZoomValue"}, eventNames());

    EXPECT_TRUE(mxController->select(orv::Any(sal_Int32(7))));
    EXPECT_TRUE(mxController->getSelection() == orv::Any(sal_Int32(7)));
    orv::Reference<drawing::XDrawPage> xSecond;
    mxPages->getByIndex(1) >>= xSecond;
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
    EXPECT_EQ(0, mxController->getSomething(orv::Sequence<sal_Int8>(15)));
    EXPECT_EQ(0, mxController->getSomething(orv::Sequence<sal_Int8>(16)));
    EXPECT_EQ(mpBase.get(), qd::DrawController::ViewShellBaseOf(
                                static_cast<cppo::OWeakObject*>(mxController.get())));
    EXPECT_TRUE(mxController->supportsService(u"com.tav.quor.drawing.DrawingDocumentDrawView"));
    EXPECT_EQ("DrawController", std::string(mxController->getImplementationName().toUtf8().view()));

    mxController->dispose();
    rtl::Reference<Disposed> xListener(new Disposed);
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
    mxController->removeEventListener(xListener.get());
    EXPECT_THROW(mxController->getCurrentPage(), lang::DisposedException);
    EXPECT_THROW(mxController->getSelection(), lang::DisposedException);
    EXPECT_THROW(mxController->getSupportedServiceNames(), lang::DisposedException);
}
} // namespace
