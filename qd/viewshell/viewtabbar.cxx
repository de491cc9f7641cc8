// The view tab bar: its tab control in the anchor window, one tab per view resource, and a choice
// sent to the configuration controller.

#include <viewshell/viewtabbar.hxx>

#include <view/client.hxx>
#include <appframe/ipclient.hxx>

#include <controller/drawcontroller.hxx>
#include <viewshell/frameworkaccess.hxx>
#include <viewshell/viewshellbase.hxx>

#include <cppo/exception.hxx>
#include <appframe/viewfrm.hxx>

#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XPane.hxx>
#include <com/tav/quor/drawing/framework/XView.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using framework::FrameworkAccess;

namespace
{
// Keeps a list of buttons and a tab control in step, and turns the choice of a tab into a request
// to the configuration controller. The list is the master: adding or removing a button changes it
// first, then the control's pages are rewritten from it and the tab of the current view is
// selected. A click travels the other way, from the control through the tab bar to the controller,
// whose activation event then brings the selection up to date. Page ids are list indexes plus one
// throughout. The control may die with its anchor window before this object does, so its users
// check that it is alive.
bool isEqual(const dfw::TabBarButton& rButton1, const dfw::TabBarButton& rButton2)
{
    // Equal ids or, whatever the ids, equal labels.
    if (rButton1.ResourceId.is() && rButton2.ResourceId.is() &&
        rButton1.ResourceId->compareTo(rButton2.ResourceId) == 0)
        return true;
    return rButton1.ButtonLabel == rButton2.ButtonLabel;
}

// Yields an empty reference when the controller is missing or does not offer the manager
// interface. The calls can throw, so callers run it inside a try block.
orv::Reference<dfw::XConfigurationController>
configurationControllerOf(const orv::Reference<frame::XController>& rxController)
{
    const orv::Reference<dfw::XControllerManager> xManager(rxController, orv::QUERY);
    return xManager.is() ? xManager->getConfigurationController()
                         : orv::Reference<dfw::XConfigurationController>();
}

// The tab control is a child of its anchor window, which deletes it when it dies first.
void deleteIfAlive(TabBarControl* pControl)
{
    // Runs when the last shared pointer to the control goes, which may be one handed out by
    // GetTabControl. The check prevents a second delete after the parent window has already
    // destroyed the control.
    if (::Window::IsAlive(pControl))
        delete pControl;
}
} // namespace

// ---- TabBarControl ----

TabBarControl::TabBarControl(::Window* pParentWindow, ViewTabBar& rViewTabBar)
    : TabControl(pParentWindow), mxViewTabBar(static_cast<cppo::OWeakObject*>(&rViewTabBar)),
      mrViewTabBar(rViewTabBar)
{
}

void TabBarControl::Paint(const Rectangle& rRect)
{
    // The toolkit has no skinned styles: the area keeps the current fill colour.
    const Color aOriginalFillColor(GetFillColor());
    const Color aOriginalLineColor(GetLineColor());
    // With no line colour the background rectangle is drawn without a border. Both colours are put
    // back after the base class has painted, so the next drawing on this window starts from the
    // old state.
    SetLineColor();
    DrawRect(Rectangle(Point(0, 0), GetOutputSizePixel()));
    TabControl::Paint(rRect);
    SetFillColor(aOriginalFillColor);
    SetLineColor(aOriginalLineColor);
}

void TabBarControl::ActivatePage()
{
    // The tab bar decides first. When it refuses, the base class does not activate the page, and
    // the tab bar may already have selected the old tab again.
    if (mrViewTabBar.ActivatePage())
        TabControl::ActivatePage();
}

// ---- ViewTabBar ----

