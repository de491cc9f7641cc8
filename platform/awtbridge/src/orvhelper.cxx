// The component window of each live toolkit window, made on first request and disposed when the
// window dies.
#include <awtbridge/orvhelper.hxx>

#include <awtbridge/accwindow.hxx>

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/awt/PosSize.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/FocusEvent.hxx>
#include <com/tav/quor/awt/WindowEvent.hxx>
#include <com/tav/quor/awt/XControl.hxx>
#include <com/tav/quor/awt/XFocusListener.hxx>
#include <com/tav/quor/awt/XTopWindow.hxx>
#include <com/tav/quor/awt/XTopWindowListener.hxx>
#include <com/tav/quor/awt/XWindow2.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <map>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;

namespace
{
class WindowPeer;

// The component window of every live toolkit window that has one. The window's death ends
// the entry, so a window's component window keeps its identity and its listeners while the
// window lives, whoever else holds it.
std::map<Window*, rtl::Reference<WindowPeer>>& peers()
{
    // Never destroyed: windows still alive at exit must not be asked about after the
    // toolkit's own state has gone.
    static auto* s_pPeers = new std::map<Window*, rtl::Reference<WindowPeer>>;
    return *s_pPeers;
}

class WindowPeer : protected cppo::BaseMutex,
                   public cppo::WeakComponentImplHelper<awt::XWindow2, awt::XTopWindow,
                                                        com::tav::quor::accessibility::XAccessible>
{
public:
    explicit WindowPeer(Window* pWindow)
        : WeakComponentImplHelper(m_aMutex), mpWindow(pWindow), mbTop(!pWindow->GetParent())
    {
        mpWindow->AddEventListener(LINK(this, WindowPeer, WindowEventHdl));
    }

    // Only a window without a parent is a top window.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        if (!mbTop && rType == orv::typeOf<awt::XTopWindow>())
            return {};
        return WeakComponentImplHelper::queryInterface(rType);
    }
    void acquire() noexcept override { WeakComponentImplHelper::acquire(); }
    void release() noexcept override { WeakComponentImplHelper::release(); }

    Window* GetWindow() const { return mpWindow; }

    // XAccessible: the window's accessible object, so that a client holding the component
    // window (a frame's container window, over the remote bridge too) can walk the tree.
    orv::Reference<com::tav::quor::accessibility::XAccessibleContext>
    getAccessibleContext() override
    {
        SolarMutexGuard aGuard;
        if (!mpWindow)
            return nullptr;
        orv::Reference<com::tav::quor::accessibility::XAccessible> xAccessible =
            awtbridge::GetAccessibleOfWindow(mpWindow);
        return xAccessible.is() ? xAccessible->getAccessibleContext() : nullptr;
    }

    void setPosSize(sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth, sal_Int32 nHeight,
                    sal_Int16 nFlags) override
    {
        SolarMutexGuard aGuard;
        if (!mpWindow)
            return;
        Point aPos = mpWindow->GetPosPixel();
        Size aSize = mpWindow->GetSizePixel();
        if (nFlags & awt::PosSize::X)
            aPos.setX(nX);
        if (nFlags & awt::PosSize::Y)
            aPos.setY(nY);
        if (nFlags & awt::PosSize::WIDTH)
            aSize.setWidth(nWidth);
        if (nFlags & awt::PosSize::HEIGHT)
            aSize.setHeight(nHeight);
        mpWindow->SetPosSizePixel(aPos, aSize);
    }
    awt::Rectangle getPosSize() override
    {
        SolarMutexGuard aGuard;
        if (!mpWindow)
            return awt::Rectangle();
        const Point aPos = mpWindow->GetPosPixel();
        const Size aSize = mpWindow->GetSizePixel();
        return awt::Rectangle(aPos.X(), aPos.Y(), aSize.Width(), aSize.Height());
    }
    void setVisible(bool bVisible) override
    {
        SolarMutexGuard aGuard;
        if (mpWindow)
            mpWindow->Show(bVisible);
    }
    void setEnable(bool bEnable) override
    {
        SolarMutexGuard aGuard;
        if (mpWindow)
            mpWindow->Enable(bEnable);
    }
    void setFocus() override
    {
        SolarMutexGuard aGuard;
        if (mpWindow)
            mpWindow->GrabFocus();
    }
    void addWindowListener(const orv::Reference<awt::XWindowListener>& xListener) override
    {
        addTo(maListeners, xListener);
    }
    void removeWindowListener(const orv::Reference<awt::XWindowListener>& xListener) override
    {
        removeFrom(maListeners, xListener);
    }
    void addFocusListener(const orv::Reference<awt::XFocusListener>& xListener) override
    {
        addTo(maFocusListeners, xListener);
    }
    void removeFocusListener(const orv::Reference<awt::XFocusListener>& xListener) override
    {
        removeFrom(maFocusListeners, xListener);
    }
    bool isActive() override
    {
        SolarMutexGuard aGuard;
        return mpWindow && mpWindow->IsActive();
    }
    void addTopWindowListener(const orv::Reference<awt::XTopWindowListener>& xListener) override
    {
        addTo(maTopListeners, xListener);
    }
    void removeTopWindowListener(const orv::Reference<awt::XTopWindowListener>& xListener) override
    {
        removeFrom(maTopListeners, xListener);
    }

