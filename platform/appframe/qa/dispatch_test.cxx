// Command dispatch through view frames, driven from slot ids, command names and tool boxes.

#include <uitools/accelerator.hxx>
#include <appframe/bindings.hxx>
#include <appframe/ctrlitem.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/imagemgr.hxx>
#include <appframe/interface.hxx>
#include <appframe/module.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/stbctrl.hxx>
#include <appframe/tbxctrl.hxx>
#include <appframe/viewfrm.hxx>

#include <guikit/status.hxx>
#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>
#include <itemstore/items.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
enum : sal_uInt16
{
    SID_OPEN = 5501,
    SID_ZOOM = 10100,
    SID_BOLD = 10101,
    SID_DELETE = 10102,
    SID_INSERTTEXT = 10103,
    SID_RECURSE = 10104,
    SID_LATER = 10105,
    SID_ARG_TEXT = 10200,
    SID_BAR_ONLY = 10300
};

std::vector<std::string> gLog;

QfxItemTypeInfo aBoolType{nullptr, 0, nullptr};
QfxItemTypeInfo aStringType{nullptr, 0, nullptr};
QfxItemTypeInfo aVoidType{nullptr, 0, nullptr};

// The base shell: a framework-level interface with one command. The view's interface has it
// as parent, so its stub serves any shell (it must not cast to this class).
class BaseShell : public QfxShell
{
public:
    static void ExecStub(QfxShell*, QfxRequest& rReq)
    {
        gLog.push_back("base:" + std::to_string(rReq.GetSlot()));
        rReq.Done();
    }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

QfxSlot aBaseSlots[] = {
    {SID_OPEN, 0, SID_OPEN, 0, 0xFFFF, 0, &BaseShell::ExecStub, &QfxShell::EmptyStateStub,
     &aVoidType, ".Open", ".Open", nullptr, &aBaseSlots[0], nullptr, 0, 0, "Open"},
};

QfxInterface* BaseShell::GetStaticInterface()
{
    static QfxInterface aIF("BaseShell", 0u, 300, nullptr, aBaseSlots, 1);
    return &aIF;
}

// The view shell: commands with states, arguments and handlers that misbehave on purpose.
class TestViewShell : public QfxViewShell
{
public:
    using QfxViewShell::QfxViewShell;
    bool mbZoomed = false;
    bool mbDeleteDisabled = false;
    int mnStateCalls = 0;
    rtl::OUString maInserted;

    static void ExecStub(QfxShell* p, QfxRequest& r) { static_cast<TestViewShell*>(p)->Execute(r); }
    static void StateStub(QfxShell* p, QfxItemSet& s)
    {
        static_cast<TestViewShell*>(p)->GetState(s);
    }