ViewTabBar::ViewTabBar(const orv::Reference<dfw::XResourceId>& rxViewTabBarId,
                       const orv::Reference<frame::XController>& rxController)
    : WeakComponentImplHelper(m_aMutex), mxController(rxController), mxViewTabBarId(rxViewTabBarId)
{
    // Held while the constructor hands itself out.
    osl_atomic_increment(&m_refCount);
    mpViewShellBase = ViewShellBaseOf(rxController);
    mpTabControl.reset(new TabBarControl(GetAnchorWindow(rxViewTabBarId, rxController), *this),
                       deleteIfAlive);
    // One page serves all tabs: the control is used for its row of tabs, while the view itself is
    // shown elsewhere.
    mpTabPage = new TabPage(mpTabControl.get());
    mpTabControl->SetItemsOffset(Point(5, 3));
    try
    {
        mxConfigurationController = configurationControllerOf(rxController);
        // Listening for activation events keeps the selected tab right when the view is switched
        // by other means than this bar.
        const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
            mxConfigurationController, orv::QUERY);
        if (xBroadcaster.is())
            xBroadcaster->addConfigurationChangeListener(
                this, FrameworkAccess::ResourceActivationEvent, orv::Any());
    }
    catch (const orv::RuntimeException&)
    {
        // Without a configuration controller the tabs show but do not switch views.
        mxConfigurationController.clear();
    }
    // Without an anchor the control would be an empty top window of its own on a display.
    if (mpTabControl->GetParent())
        mpTabControl->Show();
    // Only the bar over the center pane registers with the base; disposing makes the same test
    // before it takes the registration back.
    if (mpViewShellBase != nullptr && IsInCenterPane(rxViewTabBarId))
        mpViewShellBase->SetViewTabBar(this);
    // Lowers the number and nothing more. No destruction is tied to it, so the object survives
    // until its creator takes the first reference.
    osl_atomic_decrement(&m_refCount);
}

ViewTabBar::~ViewTabBar() = default;

ViewShellBase* ViewTabBar::ViewShellBaseOf(const orv::Reference<frame::XController>& rxController)
{
    try
    {
        return DrawController::ViewShellBaseOf(rxController);
    }
    catch (const orv::RuntimeException&)
    {
        return nullptr; // a controller that is not the module's own has no base
    }
}

bool ViewTabBar::IsInCenterPane(const orv::Reference<dfw::XResourceId>& rxViewTabBarId)
{
    // Only a direct binding counts; an id anchored to the center pane through another resource
    // gives false, as does an empty id.
    return rxViewTabBarId.is() && rxViewTabBarId->isBoundToURL(FrameworkAccess::CenterPaneUrl,
                                                               dfw::AnchorBindingMode_DIRECT);
}

::Window* ViewTabBar::GetAnchorWindow(const orv::Reference<dfw::XResourceId>& rxViewTabBarId,
                                      const orv::Reference<frame::XController>& rxController)
{
    // Over the center pane the tab bar sits in the view frame's window, which the base
    // arranges; over another pane in the parent of that pane's window.
    ViewShellBase* pBase = ViewShellBaseOf(rxController);
    // A base without a view frame gives null, and the constructor then leaves the control hidden.
    if (pBase != nullptr && IsInCenterPane(rxViewTabBarId))
        return pBase->GetViewFrame() ? &pBase->GetViewFrame()->GetWindow() : nullptr;
    try
    {
        const orv::Reference<dfw::XConfigurationController> xController =
            configurationControllerOf(rxController);
        if (!xController.is() || !rxViewTabBarId.is())
            return nullptr;
        const orv::Reference<dfw::XPane> xPane(
            xController->getResource(rxViewTabBarId->getAnchor()), orv::QUERY);
        ::Window* pPaneWindow = FrameworkAccess::GetPaneWindow(xPane);
        return pPaneWindow ? pPaneWindow->GetParent() : nullptr;
    }
    catch (const orv::RuntimeException&)
    {
        cppo::logDroppedException();
        return nullptr;
    }
}

TabBarControl* ViewTabBar::Control() const
{
    // The shared pointer is not told when the anchor window deletes the control, so a non-null
    // pointer alone proves nothing. Methods that use the control go through here and treat null as
    // nothing to do.
    return mpTabControl && ::Window::IsAlive(mpTabControl.get()) ? mpTabControl.get() : nullptr;
}