    void disposing() override
    {
        std::vector<orv::Reference<awt::XWindowListener>> aListeners;
        std::vector<orv::Reference<awt::XFocusListener>> aFocusListeners;
        std::vector<orv::Reference<awt::XTopWindowListener>> aTopListeners;
        {
            osl::MutexGuard aGuard(m_aMutex);
            aListeners.swap(maListeners);
            aFocusListeners.swap(maFocusListeners);
            aTopListeners.swap(maTopListeners);
        }
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        for (const auto& xListener : aListeners)
            xListener->disposing(aEvent);
        for (const auto& xListener : aFocusListeners)
            xListener->disposing(aEvent);
        for (const auto& xListener : aTopListeners)
            xListener->disposing(aEvent);
        Detach();
    }

private:
    DECL_LINK(WindowEventHdl, VclWindowEvent*);

    template <class L>
    void addTo(std::vector<orv::Reference<L>>& rListeners, const orv::Reference<L>& xListener)
    {
        if (!xListener.is())
            return;
        osl::MutexGuard aGuard(m_aMutex);
        if (rBHelper.bDisposed || rBHelper.bInDispose)
        {
            // As with every component: a listener added too late hears of the end at once.
            xListener->disposing(lang::EventObject(static_cast<cppo::OWeakObject*>(this)));
            return;
        }
        rListeners.push_back(xListener);
    }
    template <class L>
    void removeFrom(std::vector<orv::Reference<L>>& rListeners, const orv::Reference<L>& xListener)
    {
        osl::MutexGuard aGuard(m_aMutex);
        const auto it = std::find(rListeners.begin(), rListeners.end(), xListener);
        if (it != rListeners.end())
            rListeners.erase(it);
    }
    /** The focus came (bGained) or went; on leaving, the event names the window it went to. */
    void notifyFocus(bool bGained)
    {
        std::vector<orv::Reference<awt::XFocusListener>> aListeners;
        {
            osl::MutexGuard aGuard(m_aMutex);
            aListeners = maFocusListeners;
        }
        awt::FocusEvent aEvent;
        aEvent.Source = static_cast<cppo::OWeakObject*>(this);
        if (!bGained)
            aEvent.NextFocus = ZAVOrvHelper::GetInterface(Window::GetFocusWindow());
        for (const auto& xListener : aListeners)
        {
            if (bGained)
                xListener->focusGained(aEvent);
            else
                xListener->focusLost(aEvent);
        }
    }

    void notifyActivation(bool bActivated)
    {
        std::vector<orv::Reference<awt::XTopWindowListener>> aListeners;
        {
            osl::MutexGuard aGuard(m_aMutex);
            aListeners = maTopListeners;
        }
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        for (const auto& xListener : aListeners)
        {
            if (bActivated)
                xListener->windowActivated(aEvent);
            else
                xListener->windowDeactivated(aEvent);
        }
    }

    void Detach()
    {
        Window* pWindow = mpWindow;
        if (!pWindow)
            return;
        mpWindow = nullptr;
        if (Window::IsAlive(pWindow) && !pWindow->IsDisposed())
            pWindow->RemoveEventListener(LINK(this, WindowPeer, WindowEventHdl));
        const rtl::Reference<WindowPeer> xKeep(this);
        peers().erase(pWindow);
    }

    std::vector<orv::Reference<awt::XWindowListener>> Listeners()
    {
        osl::MutexGuard aGuard(m_aMutex);
        return maListeners;
    }

    awt::WindowEvent MakeWindowEvent() const
    {
        awt::WindowEvent aEvent;
        aEvent.Source = static_cast<cppo::OWeakObject*>(const_cast<WindowPeer*>(this));
        const Point aPos = mpWindow->GetPosPixel();
        const Size aSize = mpWindow->GetSizePixel();
        aEvent.X = aPos.X();
        aEvent.Y = aPos.Y();
        aEvent.Width = aSize.Width();
        aEvent.Height = aSize.Height();
        return aEvent;
    }