    void Execute(QfxRequest& rReq)
    {
        gLog.push_back("view:" + std::to_string(rReq.GetSlot()));
        switch (rReq.GetSlot())
        {
        case SID_ZOOM:
            mbZoomed = !mbZoomed;
            rReq.SetReturnValue(QfxBoolItem(SID_ZOOM, mbZoomed));
            Invalidate(SID_ZOOM);
            break;
        case SID_INSERTTEXT:
            if (auto* p = rReq.GetArg<QfxStringItem>(SID_ARG_TEXT); p && p->GetValue().isEmpty())
                rReq.SetException(com::tav::quor::orv::Any(
                    com::tav::quor::lang::IllegalArgumentException(u"no text", nullptr, 0)));
            else if (p)
                maInserted = p->GetValue();
            break;
        case SID_RECURSE:
            GetDispatcher()->Execute(SID_RECURSE, QFX_CALLMODE_SYNCHRON);
            break;
        case SID_LATER:
            // A handler that asks for another command asynchronously, and is ignored.
            rReq.Ignore();
            GetDispatcher()->Execute(SID_ZOOM, QFX_CALLMODE_ASYNCHRON);
            break;
        }
        rReq.Done();
    }
    void GetState(QfxItemSet& rSet)
    {
        ++mnStateCalls;
        QfxWhichIter aIter(rSet);
        for (sal_uInt16 n = aIter.FirstWhich(); n; n = aIter.NextWhich())
        {
            if (n == SID_ZOOM)
                rSet.Put(QfxBoolItem(SID_ZOOM, mbZoomed));
            else if (n == SID_DELETE && mbDeleteDisabled)
                rSet.DisableItem(SID_DELETE);
        }
    }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

QfxFormalArgument aViewArgs[] = {
    {&aBoolType, "On", SID_BOLD},
    {&aStringType, "Text", SID_ARG_TEXT},
};

// Zoom, Bold and Delete share the state handler: one ring. The others have none.
QfxSlot aViewSlots[] = {
    {SID_ZOOM, 32709, SID_ZOOM, 0xe44a1, 0xFFFF, 0, &TestViewShell::ExecStub,
     &TestViewShell::StateStub, &aBoolType, ".Zoom", ".Zoom", nullptr, &aViewSlots[1],
     &aViewArgs[0], 0, 0, "Zoom"},
    {SID_BOLD, 32709, SID_BOLD, 0, 0xFFFF, 0, &TestViewShell::ExecStub, &TestViewShell::StateStub,
     &aBoolType, ".Bold", ".Bold", nullptr, &aViewSlots[2], &aViewArgs[0], 1, 0, "Bold"},
    {SID_DELETE, 32709, SID_DELETE, 0, 0xFFFF, 0, &TestViewShell::ExecStub,
     &TestViewShell::StateStub, &aVoidType, ".Delete", ".Delete", nullptr, &aViewSlots[0],
     &aViewArgs[1], 0, 0, "Delete"},
    {SID_INSERTTEXT, 0, SID_INSERTTEXT, 0, 0xFFFF, 0, &TestViewShell::ExecStub, nullptr, &aVoidType,
     ".InsertText", ".InsertText", nullptr, &aViewSlots[3], &aViewArgs[1], 1, 0, "InsertText"},
    {SID_RECURSE, 0, SID_RECURSE, 0, 0xFFFF, 0, &TestViewShell::ExecStub, nullptr, &aVoidType,
     ".Recurse", ".Recurse", nullptr, &aViewSlots[4], &aViewArgs[2], 0, 0, "Recurse"},
    {SID_LATER, 0, SID_LATER, 0, 0xFFFF, 0, &TestViewShell::ExecStub, nullptr, &aVoidType, ".Later",
     ".Later", nullptr, &aViewSlots[5], &aViewArgs[2], 0, 0, "Later"},
};

QfxInterface* TestViewShell::GetStaticInterface()
{
    static QfxInterface aIF("TestViewShell", 0u, 301, BaseShell::GetStaticInterface(), aViewSlots,
                            sal_uInt16(std::size(aViewSlots)));
    return &aIF;
}

// An object bar above the view: it serves Delete itself and one command of its own.
class BarShell : public QfxShell
{
public:
    static void ExecStub(QfxShell* p, QfxRequest& r)
    {
        gLog.push_back("bar:" + std::to_string(r.GetSlot()));
        (void)p;
        r.Done();
    }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

QfxSlot aBarSlots[] = {
    {SID_DELETE, 0, SID_DELETE, 0, 0xFFFF, 0, &BarShell::ExecStub, &QfxShell::EmptyStateStub,
     &aVoidType, ".Delete", ".Delete", nullptr, &aBarSlots[1], nullptr, 0, 0, "Delete"},
    {SID_BAR_ONLY, 0, SID_BAR_ONLY, 0, 0xFFFF, 0, &BarShell::ExecStub, &QfxShell::EmptyStateStub,
     &aVoidType, ".BarOnly", ".BarOnly", nullptr, &aBarSlots[0], nullptr, 0, 0, "BarOnly"},
};

QfxInterface* BarShell::GetStaticInterface()
{
    static QfxInterface aIF("BarShell", 0u, 302, nullptr, aBarSlots, 2);
    return &aIF;
}

struct StateLog : QfxControllerItem
{
    using QfxControllerItem::QfxControllerItem;
    std::vector<std::pair<QfxItemState, std::string>> aStates;
    void StateChanged(sal_uInt16, QfxItemState eState, const QfxPoolItem* pState) override
    {
        std::string aValue;
        if (auto* p = PtrCast<QfxBoolItem>(pState))
            aValue = p->GetValue() ? "true" : "false";
        aStates.emplace_back(eState, aValue);
    }
};

class Dispatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        aBoolType.nType = QfxBoolItem::StaticType();
        aStringType.nType = QfxStringItem::StaticType();
        aVoidType.nType = QfxVoidItem::StaticType();
        gLog.clear();
        mpFrame = std::make_unique<QfxViewFrame>(&maDoc);
        mpView = std::make_unique<TestViewShell>(mpFrame.get(), 63);
        mpDisp = mpFrame->GetDispatcher();
        mpDisp->Push(maBase);
        mpDisp->Pop(*mpView);
        mpDisp->Push(*mpView); // the base below the view
    }
    void TearDown() override
    {
        mpView.reset();
        mpFrame.reset();
        Application::ImplResetForTest();
    }
    QfxObjectShell maDoc;
    BaseShell maBase;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<TestViewShell> mpView;
    QfxDispatcher* mpDisp = nullptr;
};
} // namespace