// Undoes the constructor's registrations first, at the base and at the controller, so that neither
// calls into a bar whose control is being taken down. The windows go afterwards, under the solar
// mutex.
void ViewTabBar::disposing()
{
    if (mpViewShellBase != nullptr && IsInCenterPane(mxViewTabBarId))
        mpViewShellBase->SetViewTabBar(nullptr);
    mpViewShellBase = nullptr;
    if (mxConfigurationController.is())
    {
        const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
            mxConfigurationController, orv::QUERY);
        try
        {
            if (xBroadcaster.is())
                xBroadcaster->removeConfigurationChangeListener(this);
        }
        catch (const lang::DisposedException&)
        {
            // The controller went first; nothing to remove from.
            cppo::logDroppedException();
        }
        mxConfigurationController.clear();
    }
    {
        const SolarMutexGuard aGuard;
        // Moving the pointer out makes Control return null from here on, so a call coming back
        // during the teardown finds no control. The local is declared after the guard and is
        // therefore released before it, while the mutex is still held.
        std::shared_ptr<TabBarControl> pControl(std::move(mpTabControl));
        if (pControl && ::Window::IsAlive(pControl.get()))
        {
            // All tabs point to the same page, so each pointer is cleared before that page is
            // deleted; otherwise the control would be left with pointers to a dead window.
            for (sal_uInt16 nIndex = 1; nIndex <= pControl->GetPageCount(); ++nIndex)
                pControl->SetTabPage(nIndex, nullptr);
            // The page is a child of the control and may have gone with it.
            if (::Window::IsAlive(mpTabPage))
                delete mpTabPage;
        }
        mpTabPage = nullptr;
        // The control's reference to this object goes with it; the caller still holds one.
    }
    mxController.clear();
}

std::shared_ptr<TabControl> ViewTabBar::GetTabControl() const
{
    return mpTabControl;
}

int ViewTabBar::GetHeight()
{
    // A bar without buttons takes no room at all.
    if (maTabBarButtons.empty())
        return 0;
    TabBarControl* pControl = Control();
    if (pControl != nullptr && pControl->IsReallyVisible())
    {
        if (TabPage* pActivePage = pControl->GetTabPage(pControl->GetCurPageId()))
        {
            // The active page begins right below the tabs, so its top edge is the height of the
            // tab row: a page at 26 gives 26. A top of zero means there is no usable layout yet,
            // and the default applies.
            const long nTop = pActivePage->GetPosPixel().Y();
            if (nTop > 0)
                return static_cast<int>(nTop);
        }
    }
    return DEFAULT_HEIGHT;
}

// Called by the control when the user picks a tab. True lets the control finish the activation;
// false, also given after an exception, stops it.
bool ViewTabBar::ActivatePage()
{
    try
    {
        const orv::Reference<dfw::XConfigurationController> xConfigurationController(
            configurationControllerOf(mxController));
        if (!xConfigurationController.is())
            return false;
        TabBarControl* pControl = Control();
        if (pControl == nullptr)
            return false;
        // While an object is active in place the view stays: the tab goes back.
        if (mpViewShellBase)
            for (QfxInPlaceClient* pClient : QfxInPlaceClient::GetClients(mpViewShellBase))
                if (dynamic_cast<Client*>(pClient) && pClient->IsObjectInPlaceActive())
                {
                    // The control has already moved its current page to the picked tab, so the
                    // selection is set again from the view that is really shown.
                    UpdateActiveButton();
                    return false;
                }
        // Ids start at 1, so page 3 stands for button 2. With no current page the id 0 wraps
        // around to 65535, which the size test below turns away.
        const sal_uInt16 nIndex = pControl->GetCurPageId() - 1;
        if (nIndex < maTabBarButtons.size())
            xConfigurationController->requestResourceActivation(
                maTabBarButtons[nIndex].ResourceId, dfw::ResourceActivationMode_REPLACE);
        return true;
    }
    catch (const orv::RuntimeException&)
    {
        cppo::logDroppedException();
        return false;
    }
}

