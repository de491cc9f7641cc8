// The tool bar manager of a view shell base: what reaches the frame's layout manager and the
// shell stack, and when, driven by controller attachment, groups and update guards.
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/toolbarmanagerlock.hxx>
#include <viewshell/viewshellbase.hxx>
#include <view/graphicobjectbar.hxx>
#include <view/textobjectbar.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <viewshell/eventmultiplexer.hxx>

#include "viewframetest.hxx"

#include <appframe/docfile.hxx>
#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/frame/FrameActionEvent.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameActionListener.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/ui/XUIElement.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <guikit/graphic.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/itempool.hxx>
#include <rtl/ref.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdview.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
using qd::ToolBarManager;
using rtl::OUString;

namespace
{
std::string str(const OUString& s)
{
    return s.toUtf8().getStr();
}

std::string joined(std::vector<std::string>& rLog)
{
    std::string s;
    for (const auto& e : rLog)
        s += (s.empty() ? "" : " ") + e;
    rLog.clear();
    return s;
}

// Writes "+name" and "-name" with the lock depth at that moment ("+toolbar@1").
class LayoutManager : public cppo::WeakImplHelper<frame::XLayoutManager>
{
public:
    void lock() override { ++mnDepth; }
    void unlock() override { --mnDepth; }
    bool requestElement(const OUString& rsURL) override
    {
        maLog.push_back("+" + name(rsURL) + "@" + std::to_string(mnDepth));
        return true;
    }
    void destroyElement(const OUString& rsURL) override
    {
        maLog.push_back("-" + name(rsURL) + "@" + std::to_string(mnDepth));
    }
    void setVisible(bool) override {}
    bool hideElement(const OUString&) override { return false; }
    bool isElementVisible(const OUString&) override { return false; }
    com::tav::quor::orv::Reference<com::tav::quor::ui::XUIElement>
    getElement(const OUString&) override
    {
        return {};
    }
    static std::string name(const OUString& rsURL)
    {
        return str(rsURL.copy(rsURL.lastIndexOf(u'/') + 1));
    }
    int mnDepth = 0;
    std::vector<std::string> maLog;
};

class Frame
    : public cppo::SilentProperties<cppo::WeakImplHelper<frame::XFrame, beans::XPropertySet>>
{
public:
    orv::Reference<frame::XController> getController() override { return {}; }
    bool isActive() override { return true; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>& x) override
    {
        maListeners.push_back(x);
    }
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>& x) override
    {
        maListeners.erase(std::remove(maListeners.begin(), maListeners.end(), x),
                          maListeners.end());
    }
    void fire(frame::FrameAction eAction)
    {
        frame::FrameActionEvent aEvent;
        aEvent.Frame = this;
        aEvent.Action = eAction;
        for (const auto& x : std::vector(maListeners))
            x->frameAction(aEvent);
    }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString& rsName) override
    {
        if (rsName == u"LayoutManager" && mxLayouter.is())
            return orv::Any(orv::Reference<frame::XLayoutManager>(mxLayouter.get()));
        return {};
    }
    std::vector<orv::Reference<frame::XFrameActionListener>> maListeners;
    rtl::Reference<LayoutManager> mxLayouter = new LayoutManager;
};

// Object bar shells for the shell stack, logged as "create N" and "release N".
class ObjectBarFactory : public qd::ShellFactory<QfxShell>
{
public:
    explicit ObjectBarFactory(std::vector<std::string>& rLog) : mrLog(rLog) {}
    QfxShell* CreateShell(ShellId nId, ::Window*, qd::FrameView*) override
    {
        mrLog.push_back("create " + std::to_string(nId));
        auto* p = new QfxShell;
        p->SetName(OUString::number(sal_Int32(nId)));
        return p;
    }
    void ReleaseShell(QfxShell* pShell) override
    {
        mrLog.push_back("release " + str(pShell->GetName()));
        delete pShell;
    }

private:
    std::vector<std::string>& mrLog;
};