TEST_F(Dispatch, InterfacesFindSlotsByIdAndNameThroughTheirParents)
{
    const QfxInterface* pIF = TestViewShell::GetStaticInterface();
    struct Case
    {
        const char* pName;
        sal_uInt16 nExpected;
    } aCases[] = {
        {"Zoom", SID_ZOOM},
        {".orv:Zoom", SID_ZOOM},
        {".orv:Open", SID_OPEN},
        {"Open", SID_OPEN},
        {"zoom", 0},
        {".orv:", 0},
        {"", 0},
        {".orv:Nothing", 0},
        {".Zoom", 0},
    };
    for (const Case& c : aCases)
    {
        const QfxSlot* pSlot = pIF->GetSlot(rtl::OUString::createFromAscii(c.pName));
        EXPECT_EQ(c.nExpected, pSlot ? pSlot->nSlotId : 0) << c.pName;
    }
    EXPECT_EQ(&aBaseSlots[0], pIF->GetSlot(SID_OPEN));
    EXPECT_EQ(nullptr, pIF->GetRealSlot(SID_OPEN));
    EXPECT_EQ(nullptr, pIF->GetSlot(sal_uInt16(0)));
    EXPECT_EQ(nullptr, pIF->GetSlot(sal_uInt16(10099)));
    EXPECT_EQ(".orv:InsertText", aViewSlots[3].GetCommand());
    EXPECT_EQ(&aViewArgs[1], aViewSlots[3].FindFormalArgument("Text"));
    EXPECT_EQ(nullptr, aViewSlots[3].FindFormalArgument("text"));

    // An interface without commands: one all-zero record finds nothing.
    static QfxSlot aEmpty[1] = {};
    QfxInterface aNone("Pane", 0u, 224, nullptr, aEmpty, 1);
    EXPECT_EQ(nullptr, aNone.GetSlot(sal_uInt16(1)));
    EXPECT_EQ(nullptr, aNone.GetSlot(rtl::OUString("Zoom")));

    // A table out of order is refused at once.
    static QfxSlot aBad[2] = {};
    aBad[0].nSlotId = 20;
    aBad[1].nSlotId = 10;
    EXPECT_THROW(QfxInterface("Bad", 0u, 1, nullptr, aBad, 2), std::logic_error);
    aBad[1].nSlotId = 20;
    EXPECT_THROW(QfxInterface("Twice", 0u, 1, nullptr, aBad, 2), std::logic_error);
}

