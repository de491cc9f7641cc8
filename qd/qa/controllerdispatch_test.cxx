// A program runs a window's commands through its controller, as a macro or another process does:
// the command gets the arguments it was given, and a result listener hears whether it ran or
// was refused.
#include "drawlayersfixture.hxx"

#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/DispatchResultEvent.hxx>
#include <com/tav/quor/frame/DispatchResultState.hxx>
#include <com/tav/quor/frame/XDispatchResultListener.hxx>
#include <com/tav/quor/frame/XNotifyingDispatch.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/implbase.hxx>
#include <shapekit/svdlayer.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

struct HeardResults : cppo::WeakImplHelper<frame::XDispatchResultListener>
{
    void dispatchFinished(const frame::DispatchResultEvent& rEvent) override
    {
        maEvents.push_back(rEvent);
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<frame::DispatchResultEvent> maEvents;
};

beans::PropertyValue commandArgument(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue aArgument;
    aArgument.Name = pName;
    aArgument.Value = rValue;
    return aArgument;
}

// A drawing's window, whose layer commands a program reaches through the window's controller.
class ControllerDispatch : public qdtest::DrawingLayersFixture
{
protected:
    void SetUp() override
    {
        DrawingLayersFixture::SetUp();
        mxController = new qd::DrawController(*mpBase);
    }
    void TearDown() override
    {
        mxController->dispose();
        mxController.clear();
        DrawingLayersFixture::TearDown();
    }
    orv::Reference<frame::XNotifyingDispatch> dispatcher(const char16_t* pCommand)
    {
        maURL.Complete = pCommand;
        return orv::Reference<frame::XNotifyingDispatch>(
            mxController->queryDispatch(maURL, OUString(), 0), orv::QUERY);
    }
    QdrLayerAdmin& layers() { return doc().GetLayerAdmin(); }

    rtl::Reference<qd::DrawController> mxController;
    util::URL maURL;
};

TEST_F(ControllerDispatch, TheCommandGetsItsArgumentsAndTheListenerItsResult)
{
    const orv::Reference<frame::XNotifyingDispatch> xInsert = dispatcher(u".orv:InsertLayer");
    ASSERT_TRUE(xInsert.is()) << "the frame's dispatch tells its result";
    const auto name = [](const char16_t* p)
    { return commandArgument(u"LayerName", orv::Any(OUString(p))); };
    const auto flag = [](const char16_t* p, bool b) { return commandArgument(p, orv::Any(b)); };
    struct Case
    {
        const char* what;
        orv::Sequence<beans::PropertyValue> aArguments;
        sal_Int16 nState;
        const char16_t* pLayer; // the layer made, null for none
        const char* pFlags;
        bool bRefusedAsIllegal;
    };
    const Case aCases[] = {
        {"four arguments make the layer they describe",
         {name(u"Notes"), flag(u"IsVisible", true), flag(u"IsLocked", true),
          flag(u"IsPrintable", false)},
         frame::DispatchResultState::SUCCESS,
         u"Notes",
         "vl-",
         false},
        {"three are refused by the command",
         {name(u"Sketch"), flag(u"IsVisible", true), flag(u"IsLocked", false)},
         frame::DispatchResultState::FAILURE,
         nullptr,
         nullptr,
         true},
        {"an argument the command does not take runs nothing",
         {name(u"Sketch"), flag(u"IsVisible", true), flag(u"IsLocked", false),
          flag(u"IsPrintable", true), flag(u"IsShiny", true)},
         frame::DispatchResultState::FAILURE,
         nullptr,
         nullptr,
         false},
        {"a value of the wrong type runs nothing",
         {commandArgument(u"LayerName", orv::Any(sal_Int32(7))), flag(u"IsVisible", true),
          flag(u"IsLocked", false), flag(u"IsPrintable", true)},
         frame::DispatchResultState::FAILURE,
         nullptr,
         nullptr,
         false},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        const sal_uInt16 nLayersBefore = layers().GetLayerCount();
        const rtl::Reference<HeardResults> xListener(new HeardResults);
        xInsert->dispatchWithNotification(maURL, rCase.aArguments, xListener.get());
        EXPECT_TRUE(xListener->maEvents.empty()) << "the command runs on the main loop";
        settle();
        ASSERT_EQ(1u, xListener->maEvents.size());
        const frame::DispatchResultEvent& rEvent = xListener->maEvents.front();
        EXPECT_EQ(rCase.nState, rEvent.State);
        EXPECT_EQ(orv::Reference<orv::XInterface>(xInsert, orv::QUERY), rEvent.Source);
        lang::IllegalArgumentException aRefusal;
        EXPECT_EQ(rCase.bRefusedAsIllegal, bool(rEvent.Result >>= aRefusal))
            << "the refusal comes with its reason";
        if (!rCase.pLayer)
        {
            EXPECT_EQ(nLayersBefore, layers().GetLayerCount());
            continue;
        }
        EXPECT_EQ(nLayersBefore + 1, layers().GetLayerCount());
        EXPECT_NE(nullptr, layers().GetLayer(OUString(rCase.pLayer)));
        EXPECT_EQ(rCase.pFlags, flags(rCase.pLayer));
    }
}

// A caller that asks for no result still has its arguments passed on.
TEST_F(ControllerDispatch, APlainDispatchKeepsItsArguments)
{
    const orv::Reference<frame::XNotifyingDispatch> xInsert = dispatcher(u".orv:InsertLayer");
    ASSERT_TRUE(xInsert.is());
    xInsert->dispatch(maURL, {commandArgument(u"LayerName", orv::Any(OUString(u"Plain"))),
                              commandArgument(u"IsVisible", orv::Any(false)),
                              commandArgument(u"IsLocked", orv::Any(false)),
                              commandArgument(u"IsPrintable", orv::Any(true))});
    settle();
    EXPECT_NE(nullptr, layers().GetLayer(OUString(u"Plain")));
    EXPECT_EQ("--p", flags(u"Plain"));
}
} // namespace
