// Child windows of view frames and context menus of the shells, as a user meets them.

#include <appframe/dispatch.hxx>
#include <appframe/docfac.hxx>
#include <appframe/interface.hxx>
#include <appframe/module.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfac.hxx>
#include <appframe/viewfrm.hxx>

#include <basetools/resmgr.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/dockwin.hxx>
#include <guikit/menu.hxx>
#include <guikit/split.hxx>
#include <guikit/svapp.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace
{
namespace childwintest
{
// The ids here and further down serve as keys: a factory is registered under one, and the frame is
// then asked for its child window by the same number. The two below differ in what switching off
// does, since SID_NAVIGATOR goes with a deleting factory and SID_SEARCH with a hiding one.
constexpr sal_uInt16 SID_NAVIGATOR = 10366;
constexpr sal_uInt16 SID_SEARCH = 5961;

// Counts the Navigator objects built through either factory function, so a test can tell a window
// that was made anew from one that was shown again. It is set back to 0 by the test that reads it.
int gnCreated = 0;

class Navigator : public QfxChildWindow
{
public:
    // The factory signature has no room for the hide-or-delete choice, so it comes in as bHide
    // from the two static functions below.
    Navigator(Window* pParent, sal_uInt16 nId, bool bHide) : QfxChildWindow(pParent, nId)
    {
        ++gnCreated;
        auto* pWin = new DockingWindow(pParent);
        pWin->SetSizePixel(Size(200, 300));
        SetWindow(pWin);
        SetAlignment(QFX_ALIGN_LEFT);
        SetHideNotDelete(bHide);
    }
    // The frame's attempt to switch the window off is answered from mbMayClose, which a test flips
    // from outside to play a window that refuses.
    bool QueryClose() override { return mbMayClose; }
    bool mbMayClose = true;

    static QfxChildWindow* Create(Window* pParent, sal_uInt16 nId, QfxBindings*, QfxChildWinInfo*)
    {
        return new Navigator(pParent, nId, false);
    }
    static QfxChildWindow* CreateHiding(Window* pParent, sal_uInt16 nId, QfxBindings*,
                                        QfxChildWinInfo*)
    {
        return new Navigator(pParent, nId, true);
    }
};

// Slot ids in the order in which they ran. It outlives a single test, so a test clears it before
// counting.
std::vector<sal_uInt16> gExecuted;

class MenuShell : public QfxShell
{
public:
    // Both slots share this function, so the slot number in the request is what tells them apart
    // in gExecuted.
    static void Exec(QfxShell*, QfxRequest& r)
    {
        gExecuted.push_back(r.GetSlot());
        r.Done();
    }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

// Each entry holds the address of an array element, its own, in its initialiser. When an entry is
// added or moved, that index has to move with it.
QfxSlot aSlots[] = {
    {10100, 0, 10100, 0, 0xFFFF, 0, &MenuShell::Exec, nullptr, nullptr, ".Zoom", ".Zoom", nullptr,
     &aSlots[0], nullptr, 0, 0, "Zoom"},
    {10101, 0, 10101, 0, 0xFFFF, 0, &MenuShell::Exec, nullptr, nullptr, ".Bold", ".Bold", nullptr,
     &aSlots[1], nullptr, 0, 0, "Bold"},
};

// The interface is a local static: it is built on the first call, and the same object then serves
// each test in the process. A module or popup menu registered in one test is therefore still
// attached when the next one starts, until it is registered anew or the module ends.
QfxInterface* MenuShell::GetStaticInterface()
{
    // The last argument is the number of entries in aSlots and has to change together with the
    // array.
    static QfxInterface aIF("MenuShell", 0u, 303, nullptr, aSlots, 2);
    return &aIF;
}

TEST(ChildWindows, SwitchOnOffToggleAndHideInsteadOfDelete)
{
    // Factories are kept outside any frame, so what an earlier test registered would still be
    // found here. The reset at the end does the same for the tests that follow.
    QfxChildWindow::ImplResetFactoriesForTest();
    QfxChildWindow::RegisterChildWindow(
        false, nullptr, QfxChildWinFactory{&Navigator::Create, SID_NAVIGATOR, 0xFFFF, 0, {}});
    QfxChildWindow::RegisterChildWindow(
        false, nullptr, QfxChildWinFactory{&Navigator::CreateHiding, SID_SEARCH, 0xFFFF, 0, {}});
    QfxChildWindowContext::RegisterChildWindowContext(203, nullptr, SID_NAVIGATOR);
    EXPECT_EQ(std::vector<sal_uInt16>{SID_NAVIGATOR}, QfxChildWindowContext::GetContexts(203));
    gnCreated = 0;

    QfxObjectShell aDoc;
    QfxViewFrame aFrame(&aDoc);
    EXPECT_TRUE(aFrame.KnowsChildWindow(SID_NAVIGATOR));
    EXPECT_FALSE(aFrame.KnowsChildWindow(4711));
    EXPECT_FALSE(aFrame.HasChildWindow(SID_NAVIGATOR));
    aFrame.ToggleChildWindow(SID_NAVIGATOR);
    ASSERT_TRUE(aFrame.HasChildWindow(SID_NAVIGATOR));
    // The cast holds because the factory registered for this id makes Navigators and nothing else.
    auto* pNav = static_cast<Navigator*>(aFrame.GetChildWindow(SID_NAVIGATOR));
    EXPECT_EQ(QFX_ALIGN_LEFT, pNav->GetAlignment());
    EXPECT_EQ(&aFrame.GetWindow(), pNav->GetWindow()->GetParent());
    // A window switched on by a toggle is expected to take the focus as well as to be visible.
    EXPECT_TRUE(pNav->GetWindow()->HasFocus());
    EXPECT_TRUE(pNav->GetInfo().bVisible);

    // A child window that refuses to close stays.
    pNav->mbMayClose = false;
    // Switching off asks QueryClose first. On a refusal the object survives, which is why pNav can
    // still be used on the next lines.
    aFrame.SetChildWindow(SID_NAVIGATOR, false);
    EXPECT_TRUE(aFrame.HasChildWindow(SID_NAVIGATOR));
    pNav->mbMayClose = true;
    // Now the close is allowed and the window is deleted, so pNav dangles from here on and must
    // not be touched again.
    aFrame.ToggleChildWindow(SID_NAVIGATOR);
    EXPECT_EQ(nullptr, aFrame.GetChildWindow(SID_NAVIGATOR));
    aFrame.ToggleChildWindow(SID_NAVIGATOR);
    // One Navigator from the first toggle and one from the toggle just now: the deleted one could
    // not be brought back, so a second was built.
    EXPECT_EQ(2, gnCreated);

    // One that hides instead of dying is kept and shown again.
    aFrame.SetChildWindow(SID_SEARCH, true, false);
    QfxChildWindow* pSearch = aFrame.GetChildWindow(SID_SEARCH);
    aFrame.SetChildWindow(SID_SEARCH, false);
    // The two queries part ways for a hidden window: GetChildWindow still returns the object,
    // while HasChildWindow says whether it is switched on.
    EXPECT_EQ(pSearch, aFrame.GetChildWindow(SID_SEARCH));
    EXPECT_FALSE(aFrame.HasChildWindow(SID_SEARCH));
    aFrame.ShowChildWindow(SID_SEARCH);
    EXPECT_TRUE(aFrame.HasChildWindow(SID_SEARCH));
    // Two under SID_NAVIGATOR and one under SID_SEARCH. Showing the hidden one again has built
    // nothing.
    EXPECT_EQ(3, gnCreated);
    aFrame.SetChildWindow(4711, true); // unknown: nothing
    EXPECT_EQ(nullptr, aFrame.GetChildWindow(4711));
    QfxChildWindow::ImplResetFactoriesForTest();
}

TEST(ChildWindows, DockingAndFloatingWindowsKeepTheirModeAndState)
{
    Window::ImplResetForTest();
    WorkWindow aTop;
    aTop.SetSizePixel(Size(800, 600));
    aTop.Show();
    // A docking window whose mode change can be vetoed through bAllow and whose completed changes
    // are counted in nToggles.
    struct Dock : DockingWindow
    {
        using DockingWindow::DockingWindow;
        bool bAllow = true;
        int nToggles = 0;
        bool PrepareToggleFloatingMode() override { return bAllow; }
        void ToggleFloatingMode() override { ++nToggles; }
    } aDock(&aTop);
    aDock.SetSizePixel(Size(200, 400));
    // The floating position is given while the window is still docked; it becomes the window's
    // position once floating mode is on.
    aDock.SetFloatingPos(Point(50, 60));
    aDock.SetFloatingMode(true);
    EXPECT_TRUE(aDock.IsFloatingMode());
    EXPECT_EQ(Point(50, 60), aDock.GetPosPixel());
    aDock.bAllow = false;
    // The veto keeps the window floating, and nToggles stays at 1 from the first change, so a
    // refused change must not reach ToggleFloatingMode.
    aDock.SetFloatingMode(false);
    EXPECT_TRUE(aDock.IsFloatingMode());
    EXPECT_EQ(1, aDock.nToggles);
    EXPECT_EQ(Size(200, 400), aDock.CalcDockingSize());
    aDock.Show();
    // Close reports success and hides the window; the object itself lives on the stack and stays
    // usable.
    EXPECT_TRUE(aDock.Close());
    EXPECT_FALSE(aDock.IsVisible());

    FloatingWindow aFloat(&aTop);
    aFloat.SetPosSizePixel(Point(10, 20), Size(30, 40));
    // The state is written as x,y,width,height, then a semicolon and a further number. Position
    // (10, 20) with size 30 by 40 gives "10,20,30,40" before the semicolon.
    rtl::OUString aState = aFloat.GetWindowState();
    EXPECT_EQ("10,20,30,40;0", aState);
    aFloat.SetWindowState("1,2,3,4;1");
    EXPECT_EQ(Point(1, 2), aFloat.GetPosPixel());
    aFloat.SetWindowState("garbage"); // refused whole
    // A negative width makes the whole string invalid, not just that one value. The size is
    // therefore still the 3 by 4 that the string "1,2,3,4;1" set.
    aFloat.SetWindowState("5,6,-7,8;1");
    EXPECT_EQ(Size(3, 4), aFloat.GetSizePixel());
    aFloat.StartPopupMode(Rectangle(Point(100, 100), Size(10, 10)));
    EXPECT_TRUE(aFloat.IsInPopupMode());
    // The key goes through the static dispatcher and not to aFloat directly, so this also checks
    // that a window in popup mode gets Escape. Ending the mode hides the window too.
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE)));
    EXPECT_FALSE(aFloat.IsInPopupMode());
    EXPECT_FALSE(aFloat.IsVisible());
}