TEST_F(Dispatch, CommandsReachTheTopmostShellThatServesThem)
{
    EXPECT_EQ(2, mpDisp->GetShellCount());
    EXPECT_EQ(mpView.get(), mpDisp->GetShell(0));
    EXPECT_EQ(&maBase, mpDisp->GetShell(1));

    // By slot id, and by command name, through the view frame.
    const QfxPoolItem* pRet = mpDisp->Execute(SID_ZOOM, QFX_CALLMODE_SYNCHRON);
    ASSERT_NE(nullptr, pRet);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pRet)->GetValue());
    mpDisp->Execute(rtl::OUString(".orv:Zoom"), QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(mpView->mbZoomed);
    // The view's interface inherits Open from its parent; the view shell runs it.
    mpDisp->Execute(rtl::OUString(".orv:Open"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ((std::vector<std::string>{"view:10100", "view:10100", "base:5501"}), gLog);

    // An object bar on top takes Delete; popping it hands Delete back to the view.
    BarShell aBar;
    mpDisp->Push(aBar);
    EXPECT_FALSE(mpDisp->IsUpdated());
    gLog.clear();
    mpDisp->Execute(SID_DELETE, QFX_CALLMODE_SYNCHRON);
    mpDisp->Execute(rtl::OUString("BarOnly"), QFX_CALLMODE_SYNCHRON);
    mpDisp->Pop(aBar);
    mpDisp->Execute(SID_DELETE, QFX_CALLMODE_SYNCHRON);
    mpDisp->Execute(SID_BAR_ONLY, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(QfxDispatchError::UnknownSlot, mpDisp->GetLastError());
    EXPECT_EQ((std::vector<std::string>{"bar:10102", "bar:10300", "view:10102"}), gLog);
    EXPECT_EQ(nullptr, aBar.GetDispatcher());

    // Pushing twice or popping a stranger does nothing; a dying shell leaves the stack.
    mpDisp->Push(*mpView);
    mpDisp->Pop(aBar);
    EXPECT_EQ(2, mpDisp->GetShellCount());
    {
        BarShell aShort;
        mpDisp->Push(aShort);
        EXPECT_EQ(3, mpDisp->GetShellCount());
    }
    EXPECT_EQ(2, mpDisp->GetShellCount());
    mpDisp->Pop(maBase, true); // the base and everything above it
    EXPECT_EQ(0, mpDisp->GetShellCount());
}

TEST_F(Dispatch, BadCallsGetClearAnswersAndRunNothing)
{
    struct Case
    {
        const char* pWhat;
        std::function<void()> aCall;
        QfxDispatchError eError;
    } aCases[] = {
        {"unknown id", [&] { mpDisp->Execute(4711, QFX_CALLMODE_SYNCHRON); },
         QfxDispatchError::UnknownSlot},
        {"unknown name",
         [&] { mpDisp->Execute(rtl::OUString(".orv:Nope"), QFX_CALLMODE_SYNCHRON); },
         QfxDispatchError::UnknownSlot},
        {"wrong argument type",
         [&]
         {
             QfxBoolItem aWrong(SID_ARG_TEXT, true);
             mpDisp->Execute(SID_INSERTTEXT, QFX_CALLMODE_SYNCHRON, {&aWrong});
         },
         QfxDispatchError::WrongArgument},
        {"wrong value type",
         [&]
         {
             QfxStringItem aWrong(SID_BOLD, "yes");
             mpDisp->Execute(SID_BOLD, QFX_CALLMODE_SYNCHRON, {&aWrong});
         },
         QfxDispatchError::WrongArgument},
        {"disabled",
         [&]
         {
             mpView->mbDeleteDisabled = true;
             mpDisp->Execute(SID_DELETE, QFX_CALLMODE_SYNCHRON);
             mpView->mbDeleteDisabled = false;
         },
         QfxDispatchError::Disabled},
        {"locked",
         [&]
         {
             mpDisp->Lock(true);
             mpDisp->Execute(SID_ZOOM, QFX_CALLMODE_SYNCHRON);
             mpDisp->Lock(false);
         },
         QfxDispatchError::Locked},
    };
    for (const Case& c : aCases)
    {
        gLog.clear();
        c.aCall();
        EXPECT_EQ(c.eError, mpDisp->GetLastError()) << c.pWhat;
        EXPECT_TRUE(gLog.empty()) << c.pWhat;
    }

    // The right types pass.
    QfxStringItem aText(SID_ARG_TEXT, "hello");
    mpDisp->Execute(SID_INSERTTEXT, QFX_CALLMODE_SYNCHRON, {&aText});
    EXPECT_EQ("hello", mpView->maInserted);
    EXPECT_EQ(QfxDispatchError::None, mpDisp->GetLastError());

    // A command that executes itself stops at the nesting limit.
    gLog.clear();
    mpDisp->Execute(SID_RECURSE, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(size_t(QfxDispatcher::MAX_NESTING), gLog.size());
    mpDisp->Execute(SID_ZOOM, QFX_CALLMODE_SYNCHRON); // and the dispatcher works on
    EXPECT_EQ(QfxDispatchError::None, mpDisp->GetLastError());
}

// A handler that refuses its arguments with an error has the call reported as raised, with the
// error, synchronous or queued, until the next call.
TEST_F(Dispatch, AHandlersErrorIsTheCallsAnswerUntilTheNextCall)
{
    const auto refused = [this]
    {
        const com::tav::quor::orv::Any& rError = mpDisp->GetLastException();
        com::tav::quor::lang::IllegalArgumentException aError;
        return mpDisp->GetLastError() == QfxDispatchError::Raised && (rError >>= aError) &&
               aError.Message == u"no text";
    };
    const QfxStringItem aEmpty(SID_ARG_TEXT, rtl::OUString());
    EXPECT_EQ(mpDisp->Execute(SID_INSERTTEXT, QFX_CALLMODE_SYNCHRON, {&aEmpty}), nullptr);
    EXPECT_TRUE(refused());
    EXPECT_NE(mpDisp->Execute(SID_ZOOM, QFX_CALLMODE_SYNCHRON), nullptr);
    EXPECT_EQ(mpDisp->GetLastError(), QfxDispatchError::None);
    EXPECT_FALSE(mpDisp->GetLastException().hasValue());

    mpDisp->Execute(SID_INSERTTEXT, QFX_CALLMODE_ASYNCHRON, {&aEmpty});
    EXPECT_FALSE(refused()) << "not run yet";
    Application::ProcessPending();
    EXPECT_TRUE(refused());
    const QfxStringItem aText(SID_ARG_TEXT, rtl::OUString(u"taken"));
    mpDisp->Execute(SID_INSERTTEXT, QFX_CALLMODE_SYNCHRON, {&aText});
    EXPECT_EQ(mpDisp->GetLastError(), QfxDispatchError::None);
    EXPECT_EQ("taken", mpView->maInserted);
}

TEST_F(Dispatch, SlotFilterAllowsOrForbidsTheListedSlots)
{
    static const sal_uInt16 aOnly[] = {SID_ZOOM};
    mpDisp->SetSlotFilter(true, 1, aOnly); // only Zoom
    EXPECT_TRUE(mpDisp->IsAllowed(SID_ZOOM));
    mpDisp->Execute(SID_DELETE, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(QfxDispatchError::Filtered, mpDisp->GetLastError());
    const QfxPoolItem* pState = nullptr;
    EXPECT_EQ(QFX_ITEM_DISABLED, mpDisp->QueryState(SID_DELETE, pState));
    mpDisp->SetSlotFilter(false, 1, aOnly); // all but Zoom
    EXPECT_FALSE(mpDisp->IsAllowed(SID_ZOOM));
    EXPECT_TRUE(mpDisp->IsAllowed(SID_DELETE));
    mpDisp->SetSlotFilter();
    EXPECT_TRUE(mpDisp->IsAllowed(SID_ZOOM));
}

TEST_F(Dispatch, AsynchronousCallsRunOnTheLoopIfTheirShellIsStillThere)
{
    mpDisp->Execute(SID_ZOOM, QFX_CALLMODE_ASYNCHRON);
    EXPECT_TRUE(gLog.empty());
    Application::ProcessPending();
    EXPECT_EQ(std::vector<std::string>{"view:10100"}, gLog);

    // Queued, then the shell leaves the stack: the call is dropped.
    BarShell aBar;
    mpDisp->Push(aBar);
    gLog.clear();
    mpDisp->Execute(SID_DELETE, QFX_CALLMODE_ASYNCHRON);
    mpDisp->Pop(aBar);
    Application::ProcessPending();
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(QfxDispatchError::ShellGone, mpDisp->GetLastError());

    // A handler marks the request ignored, then done; it queues another call meanwhile.
    QfxRequest aReq(SID_LATER, QFX_CALLMODE_SYNCHRON, mpDisp->GetPool());
    mpDisp->Execute(aReq);
    EXPECT_TRUE(aReq.IsDone());
    EXPECT_FALSE(aReq.IsIgnored());
    EXPECT_EQ(std::vector<std::string>{"view:10105"}, gLog);
    Application::ProcessPending();
    EXPECT_EQ((std::vector<std::string>{"view:10105", "view:10100"}), gLog);

    // A dispatcher that dies with calls queued leaves nothing behind.
    mpDisp->Execute(SID_ZOOM, QFX_CALLMODE_ASYNCHRON);
    mpView.reset();
    mpFrame.reset();
    gLog.clear();
    Application::ProcessPending();
    EXPECT_TRUE(gLog.empty());
}

TEST_F(Dispatch, AQueuedCallWhoseArgumentsLiveInADeadShellsPoolIsDroppedWithTheShell)
{
    {
        // The bar brings its own pool, so the queued request's arguments are pooled there.
        QfxItemPool aBarPool(rtl::OUString(u"bar"), SID_ARG_TEXT, SID_ARG_TEXT, nullptr);
        auto pBar = std::make_unique<BarShell>();
        pBar->SetPool(&aBarPool);
        mpDisp->Push(*pBar);
        mpDisp->Flush();
        QfxItemSet aArgs(mpDisp->GetPool(), SID_ARG_TEXT, SID_ARG_TEXT);
        ASSERT_EQ(&aBarPool, aArgs.GetPool());
        aArgs.Put(QfxStringItem(SID_ARG_TEXT, u"queued"));
        mpDisp->Execute(SID_INSERTTEXT, QFX_CALLMODE_ASYNCHRON, aArgs);
        mpDisp->Execute(SID_DELETE, QFX_CALLMODE_ASYNCHRON, aArgs);
    } // the bar dies with both calls queued, then its pool
    Application::ProcessPending();
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(QfxDispatchError::ShellGone, mpDisp->GetLastError());
    // The view's own calls still run afterwards.
    mpDisp->Execute(SID_ZOOM, QFX_CALLMODE_ASYNCHRON);
    Application::ProcessPending();
    EXPECT_EQ(std::vector<std::string>{"view:10100"}, gLog);
}

// A dispatcher that goes with a call queued: the call's arguments, pooled in the dispatcher's
// own pool, are let go before that pool (the address sanitizer's build sees the order).
TEST_F(Dispatch, ADispatcherGoingWithACallQueuedLetsItsArgumentsGoBeforeItsPool)
{
    BarShell aBar;
    {
        QfxDispatcher aDisp;
        aDisp.Push(aBar);
        aDisp.Flush();
        QfxItemSet aArgs(aDisp.GetPool(), SID_ARG_TEXT, SID_ARG_TEXT);
        aArgs.Put(QfxStringItem(SID_ARG_TEXT, u"queued"));
        aDisp.Execute(SID_DELETE, QFX_CALLMODE_ASYNCHRON, aArgs);
        ASSERT_EQ(QfxDispatchError::None, aDisp.GetLastError()) << "the call was not queued";
    }
    Application::ProcessPending();
    EXPECT_TRUE(gLog.empty()) << "the call went with its dispatcher";
}

TEST_F(Dispatch, BindingsRefreshOnceForManyInvalidationsAndTellOnlyChanges)
{
    QfxBindings& rBindings = mpFrame->GetBindings();
    StateLog aZoom(SID_ZOOM, rBindings), aBold(SID_BOLD, rBindings), aDelete(SID_DELETE, rBindings),
        aOpen(SID_OPEN, rBindings), aUnknown(4711, rBindings);
    Application::ProcessPending();
    // Zoom, Bold and Delete share one state handler: one call for the three.
    EXPECT_EQ(1, mpView->mnStateCalls);
    EXPECT_EQ((std::vector<std::pair<QfxItemState, std::string>>{{QFX_ITEM_SET, "false"}}),
              aZoom.aStates);
    EXPECT_EQ(QFX_ITEM_DEFAULT, aBold.aStates.at(0).first);
    EXPECT_EQ(QFX_ITEM_DEFAULT, aOpen.aStates.at(0).first);
    EXPECT_EQ(QFX_ITEM_DISABLED, aUnknown.aStates.at(0).first);

    for (int i = 0; i < 50; ++i)
        rBindings.Invalidate(SID_ZOOM);
    rBindings.Invalidate(SID_DELETE);
    EXPECT_TRUE(rBindings.IsUpdatePending());
    Application::ProcessPending();
    EXPECT_EQ(2, mpView->mnStateCalls);
    EXPECT_EQ(1u, aZoom.aStates.size()); // nothing changed: nobody told

    mpView->mbDeleteDisabled = true;
    mpDisp->Execute(SID_ZOOM, QFX_CALLMODE_SYNCHRON); // its handler invalidates Zoom
    mpView->Invalidate(SID_DELETE);
    Application::ProcessPending();
    EXPECT_EQ((std::pair<QfxItemState, std::string>{QFX_ITEM_SET, "true"}), aZoom.aStates.back());
    EXPECT_EQ(QFX_ITEM_DISABLED, aDelete.aStates.back().first);

    // The view leaves: its slots are disabled, Open (the base's) stays.
    mpDisp->Pop(*mpView);
    mpDisp->Flush();
    Application::ProcessPending();
    EXPECT_EQ(QFX_ITEM_DISABLED, aZoom.aStates.back().first);
    EXPECT_EQ(QFX_ITEM_DEFAULT, aOpen.aStates.back().first);
    // A controller released while others are told is not called again.
    aZoom.UnBind();
    rBindings.InvalidateAll(true);
    Application::ProcessPending();
}

// A controller bound after its slot's state was refreshed (a tool bar made again) hears that
// state although it did not change; the others are not told it again.
TEST_F(Dispatch, AControllerBoundLaterIsToldTheStateTheSlotAlreadyHas)
{
    QfxBindings& rBindings = mpFrame->GetBindings();
    using States = std::vector<std::pair<QfxItemState, std::string>>;
    const States aFalse{{QFX_ITEM_SET, "false"}};
    auto pFirst = std::make_unique<StateLog>(SID_ZOOM, rBindings);
    Application::ProcessPending();
    ASSERT_EQ(aFalse, pFirst->aStates);

    StateLog aSecond(SID_ZOOM, rBindings);
    Application::ProcessPending();
    EXPECT_EQ(aFalse, aSecond.aStates);
    EXPECT_EQ(aFalse, pFirst->aStates);

    // With nobody watching, the state is refreshed all the same; who comes next hears it.
    pFirst.reset();
    aSecond.UnBind();
    rBindings.InvalidateAll(true);
    Application::ProcessPending();
    StateLog aThird(SID_ZOOM, rBindings);
    Application::ProcessPending();
    EXPECT_EQ(aFalse, aThird.aStates);
    rBindings.Invalidate(SID_ZOOM);
    Application::ProcessPending();
    EXPECT_EQ(aFalse, aThird.aStates) << "told once";
}

TEST_F(Dispatch, ToolBoxButtonsFollowTheirSlotStateAndExecuteIt)
{
    WorkWindow& rWin = mpFrame->GetWindow();
    ToolBox aBox(&rWin);
    aBox.SetPosSizePixel(Point(0, 0), Size(400, 28));
    aBox.InsertItem(SID_ZOOM, "Zoom");
    aBox.InsertItem(SID_DELETE, "Delete");
    aBox.InsertItem(SID_BAR_ONLY, "Bar");
    aBox.Show();
    QfxToolBoxManager aManager(aBox, mpFrame->GetBindings());
    Application::ProcessPending();
    EXPECT_TRUE(aBox.IsItemEnabled(SID_ZOOM));
    EXPECT_FALSE(aBox.IsItemChecked(SID_ZOOM));
    EXPECT_FALSE(aBox.IsItemEnabled(SID_BAR_ONLY)); // nobody serves it

    // A click executes Zoom; its state change checks the button on the next turn.
    rWin.SimulateClick(aBox.GetItemRect(SID_ZOOM).Center());
    EXPECT_EQ(std::vector<std::string>{"view:10100"}, gLog);
    Application::ProcessPending();
    EXPECT_TRUE(aBox.IsItemChecked(SID_ZOOM));

    mpView->mbDeleteDisabled = true;
    mpView->Invalidate(SID_DELETE);
    Application::ProcessPending();
    EXPECT_FALSE(aBox.IsItemEnabled(SID_DELETE));
    gLog.clear();
    rWin.SimulateClick(aBox.GetItemRect(SID_DELETE).Center());
    EXPECT_TRUE(gLog.empty());

    // An object bar that serves the slot enables its button.
    BarShell aBar;
    mpDisp->Push(aBar);
    mpDisp->Flush();
    Application::ProcessPending();
    EXPECT_TRUE(aBox.IsItemEnabled(SID_BAR_ONLY));
    EXPECT_TRUE(aBox.IsItemEnabled(SID_DELETE)); // the bar's Delete has no state handler
    mpDisp->Pop(aBar);
    mpDisp->Flush();
}

TEST_F(Dispatch, ShellsForwardAndAnswerStatesForEachOther)
{
    QfxRequest aReq(SID_ZOOM, QFX_CALLMODE_SYNCHRON, mpDisp->GetPool());
    const QfxPoolItem* pRet = mpView->ExecuteSlot(aReq);
    ASSERT_NE(nullptr, pRet);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pRet)->GetValue());
    const QfxPoolItem* pState = mpView->GetSlotState(SID_ZOOM);
    ASSERT_NE(nullptr, pState);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pState)->GetValue());
    EXPECT_EQ(nullptr, mpView->GetSlotState(SID_BOLD)); // the handler leaves it
    EXPECT_EQ(nullptr, mpView->GetSlotState(4711));
    QfxRequest aUnknown(4711, QFX_CALLMODE_SYNCHRON, mpDisp->GetPool());
    EXPECT_EQ(nullptr, mpView->ExecuteSlot(aUnknown));

    // An item the shell holds answers for its slot.
    mpView->PutItem(QfxBoolItem(SID_BOLD, true));
    pState = nullptr;
    EXPECT_EQ(QFX_ITEM_SET, mpDisp->QueryState(SID_BOLD, pState));
    ASSERT_NE(nullptr, pState);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pState)->GetValue());
    EXPECT_EQ(QFX_ITEM_UNKNOWN, mpDisp->QueryState(4711, pState));
}

