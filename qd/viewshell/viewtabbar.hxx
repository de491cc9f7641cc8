// The row of tabs above a pane with which the user switches the pane's view: a tool bar
// resource of the drawing framework. Each tab carries the resource id of its view; choosing a
// tab asks the configuration controller to replace the pane's view.
#pragma once

#include <com/tav/quor/drawing/framework/TabBarButton.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XTabBar.hxx>
#include <com/tav/quor/drawing/framework/XToolBar.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <guikit/tabctrl.hxx>

#include <memory>
#include <vector>

namespace qd
{
class ViewShellBase;
class ViewTabBar;

/** The tab control of a view tab bar: an activation goes to the tab bar first. */
class TabBarControl : public ::TabControl
{
public:
    TabBarControl(::Window* pParentWindow, ViewTabBar& rViewTabBar);
    void Paint(const Rectangle& rRect) override;
    void ActivatePage() override;

private:
    // Held so that the tab bar lives as long as its control; disposal breaks the cycle.
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxViewTabBar;
    ViewTabBar& mrViewTabBar;
};

class ViewTabBar
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<
          com::tav::quor::drawing::framework::XToolBar, com::tav::quor::drawing::framework::XTabBar,
          com::tav::quor::drawing::framework::XConfigurationChangeListener,
          com::tav::quor::lang::XOrvTunnel>
{
public:
    typedef com::tav::quor::drawing::framework::TabBarButton TabBarButton;

    ViewTabBar(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewTabBarId,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController);
    ~ViewTabBar() override;

    void disposing() override;

    /** The tab control, which the view shell base shows, hides and places. */
    std::shared_ptr<::TabControl> GetTabControl() const;
    /** The base goes before the tab bar: it is not told of the tab bar's end. */
    void ReleaseViewShellBase() { mpViewShellBase = nullptr; }
    /** The height a pane reserves while the control is not shown and cannot say. */
    static constexpr int DEFAULT_HEIGHT = 21;
    /** 0 without buttons; the current page's top when the control is shown; else the default. */
    int GetHeight();
    /** The user chose the current tab: true when the tab control may go on. */
    bool ActivatePage();

    // XConfigurationChangeListener
    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    // XTabBar
    void addTabBarButtonAfter(const TabBarButton& rButton, const TabBarButton& rAnchor) override;
    void appendTabBarButton(const TabBarButton& rButton) override;
    void removeTabBarButton(const TabBarButton& rButton) override;
    bool hasTabBarButton(const TabBarButton& rButton) override;
    com::tav::quor::orv::Sequence<TabBarButton> getTabBarButtons() override;

    // XResource
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>
    getResourceId() override;
    bool isAnchorOnly() override;

    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();

private:
    static ViewShellBase* ViewShellBaseOf(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController);
    static bool IsInCenterPane(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewTabBarId);
    static ::Window* GetAnchorWindow(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewTabBarId,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController);
    void AddTabBarButton(const TabBarButton& rButton, sal_Int32 nPosition);
    void UpdateActiveButton();
    void UpdateTabBarButtons();
    TabBarControl* Control() const;

    std::shared_ptr<TabBarControl> mpTabControl;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> mxController;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    std::vector<TabBarButton> maTabBarButtons;
    TabPage* mpTabPage = nullptr;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId> mxViewTabBarId;
    ViewShellBase* mpViewShellBase = nullptr;
};
} // namespace qd