    Window* mpWindow;
    std::vector<orv::Reference<awt::XWindowListener>> maListeners;
    std::vector<orv::Reference<awt::XFocusListener>> maFocusListeners;
    std::vector<orv::Reference<awt::XTopWindowListener>> maTopListeners;
    const bool mbTop;
};

IMPL_LINK(WindowPeer, WindowEventHdl, VclWindowEvent*, pEvent)
{
    if (!pEvent || pEvent->GetWindow() != mpWindow || !mpWindow)
        return 0;
    const rtl::Reference<WindowPeer> xKeep(this);
    switch (pEvent->GetId())
    {
    case VCLEVENT_OBJECT_DYING:
        // The window goes: its component window goes with it.
        Detach();
        dispose();
        break;
    case VCLEVENT_WINDOW_RESIZE:
    {
        const awt::WindowEvent aEvent = MakeWindowEvent();
        for (const auto& xListener : Listeners())
            xListener->windowResized(aEvent);
        break;
    }
    case VCLEVENT_WINDOW_MOVE:
    {
        const awt::WindowEvent aEvent = MakeWindowEvent();
        for (const auto& xListener : Listeners())
            xListener->windowMoved(aEvent);
        break;
    }
    case VCLEVENT_WINDOW_GETFOCUS:
    case VCLEVENT_WINDOW_LOSEFOCUS:
        notifyFocus(pEvent->GetId() == VCLEVENT_WINDOW_GETFOCUS);
        break;
    case VCLEVENT_WINDOW_ACTIVATE:
    case VCLEVENT_WINDOW_DEACTIVATE:
        notifyActivation(pEvent->GetId() == VCLEVENT_WINDOW_ACTIVATE);
        break;
    case VCLEVENT_WINDOW_SHOW:
    case VCLEVENT_WINDOW_HIDE:
    {
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        const bool bShown = pEvent->GetId() == VCLEVENT_WINDOW_SHOW;
        for (const auto& xListener : Listeners())
        {
            if (bShown)
                xListener->windowShown(aEvent);
            else
                xListener->windowHidden(aEvent);
        }
        break;
    }
    default:
        break;
    }
    return 0;
}
// The controls of a window by name, in the order they were added.
class ControlContainer : protected cppo::BaseMutex,
                         public cppo::WeakComponentImplHelper<awt::XControlContainer>
{
public:
    ControlContainer() : WeakComponentImplHelper(m_aMutex) {}

    orv::Sequence<orv::Reference<awt::XControl>> getControls() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        orv::Sequence<orv::Reference<awt::XControl>> aControls(sal_Int32(maControls.size()));
        for (size_t i = 0; i < maControls.size(); ++i)
            aControls[sal_Int32(i)] = maControls[i].second;
        return aControls;
    }
    orv::Reference<awt::XControl> getControl(const rtl::OUString& rName) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        for (const auto& [aName, xControl] : maControls)
            if (aName == rName)
                return xControl;
        return {};
    }
    void addControl(const rtl::OUString& rName,
                    const orv::Reference<awt::XControl>& xControl) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (xControl.is() && !rBHelper.bDisposed && !rBHelper.bInDispose)
            maControls.emplace_back(rName, xControl);
    }
    void removeControl(const orv::Reference<awt::XControl>& xControl) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        const auto it = std::find_if(maControls.begin(), maControls.end(),
                                     [&](const auto& r) { return r.second == xControl; });
        if (it != maControls.end())
            maControls.erase(it);
    }
    void disposing() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        maControls.clear();
    }

private:
    std::vector<std::pair<rtl::OUString, orv::Reference<awt::XControl>>> maControls;
};
} // namespace

orv::Reference<awt::XControlContainer> ZAVOrvHelper::CreateControlContainer()
{
    return new ControlContainer;
}

orv::Reference<awt::XWindow> ZAVOrvHelper::GetInterface(Window* pWindow)
{
    if (!pWindow || !Window::IsAlive(pWindow) || pWindow->IsDisposed())
        return {};
    auto& rPeers = peers();
    const auto it = rPeers.find(pWindow);
    if (it != rPeers.end())
        return it->second.get();
    rtl::Reference<WindowPeer> xPeer(new WindowPeer(pWindow));
    rPeers.emplace(pWindow, xPeer);
    return xPeer.get();
}

Window* ZAVOrvHelper::GetWindow(const orv::Reference<awt::XWindow>& xWindow)
{
    const auto* pPeer = dynamic_cast<const WindowPeer*>(xWindow.get());
    if (!pPeer)
        return nullptr;
    Window* pWindow = pPeer->GetWindow();
    return pWindow && Window::IsAlive(pWindow) && !pWindow->IsDisposed() ? pWindow : nullptr;
}