TEST_F(Dispatch, RequestsKeepTheirArgumentsByTypeAndSlot)
{
    QfxRequest aReq(SID_INSERTTEXT, QFX_CALLMODE_SYNCHRON, mpDisp->GetPool());
    EXPECT_EQ(nullptr, aReq.GetArgs());
    aReq.AppendItem(QfxStringItem(SID_ARG_TEXT, "abc"));
    EXPECT_NE(nullptr, aReq.GetArg<QfxStringItem>(SID_ARG_TEXT));
    EXPECT_EQ(nullptr, aReq.GetArg<QfxBoolItem>(SID_ARG_TEXT)); // another type
    EXPECT_EQ(nullptr, aReq.GetArg(4711));
    QfxRequest aCopy(aReq);
    aReq.RemoveItem(SID_ARG_TEXT);
    EXPECT_EQ(nullptr, aReq.GetArgs());
    EXPECT_EQ("abc", aCopy.GetArg<QfxStringItem>(SID_ARG_TEXT)->GetValue());
    aCopy.SetModifier(0x1000);
    EXPECT_EQ(0x1000, aCopy.GetModifier());
}

TEST_F(Dispatch, StatusBarItemsShowTheirSlotsText)
{
    WorkWindow& rWin = mpFrame->GetWindow();
    StatusBar aBar(&rWin);
    aBar.InsertItem(SID_INSERTTEXT, 100);
    aBar.InsertItem(SID_BAR_ONLY, 100);
    aBar.SetItemText(SID_BAR_ONLY, "stale");
    // An item the shell holds is the state of a slot its interface knows.
    QfxStatusBarManager aManager(aBar, mpFrame->GetBindings());
    mpView->PutItem(QfxStringItem(SID_INSERTTEXT, "Slide 1 / 3"));
    Application::ProcessPending();
    EXPECT_EQ("Slide 1 / 3", aBar.GetItemText(SID_INSERTTEXT));
    EXPECT_EQ("", aBar.GetItemText(SID_BAR_ONLY)); // nobody serves it
    mpView->PutItem(QfxStringItem(SID_INSERTTEXT, "Slide 2 / 3"));
    Application::ProcessPending();
    EXPECT_EQ("Slide 2 / 3", aBar.GetItemText(SID_INSERTTEXT));
    EXPECT_NE(nullptr, aManager.GetControl(SID_INSERTTEXT));
}