void ViewTabBar::notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent)
{
    // Events about resources other than views, or about views in other panes, are passed over. The
    // view must be bound directly to the same anchor as this tab bar, since that is the pane whose
    // view the tabs switch.
    if (rEvent.Type == FrameworkAccess::ResourceActivationEvent && rEvent.ResourceId.is() &&
        rEvent.ResourceId->getResourceURL().startsWith(FrameworkAccess::ViewUrlPrefix) &&
        mxViewTabBarId.is() &&
        rEvent.ResourceId->isBoundTo(mxViewTabBarId->getAnchor(), dfw::AnchorBindingMode_DIRECT))
        UpdateActiveButton();
}

void ViewTabBar::disposing(const lang::EventObject& rEvent)
{
    // The dying controller is dropped here so that a later disposal does not try to remove the
    // listener from it. With mxController cleared too, a click finds no controller and
    // ActivatePage returns false.
    if (mxConfigurationController.is() && rEvent.Source == mxConfigurationController)
    {
        mxConfigurationController.clear();
        mxController.clear();
    }
}

void ViewTabBar::addTabBarButtonAfter(const TabBarButton& rButton, const TabBarButton& rAnchor)
{
    const SolarMutexGuard aGuard;
    sal_Int32 nIndex = 0;
    // An anchor without a resource id counts as empty even if it has a label; one with an id
    // counts as empty only when both its URL and its label are empty.
    const bool bEmptyAnchor =
        !rAnchor.ResourceId.is() ||
        (rAnchor.ResourceId->getResourceURL().isEmpty() && rAnchor.ButtonLabel.isEmpty());
    if (!bEmptyAnchor)
    {
        const auto it = std::find_if(maTabBarButtons.begin(), maTabBarButtons.end(),
                                     [&](const TabBarButton& r) { return isEqual(r, rAnchor); });
        // An empty anchor leaves the index at 0, so the button goes to the front, and an unknown
        // anchor sends it to the end. If the anchor matches the second of three buttons, the
        // offset is 1 and the new button is placed at index 2.
        nIndex = it == maTabBarButtons.end()
                     ? static_cast<sal_Int32>(maTabBarButtons.size())
                     : static_cast<sal_Int32>(it - maTabBarButtons.begin()) + 1;
    }
    AddTabBarButton(rButton, nIndex);
}

void ViewTabBar::appendTabBarButton(const TabBarButton& rButton)
{
    const SolarMutexGuard aGuard;
    AddTabBarButton(rButton, static_cast<sal_Int32>(maTabBarButtons.size()));
}

// Callers hold the solar mutex. Without a live control, or with a position outside the existing
// pages, the button is dropped and the list stays as it was. The page count can stand for the list
// size here because UpdateTabBarButtons keeps the two equal.
void ViewTabBar::AddTabBarButton(const TabBarButton& rButton, sal_Int32 nPosition)
{
    TabBarControl* pControl = Control();
    if (pControl == nullptr || nPosition < 0 || nPosition > pControl->GetPageCount())
        return;
    maTabBarButtons.insert(maTabBarButtons.begin() + nPosition, rButton);
    UpdateTabBarButtons();
    // Comes after the pages are rewritten, because the page id to select may not exist before
    // that, and an insertion shifts the ids of the buttons behind it.
    UpdateActiveButton();
}

void ViewTabBar::removeTabBarButton(const TabBarButton& rButton)
{
    const SolarMutexGuard aGuard;
    // Takes the first match, and equal labels are enough for one, so a button with another id but
    // the same label can be the one removed.
    const auto it = std::find_if(maTabBarButtons.begin(), maTabBarButtons.end(),
                                 [&](const TabBarButton& r) { return isEqual(r, rButton); });
    if (it == maTabBarButtons.end())
        return;
    maTabBarButtons.erase(it);
    UpdateTabBarButtons();
    UpdateActiveButton();
}