TEST(ChildWindows, ContextMenusOfTheShellsRunTheChosenCommand)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    auto aDir = std::filesystem::temp_directory_path() / ("quor_popup_" + std::to_string(getpid()));
    std::filesystem::create_directories(aDir / "en-US");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the resources are opened. The doubled backslashes write a literal \n inside an entry, while
    // the single ones end the line: the file has two lines, one for menu 500 and one for menu 501.
    std::ofstream(aDir / "en-US" / "qpopup.res")
        << "500=Menu\\nItem 10100 \"~Zoom\"\\nSeparator\\nItem 10101 \"~Bold\" disabled\n"
        << "501=Menu\\nWidget 3\n";
    office::setResourceDirectory(rtl::OUString::createFromAscii(aDir.c_str()));

    // The name given here is that of the file written above, without its directory and extension.
    QfxModule aModule(ResMgr::CreateResMgr("qpopup"));
    MenuShell::GetStaticInterface()->Register(&aModule);
    // This makes 500 the shell's own context menu, the one that ExecutePopup runs when it is
    // called without an id.
    MenuShell::GetStaticInterface()->RegisterPopupMenu(ResId(500, *aModule.GetResMgr()));
    QfxDispatcher aDisp;
    MenuShell aShell;
    aDisp.Push(aShell);
    gExecuted.clear();
    PopupMenu::ResetScript();

    // Choices are queued before the menu opens, since ExecutePopup runs the menu to its end and
    // there is no user to click.
    PopupMenu::PushScriptedChoice(10100);
    EXPECT_TRUE(aDisp.ExecutePopup());
    EXPECT_EQ(std::vector<sal_uInt16>{10100}, gExecuted);
    PopupMenu::PushScriptedChoice(0); // closed without a choice
    EXPECT_FALSE(aDisp.ExecutePopup());
    PopupMenu::PushScriptedChoice(10101); // disabled in the menu
    // A disabled entry cannot be chosen, so the script itself is reported as invalid and the slot
    // does not run.
    EXPECT_THROW(aDisp.ExecutePopup(), ModalScriptInvalid);
    // Menu 501 holds a "Widget" line, which is no menu entry. Loading fails with an exception
    // instead of showing a partial menu.
    EXPECT_THROW(aDisp.ExecutePopup(501), DialogResourceError);
    // The menu itself is good, but no choice is left in the queue. It also shows that the invalid
    // choice of 10101 was used up, as it would otherwise be reported a second time.
    EXPECT_THROW(aDisp.ExecutePopup(500), ModalScriptMissing);
    // Of all these calls only the first ran a slot; closing the menu, the disabled entry and the
    // failures added nothing.
    EXPECT_EQ(1u, gExecuted.size());
    PopupMenu::ResetScript();
    // aShell is declared after aDisp and so is destroyed before it. It has to be off the
    // dispatcher's stack by then.
    aDisp.Pop(aShell);
    aDisp.Flush();
    std::filesystem::remove_all(aDir);
}