TEST_F(Dispatch, HandlersMayCloseTheFrameAndInvalidateDuringARefresh)
{
    // A state handler that invalidates another slot while the bindings refresh.
    QfxBindings& rBindings = mpFrame->GetBindings();
    struct Chain : QfxControllerItem
    {
        using QfxControllerItem::QfxControllerItem;
        QfxBindings* pBindings = nullptr;
        TestViewShell* pView = nullptr;
        int n = 0;
        void StateChanged(sal_uInt16, QfxItemState, const QfxPoolItem*) override
        {
            // Delete's state was asked in the same handler call, before this change.
            if (++n == 2)
            {
                pView->mbDeleteDisabled = true;
                pBindings->Invalidate(SID_DELETE);
            }
        }
    } aZoom(SID_ZOOM, rBindings);
    aZoom.pBindings = &rBindings;
    aZoom.pView = mpView.get();
    StateLog aDelete(SID_DELETE, rBindings);
    Application::ProcessPending();
    size_t nBefore = aDelete.aStates.size();
    rBindings.Invalidate(SID_ZOOM);
    rBindings.Invalidate(SID_DELETE);
    mpView->mbZoomed = true;
    Application::ProcessPending();
    ASSERT_GT(aDelete.aStates.size(), nBefore);
    EXPECT_EQ(QFX_ITEM_DISABLED, aDelete.aStates.back().first);

    // A command whose handler closes the view frame that dispatched it.
    static std::unique_ptr<QfxViewFrame>* pOwner;
    static std::unique_ptr<TestViewShell>* pView;
    pOwner = &mpFrame;
    pView = &mpView;
    static QfxSlot aCloseSlot[] = {{6000, 0, 6000, 0, 0xFFFF, 0,
                                    [](QfxShell*, QfxRequest& r)
                                    {
                                        r.SetReturnValue(QfxBoolItem(6000, true));
                                        pView->reset();
                                        pOwner->reset();
                                    },
                                    nullptr, &aVoidType, ".Close", ".Close", nullptr,
                                    &aCloseSlot[0], nullptr, 0, 0, "Close"}};
    struct CloseShell : QfxShell
    {
        const QfxInterface* GetInterface() const override
        {
            static QfxInterface aIF("CloseShell", 0u, 304, nullptr, aCloseSlot, 1);
            return &aIF;
        }
    };
    auto pCloser = std::make_unique<CloseShell>();
    mpDisp->Push(*pCloser);
    aZoom.UnBind();
    aDelete.UnBind();
    QfxRequest aReq(6000, QFX_CALLMODE_SYNCHRON, mpDisp->GetPool());
    const QfxPoolItem* pRet = mpDisp->Execute(aReq);
    EXPECT_EQ(nullptr, mpFrame);
    ASSERT_NE(nullptr, pRet); // the request's own return value
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pRet)->GetValue());
    EXPECT_EQ(nullptr, pCloser->GetDispatcher());
}