bool ViewTabBar::hasTabBarButton(const TabBarButton& rButton)
{
    const SolarMutexGuard aGuard;
    return std::any_of(maTabBarButtons.begin(), maTabBarButtons.end(),
                       [&](const TabBarButton& r) { return isEqual(r, rButton); });
}

orv::Sequence<dfw::TabBarButton> ViewTabBar::getTabBarButtons()
{
    const SolarMutexGuard aGuard;
    // The caller gets a copy made under the mutex; later changes to the bar do not show in it.
    orv::Sequence<TabBarButton> aList(static_cast<sal_Int32>(maTabBarButtons.size()));
    std::copy(maTabBarButtons.begin(), maTabBarButtons.end(), aList.getArray());
    return aList;
}

orv::Reference<dfw::XResourceId> ViewTabBar::getResourceId()
{
    return mxViewTabBarId;
}

bool ViewTabBar::isAnchorOnly()
{
    return false;
}

const orv::Sequence<sal_Int8>& ViewTabBar::getOrvTunnelImplementationId()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid and all instances share one id.
    static const orv::Sequence<sal_Int8> s_aId = []
    {
        const SolarMutexGuard aGuard;
        return cppo::createTunnelId();
    }();
    return s_aId;
}

sal_Int64 ViewTabBar::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// Selects the tab whose resource id equals that of the view in the anchor pane. Labels do not
// count here, unlike in isEqual. If no button matches, the current tab stays selected.
void ViewTabBar::UpdateActiveButton()
{
    TabBarControl* pControl = Control();
    if (mpViewShellBase == nullptr || pControl == nullptr || !mxViewTabBarId.is())
        return;
    const orv::Reference<dfw::XView> xView =
        FrameworkAccess::Of(*mpViewShellBase)->GetView(mxViewTabBarId->getAnchor());
    if (!xView.is())
        return;
    const orv::Reference<dfw::XResourceId> xViewId = xView->getResourceId();
    for (size_t nIndex = 0; nIndex < maTabBarButtons.size(); ++nIndex)
    {
        const orv::Reference<dfw::XResourceId>& xButtonId = maTabBarButtons[nIndex].ResourceId;
        if (xButtonId.is() && xButtonId->compareTo(xViewId) == 0)
        {
            pControl->SetCurPageId(static_cast<sal_uInt16>(nIndex + 1));
            // The qualified call skips the control's own override, which would ask this object to
            // activate the page and so request the view that is already shown.
            pControl->TabControl::ActivatePage();
            break;
        }
    }
}

// Pages are reused by position instead of being moved: removing the first of three buttons
// rewrites the texts of pages 1 and 2 and drops page 3.
void ViewTabBar::UpdateTabBarButtons()
{
    TabBarControl* pControl = Control();
    if (pControl == nullptr)
        return;
    const sal_uInt16 nOldPageCount = pControl->GetPageCount();
    sal_uInt16 nPageId = 1;
    for (const TabBarButton& rButton : maTabBarButtons)
    {
        // A page is created only where the list has outgrown the control; the setters below then
        // treat new and old pages alike.
        if (nPageId > pControl->GetPageCount())
            pControl->InsertPage(nPageId, rButton.ButtonLabel);
        pControl->SetPageText(nPageId, rButton.ButtonLabel);
        pControl->SetHelpText(nPageId, rButton.HelpText);
        pControl->SetTabPage(nPageId, mpTabPage);
        ++nPageId;
    }
    // After the loop nPageId is one past the last used id. With two buttons and three old pages it
    // is 3, so page 3 is removed; if pages were added, it exceeds the old count and nothing is
    // removed.
    for (sal_uInt16 nIndex = nPageId; nIndex <= nOldPageCount; ++nIndex)
        pControl->RemovePage(nIndex);
    // The shared page has no content of its own to show, so it is hidden again after being
    // assigned to the tabs.
    if (::Window::IsAlive(mpTabPage))
        mpTabPage->Hide();
}
} // namespace qd
