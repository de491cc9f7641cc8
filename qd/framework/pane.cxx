// The panes: a window area as a framework resource, the pane of the frame window, the child window
// panes of the side areas and the full-screen pane.

#include <framework/pane.hxx>

#include <viewshell/panechildwindows.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellmanager.hxx>

#include <appframe/viewfrm.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <cppo/queryinterface.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

// ---- Pane ---------------------------------------------------------------------------------

Pane::Pane(const orv::Reference<dfw::XResourceId>& rxPaneId, ::Window* pWindow)
    : WeakComponentImplHelper(m_aMutex), mxPaneId(rxPaneId), mpWindow(nullptr)
{
    // Goes through SetWindow() so that pointer and interface are set together. The child window
    // and full-screen panes pass null here and set their window later.
    SetWindow(pWindow);
}

Pane::~Pane() = default;

// The pane keeps the same window twice, as a raw pointer and as an interface reference. The two
// must change together, as the getters rely on one standing for the other.
void Pane::SetWindow(::Window* pWindow)
{
    mpWindow = pWindow;
    mxWindow = ZAVOrvHelper::GetInterface(pWindow);
}

void Pane::disposing()
{
    // The window belongs to its owner; the pane only forgets it.
    mxWindow.clear();
    mpWindow = nullptr;
}

::Window* Pane::GetWindow()
{
    // The interface reference decides: once it is cleared, the raw pointer is no longer handed
    // out.
    return mxWindow.is() ? mpWindow : nullptr;
}

const orv::Sequence<sal_Int8>& Pane::getOrvTunnelImplementationId()
{
    // Created once and then shared by all panes, since the id only works as a key if each caller
    // gets the same value.
    static const orv::Sequence<sal_Int8> s_aId = []
    {
        SolarMutexGuard aGuard;
        return cppo::createTunnelId();
    }();
    return s_aId;
}

sal_Int64 Pane::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    // Returns this object's address as a number when the id matches, so that code in the same
    // process can get from an interface back to the Pane.
    return cppo::getSomethingImpl(rId, this);
}

orv::Reference<dfw::XResourceId> Pane::getResourceId()
{
    ThrowIfDisposed();
    return mxPaneId;
}

bool Pane::isAnchorOnly()
{
    return true;
}

orv::Reference<awt::XWindow> Pane::getWindow()
{
    ThrowIfDisposed();
    return mxWindow;
}

orv::Reference<rendering::XCanvas> Pane::getCanvas()
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    // The canvas is made on the first request and kept. The base class makes none, so a plain pane
    // returns an empty reference and asks CreateCanvas() again next time.
    if (!mxCanvas.is())
        mxCanvas = CreateCanvas();
    return mxCanvas;
}

orv::Reference<rendering::XCanvas> Pane::CreateCanvas()
{
    return {};
}

void Pane::ThrowIfDisposed() const
{
    // Also refuses calls while disposal is still under way. The const_cast is needed because the
    // exception carries its source as a non-const interface.
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(u"Pane object has already been disposed",
                                      static_cast<cppo::OWeakObject*>(const_cast<Pane*>(this)));
}

// ---- FrameWindowPane ----------------------------------------------------------------------

FrameWindowPane::FrameWindowPane(const orv::Reference<dfw::XResourceId>& rxPaneId,
                                 ::Window* pWindow)
    : Pane(rxPaneId, pWindow)
{
}

// ---- ChildWindowPane ----------------------------------------------------------------------

ChildWindowPane::ChildWindowPane(const orv::Reference<dfw::XResourceId>& rxPaneId,
                                 sal_uInt16 nChildWindowId, ViewShellBase& rViewShellBase,
                                 std::unique_ptr<QfxShell> pShell)
    : Pane(rxPaneId, nullptr), mnChildWindowId(nChildWindowId), mrViewShellBase(rViewShellBase),
      mpShell(std::move(pShell))
{
    // The manager gets a plain pointer while the pane keeps ownership, so disposing() has to
    // deactivate the shell before deleting it.
    if (mrViewShellBase.GetViewShellManager())
        mrViewShellBase.GetViewShellManager()->ActivateShell(mpShell.get());
    QfxViewFrame* pFrame = mrViewShellBase.GetViewFrame();
    if (!pFrame)
        return;
    // With an inactive view shell base the child window is switched off. With an active one it is
    // only confirmed if it is already there; a missing one is not opened here but later, in
    // GetWindow().
    if (!mrViewShellBase.IsActive())
        pFrame->SetChildWindow(mnChildWindowId, false, true);
    else if (pFrame->KnowsChildWindow(mnChildWindowId) && pFrame->HasChildWindow(mnChildWindowId))
        pFrame->SetChildWindow(mnChildWindowId, true, true);
}