// An interface is static and outlives the modules it is registered with, so its link to a module
// has to be dropped when that module ends. The test follows the link through the end of one module
// and the start of another.
TEST(ChildWindows, AnInterfaceNoLongerReachesAModuleThatEnded)
{
    QfxInterface* pMenus = MenuShell::GetStaticInterface();
    auto pOld = std::make_unique<QfxModule>(nullptr);
    pMenus->Register(pOld.get());
    // The cast gives the null pointer the type ResMgr*, so that it is plain which ResId
    // constructor is meant. Nothing is loaded at this point.
    pMenus->RegisterPopupMenu(ResId(500, static_cast<ResMgr*>(nullptr)));
    EXPECT_EQ(pMenus->GetModule(), pOld.get());
    // Destroying the module has to reset the interface's pointer, or GetModule would return a
    // dangling address.
    pOld.reset();
    EXPECT_EQ(pMenus->GetModule(), nullptr);

    // a module started later does not take over the interfaces it does not register
    static QfxInterface aOther("OtherShell", 0u, 304, nullptr, nullptr, 0);
    QfxModule aNew(nullptr);
    aOther.Register(&aNew);
    EXPECT_EQ(aOther.GetModule(), &aNew);
    EXPECT_EQ(pMenus->GetModule(), nullptr);

    // the shell's context menu finds no resources through the ended module
    QfxDispatcher aDisp;
    MenuShell aShell;
    aDisp.Push(aShell);
    // Menu 500 is still registered with the interface, but without a module there is nothing to
    // load it from. The call answers false and does not throw, unlike a menu that is found but
    // malformed.
    EXPECT_FALSE(aDisp.ExecutePopup());
    aDisp.Pop(aShell);
    aDisp.Flush();
}
struct CountedDocument : QfxObjectShell
{
    // Number of these documents now alive, those of derived classes included. The tests read
    // ownership from it: it must fall when a frame that owns its document closes, and be 0 once
    // everything opened is closed.
    static inline int nAlive = 0;
    CountedDocument() { ++nAlive; }
    ~CountedDocument() override { --nAlive; }
};