// A draw view shell that stands in for a main view shell of any type.
class MainViewShell : public qd::DrawViewShell
{
public:
    MainViewShell(QfxViewFrame* pFrame, ::Window* pPane, qd::ViewShellBase& rBase, ShellType eType)
        : qd::DrawViewShell(pFrame, pPane, rBase, PK_STANDARD)
    {
        SetShellType(eType);
    }
    using qd::DrawViewShell::SetShellType;
};

class ToolBarManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        mpFrame = qdtest::makeShownFrame(maDocShell, Size(400, 300));
        mxFrame = new Frame;
        mpFrame->GetFrame().SetFrameInterface(mxFrame.get());
        mpPane = new ::Window(&mpFrame->GetWindow());
        mpPane->SetPosSizePixel(Point(0, 0), Size(400, 300));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpMultiplexer = std::make_shared<qd::tools::EventMultiplexer>(*mpBase);
        mpManager = ToolBarManager::Create(*mpBase, mpMultiplexer, mpBase->GetViewShellManager());
    }
    void TearDown() override
    {
        if (mpManager)
            mpManager->Shutdown();
        mpManager.reset();
        mpMultiplexer.reset();
        mpBase->SetCenterViewShell(nullptr);
        mpMain.reset();
        mpBase.reset();
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // A main view shell of the type, with object bars from the factory.
    void showMainView(qd::ViewShell::ShellType eType)
    {
        mpBase->SetCenterViewShell(nullptr);
        mpMain = std::make_shared<MainViewShell>(mpFrame.get(), mpPane, *mpBase, eType);
        mpBase->SetCenterViewShell(mpMain);
        mpBase->GetViewShellManager()->AddSubShellFactory(
            mpMain.get(), std::make_shared<ObjectBarFactory>(maShellLog));
        mpBase->GetViewShellManager()->ActivateViewShell(mpMain.get());
    }
    void attach()
    {
        mxFrame->fire(frame::FrameAction_COMPONENT_ATTACHED);
        Application::ProcessPending();
    }
    std::string layout() { return joined(mxFrame->mxLayouter->maLog); }
    std::string shells() { return joined(maShellLog); }
    bool graphicBarOnTop()
    {
        return dynamic_cast<qd::GraphicObjectBar*>(mpBase->GetViewShellManager()->GetTopShell());
    }
    bool textBarOnTop()
    {
        return dynamic_cast<qd::TextObjectBar*>(mpBase->GetViewShellManager()->GetTopShell());
    }

    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    rtl::Reference<Frame> mxFrame;
    ::Window* mpPane = nullptr;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::shared_ptr<qd::tools::EventMultiplexer> mpMultiplexer;
    std::shared_ptr<ToolBarManager> mpManager;
    std::shared_ptr<qd::DrawViewShell> mpMain;
    std::vector<std::string> maShellLog;
};
} // namespace

TEST_F(ToolBarManagerTest, AttachmentRequestsTheMainViewsToolBarsInOneLayout)
{
    showMainView(qd::ViewShell::ST_IMPRESS);
    mpManager->AddToolBar(ToolBarManager::ViewGroup, u"toolbar"); // not valid yet: kept only
    EXPECT_EQ("", layout());
    mxFrame->fire(frame::FrameAction_COMPONENT_ATTACHED);
    EXPECT_EQ("", layout()); // valid only on the loop
    Application::ProcessPending();
    // The viewer's bar passes only in viewer mode. The guard around becoming valid locked the
    // layout manager before it was known, so this first fill is not held together. The draw
    // view shell's drawing view, with nothing marked, brings the drawing object bar.
    EXPECT_EQ("+toolbar@0 +optionsbar@0 +commontaskbar@0 +drawingobjectbar@0", layout());
    EXPECT_EQ(0, mxFrame->mxLayouter->mnDepth);
}