ChildWindowPane::~ChildWindowPane() = default;

orv::Any ChildWindowPane::queryInterface(const orv::Type& rType)
{
    // The listener interface is answered here first; everything else goes on to Pane. Without this
    // step a query for the listener would depend on what the base class knows.
    const orv::Any aRet = cppo::queryInterface(rType, static_cast<lang::XEventListener*>(this));
    return aRet.hasValue() ? aRet : Pane::queryInterface(rType);
}

// Switches the child window off and forgets the content window, but leaves mbHasBeenActivated as
// it is. A later GetWindow() therefore shows the child window again without waiting for the shell.
void ChildWindowPane::Hide()
{
    QfxViewFrame* pFrame = mrViewShellBase.GetViewFrame();
    if (pFrame && pFrame->KnowsChildWindow(mnChildWindowId) &&
        pFrame->HasChildWindow(mnChildWindowId))
        pFrame->SetChildWindow(mnChildWindowId, false, true);
    // Shown again, the child window may have another content window.
    mxWindow.clear();
    mpWindow = nullptr;
}

void ChildWindowPane::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The manager must let go of the shell before the next statement deletes it.
    if (mrViewShellBase.GetViewShellManager())
        mrViewShellBase.GetViewShellManager()->DeactivateShell(mpShell.get());
    mpShell.reset();
    // This has to happen before Pane::disposing(), which clears mxWindow and with it the way to
    // the broadcaster.
    const orv::Reference<lang::XComponent> xComponent(mxWindow, orv::QUERY);
    if (xComponent.is())
        xComponent->removeEventListener(static_cast<lang::XEventListener*>(this));
    Pane::disposing();
}

::Window* ChildWindowPane::GetWindow()
{
    // A known window is returned at once. Otherwise the steps below try to show the child window
    // and fetch its content, and each failing step returns mpWindow unchanged, which is null after
    // construction and after Hide().
    if (mxWindow.is())
        return mpWindow;
    // The child window is not shown before the pane's shell has been activated once.
    if (!mbHasBeenActivated && mpShell && !mpShell->IsActive())
        return mpWindow;
    mbHasBeenActivated = true;
    QfxViewFrame* pFrame = mrViewShellBase.GetViewFrame();
    if (!pFrame || !pFrame->KnowsChildWindow(mnChildWindowId))
        return mpWindow;
    pFrame->SetChildWindow(mnChildWindowId, true, true);
    QfxChildWindow* pChild = pFrame->GetChildWindow(mnChildWindowId);
    // The frame may list the child window without having an object for it yet. Showing it
    // explicitly and asking again covers that case.
    if (!pChild && pFrame->HasChildWindow(mnChildWindowId))
    {
        pFrame->ShowChildWindow(mnChildWindowId, true);
        pChild = pFrame->GetChildWindow(mnChildWindowId);
    }
    if (!pChild)
        return mpWindow;
    // Only a PaneDockingWindow offers a content window to draw in; a child window of another kind
    // gives the pane nothing.
    auto* pDockingWindow = dynamic_cast<PaneDockingWindow*>(pChild->GetWindow());
    if (!pDockingWindow)
        return mpWindow;
    SetWindow(pDockingWindow->GetContentWindow());
    // Listening tells the pane when the content window dies, so that disposing(const
    // lang::EventObject&) can drop the pointer before anybody uses it again.
    const orv::Reference<lang::XComponent> xComponent(mxWindow, orv::QUERY);
    if (xComponent.is())
        xComponent->addEventListener(static_cast<lang::XEventListener*>(this));
    return mpWindow;
}

orv::Reference<awt::XWindow> ChildWindowPane::getWindow()
{
    // The window is fetched on demand, so merely asking for it can open the child window.
    if (!mpWindow || !mxWindow.is())
        GetWindow();
    return Pane::getWindow();
}

void ChildWindowPane::disposing(const lang::EventObject& rEvent)
{
    ThrowIfDisposed();
    // The user closed the child window, which took its content window with it.
    if (mxWindow.is() && rEvent.Source == mxWindow)
    {
        mxWindow.clear();
        mpWindow = nullptr;
    }
}

// ---- FullScreenPane -----------------------------------------------------------------------