TEST(OpenedFrames, AFrameKeepsItsDocumentUntilItIsClosed)
{
    // The document is moved into the frame, which from then on decides how long it lives. No view
    // is registered for this document, yet the frame still reports the view id it was given.
    QfxViewFrame* pFrame = QfxViewFrame::CreateViewFrame(std::make_unique<CountedDocument>(), 3);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(CountedDocument::nAlive, 1);
    EXPECT_EQ(pFrame->GetViewId(), 3);
    EXPECT_TRUE(pFrame->GetWindow().IsVisible());
    EXPECT_EQ(QfxViewFrame::GetFirst(pFrame->GetObjectShell()), pFrame);
    // The item compares by the frame it points to: a clone equals its source, while an item with
    // the same id and a null frame does not.
    QfxFrameItem aItem(5598, &pFrame->GetFrame());
    std::unique_ptr<QfxPoolItem> pCopy(aItem.Clone());
    EXPECT_TRUE(*pCopy == aItem);
    EXPECT_FALSE(QfxFrameItem(5598, nullptr) == aItem);

    QfxViewFrame* pHidden =
        QfxViewFrame::CreateViewFrame(std::make_unique<CountedDocument>(), 0, true);
    EXPECT_FALSE(pHidden->GetWindow().IsVisible());
    EXPECT_EQ(CountedDocument::nAlive, 2);
    // Closing destroys the frame and its document, leaving the count at 1 for the hidden frame.
    // pFrame must not be used afterwards.
    EXPECT_TRUE(pFrame->DoClose());
    EXPECT_EQ(CountedDocument::nAlive, 1);

    // A frame the framework did not open is not closed by it.
    QfxObjectShell aOwn;
    QfxViewFrame aOwnFrame(&aOwn, true);
    // aOwnFrame is a local object, so a close that deleted it would destroy it twice. DoClose
    // refuses and says so by returning false.
    EXPECT_FALSE(aOwnFrame.DoClose());
    EXPECT_EQ(QfxViewFrame::CreateViewFrame(nullptr), nullptr);

    // pHidden is the one frame still open from CreateViewFrame. The local frame is not touched by
    // this.
    QfxViewFrame::CloseAllOpened();
    EXPECT_EQ(CountedDocument::nAlive, 0);
}
// A kind of document with two views; each view shell notes what it saw of its frame.
struct Viewed : QfxViewShell
{
    // Shared by the views of both kinds, so the entries show the order in which one view goes and
    // another comes.
    static inline std::vector<std::string> aLog;
    Viewed(QfxViewFrame* pFrame, const char* sKind) : QfxViewShell(pFrame, 0), msKind(sKind)
    {
        aLog.push_back(std::string("+") + msKind);
    }
    ~Viewed() override
    {
        // The frame and its document are still there while the view shell goes.
        aLog.push_back(std::string("-") + msKind +
                       (GetViewFrame()->GetObjectShell() ? "" : " without document"));
    }
    std::string msKind;
};
QfxViewShell* createNormal(QfxViewFrame* pFrame, QfxViewShell*)
{
    return new Viewed(pFrame, "normal");
}
QfxViewShell* createOutline(QfxViewFrame* pFrame, QfxViewShell*)
{
    return new Viewed(pFrame, "outline");
}
// The third argument is the view number that a frame's view id is matched with: 1 gives the normal
// view, 3 the outline.
QfxViewFactory aNormalView(&createNormal, nullptr, 1, 0);
QfxViewFactory aOutlineView(&createOutline, nullptr, 3, 0);

struct ViewedDocument : CountedDocument
{
    // The factory object is built once, but the registrations run on every call. The normal view
    // is registered first, and it is the one a frame gets when a document is inserted without a
    // choice of view.
    QfxObjectFactory& GetFactory() const override
    {
        static QfxObjectFactory s_aFactory{rtl::OUString(u"viewed")};
        s_aFactory.RegisterViewFactory(aNormalView);
        s_aFactory.RegisterViewFactory(aOutlineView);
        return s_aFactory;
    }
};

TEST(OpenedFrames, TheViewIdPicksTheViewOfTheDocumentsKind)
{
    Viewed::aLog.clear();
    QfxViewFrame* pOutline = QfxViewFrame::CreateViewFrame(std::make_unique<ViewedDocument>(), 3);
    ASSERT_NE(pOutline, nullptr);
    ASSERT_NE(pOutline->GetViewShell(), nullptr);
    EXPECT_EQ("outline", static_cast<Viewed*>(pOutline->GetViewShell())->msKind);
    // No view of that number, or a document of no kind: no view shell.
    EXPECT_EQ(QfxViewFrame::CreateViewFrame(std::make_unique<ViewedDocument>(), 2)->GetViewShell(),
              nullptr);
    EXPECT_EQ(QfxViewFrame::CreateViewFrame(std::make_unique<CountedDocument>(), 1)->GetViewShell(),
              nullptr);

    // Another document in the frame: the old view and document go, the new kind's first view
    // comes.
    EXPECT_FALSE(pOutline->InsertDocument(nullptr));
    // Three documents are alive here, one for each frame opened above. After the insertion there
    // are still three: one came and the old one went.
    const int nAlive = CountedDocument::nAlive;
    EXPECT_TRUE(pOutline->InsertDocument(std::make_unique<ViewedDocument>()));
    EXPECT_EQ(nAlive, CountedDocument::nAlive);
    // The frame was opened with view id 3, but the id is not carried over to the new document.
    EXPECT_EQ(1, pOutline->GetViewId());
    // The old view goes before the new one is made. Had the document gone before its view, the
    // second entry would read "-outline without document".
    EXPECT_EQ((std::vector<std::string>{"+outline", "-outline", "+normal"}), Viewed::aLog);

    EXPECT_TRUE(pOutline->DoClose());
    EXPECT_EQ("-normal", Viewed::aLog.back());
    QfxViewFrame::CloseAllOpened();
    EXPECT_EQ(CountedDocument::nAlive, 0);
}
// A view shell that notes its activations ("+") and deactivations ("-") as its frame's.
struct ActivatedView : QfxViewShell
{
    // Shared by all views of this type, so the entries of two frames interleave in the order in
    // which the activation passed between them.
    static inline std::vector<std::string> aLog;
    ActivatedView(QfxViewFrame* pFrame, const char* sName) : QfxViewShell(pFrame, 0), msName(sName)
    {
    }
    void Activate(bool bMDI) override
    {
        // The base class is told first on activation and last on deactivation. Calls with bMDI
        // false are passed on but leave no entry.
        QfxViewShell::Activate(bMDI);
        if (bMDI)
            aLog.push_back("+" + msName);
    }
    void Deactivate(bool bMDI) override
    {
        if (bMDI)
            aLog.push_back("-" + msName);
        QfxViewShell::Deactivate(bMDI);
    }
    std::string msName;
};