TEST_F(ToolBarManagerTest, OnlyDifferencesReachTheLayoutManager)
{
    showMainView(qd::ViewShell::ST_IMPRESS);
    attach();
    layout();
    // These steps start from an empty selection group (the drawing view's empty selection
    // brought the drawing object bar).
    mpManager->ResetGroup(ToolBarManager::SelectionGroup);
    Application::ProcessPending();
    layout();
    {
        // Reset and add again under one guard: nothing to do.
        const ToolBarManager::UpdateLock aLock(mpManager);
        mpManager->SetToolBar(ToolBarManager::SelectionGroup, u"drawingobjectbar");
    }
    Application::ProcessPending();
    EXPECT_EQ("+drawingobjectbar@1", layout());
    {
        const ToolBarManager::UpdateLock aLock(mpManager);
        mpManager->ResetGroup(ToolBarManager::SelectionGroup);
        mpManager->AddToolBar(ToolBarManager::SelectionGroup, u"drawingobjectbar");
    }
    Application::ProcessPending();
    EXPECT_EQ("", layout());

    // A name of two groups is requested and shown once per group, and destroyed only when no
    // group holds it, then once per entry.
    mpManager->AddToolBar(ToolBarManager::MasterGroup, u"drawingobjectbar");
    Application::ProcessPending();
    EXPECT_EQ("+drawingobjectbar@1", layout());
    mpManager->RemoveToolBar(ToolBarManager::SelectionGroup, u"drawingobjectbar");
    Application::ProcessPending();
    EXPECT_EQ("", layout());
    mpManager->RemoveToolBar(ToolBarManager::MasterGroup, u"drawingobjectbar");
    mpManager->RemoveToolBar(ToolBarManager::MasterGroup, u"nothere"); // nothing pending
    Application::ProcessPending();
    EXPECT_EQ("-drawingobjectbar@1 -drawingobjectbar@1", layout());

    // Forgotten tool bars are requested again. The update call was posted before the guard
    // ended, so the guard's lock is not kept for it.
    mpManager->ForgetShownToolBars();
    mpManager->RequestAsyncUpdate();
    mpManager->AddToolBar(ToolBarManager::SelectionGroup, u"graphicobjectbar");
    Application::ProcessPending();
    EXPECT_EQ("+toolbar@0 +optionsbar@0 +commontaskbar@0 +graphicobjectbar@0", layout());

    // A guard without changes posts nothing and leaves the layout manager unlocked.
    mpManager->LockUpdates();
    EXPECT_EQ(1, mxFrame->mxLayouter->mnDepth);
    mpManager->UnlockUpdates();
    EXPECT_EQ(0, mxFrame->mxLayouter->mnDepth);
    EXPECT_FALSE(Application::AnyPendingEvents());
}

TEST_F(ToolBarManagerTest, TheMouseLockHoldsToolBarsBackWhileTheInterfaceIsCaptured)
{
    using Lock = qd::ViewShell::Implementation::ToolBarManagerLock;
    showMainView(qd::ViewShell::ST_IMPRESS);
    attach();
    layout();
    // These steps start from an empty selection group (the drawing view's empty selection
    // brought the drawing object bar).
    mpManager->ResetGroup(ToolBarManager::SelectionGroup);
    Application::ProcessPending();
    layout();
    std::weak_ptr<Lock> xLock = Lock::Create(mpManager); // keeps itself alive
    ASSERT_FALSE(xLock.expired());
    mpManager->AddToolBar(ToolBarManager::SelectionGroup, u"drawingobjectbar");
    Application::ProcessPending();
    EXPECT_EQ("", layout());

    mpPane->CaptureMouse();
    xLock.lock()->Release(false);
    Application::AdvanceTime(3 * Lock::TIMEOUT_MS);
    EXPECT_FALSE(xLock.expired());
    EXPECT_EQ("", layout());

    // Its first tick after the capture ended unlocks, and the held request goes out.
    mpPane->ReleaseMouse();
    Application::AdvanceTime(Lock::TIMEOUT_MS);
    EXPECT_TRUE(xLock.expired());
    Application::ProcessPending();
    EXPECT_EQ("+drawingobjectbar@1", layout());
    EXPECT_EQ(0, mxFrame->mxLayouter->mnDepth);

    // A forced release does not wait for the capture.
    xLock = Lock::Create(mpManager);
    mpPane->CaptureMouse();
    xLock.lock()->Release(true);
    EXPECT_TRUE(xLock.expired());
    mpPane->ReleaseMouse();
}