TEST_F(Dispatch, SubShellsStandAboveTheirViewShell)
{
    BarShell aBar1, aBar2;
    mpView->AddSubShell(aBar1);
    mpView->AddSubShell(aBar2);
    mpView->AddSubShell(aBar2); // once only
    EXPECT_EQ(2, mpView->GetSubShellCount());
    EXPECT_EQ(&aBar2, mpView->GetSubShell(0));
    EXPECT_EQ(&aBar2, mpDisp->GetShell(0));
    EXPECT_EQ(&aBar1, mpDisp->GetShell(1));
    EXPECT_EQ(mpView.get(), mpDisp->GetShell(2));
    gLog.clear();
    mpDisp->Execute(SID_DELETE, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(std::vector<std::string>{"bar:10102"}, gLog);
    mpView->RemoveSubShell(&aBar1);
    EXPECT_EQ(&aBar2, mpDisp->GetShell(0));
    EXPECT_EQ(mpView.get(), mpDisp->GetShell(1));
    mpView->RemoveSubShell();
    EXPECT_EQ(0, mpView->GetSubShellCount());
    EXPECT_EQ(mpView.get(), mpDisp->GetShell(0));
    EXPECT_EQ(nullptr, mpView->GetSubShell(0));
}

namespace
{
TEST_F(Dispatch, CommandImagesOnlyForServedSlots)
{
    const Image aZoom = GetImage(mpFrame.get(), rtl::OUString(u"slot:10100"), false, false);
    ASSERT_FALSE(!aZoom);
    EXPECT_EQ(Size(16, 16), aZoom.GetSizePixel());
    EXPECT_EQ(Size(26, 26),
              GetImage(mpFrame.get(), rtl::OUString(u"slot:10100"), true, false).GetSizePixel());
    // The same command twice gives the same image; another command or high contrast another.
    EXPECT_TRUE(aZoom == GetImage(mpFrame.get(), rtl::OUString(u"slot:10100"), false, false));
    EXPECT_FALSE(aZoom == GetImage(mpFrame.get(), rtl::OUString(u"slot:10101"), false, false));
    EXPECT_FALSE(aZoom == GetImage(mpFrame.get(), rtl::OUString(u"slot:10100"), false, true));
    // Nobody serves it, it is no slot URL, or there is no frame: no image.
    for (const char16_t* pURL : {u"slot:10999", u"slot:0", u"slot:70000", u".orv:Zoom", u"slot:"})
        EXPECT_TRUE(!GetImage(mpFrame.get(), rtl::OUString(pURL), false, false))
            << rtl::OUString(pURL).toUtf8().getStr();
    EXPECT_TRUE(!GetImage(nullptr, rtl::OUString(u"slot:10100"), false, false));
}
} // namespace

TEST_F(Dispatch, AcceleratorsRunTheirCommandsThroughTheFrame)
{
    const qvt::AcceleratorTable aTable = qvt::AcceleratorTable::Parse(
        "Ctrl+Plus\t.orv:Zoom\nCtrl+O\t.orv:Open\nCtrl+P\t.orv:Print\n", "keys");
    const KeyEvent aZoom(0, KeyCode(KEY_ADD, KEY_MOD1));
    // Without a table the framework takes no key.
    EXPECT_FALSE(mpView->ExecuteAccelerator(aZoom));
    mpFrame->SetAcceleratorTable(&aTable);
    struct Case
    {
        KeyCode aKey;
        bool bTaken;
        const char* pLog; // what ran, "" for nothing
    } aCases[] = {
        {KeyCode(KEY_ADD, KEY_MOD1), true, "view:10100"},
        {KeyCode(KEY_O, KEY_MOD1), true, "base:5501"},
        {KeyCode(KEY_P, KEY_MOD1), false, ""}, // bound, but no shell knows the command
        {KeyCode(KEY_ADD), false, ""},         // not bound
        {KeyCode(KEY_O, KEY_MOD1 | KEY_SHIFT), false, ""},
    };
    for (const Case& c : aCases)
    {
        gLog.clear();
        EXPECT_EQ(c.bTaken, mpView->ExecuteAccelerator(KeyEvent(0, c.aKey))) << c.pLog;
        EXPECT_EQ(c.pLog, gLog.empty() ? std::string() : gLog.front());
    }
    EXPECT_TRUE(mpView->mbZoomed);
    // A disabled command swallows its key, and runs nothing.
    mpView->mbDeleteDisabled = true;
    const qvt::AcceleratorTable aDelete =
        qvt::AcceleratorTable::Parse("Delete\t.orv:Delete\n", "d");
    mpFrame->SetAcceleratorTable(&aDelete);
    gLog.clear();
    EXPECT_TRUE(mpView->ExecuteAccelerator(KeyEvent(0, KeyCode(KEY_DELETE))));
    EXPECT_TRUE(gLog.empty());
    mpFrame->SetAcceleratorTable(nullptr);
}