// A second, hidden frame of a document in a top window of the caller's: the document stays
// with its owner, the window goes with the frame, and the frame is activated by the focus.
TEST(OpenedFrames, AFrameInAGivenWindowLeavesTheDocumentAloneAndFollowsTheFocus)
{
    ActivatedView::aLog.clear();
    // The test keeps the document. It is declared before the frame and view that use it, so it is
    // destroyed after them.
    auto pDoc = std::make_unique<CountedDocument>();
    QfxViewFrame aDocFrame(pDoc.get());
    ActivatedView aDocView(&aDocFrame, "document");
    auto pWindow = std::make_unique<WorkWindow>(nullptr, 0);
    // Ownership moves into the frame below, so this plain pointer is what is left to look at the
    // window with.
    WorkWindow* pTop = pWindow.get();
    pTop->Show();
    auto pChild = std::make_unique<::Window>(pTop);
    pChild->Show();

    QfxViewFrame* pFrame = QfxViewFrame::CreateViewFrame(*pDoc, std::move(pWindow), 4, true);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(&pFrame->GetWindow(), pTop);
    EXPECT_EQ(pFrame->GetViewId(), 4);
    EXPECT_EQ(pFrame->GetObjectShell(), pDoc.get());
    EXPECT_FALSE(pFrame->GetFrame().IsInPresentationMode());
    // hidden: none of the document's visible frames, though its window shows
    EXPECT_TRUE(pTop->IsVisible());
    EXPECT_EQ(QfxViewFrame::GetFirst(pDoc.get()), &aDocFrame);
    EXPECT_EQ(QfxViewFrame::GetNext(aDocFrame, pDoc.get()), nullptr);
    // The last argument widens the search to hidden frames; without it the document seems to have
    // a single frame.
    EXPECT_EQ(QfxViewFrame::GetNext(aDocFrame, pDoc.get(), false), pFrame);
    auto pShowView = std::make_unique<ActivatedView>(pFrame, "show");

    aDocFrame.MakeActive();
    EXPECT_TRUE(aDocFrame.IsActive());
    EXPECT_EQ(QfxViewFrame::Current(), &aDocFrame);
    // The focus lands on a child and not on the frame's own window, so the frame has to be found
    // by going up from the focused window. The old frame is deactivated before the new one is
    // activated.
    pChild->GrabFocus();
    EXPECT_TRUE(pFrame->IsActive());
    EXPECT_FALSE(aDocFrame.IsActive());
    EXPECT_EQ(QfxViewFrame::Current(), pFrame);
    pTop->GrabFocus(); // still the same frame: nothing happens
    EXPECT_EQ((std::vector<std::string>{"+document", "-document", "+show"}), ActivatedView::aLog);
    // The focus has not moved, so this frame becomes active while the focus is still in the other
    // frame's window. That is the starting point of the next step.
    aDocFrame.MakeActive();
    EXPECT_EQ((std::vector<std::string>{"+document", "-document", "+show", "-show", "+document"}),
              ActivatedView::aLog);

    // a focus that moves inside the frame's window takes the activation back
    pChild->GrabFocus();
    EXPECT_TRUE(pFrame->IsActive());
    EXPECT_EQ("+show", ActivatedView::aLog.back());

    // The view shell belongs to the frame and the child to its window, and closing destroys both
    // of those. The view and the child therefore have to go first.
    pShowView.reset();
    pChild.reset();
    pFrame->GetFrame().SetPresentationMode(true);
    EXPECT_TRUE(pFrame->GetFrame().IsInPresentationMode());
    EXPECT_TRUE(pFrame->DoClose());
    // The pointer is dangling by now, so it is passed to IsAlive as a mere address and must not be
    // dereferenced.
    EXPECT_FALSE(::Window::IsAlive(pTop)) << "the window goes with its frame";
    EXPECT_EQ(CountedDocument::nAlive, 1) << "the document stays with its owner";
    EXPECT_EQ(QfxViewFrame::Current(), &aDocFrame) << "the frame current before is current again";
    // Current and active are two things: the earlier frame is current again, but it is not
    // activated until the focus or MakeActive does so.
    EXPECT_FALSE(aDocFrame.IsActive());
}
constexpr sal_uInt16 SID_LEFT_PANE = 27414;
constexpr sal_uInt16 SID_RIGHT_PANE = 27416;

// A side pane docked left or right (by its id) that hides instead of dying.
class SidePane : public QfxChildWindow
{
public:
    SidePane(Window* pParent, sal_uInt16 nId) : QfxChildWindow(pParent, nId)
    {
        SetWindow(new DockingWindow(pParent));
        // The right id docks right; any other id docks left. No size is set on the window, so the
        // frame's default width applies.
        SetAlignment(nId == SID_RIGHT_PANE ? QFX_ALIGN_RIGHT : QFX_ALIGN_LEFT);
        SetHideNotDelete(true);
    }
    static QfxChildWindow* Create(Window* pParent, sal_uInt16 nId, QfxBindings*, QfxChildWinInfo*)
    {
        return new SidePane(pParent, nId);
    }
};

