// The view factories of the five view shell base kinds: which document factory holds which,
// in which order, and what a view made through one is; the slide show kind's frame set-up.
#include "viewframetest.hxx"

#include <docshell/drawdocshell.hxx>
#include <viewshell/updatelockmanager.hxx>
#include <viewshell/viewshellbasekinds.hxx>
#include <tools/propertyset.hxx>

#include <appframe/docfac.hxx>
#include <appframe/viewfac.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/implbase.hxx>
#include <itemstore/moduleoptions.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace orv = com::tav::quor::orv;

namespace
{
// Named values; writing "AutomaticToolbars" fails when asked to.
class Bag : public qd::tools::PropertySet
{
public:
    std::map<rtl::OUString, orv::Any> maValues;
    // Off at first so that a test can prepare values; once on, each set throws before the map is
    // touched, leaving the old value in place.
    bool mbRefuse = false;

protected:
    // operator[] makes an entry for a name not yet set, so an unknown property reads as an empty
    // Any instead of throwing.
    orv::Any GetPropertyValue(const rtl::OUString& rsName) override { return maValues[rsName]; }
    orv::Any SetPropertyValue(const rtl::OUString& rsName, const orv::Any& rValue) override
    {
        if (mbRefuse)
            throw orv::RuntimeException(rtl::OUString(u"layout manager refuses"), nullptr);
        orv::Any aOld = maValues[rsName];
        maValues[rsName] = rValue;
        return aOld;
    }
};

// A frame interface with properties, so that view code can ask it for "LayoutManager" and get the
// Bag the test put there. It has no controller and ignores listeners.
class Frame : public cppo::ImplInheritanceHelper<Bag, frame::XFrame>
{
public:
    orv::Reference<frame::XController> getController() override { return {}; }
    bool isActive() override { return true; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
};

class ViewFactoryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override { mpFrame = qdtest::makeShownFrame(maDocShell, Size(400, 300)); }
    // The frame goes before the toolkit state its windows live in is reset. The module setting is
    // process-wide, so it is put back to installed for whatever test comes next.
    void TearDown() override
    {
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
        QvtModuleOptions::SetModuleInstalled(QvtModuleOptions::Module::Draw, true);
    }
    // Declared before the frame made on it, so it is destroyed after it.
    qd::DrawDocShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
};

TEST_F(ViewFactoryTest, ModuleRegistersTheKindsInViewNumberOrder)
{
    qd::RegisterViewShellBaseFactories();
    qd::RegisterViewShellBaseFactories(); // once is enough: nothing doubles

    QfxObjectFactory& rPresentations = qd::DrawDocShell::Factory();
    EXPECT_EQ(rPresentations.GetShortName(), rtl::OUString(u"qbrevant"));
    ASSERT_EQ(rPresentations.GetViewFactoryCount(), 4);
    QfxViewFactory* const aExpected[] = {
        qd::BrevantViewShellBase::Factory(), qd::SlideSorterViewShellBase::Factory(),
        qd::OutlineViewShellBase::Factory(), qd::PresentationViewShellBase::Factory()};
    // Index and ordinal differ by one: index 0 holds ordinal 1, index 3 ordinal 4. Ordinal 5
    // therefore finds nothing.
    for (sal_uInt16 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(&rPresentations.GetViewFactory(i), aExpected[i]) << i;
        EXPECT_EQ(aExpected[i]->GetOrdinal(), i + 1);
        EXPECT_EQ(aExpected[i]->GetDescrResId(), 20000);
        EXPECT_EQ(rPresentations.GetViewFactoryByOrdinal(sal_uInt16(i + 1)), aExpected[i]);
    }
    EXPECT_EQ(rPresentations.GetViewFactoryByOrdinal(5), nullptr);

    // Drawings have a factory of their own, where the ordinals start at 1 again.
    QfxObjectFactory& rDrawings = qd::GraphicDocShell::Factory();
    EXPECT_EQ(rDrawings.GetShortName(), rtl::OUString(u"qdraw"));
    ASSERT_EQ(rDrawings.GetViewFactoryCount(), 1);
    EXPECT_EQ(&rDrawings.GetViewFactory(0), qd::GraphicViewShellBase::Factory());
    EXPECT_EQ(qd::GraphicViewShellBase::Factory()->GetOrdinal(), 1);
}

TEST_F(ViewFactoryTest, FactoryMakesAViewOfItsKindInTheFrame)
{
    // Called here as well so that the test does not depend on another having run; a repeated
    // registration adds nothing.
    qd::RegisterViewShellBaseFactories();
    struct Case
    {
        QfxViewFactory* pFactory;
        TypeId aType;
    } const aCases[] = {
        {qd::BrevantViewShellBase::Factory(), qd::BrevantViewShellBase::StaticType()},
        {qd::SlideSorterViewShellBase::Factory(), qd::SlideSorterViewShellBase::StaticType()},
        {qd::OutlineViewShellBase::Factory(), qd::OutlineViewShellBase::StaticType()},
        {qd::PresentationViewShellBase::Factory(), qd::PresentationViewShellBase::StaticType()},
        {qd::GraphicViewShellBase::Factory(), qd::GraphicViewShellBase::StaticType()},
    };
    for (const Case& c : aCases)
    {
        // The second argument is null, so the base has to find the document through the frame. The
        // view dies at the end of the round, before the next one is made in the same frame.
        std::unique_ptr<QfxViewShell> pView(c.pFactory->CreateInstance(mpFrame.get(), nullptr));
        ASSERT_NE(pView, nullptr);
        EXPECT_TRUE(pView->IsA(c.aType));
        EXPECT_TRUE(pView->IsA(qd::ViewShellBase::StaticType()));
        auto* pBase = qd::ViewShellBase::GetViewShellBase(pView.get());
        ASSERT_NE(pBase, nullptr);
        EXPECT_EQ(pBase->GetDocument(), maDocShell.GetDoc()); // the frame's document
        EXPECT_EQ(pView->GetViewFrame(), mpFrame.get());
    }
    // The outline and slide sorter kinds are normal views; the show and drawing kinds are not.
    std::unique_ptr<QfxViewShell> pOutline(
        qd::OutlineViewShellBase::Factory()->CreateInstance(mpFrame.get(), nullptr));
    EXPECT_TRUE(pOutline->IsA(qd::BrevantViewShellBase::StaticType()));
    std::unique_ptr<QfxViewShell> pShow(
        qd::PresentationViewShellBase::Factory()->CreateInstance(mpFrame.get(), nullptr));
    EXPECT_FALSE(pShow->IsA(qd::BrevantViewShellBase::StaticType()));
}

TEST_F(ViewFactoryTest, SlideShowViewTurnsAutomaticToolBarsOff)
{
    // The chain the show view follows: the frame interface has a "LayoutManager" property, whose
    // value is a property set with "AutomaticToolbars". That starts at true, so turning it off can
    // be seen.
    rtl::Reference<Frame> xFrame(new Frame);
    rtl::Reference<Bag> xLayouter(new Bag);
    xLayouter->maValues[rtl::OUString(u"AutomaticToolbars")] = orv::Any(true);
    xFrame->maValues[rtl::OUString(u"LayoutManager")] =
        orv::Any(orv::Reference<beans::XPropertySet>(xLayouter.get()));
    mpFrame->GetFrame().SetFrameInterface(orv::Reference<frame::XFrame>(xFrame.get()));

    {
        qd::PresentationViewShellBase aShow(mpFrame.get(), maDocShell.GetDoc());
        // Starts at the opposite of the expected value, so a failed extraction cannot pass for a
        // right answer.
        bool bAutomatic = true;
        EXPECT_TRUE(xLayouter->maValues[rtl::OUString(u"AutomaticToolbars")] >>= bAutomatic);
        EXPECT_FALSE(bAutomatic);
        // The show's update lock manager takes a Lock() without becoming locked.
        aShow.GetUpdateLockManager()->Lock();
        EXPECT_FALSE(aShow.GetUpdateLockManager()->IsLocked());
    }
    {
        // The normal view leaves the frame's tool bars alone.
        xLayouter->maValues[rtl::OUString(u"AutomaticToolbars")] = orv::Any(true);
        qd::BrevantViewShellBase aNormal(mpFrame.get(), maDocShell.GetDoc());
        bool bAutomatic = false;
        EXPECT_TRUE(xLayouter->maValues[rtl::OUString(u"AutomaticToolbars")] >>= bAutomatic);
        EXPECT_TRUE(bAutomatic);
    }

    // A layout manager that refuses leaves no half-built view behind.
    xLayouter->mbRefuse = true;
    // The set throws inside the constructor, so the destructor of the complete object does not
    // run; the frame must still end up without a pointer to it.
    EXPECT_THROW(qd::PresentationViewShellBase(mpFrame.get(), maDocShell.GetDoc()),
                 orv::RuntimeException);
    EXPECT_EQ(mpFrame->GetViewShell(), nullptr);
    // The frame outlives this test's body, so it lets go of the test's interface here.
    mpFrame->GetFrame().SetFrameInterface(nullptr);
}
} // namespace