TEST_F(ToolBarManagerTest, ADocumentOpenedForViewingShowsTheViewersBarOnly)
{
    // The medium's view-only argument decides; false or missing is not viewer mode. The
    // outline view's text object bar shell stays on the shell stack either way.
    struct Case
    {
        int nViewOnly; // -1: no argument
        qd::ViewShell::ShellType eType;
        const char* pLayout;
    } const aCases[] = {
        {1, qd::ViewShell::ST_IMPRESS, "+viewerbar@0"},
        {1, qd::ViewShell::ST_OUTLINE, "+viewerbar@0"},
        {0, qd::ViewShell::ST_IMPRESS,
         "+toolbar@0 +optionsbar@0 +commontaskbar@0 +drawingobjectbar@0"},
        {-1, qd::ViewShell::ST_OUTLINE, "+outlinetoolbar@0 +textobjectbar@0"},
    };
    QfxItemPool aPool(u"medium", 1, 1, nullptr);
    for (const Case& c : aCases)
    {
        auto* pArguments = new QfxItemSet(aPool, 6682, 6682);
        if (c.nViewOnly >= 0)
            pArguments->Put(QfxBoolItem(6682, c.nViewOnly == 1));
        maDocShell.SetMedium(
            new QfxMedium(u"file:///tmp/view.odp", STREAM_READ, false, nullptr, pArguments));
        mpManager->Shutdown();
        mpManager = ToolBarManager::Create(*mpBase, mpMultiplexer, mpBase->GetViewShellManager());
        showMainView(c.eType);
        shells();
        attach();
        EXPECT_EQ(c.pLayout, layout()) << c.nViewOnly << " " << int(c.eType);
        if (c.eType == qd::ViewShell::ST_OUTLINE)
        {
            // the view shell's own factory makes the text bar
            EXPECT_EQ("", shells()) << c.nViewOnly;
            EXPECT_TRUE(textBarOnTop()) << c.nViewOnly;
        }
        mxFrame->fire(frame::FrameAction_COMPONENT_DETACHING);
        Application::ProcessPending();
        layout();
    }
    maDocShell.SetMedium(nullptr);
}