/** The factories of these child windows, hidden at first, and no others. */
void registerOnly(std::initializer_list<std::pair<sal_uInt16, QfxChildWinCtor>> aFactories)
{
    // Clearing first is what makes the list complete: a test sees these factories and none left
    // from another.
    QfxChildWindow::ImplResetFactoriesForTest();
    for (const auto& [nId, pCtor] : aFactories)
        QfxChildWindow::RegisterChildWindow(false, nullptr,
                                            QfxChildWinFactory{pCtor, nId, 0xFFFF, 0, {}});
}

Rectangle placeOf(const Window* pWindow)
{
    return Rectangle(pWindow->GetPosPixel(), pWindow->GetSizePixel());
}

// Each shown side pane takes its width at its side of the area, a splitter beside it, and the
// view what is left; a tiny area squeezes the panes before anything gets a negative size.
TEST(ChildWindows, DockedPanesShareTheViewAreaWithTheView)
{
    QfxChildWindow::ImplResetFactoriesForTest();
    for (sal_uInt16 nId : {SID_LEFT_PANE, SID_RIGHT_PANE})
        QfxChildWindow::RegisterChildWindow(
            false, nullptr, QfxChildWinFactory{&SidePane::Create, nId, 0xFFFF, 0, {}});
    struct Case
    {
        Rectangle aArea;
        bool bLeft, bRight;
        long nRightWidth; // 0: the default
        Rectangle aView, aLeft, aRight;
    };
    // The panes are 200 wide by default and a splitter takes 5. With the left pane alone the view
    // starts at 200 + 5 = 205 and is 800 - 205 = 595 wide. With a right pane of 150 as well, that
    // pane starts at 800 - 150 = 650, its splitter at 645, and the view keeps 645 - 205 = 440. In
    // the area of 100 the left pane gets 100 - 5 = 95, and what follows starts at 10 + 95 + 5 =
    // 110 with width 0.
    const Case aCases[] = {
        {Rectangle(Point(0, 50), Size(800, 500)),
         true,
         false,
         0,
         Rectangle(Point(205, 50), Size(595, 500)),
         Rectangle(Point(0, 50), Size(200, 500)),
         {}},
        {Rectangle(Point(0, 50), Size(800, 500)), true, true, 150,
         Rectangle(Point(205, 50), Size(440, 500)), Rectangle(Point(0, 50), Size(200, 500)),
         Rectangle(Point(650, 50), Size(150, 500))},
        {Rectangle(Point(0, 50), Size(800, 500)),
         false,
         true,
         150,
         Rectangle(Point(0, 50), Size(645, 500)),
         {},
         Rectangle(Point(650, 50), Size(150, 500))},
        // Too small for both: the left pane takes what it can, the right one and the view none.
        {Rectangle(Point(10, 0), Size(100, 20)), true, true, 150,
         Rectangle(Point(110, 0), Size(0, 20)), Rectangle(Point(10, 0), Size(95, 20)),
         Rectangle(Point(110, 0), Size(0, 20))},
        {Rectangle(Point(0, 0), Size(0, 0)), true, true, 150, Rectangle(Point(0, 0), Size(0, 0)),
         Rectangle(Point(0, 0), Size(0, 0)), Rectangle(Point(0, 0), Size(0, 0))},
    };
    for (const Case& rCase : aCases)
    {
        QfxObjectShell aDoc;
        QfxViewFrame aFrame(&aDoc);
        Rectangle aView;
        int nTold = 0;
        aFrame.SetViewAreaHdl(
            [&](const Rectangle& r)
            {
                aView = r;
                ++nTold;
            });
        // Both panes are switched on in every case and the unwanted ones switched off again. A
        // case with one pane thus also checks that a hidden pane, whose object still exists, takes
        // up no room.
        aFrame.SetChildWindow(SID_LEFT_PANE, true, false);
        aFrame.SetChildWindow(SID_RIGHT_PANE, true, false);
        EXPECT_EQ(0, nTold) << "nothing is placed before an area is given";
        if (!rCase.bLeft)
            aFrame.SetChildWindow(SID_LEFT_PANE, false);
        if (!rCase.bRight)
            aFrame.SetChildWindow(SID_RIGHT_PANE, false);
        if (rCase.nRightWidth)
            aFrame.SetChildWindowWidth(SID_RIGHT_PANE, rCase.nRightWidth);
        aFrame.ArrangeChildWindows(rCase.aArea);
        EXPECT_EQ(rCase.aView, aView);
        if (rCase.bLeft)
        {
            EXPECT_EQ(rCase.aLeft, placeOf(aFrame.GetChildWindow(SID_LEFT_PANE)->GetWindow()));
        }
        if (rCase.bRight)
        {
            EXPECT_EQ(rCase.aRight, placeOf(aFrame.GetChildWindow(SID_RIGHT_PANE)->GetWindow()));
        }
        const Splitter* pSplitter = aFrame.GetChildWindowSplitter(SID_LEFT_PANE);
        // A pane that was switched off may have no splitter or a hidden one; both count as none. A
        // shown pane has a visible splitter even in the empty area.
        EXPECT_EQ(rCase.bLeft, pSplitter && pSplitter->IsVisible());
        // The handler refers to aView and nTold, which are declared after aFrame and so die before
        // it. It is taken off so that the dying frame cannot call into them.
        aFrame.SetViewAreaHdl(nullptr);
    }
    QfxChildWindow::ImplResetFactoriesForTest();
}