FullScreenPane::FullScreenPane(const orv::Reference<orv::XComponentContext>& rxContext,
                               const orv::Reference<dfw::XResourceId>& rxPaneId,
                               const ::Window* pViewShellWindow)
    : FrameWindowPane(rxPaneId, nullptr), mxComponentContext(rxContext),
      mpWorkWindow(new WorkWindow(nullptr, 0))
{
    // The screen number is read from the id, so an empty id cannot be accepted. The work window
    // already exists here and is released as the constructor unwinds.
    if (!rxPaneId.is())
        throw lang::IllegalArgumentException();

    const sal_Int32 nScreenNumber = ExtractScreenNumber(rxPaneId->getFullResourceURL().Arguments);
    mpWorkWindow->ShowFullScreenMode(true, nScreenNumber);
    mpWorkWindow->SetMenuBarMode(1);
    mpWorkWindow->SetBorderStyle(0x2000);
    mpWorkWindow->SetBackground(Wallpaper());
    mpWorkWindow->Show();

    // The title of the document's window goes with it; the toolkit has no window icons.
    if (pViewShellWindow)
    {
        const ::Window* pTop = const_cast<::Window*>(pViewShellWindow)->GetTopWindow();
        if (pTop)
            mpWorkWindow->SetText(pTop->GetText());
    }

    // A child window covering the whole work window is what the pane offers as its window. It is
    // held by a raw pointer and deleted in disposing().
    auto* pWindow = new ::Window(mpWorkWindow.get(), 0);
    pWindow->SetPosSizePixel(Point(0, 0), mpWorkWindow->GetSizePixel());
    pWindow->Show();
    pWindow->SetBackground(Wallpaper());
    SetWindow(pWindow);
    // Must follow SetWindow(), because CreateCanvas() finds its window through mxWindow and throws
    // without one.
    mxCanvas = CreateCanvas();
    pWindow->GrabFocus();
}

FullScreenPane::~FullScreenPane() = default;

void FullScreenPane::disposing()
{
    ::Window* pWindow = mpWindow;
    // Clears mpWindow, which is why the pointer was copied first. The child window is then deleted
    // before its parent, and only if it has not been destroyed already.
    Pane::disposing();
    if (pWindow && ::Window::IsAlive(pWindow))
        delete pWindow;
    mpWorkWindow.reset();
}

orv::Reference<rendering::XCanvas> FullScreenPane::CreateCanvas()
{
    ::Window* pWindow = ZAVOrvHelper::GetWindow(mxWindow);
    if (!pWindow)
        throw orv::RuntimeException();
    // Without a context or service manager the pane simply has no canvas, whereas a missing window
    // above is an error.
    if (!mxComponentContext.is())
        return {};
    const orv::Reference<lang::XMultiComponentFactory> xFactory(
        mxComponentContext->getServiceManager());
    if (!xFactory.is())
        return {};
    // The service reads these by position, so their order and the empty second value matter. The
    // window pointer travels as an integer because an Any cannot hold a raw pointer; the window's
    // interface goes along as the last argument.
    orv::Sequence<orv::Any> aArguments{
        orv::Any(static_cast<sal_Int64>(reinterpret_cast<sal_IntPtr>(pWindow))), orv::Any(),
        orv::Any(awt::Rectangle(0, 0, 0, 0)), orv::Any(false), orv::Any(mxWindow)};
    return orv::Reference<rendering::XCanvas>(
        xFactory->createInstanceWithArgumentsAndContext(u"com.tav.quor.rendering.SpriteCanvas.ZAV",
                                                        aArguments, mxComponentContext),
        orv::QUERY);
}

// Reads the screen from the URL's arguments, with 1 as the default. For "a=b&ScreenNumber=2" the
// first token is "a=b" and nIndex becomes 4; the second has its "=" at 12, so the text from 13 on,
// "2", is the result and nIndex turns to -1. If the name occurs twice the later value wins, and a
// value that is not a number gives 0.
sal_Int32 FullScreenPane::ExtractScreenNumber(const OUString& rsArguments)
{
    sal_Int32 nScreenNumber = 1;
    sal_Int32 nIndex = 0;
    do
    {
        const OUString sToken = rsArguments.getToken(0, u'&', nIndex);
        // In a do-while loop, continue jumps to the condition, and getToken() has already moved
        // nIndex on. Empty tokens, as in "a=b&&c=d", are thus skipped without looping forever.
        if (sToken.isEmpty())
            continue;
        const sal_Int32 nAssign = sToken.indexOf(u'=');
        if (nAssign < 0)
            continue;
        if (sToken.copy(0, nAssign) == u"ScreenNumber")
            nScreenNumber = sToken.copy(nAssign + 1).toInt32();
    } while (nIndex >= 0);
    return nScreenNumber;
}
} // namespace qd::framework