TEST_F(ToolBarManagerTest, TheSelectionGroupFollowsWhatTheDrawingViewMarked)
{
    maDoc.CreateFirstPages();
    showMainView(qd::ViewShell::ST_IMPRESS);
    qd::View aView(maDoc, mpPane, mpMain.get());
    QdrPageView* pPageView = aView.ShowQdrPage(maDoc.GetQdPage(0, PK_STANDARD));
    mpMain->SetView(&aView);
    // The first fill on becoming valid asks the view too: nothing marked, the drawing bar.
    attach();
    EXPECT_EQ("+toolbar@0 +optionsbar@0 +commontaskbar@0 +drawingobjectbar@0", layout());
    shells();

    // Only graphics marked: the graphic object bar with its shell instead.
    auto* pGraphic = new QdrGrafObj(Graphic(), Rectangle(0, 0, 100, 100));
    maDoc.GetQdPage(0, PK_STANDARD)->InsertObject(pGraphic);
    aView.MarkObj(pGraphic, pPageView);
    EXPECT_EQ(QDRCONTEXT_GRAPHIC, aView.GetContext());
    mpManager->SelectionHasChanged(*mpMain, aView);
    Application::ProcessPending();
    EXPECT_EQ("-drawingobjectbar@1 +graphicobjectbar@1", layout());
    // the view shell's own factory makes the graphic bar
    EXPECT_EQ("", shells());
    EXPECT_TRUE(graphicBarOnTop());

    // A graphic with another object: back to the drawing bar, for the drawing kinds only.
    auto* pRect = new QdrRectObj(Rectangle(0, 0, 10, 10));
    maDoc.GetQdPage(0, PK_STANDARD)->InsertObject(pRect);
    aView.MarkObj(pRect, pPageView);
    EXPECT_EQ(QDRCONTEXT_STANDARD, aView.GetContext());
    mpManager->SelectionHasChanged(*mpMain, aView);
    Application::ProcessPending();
    EXPECT_EQ("-graphicobjectbar@1 +drawingobjectbar@1", layout());
    // Editing glue points keeps their bar beside the drawing bar whatever is marked.
    const auto afterSelectionChange = [&]()
    {
        mpManager->SelectionHasChanged(*mpMain, aView);
        Application::ProcessPending();
        return layout();
    };
    aView.SetGluePointEditMode(true);
    EXPECT_EQ("+gluepointsobjectbar@1", afterSelectionChange());
    aView.UnmarkAllObj();
    EXPECT_EQ("", afterSelectionChange());
    aView.SetGluePointEditMode(false);
    EXPECT_EQ("-gluepointsobjectbar@1", afterSelectionChange());
    static_cast<MainViewShell&>(*mpMain).SetShellType(qd::ViewShell::ST_SLIDE_SORTER);
    mpManager->SelectionHasChanged(*mpMain, aView);
    Application::ProcessPending();
    EXPECT_EQ("-drawingobjectbar@1", layout());
    static_cast<MainViewShell&>(*mpMain).SetShellType(qd::ViewShell::ST_IMPRESS);
    mpMain->SetView(nullptr);
}

TEST_F(ToolBarManagerTest, ExtrudedShapesAndFontworkBringTheirBarsShells)
{
    maDoc.CreateFirstPages();
    showMainView(qd::ViewShell::ST_IMPRESS);
    qd::View aView(maDoc, mpPane, mpMain.get());
    QdrPageView* pPageView = aView.ShowQdrPage(maDoc.GetQdPage(0, PK_STANDARD));
    mpMain->SetView(&aView);
    attach();
    layout();
    shells();
    auto addShape = [&](std::initializer_list<std::pair<const char16_t*, const char16_t*>> aGeo)
    {
        auto* pShape = new QdrObjCustomShape(Rectangle(0, 0, 1000, 1000));
        QdrCustomShapeGeometry aGeometry;
        for (const auto& [pName, pValue] : aGeo)
            aGeometry.Set(pName, pValue);
        pShape->SetGeometry(aGeometry);
        maDoc.GetQdPage(0, PK_STANDARD)->InsertObject(pShape);
        return pShape;
    };
    auto select = [&](QdrObject* pObj)
    {
        aView.UnmarkAllObj();
        aView.MarkObj(pObj, pPageView);
        mpManager->SelectionHasChanged(*mpMain, aView);
        Application::ProcessPending();
    };
    // A custom shape that is not extruded brings no bar; an extruded one the extrusion bar's
    // shell, fontwork the fontwork bar's; the drawing bar stays (neither has a tool bar name).
    QdrObjCustomShape* pFlat = addShape({{u"draw:type", u"ring"}});
    select(pFlat);
    EXPECT_EQ("", shells());
    QdrObjCustomShape* pDeep = addShape({{u"draw:type", u"ring"}, {u"draw:extrusion", u"true"}});
    select(pDeep);
    EXPECT_EQ("create 10986", shells());
    QdrObjCustomShape* pText =
        addShape({{u"draw:type", u"fontwork-wave"}, {u"draw:text-path", u"true"}});
    select(pText);
    EXPECT_EQ("release 10986 create 10987", shells());
    QdrObjCustomShape* pBoth = addShape({{u"draw:type", u"fontwork-wave"},
                                         {u"draw:text-path", u"true"},
                                         {u"draw:extrusion", u"true"}});
    select(pBoth);
    EXPECT_EQ("create 10986", shells());
    EXPECT_EQ("", layout());
    mpMain->SetView(nullptr);
}