// A bar docked at the bottom (a colour bar) keeps its own height along the whole width; the
// side panes and the view share what is above it.
TEST(ChildWindows, ABottomBarTakesItsHeightBelowThePanesAndTheView)
{
    constexpr sal_uInt16 SID_BOTTOM_BAR = 10417;
    struct BottomBar : public QfxChildWindow
    {
        BottomBar(Window* pParent, sal_uInt16 nId) : QfxChildWindow(pParent, nId)
        {
            Window* pBar = new Window(pParent);
            // The height of 30 is what the layout keeps. The width of 300 is overruled by the
            // width of the area.
            pBar->SetOutputSizePixel(Size(300, 30));
            pBar->Show();
            SetWindow(pBar);
            SetAlignment(QFX_ALIGN_BOTTOM);
        }
        static QfxChildWindow* Create(Window* pParent, sal_uInt16 nId, QfxBindings*,
                                      QfxChildWinInfo*)
        {
            return new BottomBar(pParent, nId);
        }
    };
    registerOnly({{SID_LEFT_PANE, &SidePane::Create}, {SID_BOTTOM_BAR, &BottomBar::Create}});
    QfxObjectShell aDoc;
    QfxViewFrame aFrame(&aDoc);
    Rectangle aView;
    aFrame.SetViewAreaHdl([&](const Rectangle& r) { aView = r; });
    aFrame.SetChildWindow(SID_LEFT_PANE, true, false);
    aFrame.SetChildWindow(SID_BOTTOM_BAR, true, false);
    aFrame.ArrangeChildWindows(Rectangle(Point(0, 50), Size(800, 500)));
    // The bar starts at 50 + 500 - 30 = 520, and what is above it is 500 - 30 = 470 high. The pane
    // ends exactly where the bar begins, so no splitter lies between them.
    EXPECT_EQ(Rectangle(Point(0, 520), Size(800, 30)),
              placeOf(aFrame.GetChildWindow(SID_BOTTOM_BAR)->GetWindow()));
    EXPECT_EQ(Rectangle(Point(0, 50), Size(200, 470)),
              placeOf(aFrame.GetChildWindow(SID_LEFT_PANE)->GetWindow()));
    EXPECT_EQ(Rectangle(Point(205, 50), Size(595, 470)), aView);
    // Gone, it gives its rows back to the view.
    aFrame.SetChildWindow(SID_BOTTOM_BAR, false);
    // Switching the bar off lays the area out again by itself, without another
    // ArrangeChildWindows.
    EXPECT_EQ(Rectangle(Point(205, 50), Size(595, 500)), aView);
    aFrame.SetViewAreaHdl(nullptr);
    QfxChildWindow::ImplResetFactoriesForTest();
}