TEST_F(ToolBarManagerTest, ObjectBarShellsGoOnTheShellStackWithTheirToolBars)
{
    showMainView(qd::ViewShell::ST_OUTLINE);
    attach();
    // The outline view's text object bar: the shell on the stack, its tool bar requested.
    EXPECT_EQ("+outlinetoolbar@0 +textobjectbar@0", layout());
    EXPECT_EQ("", shells()) << "the view shell's own factory makes the text bar";
    EXPECT_TRUE(textBarOnTop());

    // Moving a shell to another group keeps it on the stack; its tool bar is now held by two
    // groups and so requested once more.
    mpManager->AddObjectBarShell(ToolBarManager::SelectionGroup, 23016);
    Application::ProcessPending();
    EXPECT_EQ("", shells());
    EXPECT_EQ("+textobjectbar@1", layout());
    // Resetting that group takes the shell off the stack; the tool bar stays, as the view
    // group still holds it.
    mpManager->SetObjectBarShell(ToolBarManager::SelectionGroup, 23030);
    Application::ProcessPending();
    EXPECT_EQ("", shells()) << "the view shell's own factory makes both bars";
    EXPECT_TRUE(graphicBarOnTop());
    EXPECT_EQ("+graphicobjectbar@1", layout());
    mpManager->RemoveObjectBarShell(ToolBarManager::ViewGroup, 23030); // not in that group
    Application::ProcessPending();
    EXPECT_TRUE(graphicBarOnTop());
    mpManager->RemoveObjectBarShell(ToolBarManager::SelectionGroup, 23030);
    Application::ProcessPending();
    EXPECT_FALSE(graphicBarOnTop());
}

TEST_F(ToolBarManagerTest, MasterModeAddsTheMasterViewBar)
{
    showMainView(qd::ViewShell::ST_IMPRESS);
    attach();
    layout();
    mpMain->ChangeEditMode(qd::EM_MASTERPAGE);
    mpManager->OnMainViewShellChanged(*mpMain);
    Application::ProcessPending();
    // A new main view fills the view and master groups only: the selection's bar goes.
    EXPECT_EQ("-drawingobjectbar@1 +masterviewtoolbar@1", layout());
    mpManager->OnMainViewShellChanged(qd::ViewShell::ST_SLIDE_SORTER);
    Application::ProcessPending();
    EXPECT_EQ("-toolbar@1 -optionsbar@1 -commontaskbar@1 -masterviewtoolbar@1 "
              "+slideviewtoolbar@1 +slideviewobjectbar@1",
              layout());
}

TEST_F(ToolBarManagerTest, DetachmentResetsAndShutdownEndsEverything)
{
    showMainView(qd::ViewShell::ST_IMPRESS);
    attach();
    layout();
    mxFrame->fire(frame::FrameAction_COMPONENT_DETACHING);
    Application::ProcessPending();
    // Not valid: the groups are empty and the layout manager is let go without a word.
    EXPECT_EQ("", layout());
    mpManager->AddToolBar(ToolBarManager::ViewGroup, u"toolbar");
    Application::ProcessPending();
    EXPECT_EQ("", layout());

    // Attached again: the groups are filled anew; the old bars count as shown still.
    attach();
    EXPECT_EQ("", layout());

    mpManager->Shutdown();
    mpManager->AddToolBar(ToolBarManager::SelectionGroup, u"graphicobjectbar");
    mpManager->LockUpdates();
    Application::ProcessPending();
    EXPECT_EQ("", layout());
    EXPECT_EQ(0, mxFrame->mxLayouter->mnDepth);
}