// A drag of the splitter sets the pane's width, which is told and kept when the pane is
// hidden and shown again; a pane that goes or comes gives its room to the view or takes it.
TEST(ChildWindows, TheSplitterDragSetsThePanesWidth)
{
    registerOnly({{SID_LEFT_PANE, &SidePane::Create}, {SID_RIGHT_PANE, &SidePane::Create}});
    QfxObjectShell aDoc;
    QfxViewFrame aFrame(&aDoc);
    Rectangle aView;
    aFrame.SetViewAreaHdl([&](const Rectangle& r) { aView = r; });
    std::vector<std::pair<sal_uInt16, long>> aTold;
    aFrame.SetChildWindowWidthHdl([&](sal_uInt16 nId, long nWidth)
                                  { aTold.emplace_back(nId, nWidth); });
    // The area is given before any pane exists. The frame remembers it and uses it for each pane
    // switched on later.
    aFrame.ArrangeChildWindows(Rectangle(Point(0, 0), Size(1000, 600)));
    aFrame.SetChildWindow(SID_LEFT_PANE, true, false);
    aFrame.SetChildWindow(SID_RIGHT_PANE, true, false);
    // Each side takes 200 for the pane and 5 for its splitter: 1000 - 2 * 205 = 590.
    EXPECT_EQ(Rectangle(Point(205, 0), Size(590, 600)), aView);

    // Left: pressed on the bar at 202, let go at 322.
    Splitter* pLeft = aFrame.GetChildWindowSplitter(SID_LEFT_PANE);
    ASSERT_NE(nullptr, pLeft);
    // Mouse positions are relative to the splitter, which starts at 200: 2 means 202 in the frame
    // and 122 means 322. The width follows the pointer at release, not the distance dragged, which
    // would have given 320.
    pLeft->MouseButtonDown(MouseEvent(Point(2, 300), 1, 0, MOUSE_LEFT));
    pLeft->MouseMove(MouseEvent(Point(60, 300), 0, 0, MOUSE_LEFT));
    pLeft->MouseButtonUp(MouseEvent(Point(122, 300), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(322, aFrame.GetChildWindowWidth(SID_LEFT_PANE));
    // The view starts at 322 + 5 = 327 and ends at the right splitter at 795, so it is 468 wide.
    EXPECT_EQ(Rectangle(Point(327, 0), Size(468, 600)), aView);

    // Right: its bar (at 795) let go at 700: the pane is 1000 - 700 - 5 wide.
    Splitter* pRight = aFrame.GetChildWindowSplitter(SID_RIGHT_PANE);
    pRight->MouseButtonDown(MouseEvent(Point(1, 300), 1, 0, MOUSE_LEFT));
    pRight->MouseButtonUp(MouseEvent(Point(-95, 300), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(295, aFrame.GetChildWindowWidth(SID_RIGHT_PANE));
    const std::vector<std::pair<sal_uInt16, long>> aExpected{{SID_LEFT_PANE, 322},
                                                             {SID_RIGHT_PANE, 295}};
    // One entry for each drag: the move in between reports nothing, the release does.
    EXPECT_EQ(aExpected, aTold);

    // A drag to the very edge keeps a width one can still grab.
    pLeft->MouseButtonDown(MouseEvent(Point(2, 300), 1, 0, MOUSE_LEFT));
    // The splitter is at 322 by now, so the release lies far left of the area, at -178. The width
    // is held at the minimum instead of going to zero or below.
    pLeft->MouseButtonUp(MouseEvent(Point(-500, 300), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(QfxViewFrame::MIN_CHILD_WIDTH, aFrame.GetChildWindowWidth(SID_LEFT_PANE));

    aFrame.SetChildWindow(SID_LEFT_PANE, false);
    // Without the left pane the view runs from 0 to the right splitter, at 1000 - 295 - 5 = 700.
    EXPECT_EQ(Rectangle(Point(0, 0), Size(700, 600)), aView);
    aFrame.SetChildWindow(SID_LEFT_PANE, true, false);
    // The pane comes back at the width it had when hidden, 40, and not at the default of 200. With
    // the splitter the view starts at 45 and keeps 700 - 45 = 655.
    EXPECT_EQ(Rectangle(Point(45, 0), Size(655, 600)), aView);
    aFrame.SetViewAreaHdl(nullptr);
    aFrame.SetChildWindowWidthHdl(nullptr);
    QfxChildWindow::ImplResetFactoriesForTest();
}
// A docked child window that is deleted when switched off (not only hidden).
class DeletedPane : public QfxChildWindow
{
public:
    // SetHideNotDelete is not called here, which is the one difference that matters from SidePane.
    DeletedPane(Window* pParent, sal_uInt16 nId) : QfxChildWindow(pParent, nId)
    {
        SetWindow(new DockingWindow(pParent));
        SetAlignment(QFX_ALIGN_RIGHT);
    }
    static QfxChildWindow* Create(Window* pParent, sal_uInt16 nId, QfxBindings*, QfxChildWinInfo*)
    {
        return new DeletedPane(pParent, nId);
    }
};

// The splitter beside a child window that is deleted goes away with it, and the view takes
// the room.
TEST(ChildWindows, TheSplitterOfADeletedChildWindowGoesWithIt)
{
    QfxChildWindow::ImplResetFactoriesForTest();
    QfxChildWindow::RegisterChildWindow(
        false, nullptr, QfxChildWinFactory{&DeletedPane::Create, SID_RIGHT_PANE, 0xFFFF, 0, {}});
    QfxObjectShell aDoc;
    QfxViewFrame aFrame(&aDoc);
    Rectangle aView;
    aFrame.SetViewAreaHdl([&](const Rectangle& r) { aView = r; });
    aFrame.ArrangeChildWindows(Rectangle(Point(0, 0), Size(1000, 600)));
    aFrame.SetChildWindow(SID_RIGHT_PANE, true, false);
    const Splitter* pSplitter = aFrame.GetChildWindowSplitter(SID_RIGHT_PANE);
    ASSERT_NE(pSplitter, nullptr);
    EXPECT_TRUE(pSplitter->IsVisible());
    aFrame.SetChildWindow(SID_RIGHT_PANE, false);
    EXPECT_EQ(aFrame.GetChildWindow(SID_RIGHT_PANE), nullptr);
    // The splitter is read through the old pointer after its pane was deleted. It must therefore
    // be hidden rather than destroyed along with the pane.
    EXPECT_FALSE(pSplitter->IsVisible());
    EXPECT_EQ(Rectangle(Point(0, 0), Size(1000, 600)), aView);
    aFrame.SetViewAreaHdl(nullptr);
    QfxChildWindow::ImplResetFactoriesForTest();
}
} // namespace childwintest
} // namespace

// A document is UI-active while one of its frames, hidden or not, shows it in place inside a
// container; another document's frame in place says nothing of it.
TEST(OpenedFrames, ADocumentIsUIActiveWhileAFrameOfItIsInPlace)
{
    QfxObjectShell aDoc;
    QfxObjectShell aOther;
    QfxViewFrame aShown(&aDoc);
    QfxViewFrame aHidden(&aDoc, true);
    QfxViewFrame aOthers(&aOther);
    EXPECT_FALSE(aDoc.IsUIActive());
    aOthers.GetFrame().SetInPlace(true);
    EXPECT_FALSE(aDoc.IsUIActive());
    EXPECT_TRUE(aOther.IsUIActive());
    // A hidden frame counts just as a visible one does, so the search for a document's frames must
    // not skip hidden ones here.
    aHidden.GetFrame().SetInPlace(true);
    EXPECT_TRUE(aDoc.IsUIActive());
    aHidden.GetFrame().SetInPlace(false);
    // The two frames take turns, so each of them is shown to be enough on its own.
    aShown.GetFrame().SetInPlace(true);
    EXPECT_TRUE(aDoc.IsUIActive());
    aShown.GetFrame().SetInPlace(false);
    EXPECT_FALSE(aDoc.IsUIActive());
}
